#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fixture.h"
#include "core/exception.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"

namespace {

std::vector<uint8_t> Slurp(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Entry i = (i, 255 - i, i / 2), a palette with no repeated colours.
void GradientPalette(uint8_t rgb[256][3]) {
    for (int i = 0; i < 256; ++i) {
        rgb[i][0] = uint8_t(i);
        rgb[i][1] = uint8_t(255 - i);
        rgb[i][2] = uint8_t(i / 2);
    }
}

// The same colours as display entries.
void GradientEntries(CPaletteEntry entries[256]) {
    uint8_t rgb[256][3];
    GradientPalette(rgb);
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
}

void WritePal(const TempFolders& f, const char* name, const uint8_t rgb[256][3]) {
    ASSERT_TRUE(WritePaletteFile(f.data + "/dat/" + name + ".pal", rgb));
}

}  // namespace

TEST(Palette, NearestColourTiesAndBlack) {
    CPaletteEntry e[4] = {{10, 10, 10, 0}, {20, 20, 20, 0}, {20, 20, 20, 0}, {0, 0, 0, 0}};
    // Pure black is index 0 at once, even with another black entry.
    EXPECT_EQ(FindNearestColour(CGfxColour(0, 0, 0), e, 4), 0);
    // Entries 1 and 2 tie: the higher index is tried first and kept.
    EXPECT_EQ(FindNearestColour(CGfxColour(20, 20, 20), e, 4, 0), 2);
    // The hint wins a tie.
    EXPECT_EQ(FindNearestColour(CGfxColour(20, 20, 20), e, 4, 1), 1);
    // A negative hint starts from count / 2.
    EXPECT_EQ(FindNearestColour(CGfxColour(19, 19, 19), e, 4, -1), 2);
    EXPECT_EQ(FindNearestColour(CGfxColour(12, 11, 10), e, 4, 3), 0);
}

TEST(Palette, FileRoundTripAndErrors) {
    TempFolders f;
    uint8_t rgb[256][3];
    GradientPalette(rgb);
    WritePal(f, "GRAD", rgb);
    const std::vector<uint8_t> bytes = Slurp(f.data + "/dat/GRAD.pal");
    ASSERT_EQ(bytes.size(), 24u + 1024u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "PAL data", 8), 0);
    EXPECT_EQ(bytes[20] | bytes[21] << 8, 0x300);
    EXPECT_EQ(bytes[22] | bytes[23] << 8, 256);

    CLogPalette pal;
    LoadPaletteFile(pal, "dat\\grad.pal", 0, 256);  // names match without regard to case
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pal.entries[i].red, rgb[i][0]);
        EXPECT_EQ(pal.entries[i].green, rgb[i][1]);
        EXPECT_EQ(pal.entries[i].blue, rgb[i][2]);
    }
    CLogPalette part;
    LoadPaletteFile(part, "dat\\GRAD.pal", 100, 2);
    EXPECT_EQ(part.entries[100].red, 100);
    EXPECT_EQ(part.entries[99].red, 0);
    EXPECT_EQ(part.entries[102].red, 0);

    try {
        LoadPaletteFile(pal, "dat\\NONE.pal", 0, 256);
        FAIL();
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kFileNotFound);
    }
    TempFolders::Put(f.data + "/dat/SHORT.pal", bytes.data(), 500);
    try {
        LoadPaletteFile(pal, "dat\\SHORT.pal", 0, 256);
        FAIL();
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        EXPECT_NE(std::strstr(e.text, "SHORT"), nullptr);
    }
    // The first entries of a short file are still there to read.
    LoadPaletteFile(pal, "dat\\SHORT.pal", 0, 100);
}

TEST(Palette, ReservedEntriesAndTables) {
    TempFolders f;
    uint8_t rgb[256][3];
    GradientPalette(rgb);
    WritePal(f, "GRAD", rgb);
    LoadPalette("GRAD", nullptr, false, false);
    // Entries 0-9 and 246-255 show the system colours whatever the file says.
    const CPaletteEntry* e = GetPaletteEntries();
    EXPECT_EQ(e[1].red, 128);
    EXPECT_EQ(e[1].green, 0);
    EXPECT_EQ(e[9].blue, 240);
    EXPECT_EQ(e[255].red, 255);
    EXPECT_EQ(e[255].blue, 255);
    EXPECT_EQ(e[246].green, 251);
    EXPECT_EQ(e[0].flags, 0x40);
    EXPECT_EQ(e[246].flags, 0x40);
    EXPECT_EQ(e[1].flags, 0x44);
    EXPECT_EQ(e[100].flags, 0x44);
    EXPECT_EQ(e[100].red, 100);

    // Light row 128 is the identity; 255 is white, 0 black.
    for (int j = 0; j < 256; ++j) {
        EXPECT_EQ(g_lightTable[128 * 256 + j], j);
        EXPECT_EQ(g_lightTable[255 * 256 + j], 255);
        EXPECT_EQ(g_lightTable[j], 0);
    }
    // The nearest table at a palette colour's cell gives that colour back
    // when the colour is the cell centre.
    EXPECT_EQ(RgbToPaletteIndex(CGfxColour(255, 255, 255)), 255);
    EXPECT_EQ(g_nearestTable[0], 0);
    // 16-bit forms.
    EXPECT_EQ(g_colour16Tables[0][255], 0xFFFF);
    EXPECT_EQ(g_colour16Tables[1][255], 0x7FFF);
    EXPECT_EQ(g_colour16Tables[2][0], 0x8000);
    EXPECT_EQ(g_colour16Tables[3][0], 0xF000);
    EXPECT_EQ(GetFormatTable(16), g_colour16Tables[0]);
    EXPECT_EQ(GetFormatTable(8), nullptr);
    // Tint: (first + 7 x second) / 8 of two equal colours is that colour.
    EXPECT_EQ(g_tintTable[255 * 256 + 255], 255);
    // Dither entries stay within the palette's reach of the cell.
    EXPECT_EQ(g_ditherTable[0xFFFF], 255);
}

TEST(Palette, CacheFileIsTrustedByNameAndWrittenWhenMissing) {
    TempFolders f;
    uint8_t rgb[256][3];
    GradientPalette(rgb);
    WritePal(f, "GRAD", rgb);
    LoadPalette("GRAD", nullptr, false, false);
    const std::string cache = f.user + "/dat/GRAD.ind";
    ASSERT_TRUE(std::filesystem::exists(cache));
    std::vector<uint8_t> tables = Slurp(cache);
    ASSERT_EQ(tables.size(), 131072u);
    EXPECT_EQ(std::memcmp(tables.data(), g_nearestTable, 131072), 0);

    // A marked cache is used as it stands, even though the palette changed.
    std::vector<uint8_t> marked(131072, 42);
    TempFolders::Put(cache, marked.data(), marked.size());
    rgb[42][0] = 1;
    WritePal(f, "GRAD", rgb);
    LoadPalette("GRAD", nullptr, false, false);
    EXPECT_EQ(g_nearestTable[1234], 42);
    EXPECT_EQ(g_ditherTable[4321], 42);

    // A cache of the wrong size is not trusted.
    TempFolders::Put(cache, marked.data(), 1000);
    LoadPalette("GRAD", nullptr, false, false);
    EXPECT_EQ(g_nearestTable[0xFFFF], 255);
    EXPECT_EQ(Slurp(cache).size(), 131072u);
}

TEST(Palette, UnnamedPaletteNeverTouchesACacheFile) {
    TempFolders f;
    CPaletteEntry entries[256];
    GradientEntries(entries);
    std::vector<uint8_t> marked(131072, 7);
    TempFolders::Put(f.user + "/dat/.ind", marked.data(), marked.size());
    SetPaletteColours(entries, nullptr, false, false);
    EXPECT_NE(g_nearestTable[0xFFFF], 7);
    EXPECT_EQ(Slurp(f.user + "/dat/.ind"), marked);
    int files = 0;
    for (auto& p : std::filesystem::recursive_directory_iterator(f.base)) files += p.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(Palette, CallerTableBuffer) {
    TempFolders f;
    CPaletteEntry entries[256];
    GradientEntries(entries);
    std::vector<uint8_t> buffer(65536, 0);
    // Computed into the buffer: dither equals nearest.
    SetPaletteColours(entries, buffer.data(), true, false);
    EXPECT_EQ(std::memcmp(buffer.data(), g_nearestTable, 65536), 0);
    EXPECT_EQ(std::memcmp(g_ditherTable, g_nearestTable, 65536), 0);
    // Copied from the buffer.
    std::fill(buffer.begin(), buffer.end(), 3);
    SetPaletteColours(entries, buffer.data(), false, false);
    EXPECT_EQ(g_nearestTable[500], 3);
    EXPECT_EQ(g_ditherTable[500], 3);
}

TEST(Palette, EdgeTableFromPicture) {
    uint8_t out[8192];
    // An all-black picture: the empty pattern averages to 0, its inverse
    // (every neighbour set) to 255; patterns never seen stay 0.
    std::vector<uint8_t> black(16 * 16, 0);
    BuildEdgeTable(black.data(), 16, 16, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[0x1FFF], 254);  // 255 x n / (n + 1) for the starting count of 1
    EXPECT_EQ(out[1], 0);
    // Too small a picture visits nothing.
    BuildEdgeTable(black.data(), 4, 4, out);
    for (int i = 0; i < 8192; ++i) ASSERT_EQ(out[i], 0);
}

TEST(Palette, DemoPalettesKeepReservedEntries) {
    for (const char* name : {"MENU", "MANAGER"}) {
        uint8_t rgb[256][3];
        MakeDemoPalette(name, rgb);
        EXPECT_EQ(rgb[0][0] + rgb[0][1] + rgb[0][2], 0) << name;
        EXPECT_EQ(rgb[255][0] & rgb[255][1] & rgb[255][2], 255) << name;
        EXPECT_EQ(rgb[7][0], 192) << name;
        // Cube and ramp entries are distinct colours.
        int repeats = 0;
        for (int i = 10; i < 246; ++i)
            for (int j = i + 1; j < 246; ++j) repeats += std::memcmp(rgb[i], rgb[j], 3) == 0;
        EXPECT_EQ(repeats, 0) << name;
        // Entry 170, the preseason calendar's day number, reads on the
        // sheet's red binding (180, 20, 20): a contrast of 4.5 or more.
        auto luminance = [](const uint8_t* c) {
            double l = 0;
            const double weight[3] = {0.2126, 0.7152, 0.0722};
            for (int k = 0; k < 3; ++k) {
                const double v = c[k] / 255.0;
                l += weight[k] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
            }
            return l;
        };
        const uint8_t binding[3] = {180, 20, 20};
        EXPECT_GE((luminance(rgb[170]) + 0.05) / (luminance(binding) + 0.05), 4.5) << name;
    }
    uint8_t menu[256][3], manager[256][3];
    MakeDemoPalette("menu", menu);
    MakeDemoPalette("MANAGER", manager);
    EXPECT_NE(std::memcmp(menu, manager, sizeof menu), 0);
}

class PaletteDisplayTest : public ToolkitTest {};

TEST_F(PaletteDisplayTest, FadesOnlyActInFullScreen) {
    uint8_t rgb[256][3];
    GradientPalette(rgb);
    WritePal(folders, "GRAD", rgb);
    LoadPalette("GRAD", nullptr, false, true);
    ASSERT_FALSE(g_fullScreen);
    EXPECT_EQ(display->PaletteEntries()[100].red, 100);
    const int presents = display->presentCount;
    FadePaletteOut();
    SetPaletteLevel(0);
    EXPECT_EQ(display->PaletteEntries()[100].red, 100);
    EXPECT_EQ(display->presentCount, presents);

    ASSERT_TRUE(wnd->SwitchMode(0, true));
    ASSERT_TRUE(g_fullScreen);
    // Entering full screen blacks the palette; the next present fades it in.
    EXPECT_EQ(display->PaletteEntries()[100].red, 0);
    EXPECT_TRUE(g_paletteFadedOut);
    // Nothing has been shown yet: there is nothing to fade out.
    const int black = display->presentCount;
    FadePaletteOut();
    EXPECT_EQ(display->presentCount, black);
    EXPECT_TRUE(g_paletteFadedOut);
    g_modalSkipCycles = 0;
    Pump(3);
    EXPECT_FALSE(g_paletteFadedOut);
    EXPECT_EQ(display->PaletteEntries()[100].red, 100);
    SetPaletteLevel(128);
    EXPECT_EQ(display->PaletteEntries()[100].red, 50);
    // Shown: the fade out takes its 33 steps down to black.
    SetPaletteLevel(256);
    const int shown = display->presentCount;
    FadePaletteOut();
    EXPECT_EQ(display->presentCount, shown + 33);
    EXPECT_EQ(display->PaletteEntries()[100].red, 0);
}

TEST(Palette, DemoDataPalettesLoad) {
    const char* data = std::getenv("VARDOLIN98_DATA");
    if (!data || !*data) data = VARDOLIN_DEMO_DATA;
    if ( !std::filesystem::exists(std::string(data) + "/dat/MENU.pal")) GTEST_SKIP() << "no demo data";
    TempFolders f;
    plat::SetDataRoot(data);
    for (const char* name : {"MENU", "MANAGER"}) {
        LoadPalette(name, nullptr, false, false);
        uint8_t rgb[256][3];
        MakeDemoPalette(name, rgb);
        EXPECT_EQ(GetPaletteEntries()[100].red, rgb[100][0]) << name;
        EXPECT_EQ(GetPaletteEntries()[100].blue, rgb[100][2]) << name;
        EXPECT_TRUE(std::filesystem::exists(f.user + "/dat/" + name + ".ind")) << name;
    }
}

TEST_F(PaletteDisplayTest, ANewPaletteIsShownAtOnce) {
    uint8_t rgb[256][3];
    GradientPalette(rgb);
    WritePal(folders, "GRAD", rgb);
    Pump(2);
    const int presents = display->presentCount;
    LoadPalette("GRAD", nullptr, false, true);
    EXPECT_EQ(display->presentCount, presents + 1);
    plat::Rgb4 shown;
    display->Canvas()[5 * display->Pitch() + 5] = 100;
    display->Present();
    ASSERT_TRUE(display->ShownColour(5, 5, shown));
    EXPECT_EQ(shown.red, 100);
    EXPECT_EQ(shown.green, 155);
    // Tables only, for a palette kept off the display: nothing is shown.
    LoadPalette("GRAD", nullptr, false, false);
    EXPECT_EQ(display->presentCount, presents + 2);
}

TEST(Palette, DamagedHeadersAreRefused) {
    uint8_t rgb[256][3];
    GradientPalette(rgb);
    const std::vector<uint8_t> good = MakePaletteFile(rgb);
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        int first, count;
        bool ok;
    } cases[] = {
        {"as written", 0, {}, 0, 256, true},
        {"not RIFF", 0, {'R', 'I', 'F', 'X'}, 0, 256, false},
        {"not a palette", 8, {'W', 'A', 'V', 'E'}, 0, 256, false},
        {"another chunk first", 12, {'f', 'm', 't', ' '}, 0, 256, false},
        {"a chunk too small", 16, {0x94, 0x01, 0, 0}, 0, 256, false},  // 4 + 4 x 100 entries,
        {"the same chunk, fewer entries asked", 16, {0x94, 0x01, 0, 0}, 0, 100, true},
        {"a count too small", 22, {100, 0}, 50, 51, false},
        {"a count just enough", 22, {100, 0}, 50, 50, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + long(c.at));
        CLogPalette pal;
        bool ok = true;
        try {
            ParsePaletteData(pal, bytes.data(), bytes.size(), "dat\\X.pal", c.first, c.count);
        } catch (const CGFXException& e) {
            ok = false;
            EXPECT_EQ(e.code, CGFXException::kGeneral) << c.what;
        }
        EXPECT_EQ(ok, c.ok) << c.what;
        if (ok) {
            EXPECT_EQ(pal.entries[c.first].red, c.first) << c.what;
        }
    }
    // Entries and flags go out and come back byte for byte.
    CLogPalette pal;
    ParsePaletteData(pal, good.data(), good.size(), "dat\\X.pal", 0, 256);
    pal.entries[3].flags = 0x44;
    const std::vector<uint8_t> again = MakePaletteFile(pal.entries);
    CLogPalette back;
    ParsePaletteData(back, again.data(), again.size(), "dat\\X.pal", 0, 256);
    EXPECT_EQ(std::memcmp(back.entries, pal.entries, sizeof pal.entries), 0);
    EXPECT_EQ(MakePaletteFile(back.entries), again);
}

TEST(Palette, LightAndTintTablesFollowTheirFormulas) {
    TempFolders f;
    CPaletteEntry entries[256];
    GradientEntries(entries);
    SetPaletteColours(entries, nullptr, false, false);
    const CPaletteEntry* pal = GetPaletteEntries();
    // The nearest entry of the colour's 16-bit cell.
    auto index = [](int r, int g, int b) { return g_nearestTable[(r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3]; };
    int wrongTint = 0, wrongLight = 0;
    for (int i = 0; i < 256; ++i) {
        for (int j = 0; j < 256; ++j) {
            const CPaletteEntry& a = pal[i];
            const CPaletteEntry& b = pal[j];
            // One eighth of the first colour, seven eighths of the second.
            const int tint = index((32 * a.red + 224 * b.red) / 256, (32 * a.green + 224 * b.green) / 256,
                                   (32 * a.blue + 224 * b.blue) / 256);
            wrongTint += g_tintTable[i * 256 + j] != tint;
            int light;
            if (i == 128) {
                light = j;
            } else if (i > 128) {  // towards white
                const int w = (255 - i) * 2;
                light = index((w * b.red + (256 - w) * 255) / 256, (w * b.green + (256 - w) * 255) / 256,
                              (w * b.blue + (256 - w) * 255) / 256);
            } else {  // towards black
                const int w = i * 2;
                light = index(w * b.red / 256, w * b.green / 256, w * b.blue / 256);
            }
            wrongLight += g_lightTable[i * 256 + j] != light;
        }
        const int r = pal[i].red, g = pal[i].green, b = pal[i].blue;
        EXPECT_EQ(g_colour16Tables[0][i], (r >> 3) << 11 | (g >> 2) << 5 | b >> 3) << i;
        EXPECT_EQ(g_colour16Tables[1][i], (r >> 3) << 10 | (g >> 3) << 5 | b >> 3) << i;
        EXPECT_EQ(g_colour16Tables[2][i], 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3) << i;
        EXPECT_EQ(g_colour16Tables[3][i], 0xF000 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4) << i;
    }
    EXPECT_EQ(wrongTint, 0);
    EXPECT_EQ(wrongLight, 0);
    // A few values worked by hand on the gradient palette (entry k is
    // (k, 255 - k, k / 2) between the reserved ones).
    EXPECT_EQ(g_lightTable[64 * 256 + 200], index(100, 27, 50));
    EXPECT_EQ(g_tintTable[100 * 256 + 200], index(187, 67, 93));
}

TEST(Palette, EdgeTableOfAPictureWithEdges) {
    // A 21x13 picture in rows of 24 bytes: a bright disc with a soft rim on a
    // dark ground, and bright border bytes beyond each row.
    const int w = 21, h = 13, pitch = 24;
    std::vector<uint8_t> pic(size_t(pitch) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const int d2 = (x - 10) * (x - 10) + (y - 6) * (y - 6) * 2;
            pic[size_t(y * pitch + x)] = uint8_t(x >= w ? 200 : d2 < 20 ? 240 : d2 < 40 ? 130 : d2 < 60 ? 90 : 10);
        }
    }
    uint8_t out[8192];
    BuildEdgeTable(pic.data(), pitch, h, out);

    // The same count worked out with the neighbourhood turned as a picture:
    // each quarter turn reads the neighbours at offsets turned the other way.
    const int offsets[13][2] = {{0, 2}, {0, 1}, {1, 1}, {2, 0}, {1, 0}, {1, -1}, {0, -2},
                                {0, -1}, {-1, -1}, {-2, 0}, {-1, 0}, {-1, 1}, {0, 0}};
    std::vector<uint32_t> sum(8192, 0), count(8192, 1);
    const long visits = long(h - 4) * pitch - 4;
    for (long n = 0; n < visits; ++n) {
        const long at = 2L * pitch + 2 + n;  // rows run on into the next one
        for (int turn = 0; turn < 4; ++turn) {
            unsigned pattern = 0;
            for (const auto& o : offsets) {
                int dx = o[0], dy = o[1];
                for (int t = 0; t < turn; ++t) {  // (x, y) -> (-y, x)
                    const int nx = -dy;
                    dy = dx;
                    dx = nx;
                }
                pattern = pattern << 1 | (pic[size_t(at + long(dy) * pitch + dx)] >= 128 ? 1u : 0u);
            }
            const unsigned v = pic[size_t(at)];
            sum[pattern] += v;
            ++count[pattern];
            sum[pattern ^ 0x1FFF] += 255 - v;
            ++count[pattern ^ 0x1FFF];
        }
    }
    int differ = 0, seen = 0;
    for (int i = 0; i < 8192; ++i) {
        differ += out[i] != sum[i] / count[i];
        seen += count[i] > 1;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(seen, 40);  // many patterns, not just the two of a flat picture
    EXPECT_EQ(out[0x1FFF], sum[0x1FFF] / count[0x1FFF]);
}
