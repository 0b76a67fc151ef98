#include <gtest/gtest.h>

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
    g_modalSkipCycles = 0;
    Pump(3);
    EXPECT_FALSE(g_paletteFadedOut);
    EXPECT_EQ(display->PaletteEntries()[100].red, 100);
    SetPaletteLevel(128);
    EXPECT_EQ(display->PaletteEntries()[100].red, 50);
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
