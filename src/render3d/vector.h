#pragma once
#include <cstdint>
#include <cstdlib>

#include "render3d/fixed.h"
#include "toolkit/geometry.h"

// The engine's vector, box and transform types, shared by the match
// simulation and the drawing: 16.16 metres, x along the pitch, y across, z up.
// Operations writing to "out" return it; the in-place ones return *this.
// Sums and differences wrap as the engine's 32-bit words do.

struct CMatrix;
struct CBoundingBox;

struct CVector {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr CVector() = default;
    constexpr CVector(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const CVector&) const = default;

    // The simulation's simple operations.
    CVector& Set(int32_t nx, int32_t ny, int32_t nz) {
        x = nx;
        y = ny;
        z = nz;
        return *this;
    }
    CVector& Copy(const CVector& o) { return *this = o; }
    CVector& Sum(CVector& out, const CVector& o) const {
        return out.Set(WrapAdd(x, o.x), WrapAdd(y, o.y), WrapAdd(z, o.z));
    }
    CVector& Difference(CVector& out, const CVector& o) const {
        return out.Set(WrapSub(x, o.x), WrapSub(y, o.y), WrapSub(z, o.z));
    }
    CVector& AddScalar(CVector& out, int32_t n) const {
        return out.Set(WrapAdd(x, n), WrapAdd(y, n), WrapAdd(z, n));
    }
    CVector& AddToAll(int32_t n) { return AddScalar(*this, n); }
    CVector& DividedBy(CVector& out, int32_t n) const;  // truncating
    CVector& Negated(CVector& out) const { return out.Set(WrapNeg(x), WrapNeg(y), WrapNeg(z)); }
    // this + (other - this) x a / b, 64-bit products truncated toward zero.
    CVector& Lerp(CVector& out, const CVector& other, int32_t a, int32_t b) const;
    // Strict on every axis.
    bool IsNear(const CVector& o, int32_t dx, int32_t dy, int32_t dz) const;
    // Inclusive on every axis.
    bool IsInBox(const CBoundingBox& box) const;

    // The engine's fixed-point operations.
    CVector& FromPolar(int32_t length, int32_t angle);
    CVector& Scaled(CVector& out, int32_t k) const {
        return out.Set(FixedMul(x, k), FixedMul(y, k), FixedMul(z, k));
    }
    CVector& Scale(int32_t k) { return Scaled(*this, k); }
    CVector& Divide(int32_t k);  // each (c x 65536) / k
    CVector& MulDivTo(CVector& out, int32_t a, int32_t b) const;  // each c x a / b
    CVector& MulDiv(int32_t a, int32_t b) { return MulDivTo(*this, a, b); }
    CVector& Add(const CVector& o) { return Sum(*this, o); }
    int32_t Dot(const CVector& o) const {
        return Low32((int64_t(x) * o.x + int64_t(y) * o.y + int64_t(z) * o.z) >> 16);
    }
    CVector& Cross(CVector& out, const CVector& o) const;
    int32_t Length() const;
    CVector& Transform(CVector& out, const CMatrix& m) const;
    CVector& RotateZ(int32_t angle);
    CVector& RotateY(int32_t angle);
    CVector& RotateX(int32_t angle);
    // Tilts toward +z within the vector's own vertical plane.
    CVector& RotatePitch(int32_t angle);
    // A point nearer than r to the centre moves out to distance r.
    CVector& KeepAway(const CVector& centre, int32_t r);
    // A point nearer than r to the other becomes their midpoint plus offset.
    CVector& MidpointIfNear(const CVector& other, int32_t r, const CVector& offset);

    // The figures' small value operations.
    CVector& SetXYFrom(const CVector& v, int32_t nz) { return Set(v.x, v.y, nz); }
    CVector& SubtractFromAll(int32_t k) { return AddScalar(*this, WrapNeg(k)); }
    // Each component times a plain integer (not 16.16).
    CVector TimesInt(int32_t k) const { return {WrapMul(x, k), WrapMul(y, k), WrapMul(z, k)}; }
    // Ground length of (x, y) the engine's way: projected onto its own angle.
    int32_t HorizontalLength() const;
    CVector ClampedToBox(const CBoundingBox& box) const;
};

inline CVector operator+(const CVector& a, const CVector& b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z)};
}
inline CVector operator-(const CVector& a, const CVector& b) {
    return {WrapSub(a.x, b.x), WrapSub(a.y, b.y), WrapSub(a.z, b.z)};
}

// Minimum corner, then maximum corner. Also the view box of the projection:
// {left, top, near, right, bottom, far}.
struct CBoundingBox {
    CVector min{0x70000000, 0x70000000, 0x70000000};
    CVector max{int32_t(0x90000000u), int32_t(0x90000000u), int32_t(0x90000000u)};

    CBoundingBox& SetEmpty() { return *this = CBoundingBox(); }
    CBoundingBox& Set(int32_t minX, int32_t minY, int32_t minZ, int32_t maxX, int32_t maxY, int32_t maxZ) {
        min.Set(minX, minY, minZ);
        max.Set(maxX, maxY, maxZ);
        return *this;
    }
    CBoundingBox& Copy(const CBoundingBox& o) { return *this = o; }
    CBoundingBox& AddPoint(const CVector& p);
    CBoundingBox& Inflate(int32_t n);
    // Each axis from the smaller to the larger of the two.
    static CBoundingBox FromCorners(const CVector& a, const CVector& b);
    // Minimum up and maximum down by k on every axis.
    CBoundingBox& Shrink(int32_t k);
    // Touching boxes do not overlap.
    bool Overlaps(const CBoundingBox& o) const;
    bool operator==(const CBoundingBox&) const = default;
};

// Inline: the match engine asks these of every figure every tick.
inline bool CVector::IsNear(const CVector& o, int32_t dx, int32_t dy, int32_t dz) const {
    return std::llabs(int64_t(x) - o.x) < dx && std::llabs(int64_t(y) - o.y) < dy &&
           std::llabs(int64_t(z) - o.z) < dz;
}
inline bool CVector::IsInBox(const CBoundingBox& b) const {
    return b.min.x <= x && x <= b.max.x && b.min.y <= y && y <= b.max.y && b.min.z <= z && z <= b.max.z;
}
inline CVector& CVector::FromPolar(int32_t length, int32_t angle) {
    return Set(FixedMul(length, FixedCos(angle)), FixedMul(length, FixedSin(angle)), 0);
}

// A point of the flagged projection.
struct CProjectedPoint {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t visible = 0;
};

// Rotation and scale rows, then the translation; points are row vectors.
struct CMatrix {
    int32_t m[3][3] = {};
    int32_t t[3] = {};

    bool operator==(const CMatrix&) const = default;

    CMatrix& SetIdentity();
    CMatrix& SetTranslation(const CVector& v);
    CMatrix& SetScale(int32_t sx, int32_t sy, int32_t sz);
    CMatrix& SetRotationZ(int32_t angle);
    CMatrix& SetRotationY(int32_t angle);
    CMatrix& SetRotationX(int32_t angle);
    // out = this followed by other; out may be either input.
    CMatrix& Multiply(CMatrix& out, const CMatrix& other) const;
    // World to camera: x the depth, y to the left, z up.
    CMatrix& SetView(const CVector& eye, int32_t yaw, int32_t pitch, int32_t roll);

    // Camera-space point of a world point.
    CVector Map(const CVector& p) const;

    // Screen points for the rasteriser; the result is how many were too near
    // (0.5 m or less) or off screen (at or beyond +-8192 pixels).
    int ProjectPoints(const CGfxPoint& centre, int n, const CVector* points, CGfxPoint* out) const;
    // The goal nets' projection: points nearer than the view's near depth
    // keep their coordinates and are marked not visible.
    void ProjectPointsFlagged(const CBoundingBox& view, int n, const CVector* points, CProjectedPoint* out) const;
    // 0 outside, 1 wholly inside, 2 partly inside the viewport, 3 crossing
    // the near or far depth.
    int ClassifyBox(const CBoundingBox& view, int n, const CVector* points) const;
};
