// The season rollover of the four divisions: clubs moved by their places,
// fixtures handed on by position, dates moved a year keeping the weekday.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "competitions/divisions.h"
#include "competitions/season_rollover.h"
#include "test_world.h"

namespace {
// Every division's league played with the set-up order as the final table
// and the outcome fields filled from it.
void FinishSeason() {
    for (int k = 0; k < 4; ++k) {
        auto* d = static_cast<CDivision*>(g_competitions[k]);
        for (int i = 0; i < d->matches.count; ++i) {
            CMatch& m = d->matches.data[i];
            int h = -1, a = -1;
            for (int j = 0; j < d->teamIds.count; ++j) {
                if (d->teamIds.data[j] == m.homeTeamId) h = j;
                if (d->teamIds.data[j] == m.awayTeamId) a = j;
            }
            m.played = 1;
            m.homeGoals = uint8_t(h < a);
            m.awayGoals = uint8_t(a < h);
        }
    }
    auto* top = static_cast<CGaldernLeague*>(g_competitions[0]);
    auto* first = static_cast<CFirstDivision*>(g_competitions[1]);
    auto* second = static_cast<CLowerDivision*>(g_competitions[2]);
    auto* third = static_cast<CLowerDivision*>(g_competitions[3]);
    auto id = [](CDivision* d, int i) { return int16_t(d->teamIds.data[i]); };
    for (int i = 0; i < 3; ++i) top->relegated[i] = id(top, 19 - i);
    first->first = id(first, 0);
    first->second = id(first, 1);
    first->playoffWinner = id(first, 4);
    for (int i = 0; i < 3; ++i) first->relegated[i] = id(first, 21 + i);
    for (int i = 0; i < 3; ++i) second->promoted[i] = id(second, i);
    for (int i = 0; i < 4; ++i) second->relegated[i] = id(second, 20 + i);
    for (int i = 0; i < 4; ++i) third->promoted[i] = id(third, i);
}

std::vector<int> Teams(int k) {
    auto* d = static_cast<CDivision*>(g_competitions[k]);
    return std::vector<int>(d->teamIds.data, d->teamIds.data + d->teamIds.count);
}
}  // namespace

TEST(SeasonRollover, MovesClubsAndDatesIntoTheNextSeason) {
    testworld::Reset();
    testworld::AddBuiltInTeams();
    CreateCompetitions();
    FinishSeason();
    auto* top = static_cast<CGaldernLeague*>(g_competitions[0]);
    auto* first = static_cast<CFirstDivision*>(g_competitions[1]);
    const std::vector<int> oldTop = Teams(0), oldFirst = Teams(1), oldSecond = Teams(2), oldThird = Teams(3);

    // Too early: nothing changes.
    EXPECT_EQ(RollOverSeason(CDate(9, 5, 1998)), 0);
    EXPECT_EQ(Teams(0), oldTop);

    // Fixtures by position: the club in old place k takes over the matches of
    // the club that stood at index k of the old list.
    CIdList table;
    first->GetTableAfterRound(&table, first->GetNumRounds() - 1);
    const CMatch before = first->matches.data[0];
    int homeIndex = -1, awayIndex = -1;
    for (int i = 0; i < int(oldFirst.size()); ++i) {
        if (oldFirst[size_t(i)] == before.homeTeamId) homeIndex = i;
        if (oldFirst[size_t(i)] == before.awayTeamId) awayIndex = i;
    }

    // The European Cup's final on 20 May is the season's last date.
    EXPECT_EQ(RollOverSeason(CDate(17, 5, 1998)), 0);
    ASSERT_EQ(RollOverSeason(CDate(21, 5, 1998)), 1);
    const std::vector<int> newTop = Teams(0), newFirst = Teams(1), newSecond = Teams(2), newThird = Teams(3);
    ASSERT_EQ(newTop.size(), 20u);
    ASSERT_EQ(newFirst.size(), 24u);
    ASSERT_EQ(newSecond.size(), 24u);
    ASSERT_EQ(newThird.size(), 24u);
    std::set<int> all;
    for (const auto* v : {&newTop, &newFirst, &newSecond, &newThird}) all.insert(v->begin(), v->end());
    EXPECT_EQ(all.size(), 92u);
    // The First Division's 1st, 2nd and 5th (its play-off winner) went up, in
    // the places of the relegated 20th, 19th and 18th.
    const std::set<int> topSet(newTop.begin(), newTop.end());
    for (int i : {0, 1, 4}) EXPECT_TRUE(topSet.count(oldFirst[size_t(i)])) << i;
    for (int i : {17, 18, 19}) EXPECT_FALSE(topSet.count(oldTop[size_t(i)])) << i;
    const std::set<int> firstSet(newFirst.begin(), newFirst.end());
    for (int i : {17, 18, 19}) EXPECT_TRUE(firstSet.count(oldTop[size_t(i)]));
    for (int i : {0, 1, 2}) EXPECT_TRUE(firstSet.count(oldSecond[size_t(i)]));
    const std::set<int> thirdSet(newThird.begin(), newThird.end());
    for (int i : {20, 21, 22, 23}) EXPECT_TRUE(thirdSet.count(oldSecond[size_t(i)]));
    for (int i : {0, 1, 2, 3}) EXPECT_FALSE(thirdSet.count(oldThird[size_t(i)]));

    // The new member list is last season's table with the newcomers in the
    // leavers' places; match 0 now belongs to the clubs at those indexes.
    std::vector<int> expected(table.data, table.data + table.count);
    const int up[3] = {oldFirst[0], oldFirst[1], oldFirst[4]};
    for (int k = 0; k < 3; ++k)
        for (int& t : expected) {
            if (t == up[k]) t = oldTop[size_t(19 - k)];
            else if (t == oldFirst[size_t(21 + k)]) t = oldSecond[size_t(k)];
        }
    EXPECT_EQ(newFirst, expected);
    const CMatch& after = first->matches.data[0];
    EXPECT_EQ(after.played, 0);
    EXPECT_EQ(after.homeTeamId, newFirst[size_t(homeIndex)]);
    EXPECT_EQ(after.awayTeamId, newFirst[size_t(awayIndex)]);
    EXPECT_EQ(after.venueTeamId, after.homeTeamId);

    // Dates keep their weekday and move a year on: Saturday 9 August 1997
    // becomes 8 August 1998, Sunday 10 August 9 August.
    CDate d;
    EXPECT_TRUE(*top->GetFirstDate(&d) == CDate(8, 8, 1998));
    bool sunday = false;
    for (int i = 0; i < top->matchDates.count; ++i) sunday = sunday || top->matchDates.data[i] == CDate(9, 8, 1998);
    EXPECT_TRUE(sunday);
    for (int k = 0; k < 4; ++k) {
        auto* div = static_cast<CDivision*>(g_competitions[k]);
        for (int i = 0; i < div->matchDates.count; ++i) ASSERT_EQ(div->matchDates.data[i].year >= 1998, true);
    }
    // Every outcome is cleared.
    EXPECT_EQ(top->relegated[0], 0);
    EXPECT_EQ(first->first, 0);
    EXPECT_EQ(first->playoffsSetUp, 0);
    EXPECT_EQ(top->IsSeasonDecided(), 0);
    DestroyCompetitions();
    g_world.Clear();
}
