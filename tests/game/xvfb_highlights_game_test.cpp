// The real game binary in a private X server, driven by synthetic input
// (xdotool): a new game to the manager menu, CONTINUE with the match options
// set to HIGHLIGHTS, the club's match played in the highlights screen from
// KICK OFF through every stop to its final CONTINUE, the report, the manager
// menu again, EXIT and exit. The game's screenshot key saves the highlights
// screen at full time and the report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../screens/common/game_driver.h"

namespace {

using namespace gamedrive;

class XvfbHighlightsGame : public CGameDriverTest {};

// Off in the suite for its length (a whole match in real time, about four
// minutes): run it with --gtest_also_run_disabled_tests.
TEST_F(XvfbHighlightsGame, DISABLED_AWholeHighlightsMatchInTheRealGame) {
    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    ASSERT_TRUE(NewCareerToTheMenu()) << ReadFile(log);

    const uintmax_t picture = 1078 + 640 * 480;
    int stops = 0, shots = 0;
    uintmax_t fullTimeShot = 0, reportShot = 0;
    onShown = [&](const std::string& what) {
        if (what == "match options") Click(111 + 109 + 49, 176 + 100 + 12);  // HIGHLIGHTS, then OK
        if (what == "955") {
            ++stops;
            Click(265 + 56, 445 + 12);  // KICK OFF or CONTINUE
        }
        if (what == "955 full time") {
            fullTimeShot = Screenshot(shots++);
            Click(508 + 56, 445 + 13);  // CONTINUE: the match ends
        }
        if (what == "942" && !reportShot) reportShot = Screenshot(shots++);  // then its CONTINUE
    };
    Click(588, 268);  // the hub's CONTINUE: the match day
    ASSERT_TRUE(WaitMenuPastCeremonies(2, 200)) << ReadFile(log);
    onShown = nullptr;
    const std::string trace = ReadFile(log);
    EXPECT_GT(stops, 1);
    const size_t whistle = trace.find("shown 955 full time\n"), report = trace.find("shown 942\n");
    ASSERT_NE(whistle, std::string::npos) << trace;
    ASSERT_NE(report, std::string::npos) << trace;
    EXPECT_LT(whistle, report);
    EXPECT_EQ(fullTimeShot, picture);
    EXPECT_EQ(reportShot, picture);
    if (const char* keep = std::getenv("VARDOLIN_KEEP_SHOTS"))
        for (const char* name : {"screen00.bmp", "screen01.bmp"})
            fs::copy_file(base / "vardolin98" / name, fs::path(keep) / (std::string("highlights_game_") + name),
                          fs::copy_options::overwrite_existing);

    CloseNews();
    Click(40, 268);  // EXIT
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdo("key y");
    ASSERT_TRUE(WaitShown("20030", 2)) << ReadFile(log);
    Click(588, 448);  // exit
    EXPECT_EQ(game.Wait(20), 0) << ReadFile(log);
}

}  // namespace
