// The controllers of the 3D match: key and joystick messages turned into
// timed action changes, the event ring, and the per-step history.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <vector>

#include "fixture.h"
#include "platform/joystick.h"
#include "toolkit/input_device.h"

namespace {

constexpr uint16_t kUp = 328, kDown = 336;

plat::Event Key(bool down, int code, uint32_t time) {
    plat::Event e;
    e.type = down ? plat::EventType::kKeyDown : plat::EventType::kKeyUp;
    e.scanCode = code;
    e.time = time;
    return e;
}

plat::Event Move(int joystick, int x, int y, uint32_t time) {
    plat::Event e;
    e.type = plat::EventType::kJoyMove;
    e.joystick = joystick;
    e.x = x;
    e.y = y;
    e.time = time;
    return e;
}

std::vector<int> History(const CInputDevice& d, int action, int n, uint32_t time, uint32_t step = 16) {
    uint8_t out[16];
    EXPECT_TRUE(d.GetActionHistory(action, out, n, time, step));
    return std::vector<int>(out, out + n);
}

// A virtual stick as joystick 1, released and shut down at the end.
class VirtualStick : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(plat::JoystickAttached(0));  // starts the joystick layer
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
    }
    void TearDown() override {
        g_inputDevices.clear();
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        plat::ShutdownJoysticks();
    }
    int index = -1;
};

}  // namespace

TEST(InputDevice, AutoRepeatsAddNoEvents) {
    CInputDevice d(nullptr, CInputDevice::kKeyboard, 256);
    d.BindKey(3, kUp);
    for (uint32_t t : {100u, 130u, 160u}) d.OnMessage(Key(true, kUp, t));
    d.OnMessage(Key(false, kUp, 200));
    ASSERT_EQ(d.eventCount, 2);
    EXPECT_EQ(d.events.data[0].action, 3);
    EXPECT_EQ(d.events.data[0].state, 1);
    EXPECT_EQ(d.events.data[0].time, 100u);
    EXPECT_EQ(d.events.data[1].state, 0);
    EXPECT_EQ(d.events.data[1].time, 200u);
}

TEST(InputDevice, TheLowestBoundActionWinsAndUnboundKeysDoNothing) {
    CInputDevice d(nullptr, CInputDevice::kKeyboard, 256);
    d.BindKey(6, kUp);
    d.BindKey(3, kUp);
    d.OnMessage(Key(true, kUp, 10));
    EXPECT_EQ(d.states[3], 1);
    EXPECT_EQ(d.states[6], 0);
    d.OnMessage(Key(true, kDown, 20));  // bound to nothing
    EXPECT_EQ(d.eventCount, 1);
    // A keyboard ignores joystick messages, and a stick key messages.
    d.OnMessage(Move(0, 0, 0, 30));
    EXPECT_EQ(d.eventCount, 1);
}

TEST(InputDevice, HistorySamplesEverySixteenMilliseconds) {
    CInputDevice d(nullptr, CInputDevice::kKeyboard, 256);
    d.BindKey(5, 28);
    d.OnMessage(Key(true, 28, 110));
    d.OnMessage(Key(false, 28, 130));
    // Samples at 102, 118, 134, 150: the short press is seen once.
    EXPECT_EQ(History(d, 5, 4, 150), (std::vector<int>{0, 1, 0, 0}));
    // A sample exactly at an event's time sees it.
    EXPECT_EQ(History(d, 5, 2, 130), (std::vector<int>{1, 0}));
    EXPECT_EQ(History(d, 5, 3, 126), (std::vector<int>{0, 1, 1}));
    // Another action's events do not count.
    EXPECT_EQ(History(d, 3, 3, 150), (std::vector<int>{0, 0, 0}));
}

TEST(InputDevice, TheRingKeepsTheLastChangesAndAHeldKeyStaysHeld) {
    CInputDevice d(nullptr, CInputDevice::kKeyboard, 256);
    d.BindKey(3, kUp);
    d.BindKey(5, 28);
    d.BindKey(6, 54);
    d.OnMessage(Key(true, kUp, 1));   // held throughout
    d.OnMessage(Key(true, 54, 2));    // pressed and released, both pushed out
    d.OnMessage(Key(false, 54, 3));
    uint32_t t = 10;
    for (int i = 0; i < 254; ++i, ++t) d.OnMessage(Key(i % 2 == 0, 28, t));
    // 257 changes: the first is overwritten, the count stays at capacity.
    EXPECT_EQ(d.eventCount, 256);
    EXPECT_EQ(d.writePosition, 1);
    EXPECT_EQ(d.events.data[0].action, 5);
    EXPECT_EQ(History(d, 3, 4, t), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(History(d, 6, 2, t), (std::vector<int>{0, 0}));
    // Two more changes push out action 6's press and release.
    d.OnMessage(Key(true, 28, t++));
    d.OnMessage(Key(false, 28, t++));
    EXPECT_EQ(History(d, 6, 2, t), (std::vector<int>{0, 0}));
    // The release of the held key is seen from its time on.
    d.OnMessage(Key(false, kUp, t));
    EXPECT_EQ(History(d, 3, 2, t, 10), (std::vector<int>{1, 0}));
}

TEST(InputDevice, ATypeChangeEmptiesTheRingButKeepsStatesAndKeys) {
    CInputDevice d(nullptr, CInputDevice::kKeyboard, 8);
    d.BindKey(3, kUp);
    d.OnMessage(Key(true, kUp, 5));
    EXPECT_TRUE(d.SetType(CInputDevice::kNone));
    EXPECT_EQ(d.eventCount, 0);
    EXPECT_EQ(d.writePosition, 0);
    EXPECT_EQ(d.states[3], 1);
    d.OnMessage(Key(false, kUp, 6));  // type 0 takes nothing
    EXPECT_EQ(d.eventCount, 0);
    EXPECT_TRUE(d.SetType(CInputDevice::kKeyboard));
    EXPECT_EQ(History(d, 3, 2, 50), (std::vector<int>{1, 1}));  // still held
    d.OnMessage(Key(false, kUp, 60));
    EXPECT_EQ(d.eventCount, 1);
}

TEST(InputDevice, AFailedCaptureSticks) {
    ASSERT_FALSE(plat::JoystickAttached(0));
    CInputDevice d(nullptr, CInputDevice::kJoystick1, 256);
    EXPECT_EQ(d.error, 1);
    EXPECT_EQ(d.type, CInputDevice::kJoystick1);
    EXPECT_FALSE(d.SetType(CInputDevice::kKeyboard));
    EXPECT_EQ(d.type, CInputDevice::kJoystick1);
    EXPECT_FALSE(d.BindKey(3, kUp));
    EXPECT_FALSE(d.SetAction(3, 1, 0, 0));
    uint8_t out[1];
    EXPECT_FALSE(d.GetActionHistory(3, out, 1, 0, 16));
    plat::ShutdownJoysticks();
}

TEST_F(VirtualStick, AxisZonesAndButtons) {
    CInputDevice d(nullptr, CInputDevice::kJoystick1, 256);
    ASSERT_EQ(d.error, 0);
    struct Case {
        int x, y;
        int left, right, up, down;
    };
    // A zone's press leaves the opposite action pressed until the middle.
    const Case cases[] = {
        {21845, 32768, 1, 0, 0, 0}, {21846, 32768, 0, 0, 0, 0}, {43690, 32768, 0, 0, 0, 0},
        {43691, 32768, 0, 1, 0, 0}, {0, 32768, 1, 1, 0, 0},     {32768, 32768, 0, 0, 0, 0},
        {32768, 0, 0, 0, 1, 0},     {32768, 65535, 0, 0, 1, 1}, {32768, 43690, 0, 0, 0, 0},
    };
    uint32_t t = 0;
    for (const Case& c : cases) {
        d.OnMessage(Move(0, c.x, c.y, t += 16));
        EXPECT_EQ(d.states[1] != 0, c.left != 0) << c.x << "," << c.y;
        EXPECT_EQ(d.states[2] != 0, c.right != 0) << c.x << "," << c.y;
        EXPECT_EQ(d.states[3] != 0, c.up != 0) << c.x << "," << c.y;
        EXPECT_EQ(d.states[4] != 0, c.down != 0) << c.x << "," << c.y;
    }
    d.OnMessage(Move(1, 0, 0, t += 16));  // the other stick's message
    EXPECT_EQ(d.states[1], 0);
    plat::Event b;
    b.type = plat::EventType::kJoyButtonDown;
    b.keyFlags = 3;
    b.time = t += 16;
    d.OnMessage(b);
    EXPECT_EQ(d.states[5], 1);
    EXPECT_EQ(d.states[6], 2);  // button 2 keeps its bit
    b.type = plat::EventType::kJoyButtonUp;
    b.keyFlags = 2;
    d.OnMessage(b);
    EXPECT_EQ(d.states[5], 0);
    EXPECT_EQ(d.states[6], 2);
}

TEST_F(VirtualStick, PolledChangesReachTheDevices) {
    g_inputDevices.push_back(std::make_unique<CInputDevice>(nullptr, CInputDevice::kJoystick1, 256));
    CInputDevice& d = *g_inputDevices.back();
    ASSERT_EQ(d.error, 0);
    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(j, nullptr);
    PollInputDevices(100);  // the stick as it stands: centred, no buttons
    EXPECT_EQ(d.eventCount, 0);
    SDL_JoystickSetVirtualAxis(j, 0, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(j, 0, SDL_PRESSED);
    PollInputDevices(116);
    EXPECT_EQ(d.states[2], 1);
    EXPECT_EQ(d.states[5], 1);
    PollInputDevices(132);  // nothing changed: nothing posted
    EXPECT_EQ(d.eventCount, 2);
    SDL_JoystickSetVirtualAxis(j, 0, 0);
    SDL_JoystickSetVirtualButton(j, 0, SDL_RELEASED);
    PollInputDevices(148);
    EXPECT_EQ(History(d, 2, 4, 148), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(History(d, 5, 4, 148), (std::vector<int>{0, 1, 1, 0}));
}

// The toolkit's shutdown destroys the match's controllers with the rest of
// what it started; a joystick a device held is free again.
TEST_F(VirtualStick, TheToolkitShutdownDestroysTheDevices) {
    plat::SetDisplay(std::make_unique<plat::HeadlessDisplay>());
    ASSERT_EQ(Graphics_Startup(), 1);
    g_inputDevices.push_back(std::make_unique<CInputDevice>(nullptr, CInputDevice::kJoystick1, 256));
    g_inputDevices.push_back(std::make_unique<CInputDevice>(nullptr, CInputDevice::kKeyboard, 256));
    ASSERT_EQ(g_inputDevices[0]->error, 0);
    EXPECT_TRUE(plat::JoystickCaptured(0));
    Graphics_Shutdown();
    EXPECT_TRUE(g_inputDevices.empty());
    EXPECT_FALSE(plat::JoystickCaptured(0));
    plat::SetDisplay(nullptr);
}
