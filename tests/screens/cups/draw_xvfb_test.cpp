// The cup draw in a real SDL window under a private X server: the drum
// turns on the real clock, FINISH completes the draw, CONTINUE leaves;
// the game's own screenshots on the way.
#include <gtest/gtest.h>

#include <vector>

#include "../common/xvfb_game.h"
#include "competitions/competition.h"
#include "match/match_record.h"
#include "screens/cups/draw_screen.h"
#include "screens/cups/register_draw.h"

class CupDrawXvfb : public XvfbGameTest {};

TEST_F(CupDrawXvfb, TheDrawPlaysInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    RegisterDrawScreens();

    CCompetition* top = g_competitions[1];
    ASSERT_NE(top, nullptr);
    std::vector<CMatch> ties(4);
    for (int i = 0; i < 4; ++i) {
        ties[size_t(i)].homeTeamId = i == 2 ? 303 : uint16_t(top->GetTeamInGroup(0, 2 * i));
        ties[size_t(i)].awayTeamId = uint16_t(top->GetTeamInGroup(0, 2 * i + 1));
        ties[size_t(i)].venueTeamId = ties[size_t(i)].homeTeamId;
    }
    CCupDrawPage page;
    page.competition = 4;
    page.clubCount = 8;
    page.firstLegs = ties.data();
    page.replays = 1;
    page.title = "FA CUP";
    page.subtitle = "QUARTER FINALS";
    auto* draw = ShowScreen<CCupDrawScreen>(kPageCupDraw, &page);
    ASSERT_NE(draw, nullptr);

    int placedBeforeFinish = -1;
    TimedDriver driver;
    driver.Start(draw, [&](int n) {
        if (n == 60) draw->SaveScreenshot();
        if (n == 70) {
            placedBeforeFinish = draw->currentEntry;
            Click(draw->finishButton);
        }
        if (n == 90) draw->SaveScreenshot();
        if (n == 100) Click(draw->continueButton);
        if (n >= 600) draw->EndModal(-2);   // a safety net, never reached
    });
    draw->Activate();
    EXPECT_EQ(draw->RunModal(0), 0);
    EXPECT_LT(driver.n, 600) << "CONTINUE did it, not the safety net";
    EXPECT_GE(placedBeforeFinish, 1) << "the drum turned on the real clock";
    EXPECT_TRUE(draw->Complete());
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    ExpectShots(2, KeptShots(), "draw");
    driver.Destroy();
    screen.reset();  // before the page and its ties go
}
