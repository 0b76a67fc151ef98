// The club's competition and objective from the competitions' answers; the
// team record's own rules replace this file.
#include "world/competitionlink.h"
#include "world/player.h"
#include "world/team.h"

// Sets the competition and then the objective that goes with it. Special ids return early with
// fixed values; other clubs take the first listed competition that has them, so divisions 0 to 3
// win over the rest. SetManagerIndex repeats the management set-up only when the index really
// changes.
void CTeam::UpdateCompetition() {
    if (teamId == kTeamFreeAgents || teamId == kTeamYouth) {
        competition = 13;
        objective = 12;
        return;
    }
    if (teamId == kTeamOutside) {
        competition = 13;
        objective = 0;
        return;
    }
    CWorldCompetitionLink& comps = WorldCompetitions();
    const int id = static_cast<int>(teamId);
    uint32_t found = 13;
    for (int c : {0, 1, 2, 3, 7, 8, 9, 10, 11, 12})
        if (comps.HasTeam(c, id)) {
            found = static_cast<uint32_t>(c);
            break;
        }
    competition = found;
    const int o = comps.GetObjectiveForRating(static_cast<int>(found), static_cast<int>(GetAverageLevel()));
    // Clamped first, since a negative answer would wrap in the unsigned field.
    objective = static_cast<uint32_t>(o < 0 ? 0 : o > 12 ? 12 : o);
}

void CTeam::SetManagerIndex(uint32_t index) {
    if (index == humanManager) return;
    humanManager = index;
    SetUpManagement();
}
