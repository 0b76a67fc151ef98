// Crests, flags and player photos: from the demo data, and their fallbacks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "frame/datafile.h"
#include "toolkit/image.h"
#include "world/countries.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world_fixture.h"

namespace {

bool SamePixels(const CSurface* a, const CSurface* b) {
    if (!a || !b || !a->HasPixels() || !b->HasPixels() || a->width != b->width || a->height != b->height)
        return false;
    for (int y = 0; y < a->height; ++y)
        if (std::memcmp(a->Row(y), b->Row(y), size_t(a->width)) != 0) return false;
    return true;
}

// A picture of one colour index, as the game's writer stores it.
std::vector<uint8_t> PlainBmp(int width, int height, uint8_t index) {
    CSurface s;
    s.Create(width, height, kFormat8);
    for (int y = 0; y < height; ++y) std::memset(s.Row(y), index, size_t(width));
    return bmp::Encode(s, g_palette.entries);
}

class DemoPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        plat::SetDataRoot("");  // the built demo data
    }
    void TearDown() override { ResetGameState(); }
};

TEST_F(DemoPictures, CrestsInThreeSizesAreLoadedOnceAndKept) {
    CTeamHandle team(1);
    struct Size {
        CSurface* (CTeamHandle::*get)();
        int width, height;
    } sizes[] = {{&CTeamHandle::GetSmallCrest, 32, 36},
                 {&CTeamHandle::GetTinyCrest, 20, 22},
                 {&CTeamHandle::GetSmallestCrest, 12, 14}};
    for (const Size& s : sizes) {
        CSurface* crest = (team.*s.get)();
        ASSERT_NE(crest, nullptr);
        ASSERT_TRUE(crest->HasPixels());
        EXPECT_EQ(crest->width, s.width);
        EXPECT_EQ(crest->height, s.height);
        EXPECT_EQ(crest->format, kFormat8);
        EXPECT_EQ((team.*s.get)(), crest) << "kept, not loaded again";
    }
    // Not every pixel is the background: the picture was really read.
    const CSurface* small = team.GetSmallCrest();
    EXPECT_NE(small->Row(small->height / 2)[small->width / 4], 0);
    team.Unload();
    EXPECT_EQ(team.smallCrest, nullptr);
    EXPECT_EQ(team.tinyCrest, nullptr);
    EXPECT_EQ(team.smallestCrest, nullptr);
}

TEST_F(DemoPictures, ClubWithoutACrestShowsTheDefaultOne) {
    CTeamHandle stranger(9999), fallback(kDefaultCrestTeam);
    EXPECT_TRUE(SamePixels(stranger.GetSmallCrest(), fallback.GetSmallCrest()));
    EXPECT_TRUE(SamePixels(stranger.GetTinyCrest(), fallback.GetTinyCrest()));
    EXPECT_TRUE(SamePixels(stranger.GetSmallestCrest(), fallback.GetSmallestCrest()));
}

// An 8-bit BMP file's pixels as colours through its own palette, top row first.
std::vector<CGfxColour> BmpColours(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](size_t at) { return at + 4 <= b.size() ? uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24) : 0u; };
    w = h = 0;
    if (b.size() < 54 || u32(28) % 65536 != 8) return {};
    const size_t pixels = u32(10), palette = 14 + u32(14);
    w = int(u32(18));
    const int rows = int(int32_t(u32(22)));
    h = std::abs(rows);
    const size_t stride = (size_t(w) + 3) / 4 * 4;
    std::vector<CGfxColour> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = pixels + size_t(rows > 0 ? h - 1 - y : y) * stride + size_t(x);
            const size_t e = palette + 4 * size_t(at < b.size() ? b[at] : 0);
            out.push_back(e + 2 < b.size() ? CGfxColour(b[e + 2], b[e + 1], b[e]) : CGfxColour(0, 0, 0));
        }
    return out;
}

TEST_F(DemoPictures, FlagsLoadOnDemandWithCountryZeroAsFallback) {
    g_countries.Load();
    ASSERT_EQ(g_countries.GetCount(), 120u);
    CSurface* large = g_countries.GetFlag(1);
    CSurface* small = g_countries.GetSmallFlag(1);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    // The large one fits beside a player's name in a 16-pixel row; the
    // small one the 12-pixel half row of the cup draw's groups with a pixel
    // to spare above and below, framed in a dark line that keeps it whole
    // on the rows' light faces.
    EXPECT_EQ(large->width, 16);
    EXPECT_EQ(large->height, 11);
    EXPECT_EQ(small->width, 16);
    EXPECT_EQ(small->height, 10);
    for (int id : {0, 1, 5, 30, 77}) {
        char path[48];
        std::snprintf(path, sizeof path, "DBDAT/MINIBAND/ba96%04d.bmp", id);
        int w = 0, h = 0;
        const std::vector<CGfxColour> px = BmpColours(std::string(VARDOLIN_DEMO_DATA) + "/" + path, w, h);
        ASSERT_EQ(w * h, 160) << path;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                    const CGfxColour& c = px[size_t(y * w + x)];
                    EXPECT_LT(c.red + c.green + c.blue, 150) << path << " at " << x << "," << y;
                }
    }
    EXPECT_EQ(g_countries.GetFlag(1), large);
    EXPECT_EQ(g_countries.GetFlag(-1), nullptr);
    EXPECT_EQ(g_countries.GetSmallFlag(-5), nullptr);

    // Beyond the table: both tables grow and the country-0 pictures stand in.
    CSurface* far = g_countries.GetFlag(200);
    EXPECT_EQ(g_countries.largeFlags.count, 201);
    EXPECT_EQ(g_countries.smallFlags.count, 201);
    EXPECT_TRUE(SamePixels(far, g_countries.GetFlag(0)));
    EXPECT_TRUE(SamePixels(g_countries.GetSmallFlag(200), g_countries.GetSmallFlag(0)));
    EXPECT_FALSE(SamePixels(g_countries.GetFlag(1), g_countries.GetFlag(0)));
    // Entries in between stay untouched.
    EXPECT_EQ(g_countries.largeFlags.data[150].surface, nullptr);
    EXPECT_EQ(g_countries.largeFlags.data[150].owned, 1u);
}

TEST_F(DemoPictures, EveryClubAndCountryHasItsOwnPictures) {
    int clubs = 0;
    for (uint32_t id = 0; id < 10000; ++id) {
        char path[64];
        if (!DataFileExists(FormatTeamFilePath(id, path))) continue;
        ++clubs;
        char code[16];
        FormatTeamCode(id, code);
        for (const char* folder : {kSmallCrestFolder, kTinyCrestFolder, kSmallestCrestFolder}) {
            std::snprintf(path, sizeof path, "%s%s.bmp", folder, code);
            EXPECT_TRUE(DataFileExists(path)) << path;
        }
    }
    EXPECT_GT(clubs, 100);
    g_countries.Load();
    for (uint32_t id = 0; id < g_countries.GetCount(); ++id)
        for (const char* folder : {"BANDERAS", "MINIBAND"}) {
            char path[48];
            std::snprintf(path, sizeof path, "DBDAT\\%s\\ba96%04u.bmp", folder, id);
            EXPECT_TRUE(DataFileExists(path)) << path;
        }
    // Each country's flag is its own: no two countries look alike.
    for (uint32_t a = 0; a < g_countries.GetCount(); ++a)
        for (uint32_t b = a + 1; b < g_countries.GetCount(); ++b) {
            EXPECT_FALSE(SamePixels(g_countries.GetFlag(int32_t(a)), g_countries.GetFlag(int32_t(b)))) << a << " " << b;
            EXPECT_FALSE(SamePixels(g_countries.GetSmallFlag(int32_t(a)), g_countries.GetSmallFlag(int32_t(b))))
                << a << " " << b;
        }
}

TEST_F(DemoPictures, PlayerPhotosOfDatabasePlayersOnly) {
    std::unique_ptr<CSurface> photo(LoadPlayerPhoto(1));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width, 32);
    EXPECT_EQ(photo->height, 36);
    EXPECT_EQ(LoadPlayerPhoto(24999), nullptr);  // no such file
}

// ---------------------------------------------------------------------------

using PicturesWorldTest = wt::WorldTest;

TEST_F(PicturesWorldTest, MissingOrDamagedPicturesFallBackNeverFail) {
    // Nothing at all: crests and flags are empty surfaces, photos null.
    {
        CTeamHandle team(5);
        CSurface* crest = team.GetSmallCrest();
        ASSERT_NE(crest, nullptr);
        EXPECT_FALSE(crest->HasPixels());
        CCountryTable table;
        CSurface* flag = table.GetFlag(3);
        ASSERT_NE(flag, nullptr);
        EXPECT_FALSE(flag->HasPixels());
        EXPECT_FALSE(table.GetSmallFlag(3)->HasPixels());
        EXPECT_EQ(LoadPlayerPhoto(7), nullptr);
    }

    // A damaged picture of its own gives way to the default one.
    std::vector<uint8_t> damaged = PlainBmp(8, 8, 1);
    damaged.resize(damaged.size() - 10);
    PutData("DBDAT/MINIESC/eq960005.bmp", damaged);
    PutData("DBDAT/MINIESC/eq969902.bmp", PlainBmp(8, 4, 9));
    PutData("DBDAT/BANDERAS/ba960003.bmp", damaged);
    PutData("DBDAT/BANDERAS/ba960000.bmp", PlainBmp(4, 2, 6));
    PutData("DBDAT/MINIBAND/ba960003.bmp", PlainBmp(4, 2, 2));
    PutData("DBDAT/MINIFOTO/J9600007.bmp", damaged);
    PutData("DBDAT/MINIFOTO/J9625000.bmp", PlainBmp(4, 4, 3));
    {
        CTeamHandle team(5);
        CSurface* crest = team.GetSmallCrest();
        ASSERT_TRUE(crest->HasPixels());
        EXPECT_EQ(crest->width, 8);
        EXPECT_EQ(crest->height, 4);
        EXPECT_EQ(crest->Row(0)[0], 9);
        CCountryTable table;
        EXPECT_EQ(table.GetFlag(3)->Row(0)[0], 6);
        EXPECT_EQ(table.GetSmallFlag(3)->Row(0)[0], 2);
        EXPECT_EQ(LoadPlayerPhoto(7), nullptr);
        // Ids the game gives out never have photos, whatever is on disk.
        EXPECT_EQ(LoadPlayerPhoto(25000), nullptr);
    }
}

}  // namespace
