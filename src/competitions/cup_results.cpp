// What the top division reads of the cups for its European places: the
// domestic cups' own results; the European cups count as settled with no
// winners while they are not in the game, and so does a cup the registry
// does not hold (a division tested alone).
#include "competitions/cup_results.h"

#include <utility>

#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/pending_competition.h"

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
    CCompetition* european = g_competitions[kCompEuropeanCup];
    CCompetition* cupWinners = g_competitions[kCompCupWinnersCup];
    const bool pending = (!european || dynamic_cast<CPendingCompetition*>(european)) &&
                         (!cupWinners || dynamic_cast<CPendingCompetition*>(cupWinners));
    r.europeanFinalsDone = pending;
    return r;
}
