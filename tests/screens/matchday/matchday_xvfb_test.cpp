// The highlights screen in a real SDL window under a private X server,
// driven by synthetic input: a screenshot, then KICK OFF.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>

#include "../../toolkit/fixture.h"
#include "../common/xvfb_server.h"
#include "game/game.h"
#include "game/game_state.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/matchday/highlights.h"
#include "screens/matchday/register.h"
#include "toolkit/palette.h"
#include "screens/common/screen_factory.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

namespace {

void PushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
void Click(int x, int y) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = x;
    m.motion.y = y;
    SDL_PushEvent(&m);
    PushButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(SDL_MOUSEBUTTONUP, x, y);
}
void PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}
// Ctrl+Shift+Insert: the game's screenshot.
void Screenshot() {
    for (SDL_Scancode c : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_INSERT}) PushKey(SDL_KEYDOWN, c);
    for (SDL_Scancode c : {SDL_SCANCODE_INSERT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL}) PushKey(SDL_KEYUP, c);
}

}  // namespace

TEST(MatchdayXvfb, TheHighlightsScreenInARealWindow) {
    XvfbServer x;
    if (!x.Start()) GTEST_SKIP() << "no Xvfb to run a private X server";
    XvfbVideoDriver videoDriver("x11");
    XvfbLeakCheckOff leakCheckOff;
    ResetGameState();
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    auto sdl = plat::CreateSdlDisplay();
    if (!sdl) GTEST_SKIP() << "SDL cannot open the X display";
    plat::SetDisplay(std::move(sdl));
    ASSERT_EQ(Graphics_Startup(), 1);
    {
        CDisplayWnd wnd;
        ASSERT_TRUE(wnd.OpenDisplay());
        CGameWnd::NewGameSetup(5);
        CTeam* club = g_world.GetTeam(303);
        ASSERT_NE(club, nullptr);
        CManager* manager = g_managers.Add(303);
        ASSERT_NE(manager, nullptr);
        std::strcpy(manager->name, "Xvfb Manager");
        club->humanManager = 0;
        CGameWnd game;
        game.SetUpManagers();
        g_interactive = 1;
        LoadPalette("MANAGER");
        RegisterMatchdayScreens();
        CMatch match;
        match.homeTeamId = 303;
        match.awayTeamId = 304;
        match.venueTeamId = 303;
        g_currentMatch = &match;
        CMatchScreenPage page;

        std::unique_ptr<CGameScreen> screen = MakeFactoryScreen(CHighlightsScreen::kId);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Open(&wnd, &page, 0));
        screen->Show();
        auto* highlights = dynamic_cast<CHighlightsScreen*>(screen.get());
        ASSERT_NE(highlights, nullptr);

        struct Driver : CControlWnd {
            int n = 0;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 20) Screenshot();
                if (n == 30) Click(265 + 56, 445 + 12);  // KICK OFF
                if (n == 400) screen->EndModal(-2);      // a safety net, never reached
            }
            CControlWnd* screen = nullptr;
        } driver;
        driver.screen = highlights;
        driver.Create(highlights, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        highlights->Activate();
        EXPECT_EQ(highlights->RunModal(0), 0);
        EXPECT_EQ(highlights->state->period, 1);
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        EXPECT_TRUE(std::filesystem::exists(folders.user + "/screen00.bmp"));
        if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
            std::filesystem::copy_file(folders.user + "/screen00.bmp", std::string(keep) + "/highlights.bmp",
                                       std::filesystem::copy_options::overwrite_existing);
        driver.Destroy();
        screen.reset();
        g_currentMatch = nullptr;
        ClearScreenRegistry();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    ResetGameState();
}
