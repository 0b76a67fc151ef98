// The club's match-day steps until the world runs its own: the human
// manager's turn before the match, nothing booked after it.
#include "frame/game.h"
#include "frame/match_links_impl.h"
#include "world/team.h"

void ClubPrepareMatchDay(CTeam* team) {
    if (team && team->humanManager != 0xFFFF) CGameWnd::RunScreenChain(team, kScreenManagerMenu, 0);
}

void ClubAfterMatchDay(CTeam*) {}
