#pragma once
// The game's own message box: a framed, draggable box centred on a window,
// with a caption, an exclamation icon, the text and up to six buttons whose
// texts and hot keys follow the language.
#include <cstdint>

#include "toolkit/screen.h"

// Button flags; bits above 0xFF go into the box's style (0x1000 darkens the
// screen behind it).
enum : uint32_t {
    kMsgOk = 1,
    kMsgYes = 2,
    kMsgNo = 4,
    kMsgRetry = 8,
    kMsgIgnore = 16,
    kMsgCancel = 32,
};

// Six texts per language (OK, Yes, No, Retry, Ignore, Cancel), CP1252.
extern const char* const g_msgBoxButtons[6 * 6];
// Per language: the six {key, control id} pairs and the closing {0, 0}.
extern const CHotkey g_msgBoxHotkeys[6][7];

class CMessageBoxWnd : public CScreenWnd {
public:
    const CEventMap* GetEventMap() const override;
    int Run(CControlWnd* parent, const char* caption, const char* text, uint32_t flags, uint32_t timeout,
            int timeoutResult);
    // One button left of the one placed before.
    void AddButton(const char* text, int id);

    CGfxPoint nextButton;  // bottom-right corner of the next button
};

// The control id (the flag) of the button pressed, or timeoutResult when the
// timeout (ms, 0 none) ran out. Without a display, or in a run that shows no
// screens, nothing is shown and the box answers at once: the timeout result
// when it has a timeout, else its most cautious button (the highest flag:
// Cancel before No before OK).
int ShowMessageBox(CControlWnd* parent, const char* caption, const char* text, uint32_t flags,
                   uint32_t timeout = 0, int timeoutResult = 0);
