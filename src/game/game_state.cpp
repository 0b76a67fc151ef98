/*
 * Tears down in dependency order: competitions first, then the world, then the plain globals,
 * match state and screens, with language and random seeds last.
 */
#include "game/game_state.h"

#include "game/main_window.h"

#include "competitions/competition.h"
#include "competitions/cup_results.h"
#include "frame/date.h"
#include "frame/format.h"
#include "frame/screen_seam.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "platform/rand.h"
#include "screens/common/playerlist.h"
#include "screens/matchday/register.h"
#include "toolkit/buttons.h"
#include "world/countries.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/world.h"

void ResetGameState() {
    // The competitions' records name clubs: they go first.
    DestroyCompetitions();
    SetCurrentCompetition(0);
    ClearCurrentCompetition();
    SetCupResultsSource({});

    ReleaseWorldGame();
    // Emptying both lists makes the main window's loop read them again before the next start menu,
    // since it loads only what is empty.
    g_nameGen.Clear();
    g_countries.Clear();

    g_currentDate = CDate(1, 1, 1997);
    g_weekOfSeason = 0;
    g_gameLoaded = 0;
    g_interactive = 1;
    g_dedArudoviLeague = 0;
    g_accountantLevel = 0;
    g_autoContractRenewal = 0;
    g_trainerLevel = 0;
    g_playersDontAge = 0;
    g_savedGameVersion = kSavedGameVersion;
    g_friendlyMode = 0;

    g_currentMatch = nullptr;
    g_currentMatchOptions = nullptr;
    g_matchRunning = 0;
    ResetMatchEngineState();
    // A match screen kept between passes still points at the finished match's page, so it is
    // deleted here.
    DropMatchScreen();
    ResetMatchdayScreens();
    g_showParameters = 1;
    // The language as the program starts, with its own number separators.
    g_languageIndex = 1;
    SetSeparatorsForLanguage(g_languageIndex);
    // The main loop seeds from the clock only once, before its first game.
    plat::SRand(1);
    SetMatchRandomSeed(1);
}
