// Running and steering: wanted speeds, turn and speed limits, arrival,
// walking backwards, carrying the ball, the stadium bounds, the locomotion
// animation and scripted moves.
#include <cstdlib>

#include "figure_fixture.h"

namespace {

// Checks a single figure tick by tick: SetUp puts it at the centre spot facing along x with the
// ball 20 m ahead, and each test sets speeds and headings, calls a steering method and reads back
// the figure's fields. Headings are 16-bit with 65536 to the full circle, so 0x4000 is a quarter
// turn and 1024 about 5.6 degrees. A figure takes one steering per tick, so Tick must come between
// two steering calls that should both count.
class Steering : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        InitTeams();
        view->playState = 0;
        f = &Fig(0, 9);
        f->position = Metres(0, 0);
        f->heading = 0;
        f->restartHeading = 0;
        view->ball.position = Metres(20, 0);
    }
    // One tick of a figure's steering, as the per-tick update begins it.
    void Tick(CMatchPlayer& p) { p.steered = 0; }
    // Tests that run InitTeams again take their figures anew afterwards instead of relying on this
    // pointer.
    CMatchPlayer* f = nullptr;
};

TEST_F(Steering, WantedSpeedFollowsPaceEnergyEffortAndThePlayState) {
    // The speed is changed in the match day's data, so InitTeams has to run again before the
    // figures are asked.
    day->teams[0].players[9].speed = 100;
    day->teams[0].players[8].speed = 0;
    InitTeams();
    CMatchPlayer& fast = Fig(0, 9);
    CMatchPlayer& slow = Fig(0, 8);
    view->playState = 0;
    EXPECT_EQ(fast.WantedSpeed(100), 7870);
    EXPECT_EQ(slow.WantedSpeed(100), 3934);
    // The integer divisions run left to right: 14000 * 3167 / 15000 is 2955, half of it is 1477,
    // and the base of 4915 makes 6392. At full effort the sum is 7870.
    EXPECT_EQ(fast.WantedSpeed(50), 14000 * 3167 / 15000 * 50 / 100 + 4915);
    view->ball.SetHolder(&fast);  // the holder runs at three quarters of the effort
    EXPECT_EQ(fast.WantedSpeed(100), 14000 * 3167 / 15000 * 75 / 100 + 4915);
    view->ball.ClearHolder();
    struct Case {
        int state;
        bool runs;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false}, Case{5, false}, Case{6, true},
                         Case{7, false}, Case{8, true}}) {
        view->playState = c.state;
        EXPECT_EQ(fast.WantedSpeed(100) != 0, c.runs) << c.state;
    }
    // At a restart after a goal the scoring side runs on.
    view->playState = 2;
    view->foulFlags = 0x40;
    // The scorer is another figure of side 0, so it is the side that counts: side 1 still gets 0
    // in the same state.
    view->scorer = &Fig(0, 10);
    EXPECT_EQ(fast.WantedSpeed(100), 7870);
    EXPECT_EQ(Fig(1, 9).WantedSpeed(100), 0);
}

TEST_F(Steering, SmallTurnsAreAtOnceLargeOnesTurnSlowlyAndBrake) {
    // Below 1280 (7 degrees) the figure faces the new way at once; below 30
    // degrees it runs the new way at once, without braking.
    f->currentSpeed = f->speedSet = 4000;
    f->Steer(910);
    EXPECT_EQ(f->heading, 910);
    Tick(*f);
    f->heading = f->restartHeading = 0;
    f->Steer(1820);  // 10 degrees
    // A turn of 1820 is over the 1280 limit, so the first tick covers 1024 and the remaining 796
    // is finished at once in the next.
    EXPECT_EQ(f->heading, 1024);
    EXPECT_EQ(f->restartHeading, 1820);
    EXPECT_EQ(f->currentSpeed, 4000);
    Tick(*f);
    f->Steer(1820);
    EXPECT_EQ(f->heading, 1820);

    Tick(*f);
    f->heading = f->restartHeading = 0;
    f->currentSpeed = f->speedSet = 4000;
    int ticks = 0;
    // The limit of 40 ticks ends the loop if the heading never arrives.
    while (f->heading != 0x4000 && ticks < 40) {
        const int16_t before = f->heading;
        const int32_t speed = f->currentSpeed;
        const int32_t left = 0x4000 - before;
        Tick(*f);
        f->Steer(0x4000);
        ++ticks;
        if (left >= 1280) {
            EXPECT_EQ(f->heading - before, 1024);
        } else {
            EXPECT_EQ(f->heading, 0x4000);
        }
        // 5461 is 30 degrees. The last braking tick starts at heading 10240 with 6144 left; the
        // next has 5120 left and the running direction jumps to the new way. From 4000 the speed
        // is used up in the ninth tick, hence the floor at 0.
        if (left >= 5461) {
            EXPECT_EQ(f->currentSpeed, std::max(speed - 458, 0));
            EXPECT_EQ(f->restartHeading, 0);  // still moving the old way
        } else {
            EXPECT_EQ(f->restartHeading, 0x4000);
        }
    }
    // Fifteen steps of 1024 reach 15360, and the last 1024 is below 1280, so the sixteenth tick
    // completes the turn.
    EXPECT_EQ(ticks, 16);

    // Only the first steering of a tick counts.
    const int16_t h = f->heading;
    // There is no Tick after the loop's last Steer, so this call is refused and returns false.
    EXPECT_FALSE(f->Steer(0));
    EXPECT_EQ(f->heading, h);
}

TEST_F(Steering, ArrivalBrakesThenStopsDeadFacingTheBallOrTheReferee) {
    f->currentSpeed = f->speedSet = 5000;
    // 0.3 m is 19660 units, while six ticks at 5000 cover 30000, so braking begins.
    f->RunTo(Metres(0.3, 0), 100);  // nearer than six ticks of travel
    EXPECT_EQ(f->speedSet, 0);
    EXPECT_EQ(f->currentSpeed, 5000 - 262);

    Tick(*f);
    f->position = Metres(10, 0);
    f->currentSpeed = 3000;
    view->ball.position = Metres(10, 0.5);  // a quarter turn to the left
    // The 0.04 m left is about 2621 units, less than one tick at 3000. The figure stops where it
    // is and is not moved onto the target.
    EXPECT_TRUE(f->RunTo(Metres(10.04, 0), 100));
    EXPECT_EQ(f->currentSpeed, 0);
    EXPECT_EQ(f->speedSet, 0);
    EXPECT_EQ(f->heading, 1024);  // turning to the ball
    EXPECT_EQ(f->position, Metres(10, 0));

    Tick(*f);
    f->heading = 0;
    view->fouler = f;
    // The referee stands to the right and the ball still to the left, so the sign of the turn
    // shows which of them was chosen.
    view->referee.position = Metres(10, -3);
    f->RunTo(Metres(10.04, 0), 100);
    EXPECT_EQ(f->heading, -1024);  // the offender looks at the referee
}

TEST_F(Steering, ATargetJustBehindIsWalkedBackwardsAtMost120TicksInARow) {
    view->ball.position = Metres(15, 0);
    for (int i = 0; i < 120; ++i) {
        Tick(*f);
        // The target is set from the current position each tick, so it stays 1 m behind and is
        // never reached.
        f->RunTo(f->position - Metres(1, 0), 100);
        ASSERT_LT(f->speedSet, 0) << i;
        ASSERT_EQ(f->heading, 0);
        ASSERT_EQ(f->backTurns, i + 1);
        ASSERT_EQ(f->animation, anim::ANDAN);
    }
    EXPECT_LT(f->currentSpeed, 0);
    EXPECT_LT(f->position.x, 0);  // it went backwards
    Tick(*f);
    f->RunTo(f->position - Metres(1, 0), 100);
    EXPECT_GT(f->speedSet, 0);  // and now turns round
    // Straight behind is half a turn, equally far both ways, so only the size of the step is
    // checked.
    EXPECT_EQ(std::abs(f->heading), 1024);
    // The count goes down by one on a forward tick; it is not reset to 0.
    EXPECT_EQ(f->backTurns, 119);

    // Not with the ball behind, nor for the ball's holder.
    for (const bool holder : {false, true}) {
        Tick(*f);
        f->heading = f->restartHeading = 0;
        // With the count back at 0 the 120-tick limit cannot be what makes the figure turn round.
        f->backTurns = 0;
        f->currentSpeed = 0;
        // The holder's ball lies in front of him, so that case rests on his holding it and not on
        // where the ball is.
        view->ball.position = holder ? f->position + Metres(0.2, 0) : Metres(-30, 0);
        view->ball.holder = holder ? f : nullptr;
        f->RunTo(f->position - Metres(1, 0), 100);
        EXPECT_GT(f->speedSet, 0);
    }
}

TEST_F(Steering, NobodyRunsIntoTheStands) {
    // The bound is 12 m beyond the pitch's edge less 19660, which is 0.3 m.
    const int32_t maxX = view->halfLength + 12 * M - 19660, maxY = view->halfWidth + 12 * M - 19660;
    struct Case {
        CVector from, to;
    };
    for (const Case c : {Case{Metres(60, 0), Metres(200, 0)}, Case{Metres(-60, 5), Metres(-200, 5)},
                         Case{Metres(0, 40), Metres(0, 200)}, Case{Metres(10, -40), Metres(10, -200)}}) {
        f->position = c.from;
        f->currentSpeed = 0;
        // Facing the target from the start leaves no turn to brake the run; the cast folds the
        // angle into the signed 16-bit range.
        f->heading = f->restartHeading = int16_t(FixedAngle(c.to.x - c.from.x, c.to.y - c.from.y));
        for (int i = 0; i < 400; ++i) {
            Tick(*f);
            f->RunTo(c.to, 100);
            ASSERT_LT(std::abs(f->position.x), maxX);
            ASSERT_LT(std::abs(f->position.y), maxY);
        }
        EXPECT_EQ(f->currentSpeed, 0);
        EXPECT_GT(std::abs(f->position.x) + std::abs(f->position.y), std::min(maxX, maxY) - 8000);
    }
}

TEST_F(Steering, ADribblerPushesTheBallAheadAndTurnsWithIt) {
    day->teams[0].players[9].speed = 100;
    InitTeams();
    f = &Fig(0, 9);
    f->position = Metres(-40, 0);
    f->heading = f->restartHeading = 0;
    CMatchBall& b = view->ball;
    b.position = f->position + Metres(0.2, 0);
    b.velocity = CVector();
    b.SetHolder(f);
    int pushes = 0;
    for (int i = 0; i < 300; ++i) {
        Tick(*f);
        const CVector before = b.velocity;
        f->RunInDirection(0, 100);
        // Compared before the ball's own Update, so only changes made by the figure's steering
        // count as pushes.
        if (!(b.velocity == before)) ++pushes;
        b.Update();
        // He runs along x, so the difference in x is the distance the ball is ahead of him.
        const double ahead = Metres(b.position.x - f->position.x);
        ASSERT_GT(ahead, -0.05) << i;
        ASSERT_LT(ahead, 1.6) << i;
    }
    EXPECT_EQ(f->currentSpeed, 14000 * 3167 / 15000 * 75 / 100 + 4915);  // the holder's three quarters
    EXPECT_GT(pushes, 10);

    // A turn finished in one tick puts the ball on the carry point, at rest.
    Tick(*f);
    f->currentSpeed = f->speedSet = 0;
    b.position = f->position + Metres(0.3, 0, 0.1);
    b.velocity = Metres(0.1, 0, 0);
    f->Steer(900);
    EXPECT_EQ(f->heading, 900);
    CVector carry;
    // The carry point is 19660 units, 0.3 m, out along the new heading; the ball's height of 0.1 m
    // is gone as well.
    carry.FromPolar(19660, 900);
    EXPECT_EQ(b.position, f->position + carry);
    EXPECT_EQ(b.velocity, CVector());
}

TEST_F(Steering, TheHumansFigureAimsAtTheBallWithinItsQualityWindow) {
    Team(0).humanControlled = 1;
    day->options.mode = 0;
    f->controlled = 1;
    view->ball.position = Metres(10, 0);
    // The window grows with quality: 100 gives 5461, or 30 degrees, and 50 gives 2730, or 15. The
    // ball lies at angle 0, so the angle asked for is also its distance from the ball's direction.
    const int32_t window = f->quality * 5461 / 100;
    f->Steer(window - 10);
    EXPECT_EQ(f->heading, 0);  // snapped onto the ball
    Tick(*f);
    f->Steer(window + 200);
    EXPECT_EQ(f->heading, 1024);
}

TEST_F(Steering, TheLocomotionAnimationFollowsTheSpeed) {
    struct Case {
        int from;
        int32_t speed;
        int expect;
    };
    // The cases sit on both sides of the limits: walking up to 1911, trotting from 1912 to 4915,
    // running from 4916, with a negative speed still walking. The PORPARADO group has one moving
    // step fewer and is already at PORCORRE at 1912. PASE and PORCHUT are left alone at these
    // speeds.
    for (const Case c : {Case{anim::PARADOS, 0, anim::PARADOS}, Case{anim::CORREN, 1000, anim::ANDAN},
                         Case{anim::PARADOS, 1911, anim::ANDAN}, Case{anim::PARADOS, 1912, anim::TROTAN},
                         Case{anim::ANDAN, 4915, anim::TROTAN}, Case{anim::ANDAN, 4916, anim::CORREN},
                         Case{anim::ANDAN, -800, anim::ANDAN}, Case{anim::PASE, 4000, anim::PASE},
                         Case{anim::PORPARADO, 1000, anim::PORANDA}, Case{anim::PORANDA, 1912, anim::PORCORRE},
                         Case{anim::PORCORRE, 0, anim::PORPARADO}, Case{anim::PORAGACHADO, 0, anim::PORAGACHADO},
                         Case{anim::PORAGACHADO, 500, anim::PORANDA}, Case{anim::PORCHUT, 500, anim::PORCHUT}}) {
        Tick(*f);
        f->position = Metres(0, 0);
        f->animation = c.from;
        f->currentSpeed = f->speedSet = c.speed;
        // Steering to the present heading asks for no turn, so the animation is chosen from the
        // speed just set.
        f->Steer(f->heading);
        EXPECT_EQ(f->animation, c.expect) << c.from << " at " << c.speed;
    }
}

TEST_F(Steering, AScriptedMoveWaitsThenGoesStraightToItsPoint) {
    // One tick of waiting, then four of moving. StepScriptedMove returns false both while waiting
    // and when the move is over, so false alone does not mean it has ended.
    f->StartScriptedMove(1, 4, Metres(4, 2), 0x4000);
    EXPECT_FALSE(f->StepScriptedMove());
    EXPECT_EQ(f->position, Metres(0, 0));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f->StepScriptedMove());
    EXPECT_EQ(f->position, Metres(4, 2));
    EXPECT_EQ(f->heading, 0x4000);
    EXPECT_FALSE(f->StepScriptedMove());
}

}  // namespace
