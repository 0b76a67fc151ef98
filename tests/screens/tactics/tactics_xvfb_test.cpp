// The tactics screen in a real SDL window under a private X server, driven
// by synthetic input: a marker dragged, a ready-made formation chosen, and
// RETURN, with the game's own screenshots on the way.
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
#include "screens/tactics/register.h"
#include "screens/tactics/tactics_screen.h"
#include "screens/tactics/tactics_tables.h"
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
void Move(int x, int y, bool held) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = x;
    m.motion.y = y;
    m.motion.state = held ? SDL_BUTTON_LMASK : 0;
    SDL_PushEvent(&m);
}
void Click(int x, int y) {
    Move(x, y, false);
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
CGfxPoint MiddleOf(const CControlWnd& c) {
    CGfxRect r = c.windowRect;
    for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent) r = r.Add(p->windowRect.TopLeft());
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

TEST(TacticsXvfb, DraggingAMarkerAndChoosingAFormationInARealWindow) {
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
        RegisterTacticsScreens();
        club->tactic[5] = CTacticPosition{{100, 60, 60, 60, 120, 80, 140, 90}};

        std::unique_ptr<CGameScreen> screen = MakeFactoryScreen(CTacticsScreen::kId);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Open(&wnd, club, 0));
        screen->Show();
        auto* tactics = dynamic_cast<CTacticsScreen*>(screen.get());
        ASSERT_NE(tactics, nullptr);
        const CGfxPoint marker = MiddleOf(tactics->defenceMarkers[5]);
        const CGfxPoint predef = MiddleOf(tactics->predefButton);
        const CGfxPoint back = MiddleOf(tactics->returnButton);

        struct Driver : CControlWnd {
            int n = 0;
            CGfxPoint marker, predef, back;
            CControlWnd* screen = nullptr;
            CTeam* club = nullptr;
            int32_t draggedX = -1;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 20) Screenshot();
                if (n == 25) {
                    Move(marker.x, marker.y, false);
                    PushButton(SDL_MOUSEBUTTONDOWN, marker.x, marker.y);
                }
                if (n > 25 && n <= 33) Move(marker.x - 5 * (n - 25), marker.y + 2 * (n - 25), true);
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
                    if (g_modalWnd && g_modalWnd != screen) g_modalWnd->EndModal(902);
                    else screen->EndModal(-2);
                }
            }
        } driver;
        driver.marker = marker;
        driver.predef = predef;
        driver.back = back;
        driver.screen = tactics;
        driver.club = club;
        driver.Create(tactics, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        tactics->Activate();
        EXPECT_EQ(tactics->RunModal(0), 900);
        EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
        // The drag moved the point toward the own goal line; the formation
        // came last and replaced it.
        EXPECT_GE(driver.draggedX, 0);
        EXPECT_LT(driver.draggedX, 120);
        EXPECT_STREQ(club->GetTacticName(), "TACTICS 4-4-2");
        for (int i = 0; i < 8; ++i) EXPECT_EQ(club->tactic[5].v[i], g_predefinedTactics[3][5].v[i]) << i;
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        for (const char* shot : {"/screen00.bmp", "/screen01.bmp", "/screen02.bmp"}) {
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
