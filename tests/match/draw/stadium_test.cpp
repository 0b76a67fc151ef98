#include "scene_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class StadiumTest : public SceneFixture {};

TEST_F(StadiumTest, PiecesFacingTheHeading) {
    const int16_t all = CStadiumPiece::kAllBearings;
    const struct {
        int bearing, yaw;
        bool shown;
    } cases[] = {
        {all, 0, true},          {all, 0x8000, true},      {0x8000, 0, false},        {0, 0, true},
        {0, 20024, true},        {0, 20025, false},        {0, -20024, true},         {0, -20025, false},
        {0x4000, 0x4000 + 20024, true}, {0x4000, 0x4000 + 20025, false}, {0xC000, 0x7000, false},
        {0xC000, 0xF000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStadiumPiece::Faces(int16_t(c.bearing), int16_t(c.yaw)), c.shown) << c.bearing << " " << c.yaw;
}

TEST_F(StadiumTest, TexturesAtEachDetail) {
    const struct {
        int texture, detail;
        CGfxRect rect;
        int32_t mips, levels;
    } cases[] = {
        {0, 0, CGfxRect(0, 16, 15, 31), 1, 0},
        {0, 1, CGfxRect(2, 66, 62, 126), 3, 1},
        {0, 2, CGfxRect(4, 132, 124, 252), 4, -1},
        {6, 0, CGfxRect(-125, -125, 125, 125), 0, 0},
        {2, 1, CGfxRect(124, 73, 127, 80), 1, 1},
        {3, 0, CGfxRect(0, 24, 32, 31), 1, 0},
    };
    for (const auto& c : cases) {
        CGfxRect r;
        int32_t mips = 0, levels = 0;
        StadiumTextureAtDetail(c.texture, c.detail, r, mips, levels);
        EXPECT_EQ(r, c.rect) << c.texture << "/" << c.detail;
        EXPECT_EQ(mips, c.mips);
        EXPECT_EQ(levels, c.levels);
    }
}

TEST_F(StadiumTest, PiecesFollowThePitch) {
    CStadiumPiece p[kStadiumPieces];
    BuildStadiumPieces(view->halfLength, view->halfWidth, CMatchScene::kStandHeight, p);
    // 105 x 68 m: side stands start at y = +-49 m, end stands at x = +-67.5 m.
    EXPECT_EQ(p[8].corners[2], CVector(4423680, 49 * M, 0));
    EXPECT_EQ(p[9].corners[2].y, -49 * M);
    EXPECT_EQ(p[10].corners[2], CVector(4423680, -49 * M, 0));
    EXPECT_EQ(p[11].corners[2].x, -4423680);
    EXPECT_EQ(p[16].corners[0], CVector(-4423680, 69 * M, 25 * M));  // the upper tier's top
    // The middle pillars of a side, 0.8 m wide at the centre line; the
    // quarter ones at half the stand's reach.
    EXPECT_EQ(p[22].corners[0], CVector(-26214, 49 * M, 30 * M));
    EXPECT_EQ(p[22].corners[1], CVector(26214, 49 * M, 30 * M));
    EXPECT_EQ(p[21].corners[0].x, -4423680 / 2);
    EXPECT_EQ(p[33].corners[0], CVector(-4423680, -49 * M + 26214, 1277952));  // 12.5 + 7 m
    int bearings[4] = {};
    for (const CStadiumPiece& q : p)
        if (q.bearing != CStadiumPiece::kAllBearings) ++bearings[uint16_t(q.bearing) >> 14];
    EXPECT_EQ(bearings[0], 4);  // +x: its roof and three pillars
    EXPECT_EQ(bearings[1], 8);  // +y: walkway, upper tier, roof, five pillars
    EXPECT_EQ(bearings[2], 4);
    EXPECT_EQ(bearings[3], 8);
}

TEST_F(StadiumTest, SideStandIsEightWholeCells) {
    CStadiumPiece p[kStadiumPieces];
    BuildStadiumPieces(view->halfLength, view->halfWidth, CMatchScene::kStandHeight, p);
    const CStadiumPiece& side = p[8];
    ASSERT_EQ(side.along, 8);
    ASSERT_EQ(side.across, 1);
    CVector first[4], last[4];
    side.Cell(0, 0, first);
    side.Cell(7, 0, last);
    EXPECT_EQ(first[0], side.corners[0]);
    EXPECT_EQ(first[3], side.corners[3]);
    EXPECT_EQ(first[1].x, -4423680 + 4423680 / 4);  // one eighth of 135 m along
    EXPECT_EQ(last[1], side.corners[1]);
    EXPECT_EQ(last[2], side.corners[2]);
}

TEST_F(StadiumTest, GoldenFramesAtEachDetail) {
    for (int i = 1; i <= 3; ++i) {
        uint8_t* p = Page(i);
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) p[v * 256 + u] = uint8_t(((u / 4 + v / 4 + i) & 3) ? 64 + i * 30 + (v & 15) : 0);
    }
    const uint64_t hashes[3] = {0x505d490c12c411e8ull, 0x5092c9a87db518d1ull, 0x784bdc6401e84031ull};
    for (int detail = 0; detail <= 2; ++detail) {
        SCOPED_TRACE(detail);
        view->textureDetail = detail;
        Clear();
        Look({-30 * M, -20 * M, 8 * M}, 0x1000, 0x0300);
        scene->DrawStadium(ctx);
        EXPECT_EQ(FrameHash(), hashes[detail]) << std::hex << FrameHash();
    }
}

// The demo's stand pictures as the far and edge-on views draw them: the
// display keeps the palette's first and last ten entries for colours of its
// own, so no texel of the tiers or the roofs takes one (the roofs' greys
// showed as red, green, yellow and blue stripes, the seat backs as red rows);
// and the crowd has no detail finer than its copy at an eighth shows: each
// 8 x 8 patch is one colour with at most its next shade, so that no copy
// turns rows finer than itself into coarse stripes.
TEST_F(StadiumTest, TheDemoStandsKeepToColoursAndSizesTheDisplayShows) {
    std::ifstream in(std::string(VARDOLIN_DEMO_DATA) + "/DatSim/hierba.raw", std::ios::binary);
    const std::vector<uint8_t> page((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(page.size(), 65536u);
    auto at = [&](int u, int v) { return page[size_t(v * 256 + u)]; };
    for (const CGfxRect& r : {g_stadiumTextures[0].rect, g_stadiumTextures[1].rect})
        for (int k = 0; k < 4; ++k)
            for (int v = r.top >> k; v < r.bottom >> k; ++v)
                for (int u = r.left >> k; u < r.right >> k; ++u) {
                    const uint8_t c = at(u, v);
                    ASSERT_TRUE(c >= 10 && c < 246) << int(c) << " at " << u << "," << v << " (copy " << k << ")";
                }
    const CGfxRect tier = g_stadiumTextures[0].rect;
    for (int v = tier.top; v < tier.bottom; v += 8)
        for (int u = tier.left; u < tier.right; u += 8) {
            int lo = 255, hi = 0;
            for (int dv = 0; dv < 8; ++dv)
                for (int du = 0; du < 8; ++du) lo = std::min(lo, int(at(u + du, v + dv))), hi = std::max(hi, int(at(u + du, v + dv)));
            EXPECT_LE(hi - lo, 1) << "the patch at " << u << "," << v;
        }
    // The two back rows of patches (the picture's top, under the deck or the
    // roof above) are darker than the crowd in the open, so that the dark
    // underside of the upper tier reads as the shadow it casts.
    std::ifstream file(std::string(VARDOLIN_DEMO_DATA) + "/dat/simul0.pal", std::ios::binary);
    const std::vector<uint8_t> pal((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GE(pal.size(), 24u + 1024u);
    auto light = [&](int row) {
        int sum = 0;
        for (int v = tier.top + 8 * row; v < tier.top + 8 * row + 8; ++v)
            for (int u = tier.left; u < tier.right; ++u) {
                const size_t e = 24 + 4 * size_t(at(u, v));
                sum += pal[e] + pal[e + 1] + pal[e + 2];
            }
        return sum / (8 * tier.Width());
    };
    for (int open : {3, 4, 6, 7, 9, 10, 12, 13})
        for (int back : {0, 1}) EXPECT_LT(4 * light(back), 3 * light(open)) << back << " against " << open;
}

TEST_F(StadiumTest, NoPagesDrawsOnlyTheFlatWalkways) {
    view->texturePages.Free();
    Look({0, -20 * M, 30 * M}, 0x4000, -0x0800);
    Clear(0xEE);
    scene->DrawStadium(ctx);
    for (int y = 0; y < ctx.height; ++y)
        for (int x = 0; x < ctx.width; ++x) ASSERT_TRUE(At(x, y) == 0xEE || At(x, y) == 0) << x << "," << y;
}

}  // namespace
