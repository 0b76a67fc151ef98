#pragma once
#include <cstdint>

#include "world/gameglobals.h"  // g_weekOfSeason, g_trainerLevel

// Interest of a loan: 12% of every repayment.
constexpr float kLoanInterestRate = 0.12f;

// What a club achieved in the season just finished, gathered from the
// competitions by the season end.
struct CSeasonRecord {
    uint32_t competition = 0xFFFF;  // the club's league, 0..3, or anything else
    uint32_t leaguePoints = 0;      // after the last round
    int champion = 0;
    int uefaPlace = 0;  // top division: one of the four UEFA Cup places
    int promoted = 0;   // First to Third Division: one of the promoted teams
    int objectiveMet = 0;
    struct Cup {
        int tookPart = 0;
        int winner = 0;
        int runnerUp = 0;
        uint32_t roundsReached = 0;
    };
    Cup cups[14];  // by competition id: 4, 5, 7, 8, 9, 10 and 11 pay
};

// The club's money for the season: league place and points, then the cups.
double CalcSeasonBonus(const CSeasonRecord& record);

