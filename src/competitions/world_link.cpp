// The world's questions answered by the competition registry. The registry's
// competitions are asked whenever they exist; an empty slot gives the
// neutral answer.
#include "competitions/world_link.h"

#include "competitions/competition.h"
#include "competitions/cup_common.h"
#include "competitions/division.h"
#include "competitions/divisions.h"
#include "competitions/idlist.h"
#include "core/exception.h"
#include "frame/match_random.h"
#include "platform/rand.h"

#include <utility>

namespace {

CCompetition* Get(int c) { return c >= 0 && c < kNumCompetitions ? g_competitions[c] : nullptr; }
CDivision* GetDivision(int c) { return c >= 0 && c <= 3 ? dynamic_cast<CDivision*>(Get(c)) : nullptr; }

class CRegistryLink : public CWorldCompetitionLink {
public:
    int GetCurrentCompetitionId() override {
        return g_currentCompetitionId >= 0 && g_currentCompetitionId < kNumCompetitions ? g_currentCompetitionId : 0;
    }
    void SetCurrentCompetitionId(int id) override { SetCurrentCompetition(id >= 0 && id < kNumCompetitions ? id : 0); }
    // Without the registry (tools, tests) the English rules stand.
    int GetMaxNonEUFielded() override {
        return g_currentCompetition ? g_currentCompetition->GetMaxNonEUFielded() : CWorldCompetitionLink::GetMaxNonEUFielded();
    }
    int GetMaxNonEUPlayers(int c) override {
        CCompetition* k = Get(c);
        return k ? k->GetMaxNonEUPlayers() : CWorldCompetitionLink::GetMaxNonEUPlayers(c);
    }
    int IsNonEUCountry(int c, int country) override {
        CCompetition* k = Get(c);
        return k ? k->IsNonEUCountry(country) : CWorldCompetitionLink::IsNonEUCountry(c, country);
    }
    int GetTotalMatchesPlayed(int team) override {
        for (CCompetition* c : g_competitions)
            if (c) return ::GetTotalMatchesPlayed(team);
        return -1;
    }
    int GetPosition(int c, int team) override {
        CCompetition* k = Get(c);
        return k ? k->GetPosition(team) : CWorldCompetitionLink::GetPosition(c, team);
    }
    int GetPositionAfterRound(int c, int team, int round) override {
        CCompetition* k = Get(c);
        return k ? k->GetPositionAfterRound(team, round) : CWorldCompetitionLink::GetPositionAfterRound(c, team, round);
    }
    int GetPointsAfterRound(int c, int team, int round) override {
        CDivision* d = GetDivision(c);
        return d ? d->GetPointsAfterRound(team, round) : 0;
    }
    int GetLeaderAfterRound(int c, int round) override {
        CDivision* d = GetDivision(c);
        if (!d) return 0;
        CIdList table;
        d->GetTableAfterRound(&table, round);
        return table.count > 0 ? table.data[0] : 0;
    }
    uint32_t GetRoundOfDate(int c, const CDate& date) override {
        CDivision* d = GetDivision(c);
        const int r = d ? d->GetRoundOfDate(date) : 0;
        return r > 0 ? static_cast<uint32_t>(r) : 0;
    }
    int GetConfidenceChange(int c, const CMatch& match, int home, int away, int team) override {
        CCompetition* k = Get(c);
        return k ? k->GetConfidenceChange(match, home, away, team) : 0;
    }
    int GetObjectiveRating(int c, int team, int objective) override {
        CCompetition* k = Get(c);
        return k ? k->GetObjectiveRating(team, objective) : 99;
    }
    int GetObjectiveForRating(int c, int rating) override {
        CCompetition* k = Get(c);
        return k ? k->GetObjectiveForRating(rating) : CWorldCompetitionLink::GetObjectiveForRating(c, rating);
    }
    int IsObjectiveMet(int c, int team) override {
        CCompetition* k = Get(c);
        return k ? k->IsObjectiveMet(team) : 0;
    }
    int IsObjectiveAcceptable(int c, int team) override {
        CCompetition* k = Get(c);
        return k ? k->IsObjectiveAcceptable(team) : 1;
    }
    int HasTeam(int c, int team) override {
        CCompetition* k = Get(c);
        return k ? k->HasTeam(team) : 0;
    }
    int GetWinner(int c) override {
        CCompetition* k = Get(c);
        return k ? k->GetWinner() : 0;
    }
    int GetPlayed(int c, int team) override { return Get(c) ? Get(c)->GetPlayed(team) : 0; }
    int GetWon(int c, int team) override { return Get(c) ? Get(c)->GetWon(team) : 0; }
    int GetDrawn(int c, int team) override { return Get(c) ? Get(c)->GetDrawn(team) : 0; }
    int GetGoalsFor(int c, int team) override { return Get(c) ? Get(c)->GetGoalsFor(team) : 0; }
    int GetGoalsAgainst(int c, int team) override { return Get(c) ? Get(c)->GetGoalsAgainst(team) : 0; }
    int GetFinalPosition(int c, int team) override {
        if (CDivision* d = GetDivision(c)) {
            // The table of the last round played.
            return d->GetPositionAtSnapshot(team, d->GetLastPlayedSnapshot());
        }
        CCompetition* k = Get(c);
        return k ? k->GetFinalPosition(team) : 0;
    }
    int IsTeamInGroup(int c, int group, int team) override {
        CCompetition* k = Get(c);
        return k ? k->IsTeamInGroup(group, team) : 1;
    }
    void GetSeasonRecord(int team, CSeasonRecord& out) override {
        for (int c = 0; c <= 3; ++c) {
            CDivision* d = GetDivision(c);
            if (!d || !d->HasTeam(team)) continue;
            out.competition = static_cast<uint32_t>(c);
            const int points = d->GetPointsAfterRound(team, d->GetNumRounds() - 1);
            out.leaguePoints = points > 0 ? static_cast<uint32_t>(points) : 0;
            out.champion = d->GetWinner() == team;
            if (auto* top = dynamic_cast<CGaldernLeague*>(d)) {
                for (int i = 0; i < 4; ++i) out.uefaPlace |= team != 0 && top->GetUEFACupEntrant(i) == team;
            } else if (auto* first = dynamic_cast<CFirstDivision*>(d)) {
                out.promoted = first->Zones().IsPromoted(team);
            } else if (auto* lower = dynamic_cast<CLowerDivision*>(d)) {
                out.promoted = lower->Zones().IsPromoted(team);
            }
            break;
        }
        // The knockout cups count the rounds the club reached.
        for (int c = 4; c < kNumCompetitions; ++c) {
            CCompetition* k = Get(c);
            if (!k || !k->HasTeam(team)) continue;
            out.cups[c].tookPart = 1;
            out.cups[c].winner = k->GetWinner() == team;
            out.cups[c].runnerUp = k->GetRunnerUp() == team;
            if (auto* cup = dynamic_cast<CCupCompetition*>(k)) {
                const int rounds = cup->GetRoundsReached(team);
                out.cups[c].roundsReached = rounds > 0 ? static_cast<uint32_t>(rounds) : 0;
            }
        }
    }
    CDate GetFirstDate() override {
        CDate first;
        for (int c = 0; c < kNumCompetitions; ++c) {
            CCompetition* k = Get(c);
            if (!k) continue;
            CDate d;
            k->GetFirstDate(&d);
            if (d == CDate()) continue;
            if (first == CDate() || d < first) first = d;
        }
        return first;
    }

    int SaveCompetition(int c, CDataWriter& w) override {
        CCompetition* k = Get(c);
        return k ? Guarded([&] { return k->Save(w); }) : 0;
    }
    int LoadCompetitions(CDataReader& r) override {
        // Made as for a new game (the European Cup keeps the holder its first
        // season gives it), without drawing on the game's generators.
        const uint32_t rules = plat::RandState(), match = GetMatchRandomSeed();
        ::DestroyCompetitions();
        CreateCompetitions();
        plat::SetRandState(rules);
        SetMatchRandomSeed(match);
        for (int c = 0; c < kNumCompetitions; ++c)
            if (!Guarded([&] { return g_competitions[c]->Load(r); })) return 0;
        return 1;
    }
    void DestroyCompetitions() override {
        ::DestroyCompetitions();
        ClearCurrentCompetition();
    }
    void SwapCompetitions(CCompetitionsAside& held) override {
        for (int c = 0; c < kNumCompetitions; ++c) {
            void* mine = g_competitions[c];
            g_competitions[c] = static_cast<CCompetition*>(held.objects[c]);
            held.objects[c] = mine;
        }
        const int32_t id = held.currentId, processing = held.processing;
        held.currentId = g_currentCompetitionId;
        held.processing = g_currentCompetition != nullptr;
        SetCurrentCompetition(id);
        if (!processing) ClearCurrentCompetition();
    }
    void RestoreCurrentCompetitionId(int id) override {
        SetCurrentCompetition(id);
        ClearCurrentCompetition();
    }

private:
    // A record's stream that fails is a failed block, not the end of the game.
    template <class F> static int Guarded(F f) {
        try {
            return f();
        } catch (const CGFXException& e) {
            if (e.code != CGFXException::kStreamFailed) throw;
            return 0;
        }
    }
};

}  // namespace

CWorldCompetitionLink* GetRegistryWorldLink() {
    static CRegistryLink link;
    return &link;
}
