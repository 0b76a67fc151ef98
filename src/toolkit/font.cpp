// The bitmap font files: reading with every offset checked, and writing
// (the demo data and the round-trip checks use the writer).
#include "toolkit/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/exception.h"
#include "core/memory.h"
#include "frame/fields.h"
#include "frame/packagemanager.h"

namespace {

// Does not return, so the code after each check can rely on the value checked. A long name is cut
// to fit the buffer.
[[noreturn]] void Damaged(const char* name, const char* why) {
    char text[400];
    std::snprintf(text, sizeof text, "The font file %s is damaged (%s).", name ? name : "", why);
    throw CGFXException(text, CGFXException::kGeneral);
}

constexpr uint16_t kVersion2 = 0x200;

// The file's header, fnt::kCharTable bytes; the character table follows.
struct CFntHeader {
    // The defaults are what EncodeFnt writes for fields it does not set; ParseFnt reads over them.
    uint16_t version = kVersion2;
    uint32_t size = 0;
    char copyright[60] = {};
    uint16_t type = 0;  // raster
    uint16_t points = 0, verticalRes = 0, horizontalRes = 0;
    uint16_t ascent = 0, internalLeading = 0, externalLeading = 0;
    uint8_t italic = 0, underline = 0, strikeOut = 0;
    uint16_t weight = 0;
    uint8_t charSet = 0;
    uint16_t pixelWidth = 0, pixelHeight = 0;
    uint8_t pitchAndFamily = 0;
    uint16_t averageWidth = 0, maximumWidth = 0;
    uint8_t firstChar = 0, lastChar = 0, defaultChar = 0, breakChar = 0;
    uint16_t widthBytes = 0;
    uint32_t device = 0, face = 0, bitsPointer = 0, bitsOffset = 0;
    uint8_t reserved = 0;
    // The order of these calls is the file layout and adds up to 118 bytes, fnt::kCharTable.
    // Moving one would shift every field after it, for reading and writing alike.
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.U16(h.version);
        v.U32(h.size);
        v.Bytes(h.copyright, sizeof h.copyright);
        v.U16(h.type);
        v.U16(h.points);
        v.U16(h.verticalRes);
        v.U16(h.horizontalRes);
        v.U16(h.ascent);
        v.U16(h.internalLeading);
        v.U16(h.externalLeading);
        v.U8(h.italic);
        v.U8(h.underline);
        v.U8(h.strikeOut);
        v.U16(h.weight);
        v.U8(h.charSet);
        v.U16(h.pixelWidth);
        v.U16(h.pixelHeight);
        v.U8(h.pitchAndFamily);
        v.U16(h.averageWidth);
        v.U16(h.maximumWidth);
        v.U8(h.firstChar);
        v.U8(h.lastChar);
        v.U8(h.defaultChar);
        v.U8(h.breakChar);
        v.U16(h.widthBytes);
        v.U32(h.device);
        v.U32(h.face);
        v.U32(h.bitsPointer);
        v.U32(h.bitsOffset);
        v.U8(h.reserved);
    }
};
// One character: its width and where its glyph bits start in the file.
struct CFntChar {
    uint16_t width = 0, offset = 0;
    template <class V, class Self> static void Fields(V& v, Self& c) {
        v.U16(c.width);
        v.U16(c.offset);
    }
};

}  // namespace

void CFontEntry::FreeBits() {
    MemFreeFun(bits);
    bits = nullptr;
    bitsSize = 0;
}

// ParseFnt makes its own copy of the glyph bits, so the entry does not need the loaded file
// afterwards.
void CFontEntry::LoadFnt(const char* path) {
    CLoadedFile file;
    file.Open(path);
    ParseFnt(file.data, file.size, path);
}

// Works in two stages: it checks the header, table and glyph ranges into local arrays, then
// replaces the entry. A throw from a check therefore leaves the old font whole.
void CFontEntry::ParseFnt(const uint8_t* data, size_t size, const char* name) {
    if (!data || size < fnt::kCharTable) Damaged(name, "too short");
    CFntHeader header;
    ReadFieldsFrom(data, fnt::kCharTable, header);
    const unsigned rows = header.pixelHeight;
    // The height is kept in a byte, and a glyph needs at least one row.
    if (rows == 0 || rows > 255) Damaged(name, "glyph height");
    const unsigned first = header.firstChar, last = header.lastChar;
    if (last < first) Damaged(name, "character range");
    const size_t codes = last - first + 1;
    // Dividing the bytes left avoids multiplying a count from the file. Characters 32 to 126 are
    // 95 codes and need 380 bytes of table.
    if ((size - fnt::kCharTable) / 4 < codes) Damaged(name, "character table cut short");
    const uint32_t bitsOffset = header.bitsOffset;
    if (bitsOffset > size) Damaged(name, "glyph bits past the end");

    // Everything is checked before the entry changes.
    uint8_t newAdvance[256] = {};
    uint16_t newOffset[256] = {};
    size_t columns = 0;
    CDataReader table;
    table.OpenView(data + fnt::kCharTable, 4 * codes);
    for (size_t i = 0; i < codes; ++i) {
        CFntChar c;
        ReadFields(table, c);
        const unsigned width = c.width, at = c.offset;
        if (width > 255) Damaged(name, "glyph width");
        // Offsets in the file count from its start, those in the entry from the first glyph byte.
        // With the bits at 502, a glyph at 520 is stored as 18; a smaller offset than 502 would
        // wrap.
        if (at < bitsOffset) Damaged(name, "glyph before the glyph bits");
        newAdvance[first + i] = uint8_t(width);
        newOffset[first + i] = uint16_t(at - bitsOffset);
        // Widths round up to whole byte columns: 9 pixels take 2, and a width of 0 takes none.
        columns += (width + 7) / 8;
    }
    const size_t total = rows * columns;
    if (total > size - bitsOffset) Damaged(name, "glyph bits cut short");
    // Needs a second pass, because the total is known only once all the widths have been added up.
    for (size_t i = 0; i < codes; ++i) {
        const unsigned code = unsigned(first + i);
        const size_t need = size_t(newOffset[code]) + size_t((newAdvance[code] + 7) / 8) * rows;
        if (need > total) Damaged(name, "glyph outside the glyph bits");
    }

    uint8_t* copy = static_cast<uint8_t*>(MemAllocFun(total));
    if (total) std::memcpy(copy, data + bitsOffset, total);
    // The old bits go only after the new copy is filled; bits, sizes and offsets are then replaced
    // together, since the offsets mean nothing with other bits.
    FreeBits();
    bits = copy;
    bitsSize = uint32_t(total);
    height = uint8_t(rows);
    ascent = uint8_t(header.ascent);
    internalLeading = header.internalLeading;
    externalLeading = header.externalLeading;
    std::memcpy(advance, newAdvance, sizeof advance);
    std::memcpy(glyphOffset, newOffset, sizeof glyphOffset);
    firstChar = uint8_t(first);
    lastChar = uint8_t(last);
}

// Lays the file out as header, character table, glyph bits and face name. The offsets are worked
// out first, so the writes at the end must keep that order.
std::vector<uint8_t> EncodeFnt(const CFontEntry& f, const char* faceName) {
    // A last character below the first is raised to it, so the table has at least one code.
    const unsigned first = f.firstChar, last = std::max(f.firstChar, f.lastChar);
    const size_t codes = last - first + 1;
    // The table ends with one entry past the last character, as the layout has it.
    const uint32_t bitsOffset = uint32_t(fnt::kCharTable + 4 * (codes + 1));
    const char* face = faceName ? faceName : "";
    const size_t faceBytes = std::strlen(face) + 1;
    CFntHeader h;
    std::snprintf(h.copyright, sizeof h.copyright, "Vardolin 98 bitmap font");
    h.points = f.height;
    h.verticalRes = h.horizontalRes = 96;
    h.ascent = f.ascent;
    h.internalLeading = f.internalLeading;
    h.externalLeading = f.externalLeading;
    h.weight = 400;
    h.charSet = 0;  // ANSI
    h.pixelHeight = f.height;
    h.pitchAndFamily = 1;  // variable pitch
    unsigned widest = 0, sum = 0, counted = 0;
    // The counter is wider than a byte, so the loop also ends when last is 255.
    for (unsigned c = first; c <= last; ++c) {
        widest = std::max<unsigned>(widest, f.advance[c]);
        // Codes without a glyph do not pull the average down: advances of 0, 6 and 10 average 8.
        if (f.advance[c]) {
            sum += f.advance[c];
            ++counted;
        }
    }
    h.averageWidth = uint16_t(counted ? sum / counted : 0);
    h.maximumWidth = uint16_t(widest);
    h.firstChar = uint8_t(first);
    h.lastChar = uint8_t(last);
    // Stored relative to the first character: with first = 30, the space (32) becomes 2. Without a
    // space in the range it is 0, the first character.
    h.defaultChar = ' ' >= first && ' ' <= last ? uint8_t(' ' - first) : 0;
    h.breakChar = h.defaultChar;
    h.bitsOffset = bitsOffset;
    // The face name follows the glyphs, so the glyph offsets stay small.
    h.face = bitsOffset + f.bitsSize;
    h.size = uint32_t(h.face + faceBytes);
    CDataWriter w;
    w.OpenMemory();
    WriteFields(w, h);
    // The extra pass writes the closing entry with width 0. Testing real first keeps it from
    // indexing element 256 when last is 255.
    for (size_t i = 0; i <= codes; ++i) {
        const unsigned code = unsigned(first + i);
        const bool real = i < codes;
        const uint32_t at = bitsOffset + (real ? f.glyphOffset[code] : 0);
        // The table has only 16 bits for an offset from the file's start; an empty result is
        // better than a wrapped offset.
        if (at > 0xFFFF) return {};
        WriteFields(w, CFntChar{uint16_t(real ? f.advance[code] : 0), uint16_t(at)});
    }
    if (f.bitsSize) w.WriteBytes(f.bits, f.bitsSize);
    // faceBytes includes the closing zero, which ends the name in the file.
    w.WriteBytes(face, faceBytes);
    return w.TakeBuffer();
}
