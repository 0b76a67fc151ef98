#include "game/all_screens.h"

#include "screens/club/register.h"
#include "screens/club/register_ground.h"

// One line per screen folder: its Register...Screens() from
// screens/<folder>/register.h.
void RegisterAllScreens() {
    RegisterClubScreens();
    RegisterGroundScreens();
}
