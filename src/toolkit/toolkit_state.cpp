/*
 * Overwrites the globals that the toolkit's modules share by plain assignment or clearing, while
 * the timers and the language go through their own functions. Window pointers are dropped without
 * destroying the windows or telling them, so it belongs at a moment when none is open.
 */
#include "toolkit/toolkit_state.h"

#include <cstring>

#include "toolkit/buttons.h"
#include "toolkit/control.h"
#include "toolkit/display_state.h"
#include "toolkit/displaywnd.h"
#include "toolkit/input_device.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"

void ResetToolkitState() {
    // Input and routing.
    std::memset(g_keyDown, 0, sizeof g_keyDown);
    g_modalWnd = g_tooltipWnd = g_pendingTransitionWnd = nullptr;
    g_focusWnd = g_hoverWnd = g_captureWnd = g_lastPointerTarget = nullptr;
    g_lastPressPoint = CGfxPoint();
    g_mouseKeyFlags = 0;
    g_outsideParentCount = 0;
    g_timerList.Free();
    g_inputDevices.clear();
    g_toolkitHooks = CToolkitHooks{};
    g_quitRequested = false;
    g_modalSkipCycles = 0;
    g_matchViewActive = false;
    // Cursor and tooltip.
    g_cursorShown = true;
    g_tooltipFont = nullptr;
    std::memset(g_tooltipFontName, 0, sizeof g_tooltipFontName);
    // The settings a run starts with.
    g_fullScreenSetting = 0;
    g_canvasWanted = true;
    g_transitionsOn = 1;
    g_soundOn = 1;
    g_soundVolume = g_effectsVolumeApplied = 100;
    g_displayCaption = "VARDOLIN 98";
    SetLanguage(1);
    // Made again with the next palette.
    g_edgeTableReady = false;
    // Dropped without playing a fade, so the next CScreenWnd::Present finds no faded palette to
    // bring back.
    g_paletteFadedOut = false;
}
