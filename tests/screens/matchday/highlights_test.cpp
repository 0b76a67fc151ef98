// The highlights screen: the event lines and their flags, the buttons by
// period, what each button answers, and its picture.
#include "screens/matchday/highlights.h"

#include <cstring>
#include <string>

#include "matchday_fixture.h"
#include "world/world.h"

namespace {

// One row of the table in the first test, filled by position, so the field order must match the
// rows. Each row describes what a single AddEvent call leaves behind on a fresh state.
struct EventCase {
    int code;
    const char* text;   // with player "P" and club "C"; null: no line
    CGfxColour colour;
    // True when the line carries the clock minute, false when its minute stays 0.
    bool minute;
    bool restart;       // a restart is left pending
    int period;         // afterwards (from period 1)
    // False only for the rows that end a period (28 to 32).
    bool replay;
};

// Ties a screen to the page it is opened with. The match state hangs on page.sink rather than on
// the screen, so a test can destroy the screen, go on feeding the state and open another screen
// over it.
class Highlights : public MatchdayTest {
protected:
    // The new screen is built before the assignment destroys the old one, so tests that want no
    // overlap call screen.reset() first. The result may be null and each test asserts it before
    // use.
    CHighlightsScreen* Open() {
        screen = MakeScreen(CHighlightsScreen::kId, 0, &page);
        return static_cast<CHighlightsScreen*>(screen.get());
    }
    // Usable only after a first Open, and still valid once the screen has been reset. The cast is
    // unchecked and relies on page.sink holding a CHighlightsState.
    CHighlightsState& State() { return *static_cast<CHighlightsState*>(page.sink); }
    static bool Up(const CControlWnd& c) { return c.IsAlive(); }

    // Declared before the screen, which is given its address, so that it is destroyed after the
    // screen.
    CMatchScreenPage page;
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST_F(Highlights, EveryEventCodeHasItsLineColourAndPeriod) {
    const CGfxColour foul(0, 95, 0), taken(0, 0, 190), red(170, 0, 0), goal(255, 0, 0), grey(100, 100, 100),
        black(0, 0, 0);
    // The flags are independent of each other: 23 to 25 leave a restart without carrying a minute,
    // while 16 to 22 carry a minute without leaving a restart. Code 31 from period 1 adds no line
    // yet still moves the period to 5. Codes 0 and 33 lie outside the range: no line and no change
    // of period, but both flags end up set.
    const EventCase cases[] = {
        {1, "Foul by {p} ({c})", foul, true, true, 1, true},
        {2, "Free kick taken by {p}", taken, false, false, 1, true},
        {3, "Yellow card: {p} ({c})", foul, true, true, 1, true},
        {4, "{p} ({c}) sent off", red, true, true, 1, true},
        {5, "{p} ({c}) sent off", red, true, true, 1, true},
        {6, "{p} ({c}), injured", red, true, true, 1, true},
        {7, "Goal by {p} ({c})", goal, true, true, 1, true},
        {8, "Goal by {p} ({c}) (o.g.)", goal, true, true, 1, true},
        {9, "Penalty conceded by {p} ({c})", foul, true, true, 1, true},
        {10, "Penalty taken by {p}", taken, false, false, 1, true},
        {11, "{p} ({c}) offside", CGfxColour(82, 0, 0), true, true, 1, true},
        {12, "Corner to {c}", foul, true, true, 1, true},
        {13, "Corner taken by {p}", taken, false, false, 1, true},
        {14, "Ball cleared by {p} ({c})", grey, false, false, 1, true},
        {15, "Shot saved by {p} ({c})", grey, false, false, 1, true},
        {16, "Cross by {p} ({c})", grey, true, false, 1, true},
        {17, "Good run by {p} ({c})", grey, true, false, 1, true},
        {18, "Bad challenge by {p} ({c})", grey, true, false, 1, true},
        {19, "Good defending by {p} ({c})", grey, true, false, 1, true},
        {20, "Good tackle by {p} ({c})", grey, true, false, 1, true},
        {21, "Shot by {p} ({c})", grey, true, false, 1, true},
        {22, "Header by {p} ({c})", grey, true, false, 1, true},
        {23, "   Shot was way off target", grey, false, true, 1, true},
        {24, "   Shot was just wide", grey, false, true, 1, true},
        {25, "   Shot was just over", grey, false, true, 1, true},
        {26, "   Shot hit crossbar", grey, false, false, 1, true},
        {27, "   Shot rebounded off the post", grey, false, false, 1, true},
        {28, "Halftime", black, true, true, 2, false},
        {29, "End of the second half", black, true, true, 3, false},
        {30, "End of first half of extra time", black, true, true, 4, false},
        {31, nullptr, black, true, true, 5, false},   // only from period 4
        {32, "Full time", black, true, false, 6, false},
        {0, nullptr, black, true, true, 1, true},
        {33, nullptr, black, true, true, 1, true},
    };
    CPlayer* player = SquadPlayer(club, 0);
    ASSERT_NE(player, nullptr);
    // A std::string must not be built from a null pointer, so this has to stop the test first.
    ASSERT_NE(player->shortName, nullptr);
    const std::string name = player->shortName, clubName = g_world.GetTeamName(club->teamId);
    // Replaces every placeholder, 3 being the length of "{p}" and "{c}". Each loop searches again
    // from the start, so it ends only because the names do not contain the placeholder themselves.
    auto expand = [&](std::string s) {
        for (size_t at; (at = s.find("{p}")) != std::string::npos;) s.replace(at, 3, name);
        for (size_t at; (at = s.find("{c}")) != std::string::npos;) s.replace(at, 3, clubName);
        return s;
    };
    for (const EventCase& e : cases) {
        // A new state for each row keeps a period change, such as the one from code 28, out of the
        // next row.
        CHighlightsState state;
        state.teamIds[0] = uint16_t(club->teamId);
        state.teamIds[1] = kAwayClub;
        state.period = 1;
        // Any value but 0 would do, since 0 is what a line without a minute shows.
        state.clockMinute = 37;
        // Both flags start at 0, so a true in the table can only come from AddEvent.
        state.restartPending = 0;
        state.replayAvailable = 0;
        // The second argument picks the side: 0 means teamIds[0], whose name the text must
        // contain.
        state.AddEvent(e.code, 0, int(player->id));
        SCOPED_TRACE(e.code);
        if (e.text) {
            ASSERT_EQ(state.lines.size(), 1u);
            EXPECT_EQ(std::string(state.lines[0].text), expand(e.text));
            EXPECT_EQ(state.lines[0].colour, e.colour);
            EXPECT_EQ(state.lines[0].minute, e.minute ? 37 : 0);
        } else {
            EXPECT_TRUE(state.lines.empty());
        }
        EXPECT_EQ(state.restartPending != 0, e.restart);
        EXPECT_EQ(state.replayAvailable != 0, e.replay);
        EXPECT_EQ(state.period, e.period);
    }
    // The end of extra time is told only after its first half.
    CHighlightsState state;
    // From period 4 code 31 does add its line, whereas the table row starting at period 1 expects
    // none. Both end in period 5.
    state.period = 4;
    state.AddEvent(31, 0, 0);
    ASSERT_EQ(state.lines.size(), 1u);
    EXPECT_STREQ(state.lines[0].text, "End of second half of extra time");
    EXPECT_EQ(state.period, 5);
}

// Which buttons show: before kick-off, after a line that leaves no restart,
// in the shoot-out and after the final whistle.
TEST_F(Highlights, ButtonsFollowThePeriodAndTheRestart) {
    CHighlightsScreen* h = Open();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(page.sink, h->state);
    // One letter for each button that is up, in the fixed order L, T, M, S, so a single string
    // comparison checks all four. Index 0 is this side and index 1 the other.
    auto human = [&] { return std::string(Up(h->lineUp[0]) ? "L" : "") + (Up(h->tactics[0]) ? "T" : "") +
                              (Up(h->markings[0]) ? "M" : "") + (Up(h->statistics[0]) ? "S" : ""); };
    auto computer = [&] { return std::string(Up(h->lineUp[1]) ? "L" : "") + (Up(h->tactics[1]) ? "T" : "") +
                                 (Up(h->markings[1]) ? "M" : "") + (Up(h->statistics[1]) ? "S" : ""); };
    // Before kick-off.
    EXPECT_STREQ(h->playButton.Caption(), "KICK OFF");
    EXPECT_STREQ(h->bottomButton.Caption(), "EXIT");
    EXPECT_EQ(h->bottomButton.controlId, 20030);
    EXPECT_FALSE(Up(h->replayButton));
    EXPECT_EQ(human(), "LTMS");
    EXPECT_EQ(computer(), "S");
    // The button carries its club index, which comes back as nextArgument when it is clicked.
    EXPECT_EQ(h->statistics[1].dataWord, 1);
    EXPECT_STREQ(h->periodTitle.Caption(), "KICK OFF");

    // A cross leaves no restart: CONTINUE, REPLAY and no club buttons.
    State().period = 1;
    // The event only changes the state here; ShowButtons then chooses captions and buttons from
    // it.
    State().AddEvent(16, 0, 0);
    h->ShowButtons(true);
    EXPECT_STREQ(h->playButton.Caption(), "CONTINUE");
    EXPECT_TRUE(Up(h->replayButton));
    EXPECT_EQ(human(), "");
    EXPECT_EQ(computer(), "");
    // A corner awarded brings them back.
    State().AddEvent(12, 1, 0);
    h->ShowButtons(true);
    EXPECT_STREQ(h->playButton.Caption(), "KICK OFF");
    EXPECT_EQ(human(), "LTMS");

    // The shoot-out: statistics only.
    State().period = 4;
    // Code 31 moves period 4 to 5 and turns the replay off, which is why REPLAY must be gone
    // below.
    State().AddEvent(31, 0, 0);
    h->ShowButtons(true);
    EXPECT_STREQ(h->periodTitle.Caption(), "PENALTIES");
    EXPECT_EQ(human(), "S");
    EXPECT_FALSE(Up(h->replayButton));

    // Full time: CONTINUE (918) alone.
    State().AddEvent(32, 0, 0);
    h->ShowButtons(true);
    EXPECT_EQ(h->bottomButton.controlId, 918);
    EXPECT_STREQ(h->bottomButton.Caption(), "CONTINUE");
    EXPECT_FALSE(Up(h->playButton));
    EXPECT_EQ(human() + computer(), "");

    // Disabled while the match plays: only EXIT.
    State().period = 1;
    h->ShowButtons(false);
    EXPECT_EQ(h->bottomButton.controlId, 20030);
    EXPECT_FALSE(Up(h->playButton));
    EXPECT_FALSE(Up(h->replayButton));
    EXPECT_EQ(human() + computer(), "");
}

// What each button answers, and the word of the club buttons.
TEST_F(Highlights, ButtonsAnswerTheDriver) {
    {
        CHighlightsScreen* h = Open();
        ASSERT_NE(h, nullptr);
        // RunScripted calls the lambda with a cycle number and returns the screen's answer. The
        // click waits for cycle 2, when the loop is already running.
        EXPECT_EQ(RunScripted(*h, [&](int cycle) { if (cycle == 2) PushClick(h->playButton); }), 0);
        EXPECT_EQ(State().period, 1);
        ASSERT_EQ(State().lines.size(), 1u);
        EXPECT_STREQ(State().lines[0].text, "Kick Off");
        EXPECT_EQ(State().lines[0].minute, 0);
        EXPECT_EQ(State().buttonsEnabled, 0);
        EXPECT_EQ(State().restartPending, 0);
        screen.reset();
    }
    CHighlightsState* kept = &State();
    // Back after the view: the same state, the buttons rebuilt.
    page.afterView = 1;
    // Added while no screen exists: the goal goes into the kept state and makes the replay
    // available, so the next screen must show REPLAY.
    State().AddEvent(7, 1, int(SquadPlayer(g_world.GetTeam(kAwayClub), 0)->id));
    CHighlightsScreen* h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->state, kept);
    // Two lines, the kick-off and the goal, fit in view without scrolling.
    EXPECT_EQ(h->events.bar.GetPosition(), 0);
    EXPECT_TRUE(Up(h->replayButton));
    EXPECT_EQ(RunScripted(*h, [&](int cycle) { if (cycle == 2) PushClick(h->replayButton); }), 1);
    // Both clubs' buttons answer the same page number; nextArgument tells which club was meant.
    // The same screen can be run again after each answer.
    EXPECT_EQ(RunScripted(*h, [&](int cycle) { if (cycle == 2) PushClick(h->statistics[1]); }), 943);
    EXPECT_EQ(h->nextArgument, 1);
    EXPECT_EQ(RunScripted(*h, [&](int cycle) { if (cycle == 2) PushClick(h->markings[0]); }), 940);
    EXPECT_EQ(h->nextArgument, 0);
    // EXIT asks first: No keeps the screen, Yes leaves for the start menu.
    for (int answer : {kMsgNo, kMsgYes}) {
        bool asked = false;
        const int result = RunScripted(*h, [&](int cycle) {
            if (cycle == 2) PushClick(h->bottomButton);
            // The cast gives null until the click has brought up the message box. EndModal is
            // called on the box, so it answers the question and not the screen.
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                asked = true;
                box->EndModal(answer);
            }
            // After No the screen stays up and nothing else would end the run, so it is ended by
            // hand with -5, which no button here answers. The test on g_modalWnd makes sure the
            // box has gone.
            if (cycle == 40 && g_modalWnd == h) h->EndModal(-5);
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(result, answer == kMsgYes ? 20030 : -5);
    }
}

// Between two stretches of play the screen runs one pass and answers 0.
TEST_F(Highlights, OnePassBetweenStretches) {
    // No click is scripted, so this limit is what ends RunModal.
    page.roundLimit = 1;
    CHighlightsScreen* h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->RunModal(0), 0);
    // The match feeds the state while no screen is up.
    screen.reset();
    State().SetClock(104, 14);
    State().SetScore(2, 1);
    State().SetPossession(40);
    page.roundLimit = 0;
    h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->clock.Caption(), "104:00");
    EXPECT_NE(h->clock.style & kStyleAlignRight, 0u);
    EXPECT_STREQ(h->score[0].Caption(), "2");
    EXPECT_STREQ(h->score[1].Caption(), "1");
    EXPECT_STREQ(h->percent[0].Caption(), "40 %");
    EXPECT_STREQ(h->percent[1].Caption(), "60 %");
    // Integer division: 40 * 327 / 100 is 130. The bar then ends at x = 286, and the marker spans
    // 280 to 292, centred on that end.
    const int c = 40 * 327 / 100;
    EXPECT_EQ(h->bar[0].windowRect, CGfxRect(156, 184, 156 + c, 203));
    EXPECT_EQ(h->marker.windowRect, CGfxRect(150 + c, 179, 162 + c, 209));
}

// The 3D view takes the display: the screen goes with a palette fade (2)
// and comes back as the same screen, rebuilt over the display, faded and
// then wiped in (4), showing what the match fed it meanwhile.
TEST_F(Highlights, TheScreenFadesOutForThe3DViewAndComesBackWithItsTransitions) {
    const uint8_t transitions = g_transitionsOn;
    // Switched on because the test checks which transition each step picks.
    g_transitionsOn = 1;
    CHighlightsScreen* h = Open();
    ASSERT_NE(h, nullptr);
    State().period = 1;
    State().AddEvent(28, 0, 0);
    // Hide closes the window but does not delete the object, which the fixture still owns, so h
    // can be read afterwards.
    State().Hide();
    EXPECT_FALSE(h->IsAlive());
    EXPECT_EQ(h->transitionType, 2) << "it went with a fade";
    EXPECT_EQ(State().screen, nullptr);
    State().SetScore(1, 2);
    State().AddEvent(7, 1, int(SquadPlayer(g_world.GetTeam(kAwayClub), 0)->id));
    State().Reopen();
    ASSERT_TRUE(h->IsAlive()) << "the same screen again";
    EXPECT_EQ(State().screen, h);
    EXPECT_EQ(g_pendingTransitionWnd, h);
    EXPECT_EQ(h->transitionType, 4) << "wiped in after the fade";
    EXPECT_STREQ(h->score[1].Caption(), "2");
    EXPECT_STREQ(h->periodTitle.Caption(), "SECOND HALF");
    // The list points at the state's own lines, so the goal added while hidden appears without
    // copying.
    EXPECT_EQ(h->events.lines, &State().lines);
    EXPECT_EQ(State().lines.size(), 2u);
    State().Reopen();
    EXPECT_TRUE(h->IsAlive()) << "a second call has nothing to reopen";
    // A screen deleted while hidden is not reopened.
    State().Hide();
    // h dangles from here on; only the state may be looked at.
    screen.reset();
    State().Reopen();
    EXPECT_EQ(State().screen, nullptr);
    g_transitionsOn = transitions;
}

// A 13th line scrolls the list to the newest twelve.
TEST_F(Highlights, TheListKeepsTheNewestTwelveInView) {
    CHighlightsScreen* h = Open();
    ASSERT_NE(h, nullptr);
    State().period = 1;
    // The codes alternate between 12 and 13 (28 - 16 + 0 or 1), each adding exactly one line.
    for (int k = 0; k < 12; ++k) State().AddEvent(28 - 16 + (k % 2), 0, 0);
    EXPECT_EQ(h->events.bar.GetPosition(), 0);
    State().AddEvent(23, 0, 0);
    EXPECT_EQ(State().lines.size(), 13u);
    // 13 lines less the 12 in view gives position 1.
    EXPECT_EQ(h->events.bar.GetPosition(), 1);
    EXPECT_TRUE(h->events.bar.IsEnabled());
}

TEST_F(Highlights, GoldenPicture) {
    CHighlightsScreen* h = Open();
    ASSERT_NE(h, nullptr);
    State().SetClock(63, 18);
    State().SetScore(1, 0);
    State().SetPossession(57);
    State().period = 2;
    State().AddEvent(7, 0, int(SquadPlayer(club, 9)->id));
    State().AddEvent(16, 1, int(SquadPlayer(g_world.GetTeam(kAwayClub), 4)->id));
    // This last event leaves a restart pending, which decides the buttons in the picture. Its text
    // names nobody, so player 0 is enough.
    State().AddEvent(24, 1, 0);
    h->ShowButtons(true);
    h->Redraw(false);
    Pump(3);
    CompareWithGolden(*wnd->canvas, "highlights", "screens/matchday");
}
