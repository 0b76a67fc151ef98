// The moving sphere against a face: when it makes contact, where, and what
// the bounce does to position and velocity.
#include <gtest/gtest.h>

#include <cmath>

#include "match/engine/pitch_geometry.h"

namespace {

constexpr int32_t M = kFixedOne;
constexpr int32_t R = 9175;  // the ball's radius

// A 1 m square in the plane x = 0, corner 0 at the origin; its normal is +x.
const CQuad kSquare{{0, 0, 0}, {0, M, 0}, {0, M, M}, {0, 0, M}};

CVector Normal(const CQuad& q) { return CTriangle{q.p0, q.p1, q.p2}.Normal(); }

// The face frame of a +x normal is two table rotations by 0, not quite the
// identity: the x a point gets there, to put a sphere exactly at a distance.
int32_t FrameX(const CVector& p) {
    CVector w = p;
    w.RotateZ(0);
    w.RotateY(0);
    return w.x;
}

struct SphereCase {
    const char* name;
    CVector position;
    CVector velocity;
    bool contact;
};

class SphereTest : public ::testing::TestWithParam<SphereCase> {};

TEST_P(SphereTest, ContactOrNot) {
    const SphereCase& c = GetParam();
    CVector p = c.position, v = c.velocity;
    int32_t contact[2] = {-7, -7};
    EXPECT_EQ(kSquare.CollideSphere(Normal(kSquare), p, R, v, M, contact), c.contact);
    if (!c.contact) {
        // Nothing is touched without a contact.
        EXPECT_EQ(p, c.position);
        EXPECT_EQ(v, c.velocity);
        EXPECT_EQ(contact[0], -7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereTest,
    ::testing::Values(
        // Moving along the face, however close: never (and nothing divides by 0).
        SphereCase{"parallel", {-R / 2, M / 2, M / 2}, {0, M / 10, M / 20}, false},
        // Reaches the plane within the tick, centre meeting it inside.
        SphereCase{"head_on", {-M / 4, M / 2, M / 2}, {M / 5, 0, 0}, true},
        // Reaches it only next tick.
        SphereCase{"short", {-M / 2, M / 2, M / 2}, {M / 5, 0, 0}, false},
        // Centre already through the plane: whatever the speed, no contact.
        SphereCase{"crossed", {M / 100, M / 2, M / 2}, {M, 0, 0}, false},
        // Surface through the plane, centre not yet: contact.
        SphereCase{"overlapping", {-R / 2, M / 2, M / 2}, {M / 100, 0, 0}, true},
        // The path crosses the plane but the centre meets it beside the
        // face, though the sphere's side overlaps its edge.
        SphereCase{"beside", {-M / 4, -R / 2, M / 2}, {M / 5, 0, 0}, false},
        SphereCase{"below", {-M / 4, M / 2, -M / 100}, {M / 5, 0, 0}, false},
        // Either side is a face.
        SphereCase{"from_behind", {M / 4, M / 2, M / 2}, {-M / 5, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Where in the face's (y, z) the centre meets the plane, for a face whose
// normal is +x: the frame's two rotations by 0 and the contact fraction.
CGfxPoint MeetingPoint(const CVector& p, const CVector& v) {
    auto frame = [](CVector w) {
        w.RotateZ(0);
        w.RotateY(0);
        return w;
    };
    const CVector q = frame(p), fv = frame(v);
    const int32_t k = FixedDiv(-(q.x + R), fv.x);
    return {q.y + FixedMul(fv.y, k), q.z + FixedMul(fv.z, k)};
}

TEST(Sphere, ACentreMeetingTheFaceOnAnEdgeOrCornerMakesContact) {
    const CVector v(M / 5, 0, 0);
    // On the edge y = 0: contact; one unit outside it: none.
    for (int32_t off : {0, -1}) {
        CVector p(-M / 4, 0, M / 2);
        p.y -= MeetingPoint(p, v).x - off;
        ASSERT_EQ(MeetingPoint(p, v).x, off);
        CVector q = p, w = v;
        EXPECT_EQ(kSquare.CollideSphere(Normal(kSquare), q, R, w, M, nullptr), off == 0) << off;
    }
    // On the corner (1 m, 1 m).
    CVector p(-M / 4, M, M);
    const CGfxPoint at = MeetingPoint(p, v);
    p.y -= at.x - M;
    p.z -= at.y - M;
    ASSERT_EQ(MeetingPoint(p, v).x, M);
    CVector w = v;
    EXPECT_TRUE(kSquare.CollideSphere(Normal(kSquare), p, R, w, M, nullptr));
}

TEST(Sphere, TouchingThePlaneMakesContactAtKZero) {
    CVector p(0, M / 2, M / 2);
    p.x -= FrameX(p) + R;  // exactly one radius before the plane, in its frame
    const CVector start = p;
    CVector v(M / 5, M / 10, 0);
    ASSERT_TRUE(kSquare.CollideSphere(Normal(kSquare), p, R, v, M / 2, nullptr));
    EXPECT_EQ(p, start);  // k = 0: neither moved forward nor back
    EXPECT_NEAR(v.x, -M / 10, 100);  // reflected and halved
    EXPECT_NEAR(v.y, M / 20, 100);
    EXPECT_NEAR(v.z, 0, 100);
}

TEST(Sphere, BounceZeroStopsAtTheContactAndOneKeepsTheSpeed) {
    CVector p(-M / 4, M / 2, M / 2), v(M / 5, M / 10, -M / 20);
    ASSERT_TRUE(kSquare.CollideSphere(Normal(kSquare), p, R, v, 0, nullptr));
    EXPECT_EQ(v, CVector());
    // Stopped where the surface meets the plane (the table's rotations are a
    // hair off the axes).
    EXPECT_NEAR(p.x, -R, 150);
    const double k = (M / 4.0 - R) / (M / 5.0);
    EXPECT_NEAR(p.y, M / 2 + k * M / 10, 150);
    EXPECT_NEAR(p.z, M / 2 - k * M / 20, 150);

    CVector q(-M / 4, M / 2, M / 2), w(M / 5, M / 10, -M / 20);
    const double speed = w.Length();
    ASSERT_TRUE(kSquare.CollideSphere(Normal(kSquare), q, R, w, M, nullptr));
    EXPECT_NEAR(w.Length(), speed, speed * 0.005);
    EXPECT_LT(w.x, 0);
    EXPECT_GT(w.y, 0);
    // Adding the whole new velocity leaves the sphere where a bounce at the
    // moment of contact puts it: back on the near side.
    q.Add(w);
    EXPECT_LT(q.x, -R);
    EXPECT_NEAR(q.x, -R - (1 - k) * M / 5, 300);
}

TEST(Sphere, ContactCoordinatesAreFractionsAndChangeSignWithTheSide) {
    // A 2 x 1 m rectangle tilted out of the axes, struck at its middle.
    const CQuad q{{M, 0, 0}, {M, 2 * M, 0}, {2 * M, 2 * M, M}, {2 * M, 0, M}};
    const CVector n = Normal(q);
    CVector middle;
    q.p0.Lerp(middle, q.p2, 1, 2);
    CVector along = n;
    along.Divide(n.Length());  // unit normal

    struct Side {
        int sign;
        double expect;
    };
    for (const Side s : {Side{1, -0.5}, Side{-1, 0.5}}) {
        // sign 1: coming from the side the normal points to, moving against it.
        CVector start, offset;
        along.Scaled(offset, s.sign * M / 3);
        middle.Sum(start, offset);
        CVector v;
        along.Scaled(v, -s.sign * M / 2);
        int32_t contact[2];
        ASSERT_TRUE(q.CollideSphere(n, start, R, v, M, contact)) << s.sign;
        EXPECT_NEAR(contact[0] / double(M), s.expect, 0.01) << s.sign;
        EXPECT_NEAR(contact[1] / double(M), s.expect, 0.01) << s.sign;
    }
}

TEST(Sphere, ColliderBoxesAreNeverFlat) {
    const CCollider c(kSquare, kGoalFrameBounce);
    EXPECT_EQ(c.box.min, CVector(0, 0, 0));
    EXPECT_EQ(c.box.max, CVector(1, M, M));
    EXPECT_EQ(c.normal, Normal(kSquare));
    EXPECT_EQ(c.restitution, 40632);
}

}  // namespace
