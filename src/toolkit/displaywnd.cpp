/*
 * Opens, switches and closes the program's single display window and passes backend events on to
 * the toolkit's routing functions. Its state sits in globals, and CDisplayWnd registers itself in
 * g_displayWnd. InitDirectDraw has to succeed before OpenDisplay, because the mode count and the
 * open flag it sets are tested on the way to a mode. OpenDisplay runs through SetVideoMode into
 * SwitchMode, which rebuilds the surfaces and finishes in EnableCanvas; activation and the
 * full-screen toggle enter at SwitchMode directly. DispatchDisplayEvent takes one event at a time
 * and returns false once the player quits.
 */
#include "toolkit/displaywnd.h"

#include <algorithm>

#include "core/exception.h"
#include "frame/match_random.h"
#include "platform/clock.h"
#include "platform/input_keys.h"
#include "toolkit/display_state.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"
#include "toolkit/routing.h"
#include "toolkit/transitions.h"

bool g_displayDriverOpen = false;
bool g_displaySuspended = true;
// Held while SwitchMode works: a nested switch is refused, and SyncWindowRect ignores moves that
// arrive meanwhile.
bool g_displayBusy = false;
bool g_fullScreen = false;
// The mode to return to, while g_fullScreen is the mode in effect. They differ while a full-screen
// game is in the background.
bool g_fullScreenWish = false;
bool g_appActive = false;
// The last request made to EnableCanvas, applied again after each successful mode switch.
bool g_canvasWanted = true;
bool g_displayPaletteCreated = false;
int g_displayWidth = 640;
int g_displayHeight = 480;
int g_displayBitsPerPixel = 8;
int g_desktopFormat = 8;
int g_displayFormat = 8;
int g_displayModeCount = 0;
int g_modalSkipCycles = 0;
int g_displayLostCycles = 0;
bool g_matchViewActive = false;
bool g_quitRequested = false;
uint8_t g_fullScreenSetting = 0;
uint8_t g_soundOn = 1;
uint8_t g_transitionsOn = 1;

CDisplayWnd* g_displayWnd = nullptr;
CDrawContext g_primarySurface;
CDrawContext g_backBuffer;
const char* g_displayCaption = "VARDOLIN 98";

bool InitDirectDraw() {
    g_displaySuspended = false;
    g_appActive = false;
    g_displayBusy = false;
    plat::DisplayBackend* display = plat::EnsureDisplay();
    if (!display) return false;
    // One device; every mode is a logical size of the canvas. The backend
    // converts the 8-bit picture itself, so the desktop counts as 8-bit.
    g_displayModeCount = 1;
    g_desktopFormat = g_displayFormat = 8;
    g_displayDriverOpen = true;
    return true;
}

void ShutdownDirectDraw() {
    // The flag is cleared at the end, so a second call does nothing; the window's destructor can
    // call this after an explicit shutdown.
    if (!g_displayDriverOpen) return;
    FreeSoundEffects();
    delete g_tooltipWnd;
    g_tooltipWnd = nullptr;
    // Stays set after the shutdown, so SwitchMode refuses until InitDirectDraw clears it.
    g_displayBusy = true;
    ReleaseFaders();
    g_primarySurface.Release();
    g_backBuffer.Release();
    g_fullScreen = g_fullScreenWish = false;
    g_displayPaletteCreated = false;
    if (plat::DisplayBackend* d = plat::GetDisplay()) {
        d->HoldScreenSaver(false);
        d->Close();
    }
    g_displayModeCount = 0;
    g_displayDriverOpen = false;
}

CDisplayWnd::CDisplayWnd() {
    // Thrown before g_displayWnd is assigned, so the window that already exists stays registered.
    if (g_displayWnd) throw CGFXException("Se han creado dos ventanas principales.", CGFXException::kGeneral);
    kind = kKindDisplay;
    g_displayWnd = this;
    windowRect = CGfxRect(44, 44, 684, 524);
}

CDisplayWnd::~CDisplayWnd() {
    Destroy();
    // The back buffer is a global that the window merely borrows, so the pointer is dropped before
    // ShutdownDirectDraw releases it.
    if (canvas == &g_backBuffer) canvas = nullptr;
    ShutdownDirectDraw();
    g_fullScreen = false;
    g_displaySuspended = true;
    g_appActive = false;
    g_displayWnd = nullptr;
}

bool CDisplayWnd::OpenDisplay() {
    // Width() and Height() still read the old rectangle here, so the window moves to windowX,
    // windowY and keeps its size.
    windowRect = CGfxRect(windowX, windowY, windowX + Width(), windowY + Height());
    g_fullScreenWish = g_fullScreenSetting != 0;
    bool ok = Create(nullptr, windowRect, g_displayCaption, kStyleBackground | kStyleOwnCanvas, 0,
                     CGfxColour(0, 0, 0), CGfxColour(0, 0, 0));
    if (ok && g_displayModeCount > 0) {
        if (plat::DisplayBackend* d = plat::GetDisplay()) d->SetCaption(g_displayCaption);
        // Zero bits leaves g_displayBitsPerPixel as it is.
        ok = SetVideoMode(0, 640, 480, 0);
    } else {
        ok = false;
    }
    if (ok) {
        RegisterSoundEffects();
        SetEffectsVolume(g_soundVolume);
        LoadFaders();
    }
    // Whatever the outcome, each opening starts the match generator afresh.
    SetMatchRandomSeed(plat::TimeGetTime());
    return ok;
}

int CDisplayWnd::Run() {
    RunModal(0);
    return 1;
}

bool CDisplayWnd::SetVideoMode(int device, int width, int height, int bits) {
    // Must be tested before windowRect changes: a first child that filled the old client area is
    // stretched to the new one after the switch.
    const bool childFills = firstChild && firstChild->windowRect == GetLocalRect();
    if (canvas == &g_backBuffer) canvas = nullptr;
    g_backBuffer.Release();
    windowRect = CGfxRect(windowRect.left, windowRect.top, windowRect.left + width, windowRect.top + height);
    g_displayWidth = width;
    g_displayHeight = height;
    if (bits) g_displayBitsPerPixel = bits;
    const bool ok = SwitchMode(device, g_fullScreenWish);
    if (ok && childFills) firstChild->MoveTo(GetLocalRect(), true);
    return ok;
}

bool CDisplayWnd::SwitchMode(int /*device*/, bool full) {
    // These early returns leave the current mode and surfaces untouched. Past them the surfaces
    // are released, and the full-screen flags change only if the new mode and both surfaces
    // succeed.
    if (g_displayBusy) return false;
    plat::DisplayBackend* display = plat::GetDisplay();
    if (!display || !g_displayDriverOpen) return false;
    g_displayBusy = true;
    // Windowed display needs an 8-bit desktop; ours always counts as one.
    if (g_desktopFormat != 8) full = true;

    g_displayPaletteCreated = false;
    if (canvas == &g_backBuffer) canvas = nullptr;
    g_backBuffer.Release();
    g_primarySurface.Release();
    ShowMouseCursor(!(full && g_matchViewActive));

    const int w = g_displayWidth, h = g_displayHeight;
    int x = windowX, y = windowY;
    if (!full) {
        // The client area stays on the desktop.
        int dw = 0, dh = 0;
        display->DesktopSize(dw, dh);
        // On a desktop 1024 wide, a 640 wide window asked for at x 500 goes to 384. If the desktop
        // is smaller than the window the limit is negative, and the outer max brings it back to 0,
        // keeping the top left corner in view.
        x = std::max(0, std::min(x, dw - w));
        y = std::max(0, std::min(y, dh - h));
        windowX = x;
        windowY = y;
    }
    bool ok = display->SetMode(w, h, full, x, y);
    if (ok) {
        windowRect = full ? CGfxRect(0, 0, w, h) : CGfxRect(x, y, x + w, y + h);
        g_displayFormat = g_displayBitsPerPixel;
        if (full) g_modalSkipCycles = 16;
        // The back buffer is created from the primary surface, so the order is fixed and a failed
        // primary skips it.
        ok = g_primarySurface.CreatePrimary(full ? 2 : 0) && g_backBuffer.CreateFrom(g_primarySurface, false);
    }
    if (ok) {
        g_fullScreen = g_fullScreenWish = full;
        g_displayPaletteCreated = true;
        // The cast relies on the palette entries having the same layout as plat::Rgb4.
        display->SetPaletteEntries(0, 256, reinterpret_cast<const plat::Rgb4*>(g_palette.entries));
        // Full screen starts with the palette at level 0 and marked as faded out; a windowed
        // display keeps the entries just sent.
        if (full) {
            SetPaletteLevel(0);
            g_paletteFadedOut = true;
        }
        display->HoldScreenSaver(true);
    }
    // Cleared before EnableCanvas, which can throw; otherwise an exception there would leave every
    // later switch refused.
    g_displayBusy = false;
    Redraw(false);
    if (ok) EnableCanvas(g_canvasWanted);
    return ok;
}

// Full screen with the canvas wanted draws into a separate surface owned by the window; any other
// combination draws straight into the back buffer.
void CDisplayWnd::EnableCanvas(bool on) {
    g_canvasWanted = on;
    CDrawContext* before = canvas;
    if (g_fullScreen && on) {
        // An owned canvas is reused and merely created again at the current size; a borrowed or
        // absent one is replaced by a new object.
        if (!canvas || canvas == &g_backBuffer || !ownsCanvas) {
            canvas = new CDrawContext;
            ownsCanvas = true;
        }
        if (!canvas->Create(g_displayWidth, g_displayHeight, kFormat8)) {
            DeleteOwnCanvas();
            throw CGFXException("", CGFXException::kOutOfMemory);
        }
    } else {
        DeleteOwnCanvas();
        canvas = &g_backBuffer;
    }
    // Compares pointers, so a reused canvas object does not mark the whole area for painting here.
    if (canvas != before) {
        paintArea = updateArea = GetLocalRect();
        dirty = 1;
    }
}

void CDisplayWnd::SyncWindowRect(int x, int y, bool minimised) {
    if (minimised) {
        g_displaySuspended = true;
        return;
    }
    // Positions reported during a switch or in full screen are dropped, so windowX and windowY
    // keep the place the window returns to.
    if (g_displayBusy || g_fullScreen || g_fullScreenWish) return;
    windowRect = CGfxRect(x, y, x + Width(), y + Height());
    windowX = x;
    windowY = y;
}

void CDisplayWnd::OnActivate(bool active, bool minimised) {
    if (!g_displayDriverOpen) return;
    g_appActive = active;
    if (g_displaySuspended && active && !minimised) {
        // If the switch fails, g_displaySuspended stays set and the next activation tries again.
        if (SwitchMode(-1, g_fullScreenWish)) {
            g_displaySuspended = false;
            paintArea = updateArea = GetLocalRect();
        }
    }
    if (!active || minimised) {
        // Full screen lets go of the display while the game is in the background.
        if (g_fullScreen) g_displaySuspended = true;
        // g_fullScreenWish is left alone. After losing focus in full screen, the next activation
        // finds the suspended flag set and calls SwitchMode with the wish still true. A window
        // that just loses focus is not suspended and keeps its mode.
        g_fullScreen = false;
    }
    // The screen saver may start while the game is minimised; entering the
    // display mode again holds it off.
    if (minimised)
        if (plat::DisplayBackend* d = plat::GetDisplay()) d->HoldScreenSaver(false);
}

void CDisplayWnd::FlipBuffers() { g_primarySurface.Flip(g_backBuffer); }

void CDisplayWnd::ToggleFullScreen() {
    if (!g_displayDriverOpen) return;
    plat::DisplayBackend* display = plat::GetDisplay();
    if (g_desktopFormat != 8) {
        if (display) display->Beep();
        return;
    }
    SwitchMode(0, !g_fullScreen);
}

bool DispatchDisplayEvent(const plat::Event& e) {
    using plat::EventType;
    // The close box of a window is the player's quit, as the system's is;
    // full screen has none to click.
    if (e.type == EventType::kQuit || (e.type == EventType::kClose && !g_fullScreen)) {
        g_quitRequested = true;
        return false;
    }
    // Null when no display window exists, so the window cases test it; the input cases do not need
    // it.
    CDisplayWnd* w = g_displayWnd;
    const CGfxPoint p{e.x, e.y};
    switch (e.type) {
    case EventType::kMouseMove: g_mouseKeyFlags = e.keyFlags; break;
    case EventType::kLButtonDown: RouteLButtonDown(p, e.keyFlags); break;
    case EventType::kLButtonUp: RouteLButtonUp(p, e.keyFlags); break;
    case EventType::kLButtonDblClk: RouteLButtonDblClk(p, e.keyFlags); break;
    case EventType::kRButtonDown: RouteRButtonDown(p, e.keyFlags); break;
    case EventType::kRButtonUp: RouteRButtonUp(p, e.keyFlags); break;
    case EventType::kRButtonDblClk: RouteRButtonDblClk(p, e.keyFlags); break;
    case EventType::kKeyDown: RouteKeyDown(e.scanCode, e.repeat, e.keyFlags); break;
    case EventType::kKeyUp: RouteKeyUp(e.scanCode); break;
    case EventType::kChar: RouteChar(e.character, e.repeat); break;
    case EventType::kSysKeyDown:
        if (w && (e.scanCode == plat::kScanReturn || e.scanCode == plat::kScanKpEnter)) w->ToggleFullScreen();
        break;
    case EventType::kActivate:
        if (w) w->OnActivate(e.active, false);
        break;
    case EventType::kMinimise:
        if (w) {
            // Sets the suspended flag even for a windowed game, so that kRestore goes through
            // SwitchMode again.
            w->SyncWindowRect(0, 0, true);
            w->OnActivate(false, true);
        }
        break;
    case EventType::kRestore:
        if (w) w->OnActivate(true, false);
        break;
    case EventType::kExpose:
        if (w && w->alive) {
            w->updateArea = w->GetLocalRect();
            w->dirty = 1;
        }
        break;
    case EventType::kMove:
        if (w && g_displayDriverOpen) w->SyncWindowRect(e.x, e.y, false);
        break;
    default: break;
    }
    return true;
}

void ServiceDisplayWhileWaiting() {
    plat::DisplayBackend* d = plat::GetDisplay();
    if (!d || !d->IsOpen()) return;
    // Events are gathered first, so several exposes cost a single Present.
    bool uncovered = false, quit = false;
    plat::Event e;
    while (d->PollEvent(e)) {
        if (e.type == plat::EventType::kQuit) quit = true;
        else if (e.type == plat::EventType::kExpose) uncovered = true;
    }
    if (uncovered) d->Present();
    // The quit is posted again after the queue is drained; done inside the loop, it could be
    // polled straight back.
    if (quit) {
        g_quitRequested = true;
        d->PostQuit();
    }
}
