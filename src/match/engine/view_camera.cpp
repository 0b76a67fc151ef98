// The match cameras: where the camera looks, stands and how far its eye is,
// chosen every frame from the options' camera, the state of play and the
// ball's speed, and the keys that move the free camera and change the eye
// distance and the zoom.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/engine/match_view.h"
#include "toolkit/control.h"

namespace {

constexpr int32_t M = kFixedOne;
constexpr int kKeyHome = 327, kKeyPageUp = 329, kKeyEnd = 335, kKeyPageDown = 337;
constexpr int kKeyInsert = 338, kKeyDelete = 339, kKeyCtrl = 29, kKeyRightCtrl = 285;
constexpr int32_t kTurnStep = 364;        // 2 degrees
constexpr int32_t kLowest = 910;          // 5 degrees
constexpr int32_t kHighest = 9102;        // 50 degrees
constexpr int32_t kZoomStep = 0x1051E;    // 1.02
constexpr int32_t kMinZoom = 0x8000, kMaxZoom = 0x20000;

bool Held(int key) { return g_keyDown[key] != 0; }
int32_t Sign(int32_t v) { return v < 0 ? -1 : 1; }

// The free camera's elevation above the horizontal.
int32_t Elevation(const CVector& v) { return FixedAngle(CVector(v.x, v.y, 0).Length(), v.z); }

// The same length and bearing at another elevation, set from the angle in
// floating point rather than turned through the engine's tables: their sine
// cannot turn by a few units and does not match their cosine, so a key held
// at a limit would rescale the camera's offset step after step.
void SetElevation(CVector& v, int32_t e) {
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    const double bearing = std::atan2(double(v.y), double(v.x));
    const double a = e * (2 * 3.14159265358979323846 / 65536.0);
    v.Set(int32_t(std::lround(length * std::cos(a) * std::cos(bearing))),
          int32_t(std::lround(length * std::cos(a) * std::sin(bearing))), int32_t(std::lround(length * std::sin(a))));
}

}  // namespace

void CMatchView::CameraKeys() {
    if (cameraMode == 10) {
        if (Held(kKeyPageDown)) freeCameraPos.RotateZ(kTurnStep);
        if (Held(kKeyEnd)) freeCameraPos.RotateZ(-kTurnStep);
        if (Held(kKeyPageUp)) {
            const int32_t e = Elevation(freeCameraPos);
            if (e > kLowest) SetElevation(freeCameraPos, std::max(e - kTurnStep, kLowest));
        }
        if (Held(kKeyHome)) {
            const int32_t e = Elevation(freeCameraPos);
            if (e < kHighest) SetElevation(freeCameraPos, std::min(e + kTurnStep, kHighest));
        }
    }
    const bool ctrl = Held(kKeyCtrl) || Held(kKeyRightCtrl);
    if (ctrl) {
        int32_t z = camera.zoomTarget;
        if (Held(kKeyInsert)) z = FixedMul(z, kZoomStep);
        if (Held(kKeyDelete)) z = FixedDiv(z, kZoomStep);
        camera.MoveZoomTo(std::clamp(z, kMinZoom, kMaxZoom));
    } else if (!autoCamera) {
        if (Held(kKeyDelete)) cameraDistance = std::min(cameraDistance + M / 2, 55 * M);
        if (Held(kKeyInsert)) cameraDistance = std::max(cameraDistance - M / 4, 5 * M);
    }
}

void CMatchView::CameraStep() {
    const CMatchOptions& o = Options();
    autoCamera = o.autoCamera != 0;
    cameraMode = o.camera;
    if (cameraMode >= 0 && cameraMode < 8) lastFixedCamera = cameraMode;

    const int32_t X = stadiumDistances[1], Y = stadiumDistances[5], H = stadiumDistances[0] + 15 * M;
    const CMatchPlayer* scorerNear = nullptr;
    if ((foulFlags & 0x40) && scorer) {
        const CVector v = scorer->defencePosition - scorer->position;
        if (CVector(v.x, v.y, 0).Length() < 20 * M) scorerNear = scorer;
    }
    if (scorerNear) {
        // The scorer near the end of his run, seen from his corner.
        camera.MoveLookAtTo(scorerNear->position);
        camera.MovePositionTo({Sign(scorerNear->position.x) * X, Sign(scorerNear->position.y) * Y, 34 * M});
        camera.MoveDistanceTo(22 * M);
    } else {
        const CVector look = fouler && offsideDelay < 2 ? fouler->position
                             : injured                  ? injured->position
                                                        : ball.position;
        camera.MoveLookAtTo(look);
        const CVector& t = camera.lookAtTarget;
        switch (cameraMode) {
            case 0: camera.MovePositionTo({X, 0, H}); break;
            case 1: camera.MovePositionTo({X, Y, H}); break;
            case 2: camera.MovePositionTo({0, Y, H}); break;
            case 3: camera.MovePositionTo({-X, Y, H}); break;
            case 4: camera.MovePositionTo({-X, 0, H}); break;
            case 5: camera.MovePositionTo({-X, -Y, H}); break;
            case 6: camera.MovePositionTo({0, -Y, H}); break;
            case 7: camera.MovePositionTo({X, -Y, H}); break;
            case 8: camera.MovePositionTo({t.x, -Y, 30 * M}); break;
            case 9: camera.MovePositionTo({t.x, Y, 30 * M}); break;
            case 10:
                autoCamera = 0;
                camera.MovePositionTo(t + freeCameraPos);
                break;
            default: break;  // any other number keeps the last position target
        }
        int32_t d = cameraDistance;
        if (autoCamera) {
            const CVector& v = ball.velocity;
            const double speed = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
            const int32_t s = std::max(int32_t(std::min(speed, 2e9)), 7645);
            d = int32_t(int64_t(50 * M) * s / 38229) + 22 * M;
        }
        camera.MoveDistanceTo(d);
    }

    // Over the shoulder of a human taking a set piece.
    const bool setPiece = playState == kPlayThrowIn || playState == kPlayCorner || playState == kPlayFreeKick || playState == kPlayPenalty ||
                          (playState == kPlayGoalKick && keeperHoldMs == 0);
    if (setPiece && restartTaker && IsInteractive() && restartTaker->IsHumanControlled()) {
        CVector back;
        back.FromPolar(50 * M, restartTaker->heading);
        CVector p = restartTaker->position - back;
        p.z = playState == kPlayGoalKick ? 5 * M : 6 * M;
        camera.SetPosition(p);
        camera.SetDistance(playState == kPlayGoalKick ? 360448 : 9 * M);
    }

    const int32_t L = halfLength, W = halfWidth;
    const int32_t inner[6] = {-(L + 10 * M), -(W + 10 * M), M / 2, L + 10 * M, W + 10 * M, 47 * M};
    const int32_t outer[6] = {-(L + 46 * M), -(W + 46 * M), M / 2, L + 46 * M, W + 46 * M, 100 * M};
    std::copy(std::begin(inner), std::end(inner), camera.innerBounds);
    std::copy(std::begin(outer), std::end(outer), camera.outerBounds);
    camera.Update(frameMs);
}
