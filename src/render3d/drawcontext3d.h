#pragma once
#include <cstdint>

#include "render3d/raster.h"
#include "render3d/vector.h"
#include "toolkit/drawcontext.h"

class CDrawContext3D;

// What sets the view of a frame: the match camera derives from it.
class CCameraBase {
public:
    virtual ~CCameraBase() = default;
    // Calls SetView on the context.
    virtual void Apply(CDrawContext3D& context) = 0;
};

// The drawing context with its 3D side: the camera's view, the transform of
// the object being drawn, the frame brackets, and the 3D primitives (quads,
// ground lines and arcs) drawn by the software rasteriser into the 8-bit
// surface. The 2D side (area rectangle, text) is the toolkit's.
//
// Camera space: x the depth, y to the left of the view, z up; a camera-space
// point (d, y, z) lands at (centreX - y*256/d, centreY - z*256/d) on the
// scaled values, so at zoom 1.0 a lateral offset equal to the depth lands
// the area's width away from the centre.
class CDrawContext3D : public CDrawContext {
public:
    CMatrix combinedMatrix;  // model, then the scaled view
    CMatrix viewMatrix;      // view, then the projection scale
    CMatrix modelMatrix;
    // The camera's angles (about z, y and x); "pitch" alone is the surface's
    // row pitch.
    int16_t cameraYaw = 0;
    int16_t cameraPitch = 0;
    int16_t cameraRoll = 0;
    CVector eye;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t scaleY = 0;
    int32_t scaleZ = 0;
    int32_t zoom = kFixedOne;       // also the near depth of the view box
    int32_t farDistance = 0x1900000;  // 400 m
    uint8_t zEnabled = 1;
    uint8_t perspectiveCorrection = 0;
    uint8_t colourKeyEnabled = 0;
    uint8_t alphaBlendEnabled = 0;
    uint8_t bilinearFilter = 0;

    CDrawContext3D() {
        modelMatrix.SetIdentity();
        combinedMatrix.SetIdentity();
        viewMatrix.SetIdentity();
    }

    // A surface of the primary's size, in system memory.
    bool AttachBackBuffer(CDrawContext& primary) { return CreateFrom(primary, false); }

    void BeginFrame(CCameraBase& camera);
    void EndFrame() { Unlock(); }

    void SetView(const CVector& eye, int16_t yaw, int16_t pitch, int16_t roll, int32_t zoom);
    void SetModelMatrix(const CMatrix& m);
    void ResetModelMatrix();

    // Render states kept for the match view; the software drawing reads none.
    void SetPerspectiveCorrection(bool on) { perspectiveCorrection = on; }
    void SetColorKey(bool on) { colourKeyEnabled = on; }
    void SetAlphaBlend(bool on) { alphaBlendEnabled = on; }
    void SetBilinearFilter(bool on) { bilinearFilter = on; }
    void SetZBuffer(bool) {}  // no depth buffer here

    // {left, top, near, right, bottom, far}: the area rectangle, zoom and
    // far distance.
    CBoundingBox ViewBox() const;
    CGfxPoint Centre() const { return {centreX, centreY}; }

    // A four-cornered patch: textured from a page in span modes 0 to 7
    // (source the page's address), or flat in mode 9 (source a palette
    // index). Corner 0..3 take the texture rectangle's (left, top), (right,
    // top), (right, bottom), (left, bottom). levels is the greatest split
    // depth (-1: split once); mipLevels how many halvings the page holds.
    // False when a part lay outside the clip or too near the eye.
    bool DrawQuad(const CVector corners[4], intptr_t source, const CGfxRect& texRect, int mode, int levels,
                  int mipLevels);
    // A band on the ground from start, length long toward angle, halfWidth
    // to each side, in the line colour ramp.
    void DrawGroundLine(CVector start, int32_t length, int32_t halfWidth, int16_t angle);
    // A circular band in chords of 1/64 turn from startAngle toward endAngle.
    void DrawGroundArc(const CVector& centre, int32_t radius, int32_t halfWidth, int16_t startAngle,
                       int16_t endAngle);
};

// The start angles of a ground arc's chords, at least one and at most a
// whole turn of them; returns their number.
constexpr int kMaxArcChords = 64;
int GroundArcChordAngles(int16_t startAngle, int16_t endAngle, int16_t* angles);
