/*
 * Keeps the tree of controls and their shared state. Create tears down a live control, resets it,
 * links it last among its siblings and copies fonts, sounds, levels and effects from the parent;
 * Destroy reverses this, clears the global pointers to the control and takes its children down.
 * The alive flag decides whether Destroy, MoveTo and BringToFront do their full work. Rectangles
 * are relative to the parent, so conversions to screen positions add up the chain of parents.
 */
#include "toolkit/control.h"

#include <cstring>

#include "core/exception.h"
#include "platform/display.h"
#include "toolkit/display_state.h"
#include "core/memory.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"
#include "toolkit/screen.h"

CToolkitHooks g_toolkitHooks;
CTopWindows g_topWindows;
int g_outsideParentCount = 0;
char g_tooltipFontName[32] = {};
CFontEntry* g_tooltipFont = nullptr;
bool g_cursorShown = true;

namespace {

// Null is taken as an empty name, and longer names are cut to n - 1 bytes so the ending zero fits:
// a 32 byte field keeps 31 characters.
void CopyName(char* dst, size_t n, const char* src) {
    if (!src) src = "";
    const size_t len = strnlen(src, n - 1);
    std::memcpy(dst, src, len);
    dst[len] = 0;
}

}  // namespace

CControlWnd::CControlWnd() = default;

CControlWnd::~CControlWnd() {
    Destroy();
    // Cells may point at images and masks they do not own; only the owned ones are deleted here.
    for (auto& row : imageRows) {
        for (int i = 0; i < row.count; ++i) {
            CImageCell& c = row.data[i];
            if (c.ownsImage) delete c.image;
            if (c.ownsMask) delete c.mask;
        }
        row.Free();
    }
    MemFreeFun(caption);
    caption = nullptr;
}

void CControlWnd::SetText(const char* text) {
    if (!text) text = "";
    const size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MemAllocFun(n));
    std::memcpy(copy, text, n);
    MemFreeFun(caption);
    caption = copy;
}

bool CControlWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                         CGfxColour text_, CGfxColour face) {
    style = st;
    Destroy();
    parent = firstChild = lastChild = prevSibling = nextSibling = nullptr;
    currentRow = currentFrame = 0;
    ownerScreen = nullptr;
    prevModal = nullptr;
    inModalChain = false;
    transitionType = 0;
    notYetDrawn = 1;
    backingStale = true;
    // The disabled style counts as one disable, so a single Enable(true) is enough to lift it.
    disableCount = (st & kStyleDisabled) ? 1 : 0;
    for (auto& e : eventCache) e = CEventCacheEntry();
    SetText(text);
    controlId = id;

    // Inherited colours are resolved once, here. Without a parent they become black text on a
    // light grey face.
    if (text_.IsInherit()) text_ = parentWnd ? parentWnd->textColour : CGfxColour(0, 0, 0);
    if (face.IsInherit()) face = parentWnd ? parentWnd->faceColour : CGfxColour(192, 192, 192);
    textColour = text_;
    faceColour = face;
    windowRect = rect;

    hitRect = CGfxRect(0, 0, rect.Width(), rect.Height());
    // A framed control leaves 6 pixels at the right and bottom out of its hit area. At 200 by 100
    // it answers inside (0, 0, 194, 94), and if draggable it is dragged by the strip (0, 0, 194,
    // 28).
    if (st & kStyleFramed) {
        hitRect.right -= 6;
        hitRect.bottom -= 6;
    }
    if ((st & kStyleDraggable) && (st & kStyleFramed)) dragRect = CGfxRect(0, 0, rect.Width() - 6, 28);
    else if (st & kStyleDraggable) dragRect = CGfxRect(0, 0, rect.Width(), rect.Height());
    else dragRect = CGfxRect::Empty();

    parent = parentWnd;
    LinkAtEnd();
    if (parent) {
        // These are copies made at creation; a later change to the parent's font, sounds or levels
        // does not reach this control.
        ownerScreen = parent->ownerScreen;
        std::memcpy(effectParams, parent->effectParams, sizeof effectParams);
        std::memcpy(stateLevels, parent->stateLevels, sizeof stateLevels);
        textLayoutFlags = parent->textLayoutFlags;
        SetFont(parent->fontName);
        std::memcpy(sounds, parent->sounds, sizeof sounds);
        UpdateOutsideParent();
    }
    alive = true;
    Redraw(false);
    Activate();
    return true;
}

// Controls without a parent go into the global list of top windows. The references let both cases
// share the same linking code.
void CControlWnd::LinkAtEnd() {
    CControlWnd*& first = parent ? parent->firstChild : g_topWindows.first;
    CControlWnd*& last = parent ? parent->lastChild : g_topWindows.last;
    prevSibling = last;
    nextSibling = nullptr;
    if (last) last->nextSibling = this;
    else first = this;
    last = this;
}

void CControlWnd::Unlink() {
    CControlWnd*& first = parent ? parent->firstChild : g_topWindows.first;
    CControlWnd*& last = parent ? parent->lastChild : g_topWindows.last;
    // The ends of the list move only if they really point at this control, so unlinking one that
    // is not in the list leaves the list alone.
    if (prevSibling) prevSibling->nextSibling = nextSibling;
    else if (first == this) first = nextSibling;
    if (nextSibling) nextSibling->prevSibling = prevSibling;
    else if (last == this) last = prevSibling;
    prevSibling = nextSibling = nullptr;
}

void CControlWnd::UpdateOutsideParent() {
    bool outside = false;
    if (parent) {
        const CGfxRect p(0, 0, parent->Width(), parent->Height());
        outside = !p.ContainsRect(windowRect);
    }
    // The global count changes only when the flag does, so a control is counted at most once
    // however often this runs.
    if (outside != outsideParent) {
        outsideParent = outside;
        g_outsideParentCount += outside ? 1 : -1;
    }
}

void CControlWnd::Destroy() {
    if (!alive) return;
    if (outsideParent) {
        outsideParent = false;
        --g_outsideParentCount;
    }
    // When the parent is already being destroyed, the closing animation and redraw are skipped for
    // this child.
    if (!parent || parent->alive) {
        PlayClosingAnimation();
        if ((style & (kStylePopupDarken | kStylePopupLighten)) && ownerScreen) ownerScreen->Redraw(false);
        else Redraw(false);
    }
    ReleaseCapture();
    StopAllTimers();
    // The globals must let go of the control here, or later input would reach a destroyed one.
    if (g_hoverWnd == this) g_hoverWnd = nullptr;
    if (g_lastPointerTarget == this) g_lastPointerTarget = nullptr;
    if (g_pendingTransitionWnd == this) g_pendingTransitionWnd = nullptr;
    if (g_modalWnd == this) EndModal(-1);
    if (g_tooltipWnd == this) g_tooltipWnd = nullptr;
    Unlink();
    delete backingImage;
    backingImage = nullptr;
    // Cleared before the children go, so that they see a dead parent. Each live child unlinks
    // itself, which is what moves the loop on.
    alive = false;
    while (firstChild) firstChild->Destroy();
    if (g_focusWnd == this) {
        g_focusWnd = nullptr;
        Activate();
    }
}

void CControlWnd::MoveTo(const CGfxRect& rect, bool redraw) {
    if (!alive) {
        windowRect = rect;
        return;
    }
    // Hit and drag areas that covered the whole control follow its new size; areas set to some
    // other shape are left as they are.
    const CGfxRect whole(0, 0, Width(), Height());
    const bool hitWhole = hitRect == whole;
    const bool dragWhole = dragRect == whole;
    const bool sizeChanges = rect.Width() != Width() || rect.Height() != Height();
    // The old place is redrawn before the rectangle changes and the new place after it.
    if (redraw) {
        Redraw(false);
        if ((style & kStyleSaveUnder) && backingImage) {
            backingStale = true;
            if (sizeChanges) backingImage->Release();
        }
    }
    windowRect = rect;
    const CGfxRect now(0, 0, rect.Width(), rect.Height());
    if (hitWhole) hitRect = now;
    if (dragWhole) dragRect = now;
    if (redraw) Redraw((style & kStyleSaveUnder) && backingImage);
    UpdateOutsideParent();
}

bool CControlWnd::BringToFront(bool redraw) {
    if (!alive) return false;
    Unlink();
    LinkAtEnd();
    Activate();
    if (redraw) Redraw(false);
    return true;
}

void CControlWnd::Enable(bool enable, bool redraw) {
    CControlWnd* c = this;
    do {
        c->disableCount += enable ? -1 : 1;
        // Disables nest, and only the step between 0 and 1 has an effect. After two Enable(false)
        // calls the first Enable(true) goes from 2 to 1 and changes nothing; the second reaches 0
        // and clears the style, for the children too.
        if (c->disableCount == (enable ? 0 : 1)) {
            if (enable) c->style &= ~kStyleDisabled;
            else c->style |= kStyleDisabled;
            for (CControlWnd* ch = c->firstChild; ch; ch = ch->nextSibling) ch->Enable(enable, false);
            if (redraw) c->Redraw(false);
        }
        // Linked siblings that follow are switched along with their head.
        c = c->nextSibling;
    } while (c && (c->style & kStyleLinked));
}

int CControlWnd::GetText(char* buffer, int n) const {
    if (!buffer || n < 0) return 0;
    const char* t = Caption();
    int len = int(std::strlen(t));
    // At most n characters are copied and the zero comes after them, so the buffer needs n + 1
    // bytes.
    if (len > n) len = n;
    std::memcpy(buffer, t, size_t(len));
    buffer[len] = 0;
    return len;
}

CControlWnd* CControlWnd::FindChildById(int id) const {
    for (CControlWnd* c = firstChild; c; c = c->nextSibling)
        if (c->controlId == id) return c;
    return nullptr;
}

CControlWnd* CControlWnd::FindDescendantById(int id) const {
    // Direct children are tried before anything deeper, so with duplicate ids a direct child wins
    // over a grandchild.
    if (CControlWnd* c = FindChildById(id)) return c;
    for (CControlWnd* c = firstChild; c; c = c->nextSibling)
        if (CControlWnd* d = c->FindDescendantById(id)) return d;
    return nullptr;
}

// A control counts as inside itself; a null ancestor gives false.
bool CControlWnd::IsInside(const CControlWnd* ancestor) const {
    for (const CControlWnd* c = this; c; c = c->parent)
        if (c == ancestor) return true;
    return false;
}

void CControlWnd::SetFont(const char* name) {
    CopyName(fontName, sizeof fontName, name);
    font = FindFont(fontName);
}

void CControlWnd::SetCursorName(const char* name) {
    CopyName(cursorName, sizeof cursorName, name);
    cursor = FindCursor(cursorName);
}

void CControlWnd::SetPressedCursorName(const char* name) {
    CopyName(pressedCursorName, sizeof pressedCursorName, name);
    pressedCursor = FindCursor(pressedCursorName);
}

void CControlWnd::SetTooltip(const char* text) { CopyName(tooltip, sizeof tooltip, text); }

void SetTooltipFont(const char* name) {
    CopyName(g_tooltipFontName, sizeof g_tooltipFontName, name);
    g_tooltipFont = FindFont(g_tooltipFontName);
}

void ShowMouseCursor(bool show) {
    // Repeated calls with the same value do not reach the display, so shows and hides do not pile
    // up there.
    if (show == g_cursorShown) return;
    g_cursorShown = show;
    if (plat::DisplayBackend* d = plat::GetDisplay()) d->ShowCursor(show);
}

void CControlWnd::PlaySound(int which) const {
    if (g_soundOn && sounds[which]) sounds[which]->Play(0);
}

CGfxPoint CControlWnd::ClientToScreenPoint(CGfxPoint p) const {
    // Adds the corner of the control and of every parent. Point (5, 5) in a control at (10, 20)
    // inside a window at (100, 50) becomes (115, 75).
    for (const CControlWnd* c = this; c; c = c->parent) p += c->windowRect.TopLeft();
    return p;
}

CGfxRect CControlWnd::ClientToScreenRect(const CGfxRect& r) const {
    return r.Add(ClientToScreenPoint({0, 0}));
}

CGfxPoint CControlWnd::ScreenToClientPoint(CGfxPoint p) const {
    p -= ClientToScreenPoint({0, 0});
    return p;
}

CGfxRect CControlWnd::ScreenToClientRect(const CGfxRect& r) const {
    const CGfxPoint o = ClientToScreenPoint({0, 0});
    return r.Offset(-o.x, -o.y);
}

CGfxRect CControlWnd::GetScreenRect() const {
    CGfxRect r = ClientToScreenRect(GetLocalRect());
    // With an owner screen the result is relative to that screen's corner, not to the outermost
    // window.
    if (ownerScreen) r = ownerScreen->ScreenToClientRect(r);
    return r;
}

