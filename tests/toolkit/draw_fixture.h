#pragma once
// Shared set-up of the drawing tests: the demo palette with its colour
// tables, the fixture fonts and edge table, a small font built in place,
// and pixel helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/memory.h"
#include "fixture.h"
#include "png.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/palette_file.h"
#include "toolkit/registries.h"

// The demo "MENU" palette applied; its tables are computed once per run.
inline void UseMenuPalette() {
    static std::vector<uint8_t> tables;
    static CPaletteEntry entries[256];
    if (tables.empty()) {
        uint8_t rgb[256][3];
        MakeDemoPalette("MENU", rgb);
        CPaletteEntry given[256];
        for (int i = 0; i < 256; ++i) given[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
        SetPaletteColours(given, nullptr, false, false);
        tables.assign(g_nearestTable, g_nearestTable + 131072);
        std::memcpy(entries, g_palette.entries, sizeof entries);
        return;
    }
    std::memcpy(g_palette.entries, entries, sizeof entries);
    std::memcpy(g_nearestTable, tables.data(), tables.size());
    BuildDerivedTables();
}

inline std::string FixturePath(const char* name) {
    return std::string(VARDOLIN_SOURCE_DIR) + "/tests/toolkit/fixtures/" + name;
}

inline std::vector<uint8_t> ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The edge table learnt from the demo data's letter picture, kept as a fixture.
inline void UseFixtureEdgeTable() {
    const std::vector<uint8_t> t = ReadHostFile(FixturePath("aliasing.dat"));
    ASSERT_EQ(t.size(), sizeof g_edgeTable);
    std::memcpy(g_edgeTable, t.data(), t.size());
    g_edgeTableReady = true;
}

// A font of solid glyphs: every code from first to last as wide as
// width(code), each glyph a filled box one pixel short of its cell on the
// right and at the bottom (so neighbours stay apart). Code first gets offset
// 0 and is never drawn, as the space normally is.
template <class WidthFn>
CFontEntry MakeBoxFont(int height, int first, int last, WidthFn width) {
    CFontEntry f{};
    f.height = uint8_t(height);
    f.ascent = uint8_t(height - 1);
    f.firstChar = uint8_t(first);
    f.lastChar = uint8_t(last);
    std::vector<uint8_t> bits;
    for (int c = first; c <= last; ++c) {
        const int w = width(c);
        f.advance[c] = uint8_t(w);
        f.glyphOffset[c] = uint16_t(bits.size());
        const int columns = (w + 7) / 8;
        for (int col = 0; col < columns; ++col)
            for (int row = 0; row < height; ++row) {
                uint8_t b = 0;
                for (int k = 0; k < 8; ++k) {
                    const int x = 8 * col + k;
                    if (x < w - 1 && row < height - 1) b |= uint8_t(0x80 >> k);
                }
                bits.push_back(b);
            }
    }
    f.bitsSize = uint32_t(bits.size());
    f.bits = static_cast<uint8_t*>(MemAllocFun(bits.size()));
    if (!bits.empty()) std::memcpy(f.bits, bits.data(), bits.size());
    return f;
}

// Writes a font as a file of the data folder.
inline void PutFont(const TempFolders& folders, const char* name, CFontEntry& font) {
    const std::vector<uint8_t> bytes = EncodeFnt(font, name);
    TempFolders::Put(folders.data + "/WinFonts/" + name + ".fnt", bytes.data(), bytes.size());
}

// The toolkit test with the palette, the edge table and fonts in the data
// folder: "BOX8" (solid 8-pixel glyphs for codes 32-126, 5 wide, 'W' 9 wide)
// and the fixture fonts "DERIDU10" and "MICRO8".
class DrawTest : public ToolkitTest {
protected:
    void SetUp() override {
        CFontEntry box = MakeBoxFont(8, 32, 126, [](int c) { return c == 'W' ? 9 : 5; });
        PutFont(folders, "BOX8", box);
        box.FreeBits();
        for (const char* f : {"DERIDU10.FNT", "MICRO8.FNT"}) {
            const std::vector<uint8_t> bytes = ReadHostFile(FixturePath(f));
            ASSERT_FALSE(bytes.empty()) << f;
            TempFolders::Put(folders.data + "/WinFonts/" + f, bytes.data(), bytes.size());
        }
        ToolkitTest::SetUp();
        UseMenuPalette();
        UseFixtureEdgeTable();
    }
};

// A plain 8-bit canvas filled with one index.
inline void MakeCanvas(CDrawContext& dc, int w, int h, uint8_t fill) {
    ASSERT_TRUE(dc.Create(w, h, kFormat8));
    dc.FillRect(CGfxRect(0, 0, w, h), fill);
}

// The bounding box of pixels that differ from a background index (within
// a part of the surface when given).
inline CGfxRect InkBox(const CSurface& s, uint8_t background, CGfxRect within = CGfxRect()) {
    if (!within.IsValid()) within = CGfxRect(0, 0, s.width, s.height);
    CGfxRect box = CGfxRect::Empty();
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            if (s.Row(y)[x] != background) {
                box.ExtendTo({x, y});
                box.ExtendTo({x + 1, y + 1});
            }
    return box;
}

inline int CountIndex(const CSurface& s, uint8_t index, const CGfxRect& within) {
    int n = 0;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) n += s.Row(y)[x] == index;
    return n;
}

// The index a blend of colour over palette entry `under` gives at (x, y).
inline uint8_t Blended(uint8_t under, CGfxColour c, unsigned level, int x, int y) {
    const CPaletteEntry& e = g_palette.entries[under];
    const int K = 256 - int(level), L = int(level);
    const uint8_t* table = ((x + y) & 1) ? g_nearestTable : g_ditherTable;
    return table[Colour16((e.red * K + c.red * L) >> 8, (e.green * K + c.green * L) >> 8, (e.blue * K + c.blue * L) >> 8)];
}
