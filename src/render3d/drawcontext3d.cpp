// The drawing context's view, transforms and 3D primitives.
#include "render3d/drawcontext3d.h"

#include <algorithm>

// Sets up the view for a frame and turns world-space patches and ground markings into screen
// polygons for the rasteriser. BeginFrame lets the camera call SetView and then clears the model
// transform; after that, combinedMatrix holds model and view together, and the primitives project
// through it. It must therefore be refreshed whenever either part changes. DrawGroundArc breaks a
// circle into DrawGroundLine calls, while DrawQuad splits itself into smaller patches before
// handing them on.
void CDrawContext3D::BeginFrame(CCameraBase& camera) {
    Unlock();
    camera.Apply(*this);
    ResetModelMatrix();
}

void CDrawContext3D::SetView(const CVector& e, int16_t y, int16_t p, int16_t r, int32_t z) {
    cameraYaw = y;
    cameraPitch = p;
    cameraRoll = r;
    zoom = z;
    eye = e;
    centreX = int32_t((int64_t(area.left) + area.right) / 2);
    centreY = int32_t((int64_t(area.top) + area.bottom) / 2);
    CMatrix view;
    view.SetView(eye, cameraYaw, cameraPitch, cameraRoll);
    // Both lateral axes use the area's width, so they share one scale, and depth stays unscaled. A
    // width of 640 at zoom 1.0 gives 640 * 256 = 163840, or 2.5 in 16.16.
    const int32_t s = FixedMul(WrapMul(WrapSub(area.right, area.left), 256), zoom);
    scaleY = scaleZ = s;
    CMatrix scale;
    scale.SetScale(kFixedOne, s, s);
    view.Multiply(viewMatrix, scale);
    modelMatrix.Multiply(combinedMatrix, viewMatrix);
}

void CDrawContext3D::SetModelMatrix(const CMatrix& m) {
    // An equal matrix needs no work, because SetView has already combined the current model with
    // any new view.
    if (m == modelMatrix) return;
    modelMatrix = m;
    modelMatrix.Multiply(combinedMatrix, viewMatrix);
}

void CDrawContext3D::ResetModelMatrix() {
    modelMatrix.SetIdentity();
    combinedMatrix = viewMatrix;
}

CBoundingBox CDrawContext3D::ViewBox() const {
    CBoundingBox b;
    return b.Set(area.left, area.top, zoom, area.right, area.bottom, farDistance);
}

namespace {

int32_t Half(int64_t v) { return int32_t(v / 2); }

CVector Mid(const CVector& a, const CVector& b) {
    return {Half(int64_t(a.x) + b.x), Half(int64_t(a.y) + b.y), Half(int64_t(a.z) + b.z)};
}

}  // namespace

bool CDrawContext3D::DrawQuad(const CVector corners[4], intptr_t source, const CGfxRect& texRect, int mode,
                              int levels, int mipLevels) {
    // Halving a one-texel rectangle leaves one empty half: 0 to 1 splits into 0 to 0 and 0 to 1.
    // The empty part counts as drawn.
    if (texRect.left >= texRect.right || texRect.top >= texRect.bottom) return true;
    CGfxPoint pts[4];
    const int bad = combinedMatrix.ProjectPoints(Centre(), 4, corners, pts);
    CGfxRect box;
    for (const CGfxPoint& q : pts) box.ExtendTo(q);
    bool result = bad == 0;
    bool split = false;
    if (levels == -1) {
        // The four parts then get level 0 and are drawn without splitting again.
        levels = 1;
        split = true;
    } else if (bad < 4 && levels > 0) {
        if (bad > 0) {
            // Some corners project and some do not: splitting lets the parts in front of the eye
            // still be drawn.
            split = true;
        } else {
            if (!box.Intersects(clip.Offset(-origin.x, -origin.y))) return false;
            const int64_t bw = int64_t(box.right) - box.left, bh = int64_t(box.bottom) - box.top;
            const int64_t tw = int64_t(texRect.right) - texRect.left, th = int64_t(texRect.bottom) - texRect.top;
            // Texture steps are linear across the screen, so large patches are split to limit the
            // perspective error. With 64 texels across, 97 pixels qualify (194 > 192) and 96 do
            // not; both directions must pass.
            split = bw > 32 && bh > 32 && 2 * bw > 3 * tw && 2 * bh > 3 * th;
        }
    }
    if (split) {
        const CVector m01 = Mid(corners[0], corners[1]), m12 = Mid(corners[1], corners[2]);
        const CVector m23 = Mid(corners[2], corners[3]), m30 = Mid(corners[3], corners[0]);
        const CVector c = Mid(m01, m23);
        const int mx = Half(int64_t(texRect.left) + texRect.right);
        const int my = Half(int64_t(texRect.top) + texRect.bottom);
        const CVector q0[4] = {corners[0], m01, c, m30};
        const CVector q1[4] = {m01, corners[1], m12, c};
        const CVector q2[4] = {c, m12, corners[2], m23};
        const CVector q3[4] = {m30, c, m23, corners[3]};
        bool all = DrawQuad(q0, source, CGfxRect(texRect.left, texRect.top, mx, my), mode, levels - 1, mipLevels);
        // The &= makes the call even when an earlier part failed; && would leave parts undrawn.
        all &= DrawQuad(q1, source, CGfxRect(mx, texRect.top, texRect.right, my), mode, levels - 1, mipLevels);
        all &= DrawQuad(q2, source, CGfxRect(mx, my, texRect.right, texRect.bottom), mode, levels - 1, mipLevels);
        all &= DrawQuad(q3, source, CGfxRect(texRect.left, my, mx, texRect.bottom), mode, levels - 1, mipLevels);
        return all;
    }
    if (!result) return false;
    CGfxRect tex = texRect;
    const int64_t bw = int64_t(box.right) - box.left, bh = int64_t(box.bottom) - box.top;
    // Each smaller copy lies at halved page coordinates. A 128 to 256 square shown 50 pixels wide
    // and high with mipLevels 3 goes to 64 to 128, then 32 to 64.
    for (int i = 0; i < mipLevels - 1 && tex.Width() > bw && tex.Height() > bh; ++i)
        tex = CGfxRect(tex.left / 2, tex.top / 2, tex.right / 2, tex.bottom / 2);
    if (mode == 9)
        FillPolygon(*this, 4, pts, uint8_t(source));
    else
        DrawTexturedQuad(*this, pts, reinterpret_cast<const uint8_t*>(source), tex.left, tex.top, tex.right,
                         tex.bottom, mode, nullptr);
    return result;
}

void CDrawContext3D::DrawGroundLine(CVector start, int32_t length, int32_t halfWidth, int16_t angle) {
    const int32_t c = FixedCos(angle), s = FixedSin(angle);
    CVector a(FixedMul(length, c), FixedMul(length, s), 0);
    CVector b(FixedMul(WrapNeg(halfWidth), s), FixedMul(halfWidth, c), 0);
    const CGfxPoint centre = Centre();
    // An end is bad when either of its two corners does not project.
    auto endBad = [&](const CVector& p) {
        CVector two[2];
        p.Difference(two[0], b);
        p.Sum(two[1], b);
        CGfxPoint out[2];
        return combinedMatrix.ProjectPoints(centre, 2, two, out) != 0;
    };
    CVector far;
    start.Sum(far, a);
    const bool startBad = endBad(start);
    bool farBad = endBad(far);
    if (startBad && farBad) return;
    if (startBad) {
        // Swapping the ends turns both vectors round, which shifts the corners by two places and
        // so keeps the winding and the odd and even corners DrawLineBand relies on.
        start = far;
        a.Negated(a);
        b.Negated(b);
        farBad = true;
    }
    if (farBad) {
        int best = 0;
        // Halving search, from the good end, for the longest usable share in 64ths. If 40 is the
        // limit, 32 passes, 48 fails, 40 passes, and 44, 42 and 41 fail.
        for (int step = 32; step >= 1; step /= 2) {
            const int cand = best + step;
            CVector part, p;
            a.MulDivTo(part, cand, 64);
            start.Sum(p, part);
            if (!endBad(p)) best = cand;
        }
        a.MulDiv(best, 64);
    }
    CVector corners[4];
    CVector end;
    start.Sum(end, a);
    end.Sum(corners[0], b);
    end.Difference(corners[1], b);
    start.Difference(corners[2], b);
    start.Sum(corners[3], b);
    CGfxPoint pts[4];
    combinedMatrix.ProjectPoints(centre, 4, corners, pts);
    DrawLineBand(*this, pts);
}

void CDrawContext3D::DrawGroundArc(const CVector& centre, int32_t radius, int32_t halfWidth, int16_t startAngle,
                                   int16_t endAngle) {
    const int32_t reach = WrapAdd(radius, halfWidth);
    const CVector box[4] = {{WrapAdd(centre.x, reach), centre.y, centre.z},
                            {WrapSub(centre.x, reach), centre.y, centre.z},
                            {centre.x, WrapAdd(centre.y, reach), centre.z},
                            {centre.x, WrapSub(centre.y, reach), centre.z}};
    if (combinedMatrix.ClassifyBox(ViewBox(), 4, box) == 0) return;
    // A chord of 1/64 turn, a shade longer than the arc so chords overlap.
    const int32_t chord = FixedMul(radius, 206045) / 32;
    int16_t angles[kMaxArcChords];
    const int n = GroundArcChordAngles(startAngle, endAngle, angles);
    for (int i = 0; i < n; ++i) {
        const int16_t a = angles[i];
        const CVector p(WrapAdd(centre.x, FixedMul(radius, FixedCos(a))),
                        WrapAdd(centre.y, FixedMul(radius, FixedSin(a))), 0);
        // A quarter turn (0x4000) gives the tangent, and half a step (0x200) more points the chord
        // at the next start angle.
        DrawGroundLine(p, chord, halfWidth, Angle16(a + 0x4200));
    }
}

int GroundArcChordAngles(int16_t startAngle, int16_t endAngle, int16_t* angles) {
    // The stop test compares without wrapping and never holds for some ends:
    // a whole turn is the most there is.
    int16_t a = startAngle;
    int n = 0;
    while (n < kMaxArcChords) {
        angles[n++] = a;
        a = Angle16(a + 1024);
        // Stops within half a step of the end. From 0 to 0x4000 gives 16 chords; equal angles give
        // the whole 64, as the start is stored before the test.
        const int gap = int(a) - int(endAngle);
        if (gap >= -512 && gap <= 512) break;
    }
    return n;
}
