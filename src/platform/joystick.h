#pragma once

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

// Closes every captured joystick and shuts the joystick layer down.
void ShutdownJoysticks();

}  // namespace plat
