/*
 * Puts the match options pop-up into g_screenDialogs through the PopUpAnswer template, and
 * registers a maker for each of the three screens under the kId its own class declares.
 */
#include "screens/squad/register.h"

#include "screens/common/screen_dialogs.h"
#include "screens/common/screen_factory.h"
#include "screens/squad/lineup_screen.h"
#include "screens/squad/markings_screen.h"
#include "screens/squad/match_options_dlg.h"
#include "screens/squad/squad_screen.h"

void RegisterSquadScreens() {
    g_screenDialogs.matchOptions = PopUpAnswer<RunMatchOptionsDialog>;
    RegisterScreen(CLineUpScreen::kId, MakeScreenOf<CLineUpScreen>);
    RegisterScreen(CMarkingsScreen::kId, MakeScreenOf<CMarkingsScreen>);
    RegisterScreen(CSquadScreen::kId, MakeScreenOf<CSquadScreen>);
}
