#pragma once
// The scroll bar: two arrows, two page areas and a thumb over an integer
// range, reporting to its screen with events 7 to 11.
#include <cstdint>

#include "toolkit/buttons.h"

class CScrollBarWnd;

// One of the bar's five parts: 1 back arrow, 2 forward arrow, 3 and 4 the
// page areas before and after the thumb, 5 the thumb. Parts fire no events
// of their own: the bar reports for them.
class CScrollBarPartWnd : public CButtonWnd {
public:
    static constexpr uint32_t kTimerRepeat = 0x80000001u;

    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnLButtonUp(int x, int y, uint32_t flags) override;
    void OnMouseMove(int x, int y, uint32_t flags) override;
    void OnMouseEnter(int x, int y, uint32_t flags) override { CStaticWnd::OnMouseEnter(x, y, flags); }
    void OnMouseLeave(int x, int y, uint32_t flags) override { CStaticWnd::OnMouseLeave(x, y, flags); }
    void OnTimer(uint32_t id, int count) override;
    void Draw(CDrawContext& dc) override;

    CScrollBarWnd* Bar() const;

    int16_t repeatCountdown = 0;
    int16_t partNumber = 0;
    // Disabled by the position (an arrow at its end), apart from the bar's
    // own enabling, so the two nest.
    bool disabledByPosition = false;
};

class CScrollBarWnd : public CStaticWnd {
public:
    enum : int { kBackArrow = 1, kForwardArrow = 2, kPageBack = 3, kPageForward = 4, kThumb = 5 };

    CScrollBarWnd();
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    void MoveTo(const CGfxRect& rect, bool redraw) override;
    void Draw(CDrawContext&) override {}  // its parts draw

    void SetRange(int range, int page, int lineStep, int pageStep);
    // Clamped to 0..range - page; true when the position changed.
    bool SetPosition(int position);
    int GetPosition() const { return position; }
    void Layout();
    // A click (or a repeat) on part k.
    void Step(int part);
    // The thumb follows the pointer (bar coordinates).
    void DragThumb(CGfxPoint point);
    CScrollBarPartWnd& Part(int number) { return parts[number - 1]; }

    int range = 1;
    int page = 0;
    int lineStep = 0;
    int pageStep = 0;
    int position = 0;
    int vertical = 1;
    CScrollBarPartWnd parts[5];
    CGfxRect trackRect;
    CGfxRect partRects[5];
    CGfxPoint dragStart;
    int trackLength = 0;
    int thickness = 0;
    int dragStartPosition = 0;

private:
    // True when a handler of the enclosing screen ran.
    bool Report(int event);
    void ApplyLayout();
    bool rangeEnabled_ = true;
};
