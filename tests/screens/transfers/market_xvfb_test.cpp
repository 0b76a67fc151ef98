// The transfer market in a real SDL window under a private X server: a
// click on a listed player opens his bid card, OFFER makes the bid, and
// CURRENT OFFERS leaves the market; screenshots of each step are saved.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "../../toolkit/fixture.h"
#include "game/game.h"
#include "game/game_state.h"
#include "screens/common/playerdialogs.h"
#include "screens/common/screen_factory.h"
#include "screens/transfers/market.h"
#include "screens/transfers/register.h"
#include "toolkit/palette.h"
#include "world/countries.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The X client libraries keep allocations of their own for good.
struct LeakCheckOff {
    LeakCheckOff() { __lsan_disable(); }
    ~LeakCheckOff() { __lsan_enable(); }
};
#else
struct LeakCheckOff {
    LeakCheckOff() {}
};
#endif

namespace {

// A private X server; DISPLAY points at it while it runs.
class XServer {
public:
    bool Start() {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return false;
        if (const char* d = std::getenv("DISPLAY")) {
            hadDisplay_ = true;
            oldDisplay_ = d;
        }
        for (int n = 210 + getpid() % 60; n < 330; ++n) {
            const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(sock) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100 && !std::filesystem::exists(sock); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!std::filesystem::exists(sock)) {
                Stop();
                continue;
            }
            setenv("DISPLAY", name.c_str(), 1);
            return true;
        }
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
        else unsetenv("DISPLAY");
    }
    ~XServer() { Stop(); }

private:
    pid_t pid_ = -1;
    bool hadDisplay_ = false;
    std::string oldDisplay_;
};

void PushClick(CControlWnd* c) {
    CGfxRect r = c->ClientToScreenRect(c->GetLocalRect());
    if (CControlWnd* top = GetDisplayWnd()) r = top->ScreenToClientRect(r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    SDL_WarpMouseInWindow(nullptr, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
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

TEST(MarketWindow, BidFromTheMarketInARealWindow) {
    XServer x;
    if (!x.Start()) GTEST_SKIP() << "no Xvfb to run a private X server";
    const char* oldDriver = std::getenv("SDL_VIDEODRIVER");
    const std::string savedDriver = oldDriver ? oldDriver : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    LeakCheckOff leakCheckOff;
    ResetGameState();
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    auto sdl = plat::CreateSdlDisplay();
    if (!sdl) {
        oldDriver ? setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "SDL cannot open the X display";
    }
    plat::SetDisplay(std::move(sdl));
    ASSERT_EQ(Graphics_Startup(), 1);
    {
        CDisplayWnd wnd;
        ASSERT_TRUE(wnd.OpenDisplay());
        LoadPalette("MANAGER", nullptr, false, true);
        SetLanguage(1);
        CGameWnd::NewGameSetup(5);
        if (g_countries.GetCount() == 0) g_countries.Load();
        CTeam* club = g_world.GetTeam(303);
        ASSERT_NE(club, nullptr);
        CManager* manager = g_managers.Add(303);
        ASSERT_NE(manager, nullptr);
        std::strcpy(manager->name, "Test Manager");
        club->humanManager = 0;
        {
            CGameWnd game;
            game.SetUpManagers();
        }
        if (!club->weeklyBooks) club->SetUpManagement();
        club->SetWeekBalance(2000000000.0f);
        g_interactive = 1;
        if (g_transferList.CountInPosition(3) == 0) g_world.GetTeam(307)->GetNthPlayerInPosition(3, 0)->SetTransferListed(1);

        RegisterTransfersScreens();
        std::unique_ptr<CGameScreen> made = MakeFactoryScreen(kScreenTransferMarket);
        ASSERT_NE(made, nullptr);
        auto* market = static_cast<CTransferMarketScreen*>(made.get());
        ASSERT_EQ(market->Open(&wnd, club, 0), 1);
        market->Show();
        CPlayer* forward = market->rows[13].Player();
        ASSERT_NE(forward, nullptr);

        struct Driver : CControlWnd {
            int n = 0;
            CTransferMarketScreen* market = nullptr;
            bool sawBid = false;
            void OnTimer(uint32_t, int) override {
                ++n;
                if (n == 10) market->SaveScreenshot();
                if (n == 12) PushClick(&market->rows[13]);
                if (n == 30) {
                    if (auto* bid = dynamic_cast<CTransferOfferDlg*>(g_modalWnd)) {
                        sawBid = true;
                        market->SaveScreenshot();
                        PushClick(&bid->Panel()->offerButton);
                    }
                }
                if (n == 50) PushClick(&market->currentOffersButton);
                if (n == 120 && g_modalWnd == market) market->EndModal(900);
            }
        } driver;
        driver.market = market;
        driver.Create(market, CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
        driver.StartTimer(1, 20);
        EXPECT_EQ(market->RunModal(0), kScreenCurrentOffers);
        EXPECT_TRUE(driver.sawBid);
        EXPECT_NE(forward->FindOffer(club->teamId), nullptr);
        EXPECT_GT(plat::GetDisplay()->presentCount, 0);
        for (const char* shot : {"screen00.bmp", "screen01.bmp"})
            EXPECT_TRUE(std::filesystem::exists(folders.user + "/" + shot)) << shot;
        driver.Destroy();
        made.reset();
        ClearScreenRegistry();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    ResetGameState();
    oldDriver ? setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
}
