/*
 * Pairs each tactics screen's own kId with the function that makes it, so no id is repeated here.
 */
#include "screens/tactics/register.h"

#include "screens/common/screen_factory.h"
#include "screens/tactics/rival_screen.h"
#include "screens/tactics/tactics_screen.h"

void RegisterTacticsScreens() {
    RegisterScreen(CTacticsScreen::kId, MakeScreenOf<CTacticsScreen>);
    RegisterScreen(COpponentScreen::kId, MakeScreenOf<COpponentScreen>);
}
