/*
 * Checks fixed-point vectors, matrices, boxes and projection against raw integers, exact where
 * truncation is part of the result and with a tolerance where rotation errors add up. An angle of
 * 0x4000 is a quarter turn; in view space x is depth, positive y is left and positive z is up.
 * Rotations change the vector in place and return it, so calls can be chained, while calls such as
 * Transform and Scaled write to an output argument. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <random>

#include "render3d/vector.h"

namespace {
constexpr int32_t kOne = kFixedOne;
}

TEST(VectorRotation, AngleZeroIsNotTheIdentity) {
    CVector v(kOne, 0, 0);
    // The engine's sine of 0 is 100 raw units, not 0, so even a zero turn moves the x axis
    // slightly toward y. The exact values here pin that behaviour.
    EXPECT_EQ(v.RotateZ(0), CVector(kOne, 100, 0));
    CMatrix m;
    m.SetRotationZ(0);
    // Row 0 is the image of the x axis, so points act as row vectors. This is why A x B means A
    // first, then B.
    EXPECT_EQ(m.m[0][1], 100);
    EXPECT_EQ(m.m[1][0], -100);
    EXPECT_EQ(m.m[0][0], kOne);
    const struct { int axis; int32_t angle; CVector want; } cases[] = {
        {'z', 0x4000, {0, 65535, 0}},
        {'y', 0x4000, {0, 0, 65535}},
        {'z', 0x8000, {-kOne, -100, 0}},
        {'x', 0x4000, {kOne, 0, 0}},
    };
    for (auto c : cases) {
        CVector p(kOne, 0, 0);
        if (c.axis == 'z') p.RotateZ(c.angle);
        if (c.axis == 'y') p.RotateY(c.angle);
        if (c.axis == 'x') p.RotateX(c.angle);
        EXPECT_EQ(p, c.want) << char(c.axis) << std::hex << c.angle;
    }
    CVector up(0, kOne, 0);
    EXPECT_EQ(up.RotateX(0x4000), CVector(0, 0, 65535));
}

TEST(VectorRotation, MatricesMapAsTheVectorRotations) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int32_t> coord(-300 * kOne, 300 * kOne);
    for (int i = 0; i < 200; ++i) {
        const int32_t a = int32_t(rng() & 0xFFFF);
        const CVector p(coord(rng), coord(rng), coord(rng));
        CMatrix m;
        CVector byMatrix, byVector = p;
        // The comparison is exact, so the matrix and vector paths must round alike. byVector is
        // reset to p before each axis because the rotations work in place and would otherwise
        // accumulate.
        p.Transform(byMatrix, m.SetRotationZ(a));
        EXPECT_EQ(byMatrix, byVector.RotateZ(a));
        byVector = p;
        p.Transform(byMatrix, m.SetRotationY(a));
        EXPECT_EQ(byMatrix, byVector.RotateY(a));
        byVector = p;
        p.Transform(byMatrix, m.SetRotationX(a));
        EXPECT_EQ(byMatrix, byVector.RotateX(a));
    }
}

TEST(Matrix, MultiplyComposesAndAllowsAliasing) {
    CMatrix id, m;
    id.SetIdentity();
    m.SetRotationZ(0x1234);
    m.t[0] = 5 * kOne, m.t[1] = -3 * kOne, m.t[2] = 77;
    CMatrix out;
    id.Multiply(out, m);
    EXPECT_EQ(out, m);
    // Mapping by A then B equals mapping by A x B, up to the final shifts.
    CMatrix a, b, ab;
    a.SetRotationY(0x0800);
    a.t[0] = 2 * kOne;
    b.SetScale(kOne, 3 * kOne, kOne / 2);
    // The translation has to be set after SetScale, which clears it. The uneven scale makes A x B
    // differ from B x A, so a swapped order would show.
    b.t[2] = kOne;
    a.Multiply(ab, b);
    const CVector p(10 * kOne, -4 * kOne, 7 * kOne);
    const CVector twice = b.Map(a.Map(p)), once = ab.Map(p);
    EXPECT_NEAR(twice.x, once.x, 4);
    EXPECT_NEAR(twice.y, once.y, 4);
    EXPECT_NEAR(twice.z, once.z, 4);
    // The output may be an input.
    CMatrix alias = a;
    alias.Multiply(alias, b);
    EXPECT_EQ(alias, ab);
    // Every setting operation starts from zero.
    CMatrix s = m;
    s.SetScale(2, 3, 4);
    EXPECT_EQ(s.t[0], 0);
    EXPECT_EQ(s.m[0][1], 0);
}

TEST(Matrix, ViewPutsTheLookDirectionOnTheDepthAxis) {
    const CVector eye(10 * kOne, -20 * kOne, 2 * kOne);
    const struct { int32_t yaw, pitch; } views[] = {{0, 0}, {0x4000, 0}, {0x2000, 0x0800}, {-0x3000, -0x0400}};
    for (auto v : views) {
        CMatrix view;
        view.SetView(eye, v.yaw, v.pitch, 0);
        // A point 50 m along the viewing direction lands on the depth axis,
        // within the engine's sine of 0 (about 0.0015 per rotation).
        CVector dir(kOne, 0, 0);
        // Pitch comes before yaw: the tilt is made while the vector still lies along x, and the
        // yaw then turns the tilted vector to its heading.
        dir.RotateY(v.pitch).RotateZ(v.yaw);
        CVector target = dir;
        target.Scale(50 * kOne).Add(eye);
        const CVector c = view.Map(target);
        EXPECT_NEAR(c.x, 50 * kOne, 1000) << v.yaw;
        // At 50 units a sine error of 100/65536 shifts the point by 50 * 100 = 5000 raw units, so
        // 15000 leaves room for three such rotations.
        EXPECT_NEAR(c.y, 0, 15000) << v.yaw;
        EXPECT_NEAR(c.z, 0, 15000) << v.yaw;
        // The eye itself is the origin.
        const CVector e = view.Map(eye);
        EXPECT_NEAR(e.x, 0, 32);
        EXPECT_NEAR(e.y, 0, 32);
        EXPECT_NEAR(e.z, 0, 32);
    }
    // Lateral y is positive to the left of the view.
    CMatrix view;
    view.SetView(CVector(), 0x4000, 0, 0);  // looking along +y
    EXPECT_GT(view.Map(CVector(-kOne, 10 * kOne, 0)).y, 0);
}

TEST(Vector, ProductsLengthsAndDivisions) {
    EXPECT_EQ(CVector(3 * kOne, 4 * kOne, 0).Length(), 5 * kOne);
    EXPECT_EQ(CVector(0, 0, 0).Length(), 0);
    // These are raw units: the root of 3 is about 1.73 and is cut to 1.
    EXPECT_EQ(CVector(1, 1, 1).Length(), 1);
    EXPECT_EQ(CVector(kOne, 2 * kOne, 3 * kOne).Dot(CVector(4 * kOne, -5 * kOne, 6 * kOne)), 12 * kOne);
    CVector c = CVector(kOne, 0, 0);
    c.Cross(c, CVector(0, kOne, 0));  // output aliasing the input
    EXPECT_EQ(c, CVector(0, 0, kOne));
    CVector d(7, -7, 3 * kOne);
    // The divisor is fixed point, so 2 * kOne halves the vector; 3.5 and -3.5 both drop their
    // fraction toward zero. DividedBy below takes a plain integer instead.
    EXPECT_EQ(d.Divide(2 * kOne), CVector(3, -3, 3 * kOne / 2));
    CVector md(10, -10, 1 << 30);
    EXPECT_EQ(md.MulDiv(3, 4), CVector(7, -7, 3 << 28));  // 64-bit product, toward zero
    CVector out;
    EXPECT_EQ(CVector(kOne, -kOne, 4).Scaled(out, kOne / 2), CVector(kOne / 2, -kOne / 2, 2));
    EXPECT_EQ(CVector(9, -9, 0).DividedBy(out, 2), CVector(4, -4, 0));
    // The cosine of a quarter turn is exactly 0 but its sine is 65535, so y comes to 131070 rather
    // than 131072.
    EXPECT_EQ(out.FromPolar(2 * kOne, 0x4000), CVector(0, FixedMul(2 * kOne, 65535), 0));
    CVector lerp;
    EXPECT_EQ(CVector(0, 0, 0).Lerp(lerp, CVector(10, -10, 30), 1, 3), CVector(3, -3, 10));
}

TEST(Vector, RotatePitchTiltsInItsOwnPlane) {
    CVector v(0, 10 * kOne, 0);  // heading 0x4000
    v.RotatePitch(0x4000);
    EXPECT_NEAR(v.z, 10 * kOne, 40);
    EXPECT_NEAR(v.x, 0, 40);
    EXPECT_NEAR(v.y, 0, 40);
    CVector w(-5 * kOne, 0, 0);
    // This vector points along -x, where a plain RotateY would send z negative. RotatePitch must
    // raise it and keep it on the same side.
    w.RotatePitch(0x2000);
    EXPECT_LT(w.x, 0);
    // The engine's sine here is 46411, while 45 degrees would round to 46341. Over 5 units that is
    // a difference of 350, well outside the tolerance of 60.
    EXPECT_NEAR(w.z, FixedMul(5 * kOne, 46411), 60);
}

TEST(Vector, KeepAwayAndMidpoint) {
    const CVector centre(kOne, 2 * kOne, 0);
    const int32_t r = 9 * kOne;
    // On the centre: pushed by the polar vector of angle 0, r along +x (and
    // the engine's sine of 0 across).
    CVector p = centre;
    p.KeepAway(centre, r);
    // The sideways part is 9 * 100 = 900 raw units.
    EXPECT_EQ(p, CVector(centre.x + r, centre.y + FixedMul(r, 100), 0));
    // Exactly at r, or one axis difference equal to r: unchanged.
    for (CVector q : {CVector(centre.x + r, centre.y, 0), CVector(centre.x + r, centre.y + 1, 0),
                      CVector(centre.x + 6 * kOne, centre.y + 7 * kOne, 0)}) {
        const CVector was = q;
        q.KeepAway(centre, r);
        EXPECT_EQ(q, was);
    }
    // Nearer: out to the circle along the line from the centre.
    CVector n(centre.x + 3 * kOne, centre.y + 4 * kOne, 0);
    n.KeepAway(centre, 10 * kOne);
    // The offset (3, 4) has length 5 and is stretched to 10, giving (6, 8).
    EXPECT_EQ(n, CVector(centre.x + 6 * kOne, centre.y + 8 * kOne, 0));

    const CVector other(100, 200, 300), offset(5, 6, 7);
    CVector m(103, 197, 301);  // d = (3, -3, 1)
    m.MidpointIfNear(other, 10, offset);
    // Half of (3, -3, 1) is cut toward zero to (1, -1, 0), then added to other and the offset.
    EXPECT_EQ(m, CVector(100 + 1 + 5, 200 - 1 + 6, 300 + 0 + 7));
    // A difference of exactly 10 is not near, so neither the midpoint nor the offset is applied.
    CVector far(110, 200, 300);
    far.MidpointIfNear(other, 10, offset);
    EXPECT_EQ(far, CVector(110, 200, 300));
}

TEST(BoundingBox, UnionsAndOverlaps) {
    CBoundingBox b;
    const CVector p(5, -6, 7);
    // No SetEmpty call comes first: a new box must already be empty for one point to become both
    // its corners.
    b.AddPoint(p);
    EXPECT_EQ(b.min, p);
    EXPECT_EQ(b.max, p);
    b.AddPoint(CVector(-1, 10, 7));
    EXPECT_EQ(b.min, CVector(-1, -6, 7));
    EXPECT_EQ(b.max, CVector(5, 10, 7));
    CBoundingBox x, y;
    x.Set(0, 0, 0, 10, 10, 10);
    y.Set(10, 0, 0, 20, 10, 10);
    EXPECT_FALSE(x.Overlaps(y));  // sharing a face only
    // IsInBox counts the faces as inside, whereas Overlaps needs more than a shared face.
    EXPECT_TRUE(CVector(10, 5, 5).IsInBox(x));
    EXPECT_FALSE(CVector(11, 5, 5).IsInBox(x));
    y.Inflate(1);
    EXPECT_TRUE(x.Overlaps(y));
    EXPECT_EQ(y.min, CVector(9, -1, -1));
    CBoundingBox e;
    e.SetEmpty();
    // The empty box is inverted, with a large positive minimum and a large negative maximum, so
    // the first ordinary point added replaces both.
    EXPECT_EQ(e.min.x, 0x70000000);
    EXPECT_EQ(e.max.z, int32_t(0x90000000u));
    EXPECT_TRUE(CVector(0, 0, 0).IsNear(CVector(2, -2, 2), 3, 3, 3));
    EXPECT_FALSE(CVector(0, 0, 0).IsNear(CVector(3, 0, 0), 3, 3, 3));  // exactly the bound
    EXPECT_FALSE(CVector(0, 0, 0).IsNear(CVector(0, 0, -3), 3, 3, 3));
}

TEST(Projection, ProjectPointsRejectsNearAndFarOffScreen) {
    CMatrix id;
    id.SetIdentity();
    const CGfxPoint centre{320, 240};
    CVector in[1] = {{10 * kOne, kOne, 0}};
    CGfxPoint out[1];
    // The result is the number of rejected points, so 0 means that all were projected.
    EXPECT_EQ(id.ProjectPoints(centre, 1, in, out), 0);
    // Screen x is 320 - 256 * 1 / 10; the 25.6 is cut to 25. The minus sign puts positive y on the
    // left.
    EXPECT_EQ(out[0], (CGfxPoint{320 - 25, 240}));
    EXPECT_EQ(id.ProjectPoints(centre, 0, in, out), 0);
    const struct { CVector p; int rejected; } cases[] = {
        {{0x8000, 0, 0}, 1},           // exactly 0.5 m
        {{0x8001, 0, 0}, 0},
        {{-kOne, 0, 0}, 1},            // behind the eye
        {{0, kOne, kOne}, 1},          // on the eye's plane: no division by zero
        {{kOne, -8192 * 256 + 320 * 256, 0}, 1},  // screen x 8192
        {{kOne, 8192 * 256 + 320 * 256, 0}, 1},   // -8192
        {{kOne, -8191 * 256 + 320 * 256, 0}, 0},  // 8191
        {{kOne, 0, 8432 * 256}, 1},    // y -8192
        {{kOne, INT32_MIN, 0}, 1},
    };
    // In the INT32_MIN case the product with 256 needs more than 32 bits; if it wrapped to 0, the
    // point would land at screen x 320 and be accepted.
    for (auto c : cases) EXPECT_EQ(id.ProjectPoints(centre, 1, &c.p, out), c.rejected) << c.p.x << "," << c.p.y;
    CVector three[3] = {{kOne, 0, 0}, {0x8000, 0, 0}, {-kOne, 0, 0}};
    CGfxPoint out3[3];
    EXPECT_EQ(id.ProjectPoints(centre, 3, three, out3), 2);
}

TEST(Projection, FlaggedProjectionLeavesNearPoints) {
    CMatrix id;
    id.SetIdentity();
    CBoundingBox view;
    // The box mixes units: x and y are screen pixels, while z holds the near and far depths in
    // fixed point. The projection centre is the middle of the window, 320 and 240.
    view.Set(0, 0, kOne, 640, 480, 400 * kOne);
    CVector in[2] = {{kOne / 2, kOne, kOne}, {10 * kOne, kOne, -2 * kOne}};
    CProjectedPoint out[2];
    // The values are preset so the test can see that a point nearer than 1 unit has only its flag
    // cleared.
    out[0] = {111, 222, 1};
    id.ProjectPointsFlagged(view, 2, in, out);
    EXPECT_EQ(out[0].visible, 0);
    EXPECT_EQ(out[0].x, 111);
    EXPECT_EQ(out[0].y, 222);
    EXPECT_EQ(out[1].visible, 1);
    EXPECT_EQ(out[1].x, 320 - 25);
    EXPECT_EQ(out[1].y, 240 + 51);
}

TEST(Projection, ClassifyBoxAnswers) {
    CMatrix id;
    id.SetIdentity();
    CBoundingBox view;
    view.Set(0, 0, kOne, 640, 480, 400 * kOne);
    // The answers are 0 for out of view, 1 for wholly inside, 2 for crossing a screen edge and 3
    // for straddling the near or far depth.
    auto classify = [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t z0, int32_t z1) {
        const CVector c[8] = {{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0}, {x1, y1, z0},
                              {x0, y0, z1}, {x1, y0, z1}, {x0, y1, z1}, {x1, y1, z1}};
        return id.ClassifyBox(view, 8, c);
    };
    const int32_t m = kOne;
    EXPECT_EQ(classify(-5 * m, -m, -m, m, -m, m), 0);             // behind the eye
    EXPECT_EQ(classify(500 * m, 600 * m, -m, m, -m, m), 0);       // beyond the far depth
    EXPECT_EQ(classify(m / 2, 2 * m, -m, m, -m, m), 3);           // straddling the near depth
    // Being wholly off to one side wins over straddling the near depth, which alone would give 3.
    EXPECT_EQ(classify(m / 2, 2 * m, 500 * m, 600 * m, -m, m), 0);  // straddling, off to the left
    EXPECT_EQ(classify(300 * m, 500 * m, -100 * m, 100 * m, -100 * m, 100 * m), 3);       // straddling the far depth
    // 819199 * 256 / 655360 falls just short of 320 and is cut to 319, giving 639. One raw unit
    // more reaches 640, which is already outside.
    EXPECT_EQ(classify(10 * m, 10 * m, -819199, 0, -m, m), 1);    // right edge at 639
    EXPECT_EQ(classify(10 * m, 10 * m, -819200, 0, -m, m), 2);    // right edge exactly 640
    EXPECT_EQ(classify(10 * m, 10 * m, -100 * m, 100 * m, -m, m), 2);  // wider than the view
    EXPECT_EQ(classify(10 * m, 20 * m, -100 * m, -90 * m, -m, m), 0);  // wholly off to the right
}
