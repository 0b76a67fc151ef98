// The figure a human steers: camera-relative running, set-piece aiming and
// the action keys.
#include "figure_fixture.h"

namespace {

enum Key { kRight = 1, kUp = 2, kLeft = 4, kDown = 8, kFirst = 16, kSecond = 32 };

class HumanControl : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        if (HasFatalFailure()) return;
        day->options.mode = 0;
        InitTeams();
        Team(0).humanControlled = 1;
        view->playState = 0;
        f = &Fig(0, 9);
        f->controlled = 1;
        Team(0).designated = f;
        f->position = Metres(0, 0);
        f->heading = 0;
        f->animation = anim::PARADOS;
        f->quality = 0;  // no pull toward the ball
        view->ball.position = Metres(18.48, 7.65);
    }
    void Hold(int keys) {
        for (int i = 0; i < 6; ++i) Team(0).controls[i] = (keys >> i) & 1;
    }
    // Ticks of the controller's figure alone.
    void Think(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            f->steered = 0;
            f->ThinkHuman();
        }
    }
    CMatchPlayer* f = nullptr;
};

}  // namespace

TEST_F(HumanControl, EightWayRunningFollowsTheCamera) {
    struct Case {
        uint16_t camera;
        int keys;
        int16_t heading;  // where the figure ends up facing
    };
    const Case cases[] = {
        {0, kUp, 0},
        {0, kRight, -16384},
        {0, kUp | kRight, -8192},
        {0, kLeft, 16384},
        {0, kDown, -32768},
        {0, kDown | kLeft, 24576},
        {0, kRight | kUp | kLeft, 0},  // left and right cancel
        {0x0FFF, kUp, 0},               // the camera to the nearest eighth
        {0x1000, kUp, 0x2000},
        {0x4000, kUp, 0x4000},
        {0xC000, kRight, -32768},
    };
    for (const Case& c : cases) {
        view->viewAngle = c.camera;
        f->heading = 100;
        f->currentSpeed = 0;
        Hold(c.keys);
        Think(40);
        EXPECT_EQ(f->heading, c.heading) << c.camera << " keys " << c.keys;
        EXPECT_EQ(f->directionHeld, 1);
        EXPECT_GT(f->speedSet, 0);
    }
}

TEST_F(HumanControl, OppositeKeysOrNoneKeepTheCourse) {
    for (int keys : {0, kUp | kDown, kLeft | kRight, kRight | kUp | kLeft | kDown}) {
        f->heading = 3000;
        f->speedSet = 0;
        Hold(keys);
        Think(5);
        EXPECT_EQ(f->heading, 3000) << keys;
        EXPECT_EQ(f->speedSet, 0) << keys;
        EXPECT_EQ(f->directionHeld, keys != 0);
    }
    // Out of the locomotion states the keys do not move the figure.
    f->animation = anim::CAIDA;
    f->heading = 3000;
    Hold(kDown);
    Think(5);
    EXPECT_EQ(f->heading, 3000);
}

TEST_F(HumanControl, SetPieceAimingStaysWithinTheRestartsLimits) {
    struct Case {
        int state;
        double x, y;
        int16_t start;
        int keys;
        int16_t heading;
    };
    const Case cases[] = {
        // Throw-in from the negative-y touchline: 5..175 degrees.
        {3, 10, -34, 1000, kRight, 910},
        {3, 10, -34, 31800, kLeft, 31858},
        {3, -10, -34, 5000, kLeft, 5128},
        {3, 10, 34, -1000, kLeft, -910},
        // Corners by the quadrant of the flag.
        {4, 52.5, -34, 16600, kRight, 16566},
        {4, -52.5, -34, 200, kRight, 182},
        {4, 52.5, 34, -32500, kRight, -32586},
        {4, -52.5, 34, -250, kLeft, -182},
        // Penalties: within 35 degrees of straight at the goal.
        {7, 41.5, 0, 6300, kLeft, 6372},
        {7, 41.5, 0, -6300, kRight, -6372},
        {7, -41.5, 0, -32768 + 6300, kLeft, -32768 + 6372},
        // At a free kick the taker may aim anywhere.
        {5, 0, 0, 32700, kLeft, -32708},
        {5, 0, 0, -32700, kRight, 32708},
    };
    for (const Case& c : cases) {
        view->playState = view->lastRestartKind = c.state;
        view->restartTaker = f;
        f->position = Metres(c.x, c.y);
        f->heading = c.start;
        Hold(c.keys);
        Think();
        EXPECT_EQ(f->heading, c.heading) << c.state << " at " << c.x << "," << c.y;
        EXPECT_EQ(f->speedSet, 0) << "the taker cannot run while the restart is awaited";
    }
}

TEST_F(HumanControl, TheBallsHolderPassesOrShoots) {
    struct Case {
        int state;
        int keys;
        int animation;
    };
    const Case cases[] = {
        {0, kFirst, anim::PASE},    {0, kSecond, anim::TIRO},  {2, kSecond, anim::PASE},
        {2, kFirst, anim::PASE},    {7, kFirst, anim::PARADOS}, {7, kSecond, anim::TIRO},
    };
    for (const Case& c : cases) {
        view->playState = view->lastRestartKind = c.state;
        view->restartTaker = c.state == 0 ? nullptr : f;
        f->SetAnimation(anim::PARADOS);
        f->position = Metres(0, 0);
        f->heading = 0;
        Fig(0, 10).position = Metres(8, 1);  // someone to pass to
        view->ball.SetHolder(f);
        Hold(c.keys);
        Think();
        EXPECT_EQ(f->animation, c.animation) << c.state << " keys " << c.keys;
        view->ball.ClearHolder();
        view->ball.passReceiver = nullptr;
    }
}

TEST_F(HumanControl, NoNewActionWhileOneIsUnderWay) {
    struct Case {
        int animation, frame, actionTimer;
        bool acts;
    };
    const Case cases[] = {{anim::CONTROL, 4, 0, false}, {anim::CONTROL, 5, 0, true}, {anim::PECHO, 8, 0, false},
                          {anim::PECHO, 9, 0, true},    {anim::SACAR, 0, 0, false},
                          {anim::PASE, 0, 0, false},    {anim::ENTRADA2, 0, 0, false}};
    for (const Case& c : cases) {
        f->SetAnimation(c.animation);
        f->frame = c.frame;
        f->actionTimer = c.actionTimer;
        view->ball.SetHolder(f);
        Hold(kSecond);
        Think();
        EXPECT_EQ(f->animation == anim::TIRO, c.acts) << c.animation << " frame " << c.frame;
        view->ball.ClearHolder();
    }
}

TEST_F(HumanControl, LettingGoOfTheSecondKeyHandsControlOn) {
    CMatchPlayer& near = Fig(0, 10);
    view->ball.position = Metres(30, 0);
    view->ball.heading = 0;  // rolling along +x: in front of it lies x > 30
    near.position = Metres(31, 0);
    // Not while a pass to a team-mate is on its way.
    view->ball.passReceiver = &Fig(0, 8);
    f->shotPower = 5;
    Hold(0);
    Think();
    EXPECT_EQ(f->shotPower, 5);
    EXPECT_EQ(Team(0).designated, f);
    // Still held: nothing either.
    view->ball.passReceiver = nullptr;
    Hold(kSecond);
    Think();
    EXPECT_EQ(Team(0).designated, f);
    Hold(0);
    Think();
    EXPECT_EQ(f->shotPower, 0);
    EXPECT_EQ(Team(0).designated, &near);
    EXPECT_TRUE(near.controlled);
    EXPECT_FALSE(f->controlled);
}

// The switch takes the nearest figure in front of the ball, even while the
// user holds a direction, and a figure nearer but behind the ball loses.
TEST_F(HumanControl, TheSwitchTakesTheFigureInFrontOfTheBall) {
    struct Case {
        const char* what;
        double behindX, frontX;  // the two team-mates' x; the ball at 30 runs along +x
        bool direction;          // the user holds up as he lets go
        int wanted;              // 0 the controlled figure stays, 1 the one behind, 2 the one in front
    };
    const Case cases[] = {
        {"nearer one behind", 29.5, 33, false, 2},
        {"direction held", 29.5, 33, true, 2},
        {"nobody in front", 29.5, -40, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMatchPlayer& behind = Fig(0, 10);
        CMatchPlayer& front = Fig(0, 8);
        for (CMatchPlayer& o : Team(0).Figures()) o.position = Metres(-40, 20);  // out of the way
        f->position = Metres(-40, 0);
        f->animation = anim::PARADOS;
        behind.position = Metres(c.behindX, 0);
        front.position = Metres(c.frontX, 0);
        view->ball.ClearHolder();
        view->ball.passReceiver = nullptr;
        view->ball.position = Metres(30, 0);
        view->ball.heading = 0;
        for (CMatchPlayer& o : Team(0).Figures()) o.controlled = 0;
        Team(0).designated = f;
        f->controlled = 1;
        f->shotPower = 5;
        Hold(c.direction ? kUp : 0);  // the second key has just been let go
        Think();
        const CMatchPlayer* want = c.wanted == 0 ? f : c.wanted == 1 ? &behind : &front;
        EXPECT_EQ(Team(0).designated, want);
        EXPECT_EQ(f->shotPower, 0);
    }
}

TEST_F(HumanControl, AKeyStartsTheSetPieceRunUp) {
    struct Case {
        int state, keys;
        bool starts;
    };
    const Case cases[] = {{7, kSecond, true}, {7, kFirst, false}, {4, kFirst, true}, {5, kSecond, true}, {5, 0, false}};
    for (const Case& c : cases) {
        view->playState = view->lastRestartKind = c.state;
        view->restartTaker = f;
        f->SetAnimation(anim::SACAR);
        f->actionTimer = 900;
        view->ball.SetHolder(f);
        Hold(c.keys);
        Think();
        EXPECT_EQ(f->actionTimer == 1, c.starts) << c.state << " keys " << c.keys;
        view->ball.ClearHolder();
    }
    // The run-up's first tick puts the ball in play.
    view->playState = view->lastRestartKind = 7;
    f->SetAnimation(anim::SACAR);
    f->actionTimer = 900;
    view->ball.SetHolder(f);
    Hold(kSecond);
    Think();
    f->Animate();
    EXPECT_EQ(view->playState, 1);
}
