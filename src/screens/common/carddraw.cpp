// Drawing steps shared by the player cards and the transfer screens.
#include "screens/common/carddraw.h"

#include <cstring>

#include "frame/format.h"

namespace carddraw {

// Draws with its own font, colour and alignment, then puts the context back as it was, so callers
// needn't save anything. A null font keeps the current one, and null text is drawn as an empty
// string.
void Text(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour, uint32_t align,
          const char* font) {
    const uint32_t flags = dc.flags;
    const CGfxColour old = dc.textColour;
    CFontEntry* oldFont = dc.font;
    char oldName[sizeof dc.fontName];
    // The name is an array inside the context, so it needs a copy of its own beside the font
    // pointer.
    std::memcpy(oldName, dc.fontName, sizeof oldName);
    if (font) dc.SelectFont(font);
    // Replaces just the two alignment bits; the other flags stay in force while the text is drawn.
    dc.flags = (flags & ~uint32_t(kStyleAlignLeft | kStyleAlignRight)) | (align & (kStyleAlignLeft | kStyleAlignRight));
    dc.textColour = colour;
    dc.DrawText(text ? text : "", rect, 256);
    dc.flags = flags;
    dc.textColour = old;
    dc.font = oldFont;
    std::memcpy(dc.fontName, oldName, sizeof oldName);
}

void Number(CDrawContext& dc, long value, const CGfxRect& rect, CGfxColour colour, const char* font) {
    char buffer[256];
    // Negative values need the signed form: as an unsigned 32-bit number, -1 would read
    // 4294967295.
    if (value < 0) FormatSigned(buffer, int32_t(value));
    else FormatUnsigned(buffer, uint32_t(value));
    Text(dc, buffer, rect, colour, 0, font);
}

void Money(CDrawContext& dc, double amount, const CGfxRect& rect, CGfxColour colour, const char* font) {
    char buffer[256];
    Text(dc, FormatMoney(buffer, amount), rect, colour, 0, font);
}

void ShadowedText(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour, const char* font) {
    // The style bytes belong to the shared context and Text doesn't restore them, so they are
    // saved here.
    const uint8_t step = dc.style[1], length = dc.style[3];
    dc.style[1] = 64;
    dc.style[3] = 160;
    Text(dc, text, rect, colour, kStyleAlignLeft, font);
    dc.style[1] = step;
    dc.style[3] = length;
}

void VerticalTitle(CDrawContext& dc, const char* text, const CGfxRect& rect, CGfxColour colour, const char* font) {
    const uint8_t orientation = dc.style[4];
    dc.style[4] = 1;  // a quarter turn: the title runs down the left edge
    Text(dc, text, rect, colour, 0, font);
    dc.style[4] = orientation;
}

void FramedBox(CDrawContext& dc, const CGfxRect& rect, CGfxColour inside) {
    dc.DrawRectOutline(rect, kBlack, 256);
    // Shrunk by one pixel so that the fill leaves the outline visible.
    dc.FillRectColour(rect.Deflate(1), inside, 256);
}

void Picture(CDrawContext& dc, const CSurface* picture, int x, int y) {
    if (!picture || !picture->HasPixels()) return;
    dc.Blit(CGfxRect(x, y, x + picture->width, y + picture->height), *picture, 0, 0);
}

// Draws the picture at the rectangle's top left corner and cuts off what sticks out: a 40 x 30
// picture in a 32 x 32 box is drawn 32 x 30. Only the right and bottom can be cut, so the source
// offset stays 0, 0.
void PictureIn(CDrawContext& dc, const CSurface* picture, const CGfxRect& rect) {
    if (!picture || !picture->HasPixels()) return;
    const CGfxRect r = CGfxRect::FromSize(rect.left, rect.top, picture->width, picture->height).Intersect(rect);
    if (r.IsValid()) dc.Blit(r, *picture, 0, 0);
}

void Crest(CDrawContext& dc, const CSurface* crest, int x, int y, uint8_t decay, uint8_t ceiling) {
    if (!crest || !crest->HasPixels()) return;
    dc.DrawSprite(0x10, decay, ceiling, CGfxRect(x, y, x + crest->width, y + crest->height), *crest, nullptr, {0, 0},
                  256);
}

}  // namespace carddraw
