/*
 * Pairs the kId of four screen classes with MakeScreenOf factories. Before that it stores
 * RunFinesPopup, wrapped by PopUpAnswer, in g_screenDialogs.fines, so callers can reach the pop-up
 * through that hook without including its header.
 */
#include "screens/club/register_ground.h"

#include "screens/club/ground_fines.h"
#include "screens/club/ground_screen.h"
#include "screens/club/injuries_screen.h"
#include "screens/club/insurance_screen.h"
#include "screens/club/training_screen.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/screen_factory.h"

void RegisterGroundScreens() {
    g_screenDialogs.fines = PopUpAnswer<RunFinesPopup>;
    RegisterScreen(CGroundScreen::kId, MakeScreenOf<CGroundScreen>);
    RegisterScreen(CTrainingScreen::kId, MakeScreenOf<CTrainingScreen>);
    RegisterScreen(CInjuriesScreen::kId, MakeScreenOf<CInjuriesScreen>);
    RegisterScreen(CInsuranceScreen::kId, MakeScreenOf<CInsuranceScreen>);
}
