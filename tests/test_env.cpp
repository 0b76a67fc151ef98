// Linked into every test program: whatever runs the tests (ctest, a shell,
// a debugger, a desktop's terminal), they never see the real home folder,
// the desktop's display or its session bus.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/audio_state.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "toolkit/toolkit_state.h"

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("HOME", VARDOLIN_TEST_HOME, 1);
        setenv("XDG_DATA_HOME", VARDOLIN_TEST_HOME "/xdg", 1);
        // SDL's start-up connects to the session bus; with DISPLAY set and
        // no bus, the bus library would launch one through that display and
        // keep memory for good. The tests that open a real window start an X
        // server of their own and name it in DISPLAY; none needs a bus, so
        // the one named leads nowhere.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" VARDOLIN_TEST_HOME "/no-session-bus", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("VARDOLIN98_DATA", VARDOLIN_DEMO_DATA, 0);
        setenv("VARDOLIN_SOURCE_DIR", VARDOLIN_SOURCE_DIR, 0);
        // The game's globals may not be built yet here: the first reset
        // comes with the first test suite.
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSuites);
    }
    // The program starts as the game does, with the game's seams; whatever
    // order the suites run in (CTest also runs them shuffled), each starts
    // from a fresh sound, toolkit and game state, each floor's one reset,
    // and the game's seams (a test that swapped one for a fake puts it back
    // with InstallSeams); the fixtures reset the state for each test.
    struct FreshSuites : ::testing::EmptyTestEventListener {
        void OnTestProgramStart(const ::testing::UnitTest&) override { InstallSeams(); }
        void OnTestSuiteStart(const ::testing::TestSuite&) override {
            ResetAudioState();
            ResetToolkitState();
            ResetGameState();
            InstallSeams();
        }
    };
} g_testEnvironment;
}
