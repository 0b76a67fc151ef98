#include "game/all_screens.h"

#include "screens/club/register.h"
#include "screens/league/register.h"
#include "screens/transfers/register.h"

// One line per screen folder: its Register...Screens() from
// screens/<folder>/register.h.
void RegisterAllScreens() {
    RegisterClubScreens();
    RegisterLeagueScreens();
    RegisterTransfersScreens();
}
