#pragma once
#include <cstdint>

#include "toolkit/control.h"

// Style flags of the static and button controls.
constexpr uint32_t kStyleToggle = 0x10000;       // on a radio member: the first of its group
constexpr uint32_t kStyleRadio = 0x20000;
constexpr uint32_t kStyleRadioClears = 0x40000;  // clicking the checked member unchecks it
constexpr uint32_t kStyleBevel = 0x80000;
constexpr uint32_t kStyleHoverColours = 0x200000;
constexpr uint32_t kStyleHoverFrame = 0x400000;  // and a hit area inset by 2
constexpr uint32_t kStyleImageLeft = 0x800000;
constexpr uint32_t kStyleImageRight = 0x1000000;

// State bits.
constexpr uint32_t kStatePressed = 0x1, kStateHover = 0x2, kStateChecked = 0x10;

// The head of a compound control: the nearest earlier sibling without 0x10.
CControlWnd* FindGroupHead(CControlWnd* control);

// A control with hover and pressed looks and the colours derived from its
// face and text colours; it fires no events.
class CStaticWnd : public CControlWnd {
public:
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    virtual void SetChecked(bool checked);
    void RedrawGroup();
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void OnMouseLeave(int x, int y, uint32_t flags) override;
    void SetTextMargin(int n) { textMargin = n; }
    bool IsChecked() const { return (state & kStateChecked) != 0; }

    uint32_t state = 0;
    uint32_t previousState = 0;
    int textMargin = 6;
    CGfxColour frameColour;
    CGfxColour shadowColour;
    CGfxColour lightColour;
    CGfxColour highlightColour;
    CGfxColour hoverFaceColour;
    CGfxColour hoverTextColour;

protected:
    bool NeedsHoverRedraw() const;
};

// A text label: the default look, then its caption.
class CTextWnd : public CStaticWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// The clickable control: presses become clicks (toggles and radio groups
// too), drawn by state with bevels, ramps, images and caption.
class CButtonWnd : public CStaticWnd {
public:
    CButtonWnd();
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnLButtonUp(int x, int y, uint32_t flags) override;
    void OnLButtonDblClk(int x, int y, uint32_t flags) override;
    void OnMouseEnter(int x, int y, uint32_t flags) override;
    void OnMouseLeave(int x, int y, uint32_t flags) override;
    void Draw(CDrawContext& dc) override;
    void SetChecked(bool checked) override;
    // Whether a handler ran.
    virtual bool FireClick();
    virtual bool FireDoubleClick();

    // The colour the hover look fills and frames with.
    void SetHighlightColour(CGfxColour c) { hoverFaceColour = c; }
    CGfxColour& HighlightColourRef() { return hoverFaceColour; }

private:
    CButtonWnd* Head();
};

// A button that keeps clicking while held: from 1,075 ms on, ten clicks
// 50 ms apart, then one every 25 ms.
class CRepeatButtonWnd : public CButtonWnd {
public:
    static constexpr uint32_t kTimerRepeat = 101;
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnLButtonUp(int x, int y, uint32_t flags) override;
    void OnTimer(uint32_t id, int count) override;

    int16_t repeatCounter = 0;
};

// A panel filled with a colour ramp, framed 2 pixels thick or outlined.
class CValueWnd : public CControlWnd {
public:
    using CControlWnd::Create;
    bool Create(CControlWnd* parent, const CGfxRect& rect, CGfxColour first, CGfxColour second,
                CGfxColour frame, int mode, bool thickFrame);
    void Draw(CDrawContext& dc) override;

    CGfxColour firstColour;
    CGfxColour secondColour;
    CGfxColour frameColour;
    int mode = 0;
    bool thickFrame = false;
};

// The language (0 Spanish, 1 English, 2 Italian, 3 Catalan, 4 Latin-American
// Spanish, 5 French) and the number separators it brings.
extern int g_languageIndex;
void SetLanguage(int index);
