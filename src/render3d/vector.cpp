// Vector, box and matrix operations, and the projection to the screen.
#include "render3d/vector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Does the fixed-point geometry of the 3D view: vectors, boxes, matrices and the projection of
// points to pixels. Points are row vectors, so a matrix product applies its left factor first and
// the translation is added last. SetView builds a matrix whose x axis is the depth, and the
// projection methods map points through it before dividing by that depth. Products are formed in
// 64 bits and then cut back to 32.
int32_t SqrtTrunc(int64_t x, int64_t y, int64_t z) {
    // Doubles are used because three squared 32-bit components can add up to more than 64 signed
    // bits hold. The root can also exceed 32 bits, hence the cap below.
    const double d = std::sqrt(double(x) * double(x) + double(y) * double(y) + double(z) * double(z));
    return d >= 2147483647.0 ? std::numeric_limits<int32_t>::max() : int32_t(d);
}

// Widening first lets the lowest 32-bit value be negated without overflow.
int64_t Abs64(int32_t v) { return std::llabs(int64_t(v)); }

}  // namespace

CVector& CVector::DividedBy(CVector& out, int32_t n) const {
    return out.Set(DivTrunc32(x, n), DivTrunc32(y, n), DivTrunc32(z, n));
}

// a = 0 gives this vector and a = b gives the other one. The difference is held in a local, so out
// may be either operand.
CVector& CVector::Lerp(CVector& out, const CVector& other, int32_t a, int32_t b) const {
    CVector d;
    other.Difference(d, *this);
    d.MulDiv(a, b);
    return Sum(out, d);
}

// k is 16.16: 3.0 / 2.0 is 196608 x 65536 / 131072 = 98304, which is 1.5.
CVector& CVector::Divide(int32_t k) {
    return Set(DivTrunc32(int64_t(x) * 65536, k), DivTrunc32(int64_t(y) * 65536, k),
               DivTrunc32(int64_t(z) * 65536, k));
}

CVector& CVector::MulDivTo(CVector& out, int32_t a, int32_t b) const {
    return out.Set(DivTrunc32(int64_t(x) * a, b), DivTrunc32(int64_t(y) * a, b), DivTrunc32(int64_t(z) * a, b));
}

// All three results are ready before out is written, so out may be an operand. The shift brings
// the products back to 16.16, so unit x cross unit y gives unit z.
CVector& CVector::Cross(CVector& out, const CVector& o) const {
    const int32_t cx = Low32((int64_t(y) * o.z - int64_t(z) * o.y) >> 16);
    const int32_t cy = Low32((int64_t(z) * o.x - int64_t(x) * o.z) >> 16);
    const int32_t cz = Low32((int64_t(x) * o.y - int64_t(y) * o.x) >> 16);
    return out.Set(cx, cy, cz);
}

int32_t CVector::Length() const { return SqrtTrunc(x, y, z); }

CVector& CVector::Transform(CVector& out, const CMatrix& m) const {
    return out = m.Map(*this);
}

// A positive angle turns +x towards +y. Both results are computed from the old x and y before
// either is stored.
CVector& CVector::RotateZ(int32_t a) {
    const int32_t c = FixedCos(a), s = FixedSin(a);
    const int32_t nx = FixedMulAdd(x, c, y, -s);
    const int32_t ny = FixedMulAdd(y, c, x, s);
    return Set(nx, ny, z);
}

// A positive angle lifts +x towards +z, so a positive pitch looks up.
CVector& CVector::RotateY(int32_t a) {
    const int32_t c = FixedCos(a), s = FixedSin(a);
    const int32_t nx = FixedMulAdd(x, c, z, -s);
    const int32_t nz = FixedMulAdd(z, c, x, s);
    return Set(nx, y, nz);
}

CVector& CVector::RotateX(int32_t a) {
    const int32_t c = FixedCos(a), s = FixedSin(a);
    const int32_t ny = FixedMulAdd(y, c, z, -s);
    const int32_t nz = FixedMulAdd(z, c, y, s);
    return Set(x, ny, nz);
}

// Turns the vector to heading 0, tilts it in the x-z plane and turns it back by the same heading.
CVector& CVector::RotatePitch(int32_t a) {
    const int32_t h = FixedAngle(x, y);
    RotateZ(-h);
    RotateY(a);
    return RotateZ(h);
}

// Pushes a point that is inside the sphere of radius r out to its surface. With d = (3, 0, 4) and
// r = 10 the distance is 5, so d becomes (6, 0, 8).
CVector& CVector::KeepAway(const CVector& centre, int32_t r) {
    CVector d;
    Difference(d, centre);
    // An axis that is already r or more away settles the matter without a square root.
    if (!(Abs64(d.x) < r && Abs64(d.y) < r && Abs64(d.z) < r)) return *this;
    const int32_t dist = d.Length();
    if (dist >= r) return *this;
    if (dist != 0) {
        d.MulDiv(r, dist);
        return centre.Sum(*this, d);
    }
    // A length of 0 means the point is the centre itself, with no direction to scale, so a fixed
    // one is used.
    CVector push;
    push.FromPolar(r, 0);
    return Add(push);
}

// Within r of the other point, moves to the point halfway between them plus the offset: from 10
// towards 4, d is 6, half is 3 and the result is 7. Otherwise nothing changes.
CVector& CVector::MidpointIfNear(const CVector& other, int32_t r, const CVector& offset) {
    CVector d;
    Difference(d, other);
    if (!(Abs64(d.x) < r && Abs64(d.y) < r && Abs64(d.z) < r)) return *this;
    if (d.Length() >= r) return *this;
    CVector half;
    d.DividedBy(half, 2);
    other.Sum(*this, half);
    return Add(offset);
}

// Projects (x, y) onto its own direction, which gives the length without squaring.
int32_t CVector::HorizontalLength() const {
    const int32_t a = FixedAngle(x, y);
    return FixedMulAdd(x, FixedCos(a), y, FixedSin(a));
}

// std::clamp requires low <= high, so the lower bound is itself limited to the upper. An inverted
// axis, say min 5 and max 3, yields 3.
CVector CVector::ClampedToBox(const CBoundingBox& b) const {
    return {std::clamp(x, std::min(b.min.x, b.max.x), b.max.x), std::clamp(y, std::min(b.min.y, b.max.y), b.max.y),
            std::clamp(z, std::min(b.min.z, b.max.z), b.max.z)};
}

CBoundingBox CBoundingBox::FromCorners(const CVector& a, const CVector& b) {
    CBoundingBox box;
    box.Set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.y, b.y),
            std::max(a.z, b.z));
    return box;
}

// Shrinking by more than half the size inverts an axis: 0..10 by 6 becomes 6..4, which overlaps
// nothing.
CBoundingBox& CBoundingBox::Shrink(int32_t k) {
    min.AddToAll(k);
    max.SubtractFromAll(k);
    return *this;
}

CBoundingBox& CBoundingBox::AddPoint(const CVector& p) {
    min.Set(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max.Set(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    return *this;
}

CBoundingBox& CBoundingBox::Inflate(int32_t n) {
    min.AddToAll(-n);
    max.AddToAll(n);
    return *this;
}

// The comparisons are strict, so boxes that merely touch do not overlap, nor does a box with no
// thickness on some axis.
bool CBoundingBox::Overlaps(const CBoundingBox& o) const {
    return std::max(min.x, o.min.x) < std::min(max.x, o.max.x) &&
           std::max(min.y, o.min.y) < std::min(max.y, o.max.y) &&
           std::max(min.z, o.min.z) < std::min(max.z, o.max.z);
}

CMatrix& CMatrix::SetIdentity() {
    *this = CMatrix();
    m[0][0] = m[1][1] = m[2][2] = kFixedOne;
    return *this;
}

CMatrix& CMatrix::SetTranslation(const CVector& v) {
    SetIdentity();
    t[0] = v.x;
    t[1] = v.y;
    t[2] = v.z;
    return *this;
}

CMatrix& CMatrix::SetScale(int32_t sx, int32_t sy, int32_t sz) {
    *this = CMatrix();
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
    return *this;
}

// The sine signs suit row vectors, so Map with this matrix turns a point the same way as
// CVector::RotateZ.
CMatrix& CMatrix::SetRotationZ(int32_t a) {
    *this = CMatrix();
    const int32_t c = FixedCos(a), s = FixedSin(a);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    m[2][2] = kFixedOne;
    return *this;
}

CMatrix& CMatrix::SetRotationY(int32_t a) {
    *this = CMatrix();
    const int32_t c = FixedCos(a), s = FixedSin(a);
    m[0][0] = c;
    m[0][2] = s;
    m[1][1] = kFixedOne;
    m[2][0] = -s;
    m[2][2] = c;
    return *this;
}

CMatrix& CMatrix::SetRotationX(int32_t a) {
    *this = CMatrix();
    const int32_t c = FixedCos(a), s = FixedSin(a);
    m[0][0] = kFixedOne;
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
    return *this;
}

// The result applies this matrix first and b second. It is built in r because SetView passes its
// own matrix as out.
CMatrix& CMatrix::Multiply(CMatrix& out, const CMatrix& b) const {
    CMatrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = Low32((int64_t(m[i][0]) * b.m[0][j] + int64_t(m[i][1]) * b.m[1][j] +
                               int64_t(m[i][2]) * b.m[2][j]) >> 16);
    // The old translation is a point to b: it is turned by b's 3 x 3 part before b's own
    // translation is added.
    for (int j = 0; j < 3; ++j)
        r.t[j] = WrapAdd(Low32((int64_t(t[0]) * b.m[0][j] + int64_t(t[1]) * b.m[1][j] +
                                int64_t(t[2]) * b.m[2][j]) >> 16),
                         b.t[j]);
    return out = r;
}

// Moves the eye to the origin, then undoes yaw, pitch and roll in that order, which leaves the
// viewing direction along +x.
CMatrix& CMatrix::SetView(const CVector& eye, int32_t yaw, int32_t pitch, int32_t roll) {
    CVector minusEye;
    eye.Negated(minusEye);
    SetTranslation(minusEye);
    CMatrix r;
    Multiply(*this, r.SetRotationZ(-yaw));
    Multiply(*this, r.SetRotationY(-pitch));
    Multiply(*this, r.SetRotationX(-roll));
    return *this;
}

CVector CMatrix::Map(const CVector& p) const {
    CVector out;
    int32_t* o[3] = {&out.x, &out.y, &out.z};
    for (int j = 0; j < 3; ++j)
        *o[j] = WrapAdd(Low32((int64_t(p.x) * m[0][j] + int64_t(p.y) * m[1][j] + int64_t(p.z) * m[2][j]) >> 16),
                        t[j]);
    return out;
}

// Each point is written to out even when it is rejected; the return value only counts those too
// near or too far off screen.
int CMatrix::ProjectPoints(const CGfxPoint& centre, int n, const CVector* points, CGfxPoint* out) const {
    int rejected = 0;
    for (int i = 0; i < n; ++i) {
        const CVector c = Map(points[i]);
        // d is the negated depth in 1/256 units, so the division scales by 256 and flips the sign:
        // depth 10.0 and y 1.0 give 65536 / -2560 = -25, left of the centre. Depths 0 to 255 would
        // shift to 0, so they use -1.
        const int64_t d = (c.x < 0 || c.x > 255) ? -int64_t(c.x >> 8) : -1;
        const int64_t sx = centre.x + c.y / d;
        const int64_t sy = centre.y + c.z / d;
        out[i] = {Low32(sx), Low32(sy)};
        if (!(c.x > 0x8000 && sx > -8192 && sx < 8192 && sy > -8192 && sy < 8192)) ++rejected;
    }
    return rejected;
}

// view holds the screen rectangle in x and y and the depth range in z. A near depth above zero is
// needed to keep a depth of 0 out of the divisions.
void CMatrix::ProjectPointsFlagged(const CBoundingBox& view, int n, const CVector* points,
                                   CProjectedPoint* out) const {
    const int64_t cx = (int64_t(view.min.x) + view.max.x) / 2;
    const int64_t cy = (int64_t(view.min.y) + view.max.y) / 2;
    for (int i = 0; i < n; ++i) {
        const CVector c = Map(points[i]);
        if (c.x < view.min.z) {
            // x and y are left unwritten here, so visible must be checked before they are read.
            out[i].visible = 0;
            continue;
        }
        out[i].x = Low32(DivTrunc32(-256 * int64_t(c.y), c.x) + cx);
        out[i].y = Low32(DivTrunc32(-256 * int64_t(c.z), c.x) + cy);
        out[i].visible = 1;
    }
}

// Returns 0 for out of view, 1 for wholly inside, 2 for partly inside and 3 for crossing the near
// or far depth while meeting the viewport. The test uses the box around the mapped points, so it
// may report a shape whose own outline misses the view.
int CMatrix::ClassifyBox(const CBoundingBox& view, int n, const CVector* points) const {
    CBoundingBox b;  // starts empty
    for (int i = 0; i < n; ++i) b.AddPoint(Map(points[i]));
    const int32_t nearZ = view.min.z, farZ = view.max.z;
    if (b.max.x < nearZ || b.min.x > farZ) return 0;
    // The depths are limited to the view's range and negated, so that dividing by them flips the
    // sign as the projection does.
    const int32_t dn = WrapNeg(std::max(b.min.x, nearZ));
    const int32_t df = WrapNeg(std::min(b.max.x, farZ));
    const int64_t cx = (int64_t(view.min.x) + view.max.x) / 2;
    const int64_t cy = (int64_t(view.min.y) + view.max.y) / 2;
    // Each side needs both depths, because the sign decides which is extreme. With depths 2 and 4,
    // a max.y of 1.0 gives -128 and -64, so near sets the left side; -1.0 gives 128 and 64, so far
    // does.
    const CGfxRect rect(
        Low32(std::min(FixedDiv(b.max.y, dn), FixedDiv(b.max.y, df)) / 256 + cx),
        Low32(std::min(FixedDiv(b.max.z, dn), FixedDiv(b.max.z, df)) / 256 + cy),
        Low32(std::max(FixedDiv(b.min.y, dn), FixedDiv(b.min.y, df)) / 256 + cx),
        Low32(std::max(FixedDiv(b.min.z, dn), FixedDiv(b.min.z, df)) / 256 + cy));
    const CGfxRect viewport(view.min.x, view.min.y, view.max.x, view.max.y);
    if (b.min.x < nearZ || b.max.x > farZ) return rect.Intersects(viewport) ? 3 : 0;
    // A rectangle that reaches the viewport's edge fails this strict test and is settled by the
    // intersection below.
    if (rect.left > viewport.left && rect.top > viewport.top && rect.right < viewport.right &&
        rect.bottom < viewport.bottom)
        return 1;
    const CGfxRect inside = rect.Intersect(viewport);
    return (inside.left < inside.right && inside.top < inside.bottom) ? 2 : 0;
}
