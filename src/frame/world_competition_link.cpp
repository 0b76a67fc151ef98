/*
 * Answers the world's questions about competitions by looking the competition up in g_competitions
 * and passing the call on. An id outside the table or an empty slot gives a fixed neutral value
 * instead. Questions about points, leaders and rounds go through Division, which accepts only the
 * ids 0 to 3. The link keeps no state, so its answers follow what the registry holds at the moment
 * of the call.
 */
#include "frame/world_competition_link.h"

#include "competitions/divisions.h"
#include "world/competitionlink.h"

namespace {
CCompetition* Get(int id) { return id >= 0 && id < kNumCompetitions ? g_competitions[id] : nullptr; }
// Null also when the competition at that id is not a CDivision, so callers test the result.
CDivision* Division(int id) { return id >= 0 && id < 4 ? dynamic_cast<CDivision*>(Get(id)) : nullptr; }

class CRegistryLink : public CWorldCompetitionLink {
public:
    int GetCurrentCompetitionId() override { return g_currentCompetitionId; }
    int GetPosition(int c, int team) override { return Get(c) ? Get(c)->GetPosition(team) : -1; }
    int GetPositionAfterRound(int c, int team, int round) override {
        return Get(c) ? Get(c)->GetPositionAfterRound(team, round) : -1;
    }
    int GetPointsAfterRound(int c, int team, int round) override {
        CDivision* d = Division(c);
        return d ? d->GetPointsAfterRound(team, round) : 0;
    }
    // 0 stands for no leader: no such division or an empty table.
    int GetLeaderAfterRound(int c, int round) override {
        CDivision* d = Division(c);
        if (!d) return 0;
        CIdList table;
        d->GetTableAfterRound(&table, round);
        return table.count ? table.data[0] : 0;
    }
    uint32_t GetRoundOfDate(int c, const CDate& date) override {
        CDivision* d = Division(c);
        const int r = d ? d->GetRoundOfDate(date) : 0;
        // The signed result is tested before the cast: -1 would otherwise become 4294967295.
        return r > 0 ? uint32_t(r) : 0;
    }
    int GetConfidenceChange(int c, int own, int opponent, int team) override {
        return Get(c) ? Get(c)->GetConfidenceChange(own, opponent, team) : 0;
    }
    int GetObjectiveRating(int c, int team, int objective) override {
        return Get(c) ? Get(c)->GetObjectiveRating(team, objective) : 99;
    }
    int GetObjectiveForRating(int c, int rating) override {
        // The qualified name runs the base class's answer; a plain call would come back here
        // without end.
        return Get(c) ? Get(c)->GetObjectiveForRating(rating) : CWorldCompetitionLink::GetObjectiveForRating(c, rating);
    }
    int IsObjectiveMet(int c, int team) override { return Get(c) ? Get(c)->IsObjectiveMet(team) : 0; }
    int IsObjectiveAcceptable(int c, int team) override { return Get(c) ? Get(c)->IsObjectiveAcceptable(team) : 1; }
    int HasTeam(int c, int team) override { return Get(c) ? Get(c)->HasTeam(team) : 0; }
    int GetWinner(int c) override { return Get(c) ? Get(c)->GetWinner() : 0; }
    int GetPlayed(int c, int team) override { return Get(c) ? Get(c)->GetPlayed(team) : 0; }
    int GetWon(int c, int team) override { return Get(c) ? Get(c)->GetWon(team) : 0; }
    int GetDrawn(int c, int team) override { return Get(c) ? Get(c)->GetDrawn(team) : 0; }
    int GetGoalsFor(int c, int team) override { return Get(c) ? Get(c)->GetGoalsFor(team) : 0; }
    int GetGoalsAgainst(int c, int team) override { return Get(c) ? Get(c)->GetGoalsAgainst(team) : 0; }
    // A division's final position is the one after its last round. Rounds count from 0, so with 38
    // rounds it asks for round 37.
    int GetFinalPosition(int c, int team) override {
        CDivision* d = Division(c);
        if (d) return d->GetPositionAfterRound(team, d->GetNumRounds() - 1);
        return Get(c) ? Get(c)->GetFinalPosition(team) : 0;
    }
    int IsTeamInGroup(int c, int group, int team) override { return Get(c) ? Get(c)->IsTeamInGroup(group, team) : 0; }
    CDate GetFirstDate() override {
        CDate best;
        for (CCompetition* c : g_competitions) {
            CDate d;
            if (c && c->GetFirstDate(&d) && d.year && (!best.year || d.IsBefore(best))) best = d;
        }
        return best;
    }
    // Fields without an answer keep the caller's values: a team outside the four divisions gets
    // only 0xFFFF and its cup entries.
    void GetSeasonRecord(int team, CSeasonRecord& out) override {
        const int league = GetDivisionOfTeam(team);
        out.competition = league >= 0 && league < 4 ? uint32_t(league) : 0xFFFF;
        CDivision* d = Division(league);
        if (d) {
            out.leaguePoints = uint32_t(d->GetPointsAfterRound(team, d->GetNumRounds() - 1));
            out.champion = d->GetWinner() == team;
            out.objectiveMet = d->IsObjectiveMet(team);
        }
        // A flag already set in out stays set.
        if (auto* top = dynamic_cast<CGaldernLeague*>(Get(0)); top && league == 0)
            for (int i = 0; i < 4; ++i) out.uefaPlace = out.uefaPlace || top->GetUEFACupEntrant(i) == team;
        // Team 0 is ruled out first, or it would match a place that still holds 0.
        if (auto* first = dynamic_cast<CFirstDivision*>(Get(1)); first && league == 1)
            out.promoted = team && (first->first == team || first->second == team || first->playoffWinner == team);
        if (auto* lower = dynamic_cast<CLowerDivision*>(Division(league)); lower)
            out.promoted = lower->Zones().IsPromoted(team);
        for (int c = 4; c < kNumCompetitions; ++c) {
            CCompetition* cup = Get(c);
            if (!cup || !cup->HasTeam(team)) continue;
            out.cups[c].tookPart = 1;
            out.cups[c].winner = cup->GetWinner() == team;
            out.cups[c].runnerUp = cup->GetRunnerUp() == team;
        }
    }
};

int LeagueMatchDays(uint32_t competition) {
    CDivision* d = Division(int(competition));
    // The last round's index plus 1: index 37 gives 38. An id such as 0xFFFF finds no division and
    // gives 0.
    return d ? d->GetLastTableRound() + 1 : 0;
}
}  // namespace

void InstallWorldCompetitionLink() {
    // Static, so the address handed over stays valid after this function returns.
    static CRegistryLink link;
    SetWorldCompetitionLink(&link);
    SetLeagueMatchCounter(LeagueMatchDays);
}
