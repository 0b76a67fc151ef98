#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "match/engine/pitch_geometry.h"

namespace {
constexpr int32_t kOne = kFixedOne;
}

TEST(MatchGeometry, QuadPointsAndTranslation) {
    CQuad q{{0, 0, 0}, {10 * kOne, 0, 0}, {10 * kOne, 4 * kOne, 2 * kOne}, {0, 4 * kOne, 0}};
    CVector p;
    EXPECT_EQ(q.PointAt(p, 0, 0, 4, 4), q.p0);
    EXPECT_EQ(q.PointAt(p, 4, 4, 4, 4), q.p2);
    EXPECT_EQ(q.PointAt(p, 4, 0, 4, 4), q.p1);
    EXPECT_EQ(q.PointAt(p, 1, 2, 4, 4), CVector(10 * kOne / 4, 2 * kOne, kOne / 4));
    EXPECT_EQ(q.PointAt(p, 1, 1, 3, 3), CVector(10 * kOne / 3, 4 * kOne / 3, 2 * kOne / 9));
    CQuad moved;
    moved.Copy(q).Translate(CVector(1, -2, 3));
    EXPECT_EQ(moved.p3, CVector(1, 4 * kOne - 2, 3));
    EXPECT_EQ(moved.p0, CVector(1, -2, 3));
}

TEST(MatchGeometry, TriangleNormalAndAngles) {
    const CTriangle t{{0, 0, 0}, {kOne, 0, 0}, {kOne, kOne, 0}};
    EXPECT_EQ(t.Normal(), CVector(0, 0, kOne));
    CGfxPoint cs;
    EXPECT_EQ(CosSinOfAngle(cs, 0), (CGfxPoint{kOne, 100}));
    EXPECT_EQ(CosSinOfAngle(cs, 0x4000), (CGfxPoint{0, 65535}));
    CGfxRect r(1, 2, 3, 4);
    EXPECT_EQ(SetEmptyRect(r), CGfxRect(0x70000000, 0x70000000, int(0x90000000u), int(0x90000000u)));
}

TEST(MatchGeometry, MirroredMarkingDrawsBothHalves) {
    CDrawContext3D dc;
    ASSERT_TRUE(dc.Create(320, 200, kFormat8));
    dc.area = CGfxRect(0, 0, 320, 200);
    // High above the centre spot, looking straight down the pitch's x axis.
    dc.SetView(CVector(0, 0, 60 * kOne), 0, -0x4000 + 0x100, 0, kOne);
    DrawQuadMirrored(dc, CVector(10 * kOne, -5 * kOne, 0), 10 * kOne, kOne / 4, 0x4000);
    int left = 0, right = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (dc.Row(y)[x]) (y < 100 ? left : right)++;
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    // The ball sprite is transparent where its texels are 0.
    CSurface s;
    ASSERT_TRUE(s.Create(16, 16, kFormat8));
    std::vector<uint8_t> page(kTexelPageSize, 0);
    page[1] = 9;
    const CGfxPoint corners[4] = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    ASSERT_TRUE(DrawSpriteQuad(s, corners, page.data(), CGfxRect(0, 0, 4, 1)));
    EXPECT_EQ(s.Row(0)[0], 9);
    EXPECT_EQ(s.Row(0)[1], 0);
}

// The engine's inline angle, ground length, polar and turn give exactly what
// the 3D library's own functions give, over the edges of the 32-bit range,
// the octant borders, ratios at a hair under a table step and a spread of
// seeded directions at every scale.
TEST(MatchGeometry, InlineAnglesAndLengthsMatchTheLibrary) {
    std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {kOne, kOne - 1}, {kOne - 1, kOne},
        {INT32_MIN, 0}, {0, INT32_MIN}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX},
        {INT32_MIN, 1}, {-3, INT32_MAX}, {105 * kOne, -68 * kOne}, {-52 * kOne, 34 * kOne}};
    uint32_t s = 12345;
    auto next = [&s] { return s = s * 1664525u + 1013904223u; };
    for (int i = 0; i < 200000; ++i) {
        const uint32_t a = next(), b = next();
        // Every magnitude from a few units to the whole range.
        cases.emplace_back(int32_t(a) >> (a % 31), int32_t(b) >> (b % 31));
    }
    // Ratios just under and at a whole table step, where a rounded quotient
    // would step over: the small side is (k x large - 1) / 8192 and one more.
    for (const int64_t large : {int64_t(INT32_MAX), int64_t(INT32_MAX) - 8191, int64_t(1) << 30, int64_t(3) << 28,
                                int64_t(1000003), int64_t(8193)})
        for (const int64_t k : {int64_t(1), int64_t(2), int64_t(4095), int64_t(4096), int64_t(8190), int64_t(8191)})
            for (const int64_t small : {(k * large - 1) / 8192, (k * large - 1) / 8192 + 1}) {
                cases.emplace_back(int32_t(small), int32_t(large));
                cases.emplace_back(int32_t(-large), int32_t(small));
            }
    for (const auto& [x, y] : cases) {
        ASSERT_EQ(PitchAngle(x, y), FixedAngle(x, y)) << x << ", " << y;
        const CVector v(x, y, 7);
        ASSERT_EQ(GroundLength(v), v.HorizontalLength()) << x << ", " << y;
        const CVector p(y, x, -9);
        ASSERT_EQ(GroundDistance(p, v), (v - p).HorizontalLength()) << x << ", " << y;
        const int32_t angle = int32_t(next());
        CVector polar;
        ASSERT_EQ(Along(x, angle), polar.FromPolar(x, angle)) << x << ", " << angle;
        CVector turned = v;
        ASSERT_EQ(TurnedZ(v, angle), turned.RotateZ(angle)) << x << ", " << y << ", " << angle;
    }
}

// The repeated divisor divides as C++ does for every dividend, at both ends
// of the divisor's range and at its powers of two.
TEST(MatchGeometry, RepeatedDivisorDividesExactly) {
    std::vector<int32_t> divisors = {1, 2, 3, 5, 7, 1000, 2457, 4915, 65535, 65536, 65537, (1 << 30) - 1, 1 << 30,
                                     (1 << 30) + 1, INT32_MAX - 1, INT32_MAX, 0, -1, -3};
    std::vector<int32_t> dividends = {0, 1, 2, 3, 4, 6, 7, 8, 65535, 65536, 65537, INT32_MAX, INT32_MAX - 1, -1, -7,
                                      INT32_MIN + 1};
    uint32_t s = 777;
    auto next = [&s] { return s = s * 1664525u + 1013904223u; };
    for (int i = 0; i < 300; ++i) divisors.push_back(int32_t(next() >> (1 + next() % 31)) | 1);
    for (int i = 0; i < 3000; ++i) dividends.push_back(int32_t(next() >> (1 + next() % 31)));
    for (const int32_t d : divisors) {
        if (d == 0) continue;
        const CRepeatedDivisor divisor(d);
        for (const int32_t n : dividends) ASSERT_EQ(divisor.Divide(n), n / d) << n << " / " << d;
        // Just below and at every multiple near the top of the range.
        for (int64_t k = int64_t(INT32_MAX) / (d < 0 ? 1 : d); k > 0 && k > int64_t(INT32_MAX) / (d < 0 ? 1 : d) - 3; --k)
            for (const int64_t n : {k * d - 1, k * d})
                if (n >= 0 && n <= INT32_MAX) {
                    ASSERT_EQ(divisor.Divide(int32_t(n)), int32_t(n) / d) << n << " / " << d;
                }
    }
}
