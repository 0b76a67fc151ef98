// Joysticks through SDL's joystick API. The subsystem is started on first
// use; devices are looked up by their place in SDL's list each time, so a
// stick plugged in later is found.
#include <SDL2/SDL.h>

#include <mutex>

#include "platform/joystick.h"
#include "platform/sdl_subsystems.h"

namespace plat {
namespace {

// Holds the open handles, the last posted values and the running flag. The methods do not take
// lock themselves: the plat functions hold it around their calls, and Start and Stop take
// SdlSubsystemLock inside it, so that order must be kept.
struct JoystickState {
    std::mutex lock;
    bool started = false;
    SDL_Joystick* open[kJoystickCount] = {};
    // What the last poll posted of each stick; -1: nothing yet.
    int32_t postedX[kJoystickCount] = {}, postedY[kJoystickCount] = {}, postedButtons[kJoystickCount] = {};

    // A failed start leaves started false, so the next caller tries again.
    bool Start() {
        if (!started) {
            std::lock_guard<std::mutex> g(SdlSubsystemLock());
            started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
            // The sticks are polled; queued events would only pile up.
            if (started) SDL_JoystickEventState(SDL_IGNORE);
        }
        return started;
    }
    // Neither an axis position (0..65535) nor a button mask (0..3) can be -1, so the first poll
    // after this posts both a move and a button event, even for a stick at rest.
    void Forget(int index) { postedX[index] = postedY[index] = postedButtons[index] = -1; }
    void Stop() {
        // The handles are closed while the subsystem still runs, as quitting it may free the
        // devices behind them.
        for (SDL_Joystick*& j : open)
            if (j) {
                SDL_JoystickClose(j);
                j = nullptr;
            }
        if (started) {
            std::lock_guard<std::mutex> g(SdlSubsystemLock());
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        }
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
    // A second capture keeps the open handle and the posted values, so no repeat events follow.
    if (s.open[index]) return true;
    if (!s.Start() || index >= SDL_NumJoysticks()) return false;
    s.open[index] = SDL_JoystickOpen(index);
    s.Forget(index);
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

namespace {

// Shifts SDL's signed range to 0..65535: -32768 gives 0, 0 gives 32768 and 32767 gives 65535. An
// axis the stick lacks reads as centred.
int32_t AxisPosition(SDL_Joystick* j, int axis) {
    if (axis >= SDL_JoystickNumAxes(j)) return 32768;
    return int32_t(SDL_JoystickGetAxis(j, axis)) + 32768;
}

int32_t Buttons(SDL_Joystick* j) {
    int32_t b = 0;
    for (int i = 0; i < 2 && i < SDL_JoystickNumButtons(j); ++i)
        if (SDL_JoystickGetButton(j, i)) b |= 1 << i;
    return b;
}

}  // namespace

void PollJoysticks(uint32_t now, std::vector<Event>& out) {
    JoystickState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // Polling does not start the subsystem; JoystickAttached and CaptureJoystick do.
    if (!s.started) return;
    bool any = false;
    for (SDL_Joystick* j : s.open) any = any || j;
    if (!any) return;
    SDL_JoystickUpdate();
    for (int i = 0; i < kJoystickCount; ++i) {
        SDL_Joystick* j = s.open[i];
        if (!j) continue;
        Event e;
        e.joystick = i;
        e.time = now;
        const int32_t x = AxisPosition(j, 0), y = AxisPosition(j, 1), b = Buttons(j);
        if (x != s.postedX[i] || y != s.postedY[i]) {
            e.type = EventType::kJoyMove;
            e.x = x;
            e.y = y;
            out.push_back(e);
            s.postedX[i] = x;
            s.postedY[i] = y;
        }
        if (b != s.postedButtons[i]) {
            // Down when a button went down, else up; the bits say which.
            const int32_t was = s.postedButtons[i] < 0 ? 0 : s.postedButtons[i];
            // From mask 1 to 3 the new bit is 2, a down event; from 3 to 2 no bit is new, an up
            // event. A release and a press within one poll, 1 to 2, give a single down event with
            // mask 2.
            e.type = (b & ~was) ? EventType::kJoyButtonDown : EventType::kJoyButtonUp;
            e.x = e.y = 0;
            e.keyFlags = uint32_t(b);
            out.push_back(e);
            s.postedButtons[i] = b;
        }
    }
}

void ShutdownJoysticks() {
    JoystickState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.Stop();
}

}  // namespace plat
