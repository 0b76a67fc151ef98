/*
 * Defines the shared state flags, zero until set, and the saved-game version number.
 */
#include "world/gameglobals.h"

int32_t g_gameLoaded = 0;
int32_t g_weekOfSeason = 0;
int g_dedArudoviLeague = 0;
int g_accountantLevel = 0;
int g_autoContractRenewal = 0;
int g_trainerLevel = 0;
int g_friendlyMode = 0;
uint32_t g_savedGameVersion = kSavedGameVersion;
