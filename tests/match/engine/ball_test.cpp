// The ball's flight, bounce, roll and prediction, its hits on the goal frames
// and hoardings, and the line checks with the events and phrases they give.
#include <cmath>

#include "ball_fixture.h"

namespace {

using BallPhysics = BallFixture;

TEST_F(BallPhysics, DroppedFromTwoMetresLandsWhenPredictedAndBounces) {
    CMatchBall& b = Ball();
    b.position = Metres(0, 0, 2);
    b.Predict();
    EXPECT_EQ(b.stageTicks[0], 38);  // sqrt(356 x 131072) / 178
    EXPECT_EQ(b.stageEnds[0], CVector(0, 0, 0));
    // Stepped (move, then gravity) it is still above the grass after 38 updates
    // and goes below it in the 39th, which bounces it.
    for (int i = 1; i <= 38; ++i) {
        b.Update();
        ASSERT_GT(b.position.z, 0) << "update " << i;
    }
    EXPECT_EQ(b.velocity.z, -178 * 38);
    b.Update();
    EXPECT_EQ(b.position.z, 0);
    EXPECT_EQ(b.velocity.z, 4126);  // 0.61 of 6764, truncated upward
    EXPECT_TRUE(cues.Has("BOTE"));
    // Bounces shrink until one leaves less than 655 units, then it lies still.
    int bounces = 1;
    for (int i = 0; i < 2000 && !(b.position.z == 0 && b.velocity.z == 0); ++i) {
        const int32_t before = b.velocity.z;
        b.Update();
        if (before < 0 && b.position.z == 0) {
            ++bounces;
            EXPECT_TRUE(b.velocity.z == 0 || b.velocity.z >= CMatchBall::kStopBounce);
        }
    }
    EXPECT_EQ(b.velocity, CVector());
    EXPECT_GT(bounces, 3);
}

TEST_F(BallPhysics, RollingAtPointTwoStopsAfter386TicksWithA42TickFirstStage) {
    CMatchBall& b = Ball();
    b.position = Metres(-20, 0, 0);
    b.velocity = CVector(13107, 0, 0);  // 0.2 m per tick
    b.Predict();
    EXPECT_EQ(b.stageTicks[0], 42);
    EXPECT_EQ(b.stageEnds[0].x, b.position.x + 42 * (13107 - 42 * 34 / 2));
    EXPECT_EQ(b.stageVelocities[0], CVector(13107 - 42 * 34, 0, 0));
    EXPECT_EQ(b.stageTicks[1], 38);  // a ninth of what is left each time
    EXPECT_EQ(b.stageTicks[2], 33);
    const int32_t start = b.position.x;
    int ticks = 0;
    while (b.velocity != CVector() && ticks < 1000) {
        b.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 386);
    EXPECT_EQ(b.position.x - start, 2532932);  // about 38.65 m
    EXPECT_EQ(b.position.y, 0);
    EXPECT_EQ(b.restPoint, b.position);
}

TEST_F(BallPhysics, FlightPredictionFollowsTheSimulatedFlight) {
    CMatchBall& b = Ball();
    b.position = Metres(-30, 5, 0.5);
    b.velocity = CVector(19661, -6554, 16384);  // 0.3, -0.1, 0.25 m per tick
    b.Predict();
    const int landing = b.stageTicks[0];
    CVector path[16];
    for (int i = 0; i < 16; ++i) path[i] = b.path[i];
    ASSERT_GT(landing, 40);
    int bounce = 0;
    for (int t = 1; t <= landing + 3; ++t) {
        b.Update();
        if (!bounce && b.position.z == 0) bounce = t;
        if (t % 4 == 0 && t / 4 < 16 && t <= landing) {
            const CVector& p = path[t / 4];
            // x and y agree exactly; the stepped flight (move, then gravity)
            // stays 89 units a tick above the parabola.
            EXPECT_EQ(b.position.x, p.x) << t;
            EXPECT_EQ(b.position.y, p.y) << t;
            EXPECT_EQ(b.position.z - p.z, 89 * t) << t;
        }
    }
    // The stepped ball lands a little after the parabola: 186 ticks predicted,
    // below the grass in update 188.
    EXPECT_EQ(landing, 186);
    EXPECT_EQ(bounce, 188);
    EXPECT_EQ(b.stageEnds[0].z, 0);
}

TEST_F(BallPhysics, PredictionOfABallAtRestRepeatsItsSpot) {
    CMatchBall& b = Ball();
    b.position = Metres(3, 4, 0);
    b.Update();
    for (const CVector& p : b.path) EXPECT_EQ(p, b.position);
    EXPECT_EQ(b.restPoint, b.position);
    EXPECT_EQ(b.stageTicks[0], 0);
}

TEST_F(BallPhysics, SpinFollowsSpeedAndScriptedMovesReachTheirTarget) {
    CMatchBall& b = Ball();
    b.position = Metres(0, 0, 0);
    b.velocity = CVector(40000, 0, 0);  // faster than 0.5 m per tick: 4 frames a tick
    b.Update();
    EXPECT_EQ(b.frame, 4);
    b.velocity = CVector(1000, 0, 0);  // slow: one frame every second tick
    b.frame = 0;
    int frames = 0;
    for (int i = 0; i < 4; ++i) {
        const int before = b.frame;
        b.Update();
        frames += b.frame - before;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(b.heading, 0);

    b.velocity = CVector();
    b.moveTarget = Metres(10, -3, 0);
    b.moveDelay = 2;
    b.moveTicks = 5;
    const CVector start = b.position;
    b.Update();
    EXPECT_EQ(b.position, start);  // delay 2 -> 1
    for (int i = 0; i < 6; ++i) b.Update();
    EXPECT_EQ(b.position, b.moveTarget);
    EXPECT_EQ(b.moveTicks, 0);
}

TEST_F(BallPhysics, HoldersCountPossessionChangesAndCancelOffside) {
    CMatchBall& b = Ball();
    CMatchPlayer other;
    other.side = 1;
    other.passPower = 5;
    view->offsideDelay = 30;
    view->fouler = &shooter;
    b.SetHolder(&shooter);
    EXPECT_EQ(view->possessionChanges, 1);
    EXPECT_EQ(view->fouler, &shooter);  // his own offside stands
    b.SetHolder(&other);
    EXPECT_EQ(view->possessionChanges, 2);
    EXPECT_EQ(view->offsideDelay, 0);
    EXPECT_EQ(view->fouler, nullptr);
    EXPECT_EQ(other.passPower, 0);
    EXPECT_EQ(b.lastPlayer, &other);
    EXPECT_EQ(b.touchCount, 2);
    b.SetHolder(&other);
    EXPECT_EQ(b.touchCount, 2);
    b.Touch(&shooter);  // a deflection: free, last touch his, last player kept
    EXPECT_EQ(b.holder, nullptr);
    EXPECT_EQ(b.lastTouch, &shooter);
    EXPECT_EQ(b.lastPlayer, &other);
    EXPECT_EQ(b.touchSide, 0);
    EXPECT_EQ(view->possessionChanges, 3);
}

// Shots at the goal at +x, and what each one posts and says.
struct ShotCase {
    const char* name;
    double fromX;  // metres before the goal line
    double fromY, fromZ;
    double vx, vy, vz;  // metres per tick
    const char* stoppage;
    std::vector<int> events;
    const char* phrase;  // "" for none
    int onTarget, offTarget;
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class BallShots : public BallFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(BallShots, PostsTheEventOfTheShot) {
    const ShotCase& c = GetParam();
    const double hl = view->halfLength / double(M);
    Shoot(Metres(hl - c.fromX, c.fromY, c.fromZ), Metres(c.vx, c.vy, c.vz));
    std::string stopped;
    for (int i = 0; i < 200 && stopped.empty() && view->events.count == 0; ++i) stopped = Tick();
    EXPECT_EQ(stopped, c.stoppage);
    EXPECT_EQ(EventCodes(), c.events);
    if (*c.phrase) {
        EXPECT_TRUE(cues.Has(c.phrase)) << testing::PrintToString(cues.log);
    }
    EXPECT_EQ(entry.stats.shotsOnTarget, c.onTarget);
    EXPECT_EQ(entry.stats.shotsOffTarget, c.offTarget);
}

// Phrases are logged as "say<index>:<a>,<b>" in Phrase order.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallShots,
    ::testing::Values(ShotCase{"post", 20, 3.66, 0, 0.5, 0, 0, "", {27}, "POSTE", 1, 0},
                      ShotCase{"crossbar", 2, 0, 2.35, 0.5, 0, 0, "", {26}, "say1:0,0", 1, 0},
                      ShotCase{"over the bar", 20, 0, 0, 0.5, 0, 0.15, "goal kick", {25}, "say3:0,0", 0, 1},
                      ShotCase{"just wide", 20, 4.5, 0, 0.5, 0, 0, "goal kick", {24}, "say5:0,0", 0, 1},
                      ShotCase{"wide from 20 m", 20, 8.66, 0, 0.5, 0, 0, "goal kick", {24}, "say7:0,0", 0, 1},
                      ShotCase{"wide from the area", 12, 8.66, 0, 0.5, 0, 0, "goal kick", {23}, "", 0, 1},
                      ShotCase{"goal", 11, 0, 0, 0.5, 0.05, 0, "goal", {}, "", 1, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n == "wide_from_20_m" ? std::string("wide_from_twenty") : n;
    });

TEST_F(BallFixture, LowShotIntoTheNetSetsTheGoalBitsAndRipplesTheBackPanel) {
    const int32_t hl = view->halfLength;
    Shoot(CVector(hl - 11 * M, 0, 0), Metres(0.6, 0.02, 0));
    std::string s;
    for (int i = 0; i < 100 && s.empty(); ++i) s = Tick();
    ASSERT_EQ(s, "goal");
    EXPECT_EQ(view->goalFlags, 8 | 16);  // low, and not near a post nor high
    // Kept in the net, the ball meets the back panel, which ripples.
    for (int i = 0; i < 40; ++i) {
        Ball().Update();
        Ball().CheckGoal();
    }
    EXPECT_GT(view->nets[1].panels[2].rippleTime, 0);
    EXPECT_EQ(view->nets[0].panels[2].rippleTime, 0);
    EXPECT_LT(Ball().position.x, hl + 2 * M);
}

TEST_F(BallFixture, OwnGoalLineGivesACornerAndTheTouchlineAThrowIn) {
    CMatchPlayer defender;
    defender.side = 1;  // defends +x in period 0
    const int32_t hl = view->halfLength, hw = view->halfWidth;
    CMatchBall& b = Ball();
    b.position = CVector(hl - 5 * M, 20 * M, 0);
    b.Touch(&defender);
    b.velocity = Metres(0.4, 0, 0);
    EXPECT_EQ(RunToStoppage(), "corner");
    EXPECT_EQ(b.restartSpot, CVector(hl - 19661, hw - 45875, 0));

    b.Touch(&shooter);
    b.position = CVector(10 * M, hw - 2 * M, 0);
    b.velocity = Metres(0.05, 0.4, 0);
    EXPECT_EQ(RunToStoppage(), "throw-in");
    EXPECT_EQ(b.restartSpot.y, hw + 26214);
    EXPECT_GT(b.restartSpot.x, 10 * M);
    EXPECT_EQ(b.restartSpot.z, 0);
    // Clamped to the pitch length when it crosses near a corner flag.
    b.position = CVector(hl - M / 2, -(hw - M), 0);
    b.velocity = Metres(0.3, -0.5, 0);
    b.Touch(&defender);
    const std::string s = RunToStoppage();
    EXPECT_TRUE(s == "throw-in" || s == "corner") << s;
    if (s == "throw-in") {
        EXPECT_LE(b.restartSpot.x, hl);
    }
}

TEST_F(BallFixture, HoardingsAreHitOnlyWhenTheSwitchIsOn) {
    auto roll = [&] {
        cues.log.clear();
        CMatchBall& b = Ball();
        b.position = CVector(0, view->halfWidth + 5 * M, 0);
        b.velocity = Metres(0, 0.6, 0);
        for (int i = 0; i < 200 && b.velocity.y > 0; ++i) b.Update();
        return b.position.y;
    };
    const int32_t hw = view->halfWidth;
    const int32_t turnedAt = roll();
    EXPECT_TRUE(cues.Has("VALLA"));
    EXPECT_LT(turnedAt, hw + 13 * M);
    EXPECT_LT(Ball().velocity.y, 0);

    view->animatedHoardings = 0;
    view->BuildScene();
    const int32_t turnedLater = roll();
    EXPECT_FALSE(cues.Has("VALLA"));
    EXPECT_GT(turnedLater, hw + 14 * M);  // on the stand slope, 15 m out
    EXPECT_LT(Ball().velocity.y, 0);
}

TEST_F(BallFixture, CommentaryKeepsTheMatchGeneratorAndIsSilentWhenOff) {
    SetMatchRandomSeed(12345);
    view->Say(Phrase::Spb);
    EXPECT_EQ(GetMatchRandomSeed(), 12345u);
    EXPECT_TRUE(cues.Has("say2:0,0"));
    cues.log.clear();
    view->commentaryOn = 0;
    view->Say(Phrase::Spb);
    EXPECT_TRUE(cues.log.empty());
}

TEST_F(BallFixture, EventsWaitForNoStoppageAndKeepTheirImportance) {
    view->PostEvent(27, nullptr, 1);
    EXPECT_EQ(view->eventHold, 300);
    EXPECT_EQ(view->pendingImportance, 1);
    view->PostEvent(21, &shooter, 0);
    ASSERT_EQ(view->events.count, 2);
    EXPECT_EQ(view->events[1].player, 7);
    EXPECT_EQ(view->events[1].time, 360);
    view->stoppage = 3;
    view->PostEvent(24, nullptr, 2);
    EXPECT_EQ(view->events.count, 2);
    view->stoppage = 0;
    g_replaying = 1;
    view->PostEvent(24, nullptr, 2);
    EXPECT_EQ(view->events.count, 2);
}

}  // namespace
