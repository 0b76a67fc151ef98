// Input devices: construction, type changes with their joystick capture,
// and key bindings.
#include "toolkit/input_device.h"

#include "platform/joystick.h"

std::vector<std::unique_ptr<CInputDevice>> g_inputDevices;

CInputDevice::CInputDevice(void* w, int32_t t, int32_t cap) : window(w), capacity(cap > 0 ? cap : 1) {
    events.InitItems(capacity);
    SetType(t);
}

CInputDevice::~CInputDevice() { SetType(kNone); }

bool CInputDevice::SetType(int32_t newType) {
    if (error) return false;
    if (newType == type) return true;
    if (type == kJoystick1 || type == kJoystick2) plat::ReleaseJoystick(type - kJoystick1);
    type = newType;
    writePosition = eventCount = 0;
    if (type == kJoystick1 || type == kJoystick2) {
        if (!plat::CaptureJoystick(type - kJoystick1)) error = 1;
    }
    return error == 0;
}

bool CInputDevice::BindKey(int32_t action, uint16_t keyCode) {
    if (error) return false;
    if (action < 0 || action > 6) return true;
    bound[action] = 1;
    keyCodes[action] = keyCode;
    return true;
}

int32_t CInputDevice::ActionOfKey(uint16_t keyCode) const {
    for (int32_t a = 0; a <= 6; ++a)
        if (bound[a] && keyCodes[a] == keyCode) return a;
    return 0;
}
