// Linked into every test program: whatever runs the tests (ctest, a shell,
// a debugger), they never see the real home folder nor need a display.
#include <cstdlib>

#include "competitions/world_link.h"

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("HOME", VARDOLIN_TEST_HOME, 1);
        setenv("XDG_DATA_HOME", VARDOLIN_TEST_HOME "/xdg", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("VARDOLIN98_DATA", VARDOLIN_DEMO_DATA, 0);
        setenv("VARDOLIN_SOURCE_DIR", VARDOLIN_SOURCE_DIR, 0);
        SetDefaultWorldCompetitionLink(GetRegistryWorldLink());
    }
} g_testEnvironment;
}
