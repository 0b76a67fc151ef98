#pragma once
#include <cstdint>

// Display state shared by the window toolkit, the palette code and the modal
// loop (defined with the display window).
extern bool g_displayDriverOpen;     // the display backend was started
extern bool g_displaySuspended;      // minimised: nothing ticks or draws
extern bool g_displayBusy;           // a mode switch is under way
extern bool g_fullScreen;
extern bool g_fullScreenWish;
extern bool g_appActive;
extern bool g_canvasWanted;
extern bool g_displayPaletteCreated; // the display has a palette to set
extern int g_displayWidth;
extern int g_displayHeight;
extern int g_displayBitsPerPixel;
extern int g_desktopFormat;
extern int g_displayFormat;
extern int g_displayModeCount;
extern int g_modalSkipCycles;
extern int g_displayLostCycles;
extern bool g_matchViewActive;
// The system asked the game to end (SIGINT, SIGTERM, the session closing):
// every modal loop ends as on a quit message, and the outer loop ends the
// game as its own exit does.
extern bool g_quitRequested;
extern uint8_t g_fullScreenSetting;  // the "FULL SCREEN" setting
extern uint8_t g_soundOn;
extern uint8_t g_transitionsOn;
