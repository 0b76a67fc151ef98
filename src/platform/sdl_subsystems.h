#pragma once
// SDL counts its subsystems' users without a lock of its own: every start
// and stop of one (video, audio, joystick) holds this, as the sound device
// opens on a thread of its own.
#include <mutex>

namespace plat {
std::mutex& SdlSubsystemLock();
}
