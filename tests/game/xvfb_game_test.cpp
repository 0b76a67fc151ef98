// The real game binary in a private X server, driven by synthetic input
// (xdotool): start menu, level, a club, the manager menu, CONTINUE to the
// next match day, SAVE GAME, EXIT to the start menu, LOAD GAME from the
// level dialog back into the manager menu, EXIT, exit. The game's own screenshot
// key saves each stage; the pictures and the exit code are checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../screens/common/game_driver.h"
#include "platform/paths.h"
#include "world/savedgame.h"

namespace {

using namespace gamedrive;

class XvfbGame : public CGameDriverTest {};

TEST_F(XvfbGame, StartMenuNewGameWeekSaveLoadAndExit) {
    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    const uintmax_t picture = 1078 + 640 * 480;  // an 8-bit BMP of the whole screen
    EXPECT_EQ(Screenshot(0), picture);

    ASSERT_TRUE(ClickUntilShown(100, 277, "level")) << ReadFile(log);  // Zuroriv Ivized
    EXPECT_EQ(Screenshot(1), picture);
    ASSERT_TRUE(ClickUntilShown(181, 301, "960")) << ReadFile(log);  // ACCOUNTANT: the line-up is picked for the manager
    Xdo("type --delay 80 Robin");
    Click(178, 322);  // the first club of the grid
    EXPECT_EQ(Screenshot(2), picture);
    Click(564, 440);  // CONTINUE
    ASSERT_TRUE(WaitMenuPastCeremonies(1)) << ReadFile(log);
    CloseNews();
    EXPECT_EQ(Screenshot(3), picture);
    Click(588, 268);  // the hub's CONTINUE: the week is played
    ASSERT_TRUE(WaitMenuPastCeremonies(2, 150)) << ReadFile(log);
    EXPECT_EQ(Screenshot(4), picture);
    CloseNews();
    // SAVE GAME into the first slot under a name of its own.
    Click(149, 268);
    ASSERT_TRUE(WaitShown("save")) << ReadFile(log);
    Click(420, 150);  // slot 0, beside its name box
    Xdo("type --delay 80 Week2");
    Click(438, 318);  // SAVE
    fs::path slot;
    for (int i = 0; i < 100 && slot.empty(); ++i) {
        for (const auto& e : fs::recursive_directory_iterator(base / "vardolin98"))
            if (strcasecmp(e.path().filename().c_str(), "MANAGER.000") == 0) slot = e.path();
        if (slot.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(slot.empty()) << "no saved game";
    {
        // The slot's header names the save and its manager.
        plat::SetUserRoot((base / "vardolin98").string());
        CSavedGame header;
        header.SetPath(SavedGamePath(0, 0).c_str());
        EXPECT_TRUE(header.Read(1));
        EXPECT_STREQ(header.saveName, "Week2");
        EXPECT_STREQ(header.managerName, "Robin");
        plat::SetUserRoot("");
    }
    Click(40, 268);  // EXIT
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");  // yes, leave the championship
    ASSERT_TRUE(WaitShown("20030", 2)) << ReadFile(log);
    // LOAD GAME from the level dialog: the saved week comes back.
    Click(100, 277);
    ASSERT_TRUE(WaitShown("level", 2)) << ReadFile(log);
    Click(159, 429);
    ASSERT_TRUE(WaitShown("load")) << ReadFile(log);
    Click(420, 150);
    Click(438, 318);  // LOAD
    ASSERT_TRUE(WaitShown("900", 3, 60)) << ReadFile(log);
    ASSERT_TRUE(WaitMenuPastCeremonies(3, 30)) << ReadFile(log);
    CloseNews();
    EXPECT_EQ(Screenshot(5), picture);
    Click(40, 268);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");
    ASSERT_TRUE(WaitShown("20030", 3)) << ReadFile(log);
    Click(588, 448);  // exit
    EXPECT_EQ(game.Wait(20), 0) << ReadFile(log);

    // Every stage looked different: the menu, the dialog, the set-up, two hubs.
    std::vector<std::string> shots;
    for (int n = 0; n < 5; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screen%02d.bmp", n);
        shots.push_back(ReadFile((base / "vardolin98" / name).string()));
    }
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b) EXPECT_NE(shots[a], shots[b]) << a << " " << b;
    // The settings were written back at the end.
    EXPECT_NE(ReadFile((base / "vardolin98" / "MELDRIX.INI").string()).find("FULL SCREEN: OFF"), std::string::npos);
}

}  // namespace
