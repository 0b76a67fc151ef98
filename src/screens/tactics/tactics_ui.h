#pragma once
// Small drawing and building helpers the tactics folder's screens and
// dialogs share: rectangles by corner and size, the dialogs' frame and
// title bar, text in a colour, pictures at a point, heap dialogs whose
// failure is the game's out-of-memory exception.
#include <cstdint>
#include <new>

#include "core/exception.h"
#include "toolkit/drawcontext.h"
#include "toolkit/gamescreen.h"
#include "toolkit/surface.h"

namespace tacticsui {

inline CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

// Control ids the tactics and rival screens share: a player's row, card
// button and two markers go by his line-up slot from the first id on.
enum : int {
    kIdParam = 300, kIdRating = 301, kIdPitch = 101, kIdPitchArea = 102, kIdViewArrow = 105,
    kIdFirstRow = 400, kIdLastRow = 411, kIdFirstCard = 420, kIdLastCard = 431,
    kIdFirstDefenceMarker = 460, kIdFirstAttackMarker = 480, kIdLastMarker = 491,
};

inline const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);
inline const CGfxColour kButtonFace(160, 160, 200), kReturnText(140, 140, 180), kYellow(255, 255, 0);

inline void AlignLeft(CDrawContext& dc) { dc.flags = (dc.flags & ~uint32_t(kStyleAlignRight)) | kStyleAlignLeft; }
inline void AlignCentre(CDrawContext& dc) { dc.flags &= ~uint32_t(kStyleAlignLeft | kStyleAlignRight); }

inline void DrawTextIn(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour) {
    dc.SetTextColour(colour);
    dc.DrawText(text ? text : "", r, 256);
}
inline void DrawImageAt(CDrawContext& dc, int x, int y, const CSurface& image) {
    if (image.HasPixels()) dc.Blit(CGfxRect::FromPointSize({x, y}, image.Size()), image, 0, 0);
}
// A picture whose colour key stays clear.
inline void DrawSpriteAt(CDrawContext& dc, int x, int y, const CSurface& image, uint8_t a = 0, uint8_t b = 0,
                         unsigned level = 256) {
    if (image.HasPixels())
        dc.DrawSpriteNoMask(16, a, b, CGfxRect::FromPointSize({x, y}, image.Size()), image, {0, 0}, level);
}

// A pop-up's frame: 2-pixel black border, striped title bar, black band
// and white body.
inline void DrawDialogChrome(CDrawContext& dc, int w, int h, CGfxColour first, CGfxColour second) {
    dc.DrawFrame(CGfxRect(0, 0, w, h), 2, kBlack);
    DrawStripedBar(dc, CGfxRect(2, 2, w - 2, 23), first, second);
    dc.FillRectColour(Box(2, 23, w - 4, 2), kBlack, 256);
    dc.FillRectColour(Box(2, 25, w - 4, h - 27), kWhite, 256);
}

template <class T>
T* NewOrThrow() {
    T* object = new (std::nothrow) T;
    if (!object) throw CGFXException("", CGFXException::kOutOfMemory);
    return object;
}

}  // namespace tacticsui
