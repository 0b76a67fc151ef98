/*
 * Ties page numbers to the makers of the league screens, and a second set of numbers to the makers
 * of the division result views. Each maker is handed over uncalled, so registering builds no
 * screen. RegisterLeagueScreens has to run before a page here can be found by its number.
 */
#include "screens/league/register.h"

#include "screens/common/screen_factory.h"
#include "frame/screen_seam.h"
#include "screens/league/calendar_screen.h"
#include "screens/league/champion_page.h"
#include "screens/league/goal_scorers.h"
#include "screens/league/league_result_view.h"
#include "screens/league/league_tables_screen.h"
#include "screens/league/results_screen.h"
#include "screens/league/season_ceremonies.h"
#include "screens/league/statistics_screen.h"

void RegisterLeagueScreens() {
    RegisterScreen(920, MakeScreenOf<CResultsScreen>);
    RegisterScreen(921, MakeScreenOf<CLeagueTablesScreen>);
    RegisterScreen(922, MakeScreenOf<CCalendarScreen>);
    RegisterScreen(938, MakeScreenOf<CGoalScorersScreen>);
    RegisterScreen(943, MakeScreenOf<CStatisticsScreen>);
    RegisterScreen(kPageChampion, MakeScreenOf<CChampionPageScreen>);
    RegisterScreen(kPageSeasonStart, MakeScreenOf<CSeasonStartScreen>);
    RegisterScreen(kPageCompetitionTeams, MakeScreenOf<CCompetitionTeamsScreen>);
    RegisterScreen(kPageChampionships, MakeScreenOf<CChampionshipsScreen>);
    RegisterScreen(kPageSeasonSummary, MakeScreenOf<CSeasonSummaryScreen>);
    RegisterScreen(kPagePlayersOfYear, MakeScreenOf<CPlayersOfYearScreen>);
    RegisterScreen(kPageManagersAward, MakeScreenOf<CManagersAwardScreen>);
    RegisterScreen(kPageScorersAward, MakeScreenOf<CScorersAwardScreen>);
    RegisterScreen(kPagePlayersOfMonth, MakeScreenOf<CPlayersOfMonthScreen>);
    // Result views go through a registrar of their own with numbers 12 to 15, apart from the page
    // numbers above. Each number has its own view class, so a further division needs both a class
    // and a line here.
    RegisterResultView(12, MakeResultViewOf<CGaldernResultView>);
    RegisterResultView(13, MakeResultViewOf<CFirstDivisionResultView>);
    RegisterResultView(14, MakeResultViewOf<CSecondDivisionResultView>);
    RegisterResultView(15, MakeResultViewOf<CThirdDivisionResultView>);
}
