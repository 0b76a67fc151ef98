// The preseason friendlies in a real SDL window under a private X server:
// the preseason competition asks for its page, a rival is clicked for the
// first date, the other three are skipped and CONTINUE books the friendly;
// the game's own screenshots on the way.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../../toolkit/fixture.h"
#include "../common/xvfb_server.h"
#include "competitions/competition.h"
#include "competitions/preseason.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/game_state.h"
#include "match/match_record.h"
#include "screens/common/clubgrid.h"
#include "screens/common/screen_factory.h"
#include "screens/transfers/preseason.h"
#include "screens/transfers/register.h"
#include "toolkit/buttons.h"
#include "world/countries.h"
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

TEST(PreseasonXvfb, AFriendlyIsBookedInARealWindow) {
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
        SetLanguage(1);
        CGameWnd::NewGameSetup(5);
        if (g_countries.GetCount() == 0) g_countries.Load();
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
        RegisterTransfersScreens();

        struct Driver : CControlWnd {
            int n = 0;
            uint16_t clicked = 0;
            CPreseasonScreen* screen = nullptr;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 20) {
                    for (int i = 0; CControlWnd* c = screen->frame.FindChildById(kIdFirstCrest + i); ++i)
                        if (c->IsEnabled()) {
                            clicked = uint16_t(c->dataWord);
                            Click(*c);
                            break;
                        }
                }
                if (n == 30) screen->SaveScreenshot();
                if (n == 35 || n == 40 || n == 45) Click(screen->skipButton);
                if (n == 50) screen->SaveScreenshot();
                if (n == 55) Click(screen->continueButton);
                if (n >= 600) screen->EndModal(-2);   // a safety net, never reached
            }
        } driver;
        int answer = 0;
        // The game's page runner in short: the factory's page over the window.
        SetScreenRunner([&](int id, void* data, int32_t&) -> int {
            std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
            if (!s || !s->Open(&wnd, data, 0)) return kNoScreen;
            s->Show();
            driver.screen = static_cast<CPreseasonScreen*>(s.get());
            driver.Create(s.get(), CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
            driver.StartTimer(1, 20);
            s->Activate();
            answer = s->RunModal(0);
            driver.Destroy();
            return answer;
        });
        auto* pre = dynamic_cast<CPreseason*>(g_competitions[kCompPreseason]);
        ASSERT_NE(pre, nullptr);
        CDate before = pre->dates[0];
        before.day = int8_t(before.day - 1);
        pre->ProcessDay(before);
        SetScreenRunner(nullptr);
        EXPECT_EQ(answer, kScreenContinue);
        EXPECT_LT(driver.n, 600) << "the clicks did it, not the safety net";
        ASSERT_NE(driver.clicked, 0);
        ASSERT_TRUE(pre->IsArranged(0, 0));
        const CMatch* m = pre->Friendly(0, 0);
        EXPECT_TRUE(m->homeTeamId == driver.clicked || m->awayTeamId == driver.clicked);
        for (int j = 1; j < 4; ++j) EXPECT_FALSE(pre->IsArranged(0, j));
        for (const char* shot : {"/screen00.bmp", "/screen01.bmp"}) {
            EXPECT_TRUE(std::filesystem::exists(folders.user + shot)) << shot;
            if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
                std::filesystem::copy_file(folders.user + shot, std::string(keep) + "/preseason" + (shot + 1),
                                           std::filesystem::copy_options::overwrite_existing);
        }
        ClearScreenRegistry();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    ResetGameState();
}
