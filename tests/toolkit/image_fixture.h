#pragma once
// Shared by the image reader tests: the game palette set for a test and put
// back after it, files in memory, and surface pixels as plain rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "frame/packagemanager.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"
#include "toolkit/surface.h"

// The demo "MENU" palette and its colour tables for one test; the tables
// the test found are restored afterwards.
class GamePalette {
public:
    GamePalette() {
        saved_ = g_palette;
        std::memcpy(nearest_.data(), g_nearestTable, sizeof g_nearestTable);
        std::memcpy(tint_.data(), g_tintTable, sizeof g_tintTable);
        std::memcpy(light_.data(), g_lightTable, sizeof g_lightTable);
        uint8_t rgb[256][3];
        MakeDemoPalette("MENU", rgb);
        CPaletteEntry e[256];
        for (int i = 0; i < 256; ++i) e[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
        SetPaletteColours(e, nullptr, false, false);
    }
    ~GamePalette() {
        g_palette = saved_;
        std::memcpy(g_nearestTable, nearest_.data(), sizeof g_nearestTable);
        std::memcpy(g_tintTable, tint_.data(), sizeof g_tintTable);
        std::memcpy(g_lightTable, light_.data(), sizeof g_lightTable);
    }
    // The palette as r, g, b bytes (what an image file stores).
    static std::vector<uint8_t> Rgb() {
        std::vector<uint8_t> b;
        for (const CPaletteEntry& e : g_palette.entries) b.insert(b.end(), {e.red, e.green, e.blue});
        return b;
    }
    static uint32_t Colour(int i) {
        const CPaletteEntry& e = g_palette.entries[i];
        return uint32_t(e.red) | uint32_t(e.green) << 8 | uint32_t(e.blue) << 16;
    }

private:
    CLogPalette saved_;
    std::vector<uint8_t> nearest_ = std::vector<uint8_t>(sizeof g_nearestTable);
    std::vector<uint8_t> tint_ = std::vector<uint8_t>(sizeof g_tintTable);
    std::vector<uint8_t> light_ = std::vector<uint8_t>(sizeof g_lightTable);
};

// A loaded file over bytes the test keeps (never freed by the file).
struct MemoryFile {
    explicit MemoryFile(std::vector<uint8_t> bytes) : data(std::move(bytes)) {
        file.data = file.cursor = data.data();
        file.size = uint32_t(data.size());
        file.mapped = 1;
    }
    ~MemoryFile() { file.data = file.cursor = nullptr; }
    std::vector<uint8_t> data;
    CLoadedFile file;
};

inline std::vector<uint8_t> SurfaceRows(const CSurface& s) {
    std::vector<uint8_t> out;
    for (int y = 0; y < s.height; ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.width);
    return out;
}

// Writes bytes as a game file under the test's data folder.
inline void PutDataFile(const TempFolders& f, const std::string& gamePath, const std::vector<uint8_t>& b) {
    std::string rel = gamePath;
    for (char& c : rel)
        if (c == '\\') c = '/';
    TempFolders::Put(f.data + "/" + rel, b.data(), b.size());
}
