// What the top division reads of the cups for its European places: the
// domestic cups' results and the European finals'. A cup the registry does
// not hold (a division tested alone) counts as settled with no winner.
#include "competitions/cup_results.h"

#include <utility>

#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_european_cup.h"
#include "competitions/cup_winners.h"

namespace {
std::function<CCupResults()>& Source() {
    static std::function<CCupResults()> source;
    return source;
}
}  // namespace

void SetCupResultsSource(std::function<CCupResults()> source) { Source() = std::move(source); }

CCupResults GetCupResults() { return GetCupResults(g_currentDate); }

CCupResults GetCupResults(const CDate& date) {
    if (Source()) return Source()();
    // A cup the registry does not hold counts as settled with no winner.
    CCupResults r;
    r.faCupDone = r.leagueCupDone = true;
    // So does a cup whose rounds could not be made: it will never play.
    if (auto* fa = dynamic_cast<CFACup*>(g_competitions[kCompFACup]); fa && fa->Ties(0)) {
        const bool finalists = fa->winner && fa->runnerUp;
        r.faCupDone = fa->state == CFACup::kFinished && finalists && fa->cupWinnersCupEntrant;
        r.faCupCupWinnersCupEntrant = r.faCupDone ? fa->cupWinnersCupEntrant : 0;
        // With both finalists known the entrant comes within days; without
        // them after the last date it never will.
        if (!r.faCupDone && !finalists && fa->IsFinished(date)) r.faCupDone = true;
    }
    if (auto* lc = dynamic_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]); lc && lc->Ties(0)) {
        r.leagueCupDone = lc->state == CLeagueCup::kFinished && lc->winner && lc->runnerUp;
        r.leagueCupWinner = r.leagueCupDone ? lc->winner : 0;
        if (!r.leagueCupDone && lc->IsFinished(date)) r.leagueCupDone = true;
    }
    // The European finals: a cup whose season arrays could not be made will
    // never play one.
    r.europeanFinalsDone = true;
    if (auto* ec = dynamic_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]); ec && ec->roundMatches[0].count) {
        const bool done = ec->state == CEuropeanCup::kFinished;
        r.europeanCupWinner = done ? ec->winner : 0;
        r.europeanFinalsDone = done || ec->IsFinished(date);
    }
    if (auto* cwc = dynamic_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]); cwc && cwc->HaveRounds()) {
        const bool done = cwc->state == CCupWinnersCup::kFinished;
        r.cupWinnersCupWinner = done ? cwc->winner : 0;
        r.europeanFinalsDone = r.europeanFinalsDone && (done || cwc->IsFinished(date));
    }
    if (!r.europeanFinalsDone) r.europeanCupWinner = r.cupWinnersCupWinner = 0;
    return r;
}
