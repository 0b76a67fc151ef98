/*
 * Ties each screen number to the function that builds its screen; 900 and 914 both lead to the
 * manager menu, so a change to that class affects both.
 */
#include "screens/menus/register.h"

#include "screens/common/screen_factory.h"
#include "screens/menus/manager_menu.h"
#include "screens/menus/offers_selection.h"
#include "screens/menus/start_menu.h"
#include "screens/menus/team_selection.h"

void RegisterMenusScreens() {
    RegisterScreen(20030, MakeScreenOf<CStartMenuScreen>);
    RegisterScreen(900, MakeScreenOf<CManagerMenuScreen>);
    RegisterScreen(914, MakeScreenOf<CManagerMenuScreen>);
    RegisterScreen(960, MakeScreenOf<CTeamSelectionScreen>);
    RegisterScreen(961, MakeScreenOf<COffersSelectionScreen>);
}
