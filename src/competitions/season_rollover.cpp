// The season rollover over the registry. The cups are not in the game yet:
// their entrants are not handed on; their dates move with the divisions'.
#include "competitions/season_rollover.h"

#include <vector>

#include "competitions/divisions.h"
#include "competitions/fixtures.h"

namespace {
void Replace(std::vector<int16_t>& list, int from, int to) {
    if (!from || !to) return;
    for (int16_t& t : list)
        if (t == from) t = int16_t(to);
}

std::vector<int16_t> FinalTable(CDivision& d) {
    CIdList table;
    d.GetTableAfterRound(&table, d.GetNumRounds() - 1);
    return std::vector<int16_t>(table.data, table.data + table.count);
}

int WeekdayCount(CDate from, const CDate& to, int weekday) {
    int n = 0;
    for (; !to.IsBefore(from); from.NextDay())
        if (from.GetWeekday() == weekday) ++n;
    return n < 1 ? 1 : n;
}
}  // namespace

int RollOverSeason(const CDate& date) {
    for (CCompetition* c : g_competitions) {
        CDate last;
        if (c && c->GetLastDate(&last) && date.IsBefore(last)) return 0;
    }
    auto* top = dynamic_cast<CGaldernLeague*>(g_competitions[0]);
    auto* first = dynamic_cast<CFirstDivision*>(g_competitions[1]);
    auto* second = dynamic_cast<CLowerDivision*>(g_competitions[2]);
    auto* third = dynamic_cast<CLowerDivision*>(g_competitions[3]);
    if (!top || !first || !second || !third) return 0;
    std::vector<int16_t> t[4] = {FinalTable(*top), FinalTable(*first), FinalTable(*second), FinalTable(*third)};
    const int16_t firstUp[3] = {first->first, first->second, first->playoffWinner};
    for (int k = 0; k < 3; ++k) {
        Replace(t[0], top->relegated[k], firstUp[k]);
        Replace(t[1], firstUp[k], top->relegated[k]);
        Replace(t[1], first->relegated[k], second->promoted[k]);
        Replace(t[2], second->promoted[k], first->relegated[k]);
    }
    for (int k = 0; k < 4; ++k) {
        Replace(t[2], second->relegated[k], third->promoted[k]);
        Replace(t[3], third->promoted[k], second->relegated[k]);
    }

    // Old dates of every competition.
    std::vector<std::vector<CDate>> oldDates(kNumCompetitions), newDates(kNumCompetitions);
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        const int n = c->GetNumDates();
        for (int i = 0; i < n; ++i) {
            CDate* d = c->GetDate(i);
            if (!d || c->GetNumDates() != n) return 0;
            oldDates[size_t(id)].push_back(*d);
        }
        newDates[size_t(id)].assign(size_t(n), CDate());
    }

    // The divisions with their new clubs.
    CDivision* divisions[4] = {top, first, second, third};
    top->champion = top->runnerUp = 0;
    top->europeanCup[0] = top->europeanCup[1] = top->cupWinnersCup = 0;
    top->cupWinnersCupDecided = 0;
    for (int16_t& u : top->uefaCup) u = 0;
    for (int16_t& r : top->relegated) r = 0;
    first->first = first->second = first->playoffWinner = 0;
    for (int16_t& p : first->playoffTeams) p = 0;
    for (int16_t& r : first->relegated) r = 0;
    first->playoffsSetUp = 0;
    for (CLowerDivision* d : {second, third}) {
        for (int16_t& p : d->promoted) p = 0;
        for (int16_t& p : d->playoffTeams) p = 0;
        for (int16_t& r : d->relegated) r = 0;
        d->playoffsSetUp = 0;
    }
    for (int k = 0; k < 4; ++k) {
        CDivision& d = *divisions[k];
        if (int(t[k].size()) != d.GetNumTeams()) return 0;
        std::vector<int16_t> old;
        for (int i = 0; i < d.GetNumTeams(); ++i) old.push_back(int16_t(d.GetTeam(i)));
        // The fixtures and their dates survive the new set-up.
        std::vector<CMatch> matches;
        std::vector<CDate> dates(d.matchDates.data, d.matchDates.data + d.matchDates.count);
        for (int i = 0; i < d.matches.count; ++i) matches.push_back(d.matches.data[i]);
        if (!d.SetUpSeason(int(t[k].size()), t[k].data())) return 0;
        if (d.matches.count != int(matches.size()) || d.matchDates.count != int(dates.size())) return 0;
        for (int i = 0; i < d.matches.count; ++i) {
            int hk = -1, ak = -1;
            for (int j = 0; j < int(old.size()); ++j) {
                if (old[size_t(j)] == int16_t(matches[size_t(i)].homeTeamId)) hk = j;
                if (old[size_t(j)] == int16_t(matches[size_t(i)].awayTeamId)) ak = j;
            }
            if (hk < 0 || ak < 0) return 0;
            CMatch fresh;
            fresh.homeTeamId = uint16_t(t[k][size_t(hk)]);
            fresh.awayTeamId = uint16_t(t[k][size_t(ak)]);
            fresh.venueTeamId = fresh.homeTeamId;
            d.matches.data[i] = fresh;
            d.matchDates.data[i] = dates[size_t(i)];
        }
    }

    // The dates move on a year, each keeping its weekday and its order.
    CDate lastOld, lastNew;
    for (;;) {
        int bestId = -1;
        size_t bestIndex = 0;
        for (int id = 0; id < kNumCompetitions; ++id)
            for (size_t i = 0; i < oldDates[size_t(id)].size(); ++i) {
                const CDate& d = oldDates[size_t(id)][i];
                if (newDates[size_t(id)][i].year || (lastOld.year && d.IsBefore(lastOld))) continue;
                if (bestId < 0 || d.IsBefore(oldDates[size_t(bestId)][bestIndex])) {
                    bestId = id;
                    bestIndex = i;
                }
            }
        if (bestId < 0) break;
        const CDate candidate = oldDates[size_t(bestId)][bestIndex];
        if (!lastNew.year) {
            lastNew = CDate(1, candidate.month, candidate.year + 1);
            if (!lastOld.year) lastOld = CDate(1, candidate.month, candidate.year);
        }
        const int weekday = candidate.GetWeekday();
        int n = WeekdayCount(lastOld, candidate, weekday);
        CDate d = lastNew;
        for (;; d.NextDay())
            if (d.GetWeekday() == weekday && --n == 0) break;
        newDates[size_t(bestId)][bestIndex] = d;
        lastNew = d;
        lastOld = candidate;
    }
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        for (size_t i = 0; i < newDates[size_t(id)].size(); ++i) {
            if (!newDates[size_t(id)][i].year) return 0;
            if (CDate* d = c->GetDate(int(i))) *d = newDates[size_t(id)][i];
        }
    }
    SwapInAllCompetitions();
    return 1;
}
