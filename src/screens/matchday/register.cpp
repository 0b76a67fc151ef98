/*
 * Puts the match-day windows where the rest of the program finds them: the three screens go to the
 * factory under their ids, while the TV-rights notice goes into the dialog table, through which
 * the manager menu calls it.
 */
#include "screens/matchday/register.h"

#include "screens/common/screen_dialogs.h"
#include "frame/screen_seam.h"
#include "screens/common/screen_factory.h"
#include "screens/matchday/highlights.h"
#include "screens/matchday/match_report.h"
#include "screens/matchday/pre_match.h"
#include "screens/matchday/tv_rights.h"

void RegisterMatchdayScreens() {
    g_screenDialogs.tvRights = PopUpAnswer<RunTvRightsNotice>;
    RegisterScreen(CHighlightsScreen::kId, MakeScreenOf<CHighlightsScreen>);
    RegisterScreen(CMatchReportScreen::kId, MakeScreenOf<CMatchReportScreen>);
    // The match day's page: the factory makes it for the game's screen runner.
    RegisterScreen(kPagePreMatch, MakeScreenOf<CPreMatchScreen>);
}

void ResetMatchdayScreens() { ResetHighlightsState(); }
