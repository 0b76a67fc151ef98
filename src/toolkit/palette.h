#pragma once
#include <cstddef>
#include <cstdint>

#include "toolkit/geometry.h"

struct CPaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

// A logical palette record: version 0x300, 256 entries.
struct CLogPalette {
    uint16_t version = 0x300;
    uint16_t count = 256;
    CPaletteEntry entries[256];
};

enum : uint8_t { kPalReadOnly = 0x40, kPalNoCollapse = 0x04 };

extern CLogPalette g_palette;
// Bumped each time the palette is rebuilt (stands for the palette handle).
extern uint32_t g_paletteGeneration;
extern bool g_paletteFadedOut;

// Colour tables, rebuilt whenever a palette is applied. The dither table
// directly follows the nearest table.
extern uint8_t g_nearestTable[65536 * 2];
inline uint8_t* const g_ditherTable = g_nearestTable + 65536;
extern uint8_t g_tintTable[256 * 256];
extern uint8_t g_lightTable[256 * 256];
extern uint16_t g_colour16Tables[4][256];  // formats 16, 17, 18, 19
extern uint8_t g_edgeTable[8192];
extern bool g_edgeTableReady;

// The 16-bit table of formats 16-19, else null.
const uint16_t* GetFormatTable(int format);

// 16-bit cell index of a colour: red bits 11-15, green 5-10, blue 0-4.
constexpr uint16_t Colour16(uint32_t r, uint32_t g, uint32_t b) {
    return uint16_t((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3);
}
inline uint8_t RgbToPaletteIndex(CGfxColour c) { return g_nearestTable[Colour16(c.red, c.green, c.blue)]; }

// Index of the nearest entry; black is always 0; ties keep the hint, then the
// higher index. A negative hint starts from count / 2.
int FindNearestColour(CGfxColour colour, const CPaletteEntry* entries, int count, int hint = -1);
// The same against the game palette.
inline int FindNearestColour(CGfxColour colour) { return FindNearestColour(colour, g_palette.entries, 256, -1); }

// "dat\<name>.pal" into the game palette, then applied.
void LoadPalette(const char* name, uint8_t* tableBuffer = nullptr, bool computeIntoBuffer = false,
                 bool setDisplayEntries = true);
// 256 entries from memory, applied with an empty name (no cache file).
void SetPaletteColours(const CPaletteEntry* entries, uint8_t* tableBuffer = nullptr,
                       bool computeIntoBuffer = false, bool setDisplayEntries = true);
// Copies count entries from the palette file, starting at firstIndex.
// Throws CGFXException kFileNotFound when the file is missing and kGeneral
// when it is damaged: not a RIFF "PAL " file with its "data" chunk first, or
// too short, or with a chunk or entry count too small, for the entries asked
// for.
void LoadPaletteFile(CLogPalette& palette, const char* path, int firstIndex, int count);
// The same from the bytes of a palette file.
void ParsePaletteData(CLogPalette& palette, const uint8_t* data, size_t size, const char* path, int firstIndex,
                      int count);
void CopyPaletteEntries(CLogPalette& palette, const CPaletteEntry* source, int firstIndex, int count);
inline CPaletteEntry* GetPaletteEntries() { return g_palette.entries; }

void ApplyPalette(const char* name, uint8_t* tableBuffer, bool computeIntoBuffer, bool setDisplayEntries);
// Reserved system colours and flags.
void BuildPalette(bool protectAll);
void BuildColourTables(const char* name, uint8_t* tableBuffer, bool computeIntoBuffer);
// The derived tables only (tint, light, 16-bit); the nearest table must be set.
void BuildDerivedTables();
// The nearest and dither tables from scratch.
void ComputeNearestTables(bool withDither);
// The edge-smoothing table from an 8-bit picture (pixels, pitch, height).
void BuildEdgeTable(const uint8_t* pixels, int pitch, int height, uint8_t out[8192]);
// Supplies the 8-bit "letras.bmp" picture when the edge table must be built
// (the game installs the image loaders' LoadEdgeSource). Returns false when
// it cannot be read.
class CSurface;
using EdgeSourceLoader = bool (*)(const char* path, CSurface& out);
extern EdgeSourceLoader g_edgeSourceLoader;

void SetPaletteLevel(int level);
void FadePaletteIn();
void FadePaletteOut();
