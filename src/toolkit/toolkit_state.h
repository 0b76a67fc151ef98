#pragma once

// Puts the window toolkit's state back as a fresh run has it, for a game or a
// test that starts with no window open: no modal, focus, hover, capture or
// tooltip window, no key or button held, no timer, no transition waiting, no
// input device, no quit asked for; the settings a run starts with (sound and
// transitions on at full volume, windowed, English), the tooltip font unset
// and the text edge table to be made again. What an open display owns (the
// display window, its surfaces and mode) is its own to close, and the loaded
// fonts, cursors and sounds stay registered.
void ResetToolkitState();
