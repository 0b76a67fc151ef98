// The ground screen in a real SDL window under a private X server, driven
// by synthetic clicks: IMPROVE, a stand of 4,000 seats, RETURN and the
// message it gives, with the game's own screenshots on the way.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <cstring>
#include <filesystem>
#include <string>

#include "../../toolkit/fixture.h"
#include "../common/xvfb_server.h"
#include "game/game.h"
#include "game/game_state.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/club/ground_screen.h"
#include "screens/club/register_ground.h"
#include "screens/common/screen_factory.h"
#include "toolkit/messagebox.h"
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

TEST(GroundXvfb, OrderingAStandInARealWindow) {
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
        ASSERT_TRUE(club->stadium);
        club->stadium->standingPlaces = 6000;
        club->stadium->works[0][0] = club->stadium->works[0][2] = 0;
        CMatch today;
        today.homeTeamId = today.venueTeamId = uint16_t(club->teamId);
        today.awayTeamId = 1;
        g_currentMatch = &today;
        g_interactive = 1;
        LoadPalette("MANAGER");
        RegisterGroundScreens();

        std::unique_ptr<CGameScreen> screen = MakeFactoryScreen(CGroundScreen::kId);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Open(&wnd, club, 0));
        screen->Show();
        auto* ground = dynamic_cast<CGroundScreen*>(screen.get());
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(ground->matchDayPage, nullptr);

        struct Driver : CControlWnd {
            int n = 0;
            bool boxSeen = false;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 20) Screenshot();
                if (n == 25) Click(298 + 76, 407 + 12);   // IMPROVE
                if (n == 35) Click(12 + 8 + 15, 69 + 140 + 14);  // the 4,000 seats' box
                if (n == 45) Screenshot();
                if (n == 50) Click(488 + 62, 442 + 12);   // RETURN
                // The message RETURN gives: its OK clicked where it shows.
                if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd); box && n % 10 == 0) {
                    boxSeen = true;
                    if (CControlWnd* ok = box->FindDescendantById(kMsgOk)) {
                        CGfxRect r = ok->windowRect;
                        for (const CControlWnd* p = ok->parent; p && p->kind != kKindDisplay; p = p->parent)
                            r = r.Add(p->windowRect.TopLeft());
                        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                    }
                }
                if (n >= 600) {  // a safety net, never reached
                    if (g_modalWnd && g_modalWnd != screen) g_modalWnd->EndModal(kMsgOk);
                    else screen->EndModal(-2);
                }
            }
            CControlWnd* screen = nullptr;
        } driver;
        driver.screen = ground;
        driver.Create(ground, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        ground->Activate();
        EXPECT_EQ(ground->RunModal(0), 900);
        EXPECT_TRUE(driver.boxSeen);
        EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
        EXPECT_EQ(club->stadium->works[0][0], 1);
        EXPECT_EQ(club->stadium->works[0][1], 0);
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        for (const char* shot : {"/screen00.bmp", "/screen01.bmp"}) {
            EXPECT_TRUE(std::filesystem::exists(folders.user + shot)) << shot;
            if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
                std::filesystem::copy_file(folders.user + shot, std::string(keep) + shot,
                                           std::filesystem::copy_options::overwrite_existing);
        }
        driver.Destroy();
        screen.reset();
        g_currentMatch = nullptr;
        ClearScreenRegistry();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    ResetGameState();
}
