// Text on drawing contexts: measuring, the glyph blitter, the plain fast
// path and the styled path through a mask (translucent, smoothed, shadowed,
// turned), off-screen contexts, and the rating icons of the screens.
#include "toolkit/drawcontext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "toolkit/font.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"

namespace {

// An invalid rectangle stands for the whole surface.
CGfxRect Resolve(const CDrawContext& dc, int l, int t, int r, int b) {
    const CGfxRect rect(l, t, r, b);
    if (rect.IsValid()) return rect;
    // Given in caller coordinates, so that adding the origin yields the full surface. With origin
    // (100, 50) on 640x480 this is (-100, -50, 540, 430).
    return CGfxRect(-dc.origin.x, -dc.origin.y, dc.width - dc.origin.x, dc.height - dc.origin.y);
}

// Which flag bits place styled text, per orientation, and where the text
// sits in its mask so that the shadow's room ends up right and below.
struct Orientation {
    // Alignment flags are tested against these masks instead of fixed ones, since turning the text
    // changes which edge a flag refers to. In orientation 1, for instance, flag 0x20 places the
    // text at the bottom of its rectangle, not at the left.
    uint32_t bottom, top, left, right;
    int move;  // 0 none, 1 right, 2 right and down
};
constexpr Orientation kOrientations[8] = {
    {0x200, 0x100, 0x20, 0x40, 0},   {0x20, 0x40, 0x100, 0x200, 1}, {0x100, 0x200, 0x40, 0x20, 2},
    {0x40, 0x20, 0x200, 0x100, 2},   {0x200, 0x100, 0x40, 0x20, 0}, {0x40, 0x20, 0x100, 0x200, 1},
    {0x100, 0x200, 0x20, 0x40, 2},   {0x20, 0x40, 0x200, 0x100, 2},
};

}  // namespace

// CR and LF each count, so a CR LF pair adds two lines. An empty string still measures one line
// high, while a null font or text gives (0, 0).
CGfxPoint MeasureText(const CFontEntry* font, const char* text) {
    if (!font || !text) return {0, 0};
    int widest = 0, line = 0, lines = 1;
    // Read as unsigned so that characters above 127 index the font tables instead of turning
    // negative.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == 10 || *p == 13) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += font->advance[*p];
    }
    return {std::max(widest, line), font->height * lines};
}

void DrawGlyphs(const char* text, CGfxPoint position, uint8_t colourIndex, const CFontEntry& font,
                const CGfxRect& clip, uint8_t* pixels, int pitch) {
    if (!text || !pixels || !font.bits || !clip.IsValid()) return;
    const int h = font.height;
    int x = position.x, y = position.y;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned c = *p;
        if (c == 10 || c == 13) {
            y += h;
            x = position.x;
            continue;
        }
        const int advance = font.advance[c];
        const uint32_t offset = font.glyphOffset[c];
        // A glyph is stored as strips eight pixels wide, each holding one byte per row, strip
        // after strip. An advance of 13 takes two strips, the second using 5 bits; at height 10
        // that strip starts 10 bytes after the first.
        const int columns = (advance + 7) / 8;
        // Offset 0 marks a character without a glyph: nothing is painted but its advance still
        // counts. The last test keeps reads inside the font's bit data.
        if (offset && advance && x < clip.right && x + advance > clip.left && y < clip.bottom && y + h > clip.top &&
            offset + uint32_t(columns) * uint32_t(h) <= font.bitsSize) {
            const int r0 = std::max(0, clip.top - y), r1 = std::min(h, clip.bottom - y);
            for (int col = 0; col < columns; ++col) {
                const int px = x + 8 * col;
                const int width = (col == columns - 1 && advance % 8) ? advance % 8 : 8;
                if (px >= clip.right) break;
                if (px + width <= clip.left) continue;
                // Bit range of this strip inside the clip; bit 0x80 is the leftmost pixel. dst may
                // point left of the clip, but writes start at k0.
                const int k0 = std::max(0, clip.left - px), k1 = std::min(width, clip.right - px);
                const uint8_t* bits = font.bits + offset + uint32_t(col) * uint32_t(h);
                for (int row = r0; row < r1; ++row) {
                    const unsigned b = bits[row];
                    if (!b) continue;
                    uint8_t* dst = pixels + intptr_t(y + row) * pitch + px;
                    for (int k = k0; k < k1; ++k)
                        if (b & (0x80u >> k)) dst[k] = colourIndex;
                }
            }
        }
        x += advance;
    }
}

CGfxPoint TextOrigin(unsigned flags, const CGfxRect& rect, CGfxPoint size) {
    // Left wins if both side flags are set. Centred text wider than the rectangle overhangs on
    // both sides: 140 in 100 starts at -20.
    const int x = (flags & 0x20) ? rect.left : (flags & 0x40) ? rect.right - size.x : rect.left + (rect.Width() - size.x) / 2;
    // Both halves are rounded separately, unlike the horizontal case: text 9 high between 0 and 20
    // starts at 10 - 4 = 6, where halving the difference would give 5.
    const int y = (flags & 0x100) ? rect.top
                  : (flags & 0x200) ? rect.bottom - size.y
                                    : (rect.top + rect.bottom) / 2 - size.y / 2;
    return {x, y};
}

CGfxRect InkedBox(const char* text, CGfxPoint position, const CFontEntry& font) {
    const CGfxPoint size = MeasureText(&font, text);
    if (size.x <= 0 || size.y <= 0) return CGfxRect();
    std::vector<uint8_t> ink(size_t(size.x) * size_t(size.y), 0);
    DrawGlyphs(text, {0, 0}, 1, font, CGfxRect(0, 0, size.x, size.y), ink.data(), size.x);
    // Starts inside out, so text that paints nothing, such as blanks, leaves left >= right and
    // yields an empty box. Right and bottom are exclusive, hence the + 1 below.
    int left = size.x, top = size.y, right = 0, bottom = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (ink[size_t(y) * size_t(size.x) + size_t(x)]) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (left >= right) return CGfxRect();
    return CGfxRect(left, top, right, bottom).Offset(position.x, position.y);
}

void CDrawContext::SelectFont(const char* name) {
    // strncpy leaves a name that fills the buffer unterminated, so the last byte is set by hand.
    // Longer names are cut to 31 characters, and the font is looked up by the cut name.
    std::strncpy(fontName, name ? name : "", sizeof fontName - 1);
    fontName[sizeof fontName - 1] = 0;
    font = FindFont(fontName);
}

void CDrawContext::DrawText(const char* text, int l, int t, int r, int b, unsigned level) {
    if (flags & 0x08) DrawTextStyled(text, l, t, r, b, level, true);
    else DrawTextPlain(text, l, t, r, b, level);
}

void CDrawContext::DrawTextPlain(const char* text, int l, int t, int r, int b, unsigned level) {
    if (!text || !font || !pixels) return;
    const CGfxRect rect = Resolve(*this, l, t, r, b);
    const CGfxRect visible = CallerClip();
    if (!rect.Intersects(visible)) return;
    // The direct path writes palette indices at full strength, so it handles just level 256
    // without shadow or turn on an 8-bit surface.
    if (level != 256 || style[1] != 0 || style[4] != 0 || format != kFormat8) {
        DrawTextStyled(text, rect.left, rect.top, rect.right, rect.bottom, level, false);
        return;
    }
    const CGfxPoint size = MeasureText(font, text);
    const auto [x, y] = TextOrigin(flags, rect, size);
    // Moved from caller to surface coordinates and cut to the surface bounds, because DrawGlyphs
    // writes wherever its clip allows.
    const CGfxRect limit = rect.Intersect(visible).Add(origin).Intersect(CGfxRect(0, 0, width, height));
    if (!limit.IsValid()) return;
    CGfxPoint at{x + origin.x, y + origin.y};
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // Restricted to a single line, since a line break would return to the start position that this
    // loop moves. From x -50 with advances of 20, two characters are skipped and drawing starts at
    // -10 with the third.
    if (size.y == font->height) {
        // A long line that starts far left: its hidden head is passed over.
        while (*p && at.x + font->advance[*p] <= 0) at.x += font->advance[*p++];
    }
    DrawGlyphs(reinterpret_cast<const char*>(p), at, RgbToPaletteIndex(textColour), *font, limit, pixels, pitch);
}

void CDrawContext::DrawTextStyled(const char* text, int l, int t, int r, int b, unsigned level, bool smooth) {
    if (!text || !font || !pixels) return;
    const CGfxRect rect = Resolve(*this, l, t, r, b);
    if (!rect.Intersects(CallerClip())) return;
    level = std::min(level, 256u);
    const CGfxPoint size = MeasureText(font, text);
    const int step = style[1], length = style[3];
    // Spare pixels for the shadow: length 96 with step 16 gives 6. A step of 0 means no shadow and
    // must not be divided by.
    const int extra = step ? length / step : 0;
    // The 8 is a margin of 4 on each side of the text.
    const int maskW = size.x + 8 + extra, maskH = size.y + 8 + extra;
    const int o = style[4] & 7;
    const Orientation& orient = kOrientations[o];
    const bool odd = o & 1;
    // Odd orientations swap width and height, both for placing the text and for the work
    // rectangle.
    const int placedW = odd ? size.y : size.x, placedH = odd ? size.x : size.y;
    const int y = (flags & orient.top)      ? rect.top
                  : (flags & orient.bottom) ? rect.bottom - placedH
                                            : (rect.top + rect.bottom) / 2 - placedH / 2;
    const int x = (flags & orient.left)      ? rect.left
                  : (flags & orient.right)   ? rect.right - placedW
                                             : (rect.left + rect.right) / 2 - placedW / 2;
    // Starts 4 pixels up and left to make up for the mask's margin, so the text itself lands at x,
    // y.
    const CGfxRect work(x - 4, y - 4, x - 4 + (odd ? maskH : maskW), y - 4 + (odd ? maskW : maskH));
    if (!work.Intersects(CallerClip())) return;

    CSurface mask;
    if (!mask.Create(maskW, maskH, kFormat8)) return;
    // The shadow's spare room is put before the text where the later turn would otherwise leave it
    // on the wrong side.
    const CGfxPoint at{4 + (orient.move >= 1 ? extra : 0), 4 + (orient.move == 2 ? extra : 0)};
    // Here 255 is full coverage in the mask, not a palette index; the colour comes in with
    // ColourThroughMask.
    DrawGlyphs(text, at, 255, *font, CGfxRect(0, 0, maskW, maskH), mask.pixels, mask.pitch);
    if (smooth) mask.SmoothEdges(level);
    else mask.ScaleValues(level);
    CSurface turned;
    const CSurface* m = &mask;
    if (o) {
        if (!turned.CopyTransformed(mask, o)) return;
        m = &turned;
    }
    // The shadow goes down first so that the text covers it; if it cannot be made, the text is
    // still drawn.
    if (step) {
        CSurface shadow;
        // Both values shrink with the level, so the shadow keeps its reach: at level 128, step 16
        // and length 96 become 8 and 48, still 6 steps.
        if (shadow.CastShadow(*m, int(level) * step / 256, int(level) * length / 256, 256))
            ColourThroughMask(work, shadow, {0, 0}, CGfxColour(0, 0, 0));
    }
    ColourThroughMask(work, *m, {0, 0}, textColour);
}

bool CDrawContext::CreateOffscreen(const CDrawContext& source, const CGfxRect& rect, bool copyPixels) {
    if (!rect.IsValid() || !Create(rect.Width(), rect.Height(), kFormat8)) return false;
    area = source.area;
    textColour = source.textColour;
    faceColour = source.faceColour;
    std::memcpy(fontName, source.fontName, sizeof fontName);
    font = source.font;
    flags = source.flags;
    std::memcpy(style, source.style, sizeof style);
    // Makes the rectangle's corner pixel (0, 0): with left at 120 the origin is -120, so x 120 in
    // the source's coordinates falls in column 0.
    origin = {-rect.left, -rect.top};
    if (copyPixels) Blit(rect, source, rect.left, rect.top);
    return true;
}

void DrawRatingIcons(CDrawContext& dc, CGfxRect rect, CGfxPoint step, const CSurface& fullIcon,
                     const CSurface& fullMask, const CSurface& halfIcon, const CSurface& halfMask,
                     const CGfxRect& textRect, int value) {
    // A half step for every ten points: 9 shows nothing, 10 one half, 75 three and a half.
    int halfSteps = value > 0 ? value / 10 : 0;
    for (; halfSteps >= 2; halfSteps -= 2) {
        dc.BlendMasked(rect, fullMask, {0, 0}, fullIcon, {0, 0});
        rect = rect.Add(step);
    }
    // The rectangle has already moved past the full icons. A value of 75 makes 7 half steps: three
    // full icons, then this half in the fourth place.
    if (halfSteps == 1) dc.BlendMasked(rect, halfMask, {0, 0}, halfIcon, {0, 0});
    if (textRect.IsValid()) {
        char text[16];
        // Prints the value as given, so a negative one shows its sign although it earns no icons.
        std::snprintf(text, sizeof text, "%d", value);
        dc.DrawText(text, textRect, 256);
    }
}
