#include <cstdio>
#include <string>

#include "core/exception.h"
#include "frame/packagemanager.h"
#include "platform/paths.h"
#include "scene_fixture.h"
#include "user_folder.h"

namespace {

constexpr const int* kFar = CMatchScene::kFarGrass;

// Page 1 marked by level of detail: the near grass square 20, its half
// size copy 50, its quarter size copy 60, the far patch 72, the lines'
// texels (7, 2)-(10, 6) 90, all else 1.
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
                if (u >= kFar[0] && u < kFar[2] && v >= kFar[1] && v < kFar[3]) c = 72;
                if (u >= 7 && u < 10 && v >= 2 && v < 6) c = 90;
                p[v * 256 + u] = c;
            }
    }
    // Lines of the pitch as a column of the view shows them.
    int CountInRow(int y, uint8_t lo, uint8_t hi) const {
        int n = 0;
        for (int x = 0; x < ctx.width; ++x) n += At(x, y) >= lo && At(x, y) <= hi;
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
        {105, 68, {-70 * M, -50 * M, 18 * M}, 0x1800, -0x0700, 0xe7b05bdfb5e02b1bull},
        {120, 90, {-30 * M, 0, 6 * M}, 0x0400, -0x0500, 0x658c031d2a8b8cf8ull},
        {105, 68, {0, -20 * M, 60 * M}, 0x4000, -0x2800, 0x09c2b837d07ba3c3ull},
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

TEST_F(PitchTest, MarkingsFromTheLineTexture) {
    // Straight down onto the centre spot from 5 m: 128 pixels a metre. The
    // halfway line crosses the view from side to side (9.15 m out the
    // centre circle lies beyond it), the spot at its middle.
    Look({0, 0, 5 * M}, 0, -0x4000);
    scene->DrawPitch(ctx);
    EXPECT_EQ(g_lineColourBase, 37);
    EXPECT_EQ(At(320, 240), 90);
    EXPECT_EQ(CountInRow(240, 90, 90), 640);
    // The lines' pixels are the texels: new texels, new lines; none of the
    // texels around the rectangle shows.
    for (int v = 2; v < 6; ++v)
        for (int u = 7; u < 10; ++u) Page(1)[v * 256 + u] = 91;
    Clear();
    scene->DrawPitch(ctx);
    EXPECT_EQ(At(320, 240), 91);
    EXPECT_EQ(CountInRow(240, 91, 91), 640);
    EXPECT_EQ(Count(90), 0);
    // Without a line texture rectangle, or without pages, the lines are
    // drawn in the line ramp.
    const CLineTextureRect rect = g_lineTextureRect;
    g_lineTextureRect = {};
    Clear();
    scene->DrawPitch(ctx);
    EXPECT_EQ(At(320, 240), 43);
    EXPECT_EQ(CountInRow(240, 37, 43), 640);
    g_lineTextureRect = rect;
    view->texturePages.Free();
    Clear();
    scene->DrawPitch(ctx);
    EXPECT_EQ(At(320, 240), 43);
}

TEST_F(PitchTest, LinesAcrossTheFarGrass) {
    // A low camera on the goal line: far blocks and lines far off both
    // show, each from its own texels.
    MakeContext(1280, 960);
    view->pitchDetail = 0;
    Look({-120 * M, 0, 3 * M}, 0, 0);
    scene->DrawPitch(ctx);
    EXPECT_GT(Count(72), 0);
    EXPECT_GT(Count(90), 0);
    // The halfway line 120 m off lands on row 480 + 3840 / 120.
    EXPECT_GT(CountInRow(512, 90, 90), 0);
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
    // The demo art: grass in the grass square and the far patch, the line
    // colour under the lines' rectangle and round it as far as a texel
    // past it can be sampled, the marker's arrow on page 2.
    const uint8_t* page1 = view->TexturePage(1);
    EXPECT_GE(page1[210 * 256 + 140], 206);
    for (int v = kFar[1] - 1; v <= kFar[3]; ++v)
        for (int u = kFar[0] - 1; u <= kFar[2]; ++u) {
            const uint8_t c = page1[v * 256 + u];
            ASSERT_TRUE(c >= 206 && c < 222) << int(c) << " at " << u << "," << v;
        }
    for (int v = 1; v <= 6; ++v)
        for (int u = 6; u <= 10; ++u) ASSERT_EQ(page1[v * 256 + u], 43) << u << "," << v;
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
