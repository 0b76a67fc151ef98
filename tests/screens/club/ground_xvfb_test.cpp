// The ground screen in a real SDL window under a private X server, driven
// by synthetic clicks: IMPROVE, a stand of 4,000 seats, RETURN and the
// message it gives, with the game's own screenshots on the way.
#include <gtest/gtest.h>

#include "../common/xvfb_game.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/club/ground_screen.h"
#include "screens/club/register_ground.h"
#include "toolkit/messagebox.h"

class GroundXvfb : public XvfbGameTest {};

TEST_F(GroundXvfb, OrderingAStandInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    club->SetUpManagement();
    ASSERT_TRUE(club->stadium);
    club->stadium->standingPlaces = 6000;
    club->stadium->works[0][0] = club->stadium->works[0][2] = 0;
    CMatch today;
    today.homeTeamId = today.venueTeamId = uint16_t(club->teamId);
    today.awayTeamId = 1;
    g_currentMatch = &today;
    RegisterGroundScreens();

    auto* ground = ShowScreen<CGroundScreen>(CGroundScreen::kId, club);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->matchDayPage, nullptr);

    bool boxSeen = false;
    TimedDriver driver;
    driver.Start(ground, [&](int n) {
        if (n == 20) Screenshot();
        if (n == 25) Click(298 + 76, 407 + 12);   // IMPROVE
        if (n == 35) Click(12 + 8 + 15, 69 + 140 + 14);  // the 4,000 seats' box
        if (n == 45) Screenshot();
        if (n == 50) Click(488 + 62, 442 + 12);   // RETURN
        // The message RETURN gives: its OK clicked where it shows.
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd); box && n % 10 == 0) {
            boxSeen = true;
            if (CControlWnd* ok = box->FindDescendantById(kMsgOk)) Click(*ok);
        }
        if (n >= 600) {  // a safety net, never reached
            if (g_modalWnd && g_modalWnd != ground) g_modalWnd->EndModal(kMsgOk);
            else ground->EndModal(-2);
        }
    });
    ground->Activate();
    EXPECT_EQ(ground->RunModal(0), 900);
    EXPECT_TRUE(boxSeen);
    EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
    EXPECT_EQ(club->stadium->works[0][0], 1);
    EXPECT_EQ(club->stadium->works[0][1], 0);
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    ExpectShots(2, KeptShots());
    driver.Destroy();
    screen.reset();  // before the match it shows goes
    g_currentMatch = nullptr;
}
