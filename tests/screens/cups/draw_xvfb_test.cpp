// The cup draw in a real SDL window under a private X server: the drum
// turns on the real clock, FINISH completes the draw, CONTINUE leaves;
// the game's own screenshots on the way.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../toolkit/fixture.h"
#include "../common/xvfb_server.h"
#include "competitions/competition.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/game_state.h"
#include "match/match_record.h"
#include "screens/common/screen_factory.h"
#include "screens/cups/draw_screen.h"
#include "screens/cups/register_draw.h"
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
void Click(const CControlWnd& c) {
    CGfxRect r = c.windowRect;
    for (const CControlWnd* p = c.parent; p && p->kind != kKindDisplay; p = p->parent) r = r.Add(p->windowRect.TopLeft());
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = x;
    m.motion.y = y;
    SDL_PushEvent(&m);
    PushButton(SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(SDL_MOUSEBUTTONUP, x, y);
}

}  // namespace

TEST(CupDrawXvfb, TheDrawPlaysInARealWindow) {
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
        std::unique_ptr<CGameScreen> screen = MakeFactoryScreen(kPageCupDraw);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Open(&wnd, &page, 0));
        screen->Show();
        auto* draw = static_cast<CCupDrawScreen*>(screen.get());

        struct Driver : CControlWnd {
            int n = 0;
            int placedBeforeFinish = -1;
            CCupDrawScreen* draw = nullptr;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 60) draw->SaveScreenshot();
                if (n == 70) {
                    placedBeforeFinish = draw->currentEntry;
                    Click(draw->finishButton);
                }
                if (n == 90) draw->SaveScreenshot();
                if (n == 100) Click(draw->continueButton);
                if (n >= 600) draw->EndModal(-2);   // a safety net, never reached
            }
        } driver;
        driver.draw = draw;
        driver.Create(draw, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        draw->Activate();
        EXPECT_EQ(draw->RunModal(0), 0);
        EXPECT_LT(driver.n, 600) << "CONTINUE did it, not the safety net";
        EXPECT_GE(driver.placedBeforeFinish, 1) << "the drum turned on the real clock";
        EXPECT_TRUE(draw->Complete());
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        for (const char* shot : {"/screen00.bmp", "/screen01.bmp"}) {
            EXPECT_TRUE(std::filesystem::exists(folders.user + shot)) << shot;
            if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
                std::filesystem::copy_file(folders.user + shot, std::string(keep) + "/draw" + (shot + 1),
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
