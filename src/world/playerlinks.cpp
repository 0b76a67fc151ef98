/*
 * Hands the questions and bookings of the player and squad rules on to the running competitions,
 * the club's books and the list of managers. Functions given a club or player accept null: a query
 * then answers 0, and a booking or confidence change does nothing.
 */
#include "world/playerlinks.h"

#include "world/competitionlink.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace plrules {

void SetCurrentCompetitionId(int id) { WorldCompetitions().SetCurrentCompetitionId(id); }

int MaxNonEUFielded() { return WorldCompetitions().GetMaxNonEUFielded(); }
int MaxNonEUPlayers(int competition) { return WorldCompetitions().GetMaxNonEUPlayers(competition); }
int IsNonEUPlayer(int competition, const CPlayer* player) {
    return player ? WorldCompetitions().IsNonEUCountry(competition, player->nationality) : 0;
}

int TeamMatchesPlayed(const CTeam* team) {
    if (!team) return 0;
    // A total below 0 makes the club's own matchDays count stand in; the two are not added
    // together.
    const int n = WorldCompetitions().GetTotalMatchesPlayed(static_cast<int>(team->teamId));
    return n >= 0 ? n : static_cast<int>(team->matchDays);
}

CTeam* FindTeam(uint32_t teamId) {
    // Id 0 and ids from slotCount up are refused before the table is indexed. A handle at another
    // level than kFull also gives null.
    if (teamId == 0 || teamId >= g_world.slotCount || !g_world.handles) return nullptr;
    CTeamHandle* h = g_world.handles[teamId];
    return (h && h->level == CTeamHandle::kFull) ? h->team : nullptr;
}

void BookSale(CTeam* team, float fee, uint32_t playerId) {
    if (!team) return;
    team->AddSaleIncome(fee);
    team->SetWeekSalePlayer(playerId);
}
void BookTransferFee(CTeam* team, float fee, uint32_t playerId) {
    if (!team) return;
    team->PayTransferFee(fee);
    team->SetWeekTransferPlayer(playerId);
}
void BookBonus(CTeam* team, float amount) {
    if (team) team->PayBonus(amount);
}
void BookCompensation(CTeam* team, float amount, uint32_t playerId) {
    if (!team) return;
    team->PayCompensation(amount);
    team->SetWeekCompensationPlayer(playerId);
}

void ChangeConfidence(const CTeam* team, int directors, int supporters, int rating) {
    // humanManager is looked up only once the club is known to have a human manager; if Get finds
    // none, the change is dropped.
    if (!team || !team->HasHumanManager()) return;
    if (CManager* m = g_managers.Get(team->humanManager)) m->ChangeConfidence(directors, supporters, rating);
}

}  // namespace plrules
