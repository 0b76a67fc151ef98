// Xlib's functions come from the library SDL's X11 driver has already
// loaded (never loaded here): off X11, or without it, every answer says so.
#include "platform/x11_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace plat {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Answers questions about an SDL window by asking the X server over SDL's own connection, and
// installs the handler for a lost connection. Each query first passes OnX11, which yields the
// display and window only when SDL runs that window on X11 and the needed Xlib functions were
// found. Those functions sit in one table, filled on first use and read-only after. A build
// without SDL's X11 driver gives the same answers as a window that is not on X11.
struct Xlib {
    decltype(&::XGetGeometry) getGeometry = nullptr;
    decltype(&::XTranslateCoordinates) translateCoordinates = nullptr;
    decltype(&::XInternAtom) internAtom = nullptr;
    decltype(&::XGetWindowProperty) getWindowProperty = nullptr;
    decltype(&::XFree) free = nullptr;
    decltype(&::XSetIOErrorHandler) setIOErrorHandler = nullptr;
    decltype(&::XDisplayString) displayString = nullptr;
    bool ok = false;
};

const Xlib& Functions() {
    // Filled once, and a failure is kept too: a first call before libX11 is loaded would leave ok
    // false for good. That is why OnX11 and X11EndProcessOnLostDisplay ask SDL for its driver
    // before they come here.
    static const Xlib x = [] {
        Xlib f;
        // RTLD_NOLOAD gives a handle only if the library is already in the process.
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!lib) return f;
        f.getGeometry = reinterpret_cast<decltype(f.getGeometry)>(dlsym(lib, "XGetGeometry"));
        f.translateCoordinates =
            reinterpret_cast<decltype(f.translateCoordinates)>(dlsym(lib, "XTranslateCoordinates"));
        f.internAtom = reinterpret_cast<decltype(f.internAtom)>(dlsym(lib, "XInternAtom"));
        f.getWindowProperty = reinterpret_cast<decltype(f.getWindowProperty)>(dlsym(lib, "XGetWindowProperty"));
        f.free = reinterpret_cast<decltype(f.free)>(dlsym(lib, "XFree"));
        f.setIOErrorHandler = reinterpret_cast<decltype(f.setIOErrorHandler)>(dlsym(lib, "XSetIOErrorHandler"));
        f.displayString = reinterpret_cast<decltype(f.displayString)>(dlsym(lib, "XDisplayString"));
        // The error handler and display name functions are left out of ok: their users test them
        // separately, and the window queries work without them.
        f.ok = f.getGeometry && f.translateCoordinates && f.internAtom && f.getWindowProperty && f.free;
        // The handle is kept: the functions stay with it whatever SDL does.
        return f;
    }();
    return x;
}

bool OnX11(SDL_Window* window, Display*& display, ::Window& xwindow) {
    if (!window) return false;
    SDL_SysWMinfo info;
    // SDL reads the version the caller was built with from this field, so it must be filled before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    if (!Functions().ok) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display && xwindow;
}

// A 32-bit property of the root window, at most `max` items.
bool RootProperty(Display* d, ::Window root, const char* name, long max, unsigned long*& items, unsigned long& n) {
    const Xlib& x = Functions();
    // True means look up only: a name that no client has ever used gives None, and no new atom is
    // made on the server.
    const Atom atom = x.internAtom(d, name, True);
    if (atom == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Any type is accepted, so the format has to be checked afterwards. The offset and max count
    // 32-bit units.
    if (x.getWindowProperty(d, root, atom, 0, max, False, AnyPropertyType, &type, &format, &n, &after, &data) !=
        Success)
        return false;
    if (!data) return false;
    if (format != 32 || n == 0) {
        // Xlib allocates a block even for an empty property, so it is freed on this path as well.
        x.free(data);
        return false;
    }
    // On success the block belongs to the caller, who frees it with the table's free. Where long
    // has 64 bits the items are 8 bytes apart, not 4.
    items = reinterpret_cast<unsigned long*>(data);  // format 32 comes as longs
    return true;
}

// Xlib calls it once the connection is gone; it must not return (Xlib then
// exits through every destructor). Only the line and _exit: the process's
// state is whatever the call that met the loss left.
int OnLostDisplay(Display* d) {
    const char* name = d && Functions().displayString ? Functions().displayString(d) : nullptr;
    char line[320];
    const int n = std::snprintf(line, sizeof line, "%s: lost the connection to the X display %s; the game ends.\n",
                                program_invocation_short_name, name && *name ? name : "(unnamed)");
    if (n > 0) {
        // snprintf returns the length the full text would have had: 400 for a long display name
        // would be cut to the 319 characters the buffer holds.
        const ssize_t written = ::write(2, line, size_t(std::min<int>(n, int(sizeof line) - 1)));
        (void)written;
    }
    _exit(1);
}

#endif

}  // namespace

void X11EndProcessOnLostDisplay() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    if (Functions().setIOErrorHandler) Functions().setIOErrorHandler(&OnLostDisplay);
#endif
}

bool X11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* d = nullptr;
    ::Window w = 0;
    if (!OnX11(window, d, w)) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int cw = 0, ch = 0, border = 0, depth = 0;
    // Position, border and depth are asked for only because the call requires places for them.
    if (!Functions().getGeometry(d, w, &root, &x, &y, &cw, &ch, &border, &depth)) return false;
    width = int(cw);
    height = int(ch);
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}

bool X11ShownPart(SDL_Window* window, int& x, int& y, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* d = nullptr;
    ::Window w = 0;
    if (!OnX11(window, d, w)) return false;
    const Xlib& f = Functions();
    ::Window root = 0, rootAgain = 0, child = 0;
    int wx = 0, wy = 0, rx = 0, ry = 0;
    unsigned int cw = 0, ch = 0, rw = 0, rh = 0, border = 0, depth = 0;
    if (!f.getGeometry(d, w, &root, &wx, &wy, &cw, &ch, &border, &depth)) return false;
    // The root window's size is the screen's size.
    if (!f.getGeometry(d, root, &rootAgain, &rx, &ry, &rw, &rh, &border, &depth)) return false;
    // Where the window's corner is on the screen, whatever frames it sits in.
    if (!f.translateCoordinates(d, w, root, 0, 0, &wx, &wy, &child)) return false;
    // A 1920x1080 window at (-10, 30) on a screen of that size gives left 10, top 0, right 1920
    // and bottom 1050, so the shown part is 1910x1050. The 64-bit sums keep the unsigned sizes
    // from wrapping when a position is negative or past the edge.
    const int64_t left = std::max<int64_t>(0, -int64_t(wx)), top = std::max<int64_t>(0, -int64_t(wy));
    const int64_t right = std::min<int64_t>(cw, int64_t(rw) - wx), bottom = std::min<int64_t>(ch, int64_t(rh) - wy);
    x = int(left);
    y = int(top);
    // A window wholly off the screen has its right before its left; that becomes a width of 0.
    width = int(std::max<int64_t>(0, right - left));
    height = int(std::max<int64_t>(0, bottom - top));
    return true;
#else
    (void)window, (void)x, (void)y, (void)width, (void)height;
    return false;
#endif
}

bool X11FullScreenManaged(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* d = nullptr;
    ::Window w = 0;
    // When nothing can be learned the answer is true, which leaves full screen to SDL.
    if (!OnX11(window, d, w)) return true;
    const Xlib& x = Functions();
    ::Window root = 0;
    int px = 0, py = 0;
    unsigned int cw = 0, ch = 0, border = 0, depth = 0;
    if (!x.getGeometry(d, w, &root, &px, &py, &cw, &ch, &border, &depth)) return true;
    unsigned long* items = nullptr;
    unsigned long n = 0;
    // Only the presence of this property counts, as the sign of a running window manager; its
    // value is freed unread.
    if (!RootProperty(d, root, "_NET_SUPPORTING_WM_CHECK", 1, items, n)) return false;
    x.free(items);
    const Atom fullScreen = x.internAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
    // RootProperty hands over no block when it returns false, so there is nothing to free on this
    // way out.
    if (fullScreen == None || !RootProperty(d, root, "_NET_SUPPORTED", 4096, items, n)) return false;
    bool found = false;
    for (unsigned long i = 0; i < n && !found; ++i) found = items[i] == fullScreen;
    x.free(items);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace plat
