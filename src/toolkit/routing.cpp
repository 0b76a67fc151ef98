/*
 * Carries pointer and key input from the display window to the control that should get it, and
 * holds the default reactions of a control. A pointer event passes MouseGate, then
 * FindPointerTarget picks the control and converts the point to its coordinates. Keys go to the
 * focused control, whose default handlers hand them up through the parents. Handlers change the
 * capture, focus and hover globals, and these steer where the next event goes. What a control
 * reports through FireEvent goes to its enclosing screen.
 */
#include "toolkit/routing.h"

#include "platform/display.h"
#include "toolkit/control.h"
#include "toolkit/display_state.h"
#include "toolkit/displaywnd.h"
#include "toolkit/registries.h"
#include "toolkit/screen.h"

CControlWnd* g_hoverWnd = nullptr;
CControlWnd* g_lastPointerTarget = nullptr;
CControlWnd* g_captureWnd = nullptr;
CControlWnd* g_focusWnd = nullptr;
uint8_t g_keyDown[512] = {};
uint32_t g_keyDownFlags = 0;
CGfxPoint g_lastPressPoint;

namespace {

// The window test also protects the conversions below, which use g_displayWnd unchecked.
bool MouseGate() { return g_displayDriverOpen && g_cursorShown && g_displayWnd; }

void ShowArrow() { ShowCursorEntry(nullptr); }

// A display-window point in the coordinates of control c.
CGfxPoint ToControl(const CControlWnd* c, CGfxPoint displayPoint) {
    return c->ScreenToClientPoint(g_displayWnd->ClientToScreenPoint(displayPoint));
}

CGfxPoint Between(const CControlWnd* from, const CControlWnd* to, CGfxPoint p) {
    return to->ScreenToClientPoint(from->ClientToScreenPoint(p));
}

}  // namespace

// ---- default handlers ----

void CControlWnd::OnMouseMove(int x, int y, uint32_t /*flags*/) {
    if (!dragging) return;
    // The drag origin is the last accepted pointer position in the parent's coordinates, so the
    // difference is the travel since then even though the control itself has moved.
    int dx = (x + windowRect.left) - dragOriginX;
    int dy = (y + windowRect.top) - dragOriginY;
    if (parent) {
        // The drag area never leaves the parent.
        const int pw = parent->Width(), ph = parent->Height();
        // Example: parent 200 wide, drag area's right edge at 50, window at 140 and dx 20 would
        // reach 210, so dx becomes 10. The left and top edges are checked last and win when the
        // area is larger than the parent.
        if (dragRect.right + windowRect.left + dx > pw) dx = pw - dragRect.right - windowRect.left;
        if (dragRect.left + windowRect.left + dx < 0) dx = -(dragRect.left + windowRect.left);
        if (dragRect.bottom + windowRect.top + dy > ph) dy = ph - dragRect.bottom - windowRect.top;
        if (dragRect.top + windowRect.top + dy < 0) dy = -(dragRect.top + windowRect.top);
    }
    // Advances by the limited step and not by the pointer's. A pointer that ran past the edge must
    // come back to where it held the control before the control moves again.
    dragOriginX += dx;
    dragOriginY += dy;
    MoveTo(windowRect.Offset(dx, dy), true);
    FireEvent(kEventDragMove);
}

void CControlWnd::OnLButtonDown(int x, int y, uint32_t /*flags*/) {
    StopTimer(kTimerTooltip);
    DestroyTooltip();
    Activate();
    PlaySound(kSoundLDown);
    if (dragRect.Contains(x, y)) {
        dragging = true;
        // Without the capture, a fast pointer would leave the control and the moves and the
        // release would go elsewhere.
        SetCapture();
        dragOriginX = x + windowRect.left;
        dragOriginY = y + windowRect.top;
    }
    if (pressedCursorName[0] && !pressedCursor) pressedCursor = FindCursor(pressedCursorName);
    if (pressedCursor) ShowCursorEntry(pressedCursor);
    FireEvent(kEventButtonDown);
}

void CControlWnd::OnLButtonUp(int x, int y, uint32_t /*flags*/) {
    if (hitRect.Contains(x, y)) PlaySound(kSoundLUp);
    if (dragging) {
        // The drag is fully ended before the event fires, so a handler finds no capture or drag
        // flag left. The drag's end is reported before the button's release.
        ReleaseCapture();
        dragging = false;
        FireEvent(kEventDragEnd);
    }
    FireEvent(kEventButtonUp);
}

void CControlWnd::OnLButtonDblClk(int, int, uint32_t) { PlaySound(kSoundLDblClk); }
void CControlWnd::OnRButtonDown(int, int, uint32_t) { PlaySound(kSoundRDown); }
void CControlWnd::OnRButtonDblClk(int, int, uint32_t) { PlaySound(kSoundRDblClk); }
void CControlWnd::OnRButtonUp(int x, int y, uint32_t) {
    if (hitRect.Contains(x, y)) PlaySound(kSoundRUp);
}

void CControlWnd::OnMouseEnter(int, int, uint32_t flags) {
    // With bit 0 of the flags set, the tooltip timer and the pointer's look are left alone and
    // only the sound plays. Otherwise a control without a cursor of its own shows the arrow, since
    // a null entry means that.
    if (!(flags & 1)) {
        if (tooltip[0]) StartTimer(kTimerTooltip, 1000);
        if (!cursor && cursorName[0]) cursor = FindCursor(cursorName);
        ShowCursorEntry(cursor);
    }
    PlaySound(kSoundEnter);
}

void CControlWnd::OnMouseLeave(int, int, uint32_t) {
    StopTimer(kTimerTooltip);
    DestroyTooltip();
    PlaySound(kSoundLeave);
}

void CControlWnd::OnKeyDown(int scanCode, int repeat) {
    // An unhandled key climbs from parent to parent but stops at the modal window, so it does not
    // reach the controls behind it. OnKeyUp and OnChar follow the same rule.
    if (g_modalWnd != this && parent) parent->OnKeyDown(scanCode, repeat);
}

void CControlWnd::OnKeyUp(int scanCode) {
    if (g_modalWnd != this && parent) parent->OnKeyUp(scanCode);
}

void CControlWnd::OnChar(int character, int repeat) {
    if (g_modalWnd != this && parent) parent->OnChar(character, repeat);
}

void CControlWnd::DestroyTooltip() {
    if (g_tooltipWnd && g_tooltipWnd->alive) g_tooltipWnd->Destroy();
}

// ---- focus, capture, events ----

bool CControlWnd::Activate() {
    if (alive) {
        if (g_focusWnd == this) return true;
        CControlWnd* old = g_focusWnd;
        // The old holder may refuse, and then the focus stays where it was. During both calls
        // g_focusWnd still names the old control; it changes only after OnSetFocus returns.
        if (old && !old->OnKillFocus(this)) return false;
        OnSetFocus(old);
        g_focusWnd = this;
        return true;
    }
    // A control that is not alive passes the request on: to the living modal window first, else to
    // its nearest living ancestor.
    if (g_modalWnd && g_modalWnd->alive) return g_modalWnd->Activate();
    for (CControlWnd* p = parent; p; p = p->parent)
        if (p->alive) return p->Activate();
    return false;
}

void CControlWnd::SetCapture() { g_captureWnd = this; }

void CControlWnd::ReleaseCapture() {
    // Only the holder can give up the capture, so a late call from another control does not end
    // someone else's drag.
    if (g_captureWnd == this) g_captureWnd = nullptr;
}

CScreenWnd* CControlWnd::EnclosingScreen() const {
    // Starts at the parent, so a screen's own events go to the screen around it and not to itself.
    for (CControlWnd* p = parent; p; p = p->parent)
        if (p->kind == kKindDisplay || p->kind == kKindScreen) return static_cast<CScreenWnd*>(p);
    return nullptr;
}

void CControlWnd::FireEvent(int event) {
    // Keeps the index inside the event cache.
    if (event < 0 || event >= 19) return;
    CScreenWnd* screen = EnclosingScreen();
    if (!screen) return;
    // State -1 drops the event, 1 calls the stored handler directly, and any other state goes
    // through DispatchEvent.
    const CEventCacheEntry& e = eventCache[event];
    if (e.state == -1) return;
    if (e.state == 1) {
        (screen->*e.handler)(this);
        return;
    }
    screen->DispatchEvent(event, this);
}

bool CControlWnd::PassesModalGate() const {
    // A display window set as modal blocks nothing; otherwise only controls inside the modal
    // window pass.
    if (!g_modalWnd || g_modalWnd->kind == kKindDisplay) return true;
    return IsInside(g_modalWnd);
}

CControlWnd* CControlWnd::HitTest(CGfxPoint p) {
    // A miss or a disabled control ends the search for the whole branch, so its children cannot be
    // hit either.
    if (!hitRect.Contains(p) || !IsEnabled()) return nullptr;
    for (CControlWnd* c = firstChild; c; c = c->nextSibling) {
        // The tooltip is passed over so that it does not take the pointer from the control beneath
        // it.
        if (c == g_tooltipWnd) continue;
        // Window rectangles are relative to the parent, so the point is shifted at each level. The
        // first child in list order that reports a hit wins.
        if (CControlWnd* hit = c->HitTest({p.x - c->windowRect.left, p.y - c->windowRect.top})) return hit;
    }
    return this;
}

// ---- pointer search and routing ----

CControlWnd* FindPointerTarget(CGfxPoint displayPoint, CGfxPoint& targetPoint) {
    CControlWnd* target = nullptr;
    // The captured control is taken without a hit test, so the point may lie outside it and be
    // negative.
    if (g_captureWnd) {
        target = g_captureWnd;
    } else {
        // Searching from the last target spares the walk from the top while the pointer stays on
        // the same control. This shortcut is used only while g_outsideParentCount is zero.
        if (g_lastPointerTarget && g_outsideParentCount == 0)
            target = g_lastPointerTarget->HitTest(ToControl(g_lastPointerTarget, displayPoint));
        // A control found under a pop-up that has opened since is not the
        // target: the pop-up's own controls are searched.
        if (target && !target->PassesModalGate()) target = nullptr;
        if (!target) {
            CControlWnd* from = (g_modalWnd && g_modalWnd->parent) ? g_modalWnd : g_displayWnd;
            if (from) target = from->HitTest(ToControl(from, displayPoint));
        }
    }
    // Stored even when null, which makes the next search start from the top. targetPoint is
    // written only when there is a target.
    g_lastPointerTarget = target;
    if (target) targetPoint = ToControl(target, displayPoint);
    return target;
}

namespace {

// The hovered control, if any, is told the pointer has left it.
void LeaveHover(CGfxPoint displayPoint, uint32_t flags) {
    if (CControlWnd* h = g_hoverWnd) {
        // Cleared before the call, so a handler that routes another event does not cause a second
        // leave.
        g_hoverWnd = nullptr;
        const CGfxPoint hp = ToControl(h, displayPoint);
        h->OnMouseLeave(hp.x, hp.y, flags);
    }
}

// The control under the pointer that takes a button: past the modal gate,
// enabled and, where needHit, inside its hit area; else null.
CControlWnd* ButtonTarget(CGfxPoint dp, CGfxPoint& p, bool needHit) {
    CControlWnd* t = FindPointerTarget(dp, p);
    // Checked again because a captured control comes back from the search without these tests.
    if (!t || !t->PassesModalGate() || !t->IsEnabled()) return nullptr;
    if (needHit && !t->hitRect.Contains(p)) return nullptr;
    return t;
}

}  // namespace

void RoutePointerMove(CGfxPoint displayPoint, uint32_t flags) {
    if (!MouseGate()) return;
    CGfxPoint p;
    CControlWnd* t = FindPointerTarget(displayPoint, p);
    if (!t) {
        // The arrow is restored only when a control was being hovered; otherwise the pointer's
        // look is left alone.
        if (g_hoverWnd) {
            LeaveHover(displayPoint, flags);
            ShowArrow();
        }
        return;
    }
    if (!t->PassesModalGate() || !t->IsEnabled()) {
        LeaveHover(displayPoint, flags);
        ShowArrow();
        return;
    }
    // These two differ when the hit area is smaller than the control: inside means its rectangle,
    // hit the part that reacts.
    bool inside = t->GetLocalRect().Contains(p);
    bool hit = t->hitRect.Contains(p);
    // Looks through the unbroken run of linked siblings after the target. The first enabled one
    // under the pointer supplies the hit result, but the target itself still gets the calls.
    if (!inside) {
        // A compound control acts as one area.
        for (CControlWnd* s = t->nextSibling; s && (s->style & kStyleLinked); s = s->nextSibling) {
            if (!s->IsEnabled()) continue;
            const CGfxPoint sp = Between(t, s, p);
            if (s->GetLocalRect().Contains(sp)) {
                inside = true;
                hit = s->hitRect.Contains(sp);
                break;
            }
        }
    }
    if (t == g_hoverWnd) {
        if (!hit) {
            g_hoverWnd = nullptr;
            t->OnMouseLeave(p.x, p.y, flags);
        }
    } else if (hit) {
        // The old control is left before the new one is entered, so their sounds, tooltips and
        // cursors do not overlap.
        LeaveHover(displayPoint, flags);
        g_hoverWnd = t;
        t->OnMouseEnter(p.x, p.y, flags);
        // The enter handler may have destroyed the control, and a dead one must not stay as the
        // hovered one.
        if (!t->alive) g_hoverWnd = nullptr;
    }
    // Moves outside the control still go through, which a captured drag needs; those inside its
    // rectangle but off the hit area are dropped.
    if (t->alive && (hit || !inside)) t->OnMouseMove(p.x, p.y, flags);
}

void RouteLButtonDown(CGfxPoint dp, uint32_t flags) {
    if (!MouseGate()) return;
    g_lastPressPoint = g_displayWnd->ClientToScreenPoint(dp);
    // The display's own capture lets the release arrive even outside the window. RouteLButtonUp
    // ends it before looking for a target, so it is given back even when no control takes the
    // release.
    if (plat::DisplayBackend* d = plat::GetDisplay()) d->SetCapture(true);
    CGfxPoint p;
    if (CControlWnd* t = ButtonTarget(dp, p, true)) t->OnLButtonDown(p.x, p.y, flags);
}

void RouteLButtonUp(CGfxPoint dp, uint32_t flags) {
    if (!MouseGate()) return;
    if (plat::DisplayBackend* d = plat::GetDisplay()) d->SetCapture(false);
    CGfxPoint p;
    CControlWnd* t = FindPointerTarget(dp, p);
    if (!t) return;
    // Taken before the handler runs, since that may release the capture. The captured control gets
    // its release even if it was disabled or a modal window opened meanwhile; otherwise its drag
    // would not end.
    const bool captured = t == g_captureWnd;
    if (captured || (t->PassesModalGate() && t->IsEnabled())) {
        if (captured && t->pressedCursor) ShowArrow();
        t->OnLButtonUp(p.x, p.y, flags);
    }
}

void RouteLButtonDblClk(CGfxPoint dp, uint32_t flags) {
    if (!MouseGate()) return;
    CGfxPoint p;
    if (CControlWnd* t = ButtonTarget(dp, p, true)) t->OnLButtonDblClk(p.x, p.y, flags);
}

void RouteRButtonDown(CGfxPoint dp, uint32_t flags) {
    if (!MouseGate()) return;
    CGfxPoint p;
    if (CControlWnd* t = ButtonTarget(dp, p, true)) t->OnRButtonDown(p.x, p.y, flags);
}

void RouteRButtonUp(CGfxPoint dp, uint32_t flags) {
    if (!MouseGate()) return;
    CGfxPoint p;
    // A release outside the hit area is delivered too; the default handler makes that test itself
    // before playing its sound.
    if (CControlWnd* t = ButtonTarget(dp, p, false)) t->OnRButtonUp(p.x, p.y, flags);
}

void RouteRButtonDblClk(CGfxPoint dp, uint32_t flags) {
    if (!MouseGate()) return;
    CGfxPoint p;
    if (CControlWnd* t = ButtonTarget(dp, p, true)) t->OnRButtonDblClk(p.x, p.y, flags);
}

void RouteKeyDown(int scanCode, int repeat, uint32_t keyFlags) {
    if (!g_displayDriverOpen) return;
    // Recorded before the focus test, so the table stays right while no control has the focus.
    if (scanCode >= 0 && scanCode < 512) g_keyDown[scanCode] = 1;
    if (!g_focusWnd) return;
    // Only for this key: nothing of it is left for the next one.
    struct Scope {
        Scope(uint32_t f) { g_keyDownFlags = f; }
        // The destructor clears the flags even when a handler throws.
        ~Scope() { g_keyDownFlags = 0; }
    } scope(keyFlags);
    g_focusWnd->OnKeyDown(scanCode, repeat);
}

void RouteKeyUp(int scanCode) {
    if (!g_displayDriverOpen) return;
    if (scanCode >= 0 && scanCode < 512) g_keyDown[scanCode] = 0;
    if (g_focusWnd) g_focusWnd->OnKeyUp(scanCode);
}

void RouteChar(int character, int repeat) {
    if (!g_displayDriverOpen) return;
    if (g_focusWnd) g_focusWnd->OnChar(character, repeat);
}
