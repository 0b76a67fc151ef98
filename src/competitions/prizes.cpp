// The season honours: when each ceremony and award comes, what it shows,
// and the six flags of the state record.
#include "competitions/prizes.h"

#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/divisions.h"
#include "frame/fields.h"
#include "frame/screen_seam.h"

namespace {
// The home country of the four divisions.
constexpr int kEngland = 30;

// Null when the slot is empty or holds something other than a division, so callers test the result
// before using it.
CDivision* Division(int k) { return dynamic_cast<CDivision*>(g_competitions[k]); }

template <class T> T* Cup(int id) { return dynamic_cast<T*>(g_competitions[id]); }

// A cup is over when it reached its end, or when its last date has passed
// and it never will: it then counts as finished without a winner.
bool Settled(CCompetition* cup, bool atEnd, bool decided, const CDate& date) {
    if (!cup || atEnd) return true;
    // A cup with its winner and runner-up known but its end state not yet reached keeps the season
    // waiting, even past its last date; only an undecided one is settled by the calendar.
    return !decided && cup->IsFinished(date);
}

// Every division's last round lies on or before the day.
bool LastRoundsPlayed(const CDate& date) {
    for (int k = 0; k < 4; ++k) {
        CDivision* d = Division(k);
        if (!d) continue;
        CDate last;
        d->GetRoundDate(&last, d->GetNumRounds() - 1);
        // The comparison is strict, so the day of the last round itself already passes.
        if (date.IsBefore(last)) return false;
    }
    return true;
}

void ShowStartOfSeason() { RunScreen(kPageSeasonStart, nullptr, 0); }

void ShowCompetitionTeams() {
    CCompetitionTeamsPage page;
    // The position in this array is also the index of the page's list, so reordering it would put
    // clubs under another competition.
    const int ids[6] = {kCompEuropeanCup, kCompCupWinnersCup, kCompEuropeanSupercup, kCompCharityShield,
                        kCompIntercontinentalCup, kCompUEFACup};
    for (int l = 0; l < 6; ++l) {
        CCompetition* c = g_competitions[ids[l]];
        if (!c) continue;
        // Positions 0, 1 and 5 are the European Cup, Cup Winners' Cup and UEFA Cup, whose lists
        // keep only clubs with country 30; the other three take every club.
        const bool englishOnly = l == 0 || l == 1 || l == 5;
        for (int i = 0; i < c->GetNumTeams(); ++i) {
            const int t = c->GetTeam(i);
            if (!englishOnly || complink::TeamCountry(t) == kEngland) page.lists[l].push_back(int16_t(t));
        }
    }
    RunScreen(kPageCompetitionTeams, &page, 0);
}

// The pointer leads into the list's own storage, so it holds only while the list is neither
// resized nor freed.
const CMatch* FirstOf(const CDynArray<CMatch>& list) { return list.count ? &list.data[0] : nullptr; }

// A knockout cup's final and its replay (none when it was not needed).
void KnockoutBox(CChampionshipsPage::Box& box, CKnockoutCup* cup) {
    if (!cup) return;
    box.winner = int16_t(cup->GetWinner());
    const int r = cup->FinalRound();
    box.first = FirstOf(cup->firstMatches[r]);
    const CMatch* replay = FirstOf(cup->secondMatches[r]);
    // A replay record can exist without a fixture, so its presence alone does not prove a replay;
    // an unscheduled one leaves the second place null.
    box.second = replay && CKnockoutCup::IsScheduled(*replay) ? replay : nullptr;
}

void OneMatchBox(CChampionshipsPage::Box& box, COneMatchCup* cup) {
    if (!cup) return;
    box.winner = int16_t(cup->GetWinner());
    box.first = cup->match.get();
}

// Collects winners and deciding matches into eight boxes whose index stands for the cup. The boxes
// point at the cups' own match records, not at copies, so those records must stay put until
// RunScreen returns. An absent cup leaves its box at its defaults.
void ShowChampionships() {
    CChampionshipsPage page;
    KnockoutBox(page.boxes[0], Cup<CFACup>(kCompFACup));
    KnockoutBox(page.boxes[1], Cup<CLeagueCup>(kCompLeagueCup));
    OneMatchBox(page.boxes[2], Cup<COneMatchCup>(kCompCharityShield));
    if (auto* ec = Cup<CEuropeanCup>(kCompEuropeanCup)) {
        page.boxes[3].winner = ec->winner;
        page.boxes[3].first = FirstOf(ec->roundMatches[CEuropeanCup::kRounds - 1]);
    }
    if (auto* cwc = Cup<CCupWinnersCup>(kCompCupWinnersCup)) {
        page.boxes[4].winner = cwc->winner;
        page.boxes[4].first = FirstOf(cwc->roundMatches[cwc->FinalRound()]);
    }
    OneMatchBox(page.boxes[5], Cup<COneMatchCup>(kCompIntercontinentalCup));
    if (auto* super = Cup<CEuropeanSupercup>(kCompEuropeanSupercup)) {
        page.boxes[6].winner = int16_t(super->winner);
        if (super->matches) {
            page.boxes[6].first = &super->matches[0];
            page.boxes[6].second = &super->matches[1];
        }
    }
    if (auto* uefa = Cup<CUEFACup>(kCompUEFACup)) {
        page.boxes[7].winner = uefa->winner;
        page.boxes[7].first = FirstOf(uefa->roundMatches[uefa->FinalRound()]);
    }
    RunScreen(kPageChampionships, &page, 0);
}

// The casts pick out the class that carries each promotion and relegation field; a slot that is
// empty or of another class leaves its part of the page at its defaults.
void ShowSeasonSummary() {
    CSeasonSummaryPage page;
    if (auto* top = dynamic_cast<CGaldernLeague*>(Division(0))) {
        page.topChampion = int16_t(top->GetWinner());
        page.topRunnerUp = int16_t(top->GetRunnerUp());
        for (int i = 0; i < 4; ++i) page.topUefa[i] = int16_t(top->GetUEFACupEntrant(i));
        for (int i = 0; i < 3; ++i) page.topRelegated[i] = top->relegated[i];
    }
    if (auto* first = dynamic_cast<CFirstDivision*>(Division(1))) {
        page.firstChampion = int16_t(first->GetWinner());
        const int16_t up[3] = {first->first, first->second, first->playoffWinner};
        for (int i = 0; i < 3; ++i) page.firstPromoted[i] = up[i];
        for (int i = 0; i < 3; ++i) page.firstRelegated[i] = first->relegated[i];
    }
    if (auto* second = dynamic_cast<CLowerDivision*>(Division(2))) {
        page.secondChampion = int16_t(second->GetWinner());
        for (int i = 0; i < 3; ++i) page.secondPromoted[i] = second->promoted[i];
        for (int i = 0; i < 4; ++i) page.secondRelegated[i] = second->relegated[i];
    }
    if (auto* third = dynamic_cast<CLowerDivision*>(Division(3))) {
        page.thirdChampion = int16_t(third->GetWinner());
        for (int i = 0; i < 4; ++i) page.thirdPromoted[i] = third->promoted[i];
    }
    RunScreen(kPageSeasonSummary, &page, 0);
}

// Clubs taken by index: 20 of the top division, 24 of each other one.
constexpr int kClubsOf[4] = {20, 24, 24, 24};

void ShowMonthlyAwards(const CDate& date) {
    CDate previous = date;
    // Stepping back one day lands in the month being honoured with its right year: 1 January 1999
    // becomes 31 December 1998, so month 12 of 1998 is asked for.
    previous.PrevDay();
    CManagersAwardPage managers;
    managers.month = previous.month;
    bool anyManager = false;
    for (int k = 0; k < 4; ++k)
        if (CDivision* d = Division(k)) {
            managers.teams[k] = int16_t(d->GetManagerOfMonth(previous.month, previous.year));
            anyManager = anyManager || managers.teams[k];
        }
    if (anyManager) RunScreen(kPageManagersAward, &managers, 0);

    // One club without a player of the month keeps the whole panel back.
    CPlayersAwardPage players;
    players.month = previous.month;
    for (int k = 0; k < 4; ++k) {
        CDivision* d = Division(k);
        for (int i = 0; i < kClubsOf[k]; ++i) {
            // A missing division gives 0 too, so the panel opens only when all 92 clubs (20 + 3 *
            // 24) have a player.
            const int p = d ? d->GetPlayerOfMonth(d->GetTeam(i), previous.month, previous.year) : 0;
            if (!p) return;
            players.lists[k].push_back(int16_t(p));
        }
    }
    RunScreen(kPagePlayersOfMonth, &players, 0);
}

void ShowScorersOfYear() {
    CScorersAwardPage page;
    bool any = false;
    for (int k = 0; k < 4; ++k)
        if (CDivision* d = Division(k)) {
            int goals = 0;
            page.players[k] = int16_t(d->GetTopScorer(&goals));
            page.goals[k] = uint16_t(goals);
            any = any || page.players[k];
        }
    if (any) RunScreen(kPageScorersAward, &page, 0);
}

// Takes each division's own club count rather than the fixed 20 and 24, and pushes whatever comes
// back, 0 included, so entry i of a list still belongs to club i. Unlike the other yearly pages,
// it opens even with nothing to show.
void ShowPlayersOfYear() {
    CPlayersAwardPage page;
    for (int k = 0; k < 4; ++k)
        if (CDivision* d = Division(k))
            for (int i = 0; i < d->GetNumTeams(); ++i) page.lists[k].push_back(int16_t(d->GetPlayerOfYear(d->GetTeam(i))));
    RunScreen(kPagePlayersOfYear, &page, 0);
}

void ShowManagersOfYear() {
    CManagersAwardPage page;
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        page.teams[k] = int16_t(CPrizes::ManagerOfYear(k));
        any = any || page.teams[k];
    }
    if (any) RunScreen(kPageManagersAward, &page, 0);
}
}  // namespace

CPrizes::CPrizes(int competitionId) : id(int16_t(competitionId)) {}

char* CPrizes::GetGroupName(int group, char* buffer, size_t size) {
    if (group != 0 || size == 0) return nullptr;
    return GetName(buffer, size);
}

char* CPrizes::GetRoundName(int, const CDate&, char* buffer, size_t size) { return GetName(buffer, size); }

int CPrizes::SetId(int newId) {
    const int old = id;
    id = int16_t(newId);
    return old;
}

// With the flags down IsFinished answers false again and ProcessDay may stage each flagged
// ceremony once more.
void CPrizes::ClearFlags() {
    scorersShown = playersOfYearShown = managersOfYearShown = 0;
    leagueSummaryShown = championshipsShown = competitionTeamsShown = 0;
}

int CPrizes::AllShown() const {
    return scorersShown && playersOfYearShown && managersOfYearShown && leagueSummaryShown && championshipsShown &&
           competitionTeamsShown;
}

// The honours borrow the top division's span; without that division the date comes back
// default-constructed.
CDate* CPrizes::GetFirstDate(CDate* out) {
    if (g_competitions[kCompGaldernLeague]) return g_competitions[kCompGaldernLeague]->GetFirstDate(out);
    *out = CDate();
    return out;
}

CDate* CPrizes::GetLastDate(CDate* out) {
    if (g_competitions[kCompGaldernLeague]) return g_competitions[kCompGaldernLeague]->GetLastDate(out);
    *out = CDate();
    return out;
}

// Tests the four divisions first, then four cups; the first one still open ends the check. An
// empty slot does not hold the season back.
bool CPrizes::IsSeasonComplete(const CDate& date) {
    for (int k = 0; k < 4; ++k)
        if (CDivision* d = Division(k); d && !d->IsSeasonDecided()) return false;
    auto* fa = Cup<CFACup>(kCompFACup);
    // The domestic cups need both winner and runner-up recorded as well as the end state. Passing
    // the two as decided makes a cup that has them wait for that state.
    if (fa && !Settled(fa, fa->state == CFACup::kFinished && fa->winner && fa->runnerUp,
                       fa->winner && fa->runnerUp, date))
        return false;
    auto* lc = Cup<CLeagueCup>(kCompLeagueCup);
    if (lc && !Settled(lc, lc->state == CLeagueCup::kFinished && lc->winner && lc->runnerUp,
                       lc->winner && lc->runnerUp, date))
        return false;
    auto* uefa = Cup<CUEFACup>(kCompUEFACup);
    // Decided is passed as false here, so once the last date has passed the cup is settled
    // whatever its state.
    if (uefa && !Settled(uefa, uefa->state == CUEFACup::kFinished, false, date)) return false;
    auto* cwc = Cup<CCupWinnersCup>(kCompCupWinnersCup);
    if (cwc && !Settled(cwc, cwc->GetCurrentRound() == CCupWinnersCup::kFinished, false, date)) return false;
    return true;
}

// Scores each club as league points plus two for each round reached in the four cups. With 80
// points and 6 rounds a club gets 92 and beats one with 85 points and 3 rounds, at 91. Yields 0
// when the division is missing.
int CPrizes::ManagerOfYear(int division) {
    CDivision* d = Division(division);
    if (!d) return 0;
    CIdList points;
    d->GetCurrentPoints(&points);
    auto rounds = [](int cup, int team) {
        auto* c = dynamic_cast<CCupCompetition*>(g_competitions[cup]);
        return c ? c->GetRoundsReached(team) : 0;
    };
    int best = 0, bestScore = 0;
    for (int k = 0; k < kClubsOf[division]; ++k) {
        const int t = d->GetTeam(k);
        const int cups = rounds(kCompLeagueCup, t) + rounds(kCompFACup, t) + rounds(kCompCupWinnersCup, t) +
                         rounds(kCompUEFACup, t);
        // Entry k of the points list is taken to belong to GetTeam(k), so both must keep the same
        // order; a club past the list's end counts 0 points.
        const int score = (k < points.count ? points.data[k] : 0) + 2 * cups;
        // The strict comparison keeps the lower index on a tie, and club 0 is chosen when nobody
        // scores above 0.
        if (score > bestScore) {
            best = k;
            bestScore = score;
        }
    }
    return d->GetTeam(best);
}

// Each ceremony is tried in turn, and its flag is raised once its condition holds, whether or not
// a page was shown, so that IsFinished can come true in a run without screens.
int CPrizes::ProcessDay(const CDate& date) {
    // The screens are only built where they can be shown; in a run without
    // them each ceremony counts as shown on its day.
    const bool show = CanShowPages();
    CDate start;
    // This ceremony has no flag; matching one exact date is what keeps it from coming back on
    // later days.
    if (date == *GetEarliestLeagueStart(&start) && show) ShowStartOfSeason();

    if (!championshipsShown) {
        bool over = true;
        for (int c : {kCompEuropeanCup, kCompCupWinnersCup, kCompUEFACup, kCompFACup, kCompLeagueCup,
                      kCompCharityShield, kCompIntercontinentalCup, kCompEuropeanSupercup})
            if (g_competitions[c] && !g_competitions[c]->IsFinished(date)) {
                over = false;
                break;
            }
        if (over) {
            if (show) ShowChampionships();
            championshipsShown = 1;
        }
    }

    // No condition beyond the flag: it comes on the first day processed after ClearFlags.
    if (!competitionTeamsShown) {
        if (show) ShowCompetitionTeams();
        competitionTeamsShown = 1;
    }

    if (!leagueSummaryShown) {
        bool decided = true;
        for (int k = 0; k < 4; ++k)
            if (CDivision* d = Division(k); d && !d->IsSeasonDecided()) decided = false;
        if (decided) {
            if (show) ShowSeasonSummary();
            leagueSummaryShown = 1;
        }
    }

    // Monthly awards keep no flag and are not part of AllShown; a month whose first day is not
    // processed goes without them.
    if (date.day == 1 && show) ShowMonthlyAwards(date);

    if (scorersShown && playersOfYearShown && managersOfYearShown) return 0;
    if (!IsSeasonComplete(date)) return 0;
    // The season can count as complete before the last scheduled rounds. Top scorers and managers
    // wait for those dates while the players' award does not, so the three flags may rise on
    // different days.
    const bool lastRounds = LastRoundsPlayed(date);
    if (!scorersShown && lastRounds) {
        if (show) ShowScorersOfYear();
        scorersShown = 1;
    }
    // A screen that cannot open counts as shown: the season goes on.
    if (!playersOfYearShown) {
        if (show) ShowPlayersOfYear();
        playersOfYearShown = 1;
    }
    if (!managersOfYearShown && lastRounds) {
        if (show) ShowManagersOfYear();
        managersOfYearShown = 1;
    }
    return 0;
}

// ---------------------------------------------------------------- record

template <class V, class Self>
void CPrizes::Fields(V& v, Self& c) {
    // The key and the six flags below form the record; their order is the stored layout, so
    // changing it breaks reading of existing records.
    v.Key("PREMIOS");
    // Read into copies: a short record leaves the flags as they were.
    int32_t flags[6] = {c.scorersShown,       c.playersOfYearShown, c.managersOfYearShown,
                        c.leagueSummaryShown, c.championshipsShown, c.competitionTeamsShown};
    for (int32_t& f : flags) v.StrictFlag(f);
    if constexpr (V::kReading) {
        // Leaving before the first assignment keeps all six flags as they were, not a mix of old
        // and new.
        if (v.Failed()) return;
        // These indexes must follow the order of the array above, or flags would swap places on
        // loading.
        c.scorersShown = flags[0];
        c.playersOfYearShown = flags[1];
        c.managersOfYearShown = flags[2];
        c.leagueSummaryShown = flags[3];
        c.championshipsShown = flags[4];
        c.competitionTeamsShown = flags[5];
    }
}

int CPrizes::Save(CDataWriter& w) { return WriteFieldsOrRewind(w, *this); }
int CPrizes::Load(CDataReader& r) { return ReadFields(r, *this); }
