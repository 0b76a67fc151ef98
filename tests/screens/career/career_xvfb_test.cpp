// The career screens in a real window under a private X server, driven with
// SDL clicks: the newspaper, the sound options, the manager history and the
// end of the season, each photographed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "../common/xvfb_game.h"
#include "competitions/competition.h"
#include "game/seams.h"
#include "screens/career/end_of_season.h"
#include "screens/career/manager_history.h"
#include "screens/career/news_dialog.h"
#include "screens/career/register.h"
#include "screens/career/sound_options.h"
#include "world/gameglobals.h"
#include "world/news.h"
#include "world/player.h"

namespace {

void ClickAt(const CControlWnd& c) {
    const CGfxRect r = c.GetScreenRect();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    PushButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(SDL_MOUSEBUTTONUP, x, y);
}

// Not one of the real-window tests that take turns (by its name), so its
// server numbers start elsewhere.
class CareerScreensUnderX : public XvfbGameTest {
protected:
    CareerScreensUnderX() : XvfbGameTest(false, 100) {}
};

}  // namespace

TEST_F(CareerScreensUnderX, NewsSoundOptionsHistoryAndEndOfSeason) {
    ASSERT_NO_FATAL_FAILURE(NewGame());
    g_dedArudoviLeague = 1;
    RegisterCareerScreens();
    // A week of news in the manager's league, two items about his club.
    CCompetition* league = g_competitions[club->competition];
    for (int i = 0; i < 8; ++i) {
        const uint32_t a = uint32_t(league->GetTeamInGroup(0, i)), b = uint32_t(league->GetTeamInGroup(0, i + 1));
        CTeam* seller = g_world.GetTeam(b);
        NewsThisWeek().Add(int32_t(club->competition), CNewsItem::kTransfer, a, b, seller->GetPlayer(0)->id,
                           2000000.0f, 2, 0);
    }
    NewsThisWeek().Add(int32_t(club->competition), CNewsItem::kMatchInjury, 303, 0xFFFF, club->GetPlayer(1)->id, 0,
                       1, 4);

    // The manager menu's place: a game screen of the hub's look.
    CGameScreen hub;
    ASSERT_TRUE(hub.Create(wnd.get(), 900, club));
    hub.Show();
    TimedDriver driver;
    ASSERT_TRUE(driver.Start(&hub, {}));
    hub.RunModal(3);
    std::vector<std::string> shots;
    auto photograph = [&] {
        char name[32] = {};
        ASSERT_TRUE(wnd->SaveScreenshot(name, sizeof name));
        shots.push_back(name);
    };

    // The newspaper: INJURIES, then closed.
    {
        CNewsDlg news;
        ASSERT_EQ(news.Open(&hub, club), 1);
        ASSERT_GE(news.headlineCount, 1u);
        driver.Run([&](int n) {
            if (n == 8) ClickAt(news.topicTabs[1]);
            if (n == 16) photograph();
            if (n == 18) ClickAt(news.closeButton);
            if (n == 200) news.EndModal(-2);
        });
        EXPECT_EQ(news.RunModal(0), 1);
        EXPECT_EQ(news.topic, 2u);
    }
    // The sound options: transitions off, then OK.
    {
        CSoundOptionsDlg options;
        ASSERT_EQ(options.Open(&hub), 1);
        driver.Run([&](int n) {
            if (n == 8) ClickAt(options.transitionsOff);
            if (n == 14) photograph();
            if (n == 16) ClickAt(options.okButton);
            if (n == 200) options.EndModal(-2);
        });
        EXPECT_EQ(options.RunModal(0), 1);
        EXPECT_EQ(g_transitionsOn, 0);
        g_transitionsOn = 1;
    }
    // The manager history: TOTAL, then RETURN to the board.
    {
        std::unique_ptr<CGameScreen> s = MakeFactoryScreen(935);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->Open(wnd.get(), club, 0), 1);
        s->Show();
        auto& history = static_cast<CManagerHistoryScreen&>(*s);
        driver.Run([&](int n) {
            if (n == 8) ClickAt(history.totalButton);
            if (n == 14) photograph();
            if (n == 16) ClickAt(history.returnButton);
            if (n == 200) history.EndModal(-2);
        });
        EXPECT_EQ(s->RunModal(0), 944);
        EXPECT_TRUE(history.totalButton.IsChecked());
    }
    // The season's end opens END OF THE SEASON through the page seam.
    {
        int answers = 0;
        SetScreenRunner([&](int id, void* data, int32_t& argument) {
            std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
            if (!s || !s->Open(wnd.get(), data, argument)) return kNoScreen;
            s->Show();
            auto& end = static_cast<CSeasonEndScreenBase&>(*s);
            driver.Run([&](int n) {
                if (n == 10) photograph();
                if (n == 12) ClickAt(end.continueButton);
                if (n == 200) end.EndModal(-2);
            });
            const int answer = s->RunModal(0);
            answers += answer;
            return answer;
        });
        game->RunEndOfSeasonScreens();
        InstallSeams();
        EXPECT_EQ(answers, 1);
    }
    driver.Destroy();
    hub.Destroy();
    ASSERT_EQ(shots.size(), 4u);
    for (const std::string& shot : shots) {
        const std::string path = folders->user + "/" + shot;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 14u + 40 + 1024 + 640 * 480);
    }
    // Kept for a look when asked.
    if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
        for (const std::string& shot : shots)
            std::filesystem::copy_file(folders->user + "/" + shot, std::string(keep) + "/career_" + shot,
                                       std::filesystem::copy_options::overwrite_existing);
}
