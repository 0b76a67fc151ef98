/*
 * Writes an end-of-season state straight into the global competition registry, so that a rollover
 * or a table lookup can be tested without simulating a season. One step settles the four divisions
 * and the other the five cups; they write to different objects, and the caller picks the cup
 * winners, often by asking for the club at a set-up position. The registry must already hold its
 * competitions, because its slots are cast without a check.
 */
#pragma once
// A registry whose season is over without playing it: every league match
// marked played with the set-up order as the final table, the divisions'
// places filled from that order and the cups at their ends.
#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/divisions.h"

namespace seasonfixture {
inline CGaldernLeague* Top() { return static_cast<CGaldernLeague*>(g_competitions[0]); }
inline CFirstDivision* First() { return static_cast<CFirstDivision*>(g_competitions[1]); }
inline CLowerDivision* Second() { return static_cast<CLowerDivision*>(g_competitions[2]); }
inline CLowerDivision* Third() { return static_cast<CLowerDivision*>(g_competitions[3]); }
// Positions count from 0 and are not checked against the division's size.
inline int16_t Club(CDivision* d, int i) { return d->teamIds.data[i]; }

// Every league match played: the club earlier in the set-up order wins 1-0.
inline void FinishLeagues() {
    for (int k = 0; k < 4; ++k) {
        auto* d = static_cast<CDivision*>(g_competitions[k]);
        for (int i = 0; i < d->matches.count; ++i) {
            CMatch& m = d->matches.data[i];
            // Both places are looked up before scoring: home at 4 and away at 2 make h < a false
            // and a < h true, so 0-1. A club missing from the list would keep -1 and count as the
            // earlier one.
            int h = -1, a = -1;
            for (int j = 0; j < d->teamIds.count; ++j) {
                if (d->teamIds.data[j] == m.homeTeamId) h = j;
                if (d->teamIds.data[j] == m.awayTeamId) a = j;
            }
            m.played = 1;
            m.homeGoals = uint8_t(h < a);
            m.awayGoals = uint8_t(a < h);
        }
    }
    CGaldernLeague* top = Top();
    top->champion = Club(top, 0);
    top->runnerUp = Club(top, 1);
    top->europeanCup[0] = top->champion;
    top->europeanCup[1] = top->runnerUp;
    top->cupWinnersCup = Club(top, 2);
    top->cupWinnersCupDecided = 1;
    for (int i = 0; i < 4; ++i) top->uefaCup[i] = Club(top, 3 + i);
    // Bottom club first: positions 19, 18, 17, which needs at least 20 clubs. The lower divisions
    // fill theirs downwards, from 21 or 20.
    for (int i = 0; i < 3; ++i) top->relegated[i] = Club(top, 19 - i);
    CFirstDivision* first = First();
    first->first = Club(first, 0);
    first->second = Club(first, 1);
    first->playoffWinner = Club(first, 4);
    for (int i = 0; i < 3; ++i) first->relegated[i] = Club(first, 21 + i);
    for (int i = 0; i < 3; ++i) Second()->promoted[i] = Club(Second(), i);
    for (int i = 0; i < 4; ++i) Second()->relegated[i] = Club(Second(), 20 + i);
    for (int i = 0; i < 4; ++i) Third()->promoted[i] = Club(Third(), i);
}

// Every cup at its end with the given winners (0: none).
struct Winners {
    // Callers fill these by position, so the order matters: {5, 307, 0, 0, 401, 408, 1} leaves the
    // League Cup without winner or runner-up and gives the European Cup to 401.
    int fa = 0, faRunnerUp = 0, leagueCup = 0, leagueCupRunnerUp = 0;
    int europeanCup = 0, cupWinnersCup = 0, uefaCup = 0;
};
inline void FinishCups(const Winners& w) {
    auto* fa = static_cast<CFACup*>(g_competitions[kCompFACup]);
    fa->state = CFACup::kFinished;
    fa->winner = int16_t(w.fa);
    fa->runnerUp = int16_t(w.faRunnerUp);
    fa->cupWinnersCupEntrant = int16_t(w.fa);
    auto* lc = static_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]);
    lc->state = CLeagueCup::kFinished;
    lc->winner = int16_t(w.leagueCup);
    lc->runnerUp = int16_t(w.leagueCupRunnerUp);
    auto* ec = static_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]);
    ec->state = CEuropeanCup::kFinished;
    ec->winner = int16_t(w.europeanCup);
    auto* cwc = static_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]);
    cwc->state = CCupWinnersCup::kFinished;
    cwc->winner = int16_t(w.cupWinnersCup);
    auto* uefa = static_cast<CUEFACup*>(g_competitions[kCompUEFACup]);
    uefa->state = CUEFACup::kFinished;
    uefa->winner = int16_t(w.uefaCup);
}
}  // namespace seasonfixture
