// The world's questions answered by the competition registry. The registry's
// competitions are asked whenever they exist; an empty slot gives the
// neutral answer. Which competition is being processed is the day loop's
// to answer, not the registry's.
#include "competitions/world_link.h"

#include "competitions/competition.h"
#include "competitions/cup_common.h"
#include "competitions/division.h"
#include "competitions/divisions.h"
#include "competitions/idlist.h"
#include "competitions/statefile.h"
#include "core/exception.h"
#include "frame/match_random.h"
#include "platform/rand.h"

#include <string>
#include <utility>

namespace {

// An id out of range and an empty slot both come back as null, so callers need one test only.
CCompetition* Get(int c) { return c >= 0 && c < kNumCompetitions ? g_competitions[c] : nullptr; }
// Only ids 0 to 3 can be leagues; the cast also gives null when the object in such a slot is not a
// CDivision.
CDivision* GetDivision(int c) { return c >= 0 && c <= 3 ? dynamic_cast<CDivision*>(Get(c)) : nullptr; }

// A record's stream that fails is a failed block, not the end of the game.
template <class F> int Guarded(F f) {
    // Only a failed stream becomes 0; every other code is thrown on, so that running out of
    // memory, for one, is not mistaken for a bad record.
    try {
        return f();
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kStreamFailed) throw;
        return 0;
    }
}
// As above for reading, but the error's text is also left in the reader, where the caller can add
// which competition it concerns.
template <class F> int Guarded(CDataReader& r, F f) {
    try {
        return f();
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kStreamFailed) throw;
        r.Refuse(e.text);
        return 0;
    }
}

}  // namespace

int CRegistryWorldLink::GetMaxNonEUPlayers(int c) {
    CCompetition* k = Get(c);
    return k ? k->GetMaxNonEUPlayers() : CWorldCompetitionLink::GetMaxNonEUPlayers(c);
}

int CRegistryWorldLink::IsNonEUCountry(int c, int country) {
    CCompetition* k = Get(c);
    return k ? k->IsNonEUCountry(country) : CWorldCompetitionLink::IsNonEUCountry(c, country);
}

int CRegistryWorldLink::GetTotalMatchesPlayed(int team) {
    // The loop only finds out whether the registry holds anything: the first competition met hands
    // the question to the global function, which takes no competition id. An empty registry gives
    // -1, which differs from a club with 0 matches. The leading :: is needed, as the plain name
    // would call this method again.
    for (CCompetition* c : g_competitions)
        if (c) return ::GetTotalMatchesPlayed(team);
    return -1;
}

int CRegistryWorldLink::GetPosition(int c, int team) {
    CCompetition* k = Get(c);
    return k ? k->GetPosition(team) : CWorldCompetitionLink::GetPosition(c, team);
}

int CRegistryWorldLink::GetPositionAfterRound(int c, int team, int round) {
    CCompetition* k = Get(c);
    return k ? k->GetPositionAfterRound(team, round) : CWorldCompetitionLink::GetPositionAfterRound(c, team, round);
}

int CRegistryWorldLink::GetPointsAfterRound(int c, int team, int round) {
    CDivision* d = GetDivision(c);
    return d ? d->GetPointsAfterRound(team, round) : 0;
}

int CRegistryWorldLink::GetLeaderAfterRound(int c, int round) {
    CDivision* d = GetDivision(c);
    if (!d) return 0;
    CIdList table;
    d->GetTableAfterRound(&table, round);
    // The table is in ranking order, so its first entry leads; an empty table gives 0, the same
    // answer as for no division.
    return table.count > 0 ? table.data[0] : 0;
}

uint32_t CRegistryWorldLink::GetRoundOfDate(int c, const CDate& date) {
    CDivision* d = GetDivision(c);
    const int r = d ? d->GetRoundOfDate(date) : 0;
    // Zero and negative rounds both become 0, since a negative one would turn into a huge unsigned
    // number.
    return r > 0 ? static_cast<uint32_t>(r) : 0;
}

int CRegistryWorldLink::GetConfidenceChange(int c, const CMatch& match, int home, int away, int team) {
    CCompetition* k = Get(c);
    return k ? k->GetConfidenceChange(match, home, away, team) : 0;
}

int CRegistryWorldLink::GetObjectiveRating(int c, int team, int objective) {
    CCompetition* k = Get(c);
    // With no competition the rating is 99, not 0 as in most of the neutral answers here.
    return k ? k->GetObjectiveRating(team, objective) : 99;
}

int CRegistryWorldLink::GetObjectiveForRating(int c, int rating) {
    CCompetition* k = Get(c);
    return k ? k->GetObjectiveForRating(rating) : CWorldCompetitionLink::GetObjectiveForRating(c, rating);
}

int CRegistryWorldLink::IsObjectiveMet(int c, int team) {
    CCompetition* k = Get(c);
    return k ? k->IsObjectiveMet(team) : 0;
}

int CRegistryWorldLink::IsObjectiveAcceptable(int c, int team) {
    CCompetition* k = Get(c);
    // An empty slot counts as acceptable, while IsObjectiveMet answers 0 for it: without a
    // competition the objective is neither met nor held against the club.
    return k ? k->IsObjectiveAcceptable(team) : 1;
}

int CRegistryWorldLink::HasTeam(int c, int team) {
    CCompetition* k = Get(c);
    return k ? k->HasTeam(team) : 0;
}

int CRegistryWorldLink::GetWinner(int c) {
    CCompetition* k = Get(c);
    return k ? k->GetWinner() : 0;
}

int CRegistryWorldLink::GetPlayed(int c, int team) { return Get(c) ? Get(c)->GetPlayed(team) : 0; }
int CRegistryWorldLink::GetWon(int c, int team) { return Get(c) ? Get(c)->GetWon(team) : 0; }
int CRegistryWorldLink::GetDrawn(int c, int team) { return Get(c) ? Get(c)->GetDrawn(team) : 0; }
int CRegistryWorldLink::GetGoalsFor(int c, int team) { return Get(c) ? Get(c)->GetGoalsFor(team) : 0; }
int CRegistryWorldLink::GetGoalsAgainst(int c, int team) { return Get(c) ? Get(c)->GetGoalsAgainst(team) : 0; }
// For a division the answer is an index from 0, so the leader gets 0 and a club that is not in the
// table gets -1. Other competitions answer for themselves, and an empty slot gives 0.
int CRegistryWorldLink::GetFinalPosition(int c, int team) {
    if (CDivision* d = GetDivision(c)) {
        // The table after the last match day played: a snapshot's index
        // counts match days, not rounds, so it is not held against the
        // number of rounds.
        if (!d->HasTeam(team)) return -1;
        CIdList table;
        d->GetTableAtSnapshot(&table, d->GetLastPlayedSnapshot());
        for (int i = 0; i < table.count; ++i)
            if (table.data[i] == int16_t(team)) return i;
        return -1;
    }
    CCompetition* k = Get(c);
    return k ? k->GetFinalPosition(team) : 0;
}

int CRegistryWorldLink::IsTeamInGroup(int c, int group, int team) {
    CCompetition* k = Get(c);
    return k ? k->IsTeamInGroup(group, team) : 1;
}

// Fills in only what applies to the club and leaves the other fields of out as they came, so the
// caller must pass a record already set to its defaults. The league part comes from the first
// division that has the club, the cup part from every cup that has it.
void CRegistryWorldLink::GetSeasonRecord(int team, CSeasonRecord& out) {
    for (int c = 0; c <= 3; ++c) {
        CDivision* d = GetDivision(c);
        if (!d || !d->HasTeam(team)) continue;
        out.competition = static_cast<uint32_t>(c);
        // Rounds count from 0 here, so the last one is the number of rounds less one: with 34
        // rounds, round 33 is asked for. A negative answer is stored as 0 points.
        const int points = d->GetPointsAfterRound(team, d->GetNumRounds() - 1);
        out.leaguePoints = points > 0 ? static_cast<uint32_t>(points) : 0;
        out.champion = d->GetWinner() == team;
        if (auto* top = dynamic_cast<CGaldernLeague*>(d)) {
            // The four entrants are gathered with |=, so one match is enough and a later miss does
            // not undo it. Club 0 is ruled out, or it would match an entrant slot holding 0.
            for (int i = 0; i < 4; ++i) out.uefaPlace |= team != 0 && top->GetUEFACupEntrant(i) == team;
        } else if (auto* first = dynamic_cast<CFirstDivision*>(d)) {
            out.promoted = first->Zones().IsPromoted(team);
        } else if (auto* lower = dynamic_cast<CLowerDivision*>(d)) {
            out.promoted = lower->Zones().IsPromoted(team);
        }
        // The club's division is found, so the lower ones are not asked and cannot overwrite the
        // league fields.
        break;
    }
    // The knockout cups count the rounds the club reached.
    for (int c = 4; c < kNumCompetitions; ++c) {
        CCompetition* k = Get(c);
        // No break in this loop, unlike the one above: a club may be in several cups in one
        // season.
        if (!k || !k->HasTeam(team)) continue;
        out.cups[c].tookPart = 1;
        out.cups[c].winner = k->GetWinner() == team;
        out.cups[c].runnerUp = k->GetRunnerUp() == team;
        // Rounds are known only to competitions of the CCupCompetition kind; for others
        // roundsReached keeps the value it came with.
        if (auto* cup = dynamic_cast<CCupCompetition*>(k)) {
            const int rounds = cup->GetRoundsReached(team);
            out.cups[c].roundsReached = rounds > 0 ? static_cast<uint32_t>(rounds) : 0;
        }
    }
}

CDate CRegistryWorldLink::GetFirstDate() {
    CDate first;
    for (int c = 0; c < kNumCompetitions; ++c) {
        CCompetition* k = Get(c);
        if (!k) continue;
        CDate d;
        k->GetFirstDate(&d);
        // A date still equal to a default CDate means the competition has none. The same value in
        // first means nothing was found yet, and it is returned when no competition has a date.
        if (d == CDate()) continue;
        if (first == CDate() || d < first) first = d;
    }
    return first;
}

// Gives 0 both for an empty slot and for a stream that failed during the write.
int CRegistryWorldLink::SaveCompetition(int c, CDataWriter& w) {
    CCompetition* k = Get(c);
    return k ? Guarded([&] { return k->Save(w); }) : 0;
}

int CRegistryWorldLink::LoadCompetitions(CDataReader& r) {
    // Made as for a new game (the European Cup keeps the holder its first
    // season gives it), without drawing on the game's generators.
    const uint32_t rules = plat::RandState(), match = GetMatchRandomSeed();
    ::DestroyCompetitions();
    CreateCompetitions();
    plat::SetRandState(rules);
    SetMatchRandomSeed(match);
    // Records follow each other in the stream by id, with nothing here to skip one, so the first
    // refusal ends the read. Refused at id 5, the registry holds ids 0 to 4 as loaded and those
    // from 6 on as newly created.
    for (int c = 0; c < kNumCompetitions; ++c) {
        if (Guarded(r, [&] { return g_competitions[c]->Load(r); })) continue;
        r.AddRefusalContext(std::string("the ") + GetCompetitionInfo(c).name);
        return 0;
    }
    return 1;
}

int CRegistryWorldLink::CheckCompetitionsOn(const CDate& today, CDataReader& r) {
    // The day loop plays a league match on its day only: one dated before
    // today would never be played.
    auto text = [](const CDate& d) {
        // Day and month pass through unsigned types, so even a damaged byte prints as a number
        // from 0 to 255. There is no padding: 3/9/2001.
        return std::to_string(unsigned(uint8_t(d.day))) + "/" + std::to_string(unsigned(uint8_t(d.month))) + "/" +
               std::to_string(d.year);
    };
    for (int c = 0; c < kNumCompetitions; ++c) {
        CDivision* d = GetDivision(c);
        if (!d) continue;
        // Matches and their dates are parallel arrays, so the index must stay below both counts.
        for (int i = 0; i < d->matches.count && i < d->matchDates.count; ++i) {
            const CDate& when = d->matchDates.data[i];
            if (d->matches.data[i].played || !when.IsBefore(today)) continue;
            // Matches are numbered from 1 in the message: index 0 is reported as match 1. A match
            // dated today passes, as only earlier dates are refused.
            r.Refuse("match " + std::to_string(i + 1) + " is not played and dated " + text(when) + ", before today's date " +
                     text(today));
            r.AddRefusalContext(std::string("the ") + GetCompetitionInfo(c).name);
            return 0;
        }
    }
    return 1;
}

void CRegistryWorldLink::DestroyCompetitions() { ::DestroyCompetitions(); }

// Exchanges pointers without copying or deleting a competition, so a second call with the same
// held puts everything back. Whatever held brings in becomes the registry's, and the registry's
// former objects are then in held.
void CRegistryWorldLink::SwapCompetitions(CCompetitionsAside& held) {
    for (int c = 0; c < kNumCompetitions; ++c) {
        void* mine = g_competitions[c];
        // The slots of held are untyped; the cast back is valid because what is stored there is a
        // CCompetition pointer, not one to a derived class.
        g_competitions[c] = static_cast<CCompetition*>(held.objects[c]);
        held.objects[c] = mine;
    }
    // The state files taken and not removable belong to the game that took them.
    std::swap(statefile::Handled(), held.stateFilesHandled);
}
