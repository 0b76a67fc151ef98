/*
 * Pairs each class's kId with a MakeScreenOf factory for the finance, board and staff screens, so
 * each opens by number.
 */
#include "screens/club/register.h"

#include "screens/club/board_screen.h"
#include "screens/club/finance_screen.h"
#include "screens/club/staff_screen.h"
#include "screens/common/screen_factory.h"

void RegisterClubScreens() {
    RegisterScreen(CFinanceScreen::kId, MakeScreenOf<CFinanceScreen>);
    RegisterScreen(CBoardScreen::kId, MakeScreenOf<CBoardScreen>);
    RegisterScreen(CStaffScreen::kId, MakeScreenOf<CStaffScreen>);
}
