/*
 * Loads a palette of 256 colours and builds from it the lookup tables for nearest colours, tints,
 * light levels and 16-bit pixels. LoadPalette and SetPaletteColours fill g_palette and pass on to
 * ApplyPalette, which fixes the system colours first, then builds the tables and last sends the
 * entries to the display. The nearest-colour tables are costly and may come from a cache file or a
 * caller's buffer, while the derived ones are computed anew each time. The fades send scaled
 * copies to the display and leave g_palette as it is.
 */
#include "toolkit/palette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/exception.h"
#include "platform/display.h"
#include "toolkit/display_state.h"
#include "toolkit/gamefiles.h"
#include "toolkit/surface.h"

CLogPalette g_palette;
// Goes up by one with each BuildPalette, so a stored value shows whether the palette has been
// rebuilt since.
uint32_t g_paletteGeneration = 0;
bool g_paletteFadedOut = false;
// Twice 65536 bytes in one block, because the cache file is read and written as a single run of
// 131072 bytes from here.
uint8_t g_nearestTable[65536 * 2];
uint8_t g_tintTable[256 * 256];
uint8_t g_lightTable[256 * 256];
uint16_t g_colour16Tables[4][256];
uint8_t g_edgeTable[8192];
bool g_edgeTableReady = false;
EdgeSourceLoader g_edgeSourceLoader = nullptr;

namespace {

// The twenty static Windows colours. BuildPalette puts the first ten at 0 to 9 and the others at
// 246 to 255.
constexpr CPaletteEntry kSystemColours[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Entries start after the 12-byte RIFF header, the 8-byte chunk header and 4 bytes of version and
// count.
constexpr int kPaletteDataOffset = 24;
constexpr size_t kCacheSize = 131072;

std::string DatPath(const char* name, const char* extension) {
    return std::string("dat\\") + name + extension;
}

void PushDisplayEntries(const CPaletteEntry* entries) {
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!display) return;
    display->SetPaletteEntries(0, 256, reinterpret_cast<const plat::Rgb4*>(entries));
}

// The edge table does not depend on the palette, so it is made only once per run: from its file if
// that has exactly the right size, else from the picture, after which the file is written for the
// next start.
void LoadOrBuildEdgeTable() {
    if (g_edgeTableReady) return;
    std::vector<uint8_t> data;
    if (tk::ReadGameFile("dat\\aliasing.dat", data) && data.size() == sizeof g_edgeTable) {
        std::memcpy(g_edgeTable, data.data(), sizeof g_edgeTable);
        g_edgeTableReady = true;
        return;
    }
    if (!g_edgeSourceLoader) return;  // tried again with the next palette
    CSurface picture;
    if (!g_edgeSourceLoader("letras.bmp", picture) || picture.format != kFormat8 || !picture.pixels)
        return;
    BuildEdgeTable(picture.pixels, picture.pitch, picture.height, g_edgeTable);
    tk::WriteGameFile("dat\\aliasing.dat", g_edgeTable, sizeof g_edgeTable);
    g_edgeTableReady = true;
}

}  // namespace

static_assert(sizeof(CPaletteEntry) == 4 && sizeof(plat::Rgb4) == 4);

const uint16_t* GetFormatTable(int format) {
    // Relies on the four 16-bit formats having consecutive values in the order of the rows of
    // g_colour16Tables.
    if (format < kFormat565 || format > kFormat4444) return nullptr;
    return g_colour16Tables[format - kFormat565];
}

// Finds the entry with the least squared distance. Black goes straight to index 0, which
// BuildPalette keeps black. A hint close to the answer makes the bounds tight from the start, so
// more entries are skipped. On a tie the hint wins, then the higher index.
int FindNearestColour(CGfxColour colour, const CPaletteEntry* entries, int count, int hint) {
    if (colour.Rgb() == 0 || count <= 0) return 0;
    if (hint < 0 || hint >= count) hint = count / 2;
    int best = hint;
    int bdr = std::abs(int(entries[hint].red) - colour.red);
    int bdg = std::abs(int(entries[hint].green) - colour.green);
    int bdb = std::abs(int(entries[hint].blue) - colour.blue);
    int bestDist = bdr * bdr + bdg * bdg + bdb * bdb;
    for (int i = count - 1; i >= 0; --i) {
        const int dr = std::abs(int(entries[i].red) - colour.red);
        const int dg = std::abs(int(entries[i].green) - colour.green);
        const int db = std::abs(int(entries[i].blue) - colour.blue);
        // An entry that is no closer in any channel cannot have a smaller sum: with best
        // differences of 10, 5, 8, one of 12, 5, 9 is passed over without multiplying. This holds
        // only while the three bounds belong to the best entry, so they change together with it.
        if (dr >= bdr && dg >= bdg && db >= bdb) continue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            best = i;
            bestDist = d;
            bdr = dr;
            bdg = dg;
            bdb = db;
        }
    }
    return best;
}

void CopyPaletteEntries(CLogPalette& palette, const CPaletteEntry* source, int firstIndex, int count) {
    if (firstIndex < 0 || firstIndex >= 256 || count <= 0) return;
    // Cuts the run off at the end of the palette: 20 entries from index 250 become 6.
    count = std::min(count, 256 - firstIndex);
    std::memcpy(palette.entries + firstIndex, source, sizeof(CPaletteEntry) * size_t(count));
}

void ParsePaletteData(CLogPalette& palette, const uint8_t* data, size_t size, const char* path, int firstIndex,
                      int count) {
    if (firstIndex < 0 || firstIndex >= 256 || count <= 0) return;
    count = std::min(count, 256 - firstIndex);
    // The file must reach the last entry wanted, even when reading starts later; for all 256 that
    // is 1048 bytes.
    const size_t need = kPaletteDataOffset + 4 * size_t(firstIndex + count);
    // A RIFF palette whose "data" chunk and entry count hold the entries
    // asked for; anything else would leave the palette half old, half garbage.
    auto is = [&](size_t at, const char* tag) { return std::memcmp(data + at, tag, 4) == 0; };
    // Reads a little-endian number of the given number of bytes.
    auto word = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | data[at + size_t(i)];
        return v;
    };
    const uint32_t entries = uint32_t(firstIndex + count);
    const bool whole = data && size >= need;
    // The length is tested first, so the tag and number reads stay inside the data. The chunk size
    // also covers the 4 bytes of version and count, hence at least 1028 for 256 entries. The
    // palette is written only after all tests pass, so a damaged file leaves it unchanged.
    if (!whole || !is(0, "RIFF") || !is(8, "PAL ") || !is(12, "data") || word(16, 4) < 4 + 4 * entries ||
        word(22, 2) < entries) {
        std::string text = std::string("The palette file ") + (path ? path : "") + " is damaged.";
        throw CGFXException(text.c_str(), CGFXException::kGeneral);
    }
    const uint8_t* p = data + kPaletteDataOffset + 4 * firstIndex;
    for (int i = 0; i < count; ++i, p += 4) {
        CPaletteEntry& e = palette.entries[firstIndex + i];
        e.red = p[0];
        e.green = p[1];
        e.blue = p[2];
        e.flags = p[3];
    }
}

void LoadPaletteFile(CLogPalette& palette, const char* path, int firstIndex, int count) {
    std::vector<uint8_t> data;
    if (!tk::ReadGameFile(path, data)) throw CGFXException(path, CGFXException::kFileNotFound);
    ParsePaletteData(palette, data.data(), data.size(), path, firstIndex, count);
}

// Overwrites both ends of the palette with the system colours, so of the loaded colours only those
// at 10 to 245 survive. Tables must be built after this, or they would map to colours that are no
// longer there.
void BuildPalette(bool protectAll) {
    for (int i = 0; i < 10; ++i) {
        g_palette.entries[i] = kSystemColours[i];
        g_palette.entries[i].flags = kPalReadOnly;
        g_palette.entries[246 + i] = kSystemColours[10 + i];
        g_palette.entries[246 + i].flags = kPalReadOnly;
    }
    for (int i = 10; i < 246; ++i) g_palette.entries[i].flags = kPalReadOnly | kPalNoCollapse;
    if (protectAll) {
        for (int i = 1; i < 10; ++i) g_palette.entries[i].flags = kPalReadOnly | kPalNoCollapse;
        for (int i = 247; i < 256; ++i) g_palette.entries[i].flags = kPalReadOnly | kPalNoCollapse;
    }
    g_palette.version = 0x300;
    g_palette.count = 256;
    ++g_paletteGeneration;
}

// Fills one cell for each 5-6-5 colour, going by the middle of the cell rather than its lower
// corner: 0xF800 stands for 252, 2, 4.
void ComputeNearestTables(bool withDither) {
    const CPaletteEntry* pal = g_palette.entries;
    int previous = -1;
    for (int v = 65535; v >= 0; --v) {
        CGfxColour cell;
        if (v != 0) cell = CGfxColour(uint8_t((v >> 11) * 8 + 4), uint8_t(((v >> 5) & 63) * 4 + 2),
                                      uint8_t((v & 31) * 8 + 4));
        // Neighbouring cells mostly have similar colours, so the last answer is a good hint. The
        // -1 of the first round makes the search start from the middle entry.
        const int nearest = FindNearestColour(cell, pal, 256, previous);
        previous = nearest;
        g_nearestTable[v] = uint8_t(nearest);
        g_ditherTable[v] = uint8_t(nearest);
        if (withDither) {
            // Over-correct by the nearest entry's error, so the two tables
            // mixed in a checkerboard average out near the cell colour.
            auto over = [](int cellChannel, int entryChannel) {
                // A cell value of 100 whose nearest entry has 110 gives 90, and 110 and 90 average
                // to 100. The clamp keeps the value within a byte.
                return uint8_t(std::clamp(2 * cellChannel - entryChannel, 0, 255));
            };
            const CPaletteEntry& e = pal[nearest];
            const CGfxColour o(over(cell.red, e.red), over(cell.green, e.green), over(cell.blue, e.blue));
            g_ditherTable[v] = uint8_t(FindNearestColour(o, pal, 256, nearest));
        }
    }
}

// Tables are indexed by i * 256 + j, where j is the colour being changed. The mixed colours are
// matched back to the palette through RgbToPaletteIndex.
void BuildDerivedTables() {
    const CPaletteEntry* pal = g_palette.entries;
    for (int i = 255; i >= 0; --i) {
        const CPaletteEntry& ci = pal[i];
        for (int j = 0; j < 256; ++j) {
            const CPaletteEntry& cj = pal[j];
            // One eighth of colour i over seven eighths of colour j.
            g_tintTable[i * 256 + j] = RgbToPaletteIndex(
                CGfxColour(uint8_t((32 * ci.red + 224 * cj.red) / 256),
                           uint8_t((32 * ci.green + 224 * cj.green) / 256),
                           uint8_t((32 * ci.blue + 224 * cj.blue) / 256)));
            uint8_t light;
            // Level 128 leaves the colour alone and is copied directly, so no matching can alter
            // it. Above it colours move towards white, reached at 255 where a is 0; below it they
            // move towards black, with level 64 giving half brightness.
            if (i == 128) {
                light = uint8_t(j);
            } else if (i > 128) {
                const int a = (255 - i) * 2;
                light = RgbToPaletteIndex(CGfxColour(uint8_t((a * cj.red + (256 - a) * 255) / 256),
                                                     uint8_t((a * cj.green + (256 - a) * 255) / 256),
                                                     uint8_t((a * cj.blue + (256 - a) * 255) / 256)));
            } else {
                const int a = i * 2;
                light = RgbToPaletteIndex(CGfxColour(uint8_t(a * cj.red / 256),
                                                     uint8_t(a * cj.green / 256),
                                                     uint8_t(a * cj.blue / 256)));
            }
            g_lightTable[i * 256 + j] = light;
        }
        const unsigned r = ci.red, g = ci.green, b = ci.blue;
        // Rows for 5-6-5, 5-5-5, the same with the top bit set, and 4-4-4 with full alpha. The
        // colour 255, 128, 0 gives 0xFC00, 0x7E00, 0xFE00 and 0xFF80.
        g_colour16Tables[0][i] = uint16_t((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3);
        g_colour16Tables[1][i] = uint16_t((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);
        g_colour16Tables[2][i] = uint16_t(g_colour16Tables[1][i] | 0x8000);
        g_colour16Tables[3][i] = uint16_t(0xF000 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
    }
}

void BuildColourTables(const char* name, uint8_t* tableBuffer, bool computeIntoBuffer) {
    // An unnamed palette (one set from memory) has no cache file of its own.
    const bool named = name && *name;
    const std::string cachePath = named ? DatPath(name, ".ind") : std::string();
    bool done = false;
    // A caller's buffer takes the place of the cache file, which is then neither read nor written.
    if (!tableBuffer && named) {
        std::vector<uint8_t> data;
        if (tk::ReadGameFile(cachePath.c_str(), data) && data.size() == kCacheSize) {
            std::memcpy(g_nearestTable, data.data(), kCacheSize);
            done = true;
        }
    }
    // The buffer holds a single table, so both tables get the same content and mixing them gives
    // no dither.
    if (!done && tableBuffer && !computeIntoBuffer) {
        std::memcpy(g_nearestTable, tableBuffer, 65536);
        std::memcpy(g_ditherTable, tableBuffer, 65536);
        done = true;
    }
    if (!done) {
        // Dithering is worked out only without a buffer, as the buffer has room for just the 65536
        // nearest indexes.
        ComputeNearestTables(tableBuffer == nullptr);
        if (tableBuffer) std::memcpy(tableBuffer, g_nearestTable, 65536);
        else if (named) tk::WriteGameFile(cachePath.c_str(), g_nearestTable, kCacheSize);
    }
    // Comes after the nearest tables are in place, whichever way they were filled.
    BuildDerivedTables();
    LoadOrBuildEdgeTable();
}

// Learns from a picture how bright a pixel is on average for each on/off pattern of itself and the
// 12 pixels around it in a diamond. Counts start at 1, so a pattern never seen gives 0 instead of
// a division by zero, and averages come out slightly low: a single sample of 255 gives 127.
void BuildEdgeTable(const uint8_t* pixels, int pitch, int height, uint8_t out[8192]) {
    std::vector<uint32_t> sum(8192, 0), count(8192, 1);
    // Starts two rows down and two pixels in, and stops early enough that the reach of two rows
    // stays inside the picture. A pitch of 100 and height of 50 give 4596 visits; the last is at
    // 4797 and reads up to 4997 of 5000.
    const int64_t visits = int64_t(height - 4) * pitch - 4;
    if (pixels && pitch >= 5 && visits > 0) {
        const int64_t P = pitch;
        const int64_t offsets[13] = {2 * P, P, P + 1, 2, 1, -P + 1, -2 * P, -P, -P - 1, -2, -1, P - 1, 0};
        const uint8_t* p = pixels + 2 * P + 2;
        for (int64_t n = 0; n < visits; ++n, ++p) {
            unsigned pattern = 0;
            for (int b = 0; b < 13; ++b) pattern = pattern << 1 | (p[offsets[b]] >= 128 ? 1u : 0u);
            const unsigned value = *p;
            for (int turn = 0; turn < 4; ++turn) {
                sum[pattern] += value;
                ++count[pattern];
                // The inverted pattern learns the inverted brightness, so light on dark and dark
                // on light are treated alike.
                sum[pattern ^ 0x1FFF] += 255 - value;
                ++count[pattern ^ 0x1FFF];
                // Turns the pattern by a quarter: the outer 12 bits rotate by three places and the
                // centre stays in bit 0. This works only with the order of the offsets above.
                pattern = (pattern & 1) + ((pattern >> 3) & 0x3FE) + ((pattern & 0xE) << 9);
            }
        }
    }
    for (int i = 0; i < 8192; ++i) out[i] = uint8_t(sum[i] / count[i]);
}

void ApplyPalette(const char* name, uint8_t* tableBuffer, bool computeIntoBuffer, bool setDisplayEntries) {
    BuildPalette(true);
    BuildColourTables(name, tableBuffer, computeIntoBuffer);
    if (g_displayPaletteCreated && setDisplayEntries) {
        PushDisplayEntries(g_palette.entries);
        // Shown at once, as a display palette is, not with the next change.
        if (plat::DisplayBackend* display = plat::GetDisplay()) display->Present();
    }
}

void LoadPalette(const char* name, uint8_t* tableBuffer, bool computeIntoBuffer, bool setDisplayEntries) {
    const std::string path = DatPath(name ? name : "", ".pal");
    // Throws if the file is missing or damaged, before any table has been touched.
    LoadPaletteFile(g_palette, path.c_str(), 0, 256);
    ApplyPalette(name, tableBuffer, computeIntoBuffer, setDisplayEntries);
}

void SetPaletteColours(const CPaletteEntry* entries, uint8_t* tableBuffer, bool computeIntoBuffer,
                       bool setDisplayEntries) {
    // The source must hold 256 entries, although BuildPalette replaces the first and last ten.
    CopyPaletteEntries(g_palette, entries, 0, 256);
    ApplyPalette("", tableBuffer, computeIntoBuffer, setDisplayEntries);
}

void SetPaletteLevel(int level) {
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!display || !g_displayPaletteCreated) return;
    // Level 256 sends the true colours and also works in a window; darker levels are for full
    // screen only.
    if (level >= 256) {
        display->WaitVerticalBlank();
        PushDisplayEntries(g_palette.entries);
        display->Present();
        return;
    }
    if (!g_fullScreen) return;
    level = std::max(level, 0);
    CPaletteEntry scaled[256];
    // Each channel is scaled by level / 256, so 200 at level 128 becomes 100. The flags are kept.
    for (int i = 0; i < 256; ++i) {
        const CPaletteEntry& e = g_palette.entries[i];
        scaled[i] = {uint8_t(e.red * level / 256), uint8_t(e.green * level / 256),
                     uint8_t(e.blue * level / 256), e.flags};
    }
    display->WaitVerticalBlank();
    PushDisplayEntries(scaled);
    display->Present();
}

void FadePaletteIn() {
    if (!g_fullScreen) return;
    // Takes 33 steps, each waiting for a vertical blank, so the display's refresh rate sets the
    // speed. The last step is exactly 256, which brings back the unscaled palette.
    for (int level = 0; level <= 256; level += 8) SetPaletteLevel(level);
    g_paletteFadedOut = false;
}

void FadePaletteOut() {
    // Black since the mode was entered: nothing shown yet to fade.
    if (!g_fullScreen || g_paletteFadedOut) return;
    // The last step is level 0, so the display is left fully black while g_palette keeps its
    // colours for the fade back in.
    for (int level = 256; level >= 0; level -= 8) SetPaletteLevel(level);
}
