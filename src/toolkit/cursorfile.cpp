// Pointer cursor files (.CUR): the first image read into a picture, and a
// picture written back as one.
#include "toolkit/cursorfile.h"

#include "frame/fields.h"
#include "toolkit/image.h"

namespace tk {

namespace {

// Both directions share the field lists of the directory structs, so the layout is written down
// once. DecodeCursorFile checks the directory, the info header and the total size in that order,
// each before the reads that depend on it, then builds top-down ARGB pixels. EncodeCursorFile
// writes the 32-bit form of the same layout: directory, header, colour rows, mask rows.
constexpr size_t kDirHeader = 6;
constexpr size_t kDirEntry = 16;
constexpr size_t kInfoHeader = bmp::kInfoHeader;

// Bytes in a row, padded to a multiple of 4: 10 pixels of 24 bits take 30 bytes and give 32, 33
// pixels of 1 bit give 8.
size_t Stride(int width, int bits) { return ((size_t(width) * size_t(bits) + 31) / 32) * 4; }

// The directory: its header and the first entry.
struct CCursorEntry {
    uint8_t width = 0, height = 0;  // 0 for 256
    uint8_t colours = 0, reserved = 0;
    uint16_t hotX = 0, hotY = 0;
    uint32_t length = 0, offset = 0;  // of the image
    // Order and widths here are the file layout and must add up to kDirEntry: four bytes, two
    // 16-bit and two 32-bit fields make 16.
    template <class V, class Self> static void Fields(V& v, Self& e) {
        v.U8(e.width);
        v.U8(e.height);
        v.U8(e.colours);
        v.U8(e.reserved);
        v.U16(e.hotX);
        v.U16(e.hotY);
        v.U32(e.length);
        v.U32(e.offset);
    }
};
// The defaults are what EncodeCursorFile writes, which sets only fields of the first entry.
struct CCursorDirectory {
    uint16_t reserved = 0;
    uint16_t type = 2;  // a cursor
    uint16_t count = 1;
    CCursorEntry first;
    template <class V, class Self> static void Fields(V& v, Self& d) {
        v.U16(d.reserved);
        v.U16(d.type);
        v.U16(d.count);
        v.Record(d.first);
    }
};

}  // namespace

bool DecodeCursorFile(const uint8_t* data, size_t size, plat::CursorImage& out) {
    if (!data || size < kDirHeader + kDirEntry) return false;
    CCursorDirectory dir;
    ReadFieldsFrom(data, kDirHeader + kDirEntry, dir);
    if (dir.reserved != 0 || dir.type != 2 || dir.count == 0) return false;
    const int hotX = dir.first.hotX, hotY = dir.first.hotY;
    const uint32_t length = dir.first.length, offset = dir.first.offset;
    // The subtraction cannot wrap once offset is known to be within size, whereas offset + length
    // could.
    if (offset > size || length > size - offset || length < kInfoHeader) return false;
    const uint8_t* b = data + offset;
    bmp::CInfoHeader info;
    ReadFieldsFrom(b, kInfoHeader, info);
    const uint32_t headerSize = info.size;
    if (headerSize < kInfoHeader || headerSize > length) return false;
    const int32_t width = info.width, doubled = info.height;
    const int bits = info.bits;
    const uint32_t compression = info.compression, used = info.coloursUsed;
    // The height counts the colour rows and the mask rows.
    if (width < 1 || width > 256 || doubled < 2 || doubled > 512 || doubled % 2) return false;
    if (compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    const int height = doubled / 2;
    size_t colours = 0;
    if (bits <= 8) {
        // A count of 0 means a full table, 256 entries at 8 bits. Pictures of 24 and 32 bits have
        // no table here.
        colours = used ? used : (size_t(1) << bits);
        if (colours > (size_t(1) << bits)) return false;
    }
    const size_t table = headerSize, pixels = table + 4 * colours;
    const size_t xorStride = Stride(width, bits), andStride = Stride(width, 1);
    // For 32 x 32 at 4 bits with a 40-byte header and 16 colours: 40 + 64 + 16 * 32 + 4 * 32 = 744
    // bytes. The pixel loops rely on this check and test no bounds themselves.
    const size_t need = pixels + xorStride * size_t(height) + andStride * size_t(height);
    if (need > length) return false;

    // Built aside so that out stays unchanged if a bad colour index ends the loop early.
    plat::CursorImage img;
    img.width = width;
    img.height = height;
    // A hot spot outside the picture moves to its last column or row: 40 in a width of 32 becomes
    // 31.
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
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 4 gives byte 2 with
                // shift 4, and x = 5 the same byte with shift 0.
                const unsigned shift = 8 - unsigned(bits) * (unsigned(x) % perByte + 1);
                const unsigned index = (byte >> shift) & ((1u << bits) - 1);
                // The table may be shorter than the index range: with 10 colours at 4 bits, index
                // 12 would read pixel data as a colour.
                if (index >= colours) return false;
                const uint8_t* c = b + table + 4 * size_t(index);
                rgb = uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
            }
            const bool clear = (mask[x / 8] >> (7 - x % 8)) & 1;
            if (bits != 32 && clear) alpha = 0;
            img.argb[size_t(y) * size_t(width) + size_t(x)] = alpha << 24 | rgb;
        }
    }
    // Known only after the last row, since a single pixel with alpha makes the whole picture keep
    // its own.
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

std::vector<uint8_t> EncodeCursorFile(const plat::CursorImage& img) {
    std::vector<uint8_t> out;
    const int w = img.width, h = img.height;
    if (w < 1 || w > 256 || h < 1 || h > 256 || img.argb.size() != size_t(w) * size_t(h)) return out;
    const size_t xorStride = Stride(w, 32), andStride = Stride(w, 1);
    CCursorDirectory dir;
    dir.first.width = uint8_t(w == 256 ? 0 : w);
    dir.first.height = uint8_t(h == 256 ? 0 : h);
    dir.first.hotX = uint16_t(img.hotX);
    dir.first.hotY = uint16_t(img.hotY);
    // Counts everything after the directory; 32-bit pixels need no colour table. A 32 x 32 picture
    // gives 40 + (128 + 4) * 32 = 4264.
    dir.first.length = uint32_t(kInfoHeader + (xorStride + andStride) * size_t(h));
    dir.first.offset = uint32_t(kDirHeader + kDirEntry);
    bmp::CInfoHeader info;
    info.width = w;
    // Doubled to count the mask rows too; DecodeCursorFile halves it again.
    info.height = 2 * h;
    info.bits = 32;
    info.imageSize = uint32_t((xorStride + andStride) * size_t(h));
    CDataWriter writer;
    writer.OpenMemory();
    WriteFields(writer, dir);
    WriteFields(writer, info);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) writer.U32(img.argb[size_t(y) * size_t(w) + size_t(x)]);
    // The mask rows are appended to the taken buffer, so all colour rows must be written by now.
    out = writer.TakeBuffer();
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(andStride, 0);
        // Only alpha 0 sets a mask bit; faint pixels stay unmasked. A fully transparent picture
        // therefore survives decoding, where the mask takes over. For x = 10 the bit is 0x20 of
        // byte 1.
        for (int x = 0; x < w; ++x)
            if ((img.argb[size_t(y) * size_t(w) + size_t(x)] >> 24) == 0) row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace tk
