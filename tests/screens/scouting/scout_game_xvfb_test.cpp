// The real game binary in a private X server, driven by synthetic input
// (xdotool): a new game through the preseason to the manager menu, TRANSFERS, the market's SCOUT,
// the criteria form's AGE, RETURN to the market and to the menu, EXIT and
// exit. The game's own screenshot key saves the scout's screen before and
// after the click.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../common/game_driver.h"

namespace {

using namespace gamedrive;

class XvfbScoutGame : public CGameDriverTest {};

TEST_F(XvfbScoutGame, TheMarketsScoutInTheRealGame) {
    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    ASSERT_TRUE(NewCareerToTheMenu()) << ReadFile(log);
    ASSERT_TRUE(ClickUntilShown(130, 357, "926")) << ReadFile(log);  // TRANSFERS
    ASSERT_TRUE(ClickUntilShown(568, 335, "939")) << ReadFile(log);  // SCOUT
    const uintmax_t picture = 1078 + 640 * 480;
    EXPECT_EQ(Screenshot(0), picture);
    Click(28, 164);  // AGE on the criteria form
    EXPECT_EQ(Screenshot(1), picture);
    ASSERT_TRUE(ClickUntilShown(571, 440, "926", 2)) << ReadFile(log);  // RETURN: back to the market
    ASSERT_TRUE(ClickUntilShown(568, 452, "900", 2)) << ReadFile(log);  // the market's RETURN
    CloseNews();
    Click(40, 268);  // EXIT
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");
    ASSERT_TRUE(WaitShown("20030", 2)) << ReadFile(log);
    Click(588, 448);  // exit
    EXPECT_EQ(game.Wait(20), 0) << ReadFile(log);
}

}  // namespace
