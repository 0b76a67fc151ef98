// The cups are not in the game yet: the registry holds plain competitions
// for them, which never play. Their results count as settled with no
// winners, so the top division fills every European place from its table.
#include "competitions/cup_results.h"

CCupResults GetCupResults() {
    CCupResults r;
    r.faCupDone = true;
    r.leagueCupDone = true;
    r.europeanFinalsDone = true;
    return r;
}
