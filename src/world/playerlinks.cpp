#include "world/playerlinks.h"

#include "competitions/competition.h"
#include "world/countries.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

namespace {
CCompetition* Competition(int id) { return (id >= 0 && id < kNumCompetitions) ? g_competitions[id] : nullptr; }
}  // namespace

namespace plrules {

int CurrentCompetitionId() {
    return (g_currentCompetitionId >= 0 && g_currentCompetitionId < kNumCompetitions) ? g_currentCompetitionId : 0;
}
void SetCurrentCompetitionId(int id) {
    g_currentCompetitionId = (id >= 0 && id < kNumCompetitions) ? id : 0;
    g_currentCompetition = g_competitions[g_currentCompetitionId];
}

// Without the registry (tools, tests) the English rules stand: four players
// from outside the EU on the pitch, six in a squad.
int MaxNonEUFielded() { return g_currentCompetition ? g_currentCompetition->GetMaxNonEUFielded() : 4; }
int MaxNonEUPlayers(int competition) {
    CCompetition* c = Competition(competition);
    return c ? c->GetMaxNonEUPlayers() : 6;
}
int IsNonEUPlayer(int competition, const CPlayer* player) {
    if (!player) return 0;
    CCompetition* c = Competition(competition);
    return c ? c->IsNonEUCountry(player->nationality) : !IsEuCountry(player->nationality);
}

int TeamMatchesPlayed(const CTeam* team) {
    if (!team) return 0;
    for (CCompetition* c : g_competitions)
        if (c) return GetTotalMatchesPlayed(static_cast<int>(team->teamId));
    return static_cast<int>(team->matchDays);
}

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
    if (!team || !team->HasHumanManager()) return;
    if (CManager* m = g_managers.Get(team->humanManager)) m->ChangeConfidence(directors, supporters, rating);
}

}  // namespace plrules
