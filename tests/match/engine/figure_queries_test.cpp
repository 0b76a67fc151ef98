// Figure queries: chances, pitch zones, goal-line counts, lanes, holding the
// ball, the intent reset and the choice of an opponent to mark.
#include <cstdlib>

#include "figure_fixture.h"

namespace {

// Checks the questions a figure or its side answers about the pitch without moving anything:
// zones, goal-line distances, passing lanes, ball holding and whom to mark. Setup builds the teams
// from the match day and resets their figures. The cases then write positions, animations and
// tactics straight into that shared state and compare the answers with figures worked out by hand.
// Reseeding repeats a random draw, and distance tables need an explicit rebuild after figures are
// moved by hand.
class Queries : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, and it can do so
        // before the view exists, so InitTeams would then run on a null pointer.
        if (HasFatalFailure()) return;
        InitTeams();
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) f.Reset();
    }
};

TEST_F(Queries, ScaledDrawsStayBelowTheirLimit) {
    SetMatchRandomSeed(99);
    for (int i = 0; i < 2000; ++i) {
        const int32_t big = MatchRandomBelow(40000);
        ASSERT_GE(big, 0);
        ASSERT_LT(big, 40000);
        const int32_t small = MatchRandomBelow(10);
        ASSERT_GE(small, 0);
        ASSERT_LT(small, 10);
    }
    // Reseeding before each call hands it the same first draw r, so the scaling formulas below can
    // be checked exactly. This holds as long as each function takes its value from a single draw.
    SetMatchRandomSeed(5);
    const int r = MatchRandom();
    SetMatchRandomSeed(5);
    EXPECT_EQ(MatchRandomBelow(1000), r * 1000 / 32768);
    SetMatchRandomSeed(5);
    // The limit and the divisor are both cut by 256: 40000 / 256 gives 156 and 32768 / 256 gives
    // 128. A draw of 32767 therefore yields 39934, so the top few values below the limit are not
    // reached.
    EXPECT_EQ(MatchRandomBelow(40000), r * 156 / 128);  // large ranges in coarser steps
    SetMatchRandomSeed(5);
    EXPECT_EQ(Fig(0, 3).RandomFrom(7, 1000), 7 + r * 1000 / 32768);
    SetMatchRandomSeed(5);
    // The chance is compared strictly with a draw scaled to 0..999: a limit one above the scaled
    // draw succeeds, while a limit equal to it fails.
    EXPECT_EQ(MatchChance(r * 1000 / 32768 + 1), true);
    SetMatchRandomSeed(5);
    EXPECT_EQ(MatchChance(r * 1000 / 32768), false);
}

TEST_F(Queries, ZonesHaveStrictEdges) {
    // Attacking means towards +x for this figure, so a point near x = -52.5 can lie in a penalty
    // area but not in the attacked one.
    const CMatchPlayer& home = Fig(0, 9);  // defends -x in period 0
    const double L = 52.5;
    struct Case {
        double x, y;
        bool penalty, attackedPenalty, goalArea, corner, attackingCorner, attackingHalf;
    };
    // Rows come in pairs just either side of an edge. A point 16.4 m from the goal line is in the
    // penalty area, one at exactly 16.5 m is not. Sideways, 20.1 m is still penalty area and 20.17
    // m is already corner zone, so the two zones don't overlap there.
    for (const Case c : {Case{L - 16.4, 0, true, true, false, false, false, true},
                         Case{L - 16.5, 0, false, false, false, false, false, true},
                         Case{-(L - 16.4), 20.1, true, false, false, false, false, false},
                         Case{-(L - 16.4), 20.17, false, false, false, true, false, false},
                         Case{L - 5.4, 9.1, true, true, true, false, false, true},
                         Case{L - 5.5, 9.1, true, true, false, false, false, true},
                         Case{L - 21, -25, false, false, false, true, true, true},
                         Case{L - 22, -25, false, false, false, false, false, true},
                         Case{L + 1, 0, false, false, false, false, false, true},  // outside the pitch
                         Case{0, 0, false, false, false, false, false, true},
                         Case{-0.1, 0, false, false, false, false, false, false}}) {
        const CVector p = Metres(c.x, c.y);
        EXPECT_EQ(home.InPenaltyArea(p), c.penalty) << c.x << "," << c.y;
        EXPECT_EQ(home.InAttackedPenaltyArea(p), c.attackedPenalty) << c.x << "," << c.y;
        EXPECT_EQ(home.InGoalArea(p), c.goalArea) << c.x << "," << c.y;
        EXPECT_EQ(home.InCornerZone(p), c.corner) << c.x << "," << c.y;
        EXPECT_EQ(home.InAttackingCornerZone(p), c.attackingCorner) << c.x << "," << c.y;
        EXPECT_EQ(home.InAttackingHalf(p), c.attackingHalf) << c.x << "," << c.y;
        // The two halves are exact complements: the halfway line goes to the attacking half, and
        // even a point beyond the goal line belongs to one of them.
        EXPECT_EQ(home.InOwnHalf(p), !c.attackingHalf) << c.x << "," << c.y;
    }
    // Only the sign of y matters here; the 5 m difference in x plays no part.
    CMatchPlayer& f = Fig(0, 3);
    f.position = Metres(0, -3);
    view->ball.position = Metres(5, -1);
    EXPECT_TRUE(f.OnBallSide());
    view->ball.position = Metres(5, 0);  // zero counts as positive
    EXPECT_FALSE(f.OnBallSide());
}

TEST_F(Queries, GoalLineDistancesAndTheOffsideCount) {
    CMatchPlayer& forward = Fig(0, 9);
    forward.position = Metres(40, 0);
    // With goal lines at x = -52.5 and 52.5, a figure at x = 40 is 92.5 m from his own and 12.5 m
    // from the attacked one.
    EXPECT_EQ(CMatchPlayer::DistanceToOwnGoalLine(&forward), Metres(92.5, 0).x);
    EXPECT_EQ(CMatchPlayer::DistanceToAttackedGoalLine(&forward), Metres(12.5, 0).x);
    // A null figure gets 200 m, longer than the pitch, so it compares as farther away than anyone
    // standing on it.
    EXPECT_EQ(CMatchPlayer::DistanceToOwnGoalLine(nullptr), 200 * M);
    EXPECT_EQ(forward.OwnGoalCentre(), CVector(-view->halfLength, 0, 0));
    // The away side's keeper on his line, the last defender level with the
    // forward, everyone else upfield.
    for (CMatchPlayer& o : Team(1).Figures()) o.position = Metres(-10, 0);
    Fig(1, 0).position = Metres(51, 0);
    Fig(1, 3).position = Metres(40, 5);
    // The argument is a margin added to the forward's own distance, and the comparison is strict.
    // The defender level at 12.5 m is not counted with margin 0, but one raw unit more brings him
    // in.
    EXPECT_EQ(forward.CountOpponentsNearerGoalLine(0), 1);  // offside: only the keeper is nearer
    EXPECT_EQ(forward.CountOpponentsNearerGoalLine(1), 2);
    Fig(1, 4).position = Metres(41.5, 5);
    EXPECT_EQ(forward.CountOpponentsNearerGoalLine(0), 2);
    // The defender at x = 41.5 is 11 m from the line. A margin of -2 m lowers the limit from 12.5
    // to 10.5 m, so he drops out and only the keeper at 1.5 m remains.
    EXPECT_EQ(forward.CountOpponentsNearerGoalLine(-2 * M), 1);  // 2 m clear counts as offside
    forward.heading = 0x4000;
    // The bearing is relative to the figure's heading and signed: the target lies along +x,
    // direction 0, so turning back from 0x4000 gives -0x4000.
    EXPECT_EQ(forward.BearingTo(Metres(50, 0)), -0x4000);
}

TEST_F(Queries, LanesMeasureFromTheSegmentOnly) {
    CMatchPlayer& passer = Fig(0, 6);
    passer.position = Metres(0, 0);
    for (CMatchTeam& t : view->teams)
        for (CMatchPlayer& f : t.Figures())
            if (&f != &passer) f.position = Metres(-40, 30);
    CMatchPlayer& mate = Fig(0, 9);
    const int32_t length = 20 * M, width = 2 * M;
    struct Case {
        double x, y;
        double distance;  // 200 when off the lane
    };
    // The offset is unsigned, and both end points belong to the lane. Half a metre behind the
    // start or past the end already gives 200, however small the sideways offset.
    for (const Case c : {Case{10, 1, 1}, Case{10, -1.5, 1.5}, Case{-0.5, 0.5, 200}, Case{20.5, 0.2, 200},
                         Case{10, 13, 200}, Case{0, 0, 0}, Case{20, 0, 0}}) {
        mate.position = Metres(c.x, c.y);
        const int32_t d = mate.DistanceFromLane(passer.position, 0, length, width);
        EXPECT_NEAR(Metres(d), c.distance, 0.05) << c.x << "," << c.y;
    }
    mate.position = Metres(10, 1);
    Fig(0, 10).position = Metres(12, -0.5);
    // Two team-mates stand in the lane, 1 m and 0.5 m off its axis. The smaller offset decides,
    // although the other man is closer to the passer.
    EXPECT_NEAR(Metres(passer.NearestToLane(&Team(0), 0, length, width)), 0.5, 0.05);
    EXPECT_EQ(passer.FindReceiverInLane(&Team(0), 0, length, width), &Fig(0, 10));
    // LaneClearance takes a target point in place of angle and length; (20, 0) describes the same
    // lane, hence the same 0.5 m.
    EXPECT_NEAR(Metres(passer.LaneClearance(&Team(0), Metres(20, 0), width)), 0.5, 0.05);
    // Keepers and the asker himself are never in the way.
    Fig(0, 0).position = Metres(5, 0);
    // The keeper now stands right on the axis and the passer is at its start, both with offset 0,
    // so either would win if he were counted.
    EXPECT_EQ(passer.FindReceiverInLane(&Team(0), 0, length, width), &Fig(0, 10));
    EXPECT_EQ(passer.FindReceiverInLane(&Team(1), 0, length, width), nullptr);
    // With nobody in the lane the receiver query returns null and the distance query 200 m, so
    // callers must handle a different empty answer from each.
    EXPECT_EQ(passer.NearestToLane(&Team(1), 0, length, width), 200 * M);
}

TEST_F(Queries, HoldingTheBallByAnimationAndFrame) {
    CMatchPlayer& f = Fig(0, 0);
    struct Case {
        int animation, frame;
        bool holds;
    };
    // Some animations hold the ball from a given frame on, others up to one: PORCOGEBAJO starts at
    // frame 2, PORSACAMANO ends after frame 5. Changing the frames of an animation means moving
    // its limit too.
    for (const Case c : {Case{anim::PECHO, 0, false}, Case{anim::PECHO, 1, true}, Case{anim::BANDA, 4, true},
                         Case{anim::BANDA, 5, false}, Case{anim::PORPARADOB, 0, true}, Case{anim::PORAGACHADOB, 0, true},
                         Case{anim::PORCOGEMEDIO, 0, true}, Case{anim::PORTIRABAJOIB, 3, false},
                         Case{anim::PORTIRABAJODB, 4, true}, Case{anim::PORTIRAALTOIB, 4, true},
                         Case{anim::PORTIRAALTODB, 10, true}, Case{anim::PORCOGEBAJO, 1, false},
                         Case{anim::PORCOGEBAJO, 2, true}, Case{anim::PORCOGEALTO, 6, false},
                         Case{anim::PORSALEIB, 7, true}, Case{anim::PORSALEDB, 7, true}, Case{anim::PORSACAPIE, 19, true},
                         Case{anim::PORSACAPIE, 20, false}, Case{anim::PORSACAMANO, 5, true},
                         Case{anim::PORSACAMANO, 6, false}, Case{anim::PORPARADO, 0, false},
                         Case{anim::PORTIRABAJOI, 9, false}, Case{anim::CORREN, 3, false}}) {
        f.animation = c.animation;
        f.frame = c.frame;
        EXPECT_EQ(f.HoldsBall(), c.holds) << AnimationInfo(c.animation).name << " " << c.frame;
    }
    f.animation = anim::PORPARADOB;
    // The side's answer follows from the pose of its figure; no possession field is set here.
    EXPECT_TRUE(Team(0).IsHoldingBall());
    EXPECT_FALSE(Team(1).IsHoldingBall());
}

TEST_F(Queries, ClearIntentEmptiesTheIntentBlockOnly) {
    CMatchPlayer& f = Fig(0, 7);
    // Each field gets a value other than its cleared one first, so that a field the reset misses
    // shows up.
    f.intent = 3;
    f.defenderPhase = 2;
    f.intentTicks = f.intentLength = 9;
    f.possessionTicks = 44;
    f.markedOpponent = f.markedBy = &Fig(1, 7);
    f.intentPoint = f.intentPoint2 = f.supportPoint = Metres(1, 2);
    f.nearestOpponent = 5;
    f.ClearIntent();
    EXPECT_EQ(f.intent + f.defenderPhase + f.intentTicks + f.intentLength, 0);
    EXPECT_EQ(f.markedOpponent, nullptr);
    EXPECT_EQ(f.markedBy, nullptr);
    EXPECT_EQ(f.supportPoint, CVector());
    // Possession time and the nearest opponent lie outside the intent block, so dropping a plan in
    // mid-possession must not lose them.
    EXPECT_EQ(f.possessionTicks, 44);
    EXPECT_EQ(f.nearestOpponent, 5);
}

TEST_F(Queries, AMarkerKeepsHisManInRangeElseTakesTheCheapestFreeOpponent) {
    CMatchTeam& home = Team(0);
    CMatchPlayer& back = Fig(0, 3);  // defence point 14.5 m out; the defence line 26.5 m out
    // Both sides are parked far from the action, which leaves back the nearest home figure to
    // every opponent, a condition for taking a free one.
    for (CMatchPlayer& f : home.Figures()) f.position = Metres(-50, -30);
    for (CMatchPlayer& o : Team(1).Figures()) o.position = Metres(40, 30);
    CMatchPlayer& a = Fig(1, 9);
    CMatchPlayer& b = Fig(1, 10);
    back.position = Metres(-30, 0);
    back.assignedMarking = &a;
    // Choices compare stored distances, so this has to run after figures move and before a choice
    // that depends on how near they are.
    auto tables = [&] {
        home.tick8 = -1;
        home.UpdateDistances();
    };

    home.tactics[5] = 1;  // man to man: his man while nearer the goal line than the defence line
    // At x = -27 he is 25.5 m from the goal line, inside the 26.5 m of the defence line; x = -20
    // below makes it 32.5 m, out of range.
    a.position = Metres(-27, 0);
    tables();
    EXPECT_EQ(back.ChooseMarkedOpponent(), &a);
    // Out of range: the cheapest free opponent to whom he is the nearest
    // team-mate; b is nearer than a.
    a.position = Metres(-20, 0);
    b.position = Metres(-28, 2);
    tables();
    // b is about 2.8 m from back and a is 10 m away.
    EXPECT_EQ(back.ChooseMarkedOpponent(), &b);
    b.markedBy = &Fig(0, 4);  // taken
    // An opponent with markedBy set is no longer free, so the choice moves on to a, now as the
    // cheapest free man.
    EXPECT_EQ(back.ChooseMarkedOpponent(), &a);
    // Nobody left to take: his own man, even out of range.
    for (CMatchPlayer& o : Team(1).Figures()) o.markedBy = &Fig(0, 4);
    EXPECT_EQ(back.ChooseMarkedOpponent(), &a);

    // Zonal: the assigned man only while he stands in the zone.
    for (CMatchPlayer& o : Team(1).Figures()) o.markedBy = nullptr;
    home.tactics[5] = 0;
    // The fixture's zone for slot 3 spans y from -8 to 22 m, so y = 30 is outside it.
    a.position = Metres(-30, 30);
    tables();
    EXPECT_NE(back.ChooseMarkedOpponent(), &a);
    // One metre inside the corner avoids depending on how the edge itself counts. The tables are
    // not rebuilt, so the zone check has to use the current position, and a wins although b is
    // still free and much nearer.
    a.position = back.zone.min + Metres(1, 1);
    a.position.z = 0;
    EXPECT_EQ(back.ChooseMarkedOpponent(), &a);
}

}  // namespace
