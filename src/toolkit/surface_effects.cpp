// Software effects on 8-bit surfaces: blends, masks, remaps, the aligned
// stretch, transforms, mask makers, edge smoothing, cast shadows, colour
// ramps, sprites, and the coloured lines, frames and rectangles.
#include <algorithm>
#include <cstring>

#include "toolkit/palette.h"
#include "toolkit/surface.h"

namespace {

// Level 256 is opaque; anything higher would make the weight 256 - level negative.
unsigned ClampLevel(unsigned level) { return level > 256 ? 256 : level; }

// A destination rectangle clipped to the target, the source and the mask.
// A destination pixel (x, y) reads source pixel (x + sdx, y + sdy) and mask
// pixel (x + mdx, y + mdy); all in surface pixels.
struct Clipped {
    CGfxRect r;
    int sdx = 0, sdy = 0, mdx = 0, mdy = 0;
};

bool ClipOperation(const CSurface& d, const CGfxRect& rect, const CSurface* s, CGfxPoint sp, const CSurface* m,
                   CGfxPoint mp, Clipped& out) {
    // The offsets are taken from the edge before clipping, so cutting the left or top hides part
    // of the picture without shifting it. With the rectangle at x = 10 and a source point of 4,
    // sdx is -6 and destination column 10 reads source column 4.
    const CGfxRect moved = rect.Add(d.origin);
    CGfxRect r = moved.Intersect(d.clip).Intersect(CGfxRect(0, 0, d.width, d.height));
    if (s) {
        out.sdx = sp.x + s->origin.x - moved.left;
        out.sdy = sp.y + s->origin.y - moved.top;
        // The source's bounds expressed in destination pixels: with sdx = -6 and a width of 20 it
        // covers columns 6 to 25. Its clip is not consulted.
        r = r.Intersect(CGfxRect(-out.sdx, -out.sdy, s->width - out.sdx, s->height - out.sdy));
    }
    if (m) {
        out.mdx = mp.x + m->origin.x - moved.left;
        out.mdy = mp.y + m->origin.y - moved.top;
        r = r.Intersect(CGfxRect(-out.mdx, -out.mdy, m->width - out.mdx, m->height - out.mdy));
    }
    out.r = r;
    // False means there is nothing to draw, which the callers report as success.
    return r.IsValid();
}

const CPaletteEntry* Pal() { return g_palette.entries; }

// The checkerboard: the dither table on even x + y, the nearest on odd.
inline const uint8_t* TableFor(int x, int y) { return ((x + y) & 1) ? g_nearestTable : g_ditherTable; }

// The channels must lie in 0 to 255. The blends keep to this because each result lies between two
// byte values.
inline uint8_t Dithered(const uint8_t* table, int r, int g, int b) {
    return table[Colour16(uint32_t(r), uint32_t(g), uint32_t(b))];
}

// D + floor((S - D) * w / 256) per channel; shifts of negative values floor.
inline int Mix(int d, int s, int w) { return d + (((s - d) * w) >> 8); }

bool Is8(const CSurface& s) { return s.format == kFormat8 && s.pixels; }

// Makes s an 8-bit surface of w x h, keeping its memory when it fits.
bool Make8(CSurface& s, int w, int h) {
    // Borrowed memory is not reused, since writing a result there would change data that belongs
    // to someone else. Reused memory keeps its old contents, so the caller has to write every
    // pixel it relies on.
    if (s.pixels && !s.borrowed && s.format == kFormat8 && s.width == w && s.height == h) {
        s.ResetClip();
        s.origin = {};
        s.colourKey = -1;
        return true;
    }
    return s.Create(w, h, kFormat8);
}

// The 256-byte pattern of the colour ramp: 1 picks the band's first entry.
constexpr uint8_t kRampPattern[256] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1,
    1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
    0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0,
    1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
    0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1,
};

}  // namespace

// ---- blending ----

bool CSurface::BlendFill(const CGfxRect& rect, CGfxColour colour, unsigned level) {
    level = ClampLevel(level);
    Clipped c;
    if (!ClipOperation(*this, rect, nullptr, {}, nullptr, {}, c) || level == 0) return true;
    if (!Is8(*this)) return false;
    // The colour's share is multiplied once, outside the loops. At level 64 a red of 200 under a
    // colour red of 100 becomes (200 x 192 + 6400) >> 8 = 175.
    const int L = int(level), K = 256 - L;
    const int cr = colour.red * L, cg = colour.green * L, cb = colour.blue * L;
    const CPaletteEntry* pal = Pal();
    for (int y = c.r.top; y < c.r.bottom; ++y) {
        uint8_t* p = Row(y);
        for (int x = c.r.left; x < c.r.right; ++x) {
            const CPaletteEntry& e = pal[p[x]];
            // The table is chosen by surface position and not by position in the rectangle, so the
            // checkerboard runs on without a seam between neighbouring fills.
            p[x] = Dithered(TableFor(x, y), (e.red * K + cr) >> 8, (e.green * K + cg) >> 8, (e.blue * K + cb) >> 8);
        }
    }
    return true;
}

// The source's colour key is ignored: each source pixel inside the clipped area is mixed in at the
// same level.
bool CSurface::BlendConstant(const CGfxRect& rect, unsigned level, const CSurface& source, CGfxPoint sp) {
    level = ClampLevel(level);
    Clipped c;
    if (!ClipOperation(*this, rect, &source, sp, nullptr, {}, c) || level == 0) return true;
    if (!Is8(*this) || !Is8(source)) return false;
    const int L = int(level);
    const CPaletteEntry* pal = Pal();
    for (int y = c.r.top; y < c.r.bottom; ++y) {
        uint8_t* p = Row(y);
        // Shifting the row pointer by sdx lets the destination's x index the source directly; the
        // clipping guarantees that s[x] falls inside the source row.
        const uint8_t* s = source.Row(y + c.sdy) + c.sdx;
        for (int x = c.r.left; x < c.r.right; ++x) {
            const CPaletteEntry& d = pal[p[x]];
            const CPaletteEntry& e = pal[s[x]];
            p[x] = Dithered(TableFor(x, y), Mix(d.red, e.red, L), Mix(d.green, e.green, L), Mix(d.blue, e.blue, L));
        }
    }
    return true;
}

bool CSurface::BlendMasked(const CGfxRect& rect, const CSurface& mask, CGfxPoint mp, const CSurface& source,
                           CGfxPoint sp) {
    Clipped c;
    if (!ClipOperation(*this, rect, &source, sp, &mask, mp, c)) return true;
    if (!Is8(*this) || !Is8(source) || !Is8(mask)) return false;
    const CPaletteEntry* pal = Pal();
    for (int y = c.r.top; y < c.r.bottom; ++y) {
        uint8_t* p = Row(y);
        const uint8_t* s = source.Row(y + c.sdy) + c.sdx;
        const uint8_t* m = mask.Row(y + c.mdy) + c.mdx;
        for (int x = c.r.left; x < c.r.right; ++x) {
            const int w = m[x];
            // Weights 0 and 255 skip the palette arithmetic, so untouched and fully covered pixels
            // keep exact indices with no dithering.
            if (w == 0) continue;
            if (w == 255) {
                p[x] = s[x];
                continue;
            }
            const CPaletteEntry& d = pal[p[x]];
            const CPaletteEntry& e = pal[s[x]];
            // Adding 1 puts the weight on the scale of 256 that Mix divides by: 127 becomes 128,
            // exactly half, so 0 and 200 mix to 100.
            p[x] = Dithered(TableFor(x, y), Mix(d.red, e.red, w + 1), Mix(d.green, e.green, w + 1),
                            Mix(d.blue, e.blue, w + 1));
        }
    }
    return true;
}

bool CSurface::ColourThroughMask(const CGfxRect& rect, const CSurface& mask, CGfxPoint mp, CGfxColour colour) {
    Clipped c;
    if (!ClipOperation(*this, rect, nullptr, {}, &mask, mp, c)) return true;
    // The target's format is tested further down, because 16-bit targets are allowed here too; the
    // mask must be 8-bit.
    if (!pixels || !Is8(mask)) return false;
    const int cr = colour.red, cg = colour.green, cb = colour.blue;
    const uint8_t solid = RgbToPaletteIndex(colour);
    if (format == kFormat8) {
        const CPaletteEntry* pal = Pal();
        for (int y = c.r.top; y < c.r.bottom; ++y) {
            uint8_t* p = Row(y);
            const uint8_t* m = mask.Row(y + c.mdy) + c.mdx;
            for (int x = c.r.left; x < c.r.right; ++x) {
                const int w = m[x];
                if (w == 0) continue;
                if (w == 255) {
                    p[x] = solid;
                    continue;
                }
                const CPaletteEntry& d = pal[p[x]];
                p[x] = Dithered(TableFor(x, y), Mix(d.red, cr, w), Mix(d.green, cg, w), Mix(d.blue, cb, w));
            }
        }
        return true;
    }
    if (format != kFormat565 && format != kFormat555) return false;
    const bool six = format == kFormat565;
    // Full weight on a 16-bit target writes the palette entry chosen for the colour, converted by
    // the format table. Partial weights below mix toward the exact RGB value.
    const uint16_t solid16 = GetFormatTable(format)[solid];
    for (int y = c.r.top; y < c.r.bottom; ++y) {
        uint8_t* p = Row(y);
        const uint8_t* m = mask.Row(y + c.mdy) + c.mdx;
        for (int x = c.r.left; x < c.r.right; ++x) {
            const int w = m[x];
            if (w == 0) continue;
            uint16_t v;
            if (w == 255) {
                v = solid16;
            } else {
                std::memcpy(&v, p + 2 * x, 2);
                int r, g, b;
                // Each channel is widened to the 0 to 255 scale with its low bits zero, so a full
                // 5-bit value of 31 becomes 248. The 6-bit green of 5-6-5 moves up 2 places and
                // the 5-bit channels 3.
                if (six) {
                    r = (v >> 11) << 3;
                    g = ((v >> 5) & 63) << 2;
                } else {
                    r = ((v >> 10) & 31) << 3;
                    g = ((v >> 5) & 31) << 3;
                }
                b = (v & 31) << 3;
                r = Mix(r, cr, w);
                g = Mix(g, cg, w);
                b = Mix(b, cb, w);
                // Packs the channels again by masking off the low bits that do not fit: in 5-6-5 a
                // red of 200 (0xC8) becomes 0xC800.
                v = six ? uint16_t((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3)
                        : uint16_t((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);
            }
            std::memcpy(p + 2 * x, &v, 2);
        }
    }
    return true;
}

bool CSurface::BlitLevel(const CGfxRect& rect, const CSurface& source, CGfxPoint sp, unsigned level) {
    // The two paths differ in more than level: BlendConstant needs 8-bit surfaces and ignores the
    // colour key, while Blit honours the key and also handles other formats.
    if (level < 256) return BlendConstant(rect, level, source, sp);
    return Blit(rect, source, sp.x, sp.y);
}

bool CSurface::BlitTranslucent(const CGfxRect& rect, const CSurface& source, const CGfxRect& sourceRect,
                               unsigned level) {
    if (level == 0) return true;
    if (level >= 256) return StretchBlitAligned(rect, source, sourceRect);
    if (!rect.IsValid()) return true;
    CSurface under;
    if (!under.Create(rect.Width(), rect.Height(), kFormat8)) return false;
    const CGfxRect whole(0, 0, rect.Width(), rect.Height());
    // The scratch surface starts as a copy of what lies under the rectangle. Pixels the stretch
    // leaves alone, through the colour key or its rounding, then blend the background with itself.
    // A width of 5, for example, is stretched over 4 columns and leaves the last one as it was.
    under.Blit(whole, *this, rect.left, rect.top);
    under.StretchBlitAligned(whole, source, sourceRect);
    return BlendConstant(rect, level, under, {0, 0});
}

bool CSurface::BlitThenBlendMasked(const CGfxRect& rect, const CSurface& mask, CGfxPoint mp, const CSurface& source,
                                   CGfxPoint sp, const CSurface& background, CGfxPoint bp) {
    // The background has to be down first, because the masked blend mixes the source with whatever
    // the target holds at that moment.
    if (!Blit(rect, background, bp.x, bp.y)) return false;
    return BlendMasked(rect, mask, mp, source, sp);
}

// ---- remapping ----

bool CSurface::RemapRect(const CGfxRect& rect, const uint8_t* table) {
    // The table must have 256 entries, as any byte value may turn up in a pixel. The change is
    // made in place, so running it twice applies the table twice.
    Clipped c;
    if (!ClipOperation(*this, rect, nullptr, {}, nullptr, {}, c)) return true;
    if (!Is8(*this) || !table) return false;
    for (int y = c.r.top; y < c.r.bottom; ++y) {
        uint8_t* p = Row(y);
        for (int x = c.r.left; x < c.r.right; ++x) p[x] = table[p[x]];
    }
    return true;
}

// Treats g_lightTable as rows of 256 entries and uses one row as the remap table; the two
// functions differ in the row they pick.
bool CSurface::RemapWithTableA(const CGfxRect& rect) { return RemapRect(rect, g_lightTable + 84 * 256); }
bool CSurface::RemapWithTableB(const CGfxRect& rect) { return RemapRect(rect, g_lightTable + 192 * 256); }

bool CSurface::RemapToGamePalette(const uint32_t* colours) {
    if (!colours) return false;
    uint8_t map[256];
    bool same = true;
    for (int i = 0; i < 256; ++i) {
        // The top byte of each value is dropped before the colour is matched. The caller must
        // supply 256 values.
        const CGfxColour c = CGfxColour::FromValue(colours[i] & 0xFFFFFF);
        map[i] = RgbToPaletteIndex(c);
        const CPaletteEntry& e = g_palette.entries[i];
        if (c.red != e.red || c.green != e.green || c.blue != e.blue) same = false;
    }
    // With equal palettes the pixels stay untouched, so their indices are kept exactly.
    if (same) return true;
    // The whole picture, whatever origin and clip it carries.
    const CGfxPoint savedOrigin = origin;
    const CGfxRect savedClip = clip;
    origin = {};
    ResetClip();
    const bool ok = RemapRect(CGfxRect(0, 0, width, height), map);
    // Put back whether or not the remap worked, so the caller finds its origin and clip unchanged.
    origin = savedOrigin;
    clip = savedClip;
    return ok;
}

// ---- stretching ----

bool CSurface::StretchBlitAligned(const CGfxRect& destRect, const CSurface& source, const CGfxRect& sourceRect) {
    CGfxRect d = destRect.Add(origin);
    // Edges go to the nearest multiple of 4, halves upward: 5 becomes 4, and 6 becomes 8. A narrow
    // rectangle can vanish this way: 2 to 5 becomes 4 to 4.
    d.left = (d.left + 2) & ~3;
    d.right = (d.right + 2) & ~3;
    CGfxRect c = d.Intersect(clip);
    // The clipped edges are widened outward to multiples of 4, so up to 3 columns beyond the clip
    // on either side may be drawn.
    c.left &= ~3;
    c.right = (c.right + 3) & ~3;
    if (!c.IsValid()) return true;
    if (!pixels || !source.pixels || source.format != format) return false;
    // The rounding may reach past the clip, never past the row's memory.
    const int bpp = BytesPerPixel(format);
    // The limit is the pitch and not the width, so a rounded edge may land in the row's padding.
    c = c.Intersect(CGfxRect(0, 0, pitch / bpp, height));
    if (!c.IsValid() || !d.IsValid()) return true;
    CGfxRect s = sourceRect.Add(source.origin);
    if (!s.IsValid()) return true;
    // If the destination was cut, the source is cut in proportion so the scale holds. For a
    // destination of 0 to 100 cut to 20 to 100 and a source of 0 to 50, the source's left edge
    // moves to 50 x 20 / 100 = 10.
    if (c != d) {
        const int64_t dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
        s = CGfxRect(int(s.left + sw * (c.left - d.left) / dw), int(s.top + sh * (c.top - d.top) / dh),
                     int(s.right + sw * (c.right - d.right) / dw), int(s.bottom + sh * (c.bottom - d.bottom) / dh));
    }
    s = s.Intersect(CGfxRect(0, 0, source.width, source.height));
    if (!s.IsValid()) return true;
    const int64_t dw = c.Width(), dh = c.Height();
    // Steps carry 8 fraction bits: 50 source columns over 100 destination columns give a step of
    // 128, so the columns read are 0, 0, 1, 1 and so on.
    const uint32_t hstep = uint32_t((int64_t(s.Width()) << 8) / dw);
    const uint32_t vstep = uint32_t((int64_t(s.Height()) << 8) / dh);
    // A set key makes index 0 transparent whatever its value, and this applies to 8-bit pixels;
    // wider pixels are copied whole.
    const bool keyed = source.colourKey != -1;
    uint32_t vacc = 0;
    for (int y = c.top; y < c.bottom; ++y, vacc += vstep) {
        const int sy = std::min(s.top + int(vacc >> 8), s.bottom - 1);
        const uint8_t* srow = source.Row(sy);
        uint8_t* drow = Row(y);
        uint32_t hacc = 0;
        if (bpp == 1) {
            for (int x = c.left; x < c.right; ++x, hacc += hstep) {
                const uint8_t v = srow[std::min(s.left + int(hacc >> 8), s.right - 1)];
                if (!keyed || v != 0) drow[x] = v;
            }
        } else {
            for (int x = c.left; x < c.right; ++x, hacc += hstep) {
                const int sx = std::min(s.left + int(hacc >> 8), s.right - 1);
                std::memcpy(drow + x * bpp, srow + sx * bpp, size_t(bpp));
            }
        }
    }
    return true;
}

// ---- transforms and masks ----

bool CSurface::MirrorX() {
    if (!Is8(*this)) return false;
    // Reverses width bytes and not pitch, otherwise the row's padding would move into the picture.
    for (int y = 0; y < height; ++y) std::reverse(Row(y), Row(y) + width);
    return true;
}

bool CSurface::CopyTransformed(const CSurface& src, int flags) {
    // The source cannot be the target, since Make8 would free it or the loops would overwrite
    // pixels still to be read.
    if (&src == this || !Is8(src)) return false;
    const int w = src.width, h = src.height;
    const bool turn = flags & 1;
    if (!Make8(*this, turn ? h : w, turn ? w : h)) return false;
    if (turn) {
        for (int i = 0; i < w; ++i) {
            // Without flag 2 the source's right column becomes the top row, a turn to the left;
            // with it the left column, read from the bottom up, becomes the top row, a turn to the
            // right. A 3 x 2 picture comes out 2 wide and 3 high. Flag 4 fills the rows in reverse
            // order, which mirrors the turned picture top to bottom.
            const int column = (flags & 2) ? i : w - 1 - i;
            uint8_t* out = Row((flags & 4) ? w - 1 - i : i);
            for (int j = 0; j < h; ++j) out[j] = src.Row((flags & 2) ? h - 1 - j : j)[column];
        }
        return true;
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* out = Row(y);
        if (flags & 2) {
            // A half turn, row by row: the rows' padding stays out of it.
            const uint8_t* in = src.Row(h - 1 - y);
            for (int x = 0; x < w; ++x) out[x] = in[w - 1 - x];
        } else {
            std::memcpy(out, src.Row(y), size_t(w));
        }
    }
    // Mirrors left to right after the copy. Together with flag 2 the two horizontal reversals
    // cancel, leaving the picture upside down.
    if (flags & 4) MirrorX();
    return true;
}

bool CSurface::MakeMask(const CSurface& src, unsigned level) {
    if (&src == this || !Is8(src) || !Make8(*this, src.width, src.height)) return false;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = src.Row(y);
        uint8_t* out = Row(y);
        // Any index but 0 counts as solid; the source's colour key is not looked at.
        for (int x = 0; x < width; ++x) out[x] = in[x] ? 255 : 0;
    }
    ScaleValues(level);
    return true;
}

void CSurface::ScaleValues(unsigned level) {
    // Level 256 or more leaves the values alone. Below that, 255 at level 128 becomes 127, and
    // level 0 clears the mask.
    if (level >= 256 || !Is8(*this)) return;
    for (int y = 0; y < height; ++y) {
        uint8_t* p = Row(y);
        for (int x = 0; x < pitch; ++x) p[x] = uint8_t(p[x] * level >> 8);
    }
}

namespace {

// The twelve neighbours of the edge table, bit 12 first, then the pixel.
void NeighbourOffsets(int pitch, intptr_t out[13]) {
    const intptr_t P = pitch;
    // The order is part of the table's index: the first offset ends up as bit 12 and the pixel
    // itself as bit 0. Both edge routines depend on it, so it cannot change without rebuilding
    // g_edgeTable.
    const intptr_t o[13] = {2 * P, P, P + 1, 2, 1, -P + 1, -2 * P, -P, -P - 1, -2, -1, P - 1, 0};
    std::copy(o, o + 13, out);
}

// Runs f over the bytes from (2, 2) on, (height - 4) x pitch - 4 of them,
// rows running on into the next row's border as the table was built.
template <class F>
void ScanForEdges(CSurface& s, F f) {
    // The count keeps the two-step neighbours inside the memory. With height 10 and pitch 16 there
    // are 92 visits, the last at row 7, column 13, whose farthest neighbours are row 9 and column
    // 15. Heights below 5 give no visits.
    const int64_t visits = int64_t(s.height - 4) * s.pitch - 4;
    if (s.pitch < 5 || visits <= 0) return;
    intptr_t off[13];
    NeighbourOffsets(s.pitch, off);
    uint8_t* p = s.pixels + 2 * intptr_t(s.pitch) + 2;
    for (int64_t n = 0; n < visits; ++n, ++p) f(p, off);
}

}  // namespace

bool CSurface::SmoothEdges(unsigned level) {
    if (!Is8(*this)) return false;
    ScanForEdges(*this, [](uint8_t* p, const intptr_t* off) {
        unsigned pattern = 0;
        // Grey values count as set from 128 up. The scan writes in place, so the neighbours above
        // and to the left have already been smoothed when they are tested.
        for (int b = 0; b < 13; ++b) pattern = pattern << 1 | (p[off[b]] >= 128 ? 1u : 0u);
        *p = g_edgeTable[pattern];
    });
    ScaleValues(level);
    return true;
}

bool CSurface::SoftenEdges(unsigned level) {
    if (!Is8(*this)) return false;
    ScanForEdges(*this, [](uint8_t* p, const intptr_t* off) {
        if (*p == 0) return;
        unsigned pattern = 0;
        for (int b = 0; b < 12; ++b) pattern = pattern << 1 | (p[off[b]] != 0 ? 1u : 0u);
        // The pixel's own bit is known to be set, as zero pixels returned early and the shape
        // therefore never grows. The result 2 x entry + 1 is odd and so never 0, which means
        // pixels already softened still count as set for the ones after them. An entry of 127
        // gives 255.
        pattern = pattern << 1 | 1u;
        *p = uint8_t(2 * g_edgeTable[pattern] + 1);
    });
    ScaleValues(level);
    return true;
}

bool CSurface::CastShadow(const CSurface& mask, int decay, int ceiling, unsigned level) {
    if (&mask == this || !Is8(mask) || !Make8(*this, mask.width, mask.height)) return false;
    const int P = pitch, mw = mask.width;
    // Row 0 and the first pixel of row 1 are not scanned: they keep the mask.
    std::memset(pixels, 0, size_t(P));
    // Clears the whole row first so its padding holds zeros; the rows below read these bytes as
    // neighbours.
    std::memcpy(pixels, mask.Row(0), size_t(mw));
    // Taken straight from the mask because its upper-left neighbour would lie one byte before the
    // buffer.
    if (height > 1) Row(1)[0] = mask.Row(1)[0];
    for (int y = 1; y < height; ++y) {
        const uint8_t* m = mask.Row(y);
        uint8_t* o = Row(y);
        for (int x = (y == 1 ? 1 : 0); x < P; ++x) {
            // The scan covers the padding as well, where the mask has no pixels and counts as 0.
            // From row 2 on, column 0 takes its left neighbours from the end of the rows before.
            const int v = x < mw ? m[x] : 0;
            uint8_t* q = o + x;
            // Nearly solid mask pixels are kept as they are and feed the shadow of the pixels
            // after them.
            if (v >= 240) {
                *q = uint8_t(v);
                continue;
            }
            // Averages the finished pixels above, to the left and, counted twice, to the upper
            // left, so the shadow spreads down and right and loses decay at each step. Three
            // neighbours of 200 with decay 20 give 180; over an empty mask pixel that is stored,
            // or the ceiling if it is lower.
            const int s = (q[-P] + 2 * q[-P - 1] + q[-1]) / 4;
            const int t = s - decay;
            *q = uint8_t((decay < s && v < t) ? std::min(ceiling, t) : v);
        }
    }
    ScaleValues(level);
    return true;
}

// ---- colour ramps ----

bool CSurface::GradientFill(CGfxColour a, CGfxColour b) {
    if (!Is8(*this)) return false;
    // Room for both end colours and the 255 steps between them, 257 at most. Runs of the same
    // palette index are stored once.
    uint8_t entries[258];
    int n = 0;
    entries[n++] = RgbToPaletteIndex(a);
    for (int k = 255; k >= 1; --k) {
        // Signed: a channel of A below B's goes negative on the way.
        const CGfxColour c(uint8_t(b.red + (int(a.red) - b.red) * k / 256),
                           uint8_t(b.green + (int(a.green) - b.green) * k / 256),
                           uint8_t(b.blue + (int(a.blue) - b.blue) * k / 256));
        const uint8_t index = RgbToPaletteIndex(c);
        if (index != entries[n - 1]) entries[n++] = index;
    }
    const uint8_t last = RgbToPaletteIndex(b);
    if (last != entries[n - 1]) entries[n++] = last;
    // FillRect adds the origin, so it is taken off the clip here first.
    if (n == 1) return FillRect(clip.Subtract(origin), entries[0]);
    const int k = n - 1;
    for (int h = 0; h < k; ++h) {
        // Each band blends one entry into the next, and its end is computed just like the
        // following start, so no column is missed. With 10 columns and 3 bands the edges are 0, 3,
        // 6 and 10.
        const int start = h * width / k, end = (h + 1) * width / k;
        const int bandWidth = end - start;
        // A ramp with more entries than the surface has columns leaves some
        // bands without a column.
        if (bandWidth <= 0) continue;
        // Across a band acc advances by about 0x4000: its top two bits choose one of four pattern
        // rows, and the bits below them the progress from the first entry to the second.
        const uint16_t step = uint16_t(0x4000 / bandWidth);
        uint16_t acc = 0;
        for (int y = 0; y < height; ++y) {
            uint8_t* p = Row(y);
            acc &= 0xC000;
            unsigned phase = unsigned(start) & 3;
            for (int x = start; x < end; ++x) {
                if (kRampPattern[((acc >> 8) & 0xFC) | phase]) {
                    p[x] = entries[h];
                    phase = (phase + 1) & 7;
                } else {
                    p[x] = entries[h + 1];
                    phase = (phase + 1) & 3;
                }
                acc = uint16_t(acc + step);
            }
            // Moves on to the next pattern row when the division lost a remainder. A band of 3
            // columns adds 3 x 5461 = 16383, one short of 0x4000, while one of 4 columns adds
            // exactly 0x4000 and has already moved on.
            if (int(step) * bandWidth < 0x4000) acc = uint16_t(acc + 0x4000);
        }
    }
    return true;
}

bool CSurface::FillGradientRect(const CGfxRect& rect, CGfxColour a, CGfxColour b, unsigned level) {
    if (!rect.IsValid()) return true;
    const int w = rect.Width(), h = rect.Height();
    CSurface ramp;
    // At most 64 rows are built and then repeated. The dither repeats every 4 rows, so the joins
    // between the copies do not show.
    if (!ramp.Create(w, std::min(h, 64), kFormat8) || !ramp.GradientFill(a, b)) return false;
    bool ok = true;
    // Starts at the last multiple of 64 below the height: 150 rows are drawn as bands at 128, 64
    // and 0, the first of them 22 rows high.
    for (int y = (h - 1) & ~63; y >= 0; y -= 64) {
        const CGfxRect band(rect.left, rect.top + y, rect.right, std::min(rect.top + y + 64, rect.bottom));
        ok = (level < 256 ? BlendConstant(band, level, ramp, {0, 0}) : Blit(band, ramp, 0, 0)) && ok;
    }
    return ok;
}

// ---- sprites ----

bool CSurface::DrawSprite(uint32_t flags, uint8_t shadowDecay, uint8_t shadowCeiling, const CGfxRect& destRect,
                          const CSurface& source, const CSurface* mask, CGfxPoint sp, unsigned level) {
    const CSurface* src = &source;
    CSurface turned, made, shadow;
    if (flags & 3) {
        // From here on the sprite point counts in the turned picture. A mask passed in is not
        // turned, so it must already match.
        if (!turned.CopyTransformed(source, int(flags & 3))) return false;
        src = &turned;
    }
    // With a shadow the level is held back until CastShadow applies it at the end. Scaling the
    // mask earlier would apply it twice and drop solid pixels below the 240 that CastShadow treats
    // as solid: 255 at level 128 is 127.
    const unsigned maskLevel = shadowDecay ? 256 : level;
    // Flag 0x20 wins over 0x10, and either one replaces a mask passed in.
    if (flags & 0x20) {
        if (!made.MakeMask(*src, 256) || !made.SoftenEdges(maskLevel)) return false;
        mask = &made;
    } else if (flags & 0x10) {
        if (!made.MakeMask(*src, maskLevel)) return false;
        mask = &made;
    }
    // Without a mask there is no shape to cast, so the shadow settings have no effect.
    if (shadowDecay && mask) {
        if (!shadow.CastShadow(*mask, shadowDecay, shadowCeiling, level)) return false;
        mask = &shadow;
    }
    // One point serves both, since a mask made here has the size of the picture it came from. The
    // level is already in the mask's values and is not passed again.
    if (mask) return BlendMasked(destRect, *mask, sp, *src, sp);
    if (level < 256) return BlendConstant(destRect, level, *src, sp);
    return Blit(destRect, *src, sp.x, sp.y);
}

// ---- lines, frames and rectangles ----

bool CSurface::FillRectRGB(const CGfxRect& rect, CGfxColour colour) {
    return FillRect(rect, FindNearestColour(colour));
}

bool CSurface::FillRectColour(const CGfxRect& rect, CGfxColour colour, unsigned level) {
    // Partial levels need an 8-bit surface, while the opaque fill also works on formats that have
    // a colour table and is not dithered.
    if (level < 256) return BlendFill(rect, colour, level);
    return FillRectRGB(rect, colour);
}

bool CSurface::FillWithColour(CGfxColour colour) {
    // Fills what the clip allows. The clip is in surface pixels, so the origin that FillRect adds
    // is removed first.
    return FillRectRGB(clip.Subtract(origin), colour);
}

bool CSurface::FillRectSize(CGfxPoint corner, CGfxPoint size, CGfxColour colour, unsigned level) {
    return FillRectColour(CGfxRect::FromPointSize(corner, size), colour, level);
}

bool CSurface::DrawHLine(CGfxPoint p, int length, CGfxColour colour, unsigned level) {
    return FillRectColour(CGfxRect::FromSize(p.x, p.y, length, 1), colour, level);
}

bool CSurface::DrawVLine(CGfxPoint p, int length, CGfxColour colour, unsigned level) {
    return FillRectColour(CGfxRect::FromSize(p.x, p.y, 1, length), colour, level);
}

bool CSurface::DrawRectOutline(const CGfxRect& r, CGfxColour colour, unsigned level) {
    bool ok = FillRectColour(CGfxRect(r.left, r.top, r.right, r.top + 1), colour, level);
    // The call stands before && ok so that each side is drawn even if an earlier one failed. On a
    // 10 x 10 rectangle the four pieces cover 10, 9, 9 and 8 pixels, 36 in all.
    ok = FillRectColour(CGfxRect(r.left, r.top + 1, r.left + 1, r.bottom), colour, level) && ok;
    ok = FillRectColour(CGfxRect(r.left + 1, r.bottom - 1, r.right, r.bottom), colour, level) && ok;
    ok = FillRectColour(CGfxRect(r.right - 1, r.top + 1, r.right, r.bottom - 1), colour, level) && ok;
    return ok;
}

bool CSurface::DrawFrame(const CGfxRect& r, int t, CGfxColour colour, unsigned level) {
    bool ok = FillRectColour(CGfxRect(r.left, r.top, r.right, r.top + t), colour, level);
    ok = FillRectColour(CGfxRect(r.left, r.top, r.left + t, r.bottom), colour, level) && ok;
    ok = FillRectColour(CGfxRect(r.left, r.bottom - t, r.right, r.bottom), colour, level) && ok;
    ok = FillRectColour(CGfxRect(r.right - t, r.top, r.right, r.bottom), colour, level) && ok;
    return ok;
}

bool CSurface::DrawBottomRightEdge(const CGfxRect& r, CGfxColour colour, unsigned level) {
    bool ok = FillRectColour(CGfxRect(r.left, r.bottom - 1, r.right, r.bottom), colour, level);
    // The column stops one pixel above the bottom row, so a blended corner is darkened once.
    ok = FillRectColour(CGfxRect(r.right - 1, r.top, r.right, r.bottom - 1), colour, level) && ok;
    return ok;
}

bool CSurface::DrawDropShadow(const CGfxRect& rect, uint8_t step, uint8_t startLevel) {
    // A step of 0 would never end.
    if (step == 0) return false;
    CGfxRect r = rect;
    // The level is an int so that it can pass below 0 and end the loop; an 8-bit value would wrap
    // round. A start of 96 with step 32 draws edges at offsets 1, 2 and 3 with levels 96, 64 and
    // 32.
    for (int level = startLevel; level > 0; level -= step) {
        r = r.Offset(1, 1);
        if (!DrawBottomRightEdge(r, CGfxColour(0, 0, 0), unsigned(level))) return false;
    }
    return true;
}
