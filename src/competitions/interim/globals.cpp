// Flags of the day loop and the season honours the competitions read.
#include "competitions/interim/stand_ins.h"

int32_t g_gameLoaded = 0;
int32_t g_interactive = 1;
