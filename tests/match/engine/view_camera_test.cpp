// The match cameras: the eye distance by the ball's speed, the camera
// numbers' positions, what the camera looks at, the free camera's keys and
// their limits, the zoom keys, and the view over a human taker's shoulder.
#include "match/engine/view_fixture.h"

namespace {

constexpr int32_t M = kFixedOne;
constexpr int kHome = 327, kPageUp = 329, kEnd = 335, kPageDown = 337, kInsert = 338, kDelete = 339, kCtrl = 29;

class MatchCameras : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Load(4);
        BallInPlay();
        view->frameMs = 16;
    }
    // Holds the keys for n steps of the camera keys.
    void Hold(std::initializer_list<int> keys, int n) {
        for (int k : keys) g_keyDown[k] = 1;
        for (int i = 0; i < n; ++i) view->CameraKeys();
        for (int k : keys) g_keyDown[k] = 0;
    }
    int32_t Elevation() const {
        const CVector& v = view->freeCameraPos;
        return FixedAngle(CVector(v.x, v.y, 0).Length(), v.z);
    }
};

TEST_F(MatchCameras, TheAutomaticEyeDistanceFollowsTheBallsSpeed) {
    day->options.autoCamera = 1;
    struct Case {
        int32_t speed;
        double metres;
    } cases[] = {{0, 32}, {7645, 32}, {38229, 72}, {2 * 38229, 122}};
    for (const Case& c : cases) {
        view->ball.velocity.Set(c.speed, 0, 0);
        view->CameraStep();
        EXPECT_NEAR(view->camera.distanceTarget / double(M), c.metres, 0.01) << c.speed;
    }
    day->options.autoCamera = 0;
    view->cameraDistance = 17 * M;
    view->CameraStep();
    EXPECT_EQ(view->camera.distanceTarget, 17 * M);
}

TEST_F(MatchCameras, EachCameraNumberHasItsPlace) {
    const int32_t X = view->halfLength + 35 * M, Y = view->halfWidth + 35 * M, H = 40 * M;
    view->ball.position.Set(12 * M, 3 * M, 0);
    const CVector places[10] = {{X, 0, H},  {X, Y, H},   {0, Y, H},  {-X, Y, H},       {-X, 0, H},
                                {-X, -Y, H}, {0, -Y, H}, {X, -Y, H}, {12 * M, -Y, 30 * M}, {12 * M, Y, 30 * M}};
    for (int n = 0; n < 10; ++n) {
        day->options.camera = n;
        view->CameraStep();
        EXPECT_EQ(view->camera.positionTarget, places[n]) << n;
        EXPECT_EQ(view->cameraMode, n);
    }
    EXPECT_EQ(view->lastFixedCamera, 7);
    day->options.camera = 10;
    view->CameraStep();
    EXPECT_EQ(view->camera.positionTarget, view->ball.position + view->freeCameraPos);
    EXPECT_EQ(view->autoCamera, 0);
    // Any other number keeps the last target; the look-at still follows.
    const CVector kept = view->camera.positionTarget;
    day->options.camera = 13;
    view->ball.position.Set(-5 * M, 0, 0);
    view->CameraStep();
    EXPECT_EQ(view->camera.positionTarget, kept);
    EXPECT_EQ(view->camera.lookAtTarget, view->ball.position);
}

TEST_F(MatchCameras, LooksAtTheFoulerOnceTheOffsideIsDue) {
    CMatchPlayer* f = view->teams[1].Figure(5);
    view->fouler = f;
    view->offsideDelay = 2;
    view->CameraStep();
    EXPECT_EQ(view->camera.lookAtTarget, view->ball.position);
    view->offsideDelay = 1;
    view->CameraStep();
    EXPECT_EQ(view->camera.lookAtTarget, f->position);
    view->fouler = nullptr;
    view->injured = view->teams[0].Figure(3);
    view->CameraStep();
    EXPECT_EQ(view->camera.lookAtTarget, view->injured->position);
}

TEST_F(MatchCameras, TheFreeCameraTurnsAndStopsAtFiveAndFiftyDegrees) {
    day->options.camera = 10;
    view->CameraStep();
    const int32_t length = view->freeCameraPos.Length();
    // Within one step of the engine's sine table of the limits, and held at
    // a limit the camera stays where it is.
    Hold({kPageUp}, 400);
    EXPECT_NEAR(Elevation(), 910, 16);
    const CVector low = view->freeCameraPos;
    Hold({kPageUp}, 100);
    EXPECT_EQ(view->freeCameraPos, low);
    Hold({kHome}, 400);
    EXPECT_NEAR(Elevation(), 9102, 16);
    const CVector high = view->freeCameraPos;
    Hold({kHome}, 100);
    EXPECT_EQ(view->freeCameraPos, high);
    EXPECT_NEAR(view->freeCameraPos.Length(), length, length / 1000);
    // A camera below 5 degrees is not lowered further, nor raised by Page Up.
    view->freeCameraPos.Set(0, -50 * M, M);
    const CVector flat = view->freeCameraPos;
    Hold({kPageUp}, 5);
    EXPECT_EQ(view->freeCameraPos, flat);
    // Page Down and End turn it about the vertical.
    view->freeCameraPos.Set(0, -50 * M, 15 * M);
    const int32_t bearing = FixedAngle(0, -50 * M);
    // Two degrees a step, as near as the engine's table turns.
    Hold({kPageDown}, 10);
    EXPECT_NEAR(int16_t(FixedAngle(view->freeCameraPos.x, view->freeCameraPos.y) - bearing), 3640, 364);
    Hold({kEnd}, 10);
    EXPECT_NEAR(int16_t(FixedAngle(view->freeCameraPos.x, view->freeCameraPos.y) - bearing), 0, 364);
    // Other cameras ignore these keys.
    day->options.camera = 2;
    view->CameraStep();
    const CVector before = view->freeCameraPos;
    Hold({kPageUp, kPageDown}, 5);
    EXPECT_EQ(view->freeCameraPos, before);
}

TEST_F(MatchCameras, DistanceAndZoomKeysKeepTheirLimits) {
    // With Ctrl: the zoom target, 0.5 to 2.0, in any camera.
    Hold({kCtrl, kInsert}, 100);
    EXPECT_EQ(view->camera.zoomTarget, 0x20000);
    Hold({kCtrl, kDelete}, 200);
    EXPECT_EQ(view->camera.zoomTarget, 0x8000);
    Hold({kCtrl, kInsert}, 1);
    EXPECT_EQ(view->camera.zoomTarget, FixedMul(0x8000, 0x1051E));

    // Without Ctrl only when the automatic camera is off.
    day->options.autoCamera = 1;
    day->options.camera = 3;
    view->CameraStep();
    view->cameraDistance = 30 * M;
    Hold({kInsert}, 10);
    Hold({kDelete}, 10);
    EXPECT_EQ(view->cameraDistance, 30 * M);
    // The free camera clears it for the frame, whatever the options say.
    day->options.camera = 10;
    view->CameraStep();
    Hold({kInsert}, 200);
    EXPECT_EQ(view->cameraDistance, 5 * M);
    Hold({kDelete}, 200);
    EXPECT_EQ(view->cameraDistance, 55 * M);
    view->CameraStep();
    EXPECT_EQ(view->camera.distanceTarget, 55 * M);
}

TEST_F(MatchCameras, AHumanTakersSetPieceIsSeenOverHisShoulder) {
    TearDown();
    ViewFixture::SetUp();
    Load(0);
    view->teams[0].humanControlled = 1;
    BallInPlay();
    view->frameMs = 16;
    CMatchPlayer* taker = view->teams[0].Figure(7);
    taker->controlled = 1;
    taker->heading = 0x4000;
    taker->position.Set(10 * M, -34 * M, 0);
    view->restartTaker = taker;
    view->playState = 4;
    CVector back;
    back.FromPolar(50 * M, 0x4000);
    const CVector behind = taker->position - back;
    view->CameraStep();
    EXPECT_EQ(view->camera.positionTarget, CVector(behind.x, behind.y, 6 * M));
    EXPECT_EQ(view->camera.distance, 9 * M);
    // A goal kick only once the keeper's hold is over.
    view->playState = 6;
    view->keeperHoldMs = 500;
    view->camera.SetPosition({0, 0, 0});
    view->CameraStep();
    EXPECT_NE(view->camera.positionTarget, CVector(behind.x, behind.y, 5 * M));
    view->keeperHoldMs = 0;
    view->CameraStep();
    EXPECT_EQ(view->camera.positionTarget, CVector(behind.x, behind.y, 5 * M));
    EXPECT_EQ(view->camera.distance, 360448);
}

TEST_F(MatchCameras, TheRestartCameraStartsHighAboveTheBall) {
    view->stoppage = 3;
    view->restartSide = 1;
    view->ball.restartSpot.Set(view->halfLength - 6 * M, 9 * M, 0);
    view->restartPending = 1;
    view->Step();
    EXPECT_EQ(view->camera.distance, 60 * M);
    EXPECT_EQ(view->camera.position.z, view->ball.position.z + 80 * M);
    EXPECT_EQ(view->camera.lookAt.y, view->ball.position.y + 10 * M);
}

}  // namespace
