// Static, text, button, repeat-button and ramp-panel controls, and the
// language setting.
#include "toolkit/buttons.h"

#include <algorithm>

#include "frame/format.h"
#include "toolkit/screen.h"

int g_languageIndex = 1;

namespace {

// Per channel (a x c1 + (256 - a) x c2) >> 8.
CGfxColour MixColour(int a, CGfxColour c1, CGfxColour c2) {
    // A weight of 256 gives the first colour unchanged and 0 gives the second. Mixing 192 with
    // black at 152 gives (152 * 192) >> 8 = 114; with white at 62 it gives 239.
    auto ch = [a](int x, int y) { return uint8_t((a * x + (256 - a) * y) >> 8); };
    return CGfxColour(ch(c1.red, c2.red), ch(c1.green, c2.green), ch(c1.blue, c2.blue));
}

const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);

bool IsButton(const CControlWnd* c) { return c && c->kind == kKindClickable; }
bool IsRadio(const CControlWnd* c) { return IsButton(c) && (c->style & kStyleRadio); }

// Runs the handler for one event and tells whether there was one. A cached state of -1 means no
// handler, 1 means the stored handler can be called directly, and other values go through the
// screen's DispatchEvent. A control without an enclosing screen fires nothing.
bool Fire(CControlWnd* c, int event) {
    CScreenWnd* screen = c->EnclosingScreen();
    if (!screen) return false;
    // The entry is copied, so the call does not depend on the control's cache while the handler
    // runs.
    const CEventCacheEntry e = c->eventCache[event];
    if (e.state == -1) return false;
    if (e.state == 1) {
        (screen->*e.handler)(c);
        return true;
    }
    return screen->DispatchEvent(event, c);
}

// A row and a column at the top and left; the bottom-right edge owns the
// two other corners.
void DrawTopLeftEdge(CDrawContext& dc, const CGfxRect& r, CGfxColour colour) {
    dc.FillRectRGB(CGfxRect(r.left, r.top, r.right - 1, r.top + 1), colour);
    dc.FillRectRGB(CGfxRect(r.left, r.top + 1, r.left + 1, r.bottom - 1), colour);
}

void DrawBottomRightEdge(CDrawContext& dc, const CGfxRect& r, CGfxColour colour) {
    dc.DrawBottomRightEdge(r, colour, 256);
}

}  // namespace

CControlWnd* FindGroupHead(CControlWnd* c) {
    while (c && (c->style & kStyleLinked) && c->prevSibling) c = c->prevSibling;
    // A linked control with no earlier sibling comes back as its own head, and null comes back as
    // null.
    return c;
}

// ---- CStaticWnd ----

bool CStaticWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                        CGfxColour textCol, CGfxColour face) {
    if (!CControlWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    state = previousState = 0;
    // The derived colours start from the fields, not from the parameters: the base Create has by
    // now replaced an inherit marker with the parent's real colour.
    const CGfxColour f = faceColour, t = textColour;
    frameColour = kBlack;
    shadowColour = MixColour(152, f, kBlack);
    lightColour = MixColour(130, f, kWhite);
    highlightColour = MixColour(62, f, kWhite);
    hoverFaceColour = MixColour(174, f, kWhite);
    hoverTextColour = MixColour(62, t, kWhite);
    textMargin = 6;
    // This replaces the hit area the base Create set. A 100 by 20 control answers to the pointer
    // only inside (2, 2, 98, 18).
    if (st & kStyleHoverFrame) hitRect = CGfxRect(2, 2, Width() - 2, Height() - 2);
    return true;
}

void CStaticWnd::SetChecked(bool checked) {
    if (checked) state |= kStateChecked;
    else state &= ~kStateChecked;
    RedrawGroup();
}

// Meant to be called on the head. It hands its state to the linked siblings that follow, so that a
// compound control looks pressed or hovered as one, and stops at the first sibling without the
// linked style. Linked controls of other types are only redrawn.
void CStaticWnd::RedrawGroup() {
    Redraw(true);
    for (CControlWnd* c = nextSibling; c && (c->style & kStyleLinked); c = c->nextSibling) {
        if (CStaticWnd* s = dynamic_cast<CStaticWnd*>(c)) {
            s->state = state;
            s->previousState = previousState;
        }
        c->Redraw(true);
    }
}

// Image rows 1 and 3 are the ones the button's Draw picks first under the pointer, up and down.
// Without them or a hover style, entering and leaving changes nothing visible and the redraw is
// spared.
bool CStaticWnd::NeedsHoverRedraw() const {
    return (style & (kStyleHoverColours | kStyleHoverFrame)) || HasStateImage(1) || HasStateImage(3);
}

void CStaticWnd::OnMouseEnter(int x, int y, uint32_t flags) {
    // Linked members pass the event to their head, which owns the state of the whole group.
    if (style & kStyleLinked) {
        if (CControlWnd* head = FindGroupHead(this); head && head != this) return head->OnMouseEnter(x, y, flags);
    }
    bool redraw = NeedsHoverRedraw();
    previousState = state;
    state |= kStateHover;
    // Coming back while this control still holds the capture presses it again, so a release now
    // counts as a click.
    if ((flags & 1) && g_captureWnd == this) {
        state |= kStatePressed | kStateHover;
        redraw = true;
    }
    if (redraw) RedrawGroup();
    CControlWnd::OnMouseEnter(x, y, flags);
}

void CStaticWnd::OnMouseLeave(int x, int y, uint32_t flags) {
    if (style & kStyleLinked) {
        if (CControlWnd* head = FindGroupHead(this); head && head != this) return head->OnMouseLeave(x, y, flags);
    }
    bool redraw = NeedsHoverRedraw();
    previousState = state;
    state &= ~kStateHover;
    // Leaving drops the pressed bit but keeps the capture. The release still arrives at this
    // control, which then sees that it is no longer pressed.
    if (state & kStatePressed) {
        state &= ~(kStatePressed | kStateHover);
        redraw = true;
    }
    if (redraw) RedrawGroup();
    CControlWnd::OnMouseLeave(x, y, flags);
}

// ---- CTextWnd ----

void CTextWnd::Draw(CDrawContext& dc) {
    CControlWnd::Draw(dc);
    // Entry 0 of the levels serves enabled text and entry 4 disabled text, as in the button's
    // state table.
    const unsigned level = unsigned(stateLevels[IsEnabled() ? 0 : 4]);
    // This layout bit moves the margin from the left and right sides to the top and bottom.
    if (textLayoutFlags & 1) dc.DrawText(Caption(), 0, textMargin, Width(), Height() - textMargin, level);
    else dc.DrawText(Caption(), textMargin, 0, Width() - textMargin, Height(), level);
}

// ---- CButtonWnd ----

CButtonWnd::CButtonWnd() {
    kind = kKindClickable;
    SetCursorName("curbot1");
    SetPressedCursorName("curbot2");
}

// Gives the button that handles input for this one: itself, or the head of its group. Null means
// the head is not a button, and the callers then drop the event.
CButtonWnd* CButtonWnd::Head() {
    if (!(style & kStyleLinked)) return this;
    CControlWnd* head = FindGroupHead(this);
    return IsButton(head) ? static_cast<CButtonWnd*>(head) : nullptr;
}

void CButtonWnd::OnLButtonDown(int x, int y, uint32_t flags) {
    if (CButtonWnd* h = Head(); h != this) {
        if (h) h->OnLButtonDown(x, y, flags);
        return;
    }
    CControlWnd::OnLButtonDown(x, y, flags);
    // The capture brings the release here even if the pointer has moved off, and OnLButtonUp takes
    // it as proof that the press began here.
    SetCapture();
    previousState = state;
    state |= kStatePressed;
    RedrawGroup();
}

void CButtonWnd::OnLButtonUp(int x, int y, uint32_t flags) {
    if (CButtonWnd* h = Head(); h != this) {
        if (h) h->OnLButtonUp(x, y, flags);
        return;
    }
    CControlWnd::OnLButtonUp(x, y, flags);
    // A release without the capture belongs to a press that began elsewhere, so it changes no
    // state and fires nothing.
    if (g_captureWnd != this) return;
    ReleaseCapture();
    // The pointer left the button before the release: no click.
    if (!(state & kStatePressed)) return;
    state &= ~kStatePressed;
    // Radio is tested before toggle because a radio member may carry the toggle style too, as the
    // mark of the first in its group.
    if (style & kStyleRadio) {
        // Clicking the member that is already checked only redraws it; no click event is fired.
        if (IsChecked() && !(style & kStyleRadioClears)) {
            RedrawGroup();
            return;
        }
        SetChecked(!IsChecked());
    } else if (style & kStyleToggle) {
        SetChecked(!IsChecked());
    } else {
        RedrawGroup();
    }
    // The click comes last, after the checked state has changed, so a handler that reads IsChecked
    // sees the new value.
    FireClick();
}

void CButtonWnd::OnLButtonDblClk(int x, int y, uint32_t flags) {
    if (CButtonWnd* h = Head(); h != this) {
        if (h) h->OnLButtonDblClk(x, y, flags);
        return;
    }
    CControlWnd::OnLButtonDblClk(x, y, flags);
    // Without a handler the second click is a press like the first.
    if (!FireDoubleClick()) OnLButtonDown(x, y, flags);
}

void CButtonWnd::OnMouseEnter(int x, int y, uint32_t flags) {
    if (CButtonWnd* h = Head(); h != this) {
        if (h) h->OnMouseEnter(x, y, flags);
        return;
    }
    // The handler runs before the hover bit is set, so it still sees the old state.
    Fire(this, kEventEnter);
    CStaticWnd::OnMouseEnter(x, y, flags);
}

void CButtonWnd::OnMouseLeave(int x, int y, uint32_t flags) {
    if (CButtonWnd* h = Head(); h != this) {
        if (h) h->OnMouseLeave(x, y, flags);
        return;
    }
    Fire(this, kEventLeave);
    CStaticWnd::OnMouseLeave(x, y, flags);
}

bool CButtonWnd::FireClick() {
    // A linked part fires its head's handler, never its own; with no button as head the answer is
    // false.
    if (CButtonWnd* h = Head(); h != this) return h && h->FireClick();
    return Fire(this, kEventClick);
}

bool CButtonWnd::FireDoubleClick() {
    if (CButtonWnd* h = Head(); h != this) return h && h->FireDoubleClick();
    return Fire(this, kEventDoubleClick);
}

// Checking a radio member unchecks the others in its group. Unchecking, and any change to a button
// that is not a radio, touches only this control and its linked parts.
void CButtonWnd::SetChecked(bool checked) {
    if (!checked || !(style & kStyleRadio)) {
        CStaticWnd::SetChecked(checked);
        return;
    }
    if (IsChecked()) {
        RedrawGroup();
        return;
    }
    CControlWnd* first = this;
    // Walks back to the member that carries the toggle style, which opens the group. If none does,
    // the group starts at the earliest radio in the unbroken run; a sibling that is not a radio
    // ends the run.
    if (!(style & kStyleToggle)) {
        for (CControlWnd* p = prevSibling; p && IsRadio(p); p = p->prevSibling) {
            first = p;
            if (p->style & kStyleToggle) break;
        }
    }
    // Goes forward until the next toggle mark. With radios A, B, C, D, E where A and D carry the
    // mark, checking C starts at A, unchecks A or B, and stops before D.
    for (CControlWnd* q = first; q && IsRadio(q) && (q == first || !(q->style & kStyleToggle)); q = q->nextSibling) {
        CButtonWnd* b = static_cast<CButtonWnd*>(q);
        if (b != this && b->IsChecked()) b->CStaticWnd::SetChecked(false);
    }
    CStaticWnd::SetChecked(true);
}

// Paints the button at full strength in the order face, bevel, hover frame, image, caption, and
// only at the end fades the result to the level of its state.
void CButtonWnd::Draw(CDrawContext& dc) {
    const CGfxRect rect = GetLocalRect();
    // Linked parts follow the enabled state of their head, so the whole group greys together.
    CControlWnd* head = FindGroupHead(this);
    const bool enabled = head ? head->IsEnabled() : IsEnabled();
    const bool hover = state & kStateHover;
    // Pressed and checked cancel out: a checked button looks down at rest and up while it is held.
    const bool down = ((state & kStatePressed) != 0) != IsChecked();
    // In each row the first number picks the level, and all four are image rows in order of
    // preference. Enabled, hovered and down uses level 3 and asks for image rows 3, 2, 1, 0.
    static constexpr int kRows[3][2][4] = {
        {{1, 1, 1, 0}, {3, 2, 1, 0}},  // enabled, pointer over it: up, down
        {{0, 0, 0, 0}, {2, 1, 0, 0}},  // enabled
        {{4, 0, 0, 0}, {4, 2, 3, 0}},  // disabled
    };
    const int* rows = kRows[!enabled ? 2 : hover ? 0 : 1][down ? 1 : 0];
    const int L = stateLevels[rows[0]];
    CImageCell* cell = GetStateCellFallback(rows[0], rows[1], rows[2], rows[3]);
    const CSurface* image = cell ? cell->image : nullptr;

    dc.SetFaceColour(hover && (style & kStyleHoverColours) ? hoverFaceColour : faceColour);
    const bool transparent = style & kStyleTransparent;
    // The background has to be taken before anything is drawn, because the fade at the end mixes
    // it back in. It is needed only for a transparent button below full level.
    CDrawContext under;
    const bool keepUnder = transparent && L < 256 && under.CreateOffscreen(dc, rect, true);
    if (!(style & (kStyleTransparent | kStyleBevel))) dc.FillRectRGB(rect, dc.faceColour);

    CGfxRect content = rect;
    if (style & kStyleHoverFrame) content = content.Deflate(2);
    const bool bevel = style & kStyleBevel;
    // Each ring shrinks the content area. A 100 by 20 button without hover frame ends with (3, 3,
    // 97, 17) when up; when down it has (3, 3, 98, 18), which the later offset moves to (4, 4, 99,
    // 19).
    if (bevel) {
        dc.DrawRectOutline(content, kBlack, 256);
        content = content.Deflate(1);
        if (!down) {
            DrawTopLeftEdge(dc, content, highlightColour);
            DrawBottomRightEdge(dc, content, frameColour);
            content = content.Deflate(1);
            DrawTopLeftEdge(dc, content, lightColour);
            DrawBottomRightEdge(dc, content, shadowColour);
            content = content.Deflate(1);
        } else {
            DrawTopLeftEdge(dc, content, frameColour);
            DrawBottomRightEdge(dc, content, shadowColour);
            content = content.Deflate(1);
            DrawTopLeftEdge(dc, content, shadowColour);
            content.left += 1;
            content.top += 1;
        }
        const CGfxColour f = dc.faceColour;
        // The ramp ends at two thirds of the face colour, so 192 runs down to 128.
        const CGfxColour darker(uint8_t(f.red * 2 / 3), uint8_t(f.green * 2 / 3), uint8_t(f.blue * 2 / 3));
        dc.FillGradientRect(content, f, darker, 256);
        if (down) content = content.Offset(1, 1);
    }
    if (enabled && hover && (style & kStyleHoverFrame)) {
        dc.DrawRectOutline(rect, hoverFaceColour, 256);
        dc.DrawRectOutline(rect.Deflate(1), hoverFaceColour, 256);
    }
    if (image && image->HasPixels()) {
        const int iw = image->width, ih = image->height;
        // The margin that centres the image vertically is also used at its sides. In content 20
        // high, a 16 by 16 image gets a margin of 2, and a caption beside it loses 16 + 4 = 20
        // pixels of width.
        const int m = (content.Height() - ih) / 2;
        const int pressedShift = bevel && down ? 2 : 0;
        CGfxPoint at;
        if (style & kStyleImageLeft) {
            at = {content.left + m, content.top + m};
            content.left += iw + 2 * m + pressedShift;
        } else if (style & kStyleImageRight) {
            at = {content.right - m - iw, content.top + m};
            content.right -= iw + 2 * m + pressedShift;
        } else {
            at = {(content.left + content.right) / 2 - iw / 2, (content.top + content.bottom) / 2 - ih / 2};
        }
        dc.DrawSprite(cell->flags, effectParams[0], effectParams[2], CGfxRect(at.x, at.y, at.x + iw, at.y + ih),
                      *image, cell->mask, {0, 0}, 256);
    }
    if (Caption()[0]) {
        if (hover && (style & kStyleHoverColours)) dc.SetTextColour(hoverTextColour);
        dc.DrawText(Caption(), content.left + textMargin, content.top, content.right - textMargin, content.bottom, 256);
    }
    if (L < 256) {
        // The background's share is what the level leaves: level 100 gives 156 of 256. A level of
        // 0 or less restores the saved background entirely, while a button that is not transparent
        // fades towards white.
        const unsigned back = unsigned(256 - std::max(L, 0));
        if (transparent) {
            if (keepUnder) {
                if (L <= 0) dc.Blit(rect, under, rect.left, rect.top);
                else dc.BlendConstant(rect, back, under, rect.TopLeft());
            }
        } else {
            dc.BlendFill(rect, kWhite, back);
        }
    }
}

// ---- CRepeatButtonWnd ----

void CRepeatButtonWnd::OnLButtonDown(int x, int y, uint32_t flags) {
    CButtonWnd::OnLButtonDown(x, y, flags);
    // The counter must be reset on each press, or a second hold would begin repeating at once.
    repeatCounter = 60;
    StartTimer(kTimerRepeat, 25);
}

void CRepeatButtonWnd::OnLButtonUp(int x, int y, uint32_t flags) {
    // If the button is still pressed, this release fires a click of its own on top of those the
    // timer fired.
    CButtonWnd::OnLButtonUp(x, y, flags);
    StopTimer(kTimerRepeat);
}

void CRepeatButtonWnd::OnTimer(uint32_t id, int count) {
    if (id != kTimerRepeat) {
        CButtonWnd::OnTimer(id, count);
        return;
    }
    const int16_t old = repeatCounter;
    // The counter stops at -1. Ticks act only when it has just become odd and was below 20: the
    // first is 18 to 17, on tick 43. Once it rests at -1, which is odd too, every tick passes.
    if (repeatCounter >= 0) --repeatCounter;
    if (old >= 20 || repeatCounter % 2 == 0) return;
    // With the pointer off the button the pressed bit is clear, so clicks pause while the counter
    // runs on.
    if (state & kStatePressed) FireClick();
}

// ---- CValueWnd ----

bool CValueWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, CGfxColour first, CGfxColour second,
                       CGfxColour frame, int panelMode, bool thick) {
    // The fields are set first because the base Create already asks for a redraw.
    firstColour = first;
    secondColour = second;
    frameColour = frame;
    mode = panelMode;
    thickFrame = thick;
    return CControlWnd::Create(parentWnd, rect, "", kStyleTransparent, 0, CGfxColour::Inherit(),
                               CGfxColour::Inherit());
}

void CValueWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.FillGradientRect(r, firstColour, secondColour, 256);
    if (thickFrame) dc.DrawFrame(r, 2, frameColour);
    else dc.DrawRectOutline(r, frameColour, 256);
}

// ---- language ----

void SetLanguage(int index) {
    g_languageIndex = index;
    // An index outside 0 to 5 is still stored, but the number separators stay as they were.
    if (index >= 0 && index <= 5) SetSeparatorsForLanguage(index);
}
