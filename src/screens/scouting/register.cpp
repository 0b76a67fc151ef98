// The scouting screens of the navigator's table.
#include "screens/scouting/register.h"

#include "screens/common/screen_factory.h"
#include "screens/scouting/scout_search.h"
#include "screens/scouting/youth_team.h"

void RegisterScoutingScreens() {
    RegisterScreen(kScreenScout, MakeScreenOf<CScoutSearchScreen>);
    RegisterScreen(kScreenYouthTeam, MakeScreenOf<CYouthTeamScreen>);
}
