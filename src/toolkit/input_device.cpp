// Input devices: construction, type changes with their joystick capture,
// key bindings, messages turned into timed action changes, and the
// per-step history the match reads.
#include "toolkit/input_device.h"

#include <algorithm>
#include <iterator>

#include "platform/joystick.h"

// The list owns its devices, and the functions below walk it directly, so it must not grow or
// shrink while a message is being offered.
std::vector<std::unique_ptr<CInputDevice>> g_inputDevices;

// A capacity of zero or less becomes 1, because SetAction takes the write position modulo
// capacity. The ring is set up before SetType, which may already capture a joystick.
CInputDevice::CInputDevice(void* w, int32_t t, int32_t cap) : window(w), capacity(cap > 0 ? cap : 1) {
    events.InitItems(capacity);
    SetType(t);
}

// Going to kNone gives back a captured joystick. After a failed capture SetType returns at once,
// so a stick that was not obtained is not released.
CInputDevice::~CInputDevice() { SetType(kNone); }

bool CInputDevice::SetType(int32_t newType) {
    if (error) return false;
    if (newType == type) return true;
    if (type == kJoystick1 || type == kJoystick2) plat::ReleaseJoystick(type - kJoystick1);
    type = newType;
    writePosition = eventCount = 0;
    // With the ring emptied, GetActionHistory has only this baseline to answer from, so it takes
    // over the current states.
    std::copy(std::begin(states), std::end(states), std::begin(statesBefore));
    if (type == kJoystick1 || type == kJoystick2) {
        if (!plat::CaptureJoystick(type - kJoystick1)) error = 1;
    }
    return error == 0;
}

bool CInputDevice::BindKey(int32_t action, uint16_t keyCode) {
    if (error) return false;
    // An action out of range is ignored yet answers true, since false is kept for a failed
    // capture.
    if (action < 0 || action > 6) return true;
    bound[action] = 1;
    keyCodes[action] = keyCode;
    return true;
}

int32_t CInputDevice::ActionOfKey(uint16_t keyCode) const {
    // When two actions share a key, the lower index wins.
    for (int32_t a = 0; a <= 6; ++a)
        if (bound[a] && keyCodes[a] == keyCode) return a;
    return 0;
}

namespace {

// Joystick zones: 0 up to 21845, 1 the middle, 2 from 43691.
int32_t Zone(int32_t position) { return int32_t(int64_t(std::clamp(position, 0, 65535)) * 3 / 65536); }

}  // namespace

bool CInputDevice::OnMessage(const plat::Event& m) {
    if (error) return false;
    if (type == kKeyboard) {
        // Action 0 makes SetAction look the key up. The mask keeps nine bits, enough for an
        // extended code such as 256 + 75 = 331.
        if (m.type == plat::EventType::kKeyDown)
            SetAction(0, 1, m.time, uint16_t(m.scanCode & 511));
        else if (m.type == plat::EventType::kKeyUp)
            SetAction(0, 0, m.time, uint16_t(m.scanCode & 511));
        return true;
    }
    if ((type != kJoystick1 && type != kJoystick2) || m.joystick != type - kJoystick1) return true;
    if (m.type == plat::EventType::kJoyMove) {
        // A zone's press leaves the opposite action alone: only the middle
        // releases both.
        auto axis = [&](int32_t position, int32_t low, int32_t high) {
            // For example, 30000 * 3 / 65536 gives 1, the middle, and 50000 gives 2, the high end.
            const int32_t z = Zone(position);
            if (z == 0) {
                SetAction(low, 1, m.time, 0);
            } else if (z == 2) {
                SetAction(high, 1, m.time, 0);
            } else {
                SetAction(low, 0, m.time, 0);
                SetAction(high, 0, m.time, 0);
            }
        };
        axis(m.x, 1, 2);
        axis(m.y, 3, 4);
    } else if (m.type == plat::EventType::kJoyButtonDown || m.type == plat::EventType::kJoyButtonUp) {
        // Both buttons are read from every button message, and SetAction drops the unchanged one.
        // A held button 2 is stored as 2, so test for non-zero.
        SetAction(5, int32_t(m.keyFlags & 1), m.time, 0);
        SetAction(6, int32_t(m.keyFlags & 2), m.time, 0);
    }
    return true;
}

bool CInputDevice::SetAction(int32_t action, int32_t state, uint32_t time, uint16_t keyCode) {
    if (error) return false;
    if (action == 0) action = ActionOfKey(keyCode);
    if (action <= 0 || action > 6) return true;
    if (state == states[action]) return true;
    Event& e = events.data[writePosition];
    // The oldest entry goes: its state is now what its action was before
    // the ring's oldest event of it.
    if (eventCount == capacity) statesBefore[e.action] = e.state;
    e = {uint8_t(action), uint8_t(state), time};
    writePosition = (writePosition + 1) % capacity;
    eventCount = std::min(eventCount + 1, capacity);
    states[action] = state;
    return true;
}

// Walks the ring from newest to oldest while filling out from its end. With n 4, time 100, step
// 10, a press at 85 and a release at 95, out[3] is 0, out[2] is 1, and the samples at 80 and 70
// take the state before the ring.
bool CInputDevice::GetActionHistory(int32_t action, uint8_t* out, int32_t n, uint32_t time, uint32_t step) const {
    if (error) return false;
    int32_t k = std::max(n, 0);
    uint32_t t = time;
    int32_t p = writePosition;
    for (int32_t visited = 0; visited < eventCount && k > 0; ++visited) {
        p = p == 0 ? capacity - 1 : p - 1;
        const Event& e = events.data[p];
        if (e.action != action) continue;
        if (e.time > t) continue;
        while (k > 0 && t >= e.time) {
            out[k - 1] = e.state;
            --k;
            t -= step;
        }
    }
    const uint8_t before = action >= 0 && action <= 6 ? uint8_t(statesBefore[action]) : 0;
    for (int32_t i = 0; i < k; ++i) out[i] = before;
    return true;
}

void OfferToInputDevices(const plat::Event& message) {
    // Results are ignored, so a device with a failed capture does not keep the message from the
    // others.
    for (const std::unique_ptr<CInputDevice>& d : g_inputDevices) d->OnMessage(message);
}

void PollInputDevices(uint32_t now) {
    static std::vector<plat::Event> changes;
    changes.clear();
    plat::PollJoysticks(now, changes);
    for (const plat::Event& e : changes) OfferToInputDevices(e);
}
