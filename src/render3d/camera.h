#pragma once
#include <cstdint>

#include "render3d/drawcontext3d.h"
#include "render3d/vector.h"

// The match camera. Its owner names a look-at point, a position (the spot
// it looks from), an eye distance and a zoom, each as a target; Update eases
// the current values toward them by a fixed share per millisecond, swinging
// the position round the look-at point when its target is far, then derives
// the eye, keeps it inside two boxes and computes the view's angles. When
// the eye has to be pulled in toward the look-at point to stay inside the
// inner box, the zoom is widened to make up for it.
class CCamera : public CCameraBase {
public:
    // {min x, y, z, max x, y, z}. The look-at point is kept inside the inner
    // box (2 m in from its x and y faces); an eye outside it slides toward
    // the look-at point. The eye is kept inside the outer box.
    int32_t innerBounds[6] = {-65536000, -65536000, -65536000, 65536000, 65536000, 65536000};
    int32_t outerBounds[6] = {-65536000, -65536000, -65536000, 65536000, 65536000, 65536000};
    CVector eye;
    CVector position, positionTarget;
    CVector lookAt, lookAtTarget;
    int32_t distance = 0, distanceTarget = 0;
    int32_t zoom = kFixedOne, zoomTarget = kFixedOne;
    int32_t appliedZoom = kFixedOne;  // after the inner-box correction; what the view gets
    uint16_t yaw = 0, pitch = 0, roll = 0;
    // 1: the eye is the position moved the distance toward the look-at
    // point; 0: the look-at point moved back the distance toward the position.
    uint8_t eyeMode = 1;

    void SetPosition(const CVector& p) { position = positionTarget = p; }
    void MovePositionTo(const CVector& p) { positionTarget = p; }
    void SetLookAt(const CVector& p) { lookAt = lookAtTarget = p; }
    void MoveLookAtTo(const CVector& p) { lookAtTarget = p; }
    void SetDistance(int32_t d) { distance = distanceTarget = d; }
    void MoveDistanceTo(int32_t d) { distanceTarget = d; }
    void SetZoom(int32_t z) { zoom = zoomTarget = appliedZoom = z; }
    void MoveZoomTo(int32_t z) { zoomTarget = z; }

    // Eases by ms milliseconds and recomputes the eye, the angles and the
    // applied zoom (0 ms moves nothing but still clamps and recomputes).
    void Update(int32_t ms);
    void Apply(CDrawContext3D& context) override;

    // The share of the remaining way covered in ms, 16.16.
    static int32_t EaseFactor(int32_t ms);
};
