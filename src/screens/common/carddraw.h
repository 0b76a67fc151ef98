#pragma once
// Small drawing steps the player cards, the transfer rows and the offer
// screens share: text in a box, the shadowed style, titles down the left
// edge, crests with their cast shadow, and boxes with a black frame.
#include <cstdint>

#include "toolkit/control.h"
#include "toolkit/drawcontext.h"

namespace carddraw {

const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);

// Text in a colour and font with the given alignment flags (kStyleAlignLeft,
// kStyleAlignRight, else centred); the context's flags and colour come back.
void Text(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour, uint32_t align = 0,
          const char* font = nullptr);
void Number(CDrawContext& dc, long value, const CGfxRect& rect, CGfxColour colour, const char* font = nullptr);
void Money(CDrawContext& dc, double amount, const CGfxRect& rect, CGfxColour colour, const char* font = nullptr);
// Left-aligned, with a soft shadow to the lower right.
void ShadowedText(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour,
                  const char* font = nullptr);
// A title written down the left edge (a quarter turn).
void VerticalTitle(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour, const char* font);
// A box filled with a colour inside a one-pixel black frame.
void FramedBox(CDrawContext& dc, const CGfxRect& rect, CGfxColour inside);
// A picture at its own size; nothing without pixels.
void Picture(CDrawContext& dc, const CSurface* picture, int x, int y);
// A picture at its own size from the corner of rect, cut to rect.
void PictureIn(CDrawContext& dc, const CSurface* picture, const CGfxRect& rect);
// A crest masked by its colour 0 with the cast shadow of the given decay and ceiling.
void Crest(CDrawContext& dc, const CSurface* crest, int x, int y, uint8_t decay, uint8_t ceiling);

}  // namespace carddraw
