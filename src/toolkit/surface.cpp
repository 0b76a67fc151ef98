/*
 * Gives a surface its pixels, either allocated or borrowed, and does plain fills, copies and
 * scaling on them. The create calls first drop what the surface held, then set pixels, size,
 * pitch, format and a clip covering the whole area. Drawing adds the origin to the caller's
 * rectangle and cuts it to the clip and the surface. An empty result counts as success, and that
 * test comes before the one for missing pixels. Eight-bit sources can be drawn on targets whose
 * format has a colour table.
 */
#include "toolkit/surface.h"

#include <cstring>
#include <utility>

#include "core/exception.h"
#include "platform/display.h"
#include "core/memory.h"
#include "toolkit/palette.h"

namespace {

constexpr int64_t kMaxSurfaceBytes = int64_t(1) << 28;

bool ValidFormat(int format) {
    return format == kFormat8 || (format >= 16 && format <= 19) || format == 24 || format == 32;
}

// Rounds the row up to a multiple of 4 bytes: 5 pixels at 8 bits take 8 bytes, 3 pixels at 24 bits
// take 9, rounded to 12.
int RowBytes(int width, int format) {
    const int bytes = width * BytesPerPixel(format);
    return (bytes + 3) & ~3;
}

}  // namespace

// The clip's decoder lives with the video code.
void FreeVideoStream(CVideoStream* stream);

// The member initialisers have already run, so the Release inside the assignment finds no pixels
// or stream to free.
CSurface::CSurface(CSurface&& o) noexcept { *this = std::move(o); }

CSurface& CSurface::operator=(CSurface&& o) noexcept {
    if (this == &o) return *this;
    Release();
    pixels = o.pixels;
    stream = o.stream;
    extra = o.extra;
    width = o.width;
    height = o.height;
    pitch = o.pitch;
    format = o.format;
    colourKey = o.colourKey;
    clip = o.clip;
    origin = o.origin;
    borrowed = o.borrowed;
    primary = o.primary;
    flipping = o.flipping;
    inVideoMemory = o.inVideoMemory;
    // The source must let go of its pointers, or its destructor would free memory this surface now
    // owns.
    o.pixels = nullptr;
    o.stream = nullptr;
    o.extra = o.width = o.height = o.pitch = o.format = 0;
    o.colourKey = -1;
    o.clip = CGfxRect();
    o.origin = {};
    o.borrowed = o.primary = o.flipping = o.inVideoMemory = false;
    return *this;
}

// Size, pitch, format, clip and origin keep their old values, so whether a surface is usable shows
// in pixels and not in its width.
void CSurface::Release() {
    if (stream) {
        FreeVideoStream(stream);
        stream = nullptr;
    }
    if (pixels && !borrowed) MemFreeFun(pixels);
    pixels = nullptr;
    borrowed = primary = flipping = inVideoMemory = false;
    colourKey = -1;
}

bool CSurface::Create(int w, int h, int fmt, int /*flags*/, int key) {
    Release();
    if (w <= 0 || h <= 0 || !ValidFormat(fmt)) return false;
    // Held in 64 bits so that the product with h cannot overflow before it is compared: 20000 x
    // 20000 at 32 bits is 1,600,000,000 bytes and is refused.
    const int64_t rowBytes = RowBytes(w, fmt);
    if (int64_t(w) > kMaxSurfaceBytes || rowBytes * h > kMaxSurfaceBytes) return false;
    try {
        pixels = static_cast<uint8_t*>(MemAllocFun(size_t(rowBytes * h)));
    } catch (const CGFXException&) {
        pixels = nullptr;
        return false;
    }
    width = w;
    height = h;
    pitch = int(rowBytes);
    format = fmt;
    colourKey = key;
    clip = CGfxRect(0, 0, w, h);
    origin = {};
    return true;
}

// Nothing is checked here: the memory must cover h rows of the pitch and outlive the surface. With
// p 0 the rows are packed, so 5 pixels at 8 bits give a pitch of 5, where Create gives 8.
bool CSurface::CreateOverMemory(uint8_t* mem, int w, int h, int fmt, int key, int p) {
    Release();
    pixels = mem;
    borrowed = true;
    width = w;
    height = h;
    format = fmt;
    pitch = p ? p : w * BytesPerPixel(fmt);
    colourKey = key;
    clip = CGfxRect(0, 0, w, h);
    origin = {};
    return true;
}

bool CSurface::CreatePrimary(int backBufferCount) {
    Release();
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!display || !display->Canvas()) return false;
    pixels = display->Canvas();
    borrowed = true;
    width = display->Width();
    height = display->Height();
    pitch = display->Pitch();
    format = kFormat8;
    primary = true;
    flipping = false;  // the canvas is presented by conversion, never flipped
    (void)backBufferCount;
    clip = CGfxRect(0, 0, width, height);
    origin = {};
    return true;
}

bool CSurface::CreateFrom(const CSurface& other, bool videoMemory) {
    // A source that has no format yet counts as 8-bit. Its colour key is not taken over, and a
    // source of size 0 makes Create fail.
    return Create(other.width, other.height, other.format ? other.format : kFormat8,
                  videoMemory ? 1 : 0, -1);
}

bool CSurface::MapPoint(CGfxPoint& p) const {
    p += origin;
    return clip.Contains(p);
}

// The clip can only shrink here; ResetClip opens it again.
void CSurface::ClipTo(const CGfxRect& rect) { clip = clip.Intersect(rect.Add(origin)); }

void CSurface::ClipToSurfaceRect(const CGfxRect& rect) { clip = clip.Intersect(rect); }

bool CSurface::FillRect(const CGfxRect& rect, int colourIndex) {
    const CGfxRect r = rect.Add(origin).Intersect(clip).Intersect(CGfxRect(0, 0, width, height));
    if (!r.IsValid()) return true;
    if (!pixels) return false;
    if (format == kFormat8) {
        for (int y = r.top; y < r.bottom; ++y)
            std::memset(Row(y) + r.left, colourIndex & 0xFF, size_t(r.Width()));
        return true;
    }
    const uint16_t* table = GetFormatTable(format);
    if (!table) return false;
    const uint16_t v = table[colourIndex & 0xFF];
    for (int y = r.top; y < r.bottom; ++y) {
        uint16_t* row = reinterpret_cast<uint16_t*>(Row(y));
        for (int x = r.left; x < r.right; ++x) row[x] = v;
    }
    return true;
}

bool CSurface::Blit(const CGfxRect& destRect, const CSurface& src, int sourceX, int sourceY) {
    CGfxRect moved = destRect.Add(origin);
    int sx = sourceX + src.origin.x;
    int sy = sourceY + src.origin.y;
    CGfxRect r = moved.Intersect(clip).Intersect(CGfxRect(0, 0, width, height));
    // What was cut from the left or top is skipped in the source too: a destination starting at -5
    // and cut to 0 reads from source column 5. The source's own clip plays no part.
    sx += r.left - moved.left;
    sy += r.top - moved.top;
    // Keep the source inside its own pixels too.
    if (sx < 0) { r.left -= sx; sx = 0; }
    // A start above the source moves the destination instead: sy = -3 drops the top by 3 rows and
    // reads from row 0.
    if (sy < 0) { r.top -= sy; sy = 0; }
    if (sx + r.Width() > src.width) r.right = r.left + (src.width - sx);
    if (sy + r.Height() > src.height) r.bottom = r.top + (src.height - sy);
    if (!r.IsValid()) return true;
    if (!pixels || !src.pixels) return false;

    const int w = r.Width();
    if (src.format == format) {
        const int bpp = BytesPerPixel(format);
        const bool overlap = src.pixels == pixels;
        for (int i = 0; i < r.Height(); ++i) {
            // Rows of one surface copied downwards run bottom-up.
            const int y = (overlap && sy < r.top) ? r.Height() - 1 - i : i;
            const uint8_t* s = src.Row(sy + y) + sx * bpp;
            uint8_t* d = Row(r.top + y) + r.left * bpp;
            if (src.colourKey == -1) {
                // Within one surface a row may overlap itself sideways, which memmove allows and
                // memcpy does not.
                std::memmove(d, s, size_t(w) * bpp);
            } else if (bpp == 1) {
                const uint8_t key = uint8_t(src.colourKey);
                for (int x = 0; x < w; ++x)
                    if (s[x] != key) d[x] = s[x];
            } else if (bpp == 2) {
                const uint16_t key = uint16_t(src.colourKey);
                for (int x = 0; x < w; ++x) {
                    uint16_t v;
                    std::memcpy(&v, s + 2 * x, 2);
                    if (v != key) std::memcpy(d + 2 * x, &v, 2);
                }
            } else {
                std::memmove(d, s, size_t(w) * bpp);
            }
        }
        return true;
    }
    if (src.format != kFormat8) return true;  // nothing to convert from
    const uint16_t* table = GetFormatTable(format);
    if (!table) return true;
    // When converting, a set key makes index 0 transparent, whatever the key's value; the
    // same-format copy above compares with the value itself.
    const bool keyed = src.colourKey != -1;
    for (int y = 0; y < r.Height(); ++y) {
        const uint8_t* s = src.Row(sy + y) + sx;
        uint16_t* d = reinterpret_cast<uint16_t*>(Row(r.top + y)) + r.left;
        for (int x = 0; x < w; ++x)
            if (!keyed || s[x] != 0) d[x] = table[s[x]];
    }
    return true;
}

bool CSurface::StretchBlit(const CGfxRect& destRect, const CSurface& src, const CGfxRect& sourceRect) {
    const CGfxRect s = sourceRect.Add(src.origin).Intersect(src.clip).Intersect(
        CGfxRect(0, 0, src.width, src.height));
    // Both rectangles are clipped before the scale is worked out, so a destination cut to half its
    // width shows the whole source, squeezed, and not a part of it.
    const CGfxRect d = destRect.Add(origin).Intersect(clip).Intersect(CGfxRect(0, 0, width, height));
    if (!d.IsValid()) return true;
    if (src.format != format) return false;
    if (!s.IsValid()) return true;
    if (!pixels || !src.pixels) return false;
    const int bpp = BytesPerPixel(format);
    const int64_t dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
    for (int64_t y = 0; y < dh; ++y) {
        // Two source rows over four destination rows give 0, 0, 1, 1. Since y stays below dh, the
        // result stays below sh.
        const uint8_t* srow = src.Row(s.top + int(y * sh / dh));
        uint8_t* drow = Row(d.top + int(y)) + d.left * bpp;
        for (int64_t x = 0; x < dw; ++x) {
            const uint8_t* p = srow + (s.left + x * sw / dw) * bpp;
            std::memcpy(drow + x * bpp, p, bpp);
        }
    }
    return true;
}

bool CSurface::Flip(const CSurface& backBuffer) {
    return Blit(CGfxRect(0, 0, backBuffer.width, backBuffer.height), backBuffer, 0, 0);
}
