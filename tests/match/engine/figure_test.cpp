// Pitch figures: construction from the match-day entry, the animation table
// and its stepping, the set-piece run-up, keyframes and statistics.
#include <cstring>

#include "figure_fixture.h"
#include "toolkit/surface.h"

namespace {

// The tests fill the entries in day first and then call InitTeams, because the figures take their
// ratings, colours and photo from those entries when they are built.
class Figures : public FigureFixture {};

// The player id is padded with zeros to five digits after "J96", so 7 gives J9600007 and 65535
// gives J9665535.
TEST_F(Figures, PhotoFileNamesKeepTheLastFiveDigits) {
    EXPECT_EQ(CMatchPlayer::PhotoPath(7), "DBDat\\MiniFoto\\J9600007.BMP");
    EXPECT_EQ(CMatchPlayer::PhotoPath(123), "DBDat\\MiniFoto\\J9600123.BMP");
    EXPECT_EQ(CMatchPlayer::PhotoPath(65535), "DBDat\\MiniFoto\\J9665535.BMP");

    // A photo that exists is loaded in match colours; a missing one is no error.
    CSurface photo;
    ASSERT_TRUE(photo.Create(4, 4, kFormat8));
    std::memset(photo.pixels, 200, size_t(photo.pitch) * 4);
    ASSERT_TRUE(photo.SaveBmp("DBDat\\MiniFoto\\J9600007.BMP"));
    // The bitmap has just been written, so cached directory listings are dropped before InitTeams
    // looks for it.
    plat::ClearDirCache();
    day->teams[0].players[3].playerId = 7;
    day->teams[0].players[4].playerId = 9999;
    InitTeams();
    const CSurface& shown = Fig(0, 3).photo;
    ASSERT_NE(shown.pixels, nullptr);
    CSurface raw;
    ASSERT_TRUE(raw.LoadImage("DBDat\\MiniFoto\\J9600007.BMP"));
    // The file is loaded a second time without conversion, so the expected value is the raw
    // palette index put through the view's toMatch table.
    EXPECT_EQ(shown.pixels[0], view->toMatch[raw.pixels[0]]);
    EXPECT_EQ(Fig(0, 4).photo.pixels, nullptr);
}

TEST_F(Figures, RatingsSpeedsAndEnergyComeFromTheEntry) {
    CMatchDayPlayer& keeper = day->teams[0].players[0];
    keeper.speed = 40;
    keeper.handling = 70;
    CMatchDayPlayer& back = day->teams[0].players[1];
    back.speed = 100;
    back.stamina = 90;
    back.aggression = 50;
    back.energy = 80;
    back.roleCode = 1;  // a keeper's role outfield plays as a right back
    back.shirtNumber = 0;
    day->teams[0].players[2].shirtNumber = 75;
    day->teams[0].tacticSettings[6] = 0;  // tackling: aggression x 0.6
    InitTeams();

    const CMatchPlayer& k = Fig(0, 0);
    EXPECT_EQ(k.speed, 80);
    EXPECT_EQ(k.passing, 100);
    // Handling is averaged with a fixed 200 over three: (70 + 200) / 3 = 90. The same formula
    // gives an outfield rating of 59 the value 86.
    EXPECT_EQ(k.handling, (70 + 200) / 3);
    EXPECT_EQ(k.role, 1);
    EXPECT_EQ(k.animation, anim::PORPARADO);
    // Each side has two remap pages, outfield first and keeper second: 0 and 1 for team 0, 2 and 3
    // for team 1.
    EXPECT_EQ(k.kitRemap, view->remapPages[1]);
    EXPECT_FALSE(k.outfield);

    const CMatchPlayer& b = Fig(0, 1);
    EXPECT_EQ(b.role, 2);
    EXPECT_EQ(b.shirtNumber, 1);
    // Shirt numbers are held within 1 to 60: the 0 entered for slot 1 became 1, and the 75 entered
    // here became 60.
    EXPECT_EQ(Fig(0, 2).shirtNumber, 60);
    EXPECT_EQ(b.aggression, 30);
    // Speeds are 16.16 fixed-point metres per tick, so a speed rating of 100 gives 4915, about
    // 0.075 m.
    EXPECT_EQ(b.baseSpeed, 4915);
    EXPECT_EQ(b.energySpeed, 3167);
    // A figure counts energy in 140ths of an entry point, which lets it drain in small steps;
    // WriteStatistics divides it back.
    EXPECT_EQ(b.energy, 80 * 140);
    EXPECT_EQ(b.energyMax, 80 * 140);
    EXPECT_EQ(b.energyDrain, 120 - 30);
    EXPECT_EQ(b.frame, 1);  // strides start apart
    EXPECT_EQ(b.kitRemap, view->remapPages[0]);
    EXPECT_EQ(b.ownGoalX, -view->halfLength);
    EXPECT_EQ(Fig(1, 1).ownGoalX, view->halfLength);
    EXPECT_EQ(Fig(1, 1).kitRemap, view->remapPages[2]);
    EXPECT_EQ(Fig(1, 0).kitRemap, view->remapPages[3]);
    EXPECT_STREQ(b.name, "Player 2");
    EXPECT_EQ(b.index, 1);
}

// Quality and shooting gain 20 points at 7200 ticks per half and 15 at 14400, while handling and
// passing stay as they are. The away cut truncates: 60 becomes 57, 59 becomes 56 and the derived
// handling of 86 becomes 81. In period 4, the shoot-out, the handling expected is 79 instead of
// 86.
TEST_F(Figures, ShortMatchesRaiseRatingsAndAwaySidesLoseFivePercent) {
    struct Case {
        int32_t ticks, atHome, period;
        int quality, shooting, handling, passing;
    };
    // Entry: quality 60, shooting 59, handling 59, passing 59 (slot 9).
    for (const Case c : {Case{36000, 1, 0, 60, 59, 86, 59}, Case{7200, 1, 0, 80, 79, 86, 59},
                         Case{14400, 1, 0, 75, 74, 86, 59}, Case{36000, 0, 0, 57, 56, 81, 56},
                         Case{36000, 1, 4, 60, 59, 79, 59}}) {
        view->ticksPerHalf = c.ticks;
        view->period = c.period;
        day->teams[0].atHome = c.atHome;
        InitTeams();
        const CMatchPlayer& f = Fig(0, 9);
        EXPECT_EQ(f.quality, c.quality) << c.ticks << " " << c.atHome;
        EXPECT_EQ(f.shooting, c.shooting) << c.ticks;
        EXPECT_EQ(f.handling, c.handling) << c.period;
        EXPECT_EQ(f.passing, c.passing);
        // Speeds come from the speed before the raise.
        EXPECT_EQ(f.baseSpeed, (4915 * 60 / 100 + 4915) / 2);
    }
}

// Hair 2 is the bald head. Its hair shades start inside the skin ramp, at skin0 + 4 (76 for skin
// 1), its colour index is 5 + skin, and the skin ramp stops at skin0 + 5, so shades 6 and 7 are
// equal. Other hair uses its code less one as the index. Codes outside the range, such as 0/0 and
// 9/40, come out like skin 1 with hair 1.
TEST_F(Figures, SkinAndHairShadesAndTheBaldHead) {
    struct Case {
        int skin, hair;
        uint8_t skin0, skin6, hair0;
        int hairColour;
    };
    for (const Case c : {Case{1, 1, 72, 78, 238, 0}, Case{2, 3, 88, 94, 101, 2}, Case{3, 6, 80, 86, 234, 5},
                         Case{1, 2, 72, 77, 76, 6}, Case{3, 2, 80, 85, 84, 8},
                         Case{0, 0, 72, 78, 238, 0}, Case{9, 40, 72, 78, 238, 0}}) {
        day->teams[0].players[5].skinColour = c.skin;
        day->teams[0].players[5].hairColour = c.hair;
        InitTeams();
        const CMatchPlayer& f = Fig(0, 5);
        EXPECT_EQ(f.skinShades[0], c.skin0) << c.skin << "/" << c.hair;
        EXPECT_EQ(f.skinShades[6], c.skin6) << c.skin << "/" << c.hair;
        EXPECT_EQ(f.skinShades[7], c.skin6 + (c.hair == 2 ? 0 : 1));
        EXPECT_EQ(f.hairShades[0], c.hair0) << c.skin << "/" << c.hair;
        EXPECT_EQ(f.hairColour, c.hairColour);
        EXPECT_TRUE(f.hasSkin);
    }
}

// The patch is 16 bytes wide and 8 rows high: columns 0 to 7 are the front, copied from the kit,
// and columns 8 to 15 carry the 8 x 8 number glyph.
TEST_F(Figures, ShirtNumbersAreStampedWithAnOutline) {
    InitTeams();
    const CMatchTeam& t = Team(0);
    for (int slot : {3, 9}) {
        const CMatchPlayer& f = Fig(0, slot);
        uint8_t glyph[64];
        ASSERT_TRUE(view->ShirtNumberGlyph(f.shirtNumber, glyph));
        uint8_t expect[128];
        std::memcpy(expect, t.kit, 128);
        // The outline goes down before the digits, so that where strokes lie side by side the
        // number colour ends on top. Only glyph pixels in rows and columns 1 to 6 cast an outline,
        // which keeps all four neighbours inside the 8 x 8 half; a pixel in column 0 would
        // otherwise spill onto the front.
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 6; ++c)
                if (glyph[r * 8 + c]) {
                    expect[r * 16 + 8 + c - 1] = expect[r * 16 + 8 + c + 1] = t.shirtColour;
                    expect[(r - 1) * 16 + 8 + c] = expect[(r + 1) * 16 + 8 + c] = t.shirtColour;
                }
        int set = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (glyph[r * 8 + c]) {
                    expect[r * 16 + 8 + c] = t.numberColour;
                    ++set;
                }
        // An empty glyph would leave the expected patch equal to the plain kit and let the
        // comparison pass without testing a number.
        EXPECT_GT(set, 6);
        EXPECT_EQ(0, std::memcmp(f.numberPatch, expect, 128)) << slot;
        // The front half is the kit's own.
        for (int r = 0; r < 8; ++r) EXPECT_EQ(0, std::memcmp(f.numberPatch + r * 16, t.kit + r * 16, 8));
    }
}

TEST_F(Figures, AnimationStartsAreRunningSumsAndThePassBorrowsTheKick) {
    InitTeams();
    int32_t start = 0;
    for (int i = 0; i < anim::kCount; ++i) {
        const CAnimationInfo& a = AnimationInfo(i);
        // This row shares the pictures of PORCHUT, so it takes that row's start and adds nothing
        // to the running sum.
        if (i == anim::PORPASE) {
            EXPECT_EQ(a.frames, 12);
            EXPECT_EQ(a.views, 8);
            EXPECT_EQ(a.start, AnimationInfo(anim::PORCHUT).start);
            continue;
        }
        // The start of SACAR is left unchecked, since its row is rewritten to mirror other
        // animations during the run-up.
        if (i != anim::SACAR) {
            EXPECT_EQ(a.start, start) << a.name;
        }
        if (a.views > 0) start += a.frames * a.views;
    }
    EXPECT_STREQ(AnimationInfo(anim::LINJUEGO).name, "LINJUEGO");
    // Starts are running sums, so these two can agree only because the rows from one to the other
    // add nothing to the sum.
    EXPECT_EQ(AnimationInfo(anim::VOLEAD).start, AnimationInfo(anim::VOLEAI).start);
}

// Every one of the 73 rows plays its frames, one every four ticks, and then
// loops or enters the state its row names.
TEST_F(Figures, EveryAnimationRunsItsFramesAndEndsAsItsRowSays) {
    InitTeams();
    CMatchPlayer& f = Fig(0, 9);
    for (int i = 0; i < anim::kCount; ++i) {
        if (i == anim::SACAR) continue;  // the run-up, below
        const CAnimationInfo a = AnimationInfo(i);
        f.animation = i;
        f.frame = f.framePhase = 0;
        // A running timer would hold the frame and a negative speed would step it backwards, so
        // both are cleared to let the frames advance at the plain rate.
        f.actionTimer = 0;
        f.currentSpeed = 0;
        f.heading = 0x1000;
        for (int n = 1; n < a.frames; ++n) {
            for (int k = 0; k < 4; ++k) f.Animate();
            ASSERT_EQ(f.animation, i) << a.name << " frame " << n;
            ASSERT_EQ(f.frame, n) << a.name;
        }
        for (int k = 0; k < 4; ++k) f.Animate();
        // The one row that does not enter its next state at frame 0: it gets up from frame 5 and
        // turns by 0xC000, three quarters of a circle. From 0x1000 that is 0xD000, or -0x3000 as a
        // signed heading.
        if (i == anim::CHILENA) {
            EXPECT_EQ(f.animation, anim::LEVANTA);
            EXPECT_EQ(f.frame, 5);
            EXPECT_EQ(f.heading, int16_t(0x1000 + 0xC000 - 0x10000));
            continue;
        }
        EXPECT_EQ(f.animation, a.next) << a.name;
        EXPECT_EQ(f.frame, 0) << a.name;
        EXPECT_EQ(f.heading, 0x1000) << a.name;
    }
}

TEST_F(Figures, LoopsKeepTheirStrideTimersHoldAndWalkingBackStepsBackwards) {
    InitTeams();
    CMatchPlayer& f = Fig(0, 9);
    f.SetAnimation(anim::CORREN);
    f.frame = 7;
    f.framePhase = 2;
    // Going from one locomotion loop to another keeps frame and phase so the legs do not jump; an
    // action such as PASE starts from its first frame.
    f.SetAnimation(anim::ANDAN);
    EXPECT_EQ(f.frame, 7);
    EXPECT_EQ(f.framePhase, 2);
    f.SetAnimation(anim::PASE);
    EXPECT_EQ(f.frame, 0);
    EXPECT_EQ(f.framePhase, 0);

    f.SetAnimation(anim::CAIDA);
    f.frame = 3;
    f.framePhase = 1;
    f.actionTimer = 10;
    // The phase keeps counting while the timer holds the frame: from 1, ten ticks bring it to 11,
    // which is 3 modulo 4. It passes 0 twice on the way without moving the frame.
    for (int i = 0; i < 10; ++i) f.Animate();
    EXPECT_EQ(f.frame, 3);
    EXPECT_EQ(f.actionTimer, 0);
    f.Animate();  // phase comes round to 0 now: the next frame
    EXPECT_EQ(f.frame, 4);

    f.SetAnimation(anim::ANDAN);
    f.frame = 0;
    f.framePhase = 3;
    f.currentSpeed = -1000;
    f.Animate();
    // Stepping back from frame 0 wraps to the last frame of the walking loop.
    EXPECT_EQ(f.frame, 13);
}

// The taker of a corner waits, walks back 3 m, runs up and strikes.
TEST_F(Figures, TheSetPieceRunUpWalksBackRunsUpAndShoots) {
    InitTeams();
    struct Case {
        int kind, zone;
        int event;
        int whistles;
    };
    // Kind 4 is a corner, 5 a free kick and 7 a penalty. The whistle depends on the zone as well
    // as the kind: the free kick in zone 2 gets one, the same kick in zone 0 does not.
    for (const Case c : {Case{4, 0, 13, 0}, Case{5, 2, 2, 1}, Case{5, 0, 2, 0}, Case{7, 0, 10, 1}}) {
        // Cues and events pile up over the cases, so they are emptied here for the counts below to
        // cover one restart.
        cues.log.clear();
        view->events.Free();
        view->stoppage = 0;
        const CVector spot = c.kind == 7 ? Metres(41.5, 0) : c.kind == 4 ? Metres(52.5, -34) : Metres(30, 10);
        Restart(c.kind, 0, spot, c.zone);
        CMatchPlayer& t = *view->restartTaker;
        ASSERT_EQ(t.animation, anim::SACAR);
        EXPECT_EQ(t.actionTimer, 180);
        EXPECT_EQ(view->ball.holder, &t);
        // The run-up stays in the single state SACAR, and its table row takes the frame count of
        // whichever animation is being shown: standing, walking, standing again, then running. The
        // row is shared table data, not part of the figure.
        EXPECT_EQ(AnimationInfo(anim::SACAR).frames, AnimationInfo(anim::PARADOS).frames);
        const CVector start = t.position;
        const int16_t heading = t.heading;
        auto tick = [&] {
            t.Animate();
            t.StepScriptedMove();
        };
        // The timer of 180 runs out on the 180th tick, so after 179 the restart is still pending
        // and the taker has not moved.
        for (int i = 0; i < 179; ++i) tick();
        EXPECT_EQ(view->playState, c.kind);
        EXPECT_EQ(t.position, start);
        tick();  // the wait is over
        EXPECT_EQ(view->playState, 1);
        ASSERT_EQ(view->events.count, 1);
        EXPECT_EQ(view->events[0].code, c.event);
        EXPECT_EQ(cues.Count("SILBATO"), c.whistles);
        EXPECT_EQ(AnimationInfo(anim::SACAR).frames, AnimationInfo(anim::ANDAN).frames);
        // Counted from the end of the wait, the taker has walked back and stands by tick 80, is
        // running by tick 100 and strikes on tick 120.
        for (int i = 0; i < 80; ++i) tick();
        EXPECT_EQ(AnimationInfo(anim::SACAR).frames, AnimationInfo(anim::PARADOS).frames);
        for (int i = 0; i < 20; ++i) tick();
        // Walked back 3 m along the heading, still facing the ball.
        EXPECT_NEAR(Metres(HorizontalDistance(start, t.position)), 3.0, 0.01);
        EXPECT_EQ(t.heading, heading);
        EXPECT_EQ(AnimationInfo(anim::SACAR).frames, AnimationInfo(anim::CORREN).frames);
        EXPECT_NEAR(Metres(t.velocity.Length()), 0.075, 0.001);
        for (int i = 0; i < 19; ++i) tick();
        EXPECT_EQ(t.animation, anim::SACAR);
        tick();
        EXPECT_EQ(t.animation, anim::TIRO);
        EXPECT_EQ(t.actionTimer, 0);
        EXPECT_NEAR(Metres(HorizontalDistance(t.position, t.targetPoint)), 54.0, 0.1);
        EXPECT_EQ(t.moveTicks, 12);
    }
}

TEST_F(Figures, StatisticsCarryTheTicksBelowAWholeMinute) {
    // A half stands for 45 minutes, so 7200 ticks make 160 ticks a minute. The 500 play ticks
    // below give 3 minutes with 20 left over, and the 100 ball ticks give none and stay whole.
    view->ticksPerHalf = 7200;
    InitTeams();
    CMatchPlayer& f = Fig(0, 9);
    CMatchDayPlayer& e = day->teams[0].players[9];
    day->AddGoal(0, 10, 0, 1, e.playerId);
    day->AddGoal(0, 20, 1, 1, e.playerId);  // own goal
    day->AddGoal(4, 0, 0, 1, e.playerId);   // shoot-out
    day->AddGoal(1, 5, 0, 1, e.playerId);
    f.ballTicks = 100;
    f.playTicks = 500;
    f.energy = 9870;
    f.WriteStatistics();
    EXPECT_EQ(e.stats.minutesOnBall, 0);
    EXPECT_EQ(e.stats.minutesPlayed, 3);
    EXPECT_EQ(f.ballTicks, 100);
    EXPECT_EQ(f.playTicks, 20);
    // Of the four goals entered, the own goal and the shoot-out goal do not count.
    EXPECT_EQ(e.stats.goals, 2);
    // 9870 / 140 is 70.5, and the entry gets the whole part.
    EXPECT_EQ(e.energy, 70);
    // The next figure of this player takes the remainders over.
    Team(0).BuildFigures();
    EXPECT_EQ(Fig(0, 9).ballTicks, 100);
    EXPECT_EQ(Fig(0, 9).playTicks, 20);
    // The carried remainder is marked as used once a figure has taken it, so a later build cannot
    // add it again.
    EXPECT_EQ(Team(0).carriedCounters[9].playerId, -1);
    EXPECT_EQ(Fig(0, 8).playTicks, 0);

    // Nothing is written while a replay is shown, nor minutes in the shoot-out.
    g_replaying = 1;
    // These ticks are worth 45 minutes, so a write that slipped through would show as 48 instead
    // of 3.
    Fig(0, 9).playTicks = 7200;
    Fig(0, 9).WriteStatistics();
    EXPECT_EQ(e.stats.minutesPlayed, 3);
    // Replaying is switched off again so that the shoot-out alone has to hold the minutes back.
    g_replaying = 0;
    view->period = 4;
    Fig(0, 9).WriteStatistics();
    EXPECT_EQ(e.stats.minutesPlayed, 3);
}

TEST_F(Figures, KeyframesStoreTheReplayedBlockAndTakeItBack) {
    InitTeams();
    CMatchPlayer& f = Fig(0, 6);
    f.animation = anim::CORREN;
    f.currentSpeed = 5000;
    // An element from the middle of the array shows that the bearings belong to the stored block,
    // not just the plain fields.
    f.bearings[3] = 77;
    f.RecordTick();  // keyframe tick 0
    ASSERT_EQ(f.history.count, 1);
    g_replayFreeze = 5;
    f.currentSpeed = 1;
    f.RecordTick();  // not a keyframe tick
    EXPECT_EQ(f.history.count, 1);
    g_replayFreeze = 0;
    // With this flag set, the same RecordTick call reads the keyframe back instead of storing one.
    // The fields were changed after recording, so the old values can only come from the history.
    g_replaying = 1;
    g_replayTick = 0;
    f.animation = 0;
    f.bearings[3] = 0;
    f.RecordTick();
    EXPECT_EQ(f.animation, anim::CORREN);
    EXPECT_EQ(f.currentSpeed, 5000);
    EXPECT_EQ(f.bearings[3], 77);
}

}  // namespace
