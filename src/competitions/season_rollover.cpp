// The season rollover over the registry: the divisions with their new clubs,
// the cups with their new entrants, and every date a year on.
#include "competitions/season_rollover.h"

#include <algorithm>
#include <string>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/divisions.h"
#include "competitions/preseason.h"
#include "competitions/prizes.h"
#include "platform/rand.h"

// RollOverSeason draws one entry at random for the Intercontinental Cup, so each id has the same
// chance of 1 in 23. The header's extern declaration gives this const array external linkage;
// without it the array would be local to this source file.
const std::array<int16_t, 23> kIntercontinentalOpponents = {9001, 9002, 9003, 9011, 9012, 9013, 2800, 2801,
                                                             2802, 2803, 2804, 2805, 2806, 2807, 2808, 3000,
                                                             3001, 3002, 3100, 3101, 3200, 2900, 2901};

namespace {
// Overwrites in place, so a newcomer stands at the leaver's position and the other clubs keep
// theirs. With from 20 and to 31, the list 10, 20, 30 becomes 10, 31, 30.
void Replace(std::vector<int16_t>& list, int from, int to) {
    if (!from || !to) return;
    for (int16_t& t : list)
        if (t == from) t = int16_t(to);
}

// Rounds are counted from 0, so the table after the last one is asked for with GetNumRounds() - 1.
// The ids are copied out because the division is set up anew later in the pass.
std::vector<int16_t> FinalTable(CDivision& d) {
    CIdList table;
    d.GetTableAfterRound(&table, d.GetNumRounds() - 1);
    return std::vector<int16_t>(table.data, table.data + table.count);
}

// Counts the days from from to to, both included, that fall on weekday. From Friday 1/8/1997 to
// Saturday 9/8/1997 there are two Saturdays, so the result is 2.
int WeekdayCount(CDate from, const CDate& to, int weekday) {
    int n = 0;
    for (; !to.IsBefore(from); from.NextDay())
        if (from.GetWeekday() == weekday) ++n;
    // ShiftSeasonDates counts this number down to 0 to find its day; a start of 0 would go
    // straight past and the search would not end there.
    return n < 1 ? 1 : n;
}

// Day and month go through uint8_t and unsigned so that they print as numbers from 0 to 255. The
// text is used for dates that failed IsValid, so it has to cope with values outside the calendar.
std::string DateText(const CDate& d) {
    return std::to_string(unsigned(uint8_t(d.day))) + "/" + std::to_string(unsigned(uint8_t(d.month))) + "/" +
           std::to_string(d.year);
}

// Gives back the 0 that RollOverSeason returns on failure, so a refusal is one return statement.
// The text is copied into the string, which lets a caller pass the c_str() of a temporary; why may
// be null.
int Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return 0;
}

// A competition's clubs as it reports them.
void AddTeamsOf(CTeamList& list, CCompetition* c) {
    // A competition that is not there adds nothing, so callers pass the result of a dynamic_cast
    // unchecked. Places reported as 0 are left out too.
    if (!c) return;
    const int n = c->GetNumTeams();
    for (int i = 0; i < n; ++i)
        if (const int t = c->GetTeam(i)) list.Add(t);
}

// What the pass reads of the finished season before anything changes.
struct CFinishedSeason {
    // A 0 in these fields means that the place or the cup had no club. They are filled before
    // ClearOutcomes and the new draws overwrite the competitions they come from.
    int champion = 0, runnerUp = 0;
    int cupWinnersCupPlace = 0;
    int uefaPlaces[4] = {};
    int faCupWinner = 0, europeanCupWinner = 0, cupWinnersCupWinner = 0, uefaCupWinner = 0;
    // The club drawn from kIntercontinentalOpponents to meet the European Cup winner.
    int opponent = 0;
};

// The division's outcome of the season cleared; its champion and runner-up
// stay until the new season decides them again (the top division's go).
void ClearOutcomes(CGaldernLeague& top, CFirstDivision& first, CLowerDivision& second, CLowerDivision& third) {
    // RollOverSeason must have copied the relegated, promoted and European places before this
    // runs, since they are wiped here and the new member lists and cup entrants are built from
    // them.
    top.champion = top.runnerUp = 0;
    top.europeanCup[0] = top.europeanCup[1] = top.cupWinnersCup = 0;
    top.cupWinnersCupDecided = 0;
    for (int16_t& u : top.uefaCup) u = 0;
    for (int16_t& r : top.relegated) r = 0;
    ClearDecider(top.titlePending, top.titleDecider);
    ClearDecider(top.relegationPending, top.relegationDecider);
    first.first = first.second = first.playoffWinner = 0;
    for (int16_t& r : first.relegated) r = 0;
    // The casts give the three divisions one pointer type, without which the braced list would
    // have no single element type to loop over.
    for (CPlayoffDivision* d : {static_cast<CPlayoffDivision*>(&first), static_cast<CPlayoffDivision*>(&second),
                                static_cast<CPlayoffDivision*>(&third)}) {
        for (int16_t& p : d->playoffTeams) p = 0;
        ClearDecider(d->promotionPending, d->promotionDecider);
        ClearDecider(d->relegationPending, d->relegationDecider);
        // The play-offs go back to not set up and lose their three dates together, so no date of
        // the old play-offs is left beside a cleared flag.
        d->playoffsSetUp = 0;
        d->firstLegDate = d->finalDate = d->secondLegDate = CDate();
    }
    for (CLowerDivision* d : {&second, &third}) {
        for (int16_t& p : d->promoted) p = 0;
        for (int16_t& r : d->relegated) r = 0;
    }
}

// The division with its new member list: each new club takes over, match for
// match, the fixtures of the club at its index of the old list.
bool RelabelDivision(CDivision& d, const std::vector<int16_t>& clubs) {
    // The hand-over goes by index, so both lists need the same length. With old members 10, 20, 30
    // and new clubs 10, 40, 30, the match 20 v 30 becomes 40 v 30. The new list comes in
    // final-table order, so a club that stays in the division may also take over another club's
    // fixtures.
    if (int(clubs.size()) != d.GetNumTeams()) return false;
    std::vector<int16_t> old;
    for (int i = 0; i < d.GetNumTeams(); ++i) old.push_back(int16_t(d.GetTeam(i)));
    // The fixtures and their dates survive the new set-up.
    std::vector<CMatch> matches;
    // Copied by value before SetUpSeason, as are the old ids and the matches; the loop below still
    // needs all three after the division holds its new clubs.
    std::vector<CDate> dates(d.matchDates.data, d.matchDates.data + d.matchDates.count);
    for (int i = 0; i < d.matches.count; ++i) matches.push_back(d.matches.data[i]);
    if (!d.SetUpSeason(int(clubs.size()), clubs.data())) return false;
    // The copies are written back by index, so the new set-up must have made exactly as many
    // matches and dates as before.
    if (d.matches.count != int(matches.size()) || d.matchDates.count != int(dates.size())) return false;
    for (int i = 0; i < d.matches.count; ++i) {
        // Positions of the home and away club in the old member list. Matches hold unsigned ids
        // and the lists signed ones, hence the cast before comparing.
        int hk = -1, ak = -1;
        for (int j = 0; j < int(old.size()); ++j) {
            if (old[size_t(j)] == int16_t(matches[size_t(i)].homeTeamId)) hk = j;
            if (old[size_t(j)] == int16_t(matches[size_t(i)].awayTeamId)) ak = j;
        }
        // A match with a club outside the old list has no successor to go to. The division is
        // already set up with its new clubs by then, so the caller has to give up the whole pass.
        if (hk < 0 || ak < 0) return false;
        // A new CMatch rather than an edited copy, so that the old score and played flag do not
        // come along; only the pairing and the home ground are filled in.
        CMatch fresh;
        fresh.homeTeamId = uint16_t(clubs[size_t(hk)]);
        fresh.awayTeamId = uint16_t(clubs[size_t(ak)]);
        fresh.venueTeamId = fresh.homeTeamId;
        d.matches.data[i] = fresh;
        d.matchDates.data[i] = dates[size_t(i)];
    }
    // The dates were written straight into the array, so the division is told once, after the last
    // of them.
    d.DatesChanged();
    return true;
}

// The one-match cups start the season with their new clubs and no result.
void SetUpOneMatchCup(COneMatchCup* cup, int home, int away) {
    // A cup that is missing or of another type arrives here as null from the dynamic_cast and is
    // passed over without failing the rollover.
    if (!cup) return;
    cup->ResetMatch(1);
    cup->homeTeamId = uint16_t(home);
    cup->awayTeamId = uint16_t(away);
    cup->ResetMatch(0);
    cup->SetUpMatch();
    // Set after the match is made, so the cup starts undecided. Either club may be 0 when last
    // season had no winner for that place.
    cup->winner = cup->runnerUp = 0;
}

// t holds the new member lists, from the top division at 0 to the Third Division at 3. Every list
// must have the exact size the cup expects, because SetEntrants gets bare pointers without
// lengths.
bool SetUpFACup(CFACup& fa, const std::vector<int16_t> t[4]) {
    if (t[3].size() != size_t(CFACup::kThirdCount) || t[2].size() != size_t(CFACup::kSecondCount) ||
        t[0].size() != size_t(CFACup::kTopCount) || t[1].size() != size_t(CFACup::kFirstCount) ||
        fa.nonLeagueEntrants.count != CFACup::kNonLeagueCount ||
        fa.nonLeagueEntrants.ids.count != CFACup::kNonLeagueCount)
        return false;
    // The clubs from outside the league stay from season to season.
    const std::vector<int16_t> nonLeague(fa.nonLeagueEntrants.ids.data,
                                         fa.nonLeagueEntrants.ids.data + fa.nonLeagueEntrants.ids.count);
    // The old state, winners and play-off go before the new entrants come in, so that nothing of
    // the finished cup is left when round one is filled.
    fa.entrantsValid = 0;
    fa.state = CFACup::kNotStarted;
    fa.winner = fa.runnerUp = 0;
    fa.cupWinnersCupEntrant = 0;
    fa.playOff.reset();
    // The order of the arguments is Third, Second, non-league, top, First, which differs from the
    // order of t. They are plain pointers of one type, so the compiler would not notice a swap.
    fa.SetEntrants(t[3].data(), t[2].data(), nonLeague.data(), t[0].data(), t[1].data());
    if (fa.AllocateRounds(0)) fa.FillRoundOne();
    // Round one holds the Third and Second Division and non-league clubs only. A failed
    // AllocateRounds skips the filling and is noticed here by the count.
    return fa.roundTeams[0].count ==
           fa.thirdDivisionEntrants.count + fa.secondDivisionEntrants.count + fa.nonLeagueEntrants.count;
}

// Must run after the European cups have chosen their entrants, because IsInEuropeanCompetition is
// asked about each club below. t is ordered as for the F.A. Cup.
bool SetUpLeagueCup(CLeagueCup& lc, const std::vector<int16_t> t[4]) {
    if (t[0].size() != size_t(CLeagueCup::kTopCount) || t[1].size() != size_t(CLeagueCup::kFirstCount) ||
        t[2].size() != size_t(CLeagueCup::kSecondCount) || t[3].size() != size_t(CLeagueCup::kThirdCount))
        return false;
    // The clubs of a European cup join in round 3.
    std::vector<int16_t> european;
    for (int k = 0; k < 4; ++k)
        for (int16_t club : t[k])
            if (IsInEuropeanCompetition(club)) european.push_back(club);
    // The last kRoundOneCount clubs of the new First Division list start in round one. The list is
    // in final-table order with the newcomers in the places of the leavers, so the tail is read
    // after the swap.
    const int16_t* roundOne = t[1].data() + (CLeagueCup::kFirstCount - CLeagueCup::kRoundOneCount);
    lc.state = CLeagueCup::kNotStarted;
    lc.entrantsValid = 0;
    lc.winner = lc.runnerUp = 0;
    lc.SetEntrants(t[0].data(), t[1].data(), t[2].data(), t[3].data(), roundOne, european.data(),
                   int(european.size()));
    lc.ComputeEntrantCounts();
    if (lc.AllocateRounds(0)) lc.FillRoundOne();
    // Round one must hold all Second and Third Division clubs and the First Division's round-one
    // clubs; any other count means that the rounds were not made.
    return lc.roundTeams[0].count ==
           lc.secondDivisionEntrants.count + lc.thirdDivisionCount + lc.firstDivisionRoundOne.count;
}
}  // namespace

// Each pair is two replacements in two different lists, so neither undoes the other. With 20
// relegated from the top and 31 promoted, t[0] gets 31 where 20 stood and t[1] gets 20 where 31
// stood.
void SwapPromotedAndRelegated(std::vector<int16_t> t[4], const CSeasonMoves& m) {
    for (int k = 0; k < 3; ++k) {
        Replace(t[0], m.topRelegated[k], m.firstPromoted[k]);
        Replace(t[1], m.firstPromoted[k], m.topRelegated[k]);
        Replace(t[1], m.firstRelegated[k], m.secondPromoted[k]);
        Replace(t[2], m.secondPromoted[k], m.firstRelegated[k]);
    }
    // A loop of its own because the Second and Third Divisions exchange four clubs, while the
    // other borders exchange three.
    for (int k = 0; k < 4; ++k) {
        Replace(t[2], m.secondRelegated[k], m.thirdPromoted[k]);
        Replace(t[3], m.thirdPromoted[k], m.secondRelegated[k]);
    }
}

// Works through all dates of all competitions as one sorted line, placing each new date by
// counting weekdays from the one before it. The result has the same shape as oldDates, so that
// competition and index still point to the same match.
bool ShiftSeasonDates(const std::vector<std::vector<CDate>>& oldDates, std::vector<std::vector<CDate>>& newDates) {
    newDates.assign(oldDates.size(), {});
    for (size_t c = 0; c < oldDates.size(); ++c) newDates[c].assign(oldDates[c].size(), CDate());
    // The dates are moved from the earliest on; among equal dates the first
    // competition's and first index come first.
    struct Entry {
        CDate date;
        // The place the date came from, competition and index, so that the result can be stored
        // there after sorting.
        uint32_t c, i;
    };
    std::vector<Entry> order;
    for (size_t c = 0; c < oldDates.size(); ++c)
        for (size_t i = 0; i < oldDates[c].size(); ++i) order.push_back({oldDates[c][i], uint32_t(c), uint32_t(i)});
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.date.IsBefore(b.date); });
    // A date that is no date cannot be carried on; it would anchor the new
    // season anywhere.
    for (const Entry& e : order)
        if (!e.date.IsValid()) return false;
    CDate lastOld, lastNew;
    for (const Entry& e : order) {
        const CDate& candidate = e.date;
        // The first date has none before it, so both counts start at the 1st of its month, this
        // year and next. Saturday 9/8/1997 is the second Saturday from 1/8/1997; the second from
        // 1/8/1998 is 8/8/1998, 364 days on.
        if (!lastNew.year) {
            lastNew = CDate(1, candidate.month, candidate.year + 1);
            if (!lastOld.year) lastOld = CDate(1, candidate.month, candidate.year);
        }
        const int weekday = candidate.GetWeekday();
        // Counts how many times this weekday occurs from the previous old date on, and the loop
        // below walks to the same occurrence from the previous new date. Equal dates give 1 and
        // stop at once on the same new day.
        int n = WeekdayCount(lastOld, candidate, weekday);
        CDate d = lastNew;
        for (;; d.NextDay())
            if (d.GetWeekday() == weekday && --n == 0) break;
        newDates[e.c][e.i] = d;
        // The pair moves on together; if one lagged behind, the next date would be counted from a
        // different starting point in each year.
        lastNew = d;
        lastOld = candidate;
    }
    // Every date keeps its weekday and its distance to the others, so all
    // move on by one number of days: the year's 52 weeks, or 53 where the
    // first date's weekday falls late in its month.
    for (size_t c = 0; c < oldDates.size(); ++c)
        for (size_t i = 0; i < oldDates[c].size(); ++i) {
            const CDate& d = newDates[c][i];
            if (!d.IsValid()) return false;
            // A first date on Friday 1/8/1997 gives the 371 case: the first Friday from 1/8/1998
            // is 7/8/1998, 53 weeks on.
            const int32_t days = d.GetDayNumber() - oldDates[c][i].GetDayNumber();
            if (days != 364 && days != 371) return false;
        }
    return true;
}

// Reads everything it needs of the old season first, then clears and refills the competitions, and
// writes the dates last. Moving a step across that border would make it read values already wiped.
int RollOverSeason(const CDate& date, std::string* why) {
    for (CCompetition* c : g_competitions) {
        CDate last;
        // A competition without a last date does not hold the rollover up, and a last date equal
        // to date counts as finished.
        if (c && c->GetLastDate(&last) && date.IsBefore(last)) return Fail(why, "a competition has not finished its season");
    }
    auto* top = dynamic_cast<CGaldernLeague*>(g_competitions[kCompGaldernLeague]);
    auto* first = dynamic_cast<CFirstDivision*>(g_competitions[kCompFirstDivision]);
    auto* second = dynamic_cast<CLowerDivision*>(g_competitions[kCompSecondDivision]);
    auto* third = dynamic_cast<CLowerDivision*>(g_competitions[kCompThirdDivision]);
    if (!top || !first || !second || !third) return Fail(why, "a division is missing");
    // Taken while the matches still have their results; RelabelDivision replaces them with
    // unplayed ones.
    std::vector<int16_t> t[4] = {FinalTable(*top), FinalTable(*first), FinalTable(*second), FinalTable(*third)};

    CSeasonMoves moves;
    for (int k = 0; k < 3; ++k) {
        moves.topRelegated[k] = top->relegated[k];
        moves.firstRelegated[k] = first->relegated[k];
        moves.secondPromoted[k] = second->promoted[k];
    }
    // The play-off winner comes third and so takes the place of the third club relegated from the
    // top division.
    moves.firstPromoted[0] = first->first;
    moves.firstPromoted[1] = first->second;
    moves.firstPromoted[2] = first->playoffWinner;
    for (int k = 0; k < 4; ++k) {
        moves.secondRelegated[k] = second->relegated[k];
        moves.thirdPromoted[k] = third->promoted[k];
    }

    CFinishedSeason s;
    s.opponent = kIntercontinentalOpponents[size_t(plat::RandBelow(int(kIntercontinentalOpponents.size())))];
    s.champion = top->GetWinner();
    s.runnerUp = top->GetRunnerUp();
    s.cupWinnersCupPlace = top->GetCupWinnersCupEntrant();
    for (int i = 0; i < 4; ++i) s.uefaPlaces[i] = top->GetUEFACupEntrant(i);
    // A cup missing from the registry counts as one without a winner.
    auto winnerOf = [](int id) { return g_competitions[id] ? g_competitions[id]->GetWinner() : 0; };
    s.faCupWinner = winnerOf(kCompFACup);
    s.europeanCupWinner = winnerOf(kCompEuropeanCup);
    s.cupWinnersCupWinner = winnerOf(kCompCupWinnersCup);
    s.uefaCupWinner = winnerOf(kCompUEFACup);

    SwapPromotedAndRelegated(t, moves);

    // Old dates of every competition.
    std::vector<std::vector<CDate>> oldDates(kNumCompetitions), newDates;
    // The lists are indexed by competition id, and a missing competition keeps an empty one so
    // that the ids after it do not shift.
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        const int n = c->GetNumDates();
        for (int i = 0; i < n; ++i) {
            CDate* d = c->GetDate(i);
            // The count is compared again after each GetDate, so a list that changes length while
            // it is read is refused.
            if (!d || c->GetNumDates() != n) return Fail(why, "a competition's dates could not be read");
            if (!d->IsValid())
                return Fail(why, ("date " + std::to_string(i + 1) + " of the " + GetCompetitionInfo(id).name + " is " +
                                  DateText(*d) + ", not a date")
                                     .c_str());
            oldDates[size_t(id)].push_back(*d);
        }
    }

    // The clearing starts only here because the moves, the winners and the old dates had to be
    // read first.
    ClearOutcomes(*top, *first, *second, *third);
    CDivision* divisions[4] = {top, first, second, third};
    for (int k = 0; k < 4; ++k)
        if (!RelabelDivision(*divisions[k], t[k])) return Fail(why, "a division's fixtures could not be handed on");

    if (auto* preseason = dynamic_cast<CPreseason*>(g_competitions[kCompPreseason])) preseason->ClearFriendlies();

    auto* ec = dynamic_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]);
    // The European Cup goes first: its clubs are barred from the Cup Winners' Cup, and the clubs
    // of both from the UEFA Cup. Another order would let a club enter two of them.
    if (ec) {
        ec->state = CEuropeanCup::kSetUp;
        ec->SetUpSeason(s.runnerUp, s.champion, s.europeanCupWinner);
    }
    CTeamList inEuropeanCup;
    AddTeamsOf(inEuropeanCup, ec);
    auto* cwc = dynamic_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]);
    if (cwc) {
        // A holder playing in the European Cup does not defend this cup.
        const int holder = inEuropeanCup.Contains(s.cupWinnersCupWinner) ? 0 : s.cupWinnersCupWinner;
        cwc->state = CCupWinnersCup::kNotDrawn;
        cwc->SelectEntrants(s.cupWinnersCupPlace, holder, inEuropeanCup);
    }
    if (auto* uefa = dynamic_cast<CUEFACup*>(g_competitions[kCompUEFACup])) {
        CTeamList inOtherCups(inEuropeanCup);
        AddTeamsOf(inOtherCups, cwc);
        CTeamList english;
        for (int p : s.uefaPlaces)
            if (p) english.Add(p);
        // The holder gets no place as holder when he already plays in one of the other two cups.
        const int holder = inOtherCups.Contains(s.uefaCupWinner) ? 0 : s.uefaCupWinner;
        uefa->state = CUEFACup::kNotDrawn;
        uefa->SelectEntrants(english, holder, inOtherCups);
    }

    SetUpOneMatchCup(dynamic_cast<COneMatchCup*>(g_competitions[kCompIntercontinentalCup]), s.europeanCupWinner,
                     s.opponent);
    if (auto* prizes = dynamic_cast<CPrizes*>(g_competitions[kCompPrizes])) prizes->ClearFlags();
    if (auto* super = dynamic_cast<CEuropeanSupercup*>(g_competitions[kCompEuropeanSupercup]))
        super->SetUpTie(s.europeanCupWinner, s.cupWinnersCupWinner);

    if (auto* fa = dynamic_cast<CFACup*>(g_competitions[kCompFACup]); fa && !SetUpFACup(*fa, t))
        return Fail(why, "the F.A. Cup's rounds could not be made");
    if (auto* lc = dynamic_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]); lc && !SetUpLeagueCup(*lc, t))
        return Fail(why, "the League Cup's rounds could not be made");

    // The champion who also won the F.A. Cup leaves the Charity Shield to the runner-up.
    const int shieldHome = s.champion && s.champion == s.faCupWinner ? s.runnerUp : s.champion;
    SetUpOneMatchCup(dynamic_cast<COneMatchCup*>(g_competitions[kCompCharityShield]), shieldHome, s.faCupWinner);

    if (!ShiftSeasonDates(oldDates, newDates)) return Fail(why, "the new season's dates are not a year on");
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        // The new dates are written back by index, so a competition that now has more or fewer
        // dates cannot take them.
        if (c->GetNumDates() != int(newDates[size_t(id)].size()))
            return Fail(why, "a competition's dates changed in number");
        for (size_t i = 0; i < newDates[size_t(id)].size(); ++i)
            if (CDate* d = c->GetDate(int(i))) *d = newDates[size_t(id)][i];
    }
    // These two steps come last, when every competition has its new clubs and its new dates.
    SwapInAllCompetitions();
    MoveLeagueMatchesOffCups(date);
    return 1;
}
