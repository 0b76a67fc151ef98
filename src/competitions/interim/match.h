#pragma once
#include <cstdint>

#include "frame/dynarray.h"

// Stand-in for the match record: the fields and operations the competitions
// read or set, under the names the match engine gives them.
struct CMatchGoal {
    uint16_t playerId = 0;
    uint16_t teamId = 0;
    uint32_t period = 0;   // 5 = shoot-out
    uint8_t minute = 0;
    uint32_t ownGoal = 0;
};

class CMatch {
public:
    uint32_t flags = 0;
    int32_t setUpArgs[4] = {0, 0, 0, 0};
    int32_t substitutesNamed = 5;
    uint8_t otherLegHomeGoals = 255, otherLegAwayGoals = 255;
    uint16_t homeTeamId = 0, awayTeamId = 0;
    uint8_t homeGoals = 0, awayGoals = 0;
    int32_t played = 0;
    uint16_t venueTeamId = 0;
    int32_t extraTimeIfLevel = 0;
    int32_t needsWinner = 0;
    int32_t attendancePercent = 0;
    CDynArray<CMatchGoal> goalList;
    uint16_t manOfTheMatchId = 0;
    uint16_t bestHomePlayerId = 0, bestAwayPlayerId = 0;

    void GetGoal(CMatchGoal* out, int i) const { *out = goalList.data[i]; }
    int GetGoalCount() const { return goalList.count; }
    CMatch* CopyFrom(const CMatch& other);
    int GetWinner() const;   // 0 none, 1 home, 2 away
    void SetUp(int32_t a, int32_t b, int32_t c, int32_t d);
    // A quick statistical result.
    void Play(int addStatistics);
};

extern uint32_t g_pendingMatchFlags;
extern CMatch* g_currentMatch;
extern int32_t g_gameLoaded;
