// Restarts: where every figure stands for a kick-off, throw-in, corner,
// free kick (with and without a wall), goal kick and penalty, in play and in
// the shoot-out.
#include <cstdlib>

#include "figure_fixture.h"

namespace {

class SetPieces : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        if (HasFatalFailure()) return;
        InitTeams();
    }
    double Dist(const CVector& a, const CVector& b) { return Metres((b - a).Length()); }
    bool FacesBall(const CMatchPlayer& f) {
        const int16_t want = Angle16(FixedAngle(view->ball.position.x - f.position.x, view->ball.position.y - f.position.y));
        return f.heading == want && f.restartHeading == uint16_t(want);
    }
};

TEST_F(SetPieces, TacticPointsTurnRoundWithThePeriod) {
    for (int period : {0, 1, 2, 3, 4}) {
        view->period = period;
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) f.Reset();
        const CMatchPlayer& f = Fig(0, 9);
        const bool turned = (period & 1) != 0;
        EXPECT_EQ(f.defencePosition, turned ? Metres(5, 4) : Metres(-5, -4)) << period;
        EXPECT_EQ(f.ownGoalX, turned ? view->halfLength : -view->halfLength);
        EXPECT_EQ(Fig(0, 0).defencePosition, CVector(f.ownGoalX, 0, 0));
        EXPECT_TRUE(Fig(0, 0).zone.min.x == f.ownGoalX || Fig(0, 0).zone.max.x == f.ownGoalX);
        EXPECT_TRUE(f.position == CVector() || view->playState != 0);
        EXPECT_EQ(f.heading, int16_t(turned ? 0x8000 : 0));
        EXPECT_TRUE(f.defencePosition.IsInBox(f.zone) && f.attackPosition.IsInBox(f.zone));
    }
}

TEST_F(SetPieces, KickOffTakerPartnerAndTheOthersInTheirHalf) {
    // A defence point in the other half is pulled back to the halfway line.
    day->teams[0].players[7].defencePosition[0] = 10 * M;
    day->teams[0].players[7].defencePosition[1] = 5 * M;
    InitTeams();
    Restart(2, 0, Metres(0, 0));
    CMatchPlayer& taker = *view->restartTaker;
    EXPECT_EQ(taker.slot, 9);
    EXPECT_EQ(view->ball.holder, &taker);
    EXPECT_EQ(taker.actionTimer, 180);
    EXPECT_NEAR(Dist(taker.position, Metres(0, 0)), 0.4, 0.01);
    EXPECT_LT(taker.position.x, 0);
    // The partner: nearest to the spot, 0.4 m on his side of the line and
    // 1.5 m across; the taker turns half-way from him to the goal.
    CMatchPlayer* partner = nullptr;
    for (CMatchPlayer& f : Team(0).Figures())
        if (f.autoControl) partner = &f;
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->position.x, -26214);
    EXPECT_EQ(std::abs(partner->position.y), 98304);
    const int16_t toPartner = Angle16(FixedAngle(partner->position.x - taker.position.x, partner->position.y - taker.position.y));
    const int16_t toGoal = Angle16(FixedAngle(view->halfLength - taker.position.x, -taker.position.y));
    EXPECT_EQ(taker.heading, Angle16(toPartner + Angle16(toGoal - toPartner) / 2));
    for (CMatchTeam& t : view->teams)
        for (CMatchPlayer& f : t.Figures()) {
            if (&f == &taker || &f == partner) continue;
            EXPECT_GE(Dist(f.position, Metres(0, 0)), 8.99) << f.side << "/" << f.slot;
            EXPECT_TRUE(f.InOwnHalf(f.position) || f.position.x == 0) << f.side << "/" << f.slot;
            EXPECT_TRUE(FacesBall(f));
        }
    EXPECT_EQ(Fig(0, 7).position.x, 0);
    EXPECT_NEAR(Metres(Fig(0, 7).position.y), 9.0, 0.01);
}

TEST_F(SetPieces, ThrowInReceiverAndTheDeepestOpponent) {
    SetMatchRandomSeed(77);
    const CVector spot = Metres(10, -34);
    // Copy of the draws the receiver's place takes.
    Restart(3, 0, spot);
    CMatchPlayer& taker = *view->restartTaker;
    EXPECT_EQ(taker.animation, anim::BANDA);
    EXPECT_EQ(view->ball.holder, &taker);
    EXPECT_NEAR(Dist(taker.position, spot), 0.4, 0.01);
    // The receiver: the team-mate nearest along x, pulled toward the taker
    // and 7 m in from him; the taker faces him.
    const CMatchPlayer* receiver = nullptr;
    for (const CMatchPlayer& f : Team(0).Figures())
        if (f.outfield && &f != &taker && (!receiver || std::abs(f.position.y - taker.position.y) < 8 * M)) {
            if (taker.heading == Angle16(FixedAngle(f.position.x - taker.position.x, f.position.y - taker.position.y)))
                receiver = &f;
        }
    ASSERT_NE(receiver, nullptr);
    EXPECT_GE(receiver->position.y - taker.position.y, 7 * M);
    // The defending side's deepest figure stands on y = 0.
    ASSERT_NE(Team(1).deepest, nullptr);
    EXPECT_EQ(Team(1).deepest->position.y, 0);

    // Without a team-mate within 100 m along x nobody is placed.
    for (CMatchPlayer& f : Team(0).Figures()) f.tacticAttack = Metres(-300, 0);
    Restart(3, 0, spot);
    EXPECT_EQ(view->restartTaker->heading, int16_t(0x4000));
}

TEST_F(SetPieces, CornerAttackersTakeTheirSpotsAndDefendersMarkThem) {
    // Two centre forwards on the away side: the first centre back takes both.
    day->teams[1].players[10].roleCode = 9;
    InitTeams();
    const CVector spot = Metres(-52.5, 34);  // home defends -x: away's corner
    Restart(4, 1, spot);
    CMatchPlayer& taker = *view->restartTaker;
    EXPECT_EQ(taker.animation, anim::SACAR);
    EXPECT_NEAR(Dist(taker.position, spot), 0.4, 0.01);
    // Away (attacking -x in period 0): the role-7 figure 2 m from the goal
    // line at the near side's 9.16 m, mirrored for a spot with y > 0.
    const CMatchPlayer& winger = Fig(1, 5);
    EXPECT_EQ(winger.position, CVector(-view->halfLength + 2 * M, 600309, 0));
    // A centre back that is not up for corners goes to his attack point,
    // pushed 10.5 m from the spot; the one up for corners takes his table spot.
    const CMatchPlayer& up = Fig(1, 4).upForCorners ? Fig(1, 4) : Fig(1, 3);
    const CMatchPlayer& other = &up == &Fig(1, 4) ? Fig(1, 3) : Fig(1, 4);
    EXPECT_EQ(up.position, CVector(-view->halfLength + 11 * M, 0, 0));
    EXPECT_NE(other.position.x, -view->halfLength + 11 * M);
    EXPECT_GE(Dist(other.position, spot), 10.49);
    // Home: the first of the centre backs (slot 3) stands goal-side of the
    // later centre forward (slot 10); a full back on the spot's side at the
    // near post; the keeper crouched, 2 m to the far side.
    const CMatchPlayer& cb = Fig(0, 3);
    EXPECT_EQ(cb.position.x, Fig(1, 10).position.x - M);
    EXPECT_EQ(cb.position.y, Fig(1, 10).position.y);
    const CMatchPlayer& post = Fig(0, 2);  // left back, y > 0 like the spot
    EXPECT_EQ(post.position, CVector(-view->halfLength + 32768, 4 * M, 0));
    EXPECT_EQ(Fig(0, 0).animation, anim::PORAGACHADO);
    EXPECT_EQ(Fig(0, 0).position, CVector(-view->halfLength + 19660, -2 * M, 0));
    for (const CMatchPlayer& f : Team(0).Figures()) EXPECT_TRUE(FacesBall(f)) << f.slot;
}

TEST_F(SetPieces, FreeKickWallsOfOneTwoAndSix) {
    for (const int n : {1, 2, 6}) {
        const CVector spot = Metres(-30, 5);  // away's free kick, 22.5 m from the home goal
        Restart(5, 1, spot, n);
        const CMatchPlayer& taker = *view->restartTaker;
        CVector centre;
        centre.FromPolar(602931, taker.heading);
        centre = taker.position + centre;
        std::vector<const CMatchPlayer*> wall;
        for (const CMatchPlayer& f : Team(0).Figures())
            if (f.animation == anim::BARRERA) wall.push_back(&f);
        ASSERT_EQ(int(wall.size()), n);
        // Wall places 0.45 m apart along the heading turned a quarter, from
        // -0.225 n m; each taken by one figure.
        std::vector<bool> taken(size_t(n), false);
        for (const CMatchPlayer* f : wall) {
            int place = -1;
            for (int i = 0; i < n; ++i) {
                CVector offset;
                offset.FromPolar(int32_t(int64_t(18 * i - 9 * n) * M / 40), Angle16(taker.heading + 0x4000));
                if (f->position == centre + offset) place = i;
            }
            ASSERT_GE(place, 0) << n;
            EXPECT_FALSE(taken[size_t(place)]);
            taken[size_t(place)] = true;
            EXPECT_TRUE(FacesBall(*f));
        }
        // The wall's middle lies 0.225 m to the side of the line of the kick.
        CVector sum;
        for (const CMatchPlayer* f : wall) sum = sum + (f->position - centre);
        const double across = Metres(FixedMulAdd(sum.y, FixedCos(taker.heading), sum.x, -FixedSin(taker.heading))) / n;
        EXPECT_NEAR(across, -0.225, 0.01) << n;
        // The wall is the most forward-minded outfield figures; every
        // defender keeps 9 m or more from the ball.
        if (n == 1) {
            EXPECT_EQ(wall[0]->role, 9);  // the first of the highest wall priority
        }
        for (const CMatchPlayer& f : Team(0).Figures())
            if (f.outfield) {
                EXPECT_GE(Dist(f.position, taker.position), 8.9) << f.slot;
            }
    }
}

TEST_F(SetPieces, AFreeKickWithoutAWallPullsOffsideAttackersBack) {
    // A free kick for home in its own half, attackers far upfield.
    for (CMatchPlayer& f : Team(0).Figures()) f.tacticAttack = f.tacticDefence;
    day->teams[0].players[9].attackPosition[0] = 45 * M;
    day->teams[0].players[9].attackPosition[1] = 0;
    InitTeams();
    Restart(5, 0, Metres(-10, 0), 0);
    const CMatchPlayer& forward = Fig(0, 9);
    ASSERT_NE(Team(1).deepest, nullptr);
    EXPECT_LE(std::abs(forward.position.x - Team(1).deepest->position.x), 1);
    EXPECT_EQ(view->ball.holder, view->restartTaker);
    EXPECT_EQ(Dist(view->restartTaker->position, Metres(-10, 0)) < 0.5, true);  // the taker stays on the ball
    // Nobody uses the set-piece table at a free kick with no zone.
    EXPECT_NE(Fig(0, 5).position, CVector(view->halfLength - 2 * M, -600309, 0));
}

TEST_F(SetPieces, ThePenaltyLineUp) {
    const CVector spot = Metres(41.5, 0);  // home's penalty at the away goal
    Restart(7, 0, spot);
    const CMatchPlayer& taker = *view->restartTaker;
    EXPECT_EQ(taker.animation, anim::SACAR);
    EXPECT_NEAR(Dist(taker.position, spot), 0.4, 0.01);
    const int32_t W = view->halfWidth;
    const int32_t line = view->halfLength - 1087897;  // 16.6 m out
    const int kicking[11] = {12, 7, 8, 16, 13, 9, 17, 10, 18, 11, 14};
    const int other[11] = {3, 11, 18, 5, 15, 4, 6, 8, 7, 2, 0};
    for (int s = 0; s < 2; ++s)
        for (const CMatchPlayer& f : Team(s).Figures()) {
            if (!f.outfield || &f == &taker) continue;
            EXPECT_GE(Dist(f.position, taker.position), 9.99) << s << "/" << f.slot;
            EXPECT_GE(view->halfLength - f.position.x, 1087897) << s << "/" << f.slot;
            const int* order = s == 0 ? kicking : other;
            int k = 0;
            while (k < 11 && order[k] != f.role) ++k;
            if (k == 11) continue;
            const int32_t y = W - int32_t(int64_t(W) * (2 * k + 1 + s) / 11);
            CVector place(line, y, 0);
            place.KeepAway(taker.position, 10 * M);
            if (view->halfLength - place.x <= 1087897) place.x = view->halfLength - 17 * M;
            EXPECT_EQ(f.position, place) << s << "/" << f.slot;
        }
    // The keeper on his line, 0.35 m off it, crouched.
    EXPECT_EQ(Fig(1, 0).animation, anim::PORAGACHADO);
    EXPECT_EQ(Fig(1, 0).position.x, view->halfLength - 22937);
}

TEST_F(SetPieces, ShootOutWaitersStandAroundTheCentreSpot) {
    view->period = 4;
    const CVector spot = Metres(41.5, 0);
    Restart(7, 0, spot);
    const CMatchPlayer* taker = view->restartTaker;
    for (int s = 0; s < 2; ++s)
        for (const CMatchPlayer& f : Team(s).Figures()) {
            if (&f == taker) continue;
            if (s == 1 && !f.outfield) {
                EXPECT_GT(Dist(f.position, Metres(0, 0)), 40);  // on his line
                continue;
            }
            EXPECT_LT(Dist(f.position, Metres(0, 0)), 10.01) << s << "/" << f.slot;
            EXPECT_EQ(f.defencePosition, f.position);
            EXPECT_EQ(f.attackPosition, f.position);
        }
}

TEST_F(SetPieces, GoalKickTakerAndTheOthers) {
    view->commentaryOn = 1;
    const CVector spot = Metres(-47, 5);
    Restart(6, 0, spot);
    CMatchPlayer& keeper = *view->restartTaker;
    EXPECT_EQ(keeper.slot, 0);
    EXPECT_EQ(keeper.position, spot);
    EXPECT_EQ(keeper.animation, anim::SACAR);
    EXPECT_EQ(keeper.heading, 0);
    EXPECT_EQ(AnimationInfo(anim::SACAR).frames, AnimationInfo(anim::PORPARADO).frames);
    EXPECT_EQ(cues.Count("say" + std::to_string(int(Phrase::PlayerName)) + ":" + std::to_string(keeper.playerId)), 1);
    CVector mid;
    (Fig(0, 5).defencePosition + Fig(0, 5).attackPosition).DividedBy(mid, 2);
    EXPECT_EQ(Fig(0, 5).position, mid);
    EXPECT_EQ(Fig(1, 5).position, Fig(1, 5).defencePosition);
}

}  // namespace
