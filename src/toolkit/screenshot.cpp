/*
 * Builds a complete 8-bit BMP in memory, headers, colour table and then pixels, and hands it to
 * the game file layer in one write. The order of the Put calls is the file layout.
 */
#include "toolkit/screenshot.h"

#include <vector>

#include "toolkit/gamefiles.h"

namespace {
// Low byte first, as BMP requires: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
}  // namespace

// The palette must hold 256 entries; all are read.
bool SaveBmp8(const CSurface& picture, const CPaletteEntry* palette, const char* gamePath) {
    if (!picture.HasPixels() || picture.format != kFormat8 || picture.width <= 0 || picture.height <= 0)
        return false;
    // BMP rows are padded to a multiple of 4 bytes: a width of 10 takes 12.
    const uint32_t row = (uint32_t(picture.width) + 3) & ~3u;
    const uint32_t bits = row * uint32_t(picture.height);
    const uint32_t offset = 14 + 40 + 1024;
    std::vector<uint8_t> b;
    b.reserve(offset + bits);
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + bits);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, uint32_t(picture.width));
    Put32(b, uint32_t(picture.height));
    Put16(b, 1);
    Put16(b, 8);
    Put32(b, 0);  // no compression
    Put32(b, bits);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 256);
    Put32(b, 0);
    for (int i = 0; i < 256; ++i) {
        b.push_back(palette[i].blue);
        b.push_back(palette[i].green);
        b.push_back(palette[i].red);
        b.push_back(0);
    }
    // A positive height in the header means the bottom row comes first.
    for (int y = picture.height - 1; y >= 0; --y) {
        const uint8_t* p = picture.Row(y);
        b.insert(b.end(), p, p + picture.width);
        b.resize(b.size() + (row - uint32_t(picture.width)), 0);
    }
    return tk::WriteGameFile(gamePath, b.data(), b.size());
}
