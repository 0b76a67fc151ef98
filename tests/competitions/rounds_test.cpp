/*
 * Checks how a division's fixture dates are cut into numbered weeks and how a season is set up
 * from a list of clubs. The first two tests read the calendars that the division constructors
 * build. The last two call SetUpSeason, first with sizes it takes or refuses, then on a division
 * that already holds a result. Weeks run from Sunday to Saturday and rounds count from 0, so round
 * 0 is named Week 1.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "competitions/divisions.h"
#include "competitions/fixtures.h"

// Round facts of the First Division's built-in season.
TEST(DivisionRounds, FirstDivisionWeeks) {
    CFirstDivision d;
    ASSERT_EQ(d.GetNumMatches(), 552);
    EXPECT_EQ(d.GetNumDates(), 552);
    EXPECT_EQ(d.GetNumRounds(), 40);
    CDate rd;
    // The date of a round is the Sunday after it: round 0 holds 9 August, and 39 weeks on from 10
    // August is 10 May. A round outside 0 to 39 gives the default date.
    EXPECT_TRUE(*d.GetRoundDate(&rd, 0) == CDate(10, 8, 1997));
    EXPECT_TRUE(*d.GetRoundDate(&rd, 39) == CDate(10, 5, 1998));
    EXPECT_TRUE(*d.GetRoundDate(&rd, 40) == CDate());
    EXPECT_TRUE(*d.GetRoundDate(&rd, -1) == CDate());

    // Dates outside the season are clamped to the first or last round. 3 May is 38 weeks after 10
    // August, where round 1 starts, so it falls in round 39.
    struct { CDate date; int round; } cases[] = {
        {CDate(9, 8, 1997), 0},  {CDate(10, 8, 1997), 1}, {CDate(15, 8, 1997), 1}, {CDate(16, 8, 1997), 1},
        {CDate(17, 8, 1997), 2}, {CDate(3, 5, 1998), 39},  {CDate(1, 1, 1990), 0},  {CDate(1, 1, 2000), 39},
    };
    for (auto& c : cases) EXPECT_EQ(d.GetRoundOfDate(c.date), c.round) << int(c.date.day) << "/" << int(c.date.month);

    char name[16];
    EXPECT_STREQ(d.GetRoundName(0, CDate(9, 8, 1997), name, sizeof name), "Week 1");
    EXPECT_STREQ(d.GetRoundName(0, CDate(10, 8, 1997), name, sizeof name), "Week 2");
    EXPECT_STREQ(d.GetRoundName(0, CDate(3, 5, 1998), name, sizeof name), "Week 40");
    // 11 August lies in round 1 too, but being inside a week is not enough to get a name.
    EXPECT_EQ(d.GetRoundName(0, CDate(11, 8, 1997), name, sizeof name), nullptr);
    EXPECT_EQ(d.GetRoundName(0, CDate(9, 8, 1997), name, 6), nullptr);   // "Week 1" needs 7 bytes

    // Four of the forty weeks hold no match.
    int empty = 0;
    for (int r = 0; r < 40; ++r) {
        d.GetRoundDate(&rd, r);
        bool any = false;
        for (int i = 0; i < 552; ++i) any |= d.GetRoundOfDate(*d.GetDate(i)) == r;
        empty += !any;
    }
    EXPECT_EQ(empty, 4);
    CDate first, last;
    EXPECT_TRUE(*d.GetFirstDate(&first) == CDate(9, 8, 1997));
    EXPECT_TRUE(*d.GetLastDate(&last) == CDate(3, 5, 1998));
    EXPECT_EQ(d.GetNumSnapshots(), 81);
}

TEST(DivisionRounds, OtherDivisionsCountTheirWeeks) {
    CGaldernLeague top;
    CSecondDivision second;
    CThirdDivision third;
    // 9 Aug 1997 .. 10 May 1998 (a Sunday: its own week), and .. 2 May 1998.
    EXPECT_EQ(top.GetNumRounds(), 41);
    EXPECT_EQ(second.GetNumRounds(), 39);
    EXPECT_EQ(third.GetNumRounds(), 39);
    EXPECT_EQ(top.GetNumSnapshots(), 72);
    EXPECT_EQ(second.GetNumSnapshots(), 58);
    EXPECT_EQ(third.GetNumSnapshots(), 63);
    EXPECT_EQ(top.GetNumMatches(), 380);
}

TEST(DivisionRounds, SetUpSeasonSizesAndRefuses) {
    // Each pair meets twice, so n clubs need n * (n - 1) matches: 24 * 23 = 552. A refused call
    // also empties the division that the constructor had filled.
    struct { int n; int matches; int ok; } cases[] = {{2, 2, 1}, {3, 6, 1}, {20, 380, 1}, {24, 552, 1}, {1, 0, 0}, {0, 0, 0}};
    static const int16_t ids[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (auto& c : cases) {
        CSecondDivision d;
        EXPECT_EQ(d.SetUpSeason(c.n, ids), c.ok) << c.n;
        EXPECT_EQ(d.GetNumMatches(), c.matches) << c.n;
        EXPECT_EQ(d.GetNumTeams(), c.ok ? c.n : 0) << c.n;
        EXPECT_EQ(d.HasFixtures(), c.ok) << c.n;
    }
    CSecondDivision d;
    EXPECT_EQ(d.SetUpSeason(24, nullptr), 0);
    EXPECT_EQ(d.GetNumTeams(), 0);
}

TEST(DivisionRounds, SetUpAgainKeepsMatchesAndRedrawsNumbers) {
    CSecondDivision d;
    d.matches.data[5].homeGoals = 4;
    d.matches.data[5].played = 1;
    const int16_t home = int16_t(d.matches.data[5].homeTeamId);
    // The ids are copied out first, so that SetUpSeason is not handed the list it is setting up.
    std::vector<int16_t> ids(d.teamIds.begin(), d.teamIds.end());
    ASSERT_EQ(d.SetUpSeason(24, ids.data()), 1);
    EXPECT_EQ(d.matches.data[5].homeGoals, 4);
    EXPECT_EQ(d.matches.data[5].played, 1);
    EXPECT_EQ(int16_t(d.matches.data[5].homeTeamId), home);
    for (int i = 0; i < 24; ++i) {
        EXPECT_GE(d.drawNumbers.data[i], 0);
        EXPECT_LE(d.drawNumbers.data[i], 10000);
        for (int j = 0; j < i; ++j) EXPECT_NE(d.drawNumbers.data[i], d.drawNumbers.data[j]);
    }
}
