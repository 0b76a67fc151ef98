#include <gtest/gtest.h>

#include <random>

#include "raster_fixture.h"

namespace {

// A 10 x 10 square both ways round.
const CGfxPoint kSquareCw[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
const CGfxPoint kSquareCcw[4] = {{10, 10}, {10, 20}, {20, 20}, {20, 10}};

CTexCoord T(int u, int v) { return {u * 65536, v * 65536}; }

}  // namespace

TEST_F(RasterTest, SquareFillsExactlyItsPixelsEitherWay) {
    for (const CGfxPoint* sq : {kSquareCw, kSquareCcw}) {
        for (int y = 0; y < s.height; ++y) std::memset(s.Row(y), kCanary, size_t(s.pitch));
        ASSERT_TRUE(FillPolygon(s, 4, sq, 7));
        EXPECT_EQ(CountChanged(), 100);
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x) EXPECT_EQ(At(x, y), 7) << x << "," << y;
        // The textured fill covers the same pixels.
        for (int y = 0; y < s.height; ++y) std::memset(s.Row(y), kCanary, size_t(s.pitch));
        const CTexCoord uv[4] = {T(1, 1), T(2, 1), T(2, 2), T(1, 2)};
        ASSERT_TRUE(DrawPolygon(s, 4, sq, page.get(), uv, kSpanTexture, nullptr));
        EXPECT_EQ(CountChanged(), 100);
    }
}

TEST_F(RasterTest, TopRowDrawnBottomRowNot) {
    const CGfxPoint flatTop[3] = {{10, 10}, {20, 10}, {15, 20}};
    ASSERT_TRUE(FillPolygon(s, 3, flatTop, 7));
    EXPECT_TRUE(Changed(10, 10));
    EXPECT_TRUE(Changed(19, 10));
    EXPECT_FALSE(Changed(20, 10));
    Snapshot();
    const CGfxPoint flatBottom[3] = {{25, 10}, {30, 20}, {20, 20}};
    ASSERT_TRUE(FillPolygon(s, 3, flatBottom, 9));
    for (int x = 0; x < s.width; ++x) EXPECT_FALSE(Changed(x, 20)) << x;
    EXPECT_TRUE(Changed(25, 19));
}

TEST_F(RasterTest, DegenerateInputDrawsNothing) {
    const CGfxPoint row[4] = {{10, 12}, {20, 12}, {30, 12}, {15, 12}};
    const CGfxPoint column[3] = {{12, 10}, {12, 20}, {12, 25}};
    const CTexCoord uv[16] = {};
    for (int n : {0, 1, 2}) EXPECT_TRUE(FillPolygon(s, n, kSquareCw, 7));
    EXPECT_TRUE(FillPolygon(s, 4, row, 7));
    EXPECT_TRUE(FillPolygon(s, 3, column, 7));
    EXPECT_TRUE(DrawPolygon(s, 4, row, page.get(), uv, kSpanHalfRes, nullptr));
    EXPECT_TRUE(FillPolygon(s, 17, kSquareCw, 7));  // more than the rasteriser holds
    EXPECT_EQ(CountChanged(), 0);
}

TEST_F(RasterTest, ClipsOnEverySide) {
    // Larger than the clip on every side: exactly the clip is filled.
    const CGfxPoint big[4] = {{-100, -50}, {200, -60}, {210, 300}, {-90, 310}};
    ASSERT_TRUE(FillPolygon(s, 4, big, 7));
    EXPECT_EQ(Damaged(), 0);
    EXPECT_EQ(CountChanged(), s.clip.Width() * s.clip.Height());
    // Each side alone.
    const CGfxRect clip = s.clip;
    const struct { CGfxPoint p[4]; } sides[] = {
        {{{2, 12}, {14, 12}, {14, 16}, {2, 16}}},    // left
        {{{30, 12}, {46, 12}, {46, 16}, {30, 16}}},  // right
        {{{12, 0}, {16, 0}, {16, 12}, {12, 12}}},    // top
        {{{12, 28}, {16, 28}, {16, 39}, {12, 39}}},  // bottom
    };
    for (const auto& side : sides) {
        MakeCanvas(48, 40, clip);
        ASSERT_TRUE(FillPolygon(s, 4, side.p, 7));
        EXPECT_EQ(Damaged(), 0);
        EXPECT_GT(CountChanged(), 0);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (Changed(x, y)) {
                    EXPECT_TRUE(clip.Contains(x, y));
                    const CGfxRect inside(side.p[0].x, side.p[0].y, side.p[2].x, side.p[2].y);
                    EXPECT_TRUE(inside.Contains(x, y)) << x << "," << y;
                }
    }
    // The origin moves the polygon.
    MakeCanvas(48, 40, clip);
    s.origin = {5, 3};
    ASSERT_TRUE(FillPolygon(s, 4, kSquareCw, 7));
    EXPECT_TRUE(Changed(15, 13));
    EXPECT_FALSE(Changed(14, 13));
    EXPECT_TRUE(Changed(24, 22));
    EXPECT_FALSE(Changed(25, 22));
}

// Clipped drawing equals unclipped drawing seen through the clip rectangle,
// for the modes that write only the span, including edges that start far
// above and to the left of the clip.
TEST_F(RasterTest, ClippedSpansStartWhereTheUnclippedOnesWouldBe) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coord(-120, 170);
    std::uniform_int_distribution<int> tex(0, 60);
    const CGfxRect small(13, 9, 37, 29), whole(0, 0, 48, 40);
    uint8_t remap[256], blend[65536];
    for (int i = 0; i < 256; ++i) remap[i] = uint8_t(255 - i);
    for (int i = 0; i < 65536; ++i) blend[i] = uint8_t((i >> 8) ^ (i & 255));
    for (int round = 0; round < 300; ++round) {
        // A random triangle keeps within one texel per pixel, so the v step
        // is never clamped.
        CGfxPoint p[3];
        CTexCoord uv[3];
        for (int i = 0; i < 3; ++i) {
            p[i] = {coord(rng), coord(rng)};
            uv[i] = {tex(rng) * 65536 + int(rng() & 0xFFFF), tex(rng) * 65536 / 8};
        }
        const int mode = round % 3;
        const uint8_t* source = mode == kSpanRemap ? remap : page.get();
        MakeCanvas(48, 40, whole);
        ASSERT_TRUE(DrawPolygon(s, 3, p, source, uv, mode, blend));
        const std::vector<uint8_t> full(s.pixels, s.pixels + s.pitch * s.height);
        MakeCanvas(48, 40, small);
        ASSERT_TRUE(DrawPolygon(s, 3, p, source, uv, mode, blend));
        EXPECT_EQ(Damaged(), 0);
        for (int y = small.top; y < small.bottom; ++y)
            for (int x = small.left; x < small.right; ++x)
                ASSERT_EQ(At(x, y), full[size_t(y * s.pitch + x)]) << "round " << round << " at " << x << "," << y;
    }
}

// Whatever is drawn, in any mode, from anywhere (points far off screen, as
// projections just in front of the eye give), nothing outside the clip
// rectangle changes.
TEST_F(RasterTest, NothingOutsideTheClipInAnyMode) {
    std::mt19937 rng(8);
    std::uniform_int_distribution<int> near(-60, 110);
    std::uniform_int_distribution<int> far(-2000000000, 2000000000);
    static uint8_t table[256], blend[65536];
    for (int i = 0; i < 256; ++i) table[i] = uint8_t(i * 7);
    for (int i = 0; i < 65536; ++i) blend[i] = uint8_t(i * 13);
    g_polyColourTable = table;
    for (int round = 0; round < 800; ++round) {
        const int n = 3 + round % 4;
        CGfxPoint p[6];
        CTexCoord uv[6];
        for (int i = 0; i < n; ++i) {
            const bool wild = (rng() % 5) == 0;
            p[i] = wild ? CGfxPoint{far(rng), far(rng)} : CGfxPoint{near(rng), near(rng)};
            uv[i] = {int32_t(rng()), int32_t(rng())};
        }
        const int mode = round % 8;
        const uint8_t* source = mode == kSpanRemap ? table : page.get();
        ASSERT_TRUE(DrawPolygon(s, n, p, source, uv, mode, blend));
        ASSERT_TRUE(FillPolygon(s, n, p, uint8_t(round)));
        ASSERT_EQ(Damaged(), 0) << "round " << round;
    }
}

TEST_F(RasterTest, ModeZeroSamplesOneStepInFromTheLeft) {
    MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    const CGfxPoint rect[4] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}};
    ASSERT_TRUE(DrawTexturedQuad(s, rect, page.get(), 0, 0, 12, 12, kSpanTexture, nullptr));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(At(x, y), Texel(x + 1, y)) << x << "," << y;
    EXPECT_FALSE(Changed(12, 0));
    // Coordinates wrap at 256: a sample at 300 texels reads column 44.
    MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    const CGfxPoint strip[4] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    ASSERT_TRUE(DrawTexturedQuad(s, strip, page.get(), 299, 0, 303, 1, kSpanTexture, nullptr));
    EXPECT_EQ(At(0, 0), Texel(44, 0));
    EXPECT_EQ(At(3, 0), Texel(47, 0));
    // Negative coordinates wrap the same way.
    ASSERT_TRUE(DrawTexturedQuad(s, strip, page.get(), -5, 0, -1, 1, kSpanTexture, nullptr));
    EXPECT_EQ(At(0, 0), Texel(252, 0));
}

TEST_F(RasterTest, VerticalStepIsClampedJustUnderFourTexels) {
    MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    const CGfxPoint strip[4] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    const CTexCoord uv[4] = {T(0, 0), T(0, 20), T(0, 20), T(0, 0)};  // 5 texels a pixel
    ASSERT_TRUE(DrawPolygon(s, 4, strip, page.get(), uv, kSpanTexture, nullptr));
    const int rows[4] = {3, 7, 11, 15};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i, 0), Texel(0, rows[i])) << i;
    // A span starting left of the clip starts from its true start with the
    // unclamped step, then goes on with the clamped one.
    MakeCanvas(48, 40, CGfxRect(2, 0, 48, 40));
    ASSERT_TRUE(DrawPolygon(s, 4, strip, page.get(), uv, kSpanTexture, nullptr));
    EXPECT_EQ(At(2, 0), Texel(0, (10 * 65536 + 262142) >> 16));
    EXPECT_FALSE(Changed(1, 0));
}

TEST_F(RasterTest, PlainModesTouchNothingOutsideThePolygon) {
    // Spans starting and ending inside groups of four.
    const CGfxPoint tri[3] = {{11, 9}, {30, 14}, {17, 27}};
    CSurface cover;
    ASSERT_TRUE(cover.Create(48, 40, kFormat8));
    cover.clip = s.clip;
    ASSERT_TRUE(FillPolygon(cover, 3, tri, 1));
    uint8_t remap[256], blend[65536];
    for (int i = 0; i < 256; ++i) remap[i] = uint8_t(i ^ 0x55);
    for (int i = 0; i < 65536; ++i) blend[i] = uint8_t(i >> 8 ^ 3);
    const CTexCoord uv[3] = {T(1, 1), T(12, 3), T(4, 14)};
    for (int mode : {kSpanTexture, kSpanRemap, kSpanBlend}) {
        MakeCanvas(48, 40, s.clip);
        ASSERT_TRUE(DrawPolygon(s, 3, tri, mode == kSpanRemap ? remap : page.get(), uv, mode, blend));
        int inside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                if (!cover.Row(y)[x]) {
                    EXPECT_FALSE(Changed(x, y)) << mode << " at " << x << "," << y;
                }
                inside += cover.Row(y)[x] != 0;
            }
        EXPECT_GT(inside, 100);
        if (mode == kSpanRemap) {
            EXPECT_EQ(At(15, 15), kCanary ^ 0x55);
        }
    }
}

// A span from x = 5 to 10 on one row, texture columns 1..6 at one texel a
// pixel; pixel 4 and pixels 10 and 11 lie in its first and last group.
class GroupModes : public RasterTest {
protected:
    const CGfxPoint strip[4] = {{5, 12}, {10, 12}, {10, 13}, {5, 13}};
    void Draw(int mode, int texLeft = 0) {
        ASSERT_TRUE(DrawTexturedQuad(s, strip, page.get(), texLeft, 2, texLeft + 5, 3, mode, nullptr));
    }
    void SetUp() override {
        RasterTest::SetUp();
        MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
        for (int x = 0; x < 16; ++x) s.Row(12)[x] = uint8_t(100 + x);
        Snapshot();
    }
};

TEST_F(GroupModes, HalfResolutionDrawsWholeGroupsInPairs) {
    Draw(kSpanHalfRes);
    // Pairs (4,5) (6,7) (8,9) (10,11) take the samples of 5, 7, 9, 11.
    const int cols[8] = {1, 1, 3, 3, 5, 5, 7, 7};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(4 + i, 12), Texel(cols[i], 2)) << i;
    EXPECT_FALSE(Changed(3, 12));
    EXPECT_FALSE(Changed(12, 12));
    // Inside the clip only.
    MakeCanvas(48, 40, CGfxRect(5, 0, 11, 40));
    Draw(kSpanHalfRes);
    EXPECT_FALSE(Changed(4, 12));
    EXPECT_FALSE(Changed(11, 12));
    EXPECT_EQ(At(5, 12), Texel(1, 2));
    EXPECT_EQ(At(10, 12), Texel(7, 2));
}

TEST_F(GroupModes, TransparentZeroRules) {
    // Texture columns 0..7 of row 2 hold 0, 0, 5, 0, 0, 0, 0, 9.
    for (int u = 0; u < 8; ++u) page[2 * 256 + u] = 0;
    page[2 * 256 + 2] = 5;
    page[2 * 256 + 7] = 9;
    Draw(kSpanTransparent);
    // Pixel x samples column x - 4: only 6 (column 2) and 11 (column 7) change.
    for (int x = 0; x < 16; ++x) {
        if (x == 6) {
            EXPECT_EQ(At(x, 12), 5);
        } else if (x == 11) {
            EXPECT_EQ(At(x, 12), 9);  // beyond the span, inside its last group
        } else {
            EXPECT_FALSE(Changed(x, 12)) << x;
        }
    }
}

TEST_F(GroupModes, ShadeAndHighlightPairs) {
    // The pair (6,7) reads column 3, which is 0; the other pairs are not.
    page[2 * 256 + 3] = 0;
    Draw(kSpanShade);
    EXPECT_EQ(At(4, 12), (100 + 4) / 2);  // both from the pair's left pixel
    EXPECT_EQ(At(5, 12), (100 + 4) / 2);
    EXPECT_FALSE(Changed(6, 12));
    EXPECT_FALSE(Changed(7, 12));
    EXPECT_EQ(At(10, 12), (100 + 10) / 2);
    EXPECT_EQ(At(11, 12), (100 + 10) / 2);
    EXPECT_FALSE(Changed(3, 12));
    MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    for (int x = 0; x < 16; ++x) s.Row(12)[x] = uint8_t(100 + x);
    Draw(kSpanHighlight);
    EXPECT_EQ(At(8, 12), 255 - (100 + 8) / 2);
    EXPECT_EQ(At(9, 12), 255 - (100 + 8) / 2);
}

TEST_F(GroupModes, ColourTableModeUsesTheUpperTexels) {
    Draw(kSpanColourTable);  // no table: nothing
    EXPECT_EQ(CountChanged(), 0);
    static uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = uint8_t(i + 1);
    g_polyColourTable = table;
    for (int u = 0; u < 8; ++u) page[2 * 256 + u] = uint8_t(u < 4 ? 10 : 200 + u);
    Draw(kSpanColourTable);
    for (int x = 4; x < 8; ++x) EXPECT_FALSE(Changed(x, 12)) << x;
    for (int x = 8; x < 12; ++x) EXPECT_EQ(At(x, 12), table[255 - (200 + x - 4)]) << x;
}

TEST_F(RasterTest, UnlockableSurfaceAnswersFalse) {
    CSurface empty;
    const CTexCoord uv[4] = {};
    uint8_t pageBytes[16] = {};
    EXPECT_FALSE(FillPolygon(empty, 4, kSquareCw, 1));
    EXPECT_FALSE(DrawPolygon(empty, 4, kSquareCw, page.get(), uv, 0, nullptr));
    EXPECT_FALSE(DrawLineBand(empty, kSquareCw));
    EXPECT_FALSE(CopyToTexturePage(empty, pageBytes, 0, 0));
    EXPECT_FALSE(CopyToTexturePageRemapped(empty, pageBytes, 0, 0, pageBytes));
    // Accessible but nothing to do: true.
    EXPECT_TRUE(DrawPolygon(s, 4, kSquareCw, page.get(), uv, 2, nullptr));  // blend mode without a table
    EXPECT_TRUE(DrawPolygon(s, 4, kSquareCw, page.get(), uv, 8, nullptr));
    EXPECT_EQ(CountChanged(), 0);
}
