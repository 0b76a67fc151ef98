// Joysticks through SDL's joystick API. The subsystem is started on first
// use; devices are looked up by their place in SDL's list each time, so a
// stick plugged in later is found.
#include <SDL2/SDL.h>

#include <mutex>

#include "platform/joystick.h"

namespace plat {
namespace {

struct JoystickState {
    std::mutex lock;
    bool started = false;
    SDL_Joystick* open[kJoystickCount] = {};

    bool Start() {
        if (!started) started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        return started;
    }
    void Stop() {
        for (SDL_Joystick*& j : open)
            if (j) {
                SDL_JoystickClose(j);
                j = nullptr;
            }
        if (started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        started = false;
    }
    ~JoystickState() { Stop(); }
};

JoystickState& State() {
    static JoystickState s;
    return s;
}

bool ValidIndex(int index) { return index >= 0 && index < kJoystickCount; }

}  // namespace

bool JoystickAttached(int index) {
    if (!ValidIndex(index)) return false;
    JoystickState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.Start()) return false;
    SDL_JoystickUpdate();
    return index < SDL_NumJoysticks();
}

bool CaptureJoystick(int index) {
    if (!ValidIndex(index)) return false;
    JoystickState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.open[index]) return true;
    if (!s.Start() || index >= SDL_NumJoysticks()) return false;
    s.open[index] = SDL_JoystickOpen(index);
    return s.open[index] != nullptr;
}

void ReleaseJoystick(int index) {
    if (!ValidIndex(index)) return;
    JoystickState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.open[index]) SDL_JoystickClose(s.open[index]);
    s.open[index] = nullptr;
}

bool JoystickCaptured(int index) {
    if (!ValidIndex(index)) return false;
    JoystickState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.open[index] != nullptr;
}

void ShutdownJoysticks() {
    JoystickState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.Stop();
}

}  // namespace plat
