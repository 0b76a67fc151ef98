// A human club's match in the highlights mode through the real screens:
// the pre-match presentation, the highlights screen and leaving the game
// from it.
#include <map>

#include "core/exception.h"

#include "game/match_links_impl.h"
#include "game/seams.h"
#include "matchday_fixture.h"
#include "screens/matchday/highlights.h"
#include "screens/matchday/match_report.h"
#include "screens/matchday/pre_match.h"
#include "frame/match_random.h"
#include "match/match_links.h"
#include "match/match_view.h"
#include "world/clubweek.h"
#include "world/manager.h"

// Plays one match with the screen runner replaced by a lambda that builds the real screen for a
// page, runs it modally and lets a ticker click through it. Pages other than the three handled
// here are answered with 918 and never opened. The click on the highlights screen's bottom button
// makes Play end in an exception, whose code tells leaving from a normal end. The runner has to be
// in place before Play starts.
TEST_F(MatchdayTest, AHighlightsMatchDayRunsTheRealScreensUntilTheManagerLeaves) {
    InstallSeams();
    manager->matchOptions.mode = 2;
    manager->matchOptions.showPreMatch = 1;
    match.SetUp(75, -1, -1, -1);
    std::map<int, int> shown;
    std::vector<int> reportModes;
    CHighlightsState* state = nullptr;
    SetScreenRunner([&](int id, void* data, int32_t& argument) -> int {
        // The manager's turn before the match ends at once.
        if (id != kPagePreMatch && id != CHighlightsScreen::kId && id != CMatchReportScreen::kId) return 918;
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
        if (!s) return kNoScreen;
        if (!s->Open(g_displayWnd, data, argument)) return kNoScreen;
        s->Show();
        ++shown[id];
        if (id == CMatchReportScreen::kId) reportModes.push_back(argument);
        Ticker ticker;
        ticker.Start(s.get(), [&](int cycle) {
            // A message box is answered before the test of the modal window below, because while
            // the box is up it is the modal window and the tick would return without closing it.
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                box->EndModal(kMsgYes);
                return;
            }
            if (cycle < 2 || g_modalWnd != s.get()) return;
            if (auto* p = dynamic_cast<CPreMatchScreen*>(s.get())) {
                p->OnLButtonDown(1, 1, 0);
            } else if (auto* h = dynamic_cast<CHighlightsScreen*>(s.get())) {
                state = h->state;
                if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) box->EndModal(kMsgYes);
                else if (h->bottomButton.controlId == 20030) PushClick(h->bottomButton);
            } else if (auto* r = dynamic_cast<CMatchReportScreen*>(s.get())) {
                PushClick(r->continueButton);
            }
        }, 50);
        const int answer = s->RunModal(0);
        ticker.Destroy();
        // The screen's word for what comes next goes back through the reference to the code that
        // asked for the page.
        argument = s->nextArgument;
        return answer;
    });
    SetMatchRandomSeed(7);
    int left = 0;
    try {
        match.Play(1);
    } catch (const CGFXException& e) {
        left = e.code;
    }
    InstallSeams();
    EXPECT_EQ(left, CGFXException::kLeaveGame);
    EXPECT_EQ(shown[kPagePreMatch], 1);
    EXPECT_EQ(shown[CHighlightsScreen::kId], 1);
    EXPECT_TRUE(reportModes.empty());
    ASSERT_NE(state, nullptr);
    // Period 0 shows that the match was left before its kick-off.
    EXPECT_EQ(state->period, 0);
    EXPECT_EQ(state->teamIds[0], club->teamId);
}
