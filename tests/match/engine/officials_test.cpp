// The linesmen and the referee: their places, how they follow play, and the
// flag, whistle, penalty and card signals.
#include <cstdlib>

#include "figure_fixture.h"

namespace {

class Officials : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        if (HasFatalFailure()) return;
        InitTeams();
        view->playState = 0;
        view->stoppage = 0;
        view->linesman1.Reset();
        view->linesman2.Reset();
        view->referee.Reset();
    }
    CMatchLinesman& L1() { return view->linesman1; }
    CMatchLinesman& L2() { return view->linesman2; }
    CMatchReferee& Ref() { return view->referee; }
};

TEST_F(Officials, LinesmenStandOutsideTheirTouchlinesInTheirKits) {
    EXPECT_EQ(L1().position, CVector(view->halfLength / 2, -view->halfWidth - M, 0));
    EXPECT_EQ(L2().position, CVector(-view->halfLength / 2, view->halfWidth + M, 0));
    EXPECT_EQ(L1().kitRemap, view->remapPages[5]);
    EXPECT_EQ(L2().kitRemap, view->remapPages[6]);
    EXPECT_EQ(Ref().kitRemap, view->remapPages[4]);
    EXPECT_EQ(L1().animation, anim::LINPARADO);
    EXPECT_EQ(L1().side, 0);
    EXPECT_EQ(L1().team, nullptr);
    EXPECT_EQ(L1().baseSpeed, 2457);
    EXPECT_EQ(L1().energySpeed, 1583);
}

TEST_F(Officials, ALinesmanKeepsLevelWithTheBallAndOutOfItsWay) {
    CMatchLinesman& l = L1();
    // The ball 2 m ahead: he backs off toward smaller x ...
    l.position.x = 20 * M;
    view->ball.position = CVector(22 * M, l.position.y, 0);
    l.Update();
    EXPECT_EQ(l.lateralSpeed, -(655 - 163));
    EXPECT_EQ(l.heading, int16_t(0x8000));
    EXPECT_EQ(l.animation, anim::LINCORRIENDO);
    // ... unless he is already below 4 m.
    l.lateralSpeed = 0;
    l.position.x = 3 * M;
    view->ball.position = CVector(5 * M, l.position.y, 0);
    l.Update();
    EXPECT_EQ(l.lateralSpeed, 0);
    EXPECT_EQ(l.animation, anim::LINPARADO);
    // 3.5 m ahead along x but far across: within the 4 m band he stays.
    l.position.x = 20 * M;
    view->ball.position = Metres(23.5, 0);
    l.Update();
    EXPECT_EQ(l.lateralSpeed, 0);
    // A ball far ahead: he speeds up to 5461 and no more; released, he slows
    // by 163 a tick to exactly 0.
    view->ball.position = Metres(50, 0);
    l.position.x = 5 * M;
    int32_t top = 0;
    for (int i = 0; i < 30; ++i) {
        l.Update();
        top = std::max(top, l.lateralSpeed);
        ASSERT_LE(l.lateralSpeed, CMatchLinesman::kMaxSpeed);
    }
    EXPECT_EQ(top, CMatchLinesman::kMaxSpeed);
    view->ball.position = CVector(l.position.x, 0, 0);
    int ticks = 0;
    while (l.lateralSpeed != 0 && ticks < 100) {
        const int32_t before = l.lateralSpeed;
        l.Update();
        ++ticks;
        EXPECT_EQ(l.lateralSpeed, std::max(before - 163, 0));
    }
    EXPECT_EQ(ticks, (5461 + 162) / 163);
    EXPECT_LE(l.position.x, view->halfLength - 4 * M + CMatchLinesman::kMaxSpeed);
}

TEST_F(Officials, FlagsGoUpOnlyOnceTheLinesmanHasStopped) {
    CMatchLinesman& l = L1();
    l.lateralSpeed = 1000;
    view->stoppage = 2;
    view->restartSide = 0;  // defends the goal at negative x in period 0
    view->ball.position = l.position + Metres(0, 10);
    l.Update();
    EXPECT_EQ(l.signalStage, 0);
    EXPECT_NE(l.lateralSpeed, 0);
    for (int i = 0; i < 10 && l.lateralSpeed != 0; ++i) l.Update();
    ASSERT_EQ(l.lateralSpeed, 0);
    l.Update();
    EXPECT_EQ(l.animation, anim::LINBANDERA);
    EXPECT_EQ(l.heading, 0x4000);
    EXPECT_EQ(l.signalStage, 1);
    for (int i = 0; i < 16 * 4 && l.signalStage == 1; ++i) l.Update();
    EXPECT_EQ(l.signalStage, 2);
    EXPECT_EQ(l.animation, anim::LINDERECHA);
    for (int i = 0; i < 20 * 4; ++i) l.Update();
    EXPECT_EQ(l.animation, anim::LINPARADO);  // and then he stands

    struct Case {
        int stoppage, offside, side;
        int one, two;
    };
    for (const Case c : {Case{2, 0, 0, anim::LINDERECHA, anim::LINIZQUIERDA}, Case{2, 0, 1, anim::LINIZQUIERDA, anim::LINDERECHA},
                         Case{4, 0, 0, anim::LINCORNER, anim::LINCORNER}, Case{3, 0, 0, anim::LINJUEGO, anim::LINJUEGO},
                         Case{5, 30, 0, anim::LINJUEGO, anim::LINJUEGO}, Case{8, 0, 0, anim::LINJUEGO, anim::LINJUEGO},
                         Case{5, 0, 0, anim::LINPARADO, anim::LINPARADO}, Case{6, 0, 0, anim::LINPARADO, anim::LINPARADO}}) {
        view->stoppage = c.stoppage;
        view->offsideDelay = uint8_t(c.offside);
        view->restartSide = c.side;
        for (CMatchLinesman* m : {&L1(), &L2()}) {
            m->Reset();
            view->ball.position = m->position + Metres(0, 10);
            for (int i = 0; i < 1 + 16 * 4 && m->signalStage < 2; ++i) m->Update();
            if (c.one == anim::LINPARADO) m->Update();
        }
        EXPECT_EQ(L1().animation, c.one) << c.stoppage << " side " << c.side;
        EXPECT_EQ(L2().animation, c.two) << c.stoppage << " side " << c.side;
        if (c.one != anim::LINPARADO) {
            EXPECT_EQ(L2().heading, int16_t(0xC000));  // facing the pitch
        }
    }
    // In the shoot-out they only follow the ball.
    view->period = 4;
    view->stoppage = 2;
    L1().Reset();
    view->ball.position = L1().position;
    L1().Update();
    EXPECT_EQ(L1().signalStage, 0);
}

TEST_F(Officials, TheRefereesRestartPlaces) {
    struct Case {
        int state, zone;
        CVector spot;
        CVector at;
    };
    for (const Case c : {Case{2, 0, Metres(0, 0), Metres(4, 8)}, Case{6, 0, Metres(47, 5), Metres(4, 8)},
                         Case{4, 0, Metres(52.5, -34), CVector(int32_t(Metres(52.5, 0).x * 80LL / 100), 17 * M, 0)},
                         Case{5, 2, Metres(30, 10), Metres(30, -15)}, Case{5, 6, Metres(-30, -20), Metres(-30, 20)},
                         Case{5, 0, Metres(30, 10), Metres(0, 0)}, Case{3, 0, Metres(10, 34), Metres(0, 0)},
                         Case{7, 0, Metres(41.5, 0), Metres(41.5, 12)}}) {
        view->playState = c.state;
        view->freeKickZone = c.zone;
        view->ball.restartSpot = c.spot;
        Ref().Reset();
        EXPECT_EQ(Ref().position, c.at) << c.state << " zone " << c.zone;
        EXPECT_EQ(Ref().animation, anim::ARBPARADO);
        EXPECT_EQ(Ref().signalling, 0);
    }
}

TEST_F(Officials, TheRefereeFollowsPlayInsideThePitch) {
    CMatchReferee& r = Ref();
    CMatchBall& b = view->ball;
    // The ball far off: he runs toward the point 4 m to his side of it, at
    // no more than 7099.
    r.position = Metres(0, 0);
    b.position = Metres(40, -30);
    b.velocity = CVector();
    const int32_t m = 0x58000;
    for (int i = 0; i < 3000; ++i) {
        b.position = i < 1500 ? Metres(60, -40) : Metres(-60, 40);  // beyond the lines
        r.Update();
        ASSERT_LE(r.runSpeed, CMatchReferee::kMaxRun);
        ASSERT_LE(std::abs(r.position.x), view->halfLength - m);
        ASSERT_LE(std::abs(r.position.y), view->halfWidth - m);
    }
    EXPECT_EQ(r.position, CVector(-(view->halfLength - m), view->halfWidth - m, 0));
    // Near a moving ball he steps away from its path.
    r.position = Metres(0, 0);
    r.runSpeed = 0;
    b.position = Metres(1, -1);
    b.velocity = Metres(0.1, 0);  // along +x, passing below him
    r.Update();
    EXPECT_GT(r.runSpeed, 0);
    EXPECT_GT(r.position.y, 0);
    EXPECT_EQ(r.animation, anim::ARBANDANDO);
    // At rest near the ball he faces it.
    r.runSpeed = 0;
    r.moveDirection = CVector();
    b.velocity = CVector();
    b.position = Metres(0, -6);
    view->playState = 3;
    r.Update();
    EXPECT_EQ(r.heading, int16_t(0xC000));
}

TEST_F(Officials, APenaltyIsWhistledRunToAndPointedAt) {
    CMatchReferee& r = Ref();
    view->stoppage = 7;
    view->foulFlags = 1;
    view->fouler = &Fig(1, 3);  // the side whose goal is at +x in period 0
    view->ball.restartSpot = Metres(41.5, 0);
    r.position = Metres(20, 10);
    r.Update();
    EXPECT_EQ(r.signalling, 1);
    EXPECT_EQ(r.animation, anim::ARBPITA);
    for (int i = 0; i < 51; ++i) r.Update();
    EXPECT_EQ(r.animation, anim::ARBCORRIENDO);
    int ticks = 0;
    while (r.signalTicks == 52 && ticks < 2000) {
        r.Update();
        ++ticks;
    }
    ASSERT_LT(ticks, 2000);
    EXPECT_LT(Metres(HorizontalDistance(r.position, view->ball.restartSpot)), 3.5);
    EXPECT_EQ(r.animation, anim::ARBPENALTY);
    r.Update();
    EXPECT_EQ(r.heading, 0);  // the offender's side is not the period's parity
    for (int i = 0; i < 98; ++i) r.Update();
    EXPECT_EQ(r.signalling, 1);
    r.Update();
    EXPECT_EQ(r.signalTicks, 153);
    EXPECT_EQ(r.signalling, 0);
    EXPECT_EQ(r.animation, anim::ARBPARADO);

    // Taking the penalty: the whistle from tick 101 to 199.
    view->stoppage = 0;
    view->playState = 7;
    r.signalTicks = 0;
    for (int i = 0; i < 100; ++i) r.Update();
    EXPECT_EQ(r.animation, anim::ARBPARADO);
    r.Update();
    EXPECT_EQ(r.animation, anim::ARBPITA);
    EXPECT_EQ(r.heading, int16_t(0xC000));
    for (int i = 0; i < 99; ++i) r.Update();
    EXPECT_EQ(r.animation, anim::ARBPARADO);
}

TEST_F(Officials, CardsAreShownAtTheOffenderAndASecondYellowEndsInRed) {
    CMatchReferee& r = Ref();
    view->stoppage = 5;
    view->foulFlags = 2 | 4;  // a second yellow
    CMatchPlayer& offender = Fig(1, 6);
    offender.position = Metres(10, 5);
    view->fouler = &offender;
    r.position = Metres(-10, -5);
    auto showCard = [&](int expected) {
        int ticks = 0;
        while (r.animation != expected && ticks < 3000) {
            r.Update();
            ++ticks;
            if (ticks > 1) {
                ASSERT_EQ(r.signalling, 1) << ticks;  // from the whistle's second tick
            }
        }
        ASSERT_LT(ticks, 3000);
        EXPECT_LT(Metres(HorizontalDistance(r.position, offender.position)), 5.5);
        // The card stays raised on its last frame.
        for (int i = 0; i < 60; ++i) r.Update();
        EXPECT_EQ(r.frame, 5);
        EXPECT_EQ(r.animation, expected);
        while (r.signalTicks != 0) r.Update();
    };
    showCard(anim::ARBAMARI);
    EXPECT_EQ(view->foulFlags, 4);
    EXPECT_EQ(r.signalling, 1);
    showCard(anim::ARBROJA);
    EXPECT_EQ(view->foulFlags, 0);
    EXPECT_EQ(r.signalling, 0);

    // A penalty with a card shows the card first; no run to the spot.
    view->stoppage = 7;
    view->foulFlags = 1 | 2;
    view->ball.restartSpot = Metres(41.5, 0);
    r.position = Metres(0, 0);
    for (int i = 0; i < 60; ++i) {
        r.Update();
        ASSERT_NE(r.animation, anim::ARBPENALTY);
    }
    // A foul without a card: only the whistle, then nothing holds play.
    view->stoppage = 5;
    view->foulFlags = 0;
    r.signalTicks = 0;
    r.signalling = 0;
    for (int i = 0; i < 200; ++i) r.Update();
    EXPECT_EQ(r.signalling, 0);
    EXPECT_EQ(r.signalTicks, 51);
}

TEST_F(Officials, TheirOwnStateIsKeptInTheReplay) {
    L1().lateralSpeed = 1234;
    L1().signalStage = 2;
    Ref().runSpeed = 4321;
    Ref().signalling = 1;
    Ref().signalTicks = 77;
    L1().RecordTick();
    Ref().RecordTick();
    L1().lateralSpeed = Ref().runSpeed = Ref().signalTicks = 0;
    Ref().signalling = 0;
    g_replaying = 1;
    g_replayTick = 0;
    L1().RecordTick();
    Ref().RecordTick();
    EXPECT_EQ(L1().lateralSpeed, 1234);
    EXPECT_EQ(L1().signalStage, 2);
    EXPECT_EQ(Ref().runSpeed, 4321);
    EXPECT_EQ(Ref().signalling, 1);
    EXPECT_EQ(Ref().signalTicks, 77);
}

}  // namespace
