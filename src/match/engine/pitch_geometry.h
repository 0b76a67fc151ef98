#pragma once
#include <bit>
#include <cstdint>

#include "render3d/drawcontext3d.h"
#include "render3d/vector.h"
#include "toolkit/geometry.h"

// The match engine's faces and small helpers over the engine's vectors and
// boxes (CVector, CBoundingBox: render3d/vector.h, shared with the drawing).
// Nothing here needs the rasteriser except the two drawing helpers.

// A four-corner face in order.
struct CQuad {
    CVector p0, p1, p2, p3;

    CQuad& Copy(const CQuad& o) { return *this = o; }
    CQuad& Translate(const CVector& v);
    // Bilinear point: u along p0->p1 (and p3->p2), v between the two.
    CVector& PointAt(CVector& out, int32_t u, int32_t v, int32_t uDiv, int32_t vDiv) const;
    const CVector& Corner(int i) const { return i == 0 ? p0 : i == 1 ? p1 : i == 2 ? p2 : p3; }
    CVector& Corner(int i) { return i == 0 ? p0 : i == 1 ? p1 : i == 2 ? p2 : p3; }
    bool SameCorners(const CQuad& o) const { return p0 == o.p0 && p1 == o.p1 && p2 == o.p2 && p3 == o.p3; }

    // A sphere moving by velocity over one tick against this flat convex face,
    // from either side (the normal as CTriangle::Normal gives it). On contact
    // the sphere is put back to the moment of contact, the velocity reflected
    // and scaled by bounce, and then moved back by the new velocity over the
    // same fraction of the tick, so that adding the whole new velocity leaves
    // it where the bounce takes it. contact (may be null) gets the fractions
    // along p0->p1 and p1->p2 where the centre met the face, negated when the
    // sphere came from the side the normal points to. when (may be null)
    // gets the fraction of the tick at the contact (16.16, negative when the
    // sphere was already through the plane).
    bool CollideSphere(const CVector& normal, CVector& position, int32_t radius, CVector& velocity,
                       int32_t bounce, int32_t* contact, int32_t* when = nullptr) const;
};

struct CTriangle {
    CVector v0, v1, v2;

    // Unnormalised: (v1 - v0) x (v2 - v1).
    CVector Normal() const;
};

// A face the ball bounces off: its box (grown so no side is flat), its
// normal and the share of the speed it keeps.
struct CCollider {
    CQuad face;
    CBoundingBox box;
    CVector normal;
    int32_t restitution = 0;

    CCollider() = default;
    CCollider(const CQuad& q, int32_t bounce);
};
using CCollisionFace = CCollider;

// Restitutions; the ball knows the hoardings and goal frames by them.
constexpr int32_t kHoardingBounce = 31457;   // 0.48
constexpr int32_t kStandBounce = 32768;      // 0.5
constexpr int32_t kGoalFrameBounce = 40632;  // 0.62
constexpr int32_t kNetBounce = 3276;         // 0.05

// (cos, sin) of a 16-bit angle as a 2D point, by the engine's table rules.
CGfxPoint& CosSinOfAngle(CGfxPoint& out, int32_t angle);

// The empty-for-union rectangle.
inline CGfxRect& SetEmptyRect(CGfxRect& r) { return r = CGfxRect::Empty(); }

// The engine's angle and ground-length rules, inline for the per-tick work:
// each gives exactly what FixedAngle, CVector::HorizontalLength, FromPolar
// and RotateZ give, without their calls and with an unsigned division.

// The angle of the direction (x, y), as FixedAngle.
inline int32_t PitchAngle(int32_t x, int32_t y) {
    if ((x | y) == 0) return 0;
    const uint32_t ax = x < 0 ? 0u - uint32_t(x) : uint32_t(x);
    const uint32_t ay = y < 0 ? 0u - uint32_t(y) : uint32_t(y);
    // floor(small x 65536 / large) / 8, the arctangent table's step.
    int32_t angle = ax < ay ? 0x4000 - g_atanTable[uint32_t((uint64_t(ax) << 13) / ay)]
                            : g_atanTable[uint32_t((uint64_t(ay) << 13) / ax)];
    if (x < 0) angle = -0x8000 - angle;
    if (y < 0) angle = -angle;
    return angle;
}

// The ground length of (x, y), as CVector::HorizontalLength: projected onto
// its own table angle.
inline int32_t GroundLength(int32_t x, int32_t y) {
    const int32_t a = PitchAngle(x, y);
    return FixedMulAdd(x, FixedCos(a), y, FixedSin(a));
}
inline int32_t GroundLength(const CVector& v) { return GroundLength(v.x, v.y); }
// From a to b on the ground.
inline int32_t GroundDistance(const CVector& a, const CVector& b) {
    return GroundLength(WrapSub(b.x, a.x), WrapSub(b.y, a.y));
}

// A vector of the given length along a heading (the figures' and the ball's).
inline CVector Along(int32_t length, int32_t angle) {
    return {FixedMul(length, FixedCos(angle)), FixedMul(length, FixedSin(angle)), 0};
}

// n / d (truncated, as C++ divides) for a divisor used many times: one
// division to set it up, then a multiply and a shift for each n from 0 to
// 2^31 - 1 (exact: m = floor(2^(31 + l) / d) + 1 with 2^l >= d keeps
// m d within 2^l of 2^(31 + l)); negative n and d divide plainly.
class CRepeatedDivisor {
public:
    explicit CRepeatedDivisor(int32_t d) : d_(d) {
        if (d <= 0) return;
        const int l = d == 1 ? 0 : 32 - std::countl_zero(uint32_t(d - 1));
        shift_ = 31 + l;
        m_ = (uint64_t(1) << shift_) / uint64_t(d) + 1;
    }
    int32_t Divide(int32_t n) const {
        if (n >= 0 && d_ > 0) return int32_t((uint64_t(n) * m_) >> shift_);
        return n / d_;
    }

private:
    int32_t d_;
    int shift_ = 0;
    uint64_t m_ = 0;
};

// v turned about z, as CVector::RotateZ.
inline CVector TurnedZ(const CVector& v, int32_t angle) {
    const int32_t c = FixedCos(angle), s = FixedSin(angle);
    return {FixedMulAdd(v.x, c, v.y, -s), FixedMulAdd(v.y, c, v.x, s), v.z};
}

inline int32_t AbsI(int32_t v) { return v < 0 ? -v : v; }

// The ball sprite: a textured quad in the transparent span mode.
bool DrawSpriteQuad(CSurface& surface, const CGfxPoint corners[4], const uint8_t* texture, const CGfxRect& texRect);

// A pitch marking and its copy turned half a turn about the centre spot.
void DrawQuadMirrored(CDrawContext3D& context, const CVector& start, int32_t length, int32_t width, int16_t angle);
