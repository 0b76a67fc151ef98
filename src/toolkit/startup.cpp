#include "toolkit/startup.h"

#include "frame/packagemanager.h"
#include "toolkit/control.h"
#include "toolkit/displaywnd.h"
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
    g_graphicsStarted = 0;
}
