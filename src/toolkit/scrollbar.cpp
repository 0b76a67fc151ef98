// The scroll bar and its five parts: layout, stepping, auto-repeat and the
// thumb drag.
#include "toolkit/scrollbar.h"

#include <algorithm>

#include "toolkit/screen.h"

namespace {

// The bar is laid out along its length (a) and across it (b); a horizontal
// bar swaps the two.
CGfxRect Oriented(bool vertical, int a0, int b0, int a1, int b1) {
    return vertical ? CGfxRect::FromCorners({b0, a0}, {b1, a1}) : CGfxRect::FromCorners({a0, b0}, {a1, b1});
}

}  // namespace

// ---- parts ----

bool CScrollBarPartWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                               CGfxColour textCol, CGfxColour face) {
    if (!CStaticWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    // The part's id is 0: no screen's map should ever see it.
    for (CEventCacheEntry& e : eventCache) e.state = -1;
    return true;
}

// The cast holds because CScrollBarWnd::Create makes the parts with the bar itself as parent.
CScrollBarWnd* CScrollBarPartWnd::Bar() const { return static_cast<CScrollBarWnd*>(parent); }

void CScrollBarPartWnd::OnLButtonDown(int x, int y, uint32_t flags) {
    CButtonWnd::OnLButtonDown(x, y, flags);
    CScrollBarWnd* bar = Bar();
    if (!bar) return;
    repeatCountdown = 40;
    if (partNumber == CScrollBarWnd::kThumb) {
        // The thumb moves under the pointer during a drag, so its own origin is added to get a
        // point that can be compared with later ones.
        bar->dragStart = {x + windowRect.left, y + windowRect.top};
        bar->dragStartPosition = bar->position;
        return;
    }
    bar->Step(partNumber);
    // Step may run a screen handler that destroys the bar, so the timer starts only if the part is
    // still alive.
    if (alive) StartTimer(kTimerRepeat, 26);
}

void CScrollBarPartWnd::OnLButtonUp(int x, int y, uint32_t flags) {
    CButtonWnd::OnLButtonUp(x, y, flags);
    StopTimer(kTimerRepeat);
}

void CScrollBarPartWnd::OnMouseMove(int x, int y, uint32_t flags) {
    CButtonWnd::OnMouseMove(x, y, flags);
    if (partNumber == CScrollBarWnd::kThumb && g_captureWnd == this && Bar())
        Bar()->DragThumb({x + windowRect.left, y + windowRect.top});
}

void CScrollBarPartWnd::OnTimer(uint32_t id, int count) {
    if (id != kTimerRepeat) {
        CButtonWnd::OnTimer(id, count);
        return;
    }
    // Once when pressed, again after about 0.6 s, then on every second tick
    // for ten steps, then on every tick.
    const int16_t old = repeatCountdown;
    // From 40, the ticks that find 40 down to 19 do nothing; the 23rd finds 18 and steps, 23 * 26
    // ms = 598 ms after the press. Even values down to 0 give ten steps, then the count rests at
    // -1 and each tick steps. It counts down even while the part is not pressed.
    if (repeatCountdown >= 0) --repeatCountdown;
    if (old >= 0 && (old >= 20 || (old & 1))) return;
    if ((state & kStatePressed) && Bar()) Bar()->Step(partNumber);
}

void CScrollBarPartWnd::Draw(CDrawContext& dc) {
    if (partNumber != CScrollBarWnd::kPageBack && partNumber != CScrollBarWnd::kPageForward) {
        CButtonWnd::Draw(dc);
        return;
    }
    const bool hover = (state & kStateHover) && (style & kStyleHoverColours);
    const int level = stateLevels[IsEnabled() ? 0 : 4];
    dc.FillRectColour(GetLocalRect(), hover ? hoverFaceColour : faceColour, unsigned(std::max(level, 0)));
}

// ---- bar ----

CScrollBarWnd::CScrollBarWnd() {
    for (CGfxRect& r : partRects) r = CGfxRect::Empty();
    SetRange(256, 32, 1, 32);
}

bool CScrollBarWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                           CGfxColour textCol, CGfxColour face) {
    if (!CStaticWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    // Starts from the control's real state, so the SetRange below calls Enable only if the range
    // disagrees with it.
    rangeEnabled_ = IsEnabled();
    SetRange(range, page, lineStep, pageStep);
    Layout();
    for (int k = 0; k < 5; ++k) {
        parts[k].partNumber = int16_t(k + 1);
        parts[k].disabledByPosition = false;
        const uint32_t partStyle = k < 2 ? style & ~kStyleBevel : style | kStyleBevel;
        if (!parts[k].Create(this, partRects[k], "", partStyle, 0, textColour, faceColour)) {
            Destroy();
            return false;
        }
    }
    ApplyLayout();
    return true;
}

// SetPosition lays the parts out again even for an unchanged position, which is what is wanted
// here.
void CScrollBarWnd::MoveTo(const CGfxRect& rect, bool redraw) {
    CControlWnd::MoveTo(rect, redraw);
    SetPosition(position);
}

void CScrollBarWnd::SetRange(int newRange, int newPage, int newLineStep, int newPageStep) {
    // At least 1, because Layout divides by it.
    range = std::max(newRange, 1);
    page = newPage;
    lineStep = newLineStep;
    pageStep = newPageStep;
    SetPosition(position);
    // A page that covers the whole range leaves nothing to scroll, so the bar is disabled. Enable
    // runs only when this answer flips; a bar disabled by other code stays so while the answer is
    // the same.
    const bool enable = page < range;
    if (enable == rangeEnabled_) return;
    rangeEnabled_ = enable;
    if (alive) Enable(enable, true);
}

// Sends no event; Step and DragThumb report for themselves, so a screen can set the position
// without hearing back. If page exceeds range, the only position is 0.
bool CScrollBarWnd::SetPosition(int newPosition) {
    const int last = std::max(range - page, 0);
    newPosition = std::clamp(newPosition, 0, last);
    const bool changed = newPosition != position;
    position = newPosition;
    if (alive) ApplyLayout();
    return changed;
}

// Works out the rectangles only; ApplyLayout moves the parts. A 20 by 140 bar has 20-pixel arrows
// and a track of 100. With range 256 and page 32 the thumb is 100 * 32 / 256 = 12 long, and
// position 112 puts it 43 into the track.
void CScrollBarWnd::Layout() {
    const int w = Width(), h = Height();
    thickness = std::min(w, h);
    vertical = thickness == w;
    const int t = thickness;
    const int length = vertical ? h : w;
    trackRect = Oriented(vertical, t, 0, length - t, t);
    trackLength = std::max(length - 2 * t, 0);
    const int L = trackLength;
    int m = int(int64_t(L) * page / range);
    // The thumb stays at least 7 long to be grabbed, but never longer than the track.
    m = std::min(std::max(m, 7), L);
    const int r = std::min(int(int64_t(L) * position / range), L - m);
    // At the last position the thumb is stretched to the track's end. In the example above,
    // position 224 gives r = 87, and rounding would otherwise leave a gap of 100 - 12 - 87 = 1
    // pixel.
    const int after = position == range - page ? 0 : L - m - r;
    partRects[0] = Oriented(vertical, 0, 0, t, t);
    partRects[1] = Oriented(vertical, length - t, 0, length, t);
    partRects[2] = Oriented(vertical, t, 0, t + r, t);
    partRects[3] = Oriented(vertical, length - t - after, 0, length - t, t);
    partRects[4] = Oriented(vertical, t + r, 0, length - t - after, t);
}

void CScrollBarWnd::ApplyLayout() {
    Layout();
    for (int k = 0; k < 5; ++k) {
        CScrollBarPartWnd& part = parts[k];
        if (!part.alive) continue;
        part.MoveTo(partRects[k], false);
        part.hitRect = part.GetLocalRect();
    }
    const bool wantBack = position > 0;
    const bool wantForward = position < range - page;
    for (const auto& [part, want] : {std::pair{&parts[0], wantBack}, std::pair{&parts[1], wantForward}}) {
        // disabledByPosition is the opposite of want when the arrow is already right, so Enable is
        // called only on a change.
        if (!part->alive || part->disabledByPosition != want) continue;
        part->disabledByPosition = !want;
        part->Enable(want, false);
    }
    Redraw(false);
}

bool CScrollBarWnd::Report(int event) {
    CScreenWnd* screen = EnclosingScreen();
    if (!screen) return false;
    // Uses the cached lookup where there is one; DispatchEvent fills it the first time. False
    // tells DragThumb that the screen does not follow the event.
    const CEventCacheEntry e = eventCache[event];
    if (e.state == -1) return false;
    if (e.state == 1) {
        (screen->*e.handler)(this);
        return true;
    }
    return screen->DispatchEvent(event, this);
}

void CScrollBarWnd::Step(int part) {
    static constexpr int kSign[5] = {-1, 1, -1, 1, 0};
    if (part < 1 || part > 5) return;
    const int delta = part <= 2 ? kSign[part - 1] * lineStep : part <= 4 ? kSign[part - 1] * pageStep : 0;
    // The events follow the part numbers, so part 3 sends kEventBack + 2. A step that is clamped
    // away, such as back at position 0, sends nothing.
    if (SetPosition(position + delta)) Report(kEventBack + part - 1);
}

void CScrollBarWnd::DragThumb(CGfxPoint point) {
    if (trackLength <= 0) return;  // no track to measure the drag against
    const int moved = vertical ? point.y - dragStart.y : point.x - dragStart.x;
    const int old = position;
    // Measured from where the drag began, not from the last move, so rounding does not add up.
    // With range 256 and a track of 100, 10 pixels add 25 to the start position. The product is
    // 64-bit so that a large range does not overflow.
    if (!SetPosition(int(int64_t(range) * moved / trackLength) + dragStartPosition)) return;
    if (Report(kEventThumb)) return;
    // A screen that follows only the arrows gets one arrow event per unit.
    const int target = position;
    const int step = target > old ? 1 : -1;
    // Going from 5 to 8, the position is put back to 6, then 7, then 8, with an event at each, so
    // a handler reads the matching position. The loop stops if a handler destroys the bar.
    for (int p = old; p != target && alive;) {
        p += step;
        SetPosition(p);
        Report(step < 0 ? kEventBack : kEventForward);
    }
}
