// The game binary in a private X server ended from outside: its X server
// going away (at the start menu and at the manager menu), and the system's
// requests to quit (SIGTERM, SIGINT and a hang-up), which end it as the
// start menu's EXIT does, its settings written.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <fstream>
#include <string>

#include "lost_display.h"

namespace {

using namespace gamedrive;

class XvfbSystemEnd : public CGameDriverTest {};

TEST_F(XvfbSystemEnd, LosingTheXServerAtTheStartMenuEndsTheGame) {
    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    ExpectEndOnLostServer(x, game, base / "vardolin98", log);
}

TEST_F(XvfbSystemEnd, LosingTheXServerAtTheManagerMenuEndsTheGame) {
    GameProcess game;
    ASSERT_TRUE(StartGame(game)) << ReadFile(log);
    ASSERT_TRUE(NewCareerToTheMenu()) << ReadFile(log);
    ExpectEndOnLostServer(x, game, base / "vardolin98", log);
}

TEST_F(XvfbSystemEnd, AQuitFromTheSystemEndsTheGameWithItsSettingsWritten) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path ini = base / "vardolin98" / "MELDRIX.INI";
        const std::string written = ReadFile(ini.string());
        // A fresh log: the start menu of the run before is not this one's.
        fs::remove(log);
        GameProcess game;
        ASSERT_TRUE(StartGame(game)) << ReadFile(log);
        kill(game.pid, signal);
        EXPECT_EQ(game.Wait(20), 0) << ReadFile(log);
        // The seven lines of the settings, the window's place last.
        const std::string now = ReadFile(ini.string());
        EXPECT_NE(now, written);
        EXPECT_NE(now.find("SCREEN POSITION: "), std::string::npos) << now;
        EXPECT_NE(now.find("FULL SCREEN: OFF\r\n"), std::string::npos) << now;
        // The next start from the fixture's settings.
        std::ofstream(ini, std::ios::binary) << "FULL SCREEN: OFF\r\nMUSIC: OFF\r\nTRANSITIONS: OFF\r\n";
    }
}

}  // namespace
