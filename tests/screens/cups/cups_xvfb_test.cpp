// The cup views in a real SDL window on a private X server: after a whole
// season the results browser steps through every cup, a round back in the
// knockout cups, and the play-offs, with synthetic clicks; each view saved
// as a screenshot.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "../../toolkit/fixture.h"
#include "competitions/competition.h"
#include "game/game.h"
#include "game/game_state.h"
#include "screens/common/result_view.h"
#include "screens/common/screen_factory.h"
#include "screens/cups/register.h"
#include "screens/league/register.h"
#include "world/manager.h"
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

// A private X server: never the desktop the tests were started from.
class XServer {
public:
    bool Start() {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return false;
        if (const char* d = std::getenv("DISPLAY")) {
            had_ = true;
            old_ = d;
        }
        for (int n = 260 + getpid() % 60; n < 400; ++n) {
            const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(sock) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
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
        if (had_) setenv("DISPLAY", old_.c_str(), 1);
        else unsetenv("DISPLAY");
    }
    ~XServer() { Stop(); }

private:
    pid_t pid_ = -1;
    bool had_ = false;
    std::string old_;
};

class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) {
            had_ = true;
            old_ = d;
        }
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (had_) setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }

private:
    bool had_ = false;
    std::string old_;
};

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

// Clicks a script of points, one every few timer periods, saving a
// screenshot of the screen before each.
struct Driver : CControlWnd {
    std::vector<CGfxPoint> clicks;
    CScreenWnd* screen = nullptr;
    int tick = 0;
    size_t next = 0;
    int shots = 0;
    void OnTimer(uint32_t, int) override {
        if (++tick % 8 || next >= clicks.size()) return;
        if (screen->SaveScreenshot()) ++shots;
        PushClick(clicks[next].x, clicks[next].y);
        ++next;
    }
};

// Runs the factory's screen with the club's record and the script; its answer.
int RunWithClicks(int id, CTeam* club, int32_t& argument, std::vector<CGfxPoint> clicks, int& shots) {
    std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
    if (!s || !s->Open(g_displayWnd, club, argument)) return -1;
    s->Show();
    Driver driver;
    driver.clicks = std::move(clicks);
    driver.screen = s.get();
    driver.Create(s.get(), CGfxRect(0, 0, 1, 1), "", kStyleTransparent, 0, CGfxColour(), CGfxColour());
    driver.StartTimer(1, 20);
    const int answer = s->RunModal(0);
    shots += driver.shots;
    argument = s->nextArgument;
    return answer;
}

}  // namespace

TEST(CupViewsXvfb, BrowsesEveryCupAfterASeasonInARealWindow) {
    XServer x;
    if (!x.Start()) GTEST_SKIP() << "no Xvfb to run a private X server";
    VideoDriver videoDriver("x11");
    LeakCheckOff leakCheckOff;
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
        RegisterCupsScreens();
        // The whole season, headless.
        g_interactive = 0;
        for (int day = 0; day < 340; ++day) {
            for (int id = kNumCompetitions - 1; id >= 0; --id) {
                SetCurrentCompetition(id);
                if (g_currentCompetition) g_currentCompetition->ProcessDay(g_currentDate);
            }
            ClearCurrentCompetition();
            g_currentDate.NextDay();
        }
        g_interactive = 1;
        int shots = 0;
        int32_t argument = 0;
        // FA Cup and its semi-finals, League Cup and its semi-finals, the
        // European cups, the one-match cups, the play-offs, then RETURN.
        const std::vector<CGfxPoint> clicks = {{560, 132}, {323, 97}, {560, 159}, {323, 97}, {560, 223}, {560, 250},
                                               {560, 277}, {323, 97}, {560, 186}, {560, 304}, {560, 331},
                                               {560, 356}, {560, 379}, {560, 402}, {560, 447}};
        EXPECT_EQ(RunWithClicks(920, club, argument, clicks, shots), 900);
        EXPECT_EQ(shots, int(clicks.size()));
        // Kept for a look after the run.
        const std::string keep = ::testing::TempDir() + "cups_xvfb";
        std::filesystem::create_directories(keep);
        for (int i = 0; i < shots; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/screen%02d.bmp", i);
            EXPECT_TRUE(std::filesystem::exists(folders.user + name)) << name;
            std::error_code ec;
            std::filesystem::copy_file(folders.user + name, keep + name, std::filesystem::copy_options::overwrite_existing, ec);
        }
        ClearScreenRegistry();
        ClearResultViews();
        ResetGameState();
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    plat::SetSoundDevice(nullptr);
}
