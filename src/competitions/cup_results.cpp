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

CCupResults GetCupResults() {
    if (Source()) return Source()();
    // A cup the registry does not hold counts as settled with no winner.
    CCupResults r;
    r.faCupDone = r.leagueCupDone = true;
    // So does a cup whose rounds could not be made: it will never play.
    if (auto* fa = dynamic_cast<CFACup*>(g_competitions[kCompFACup]); fa && fa->Ties(0)) {
        r.faCupDone = fa->state == CFACup::kFinished && fa->winner && fa->runnerUp && fa->cupWinnersCupEntrant;
        r.faCupCupWinnersCupEntrant = r.faCupDone ? fa->cupWinnersCupEntrant : 0;
    }
    if (auto* lc = dynamic_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]); lc && lc->Ties(0)) {
        r.leagueCupDone = lc->state == CLeagueCup::kFinished && lc->winner && lc->runnerUp;
        r.leagueCupWinner = r.leagueCupDone ? lc->winner : 0;
    }
    // The European finals: a cup whose season arrays could not be made will
    // never play one.
    r.europeanFinalsDone = true;
    if (auto* ec = dynamic_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]); ec && ec->roundMatches[0].count) {
        r.europeanFinalsDone = ec->state == CEuropeanCup::kFinished;
        r.europeanCupWinner = r.europeanFinalsDone ? ec->winner : 0;
    }
    if (auto* cwc = dynamic_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]); cwc && cwc->HaveRounds()) {
        const bool done = cwc->state == CCupWinnersCup::kFinished;
        r.cupWinnersCupWinner = done ? cwc->winner : 0;
        r.europeanFinalsDone = r.europeanFinalsDone && done;
    }
    if (!r.europeanFinalsDone) r.europeanCupWinner = r.cupWinnersCupWinner = 0;
    return r;
}
