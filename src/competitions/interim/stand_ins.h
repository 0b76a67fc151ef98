#pragma once
#include <cstdint>

#include "world/gameglobals.h"  // g_gameLoaded

// 1 while pages may be shown from inside the day processing; the day loop
// owns it.
extern int32_t g_interactive;
