/*
 * Runs modal windows and does the painting and timing they depend on. RunModal puts a window on
 * top of a chain headed by g_modalWnd, then cycles through presenting, timers, idle work, pointer
 * polling and events until EndModal takes the window off again. Redraw either adds to the owner
 * screen's pending areas or paints at once through PaintTree, which borrows the screen's canvas
 * for each control by way of CWndPainter. Timers of all controls share one list, which
 * DispatchTimers reads once in a cycle that is not skipped; HandleTimer steps animations, shows
 * tooltips and closes windows whose time is up.
 */
#include <cstring>
#include <vector>

#include "core/exception.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "toolkit/arrayutil.h"
#include "toolkit/buttons.h"
#include "toolkit/control.h"
#include "toolkit/control_media.h"
#include "toolkit/display_state.h"
#include "toolkit/displaywnd.h"
#include "toolkit/input_device.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"
#include "toolkit/transitions.h"

// Top of the modal chain, null when nothing runs modally. The windows underneath are reached
// through prevModal.
CControlWnd* g_modalWnd = nullptr;
// Created when the first tooltip is due and then used again for later ones.
CControlWnd* g_tooltipWnd = nullptr;
CControlWnd* g_pendingTransitionWnd = nullptr;
uint32_t g_mouseKeyFlags = 0;
// Holds at most one entry for an owner and id, since StartTimer changes an existing entry rather
// than adding a second.
CDynArray<CTimer> g_timerList;

namespace {

// The signed difference keeps this right when the millisecond clock wraps: now = 5 and due =
// 0xFFFFFFFB differ by 10, so the timer is due. It holds for distances below 2^31 ms, about 24
// days.
bool Due(uint32_t now, uint32_t due) { return int32_t(now - due) >= 0; }

// Pointer moves and exposes do not restart the idle rounds in RunModal; other events do.
bool IsIdleMessage(const plat::Event& e) {
    return e.type != plat::EventType::kMouseMove && e.type != plat::EventType::kExpose;
}

CGfxRect RectInScreen(const CControlWnd* c, const CScreenWnd* s) {
    return s->ScreenToClientRect(c->ClientToScreenRect(c->GetLocalRect()));
}

}  // namespace

// ---- modal loop ----

int CControlWnd::RunModal(int cycleLimit) {
    // A second run would overwrite prevModal and could tie the chain into a ring, so it is refused
    // before anything is changed.
    if (g_modalWnd == this || inModalChain)
        throw CGFXException("A window already in the modal chain was run again.", CGFXException::kModalFailed);
    plat::DisplayBackend* display = plat::GetDisplay();
    int lastX = 0, lastY = 0;
    uint32_t flags = 0;
    if (display) display->GetPointer(lastX, lastY, flags);
    int budget = 1;
    int cycles = 0;
    int idle = 0;
    bool unmovedSent = false;
    bool ended = false;
    prevModal = g_modalWnd;
    inModalChain = true;
    g_modalWnd = this;

    while (!ended && (cycleLimit == 0 || cycles < cycleLimit)) {
        // A skipped cycle leaves out painting, timers, idle work and the pointer, but input is
        // still pumped below and the cycle still counts towards cycleLimit.
        if (g_modalSkipCycles) {
            --g_modalSkipCycles;
        } else {
            g_displayLostCycles = 0;  // memory surfaces are never lost
            if (!g_displaySuspended) {
                Tick();
                for (CControlWnd* c = g_topWindows.first; c;) {
                    // Read before Present, so the walk can go on even if that call unlinks c.
                    CControlWnd* next = c->nextSibling;
                    c->Present();
                    c = next;
                }
                DispatchTimers();
                // The hook is called with a rising count for as long as it returns nonzero. After
                // a zero, or without a hook, idle is -1 and stays there until an event sets it
                // back to 0.
                if (idle >= 0) {
                    const int more = g_toolkitHooks.onIdle ? g_toolkitHooks.onIdle(idle) : 0;
                    idle = more ? idle + 1 : -1;
                }
                // Checked again because a timer or the idle hook may just have ended this window
                // or put another on top.
                if (display && g_modalWnd == this) {
                    int x, y;
                    display->GetPointer(x, y, flags);
                    // The key state of the pointer just polled: no move
                    // message ever brings it.
                    g_mouseKeyFlags = flags;
                    const bool moved = x != lastX || y != lastY;
                    // A pointer at rest is routed too: in each cycle while no window is hovered,
                    // and once more when one is. A window that opens under a still pointer is
                    // therefore noticed without a move.
                    if (moved || !g_hoverWnd || !unmovedSent) {
                        if (!moved && g_hoverWnd) unmovedSent = true;
                        lastX = x;
                        lastY = y;
                        RoutePointerMove({x, y}, flags);
                    }
                }
            }
        }
        if (!g_inputDevices.empty()) PollInputDevices(plat::TimeGetTime());
        int pumped = 0;
        while (!ended && pumped < budget && display && display->PeekEvent()) {
            plat::Event ev;
            if (!display->PollEvent(ev)) break;
            ++pumped;
            if (g_toolkitHooks.onMessage) g_toolkitHooks.onMessage(&ev);
            OfferToInputDevices(ev);
            if (!DispatchDisplayEvent(ev)) {
                display->PostQuit();  // the outer loops see it too
                // EndModal does nothing if another window is on top, so modalResult is also set
                // directly; the -1 makes this call throw once the loop is left.
                if (g_modalWnd == this) EndModal(-1);
                modalResult = -1;
                ended = true;
            } else if (!alive) {
                ended = true;
            }
            idle = IsIdleMessage(ev) ? 0 : -1;
        }
        // The number of events taken per cycle follows the load: a cycle that uses its whole
        // budget raises it by one, up to 12, and an empty cycle lowers it by one, down to 1.
        // Painting and timers thus still get their turn in a flood of events, and the loop waits
        // only after a cycle without any.
        if (pumped == budget) budget = budget < 12 ? budget + 1 : 12;
        else if (pumped == 0) {
            budget = budget > 1 ? budget - 1 : 1;
            if (display) display->IdleWait();
        }
        ++cycles;
        // Reached when a handler ended this window, or when another one is left on top.
        if (g_modalWnd != this) break;
    }
    // Matters only if this window is still on top, for example when cycleLimit ran out; the result
    // is then 0. After an earlier EndModal it does nothing, and the code given there stands.
    EndModal(0);
    // A window that is still in the chain under others leaves it here too.
    if (inModalChain) {
        // Finds the window directly above this one and links it to the one below: A, this, B
        // becomes A, B.
        for (CControlWnd* w = g_modalWnd; w; w = w->prevModal)
            if (w->prevModal == this) {
                w->prevModal = prevModal;
                break;
            }
        inModalChain = false;
        prevModal = nullptr;
    }
    // A window destroyed during its own loop has no result to give, so the caller gets an
    // exception instead.
    if (!alive) throw CGFXException("", CGFXException::kAbort);
    // A quit request (posted again for the outer loops) or EndModal(-1).
    if (modalResult == -1) throw CGFXException("The game was asked to close.", CGFXException::kModalFailed);
    return modalResult;
}

// Takes only the top window off the chain and returns the one below. Null means either that this
// window was not on top or that nothing lies below. The window is not destroyed, and its RunModal
// returns only after finishing the current cycle. A code of -1 makes RunModal throw, so it cannot
// serve as an ordinary result.
CControlWnd* CControlWnd::EndModal(int code) {
    if (g_modalWnd != this) return nullptr;
    CControlWnd* previous = prevModal;
    g_modalWnd = previous;
    prevModal = nullptr;
    inModalChain = false;
    modalResult = code;
    return previous;
}

// ---- redraw ----

bool CControlWnd::Redraw(bool now) {
    if (!alive || !ownerScreen) return false;
    CScreenWnd* s = ownerScreen;
    const CGfxRect r = GetScreenRect();
    // A window that has saved what lies under it puts that background back first, so the old
    // picture is gone before the new one is drawn and nothing beneath has to be painted again.
    if ((style & kStyleSaveUnder) && backingImage && backingImage->HasPixels() && !backingStale) {
        s->updateArea = s->updateArea.Union(r);
        CWndPainter painter;
        if (painter.Begin(this)) {
            painter.context->Blit(GetLocalRect(), *backingImage, 0, 0);
            painter.End();
        }
        if (now) {
            // PaintTree clips to paintArea and would draw nothing here if the rectangle were not
            // added.
            s->paintArea = s->paintArea.Union(r);
            PaintTree();
        }
        return true;
    }
    if (now && notYetDrawn == 0) {
        CGfxRect savedPaint = s->paintArea;
        CGfxRect savedUpdate = s->updateArea;
        // An area apart from the pending one is painted alone, and the pending areas are put back
        // afterwards. If they overlap, both are painted together and nothing stays pending.
        if (!r.Intersects(s->paintArea)) {
            s->paintArea = r;
            s->updateArea = r;
        } else {
            s->paintArea = s->paintArea.Union(r);
            s->updateArea = s->updateArea.Union(r);
            savedPaint = savedUpdate = CGfxRect::Empty();
        }
        CControlWnd* opaque = nullptr;
        // Looks upwards for the nearest opaque window that covers the whole paint area, because
        // nothing behind it can show through. Without one, painting starts from the screen itself.
        for (CControlWnd* c = this; c && c->ownerScreen == s; c = c->parent) {
            if (!(c->style & kStyleTransparent) && RectInScreen(c, s).ContainsRect(s->paintArea)) {
                opaque = c;
                break;
            }
        }
        if (opaque) {
            opaque->PaintTree();
            // The repaint may have gone over the tooltip, so it is drawn again on top.
            if (g_tooltipWnd && g_tooltipWnd->alive && g_tooltipWnd->ownerScreen == s) g_tooltipWnd->PaintTree();
        } else {
            s->PaintTree();
        }
        s->paintArea = CGfxRect::Empty();
        s->Present();
        s->paintArea = savedPaint;
        s->updateArea = savedUpdate;
        return true;
    }
    // The deferred way: the areas only grow and the screen is marked dirty, so several calls can
    // share one later paint.
    s->updateArea = s->updateArea.Union(r);
    s->paintArea = s->paintArea.Union(r);
    s->dirty = 1;
    return true;
}

void CControlWnd::PaintTree() {
    if (notYetDrawn == 2) return;
    CScreenWnd* s = ownerScreen;
    if (!s) return;
    CDrawContext* canvas = s->canvas;
    if (notYetDrawn && (style & (kStylePopupDarken | kStylePopupLighten)) && canvas && canvas->HasPixels() &&
        canvas->format == kFormat8) {
        // Dims (or lightens) the whole screen behind a new pop-up.
        const uint8_t* row = g_lightTable + 256 * ((style & kStylePopupDarken) ? 84 : 192);
        for (int y = 0; y < canvas->height; ++y) {
            uint8_t* p = canvas->Row(y);
            for (int x = 0; x < canvas->width; ++x) p[x] = row[p[x]];
        }
        s->updateArea = s->GetLocalRect();
    }
    // On the first paint these two transition types have the whole screen marked for update, not
    // just the window.
    if (notYetDrawn && (transitionType == 5 || transitionType == 6)) s->updateArea = s->GetLocalRect();

    CWndPainter painter;
    bool drew = false;
    if (painter.Begin(this)) {
        painter.ClipToSurfaceRect(s->paintArea);
        if (painter.IsUpdateNeeded()) {
            drew = true;
            // The background must be copied before Draw, or the window would save its own picture.
            // A change of size makes a new buffer and forces a new copy; if the buffer cannot be
            // made, the window is drawn without one.
            if (style & kStyleSaveUnder) {
                if (!backingImage) backingImage = new CSurface;
                if (backingImage->width != Width() || backingImage->height != Height() ||
                    !backingImage->HasPixels()) {
                    if (!backingImage->Create(Width(), Height(), kFormat8)) {
                        delete backingImage;
                        backingImage = nullptr;
                    }
                    backingStale = true;
                }
                if (backingImage && backingStale) {
                    const CGfxRect at = GetScreenRect();
                    backingImage->Blit(CGfxRect(0, 0, backingImage->width, backingImage->height), *canvas, at.left - canvas->origin.x,
                                       at.top - canvas->origin.y);
                    backingStale = false;
                }
            }
            Draw(*painter.context);
        }
        painter.End();
    }
    notYetDrawn = 0;
    if (drew) {
        // Children come after their parent and in sibling order, so later ones end up on top. They
        // are left out when the parent had nothing to draw within the paint area.
        for (CControlWnd* c = firstChild; c;) {
            CControlWnd* next = c->nextSibling;
            c->PaintTree();
            c = next;
        }
    }
}

// ---- timers ----

bool CControlWnd::StartTimer(uint32_t id, uint32_t period) {
    // DispatchTimers divides by the period, so it must not be 0.
    if (period == 0) period = 1;
    const uint32_t now = plat::TimeGetTime();
    for (int i = 0; i < g_timerList.count; ++i) {
        CTimer& t = g_timerList.data[i];
        if (t.owner == this && t.id == id) {
            t.period = period;
            // Starting a running timer again can bring its next firing forward but never puts it
            // off. If it is due in 500 ms, a period of 100 makes that 100, while a period of 2000
            // leaves the 500 and applies afterwards.
            if (int32_t((now + period) - t.due) < 0) t.due = now + period;
            return true;
        }
    }
    CTimer* t = g_timerList.AddSlot();
    *t = CTimer{id, now + period, period, this};
    return true;
}

bool CControlWnd::StopTimer(uint32_t id) {
    // All ones means that no frame time is set; the next animation tick then starts the current
    // frame's time afresh.
    if (id == kTimerAnimation) nextFrameTime = 0xFFFFFFFFu;
    for (int i = 0; i < g_timerList.count; ++i) {
        if (g_timerList.data[i].owner == this && g_timerList.data[i].id == id) {
            ArrayRemoveAt(g_timerList, i);
            return true;
        }
    }
    return false;
}

void CControlWnd::StopAllTimers() {
    // Runs backwards so that a removal does not shift entries still to be looked at.
    for (int i = g_timerList.count - 1; i >= 0; --i)
        if (g_timerList.data[i].owner == this) ArrayRemoveAt(g_timerList, i);
    nextFrameTime = 0xFFFFFFFFu;
}

void DispatchTimers() {
    const uint32_t now = plat::TimeGetTime();
    // Handlers may start and stop timers (their own or others') and destroy
    // controls, so the due ones are noted first and each looked up again
    // before it fires.
    struct Key {
        CControlWnd* owner;
        uint32_t id;
    };
    std::vector<Key> due;
    for (int i = 0; i < g_timerList.count; ++i)
        if (Due(now, g_timerList.data[i].due)) due.push_back({g_timerList.data[i].owner, g_timerList.data[i].id});
    for (const Key& k : due) {
        for (int i = 0; i < g_timerList.count; ++i) {
            CTimer& t = g_timerList.data[i];
            if (t.owner != k.owner || t.id != k.id) continue;
            // An earlier handler may have stopped this timer and started it again, in which case
            // it is no longer due.
            if (!Due(now, t.due)) break;
            // Late firings are merged into one call that carries their number. With period 100,
            // due 1000 and now 1250, n is 3 and due moves to 1300, which keeps the original
            // rhythm. The entry is updated before the handler runs, because the handler may change
            // the list and leave t dangling.
            const uint32_t n = (now - t.due) / t.period + 1;
            t.due += n * t.period;
            CControlWnd* owner = t.owner;
            owner->HandleTimer(k.id, int(n));
            break;
        }
    }
}

void CControlWnd::HandleTimer(uint32_t id, int count) {
    switch (id) {
    case kTimerAnimation: {
        if (notYetDrawn || !IsEnabled()) return;
        // While a modal window is up, controls outside it stand still, unless that window is of
        // the display kind.
        if (g_modalWnd && g_modalWnd->kind != kKindDisplay && !IsInside(g_modalWnd)) return;
        if (currentRow < 0 || currentRow > 4) return;
        const CDynArray<CImageCell>& row = imageRows[currentRow];
        if (row.count == 1 && row.data[0].image && IsVideoSurface(*row.data[0].image)) {
            // A clip: its next frame goes straight to the display at the control's place.
            CSurface& clip = *row.data[0].image;
            if (!NextVideoFrame(clip) || !ownerScreen || !g_primarySurface.HasPixels()) return;
            AimPrimaryAt(ownerScreen);
            g_primarySurface.Blit(GetScreenRect(), clip, 0, 0);
            // The primary surface is shared, so the origin and clip are reset for whoever draws
            // next.
            g_primarySurface.origin = {};
            g_primarySurface.ResetClip();
            if (plat::DisplayBackend* d = plat::GetDisplay()) d->Present();
            return;
        }
        if (row.count <= 1) return;
        const uint32_t now = plat::TimeGetTime();
        // The frame shown now ends after its own duration; stepping adds the
        // duration of the frame stepped to, so each frame stays its own time.
        auto length = [&row](int frame) -> uint32_t { return row.data[frame].duration ? row.data[frame].duration : 1; };
        if (currentFrame < 0 || currentFrame >= row.count) currentFrame = 0;
        // The first tick only sets when the current frame ends; nothing moves yet.
        if (nextFrameTime == 0xFFFFFFFFu) {
            nextFrameTime = now + length(currentFrame);
            return;
        }
        // A frame of no length counts as 1 ms; far behind, whole rounds are
        // skipped at once rather than stepped through.
        uint32_t round = 0;
        for (int i = 0; i < row.count; ++i) round += row.data[i].duration ? row.data[i].duration : 1;
        // Whole rounds end on the same frame, so only the time needs moving: 1000 ms behind with a
        // round of 300 adds 900 and leaves 100 to step through. The signed test rules out a frame
        // end still in the future, whose unsigned difference would look huge.
        if (now - nextFrameTime > round && int32_t(now - nextFrameTime) > 0)
            nextFrameTime += (now - nextFrameTime) / round * round;
        bool changed = false;
        while (int32_t(nextFrameTime - now) < 0) {
            currentFrame = (currentFrame + 1) % row.count;
            nextFrameTime += length(currentFrame);
            changed = true;
        }
        if (changed) Redraw(true);
        return;
    }
    case kTimerTooltip: {
        if (!tooltip[0]) return;
        // Stopped at once, so one start of the timer shows the tooltip once.
        StopTimer(kTimerTooltip);
        if (!g_tooltipFontName[0]) SetTooltipFont("DERIDU8");
        if (!g_displayWnd) return;
        const CGfxPoint size = MeasureText(g_tooltipFont, tooltip);
        int x = 0, y = 0;
        uint32_t flags = 0;
        if (plat::DisplayBackend* d = plat::GetDisplay()) d->GetPointer(x, y, flags);
        const CGfxRect box =
            PlaceTooltip(x, y, size.x, size.y, g_displayWnd->Width(), g_displayWnd->Height());
        if (!g_tooltipWnd) g_tooltipWnd = new CTextWnd;
        CTextWnd* tip = static_cast<CTextWnd*>(g_tooltipWnd);
        tip->Create(g_displayWnd, box, tooltip, kStyleOutline, 0, CGfxColour(0, 0, 0), CGfxColour(255, 255, 170));
        g_tooltipWnd = tip;
        tip->SetFont(g_tooltipFontName);
        tip->textMargin = 0;
        tip->Redraw(true);
        return;
    }
    case kTimerDestroy:
        // A running modal window ends with the result stored beforehand, and its caller does the
        // cleaning up. Any other window is destroyed here.
        if (g_modalWnd == this) EndModal(modalResult);
        else Destroy();
        return;
    default:
        OnTimer(id, count);
    }
}

// Centres the box on the point with a margin of 4, then shifts it back into a display of dw by dh.
// With x = 630, w = 60 and dw = 640 it spans 596 to 664 and is moved left by 24, to 572 to 640.
CGfxRect PlaceTooltip(int x, int y, int w, int h, int dw, int dh) {
    CGfxRect r(x - w / 2 - 4, y - h / 2 - 4, x + w / 2 + 4, y + h / 2 + 4);
    if (r.right > dw) r = r.Offset(dw - r.right, 0);
    else if (r.left < 0) r = r.Offset(-r.left, 0);
    if (r.bottom > dh) r = r.Offset(0, dh - r.bottom);
    else if (r.top < 0) r = r.Offset(0, -r.top);
    return r;
}

// ---- painter ----

bool CWndPainter::Begin(CControlWnd* w) {
    // Points the shared canvas at one control: origin at its corner, clip at its visible part, and
    // its colours, font and style. A Begin that returns true needs its End, or the next user of
    // the canvas inherits this origin and clip. The colours and font are not put back, so each
    // control must set its own through Begin.
    window = w;
    owner = w->ownerScreen;
    if (!owner || !owner->canvas || !owner->canvas->HasPixels()) return false;
    context = owner->canvas;
    savedOrigin_ = context->origin;
    savedClip_ = context->clip;
    const CGfxRect r = w->GetScreenRect();
    context->area = w->GetLocalRect();
    context->origin = r.TopLeft();
    context->clip = r.Intersect(CGfxRect(0, 0, context->width, context->height));
    context->textColour = w->textColour;
    context->faceColour = w->faceColour;
    std::memcpy(context->fontName, w->fontName, sizeof context->fontName);
    context->font = w->font;
    context->flags = w->style;
    // The text-style bytes: the image and text relief pairs, then the orientation.
    std::memcpy(context->style, w->effectParams, 4);
    context->style[4] = w->textLayoutFlags;
    // Clips to at most three ancestors; a control nested deeper is not cut off by those further
    // up.
    int level = 0;
    for (CControlWnd* a = w->parent; a && level < 3; a = a->parent, ++level)
        context->ClipTo(w->ScreenToClientRect(a->ClientToScreenRect(a->GetLocalRect())));
    return true;
}

void CWndPainter::ClipToSurfaceRect(const CGfxRect& rect) {
    if (context) context->ClipToSurfaceRect(rect);
}

bool CWndPainter::IsUpdateNeeded() const { return context && context->clip.IsValid(); }

void CWndPainter::End() {
    if (!context) return;
    // Must come before the clip is restored, since the clip tells which part of the canvas may
    // have been drawn on.
    if (context->clip.IsValid()) owner->updateArea = owner->updateArea.Union(context->clip);
    context->origin = savedOrigin_;
    context->clip = savedClip_;
    context = nullptr;
}
