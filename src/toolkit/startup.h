#pragma once

// Graphics start-up and shutdown, run once by the application.
extern int g_graphicsStarted;
int Graphics_Startup();
void Graphics_Shutdown();
