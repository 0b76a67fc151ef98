// The top division's season end: title, European places and relegation.
#include <vector>

#include "competitions/cup_results.h"
#include "competitions/match_link.h"
#include "competitions/divisions.h"
#include "frame/screen_seam.h"

namespace {
bool Same(const CDate& a, const CDate& b) { return a.IsEqual(b) != 0; }

// Club 0 means no club and is refused, so it cannot match an empty side of a match.
bool IsIn(const CMatch* m, int team) { return m && team && (m->homeTeamId == team || m->awayTeamId == team); }
}  // namespace

CGaldernLeague::CGaldernLeague() : CLeagueDivisionBase(kCompGaldernLeague) { CopyBuiltInFixtures(0); }

// Within a destructor this call runs this class's own version, which drops both deciders before
// the base class is torn down.
CGaldernLeague::~CGaldernLeague() { AllocateSeason(1); }

// The deciders go first, whatever the base class answers. When sizing a season fails, one further
// call with reset 1 clears up, and the answer is still 0; a failing reset does not call itself
// again.
int CGaldernLeague::AllocateSeason(int reset) {
    ClearDecider(titlePending, titleDecider);
    ClearDecider(relegationPending, relegationDecider);
    if (!CDivision::AllocateSeason(reset)) {
        if (!reset) AllocateSeason(1);
        return 0;
    }
    return 1;
}

// The Cup Winners' Cup place is judged by its flag and not by its club, because the place can be
// settled with club 0. The season steps below ask CDivision::IsSeasonDecided instead: this
// override needs a champion and would block the step that finds one.
int CGaldernLeague::IsSeasonDecided() {
    if (!champion || !runnerUp || !europeanCup[0] || !europeanCup[1] || !cupWinnersCupDecided) return 0;
    for (int16_t u : uefaCup)
        if (!u) return 0;
    for (int16_t r : relegated)
        if (!r) return 0;
    return 1;
}

int CGaldernLeague::PlayPending(int32_t& pending, std::unique_ptr<CMatch>& match, const CDate& matchDate,
                                const CDate& date, int* winner, int* loser) {
    // The match is played on exactly its date. On any other day the slot stays as it is and the
    // answer is 0.
    if (!pending || !Same(matchDate, date)) return 0;
    if (!match) {
        // A pending flag without a match is dropped, so the step that owns the slot can set up a
        // new decider on a later call.
        pending = 0;
        return 0;
    }
    SetUpMatch(*match, *this, id, 50);
    PlayMatch(*match, *this, id, 0x48);
    *winner = WinnerTeam(*match);
    *loser = *winner == match->homeTeamId ? match->awayTeamId : match->homeTeamId;
    // This destroys the match, so winner and loser have to be read from it first.
    ClearDecider(pending, match);
    return 1;
}

// The order matters: the European Cup places copy the champion and runner-up, and the UEFA Cup
// places wait for both of those and for the Cup Winners' Cup place. A step that plays a match ends
// the day with 1, and the steps after it get their turn on a later call.
int CGaldernLeague::ProcessDay(const CDate& date) {
    if (CDivision::ProcessDay(date)) return 1;
    if (DecideChampion(date)) return 1;
    FillEuropeanCupPlaces();
    FillCupWinnersCupPlace(date);
    if (FillUEFACupPlaces(date)) return 1;
    return DecideRelegation(date);
}

int CGaldernLeague::DecideChampion(const CDate& date) {
    if ((champion && runnerUp) || !CDivision::IsSeasonDecided()) return 0;
    std::vector<int16_t> o(static_cast<size_t>(GetNumTeams()));
    if (!BuildFinalTable(*this, o.data())) return 0;
    if (!titlePending) {
        // Only a tie for first place needs a match. Otherwise the table settles both places at
        // once and no match day is used.
        if (!AreLevel(*this, o[0], o[1])) {
            champion = o[0];
            runnerUp = o[1];
            ShowChampionScreen(id, champion, runnerUp, 0);
            return 0;
        }
        // A match still in the slot without its flag is left alone and not overwritten.
        if (titleDecider) return 0;
        titleDecider = NewDecidingMatch(o[0], o[1]);
        const int teams[2] = {o[0], o[1]};
        // The search starts with today, so the decider may be played by the PlayPending call
        // further down in this same call.
        titleDeciderDate = FindFreeMatchDate(date, teams, 2);
        titlePending = 1;
    }
    int winner = 0, loser = 0;
    if (!PlayPending(titlePending, titleDecider, titleDeciderDate, date, &winner, &loser)) return 0;
    champion = int16_t(winner);
    runnerUp = int16_t(loser);
    ShowChampionScreen(id, champion, runnerUp, 0);
    return 1;
}

int CGaldernLeague::FillEuropeanCupPlaces() {
    // Runs on every processed day but copies once, as europeanCup[0] is then set.
    if (!europeanCup[0] && (champion || runnerUp)) {
        europeanCup[0] = champion;
        europeanCup[1] = runnerUp;
    }
    return 0;
}

int CGaldernLeague::FillCupWinnersCupPlace(const CDate& date) {
    if (cupWinnersCupDecided || !europeanCup[0] || !europeanCup[1]) return 0;
    const CCupResults cups = GetCupResults(date);
    if (!cups.faCupDone) return 0;
    cupWinnersCup = int16_t(cups.faCupCupWinnersCupEntrant);
    // Set even when the entrant is 0, so that an empty place does not hold up the UEFA Cup places
    // for good.
    cupWinnersCupDecided = 1;
    return 0;
}

bool CGaldernLeague::HoldsEuropeanPlace(int team) const {
    // Unfilled places hold 0, so club 0 would otherwise seem to hold one.
    if (!team) return false;
    if (europeanCup[0] == team || europeanCup[1] == team || cupWinnersCup == team) return true;
    for (int16_t u : uefaCup)
        if (u == team) return true;
    return false;
}

int CGaldernLeague::FillUEFACupPlaces(const CDate& date) {
    if (!champion || !europeanCup[0] || !europeanCup[1] || !cupWinnersCupDecided) return 0;
    int open = -1;
    for (int i = 0; i < 4 && open < 0; ++i)
        if (!uefaCup[i]) open = i;
    if (open < 0) return 0;
    const CCupResults cups = GetCupResults(date);
    // All the cups must be over first: the European winners are left out of the places below, and
    // the League Cup winner may claim one.
    if (!cups.europeanFinalsDone || !cups.faCupDone || !cups.leagueCupDone) return 0;
    std::vector<int16_t> o(static_cast<size_t>(GetNumTeams()));
    if (!BuildFinalTable(*this, o.data())) return 0;

    // Looks at the places as they stand now, so a club just given a place drops out of the next
    // pass over the table.
    auto excluded = [&](int team) {
        return team == cups.europeanCupWinner || team == cups.cupWinnersCupWinner || HoldsEuropeanPlace(team);
    };
    if (!titlePending) {
        const int cupWinner = cups.leagueCupWinner;
        // The League Cup winner is held back for the fourth place unless it already has a place or
        // is a European winner. If it finished third, behind a champion and runner-up in the
        // European Cup, the search for the other three places starts at fourth in the table.
        const int reserved = cupWinner && !excluded(cupWinner) ? cupWinner : 0;
        while (true) {
            int i = -1;
            for (int k = 0; k < 4 && i < 0; ++k)
                if (!uefaCup[k]) i = k;
            if (i < 0) break;
            if (reserved && i == 3) {
                uefaCup[3] = int16_t(reserved);
                continue;
            }
            // a and b are the two best clubs still without a place, in table order.
            int a = 0, b = 0;
            for (int16_t t : o) {
                if (excluded(t) || t == reserved) continue;
                if (!a) a = t;
                else if (!b) b = t;
            }
            if (!a || !b) return 0;
            // The last place that goes by the table: index 2 when the fourth is reserved, else 3.
            // A tie matters just there, because for an earlier place the second club would simply
            // get the next one.
            const int last = reserved ? 2 : 3;
            if (i == last && AreLevel(*this, a, b)) {
                if (titleDecider) return 0;
                // The title's slot is used again here. It is free by now, since this step needs a
                // champion.
                titleDecider = NewDecidingMatch(a, b);
                const int teams[2] = {a, b};
                titleDeciderDate = FindFreeMatchDate(date, teams, 2);
                titlePending = 1;
                break;
            }
            uefaCup[i] = int16_t(a);
        }
    }
    int winner = 0, loser = 0;
    if (!PlayPending(titlePending, titleDecider, titleDeciderDate, date, &winner, &loser)) return 0;
    // The winner takes the first open place. If that is index 2, the reserved club is still
    // missing and gets index 3 on the next call.
    for (int k = 0; k < 4; ++k)
        if (!uefaCup[k]) {
            uefaCup[k] = int16_t(winner);
            break;
        }
    return 1;
}

int CGaldernLeague::DecideRelegation(const CDate& date) {
    // The three places are written together at the end, so one filled place means the step is
    // done.
    if (relegated[0] || relegated[1] || relegated[2] || !CDivision::IsSeasonDecided()) return 0;
    const int n = GetNumTeams();
    // The code below reads places up to o[19], so a shorter table must stop here.
    if (n < 20) return 0;
    std::vector<int16_t> o(static_cast<size_t>(n));
    if (!BuildFinalTable(*this, o.data())) return 0;
    int third = 0;
    bool played = false;
    if (!relegationPending) {
        // Indexes 17 to 19 go down. Only a tie between 16 and 17 crosses the line; clubs level at
        // 17 and 18 are both relegated anyway.
        if (!AreLevel(*this, o[16], o[17])) {
            third = o[17];
        } else {
            if (relegationDecider) return 0;
            relegationDecider = NewDecidingMatch(o[17], o[16]);
            const int teams[2] = {o[17], o[16]};
            relegationDeciderDate = FindFreeMatchDate(date, teams, 2);
            relegationPending = 1;
        }
    }
    if (!third) {
        int winner = 0;
        // The loser is stored in third and becomes the last relegated club; the winner stays up,
        // even if the table had it at index 17.
        if (!PlayPending(relegationPending, relegationDecider, relegationDeciderDate, date, &winner, &third)) return 0;
        played = true;
    }
    // The order is bottom club first, then the one above it, then the club from the boundary.
    relegated[0] = o[19];
    relegated[1] = o[18];
    relegated[2] = int16_t(third);
    return played ? 1 : 0;
}

// ---------------------------------------------------------------- dates

char* CGaldernLeague::GetRoundName(int group, const CDate& date, char* buffer, size_t size) {
    if (IsMatchDay(date)) return CDivision::GetRoundName(group, date, buffer, size);
    // The pending flag is tested with the date because ClearDecider leaves the old date in place
    // after the match is gone.
    if ((titlePending && Same(date, titleDeciderDate)) || (relegationPending && Same(date, relegationDeciderDate)))
        return CopyName("Qualifier", buffer, size);
    return nullptr;
}

// League matches come first, then the two deciders. The match handed out still belongs to its slot
// and is gone once PlayPending has played it, so callers must not keep or delete the pointer.
int CGaldernLeague::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    if (CDivision::FindMatch(out, date, team, buffer, size)) return 1;
    CMatch* found = nullptr;
    if (titlePending && Same(date, titleDeciderDate) && IsIn(titleDecider.get(), team)) found = titleDecider.get();
    else if (relegationPending && Same(date, relegationDeciderDate) && IsIn(relegationDecider.get(), team))
        found = relegationDecider.get();
    if (!found) return 0;
    char* name = GetRoundName(0, date, buffer, size);
    if (out) *out = name ? found : nullptr;
    return name ? 1 : 0;
}

int CGaldernLeague::PlaysOn(const CDate& date, int team) {
    if (CDivision::PlaysOn(date, team)) return 1;
    return (titlePending && Same(date, titleDeciderDate) && IsIn(titleDecider.get(), team)) ||
           (relegationPending && Same(date, relegationDeciderDate) && IsIn(relegationDecider.get(), team));
}

CDate* CGaldernLeague::GetFirstDate(CDate* out) {
    CDivision::GetFirstDate(out);
    // A year of 0 means the base class found no date, and then the decider's date is taken as it
    // is.
    if (titlePending && (!out->year || titleDeciderDate.IsBefore(*out))) *out = titleDeciderDate;
    if (relegationPending && (!out->year || relegationDeciderDate.IsBefore(*out))) *out = relegationDeciderDate;
    return out;
}

CDate* CGaldernLeague::GetLastDate(CDate* out) {
    CDivision::GetLastDate(out);
    if (titlePending && out->IsBefore(titleDeciderDate)) *out = titleDeciderDate;
    if (relegationPending && out->IsBefore(relegationDeciderDate)) *out = relegationDeciderDate;
    return out;
}

// ---------------------------------------------------------------- objectives

int CGaldernLeague::IsRelegatedTeam(int team) const {
    for (int16_t r : relegated)
        if (team && r == team) return 1;
    return 0;
}

// The cases run from the easiest aim to the hardest and fall through, so reaching a higher aim
// also meets a lower one. A club at index 14 that was meant to finish mid-table still succeeds if
// it holds a UEFA Cup place.
int CGaldernLeague::IsObjectiveMet(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);   // from 0
    const bool decided = IsSeasonDecided() != 0;
    bool inUefa = false;
    for (int16_t u : uefaCup) inUefa = inUefa || (u && u == team);
    // Clubs above the holder of the fourth place count as well, which covers a champion without a
    // UEFA Cup place of its own. With the holder at index 5, indexes 0 to 4 pass; -1 means the
    // place is still open.
    const int fourth = uefaCup[3] ? GetPosition(uefaCup[3]) : -1;
    switch (complink::TeamObjective(team)) {
        case 3:
            if (decided ? !IsRelegatedTeam(team) : p < 16) return 1;
            [[fallthrough]];
        case 2:
            if (p < 13) return 1;
            [[fallthrough]];
        case 1:
            if (decided ? (inUefa || (fourth >= 0 && p < fourth)) : p < 5) return 1;
            [[fallthrough]];
        case 0: return decided ? champion == team : p < 1;
        default: return 0;
    }
}

// Looser than IsObjectiveMet and without fall-through: each aim has its own limit. While the
// season is open, a club that should avoid relegation is acceptable anywhere in the table.
int CGaldernLeague::IsObjectiveAcceptable(int team) {
    if (!HasTeam(team)) return 0;
    const int p = GetPosition(team);
    const bool decided = IsSeasonDecided() != 0;
    bool inUefa = false;
    for (int16_t u : uefaCup) inUefa = inUefa || (u && u == team);
    const int fourth = uefaCup[3] ? GetPosition(uefaCup[3]) : -1;
    switch (complink::TeamObjective(team)) {
        case 0: return decided ? (champion == team || inUefa || (fourth >= 0 && p < fourth)) : p < 4;
        case 1: return decided ? (inUefa || p < 9) : p < 9;
        case 2: return decided ? (p < 13 || !IsRelegatedTeam(team)) : p < 16;
        case 3: return decided ? !IsRelegatedTeam(team) : 1;
        default: return 0;
    }
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void CGaldernLeague::OwnFieldsOf(V& v, Self& d) {
    // The three places are read before any is set, so a short record leaves them.
    uint16_t places[3] = {uint16_t(d.europeanCup[0]), uint16_t(d.europeanCup[1]), uint16_t(d.cupWinnersCup)};
    for (auto& p : places) v.U16(p);
    if constexpr (V::kReading) {
        if (v.Failed()) return;
        d.europeanCup[0] = int16_t(places[0]);
        d.europeanCup[1] = int16_t(places[1]);
        d.cupWinnersCup = int16_t(places[2]);
    }
    // From here on the order of the calls is the layout of the record, so moving one makes
    // existing records unreadable.
    v.StrictFlag(d.cupWinnersCupDecided);
    for (auto& u : d.uefaCup) v.U16(u);
    for (auto& u : d.relegated) v.U16(u);
    DeciderFields(v, d.titlePending, d.titleDecider, d.titleDeciderDate);
    DeciderFields(v, d.relegationPending, d.relegationDecider, d.relegationDeciderDate);
}

// Both directions run the same template, which keeps reading and writing in step; a new field is
// added there once.
void CGaldernLeague::OwnFields(CFieldReader& v) { OwnFieldsOf(v, *this); }
void CGaldernLeague::OwnFields(CFieldWriter& v) const { OwnFieldsOf(v, *this); }
