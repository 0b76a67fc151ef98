// The league screens in a real SDL window on a private X server: the
// results browser, the league tables and the goal scorers driven with
// synthetic clicks, each screen saved as a screenshot.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "competitions/competition.h"
#include "screens/league/register.h"

class LeagueScreensXvfb : public XvfbGameTest {
protected:
    LeagueScreensXvfb() : XvfbGameTest(true) {}
};

TEST_F(LeagueScreensXvfb, BrowsesResultsTablesAndScorersInARealWindow) {
    LoadPalette("MANAGER", nullptr, false, true);
    ASSERT_NO_FATAL_FAILURE(NewGame("Test Manager", true));
    RegisterLeagueScreens();
    // Three weeks of the season, headless.
    g_interactive = 0;
    for (int day = 0; day < 40; ++day) {
        for (int id = kNumCompetitions - 1; id >= 0; --id) {
            SetCurrentCompetition(id);
            if (g_currentCompetition) g_currentCompetition->ProcessDay(g_currentDate);
        }
        ClearCurrentCompetition();
        g_currentDate.NextDay();
    }
    g_interactive = 1;
    int shots = 0;
    int32_t argument = 0;
    // Results: First Division, the round before, then RETURN.
    EXPECT_EQ(RunWithClicks(920, club, argument, {{190, 447}, {321, 139}, {560, 447}}, shots), 900);
    // Tables: Second, Third, GOAL SCORERS.
    EXPECT_EQ(RunWithClicks(921, club, argument, {{569, 266}, {569, 296}, {569, 366}}, shots), 938);
    EXPECT_EQ(argument, 4 * 65536);
    // Goal scorers: the week before, RETURN hands the division back.
    EXPECT_EQ(RunWithClicks(938, club, argument, {{389, 87}, {560, 432}}, shots), 921);
    EXPECT_EQ(argument, 4 * 65536);
    EXPECT_EQ(RunWithClicks(921, club, argument, {{569, 435}}, shots), 900);
    EXPECT_EQ(shots, 9);
    ExpectShotsKeptIn(shots, "league_xvfb");
}
