// The cup draw: which rounds show a draw, the layout of each tie count, the
// drum, ball and hand on the 100 ms timer, FINISH and CONTINUE, the groups.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "../common/demo_game.h"
#include "../common/dialog_script.h"
#include "competitions/competition.h"
#include "game/seams.h"
#include "match/match_record.h"
#include "platform/rand.h"
#include "screens/cups/draw_screen.h"
#include "screens/cups/register_draw.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "world/countries.h"

namespace {

// Puts made-up rounds on the draw screen and drives its animation by calling the timer by hand, so
// that drum, ball, hand and boxes can be checked after an exact number of passes. Setting up
// collects computer clubs, ties are built from them, and the opened screen then works from
// pointers into those records, which must therefore stay in place while it reads them. The first
// timer call after opening only arms the animation, so counted passes begin with the second. The
// random generator is seeded so that the delays repeat from run to run.
class CupDraw : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        SetLanguage(1);
        if (g_countries.GetCount() == 0) g_countries.Load();
        RegisterDrawScreens();
        LoadPalette("MANAGER");
        plat::SRand(1);
        for (int c = 0; c < 4; ++c) {
            CCompetition* comp = g_competitions[c];
            for (int g = 0; comp && g < comp->GetNumGroups(); ++g)
                for (int i = 0; i < comp->GetNumTeamsInGroup(g); ++i) {
                    const uint16_t id = uint16_t(comp->GetTeamInGroup(g, i));
                    // The human club is kept out of the pool, so it plays only in the tie where a
                    // test puts it.
                    if (id != kHumanClub) others.push_back(id);
                }
        }
        // The largest round tested has 32 ties, which take clubs 0 to 63 of the pool.
        ASSERT_GE(others.size(), 64u);
    }
    void TearDown() override {
        // The screen goes first, before the seams are put back and the demo game is taken down.
        screen.reset();
        InstallSeams();
        DemoGameTest::TearDown();
    }
    // n ties of computer clubs; the human club plays at home in tie humanTie (-1 none).
    void MakeTies(int n, int humanTie, bool secondLegs = true) {
        // Filling the vectors anew may move the records, so a screen opened on the old ones must
        // not be used after this.
        first.assign(size_t(n), CMatch());
        second.assign(size_t(n), CMatch());
        for (int i = 0; i < n; ++i) {
            // Tie i takes clubs 2i and 2i + 1 of the pool, so tie 3 has clubs 6 and 7 and no club
            // is drawn twice. The human club takes the place of the home one.
            first[size_t(i)].homeTeamId = i == humanTie ? uint16_t(kHumanClub) : others[size_t(2 * i)];
            first[size_t(i)].awayTeamId = others[size_t(2 * i + 1)];
            first[size_t(i)].venueTeamId = first[size_t(i)].homeTeamId;
            // The second match swaps the sides, and its venue follows the new home club.
            second[size_t(i)].homeTeamId = first[size_t(i)].awayTeamId;
            second[size_t(i)].awayTeamId = first[size_t(i)].homeTeamId;
            second[size_t(i)].venueTeamId = second[size_t(i)].homeTeamId;
        }
        hasSecond = secondLegs;
    }
    int Open(int single = 0, const int16_t* teams = nullptr, int count = 0) {
        screen = std::make_unique<CCupDrawScreen>();
        // The screen is told the number of clubs, not ties: 8 ties give 16. For a group draw the
        // team list is passed and both match pointers are null.
        const int n = teams ? count : int(first.size()) * 2;
        return screen->Run(g_displayWnd, 4, n, teams ? nullptr : first.data(),
                           teams || !hasSecond ? nullptr : second.data(), teams, single);
    }
    // One timer call of p periods (the first call after Run only arms it).
    void Tick(int p = 1) { screen->OnTimer(CCupDrawScreen::kTimerId, p); }
    void RunToEnd() {
        // The draw is over only when all ties are placed and the drum is gone, which frame -2
        // stands for. The limit keeps a stuck animation from running for ever.
        for (int i = 0; i < 100000 && !(screen->Complete() && screen->drumFrame == -2); ++i) Tick();
    }
    std::vector<uint16_t> others;
    std::vector<CMatch> first, second;
    bool hasSecond = true;
    std::unique_ptr<CCupDrawScreen> screen;
};

}  // namespace

// Run returns 0 and creates no window when no human club takes part, so the caller can pass over
// the draw.
TEST_F(CupDraw, ARoundWithoutAHumanClubBuildsNothing) {
    MakeTies(8, -1);
    EXPECT_EQ(Open(), 0);
    EXPECT_FALSE(screen->IsAlive());
    EXPECT_FALSE(screen->finishButton.IsAlive());
    // A club without a record is not human either.
    first[0].homeTeamId = 0;
    first[1].awayTeamId = 60000;
    EXPECT_EQ(Open(), 0);
}

TEST_F(CupDraw, FinishAndContinueAreTextButtons) {
    MakeTies(8, 3);
    ASSERT_EQ(Open(), 1);
    for (auto [id, caption] : {std::pair{982, "FINISH"}, std::pair{918, "CONTINUE"}}) {
        // The checked cast makes sure of the control's class as well as its id, since a button of
        // another kind under the same id would give null.
        auto* button = dynamic_cast<CTextButtonWnd*>(screen->FindChildById(id));
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_STREQ(button->Caption(), caption);
    }
}

// Rounds of 16, 8, 4 and 2 ties get a box for each tie; other sizes get a list, which has 23 rows
// at most and scrolls beyond that.
TEST_F(CupDraw, EachTieCountHasItsLayout) {
    struct Case {
        int ties;
        bool boxes;
        int rows;
        int listHeight;
        bool scrollBar;
    };
    // The list is 16 pixels a row and 1 more: 10 rows give 161, 23 give 369 and a single one 17.
    for (const Case& c : {Case{16, true, 0, 0, false}, Case{8, true, 0, 0, false}, Case{4, true, 0, 0, false},
                          Case{2, true, 0, 0, false}, Case{10, false, 10, 161, false},
                          Case{32, false, 23, 369, true}, Case{1, false, 1, 17, false}}) {
        SCOPED_TRACE(c.ties);
        MakeTies(c.ties, 0);
        ASSERT_EQ(Open(), 1);
        EXPECT_TRUE(screen->listHeader.IsAlive());
        EXPECT_EQ(screen->Box(0) != nullptr, c.boxes);
        EXPECT_EQ(screen->Box(c.ties - 1) != nullptr, c.boxes);
        EXPECT_EQ(screen->rowCount, c.rows);
        EXPECT_EQ(screen->listMode, c.boxes ? 0 : 1);
        if (c.rows) {
            EXPECT_EQ(screen->listPanel.Height(), c.listHeight);
        }
        EXPECT_EQ(screen->scrollBar.IsAlive(), c.scrollBar);
        EXPECT_EQ(screen->semiCaptions[0].IsAlive(), c.ties == 2);
        EXPECT_STREQ(screen->legCaptions[0].Caption(), "1ST LEG");
        if (c.ties == 8) {
            // The eight frames stand 46 pixels apart, so the last begins at 55 + 322 = 377.
            EXPECT_EQ(screen->tieFrames[7].windowRect, CGfxRect::FromSize(332, 55 + 46 * 7, 292, 37));
        }
        if (c.ties == 16) {
            EXPECT_EQ(screen->tieBoxes[15].windowRect.bottom, 368) << "in the panel";
        }
        // Every box and row starts empty.
        for (int t = 0; t < c.ties; ++t)
            if (CDrawTieBox* b = screen->Box(t)) {
                EXPECT_EQ(b->tie, nullptr);
            }
        for (int r = 0; r < c.rows; ++r) EXPECT_EQ(screen->Row(r)->tie, nullptr);
        // Closes the screen before the next case builds new ties, because its boxes work from the
        // old records.
        screen.reset();
    }
    MakeTies(4, 2);
    // The single flag changes the meaning of the two columns, from first and second leg to match
    // and replay.
    ASSERT_EQ(Open(1), 1);
    EXPECT_STREQ(screen->legCaptions[0].Caption(), "MATCH");
    EXPECT_STREQ(screen->legCaptions[1].Caption(), "REPLAY");
    EXPECT_EQ(screen->tieBoxes[0].leftCell, CGfxColour(180, 200, 220)) << "even ties";
    EXPECT_EQ(screen->tieBoxes[1].leftCell, CGfxColour(140, 160, 180)) << "odd ties";
}

// Counts passes through three ties between computer clubs, then follows the ball and the hand for
// the one with the human club.
TEST_F(CupDraw, ComputerTiesDropInTwiceATurnAndTheDrumStopsAfterASlowLastTurn) {
    MakeTies(4, -1);
    first[3].awayTeamId = uint16_t(kHumanClub);   // the last tie has the ceremony
    ASSERT_EQ(Open(), 1);
    Tick();   // only arms the animation
    EXPECT_EQ(screen->currentEntry, -1);
    Tick();
    EXPECT_EQ(screen->drumFrame, 1);
    EXPECT_TRUE(screen->drum.IsAlive());
    // A pass acts on the frame it finds and then moves on. After pass 6 the frame is 6 but has not
    // been acted on, so the first club appears in pass 7.
    for (int pass = 2; pass <= 6; ++pass) Tick();
    EXPECT_EQ(screen->tieBoxes[0].tie, nullptr) << "nothing before frame 6";
    Tick();   // pass 7 sees frame 6
    EXPECT_EQ(screen->tieBoxes[0].tie, &first[0]);
    EXPECT_EQ(screen->tieBoxes[0].showHome, 1);
    EXPECT_EQ(screen->tieBoxes[0].showAway, 0);
    for (int pass = 8; pass <= 12; ++pass) Tick();   // pass 12 sees frame 11
    EXPECT_EQ(screen->tieBoxes[0].showAway, 1);
    EXPECT_EQ(screen->currentEntry, 1);
    // A turn is twelve passes, frames 0 to 11, with the home club at frame 6 and the away club at
    // frame 11.
    EXPECT_EQ(screen->drumFrame, 0) << "a turn ends and goes on";
    // Passes 13 to 36 are 24, two turns of twelve, which place ties 1 and 2.
    for (int pass = 13; pass <= 36; ++pass) Tick();   // two more turns: ties 1 and 2
    EXPECT_EQ(screen->currentEntry, 3);
    EXPECT_EQ(screen->tieBoxes[2].showAway, 1);
    // Tie 3 has the human club: a delay of 2..5 turns, then ball and hand.
    Tick();
    EXPECT_GE(screen->delay, 1);
    EXPECT_LE(screen->delay, 5);
    EXPECT_STREQ(screen->drawnName, g_world.GetTeamName(first[3].homeTeamId)) << "its home club first";
    // One counter serves all the waits below, so its limits hold for the ceremony as a whole.
    int passes = 0;
    while (screen->ballPhase == -1 && passes < 100) Tick(), ++passes;
    // The ball comes only once the drum has gone; the two are not on the screen together.
    EXPECT_EQ(screen->drumFrame, -2);
    EXPECT_FALSE(screen->drum.IsAlive());
    EXPECT_TRUE(screen->ball.IsAlive());
    while (screen->handPhase != 9 && passes < 400) Tick(), ++passes;
    EXPECT_TRUE(screen->hand.IsAlive());
    ASSERT_TRUE(screen->nameLabel.IsAlive());
    EXPECT_STREQ(screen->nameLabel.Caption(), g_world.GetTeamName(first[3].homeTeamId));
    // The name fades in by 25 a phase: 25 at phase 9, and eleven steps by phase 19 would make 275,
    // which is held at 256.
    EXPECT_EQ(screen->nameLabel.stateLevels[0], 25);
    while (screen->handPhase != 19 && passes < 400) Tick(), ++passes;
    EXPECT_EQ(screen->nameLabel.stateLevels[0], 256) << "275 is drawn opaque";
    while (screen->currentSide == 0 && passes < 400) Tick(), ++passes;
    // With the home club placed, hand and ball are taken away before the ceremony starts again for
    // the away club.
    EXPECT_FALSE(screen->hand.IsAlive());
    EXPECT_FALSE(screen->ball.IsAlive());
    EXPECT_EQ(screen->tieBoxes[3].showAway, 0);
    EXPECT_STREQ(screen->homeClubName.Caption(), g_world.GetTeamName(first[3].homeTeamId));
    EXPECT_STREQ(screen->awayClubName.Caption(), "") << "only the home side so far";
    // The away club is human: its own ceremony, its manager under its name.
    while (screen->currentEntry < 4 && passes < 1000) Tick(), ++passes;
    EXPECT_STREQ(screen->awayClubName.Caption(), g_world.GetTeamName(kHumanClub)) << "both sides now";
    RunToEnd();
    EXPECT_STREQ(screen->awayClubName.Caption(), "") << "completion makes the boxes hover-sensitive";
    EXPECT_EQ(screen->tieBoxes[3].showAway, 1);
    EXPECT_TRUE(screen->tieBoxes[3].hasAwayLine);
    EXPECT_EQ(screen->tieBoxes[3].awayLine, club->GetManagerName());
    EXPECT_EQ(screen->tieBoxes[3].awayName, CGfxColour(255, 223, 0));
    EXPECT_EQ(screen->tieBoxes[3].leftCell, CGfxColour(40, 40, 80));
    EXPECT_EQ(screen->slowing, 1);
    EXPECT_EQ(screen->tieBoxes[0].shown, 1);
}

// Compares one call worth three periods with the same passes made singly.
TEST_F(CupDraw, ALateCallCatchesUpAndDrawsOnce) {
    MakeTies(8, 5);
    ASSERT_EQ(Open(), 1);
    Tick();
    for (int i = 0; i < 4; ++i) Tick();
    auto state = [&] {
        return std::tuple(screen->drumFrame, screen->currentEntry, screen->currentSide, screen->delay);
    };
    // Four single passes and three in one call make seven, so the drum must stand at frame 7, as
    // after seven single calls.
    Tick(3);
    const auto late = state();
    EXPECT_EQ(screen->drumFrame, 7);
    // The drum shows the last pass's frame only.
    EXPECT_EQ(screen->drum.GetStateImage(0), &screen->drumFrames[6]);
    ASSERT_EQ(Open(), 1);
    Tick();
    for (int i = 0; i < 7; ++i) Tick();
    EXPECT_EQ(state(), late);
}

TEST_F(CupDraw, FinishDuringACeremonyCompletesTheDrawInOneCall) {
    MakeTies(8, 1);
    ASSERT_EQ(Open(), 1);
    Tick();
    // Phase 10 lies just after the name appears, so hand, ball and label are all there to be
    // cleared away.
    for (int i = 0; i < 2000 && screen->handPhase < 10; ++i) Tick();
    ASSERT_TRUE(screen->nameLabel.IsAlive());
    screen->OnFinish(nullptr);
    // The one pass after FINISH has to place every tie that is left and take the ceremony down.
    Tick();
    EXPECT_TRUE(screen->Complete());
    // The request is used up by that pass, so later passes do not skip again.
    EXPECT_EQ(screen->skip, 0);
    EXPECT_EQ(screen->drumFrame, -2);
    EXPECT_EQ(screen->ballPhase, -1);
    EXPECT_EQ(screen->handPhase, -1);
    EXPECT_FALSE(screen->hand.IsAlive());
    EXPECT_FALSE(screen->ball.IsAlive());
    EXPECT_FALSE(screen->nameLabel.IsAlive());
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(screen->tieBoxes[t].tie, &first[size_t(t)]);
        EXPECT_EQ(screen->tieBoxes[t].showAway, 1);
        EXPECT_EQ(screen->tieBoxes[t].shown, 1);
    }
    // The detail panel was left as it was by the skipped passes.
    EXPECT_STREQ(screen->homeClubName.Caption(), "");
    // One more pass shows that the interrupted ceremony does not carry on afterwards.
    Tick();
    EXPECT_FALSE(screen->hand.IsAlive()) << "nothing comes back";
}

TEST_F(CupDraw, DetailsShowOnlyOnceTheDrawIsComplete) {
    MakeTies(2, 0);
    ASSERT_EQ(Open(), 1);
    // Calls the detail function directly, so the refusal during the draw has to come from the
    // function and not from the boxes.
    screen->ShowTieDetail(&first[0], 0, 1, 1, &second[0]);
    EXPECT_STREQ(screen->homeClubName.Caption(), "") << "during the draw";
    screen->OnFinish(nullptr);
    // No pass has been made yet here, so the first call only arms the animation and the second
    // carries out the finish.
    Tick();
    Tick();
    screen->ShowTieDetail(&first[0], 0, 1, 1, &second[0]);
    EXPECT_STREQ(screen->homeClubName.Caption(), g_world.GetTeamName(kHumanClub));
    EXPECT_STREQ(screen->awayClubName.Caption(), g_world.GetTeamName(first[0].awayTeamId));
    EXPECT_STREQ(screen->homeManagerName.Caption(), club->GetManagerName());
    EXPECT_EQ(screen->homeManagerName.textColour, CGfxColour(41, 191, 85)) << "a human manager";
    EXPECT_EQ(screen->awayManagerName.textColour, CGfxColour(166, 202, 240));
    EXPECT_TRUE(screen->homeArrow.IsAlive());
    // Two legs: each bar the ground of its leg.
    CTeam* away = g_world.GetTeam(first[0].awayTeamId);
    // The human club is at home in the first leg, so its ground is in the first bar. A club
    // without a stadium name shows an empty bar.
    EXPECT_STREQ(screen->venueBars[0].Caption(), club->stadiumName ? club->stadiumName : "");
    EXPECT_STREQ(screen->venueBars[1].Caption(), away && away->stadiumName ? away->stadiumName : "");
    // A null tie empties the panel and takes the arrow away, as when the pointer leaves a tie.
    screen->ShowTieDetail(nullptr, 0, 1, 1, nullptr);
    EXPECT_STREQ(screen->homeClubName.Caption(), "");
    EXPECT_FALSE(screen->homeArrow.IsAlive());
}

TEST_F(CupDraw, PointingAtATieShowsItsDetailsOnceTheDrawIsComplete) {
    MakeTies(4, 1);
    ASSERT_EQ(Open(), 1);
    screen->Show();
    // Moves the pointer to the middle of a control, turning its rectangle from screen into window
    // coordinates first; the pump then delivers the movement.
    auto point = [&](CControlWnd& c) {
        CGfxRect r = c.ClientToScreenRect(c.GetLocalRect());
        r = wnd->ScreenToClientRect(r);
        display->MovePointer((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Pump(5);
    };
    Tick();
    // Forty passes are enough for tie 0, which takes twelve, but leave ties undrawn, so the draw
    // is still running.
    for (int i = 0; i < 40; ++i) Tick();
    point(screen->tieBoxes[0]);
    // The box notices the pointer even now; only the detail panel waits for the end of the draw.
    EXPECT_EQ(screen->tieBoxes[0].hovered, 1);
    EXPECT_STREQ(screen->homeClubName.Caption(), "") << "not during the draw";
    point(screen->finishButton);
    EXPECT_EQ(screen->tieBoxes[0].hovered, 0);
    screen->OnFinish(nullptr);
    Tick();
    point(screen->tieBoxes[1]);
    EXPECT_STREQ(screen->homeClubName.Caption(), g_world.GetTeamName(kHumanClub));
    EXPECT_STREQ(screen->awayClubName.Caption(), g_world.GetTeamName(first[1].awayTeamId));
    point(screen->continueButton);
    EXPECT_STREQ(screen->homeClubName.Caption(), "") << "leaving clears the panel";
}

// Stops the draw of 32 ties at entry 26, scrolls both ways to compare drawn with undrawn rows,
// then finishes it.
TEST_F(CupDraw, TheScrollingListRevealsTiesAsTheyAreReached) {
    MakeTies(32, 30);
    ASSERT_EQ(Open(), 1);
    Tick();
    for (int i = 0; i < 20000 && screen->currentEntry < 26; ++i) Tick();
    // The list followed the draw down.
    EXPECT_GT(screen->listFirst, 0);
    screen->ScrollList(0);
    EXPECT_EQ(screen->Row(0)->tie, &first[0]);
    EXPECT_EQ(screen->Row(0)->showAway, 1);
    // Asks for far more than there is: 32 ties less 23 rows leave 9 as the last position, and the
    // bar has to follow the limited value.
    screen->ScrollList(100);
    EXPECT_EQ(screen->listFirst, 32 - 23) << "clamped";
    EXPECT_EQ(screen->scrollBar.GetPosition(), 32 - 23);
    // From position 9, row 22 shows tie 31, which stays empty because the draw has only come to
    // 26.
    EXPECT_EQ(screen->Row(22)->tie, nullptr) << "tie 31 is not drawn yet";
    screen->OnFinish(nullptr);
    Tick();
    screen->ScrollList(9);
    // Row 21 at position 9 is tie 30, the human club's, and its name has a different colour from
    // its opponent's.
    EXPECT_EQ(screen->Row(21)->tie, &first[30]);
    EXPECT_EQ(screen->Row(21)->homeName, CGfxColour(150, 0, 0));
    EXPECT_EQ(screen->Row(21)->awayName, CGfxColour(80, 100, 120));
}

// Seven groups of clubs are offered but the screen has room for six, so the last four clubs are
// left out.
TEST_F(CupDraw, GroupsFillInListOrderAndExtraGroupsAreClamped) {
    std::vector<int16_t> teams;
    for (int i = 0; i < 28; ++i) teams.push_back(int16_t(i == 9 ? kHumanClub : others[size_t(i)]));
    ASSERT_EQ(Open(0, teams.data(), 28), 1);
    // Groups have four clubs, so 28 would make seven; the count is held at six groups and 24
    // clubs.
    EXPECT_EQ(screen->groupCount, 6);
    EXPECT_EQ(screen->teamCount, 24);
    EXPECT_FALSE(screen->legCaptions[0].IsAlive());
    EXPECT_EQ(screen->groupHeaders[5].letter, 'F');
    EXPECT_EQ(screen->groupHeaders[1].windowRect, CGfxRect::FromSize(483, 55, 149, 20));
    screen->OnFinish(nullptr);
    Tick();
    Tick();
    // Rows follow the order of the list: place 9, the human club's, is the second club of the
    // third group.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(screen->groupRows[i].teamId, uint16_t(teams[size_t(i)])) << i;
    EXPECT_TRUE(screen->groupRows[9].hasSecondLine);
    EXPECT_EQ(screen->groupRows[9].secondLine, club->GetManagerName());
    EXPECT_EQ(screen->groupRows[9].face, CGfxColour(42, 63, 170));
    EXPECT_FALSE(screen->groupRows[8].hasSecondLine);
}

// Makes the page through the screen factory and lets the real timer run it, with clicks on FINISH
// and CONTINUE.
TEST_F(CupDraw, ThePageRunsOnTheClockUntilContinue) {
    MakeTies(4, 1);
    CCupDrawPage page;
    page.competition = 5;
    // Four ties are eight clubs; the count has to match the records that firstLegs points to.
    page.clubCount = 8;
    page.firstLegs = first.data();
    page.title = "LEAGUE CUP";
    page.subtitle = "QUARTER FINALS";
    std::unique_ptr<CGameScreen> s = MakeScreen(kPageCupDraw, 0, &page);
    ASSERT_NE(s, nullptr);
    auto* draw = static_cast<CCupDrawScreen*>(s.get());
    EXPECT_STREQ(draw->titleLine.Caption(), "LEAGUE CUP");
    EXPECT_STREQ(draw->subtitleLine.Caption(), "QUARTER FINALS");
    DialogScript script;
    // At 100 ms a period, three seconds hold about thirty passes, more than two turns of twelve.
    std::vector<DialogScript::Step> steps(300, [] {});   // 3 s at 10 ms a step
    int placedAtThreeSeconds = -1;
    steps.push_back([&] { placedAtThreeSeconds = draw->currentEntry; });
    steps.push_back([&] { ClickControl(display, &draw->finishButton); });
    // Leaves about 300 ms, some three timer periods, for the finishing pass to run before CONTINUE
    // is clicked.
    steps.insert(steps.end(), 30, [] {});
    steps.push_back([&] { ClickControl(display, &draw->continueButton); });
    steps.insert(steps.end(), 10, [] {});
    EXPECT_EQ(script.Run(*draw, steps, wnd.get()), 0) << "CONTINUE ends the page with 0";
    // Asks only for one placed tie, because tie 1 has the human club and its delay and ceremony
    // take longer.
    EXPECT_GE(placedAtThreeSeconds, 1) << "the timer ran the draw";
    EXPECT_TRUE(draw->Complete());
    // Without second legs the bars show the home and the away club's grounds.
    draw->ShowTieDetail(&first[1], 0, 1, 1, nullptr);
    EXPECT_STREQ(draw->venueBars[0].Caption(), club->stadiumName ? club->stadiumName : "");
    // A round without a human club gets no page.
    MakeTies(4, -1);
    // Building new ties may have moved the records, so the page is pointed at them again.
    page.firstLegs = first.data();
    // The factory gives null when the screen builds nothing, so no empty page is left standing.
    EXPECT_EQ(MakeScreen(kPageCupDraw, 0, &page), nullptr);
}

// Finishes the draw first, so the picture has all 24 clubs and does not depend on the animation.
TEST_F(CupDraw, GoldenGroupDraw) {
    std::vector<int16_t> teams;
    for (int i = 0; i < 24; ++i) teams.push_back(int16_t(i == 5 ? kHumanClub : others[size_t(i)]));
    ASSERT_EQ(Open(0, teams.data(), 24), 1);
    screen->SetTitles("EUROPEAN CUP", "GROUP STAGE");
    screen->Show();
    screen->OnFinish(nullptr);
    Tick();
    Tick();
    CSurface picture;
    DialogScript script;
    // The empty steps give the screen time to paint before the picture is taken.
    std::vector<DialogScript::Step> steps(20, [] {});
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    script.Run(*screen, steps, wnd.get());
    CompareWithGolden(picture, "cup_draw_groups", "screens/cups");
}

TEST_F(CupDraw, GoldenHandShowsTheDrawnClub) {
    MakeTies(8, 3);
    ASSERT_EQ(Open(), 1);
    screen->SetTitles("FA CUP", "QUARTER FINALS");
    screen->Show();
    Tick();
    // Stops at phase 16, after the name appears at 9 and before it is opaque at 19, so the picture
    // shows it partly blended.
    for (int i = 0; i < 2000 && screen->handPhase < 16; ++i) Tick();
    ASSERT_TRUE(screen->nameLabel.IsAlive());
    CSurface picture;
    DialogScript script;
    std::vector<DialogScript::Step> steps(5, [] {});
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    screen->StopTimer(CCupDrawScreen::kTimerId);   // the picture holds still
    script.Run(*screen, steps, wnd.get());
    CompareWithGolden(picture, "cup_draw_hand", "screens/cups");
}
