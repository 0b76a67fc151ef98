#pragma once
// What SDL does not say about a window on X11, asked of the X server over
// SDL's own connection: the window's real size, and whether a window manager
// that makes windows full screen is running. SDL takes a full-screen window
// to have the desktop's size as soon as it asks for it, whether or not a
// window manager ever does it.
struct SDL_Window;

namespace plat {

// The window's size as the X server has it; false when the window is not
// on X11 (SDL's own size holds there).
bool X11WindowSize(SDL_Window* window, int& width, int& height);
// The part of the window that lies on the screen, in the window's own
// coordinates (empty when none does): a window manager's frame may push a
// window that covers the screen partly off it. False when the window is not
// on X11.
bool X11ShownPart(SDL_Window* window, int& x, int& y, int& width, int& height);
// False only on X11 when no window manager says that it does full screen
// (_NET_WM_STATE_FULLSCREEN among its _NET_SUPPORTED): asking for it would
// change nothing there but SDL's idea of the window's size.
bool X11FullScreenManaged(SDL_Window* window);

// When SDL's video runs on X11: a lost connection to the X server (the
// server ended or went away) ends the process at once with exit code 1 and
// one line on stderr naming the display. Nothing else runs then: no static
// destructor (whose SDL calls would meet the dead connection again, inside
// the handler), no file written, so the user folder stays as it was.
// Xlib's own handler exits through every destructor instead, and the game
// could hang for ever there. Called after SDL opened its connection; again
// after anything that may install a handler of its own.
void X11EndProcessOnLostDisplay();

}  // namespace plat
