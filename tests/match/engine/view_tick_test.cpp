// The match's clock and stoppages: frames into steps, the whistle's
// captions and events, the events' delivery, period ends into extra time and
// the shoot-out, the shoot-out's decision, free-kick zones and the
// highlights' single step.
#include <algorithm>
#include <map>

#include "match/engine/tackle_setup.h"
#include "match/engine/view_fixture.h"

namespace {

constexpr int32_t M = kFixedOne;

TEST(Shootout, IsDecidedOnceOneSideCannotBeCaught) {
    struct Case {
        int kicks, g0, g1;
        bool decided;
    } cases[] = {
        {3, 2, 0, false},   // 2 > 0 - 1 + 5 is false
        {5, 3, 0, false},   // side 0 three from three, side 1 none from two
        {6, 3, 0, true},    // 3 > 0 - 3 + 5
        {6, 0, 3, true},
        {10, 5, 4, true},
        {10, 4, 4, false},
        {9, 4, 3, false},   // side 1 has a kick left
        {9, 5, 3, true},
        {11, 5, 4, false},  // sudden death: only after both have kicked
        {12, 6, 5, true},
        {12, 6, 6, false},
        {0, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMatchView::ShootoutDecided(c.kicks, c.g0, c.g1), c.decided) << c.kicks << " " << c.g0 << "-" << c.g1;
}

class MatchTick : public ViewFixture {};

TEST_F(MatchTick, FreeKickZonesFollowTheFoulersOwnGoalLine) {
    Load();
    const int32_t L = view->halfLength;
    struct Case {
        double fromLine, y;
        int side;
        int zone;
    } cases[] = {
        {18, 0, 0, 6},   // in front of the penalty area
        {25, 0, 0, 2},   // the outer band
        {5, 25, 0, 1},   // near the line, wide of the area
        {10, 0, 0, 0},   // in the area: a penalty
        {10, 25, 0, 2},
        {60, 0, 0, 0},   // far out
        {18, 0, 1, 6},   // the other end for side 1
        {25, 3, 1, 2},
    };
    for (const Case& c : cases) {
        const int32_t x = int32_t(c.fromLine * M) - L;
        const CVector p = c.side == 0 ? CVector(x, int32_t(c.y * M), 0) : CVector(-x, int32_t(-c.y * M), 0);
        EXPECT_EQ(view->FreeKickZoneAt(p, c.side), c.zone) << c.fromLine << " m, " << c.y << " m, side " << c.side;
    }
}

TEST_F(MatchTick, AStalledFrameRunsSixteenStepsAndDropsTheRest) {
    Load(4);
    BallInPlay();
    view->holdForCaption = 0;
    view->openingTimer = 0;
    view->lastStepTime = Window().now = 100000;
    const int64_t before = view->steps;
    Window().now += 2000;
    view->OnTick();
    EXPECT_EQ(view->steps - before, 16);
    EXPECT_EQ(view->frameMs, 256);
    EXPECT_EQ(view->lastStepTime, 102000u);  // the backlog is gone
    Window().now += 16;
    view->OnTick();
    EXPECT_EQ(view->steps - before, 17);
    Window().now += 40;  // two steps, 8 ms carried
    view->OnTick();
    EXPECT_EQ(view->steps - before, 19);
    EXPECT_EQ(view->lastStepTime, 102048u);
}

// The opening of a pass and the event caption run on timers of their own:
// a whistle's caption runs its five seconds frame by frame, waits while an
// opening runs, and a pause that ends the opening leaves it on screen.
TEST_F(MatchTick, TheCaptionRunsOnItsOwnTimer) {
    Load(4);
    BallInPlay();
    view->holdForCaption = 0;
    view->openingTimer = 0;
    view->lastStepTime = Window().now = 100000;
    view->Whistle(2);
    EXPECT_STREQ(view->caption, "THROW IN");
    EXPECT_EQ(view->captionTimer, 5000);
    EXPECT_EQ(view->openingTimer, 0);
    Window().now += 160;
    view->OnTick();
    EXPECT_EQ(view->captionTimer, 5000 - 160);
    // An opening holds it; it goes on once the opening has run out.
    view->openingTimer = 5100;
    Window().now += 64;
    view->OnTick();
    EXPECT_EQ(view->openingTimer, 5036);
    EXPECT_EQ(view->captionTimer, 5000 - 160);
    Window().now += 64;
    view->OnTick();
    EXPECT_EQ(view->openingTimer, 0);  // below 5000 without a hold: gone
    EXPECT_EQ(view->captionTimer, 5000 - 224);
    // F4 ends an opening that holds play, not the caption.
    view->openingTimer = 3000;
    view->holdForCaption = 1;
    view->OnKey(0x3E, 0);
    EXPECT_EQ(view->paused, 1);
    EXPECT_EQ(view->openingTimer, 0);
    EXPECT_EQ(view->captionTimer, 5000 - 224);
    Window().now += 4800;
    for (int i = 0; i < 20; ++i) {
        view->OnTick();
        Window().now += 256;
    }
    EXPECT_EQ(view->captionTimer, 0);
}

TEST_F(MatchTick, EachWhistleSetsItsCaptionHoldAndEvents) {
    Load(3);
    BallInPlay();
    CMatchPlayer* fouler = view->teams[1].Figure(4);
    CMatchPlayer* scorer = view->teams[0].Figure(9);
    struct Case {
        int kind;
        uint8_t foulFlags, offsideDelay;
        const char* caption;
        int captionKind, hold;
        std::vector<int> events;
        const char* phrase;
    } cases[] = {
        {2, 0, 0, "THROW IN", 5, 360, {0}, "Spc950"},
        {3, 0, 0, "GOAL KICK", 5, 360, {0}, nullptr},
        {4, 0, 0, "CORNER KICK", 4, 360, {12}, "SpaFwd"},
        {5, 0, 30, "OFF-SIDE", 4, 360, {11}, "Ofs"},
        {5, 0, 0, "FREE KICK", 4, 360, {1}, "Fu70"},
        {5, 8, 0, "FREE KICK", 4, 360, {1}, "Fu100"},
        {5, 2, 0, "YELLOW CARD", 1, 360, {3}, "Fu70"},
        {5, 6, 0, "2nd YELLOW", 3, 360, {5}, "Fu70"},
        {5, 4, 0, "RED CARD", 2, 360, {4}, "Fu70"},
        {7, 3, 0, "PENALTY", 1, 360, {9, 3}, "Spd"},
        {6, 0, 0, "GOAL", 7, 360, {7}, "Gla240"},
        {1, 0, 0, "HALF TIME", 4, 720, {28}, nullptr},
    };
    for (const Case& c : cases) {
        view->stoppage = view->stoppageHold = 0;
        view->playState = 0;
        view->events.Free();
        view->commentaryOn = 1;
        cues.log.clear();
        view->fouler = c.kind == 5 || c.kind == 7 ? fouler : nullptr;
        view->scorer = c.kind == 6 ? scorer : nullptr;
        view->restartSide = 1;
        view->foulFlags = c.foulFlags;
        view->offsideDelay = c.offsideDelay;
        view->Whistle(c.kind);
        EXPECT_STREQ(view->caption, c.caption) << c.kind;
        EXPECT_EQ(view->captionKind, c.captionKind) << c.caption;
        EXPECT_EQ(view->stoppageHold, c.hold) << c.caption;
        EXPECT_EQ(view->stoppage, c.kind) << c.caption;
        EXPECT_EQ(view->playState, 8) << c.caption;
        EXPECT_EQ(EventCodes(), c.events) << c.caption;
        if (c.phrase) {
            EXPECT_TRUE(cues.Said(c.phrase)) << c.caption;
        }
        // Another whistle while this one is held changes nothing.
        view->Whistle(2);
        EXPECT_STREQ(view->caption, c.caption);
        EXPECT_EQ(view->stoppage, c.kind);
    }
    // An own goal is event 8.
    view->stoppage = view->stoppageHold = 0;
    view->events.Free();
    view->scorer = scorer;
    view->restartSide = scorer->side;
    view->Whistle(6);
    EXPECT_EQ(EventCodes(), std::vector<int>{8});
}

// Play stays stopped from the whistle to the restart, whoever kicks the
// ball meanwhile: a kick that set it going again would run the clock and the
// stoppage checks on, and a ball that then went in would count.
TEST_F(MatchTick, AKickAfterTheWhistleLeavesPlayStopped) {
    Load(2);
    BallInPlay();
    view->restartSide = 1;
    view->Whistle(2);  // a throw-in to side 1
    ASSERT_EQ(view->playState, 8);
    const int32_t inGoal = view->halfLength + M / 2;
    CVector goal(inGoal, 0, 0);
    view->ball.position = goal;
    if (!view->ball.InAttackedHalfOf(0)) goal.x = -inGoal;
    // Side 0's forward shoots at the goal from 6 m after the whistle.
    CMatchPlayer& f = *view->teams[0].Figure(9);
    f.position.Set(goal.x > 0 ? goal.x - 6 * M : goal.x + 6 * M, 0, 0);
    f.heading = int16_t(goal.x > 0 ? 0 : 0x8000);
    view->ball.position = f.position + CVector().FromPolar(int32_t(0.3 * M), f.heading);
    view->ball.velocity = CVector();
    view->ball.SetHolder(&f);
    f.targetPoint = goal;
    f.shotPower = 14;
    f.StrikeBall();
    EXPECT_EQ(view->ball.holder, nullptr);
    EXPECT_EQ(view->playState, 8);
    // The ball comes to rest in the net.
    view->ball.position = goal;
    view->ball.velocity = CVector();
    const int goals = day->goals.count;
    const int32_t ticks = view->periodTicks;
    for (int i = 0; i < 3; ++i) view->Step();
    EXPECT_EQ(day->goals.count, goals);
    EXPECT_EQ(view->teams[0].goals, 0);
    EXPECT_EQ(view->periodTicks, ticks);
    EXPECT_EQ(view->stoppage, 2);
    EXPECT_EQ(view->restartSide, 1);
}

TEST_F(MatchTick, EventsReachTheMatchScreenAfterTheirDelayOrAtOnceWhenWatched) {
    Load(3);
    BallInPlay();
    CMatchPlayer* f = view->teams[0].Figure(7);
    view->PostEvent(21, f, 0);
    view->PostEvent(1, f, 2);
    EXPECT_EQ(view->pendingImportance, 2);
    for (int i = 0; i < 359; ++i) view->DeliverEvents(false);
    EXPECT_TRUE(screen.events.empty());
    view->playState = 5;  // while play stands the delay does not run
    for (int i = 0; i < 100; ++i) view->DeliverEvents(false);
    EXPECT_TRUE(screen.events.empty());
    view->playState = 0;
    view->DeliverEvents(false);
    EXPECT_EQ(screen.events, (std::vector<int>{21, 1}));
    EXPECT_EQ(view->events.count, 0);
    EXPECT_GE(screen.clockMinute, 0);
    EXPECT_EQ(screen.possession, 50);

    // Watched: at once; a foul and a hold leave the importance alone.
    day->options.mode = 4;
    screen.events.clear();
    view->pendingImportance = 0;
    view->PostEvent(1, f, 2);
    view->PostEvent(26, nullptr, 1);
    EXPECT_EQ(view->pendingImportance, 0);
    EXPECT_EQ(view->eventHold, 300);
    view->PostEvent(7, f, 2);
    EXPECT_EQ(view->pendingImportance, 2);
    view->DeliverEvents(false);
    EXPECT_EQ(screen.events, (std::vector<int>{1, 26, 7}));
    EXPECT_EQ(view->eventHold, 299);
    view->DeliverEvents(true);
    EXPECT_EQ(view->pendingImportance, 0);
    EXPECT_EQ(view->eventHold, 0);

    // Nothing is queued while a stoppage is pending or a replay runs.
    view->stoppage = 3;
    view->PostEvent(21, f, 0);
    view->stoppage = 0;
    g_replaying = 1;
    view->PostEvent(21, f, 0);
    g_replaying = 0;
    EXPECT_EQ(view->events.count, 0);
}

// The match screen's possession is side 0's share of the possession ticks,
// cut down to a whole percent (the report rounds its own figure, made of the
// players' whole minutes on the ball, so the two may differ by a point or two).
TEST_F(MatchTick, TheMatchScreensPossessionIsTheTicksShareCutDown) {
    Load(3);
    const struct {
        int32_t home, away;
        int shown;
    } cases[] = {{476, 524, 47}, {0, 0, 50}, {2, 1, 66}, {1, 0, 100}, {0, 5, 0}, {1999, 1, 99}};
    for (const auto& c : cases) {
        view->teams[0].possessionCount = c.home;
        view->teams[1].possessionCount = c.away;
        view->PostClock();
        EXPECT_EQ(screen.possession, c.shown) << c.home << " " << c.away;
    }
}

// A card and a goal are booked at the minute the clock shows as their lines
// are told, stoppage time of the earlier periods included: the report and
// the highlights screen give them the same minute.
TEST_F(MatchTick, CardsAndGoalsAreBookedAtTheMinuteTheirLinesShow) {
    Load(2);
    BallInPlay();
    const int32_t T = view->ticksPerHalf, minute = T / 45;
    struct Case {
        int period;
        int32_t before, in;  // ticks of the earlier periods, of this one
        int clock;
    } cases[] = {
        {0, 0, minute * 20 + minute / 2, 20},                       // 20:30
        {0, 0, minute / 3, 0},                                      // the first minute
        {1, T + minute * 3 / 2, minute * 20 + minute / 2, 67},      // the first half ran 46:30
        {2, 2 * T + minute * 4, minute * 5 + 1, 99},                // 94:00 at the end of normal time
    };
    int slot = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        view->stoppage = view->stoppageHold = 0;
        view->playState = 0;
        view->period = c.period;
        view->previousTicks = c.before;
        view->periodTicks = c.in;
        EXPECT_EQ(view->MatchMinute(), c.clock);

        // A tackle from behind until the referee shows a yellow card.
        CMatchPlayer& t = *view->teams[0].bySlot[slot++];
        CMatchPlayer& v = *view->teams[1].bySlot[9];
        t.aggression = 100;
        v.quality = 100;
        SetMatchRandomSeed(77);
        for (int i = 0; i < 200 && !(view->foulFlags & 2); ++i) TackleOnce(*view, t, v, CVector(M / 10, 0, 0), 0);
        ASSERT_TRUE(view->foulFlags & 2);
        ASSERT_EQ(view->fouler, &t);
        ASSERT_TRUE(t.entry && t.entry->booked);
        view->stoppage = view->stoppageHold = 0;
        view->playState = 0;
        view->events.Free();
        screen.events.clear();
        screen.eventMinutes.clear();
        view->Whistle(5);
        view->DeliverEvents(true);
        ASSERT_EQ(screen.events, std::vector<int>{3});
        EXPECT_EQ(t.entry->bookedMinute, screen.eventMinutes[0]);
        EXPECT_EQ(t.entry->bookedMinute, c.clock);

        // A goal of the same moment.
        view->stoppage = view->stoppageHold = 0;
        view->playState = 0;
        view->fouler = nullptr;
        view->foulFlags = 0;
        screen.events.clear();
        screen.eventMinutes.clear();
        CMatchPlayer& scorer = *view->teams[0].bySlot[10];
        view->ball.ClearHolder();
        view->ball.SetHolder(&scorer);
        view->ball.ClearHolder();
        // Half a metre into the goal side 0 attacks, at rest: the next tick
        // finds the goal (a tick does not turn the clock's minute here).
        const int32_t inGoal = view->halfLength + M / 2;
        view->ball.position.Set(inGoal, 0, 0);
        if (!view->ball.InAttackedHalfOf(0)) view->ball.position.x = -inGoal;
        view->ball.velocity = CVector();
        const int goals = day->goals.count;
        view->Step();
        view->DeliverEvents(true);
        ASSERT_EQ(day->goals.count, goals + 1);
        ASSERT_EQ(screen.events, std::vector<int>{7});
        EXPECT_EQ(day->goals.data[goals].minute, screen.eventMinutes[0]);
        EXPECT_EQ(day->goals.data[goals].minute, c.clock);
    }
}

// A goal is the ball's last holder's: a shot that the keeper parries or a
// defender deflects into the net stays the shooter's goal; only a ball that
// a player of the defending side last held is an own goal.
TEST_F(MatchTick, TheScorerIsTheBallsLastHolderNotItsLastToucher) {
    Load(2);
    struct Case {
        const char* what;
        int holderSide, holderSlot;    // -1: nobody held the ball
        int toucherSide, toucherSlot;  // -1: nobody touched it after
        int scorerSide, scorerSlot;
        bool ownGoal;
    } cases[] = {
        {"a shot in", 0, 9, -1, 0, 0, 9, false},
        {"parried in by the keeper", 0, 9, 1, 0, 0, 9, false},
        {"deflected in by a defender", 0, 10, 1, 3, 0, 10, false},
        {"a defender's pass back in", 1, 3, -1, 0, 1, 3, true},
        {"a defender's pass back, touched in by a forward", 1, 3, 0, 9, 1, 3, true},
        {"only touched, never held", -1, 0, 1, 4, 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallInPlay();
        view->stoppage = view->stoppageHold = 0;
        view->foulFlags = 0;
        view->ball.lastPlayer = view->ball.lastTouch = nullptr;
        if (c.holderSide >= 0) {
            view->ball.SetHolder(view->teams[c.holderSide].bySlot[c.holderSlot]);
            view->ball.ClearHolder();
        }
        if (c.toucherSide >= 0) view->ball.Touch(view->teams[c.toucherSide].bySlot[c.toucherSlot]);
        // Into the goal that side 0 attacks, at rest.
        const int32_t inGoal = view->halfLength + M / 2;
        view->ball.position.Set(inGoal, 0, 0);
        if (!view->ball.InAttackedHalfOf(0)) view->ball.position.x = -inGoal;
        view->ball.velocity = CVector();
        screen.events.clear();
        view->events.Free();
        const int goals = day->goals.count;
        view->Step();
        view->DeliverEvents(true);
        ASSERT_EQ(day->goals.count, goals + 1);
        const CMatchPlayer& scorer = *view->teams[c.scorerSide].bySlot[c.scorerSlot];
        EXPECT_EQ(view->scorer, &scorer);
        EXPECT_EQ(day->goals.data[goals].playerId, scorer.playerId);
        EXPECT_EQ(day->goals.data[goals].teamId, day->teams[c.scorerSide].teamId);
        EXPECT_EQ(day->goals.data[goals].ownGoal != 0, c.ownGoal);
        EXPECT_EQ(screen.events, std::vector<int>{c.ownGoal ? 8 : 7});
        // Whoever scored, the goal counts for side 0.
        EXPECT_EQ(view->restartSide, 1);
    }
    EXPECT_EQ(day->GetHomeGoals(), 6);
    EXPECT_EQ(day->GetAwayGoals(), 0);
}

// The end of a period with the score level, by the tie's rules.
TEST_F(MatchTick, PeriodEndsLeadToExtraTimeThePenaltiesOrTheEnd) {
    struct Case {
        bool extraTime, penalties;
        int period;
        std::vector<int> events;
        int next;  // -1: over
    } cases[] = {
        {false, true, 1, {29, 31}, 4},
        {true, true, 1, {29}, 2},
        {true, false, 1, {29}, 2},
        {false, false, 1, {32}, -1},
        {true, true, 3, {31}, 4},
        {true, false, 3, {32}, -1},
        {true, true, 2, {30}, 3},
        {false, false, 0, {28}, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Load(3, c.extraTime, c.penalties);
        BallInPlay();
        view->kickOffSide = 1;
        view->period = c.period;
        const int32_t half = c.period >= 2 ? view->ticksPerHalf / 3 : view->ticksPerHalf;
        view->periodTicks = half - 1;
        view->events.Free();
        view->Step();
        EXPECT_EQ(view->stoppage, c.next < 0 ? 10 : 1) << c.period << " " << c.extraTime << c.penalties;
        EXPECT_EQ(EventCodes(), c.events) << c.period << " " << c.extraTime << c.penalties;
        if (c.next < 0) {
            EXPECT_TRUE(view->Over());
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return view->stoppageHold == 1; }, 2000));
        view->restartPending = 1;
        view->Step();
        EXPECT_EQ(view->period, c.next);
        EXPECT_EQ(view->periodTicks, 0);
        if (c.next == 4) {
            // Side 0 kicks first, whoever kicked off.
            EXPECT_EQ(view->restartSide, 0);
            EXPECT_EQ(view->playState, 7);
            EXPECT_EQ(view->ball.restartSpot.x, view->halfLength - 11 * M);
        }
        if (c.next == 2) {
            EXPECT_EQ(day->extraTimePlayed, 0);
        }
        if (c.next == 3) {
            EXPECT_EQ(day->extraTimePlayed, 1);
        }
    }
}

TEST_F(MatchTick, APeriodRunsOnWhileTheBallIsNearAGoal) {
    Load(3);
    BallInPlay({view->halfLength - 20 * M, 0, 0});
    CMatchPlayer& f = *view->teams[0].Figure(5);
    view->periodTicks = view->ticksPerHalf - 1;
    const int32_t ticks = f.playTicks;
    view->Step();  // the half's last tick counts to the players
    EXPECT_EQ(f.playTicks, ticks + 1);
    view->Step();
    EXPECT_EQ(view->stoppage, 0);  // 20 m from a goal line
    // The added time makes nobody minutes: the club's match is 90 of them.
    EXPECT_EQ(f.playTicks, ticks + 1);
    view->periodTicks = view->ticksPerHalf + view->ticksPerHalf / 9;
    view->Step();
    EXPECT_EQ(view->stoppage, 1);  // the added time has run out
}

// Whole matches of each kind: a club's match counts 90 minutes, or 120 after
// extra time, however long the referee plays on; nobody plays more than that
// and those who play throughout play just that.
TEST_F(MatchTick, NoPlayerPlaysMoreMinutesThanHisClub) {
    struct Case {
        bool extraTime, penalties;
        uint32_t seed;
    } cases[] = {
        {false, false, 3}, {true, true, 5}, {false, true, 6},  // straight to penalties when level
    };
    int throughout = 0;
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Load(3, c.extraTime, c.penalties, c.seed);
        for (int guard = 0; guard < 400000 && !view->Over(); ++guard) view->Run();
        ASSERT_TRUE(view->Over()) << c.seed;
        const int32_t club = day->extraTimePlayed ? 120 : 90;
        for (const CMatchDayTeam& t : day->teams)
            for (const CMatchDayPlayer& e : t.players) {
                if (!e.Filled()) continue;
                EXPECT_LE(e.stats.minutesPlayed, club) << "seed " << c.seed << ", player " << e.playerId;
                throughout += e.stats.minutesPlayed == club;
            }
    }
    EXPECT_GT(throughout, 0);
}

TEST_F(MatchTick, ShootoutKicksAreCountedUntilOneSideWins) {
    Load(3, false, true);
    BallInPlay();
    view->period = 4;
    view->restartSide = 0;
    // A kick left at rest has failed.
    view->Step();
    EXPECT_EQ(view->stoppage, 3);
    EXPECT_EQ(view->shootoutKicks, 1);
    EXPECT_EQ(view->shootoutResults[0], 0);
    EXPECT_EQ(view->restartSide, 1);
    EXPECT_EQ(view->holdForCaption, 1);
    // Side 1 scores at the goal side 0 defends; three more kicks decide it
    // when side 0 keeps missing.
    for (int k = 0; k < 5 && !view->Over(); ++k) {
        view->stoppage = view->stoppageHold = 0;
        view->playState = 0;
        const int side = view->restartSide;
        if (side == 1) {
            view->ball.position.Set(-view->halfLength - M / 2, 0, M);
            view->ball.velocity.Set(-M / 4, 0, 0);
            view->ball.lastPlayer = view->teams[1].Figure(9);
        } else {
            view->ball.position = CVector();
            view->ball.velocity = CVector();
        }
        view->Step();
        // Each scored kick tells its goal, except the deciding one: the
        // final whistle follows it instead.
        const std::vector<int> codes = EventCodes();
        const long goals = std::count(codes.begin(), codes.end(), 7);
        EXPECT_EQ(goals, std::min(view->teams[1].shootoutGoals, 2)) << k;
    }
    EXPECT_TRUE(view->Over());
    EXPECT_EQ(EventCodes().back(), 32);
    EXPECT_EQ(view->teams[1].shootoutGoals, 3);
    EXPECT_EQ(view->shootoutKicks, 6);
    EXPECT_EQ(day->shootoutHeld, 1);
    EXPECT_EQ(day->GetAwayShootoutGoals(), 3);
}

TEST_F(MatchTick, AHumanSidesPenaltyWaitsForItsTakerToBeChosen) {
    Load(4);
    Window().userAtControls = true;
    BallInPlay();
    CMatchTeam& side = view->teams[0];
    side.Figure(side.figureCount - 1)->shootoutOrder = 3;  // already chosen: skipped
    side.userPicksTaker = 1;
    view->playState = view->lastRestartKind = 7;
    view->restartSide = 0;
    view->Step();
    EXPECT_EQ(view->choosingTaker, 1);
    EXPECT_EQ(view->takerIndex, side.figureCount - 2);
    EXPECT_EQ(view->restartTaker, side.Figure(side.figureCount - 2));
    // No step runs while the choice is open; the controller's confirm ends
    // it, its release closes the list, and play goes on.
    const int64_t steps = view->steps;
    view->openingTimer = 0;
    for (int f = 0; f < 3; ++f) {
        Window().now += 16;
        view->OnTick();
    }
    EXPECT_EQ(view->choosingTaker, 1);
    EXPECT_EQ(view->steps, steps);
    view->inputDevices[0]->SetAction(5, 1, Window().now, 0);
    Window().now += 16;
    view->OnTick();
    EXPECT_EQ(side.userPicksTaker, 0);
    EXPECT_EQ(view->choosingTaker, 1);
    view->inputDevices[0]->SetAction(5, 0, Window().now, 0);
    Window().now += 16;
    view->OnTick();
    EXPECT_EQ(view->choosingTaker, 0);
    EXPECT_EQ(side.userPicksTaker, 0);
    Window().now += 16;
    view->OnTick();
    EXPECT_GT(view->steps, steps);
}

TEST_F(MatchTick, HighlightsRunOneStepWhenNothingStops) {
    Load(2);
    BallInPlay();
    const int64_t before = view->steps;
    EXPECT_TRUE(view->Run());
    EXPECT_EQ(view->steps - before, 1);
}

TEST_F(MatchTick, AHighlightsPassEndsASecondAfterPlayComesBackToMidfield) {
    Load(2);
    BallInPlay({M, 0, 0});
    view->holdForCaption = 0;
    const int64_t frames = Window().frames;
    view->RunModalPass();
    // The opening caption's second, then the second's countdown.
    const int64_t n = Window().frames - frames;
    EXPECT_GE(n, 120);
    EXPECT_LE(n, 130);
    EXPECT_EQ(view->endCode, 0);
    EXPECT_EQ(view->stoppage, 0);
}

// A loose ball lying still in play, each side's nearest figure standing near
// it, facing it, where a chase along the still ball's heading of 0 (the
// foot of his perpendicular on that line) would have left him: each runs to
// the ball itself, and it is played within a few seconds. So is a ball that
// came to rest under two figures' feet, just behind them.
TEST_F(MatchTick, ABallAtRestIsPlayedWithinAFewSeconds) {
    struct Case {
        const char* what;
        double x, y;             // the ball
        double dx0, dy0, dx1, dy1;  // side 0's and side 1's figure from it
        bool facingAway = false;    // else facing the ball
    } cases[] = {
        {"a metre either side along x", 10, 5, -1.0, 0, 1.0, 0},
        {"both on the same side", -20, -12, 1.1, 0, 0.9, 0.02},
        {"seven metres off", 0, 20, -7, 0, 6.5, 0},
        {"beside it across the pitch", 30, 0, 0, -2, 0, 3},
        {"diagonally", -5, 8, 2, 3, -3, -2},
        {"under their feet, behind them", 12, -3, 0.019, -0.001, -0.008, 0.001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Load(3);
        const CVector spot(int32_t(c.x * M), int32_t(c.y * M), 0);
        BallInPlay(spot);
        CMatchBall& b = view->ball;
        b.passReceiver = nullptr;
        b.timerA = b.timerB = 0;
        const double offsets[2][2] = {{c.dx0, c.dy0}, {c.dx1, c.dy1}};
        CMatchPlayer* chasers[2] = {};
        for (int s = 0; s < 2; ++s) {
            CMatchPlayer& f = *view->teams[size_t(s)].Figure(6);
            ASSERT_TRUE(f.outfield);
            f.moveTicks = 0;
            f.position = spot + CVector(int32_t(offsets[s][0] * M), int32_t(offsets[s][1] * M), 0);
            f.heading = int16_t(FixedAngle(spot.x - f.position.x, spot.y - f.position.y) + (c.facingAway ? 0x8000 : 0));
            f.currentSpeed = f.speedSet = 0;
            f.SetAnimation(anim::PARADOS);
            chasers[s] = &f;
        }
        // The rest stand off the pitch, out of play: nobody else comes.
        const bool played = StepUntil([&] { return b.holder != nullptr; }, 3 * 1000 / 16);
        auto at = [](const CVector& p) { return std::to_string(p.x / double(M)) + ", " + std::to_string(p.y / double(M)); };
        EXPECT_TRUE(played) << "the ball still at " << at(b.position) << "; the chasers at " << at(chasers[0]->position)
                            << " and " << at(chasers[1]->position);
        if (played) {
            EXPECT_TRUE(b.holder == chasers[0] || b.holder == chasers[1]);
        }
        EXPECT_EQ(view->playState, kPlayOn);
    }
}

}  // namespace
