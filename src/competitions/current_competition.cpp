// The competition whose day is being processed: the day loop sets it, the
// screens and the game read it. Nothing else of the competitions touches it
// (each competition plays by its own id), and the build checks that.
#include "competitions/competition.h"

int32_t g_currentCompetitionId = 0;
CCompetition* g_currentCompetition = nullptr;

void SetCurrentCompetition(int id) {
    g_currentCompetitionId = id;
    g_currentCompetition = id >= 0 && id < kNumCompetitions ? g_competitions[id] : nullptr;
}

void ClearCurrentCompetition() { g_currentCompetition = nullptr; }
