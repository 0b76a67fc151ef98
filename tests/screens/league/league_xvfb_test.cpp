// The league screens in a real SDL window on a private X server: the
// results browser, the league tables and the goal scorers driven with
// synthetic clicks, each screen saved as a screenshot.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "screens/league/register.h"

class LeagueScreensXvfb : public XvfbSeasonTest {};

TEST_F(LeagueScreensXvfb, BrowsesResultsTablesAndScorersInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewSeason());
    RegisterLeagueScreens();
    PlayDays(40);  // three weeks of the season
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
    ExpectShots(shots, ::testing::TempDir() + "league_xvfb");
}
