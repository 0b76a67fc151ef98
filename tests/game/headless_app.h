#pragma once
// The application over the headless display, on the test clock and a silent
// sound device, reading the demo data; windowed, so the headless backend
// keeps its 640 x 480 canvas. No display window is open before the
// application makes its own. Base is the gtest fixture kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../toolkit/fixture.h"
#include "game/game_state.h"
#include "game/main_window.h"
#include "game/seams.h"
#include "screens/common/screen_factory.h"
#include "toolkit/buttons.h"
#include "toolkit/toolkit_state.h"

template <class Base = ::testing::Test>
class HeadlessAppTest : public Base {
protected:
    void SetUp() override {
        ResetGameState();
        g_testNow = 1000;
        plat::SetTimeSource(&TestClock);
        plat::SetSoundDevice(std::make_shared<plat::FakeSoundDevice>(22000));
        auto d = std::make_unique<plat::HeadlessDisplay>();
        display = d.get();
        plat::SetDisplay(std::move(d));
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
        const char ini[] = "FULL SCREEN: OFF\r\nTRANSITIONS: OFF\r\nMUSIC: OFF\r\n";
        TempFolders::Put(folders.user + "/MELDRIX.INI", ini, sizeof ini - 1);
    }
    void TearDown() override {
        ResetGameState();
        InstallSeams();
        plat::SetDisplay(nullptr);
        plat::SetTimeSource(nullptr);
        ResetToolkitState();
    }
    TempFolders folders;
    plat::HeadlessDisplay* display = nullptr;
};

// A main window that calls onRun with itself as its loop starts: where an
// autopilot starts under the first start menu. A seed of 0 or more is the
// game's seed, so every run plays the same game.
inline CMainWnd* WindowThatStarts(std::function<void(CMainWnd*)> onRun, int64_t seed = -1) {
    struct Wnd : CMainWnd {
        std::function<void(CMainWnd*)> onRun;
        int Run() override {
            if (onRun) onRun(this);
            return CMainWnd::Run();
        }
    };
    Wnd* w = new Wnd();
    w->onRun = std::move(onRun);
    w->gameSeed = seed;
    return w;
}
