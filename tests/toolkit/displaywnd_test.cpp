#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <signal.h>

#include <memory>

#include "fixture.h"
#include "core/exception.h"
#include "frame/match_random.h"

using DisplayWindow = ToolkitTest;

TEST_F(DisplayWindow, ScreenSaverIsAllowedOnlyWhileMinimised) {
    EXPECT_TRUE(display->screenSaverHeld);
    plat::Event e;
    e.type = plat::EventType::kMinimise;
    display->Push(e);
    Pump(2);
    EXPECT_TRUE(g_displaySuspended);
    EXPECT_FALSE(display->screenSaverHeld);
    // Losing the focus alone keeps it held.
    e.type = plat::EventType::kRestore;
    display->Push(e);
    Pump(2);
    EXPECT_FALSE(g_displaySuspended);
    EXPECT_TRUE(display->screenSaverHeld);
    e.type = plat::EventType::kActivate;
    e.active = false;
    display->Push(e);
    Pump(2);
    EXPECT_TRUE(display->screenSaverHeld);
}

TEST_F(DisplayWindow, OpeningSeedsTheMatchGeneratorFromTheClock) {
    wnd.reset();  // closes the display: it is started again as at start-up
    ASSERT_TRUE(InitDirectDraw());
    SetMatchRandomSeed(1);
    g_testNow = 424242;
    wnd = std::make_unique<CDisplayWnd>();
    ASSERT_TRUE(wnd->OpenDisplay());
    EXPECT_EQ(GetMatchRandomSeed(), 424242u);
    // Also when the display cannot open.
    wnd.reset();
    ASSERT_TRUE(InitDirectDraw());
    g_testNow = 777;
    g_displayModeCount = 0;
    wnd = std::make_unique<CDisplayWnd>();
    EXPECT_FALSE(wnd->OpenDisplay());
    EXPECT_EQ(GetMatchRandomSeed(), 777u);
}

namespace {

// A signal that SDL turns into its quit event; skipped where SDL did not
// take the signal over.
bool SdlHandles(int sig) {
    struct sigaction now {};
    return sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

struct Raiser : CControlWnd {
    int sig = SIGTERM;
    int fired = 0;
    void OnTimer(uint32_t, int) override {
        if (fired++ == 0) raise(sig);
    }
};

}  // namespace

// Ctrl+C or the terminal closing ends the game's loops, in full screen as in
// a window, and leaves the window for the game's own shutdown.
TEST(DisplayWindowSdl, SystemQuitEndsTheLoopsInEitherMode) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL's dummy video driver";
    for (bool full : {false, true}) {
        for (int sig : {SIGTERM, SIGINT}) {
            TempFolders folders;
            auto sdl = plat::CreateSdlDisplay();
            if (!sdl) GTEST_SKIP() << "SDL video does not start";
            if (!SdlHandles(sig)) GTEST_SKIP() << "SDL does not turn signals into a quit here";
            plat::SetDisplay(std::move(sdl));
            ASSERT_EQ(Graphics_Startup(), 1);
            g_fullScreenSetting = full ? 1 : 0;
            g_quitRequested = false;
            {
                CDisplayWnd wnd;
                ASSERT_TRUE(wnd.OpenDisplay());
                ASSERT_EQ(g_fullScreen, full);
                CScreenWnd screen;
                OpenScreen(screen);
                Raiser raiser;
                raiser.sig = sig;
                raiser.Create(&screen, CGfxRect(0, 0, 1, 1), "", 0, 3, CGfxColour(), CGfxColour());
                raiser.StartTimer(1, 1);
                g_modalSkipCycles = 0;
                bool ended = false;
                try {
                    screen.RunModal(2000);
                } catch (const CGFXException& e) {
                    // The quit message's failure, not an abort.
                    if (e.code == CGFXException::kModalFailed) ended = true;
                    else ADD_FAILURE() << "ended with code " << e.code;
                }
                EXPECT_TRUE(ended) << (full ? "full screen" : "windowed") << " signal " << sig;
                EXPECT_GE(raiser.fired, 1);
                EXPECT_TRUE(g_quitRequested);
                EXPECT_TRUE(wnd.alive);
                EXPECT_TRUE(screen.alive);
            }
            Graphics_Shutdown();
            plat::SetDisplay(nullptr);
            g_fullScreenSetting = 0;
            g_quitRequested = false;
            g_modalWnd = nullptr;
        }
    }
}
