// The match camera's easing, eye, angles and zoom correction.
#include "render3d/camera.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Eases the camera toward its targets and derives from it the eye, angles and zoom that Apply
// hands to the drawing context, so Update must run first. The look-at point moves before the
// position, which swings around it. The eye is then placed on the line between the two and held in
// the outer box, and the angles are taken there. An eye outside the inner box finally slides along
// its line of sight, and the zoom is cut to make up for it.
constexpr int32_t kSwingBeyond = 262144;  // 4 m on some axis: swing, not glide
constexpr int32_t kBoundsInset = 0x20000; // 2 m
constexpr int32_t kMinAxis = 6553;        // 0.1 m

// Widened first, since the lowest int32_t has no positive counterpart in 32 bits.
int64_t Abs(int32_t v) { return std::llabs(int64_t(v)); }

int32_t& Axis(CVector& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
int32_t Axis(const CVector& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

// The share of the gap covered, in 16.16: 16 ms gives 3145, about 4.8 percent. Up to 333 ms it
// stays below 1, so a step does not pass its target.
int32_t CCamera::EaseFactor(int32_t ms) { return int32_t(double(ms) * 0.003000000003 * 65536.0); }

void CCamera::Update(int32_t ms) {
    const int32_t k = EaseFactor(ms);

    CVector d;
    lookAtTarget.Difference(d, lookAt);
    lookAt.Add(d.Scale(k));
    zoom = WrapAdd(zoom, FixedMul(WrapSub(zoomTarget, zoom), k));

    if (position != positionTarget) {
        const CVector gap = positionTarget - position;
        const CVector p = position - lookAt;
        const int32_t r1 = CVector(p.x, p.y, 0).Length();
        const bool near = Abs(gap.x) < kSwingBeyond && Abs(gap.y) < kSwingBeyond && Abs(gap.z) < kSwingBeyond;
        // Straight above or below the look-at point there is no bearing to
        // swing from: glide instead.
        if (near || r1 == 0) {
            CVector step = gap;
            position.Add(step.Scale(k));
        } else {
            // Ground radius, bearing and height are eased separately, so the camera arcs around
            // the look-at point instead of cutting across it.
            const CVector t = positionTarget - lookAt;
            const int32_t r2 = CVector(t.x, t.y, 0).Length();
            const int32_t dr = FixedMul(WrapSub(r2, r1), k);
            const int32_t a1 = FixedAngle(p.x, p.y), a2 = FixedAngle(t.x, t.y);
            const int32_t da = int32_t((int64_t(Angle16(a2 - a1)) * k) >> 16);
            const int32_t dz = FixedMul(WrapSub(positionTarget.z, position.z), k);
            CVector o(p.x, p.y, 0);
            // Rescales the ground offset to its new radius; r1 is not 0 here because that case
            // glides.
            o.MulDiv(WrapAdd(r1, dr), r1).RotateZ(da);
            position.Set(WrapAdd(lookAt.x, o.x), WrapAdd(lookAt.y, o.y), WrapAdd(position.z, dz));
        }
    }
    distance = WrapAdd(distance, FixedMul(WrapSub(distanceTarget, distance), k));

    // The look-at point inside the inner box, its x and y faces 2 m in.
    for (int i = 0; i < 3; ++i) {
        int32_t lo = innerBounds[i], hi = innerBounds[i + 3];
        if (i < 2) {
            lo = WrapAdd(lo, kBoundsInset);
            hi = WrapSub(hi, kBoundsInset);
        }
        // A box under 4 m wide crosses over when inset: faces at 0 and 3 m give 2 and 1, swapped
        // to 1 and 2.
        if (lo > hi) std::swap(lo, hi);
        Axis(lookAt, i) = std::min(hi, std::max(lo, Axis(lookAt, i)));
    }

    CVector dir = lookAt - position;
    // With the position on the look-at point the direction stays zero, and the eye falls on that
    // same point.
    if (dir != CVector()) dir.Divide(dir.Length());
    CVector along;
    dir.Scaled(along, distance);
    eye = eyeMode ? position + along : lookAt - along;
    appliedZoom = zoom;
    for (int i = 0; i < 3; ++i) Axis(eye, i) = std::min(outerBounds[i + 3], std::max(outerBounds[i], Axis(eye, i)));

    const CVector v = lookAt - eye;
    yaw = uint16_t(FixedAngle(v.x, v.y));
    CVector w = v;
    // Turning the line of sight back by the yaw lays it along x, so the pitch is read from x and z
    // alone.
    w.RotateZ(-int32_t(int16_t(yaw)));
    pitch = uint16_t(FixedAngle(w.x, w.z));

    bool outside = false;
    for (int i = 0; i < 3; ++i)
        outside = outside || Axis(eye, i) < innerBounds[i] || Axis(eye, i) > innerBounds[i + 3];
    if (!outside) return;
    // Slide along the line of sight toward the look-at point; the angles stay.
    const CVector before = eye;
    for (int i = 0; i < 3; ++i) {
        const int32_t c = Axis(v, i);
        // The step is divided by this component, so a tiny one would throw the eye far along the
        // line.
        if (Abs(c) <= kMinAxis) continue;
        CVector step;
        if (Axis(eye, i) < innerBounds[i])
            eye.Add(v.MulDivTo(step, WrapSub(innerBounds[i], Axis(eye, i)), c));
        else if (Axis(eye, i) > innerBounds[i + 3])
            eye.Add(v.MulDivTo(step, WrapSub(innerBounds[i + 3], Axis(eye, i)), c));
    }
    const int32_t d1 = (lookAt - eye).Length();
    const int32_t d2 = (eye - before).Length();
    // Moving 2 m with 8 m left scales the zoom by 1 - 2/16 = 0.875. The factor nears one half as
    // the distances meet, where the other branch takes over; that branch also covers a d1 of 0.
    if (d2 < d1)
        appliedZoom = FixedMul(appliedZoom, 65536 - FixedDiv(d2, WrapMul(2, d1)));
    else
        appliedZoom /= 2;
}

void CCamera::Apply(CDrawContext3D& context) {
    context.SetView(eye, int16_t(yaw), int16_t(pitch), int16_t(roll), appliedZoom);
}
