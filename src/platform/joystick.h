#pragma once
#include <cstdint>
#include <vector>

#include "platform/display.h"

// The two joysticks a match can be steered with, by index: 0 is joystick 1,
// 1 is joystick 2 (SDL's device order). Capturing a joystick keeps it open
// so that its moves and buttons can reach the match; a stick that is not
// plugged in cannot be captured.
namespace plat {

constexpr int kJoystickCount = 2;

bool JoystickAttached(int index);
// False when there is no such joystick (or it cannot be opened).
bool CaptureJoystick(int index);
void ReleaseJoystick(int index);
bool JoystickCaptured(int index);

// The changes of the captured joysticks since the last poll, as joystick
// events stamped with now: a move when an axis left the position last
// posted, a button down or up when the buttons changed. The first poll
// after a capture posts the stick as it stands, so a stick already pushed
// counts. Axes are SDL's first two, as 0..65535; buttons its first two.
void PollJoysticks(uint32_t now, std::vector<Event>& out);

// Closes every captured joystick and shuts the joystick layer down.
void ShutdownJoysticks();

}  // namespace plat
