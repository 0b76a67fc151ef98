#pragma once
// Small pieces the ground, training, injuries and insurance screens share:
// rectangles by corner and size, enabling that only acts on a change (the
// toolkit counts nested disables), the screens' title line, controls made on
// the heap whose failure is the game's out-of-memory exception, and the
// refusal box every one of them shows.
#include <cstdint>
#include <new>

#include "core/exception.h"
#include "toolkit/gamescreen.h"
#include "toolkit/messagebox.h"
#include "toolkit/displaywnd.h"
#include "toolkit/scrollbar.h"
#include "frame/format.h"

namespace groundui {

inline CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

inline const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kGrey222(222, 223, 222);
inline const CGfxColour kButtonFace(160, 160, 200), kReturnText(140, 140, 180), kYellow(255, 255, 0);

inline void SetEnabled(CControlWnd& control, bool enabled, bool redraw) {
    if (control.IsEnabled() != enabled) control.Enable(enabled, redraw);
}

// The title on the screen's header bar.
inline bool CreateTitle(CGameScreen& screen, const char* title) {
    if (!screen.caption.Create(&screen, Box(150, 16, 297, 27), title, kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack)) return false;
    screen.caption.SetFont("DerIdu14");
    screen.caption.effectParams[1] = 32;
    return true;
}

template <class T>
T* NewOrThrow() {
    T* object = new (std::nothrow) T;
    if (!object) throw CGFXException("", CGFXException::kOutOfMemory);
    return object;
}

// A refusal or notice with one OK button over the game's window.
inline void ShowNotice(const char* text) {
    ShowMessageBox(g_displayWnd, "VARDOLIN 98", text, 0x1001);
}

// Text in a colour, aligned by the context's flags.
inline void DrawTextIn(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour) {
    dc.SetTextColour(colour);
    dc.DrawText(text, r, 256);
}
inline void DrawNumberIn(CDrawContext& dc, uint32_t value, const CGfxRect& r, CGfxColour colour) {
    char text[16];
    DrawTextIn(dc, FormatUnsigned(text, value), r, colour);
}
inline void DrawImageAt(CDrawContext& dc, int x, int y, const CSurface& image) {
    if (image.HasPixels()) dc.Blit(CGfxRect::FromPointSize({x, y}, image.Size()), image, 0, 0);
}
// A picture whose colour 0 is clear.
inline void DrawSpriteAt(CDrawContext& dc, int x, int y, const CSurface& image, uint8_t effect = 0, uint8_t param = 0) {
    if (image.HasPixels())
        dc.DrawSprite(16, effect, param, CGfxRect::FromPointSize({x, y}, image.Size()), image, nullptr, {0, 0}, 256);
}
inline void AlignCentre(CDrawContext& dc) { dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight); }
inline void AlignLeft(CDrawContext& dc) { dc.flags = (dc.flags & ~uint32_t(kStyleAlignRight)) | kStyleAlignLeft; }
inline void AlignRight(CDrawContext& dc) { dc.flags = (dc.flags & ~uint32_t(kStyleAlignLeft)) | kStyleAlignRight; }

// A list's scroll bar with the game's arrows over a range of entries.
inline void CreateListScrollBar(CScrollBarWnd& bar, CControlWnd* parent, const CGfxRect& rect, int id, int range,
                                int page) {
    const CGfxColour c(120, 140, 160);
    if (!bar.Create(parent, rect, "", 0, id, c, c)) return;
    CScrollBarPartWnd& back = bar.Part(CScrollBarWnd::kBackArrow);
    back.LoadStateImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
    back.LoadStateImage("RECURSOS\\iconos\\arrowupon.bmp", 3, 0, 50, -1);
    CScrollBarPartWnd& forward = bar.Part(CScrollBarWnd::kForwardArrow);
    forward.LoadStateImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
    forward.LoadStateImage("RECURSOS\\iconos\\arrowdownon.bmp", 3, 0, 50, -1);
    bar.SetRange(range < 1 ? 1 : range, page, 1, page);
}

// Loads a star and makes its softened mask.
inline void LoadStarImage(CSurface& star, CSurface& mask, const char* path) {
    star.LoadImage(path, 0, -1);
    if (mask.MakeMask(star, 256)) mask.SoftenEdges(256);
}
// The same, the star then embossed through its mask (the staff's level stars).
inline void LoadEmbossedStarImage(CSurface& star, CSurface& mask, const char* path) {
    star.LoadImage(path, 0, -1);
    if (mask.MakeMask(star, 256)) {
        mask.SoftenEdges(256);
        star.Emboss(mask, 80, 255, 256);
    }
}

}  // namespace groundui
