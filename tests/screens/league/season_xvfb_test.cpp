// The season's first ceremonies in a real SDL window on a private X server:
// the honours competition's day processing opens START OF SEASON and TEAMS
// IN CHAMPIONSHIPS through the seam, each left with CONTINUE (synthetic
// clicks), then the champion page left with OK; screenshots of each.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../../toolkit/fixture.h"
#include "../common/xvfb_server.h"
#include "competitions/competition.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/game_state.h"
#include "screens/common/result_view.h"
#include "screens/common/screen_factory.h"
#include "screens/league/register.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

namespace {

void PushClick(int x, int y) {
    SDL_WarpMouseInWindow(nullptr, x, y);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

// Saves a screenshot, then clicks the page's button.
struct Driver : CControlWnd {
    CGfxPoint at;
    CScreenWnd* screen = nullptr;
    int tick = 0;
    bool clicked = false;
    int shots = 0;
    void OnTimer(uint32_t, int) override {
        if (++tick % 8 || clicked) return;
        if (screen->SaveScreenshot()) ++shots;
        PushClick(at.x, at.y);
        clicked = true;
    }
};

CGfxPoint ButtonOf(int id) {
    switch (id) {
        case kPageSeasonStart: return {562, 428};
        case kPageCompetitionTeams: return {556, 450};
        case kPageChampion: return {111, 353};
        default: return {-1, -1};
    }
}

}  // namespace

TEST(SeasonScreensXvfb, CeremoniesAreSeenAndLeftWithTheirButtons) {
    XvfbServer x;
    if (!x.Start()) GTEST_SKIP() << "no Xvfb to run a private X server";
    XvfbVideoDriver videoDriver("x11");
    XvfbLeakCheckOff leakCheckOff;
    ResetGameState();
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    plat::SetSoundDevice(std::make_shared<plat::FakeSoundDevice>(22000));
    auto sdl = plat::CreateSdlDisplay();
    if (!sdl) GTEST_SKIP() << "SDL cannot open the X display";
    plat::SetDisplay(std::move(sdl));
    ASSERT_EQ(Graphics_Startup(), 1);
    {
        CDisplayWnd wnd;
        ASSERT_TRUE(wnd.OpenDisplay());
        LoadPalette("MANAGER", nullptr, false, true);
        CGameWnd::NewGameSetup(5);
        CTeam* club = g_world.GetTeam(303);
        ASSERT_NE(club, nullptr);
        CManager* manager = g_managers.Add(303);
        ASSERT_NE(manager, nullptr);
        std::strcpy(manager->name, "Test Manager");
        club->humanManager = 0;
        CGameWnd game;
        game.SetUpManagers();
        game.SetStartDate();
        RegisterLeagueScreens();
        std::vector<int> seen;
        int shots = 0;
        SetScreenRunner([&](int id, void* data, int32_t& argument) -> int {
            std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
            if (!s || !s->Open(g_displayWnd, data, argument)) return kNoScreen;
            s->Show();
            Driver driver;
            driver.at = ButtonOf(id);
            driver.screen = s.get();
            driver.Create(s.get(), CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
            driver.StartTimer(1, 20);
            const int answer = s->RunModal(0);
            shots += driver.shots;
            seen.push_back(id);
            return answer;
        });
        g_interactive = 1;
        CDate start;
        GetEarliestLeagueStart(&start);
        g_currentDate = start;
        SetCurrentCompetition(12);
        ASSERT_NE(g_currentCompetition, nullptr);
        g_currentCompetition->ProcessDay(g_currentDate);
        ClearCurrentCompetition();
        ShowChampionScreen(4, 303, int(g_competitions[0]->GetTeam(1)), 1);
        const std::vector<int> expected = {kPageSeasonStart, kPageCompetitionTeams, kPageChampion};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(shots, 3);
        const std::string keep = ::testing::TempDir() + "season_xvfb";
        std::filesystem::create_directories(keep);
        for (int i = 0; i < shots; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/screen%02d.bmp", i);
            EXPECT_TRUE(std::filesystem::exists(folders.user + name)) << name;
            std::error_code ec;
            std::filesystem::copy_file(folders.user + name, keep + name, std::filesystem::copy_options::overwrite_existing, ec);
        }
        SetScreenRunner({});
        ClearScreenRegistry();
        ClearResultViews();
        ResetGameState();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    plat::SetSoundDevice(nullptr);
}
