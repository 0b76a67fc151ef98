#include "platform/sdl_subsystems.h"

namespace plat {
std::mutex& SdlSubsystemLock() {
    static std::mutex m;
    return m;
}
}  // namespace plat
