// The goalkeeper: his catch and parry chances, the dive picked from the
// ball's path, the bands at the moment of contact, where he stands, when he
// goes for the ball, and the ball in his hands.
#include <cmath>

#include "figure_fixture.h"

namespace {

class Keeper : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        if (HasFatalFailure()) return;
        InitTeams();
        view->playState = 0;
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures()) {
                f.Reset();
                f.position = f.slot == 0 ? f.OwnGoalCentre() : f.defencePosition;
                f.heading = f.ownGoalX < 0 ? 0 : int16_t(0x8000);
            }
        view->ball.touchSide = 1;
    }
    CMatchPlayer& Home() { return Fig(0, 0); }
    // A point relative to the home keeper's goal (he defends -x).
    static CVector FromGoal(double x, double y, double z = 0) { return Metres(-52.5 + x, y, z); }
    void BallAt(const CVector& p, const CVector& velocity = {}) {
        CMatchBall& b = view->ball;
        b.position = p;
        b.velocity = velocity;
        b.Predict();
    }
    // Everyone but the two keepers far up the pitch, out of any lane.
    void ClearTheArea() {
        for (CMatchTeam& t : view->teams)
            for (CMatchPlayer& f : t.Figures())
                if (f.slot != 0) f.position = Metres(20, -30 + 5 * f.slot + 2 * t.side);
    }
};

TEST_F(Keeper, CatchAndParryChancesFollowHandlingAndTheBallsSpeed) {
    struct Case {
        int32_t handling, speed, catchChance, parryChance;
    };
    for (const Case c : {Case{100, 19661, 802, 902},  // 0.3 m a tick
                         Case{50, 19661, 602, 701},
                         Case{80, 39321, 0, 260},  // 0.6 m a tick: never caught
                         Case{80, 0, 1444, 1383}}) {
        EXPECT_EQ(CMatchPlayer::KeeperCatchChance(c.handling, c.speed), c.catchChance) << c.handling << " " << c.speed;
        EXPECT_EQ(CMatchPlayer::KeeperParryChance(c.handling, c.speed), c.parryChance) << c.handling << " " << c.speed;
    }
    EXPECT_LT(CMatchPlayer::KeeperCatchChance(80, 45000), 0);
    EXPECT_LT(CMatchPlayer::KeeperParryChance(80, 45000), 260);
}

TEST_F(Keeper, TheDiveIsChosenByWhereTheBallWillBe) {
    CMatchPlayer& k = Home();
    BallAt(FromGoal(12, 0));
    const double deg = 3.14159265358979 / 180;
    auto polar = [&](double d, double bearing, double z) {
        return FromGoal(d * std::cos(bearing * deg), d * std::sin(bearing * deg), z);
    };
    struct Case {
        const char* what;
        CVector at;
        int32_t dive;
    };
    for (const Case& c : {Case{"low, straight at him", FromGoal(1.7, 0, 0.25), 0},
                          Case{"chest height", FromGoal(0.6, 0, 1.0), 1},
                          Case{"over his head", FromGoal(0.6, 0, 2.3), 2},
                          Case{"along the ground to his left", polar(2.1, 75, 0.2), 3},
                          Case{"low to his left", polar(2.1, 75, 0.95), 4},
                          Case{"high to his left", polar(2.1, 75, 1.7), 5},
                          Case{"along the ground to his right", polar(2.1, -75, 0.2), 6},
                          Case{"low to his right", polar(2.1, -75, 0.95), 7},
                          Case{"high to his right", polar(2.1, -75, 1.7), 8},
                          Case{"out of reach", FromGoal(10, 0, 0.25), -1},
                          Case{"wide of his dive", polar(4.5, 75, 0.95), -1}}) {
        CVector path[16];
        for (CVector& p : path) p = c.at;
        CKeeperCandidate pick;
        EXPECT_EQ(k.ChooseDive(path, 0, &pick), c.dive) << c.what;
        if (c.dive >= 0) {
            EXPECT_EQ(pick.point, c.at) << c.what;
        }
    }
    // A ball still some way off fits no dive; once its timer runs out it is
    // taken as flying straight at the goal, and the low dive then fits.
    CVector path[16];
    for (CVector& p : path) p = FromGoal(6, 0, 0.95);
    EXPECT_EQ(k.ChooseDive(path, 0, nullptr), -1);
    view->ball.timerA = 9;
    for (CVector& p : view->ball.path) p = FromGoal(6, 0.5, 0.95);
    view->ball.position = FromGoal(12, 0, 0.95);
    k.ThinkKeeper();
    EXPECT_EQ(k.diveIndex, 4);
    EXPECT_EQ(k.animation, anim::PORTIRABAJOI);
    // He dives for the point of that straight flight at the contact: path
    // point 5, three steps of 1.33 m on from point 2 toward the goal.
    const CVector from = FromGoal(6, 0.5, 0.95);
    EXPECT_NEAR(Metres(HorizontalDistance(from, k.divePoint)), 3 * 1.33, 0.02);
    EXPECT_LT(k.divePoint.x, from.x);
    EXPECT_EQ(k.divePoint.z, from.z);
    EXPECT_TRUE(view->foulFlags & 0x10);
    EXPECT_GT(k.moveTicks + k.moveDelay, 0);  // the dive's own move
}

TEST_F(Keeper, AtContactTheBallIsCaughtParriedOrMissedByItsHeight) {
    // Handling 80: the catch band reaches 0.27 m from the hands and the
    // parry band 0.36 m; a slow ball in the catch band is always held and
    // one in the parry band always pushed away.
    struct Case {
        double above;
        bool caught, parried;
    };
    for (const Case c : {Case{0.0, true, false}, Case{0.2, true, false}, Case{0.3, false, true},
                         Case{0.35, false, true}, Case{0.4, false, false}, Case{0.6, false, false}}) {
        CMatchPlayer& k = Home();
        view->ball.holder = nullptr;
        view->ball.inHands = 0;
        view->foulFlags = 0;
        k.handling = 80;
        k.position = FromGoal(1, 0);
        k.heading = 0;
        k.SetAnimation(anim::PORTIRABAJOI);
        k.frame = 5;
        k.framePhase = 0;
        k.diveIndex = 4;
        const double bearing = 75 * 3.14159265358979 / 180;
        const CVector hands = Metres(-51.5 + 0.55 * std::cos(bearing), 0.55 * std::sin(bearing), 0.95 + c.above);
        CMatchBall& b = view->ball;
        b.position = hands;
        b.velocity = Metres(-0.1, 0, 0);
        b.shooter = &Fig(1, 9);
        k.divePoint = hands;
        const int saves = k.entry->stats.saves;
        k.KeeperContact();
        EXPECT_EQ(b.holder == &k, c.caught) << c.above;
        EXPECT_EQ(b.inHands != 0, c.caught) << c.above;
        EXPECT_EQ(k.entry->stats.saves - saves, c.caught ? 1 : 0) << c.above;
        if (c.caught) {
            EXPECT_EQ(k.animation, anim::PORTIRABAJOIB) << c.above;
        }
        const bool pushed = !(b.velocity == Metres(-0.1, 0, 0)) && !c.caught;
        EXPECT_EQ(pushed, c.parried) << c.above;
        if (c.parried) {
            EXPECT_TRUE(view->foulFlags & 0x20) << c.above;
            EXPECT_EQ(b.lastTouch, &k) << c.above;
            EXPECT_EQ(cues.Count("say" + std::to_string(int(Phrase::Pmb)) + ":" + std::to_string(k.playerId)), 0)
                << "the commentary is off";
        }
    }
}

// The hands meet the ball at the point the keeper dived for on every tick
// of the contact frame, until the ball is held, pushed away or the chance
// is over. Handling 80, the low dive to his left: the catch band reaches
// 0.27 m above or below the hands and 0.275 m nearer or farther, the parry
// band 0.36 m and 0.35 m, the band in which the chance may be lost 0.45 m
// and 0.37 m.
TEST_F(Keeper, TheContactHoldsOverTheWholeContactFrame) {
    const double deg = 3.14159265358979 / 180;
    const CVector moved = FromGoal(1, 0);  // where the dive's move ends
    const CVector hands = FromGoal(1 + 0.55 * std::cos(75 * deg), 0.55 * std::sin(75 * deg), 0.95);
    // Short of the end of his move by 0.5 m, along the line to the hands.
    const CVector shortOf = FromGoal(1 - 0.5 * std::cos(75 * deg), -0.5 * std::sin(75 * deg));
    struct Case {
        const char* what;
        double above;       // the dive's point above the hands
        bool shortAtFirst;  // on the first tick he is still short of his move's end
        double ballSpeed;   // m a tick, away from the goal
        int caughtOn, parriedOn;  // phase, or -1
    };
    for (const Case& c : {Case{"held on the second tick, once his move is done", 0.0, true, 0.1, 1, -1},
                          Case{"pushed away on the first tick, and then no more", 0.3, false, 0.1, -1, 0},
                          Case{"beyond both bands every tick", 0.6, false, 0.1, -1, -1}}) {
        SetMatchRandomSeed(99);
        CMatchPlayer& k = Home();
        CMatchBall& b = view->ball;
        b.holder = nullptr;
        b.inHands = 0;
        b.moveTicks = b.moveDelay = 0;
        view->foulFlags = 0x10;
        k.handling = 80;
        k.heading = 0;
        k.SetAnimation(anim::PORTIRABAJOI);
        k.diveIndex = 4;
        k.divePoint = hands + Metres(0, 0, c.above);
        // The ball itself is elsewhere by now: only the dive's point counts.
        b.position = FromGoal(3, 3, 0.5);
        b.shooter = &Fig(1, 9);
        int caughtOn = -1, parriedOn = -1;
        for (int phase = 0; phase < 4; ++phase) {
            k.frame = 5;
            k.framePhase = phase;
            k.position = phase == 0 && c.shortAtFirst ? shortOf : moved;
            if (parriedOn < 0) b.velocity = Metres(c.ballSpeed, 0, 0);
            const CVector before = b.velocity;
            const uint32_t seed = GetMatchRandomSeed();
            k.ThinkKeeper();
            if (caughtOn < 0 && b.holder == &k) caughtOn = phase;
            if (parriedOn < 0 && (view->foulFlags & 0x20) && !(b.velocity == before)) parriedOn = phase;
            // Once held or pushed away the frame draws nothing more.
            if ((caughtOn >= 0 && caughtOn < phase) || (parriedOn >= 0 && parriedOn < phase)) {
                EXPECT_EQ(GetMatchRandomSeed(), seed) << c.what << ", tick " << phase;
            }
        }
        EXPECT_EQ(caughtOn, c.caughtOn) << c.what;
        EXPECT_EQ(parriedOn, c.parriedOn) << c.what;
        if (c.caughtOn >= 0) {
            EXPECT_EQ(k.animation, anim::PORTIRABAJOIB) << c.what;
            EXPECT_EQ(b.moveTarget, k.divePoint) << c.what << ": the ball goes to his hands";
        }
        if (c.parriedOn >= 0) {
            EXPECT_TRUE(view->foulFlags & 0x20) << c.what;
        }
    }
}

// The ball came back off the post, and the point he dived for lies inside
// it (the ball's predicted path knows no woodwork): he holds the ball, and
// his hands bring it to the post's face, never into the post.
TEST_F(Keeper, ACatchAgainstThePostStopsAtItsFace) {
    CMatchPlayer& k = Home();
    CMatchBall& b = view->ball;
    const double postX = -52.5 + 0.05, postY = -3.66;  // the centre line of the post at -y
    k.handling = 80;
    k.heading = 0;
    k.SetAnimation(anim::PORTIRABAJOI);
    k.frame = 5;
    k.framePhase = 0;
    k.diveIndex = 4;  // low, to his left: hands 0.55 m past his move, 0.95 m up
    k.divePoint = Metres(postX + 0.02, postY + 0.01, 0.95);
    k.position = Metres(postX + 0.57, postY + 0.01, 0);
    b.position = Metres(postX + 0.2, postY, 0.95);
    b.velocity = Metres(0.05, 0, 0);
    b.shooter = &Fig(1, 9);
    k.KeeperContact();
    ASSERT_EQ(b.holder, &k);
    ASSERT_TRUE(b.inHands);
    for (int i = 0; i < 25; ++i) {
        b.Update();
        ASSERT_FALSE(view->BallInsideGoalFrame()) << "tick " << i;
    }
    EXPECT_EQ(b.moveTicks, 0);
    // On the post's side toward the pitch, 0.0625 m from its centre line.
    EXPECT_EQ(b.position.x, -(view->halfLength - 3276) + 4096);
    EXPECT_NEAR(Metres(b.position.z), 0.95, 0.01);
}

// Near the hands but out of both bands, the chance is lost with 300 in 1000
// each tick of the contact frame; once lost the frame tests nothing more.
TEST_F(Keeper, TheChanceIsLostThreeTimesInTenEachTickOfTheContactFrame) {
    const double deg = 3.14159265358979 / 180;
    const CVector hands = FromGoal(1 + 0.55 * std::cos(75 * deg), 0.55 * std::sin(75 * deg), 0.95);
    CMatchPlayer& k = Home();
    CMatchBall& b = view->ball;
    int lostOn[5] = {};  // by tick, [4] never
    const int trials = 4000;
    for (int t = 0; t < trials; ++t) {
        SetMatchRandomSeed(uint32_t(1000 + t * 7919));
        b.holder = nullptr;
        view->foulFlags = 0x10;
        k.handling = 80;
        k.heading = 0;
        k.position = FromGoal(1, 0);
        k.SetAnimation(anim::PORTIRABAJOI);
        k.diveIndex = 4;
        k.divePoint = hands + Metres(0, 0, 0.4);  // above the parry band (0.36 m), below 0.45 m
        b.position = hands;
        b.velocity = Metres(0.1, 0, 0);
        int lost = 4;
        for (int phase = 0; phase < 4; ++phase) {
            k.frame = 5;
            k.framePhase = phase;
            const uint32_t seed = GetMatchRandomSeed();
            const bool wasLost = view->foulFlags & 0x20;
            k.ThinkKeeper();
            ASSERT_EQ(b.holder, nullptr);
            if (wasLost) { ASSERT_EQ(GetMatchRandomSeed(), seed) << "tick " << phase; }
            if (!wasLost && (view->foulFlags & 0x20)) lost = phase;
        }
        ++lostOn[lost];
    }
    // 0.3, 0.7 x 0.3, 0.49 x 0.3, 0.343 x 0.3 and 0.2401 never.
    const double expected[5] = {0.3, 0.21, 0.147, 0.1029, 0.2401};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(lostOn[i] / double(trials), expected[i], 0.025) << "tick " << i;
}

TEST_F(Keeper, ALowBallRollingAtHimIsCaughtAtOnce) {
    CMatchPlayer& k = Home();
    ClearTheArea();
    BallAt(FromGoal(4, 0), Metres(-0.2, 0, 0));
    view->ball.shooter = &Fig(1, 9);
    k.ThinkKeeper();
    EXPECT_EQ(k.diveIndex, 0);
    EXPECT_EQ(k.animation, anim::PORCOGEBAJO);
    EXPECT_EQ(view->ball.holder, &k);
    EXPECT_TRUE(view->ball.inHands);
    EXPECT_GE(view->ball.timerB, 120);
    EXPECT_EQ(k.entry->stats.saves, 1);
    EXPECT_EQ(view->possessionChanges, 0);
}

TEST_F(Keeper, HeStandsOnTheLineToTheBallFurtherOutAsItComes) {
    CMatchPlayer& k = Home();
    struct Case {
        double x, y, out;
    };
    for (const Case c : {Case{30, 0, 2}, Case{25, 0, 2}, Case{3, 0, 2}, Case{10, 0, 2 + 3 * 15 / 25.0},
                         Case{20, 10, 2 + 3 * (25 - std::hypot(20, 10)) / 25}}) {
        BallAt(FromGoal(c.x, c.y));
        const CVector s = k.KeeperSpot();
        EXPECT_EQ(s.x & 0x3FFF, 0);
        EXPECT_EQ(s.y & 0x3FFF, 0);
        const double sx = Metres(s.x) + 52.5, sy = Metres(s.y);
        EXPECT_NEAR(std::hypot(sx, sy), c.out, 0.36) << c.x << " " << c.y;
        if (c.y == 0) {
            EXPECT_NEAR(sy, 0, 1e-9);
        }
    }
    // Small moves of the ball leave him where he is.
    BallAt(FromGoal(10, 0));
    const CVector before = k.KeeperSpot();
    BallAt(FromGoal(10.05, 0.03));
    EXPECT_EQ(k.KeeperSpot(), before);
}

TEST_F(Keeper, HeGoesForABallNearHisGoalUnlessATeamMateIsInTheWay) {
    CMatchPlayer& k = Home();
    ClearTheArea();
    CMatchBall& b = view->ball;
    BallAt(FromGoal(10, 2));
    EXPECT_TRUE(k.KeeperGoesForBall());
    b.holder = &Fig(1, 9);
    EXPECT_TRUE(k.KeeperGoesForBall()) << "an opponent's ball";
    b.holder = &Fig(0, 4);
    EXPECT_FALSE(k.KeeperGoesForBall()) << "a team-mate's ball";
    b.holder = nullptr;
    Fig(0, 3).position = FromGoal(5, 1);
    EXPECT_FALSE(k.KeeperGoesForBall()) << "a team-mate in the lane";
    Fig(0, 3).position = Metres(20, 0);
    BallAt(FromGoal(30, 0));
    EXPECT_FALSE(k.KeeperGoesForBall()) << "far from goal";
    BallAt(FromGoal(30, 0), Metres(-0.6, 0, 0));
    EXPECT_TRUE(k.KeeperGoesForBall()) << "coming fast at his goal";
}

TEST_F(Keeper, TheComputerKeeperThrowsFourTimesInFiveAndKicksTheRest) {
    int kicks = 0, throws = 0;
    for (int i = 0; i < 400; ++i) {
        CMatchPlayer& k = Home();
        view->playState = 6;
        view->restartTaker = &k;
        k.SetAnimation(anim::PORPARADOB);
        k.actionTimer = 0;
        k.moveTicks = k.moveDelay = 0;
        view->ball.SetHolder(&k);
        view->ball.inHands = 1;
        k.ThinkKeeper();
        kicks += k.animation == anim::PORSACAPIE;
        throws += k.animation == anim::PORSACAMANO;
    }
    EXPECT_EQ(kicks + throws, 400);
    EXPECT_GT(kicks, 50);
    EXPECT_LT(kicks, 110);
    // While his hold lasts he only turns to face the far goal.
    CMatchPlayer& k = Home();
    k.SetAnimation(anim::PORPARADOB);
    k.actionTimer = 100;
    k.ThinkKeeper();
    EXPECT_EQ(k.animation, anim::PORPARADOB);
}

TEST_F(Keeper, OutsideHisAreaHeLeavesTheBallAndRunsBack) {
    CMatchPlayer& k = Home();
    ClearTheArea();
    k.position = FromGoal(20, 0);
    k.heading = 0;
    k.SetAnimation(anim::PORPARADO);
    CMatchBall& b = view->ball;
    b.position = k.position + Metres(0.3, 0);
    b.SetHolder(&k);
    k.ThinkKeeper();
    EXPECT_EQ(b.holder, nullptr);
    EXPECT_NEAR(Metres(b.position.x), -52.5 + 20 - 0.4, 0.01);
    EXPECT_GT(k.speedSet, 0);
    EXPECT_NE(k.heading, 0) << "turning toward his goal";
}

// Outside his area he runs back whatever his state, save a dive or a catch
// under way, which is let finish.
TEST_F(Keeper, OutsideHisAreaHeRunsBackUnlessADiveIsUnderWay) {
    struct Case {
        const char* what;
        int32_t animation;
        bool scripted;  // a scripted move under way
        bool runsBack;
    };
    const Case cases[] = {
        {"standing", anim::PORPARADO, false, true},
        {"after a kick", anim::PORCHUT, false, true},
        {"after a pass", anim::PORPASE, false, true},
        {"walking with a move", anim::PORANDA, true, false},
        {"high dive", anim::PORTIRAALTOI, true, false},
        {"lying after a low dive", anim::PORTIRABAJODB, false, false},
        {"coming out", anim::PORSALED, false, false},
        {"catch", anim::PORCOGEMEDIO, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMatchPlayer& k = Home();
        ClearTheArea();
        k.position = FromGoal(20, 5);
        k.heading = 0;
        k.SetAnimation(c.animation);
        k.moveTicks = c.scripted ? 10 : 0;
        k.moveDelay = 0;
        k.speedSet = 0;
        k.steered = 0;
        view->ball.ClearHolder();
        view->ball.position = FromGoal(60, 0);
        k.ThinkKeeper();
        EXPECT_EQ(k.speedSet > 0, c.runsBack);
        EXPECT_EQ(k.heading != 0, c.runsBack) << "turning toward his goal";
    }
}

TEST_F(Keeper, TheControllersKeeperAimsWithinHisLimitsAndReleasesOnTheKeys) {
    day->options.mode = 0;
    CMatchTeam& t = Team(0);
    t.humanControlled = 1;
    CMatchPlayer& k = Home();
    k.controlled = 1;
    ASSERT_TRUE(k.IsUserSteered());
    view->playState = 6;
    view->restartTaker = &k;
    k.SetAnimation(anim::PORPARADOB);
    view->ball.SetHolder(&k);
    view->ball.inHands = 1;
    struct Case {
        int key;         // 0 right, 2 left
        int16_t heading;  // where holding it ends (the heading plus a quarter turn kept in 910..31858)
    };
    for (const Case c : {Case{2, int16_t(31858 - 16384)}, Case{0, int16_t(910 - 16384)}}) {
        t.controls[0] = t.controls[2] = 0;
        t.controls[c.key] = 1;
        for (int i = 0; i < 400; ++i) {
            k.actionTimer = 50;
            k.steered = 0;
            k.ThinkKeeper();
        }
        EXPECT_EQ(k.heading, c.heading) << c.key;
        EXPECT_EQ(k.animation, anim::PORPARADOB);
    }
    t.controls[0] = t.controls[2] = 0;
    t.controls[4] = 1;  // the first action key throws
    k.steered = 0;
    k.ThinkKeeper();
    EXPECT_EQ(k.animation, anim::PORSACAMANO);
    k.SetAnimation(anim::PORPARADOB);
    t.controls[4] = 0;
    t.controls[5] = 1;  // the second kicks
    k.steered = 0;
    k.ThinkKeeper();
    EXPECT_EQ(k.animation, anim::PORSACAPIE);
}

}  // namespace
