#pragma once
#include <cstdint>

#include "world/finance.h"  // g_weekOfSeason, g_trainerLevel

// The game's state flags that the world's steps read. The level dialog and
// the game set-up give them their values.

// 1 on the day a saved game resumes, until the first competitions' pass.
extern int32_t g_gameLoaded;
// 1 in a career game with job offers and a career grade.
extern int g_dedArudoviLeague;
// Levels (see finance.h for the Trainer level).
extern int g_accountantLevel;
extern int g_autoContractRenewal;
// 1 while a friendly is played: no training injuries.
extern int g_friendlyMode;
