/*
 * Calls the screen folders' register functions one after another to fill the factory's table.
 */
#include "game/all_screens.h"

#include "screens/career/register.h"
#include "screens/club/register.h"
#include "screens/club/register_ground.h"
#include "screens/cups/register.h"
#include "screens/league/register.h"
#include "screens/menus/register.h"
#include "screens/tactics/register.h"
#include "screens/transfers/register.h"

// One line per screen folder: its Register...Screens() from
// screens/<folder>/register.h.
void RegisterAllScreens() {
    RegisterCareerScreens();
    RegisterClubScreens();
    // The ground screens have a register header of their own in the club folder, hence a second
    // call for it.
    RegisterGroundScreens();
    RegisterCupsScreens();
    RegisterLeagueScreens();
    RegisterMenusScreens();
    RegisterTacticsScreens();
    RegisterTransfersScreens();
}
