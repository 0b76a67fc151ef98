// The cups are not in the game yet: the registry holds plain competitions
// for them, which never play. Their results count as settled with no
// winners, so the top division fills every European place from its table.
#include "competitions/cup_results.h"

#include <utility>

namespace {
std::function<CCupResults()>& Source() {
    static std::function<CCupResults()> source;
    return source;
}
}  // namespace

void SetCupResultsSource(std::function<CCupResults()> source) { Source() = std::move(source); }

CCupResults GetCupResults() {
    if (Source()) return Source()();
    CCupResults r;
    r.faCupDone = true;
    r.leagueCupDone = true;
    r.europeanFinalsDone = true;
    return r;
}
