#include "platform/sdl_subsystems.h"

#include <atomic>
#include <cstdlib>

namespace plat {
namespace {
std::atomic<bool> g_exiting{false};
}

std::mutex& SdlSubsystemLock() {
    static std::mutex m;
    return m;
}

// A function given to atexit runs before the destructors of the static
// objects made before it was given, the holder of the owner being made
// among them: each owner registers it anew (a flag set twice is harmless).
void WatchProcessExit() {
    std::atexit([] { g_exiting.store(true); });
}

bool ProcessExiting() { return g_exiting.load(); }
}  // namespace plat
