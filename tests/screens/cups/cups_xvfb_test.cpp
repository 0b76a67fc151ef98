// The cup views in a real SDL window on a private X server: after a whole
// season the results browser steps through every cup, a round back in the
// knockout cups, and the play-offs, with synthetic clicks; each view saved
// as a screenshot.
#include <gtest/gtest.h>

#include <vector>

#include "../common/xvfb_game.h"
#include "competitions/competition.h"
#include "screens/cups/register.h"
#include "screens/league/register.h"

class CupViewsXvfb : public XvfbGameTest {
protected:
    CupViewsXvfb() : XvfbGameTest(true) {}
};

TEST_F(CupViewsXvfb, BrowsesEveryCupAfterASeasonInARealWindow) {
    LoadPalette("MANAGER", nullptr, false, true);
    ASSERT_NO_FATAL_FAILURE(NewGame("Test Manager", true));
    RegisterLeagueScreens();
    RegisterCupsScreens();
    // The whole season, headless.
    g_interactive = 0;
    for (int day = 0; day < 340; ++day) {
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
    // FA Cup and its semi-finals, League Cup and its semi-finals, the
    // European cups, the one-match cups, the play-offs, then RETURN.
    const std::vector<CGfxPoint> clicks = {{560, 132}, {323, 97}, {560, 159}, {323, 97}, {560, 223}, {560, 250},
                                           {560, 277}, {323, 97}, {560, 186}, {560, 304}, {560, 331},
                                           {560, 356}, {560, 379}, {560, 402}, {560, 447}};
    EXPECT_EQ(RunWithClicks(920, club, argument, clicks, shots), 900);
    EXPECT_EQ(shots, int(clicks.size()));
    ExpectShotsKeptIn(shots, "cups_xvfb");
}
