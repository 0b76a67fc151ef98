// The seams of the house, each a line: which floor asks, and what the game
// answers it with. Nothing else installs a link.
#include "game/seams.h"

#include "frame/screen_seam.h"
#include "game/all_screens.h"
#include "game/game.h"
#include "game/main_window.h"
#include "game/match_links_impl.h"
#include "game/match_window.h"
#include "match/draw/match_scene.h"
#include "match/engine/match_view.h"
#include "match/match_links.h"
#include "match/match_view.h"
#include "screens/league/cup_messages.h"
#include "toolkit/gamescreen.h"
#include "toolkit/image.h"
#include "toolkit/palette.h"
#include "world/clubweek.h"
#include "world/competitionlink.h"
#include "world/team.h"

void InstallSeams() {
    // frame: the pages every floor shows, run by the main window once it is
    // up; the cups' progress messages to the clubs' managers.
    SetScreenRunner(RunMainWindowScreen, MainWindowShowsPages);
    SetCupNoticeHandler(SendCupNotice);

    // toolkit: the main window's palette switch and option bar for the game
    // screens; the picture the text edge table is made from.
    g_gameScreenLinks.setPalette = SetMainWindowPalette;
    g_gameScreenLinks.makePanel = MakeMainWindowPanel;
    g_edgeSourceLoader = LoadEdgeSource;

    // match: the clubs and players, the competition being processed (a
    // competition hands its own to the matches it plays) and the game's
    // state; a shown match played by the 3D engine, in the game's window.
    SetMatchLinks(GetGameMatchWorldLink(), GetCompetitionMatchLink());
    SetMatchGameLink(GetGameMatchStateLink());
    SetMatchViewFactory(Create3DMatchViewHost);
    SetMatchViewWindowFactory(CreateGameMatchWindow);
    // match/engine: what the drawing loads into every view.
    InstallMatchDrawing();

    // world: the competitions' answers (the registry's, with the day loop's
    // competition), and the manager's turn on a human club's match day.
    SetDefaultWorldCompetitionLink(GetGameWorldCompetitionLink());
    SetManagerTurnHook([](CTeam& club) { CGameWnd::RunScreenChain(&club, kScreenManagerMenu, 0); });

    // screens/common: the screen factory's pages, the results browser's
    // views and the shared pop-ups, one line per screen folder.
    RegisterAllScreens();
}
