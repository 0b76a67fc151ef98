#pragma once
// SDL counts its subsystems' users without a lock of its own: every start
// and stop of one (video, audio, joystick) holds this, as the sound device
// opens on a thread of its own.
#include <mutex>

namespace plat {
std::mutex& SdlSubsystemLock();

// The owners of SDL's subsystems (the display, the sound device) live in
// static objects. Once the process has begun to exit (a return from main,
// exit()) their destructors leave SDL to the process's end instead of
// stopping it: an exit may come from inside SDL, with the subsystem lock
// held or a dead X connection under it, and a destructor that took the lock
// or talked to the server then would wait for ever. Each owner calls
// WatchProcessExit when it is made, so that the exit is noticed before its
// destructor (or its holder's) runs.
void WatchProcessExit();
bool ProcessExiting();
}  // namespace plat
