#pragma once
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
};

struct CTriangle {
    CVector v0, v1, v2;

    // Unnormalised: (v1 - v0) x (v2 - v1).
    CVector Normal() const;
};

// (cos, sin) of a 16-bit angle as a 2D point, by the engine's table rules.
CGfxPoint& CosSinOfAngle(CGfxPoint& out, int32_t angle);

// The empty-for-union rectangle.
inline CGfxRect& SetEmptyRect(CGfxRect& r) { return r = CGfxRect::Empty(); }

// The ball sprite: a textured quad in the transparent span mode.
bool DrawSpriteQuad(CSurface& surface, const CGfxPoint corners[4], const uint8_t* texture, const CGfxRect& texRect);

// A pitch marking and its copy turned half a turn about the centre spot.
void DrawQuadMirrored(CDrawContext3D& context, const CVector& start, int32_t length, int32_t width, int16_t angle);
