/*
 * Converts between the bytes of a cursor file and a CursorImage of top-down ARGB pixels. Decoding
 * checks the directory, the bitmap header and the total size before it touches a pixel, then
 * merges the colour rows with the 1-bit transparency mask. Encoding writes a single 32-bit picture
 * with a matching mask, in a layout the decoder accepts.
 */
#include "platform/cursor.h"

#include "core/bytes.h"

namespace plat {

namespace {

constexpr size_t kDirHeader = 6;
constexpr size_t kDirEntry = 16;
constexpr size_t kInfoHeader = 40;

// Bytes in a row once padded to a multiple of four: 33 pixels at 1 bit take 8 bytes, 3 pixels at
// 24 bits take 12.
size_t Stride(int width, int bits) { return ((size_t(width) * size_t(bits) + 31) / 32) * 4; }

}  // namespace

// Decodes the first directory entry and ignores further ones. On false, out is left untouched,
// because the picture is built in a local and moved over at the end.
bool DecodeCursorFile(const uint8_t* data, size_t size, CursorImage& out) {
    using le::Get16;
    using le::Get32;
    if (!data || size < kDirHeader + kDirEntry) return false;
    if (Get16(data) != 0 || Get16(data + 2) != 2 || Get16(data + 4) == 0) return false;
    const uint8_t* e = data + kDirHeader;
    const int hotX = Get16(e + 4), hotY = Get16(e + 6);
    const uint32_t length = Get32(e + 8), offset = Get32(e + 12);
    // Comparing length with size - offset, after offset is known to fit, avoids a 32-bit sum of
    // the two that could wrap.
    if (offset > size || length > size - offset || length < kInfoHeader) return false;
    const uint8_t* b = data + offset;
    const uint32_t headerSize = Get32(b);
    if (headerSize < kInfoHeader || headerSize > length) return false;
    const int32_t width = int32_t(Get32(b + 4)), doubled = int32_t(Get32(b + 8));
    const int bits = Get16(b + 14);
    const uint32_t compression = Get32(b + 16), used = Get32(b + 32);
    // The height counts the colour rows and the mask rows.
    if (width < 1 || width > 256 || doubled < 2 || doubled > 512 || doubled % 2) return false;
    if (compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    const int height = doubled / 2;
    size_t colours = 0;
    if (bits <= 8) {
        // A count of 0 means the full table, 16 colours at 4 bits; above 8 bits there is no table
        // to skip.
        colours = used ? used : (size_t(1) << bits);
        if (colours > (size_t(1) << bits)) return false;
    }
    // Offsets from here on count from the bitmap header, not from the start of the file; a table
    // entry takes 4 bytes.
    const size_t table = headerSize, pixels = table + 4 * colours;
    const size_t xorStride = Stride(width, bits), andStride = Stride(width, 1);
    const size_t need = pixels + xorStride * size_t(height) + andStride * size_t(height);
    // A 32 x 32 picture at 4 bits with a full table needs 40 + 64 + 512 + 128 = 744 bytes. The row
    // and mask reads below rely on this check.
    if (need > length) return false;

    CursorImage img;
    img.width = width;
    img.height = height;
    // A hot spot outside the picture is pulled to its last column or row rather than failing the
    // file.
    img.hotX = hotX < width ? hotX : width - 1;
    img.hotY = hotY < height ? hotY : height - 1;
    img.argb.assign(size_t(width) * size_t(height), 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, colour rows first, then the mask.
        const uint8_t* row = b + pixels + xorStride * size_t(height - 1 - y);
        const uint8_t* mask = b + pixels + xorStride * size_t(height) + andStride * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = 0, alpha = 0xFF;
            if (bits == 32) {
                const uint8_t* p = row + 4 * size_t(x);
                rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
                alpha = p[3];
                if (alpha) anyAlpha = true;
            } else if (bits == 24) {
                const uint8_t* p = row + 3 * size_t(x);
                rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            } else {
                const unsigned perByte = 8 / unsigned(bits);
                const unsigned byte = row[size_t(x) / perByte];
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const unsigned shift = 8 - unsigned(bits) * (unsigned(x) % perByte + 1);
                const unsigned index = (byte >> shift) & ((1u << bits) - 1);
                // The table may be shorter than the bit depth allows, so an index can point past
                // it into pixel data.
                if (index >= colours) return false;
                const uint8_t* c = b + table + 4 * size_t(index);
                rgb = uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
            }
            const bool clear = (mask[x / 8] >> (7 - x % 8)) & 1;
            // At 32 bits the mask has to wait: only after the last pixel is it known whether the
            // picture carries alpha of its own.
            if (bits != 32 && clear) alpha = 0;
            img.argb[size_t(y) * size_t(width) + size_t(x)] = alpha << 24 | rgb;
        }
    }
    if (bits == 32 && !anyAlpha) {
        // A 32-bit picture without alpha takes its transparency from the mask.
        for (int y = 0; y < height; ++y) {
            const uint8_t* mask = b + pixels + xorStride * size_t(height) + andStride * size_t(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                uint32_t& p = img.argb[size_t(y) * size_t(width) + size_t(x)];
                const bool clear = (mask[x / 8] >> (7 - x % 8)) & 1;
                p = (clear ? 0u : 0xFF000000u) | (p & 0xFFFFFF);
            }
        }
    }
    out = std::move(img);
    return true;
}

// Returns an empty vector when a side is outside 1..256 or the pixel count does not match the
// sides.
std::vector<uint8_t> EncodeCursorFile(const CursorImage& img) {
    using le::Put16;
    using le::Put32;
    std::vector<uint8_t> out;
    const int w = img.width, h = img.height;
    if (w < 1 || w > 256 || h < 1 || h > 256 || img.argb.size() != size_t(w) * size_t(h)) return out;
    const size_t xorStride = Stride(w, 32), andStride = Stride(w, 1);
    // For 32 x 32 this is 40 + (128 + 4) * 32 = 4264 bytes; the directory entry needs it before
    // the body is written.
    const uint32_t bodySize = uint32_t(kInfoHeader + (xorStride + andStride) * size_t(h));
    Put16(out, 0);
    Put16(out, 2);  // a cursor
    Put16(out, 1);
    // The size fields are single bytes, so 256 is written as 0.
    out.push_back(uint8_t(w == 256 ? 0 : w));
    out.push_back(uint8_t(h == 256 ? 0 : h));
    out.push_back(0);
    out.push_back(0);
    Put16(out, uint32_t(img.hotX));
    Put16(out, uint32_t(img.hotY));
    Put32(out, bodySize);
    Put32(out, uint32_t(kDirHeader + kDirEntry));
    Put32(out, kInfoHeader);
    Put32(out, uint32_t(w));
    // The height covers colour and mask rows together; DecodeCursorFile halves it again.
    Put32(out, uint32_t(2 * h));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, uint32_t((xorStride + andStride) * size_t(h)));
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) Put32(out, img.argb[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFFFu);
    for (int y = h - 1; y >= 0; --y) {
        // Only an alpha of exactly 0 sets a mask bit. A picture that is transparent throughout
        // therefore survives decoding: with no alpha found, the decoder falls back on this mask.
        std::vector<uint8_t> row(andStride, 0);
        for (int x = 0; x < w; ++x)
            if ((img.argb[size_t(y) * size_t(w) + size_t(x)] >> 24) == 0) row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace plat
