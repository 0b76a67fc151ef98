// The one image entry point (by extension) and Windows bitmaps, read and written.
#include "toolkit/image.h"

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <cstring>

#include "frame/bufferedfile.h"
#include "core/exception.h"
#include "frame/fields.h"
#include "frame/packagemanager.h"

namespace {

// Turns 8-bit Windows bitmaps into surfaces, writes surfaces back out as bitmaps, and routes other
// image types to their own loaders. Loading picks a loader by extension; the bitmap path hands the
// loaded file bytes to the decoder, which checks the headers before creating the surface, then
// copies rows or unpacks RLE8. Malformed data raises an exception naming the file, while a surface
// that can't be created or locked gives false. Saving encodes the whole file in memory first, then
// writes it.
[[noreturn]] void Bad(const char* what, const char* name) {
    char text[400];
    std::snprintf(text, sizeof text, "%s: %s", what, name ? name : "");
    throw CGFXException(text, CGFXException::kGeneral);
}

// The file header and the two picture headers: the 40-byte one the game
// writes, and the 12-byte one of old files (16-bit sides).
struct CBmpFileHeader {
    uint8_t magic[2] = {'B', 'M'};
    uint32_t fileSize = 0;
    uint32_t reserved = 0;
    uint32_t pixelOffset = 0;
    // One field list serves both reading and writing, so the order and widths here are the file
    // layout: 2 + 4 + 4 + 4 = 14 bytes with no padding, whatever the struct's own layout is.
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.Bytes(h.magic, 2);
        v.U32(h.fileSize);
        v.U32(h.reserved);
        v.U32(h.pixelOffset);
    }
};
struct CBmpCoreHeader {
    uint32_t size = 12;
    uint16_t width = 0, height = 0;
    uint16_t planes = 1, bits = 8;
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.U32(h.size);
        v.U16(h.width);
        v.U16(h.height);
        v.U16(h.planes);
        v.U16(h.bits);
    }
};

// The RLE8 stream from `at`: writes only inside the surface and reads only
// inside the data. File row r is surface row r (top-down) or rows-1-r.
void DecodeRle8(CSurface& s, const uint8_t* data, size_t size, size_t at, bool bottomUp, const char* name) {
    const int rows = s.height;
    int x = 0, row = 0;
    auto need = [&](size_t n) {
        // `at` never exceeds `size`, because the caller checks the starting offset and each
        // advance follows a check; the unsigned subtraction therefore can't wrap.
        if (size - at < n) Bad("Bitmap data cut short", name);
    };
    auto rowPtr = [&]() { return s.Row(bottomUp ? rows - 1 - row : row); };
    // The last row filled to its end also ends the picture.
    while (row < rows && !(row == rows - 1 && x >= s.width)) {
        need(2);
        const uint8_t n = data[at], v = data[at + 1];
        at += 2;
        if (n) {
            // A run is clipped at the right edge and doesn't continue on the next row. With width
            // 10 and x at 8, a run of 5 writes 2 pixels and leaves x at 10.
            if (x < s.width) std::memset(rowPtr() + x, v, size_t(std::min(int(n), s.width - x)));
            x = std::min(x + n, s.width);
            continue;
        }
        if (v == 0) {  // end of line
            x = 0;
            ++row;
        } else if (v == 1) {  // end of bitmap
            break;
        } else if (v == 2) {  // delta: the skipped pixels keep their value
            need(2);
            x = std::min(x + data[at], s.width);
            // The row may now lie past the last one; the loop condition ends decoding before
            // rowPtr is used with it.
            row += data[at + 1];
            at += 2;
        } else {  // literal run, padded to 16 bits
            need(v);
            if (x < s.width) std::memcpy(rowPtr() + x, data + at, size_t(std::min(int(v), s.width - x)));
            x = std::min(x + v, s.width);
            at += v;
            // The pad byte is skipped only if present, so a stream ending right after an odd run
            // isn't rejected for it.
            if ((v & 1) && at < size) ++at;
        }
    }
}

}  // namespace

namespace bmp {

bool Decode(CSurface& s, const uint8_t* data, size_t size, const char* name, int creationFlags, int colourKey) {
    s.Release();
    // Enough for the file header and the short picture header only; the long header needs the
    // second size check below.
    if (!data || size < kFileHeader + 12) Bad("Not a bitmap (too short)", name);
    CDataReader r;
    r.OpenView(data, size);
    CBmpFileHeader file;
    ReadFields(r, file);
    CBmpCoreHeader core;
    ReadFields(r, core);  // its size field tells the two headers apart
    const bool info = core.size >= kInfoHeader;
    int64_t width = core.width, height = core.height;
    unsigned bits = core.bits;
    bool rle = false;
    if (info) {
        if (size < kHeader24) Bad("Not a bitmap (too short)", name);
        bmp::CInfoHeader header;
        // Read again from the start of the picture header, since the short layout read 16-bit
        // sides where this one has 32-bit values.
        ReadFieldsFrom(data + kFileHeader, kInfoHeader, header);
        width = header.width;
        height = header.height;
        bits = header.bits;
        rle = header.compression == 1;
    }
    // A file of another kind (text, another picture format) fails here too:
    // without a bitmap's signature it is named for what it is not.
    const bool signature = (file.magic[0] == 'B' || file.magic[0] == 'D') && file.magic[1] == 'M';
    // The signature matters only when the depth isn't 8: it chooses which error is reported. Data
    // with a depth of 8 passes without one.
    if (bits != 8 && !signature) Bad("Not a bitmap", name);
    // Pictures are palette indices; other depths would show as noise.
    if (bits != 8) {
        char what[80];
        std::snprintf(what, sizeof what, "Bitmap has %u bits per pixel, not 8", bits);
        Bad(what, name);
    }
    // A negative height marks rows stored top-down. The 64-bit type lets even the lowest 32-bit
    // height be negated without overflow.
    const bool bottomUp = height >= 0;
    const int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows == 0) Bad("Bitmap has no pixels", name);
    if (width > kMaxSide || rows > kMaxSide) Bad("Bitmap too large", name);
    // With the "DM" signature the stored pixel offset is ignored and pixels are taken to follow
    // the headers directly. The file's palette isn't read in either case; pixel values are kept as
    // indices.
    const size_t offset = (file.magic[0] == 'D' && file.magic[1] == 'M') ? kHeader24 : file.pixelOffset;
    if (offset > size) Bad("Bitmap pixel offset past the end of the file", name);
    // File rows are padded to a multiple of 4 bytes: a width of 5 takes 8.
    const size_t rowLength = size_t(width + 3) & ~size_t(3);
    // Dividing avoids a product that could overflow. RLE data is exempt because its length doesn't
    // follow from the dimensions; the decoder checks it as it reads.
    if (!rle && (size - offset) / rowLength < size_t(rows)) Bad("Bitmap data cut short", name);

    if (!s.Create(int(width), int(rows), kFormat8, creationFlags, colourKey)) return false;
    if (!s.Lock()) return false;
    try {
        if (rle) {
            DecodeRle8(s, data, size, offset, bottomUp, name);
        } else {
            // Row padding is copied too where the pitch has room for it, and dropped where it
            // hasn't.
            const size_t copy = std::min(rowLength, size_t(s.pitch));
            const uint8_t* from = data + offset;
            for (int r = 0; r < int(rows); ++r, from += rowLength)
                std::memcpy(s.Row(bottomUp ? int(rows) - 1 - r : r), from, copy);
        }
    } catch (...) {
        // A stream that fails midway must not leave the surface locked or half filled.
        s.Unlock();
        s.Release();
        throw;
    }
    s.Unlock();
    return true;
}

std::vector<uint8_t> Encode(const CSurface& s, const CPaletteEntry* palette) {
    std::vector<uint8_t> b;
    if (!s.HasPixels() || s.width <= 0 || s.height <= 0) return b;
    const bool eight = s.format == kFormat8;
    // The saved picture is as wide as the rounded row, so a surface 5 pixels wide becomes a file 8
    // wide. That also makes 24-bit rows a multiple of 4 bytes without further padding.
    const uint32_t rowLength = (uint32_t(s.width) + 3) & ~3u;
    const uint32_t rowBytes = eight ? rowLength : rowLength * 3;
    const uint32_t image = rowBytes * uint32_t(s.height);
    const uint32_t offset = eight ? kHeader8 : kHeader24;
    b.reserve(offset + image);
    CBmpFileHeader file;
    file.fileSize = offset + image;
    file.pixelOffset = offset;
    bmp::CInfoHeader info;
    info.width = int32_t(rowLength);
    info.height = s.height;
    info.bits = eight ? 8 : 24;
    info.imageSize = image;
    for (const std::vector<uint8_t>& h : {FieldBytes(file), FieldBytes(info)}) b.insert(b.end(), h.begin(), h.end());
    if (eight) {
        for (int i = 0; i < 256; ++i) {
            const CPaletteEntry e = palette ? palette[i] : CPaletteEntry{};
            b.push_back(e.blue);
            b.push_back(e.green);
            b.push_back(e.red);
            b.push_back(0);
        }
    }
    // Pixels past the row's own memory (a pitch shorter than the rounded
    // row) are written black rather than read from the next row.
    const int bpp = BytesPerPixel(s.format);
    const uint32_t inPitch = bpp > 0 ? uint32_t(s.pitch / bpp) : 0;
    // Written from the last row up, matching the positive height in the header.
    for (int y = s.height - 1; y >= 0; --y) {
        const uint8_t* p = s.Row(y);
        if (eight) {
            const uint32_t n = std::min(rowLength, uint32_t(s.pitch));
            b.insert(b.end(), p, p + n);
            b.resize(b.size() + (rowLength - n), 0);
            continue;
        }
        for (uint32_t x = 0; x < rowLength; ++x) {
            uint8_t blue = 0, green = 0, red = 0;
            if (x < inPitch) {
                const uint8_t* q = p + size_t(x) * size_t(bpp);
                const uint32_t v = bpp == 2 ? uint32_t(q[0] | q[1] << 8) : 0;
                switch (s.format) {
                case kFormat565:
                    // The missing low bits are filled with ones, so 31 becomes 255 but 0 becomes
                    // 7, or 3 for the six-bit green.
                    blue = uint8_t((v & 31) << 3 | 7);
                    green = uint8_t(((v >> 5) & 63) << 2 | 3);
                    red = uint8_t((v >> 11) << 3 | 7);
                    break;
                case kFormat555:
                case kFormat1555:
                    blue = uint8_t((v & 31) << 3 | 7);
                    green = uint8_t(((v >> 5) & 31) << 3 | 7);
                    red = uint8_t(((v >> 10) & 31) << 3 | 7);
                    break;
                case kFormat4444:
                    // Multiplying by 17 repeats the four bits: 15 gives 255, 8 gives 136 and 0
                    // stays 0. The top four bits are dropped.
                    blue = uint8_t((v & 15) * 17);
                    green = uint8_t(((v >> 4) & 15) * 17);
                    red = uint8_t(((v >> 8) & 15) * 17);
                    break;
                default:  // 24 and 32: blue, green, red in memory order
                    blue = q[0];
                    green = q[1];
                    red = q[2];
                    break;
                }
            }
            b.push_back(blue);
            b.push_back(green);
            b.push_back(red);
        }
    }
    return b;
}

}  // namespace bmp

bool CSurface::LoadImage(const char* path, int creationFlags, int key) {
    if (!path || !PackageFileExists(path)) {
        // A caller that ignores the result still has a 1 by 1 surface to work with.
        Create(1, 1, kFormat8, 0, -1);
        return false;
    }
    const size_t n = std::strlen(path);
    char ext[5] = {};
    // Exactly the last four characters are compared, so a name ending in ".jpeg" yields "JPEG" and
    // matches nothing. Shorter names leave this empty. An unmatched extension returns false
    // without touching the surface.
    if (n >= 4)
        for (int i = 0; i < 4; ++i) ext[i] = char(std::toupper(static_cast<unsigned char>(path[n - 4 + i])));
    if (std::strcmp(ext, ".BMP") == 0) return LoadBmp(path, creationFlags, key);
    if (std::strcmp(ext, ".JPG") == 0) return LoadJpeg(path, creationFlags, key);
    if (std::strcmp(ext, ".GIF") == 0) return LoadGif(path, creationFlags, key);
    if (std::strcmp(ext, ".PGF") == 0) return LoadPgf(path, creationFlags, key);
    if (std::strcmp(ext, ".AVI") == 0 || std::strcmp(ext, ".MPG") == 0) return LoadVideo(path, creationFlags, key);
    return false;
}

bool CSurface::LoadBmp(const char* path, int creationFlags, int key) {
    CLoadedFile file;
    file.Open(path);
    // The file's bytes are needed only during this call, as the pixels are copied into the
    // surface.
    return bmp::Decode(*this, file.data, file.size, path, creationFlags, key);
}

bool CSurface::SaveBmp(const char* path) const {
    if (!HasPixels()) return false;
    // Eight-bit surfaces are saved with the current global palette, because the surface's pixels
    // are only indices.
    const std::vector<uint8_t> bytes = bmp::Encode(*this, g_palette.entries);
    // A file that cannot be written is a failed save, not an error screen.
    try {
        CBufferedFile file(path, 5);
        file.Write(bytes.data(), uint32_t(bytes.size()));
        file.Flush();
    } catch (const CGFXException& e) {
        // Running out of memory is passed on, unlike other file errors, which become false.
        if (e.code == CGFXException::kOutOfMemory) throw;
        return false;
    }
    return true;
}

bool LoadEdgeSource(const char* path, CSurface& out) { return out.LoadImage(path); }
