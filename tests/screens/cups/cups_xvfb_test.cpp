// The cup views in a real SDL window on a private X server: after a whole
// season the results browser steps through every cup, a round back in the
// knockout cups, and the play-offs, with synthetic clicks; each view saved
// as a screenshot.
#include <gtest/gtest.h>

#include <vector>

#include "../common/xvfb_game.h"
#include "screens/cups/register.h"
#include "screens/league/register.h"

class CupViewsXvfb : public XvfbSeasonTest {};

TEST_F(CupViewsXvfb, BrowsesEveryCupAfterASeasonInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewSeason());
    RegisterLeagueScreens();
    RegisterCupsScreens();
    PlayDays(340);  // the whole season
    int shots = 0;
    int32_t argument = 0;
    // FA Cup and its semi-finals, League Cup and its semi-finals, the
    // European cups, the one-match cups, the play-offs, then RETURN.
    const std::vector<CGfxPoint> clicks = {{560, 132}, {323, 97}, {560, 159}, {323, 97}, {560, 223}, {560, 250},
                                           {560, 277}, {323, 97}, {560, 186}, {560, 304}, {560, 331},
                                           {560, 356}, {560, 379}, {560, 402}, {560, 447}};
    EXPECT_EQ(RunWithClicks(920, club, argument, clicks, shots), 900);
    EXPECT_EQ(shots, int(clicks.size()));
    ExpectShots(shots, ::testing::TempDir() + "cups_xvfb");
}
