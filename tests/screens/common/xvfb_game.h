#pragma once
// A demo game in a real SDL window on a private X server, for the screens'
// tests that click through it: the server and SDL's x11 driver, the demo
// data, the display window with the game's palette, a new game with one
// human manager at a top-division club, and all of it put back afterwards.
// A test's own TimedDriver does its clicks while the screen's modal loop
// runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../toolkit/fixture.h"
#include "../../toolkit/xvfb_input.h"
#include "../../toolkit/xvfb_server.h"
#include "game/seams.h"
#include "season_days.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/game_state.h"
#include "screens/common/result_view.h"
#include "screens/common/screen_factory.h"
#include "toolkit/gamescreen.h"
#include "toolkit/palette.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

class XvfbGameTest : public ::testing::Test {
protected:
    // A club of the demo world's top division.
    static constexpr uint32_t kHumanClub = 303;

    // Tests whose season runs headless get a sound device that plays nothing;
    // tests that do not take turns with the others use other display numbers.
    explicit XvfbGameTest(bool fakeSound = false, int firstDisplay = 200)
        : fakeSound_(fakeSound), firstDisplay_(firstDisplay) {}

    void SetUp() override {
        if (!x_.Start(firstDisplay_)) GTEST_SKIP() << "no Xvfb to run a private X server";
        started_ = true;
        videoDriver_.emplace("x11");
        leakCheckOff_.emplace();
        ResetGameState();
        folders.emplace();
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
        if (fakeSound_) plat::SetSoundDevice(std::make_shared<plat::FakeSoundDevice>(22000));
        auto sdl = plat::CreateSdlDisplay();
        if (!sdl) GTEST_SKIP() << "SDL cannot open the X display";
        plat::SetDisplay(std::move(sdl));
        ASSERT_EQ(Graphics_Startup(), 1);
        graphicsUp_ = true;
        wnd = std::make_unique<CDisplayWnd>();
        ASSERT_TRUE(wnd->OpenDisplay());
        LoadPalette("MANAGER");
    }
    void TearDown() override {
        if (!started_) return;
        // A test's runner may have been left on by a failed check: the game's
        // seams again (its screens and result views among them).
        InstallSeams();
        screen.reset();
        game.reset();
        wnd.reset();
        if (graphicsUp_) Graphics_Shutdown();
        plat::SetDisplay(nullptr);
        ResetGameState();
        if (fakeSound_) plat::SetSoundDevice(nullptr);
        folders.reset();
        leakCheckOff_.reset();
        videoDriver_.reset();
        x_.Stop();
    }

    // The demo world's new game, the human manager at kHumanClub, the game
    // interactive; call it under ASSERT_NO_FATAL_FAILURE.
    void NewGame(const char* managerName = "Xvfb Manager", bool setStartDate = false) {
        CGameWnd::NewGameSetup(5);
        club = g_world.GetTeam(kHumanClub);
        ASSERT_NE(club, nullptr);
        manager = g_managers.Add(kHumanClub);
        ASSERT_NE(manager, nullptr);
        std::strcpy(manager->name, managerName);
        club->humanManager = 0;
        game = std::make_unique<CGameWnd>();
        game->SetUpManagers();
        if (setStartDate) game->SetStartDate();
        g_interactive = 1;
    }

    // The factory's screen of the id opened over the window with the data
    // and shown, kept in `screen`; null when it is not registered, its Open
    // refuses or it is no T.
    template <class T>
    T* ShowScreen(int id, void* data, int32_t argument = 0) {
        screen = MakeFactoryScreen(id);
        if (!screen || !screen->Open(wnd.get(), data, argument)) return nullptr;
        screen->Show();
        return dynamic_cast<T*>(screen.get());
    }

    // The game's screenshots screen00.bmp on, each saved in the user folder
    // and, when a folder is given, copied there under the prefix for a look
    // after the run.
    void ExpectShots(int count, const std::string& keepIn = "", const std::string& prefix = "") {
        if (!keepIn.empty()) std::filesystem::create_directories(keepIn);
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "screen%02d.bmp", i);
            EXPECT_TRUE(std::filesystem::exists(folders->user + "/" + name)) << name;
            std::error_code ec;
            if (!keepIn.empty())
                std::filesystem::copy_file(folders->user + "/" + name, keepIn + "/" + prefix + name,
                                           std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    // Where the screenshots are kept when asked for: VARDOLIN_KEEP_SHOTS.
    static std::string KeptShots() {
        const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS");
        return keep ? keep : "";
    }

    std::optional<TempFolders> folders;
    std::unique_ptr<CDisplayWnd> wnd;
    std::unique_ptr<CGameScreen> screen;
    std::unique_ptr<CGameWnd> game;
    CTeam* club = nullptr;
    CManager* manager = nullptr;

private:
    XvfbServer x_;
    std::optional<XvfbVideoDriver> videoDriver_;
    std::optional<XvfbLeakCheckOff> leakCheckOff_;
    bool fakeSound_;
    int firstDisplay_;
    bool started_ = false, graphicsUp_ = false;
};

// A game whose season the test plays headless (PlayDays) before its clicks:
// a sound device that plays nothing, the manager's game from its start date.
class XvfbSeasonTest : public XvfbGameTest {
protected:
    XvfbSeasonTest() : XvfbGameTest(true) {}
    void NewSeason() { NewGame("Test Manager", true); }
};

// Runs the factory's screen over the display window with the data, the
// argument and a script of clicks; its answer (kNoScreen when it cannot
// open), the screenshots counted in shots and the argument it hands on in
// argument.
inline int RunWithClicks(int id, void* data, int32_t& argument, std::vector<CGfxPoint> clicks, int& shots) {
    std::unique_ptr<CGameScreen> s = MakeFactoryScreen(id);
    if (!s || !s->Open(g_displayWnd, data, argument)) return kNoScreen;
    s->Show();
    // One click every eight ticks, a screenshot before each.
    size_t next = 0;
    TimedDriver driver;
    driver.Start(s.get(), [&](int n) {
        if (n % 8 || next >= clicks.size()) return;
        if (s->SaveScreenshot()) ++shots;
        WarpClick(clicks[next].x, clicks[next].y);
        ++next;
    });
    const int answer = s->RunModal(0);
    argument = s->nextArgument;
    return answer;
}
