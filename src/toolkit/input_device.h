#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/dynarray.h"
#include "platform/display.h"

// A controller of one human side in the 3D match: the keyboard or one of the
// two joysticks, seen as six on/off actions (1 left, 2 right, 3 up, 4 down,
// 5 button 1, 6 button 2) with a ring of timed changes. Key codes are the
// toolkit's set-1 scan codes (+256 for extended keys).
class CInputDevice {
public:
    enum : int32_t { kNone = 0, kKeyboard = 1, kJoystick1 = 2, kJoystick2 = 3 };

    struct Event {
        uint8_t action = 0;
        uint8_t state = 0;
        uint32_t time = 0;
    };

    int32_t error = 0;  // a joystick capture failed: the type is stuck
    void* window = nullptr;
    int32_t type = kNone;
    int32_t capacity = 0;
    uint16_t keyCodes[7] = {};
    int32_t bound[7] = {};
    int32_t states[7] = {};
    CDynArray<Event> events;
    int32_t writePosition = 0;
    int32_t eventCount = 0;
    // Per action, its state before the oldest of its events still in the
    // ring: a key held since before the ring wrapped still reads as held.
    int32_t statesBefore[7] = {};

    CInputDevice(void* window, int32_t type, int32_t capacity);
    ~CInputDevice();
    CInputDevice(const CInputDevice&) = delete;
    CInputDevice& operator=(const CInputDevice&) = delete;

    // Each answers false once a capture has failed.
    bool SetType(int32_t newType);
    bool BindKey(int32_t action, uint16_t keyCode);
    // The action index bound to a key, 0 for none.
    int32_t ActionOfKey(uint16_t keyCode) const;
    // Key events for a keyboard device, the joystick events of its own
    // stick for a joystick device; everything else is left alone.
    bool OnMessage(const plat::Event& message);
    // Records a change of one action; action 0 stands for the action bound
    // to keyCode. Setting the state an action already has records nothing.
    bool SetAction(int32_t action, int32_t state, uint32_t time, uint16_t keyCode);
    // out[n - 1] is the action's state at time, out[n - 2] at time - step,
    // and so on back; a sample at an event's own time sees that event.
    bool GetActionHistory(int32_t action, uint8_t* out, int32_t n, uint32_t time, uint32_t step) const;
};

// Offers a display event to every device of g_inputDevices.
void OfferToInputDevices(const plat::Event& message);
// Polls the captured joysticks and offers their changes to the devices.
void PollInputDevices(uint32_t now);

// The devices the modal loop offers its messages to; the match view adds its
// two and removes them.
extern std::vector<std::unique_ptr<CInputDevice>> g_inputDevices;
