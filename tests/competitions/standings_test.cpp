/*
 * Checks how league and group tables count results and rank clubs, and how names compare. Each
 * table test builds a small world of clubs and matches, hands its arrays to a table object sized
 * for them, and then asks for an order, single figures or a comparison of two clubs. The ranking
 * rules run as parameterised cases, one per tie-break, while separate tests pin the return values
 * for unfilled tables, unlisted clubs and level pairs.
 */
#include <gtest/gtest.h>

#include "case_name.h"

#include "test_world.h"

#include <string>
#include <vector>

#include "competitions/standings.h"

namespace {
struct Club {
    int id;
    const char* name;
    int valueA;
};
struct Result {
    int home, away, hg, ag;
    int played = 1;
    int venue = 0;   // 0: the home club's ground
};

// Owns the arrays a table is filled from. The entries of ptrs point into matches, so resizing
// matches or copying the whole struct would leave pointers to the wrong storage.
struct League {
    std::vector<CMatch> matches;
    std::vector<CMatch*> ptrs;
    std::vector<int16_t> ids;
    std::vector<uint16_t> keys;

    // Resets the shared test world first, so a second League in the same test replaces the clubs
    // of the first.
    League(const std::vector<Club>& clubs, const std::vector<Result>& results, std::vector<uint16_t> k = {}) {
        testworld::Reset();
        for (const Club& c : clubs) {
            testworld::AddTeam(uint16_t(c.id), c.name, c.valueA);
            ids.push_back(int16_t(c.id));
        }
        // Without given keys every club gets 0, so the key array still has one entry per club.
        keys = k.empty() ? std::vector<uint16_t>(clubs.size(), 0) : k;
        matches.resize(results.size());
        for (size_t i = 0; i < results.size(); ++i) {
            CMatch& m = matches[i];
            m.homeTeamId = uint16_t(results[i].home);
            m.awayTeamId = uint16_t(results[i].away);
            m.homeGoals = uint8_t(results[i].hg);
            m.awayGoals = uint8_t(results[i].ag);
            m.played = results[i].played;
            m.venueTeamId = uint16_t(results[i].venue ? results[i].venue : results[i].home);
        }
        // Pointers are taken only once matches has its final size; growing it afterwards could
        // move the elements.
        for (CMatch& m : matches) ptrs.push_back(&m);
    }
    // A failed ASSERT here leaves only this function; the calling test carries on with its next
    // line.
    template <class T>
    void Fill(T& t) {
        ASSERT_EQ(t.SetData(ids.data(), keys.data(), ptrs.data()), 1);
    }
};

struct TableCase {
    const char* rule;
    std::vector<Club> clubs;
    std::vector<Result> results;
    std::vector<int> order;
};

// Each row leaves its clubs level on the earlier rules where the named one has to decide. In
// "goals scored", 1-0 and 3-2 both give three points and +1, so club 2 leads with 3 goals to 1. In
// the last row club 1 has +8 but 3 points, and club 2 has 5 points from a win and two draws.
const TableCase kLeagueCases[] = {
    {"points", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, {{1, 2, 0, 1}, {2, 3, 1, 1}, {3, 1, 2, 0}}, {3, 2, 1}},
    {"goal difference", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, {{1, 3, 1, 0}, {2, 3, 3, 0}}, {2, 1, 3}},
    {"goals scored", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}, {4, "D", 0}}, {{1, 3, 1, 0}, {2, 4, 3, 2}}, {2, 1, 4, 3}},
    {"file value A, lower first", {{1, "A", 9}, {2, "B", 3}, {3, "C", 5}}, {}, {2, 3, 1}},
    {"upper-cased name", {{1, "zeta", 1}, {2, "Alpha", 1}, {3, "MIKE", 1}}, {}, {2, 3, 1}},
    {"names equal but for case keep the list order", {{1, "Rovers", 1}, {2, "ROVERS", 1}, {3, "rovers", 1}}, {}, {1, 2, 3}},
    {"unplayed matches count nothing", {{1, "A", 0}, {2, "B", 0}}, {{2, 1, 5, 0, 0}, {1, 2, 1, 0}}, {1, 2}},
    {"points before goal difference", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}},
     {{1, 3, 9, 0}, {2, 1, 1, 0}, {3, 2, 0, 0}, {2, 3, 0, 0}}, {2, 1, 3}},
};

class LeagueOrderTest : public testing::TestWithParam<TableCase> {};
}  // namespace

TEST_P(LeagueOrderTest, Orders) {
    const TableCase& c = GetParam();
    League l(c.clubs, c.results);
    CLeagueTable t(uint16_t(c.clubs.size()), uint16_t(c.results.size()));
    l.Fill(t);
    std::vector<int16_t> out(c.clubs.size());
    ASSERT_EQ(t.GetOrder(out.data()), 1);
    std::vector<int> got(out.begin(), out.end());
    EXPECT_EQ(got, c.order) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(TieBreaks, LeagueOrderTest, testing::ValuesIn(kLeagueCases),
                         [](const auto& info) { return CaseName(info.param.rule); });

TEST(Standings, FiguresAndUnfilledCalculator) {
    League l({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}},
             {{1, 2, 2, 1}, {2, 1, 0, 0}, {3, 1, 4, 4}, {1, 3, 3, 0, 0}, {1, 3, 1, 2, 1, 9956}});
    CLeagueTable t(3, 5);
    int16_t out[3] = {0, 0, 0};
    // Before SetData an ordering fails with 0 and leaves the output array untouched, and the
    // figures read 0.
    EXPECT_EQ(t.GetOrder(out), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(t.GetPlayed(1), 0);
    EXPECT_EQ(t.GetWon(1), 0);
    l.Fill(t);
    EXPECT_EQ(t.GetOrder(nullptr), 0);
    // Club 1 wins 2-1, draws 0-0 and 4-4, and loses 1-2 at ground 9956. The 3-0 has played set to
    // 0 and adds nothing.
    EXPECT_EQ(t.GetPoints(1), 3 + 1 + 1 + 0);
    EXPECT_EQ(t.GetPlayed(1), 4);
    EXPECT_EQ(t.GetWon(1), 1);
    EXPECT_EQ(t.GetDrawn(1), 2);
    EXPECT_EQ(t.GetLost(1), 1);
    EXPECT_EQ(t.GetGoalsFor(1), 2 + 0 + 4 + 1);
    EXPECT_EQ(t.GetGoalsAgainst(1), 1 + 0 + 4 + 2);
    EXPECT_EQ(t.GetGoalDifference(1), 0);
    // Away goals: at the other club's ground, and as nominal home side elsewhere.
    EXPECT_EQ(t.GetAwayGoals(1), 0 + 4 + 1);
    // Club 3 scored 4 at home and 2 at ground 9956 as the nominal away side; neither counts as
    // away goals.
    EXPECT_EQ(t.GetAwayGoals(3), 0);
    EXPECT_EQ(t.GetGoalsScoredAgainst(1, 3), 4 + 1);
    EXPECT_EQ(t.GetGoalsConcededAgainst(1, 3), 4 + 2);
    EXPECT_EQ(t.GetPoints(77), 0);
    EXPECT_EQ(t.FindTeamIndex(3), 2);
    // An unlisted club gets index 0, the same as the first club, so 0 does not prove that a club
    // was found.
    EXPECT_EQ(t.FindTeamIndex(77), 0);
}

// An ordering counts every club in one pass; each figure after it is the one
// a club's own pass gives, for short and long lists, and a new fill drops it.
TEST(Standings, FiguresAreTheSameBeforeAndAfterAnOrdering) {
    for (int clubs : {4, 40}) {
        std::vector<Club> list;
        for (int i = 0; i < clubs; ++i) list.push_back({i == 0 ? 9956 : 100 + 7 * i, "X", i % 3});
        std::vector<Result> results;
        // Skips about a fifth of the pairings and leaves some unplayed. For i = 1, j = 3: 82 % 5
        // is 2, so the match is kept, ends 3-0, and counts as played because 4 % 7 is not 0.
        for (int i = 0; i < clubs; ++i)
            for (int j = 0; j < clubs; ++j)
                if (i != j && (i * 31 + j * 17) % 5 != 0)
                    results.push_back({list[size_t(i)].id, list[size_t(j)].id, (i + 2 * j) % 4, (3 * i + j) % 3,
                                       (i + j) % 7 != 0});
        results.push_back({list[1].id, list[1].id, 2, 1});  // names one club twice
        results.push_back({list[2].id, 555, 3, 0});          // against a club not listed
        League l(list, results);
        // A null entry in the match list must be passed over; the table's match capacity below
        // includes it.
        l.ptrs.push_back(nullptr);
        CLeagueTable t(uint16_t(clubs), uint16_t(l.ptrs.size()));
        l.Fill(t);
        std::vector<int> asked;
        for (const Club& c : list) asked.push_back(c.id);
        // 555 appears only as an opponent and 77 nowhere, so unlisted clubs are compared before
        // and after the ordering too.
        asked.push_back(555);
        asked.push_back(77);
        auto figures = [&](int id) {
            return std::vector<int>{t.GetPoints(id), t.GetPlayed(id),   t.GetWon(id),          t.GetDrawn(id),
                                    t.GetLost(id),   t.GetGoalsFor(id), t.GetGoalsAgainst(id)};
        };
        std::vector<std::vector<int>> before;
        // These must be read before GetOrder, or both sides of the comparison would come from the
        // ordering's single pass.
        for (int id : asked) before.push_back(figures(id));
        std::vector<int16_t> out(static_cast<size_t>(clubs));
        ASSERT_EQ(t.GetOrder(out.data()), 1);
        for (size_t k = 0; k < asked.size(); ++k) EXPECT_EQ(figures(asked[k]), before[k]) << clubs << " " << asked[k];
        EXPECT_EQ(before[1][0], t.GetPoints(list[1].id));
        EXPECT_EQ(before[1][1], t.GetPlayed(list[1].id));

        // Filled again with no match played: the counts start again.
        for (CMatch& m : l.matches) m.played = 0;
        l.Fill(t);
        ASSERT_EQ(t.GetOrder(out.data()), 1);
        for (int id : asked) EXPECT_EQ(t.GetPlayed(id), 0) << id;
    }
}

TEST(Standings, HeadToHead) {
    // Level on points; 2-1 at home, 0-1 away: head-to-head difference 0 each.
    League l({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, {{1, 2, 2, 1}, {2, 1, 1, 0}});
    CLeagueTable t(3, 2);
    l.Fill(t);
    EXPECT_EQ(t.CompareHeadToHead(1, 2), 0);
    EXPECT_EQ(t.ComparePoints(1, 2, -1, -1), 0);
    // Both clubs have 3 points; giving 4 for the first club turns the level answer into 1.
    EXPECT_EQ(t.ComparePoints(1, 2, 4, -1), 1);
    EXPECT_EQ(t.ComparePoints(1, 3, -1, -1), 1);
    // These two have not met, yet the answer is 2: club 1 has 3 points and club 3 none.
    EXPECT_EQ(t.CompareHeadToHead(3, 1), 2);

    // Head-to-head goals decide before the whole table's goal difference.
    League m({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, {{1, 2, 1, 0}, {2, 1, 1, 1}, {2, 3, 5, 0}, {3, 1, 1, 0}});
    CLeagueTable u(3, 4);
    m.Fill(u);
    ASSERT_EQ(u.GetPoints(1), u.GetPoints(2));
    EXPECT_EQ(u.CompareHeadToHead(1, 2), 1);
    // Both clubs have 4 points. Club 1 leads 2-1 over their two meetings, but over the whole table
    // it stands at 0 against club 2's +4, so this comparison answers 2 where the head-to-head one
    // answers 1.
    EXPECT_EQ(u.ComparePoints(1, 2, -1, -1), 2);
    EXPECT_NE(u.CompareTieBreak(2, 1, -1, -1), 0);
}

TEST(Standings, TieBreakAnswers) {
    League l({{1, "Bee", 2}, {2, "Ant", 2}}, {});
    CLeagueTable t(2, 0);
    l.Fill(t);
    // Value A is equal, so "Ant" goes ahead of "Bee". A non-zero answer puts the first club ahead;
    // 0 covers both behind and level, as the swapped and same-club calls show.
    EXPECT_EQ(t.CompareTieBreak(2, 1, -1, -1), -1);   // name sorts first
    EXPECT_EQ(t.CompareTieBreak(1, 2, -1, -1), 0);
    EXPECT_EQ(t.CompareTieBreak(1, 1, -1, -1), 0);
    EXPECT_EQ(t.CompareTieBreak(1, 2, 3, 1), 1);
    EXPECT_EQ(t.CompareTieBreak(1, 2, 1, 3), 0);
}

namespace {
// In the away goals row clubs 1 and 2 both win 2-1, club 2 away, so it leads 2 to 0 on away goals;
// club 3 likewise passes club 4 by 1 to 0.
const TableCase kGroupCases[] = {
    {"points", {{1, "A", 0}, {2, "B", 0}}, {{1, 2, 0, 1}}, {2, 1}},
    {"goal difference", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, {{1, 3, 1, 0}, {2, 3, 3, 0}}, {2, 1, 3}},
    {"goals", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}, {4, "D", 0}}, {{1, 3, 1, 0}, {2, 4, 3, 2}}, {2, 1, 4, 3}},
    // Same points, difference and goals; 2 scored its goals away from home.
    {"away goals", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}, {4, "D", 0}}, {{1, 3, 2, 1}, {4, 2, 1, 2}}, {2, 1, 3, 4}},
    // Nothing separates the clubs: the higher key (3, then 1, then 2) wins.
    {"key", {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, {}, {3, 1, 2}},
};
class GroupOrderTest : public testing::TestWithParam<TableCase> {};
}  // namespace

TEST_P(GroupOrderTest, Orders) {
    const TableCase& c = GetParam();
    // Club 1's key is above club 2's, so the rows expecting 2 before 1 cannot pass on the key
    // alone.
    std::vector<uint16_t> keys = {20, 10, 30, 5};
    keys.resize(c.clubs.size());
    League l(c.clubs, c.results, keys);
    CGroupTable t(uint16_t(c.clubs.size()), uint16_t(c.results.size()));
    l.Fill(t);
    std::vector<int16_t> out(c.clubs.size());
    ASSERT_EQ(t.GetOrder(out.data()), 1);
    std::vector<int> got(out.begin(), out.end());
    EXPECT_EQ(got, c.order) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Rules, GroupOrderTest, testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return CaseName(info.param.rule); });

TEST(GroupTable, MissingClubReadsTheFirstKey) {
    League l({{1, "A", 0}, {2, "B", 0}}, {}, {7, 3});
    CGroupTable t(2, 0);
    l.Fill(t);
    // Club 99 is not listed and falls back to index 0. The comparison is strict, so equal keys
    // give 0.
    EXPECT_EQ(t.IsBetter(99, 2), 1);   // key 7 (the first club's) above 3
    EXPECT_EQ(t.IsBetter(99, 1), 0);   // 7 against 7
}

TEST(Names, UpperCaseByteOrder) {
    EXPECT_EQ(CompareUpperNames("abc", "ABC"), 0);
    EXPECT_LT(CompareUpperNames("ab", "abc"), 0);
    // Bytes must compare as unsigned: as a negative signed char, 0xC9 would sort before "Z".
    EXPECT_LT(CompareUpperNames("Zeta", "\xe9lan"), 0);   // accented capitals sort above ASCII
    EXPECT_EQ(CompareUpperNames("\xe9", "\xc9"), 0);
    // 0xF7 stays as it is although its neighbours change case, and 0xFF maps to 0x9F rather than
    // down by 0x20 as 0xE9 does.
    EXPECT_EQ(UpperCaseByte(0xF7), 0xF7);
    EXPECT_EQ(UpperCaseByte(0xFF), 0x9F);
}
