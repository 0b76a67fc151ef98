// The scout search screen in a real SDL window under a private X server,
// driven by synthetic clicks: AGE, the own division, SEARCH and RETURN,
// with the game's own screenshots on the way.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../../toolkit/fixture.h"
#include "../common/xvfb_server.h"
#include "game/game.h"
#include "game/game_state.h"
#include "screens/common/screen_factory.h"
#include "screens/scouting/register.h"
#include "screens/scouting/scout_search.h"
#include "toolkit/palette.h"
#include "world/manager.h"
#include "world/staff.h"
#include "world/team.h"
#include "world/world.h"

namespace {

void PushClick(CControlWnd* c) {
    CGfxRect r = c->ClientToScreenRect(c->GetLocalRect());
    if (CControlWnd* top = GetDisplayWnd()) r = top->ScreenToClientRect(r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = x;
    m.motion.y = y;
    SDL_PushEvent(&m);
    for (const Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event b{};
        b.type = type;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
}

}  // namespace

TEST(ScoutXvfb, SendingTheScoutOutInARealWindow) {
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
        auto* scout = new CStaff;
        scout->category = kStaffScout;
        scout->Set("Ivo Lamberth", 2);
        club->SetStaff(kStaffScout, scout);
        g_interactive = 1;
        LoadPalette("MANAGER");
        RegisterScoutingScreens();

        std::unique_ptr<CGameScreen> screen = MakeFactoryScreen(kScreenScout);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Open(&wnd, club, 0));
        screen->Show();
        auto* scoutScreen = static_cast<CScoutSearchScreen*>(screen.get());
        CSearchCriteriaPanel& form = scoutScreen->criteria;

        struct Driver : CControlWnd {
            int n = 0;
            CScoutSearchScreen* screen = nullptr;
            void OnTimer(uint32_t, int) override {
                ++n;
                CSearchCriteriaPanel& f = screen->criteria;
                if (n == 15) screen->SaveScreenshot();
                if (n == 20) PushClick(&f.toggles[CSearchCriteriaPanel::kAge]);
                if (n == 30) PushClick(&f.divisionToggles[0]);
                if (n == 40) PushClick(&f.searchButton);
                if (n == 55) screen->SaveScreenshot();
                if (n == 60) PushClick(&screen->returnButton);
                if (n >= 600) screen->EndModal(-2);  // a safety net, never reached
            }
        } driver;
        driver.screen = scoutScreen;
        driver.Create(scoutScreen, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        scoutScreen->Activate();
        EXPECT_EQ(scoutScreen->RunModal(0), kScreenTransfersBack);
        EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
        ASSERT_NE(club->scoutSearch, nullptr);
        EXPECT_EQ(club->scoutSearch->ageBand, 0);
        EXPECT_EQ(club->scoutSearch->divisions[0], 1);
        EXPECT_GE(club->scoutSearch->weeksLeft, 2);
        EXPECT_LE(club->scoutSearch->weeksLeft, 4);
        EXPECT_FALSE(form.toggles[CSearchCriteriaPanel::kPosition].IsEnabled()) << "a level 2 scout";
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        for (const char* shot : {"screen00.bmp", "screen01.bmp"})
            EXPECT_TRUE(std::filesystem::exists(folders.user + "/" + shot)) << shot;
        driver.Destroy();
        screen.reset();
        ClearScreenRegistry();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    ResetGameState();
}
