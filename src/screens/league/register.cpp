#include "screens/league/register.h"

#include "screens/common/screen_factory.h"
#include "screens/league/goal_scorers.h"
#include "screens/league/league_result_view.h"
#include "screens/league/league_tables_screen.h"
#include "screens/league/results_screen.h"

void RegisterLeagueScreens() {
    RegisterScreen(920, MakeScreenOf<CResultsScreen>);
    RegisterScreen(921, MakeScreenOf<CLeagueTablesScreen>);
    RegisterScreen(938, MakeScreenOf<CGoalScorersScreen>);
    RegisterResultView(12, MakeResultViewOf<CGaldernResultView>);
    RegisterResultView(13, MakeResultViewOf<CFirstDivisionResultView>);
    RegisterResultView(14, MakeResultViewOf<CSecondDivisionResultView>);
    RegisterResultView(15, MakeResultViewOf<CThirdDivisionResultView>);
}
