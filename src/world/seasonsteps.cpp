// A club's new-game set-up and its season start and end.
#include <vector>

#include "frame/format.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/squadwalk.h"
#include "world/stadium.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// The sum of the four main bars is divided as an integer, so the mean rounds down: a sum of 323
// gives 80.
uint32_t MainBarsMean(const CPlayer& p) {
    return uint32_t(p.GetQualitySum()) / 4;
}

}  // namespace

// Competitions 0 to 3 are the ones the competition link is asked about; a club in a higher one
// counts as having met its objective.
int CTeam::IsObjectiveMet() const {
    if (competition > 3) return 1;
    return WorldCompetitions().IsObjectiveMet(static_cast<int>(competition), static_cast<int>(teamId));
}

int CTeam::IsObjectiveAcceptable() const {
    if (competition > 3) return 1;
    return WorldCompetitions().IsObjectiveAcceptable(static_cast<int>(competition), static_cast<int>(teamId));
}

// 0 stands for "no position": it comes back for clubs above competition 3 and replaces a negative
// answer from the link.
int CTeam::GetLeaguePosition() const {
    if (competition > 3) return 0;
    const int p = WorldCompetitions().GetPosition(static_cast<int>(competition), static_cast<int>(teamId));
    return p < 0 ? 0 : p;
}

// The competition is refreshed first because the shirt numbers set in the loop depend on it.
void CTeam::SetUpNewGame() {
    UpdateCompetition();
    for (CPlayer* p = squad; p; p = p->next) {
        const uint32_t n = p->chosenSquadNumber;
        // Numbers 1 to 11 map to slots 0 to 10; any other number, 0 included, would write outside
        // the line-up. The role is stored one higher than the player holds it.
        if (n >= 1 && n <= 11) lineUpPositions[n - 1] = static_cast<uint8_t>(p->currentRole + 1);
        p->contract.Compute(teamId, objective, MainBarsMean(*p), p->GetAge(), p->currentRole + 1u);
        if (competition >= 1) p->shirtNumber = p->chosenSquadNumber;
    }
    SetUpNewGameFinances();
}

void CTeam::StartSeason() {
    directorsWarning = 0;
    matchDays = 0;
    minutesPlayed = 0;
    // Must be saved before UpdateCompetition, since the manager's level and the relegation flag
    // below both compare the old division with the new.
    previousCompetition = competition;
    UpdateCompetition();
    leaguePositionAtStart = GetLeaguePosition();

    CWorldCompetitionLink& comps = WorldCompetitions();
    if (g_dedArudoviLeague && HasHumanManager() && competition <= 3) {
        if (CManager* manager = GetManager()) {
            const int c = static_cast<int>(competition);
            // A larger number is a lower division. Going down caps the career level at the figure
            // for rating 99, going up lifts it to at least the figure for rating 0.
            if (competition > previousCompetition) {
                const uint32_t most = ::GetLevelsToTop(static_cast<uint32_t>(comps.GetObjectiveForRating(c, 99)));
                if (manager->careerLevel > most) manager->careerLevel = most;
            } else if (competition < previousCompetition) {
                const uint32_t least = ::GetLevelsToTop(static_cast<uint32_t>(comps.GetObjectiveForRating(c, 0)));
                if (manager->careerLevel < least) manager->careerLevel = least;
            }
        }
    }

    StartSeasonFinances();

    const bool human = HasHumanManager();
    const bool later = g_currentDate.year >= 1998;  // the first season keeps the database's contracts
    // Passed by reference to the contract check, which lowers it for each player who goes, so
    // later players are judged against the smaller squad. The average is taken once, before anyone
    // leaves.
    uint32_t n = squadCount;
    const uint32_t average = GetAverageLevel();
    const int relegated = competition <= 3 && previousCompetition < competition;
    for (uint16_t id : CPlayerIds(squad)) {
        CPlayer* p = StillAtClub(id, teamId);
        if (!p) continue;
        if (later) {
            if (!p->nextContract) {
                CContract fresh;
                fresh.Compute(teamId, objective, MainBarsMean(*p), p->GetAge(), p->currentRole + 1u);
                // Without a next contract waiting, just the club fee is renewed from a freshly
                // computed contract; wage and seasons stay as they were.
                p->contract.clubFee = fresh.clubFee;
            }
            if (!(p = StillAfterContractCheck(p, teamId, human ? 1 : 0, n, average, relegated))) continue;
        }
        p->StartSeason();
        if (competition >= 4) p->ChangeFitness(25);
    }
    if (later) SettlePendingMoves(1, human ? 0 : 1);
    if (!human && teamId <= kTeamOutside) ConsiderSales();
}

void CTeam::EndSeason() {
    if (teamId <= kTeamOutside) {
        CSeasonRecord record;
        WorldCompetitions().GetSeasonRecord(static_cast<int>(teamId), record);
        record.competition = competition;
        record.objectiveMet = IsObjectiveMet();
        EndSeasonFinances(record);
        // Loans come back before the walk below collects its ids, so the returned players end
        // their season with this club.
        ReturnAllLoans();
        if (g_dedArudoviLeague && HasHumanManager() && !IsObjectiveAcceptable()) SetManagerIndex(0xFFFF);
    }
    for (uint16_t id : CPlayerIds(squad))
        if (CPlayer* p = StillAtClub(id, teamId)) p->EndSeason();
}

