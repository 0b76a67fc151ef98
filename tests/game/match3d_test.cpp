// Matches of the demo world played through the 3D engine headless: the same
// seed gives the same match on every run and every build, the way it is
// presented does not change it, and replaying every stoppage leaves it as
// it was; cup ties run through extra time and penalties to a winner.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "game/game_state.h"
#include "game/match3d.h"
#include "game/match_links_impl.h"
#include "game/seams.h"
#include "world/gameglobals.h"
#include "world/world.h"

namespace {

class DemoMatch3D : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ResetGameState();
        g_world.LoadTeams(10000);
        InstallSeams();
    }
    static void TearDownTestSuite() { ResetGameState(); }

    // A match books cards and injuries into the world: each play starts
    // from the same one.
    static C3DMatchOutcome Fresh(const C3DMatchRequest& r) {
        SetUpTestSuite();
        return Play3DMatch(r);
    }

    C3DMatchRequest Request(uint32_t seed, int mode = 3) const {
        C3DMatchRequest r;
        FirstTwoClubs(r.home, r.away);
        r.seed = seed;
        r.mode = mode;
        return r;
    }
};

TEST_F(DemoMatch3D, TheSameSeedPlaysTheSameMatch) {
    const C3DMatchRequest r = Request(2024);
    ASSERT_NE(r.home, 0);
    ASSERT_NE(r.away, 0);
    // A match books cards and injuries into the world: each play starts
    // from the same one.
    const C3DMatchOutcome a = Fresh(r);
    const C3DMatchOutcome b = Fresh(r);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.goals.size(), b.goals.size());
    EXPECT_EQ(a.sides[0].goals, b.sides[0].goals);
    // The final state of the whole match, on every build and with or
    // without sanitizers: the score, the goals, every figure's place and
    // state, the ball, the match-day counters and the generator's seed
    // after a full cup tie of the demo world's first two clubs from seed
    // 2024. It pins how the figures play (decisions, kicks, tackles, cards),
    // so any change to their play changes it, as does a change of the demo
    // world's clubs; put in the value printed once the change is meant.
    constexpr uint64_t kGolden = 0xe8af65701d98a45bull;
    if (a.hash != kGolden) std::printf("the match's hash is now %016llx\n", static_cast<unsigned long long>(a.hash));
    EXPECT_EQ(a.hash, kGolden);
    // Another seed, another match.
    EXPECT_NE(Fresh(Request(2025)).hash, a.hash);
}

TEST_F(DemoMatch3D, HowItIsShownDoesNotChangeTheMatch) {
    const C3DMatchOutcome brief = Fresh(Request(77, 3));
    const C3DMatchOutcome highlights = Fresh(Request(77, 2));
    EXPECT_EQ(brief.hash, highlights.hash);
    EXPECT_EQ(brief.steps, highlights.steps);
    const C3DMatchOutcome watched = Fresh(Request(77, 4));
    // Watched, the final whistle's hold runs on a little in the display:
    // the score and the goals are the same.
    EXPECT_EQ(watched.goals.size(), brief.goals.size());
    EXPECT_EQ(watched.sides[0].goals, brief.sides[0].goals);
    EXPECT_EQ(watched.sides[1].goals, brief.sides[1].goals);
    EXPECT_EQ(watched.sides[0].shootoutGoals, brief.sides[0].shootoutGoals);
    EXPECT_GT(watched.frames, watched.steps);  // captions hold play between frames
}

TEST_F(DemoMatch3D, ReplayingEveryStoppageLeavesTheMatchAsItWas) {
    for (const int mode : {3, 4}) {
        C3DMatchRequest r = Request(99, mode);
        const C3DMatchOutcome plain = Fresh(r);
        r.replayCheck = true;
        const C3DMatchOutcome checked = Fresh(r);
        EXPECT_GT(checked.replays, 0) << mode;
        EXPECT_EQ(checked.replayMismatches, 0) << mode;
        EXPECT_EQ(checked.hash, plain.hash) << mode;
        EXPECT_EQ(checked.steps, plain.steps) << mode;
    }
    // Short matches full of free kicks, cards and shots: a replay re-runs
    // each restart as it was taken, though the next foul has been seen.
    for (uint32_t seed = 90; seed < 96; ++seed) {
        C3DMatchRequest r = Request(seed);
        r.matchLength = 0;
        r.replayCheck = true;
        const C3DMatchOutcome o = Fresh(r);
        EXPECT_GT(o.replays, 0) << seed;
        EXPECT_EQ(o.replayMismatches, 0) << seed;
    }
}

TEST_F(DemoMatch3D, CupTiesEndWithAWinnerAndLeagueMatchesMayBeDrawn) {
    int extraTime = 0, shootouts = 0;
    // Seed 4 is level after 90 minutes, seed 8 after extra time too.
    for (const uint32_t seed : {2u, 4u, 8u}) {
        C3DMatchRequest r = Request(seed);
        const C3DMatchOutcome o = Fresh(r);
        const int h = o.sides[0].goals, a = o.sides[1].goals;
        extraTime += o.extraTime;
        shootouts += o.shootout;
        if (h == a) {
            EXPECT_TRUE(o.extraTime) << seed;
            EXPECT_TRUE(o.shootout) << seed;
            EXPECT_NE(o.sides[0].shootoutGoals, o.sides[1].shootoutGoals) << seed;
        }
        r.cupTie = false;
        const C3DMatchOutcome league = Fresh(r);
        EXPECT_FALSE(league.extraTime) << seed;
        EXPECT_FALSE(league.shootout) << seed;
        // 90 minutes of the clock at least, stoppages and restarts on top.
        EXPECT_GE(league.steps, 2 * 14400) << seed;
    }
    EXPECT_GT(extraTime, 0);
    EXPECT_GT(shootouts, 0);
}

// League matches in which the ball's centre once went into a post: two
// glancing hits, and a keeper's catch whose hands closed on a point inside
// the post just after the ball had come back off it. Every tick is checked.
TEST_F(DemoMatch3D, GlancingHitsKeepTheBallOutOfThePosts) {
    struct Case {
        uint32_t seed;
        bool swapped;
    };
    for (const Case c : {Case{40, false}, Case{15, true}, Case{53, false}}) {
        C3DMatchRequest r = Request(c.seed);
        if (c.swapped) std::swap(r.home, r.away);
        r.cupTie = false;
        r.checkTicks = true;
        const C3DMatchOutcome o = Fresh(r);
        EXPECT_EQ(o.ticksBallInFrame, 0) << c.seed << " " << c.swapped;
        EXPECT_EQ(o.ticksFigureOutside, 0) << c.seed << " " << c.swapped;
    }
}

// Short league matches in which the ball once came to rest in play and lay
// there, free, for 39 and 19 minutes of the clock: the ball is played
// whenever it stops, and never lies still and free for more than a few
// seconds.
TEST_F(DemoMatch3D, ABallThatComesToRestIsPlayed) {
    for (const uint32_t seed : {2u, 3u}) {
        SCOPED_TRACE(seed);
        C3DMatchRequest r = Request(seed);
        r.matchLength = 0;
        r.cupTie = false;
        r.checkTicks = true;
        const C3DMatchOutcome o = Fresh(r);
        EXPECT_EQ(o.stillBallStretches, 0);
        EXPECT_LE(o.longestStillBallTicks, kStillBallTicks);
        EXPECT_GT(o.longestStillBallTicks, 0);  // it does come to rest now and then
        EXPECT_EQ(o.ticksBallInFrame, 0);
        EXPECT_EQ(o.ticksFigureOutside, 0);
    }
}

// A league match of two other demo clubs in which the ball stops in an
// empty corner of the pitch, 27 m from the nearest figure that comes for
// it: his run takes more than 5 s of play, and the check allows it.
TEST_F(DemoMatch3D, AFarFigureMayTakeMoreThanFiveSecondsToReachAStillBall) {
    C3DMatchRequest r = Request(15);
    r.home = 362;
    r.away = 358;
    r.cupTie = false;
    r.checkTicks = true;
    const C3DMatchOutcome o = Fresh(r);
    EXPECT_EQ(o.stillBallStretches, 0);
    EXPECT_GT(o.longestStillBallTicks, 5000 / 16);
    EXPECT_LE(o.longestStillBallTicks, kStillBallTicks);
    EXPECT_EQ(o.ticksBallInFrame, 0);
    EXPECT_EQ(o.ticksFigureOutside, 0);
}

// Short matches over many seeds: each ends, with every tick checked (the
// figures inside the stadium, the ball never inside the goal frame), and
// between them both sides pass, shoot and score.
TEST_F(DemoMatch3D, EverySeedPlaysAMatchThatEnds) {
    int passes[2] = {}, shots[2] = {}, goals[2] = {}, fouls = 0;
    for (uint32_t seed = 100; seed < 112; ++seed) {
        C3DMatchRequest r = Request(seed);
        r.matchLength = 0;
        r.cupTie = seed % 2 == 0;
        r.checkTicks = true;
        const C3DMatchOutcome o = Fresh(r);
        EXPECT_EQ(o.ticksFigureOutside, 0) << seed;
        EXPECT_EQ(o.ticksBallInFrame, 0) << seed;
        // Two short halves of play, and extra time at most: restarts and
        // holds are bounded, so the whole match is too.
        EXPECT_GE(o.steps, 2 * 7200) << seed;
        EXPECT_LT(o.steps, 4 * 2 * 7200) << seed;
        if (r.cupTie) {
            EXPECT_NE(o.sides[0].goals + o.sides[0].shootoutGoals, o.sides[1].goals + o.sides[1].shootoutGoals)
                << seed;
        }
        for (int s = 0; s < 2; ++s) {
            passes[s] += o.sides[s].passes;
            shots[s] += o.sides[s].shotsOnTarget + o.sides[s].shotsOffTarget;
            goals[s] += o.sides[s].goals;
            fouls += o.sides[s].fouls + o.sides[s].bookings;
            EXPECT_LE(o.sides[s].passesCompleted, o.sides[s].passes) << seed;
        }
    }
    for (int s = 0; s < 2; ++s) {
        EXPECT_GT(passes[s], 0) << s;
        EXPECT_GT(shots[s], 0) << s;
        EXPECT_GT(goals[s], 0) << s;
    }
    EXPECT_GT(fouls, 0);
}

// Computer against computer, each seed played both ways round so that the
// home advantage shows apart from which club is the stronger: the goals
// tally with the scorers, both sides score, and the figures are printed
// (sim3d --seeds N --both-ways plays the long run).
TEST_F(DemoMatch3D, ComputerMatchesPlayedBothWaysRound) {
    int goals = 0, matches = 0, homePoints = 0, allPoints = 0;
    for (uint32_t seed = 300; seed < 306; ++seed) {
        for (int swap = 0; swap < 2; ++swap) {
            C3DMatchRequest r = Request(seed);
            if (swap) std::swap(r.home, r.away);
            r.matchLength = 0;
            r.cupTie = false;
            const C3DMatchOutcome o = Fresh(r);
            const int h = o.sides[0].goals, a = o.sides[1].goals;
            int listed[2] = {};
            for (const CMatchDayGoal& g : o.goals) {
                const int scorer = g.teamId == o.sides[0].teamId ? 0 : 1;
                ++listed[g.ownGoal ? 1 - scorer : scorer];  // an own goal counts for the other side
            }
            EXPECT_EQ(listed[0], h) << seed << " " << swap;
            EXPECT_EQ(listed[1], a) << seed << " " << swap;
            goals += h + a;
            ++matches;
            homePoints += h > a ? 3 : h == a ? 1 : 0;
            allPoints += h == a ? 2 : 3;
        }
    }
    std::printf("%d short matches: %.2f goals a match, the home sides took %d of %d points\n", matches,
                double(goals) / matches, homePoints, allPoints);
    EXPECT_GT(goals, matches / 2);
    EXPECT_LT(goals, matches * 6);
    EXPECT_GT(homePoints, 0);
    EXPECT_LT(homePoints, allPoints);
}

}  // namespace
