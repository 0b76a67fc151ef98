#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "draw_fixture.h"
#include "toolkit/drawcontext.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

// A surface whose pixel (x, y) is (x + 16 y) & 0xFF, pitch padding left 0xEE.
void Numbered(CSurface& s, int w, int h) {
    ASSERT_TRUE(s.Create(w, h, kFormat8));
    for (int y = 0; y < h; ++y) {
        std::memset(s.Row(y), 0xEE, size_t(s.pitch));
        for (int x = 0; x < w; ++x) s.Row(y)[x] = uint8_t(x + 16 * y);
    }
}

class Effects : public ::testing::Test {
protected:
    void SetUp() override { UseMenuPalette(); }
};

}  // namespace

TEST_F(Effects, BlendFillLevelsAndTheCheckerboard) {
    CSurface s;
    ASSERT_TRUE(s.Create(8, 4, kFormat8));
    s.FillRect(CGfxRect(0, 0, 8, 4), 0);
    ASSERT_TRUE(s.BlendFill(CGfxRect(0, 0, 8, 4), kWhite, 0));
    EXPECT_EQ(InkBox(s, 0), CGfxRect::Empty());
    ASSERT_TRUE(s.BlendFill(CGfxRect(0, 0, 8, 4), kWhite, 128));
    // Mid grey: the dither table on even x + y, the nearest table on odd.
    const uint16_t grey = Colour16(127, 127, 127);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(s.Row(y)[x], ((x + y) & 1) ? g_nearestTable[grey] : g_ditherTable[grey]) << x << "," << y;
    EXPECT_NE(g_nearestTable[grey], g_ditherTable[grey]);  // the checkerboard shows
    // Full level maps the colour itself.
    s.BlendFill(CGfxRect(0, 0, 8, 4), kWhite, 256);
    EXPECT_EQ(s.Row(1)[1], g_nearestTable[Colour16(255, 255, 255)]);
}

TEST_F(Effects, OutlinesBlendEachPixelOnceFramesTwiceAtCorners) {
    const uint8_t bg = uint8_t(FindNearestColour(CGfxColour(200, 200, 200)));
    CSurface s;
    ASSERT_TRUE(s.Create(12, 10, kFormat8));
    s.FillRect(CGfxRect(0, 0, 12, 10), bg);
    s.DrawRectOutline(CGfxRect(1, 1, 11, 9), kBlack, 128);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edge = (x == 1 || x == 10 || y == 1 || y == 8) && x >= 1 && x <= 10 && y >= 1 && y <= 8;
            EXPECT_EQ(s.Row(y)[x], edge ? Blended(bg, kBlack, 128, x, y) : bg) << x << "," << y;
        }
    // The blended frame's bands overlap at the corners.
    s.FillRect(CGfxRect(0, 0, 12, 10), bg);
    s.DrawFrame(CGfxRect(1, 1, 11, 9), 1, kBlack, 128);
    EXPECT_EQ(s.Row(1)[1], Blended(Blended(bg, kBlack, 128, 1, 1), kBlack, 128, 1, 1));
    EXPECT_EQ(s.Row(1)[5], Blended(bg, kBlack, 128, 5, 1));
    // Opaque lines run either way from their point.
    s.FillRect(CGfxRect(0, 0, 12, 10), bg);
    s.DrawHLine({5, 0}, -3, kBlack);
    s.DrawVLine({0, 9}, -2, kBlack);
    // (0, 9) up by 2 covers rows 7 and 8: a corner and a signed size.
    EXPECT_EQ(InkBox(s, bg), CGfxRect(0, 0, 5, 9));
    EXPECT_EQ(CountIndex(s, 0, CGfxRect(0, 0, 12, 10)), 5);
}

TEST_F(Effects, DropShadowLevels) {
    struct Case {
        uint8_t start, step;
        std::vector<unsigned> levels;
    };
    const Case cases[] = {{0, 16, {}}, {64, 16, {64, 48, 32, 16}}, {99, 33, {99, 66, 33}}, {10, 40, {10}}};
    for (const Case& c : cases) {
        CSurface s;
        ASSERT_TRUE(s.Create(20, 20, kFormat8));
        s.FillRect(CGfxRect(0, 0, 20, 20), 255);
        ASSERT_TRUE(s.DrawDropShadow(CGfxRect(0, 0, 10, 10), c.step, c.start));
        // Edge k lies on row and column 10 + k.
        int k = 0;
        for (unsigned level : c.levels) {
            EXPECT_EQ(s.Row(10 + k)[5 + k], Blended(255, kBlack, level, 5 + k, 10 + k)) << int(c.start) << " " << k;
            EXPECT_EQ(s.Row(5 + k)[10 + k], Blended(255, kBlack, level, 10 + k, 5 + k));
            ++k;
        }
        EXPECT_EQ(s.Row(10 + k)[5 + k], 255);
    }
    CSurface s;
    ASSERT_TRUE(s.Create(4, 4, kFormat8));
    EXPECT_FALSE(s.DrawDropShadow(CGfxRect(0, 0, 2, 2), 0, 64));  // a step of 0 would never end
}

TEST_F(Effects, TransformsTurnMirrorAndSize) {
    CSurface src;
    Numbered(src, 5, 3);  // odd width: the pitch carries padding
    auto s = [](int x, int y) { return uint8_t(x + 16 * y); };
    struct Case {
        int flags, w, h;
        std::function<uint8_t(int, int)> expect;  // the source pixel at output (x, y)
    };
    const Case cases[] = {
        {0, 5, 3, [&](int x, int y) { return s(x, y); }},
        {1, 3, 5, [&](int x, int y) { return s(4 - y, x); }},      // quarter turn
        {2, 5, 3, [&](int x, int y) { return s(4 - x, 2 - y); }},  // half turn, row by row
        {3, 3, 5, [&](int x, int y) { return s(y, 2 - x); }},      // quarter turn the other way
        {4, 5, 3, [&](int x, int y) { return s(4 - x, y); }},      // mirror
        {5, 3, 5, [&](int x, int y) { return s(y, x); }},
        {6, 5, 3, [&](int x, int y) { return s(x, 2 - y); }},
        {7, 3, 5, [&](int x, int y) { return s(4 - y, 2 - x); }},
    };
    for (const Case& c : cases) {
        CSurface out;
        ASSERT_TRUE(out.CopyTransformed(src, c.flags)) << c.flags;
        ASSERT_EQ(out.width, c.w);
        ASSERT_EQ(out.height, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) ASSERT_EQ(out.Row(y)[x], c.expect(x, y)) << c.flags << " " << x << "," << y;
    }
    CSurface wide, turned;
    ASSERT_TRUE(wide.Create(30, 10, kFormat8));
    ASSERT_TRUE(turned.CopyTransformed(wide, 1));
    EXPECT_EQ(turned.Size(), (CGfxPoint{10, 30}));
    // Made again only when the size differs.
    uint8_t* kept = turned.pixels;
    ASSERT_TRUE(turned.CopyTransformed(wide, 3));
    EXPECT_EQ(turned.pixels, kept);
    ASSERT_TRUE(src.MirrorX());
    EXPECT_EQ(src.Row(2)[0], s(4, 2));
    EXPECT_EQ(src.Row(2)[5], 0xEE);  // the padding stays out of it
}

TEST_F(Effects, MasksScaleAndSmooth) {
    CSurface src, mask;
    ASSERT_TRUE(src.Create(4, 2, kFormat8));
    src.Row(0)[1] = 7;
    src.Row(1)[3] = 200;
    ASSERT_TRUE(mask.MakeMask(src, 256));
    EXPECT_EQ(mask.Row(0)[0], 0);
    EXPECT_EQ(mask.Row(0)[1], 255);
    EXPECT_EQ(mask.Row(1)[3], 255);
    ASSERT_TRUE(mask.MakeMask(src, 128));
    EXPECT_EQ(mask.Row(0)[1], 127);
    mask.ScaleValues(256);  // 256 and above change nothing
    EXPECT_EQ(mask.Row(0)[1], 127);

    // A big block: its inside stays opaque and the far outside clear, with
    // both smoothing kinds; the block's corner softens.
    UseFixtureEdgeTable();
    for (bool soft : {false, true}) {
        CSurface m;
        ASSERT_TRUE(m.Create(32, 32, kFormat8));
        for (int y = 8; y < 24; ++y) std::memset(m.Row(y) + 8, 255, 16);
        ASSERT_TRUE(soft ? m.SoftenEdges(256) : m.SmoothEdges(256));
        EXPECT_GE(m.Row(16)[16], 250) << soft;
        EXPECT_EQ(m.Row(2)[2], 0) << soft;
        EXPECT_LT(m.Row(8)[8], 255) << soft;
    }
    g_edgeTableReady = false;
}

TEST_F(Effects, CastShadowRunsDownRightFadesAndStaysUnderTheCeiling) {
    CSurface mask, shadow;
    ASSERT_TRUE(mask.Create(24, 24, kFormat8));
    for (int y = 2; y < 8; ++y) std::memset(mask.Row(y) + 2, 255, 6);
    ASSERT_TRUE(shadow.CastShadow(mask, 32, 128, 256));
    EXPECT_EQ(shadow.Row(4)[4], 255);           // the shape itself
    EXPECT_EQ(shadow.Row(1)[1], 0);             // nothing up-left of it
    const int near = shadow.Row(9)[9], far = shadow.Row(11)[11];
    EXPECT_GT(near, 0);
    EXPECT_LE(near, 128);                        // the ceiling
    EXPECT_LT(far, near);                        // fading by the decay
    EXPECT_EQ(shadow.Row(20)[20], 0);           // gone
    // Emboss is the same relief.
    CSurface relief;
    ASSERT_TRUE(relief.Emboss(mask, 32, 128, 256));
    for (int y = 0; y < 24; ++y) ASSERT_EQ(std::memcmp(relief.Row(y), shadow.Row(y), 24), 0);
}

TEST_F(Effects, GradientRampsAndTheNarrowRampGuard) {
    // Two colours that give one index fill the whole area with it.
    CSurface s;
    ASSERT_TRUE(s.Create(40, 3, kFormat8));
    ASSERT_TRUE(s.GradientFill(CGfxColour(1, 1, 1), CGfxColour(2, 2, 2)));
    EXPECT_EQ(CountIndex(s, g_nearestTable[Colour16(1, 1, 1)], CGfxRect(0, 0, 40, 3)), 120);
    // A ramp black to white over 200 columns runs from one end to the other.
    CSurface ramp;
    ASSERT_TRUE(ramp.Create(200, 4, kFormat8));
    ASSERT_TRUE(ramp.GradientFill(kBlack, kWhite));
    EXPECT_EQ(ramp.Row(0)[0], RgbToPaletteIndex(kBlack));
    EXPECT_EQ(ramp.Row(0)[199], RgbToPaletteIndex(kWhite));
    int lighter = 0;
    for (int x = 0; x + 20 < 200; x += 20) {
        const CPaletteEntry& a = g_palette.entries[ramp.Row(0)[x]];
        const CPaletteEntry& b = g_palette.entries[ramp.Row(0)[x + 20]];
        lighter += (b.red + b.green + b.blue) >= (a.red + a.green + a.blue);
    }
    EXPECT_EQ(lighter, 9);
    // Narrower than the ramp has entries: bands without a column are skipped.
    CSurface narrow;
    ASSERT_TRUE(narrow.Create(3, 70, kFormat8));
    ASSERT_TRUE(narrow.GradientFill(kBlack, kWhite));
    // The banded fill covers every row and leaves the rest alone.
    CSurface canvas;
    ASSERT_TRUE(canvas.Create(20, 150, kFormat8));
    canvas.FillRect(CGfxRect(0, 0, 20, 150), 9);
    ASSERT_TRUE(canvas.FillGradientRect(CGfxRect(2, 3, 18, 143), kBlack, kWhite, 256));
    EXPECT_EQ(InkBox(canvas, 9), CGfxRect(2, 3, 18, 143));
    EXPECT_EQ(canvas.Row(3)[2], canvas.Row(67)[2]);  // the 64-row ramp repeats
}

TEST_F(Effects, BlendsClipToTheSourceAndTheMask) {
    CSurface s, src, mask;
    ASSERT_TRUE(s.Create(64, 64, kFormat8));
    s.FillRect(CGfxRect(0, 0, 64, 64), 9);
    ASSERT_TRUE(src.Create(64, 64, kFormat8));
    src.FillRect(CGfxRect(0, 0, 64, 64), 255);
    ASSERT_TRUE(mask.Create(1, 1, kFormat8));  // as a missing mask picture loads
    mask.Row(0)[0] = 255;
    ASSERT_TRUE(s.BlendMasked(CGfxRect(0, 0, 64, 64), mask, {0, 0}, src, {0, 0}));
    EXPECT_EQ(InkBox(s, 9), CGfxRect(0, 0, 1, 1));
    // A small source is read only where it has pixels.
    CSurface small;
    ASSERT_TRUE(small.Create(4, 4, kFormat8));
    small.FillRect(CGfxRect(0, 0, 4, 4), 255);
    s.FillRect(CGfxRect(0, 0, 64, 64), 9);
    ASSERT_TRUE(s.BlendConstant(CGfxRect(10, 10, 60, 60), 256, small, {2, 1}));
    EXPECT_EQ(InkBox(s, 9), CGfxRect(10, 10, 12, 13));
    // Source points left of the source move the rectangle.
    s.FillRect(CGfxRect(0, 0, 64, 64), 9);
    CSurface full;
    ASSERT_TRUE(full.Create(64, 64, kFormat8));
    full.FillRect(CGfxRect(0, 0, 64, 64), 255);
    ASSERT_TRUE(s.BlendMasked(CGfxRect(0, 0, 10, 10), full, {-3, 0}, small, {0, -2}));
    EXPECT_EQ(InkBox(s, 9), CGfxRect(3, 2, 4, 6));
    // An empty clip succeeds at once.
    EXPECT_TRUE(s.BlendFill(CGfxRect(70, 70, 80, 80), kWhite, 128));
}

TEST_F(Effects, MaskedAndConstantBlendFormulas) {
    const uint8_t dark = uint8_t(FindNearestColour(CGfxColour(40, 40, 40)));
    const uint8_t light = uint8_t(FindNearestColour(CGfxColour(220, 220, 220)));
    CSurface s, src, mask;
    ASSERT_TRUE(s.Create(4, 1, kFormat8));
    ASSERT_TRUE(src.Create(4, 1, kFormat8));
    ASSERT_TRUE(mask.Create(4, 1, kFormat8));
    s.FillRect(CGfxRect(0, 0, 4, 1), dark);
    src.FillRect(CGfxRect(0, 0, 4, 1), light);
    const uint8_t weights[4] = {0, 255, 127, 64};
    std::memcpy(mask.Row(0), weights, 4);
    ASSERT_TRUE(s.BlendMasked(CGfxRect(0, 0, 4, 1), mask, {0, 0}, src, {0, 0}));
    const CPaletteEntry d = g_palette.entries[dark], l = g_palette.entries[light];
    auto mix = [](int a, int b, int w) { return a + (((b - a) * w) >> 8); };
    auto expect = [&](int x, int w) {
        const uint8_t* t = (x & 1) ? g_nearestTable : g_ditherTable;
        return t[Colour16(mix(d.red, l.red, w), mix(d.green, l.green, w), mix(d.blue, l.blue, w))];
    };
    EXPECT_EQ(s.Row(0)[0], dark);
    EXPECT_EQ(s.Row(0)[1], light);  // 255 copies the index
    EXPECT_EQ(s.Row(0)[2], expect(2, 128));
    EXPECT_EQ(s.Row(0)[3], expect(3, 65));
    // A constant level uses the level itself.
    s.FillRect(CGfxRect(0, 0, 4, 1), dark);
    ASSERT_TRUE(s.BlendConstant(CGfxRect(0, 0, 4, 1), 64, src, {0, 0}));
    EXPECT_EQ(s.Row(0)[1], expect(1, 64));
    // Through a mask in a colour: 255 is the colour's own index.
    s.FillRect(CGfxRect(0, 0, 4, 1), dark);
    ASSERT_TRUE(s.ColourThroughMask(CGfxRect(0, 0, 4, 1), mask, {0, 0}, CGfxColour(220, 220, 220)));
    EXPECT_EQ(s.Row(0)[1], RgbToPaletteIndex(CGfxColour(220, 220, 220)));
    EXPECT_EQ(s.Row(0)[0], dark);
}

TEST_F(Effects, ColourThroughMaskOnHighColour) {
    CSurface s, mask;
    ASSERT_TRUE(s.Create(3, 1, kFormat565));
    ASSERT_TRUE(mask.Create(3, 1, kFormat8));
    const uint8_t w[3] = {0, 255, 128};
    std::memcpy(mask.Row(0), w, 3);
    uint16_t px[3] = {0x1234, 0x1234, 0xF800};  // pure red in the last
    std::memcpy(s.Row(0), px, 6);
    ASSERT_TRUE(s.ColourThroughMask(CGfxRect(0, 0, 3, 1), mask, {0, 0}, CGfxColour(0, 0, 248)));
    std::memcpy(px, s.Row(0), 6);
    EXPECT_EQ(px[0], 0x1234);
    EXPECT_EQ(px[1], GetFormatTable(kFormat565)[RgbToPaletteIndex(CGfxColour(0, 0, 248))]);
    // Half red, half blue: 248 + (0 - 248) x 128 / 256 = 124 red, 124 blue.
    EXPECT_EQ(px[2], uint16_t((124 & 0xF8) << 8 | (124 >> 3)));
}

TEST_F(Effects, AlignedStretchKeepsEdgesOnFoursAndSkipsKeyZero) {
    CSurface s, src;
    ASSERT_TRUE(s.Create(40, 8, kFormat8));
    s.FillRect(CGfxRect(0, 0, 40, 8), 9);
    ASSERT_TRUE(src.Create(2, 2, kFormat8, 0, 0));
    src.Row(0)[0] = src.Row(0)[1] = src.Row(1)[1] = 200;  // (0, 1) is 0: see-through
    ASSERT_TRUE(s.StretchBlitAligned(CGfxRect(5, 0, 13, 8), src, CGfxRect(0, 0, 2, 2)));
    // 5 rounds to 4, 13 to 12.
    EXPECT_EQ(InkBox(s, 9), CGfxRect(4, 0, 12, 8));
    EXPECT_EQ(s.Row(7)[4], 9);
    EXPECT_EQ(s.Row(7)[11], 200);
    // Translucent copies: 0 draws nothing, 256 is the aligned stretch.
    CSurface t;
    ASSERT_TRUE(t.Create(40, 8, kFormat8));
    t.FillRect(CGfxRect(0, 0, 40, 8), 9);
    ASSERT_TRUE(t.BlitTranslucent(CGfxRect(5, 0, 13, 8), src, CGfxRect(0, 0, 2, 2), 0));
    EXPECT_EQ(InkBox(t, 9), CGfxRect::Empty());
    ASSERT_TRUE(t.BlitTranslucent(CGfxRect(5, 0, 13, 8), src, CGfxRect(0, 0, 2, 2), 256));
    EXPECT_EQ(InkBox(t, 9), CGfxRect(4, 0, 12, 8));
}

TEST_F(Effects, RemapsToTheGamePaletteOnlyWhenItDiffers) {
    CSurface s;
    ASSERT_TRUE(s.Create(2, 1, kFormat8));
    s.Row(0)[0] = 0;
    s.Row(0)[1] = 1;
    uint32_t same[256];
    for (int i = 0; i < 256; ++i) {
        const CPaletteEntry& e = g_palette.entries[i];
        same[i] = uint32_t(e.red) | uint32_t(e.green) << 8 | uint32_t(e.blue) << 16;
    }
    ASSERT_TRUE(s.RemapToGamePalette(same));
    EXPECT_EQ(s.Row(0)[1], 1);
    uint32_t other[256] = {};
    other[1] = 0xFFFFFF;  // index 1 holds white in the file
    ASSERT_TRUE(s.RemapToGamePalette(other));
    EXPECT_EQ(s.Row(0)[0], 0);
    EXPECT_EQ(s.Row(0)[1], RgbToPaletteIndex(kWhite));
    // Darker and lighter through the light table.
    s.Row(0)[0] = 255;
    ASSERT_TRUE(s.RemapWithTableA(CGfxRect(0, 0, 1, 1)));
    EXPECT_EQ(s.Row(0)[0], g_lightTable[84 * 256 + 255]);
}

TEST_F(Effects, SpritesMaskTurnBlendAndShadow) {
    const uint8_t bg = uint8_t(FindNearestColour(CGfxColour(200, 200, 200)));
    CSurface icon;
    ASSERT_TRUE(icon.Create(4, 2, kFormat8));
    icon.Row(0)[0] = icon.Row(0)[1] = icon.Row(1)[0] = 0;  // transparent with 0x10
    icon.Row(0)[2] = icon.Row(0)[3] = icon.Row(1)[1] = icon.Row(1)[2] = icon.Row(1)[3] = 255;
    struct Case {
        uint32_t flags;
        uint8_t decay;
        unsigned level;
    };
    for (const Case& c : {Case{0, 0, 256}, Case{0x10, 0, 256}, Case{0x11, 0, 256}, Case{0, 0, 128}, Case{0x10, 24, 256}}) {
        CSurface s;
        ASSERT_TRUE(s.Create(16, 16, kFormat8));
        s.FillRect(CGfxRect(0, 0, 16, 16), bg);
        const CGfxRect dest = (c.flags & 1) ? CGfxRect(4, 4, 6, 8) : CGfxRect(4, 4, 8, 6);
        ASSERT_TRUE(s.DrawSprite(c.flags, c.decay, 160, dest, icon, nullptr, {0, 0}, c.level));
        if (c.flags == 0 && c.level == 256) {
            EXPECT_EQ(s.Row(4)[4], 0);  // a plain copy
        } else if (c.flags == 0x10 && !c.decay) {
            EXPECT_EQ(s.Row(4)[4], bg);  // masked away
            EXPECT_EQ(s.Row(4)[6], 255);
        } else if (c.flags == 0x11) {
            // Turned a quarter: the source's right column is the top row.
            EXPECT_EQ(s.Row(4)[4], 255);
            EXPECT_EQ(s.Row(7)[4], bg);
        } else if (c.level == 128) {
            EXPECT_EQ(s.Row(4)[6], Blended(bg, kWhite, 128, 6, 4));
        } else {
            // The shadow needs room: the destination here is the icon's own size.
            EXPECT_EQ(s.Row(4)[6], 255);
        }
    }
}

TEST_F(Effects, RatingIconsFollowTheFormula) {
    CSurface full, half, fullMask, halfMask;
    for (CSurface* s : {&full, &half, &fullMask, &halfMask}) ASSERT_TRUE(s->Create(4, 4, kFormat8));
    full.FillRect(CGfxRect(0, 0, 4, 4), 201);
    half.FillRect(CGfxRect(0, 0, 4, 4), 202);
    fullMask.FillRect(CGfxRect(0, 0, 4, 4), 255);
    halfMask.FillRect(CGfxRect(0, 0, 4, 4), 255);
    struct Case {
        int value, fulls, halves;
    };
    // value / 10 half steps: 9 shows none, 10 one half, 75 three and a half.
    for (const Case& c : {Case{8, 0, 0}, Case{9, 0, 0}, Case{10, 0, 1}, Case{19, 0, 1}, Case{45, 2, 0}, Case{49, 2, 0},
                          Case{55, 2, 1}, Case{75, 3, 1}, Case{99, 4, 1}, Case{-5, 0, 0}}) {
        CDrawContext dc;
        MakeCanvas(dc, 60, 6, 9);
        DrawRatingIcons(dc, CGfxRect(0, 0, 4, 4), {5, 0}, full, fullMask, half, halfMask, CGfxRect(), c.value);
        EXPECT_EQ(CountIndex(dc, 201, CGfxRect(0, 0, 60, 6)), 16 * c.fulls) << c.value;
        EXPECT_EQ(CountIndex(dc, 202, CGfxRect(0, 0, 60, 6)), 16 * c.halves) << c.value;
        if (c.halves) {
            EXPECT_EQ(dc.Row(0)[5 * c.fulls], 202) << c.value;
        }
    }
}

TEST(Geometry, HelpersOfTheScreens) {
    EXPECT_EQ(CGfxRect::FromPointSize({10, 10}, {-4, 6}), CGfxRect(6, 10, 10, 16));
    CGfxRect r(0, 0, 10, 10);
    EXPECT_EQ(InflateRect(r, 2), CGfxRect(-2, -2, 12, 12));
    EXPECT_EQ(IntersectRect(r, CGfxRect(5, -10, 20, 3)), CGfxRect(5, -2, 12, 3));
    EXPECT_EQ(OffsetRectInPlace(r, {1, 1}), CGfxRect(6, -1, 13, 4));
    EXPECT_EQ(r.Subtract({6, -1}), CGfxRect(0, 0, 7, 5));
    CGfxPoint p{9, -9};
    EXPECT_EQ(DividePoint(SubtractPoints(p, {1, 1}), 2), (CGfxPoint{4, -5}));
    CGfxColour c;
    EXPECT_EQ(CopyColour(c, CGfxColour::FromRGB(1, 2, 3)).Value(), 0x030201u);
}
