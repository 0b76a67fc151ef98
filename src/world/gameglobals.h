#pragma once
#include <cstdint>

// The game's state flags that the world's steps read. The level dialog and
// the game set-up give them their values.

// 1 on the day a saved game resumes, until the first competitions' pass.
extern int32_t g_gameLoaded;
// Week of the season, 0..51: 0 for a new game and at every season start,
// +1 modulo 52 every Saturday. Indexes a human club's weekly books.
extern int32_t g_weekOfSeason;
// 1 in a career game with job offers and a career grade.
extern int g_dedArudoviLeague;
// Levels: line-ups picked automatically, contracts renewed automatically,
// and at Trainer level losses do not count against the manager.
extern int g_accountantLevel;
extern int g_autoContractRenewal;
extern int g_trainerLevel;
// 1 while a friendly is played: no training injuries.
extern int g_friendlyMode;

// The saved-game format number, and the one of the saved game last written
// or read (the club and player blocks consult it while they read).
constexpr uint32_t kSavedGameVersion = 7723;
extern uint32_t g_savedGameVersion;
