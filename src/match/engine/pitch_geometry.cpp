// Faces and drawing helpers of the match engine.
#include "match/engine/pitch_geometry.h"

#include "render3d/raster.h"

// Moves and samples four-corner faces, works out triangle normals and passes sprites and pitch
// markings on to the drawing code; the vector results are written to the caller's out argument or
// returned by value.
CQuad& CQuad::Translate(const CVector& v) {
    p3.Add(v);
    p2.Add(v);
    p1.Add(v);
    p0.Add(v);
    return *this;
}

CVector& CQuad::PointAt(CVector& out, int32_t u, int32_t v, int32_t uDiv, int32_t vDiv) const {
    CVector e, f;
    p0.Lerp(e, p1, u, uDiv);
    p3.Lerp(f, p2, u, uDiv);
    return e.Lerp(out, f, v, vDiv);
}

// The corner order decides which way the normal points, and corners in one line give a zero
// vector.
CVector CTriangle::Normal() const {
    CVector a, b, n;
    v1.Difference(a, v0);
    v2.Difference(b, v1);
    return a.Cross(n, b);
}

CGfxPoint& CosSinOfAngle(CGfxPoint& out, int32_t angle) {
    out = {FixedCos(angle), FixedSin(angle)};
    return out;
}

bool DrawSpriteQuad(CSurface& surface, const CGfxPoint corners[4], const uint8_t* texture, const CGfxRect& r) {
    return DrawTexturedQuad(surface, corners, texture, r.left, r.top, r.right, r.bottom, kSpanTransparent, nullptr);
}

void DrawQuadMirrored(CDrawContext3D& context, const CVector& start, int32_t length, int32_t width, int16_t angle) {
    context.DrawGroundLine(start, length, width, angle);
    CVector mirrored;
    start.Negated(mirrored);
    // Angle16 brings the turned angle back into 16 bits: -16384 becomes -49152, which wraps to
    // 16384.
    context.DrawGroundLine(mirrored, length, width, Angle16(angle - 0x8000));
}
