#include <gtest/gtest.h>

#include <algorithm>

#include "raster_fixture.h"

namespace {

class LineBand : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        SetLineColourBase(41);
        MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    }
    static constexpr int c = 41;
};

}  // namespace

TEST_F(LineBand, RampSetting) {
    EXPECT_EQ(g_lineColourBase, 41);
    SetLineColourBase(37);
    EXPECT_EQ(g_lineColourBase, 37);
    SetLineColourBase(256 + 37);  // taken as a byte
    EXPECT_EQ(g_lineColourBase, 37);
}

TEST_F(LineBand, OneRowTallIsOneRun) {
    const CGfxPoint band[4] = {{5, 10}, {20, 10}, {20, 11}, {5, 11}};
    ASSERT_TRUE(DrawLineBand(s, band));
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(Changed(x, 10), x >= 5 && x < 20) << x;
    for (int x = 5; x < 20; ++x) EXPECT_EQ(At(x, 10), c + 4);
    EXPECT_EQ(CountChanged(), 15);
    // Clipped to the rectangle.
    MakeCanvas(48, 40, CGfxRect(8, 0, 16, 40));
    ASSERT_TRUE(DrawLineBand(s, band));
    EXPECT_EQ(CountChanged(), 8);
    EXPECT_EQ(Damaged(), 0);
}

TEST_F(LineBand, SteepSidesBlendByTheirFraction) {
    // Clockwise, long sides 3-0 and 1-2: left edge on a pixel boundary.
    const CGfxPoint band[4] = {{10, 0}, {14, 0}, {14, 20}, {10, 20}};
    ASSERT_TRUE(DrawLineBand(s, band));
    const int row[5] = {c + 4, c + 5, c + 6, c + 3, c + 1};
    for (int y = 0; y < 20; ++y)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(At(10 + i, y), row[i]) << y << "," << i;
    EXPECT_FALSE(Changed(9, 5));
    EXPECT_FALSE(Changed(15, 5));
    EXPECT_FALSE(Changed(12, 20));
    // A left edge three quarters across a pixel: the lowest partial colour.
    MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    const CGfxPoint slanted[4] = {{10, 0}, {16, 0}, {19, 4}, {13, 4}};
    ASSERT_TRUE(DrawLineBand(s, slanted));
    EXPECT_EQ(At(10, 1), c + 1);
    EXPECT_EQ(At(10, 0), c + 4);
    // Listed counter-clockwise from the same corner, side 0-3 is the strip's
    // top end, so the shallow method draws it: its long sides 0-1 and 2-3
    // still blend, as ramps of one pixel (right end excluded).
    MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    const CGfxPoint ccw[4] = {{10, 0}, {10, 20}, {14, 20}, {14, 0}};
    ASSERT_TRUE(DrawLineBand(s, ccw));
    const int shallow[5] = {c + 6, c + 6, c + 6, c, -1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(10 + i, 5), shallow[i]) << i;
    EXPECT_FALSE(Changed(14, 5));
}

TEST_F(LineBand, ClipEdgesEndInTheLineColour) {
    // Steep: the left end of a span cut by the clip has no ramp, nor the right.
    MakeCanvas(48, 40, CGfxRect(12, 0, 13 + 1, 40));
    const CGfxPoint band[4] = {{10, 0}, {14, 0}, {14, 20}, {10, 20}};
    ASSERT_TRUE(DrawLineBand(s, band));
    EXPECT_EQ(At(12, 5), c + 6);
    EXPECT_EQ(At(13, 5), c + 6);
    EXPECT_EQ(Damaged(), 0);
    MakeCanvas(48, 40, CGfxRect(0, 0, 14, 40));  // the span's end pixel touches the clip
    ASSERT_TRUE(DrawLineBand(s, band));
    EXPECT_EQ(At(10, 5), c + 4);
    EXPECT_EQ(At(13, 5), c + 6);
    EXPECT_EQ(Damaged(), 0);
}

TEST_F(LineBand, ShallowRampsFollowTheRun) {
    // Clockwise, long sides 3-0 and 1-2 at 1.8 pixels a row: runs of 1.
    const CGfxPoint band[4] = {{19, 15}, {19, 18}, {10, 13}, {10, 10}};
    ASSERT_TRUE(DrawLineBand(s, band));
    EXPECT_EQ(At(10, 10), c + 6);  // solid left end
    EXPECT_EQ(At(11, 14), c + 6);  // a ramp of one pixel is the line colour already
    EXPECT_EQ(Damaged(), 0);
    // A long shallow band: the ramp climbs over its run.
    MakeCanvas(48, 40, CGfxRect(0, 0, 48, 40));
    const CGfxPoint longBand[4] = {{40, 14}, {40, 17}, {4, 13}, {4, 10}};
    ASSERT_TRUE(DrawLineBand(s, longBand));
    int ramp = 0, line = 0;
    for (int x = 0; x < 48; ++x) {
        const int v = At(x, 11);
        if (!Changed(x, 11)) continue;
        EXPECT_GE(v, c);
        EXPECT_LE(v, c + 6);
        ramp += v < c + 6;
        line += v == c + 6;
    }
    EXPECT_GT(ramp, 3);
    EXPECT_GT(line, 0);
}

TEST_F(LineBand, OutsideTheClipDrawsNothing) {
    const CGfxPoint band[4] = {{60, 0}, {64, 0}, {64, 20}, {60, 20}};
    ASSERT_TRUE(DrawLineBand(s, band));
    const CGfxPoint wild[4] = {{-2000000000, -5}, {2000000000, 3}, {2000000000, 9}, {-2000000000, 1}};
    MakeCanvas(48, 40, CGfxRect(8, 8, 40, 32));
    ASSERT_TRUE(DrawLineBand(s, wild));
    EXPECT_EQ(Damaged(), 0);
}

TEST_F(LineBand, UnevenRampsStayInsideTheClip) {
    // Shallow bands cut by the clip: a long ramp on one side against a short
    // span once cut. The clip sits inside the surface (a border of canaries)
    // or is the whole surface, where a run past the span on the bottom row
    // would leave the pixels altogether.
    const struct {
        CGfxPoint band[4];
        CGfxRect clip;
    } cases[] = {
        {{{59, 24}, {54, 22}, {-2, 21}, {3, 23}}, CGfxRect(0, 0, 40, 32)},     // right edge
        {{{58, 7}, {64, 13}, {-10, 12}, {-16, 6}}, CGfxRect(0, 0, 40, 32)},    // both side edges
        {{{7, 4}, {8, 5}, {51, 2}, {50, 1}}, CGfxRect(0, 0, 40, 32)},          // a thin one at the right
        {{{6, 35}, {4, 39}, {52, 34}, {54, 30}}, CGfxRect(0, 0, 40, 32)},      // right and bottom edges
        {{{60, 8}, {54, 3}, {40, 2}, {46, 7}}, CGfxRect(0, 0, 48, 40)},        // the surface's right edge
        {{{50, 42}, {56, 36}, {10, 38}, {4, 44}}, CGfxRect(0, 0, 48, 40)},     // the last row's end
        {{{59, 35}, {64, 41}, {39, 45}, {34, 39}}, CGfxRect(0, 0, 48, 40)},
        {{{-14, 19}, {-13, 25}, {15, 26}, {14, 20}}, CGfxRect(0, 0, 48, 40)},  // the left edge
    };
    for (const auto& t : cases) {
        MakeCanvas(48, 40, t.clip);
        ASSERT_TRUE(DrawLineBand(s, t.band));
        int left = t.band[0].x, right = t.band[0].x;
        for (const CGfxPoint& q : t.band) left = std::min(left, q.x), right = std::max(right, q.x);
        int beside = 0, drawn = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.pitch; ++x) {
                beside += Changed(x, y) && (x < left || x > right);
                drawn += Changed(x, y);
            }
        const CGfxPoint& a = t.band[0];
        EXPECT_EQ(Damaged(), 0) << a.x << "," << a.y;
        EXPECT_EQ(beside, 0) << a.x << "," << a.y;
        EXPECT_GT(drawn, 0) << a.x << "," << a.y;
    }
}

TEST_F(RasterTest, SpriteCopiesWholeRowsAndTheirMargin) {
    auto freshPage = [] {
        std::vector<uint8_t> p(kTexelPageSize + 512, 0xAB);
        return p;
    };
    CSurface sprite;
    ASSERT_TRUE(sprite.Create(10, 3, kFormat8));
    ASSERT_EQ(sprite.pitch, 12);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x) sprite.Row(y)[x] = uint8_t(1 + x + 20 * y);  // padding included
    std::vector<uint8_t> pg = freshPage();
    ASSERT_TRUE(CopyToTexturePage(sprite, pg.data(), 4, 2));
    for (int y = 0; y < 3; ++y) {
        const uint8_t* row = pg.data() + (2 + y) * 256;
        EXPECT_EQ(row[3], 0xAB);
        for (int x = 0; x < 12; ++x) EXPECT_EQ(row[4 + x], 1 + x + 20 * y);
        for (int x = 16; x < 20; ++x) EXPECT_EQ(row[x], 0);
        EXPECT_EQ(row[20], 0xAB);
    }
    EXPECT_EQ(pg[5 * 256 + 4], 0xAB);
    // The remapped copy with an identity table: the same texels, a longer margin.
    uint8_t identity[256];
    for (int i = 0; i < 256; ++i) identity[i] = uint8_t(i);
    std::vector<uint8_t> rp = freshPage();
    ASSERT_TRUE(CopyToTexturePageRemapped(sprite, rp.data(), 4, 2, identity));
    for (int y = 0; y < 3; ++y) {
        const uint8_t* row = rp.data() + (2 + y) * 256;
        for (int x = 0; x < 12; ++x) EXPECT_EQ(row[4 + x], 1 + x + 20 * y);
        for (int x = 16; x < 24; ++x) EXPECT_EQ(row[x], 0);
        EXPECT_EQ(row[24], 0xAB);
    }
    uint8_t invert[256];
    for (int i = 0; i < 256; ++i) invert[i] = uint8_t(255 - i);
    ASSERT_TRUE(CopyToTexturePageRemapped(sprite, rp.data(), 0, 0, invert));
    EXPECT_EQ(rp[0], 254);

    // 32 x 20 at (0, 0): rows 0..19, the rest as it was.
    CSurface big;
    ASSERT_TRUE(big.Create(32, 20, kFormat8));
    for (int y = 0; y < 20; ++y) std::memset(big.Row(y), 7, 32);
    std::vector<uint8_t> bp = freshPage();
    ASSERT_TRUE(CopyToTexturePage(big, bp.data(), 0, 0));
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(bp[y * 256 + 31], 7);
        EXPECT_EQ(bp[y * 256 + 32], 0);
        EXPECT_EQ(bp[y * 256 + 35], 0);
        EXPECT_EQ(bp[y * 256 + 36], 0xAB);
    }
    EXPECT_EQ(bp[20 * 256], 0xAB);
}

TEST_F(RasterTest, SpriteCopiesStayInsideThePage) {
    CSurface sprite;
    ASSERT_TRUE(sprite.Create(12, 20, kFormat8));
    for (int y = 0; y < 20; ++y) std::memset(sprite.Row(y), 9, 12);
    std::vector<uint8_t> pg(kTexelPageSize + 512, 0xAB);
    // Near the right edge: the row is cut, nothing spills into the next row.
    ASSERT_TRUE(CopyToTexturePageRemapped(sprite, pg.data(), 250, 0, page.get()));
    EXPECT_EQ(pg[255], page[9]);
    EXPECT_EQ(pg[256], 0xAB);
    // Near the bottom: rows past 255 are not written; coordinates wrap.
    ASSERT_TRUE(CopyToTexturePage(sprite, pg.data(), 256 + 10, 250));
    EXPECT_EQ(pg[255 * 256 + 10], 9);
    for (size_t i = kTexelPageSize; i < pg.size(); ++i) ASSERT_EQ(pg[i], 0xAB);
    // Nothing to copy.
    CSurface flat;
    ASSERT_TRUE(flat.Create(8, 1, kFormat8));
    flat.height = 0;
    EXPECT_TRUE(CopyToTexturePage(flat, pg.data(), 0, 0));
    flat.height = 1;
    flat.pitch = 3;
    EXPECT_TRUE(CopyToTexturePage(flat, pg.data(), 0, 100));
    EXPECT_EQ(pg[100 * 256], 0xAB);
    flat.pitch = 8;
}

// A shallow band whose one edge runs many pixels a row, cut short by the
// clip (or by its own narrow span): the long ramp leaves the other side no
// run at all, and nothing is written past the span's end.
TEST_F(LineBand, ALongRampNeverRunsPastTheSpan) {
    const struct {
        CGfxPoint band[4];
        CGfxRect clip;
    } cases[] = {
        // Clockwise, side 3-0 the top end: long sides at 30 pixels a row.
        {{{40, 12}, {40, 14}, {-20, 12}, {-20, 10}}, CGfxRect(8, 8, 24, 32)},
        {{{46, 13}, {46, 15}, {2, 12}, {2, 10}}, CGfxRect(0, 0, 20, 40)},
        {{{46, 13}, {46, 15}, {2, 12}, {2, 10}}, CGfxRect(10, 0, 14, 40)},
        {{{200, 14}, {200, 16}, {-100, 12}, {-100, 10}}, CGfxRect(8, 8, 40, 32)},
    };
    for (const auto& k : cases) {
        MakeCanvas(48, 40, k.clip);
        ASSERT_TRUE(DrawLineBand(s, k.band));
        EXPECT_EQ(Damaged(), 0) << k.band[0].x << "," << k.band[0].y << " clip " << k.clip.left << ".." << k.clip.right;
        EXPECT_GT(CountChanged(), 0);
    }
}
