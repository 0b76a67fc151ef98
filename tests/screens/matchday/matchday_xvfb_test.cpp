// The highlights screen in a real SDL window under a private X server,
// driven by synthetic input: a screenshot, then KICK OFF.
#include <gtest/gtest.h>

#include <filesystem>

#include "../common/xvfb_game.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/matchday/highlights.h"
#include "screens/matchday/register.h"

class MatchdayXvfb : public XvfbGameTest {};

TEST_F(MatchdayXvfb, TheHighlightsScreenInARealWindow) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    RegisterMatchdayScreens();
    CMatch match;
    match.homeTeamId = 303;
    match.awayTeamId = 304;
    match.venueTeamId = 303;
    g_currentMatch = &match;
    CMatchScreenPage page;

    auto* highlights = ShowScreen<CHighlightsScreen>(CHighlightsScreen::kId, &page);
    ASSERT_NE(highlights, nullptr);

    TimedDriver driver;
    driver.Start(highlights, [&](int n) {
        if (n == 20) Screenshot();
        if (n == 30) Click(265 + 56, 445 + 12);  // KICK OFF
        if (n == 400) highlights->EndModal(-2);  // a safety net, never reached
    });
    highlights->Activate();
    EXPECT_EQ(highlights->RunModal(0), 0);
    EXPECT_EQ(highlights->state->period, 1);
    EXPECT_GT(plat::GetDisplay()->presentCount, 0);
    EXPECT_TRUE(std::filesystem::exists(folders->user + "/screen00.bmp"));
    if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
        std::filesystem::copy_file(folders->user + "/screen00.bmp", std::string(keep) + "/highlights.bmp",
                                   std::filesystem::copy_options::overwrite_existing);
    driver.Destroy();
    screen.reset();  // before the page and the match it shows go
    g_currentMatch = nullptr;
}
