// The shared competition controls: shadowed picture, title banner, boxes.
#include "screens/common/competition_controls.h"

namespace {
const CGfxColour kBlack(0, 0, 0);
}  // namespace

// ---- CShadowImageWnd ----

bool CShadowImageWnd::Create(CControlWnd* parentWnd, int x, int y, const char* file) {
    // The picture is loaded before the window is made because its size decides the window's
    // rectangle.
    if (!image.LoadImage(file, 0, -1)) return false;
    const int w = image.width, h = image.height;
    // The picture fills the upper left quarter, so its centre, not the control's, falls on (x, y).
    // A 40 by 30 picture at (100, 60) gives a control at (80, 45) of 80 by 60.
    if (!CControlWnd::Create(parentWnd, CGfxRect::FromSize(x - w / 2, y - h / 2, 2 * w, 2 * h), "", kStyleTransparent, 0,
                             CGfxColour::Inherit(), CGfxColour::Inherit()))
        return false;
    Redraw(false);
    return true;
}

// For the same point this gives the same corner as Create, with half the width and height, so the
// picture doesn't shift.
void CShadowImageWnd::CentreOn(int x, int y) {
    const int w = image.width, h = image.height;
    MoveTo(CGfxRect::FromSize(x - w / 2, y - h / 2, w, h), true);
}

void CShadowImageWnd::Draw(CDrawContext& dc) {
    if (!image.HasPixels()) return;
    const int w = image.width, h = image.height;
    CSurface mask, work, relief;
    // The softened mask serves twice: as the shape the shadow is made from and as the picture's
    // own edge.
    if (!mask.MakeMask(image, 256) || !mask.SoftenEdges(256)) return;
    // The mask is copied into a surface of twice its size so that the shadow can reach past the
    // picture's right and lower edges.
    if (!work.Create(2 * w, 2 * h, kFormat8)) return;
    work.Blit(CGfxRect(0, 0, w, h), mask, 0, 0);
    if (!relief.Emboss(work, 32, 180, 256)) return;
    // The shadow goes down first and the picture covers the part beneath it.
    dc.ColourThroughMask(CGfxRect(0, 0, relief.width, relief.height), relief, {0, 0}, kBlack);
    dc.BlendMasked(CGfxRect(0, 0, w, h), mask, {0, 0}, image, {0, 0});
}

// ---- CTitleBannerWnd ----

bool CTitleBannerWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, int id,
                             CGfxColour textCol, CGfxColour face, CGfxColour frame, const char* emblemFile,
                             int doubled) {
    outlineColour = frame;
    doubleFrame = doubled;
    bool made = CStaticWnd::Create(parentWnd, rect, text, 0, id, textCol, face);
    // The emblem is tried only if the banner itself was made. It is a sibling on the same parent,
    // because half of it lies outside the banner's left edge.
    if (made && emblemFile) made = emblem.Create(parentWnd, rect.left, (rect.top + rect.bottom) / 2, emblemFile);
    Redraw(false);
    style |= kStyleStyledText;
    return made;
}

void CTitleBannerWnd::Draw(CDrawContext& dc) {
    // The base class draws the label first so that the outlines end up on top of it.
    CTextWnd::Draw(dc);
    const CGfxRect r = GetLocalRect();
    dc.DrawRectOutline(r, outlineColour, 256);
    if (doubleFrame) dc.DrawRectOutline(r.Deflate(1), outlineColour, 256);
}

// ---- boxes ----

void CFramedBoxWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    // The fill covers the whole box, edges included, so the frame has to follow it.
    dc.FillRectColour(r, faceColour, 256);
    dc.DrawFrame(r, 2, textColour);
}

void COutlinedBoxWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.FillRectColour(r, faceColour, 256);
    dc.DrawRectOutline(r, textColour, 256);
}

void CDoubleOutlineWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawRectOutline(r, colour, 256);
    dc.DrawRectOutline(r.Deflate(1), colour, 256);
}

// Names the base class outright, so a box type's own Create is not the one called. The two colours
// change places on the way: CControlWnd::Create takes the text colour before the face.
bool CreateBoxControl(CControlWnd& box, CControlWnd* parentWnd, const CGfxRect& rect, CGfxColour face, CGfxColour text) {
    return box.CControlWnd::Create(parentWnd, rect, "", 0, 0, text, face);
}

// Leaves the text colour alone, so the caption keeps the one it was created with.
void SetUpScreenCaption(CTextWnd& caption) {
    caption.style |= kStyleStyledText;
    caption.effectParams[1] = 32;
    caption.SetFont("Deridu14");
}
