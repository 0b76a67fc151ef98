#include "world/playerlinks.h"

#include "world/countries.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {
int g_competitionId = 0;

}  // namespace

namespace plrules {

int CurrentCompetitionId() { return g_competitionId; }
void SetCurrentCompetitionId(int id) { g_competitionId = (id >= 0 && id < 14) ? id : 0; }

// The English competitions field at most four and register at most six
// players from outside the EU.
int MaxNonEUFielded() { return 4; }
int MaxNonEUPlayers(int) { return 6; }
int IsNonEUPlayer(int, const CPlayer* player) { return player && !IsEuCountry(player->nationality); }

int TeamMatchesPlayed(const CTeam* team) { return team ? static_cast<int>(team->matchDays) : 0; }
int TeamFormBonus(const CTeam*) { return 0; }

CTeam* FindTeam(uint32_t teamId) {
    if (teamId == 0 || teamId >= g_world.slotCount || !g_world.handles) return nullptr;
    CTeamHandle* h = g_world.handles[teamId];
    return (h && h->level == CTeamHandle::kFull) ? h->team : nullptr;
}

const char* TeamName(uint32_t teamId) {
    CTeam* t = FindTeam(teamId);
    return (t && t->name) ? t->name : "";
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
    if (!team || team->humanManager == 0xFFFF) return;
    if (CManager* m = g_managers.Get(team->humanManager)) m->ChangeConfidence(directors, supporters, rating);
}

}  // namespace plrules
