#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/packagemanager.h"
#include "platform/paths.h"
#include "scene_fixture.h"
#include "toolkit/png.h"
#include "user_folder.h"

namespace {

// Page 1 marked by level of detail: the near grass square 20, its half
// size copy 50, its quarter size copy 60, the far patch 72, all else 1.
class PitchTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        uint8_t* p = Page(1);
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) {
                uint8_t c = 1;
                if (u >= 136 && u < 184 && v >= 200 && v < 248) c = 20;
                if (u >= 68 && u < 92 && v >= 100 && v < 124) c = 50;
                if (u >= 34 && u < 46 && v >= 50 && v < 62) c = 60;
                if (u >= 2 && u < 14 && v >= 2 && v < 14) c = 72;
                p[v * 256 + u] = c;
            }
    }
    // Lines of the pitch as a row of the view shows them, and in the whole
    // view.
    int CountInRow(int y, uint8_t lo, uint8_t hi) const {
        int n = 0;
        for (int x = 0; x < ctx.width; ++x) n += At(x, y) >= lo && At(x, y) <= hi;
        return n;
    }
    int CountIn(uint8_t lo, uint8_t hi) const {
        int n = 0;
        for (int y = 0; y < ctx.height; ++y) n += CountInRow(y, lo, hi);
        return n;
    }
    // Of the grass, the share drawn from the near square.
    double NearShare() const {
        const double n = Count(20), all = Count(20) + Count(50) + Count(60) + Count(72);
        return all > 0 ? n / all : 0;
    }
};

TEST_F(PitchTest, GrassGridFollowsThePitch) {
    const struct {
        int length, width, xLines, yLines, xFirst, yFirst;
    } cases[] = {
        {105, 68, 29, 21, -70, -50},
        {120, 90, 33, 29, -80, -70},
        {190, 110, 49, 33, -120, -80},            // beyond the 48 x 32 lines of fixed arrays
        {30000, 30000, 161, 161, -400, -400},     // cut, not grown without end
        {0, 0, 9, 9, -20, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        view->SetPitchSize(c.length * M, c.width * M);
        const CMatchScene::CGrassGrid g = scene->GrassGrid();
        EXPECT_EQ(g.xLines, c.xLines);
        EXPECT_EQ(g.yLines, c.yLines);
        EXPECT_EQ(g.xFirst, c.xFirst);
        EXPECT_EQ(g.yFirst, c.yFirst);
    }
}

TEST_F(PitchTest, DistanceScaleByWidthAndDetail) {
    const struct {
        int width, detail;
        int32_t scale;
    } cases[] = {
        {320, 3, 73728},  {640, 3, 49152},  {641, 0, 98304},   {1280, 0, 65536}, {1280, 1, 65536},
        {4800, 2, 34077}, {4801, 3, 0},     {100000, 3, 0},    {1, 3, 73728},    {640, 9, 49152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        view->pitchDetail = c.detail;
        ctx.area = CGfxRect(0, 0, c.width, 480);
        EXPECT_EQ(scene->GrassDistanceScale(ctx), c.scale);
    }
}

TEST_F(PitchTest, LevelsOfDetailByDistance) {
    // Scale 1.0: the distance of a group is its nearest depth. Level with
    // the eye 3 m up and 120 m behind the centre spot, row r of the view
    // shows the ground 3840 / (r - 480) m away.
    MakeContext(1280, 960);
    view->pitchDetail = 0;
    Look({-120 * M, 0, 3 * M}, 0, 0);
    ASSERT_EQ(scene->GrassDistanceScale(ctx), M);
    scene->DrawPitch(ctx);
    EXPECT_EQ(At(640, 560), 0);   // 48 m: short of the grid
    EXPECT_EQ(At(640, 550), 50);  // a 10 m block at 50 m: (68, 100)-(92, 124)
    EXPECT_EQ(At(640, 540), 60);  // at 60 m: (34, 50)-(46, 62)
    EXPECT_EQ(At(640, 519), 72);  // a 20 m block beyond 72 m: one far quad
    EXPECT_EQ(Count(20), 0);
    // Looking down by 1/64 turn brings the grass 360 x 1024 / 65536 m
    // nearer: the first block falls under 50 m and keeps the half copy.
    Clear();
    Look({-120 * M, 0, 3 * M}, 0, -1024);
    scene->DrawPitch(ctx);
    EXPECT_GT(Count(50), 0);
}

TEST_F(PitchTest, SteeperCameraDrawsMoreGrassFinely) {
    Look({-40 * M, 0, 8 * M}, 0, -0x0600);
    scene->DrawPitch(ctx);
    const double level = NearShare();
    Clear();
    Look({-40 * M, 0, 8 * M}, 0, -0x1400);
    scene->DrawPitch(ctx);
    EXPECT_GT(NearShare(), level);
    EXPECT_GT(level, 0);
}

TEST_F(PitchTest, GoldenFrames) {
    // A textured page and cameras over the pitch from the corner flag:
    // the grid of 29 x 21 and of 33 x 29 points, grass and lines.
    uint8_t* p = Page(1);
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) p[v * 256 + u] = uint8_t(160 + ((u / 3 + v / 5) & 15) + ((u ^ v) & 16));
    const struct {
        int length, width;
        CVector eye;
        int16_t yaw, pitch;
        uint64_t hash;
    } cases[] = {
        {105, 68, {-70 * M, -50 * M, 18 * M}, 0x1800, -0x0700, 0xcae15f4da213bc8full},
        {120, 90, {-30 * M, 0, 6 * M}, 0x0400, -0x0500, 0xacdc18d26a616137ull},
        {105, 68, {0, -20 * M, 60 * M}, 0x4000, -0x2800, 0x4c7b978afa70887cull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        view->SetPitchSize(c.length * M, c.width * M);
        Clear();
        Look(c.eye, c.yaw, c.pitch);
        scene->DrawPitch(ctx);
        EXPECT_EQ(FrameHash(), c.hash) << std::hex << FrameHash();
    }
}

TEST_F(PitchTest, MarkingsInTheLineRamp) {
    // Straight down onto the centre spot from 5 m: 128 pixels a metre. The
    // halfway line crosses the view from side to side (9.15 m out the
    // centre circle lies beyond it), the spot at its middle. The line
    // texture rectangle the match's loading sets colours none of them.
    ASSERT_FALSE(g_lineTextureRect.Empty());
    Look({0, 0, 5 * M}, 0, -0x4000);
    scene->DrawPitch(ctx);
    EXPECT_EQ(g_lineColourBase, 37);
    EXPECT_EQ(At(320, 240), 43);
    EXPECT_EQ(CountInRow(240, 37, 43), 640);
    EXPECT_EQ(Count(1) + Count(20) + CountIn(37, 43), 640 * 480);
}

TEST_F(PitchTest, LinesAcrossTheFarGrass) {
    // A low camera on the goal line: far blocks show, and the lines far
    // off across them in the line ramp.
    MakeContext(1280, 960);
    view->pitchDetail = 0;
    Look({-120 * M, 0, 3 * M}, 0, 0);
    scene->DrawPitch(ctx);
    EXPECT_GT(Count(72), 0);
    // The halfway line 120 m off lands on row 480 + 3840 / 120.
    EXPECT_GT(CountInRow(512, 37, 43), 0);
}

// The far lines from the cameras of a match: every stretch of a line that
// lies in the view shows, however thin it is there. Points every 0.25 m
// along the line's middle are looked for among the line's pixels at and
// next to where they land.
TEST_F(PitchTest, FarLinesDrawnWhole) {
    const struct {
        const char* what;
        CVector eye;
        int16_t yaw, pitch;
        double x0, y0, x1, y1;  // the line's middle, in metres
    } cases[] = {
        {"far touchline from the side", {0, -45 * M, 15 * M}, 0x4000, -0x0C00, -52.5, 34, 52.5, 34},
        {"far touchline from high", {-20 * M, -70 * M, 30 * M}, 0x3800, -0x1000, -52.5, 34, 52.5, 34},
        {"far touchline from a corner", {-75 * M, -50 * M, 18 * M}, 0x1800, -0x0700, -52.5, 34, 52.5, 34},
        {"far goal line from behind a goal", {-85 * M, 0, 15 * M}, 0x0400, -0x0600, 52.5, -34, 52.5, 34},
        {"far goal line, the ball by the axis", {-85 * M, 0, 15 * M}, 0x0100, -0x0600, 52.5, -34, 52.5, 34},
        {"far goal line from a corner", {-75 * M, -50 * M, 18 * M}, 0x1800, -0x0700, 52.5, -34, 52.5, 34},
    };
    auto isGrass = [](uint8_t c) { return c == 0 || c == 1 || c == 20 || c == 50 || c == 60 || c == 72; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        Look(c.eye, c.yaw, c.pitch);
        scene->DrawPitch(ctx);
        int inView = 0, shown = 0;
        for (double t = 0; t <= 1.0; t += 0.25 / std::hypot(c.x1 - c.x0, c.y1 - c.y0)) {
            const CVector p(int32_t((c.x0 + (c.x1 - c.x0) * t) * M), int32_t((c.y0 + (c.y1 - c.y0) * t) * M), 0);
            CGfxPoint s;
            if (ctx.combinedMatrix.ProjectPoints(ctx.Centre(), 1, &p, &s) != 0) continue;
            if (s.x < 1 || s.y < 1 || s.x >= ctx.width - 1 || s.y >= ctx.height - 1) continue;
            ++inView;
            bool hit = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) hit |= !isGrass(At(s.x + dx, s.y + dy));
            shown += hit;
        }
        ASSERT_GT(inView, 100);
        EXPECT_EQ(shown, inView) << double(shown) / inView;
        // and every line pixel is of the ramp the pitch chose
        int lines = 0;
        for (int y = 0; y < ctx.height; ++y)
            for (int x = 0; x < ctx.width; ++x) lines += !isGrass(At(x, y));
        EXPECT_EQ(lines, CountIn(37, 43));
    }
}

// The demo pitch as a match shows it, in the match palette: from the
// side, from behind a goal and from a corner, grass and every line whole.
//   VARDOLIN_REGEN_GOLDEN=1 build-check/tests/test_match_draw --gtest_filter='*GoldenDemoPitch*'
TEST_F(PitchTest, GoldenDemoPitch) {
    LoadMatchTexturePages(*view);
    std::ifstream file(std::string(VARDOLIN_DEMO_DATA) + "/dat/simul0.pal", std::ios::binary);
    const std::vector<uint8_t> pal((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GE(pal.size(), 24u + 1024u);
    CPaletteEntry palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {pal[24 + 4 * size_t(i)], pal[25 + 4 * size_t(i)], pal[26 + 4 * size_t(i)], 0};
    const struct {
        const char* name;
        CVector eye;
        int16_t yaw, pitch;
    } cases[] = {
        {"pitch_side", {0, -45 * M, 15 * M}, 0x4000, -0x0C00},
        {"pitch_goal", {-85 * M, 0, 15 * M}, 0x0200, -0x0600},
        {"pitch_corner", {-75 * M, -50 * M, 18 * M}, 0x1800, -0x0700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Look(c.eye, c.yaw, c.pitch);
        scene->DrawPitch(ctx);
        const std::vector<uint8_t> png = png::Encode(ctx, palette);
        const std::string golden = std::string(VARDOLIN_SOURCE_DIR) + "/tests/match/draw/golden/" + c.name + ".png";
        if (const char* update = std::getenv("VARDOLIN_REGEN_GOLDEN"); update && *update == '1') {
            std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
            continue;
        }
        std::ifstream in(golden, std::ios::binary);
        if (std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}) == png) continue;
        const std::string actual = ::testing::TempDir() + c.name + ".actual.png";
        std::ofstream(actual, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        ADD_FAILURE() << c.name << " differs from " << golden << "; this run's picture is " << actual;
    }
}

TEST_F(PitchTest, GridGrowsWithThePitchWithoutOverflow) {
    // Straight down over x = 110 m: grass only where the grid reaches.
    Look({110 * M, 0, 20 * M}, 0, -0x4000);
    scene->DrawPitch(ctx);
    EXPECT_EQ(Count(20), 0);
    view->SetPitchSize(190 * M, 110 * M);
    scene->DrawPitch(ctx);
    EXPECT_GT(Count(20), 300000);
    // A pitch of no size: one touchline and one goal line, no endless loop.
    view->SetPitchSize(0, 0);
    Look({0, 0, 20 * M}, 0, -0x3000);
    scene->DrawPitch(ctx);
    // A huge size from damaged data is cut and still drawn.
    view->SetPitchSize(30000 * M, 30000 * M);
    Look({0, 0, 300 * M}, 0x1234, -0x1000);
    scene->DrawPitch(ctx);
    EXPECT_GT(Count(72), 0);
}

TEST_F(PitchTest, TexturePagesFromTheDataFiles) {
    LoadMatchTexturePages(*view);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(view->TexturePage(i), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(view->TexturePage(i)) % kTexelPageSize, 0u);
    }
    CLoadedFile grass;
    grass.Open("DatSim\\hierba.raw");
    ASSERT_GE(grass.size, uint32_t(kTexelPageSize));
    EXPECT_EQ(std::memcmp(view->TexturePage(1), grass.data, size_t(kTexelPageSize)), 0);
    // The demo art: grass in the grass square and in the far patch as far
    // as a texel past it can be sampled, the marker's arrow on page 2.
    const uint8_t* page1 = view->TexturePage(1);
    EXPECT_GE(page1[210 * 256 + 140], 206);
    for (int v = 1; v <= 14; ++v)
        for (int u = 1; u <= 14; ++u) {
            const uint8_t c = page1[v * 256 + u];
            ASSERT_TRUE(c >= 206 && c < 222) << int(c) << " at " << u << "," << v;
        }
    EXPECT_NE(view->TexturePage(2)[16 * 256 + 230], 0);
    // A short page is refused by name.
    const ScopedUserFolder user;
    const std::string path = plat::ResolveWrite("DatSim\\balon.raw");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("short", f);
    std::fclose(f);
    std::string text;
    try {
        LoadMatchTexturePages(*view);
    } catch (const CGFXException& e) {
        text = e.text;
    }
    std::remove(path.c_str());
    EXPECT_NE(text.find("balon.raw"), std::string::npos) << text;
}

}  // namespace
