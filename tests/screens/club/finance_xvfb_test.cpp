// The finance screen in a real SDL window under a private X server, driven
// by synthetic clicks and keys: a tab, a period, two screenshots, RETURN.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>

#include "../../toolkit/fixture.h"
#include "../common/xvfb_server.h"
#include "game/game.h"
#include "game/game_state.h"
#include "screens/club/finance_screen.h"
#include "screens/club/register.h"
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

TEST(FinanceXvfb, TheFinanceScreenInARealWindow) {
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
        club->SetUpManagement();
        g_interactive = 1;
        LoadPalette("MANAGER");
        RegisterClubScreens();

        std::unique_ptr<CGameScreen> screen = MakeFactoryScreen(CFinanceScreen::kId);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Open(&wnd, club, 0));
        screen->Show();
        auto* finance = dynamic_cast<CFinanceScreen*>(screen.get());
        ASSERT_NE(finance, nullptr);

        struct Driver : CControlWnd {
            int n = 0;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 20) Screenshot();
                if (n == 25) Click(116 + 50, 7 + 12);   // INCOME
                if (n == 30) Click(499 + 62, 7 + 12);   // PER SEASON
                if (n == 40) Screenshot();
                if (n == 45) Click(498 + 56, 440 + 12); // RETURN
                if (n == 400) screen->EndModal(-2);     // a safety net, never reached
            }
            CControlWnd* screen = nullptr;
        } driver;
        driver.screen = finance;
        driver.Create(finance, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        finance->Activate();
        EXPECT_EQ(finance->RunModal(0), 900);
        EXPECT_NE(dynamic_cast<CFinanceIncomePanel*>(finance->panel), nullptr);
        EXPECT_EQ(finance->perWeek, 0);
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        // What the window shows of the header bar is its white.
        plat::Rgb4 shown;
        ASSERT_TRUE(plat::GetDisplay()->ShownColour(21 + 100, 51 + 3, shown));
        EXPECT_GT(int(shown.red) + shown.green + shown.blue, 3 * 230);
        for (const char* shot : {"/screen00.bmp", "/screen01.bmp"}) {
            EXPECT_TRUE(std::filesystem::exists(folders.user + shot)) << shot;
            if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
                std::filesystem::copy_file(folders.user + shot, std::string(keep) + shot,
                                           std::filesystem::copy_options::overwrite_existing);
        }
        driver.Destroy();
        screen.reset();
        ClearScreenRegistry();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    ResetGameState();
}
