#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A bitmap font of the Windows 2.0 raster font file layout. Glyphs are 1-bit,
// stored column by column: each glyph is ceil(width / 8) byte columns of
// `height` bytes (top row first), bit 7 the leftmost pixel.
struct CFontEntry {
    char name[32];              // upper-cased file name without its extension
    uint8_t height;
    uint8_t ascent;
    uint8_t advance[256];       // 0 for codes the file lacks
    uint16_t externalLeading;
    uint16_t internalLeading;
    uint16_t glyphOffset[256];  // into bits; 0 for codes the file lacks
    uint8_t* bits;              // owned (MemAllocFun)
    // What the checks and the writer need beyond the record.
    uint32_t bitsSize;
    uint8_t firstChar;
    uint8_t lastChar;

    // Reads "WinFonts\NAME.FNT" through the package files: a missing file
    // throws kFileNotFound, a damaged one kGeneral naming it.
    void LoadFnt(const char* path);
    // The same from the file's bytes; name is used in the error text. Every
    // offset and size is checked against the file before anything is kept.
    void ParseFnt(const uint8_t* data, size_t size, const char* name);
    void FreeBits();
};

// The file's bytes for a font (faceName goes into the face field). Empty
// when the glyph offsets do not fit the layout's 16-bit fields.
std::vector<uint8_t> EncodeFnt(const CFontEntry& font, const char* faceName);

// Offsets of the header fields that the reader takes.
namespace fnt {
constexpr size_t kAscent = 74;
constexpr size_t kInternalLeading = 76;
constexpr size_t kExternalLeading = 78;
constexpr size_t kPixelHeight = 88;
constexpr size_t kFirstChar = 95;
constexpr size_t kLastChar = 96;
constexpr size_t kBitsOffset = 113;
constexpr size_t kCharTable = 118;
}  // namespace fnt
