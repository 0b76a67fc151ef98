// The scout search screen in a real SDL window under a private X server,
// driven by synthetic clicks: AGE, the own division, SEARCH and RETURN,
// with the game's own screenshots on the way.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "screens/scouting/register.h"
#include "screens/scouting/scout_search.h"
#include "world/staff.h"

class ScoutXvfb : public XvfbGameTest {};

TEST_F(ScoutXvfb, SendingTheScoutOutInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    club->SetUpManagement();
    auto* scout = new CStaff;
    scout->category = kStaffScout;
    scout->Set("Ivo Lamberth", 2);
    club->SetStaff(kStaffScout, scout);
    RegisterScoutingScreens();

    auto* scoutScreen = ShowScreen<CScoutSearchScreen>(kScreenScout, club);
    ASSERT_NE(scoutScreen, nullptr);
    CSearchCriteriaPanel& form = scoutScreen->criteria;

    TimedDriver driver;
    driver.Start(scoutScreen, [&](int n) {
        if (n == 15) scoutScreen->SaveScreenshot();
        if (n == 20) Click(form.toggles[CSearchCriteriaPanel::kAge]);
        if (n == 30) Click(form.divisionToggles[0]);
        if (n == 40) Click(form.searchButton);
        if (n == 55) scoutScreen->SaveScreenshot();
        if (n == 60) Click(scoutScreen->returnButton);
        if (n >= 600) scoutScreen->EndModal(-2);  // a safety net, never reached
    });
    scoutScreen->Activate();
    EXPECT_EQ(scoutScreen->RunModal(0), kScreenTransfersBack);
    EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
    ASSERT_NE(club->scoutSearch, nullptr);
    EXPECT_EQ(club->scoutSearch->ageBand, 0);
    EXPECT_EQ(club->scoutSearch->divisions[0], 1);
    EXPECT_GE(club->scoutSearch->weeksLeft, 2);
    EXPECT_LE(club->scoutSearch->weeksLeft, 4);
    EXPECT_FALSE(form.toggles[CSearchCriteriaPanel::kPosition].IsEnabled()) << "a level 2 scout";
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    ExpectShots(2);
    driver.Destroy();
}
