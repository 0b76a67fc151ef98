#pragma once
#include <cstdint>
#include <vector>

#include "frame/date.h"

// One match of a built-in season.
struct CFixture {
    int16_t home = 0;
    int16_t away = 0;
    CDate date;
    CFixture() = default;
    CFixture(int h, int a, const CDate& d) : home(int16_t(h)), away(int16_t(a)), date(d) {}
};

// What shapes a generated double round robin.
struct CSeasonPlan {
    int teamCount = 0;
    const int16_t* teamIds = nullptr;
    // The season's opening pairs (home, away), in the order of the first records.
    const int16_t (*openingPairs)[2] = nullptr;
    int openingCount = 0;
    // How many matches of the first round fall on the first date; the rest
    // of that round is played the day after.
    int openingOnFirstDay = 0;
    CDate firstDate;   // a Saturday
    CDate lastDate;    // the whole last round; a Saturday or a Sunday
    // Weeks (counted from the Sunday on or before the first date) without a match.
    std::vector<int> emptyWeeks;
    int distinctDates = 0;
};

// Builds the season in date order: every ordered pair once, no club twice on
// a date, the weekend rounds on Saturdays (some with a Sunday match), the
// others on Tuesdays (some with a Wednesday match). Throws CGFXException
// when the plan cannot be met.
std::vector<CFixture> BuildLeagueFixtures(const CSeasonPlan& plan);

struct CBuiltInSeason {
    int teamCount;
    const int16_t* teamIds;
    const CFixture* fixtures;
    int fixtureCount;
};
// Division 0..3; the lists are made on first use.
const CBuiltInSeason& GetBuiltInSeason(int division);

extern const int16_t g_galdernLeagueTeamIds[20];
extern const int16_t g_firstDivisionTeamIds[24];
extern const int16_t g_secondDivisionTeamIds[24];
extern const int16_t g_thirdDivisionTeamIds[24];
extern CFixture g_galdernLeagueFixtures[380];
extern CFixture g_firstDivisionFixtures[552];
extern CFixture g_secondDivisionFixtures[552];
extern CFixture g_thirdDivisionFixtures[552];
void InitGaldernLeagueFixtures();
void InitFirstDivisionFixtures();
void InitSecondDivisionFixtures();
void InitThirdDivisionFixtures();

// Days since a fixed origin, for date differences.

