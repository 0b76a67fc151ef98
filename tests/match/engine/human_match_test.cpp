// A whole interactive match, headless: side 0's user plays with a virtual
// joystick driven by a script (run at the ball, carry it at the goal, shoot
// from the attacked half, take restarts), side 1 is the computer's.
#include <SDL2/SDL.h>

#include <cmath>

#include "platform/joystick.h"
#include "view_fixture.h"

namespace {

class HumanMatch : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        ASSERT_FALSE(plat::JoystickAttached(0));  // starts the joystick layer
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(stick_, nullptr);
    }
    void TearDown() override {
        ViewFixture::TearDown();  // the view's devices let go of the stick
        if (stick_) SDL_JoystickClose(stick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        plat::ShutdownJoysticks();
    }

    // The stick for a wanted running direction, the camera's way.
    void Push(int32_t wanted, uint16_t camera) {
        const int32_t eighth = (int32_t(camera) + 0x1000) & 0xE000;
        const int32_t d = int16_t(wanted - eighth + 0x4000);
        const int k = int(std::lround(d / 8192.0)) & 7;  // 0 right, 2 up, 4 left, 6 down
        static constexpr int kX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        static constexpr int kY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
        Axes(kX[k], kY[k]);
    }
    void Axes(int x, int y) {
        auto value = [](int v) { return int16_t(v < 0 ? SDL_JOYSTICK_AXIS_MIN : v > 0 ? SDL_JOYSTICK_AXIS_MAX : 0); };
        SDL_JoystickSetVirtualAxis(stick_, 0, value(x));
        SDL_JoystickSetVirtualAxis(stick_, 1, value(y));
    }
    void Buttons(bool shoot, bool pass) {
        SDL_JoystickSetVirtualButton(stick_, 0, shoot ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickSetVirtualButton(stick_, 1, pass ? SDL_PRESSED : SDL_RELEASED);
    }

    // One frame of the script.
    void Script(uint32_t) {
        ++frame_;
        const bool tap = frame_ % 20 < 10;  // buttons go down and up again
        CMatchTeam& t = view->teams[0];
        CMatchPlayer* f = t.designated;
        if (view->choosingTaker) {
            Axes(0, 0);
            Buttons(tap, false);
            return;
        }
        if (!f) {
            Axes(0, 0);
            Buttons(false, false);
            return;
        }
        const CVector goal = f->AttackedGoalCentre();
        const bool holds = view->ball.holder == f;
        if (view->restartTaker == f && view->playState >= 2 && view->playState <= 7) {
            Axes(0, 0);
            Buttons(view->playState == 7 && tap, view->playState != 7 && tap);
            return;
        }
        const CVector target = holds ? goal : view->ball.position;
        const CVector d = target - f->position;
        Push(FixedAngle(d.x, d.y), view->viewAngle);
        const bool inRange = holds && HorizontalDistance(f->position, goal) < 50 * M;
        Buttons(inRange && tap, false);
    }

    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
    int64_t frame_ = 0;
};

}  // namespace

TEST_F(HumanMatch, AScriptedUserPlaysAWholeMatchWithAJoystick) {
    Load(0, false, false, 2024);
    Window().userAtControls = true;
    day->options.player1Device = 1;  // joystick 1
    day->teams[0].humanManaged = 1;
    view->teams[0].humanControlled = 1;
    view->ticksPerHalf = CMatchOptions::HalfTicks(0);
    Window().beforeFrame = [this](uint32_t now) { Script(now); };

    int64_t steered = 0, humanShots = 0, userTicks = 0;
    double run = 0;
    CMatchPlayer* last = nullptr;
    CVector lastPosition;
    int32_t lastAnimation = 0;
    view->afterStep = [&](const CMatchView& v) {
        const CMatchTeam& t = v.teams[0];
        CMatchPlayer* f = t.designated;
        if (!f || !f->IsUserSteered()) {
            last = nullptr;
            return;
        }
        ++userTicks;
        if (f == last && f->directionHeld) {
            ++steered;
            run += HorizontalDistance(f->position, lastPosition) / double(M);
        }
        if (f == last && f->animation == anim::TIRO && lastAnimation != anim::TIRO && t.controls[5]) ++humanShots;
        last = f;
        lastPosition = f->position;
        lastAnimation = f->animation;
    };

    for (int guard = 0; guard < 20000 && !view->Over(); ++guard) view->Run();
    ASSERT_TRUE(view->Over());
    EXPECT_EQ(view->inputDevices[0]->type, CInputDevice::kJoystick1);
    EXPECT_EQ(view->inputDevices[0]->error, 0);
    EXPECT_GT(view->inputDevices[0]->eventCount, 100);
    // The user's figure ran where the stick sent it, for most of the match,
    // and shot.
    EXPECT_GT(userTicks, 2 * 7200 / 2);
    EXPECT_GT(steered, userTicks / 2);
    EXPECT_GT(run, 300.0);
    EXPECT_GE(humanShots, 1);
    // The score the view kept is the match day's.
    EXPECT_EQ(view->teams[0].goals + view->teams[1].goals, day->goals.count);
    std::printf("user ticks %lld, steered %lld, ran %.0f m, shots %lld, score %d-%d\n", (long long)userTicks,
                (long long)steered, run, (long long)humanShots, view->teams[0].goals, view->teams[1].goals);
}


// A replay re-runs the user's play from the recorded controls and camera:
// the match comes out of it exactly as it went in.
TEST_F(HumanMatch, AReplayOfTheUsersPlayLeavesTheMatchAsItWas) {
    Load(0, false, false, 31);
    Window().userAtControls = true;
    view->teams[0].humanControlled = 1;
    view->teams[0].BindControls();
    CInputDevice& keys = *view->inputDevices[0];
    ASSERT_EQ(keys.type, CInputDevice::kKeyboard);
    view->Step();  // the kick-off
    view->openingTimer = 0;
    view->holdForCaption = 0;
    // Runs and turns, a pass and a shot now and then, some presses shorter
    // than a frame; until play stops and the stoppage's hold is over.
    int steered = 0;
    for (int f = 0; f < 20000 && view->stoppageHold != 1; ++f) {
        const uint32_t t = Window().now;
        const int phase = f / 60 % 4;
        keys.SetAction(3, phase != 2, t + 3, 0);
        keys.SetAction(2, phase == 1, t + 5, 0);
        keys.SetAction(1, phase == 3, t + 5, 0);
        keys.SetAction(5, f % 90 > 80, t + 7, 0);
        keys.SetAction(6, f % 130 == 5, t + 2, 0);
        keys.SetAction(6, 0, t + 9, 0);
        Window().now += 16;
        view->OnTick();
        view->openingTimer = 0;
        const CMatchPlayer* d = view->teams[0].designated;
        steered += d && d->IsUserSteered() && d->directionHeld;
    }
    ASSERT_EQ(view->stoppageHold, 1);
    EXPECT_GT(steered, 50);
    ASSERT_GT(view->tickRecords.count, 100);
    view->restartPending = 1;
    const uint64_t before = view->StateHash();
    view->Replay();
    EXPECT_EQ(view->StateHash(), before) << view->tickRecords.count << " ticks replayed";
    EXPECT_EQ(g_replaying, 0);
}

namespace {

class HumanSwitch : public ViewFixture {};

}  // namespace

// Letting go of the second key while a direction is held hands control to
// the figure in front of the ball, and it stays with him whether his tick in
// that step runs after the old figure's (a higher index) or before it; with
// no direction held the figure nearest the ball takes control back, in
// either order.
TEST_F(HumanSwitch, TheSwitchHoldsWhicheverFiguresTickRunsFirst) {
    struct Case {
        const char* what;
        int controlled, front;  // figure indexes
        bool direction;         // up is held as the key is let go
        bool toFront;           // else to the figure behind the ball, nearer it
    };
    const Case cases[] = {
        {"in front, a higher index", 4, 8, true, true},
        {"in front, a lower index", 8, 4, true, true},
        {"higher, no direction", 4, 8, false, false},
        {"lower, no direction", 8, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Load(0, false, false, 77);
        CMatchTeam& t = view->teams[0];
        t.humanControlled = 1;
        const CVector spot(30 * M, 0, 0);
        BallInPlay(spot);  // everybody else stands off the pitch
        CMatchBall& b = view->ball;
        b.passReceiver = nullptr;
        b.timerA = b.timerB = 0;
        b.heading = 0;  // still: in front of it lies x > 30
        CMatchPlayer& f = *t.Figure(c.controlled);
        CMatchPlayer& front = *t.Figure(c.front);
        CMatchPlayer& behind = *t.Figure(9);
        auto place = [](CMatchPlayer& p, const CVector& at, int32_t heading) {
            p.moveTicks = 0;
            p.position = at;
            p.heading = int16_t(heading);
            p.currentSpeed = 0;
            p.directionHeld = 0;
            p.SetAnimation(anim::PARADOS);
        };
        place(f, {0, 10 * M, 0}, 0);
        place(front, spot + CVector(3 * M, 0, 0), 0x8000);
        place(behind, spot - CVector(3 * M / 2, 0, 0), 0x8000);  // nearer, facing away
        for (CMatchPlayer& o : t.Figures()) o.controlled = 0;
        t.designated = &f;
        f.controlled = 1;
        f.shotPower = 5;  // the second key was held until this step
        for (uint8_t& k : t.controls) k = 0;
        t.controls[1] = c.direction;
        view->Step();
        CMatchPlayer* want = c.toFront ? &front : &behind;
        EXPECT_EQ(t.designated, want) << "control went to figure " << (t.designated ? t.designated->index : -1);
        EXPECT_TRUE(want->controlled);
        EXPECT_FALSE(f.controlled);
        // Held on, the direction keeps him.
        for (int i = 0; i < 30 && c.direction; ++i) view->Step();
        EXPECT_EQ(t.designated, want);
    }
}
