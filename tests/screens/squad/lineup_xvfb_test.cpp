// The line-up screen in a real SDL window under a private X server, driven
// by synthetic clicks: a starter and a substitute swap places, then RETURN,
// with the game's own screenshots on the way.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "screens/squad/lineup_screen.h"
#include "screens/squad/register.h"
#include "world/player.h"

class LineUpXvfb : public XvfbGameTest {};

TEST_F(LineUpXvfb, SwappingAStarterAndASubstituteInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    uint8_t number = 0;
    for (CPlayer* p = club->squad; p; p = p->next) {
        p->squadNumber = p->chosenSquadNumber = ++number;
        p->injury.Clear();
    }
    CPlayer* starter = club->FindPlayerBySquadNumber(2);
    CPlayer* substitute = club->FindPlayerBySquadNumber(12);
    RegisterSquadScreens();

    auto* lineUp = ShowScreen<CLineUpScreen>(CLineUpScreen::kId, club);
    ASSERT_NE(lineUp, nullptr);

    TimedDriver driver;
    driver.Start(lineUp, [&](int n) {
        if (n == 20) Screenshot();
        if (n == 25) Click(233, 86 + 16 + 8);  // the second starter
        if (n == 35) Click(233, 285 + 8);      // the first substitute
        if (n == 45) Screenshot();
        if (n == 50) Click(594, 454);          // RETURN
        if (n >= 600) lineUp->EndModal(-2);    // a safety net, never reached
    });
    lineUp->Activate();
    EXPECT_EQ(lineUp->RunModal(0), 900);
    EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
    EXPECT_EQ(starter->squadNumber, 12);
    EXPECT_EQ(substitute->squadNumber, 2);
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    ExpectShots(2, KeptShots());
    driver.Destroy();
}
