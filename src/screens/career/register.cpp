#include "screens/career/register.h"

#include "screens/career/end_of_season.h"
#include "screens/career/manager_history.h"
#include "screens/common/screen_factory.h"

void RegisterCareerScreens() {
    RegisterScreen(935, MakeScreenOf<CManagerHistoryScreen>);
    RegisterScreen(952, MakeScreenOf<CEndOfSeasonScreen>);
    RegisterScreen(954, MakeScreenOf<CEndOfGameScreen>);
}
