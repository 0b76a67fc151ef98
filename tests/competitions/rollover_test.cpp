// The season rollover of the four divisions: clubs moved by their places,
// fixtures handed on by position, dates moved a year keeping the weekday.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/divisions.h"
#include "platform/rand.h"
#include "competitions/season_rollover.h"
#include "euro_test_util.h"
#include "season_fixture.h"
#include "test_world.h"

namespace {
void FinishSeason() { seasonfixture::FinishLeagues(); }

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

// The worked dates: each date keeps its weekday and moves to the same
// count of its weekday after the date moved before it.
TEST(SeasonRollover, DatesMoveAYearKeepingWeekdayAndOrder) {
    const struct {
        const char* what;
        std::vector<std::vector<CDate>> old;
        std::vector<std::vector<CDate>> expected;
    } cases[] = {
        {"a Saturday, the Sunday after and a Tuesday",
         {{CDate(9, 8, 1997), CDate(10, 8, 1997), CDate(12, 8, 1997), CDate(23, 8, 1997)}},
         {{CDate(8, 8, 1998), CDate(9, 8, 1998), CDate(11, 8, 1998), CDate(22, 8, 1998)}}},
        {"the same date in two competitions is one date",
         {{CDate(23, 8, 1997), CDate(9, 8, 1997)}, {CDate(9, 8, 1997), CDate(12, 8, 1997)}},
         {{CDate(22, 8, 1998), CDate(8, 8, 1998)}, {CDate(8, 8, 1998), CDate(11, 8, 1998)}}},
        {"a first date in the first week of its month",
         {{CDate(2, 8, 1997), CDate(9, 8, 1997)}},
         {{CDate(1, 8, 1998), CDate(8, 8, 1998)}}},
        {"across the turn of the year and a leap day",
         {{CDate(27, 12, 1999), CDate(3, 1, 2000), CDate(29, 2, 2000)}},
         {{CDate(25, 12, 2000), CDate(1, 1, 2001), CDate(27, 2, 2001)}}},
        {"a competition without dates", {{}, {CDate(20, 5, 1998)}}, {{}, {CDate(19, 5, 1999)}}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<CDate>> moved;
        ASSERT_TRUE(ShiftSeasonDates(c.old, moved)) << c.what;
        ASSERT_EQ(moved.size(), c.expected.size()) << c.what;
        for (size_t k = 0; k < moved.size(); ++k) {
            ASSERT_EQ(moved[k].size(), c.expected[k].size()) << c.what;
            for (size_t i = 0; i < moved[k].size(); ++i) {
                EXPECT_TRUE(moved[k][i] == c.expected[k][i])
                    << c.what << ": " << int(moved[k][i].day) << "/" << int(moved[k][i].month) << "/" << moved[k][i].year;
                EXPECT_EQ(moved[k][i].GetWeekday(), c.old[k][i].GetWeekday()) << c.what;
            }
        }
    }
}

// A date that is no date among the old ones (a damaged month, a zeroed
// date) would anchor the new season anywhere: nothing is moved on.
TEST(SeasonRollover, DatesThatAreNoDatesAreNotMovedOn) {
    const CDate bad[] = {CDate(9, 13, 1997), CDate(), CDate(0, 8, 1997), CDate(32, 8, 1997), CDate(29, 2, 1998)};
    for (const CDate& d : bad) {
        for (size_t at : {size_t(0), size_t(1), size_t(2)}) {
            std::vector<std::vector<CDate>> old = {{CDate(9, 8, 1997), CDate(10, 8, 1997), CDate(17, 5, 1998)}};
            old[0][at] = d;
            std::vector<std::vector<CDate>> moved;
            EXPECT_FALSE(ShiftSeasonDates(old, moved))
                << int(d.day) << "/" << int(d.month) << "/" << d.year << " at " << at;
        }
    }
}

// Each newcomer takes the index of the club whose place it takes; a place
// that was never decided (0) moves nobody.
TEST(SeasonRollover, PromotionSwapsByIndex) {
    std::vector<int16_t> t[4] = {{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15, 16}, {21, 22, 23, 24, 25, 26}, {31, 32, 33, 34, 35}};
    CSeasonMoves m;
    const int16_t topDown[3] = {5, 4, 3}, firstUp[3] = {11, 12, 0}, firstDown[3] = {16, 15, 14};
    const int16_t secondUp[3] = {21, 22, 23}, secondDown[4] = {26, 25, 24, 0}, thirdUp[4] = {31, 32, 33, 34};
    for (int k = 0; k < 3; ++k) {
        m.topRelegated[k] = topDown[k];
        m.firstPromoted[k] = firstUp[k];
        m.firstRelegated[k] = firstDown[k];
        m.secondPromoted[k] = secondUp[k];
    }
    for (int k = 0; k < 4; ++k) {
        m.secondRelegated[k] = secondDown[k];
        m.thirdPromoted[k] = thirdUp[k];
    }
    SwapPromotedAndRelegated(t, m);
    EXPECT_EQ(t[0], (std::vector<int16_t>{1, 2, 3, 12, 11}));          // the third pair has no promoted club
    EXPECT_EQ(t[1], (std::vector<int16_t>{5, 4, 13, 23, 22, 21}));
    EXPECT_EQ(t[2], (std::vector<int16_t>{16, 15, 14, 33, 32, 31}));
    EXPECT_EQ(t[3], (std::vector<int16_t>{26, 25, 24, 34, 35}));        // the fourth pair has no relegated club
}

namespace {
// A registry at the end of its first season, ready to roll over, in a world
// with the European clubs the cups choose from.
class RolloverCups : public testing::Test {
protected:
    void SetUp() override {
        bench = std::make_unique<eurotest::EuroBench>(7, 4);
        CreateCompetitions();
        seasonfixture::FinishLeagues();
        top = seasonfixture::Top();
    }
    void TearDown() override {
        DestroyCompetitions();
        bench.reset();
    }
    template <class T> T* Get(int id) { return static_cast<T*>(g_competitions[id]); }
    std::unique_ptr<eurotest::EuroBench> bench;
    CGaldernLeague* top = nullptr;
    const CDate kAfter{21, 5, 1998};
};
}  // namespace

// The Charity Shield is the champion against the F.A. Cup's winner, or the
// runner-up against the champion who won both.
TEST_F(RolloverCups, CharityShieldClubs) {
    const int champion = top->champion, runnerUp = top->runnerUp, other = seasonfixture::Club(top, 9);
    const struct {
        int faWinner, home, away;
    } cases[] = {{other, champion, other}, {champion, runnerUp, champion}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        seasonfixture::FinishCups({c.faWinner, runnerUp, 0, 0, 401, 408, 1});
        ASSERT_EQ(RollOverSeason(kAfter), 1);
        auto* shield = Get<COneMatchCup>(kCompCharityShield);
        ASSERT_NE(shield->match, nullptr);
        EXPECT_EQ(shield->match->homeTeamId, c.home);
        EXPECT_EQ(shield->match->awayTeamId, c.away);
        EXPECT_EQ(shield->match->venueTeamId, 9956);
        EXPECT_EQ(shield->match->played, 0);
        EXPECT_EQ(shield->winner, 0);
        CDate d;
        EXPECT_TRUE(*shield->GetFirstDate(&d) == CDate(2, 8, 1998));   // the Sunday of 3 August 1997
    }
}

// The Intercontinental Cup: the European champion at home against a club
// drawn from the fixed table, at the ground outside the database.
TEST_F(RolloverCups, IntercontinentalCupOpponents) {
    std::set<int> drawn;
    for (uint32_t k = 1; k <= 6; ++k) {
        const uint32_t seed = k * 0x9E3779B1u;
        TearDown();
        SetUp();
        seasonfixture::FinishCups({seasonfixture::Club(top, 9), 307, 0, 0, 401, 408, 1});
        plat::SRand(seed);
        const int expected = kIntercontinentalOpponents[size_t(plat::RandBelow(23))];
        plat::SRand(seed);
        ASSERT_EQ(RollOverSeason(kAfter), 1);
        auto* inter = Get<COneMatchCup>(kCompIntercontinentalCup);
        ASSERT_NE(inter->match, nullptr);
        EXPECT_EQ(inter->match->homeTeamId, 401);
        EXPECT_EQ(inter->match->awayTeamId, expected);
        EXPECT_EQ(inter->match->venueTeamId, 9902);
        EXPECT_EQ(inter->match->played, 0);
        drawn.insert(inter->match->awayTeamId);
    }
    EXPECT_GT(drawn.size(), 2u);
    // The Supercup: the two European winners, first leg at the Cup Winners' Cup winner's.
    auto* super = Get<CEuropeanSupercup>(kCompEuropeanSupercup);
    ASSERT_TRUE(super->HaveMatches());
    EXPECT_EQ(super->matches[0].homeTeamId, 408);
    EXPECT_EQ(super->matches[0].awayTeamId, 401);
    EXPECT_EQ(super->matches[1].homeTeamId, 401);
    EXPECT_EQ(super->matches[1].venueTeamId, 401);
}

// The European places go to the cups; a holder already in a bigger cup does
// not defend his own; the League Cup takes the European clubs in round 3.
TEST_F(RolloverCups, EuropeanEntrantsAndHolders) {
    const int champion = top->champion, runnerUp = top->runnerUp, cwcPlace = top->cupWinnersCup;
    const int uefa0 = top->uefaCup[0];
    // The Cup Winners' Cup's winner is the champion; the UEFA Cup's holds its place in the Cup Winners' Cup.
    seasonfixture::FinishCups({cwcPlace, 307, 0, 0, 401, champion, cwcPlace});
    ASSERT_EQ(RollOverSeason(kAfter), 1);
    auto* ec = Get<CEuropeanCup>(kCompEuropeanCup);
    auto* cwc = Get<CCupWinnersCup>(kCompCupWinnersCup);
    auto* uefa = Get<CUEFACup>(kCompUEFACup);
    EXPECT_EQ(ec->state, CEuropeanCup::kSetUp);
    EXPECT_EQ(ec->leagueChampion, champion);
    EXPECT_EQ(ec->leagueRunnerUp, runnerUp);
    EXPECT_EQ(ec->holder, 401);
    EXPECT_TRUE(ec->HasTeam(champion));
    EXPECT_TRUE(ec->HasTeam(401));
    EXPECT_EQ(cwc->englishEntrant, cwcPlace);
    EXPECT_EQ(cwc->holderCandidate, 0);   // the holder plays in the European Cup
    EXPECT_FALSE(cwc->HasTeam(champion));
    EXPECT_EQ(uefa->holder, 0);           // the holder plays in the Cup Winners' Cup
    EXPECT_EQ(uefa->englishEntrants.count, 4);
    EXPECT_TRUE(uefa->englishEntrants.Contains(uefa0));
    EXPECT_FALSE(uefa->HasTeam(champion));
    auto* lc = Get<CLeagueCup>(kCompLeagueCup);
    EXPECT_EQ(lc->state, CLeagueCup::kNotStarted);
    for (int club : {champion, runnerUp, cwcPlace, uefa0}) EXPECT_TRUE(lc->europeanEntrants.Contains(club)) << club;
    EXPECT_EQ(lc->europeanEntrants.count, 7);
    // Round 3 keeps its 32 places: 25 ties of round 2, 21 of round 1 with ten Third Division clubs.
    EXPECT_EQ(lc->thirdDivisionCount, 10);
    EXPECT_EQ(lc->roundTeams[0].count, 42);
    auto* fa = Get<CFACup>(kCompFACup);
    EXPECT_EQ(fa->state, CFACup::kNotStarted);
    EXPECT_EQ(fa->winner, 0);
    EXPECT_EQ(fa->cupWinnersCupEntrant, 0);
    EXPECT_EQ(fa->roundTeams[0].count, 80);
    EXPECT_EQ(fa->roundTeams[0].data[0], seasonfixture::Third()->teamIds.data[0]);
    // Every outcome of the season before is gone.
    EXPECT_EQ(ec->winner, 0);
    EXPECT_EQ(cwc->winner, 0);
    EXPECT_EQ(uefa->winner, 0);
    EXPECT_EQ(uefa->state, CUEFACup::kNotDrawn);
    EXPECT_EQ(cwc->state, CCupWinnersCup::kNotDrawn);
}

// A pass that stops part-way says why, and the season is not played on it.
TEST_F(RolloverCups, AFailedPassSaysWhy) {
    seasonfixture::FinishCups({307, 303, 0, 0, 401, 408, 1});
    Get<CFACup>(kCompFACup)->nonLeagueEntrants.Clear();
    std::string why;
    EXPECT_EQ(RollOverSeason(kAfter, &why), 0);
    EXPECT_EQ(why, "the F.A. Cup's rounds could not be made");
    why.clear();
    EXPECT_EQ(RollOverSeason(CDate(1, 5, 1998), &why), 0);
    EXPECT_EQ(why, "a competition has not finished its season");
}

// A damaged date in the finished season: the pass refuses before it changes
// anything, naming the date.
TEST_F(RolloverCups, ADateThatIsNoDateStopsThePassBeforeAnyChange) {
    seasonfixture::FinishCups({307, 303, 0, 0, 401, 408, 1});
    CDate* d = g_competitions[kCompLeagueCup]->GetDate(3);
    ASSERT_NE(d, nullptr);
    const CDate kept = *d;
    d->month = 13;
    const std::vector<int16_t> clubs(top->teamIds.data, top->teamIds.data + top->teamIds.count);
    std::string why;
    EXPECT_EQ(RollOverSeason(kAfter, &why), 0);
    char want[96];
    std::snprintf(want, sizeof want, "date 4 of the Coca-Cola Cup is %d/13/%d, not a date", kept.day, kept.year);
    EXPECT_EQ(why, want);
    EXPECT_EQ(std::vector<int16_t>(top->teamIds.data, top->teamIds.data + top->teamIds.count), clubs);
    EXPECT_NE(top->champion, 0) << "the season's outcome is still there";
    *d = kept;
    EXPECT_EQ(RollOverSeason(kAfter, &why), 1);
}
