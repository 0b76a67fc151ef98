// The bitmap font files: reading with every offset checked, and writing
// (the demo data and the round-trip checks use the writer).
#include "toolkit/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/bytes.h"
#include "core/exception.h"
#include "core/memory.h"
#include "frame/packagemanager.h"

namespace {

[[noreturn]] void Damaged(const char* name, const char* why) {
    char text[400];
    std::snprintf(text, sizeof text, "The font file %s is damaged (%s).", name ? name : "", why);
    throw CGFXException(text, CGFXException::kGeneral);
}

constexpr uint16_t kVersion2 = 0x200;

}  // namespace

void CFontEntry::FreeBits() {
    MemFreeFun(bits);
    bits = nullptr;
    bitsSize = 0;
}

void CFontEntry::LoadFnt(const char* path) {
    CLoadedFile file;
    file.Open(path);
    ParseFnt(file.data, file.size, path);
}

void CFontEntry::ParseFnt(const uint8_t* data, size_t size, const char* name) {
    using le::Get16;
    using le::Get32;
    if (!data || size < fnt::kCharTable) Damaged(name, "too short");
    const unsigned rows = Get16(data + fnt::kPixelHeight);
    if (rows == 0 || rows > 255) Damaged(name, "glyph height");
    const unsigned first = data[fnt::kFirstChar], last = data[fnt::kLastChar];
    if (last < first) Damaged(name, "character range");
    const size_t codes = last - first + 1;
    if ((size - fnt::kCharTable) / 4 < codes) Damaged(name, "character table cut short");
    const uint32_t bitsOffset = Get32(data + fnt::kBitsOffset);
    if (bitsOffset > size) Damaged(name, "glyph bits past the end");

    // Everything is checked before the entry changes.
    uint8_t newAdvance[256] = {};
    uint16_t newOffset[256] = {};
    size_t columns = 0;
    for (size_t i = 0; i < codes; ++i) {
        const uint8_t* t = data + fnt::kCharTable + 4 * i;
        const unsigned width = Get16(t), at = Get16(t + 2);
        if (width > 255) Damaged(name, "glyph width");
        if (at < bitsOffset) Damaged(name, "glyph before the glyph bits");
        newAdvance[first + i] = uint8_t(width);
        newOffset[first + i] = uint16_t(at - bitsOffset);
        columns += (width + 7) / 8;
    }
    const size_t total = rows * columns;
    if (total > size - bitsOffset) Damaged(name, "glyph bits cut short");
    for (size_t i = 0; i < codes; ++i) {
        const unsigned code = unsigned(first + i);
        const size_t need = size_t(newOffset[code]) + size_t((newAdvance[code] + 7) / 8) * rows;
        if (need > total) Damaged(name, "glyph outside the glyph bits");
    }

    uint8_t* copy = static_cast<uint8_t*>(MemAllocFun(total));
    if (total) std::memcpy(copy, data + bitsOffset, total);
    FreeBits();
    bits = copy;
    bitsSize = uint32_t(total);
    height = uint8_t(rows);
    ascent = uint8_t(Get16(data + fnt::kAscent));
    internalLeading = Get16(data + fnt::kInternalLeading);
    externalLeading = Get16(data + fnt::kExternalLeading);
    std::memcpy(advance, newAdvance, sizeof advance);
    std::memcpy(glyphOffset, newOffset, sizeof glyphOffset);
    firstChar = uint8_t(first);
    lastChar = uint8_t(last);
}

std::vector<uint8_t> EncodeFnt(const CFontEntry& f, const char* faceName) {
    using le::Put16;
    using le::Put32;
    const unsigned first = f.firstChar, last = std::max(f.firstChar, f.lastChar);
    const size_t codes = last - first + 1;
    // The table ends with one entry past the last character, as the layout has it.
    const uint32_t bitsOffset = uint32_t(fnt::kCharTable + 4 * (codes + 1));
    std::vector<uint8_t> out(bitsOffset, 0);
    uint8_t* h = out.data();
    Put16(h + 0, kVersion2);
    std::snprintf(reinterpret_cast<char*>(h + 6), 60, "Vardolin 98 bitmap font");
    h[66] = 0;  // raster
    Put16(h + 68, f.height);
    Put16(h + 70, 96);
    Put16(h + 72, 96);
    Put16(h + fnt::kAscent, f.ascent);
    Put16(h + fnt::kInternalLeading, f.internalLeading);
    Put16(h + fnt::kExternalLeading, f.externalLeading);
    Put16(h + 83, 400);  // weight
    h[85] = 0;           // ANSI character set
    Put16(h + fnt::kPixelHeight, f.height);
    h[90] = 1;  // variable pitch
    unsigned widest = 0, sum = 0, counted = 0;
    for (unsigned c = first; c <= last; ++c) {
        widest = std::max<unsigned>(widest, f.advance[c]);
        if (f.advance[c]) {
            sum += f.advance[c];
            ++counted;
        }
    }
    Put16(h + 91, counted ? sum / counted : 0);
    Put16(h + 93, widest);
    h[fnt::kFirstChar] = uint8_t(first);
    h[fnt::kLastChar] = uint8_t(last);
    h[97] = ' ' >= first && ' ' <= last ? uint8_t(' ' - first) : 0;  // default character
    h[98] = h[97];                                                   // break character
    Put32(h + fnt::kBitsOffset, bitsOffset);
    for (size_t i = 0; i <= codes; ++i) {
        const unsigned code = unsigned(first + i);
        const bool real = i < codes;
        const uint32_t at = bitsOffset + (real ? f.glyphOffset[code] : 0);
        if (at > 0xFFFF) return {};
        Put16(h + fnt::kCharTable + 4 * i, real ? f.advance[code] : 0);
        Put16(h + fnt::kCharTable + 4 * i + 2, at);
    }
    if (f.bitsSize) out.insert(out.end(), f.bits, f.bits + f.bitsSize);
    // The face name follows the glyphs, so the glyph offsets stay small.
    Put32(out.data() + 105, uint32_t(out.size()));
    const char* face = faceName ? faceName : "";
    out.insert(out.end(), face, face + std::strlen(face) + 1);
    Put32(out.data() + 2, uint32_t(out.size()));
    return out;
}
