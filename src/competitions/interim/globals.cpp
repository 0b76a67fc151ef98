// Flags of the day loop and the season honours the competitions read.
#include "competitions/interim/stand_ins.h"

// g_gameLoaded lives with the world's game flags (world/gameglobals.cpp).
int32_t g_interactive = 1;
