#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "render3d/drawcontext3d.h"
#include "render3d/fixed.h"

namespace {

constexpr int32_t kOne = kFixedOne;

// A 640 x 480 context whose camera stands at the origin looking along +x;
// at a depth of 10 m one metre is 64 pixels.
class DrawContext3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dc.Create(640, 480, kFormat8));
        dc.area = CGfxRect(0, 0, 640, 480);
        dc.SetView(CVector(), 0, 0, 0, kOne);
        page = std::make_unique<uint8_t[]>(kTexelPageSize);
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) page[v * 256 + u] = uint8_t(u);
    }
    // A square facing the camera at 10 m, side metres wide, corner 0 top left.
    static void Facing(CVector out[4], int32_t side) {
        const int32_t h = side / 2;
        out[0] = {10 * kOne, h, h};
        out[1] = {10 * kOne, -h, h};
        out[2] = {10 * kOne, -h, -h};
        out[3] = {10 * kOne, h, -h};
    }
    CGfxRect ScreenBox(const CVector c[4]) {
        CGfxPoint p[4];
        EXPECT_EQ(dc.combinedMatrix.ProjectPoints(dc.Centre(), 4, c, p), 0);
        CGfxRect box;
        for (const CGfxPoint& q : p) box.ExtendTo(q);
        return box;
    }
    int Drawn() const {
        int n = 0;
        for (int y = 0; y < dc.height; ++y)
            for (int x = 0; x < dc.width; ++x) n += dc.Row(y)[x] != 0;
        return n;
    }
    int MaxPixel() const {
        int m = 0;
        for (int y = 0; y < dc.height; ++y)
            for (int x = 0; x < dc.width; ++x) m = std::max<int>(m, dc.Row(y)[x]);
        return m;
    }
    void Clear() {
        for (int y = 0; y < dc.height; ++y) std::memset(dc.Row(y), 0, size_t(dc.pitch));
    }
    intptr_t Page() const { return reinterpret_cast<intptr_t>(page.get()); }

    CDrawContext3D dc;
    std::unique_ptr<uint8_t[]> page;
};

struct TestCamera : CCameraBase {
    int applied = 0;
    void Apply(CDrawContext3D& c) override {
        ++applied;
        c.SetView(CVector(0, 0, 2 * kOne), 0x1000, 0, 0, kOne);
    }
};

}  // namespace

TEST_F(DrawContext3DTest, ConstructionAndRenderStates) {
    CDrawContext3D fresh;
    EXPECT_EQ(fresh.zoom, 0x10000);
    EXPECT_EQ(fresh.farDistance, 0x1900000);
    CMatrix id;
    id.SetIdentity();
    EXPECT_EQ(fresh.modelMatrix, id);
    EXPECT_EQ(fresh.area, CGfxRect::Empty());
    EXPECT_EQ(fresh.zEnabled, 1);
    EXPECT_EQ(fresh.perspectiveCorrection + fresh.colourKeyEnabled + fresh.alphaBlendEnabled + fresh.bilinearFilter, 0);
    fresh.SetZBuffer(false);
    EXPECT_EQ(fresh.zEnabled, 1);
    fresh.SetPerspectiveCorrection(true);
    fresh.SetColorKey(true);
    fresh.SetAlphaBlend(true);
    fresh.SetBilinearFilter(true);
    EXPECT_EQ(fresh.perspectiveCorrection + fresh.colourKeyEnabled + fresh.alphaBlendEnabled + fresh.bilinearFilter, 4);
    // The back buffer takes the primary's size.
    CDrawContext primary;
    ASSERT_TRUE(primary.Create(320, 200, kFormat8));
    ASSERT_TRUE(fresh.AttachBackBuffer(primary));
    EXPECT_EQ(fresh.width, 320);
    EXPECT_EQ(fresh.height, 200);
}

TEST_F(DrawContext3DTest, ViewScaleAndCentre) {
    EXPECT_EQ(dc.scaleY, 0x28000);
    EXPECT_EQ(dc.scaleZ, 0x28000);
    EXPECT_EQ(dc.Centre(), (CGfxPoint{320, 240}));
    dc.SetView(CVector(), 0, 0, 0, 2 * kOne);
    EXPECT_EQ(dc.scaleY, 0x50000);
    dc.area = CGfxRect(0, 0, 641, 481);
    dc.SetView(CVector(), 0, 0, 0, kOne);
    EXPECT_EQ(dc.Centre(), (CGfxPoint{320, 240}));
    dc.area = CGfxRect(-101, -7, 540, 480);
    dc.SetView(CVector(), 0, 0, 0, kOne);
    EXPECT_EQ(dc.Centre(), (CGfxPoint{219, 236}));
    // A lateral offset equal to the depth lands the area's width from the centre.
    dc.area = CGfxRect(0, 0, 640, 480);
    dc.SetView(CVector(), 0, 0, 0, kOne);
    CVector p[1] = {{100 * kOne, 2 * kOne, 0}};  // 1/50 of the depth
    CGfxPoint out[1];
    dc.combinedMatrix.ProjectPoints(dc.Centre(), 1, p, out);
    EXPECT_NEAR(out[0].x, 320 - 640 / 50, 2);
    EXPECT_EQ(out[0].y, 240);
}

TEST_F(DrawContext3DTest, ModelMatrixFollowsTheView) {
    CMatrix m;
    m.SetTranslation(CVector(kOne, 0, 0));
    dc.SetModelMatrix(m);
    const CMatrix combined = dc.combinedMatrix;
    CMatrix expect;
    m.Multiply(expect, dc.viewMatrix);
    EXPECT_EQ(combined, expect);
    dc.SetModelMatrix(m);
    EXPECT_EQ(dc.combinedMatrix, combined);
    dc.ResetModelMatrix();
    EXPECT_EQ(dc.combinedMatrix, dc.viewMatrix);
    // A frame: the camera sets the view, the model matrix starts as identity.
    dc.SetModelMatrix(m);
    TestCamera camera;
    dc.BeginFrame(camera);
    EXPECT_EQ(camera.applied, 1);
    EXPECT_EQ(dc.cameraYaw, 0x1000);
    EXPECT_EQ(dc.pitch, 640);  // the surface's row pitch, apart from the camera's
    EXPECT_EQ(dc.eye, CVector(0, 0, 2 * kOne));
    EXPECT_EQ(dc.combinedMatrix, dc.viewMatrix);
    dc.EndFrame();
    const CBoundingBox view = dc.ViewBox();
    EXPECT_EQ(view.min, CVector(0, 0, kOne));
    EXPECT_EQ(view.max, CVector(640, 480, 400 * kOne));
}

TEST_F(DrawContext3DTest, QuadSplitsWhereTheTextureWouldBeMagnified) {
    CVector q[4];
    Facing(q, 40 * kOne / 64);  // 40 x 40 pixels
    const CGfxRect box = ScreenBox(q);
    ASSERT_NEAR(box.Width(), 40, 1);
    // The clip holds only the left half: children on the right lie outside it.
    dc.clip = CGfxRect(0, 0, (box.left + box.right) / 2 - 1, 480);
    const struct { int tex, levels; bool result; } cases[] = {
        {16, 2, false},  // 40 > 32 and 80 > 48: split, right children refused
        {32, 2, true},   // 80 < 96: drawn whole, clipped by the rasteriser
        {16, 0, true},   // no levels left
        {16, 1, true},   // split once; the children are not tested again
    };
    for (auto c : cases) {
        Clear();
        EXPECT_EQ(dc.DrawQuad(q, Page(), CGfxRect(0, 0, c.tex, c.tex), kSpanTexture, c.levels, 1), c.result)
            << c.tex << " " << c.levels;
        EXPECT_GT(Drawn(), 300);
    }
    // Wholly outside the clip: refused with levels, drawn with -1, whose
    // children get no levels and are not tested again.
    dc.clip = CGfxRect(0, 0, 100, 100);
    Clear();
    EXPECT_FALSE(dc.DrawQuad(q, Page(), CGfxRect(0, 0, 16, 16), kSpanTexture, 1, 1));
    EXPECT_TRUE(dc.DrawQuad(q, Page(), CGfxRect(0, 0, 16, 16), kSpanTexture, -1, 1));
    EXPECT_EQ(Drawn(), 0);
    // An empty texture rectangle is not drawn, whatever the mode.
    dc.ResetClip();
    Clear();
    EXPECT_TRUE(dc.DrawQuad(q, 5, CGfxRect(4, 0, 4, 10), 9, 2, 1));
    EXPECT_TRUE(dc.DrawQuad(q, 5, CGfxRect(), 9, 2, 1));
    EXPECT_EQ(Drawn(), 0);
    // The flat mode fills with the palette index. (Split, a 1 x 1 rectangle
    // would leave three children an empty rectangle each.)
    EXPECT_TRUE(dc.DrawQuad(q, 5, CGfxRect(0, 0, 1, 1), 9, 0, 1));
    EXPECT_EQ(MaxPixel(), 5);
    EXPECT_NEAR(Drawn(), 1600, 100);
}

TEST_F(DrawContext3DTest, QuadNearTheEyeSplitsOrIsLeftOut) {
    // A floor quad running from behind the eye to 20 m ahead.
    const CVector q[4] = {{20 * kOne, kOne, -kOne}, {20 * kOne, -kOne, -kOne}, {-kOne, -kOne, -kOne},
                          {-kOne, kOne, -kOne}};
    EXPECT_FALSE(dc.DrawQuad(q, Page(), CGfxRect(0, 0, 64, 64), kSpanTexture, 0, 1));
    EXPECT_EQ(Drawn(), 0);
    // With levels the far part is drawn, the part at the eye still refused.
    EXPECT_FALSE(dc.DrawQuad(q, Page(), CGfxRect(0, 0, 64, 64), kSpanTexture, 4, 1));
    EXPECT_GT(Drawn(), 500);
    // Wholly behind: nothing and no split.
    Clear();
    const CVector behind[4] = {{-2 * kOne, kOne, 0}, {-2 * kOne, -kOne, 0}, {-3 * kOne, -kOne, 0}, {-3 * kOne, kOne, 0}};
    EXPECT_FALSE(dc.DrawQuad(behind, Page(), CGfxRect(0, 0, 64, 64), kSpanTexture, 4, 1));
    EXPECT_EQ(Drawn(), 0);
}

TEST_F(DrawContext3DTest, SmallQuadsUseASmallerTextureLevel) {
    CVector q[4];
    Facing(q, 10 * kOne / 64);  // 10 x 10 pixels
    // The page's texel is its column: the highest column sampled shows the level.
    const struct { int mips, most; } cases[] = {{3, 8}, {2, 16}, {1, 32}};
    for (auto c : cases) {
        Clear();
        EXPECT_TRUE(dc.DrawQuad(q, Page(), CGfxRect(0, 0, 32, 32), kSpanTexture, 0, c.mips));
        EXPECT_LE(MaxPixel(), c.most) << c.mips;
        EXPECT_GT(MaxPixel(), c.most / 2) << c.mips;
    }
}

TEST_F(DrawContext3DTest, GroundLinesKeepTheirDrawablePart) {
    dc.SetView(CVector(0, 0, kOne), 0, 0, 0, kOne);  // 1 m above the ground
    SetLineColourBase(41);
    const int32_t w = 16384;  // 0.25 m: its products with the sines are exact
    // From behind the eye forward, and from ahead back toward the eye: both
    // keep the same drawable part of the same band.
    dc.DrawGroundLine(CVector(-10 * kOne, 0, 0), 20 * kOne, w, 0);
    const std::vector<uint8_t> forward(dc.pixels, dc.pixels + dc.pitch * dc.height);
    EXPECT_GT(Drawn(), 1000);
    EXPECT_NE(dc.Row(479)[320], 0);  // reaches the bottom of the view
    Clear();
    dc.DrawGroundLine(CVector(10 * kOne, 2000, 0), 20 * kOne, w, int16_t(0x8000));
    EXPECT_EQ(std::vector<uint8_t>(dc.pixels, dc.pixels + dc.pitch * dc.height), forward);
    // Both ends behind: nothing. A line whose first 64th is already too
    // near shrinks to nothing but its start end.
    Clear();
    dc.DrawGroundLine(CVector(-10 * kOne, 0, 0), 5 * kOne, w, 0);
    EXPECT_EQ(Drawn(), 0);
    dc.DrawGroundLine(CVector(kOne * 6 / 10, 0, 0), 40 * kOne, w, int16_t(0x8000));
    int rows = 0;
    for (int y = 0; y < 480; ++y) {
        bool any = false;
        for (int x = 0; x < 640; ++x) any |= dc.Row(y)[x] != 0;
        rows += any;
    }
    EXPECT_LE(rows, 1);
}

TEST_F(DrawContext3DTest, GroundLinesAreLineBands) {
    // The match's loading sets the line texture rectangle; the ground lines
    // are still bands in the ramp the caller chose.
    const CLineTextureRect saved = g_lineTextureRect;
    SetLineTextureRect(7.1, 2.1, 9.9, 5.9);
    EXPECT_EQ(g_lineTextureRect.left, 465306);
    EXPECT_EQ(g_lineTextureRect.bottom, 386662);
    SetLineColourBase(41);
    // Looking down from 2 m onto a line 1 m wide running away from the eye:
    // the band of its corners far end first, the start's after.
    dc.SetView(CVector(0, 0, 2 * kOne), 0, -0x1000, 0, kOne);
    dc.DrawGroundLine(CVector(2 * kOne, 0, 0), 6 * kOne, kOne / 2, 0);
    const std::vector<uint8_t> line(dc.pixels, dc.pixels + dc.pitch * dc.height);
    EXPECT_GT(Drawn(), 10000);
    EXPECT_EQ(MaxPixel(), 47);
    for (int y = 0; y < dc.height; ++y)
        for (int x = 0; x < dc.width; ++x) {
            const uint8_t c = dc.Row(y)[x];
            ASSERT_TRUE(c == 0 || (c >= 41 && c <= 47)) << int(c) << " at " << x << "," << y;
        }
    Clear();
    // A = 6 m along angle 0, B = 0.5 m across it, by the tables.
    const CVector a(FixedMul(6 * kOne, FixedCos(0)), FixedMul(6 * kOne, FixedSin(0)), 0);
    const CVector b(-FixedMul(kOne / 2, FixedSin(0)), FixedMul(kOne / 2, FixedCos(0)), 0);
    const CVector corners[4] = {{2 * kOne + a.x + b.x, a.y + b.y, 0}, {2 * kOne + a.x - b.x, a.y - b.y, 0},
                                {2 * kOne - b.x, -b.y, 0}, {2 * kOne + b.x, b.y, 0}};
    CGfxPoint pts[4];
    ASSERT_EQ(dc.combinedMatrix.ProjectPoints(dc.Centre(), 4, corners, pts), 0);
    ASSERT_TRUE(DrawLineBand(dc, pts));
    EXPECT_EQ(std::vector<uint8_t>(dc.pixels, dc.pixels + dc.pitch * dc.height), line);
    // Far off and far thinner than a pixel, a line across the view shows in
    // every column between its ends: 0.2 m wide at 100 m, 2 m under the
    // eye, 60 m long.
    Clear();
    dc.SetView(CVector(0, 0, 2 * kOne), 0, 0, 0, kOne);
    dc.DrawGroundLine(CVector(100 * kOne, -30 * kOne, 0), 60 * kOne, kOne / 10, 0x4000);
    const CVector ends[2] = {{100 * kOne, -30 * kOne, 0}, {100 * kOne, 30 * kOne, 0}};
    CGfxPoint e[2];
    ASSERT_EQ(dc.combinedMatrix.ProjectPoints(dc.Centre(), 2, ends, e), 0);
    const int left = std::min(e[0].x, e[1].x), right = std::max(e[0].x, e[1].x);
    ASSERT_GT(right - left, 100);
    for (int x = left + 1; x < right - 1; ++x) {
        int rows = 0;
        for (int y = 0; y < dc.height; ++y) rows += dc.Row(y)[x] != 0;
        ASSERT_EQ(rows, 1) << "column " << x;
    }
    g_lineTextureRect = saved;
}

TEST_F(DrawContext3DTest, ArcChords) {
    int16_t a[kMaxArcChords];
    ASSERT_EQ(GroundArcChordAngles(0, 4096, a), 4);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 1024);
    EXPECT_EQ(a[2], 2048);
    EXPECT_EQ(a[3], 3072);
    const struct { int16_t start, end; int chords; } cases[] = {
        {0, 0, 64},
        {0, 0x7E01, 64},            // never meets its end
        {0, 0x7FFF, 64},
        {0, 1024 + 512, 1},         // within half a step after one chord
        {0, 1024 + 513, 2},
        {-0x4000, 0x4000, 32},
        {100, 100, 64},
    };
    for (auto c : cases) EXPECT_EQ(GroundArcChordAngles(c.start, c.end, a), c.chords) << c.start << " " << c.end;
    // Drawn: a circle on the ground ahead of a camera looking down on it.
    dc.SetView(CVector(0, 0, 20 * kOne), 0, -0x2000, 0, kOne);
    dc.DrawGroundArc(CVector(20 * kOne, 0, 0), 9 * kOne, kOne / 8, 0, 0);
    EXPECT_GT(Drawn(), 500);
    // Out of view: nothing.
    Clear();
    dc.DrawGroundArc(CVector(-200 * kOne, 0, 0), 9 * kOne, kOne / 8, 0, 0);
    EXPECT_EQ(Drawn(), 0);
}
