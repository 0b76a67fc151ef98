// The game's text and icon buttons, RETURN and CONTINUE, and the drop-shadow
// strips.
#include "toolkit/widgets.h"

#include <strings.h>

#include <algorithm>

#include "toolkit/registries.h"

namespace {

// Draws captioned buttons by way of an off-screen context, and shadow strips straight onto the
// target. A button's Create makes the control 3 pixels larger than the asked face on each side,
// and DrawButtonFace takes those pixels off again at every draw, so the two must change together.
// Both Draw methods here run in one order: DrawButtonFace prepares the work context and puts the
// shadow on the target, the marks and the caption go into the work context, and CopyFace brings
// the face back. Level 256 means full strength; a dimmed button uses 128 and is blended over what
// is already there.
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
const CGfxColour kMarkGrey(128, 128, 128);
const CGfxColour kLineGrey(80, 80, 80);

// Any channel other than 0 or 1 gives blue. The value is cut to 8 bits, so callers keep it within
// 0 to 255.
CGfxColour Channel(int channel, int value) {
    const uint8_t v = uint8_t(value);
    return channel == 0 ? CGfxColour(v, 0, 0) : channel == 1 ? CGfxColour(0, v, 0) : CGfxColour(0, 0, v);
}

// Short lines that would run backwards on a tiny face are left out.
void HLine(CDrawContext& dc, int x, int y, int length, CGfxColour c, unsigned level = 256) {
    if (length > 0) dc.DrawHLine({x, y}, length, c, level);
}
void VLine(CDrawContext& dc, int x, int y, int length, CGfxColour c, unsigned level = 256) {
    if (length > 0) dc.DrawVLine({x, y}, length, c, level);
}

// The work context's face back onto the screen, blended when dimmed.
void CopyFace(CDrawContext& dc, const CDrawContext& work, const CGfxRect& face, unsigned level) {
    // The work context uses the control's own coordinates, so the face is read from the same place
    // it is written to.
    if (level < 256) dc.BlendConstant(face, level, work, face.TopLeft());
    else dc.Blit(face, work, face.left, face.top);
}

bool Pressed(const CStaticWnd& b) { return (b.state & kStatePressed) != 0; }

// A line of the cross that leaves out the ground kept for the caption.
void HLineAround(CDrawContext& dc, int x, int y, int length, CGfxColour c, const CGfxRect& keep) {
    // A line above or below the kept box is drawn whole. Otherwise it is split: x 5, length 90 and
    // a box from 30 to 60 give 5 to 30 and 60 to 95. A box beyond either end makes one piece
    // negative, and HLine drops that piece.
    if (!keep.IsValid() || y < keep.top || y >= keep.bottom) return HLine(dc, x, y, length, c);
    HLine(dc, x, y, std::min(x + length, keep.left) - x, c);
    const int from = std::max(x, keep.right);
    HLine(dc, from, y, x + length - from, c);
}
void VLineAround(CDrawContext& dc, int x, int y, int length, CGfxColour c, const CGfxRect& keep) {
    if (!keep.IsValid() || x < keep.left || x >= keep.right) return VLine(dc, x, y, length, c);
    VLine(dc, x, y, std::min(y + length, keep.top) - y, c);
    const int from = std::max(y, keep.bottom);
    VLine(dc, x, from, y + length - from, c);
}

// The ground a caption needs in a rectangle of the work context: the box of
// its inked pixels where the context sets it (its font, its alignment
// flags), two pixels more on every side; empty when it inks nothing.
CGfxRect CaptionGround(const CDrawContext& work, const char* text, const CGfxRect& r) {
    const CFontEntry* font = work.font;
    if (!font || !font->bits || !text || !*text) return CGfxRect();
    // The origin is computed for the rectangle given, so the caller must pass the one it later
    // gives DrawText, with the final font already selected in the work context.
    const CGfxRect ink = InkedBox(text, TextOrigin(work.flags, r, MeasureText(font, text)), *font);
    if (!ink.IsValid()) return CGfxRect();
    return CGfxRect(ink.left - 2, ink.top - 2, ink.right + 2, ink.bottom + 2);
}

}  // namespace

bool DrawButtonFace(const CStaticWnd& button, CDrawContext& dc, CDrawContext& work, CGfxRect& rect, unsigned level) {
    if (!work.CreateOffscreen(dc, dc.area, false)) return false;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    if (level == 256) {
        if ((button.state & kStateHover) && (button.style & kStyleHoverColours)) {
            dc.DrawFrame(rect.Deflate(1), 2, button.hoverFaceColour);
        } else {
            // The three outlines end at r - 2, r - 1 and r and weaken outwards from 100 to 75 to
            // 25, filling the 3-pixel margin. Their top and left edges start inside the face and
            // are covered when CopyFace runs. Under the hover frame only the weakest outline is
            // drawn.
            dc.DrawRectOutline(CGfxRect(l + 6, t + 6, r - 2, b - 2), kBlack, 100);
            dc.DrawRectOutline(CGfxRect(l + 6, t + 6, r - 1, b - 1), kBlack, 75);
        }
        dc.DrawRectOutline(CGfxRect(l + 6, t + 6, r, b), kBlack, 25);
    }
    rect = CGfxRect(l + 3, t + 3, r - 3, b - 3);
    work.FillRectColour(rect, kBlack, 256);
    return true;
}

void DrawButtonFrameMarks(CDrawContext& work, const CGfxRect& face, const CGfxRect& caption) {
    const int L = face.left, T = face.top, R = face.right, B = face.bottom;
    const int W = R - L, H = B - T;
    // Signed: a face under 15 pixels puts the cross left of or above its middle.
    const int hx = L + 2 + (W - 15) / 2;
    // The cross runs through hx + 5 and vy + 4, hence the different offsets of 2 and 3. On a face
    // of 15 by 15 both come to 7 from the corner, the middle pixel.
    const int vy = T + 3 + (H - 15) / 2;
    work.DrawRectOutline(CGfxRect(L + 2, T + 2, R - 2, B - 2), kLineGrey, 256);
    // Right and bottom are exclusive, so B - 3 is the outline's last row. The lighter marks go
    // over the outline at its corners and middles and must be drawn after it.
    for (const int y : {T + 2, B - 3}) {
        HLine(work, L + 2, y, 3, kMarkGrey);
        HLine(work, hx + 3, y, 5, kMarkGrey);
        HLine(work, R - 5, y, 3, kMarkGrey);
    }
    HLine(work, L + 3, vy + 4, 2, kMarkGrey);
    // The dark stretch begins after the two mark pixels at L + 3 and ends at R - 5, where the
    // right-hand mark starts.
    HLineAround(work, L + 5, vy + 4, W - 10, kLineGrey, caption);
    HLine(work, R - 5, vy + 4, 2, kMarkGrey);
    for (const int x : {L + 2, R - 3}) {
        VLine(work, x, T + 3, 2, kMarkGrey);
        VLine(work, x, vy + 2, 5, kMarkGrey);
        VLine(work, x, B - 5, 2, kMarkGrey);
    }
    VLine(work, hx + 5, T + 3, 2, kMarkGrey);
    VLineAround(work, hx + 5, T + 5, H - 10, kLineGrey, caption);
    VLine(work, hx + 5, B - 5, 2, kMarkGrey);
}

// ---- creation ----

bool CGameButtonBase::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                             CGfxColour textCol, CGfxColour face) {
    if (!CStaticWnd::Create(parentWnd, rect.Deflate(-3), text, st | kStyleHoverColours | kStyleTransparent, id, textCol,
                            face))
        return false;
    // The margin for frame and shadow is taken off again, so the hit area equals the face the
    // caller asked for.
    hitRect = GetLocalRect().Deflate(3);
    // A white hover frame would not show on a white parent, so it turns red there.
    const bool whiteParent = parentWnd && parentWnd->faceColour.Rgb() == 0xFFFFFF;
    hoverFaceColour = whiteParent ? CGfxColour(255, 0, 0) : kWhite;
    SetFont("DerIdu10");
    // A caption too wide for the face takes the smaller font; it is never cut.
    if (MeasureText(font, Caption()).x > rect.Width() - 6) SetFont("DerIdu8");
    sounds[kSoundEnter] = FindSoundEffect("Pasa8");
    sounds[kSoundLDown] = FindSoundEffect("Selec8");
    return true;
}

bool CReturnButtonWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                              CGfxColour textCol, CGfxColour face) {
    if (!CIconButtonWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    LoadStateImage("recursos\\iconos\\volver00.bmp", 0, 0, 50, 0);
    // Row 1 is the image CIconButtonWnd::Draw asks for while the pointer is over an undimmed
    // button.
    LoadStateImage("recursos\\iconos\\volver.gif", 1, 0, 50, 0);
    return true;
}

bool CContinueButtonWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                                CGfxColour textCol, CGfxColour face) {
    if (!CIconButtonWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    LoadStateImage("recursos\\iconos\\seguir00.bmp", 0, 0, 50, 0);
    LoadStateImage("recursos\\iconos\\seguir.gif", 1, 0, 50, 0);
    return true;
}

// ---- drawing ----

void CTextButtonWnd::Draw(CDrawContext& dc) {
    const bool enabled = IsEnabled();
    const unsigned level = enabled ? 256 : 128;
    CDrawContext work;
    CGfxRect F = GetLocalRect();
    if (!DrawButtonFace(*this, dc, work, F, level)) return;
    // Pressing inverts the checked look: an unchecked button lights up while held, a checked one
    // goes dark. A disabled button is not lit, even when checked.
    const bool lit = enabled && (Pressed(*this) != IsChecked());
    if (lit) {
        const int channel = LitChannel();
        const int inner = F.Width() - 6;
        const int n = inner / 2;
        const int g = F.Height() - 6;
        // Dark at both ends, bright in the middle. A ramp of one step has
        // nothing to divide by, so it is left out.
        if (n > 1) {
            // Rounding down keeps k * s within 255. A face 56 wide has inner 50, n 25 and s 10, so
            // the columns climb from 0 to 240 and fall back to 0.
            const int s = 255 / (n - 1);
            for (int k = 0; k < n; ++k) {
                VLine(work, F.left + 3 + k, F.top + 3, g, Channel(channel, k * s));
                VLine(work, F.left + 3 + n + k, F.top + 3, g, Channel(channel, (n - 1 - k) * s));
            }
        }
        // The rows repeat the ramp from top to bottom at level 100, so the columns beneath still
        // show through. They have to come after the columns, which are drawn at full strength.
        const int q = g / 2;
        if (q > 1) {
            const int t = 255 / (q - 1);
            for (int k = 0; k < q; ++k) {
                HLine(work, F.left + 3, F.top + 3 + k, inner, Channel(channel, k * t), 100);
                HLine(work, F.left + 3, F.top + 3 + q + k, inner, Channel(channel, (q - 1 - k) * t), 100);
            }
        }
        HLine(work, F.left + 3, F.bottom - 4, inner, kBlack, 100);
    } else {
        // The button's face colour does not paint the face, which stays black; it becomes the
        // caption's colour while the button is unlit.
        work.textColour = faceColour;
    }
    // The marks go over the lit ramp and under the letters, so this stays between the two.
    DrawButtonFrameMarks(work, F, CaptionGround(work, Caption(), F));
    work.DrawText(Caption(), F, 256);
    CopyFace(dc, work, F, level);
}

void CIconButtonWnd::Draw(CDrawContext& dc) {
    const bool enabled = IsEnabled();
    // A pressed or a disabled button is dimmed; for a checked one pressing brings back full
    // strength, as in the text button.
    const unsigned level = (Pressed(*this) != IsChecked()) || !enabled ? 128 : 256;
    const bool hover = (state & kStateHover) != 0;
    CSurface* icon = hover && level == 256 ? GetStateImageFallback(1, 0, -1, -1) : GetStateImage(0);
    if (icon && !icon->HasPixels()) icon = nullptr;
    CGfxRect F = GetLocalRect();
    // DrawButtonFace shrinks the moved rectangle by 3, so the face ends exactly at the control's
    // right and bottom edges, over the margin where the shadow would be.
    if (level == 128) F = F.Offset(3, 3);  // the pressed look
    CDrawContext work;
    if (!DrawButtonFace(*this, dc, work, F, level)) return;
    const int start = icon ? F.left + 8 + icon->width : F.left + 3;
    // Create measured the caption without an icon, so the room is checked again here. The smaller
    // font stays with the button for later draws; the work context already exists and must be
    // switched as well.
    if (strcasecmp(fontName, "DerIdu10") == 0 && MeasureText(font, Caption()).x > F.right - start - 3) {
        SetFont("DerIdu8");
        work.SelectFont("DerIdu8");
    }
    const CGfxRect textRect(start, F.top, F.right - 3, F.bottom);
    DrawButtonFrameMarks(work, F, CaptionGround(work, Caption(), textRect));
    if (icon) {
        const int x = F.left + 8, y = F.top + (F.Height() - icon->height) / 2;
        work.DrawSprite(0x10, 0, 255, CGfxRect(x, y, x + icon->width, y + icon->height), *icon, nullptr, {0, 0}, 256);
    }
    work.textColour = textColour;
    work.DrawText(Caption(), textRect, 256);
    CopyFace(dc, work, F, level);
}

// ---- drop shadows ----

bool CDropShadowWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, int level, int n) {
    startLevel = level;
    inset = n;
    return CControlWnd::Create(parentWnd, rect, "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
}

void CDropShadowWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    if (h < 1) return;
    // Each row starts one pixel further right and is fainter: a start level of 100 over 4 rows
    // gives 100, 75, 50, 25. Row i ends at w - inset + i, so an inset of at least h - 1 keeps the
    // rows inside the strip.
    for (int i = 0; i < h; ++i) HLine(dc, i, i, w - inset, kBlack, unsigned(startLevel * (h - i) / h));
}

bool CDropShadowSideWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, int level, int n) {
    startLevel = level;
    inset = n;
    return CControlWnd::Create(parentWnd, rect, "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
}

void CDropShadowSideWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    if (w < 1) return;
    // The lower strip turned on its side: each column starts one pixel further down, the first at
    // 1. A start level of 80 over 4 columns gives 80, 60, 40, 20.
    for (int i = 0; i < w; ++i) VLine(dc, i, i + 1, h - inset, kBlack, unsigned((w - i) * startLevel / w));
}
