// The tactics screen in a real SDL window under a private X server, driven
// by synthetic input: a marker dragged, a ready-made formation chosen, and
// RETURN, with the game's own screenshots on the way.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "screens/tactics/register.h"
#include "screens/tactics/tactics_screen.h"
#include "screens/tactics/tactics_tables.h"

class TacticsXvfb : public XvfbGameTest {};

TEST_F(TacticsXvfb, DraggingAMarkerAndChoosingAFormationInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    RegisterTacticsScreens();
    club->tactic[5] = CTacticPosition{{100, 60, 60, 60, 120, 80, 140, 90}};

    auto* tactics = ShowScreen<CTacticsScreen>(CTacticsScreen::kId, club);
    ASSERT_NE(tactics, nullptr);
    const CGfxPoint marker = MiddleOf(tactics->defenceMarkers[5]);
    const CGfxPoint predef = MiddleOf(tactics->predefButton);
    const CGfxPoint back = MiddleOf(tactics->returnButton);

    int32_t draggedX = -1;
    TimedDriver driver;
    driver.Start(tactics, [&](int n) {
        if (n == 20) Screenshot();
        if (n == 25) {
            PushMotion(marker.x, marker.y, false);
            PushButton(SDL_MOUSEBUTTONDOWN, marker.x, marker.y);
        }
        if (n > 25 && n <= 33) PushMotion(marker.x - 5 * (n - 25), marker.y + 2 * (n - 25), true);
        if (n == 35) PushButton(SDL_MOUSEBUTTONUP, marker.x - 40, marker.y + 16);
        if (n == 40) {
            Screenshot();
            draggedX = club->tactic[5].v[CTacticPosition::kDefenceX];
        }
        if (n == 45) Click(predef.x, predef.y);
        // The dialog's "4-4-2", the fourth diagram of its first row.
        if (n == 60) Click(104 + 24 + 3 * 80 + 40, 158 + 35 + 45);
        if (n == 70) Screenshot();
        if (n == 75) Click(back.x, back.y);
        if (n >= 600) {  // a safety net, never reached
            if (g_modalWnd && g_modalWnd != tactics) g_modalWnd->EndModal(902);
            else tactics->EndModal(-2);
        }
    });
    tactics->Activate();
    EXPECT_EQ(tactics->RunModal(0), 900);
    EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
    // The drag moved the point toward the own goal line; the formation
    // came last and replaced it.
    EXPECT_GE(draggedX, 0);
    EXPECT_LT(draggedX, 120);
    EXPECT_STREQ(club->GetTacticName(), "TACTICS 4-4-2");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(club->tactic[5].v[i], g_predefinedTactics[3][5].v[i]) << i;
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    ExpectShots(3, KeptShots());
    driver.Destroy();
}
