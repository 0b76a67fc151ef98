/*
 * Proves that the built-in fixture lists of the four divisions are complete double round robins
 * and that they match a table of known facts. One parameterised test walks each list once,
 * collecting pairs, busy days and home and away counts in sets and maps, then compares the totals
 * with the table row. The last test feeds the generator small plans directly, one that works and
 * three it has to refuse.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <set>

#include "competitions/divisions.h"
#include "competitions/fixtures.h"
#include "core/exception.h"

namespace {
struct SeasonFacts {
    int division;
    int teams;
    int distinctDates;
    CDate first, last;
    std::vector<std::pair<int, int>> firstRecords;   // all on the first date
};

// Division 1 lists only eleven opening pairs because its twelfth match falls a day later; a
// separate test below covers that one.
const SeasonFacts kFacts[] = {
    {0, 20, 72, CDate(9, 8, 1997), CDate(10, 5, 1998), {{331, 311}, {301, 319}, {316, 312}, {302, 326}, {306, 309}}},
    {1, 24, 81, CDate(9, 8, 1997), CDate(3, 5, 1998),
     {{325, 341}, {332, 363}, {351, 338}, {323, 337}, {313, 333}, {334, 344}, {339, 328}, {336, 304}, {321, 329},
      {330, 353}, {343, 342}}},
    {2, 24, 58, CDate(9, 8, 1997), CDate(2, 5, 1998), {{345, 355}, {349, 359}, {352, 364}, {379, 366}}},
    {3, 24, 63, CDate(9, 8, 1997), CDate(2, 5, 1998), {{374, 384}, {375, 376}, {378, 380}, {383, 372}, {3311, 391}}},
};

class BuiltInSeasonTest : public testing::TestWithParam<SeasonFacts> {};
}  // namespace

TEST_P(BuiltInSeasonTest, MeetsEveryStatedFact) {
    const SeasonFacts& f = GetParam();
    const CBuiltInSeason& s = GetBuiltInSeason(f.division);
    const int n = f.teams;
    ASSERT_EQ(s.teamCount, n);
    // Each ordered pair meets once: 20 clubs give 20 * 19 = 380 fixtures, 24 give 24 * 23 = 552.
    // The loop below relies on this count.
    ASSERT_EQ(s.fixtureCount, n * (n - 1));

    std::set<int> teams(s.teamIds, s.teamIds + n);
    ASSERT_EQ(int(teams.size()), n);
    // The pairs are ordered, so {331, 311} and {311, 331} are two entries, one for each club's
    // home match.
    std::set<std::pair<int, int>> pairs;
    std::set<std::pair<int32_t, int>> busy;   // (day, club)
    std::set<int32_t> dates;
    std::map<int, int> home, away;
    for (int i = 0; i < s.fixtureCount; ++i) {
        const CFixture& x = s.fixtures[i];
        ASSERT_TRUE(teams.count(x.home) && teams.count(x.away)) << i;
        ASSERT_NE(x.home, x.away);
        EXPECT_TRUE(pairs.insert({x.home, x.away}).second) << "pair twice at " << i;
        const int32_t day = x.date.GetDayNumber();
        EXPECT_TRUE(busy.insert({day, x.home}).second) << "club twice on a date at " << i;
        EXPECT_TRUE(busy.insert({day, x.away}).second) << "club twice on a date at " << i;
        if (i) {
            // Equal days are allowed, since many matches share a date; only a step backwards
            // fails.
            EXPECT_LE(s.fixtures[i - 1].date.GetDayNumber(), day) << "not in date order at " << i;
        }
        dates.insert(day);
        ++home[x.home];
        ++away[x.away];
    }
    EXPECT_EQ(int(dates.size()), f.distinctDates);
    EXPECT_TRUE(s.fixtures[0].date == f.first);
    EXPECT_TRUE(s.fixtures[s.fixtureCount - 1].date == f.last);
    for (int t : teams) {
        // A club meets each of the n - 1 others once at home and once away.
        EXPECT_EQ(home[t], n - 1) << t;
        EXPECT_EQ(away[t], n - 1) << t;
    }
    for (size_t i = 0; i < f.firstRecords.size(); ++i) {
        EXPECT_EQ(s.fixtures[i].home, f.firstRecords[i].first) << i;
        EXPECT_EQ(s.fixtures[i].away, f.firstRecords[i].second) << i;
        EXPECT_TRUE(s.fixtures[i].date == f.first) << i;
    }
    // The whole last round is played on the last date.
    int onLast = 0;
    // Counts over the whole list instead of its tail; 20 clubs must give exactly 10 matches on the
    // last date.
    for (int i = 0; i < s.fixtureCount; ++i) onLast += s.fixtures[i].date == f.last;
    EXPECT_EQ(onLast, n / 2);
}

// The division number becomes the suffix of the test's name, so a failure reads Division0 to
// Division3.
INSTANTIATE_TEST_SUITE_P(Divisions, BuiltInSeasonTest, testing::ValuesIn(kFacts),
                         [](const auto& info) { return "Division" + std::to_string(info.param.division); });

TEST(BuiltInSeason, FirstDivisionOpensWithTwelveRecordsAcrossTheWeekend) {
    const CBuiltInSeason& s = GetBuiltInSeason(1);
    EXPECT_EQ(s.fixtures[11].home, 340);
    EXPECT_EQ(s.fixtures[11].away, 318);
    EXPECT_TRUE(s.fixtures[11].date == CDate(10, 8, 1997));
    // The thirteenth record may share the Sunday or come later, but may not fall back to the
    // Saturday.
    EXPECT_TRUE(s.fixtures[12].date.IsBefore(CDate(10, 8, 1997)) == 0);
}

TEST(FixtureGenerator, RefusesPlansItCannotMeet) {
    static const int16_t teams[4] = {1, 2, 3, 4};
    static const int16_t opening[][2] = {{1, 2}};
    CSeasonPlan p;
    p.teamCount = 4;
    p.teamIds = teams;
    p.openingPairs = opening;
    p.openingCount = 1;
    p.openingOnFirstDay = 2;
    p.firstDate = CDate(9, 8, 1997);
    p.lastDate = CDate(30, 8, 1997);
    p.distinctDates = 6;
    // Four clubs play 6 rounds of 2 matches, 12 in all, and six dates give each round its own.
    // This shows the plan is sound before it is spoiled.
    EXPECT_EQ(BuildLeagueFixtures(p).size(), 12u);
    p.distinctDates = 40;   // more dates than the rounds can spread over
    EXPECT_THROW(BuildLeagueFixtures(p), CGFXException);
    // Each spoiled value is put back before the next is tried, so that every throw has a single
    // cause.
    p.distinctDates = 6;
    // An odd number of clubs cannot all be paired in a round.
    p.teamCount = 3;
    EXPECT_THROW(BuildLeagueFixtures(p), CGFXException);
    p.teamCount = 4;
    p.firstDate = CDate(10, 8, 1997);   // a Sunday
    EXPECT_THROW(BuildLeagueFixtures(p), CGFXException);
}

