// The computer's choices on and off the ball: when a holder decides to
// shoot, whom he passes to, the dribble and the carry, stepping back
// onside, the marking distance, the tactical place, the support run and
// the overlap, the team-mates' part in a goal's celebration and the corner
// taker's turn.
#include <cmath>
#include <cstdlib>

#include "figure_fixture.h"

namespace {

class Decisions : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        if (HasFatalFailure()) return;
        InitTeams();
        view->playState = 0;
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) f.Reset();
        Park();
    }
    // Everyone far from the action: home figures behind at the left, away
    // figures beyond the far corner; the keepers in their goals.
    void Park() {
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) {
                f.position = f.slot == 0 ? f.OwnGoalCentre() : Metres(t.side ? 40 : -45, -30 + 3 * f.slot);
                f.heading = f.ownGoalX < 0 ? 0 : int16_t(0x8000);
                for (int32_t& d : f.distances) d = 100 * M;
                f.nearestOpponent = f.nearestOpponentAhead = 100 * M;
            }
    }
    // The home figure of a slot with the ball at his feet, facing the far goal.
    CMatchPlayer& Holder(int slot, const CVector& at) {
        CMatchPlayer& f = Fig(0, slot);
        f.position = at;
        f.heading = 0;
        view->ball.position = at + Metres(0.3, 0);
        view->ball.SetHolder(&f);
        return f;
    }
    static double Degrees(int32_t a) { return int16_t(a) * 180.0 / 32768; }
};

TEST_F(Decisions, AFreeHolderNearGoalDecidesToShootMoreOftenTheCloserHeIs) {
    struct Case {
        double x, y;  // from the attacked goal's centre at +52.5
        double perMille, slack;
    };
    // Inside the area (25 m - X) x 250 / 20 m a tick, plus the 5 per mille
    // of any free holder within 28 m; outside it only the latter.
    for (const Case c : {Case{5, 0, 250 + 4, 40}, Case{15, 7, 125 + 4, 30}, Case{26, 0, 5, 5}, Case{35, 0, 0, 0}}) {
        int shots = 0;
        for (int i = 0; i < 2000; ++i) {
            CMatchPlayer& f = Holder(7, Metres(52.5 - c.x, c.y));
            f.intent = 0;
            f.possessionTicks = 1;
            f.SetAnimation(anim::PARADOS);
            f.moveTicks = f.moveDelay = 0;
            f.DecideAttacking();
            shots += f.intent == 5 || f.animation == anim::TIRO;
        }
        EXPECT_NEAR(shots / 2.0, c.perMille, c.slack) << c.x;
    }
    // An opponent on the line to goal stops it.
    Fig(1, 5).position = Metres(52.5 - 3, 0);
    int shots = 0;
    for (int i = 0; i < 500; ++i) {
        CMatchPlayer& f = Holder(7, Metres(52.5 - 8, 0));
        f.intent = 0;
        f.possessionTicks = 1;
        f.SetAnimation(anim::PARADOS);
        f.DecideAttacking();
        shots += f.intent == 5 || f.animation == anim::TIRO;
    }
    EXPECT_EQ(shots, 0);
}

// A holder who already means to shoot still makes the shot decision's
// draws first, in their order: the area's chance, then (failing it) the
// near-goal chance, then the shot itself; facing away from goal he never
// shoots, so the draws are all there is.
TEST_F(Decisions, AnIntendedShotStillMakesTheShotDecisionsDraws) {
    for (uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
        CMatchPlayer& f = Holder(7, Metres(52.5 - 5, 0));
        f.heading = int16_t(0x8000);
        view->ball.position = f.position + Metres(-0.3, 0);
        f.intent = 5;
        f.possessionTicks = 1;
        f.SetAnimation(anim::PARADOS);
        f.moveTicks = f.moveDelay = 0;
        f.steered = 0;
        SetMatchRandomSeed(seed);
        f.DecideAttacking();
        const uint32_t after = GetMatchRandomSeed();
        EXPECT_EQ(f.intent, 5);
        EXPECT_NE(f.animation, anim::TIRO);
        SetMatchRandomSeed(seed);
        // (25 m - 5 m) x 250 / 20 m = 250 per mille in the area.
        if (MatchRandom() * 1000 / 32768 >= 250) MatchRandom();  // the 5 per mille within 28 m
        MatchRandom();                                           // the shot
        EXPECT_EQ(after, GetMatchRandomSeed()) << "seed " << seed;
    }
}

TEST_F(Decisions, TheReceiverIsTheOpenTeamMateNearestEightMetres) {
    const double deg = 3.14159265358979 / 180;
    auto at = [&](double d, double bearing) { return Metres(d * std::cos(bearing * deg), d * std::sin(bearing * deg)); };
    struct Mate {
        int slot;
        double distance, bearing;
    };
    struct Case {
        const char* what;
        std::vector<Mate> mates;
        int kind, expected;  // the slot, -1 none
        std::vector<Mate> opponents = {};
    };
    const std::vector<Case> cases = {
        {"eight metres away", {{5, 8, 0}}, 0, 5},
        {"four metres is too near", {{5, 4, 0}}, 0, -1},
        {"just over four metres", {{5, 4.2, 0}}, 0, 5},
        {"eight metres beats fourteen", {{5, 14, 0}, {6, 8, 30}}, 0, 6},
        {"behind on the positive side scores two thirds", {{5, 14, 0}, {6, 8, 120}}, 0, 5},
        {"behind on the negative side keeps it all", {{5, 14, 0}, {6, 8, -120}}, 0, 6},
        {"far behind on the positive side scores half", {{5, 14, 0}, {6, 5, 165}}, 0, 5},
        {"far behind on the negative side keeps it all", {{5, 14, 0}, {6, 5, -165}}, 0, 6},
        {"only those further forward", {{5, 14, 0}, {6, 8, -120}}, 3, 5},
        {"only those in their attacking half", {{5, 12, 180}}, 1, -1},
        // 11 m away the score is the lane's width x 100 / 110; an opponent
        // 11 degrees off the lane leaves 2002, a score of exactly 1820.
        {"a score of exactly ten degrees is enough", {{5, 11, 0}}, 0, 5, {{5, 5, 11}}},
        {"just under it is not", {{5, 11, 0}}, 0, -1, {{5, 5, 10.98}}},
    };
    for (const Case& c : cases) {
        Park();
        CMatchPlayer& f = Holder(7, Metres(10, 0));
        Team(0).tactics[4] = 1;
        // The rest of the side stands too near to be passed to.
        for (CMatchPlayer& q : Team(0).Figures())
            if (&q != &f && q.slot != 0) q.position = f.position + Metres(0, 2);
        for (const Mate& m : c.mates) Fig(0, m.slot).position = f.position + at(m.distance, m.bearing);
        for (const Mate& m : c.opponents) Fig(1, m.slot).position = f.position + at(m.distance, m.bearing);
        CMatchPlayer* r = f.ChoosePassReceiver(c.kind);
        EXPECT_EQ(r ? r->slot : -1, c.expected) << c.what;
    }
    // An opponent standing in the lane closes it.
    Park();
    CMatchPlayer& f = Holder(7, Metres(10, 0));
    for (CMatchPlayer& q : Team(0).Figures())
        if (&q != &f && q.slot != 0) q.position = f.position + Metres(0, 2);
    Fig(0, 5).position = Metres(18, 0);
    Fig(1, 5).position = Metres(14, 0);
    EXPECT_EQ(f.ChoosePassReceiver(0), nullptr);
}

TEST_F(Decisions, APassIsLoftedOverAnOpponentInItsWay) {
    CMatchPlayer& f = Holder(7, Metres(0, 0));
    CMatchPlayer& mate = Fig(0, 9);
    mate.position = Metres(20, 0);
    Fig(1, 5).position = Metres(10, 1);  // 5.7 degrees off the line
    f.PassToTeammate(&mate, false, false);
    EXPECT_EQ(f.lofted, 1);
    EXPECT_EQ(view->ball.passReceiver, &mate);
    EXPECT_EQ(f.animation, anim::PASE);
    Park();
    CMatchPlayer& g = Holder(7, Metres(0, 0));
    mate.position = Metres(20, 0);
    Fig(1, 5).position = Metres(10, 5);  // 26.6 degrees off: the ball goes along the ground
    g.PassToTeammate(&mate, false, true);
    EXPECT_EQ(g.lofted, 0);
    EXPECT_EQ(g.firstTimePass, 1);
}

TEST_F(Decisions, AForwardDribblesPastAnOpponentInFrontAtAnAngle) {
    int dribbles = 0;
    for (int i = 0; i < 300; ++i) {
        CMatchPlayer& f = Holder(9, Metres(10, 0));
        f.intent = 0;
        f.possessionTicks = 0;
        Fig(1, 5).position = Metres(13, 0);
        Fig(1, 5).speed = f.speed - 1;
        if (!f.TryDribblePast()) continue;
        ++dribbles;
        ASSERT_EQ(f.intent, 2);
        EXPECT_GE(f.intentLength, 60);
        EXPECT_LT(f.intentLength, 110);
        const double a = std::fabs(Degrees(FixedAngle(f.intentPoint.x - f.position.x, f.intentPoint.y - f.position.y)));
        EXPECT_GE(a, 34.9);
        EXPECT_LE(a, 65.1);
        EXPECT_NEAR(Metres(HorizontalDistance(f.position, f.intentPoint)), 20, 0.05);
    }
    EXPECT_NEAR(dribbles, 240, 40);  // 800 per mille against a slower opponent
    // Nobody within 45 degrees of his heading: no dribble.
    CMatchPlayer& f = Holder(9, Metres(10, 0));
    f.intent = 0;
    Fig(1, 5).position = Metres(11, 3);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(f.TryDribblePast());
}

TEST_F(Decisions, AHolderInHisOwnHalfWithSpaceCarriesTheBallUntilAnOpponentComes) {
    Team(0).tactics[4] = 2;  // 300 per mille a tick
    int carries = 0;
    for (int i = 0; i < 500; ++i) {
        CMatchPlayer& f = Holder(4, Metres(-30, 0));
        f.intent = 0;
        f.possessionTicks = 5;
        f.nearestOpponent = 10 * M;
        if (!f.CarryForward()) continue;
        ++carries;
        EXPECT_EQ(f.intent, 3);
        EXPECT_GE(f.intentLength, 30);
        EXPECT_LT(f.intentLength, 190);
    }
    EXPECT_NEAR(carries, 150, 35);
    CMatchPlayer& f = Holder(4, Metres(-30, 0));
    f.intent = 3;
    f.intentLength = 100;
    f.intentTicks = 0;
    f.nearestOpponent = 10 * M;
    EXPECT_TRUE(f.CarryForward());
    f.nearestOpponent = 7 * M;
    EXPECT_FALSE(f.CarryForward());
    EXPECT_EQ(f.intent, 0);
    f.intent = 0;
    f.possessionTicks = 30;  // held too long to start
    f.nearestOpponent = 10 * M;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(f.CarryForward());
}

TEST_F(Decisions, AFigureOffsideStepsBackUntilHeIsOnside) {
    CMatchPlayer& holder = Holder(4, Metres(-10, 0));
    (void)holder;
    CMatchPlayer& f = Fig(0, 9);
    f.position = Metres(45, 5);
    f.offsideArea = 1;
    int backs = 0;
    for (int i = 0; i < 500; ++i) {
        f.intent = 0;
        f.DecideAttacking();
        backs += f.intent == 6;
    }
    EXPECT_NEAR(backs, 100, 30);
    f.intent = 6;
    EXPECT_TRUE(f.DecideAttacking());
    EXPECT_EQ(f.intent, 6);
    f.offsideArea = 0;
    f.DecideAttacking();
    EXPECT_NE(f.intent, 6);
}

TEST_F(Decisions, AMarkerStandsCloserTheLongerHisManHasTheBallAndTheNearerHeIsToGoal) {
    CMatchPlayer& marker = Fig(1, 3);
    CMatchPlayer& r = Fig(0, 9);
    struct Case {
        double fromGoalLine;
        int ticks;
        double metres;
    };
    // 8 m x (distance / L) x 100 / (ticks + 100), at most 4 m.
    for (const Case c : {Case{30, 0, 4}, Case{20, 0, 8 * 20 / 52.5}, Case{30, 100, 8 * 30 / 52.5 / 2},
                         Case{30, 600, 8 * 30 / 52.5 / 7}, Case{0.5, 0, 8 * 0.5 / 52.5}}) {
        r.position = Metres(52.5 - c.fromGoalLine, 0);
        r.possessionTicks = c.ticks;
        EXPECT_NEAR(Metres(marker.MarkingDistance(r)), c.metres, 0.001) << c.fromGoalLine << " " << c.ticks;
    }
}

TEST_F(Decisions, TheTacticalPlaceMovesUpWithPressing) {
    CMatchPlayer& f = Fig(0, 4);
    const CVector d = f.defencePosition;
    const double up = -(-52.5 + Metres(d.x)) / 33.0;  // x - (ownGoalX + x) / 33
    struct Case {
        int pressing;
        double ballX;
        bool moves;
    };
    for (const Case c : {Case{0, -30, true}, Case{0, 10, false}, Case{1, 10, true}, Case{1, 40, false},
                         Case{2, 50, true}}) {
        Team(0).tactics[7] = c.pressing;
        view->ball.position = Metres(c.ballX, 0);
        const CVector p = f.GetTacticalPosition();
        EXPECT_NEAR(Metres(p.x), Metres(d.x) + (c.moves ? up : 0), 0.001) << c.pressing << " " << c.ballX;
        EXPECT_EQ(p.y, d.y);
    }
}

// Whether the keeper has the ball in his hands yet or at his feet: while he
// is its holder the other side goes back to its places.
TEST_F(Decisions, WhileAKeeperHoldsTheBallDefendersGoBackToTheirPlaces) {
    struct Case {
        const char* what;
        int32_t animation;
        uint8_t inHands;
    };
    for (const Case& c : {Case{"in his hands", anim::PORPARADOB, 1}, Case{"as a low catch begins", anim::PORCOGEBAJO, 1},
                          Case{"at his feet", anim::PORPARADO, 0}}) {
        CMatchPlayer& k = Fig(0, 0);
        k.SetAnimation(c.animation);
        view->ball.SetHolder(&k);
        view->ball.inHands = c.inHands;
        CMatchPlayer& f = Fig(1, 4);
        f.position = Metres(-20, 20);
        f.steered = 0;
        f.currentSpeed = 0;
        f.markedOpponent = &Fig(0, 9);
        const CVector p = f.GetTacticalPosition();
        const double want = Degrees(FixedAngle(p.x - f.position.x, p.y - f.position.y));
        f.heading = int16_t(FixedAngle(p.x - f.position.x, p.y - f.position.y) + 2000);
        f.restartHeading = uint16_t(f.heading + 0x4000);
        EXPECT_TRUE(f.DecideDefending()) << c.what;
        EXPECT_GT(f.speedSet, 0) << c.what;
        // He turns toward his place and runs that way.
        EXPECT_NEAR(Degrees(int16_t(f.restartHeading)), want, 1.0) << c.what;
        EXPECT_NEAR(Degrees(f.heading), want, 11.0) << c.what;
    }
}

TEST_F(Decisions, TheSupportPointLiesInTheZoneNearTheAttackedLine) {
    for (int i = 0; i < 200; ++i) {
        CMatchPlayer& f = Fig(0, 1);  // a right back
        f.ChooseSupportPoint();
        EXPECT_EQ(f.defenderPhase, 1);
        CBoundingBox inner = f.zone;
        inner.Shrink(M / 2);
        EXPECT_TRUE(f.supportPoint.IsInBox(inner));
        EXPECT_LE(std::fabs(Metres(f.supportPoint.x) - Metres(std::min(f.zone.max.x, 52 * M))), 3.6);
    }
}

TEST_F(Decisions, AWidePlayerOnHisSupportRunIsCreditedWithAGoodRunOnce) {
    CMatchPlayer& f = Holder(5, Metres(0, -25));  // the right midfielder
    f.defenderPhase = 1;
    f.supportPoint = Metres(30, -28);
    int posted = 0;
    for (int ticks : {359, 360, 361}) {
        const int32_t before = view->events.count;
        f.possessionTicks = ticks;
        f.steered = 0;
        EXPECT_TRUE(f.ActWidePlayer());
        for (int32_t i = before; i < view->events.count; ++i) posted += view->events.data[i].code == 17;
    }
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(f.defenderPhase, 1);
    // At the support point with a team-mate in the box: the cross goes in.
    Fig(0, 9).position = Metres(45, 2);
    f.position = f.supportPoint;
    view->ball.position = f.position + Metres(0.3, 0);
    f.ActWidePlayer();
    EXPECT_EQ(view->ball.passReceiver, &Fig(0, 9));
    EXPECT_EQ(f.lofted, 1);  // more than 10 m away
}

// A wide player with the ball may set off on an overlapping run unless a
// team-mate's kick brought it to him; how he won it does not matter.
TEST_F(Decisions, AWidePlayerOverlapsUnlessATeamMatesKickBroughtTheBall) {
    Team(0).tactics[3] = 100;  // the run is then certain when it may start
    const struct {
        const char* what;
        int shooterSide, shooterSlot;  // -1: no kick in flight
        bool wonInATackle, overlaps;
    } cases[] = {
        {"passed to him by a team-mate", 0, 6, false, false},
        {"won in a tackle, last kicked by a team-mate", 0, 6, true, false},
        {"picked up after the other side's kick", 1, 4, false, true},
        {"picked up loose", -1, 0, false, true},
        {"his own kick came back to him", 0, 5, false, true},
        {"won in a tackle from the other side's pass", 1, 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Park();
        SetMatchRandomSeed(77);
        CMatchPlayer& f = Holder(5, Metres(0, -25));  // the right midfielder
        f.defenderPhase = 0;
        f.wonBall = c.wonInATackle ? 1 : 0;
        view->ball.shooter = c.shooterSide < 0 ? nullptr : &Fig(c.shooterSide, c.shooterSlot);
        f.steered = 0;
        EXPECT_TRUE(f.ActWidePlayer());
        EXPECT_EQ(f.defenderPhase == 2, c.overlaps);
    }
}

// While the scorer's side celebrates, team-mates near his corner or far
// from it stand, whatever they were doing; those between run to him.
TEST_F(Decisions, CelebratingTeamMatesTooNearOrTooFarStand) {
    CMatchPlayer& scorer = Fig(0, 9);
    scorer.defencePosition = Metres(47.5, -29);
    scorer.position = Metres(30, -20);
    scorer.actionTimer = 1;  // not yet on his run
    view->scorer = &scorer;
    view->foulFlags = 0x40;
    const struct {
        const char* what;
        int slot;
        double distance;  // from the scorer's corner, along the goal line
        int32_t before, after;
    } cases[] = {
        {"cheering beside the corner", 5, 3, anim::ALEGRIA, anim::PARADOS},
        {"trotting beside the corner", 6, 6.5, anim::TROTAN, anim::PARADOS},
        {"cheering far away", 7, 55, anim::ALEGRIA, anim::PARADOS},
        {"down far away", 8, 60, anim::CAIDA, anim::PARADOS},
        {"cheering on his way", 10, 20, anim::ALEGRIA, anim::ALEGRIA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMatchPlayer& f = Fig(0, c.slot);
        f.position = scorer.defencePosition - Metres(0, -c.distance);
        f.SetAnimation(c.before);
        f.currentSpeed = 0;
        f.steered = 0;
        f.ThinkComputer(false);
        EXPECT_EQ(f.animation, c.after);
    }
}

// The corner's taker turns to the penalty spot as any figure turns, 1024 a
// tick, and stays where he is.
TEST_F(Decisions, TheCornerTakerTurnsToThePenaltySpotAtTheUsualRate) {
    CMatchPlayer& f = Fig(0, 5);
    f.position = Metres(52.5, -34);
    f.heading = int16_t(0xC000);  // facing out of the ground
    f.SetAnimation(anim::SACAR);
    f.actionTimer = 600;
    view->playState = view->lastRestartKind = 4;
    view->restartTaker = &f;
    const CVector at = f.position;
    const int16_t want = int16_t(FixedAngle(-11 * M, 34 * M));  // to (41.5, 0)
    int ticks = 0;
    while (f.heading != want && ticks < 40) {
        const int16_t was = f.heading;
        f.steered = 0;
        f.ThinkComputer(false);
        ++ticks;
        const int turned = std::abs(int(int16_t(f.heading - was)));
        if (f.heading != want) {
            EXPECT_EQ(turned, 1024) << ticks;
        } else {
            EXPECT_LT(turned, 1280) << ticks;
        }
        EXPECT_EQ(f.position, at);
    }
    EXPECT_EQ(f.heading, want);
    // From 270 degrees (0xC000) to about 108, the short way round.
    EXPECT_EQ(ticks, (std::abs(int(int16_t(want - int16_t(0xC000)))) - 256) / 1024 + 1);
}

TEST_F(Decisions, TheSweeperCoversAtTheDeepestDefendersLine) {
    CMatchTeam& t = Team(1);
    CMatchPlayer& sweeper = Fig(1, 4);
    sweeper.role = 4;
    sweeper.position = Metres(30, 0);
    CMatchPlayer& deepest = Fig(1, 3);
    deepest.position = Metres(40, 5);
    t.deepest = &deepest;
    view->ball.holder = nullptr;
    view->ball.position = Metres(0, 0);
    const CVector want(deepest.position.x, sweeper.GetTacticalPosition().y, 0);
    sweeper.heading = int16_t(FixedAngle(want.x - sweeper.position.x, want.y - sweeper.position.y) + 500);
    sweeper.DefendSweeper();
    EXPECT_GT(sweeper.speedSet, 0);
    EXPECT_NEAR(Degrees(int16_t(sweeper.restartHeading)),
                Degrees(FixedAngle(want.x - sweeper.position.x, want.y - sweeper.position.y)), 1.0);
    // A holder in the box the sweeper defends is closed down at once.
    CMatchPlayer& h = Holder(9, Metres(40, 0));
    (void)h;
    sweeper.position = Metres(44, 0);
    sweeper.steered = 0;
    sweeper.DefendSweeper();
    EXPECT_GT(sweeper.speedSet, 0);
}

TEST_F(Decisions, TheTacklingSettingDecidesHowOftenAMarkerGoesIn) {
    // A holder far from goal, marked loosely from 1 m: the marker tries a
    // tackle on 2 % of such ticks with setting 0 and 20 % (80 % as the
    // deepest) with setting 2; the draw of the reach comes first.
    struct Case {
        int setting;
        bool deepest;
        int low, high;
    };
    for (const Case c : {Case{0, false, 0, 25}, Case{2, false, 80, 230}, Case{2, true, 400, 800}}) {
        int tries = 0;
        for (int i = 0; i < 1000; ++i) {
            Park();
            CMatchPlayer& r = Holder(9, Metres(-20, 0));
            r.possessionTicks = 0;
            CMatchPlayer& m = Fig(1, 4);
            Team(1).tactics[8] = c.setting;
            Team(1).tactics[7] = 0;
            Team(1).deepest = c.deepest ? &m : &Fig(1, 3);
            m.markedOpponent = &r;
            m.SetAnimation(anim::PARADOS);
            m.position = r.position + Metres(1, 0);
            m.heading = int16_t(0x8000);
            m.steered = 0;
            m.DecideDefending();
            tries += m.animation == anim::ENTRADA || m.animation == anim::ENTRADA2;
        }
        EXPECT_GE(tries, c.low) << c.setting << " " << c.deepest;
        EXPECT_LE(tries, c.high) << c.setting << " " << c.deepest;
    }
}

}  // namespace
