// The ball's swept sphere against a flat face, and the colliders built on it.
//
// The face frame turns the normal onto +x, so the face lies in a plane
// x = constant with (y, z) coordinates inside it; the frame is flipped half a
// turn about y when the sphere comes from the other side, so it always moves
// toward +x. Only the centre's point of contact has to lie on the face.
#include "match/engine/pitch_geometry.h"

namespace {

// A point (ty, tz) is inside when an odd number of edges pass below it.
bool InsidePolygon(const int32_t* py, const int32_t* pz, int32_t ty, int32_t tz) {
    bool inside = false;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) & 3;
        const int32_t y0 = py[i], z0 = pz[i], y1 = py[j], z1 = pz[j];
        if (!((y0 < ty && y1 >= ty) || (y1 < ty && y0 >= ty))) continue;
        // y0 != y1 here, so the division is safe.
        if (tz > WrapAdd(z0, MulDiv(WrapSub(z1, z0), WrapSub(ty, y0), WrapSub(y1, y0)))) inside = !inside;
    }
    return inside;
}

}  // namespace

CCollider::CCollider(const CQuad& q, int32_t bounce) : face(q), restitution(bounce) {
    box.SetEmpty();
    for (int i = 0; i < 4; ++i) box.AddPoint(q.Corner(i));
    CVector grown = box.min;
    box.AddPoint(grown.AddToAll(1));
    normal = CTriangle{q.p0, q.p1, q.p2}.Normal();
}

bool CQuad::CollideSphere(const CVector& normal, CVector& position, int32_t radius, CVector& velocity,
                          int32_t bounce, int32_t* contact, int32_t* when) const {
    const int32_t h = PitchAngle(normal.x, normal.y);
    CVector m = normal;
    m.RotateZ(WrapNeg(h));
    int32_t t = PitchAngle(m.x, m.z);
    auto toFace = [&](CVector w) {
        w.RotateZ(WrapNeg(h));
        w.RotateY(WrapNeg(t));
        return w;
    };

    CVector v = toFace(velocity);
    int32_t side = 1;
    if (v.x < 0) {
        side = -1;
        v.x = WrapNeg(v.x);
        v.z = WrapNeg(v.z);
        t = WrapSub(t, 0x8000);
    }
    CVector rel;
    position.Difference(rel, p0);
    const CVector q = toFace(rel);
    // Moving along the face: it can never be reached (and k would divide by 0).
    if (v.x == 0) return false;

    // Distance from the sphere's leading surface to the plane.
    const int64_t u = -(int64_t(q.x) + radius);
    const bool reaches = u >= 0 && u < v.x;
    const bool through = -int64_t(radius) < q.x && q.x <= 0;
    if (!reaches && !through) return false;
    const int32_t k = FixedDiv(int32_t(u), v.x);

    const int32_t cy = WrapAdd(q.y, FixedMul(v.y, k));
    const int32_t cz = WrapAdd(q.z, FixedMul(v.z, k));
    int32_t py[4], pz[4];
    for (int i = 0; i < 4; ++i) {
        CVector c;
        Corner(i).Difference(c, p0);
        c = toFace(c);
        py[i] = c.y;
        pz[i] = c.z;
    }
    // A point on an edge counts: one of the four neighbours lies inside.
    bool hit = false;
    for (int dy = -1; dy <= 1 && !hit; dy += 2)
        for (int dz = -1; dz <= 1 && !hit; dz += 2) hit = InsidePolygon(py, pz, WrapAdd(cy, dy), WrapAdd(cz, dz));
    if (!hit) return false;
    if (when) *when = k;

    position.Set(WrapAdd(position.x, FixedMul(velocity.x, k)), WrapAdd(position.y, FixedMul(velocity.y, k)),
                 WrapAdd(position.z, FixedMul(velocity.z, k)));
    if (contact) {
        CVector e1, e2, r;
        p1.Difference(e1, p0);
        p2.Difference(e2, p1);
        position.Difference(r, p0);
        const int32_t l1 = e1.Length(), l2 = e2.Length();
        e1.Divide(FixedMul(l1, l1));
        e2.Divide(FixedMul(l2, l2));
        contact[0] = WrapMul(e1.Dot(r), side);
        contact[1] = WrapMul(e2.Dot(r), side);
    }
    CVector out = v;
    out.RotateX(-0x8000);
    out.RotateY(t);
    out.RotateZ(h);
    out.Negated(out);
    out.Scale(bounce);
    velocity = out;
    position.Set(WrapSub(position.x, FixedMul(out.x, k)), WrapSub(position.y, FixedMul(out.y, k)),
                 WrapSub(position.z, FixedMul(out.z, k)));
    return true;
}
