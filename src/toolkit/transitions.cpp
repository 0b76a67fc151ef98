// Presenting a screen: repainting its dirty part and copying it to the
// display, or playing the opening animation a control asked for; the
// closing animations of destroyed controls; the fader bitmaps.
#include "toolkit/transitions.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/cpuinfo.h"
#include "platform/display.h"
#include "toolkit/control.h"
#include "toolkit/display_state.h"
#include "toolkit/displaywnd.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

CSurface g_fader;
CSurface g_faderSlow;

namespace {

// Both tables are indexed by transition type. Types 2, 6, 11 and 14 animate at both ends of a
// control's life; 3, 7, 12 and 15 only when it closes.
constexpr bool kOpens[16] = {0, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0};
constexpr bool kCloses[16] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1};

// The opening types drawn frame by frame. Types 1 and 2 also open, but with a palette fade that
// Present starts once the picture is on the display.
bool IsAnimatedOpening(uint8_t t) {
    return t == 4 || t == 5 || t == 6 || (t >= 8 && t <= 11) || t == 13 || t == 14;
}

void ShowFrame() {
    if (plat::DisplayBackend* d = plat::GetDisplay()) d->Present();
}

// Frame pacing: the next frame starts at least ms after the last one.
class Pace {
public:
    explicit Pace(uint32_t ms) : ms_(ms) {}
    void Next() {
        if (started_) {
            // The signed difference stays right when the millisecond clock wraps: last_ 0xFFFFFFF0
            // plus 16 gives 0, and at 0xFFFFFFFA that leaves 6 ms.
            const int32_t left = int32_t(last_ + ms_ - plat::TimeGetTime());
            if (left > 0)
                if (plat::DisplayBackend* d = plat::GetDisplay()) d->Sleep(uint32_t(left));
        }
        started_ = true;
        // Read after the sleep, so a late frame pushes the following ones back instead of making
        // them hurry.
        last_ = plat::TimeGetTime();
    }

private:
    uint32_t ms_;
    uint32_t last_ = 0;
    bool started_ = false;
};

// Both steps divide 256 evenly, so the fade loops land exactly on 256 and on 0.
int FadeStep() { return g_cpuInfo.family < 5 ? 32 : 16; }

const CSurface& WipeFader() {
    const bool slow = g_cpuInfo.family < 4 || (g_cpuInfo.family == 4 && g_cpuInfo.model < 3);
    return slow ? g_faderSlow : g_fader;
}

// Columns the wipe advances per frame; a larger step means fewer frames. The processors that
// WipeFader gives g_faderSlow fall through to the last 16.
int WipeStep() {
    const int f = g_cpuInfo.family, m = g_cpuInfo.model;
    if (f > 5 || (f == 5 && m >= 4)) return 16;
    if (f == 5) return 32;
    if (f == 4 && m >= 3) return 64;
    return 16;
}

// The processor's family and model set the speed of the wipe and the fades.

// The opening animation of a pending control: R its rectangle in the
// screen's coordinates, old the picture there before it was painted.
void PlayOpening(uint8_t type, CScreenWnd& s, const CGfxRect& R, const CSurface& old) {
    CSurface& primary = g_primarySurface;
    const CSurface& canvas = *s.canvas;
    const int w = R.Width(), h = R.Height(), hw = w / 2, hh = h / 2;
    const int cx = R.left + hw, cy = R.top + hh;
    const CGfxRect whole(0, 0, w, h);
    switch (type) {
    case 4: {
        const CSurface& fader = WipeFader();
        const int step = WipeStep();
        CSurface work;
        if (!work.Create(160, h, kFormat8)) return;
        // Starts left of the control so that the soft edge slides in: at x = -144 a fader 160 wide
        // shows just its last 16 columns. Right-hand columns still half blended when the loop ends
        // are completed by CopyUpdateArea.
        for (int x = -144; x < w; x += step) {
            const int b0 = std::max(x, 0), b1 = std::min(x + fader.width, w);
            if (b1 <= b0) continue;
            const CGfxRect band(b0 - x, 0, b1 - x, h);
            // The band is rebuilt from the old picture for each frame, since blending over the
            // previous result would add up.
            work.Blit(band, old, b0, 0);
            work.BlendMasked(band, fader, {b0 - x, 0}, canvas, {R.left + b0, R.top});
            primary.Blit(CGfxRect(R.left + b0, R.top, R.left + b1, R.bottom), work, b0 - x, 0);
            ShowFrame();
        }
        break;
    }
    case 5:
    case 6: {
        if (hw < 3) break;
        const CGfxPoint p = s.ScreenToClientPoint(g_lastPressPoint);
        const int e = std::max(1, w / 30);
        Pace pace(16);
        for (int k = 2; k < hw; k += e) {
            // The centre travels from the last press point to the control's centre as k grows:
            // with p.x 0, cx 100 and hw 50, k = 25 gives x = 50.
            const int x = (p.x * (hw - k) + cx * k) / hw, y = (p.y * (hw - k) + cy * k) / hw;
            const int half = hh * k / hw;
            // A wide, flat control rounds to no height at first: hh 10, hw 100 and k 5 give 0.
            if (half <= 0) continue;
            pace.Next();
            const CGfxRect d(x - k, y - half, x + k, y + half);
            primary.StretchBlit(d, canvas, R);
            // Frames near the press point can lie outside R; adding them here lets the final copy
            // restore what they covered.
            s.updateArea = s.updateArea.Union(d);
            ShowFrame();
        }
        break;
    }
    case 8:
    case 9: {
        const int step = std::max(1, h / 20);
        Pace pace(32);
        // New and old picture are squeezed to share the height, type 8 growing from the top and 9
        // from the bottom. A height of 200 gives step 10 and 20 frames; e stays between 1 and h -
        // 1, so both parts keep some height.
        for (int e = 1; e < h; e += step) {
            pace.Next();
            if (type == 8) {
                primary.StretchBlit(CGfxRect(R.left, R.top, R.right, R.top + e), canvas, R);
                primary.StretchBlit(CGfxRect(R.left, R.top + e, R.right, R.bottom), old, whole);
            } else {
                primary.StretchBlit(CGfxRect(R.left, R.bottom - e, R.right, R.bottom), canvas, R);
                primary.StretchBlit(CGfxRect(R.left, R.top, R.right, R.bottom - e), old, whole);
            }
            ShowFrame();
        }
        break;
    }
    case 10:
    case 11: {
        // Half the height of the thin band that opens sideways first, at most 12 rows in all; the
        // second loop then opens it up and down at full width.
        const int b = std::min(hh, 6);
        const int sx = std::max(1, w / 50), sy = std::max(1, hh / 20);
        Pace pace(12);
        for (int half = 2; half < hw; half += sx) {
            pace.Next();
            primary.StretchBlit(CGfxRect(cx - half, cy - b, cx + half, cy + b), canvas, R);
            ShowFrame();
        }
        if (hh > 2) {
            for (int half = 2; half < hh; half += sy) {
                pace.Next();
                primary.StretchBlit(CGfxRect(cx - hw, cy - half, cx + hw, cy + half), canvas, R);
                ShowFrame();
            }
        }
        break;
    }
    case 13:
    case 14: {
        CSurface work;
        if (!work.Create(w, h, kFormat8)) return;
        for (int level = 0; level <= 256; level += FadeStep()) {
            // The last level copies the canvas outright, so the fade ends on the exact final
            // picture.
            if (level >= 256) {
                work.Blit(whole, canvas, R.left, R.top);
            } else {
                work.Blit(whole, old, 0, 0);
                work.BlendConstant(whole, unsigned(level), canvas, R.TopLeft());
            }
            primary.Blit(R, work, 0, 0);
            ShowFrame();
        }
        break;
    }
    default:
        break;
    }
}

// The canvas's update area copied to the display as it stands.
void CopyUpdateArea(CScreenWnd& s) {
    CSurface& primary = g_primarySurface;
    const CGfxRect savedClip = primary.clip;
    // The whole canvas is offered below; this clip is what confines the copy to the update area.
    primary.ClipTo(s.updateArea);
    // A canvas that is the primary surface itself is already on display and needs no copy.
    if (s.canvas == &g_backBuffer) primary.Flip(g_backBuffer);
    else if (s.canvas != &g_primarySurface) primary.Blit(CGfxRect(0, 0, s.canvas->width, s.canvas->height), *s.canvas, 0, 0);
    primary.clip = savedClip;
}

}  // namespace

// The range test comes first because the type indexes a 16-entry table; larger values count as
// having no transition.
bool HasOpeningTransition(uint8_t type) { return type < 16 && kOpens[type]; }
bool HasClosingTransition(uint8_t type) { return type < 16 && kCloses[type]; }

void LoadFaders() {
    g_fader.LoadImage("dat\\fader.bmp");
    g_faderSlow.LoadImage("dat\\faderp.bmp");
}

void ReleaseFaders() {
    g_fader.Release();
    g_faderSlow.Release();
}

// For a null screen or the display window itself the origin stays at 0, 0. The callers here put
// origin and clip back when they finish drawing.
void AimPrimaryAt(const CScreenWnd* s) {
    CSurface& primary = g_primarySurface;
    CGfxPoint at{0, 0};
    if (g_displayWnd && s && s != g_displayWnd) at = g_displayWnd->ScreenToClientPoint(s->ClientToScreenPoint({0, 0}));
    primary.origin = at;
    primary.ResetClip();
    if (s) primary.ClipTo(s->GetLocalRect());
}

// Records this control as the one whose opening the next Present plays; a later call before then
// takes its place. The stored type also decides what PlayClosingAnimation does.
bool CControlWnd::RedrawWithTransition(uint8_t type) {
    if (notYetDrawn && g_hoverWnd && g_hoverWnd != this) {
        // The leave must not paint this control before its transition does.
        notYetDrawn = 2;
        CControlWnd* hover = g_hoverWnd;
        // Cleared before the call, so the leave handler already finds no hovered control.
        g_hoverWnd = nullptr;
        hover->OnMouseLeave(-1, -1, 0);
        notYetDrawn = 1;
    }
    if (g_transitionsOn) {
        transitionType = type;
        g_pendingTransitionWnd = this;
    }
    // Tests the stored type, which with transitions off is the one the control had before. A
    // control not yet drawn is painted in either case.
    if (HasOpeningTransition(transitionType) || notYetDrawn) return Redraw(false);
    return false;
}

// The order matters: save the old picture, paint into the canvas, animate on the primary surface,
// then copy the update area so that the display ends up matching the canvas.
void CScreenWnd::Present() {
    // Leaves before dirty and the areas are cleared, so what is waiting to be painted stays
    // waiting.
    if (g_displaySuspended) return;
    dirty = 0;
    if (ownsCanvas) FitOwnCanvas();
    if (!canvas || !canvas->HasPixels()) return;
    CControlWnd* pending = g_pendingTransitionWnd;
    const uint8_t type = pending ? pending->transitionType : 0;
    CGfxRect R;
    CSurface old;
    bool animate = pending && IsAnimatedOpening(type) && g_primarySurface.HasPixels();
    if (animate) {
        // The old picture is taken before anything is painted again.
        R = ScreenToClientRect(pending->ClientToScreenRect(pending->GetLocalRect()));
        // An invalid rectangle or a failed surface only drops the animation; the screen is still
        // painted and copied.
        animate = R.IsValid() && old.Create(R.Width(), R.Height(), canvas->format);
        if (animate) old.Blit(CGfxRect(0, 0, R.Width(), R.Height()), *canvas, R.left, R.top);
    }

    const CGfxRect visible = GetLocalRect();
    paintArea = paintArea.Intersect(visible);
    if (paintArea.IsValid()) PaintTree();
    updateArea = updateArea.Intersect(visible);
    if (updateArea.IsValid() && g_primarySurface.HasPixels()) {
        AimPrimaryAt(ownerScreen ? ownerScreen : this);
        if (animate) PlayOpening(type, *this, R, old);
        CopyUpdateArea(*this);
        g_primarySurface.origin = {};
        g_primarySurface.ResetClip();
        ShowFrame();
    }
    paintArea = CGfxRect::Empty();
    updateArea = CGfxRect::Empty();
    if (pending) {
        // Done after the copy, so the new picture is in place when the colours return.
        if (type == 1 || type == 2) FadePaletteIn();
        g_pendingTransitionWnd = nullptr;
    }
    // A palette still marked as faded out, whatever caused it, is brought back by the next screen
    // presented.
    if (g_paletteFadedOut) FadePaletteIn();
}

void CControlWnd::PlayClosingAnimation() {
    const uint8_t type = transitionType;
    if (!HasClosingTransition(type)) return;
    // These fade the palette alone, so they need neither a canvas nor the copies made below.
    if (type == 2 || type == 3) {
        FadePaletteOut();
        return;
    }
    CScreenWnd* owner = ownerScreen;
    if (!owner || !owner->canvas || !owner->canvas->HasPixels() || !g_primarySurface.HasPixels()) return;
    CDrawContext& canvas = *owner->canvas;
    const CGfxRect R = GetScreenRect();
    const int w = R.Width(), h = R.Height(), hw = w / 2, hh = h / 2;
    if (w <= 0 || h <= 0) return;
    const CGfxRect whole(0, 0, w, h);
    CSurface copy, picture, work;
    const CSurface* B = backingImage;
    // B is the picture left behind when the control is gone. The backing image serves only if its
    // size matches exactly; otherwise the canvas content at R is used.
    if (!B || !B->HasPixels() || B->width != w || B->height != h) {
        if (!copy.Create(w, h, kFormat8)) return;
        copy.Blit(whole, canvas, R.left, R.top);
        B = &copy;
    }
    if (!picture.Create(w, h, kFormat8) || !work.Create(w, h, kFormat8)) return;
    picture.Blit(whole, canvas, R.left, R.top);
    AimPrimaryAt(owner);
    CSurface& primary = g_primarySurface;
    // Frames are composed in work and shown with one blit, so the erasing between them does not
    // reach the display.
    auto show = [&] {
        primary.Blit(R, work, 0, 0);
        ShowFrame();
    };
    // Set by types 6, 7, 14 and 15, which also write B into the canvas at the end; 11 and 12
    // change the display alone.
    bool intoCanvas = false;
    switch (type) {
    case 6:
    case 7: {
        Pace pace(16);
        // Shrinks towards the centre: hw 50 gives half widths 38, 26, 14 and 2. With hw of 13 or
        // less there is no frame and B appears at once.
        for (int a = hw - 12; a > 1; a -= 12) {
            pace.Next();
            work.Blit(whole, *B, 0, 0);
            const int half = hh * a / hw;
            if (half > 0) work.StretchBlit(CGfxRect(hw - a, hh - half, hw + a, hh + half), picture, whole);
            show();
        }
        intoCanvas = true;
        break;
    }
    case 11:
    case 12: {
        const int b = h <= 11 ? hh : 6;
        Pace pace(16);
        work.Blit(whole, *B, 0, 0);
        CGfxRect band;
        auto frame = [&](const CGfxRect& next) {
            pace.Next();
            // Only the previous band is restored from B, as the rest of work is already B. On the
            // first call band is still empty.
            if (band.IsValid()) work.Blit(band, *B, band.left, band.top);
            band = next;
            work.StretchBlit(band, picture, whole);
            show();
        };
        const int sv = std::max(1, hh / 20), sh = std::max(1, hw / 20);
        // Closes to a thin band first, then sideways to the centre. When hh equals b, as in low
        // controls, this first loop is skipped.
        for (int half = hh; half > b; half -= sv) frame(CGfxRect(0, hh - half, w, hh + half));
        for (int half = hw; half >= 1; half -= sh) frame(CGfxRect(hw - half, hh - b, hw + half, hh + b));
        break;
    }
    case 14:
    case 15: {
        // Begins one step below 256, since the full picture is already showing, and reaches 0,
        // where B is left.
        for (int level = 256 - FadeStep(); level >= 0; level -= FadeStep()) {
            work.Blit(whole, *B, 0, 0);
            work.BlendConstant(whole, unsigned(level), picture, {0, 0});
            show();
        }
        intoCanvas = true;
        break;
    }
    default:
        break;
    }
    // Whatever size or level the last frame stopped at, the display finishes with the plain B.
    primary.Blit(R, *B, 0, 0);
    ShowFrame();
    if (intoCanvas) canvas.Blit(R, *B, 0, 0);
    primary.origin = {};
    primary.ResetClip();
}
