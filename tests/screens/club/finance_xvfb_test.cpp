// The finance screen in a real SDL window under a private X server, driven
// by synthetic clicks and keys: a tab, a period, two screenshots, RETURN.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "screens/club/finance_screen.h"
#include "screens/club/register.h"

class FinanceXvfb : public XvfbGameTest {};

TEST_F(FinanceXvfb, TheFinanceScreenInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    club->SetUpManagement();
    RegisterClubScreens();

    auto* finance = ShowScreen<CFinanceScreen>(CFinanceScreen::kId, club);
    ASSERT_NE(finance, nullptr);

    TimedDriver driver;
    driver.Start(finance, [&](int n) {
        if (n == 20) Screenshot();
        if (n == 25) Click(116 + 50, 7 + 12);   // INCOME
        if (n == 30) Click(499 + 62, 7 + 12);   // PER SEASON
        if (n == 40) Screenshot();
        if (n == 45) Click(498 + 56, 440 + 12); // RETURN
        if (n == 400) finance->EndModal(-2);    // a safety net, never reached
    });
    finance->Activate();
    EXPECT_EQ(finance->RunModal(0), 900);
    EXPECT_NE(dynamic_cast<CFinanceIncomePanel*>(finance->panel), nullptr);
    EXPECT_EQ(finance->perWeek, 0);
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    // What the window shows of the header bar is its white.
    plat::Rgb4 shown;
    ASSERT_TRUE(plat::GetDisplay()->ShownColour(21 + 100, 51 + 3, shown));
    EXPECT_GT(int(shown.red) + shown.green + shown.blue, 3 * 230);
    ExpectShots(2, KeptShots());
    driver.Destroy();
}
