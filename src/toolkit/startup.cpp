#include "toolkit/startup.h"

#include "frame/packagemanager.h"
#include "toolkit/control.h"
#include "toolkit/displaywnd.h"
#include "toolkit/input_device.h"
#include "toolkit/registries.h"

int g_graphicsStarted = 0;

int Graphics_Startup() {
    if (g_graphicsStarted) return g_graphicsStarted;
    PackageThreadInit();
    RegisterFontsAndCursors();
    g_graphicsStarted = InitDirectDraw() ? 1 : 0;
    return g_graphicsStarted;
}

void Graphics_Shutdown() {
    if (!g_graphicsStarted) return;
    ShutdownDirectDraw();
    FreeFontsAndCursors();
    PackageThreadExit();
    g_timerList.Free();
    // The match's controllers go with the toolkit (a captured joystick is
    // released as its device is destroyed).
    g_inputDevices.clear();
    g_graphicsStarted = 0;
}
