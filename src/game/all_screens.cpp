#include "game/all_screens.h"

// One line per screen folder: its Register...Screens() from
// screens/<folder>/register.h.
#include "screens/menus/register.h"

void RegisterAllScreens() {
    RegisterMenusScreens();
}
