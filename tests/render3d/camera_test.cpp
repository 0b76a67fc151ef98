// The match camera: easing per millisecond, gliding against swinging, the
// short turn, the look-at box and the eye's slide with its zoom correction.
#include <gtest/gtest.h>

#include "render3d/camera.h"

namespace {

constexpr int32_t M = kFixedOne;

// A camera with wide boxes that already stands where it is set.
CCamera Standing(const CVector& position, const CVector& lookAt, int32_t distance) {
    CCamera c;
    c.eyeMode = 0;
    c.SetPosition(position);
    c.SetLookAt(lookAt);
    c.SetDistance(distance);
    return c;
}

TEST(MatchCamera, EasesByAFixedShareOfTheGapPerMillisecond) {
    EXPECT_EQ(CCamera::EaseFactor(16), 3145);
    EXPECT_EQ(CCamera::EaseFactor(1), 196);
    EXPECT_EQ(CCamera::EaseFactor(0), 0);

    CCamera c = Standing({0, -40 * M, 20 * M}, {0, 0, 0}, 30 * M);
    c.MoveLookAtTo({10 * M, 0, 0});
    c.MoveDistanceTo(40 * M);
    c.MoveZoomTo(2 * M);
    c.Update(16);
    EXPECT_EQ(c.lookAt.x, 10 * 3145);
    EXPECT_EQ(c.distance, 30 * M + 10 * 3145);
    EXPECT_EQ(c.zoom, M + FixedMul(M, 3145));

    // Linear in the milliseconds: one update of 32 ms is not two of 16.
    CCamera once = Standing({0, -40 * M, 20 * M}, {0, 0, 0}, 30 * M);
    once.MoveLookAtTo({10 * M, 0, 0});
    once.Update(32);
    EXPECT_EQ(once.lookAt.x, FixedMul(10 * M, CCamera::EaseFactor(32)));
}

TEST(MatchCamera, GlidesWhenNearAndSwingsRoundTheLookAtPointWhenFar) {
    struct Case {
        int32_t gap;  // on every axis
        bool swings;
    } cases[] = {{261488 /* 3.99 m */, false}, {4 * M, true}, {20 * M, true}};
    for (const Case& k : cases) {
        CCamera c = Standing({0, -30 * M, 10 * M}, {0, 0, 0}, 30 * M);
        const CVector from = c.position;
        c.MovePositionTo({from.x + k.gap, from.y + k.gap, from.z + k.gap});
        c.Update(16);
        const CVector straight{from.x + FixedMul(k.gap, 3145), from.y + FixedMul(k.gap, 3145),
                               from.z + FixedMul(k.gap, 3145)};
        EXPECT_EQ(c.position != straight, k.swings) << k.gap;
    }

    // Only one axis at 4 m is enough to swing.
    CCamera c = Standing({0, -30 * M, 10 * M}, {0, 0, 0}, 30 * M);
    c.MovePositionTo({4 * M, -30 * M, 10 * M});
    c.Update(16);
    EXPECT_NE(c.position.x, FixedMul(4 * M, 3145));
    // The swing keeps the radius near and moves the bearing toward the target.
    EXPECT_GT(c.position.x, 0);
    EXPECT_NEAR(c.position.y / double(M), -30.0, 0.05);
}

TEST(MatchCamera, SwingsTheShortWayRound) {
    // From bearing 0x7000 to 0x9000: through 0x8000, not back through 0.
    CVector p, t;
    p.FromPolar(30 * M, 0x7000);
    t.FromPolar(30 * M, 0x9000);
    CCamera c = Standing({p.x, p.y, 10 * M}, {0, 0, 0}, 30 * M);
    c.MovePositionTo({t.x, t.y, 10 * M});
    for (int i = 0; i < 200; ++i) c.Update(16);
    const int32_t bearing = uint16_t(FixedAngle(c.position.x, c.position.y));
    EXPECT_NEAR(bearing, 0x9000, 64);
    CCamera half = Standing({p.x, p.y, 10 * M}, {0, 0, 0}, 30 * M);
    half.MovePositionTo({t.x, t.y, 10 * M});
    half.Update(16);
    const int32_t first = uint16_t(FixedAngle(half.position.x, half.position.y));
    EXPECT_GT(first, 0x7000);
    EXPECT_LT(first, 0x8000);
}

TEST(MatchCamera, ACameraRightAboveItsLookAtPointGlidesInsteadOfSwinging) {
    // No bearing to swing from: the linear branch, never a division by 0.
    CCamera c = Standing({0, 0, 40 * M}, {0, 0, 0}, 30 * M);
    c.MovePositionTo({30 * M, -20 * M, 20 * M});
    c.Update(16);
    EXPECT_EQ(c.position, CVector(FixedMul(30 * M, 3145), FixedMul(-20 * M, 3145), 40 * M + FixedMul(-20 * M, 3145)));
    for (int i = 0; i < 500; ++i) c.Update(16);
    EXPECT_NEAR(c.position.x / double(M), 30.0, 0.5);
}

TEST(MatchCamera, KeepsTheLookAtPointInsideItsBoxSwappingCrossedLimits) {
    CCamera c = Standing({-30 * M, 0, 10 * M}, {0, 0, 0}, 20 * M);
    const int32_t inner[6] = {-10 * M, -10 * M, M / 2, 10 * M, 10 * M, 47 * M};
    std::copy(std::begin(inner), std::end(inner), c.innerBounds);
    c.SetLookAt({50 * M, -50 * M, 0});
    c.Update(0);
    EXPECT_EQ(c.lookAt, CVector(8 * M, -8 * M, M / 2));  // x and y 2 m in, z not

    // -5 m and -4 m on x become -3 m and -6 m once shrunk: swapped.
    c.innerBounds[0] = -5 * M;
    c.innerBounds[3] = -4 * M;
    c.SetLookAt({0, 0, M});
    c.Update(0);
    EXPECT_EQ(c.lookAt.x, -3 * M);
    c.SetLookAt({-20 * M, 0, M});
    c.Update(0);
    EXPECT_EQ(c.lookAt.x, -6 * M);
}

TEST(MatchCamera, AnEyeOutsideTheInnerBoxSlidesInAndWidensTheZoom) {
    // The eye 1 m below the inner x minimum, the look-at point 10 m further.
    CCamera c;
    c.eyeMode = 1;
    const int32_t inner[6] = {-20 * M, -100 * M, -100 * M, 100 * M, 100 * M, 100 * M};
    std::copy(std::begin(inner), std::end(inner), c.innerBounds);
    c.SetPosition({-21 * M, 0, 0});
    c.SetLookAt({-11 * M, 0, 0});
    c.SetDistance(0);
    c.Update(0);
    EXPECT_EQ(c.eye, CVector(-20 * M, 0, 0));
    EXPECT_EQ(c.appliedZoom, FixedMul(M, 65536 - 3640));
    EXPECT_EQ(c.yaw, 0);
    EXPECT_EQ(c.zoom, M);

    // A slide at least as long as what is left to the look-at point halves it.
    CCamera far;
    far.eyeMode = 1;
    std::copy(std::begin(inner), std::end(inner), far.innerBounds);
    far.SetPosition({-30 * M, 0, 0});
    far.SetLookAt({-25 * M, 0, 0});
    far.SetDistance(0);
    far.SetZoom(M);
    far.Update(0);
    EXPECT_EQ(far.appliedZoom, M / 2);
}

TEST(MatchCamera, DerivesTheEyeFromEitherEndAndClampsItToTheOuterBox) {
    CCamera fromLookAt = Standing({0, -40 * M, 0}, {0, 0, 0}, 10 * M);
    fromLookAt.Update(0);
    EXPECT_NEAR(fromLookAt.eye.y / double(M), -10.0, 0.01);
    EXPECT_EQ(fromLookAt.yaw, 0x4000);

    CCamera fromPosition = Standing({0, -40 * M, 0}, {0, 0, 0}, 10 * M);
    fromPosition.eyeMode = 1;
    fromPosition.Update(0);
    EXPECT_NEAR(fromPosition.eye.y / double(M), -30.0, 0.01);

    CCamera clamped = Standing({0, -40 * M, 0}, {0, 0, 0}, 30 * M);
    clamped.outerBounds[1] = -20 * M;
    clamped.Update(0);
    EXPECT_EQ(clamped.eye.y, -20 * M);

    // Position on the look-at point: no direction, the eye is the look-at point.
    CCamera same = Standing({M, M, M}, {M, M, M}, 10 * M);
    same.Update(0);
    EXPECT_EQ(same.eye, CVector(M, M, M));
    EXPECT_EQ(same.yaw, 0);
    EXPECT_EQ(same.pitch, 0);
}

}  // namespace
