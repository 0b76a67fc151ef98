#pragma once
// The one-line edit box: a blinking caret, a length limit, password stars;
// every change is reported to its screen with event 14.
#include <cstdint>

#include "toolkit/buttons.h"

enum class CEditBoxFocus { kKeep, kRelease };

// The caption is the text. The kKeep variant never gives the keyboard focus
// up once it has it; kRelease gives it up and hides its caret.
class CEditBoxWnd : public CStaticWnd {
public:
    explicit CEditBoxWnd(CEditBoxFocus focus = CEditBoxFocus::kKeep) : focusMode(focus) {}

    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    void SetMaxLength(int n);
    void Draw(CDrawContext& dc) override;
    void OnChar(int character, int repeat) override;
    void OnKeyDown(int scanCode, int repeat) override;
    void OnSetFocus(CControlWnd* previous) override;
    bool OnKillFocus(CControlWnd* next) override;
    void OnTimer(uint32_t id, int count) override;

    static constexpr uint32_t kStylePassword = 0x2000000;

    int caret = 0;
    int maxLength = 0;
    int caretState = 0;  // 0 black caret, 1 white caret, 2 none
    CEditBoxFocus focusMode;
};
