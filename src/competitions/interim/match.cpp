/*
 * Makes up match results from random draws and holds the globals that tell which match is running.
 * Play settles the score first, then fills the goal list to fit it, picks the best players and
 * marks the match as played. Flags left in g_pendingMatchFlags pass to the next match played that
 * has none of its own.
 */
#include "competitions/interim/match.h"

#include "competitions/competition.h"
#include "platform/rand.h"

uint32_t g_pendingMatchFlags = 0;
CMatch* g_currentMatch = nullptr;
int32_t g_gameLoaded = 0;

CMatch* CMatch::CopyFrom(const CMatch& other) {
    if (this != &other) *this = other;
    return this;
}

int CMatch::GetWinner() const {
    if (homeGoals > awayGoals) return 1;
    if (awayGoals > homeGoals) return 2;
    return 0;
}

void CMatch::SetUp(int32_t a, int32_t b, int32_t c, int32_t d) {
    setUpArgs[0] = a;
    setUpArgs[1] = b;
    setUpArgs[2] = c;
    setUpArgs[3] = d;
    attendancePercent = 50 + plat::Rand() % 51;
}

void CMatch::Play(int) {
    // Keeps a result that came with a loaded game. The first match that gets past this line clears
    // g_gameLoaded, and from then on even a match marked as played is drawn again.
    if (g_gameLoaded == 1 && played) return;
    g_gameLoaded = 0;
    if (!flags) flags = g_pendingMatchFlags;
    // Cleared even when the match had flags of its own, so the pending ones cannot reach a later
    // match.
    g_pendingMatchFlags = 0;
    CMatch* previous = g_currentMatch;
    g_currentMatch = this;
    auto side = [](int chance) {
        int g = 0;
        // Ten tries at the given percentage: 15 gives about 1.5 goals on average and 11 about 1.1,
        // with 10 the most possible.
        for (int i = 0; i < 10; ++i) g += (plat::Rand() % 100) < chance;
        return g;
    };
    homeGoals = uint8_t(side(15));
    awayGoals = uint8_t(side(11));
    goalList.Free();
    for (int i = 0; i < homeGoals + awayGoals; ++i) {
        CMatchGoal* g = goalList.AddSlot();
        bool home = i < homeGoals;
        g->teamId = home ? homeTeamId : awayTeamId;
        // Each club has a block of eleven player ids: club 4025 gives 25 * 11 + 1 to 11, so 276 to
        // 286. Club 25 shares that block because of the remainder.
        g->playerId = uint16_t((g->teamId % 4000) * 11 + plat::Rand() % 11 + 1);
        g->period = 1 + plat::Rand() % 2;
        g->minute = uint8_t(1 + plat::Rand() % 90);
        g->ownGoal = (plat::Rand() % 30) == 0;
    }
    bestHomePlayerId = uint16_t((homeTeamId % 4000) * 11 + plat::Rand() % 11 + 1);
    bestAwayPlayerId = uint16_t((awayTeamId % 4000) * 11 + plat::Rand() % 11 + 1);
    manOfTheMatchId = (plat::Rand() & 1) ? bestHomePlayerId : bestAwayPlayerId;
    played = 1;
    g_currentMatch = previous;
}
