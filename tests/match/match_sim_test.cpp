#include <gtest/gtest.h>

#include "frame/screen_seam.h"

#include <array>
#include <cmath>
#include <string>
#include <random>
#include <map>
#include <set>

#include "game/game_state.h"
#include "core/exception.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "match_test_world.h"
#include "platform/rand.h"

namespace {

class MatchDayTest : public ::testing::Test {
protected:
    CTestWorld world;
    std::mt19937 rng{11};
    CMatch m;

    void SetUp() override {
        ResetGameState();
        world.AddClub(1, 60, rng);
        world.AddClub(2, 60, rng);
        SetFixture(m, 1, 2);
        plat::SRand(99);
    }

    CMatchSquadPlayer& Squad(uint16_t club, int slot) {
        return world.players.at(world.clubs.at(club).squad[slot]).squad;
    }
};

TEST_F(MatchDayTest, LoadAdjustsSkillsAndEmptiesUnavailableSlots) {
    world.clubs[1].gate.humanManaged = true;
    Squad(1, 9).shooting = 35;
    Squad(1, 10).shooting = 30;
    Squad(2, 9).shooting = 35;
    Squad(1, 0).handling = 95;
    Squad(1, 2).tackling = 50;
    Squad(1, 5).tackling = 50;
    Squad(2, 4).status = 1;  // injured
    CMatchDay day;
    day.match = &m;
    day.LoadFromMatch();
    EXPECT_EQ(day.teams[0].players[9].shooting, 25);
    EXPECT_EQ(day.teams[0].players[10].shooting, 30);
    EXPECT_EQ(day.teams[1].players[9].shooting, 35);  // computer club
    EXPECT_EQ(day.teams[0].players[0].handling, 99);
    EXPECT_EQ(day.teams[0].players[2].tackling, 60);  // defender
    EXPECT_EQ(day.teams[0].players[5].tackling, 50);  // midfielder
    EXPECT_EQ(day.teams[0].players[0].positionName, "GOALKEEPER");
    EXPECT_EQ(day.teams[0].players[0].roleCode, 1);
    EXPECT_EQ(day.teams[0].managerName, "Test Manager");
    EXPECT_EQ(day.teams[1].managerName, "COMPUTER");
    const CMatchDayPlayer& empty = day.teams[1].players[4];
    EXPECT_EQ(empty.playerId, 0);
    EXPECT_EQ(empty.name, "NULL");
    EXPECT_EQ(empty.positionName, "NULL");
    EXPECT_EQ(empty.markingSlot, -1);
    EXPECT_EQ(empty.overall, 0);
    const int order[7] = {1, 2, 3, 5, 6, 7, 4};  // tactic bytes hold 1..7
    for (int i = 0; i < 7; ++i) EXPECT_EQ(day.teams[0].tacticSettings[i], order[i]);
    EXPECT_EQ(day.teams[0].atHome, 1);
    EXPECT_EQ(day.teams[1].atHome, 0);
    EXPECT_EQ(day.pitchLength, 105 << 16);
}

TEST_F(MatchDayTest, StoreCountsGoalsByPeriodAndSide) {
    CMatchDay day;
    day.match = &m;
    day.LoadFromMatch();
    const uint16_t awayPlayer = day.teams[1].players[6].playerId;
    const uint16_t homePlayer = day.teams[0].players[9].playerId;
    day.AddGoal(0, 10, 0, 1, homePlayer);  // minute 10
    day.AddGoal(1, 5, 0, 2, awayPlayer);   // minute 50
    day.AddGoal(2, 3, 1, 2, awayPlayer);   // away own goal in extra time: minute 93
    day.AddGoal(3, 15, 0, 1, homePlayer);  // minute 120
    day.AddGoal(4, 0, 0, 2, awayPlayer);   // shoot-out
    EXPECT_EQ(day.goals.data[2].minute, 93);
    EXPECT_EQ(day.goals.data[3].minute, 120);
    EXPECT_EQ(day.GetHomeGoals(), 3);
    EXPECT_EQ(day.GetAwayGoals(), 1);
    EXPECT_EQ(day.GetAwayShootoutGoals(), 1);
    EXPECT_EQ(day.GetHomeShootoutGoals(), 0);
    EXPECT_EQ(day.CountPlayerGoals(awayPlayer), 1);
    day.StoreResult();
    EXPECT_EQ(m.homeGoals, 3);
    EXPECT_EQ(m.awayGoals, 1);
    EXPECT_EQ(m.homeExtraTimeGoals, 2);
    EXPECT_EQ(m.awayExtraTimeGoals, 0);
    EXPECT_EQ(m.awayShootoutGoals, 1);
    EXPECT_EQ(m.homeShootoutGoals, 0);
    ASSERT_EQ(m.goalCount, 5);
    EXPECT_EQ(m.goals[2].period, 3u);
    EXPECT_EQ(m.goals[2].ownGoal, 1u);
    EXPECT_EQ(m.goals[4].period, 5u);
    EXPECT_EQ(m.homeStats.count, 11);
    EXPECT_EQ(m.homeStats.data[0].appearances, 1);

    // Load restores the goals and minutes.
    CMatchDay again;
    again.match = &m;
    again.LoadFromMatch();
    ASSERT_EQ(again.goals.count, 5);
    EXPECT_EQ(again.goals.data[2].minute, 93);
    EXPECT_EQ(again.goals.data[2].period, 2);
    EXPECT_EQ(again.GetHomeGoals(), 3);
}

TEST_F(MatchDayTest, CardsFollowTheirRules) {
    CMatchDay day;
    day.match = &m;
    day.LoadFromMatch();
    const uint16_t id = day.teams[0].players[3].playerId;
    day.BookPlayer(0, 3, 40);
    day.BookPlayer(0, 3, 20);  // earlier than the first: nothing
    EXPECT_EQ(day.teams[0].players[3].bookedTwice, 0);
    EXPECT_EQ(world.players[id].booked, 1);
    day.BookPlayer(0, 3, 70);
    EXPECT_EQ(day.teams[0].players[3].bookedTwice, 1);
    EXPECT_EQ(world.players[id].secondBookings, 1);
    day.SendOff(0, 3, 80);  // already off
    EXPECT_EQ(day.teams[0].players[3].sentOff, 0);
    day.BookPlayer(2, 3, 10);
    day.BookPlayer(0, 11, 10);
    day.SendOff(-1, 0, 10);
    day.SendOff(1, 1, 30);
    EXPECT_EQ(world.players[day.teams[1].players[1].playerId].sentOff, 1);
    day.BookPlayer(1, 1, 31);  // sent off already
    EXPECT_EQ(day.teams[1].players[1].booked, 0);

    day.BookPlayer(0, 5, 50);  // a single booking: he plays on

    // The cards survive a store and a load; a player sent off or booked
    // twice stays off for the rest of the match, although this world's
    // competition bans nobody, while his row and his cards stay on record.
    const uint16_t twice = id, off = day.teams[1].players[1].playerId;
    day.teams[0].players[3].stats.passesCompleted = 7;
    day.StoreResult();
    EXPECT_EQ(m.incidents.count, 4);
    CMatchDay again;
    again.match = &m;
    again.LoadFromMatch();
    EXPECT_FALSE(again.teams[0].players[3].Filled());
    EXPECT_FALSE(again.teams[1].players[1].Filled());
    EXPECT_TRUE(again.teams[0].players[5].Filled());
    EXPECT_EQ(again.teams[0].players[5].booked, 1);
    EXPECT_EQ(again.teams[0].players[5].bookedMinute, 50);
    again.StoreResult();
    EXPECT_EQ(m.incidents.count, 4);  // neither doubled nor lost
    ASSERT_NE(m.FindPlayerStats(twice), nullptr);
    EXPECT_EQ(m.FindPlayerStats(twice)->passesCompleted, 7);
    EXPECT_NE(m.FindPlayerStats(off), nullptr);
    again.LoadFromMatch();
    EXPECT_FALSE(again.teams[0].players[3].Filled());  // and at every later break
}

TEST_F(MatchDayTest, ChanceScorers) {
    CMatchDay day;
    day.match = &m;
    day.LoadFromMatch();
    day.teams[1].players[0] = CMatchDayPlayer{};  // no keeper: nothing is saved
    for (int k = 0; k < 50; ++k) day.TryScore(0, 0, 10);
    EXPECT_EQ(day.goals.count, 50);
    std::set<uint16_t> scorers;
    for (const CMatchDayGoal& g : day.goals) scorers.insert(g.playerId);
    EXPECT_EQ(scorers.count(day.teams[0].players[0].playerId), 0u);  // keepers never score

    // Sent-off and twice-booked players never score; with nobody left, no goal.
    day.goals.Free();
    for (int s = 1; s <= 10; ++s) day.teams[0].players[s].sentOff = s % 2;
    for (int s = 2; s <= 10; s += 2) day.teams[0].players[s].bookedTwice = s != 10;
    for (int k = 0; k < 50; ++k) day.TryScore(0, 1, 10);
    for (const CMatchDayGoal& g : day.goals) EXPECT_EQ(g.playerId, day.teams[0].players[10].playerId);
    EXPECT_EQ(day.goals.count, 50);
    day.teams[0].players[10].sentOff = 1;
    day.goals.Free();
    day.TryScore(0, 1, 10);
    EXPECT_EQ(day.goals.count, 0);
}

// The scorer draw runs over every filled slot's weight; the share of a player
// who may not score goes to the next one who may, in slot order, and a share
// with nobody after it is drawn again.
TEST_F(MatchDayTest, ASentOffScorersShareGoesToTheNextInSlotOrder) {
    // Roles of slots 1..10: weights 3 3 3 3 7 7 12 35 18 18 (109 in all).
    const int roles[11] = {1, 2, 3, 3, 4, 5, 6, 7, 9, 13, 16};
    struct Case {
        const char* what;
        int off;               // slot of the striker sent off
        int shares[11];        // each slot's share of the draws
    } cases[] = {
        {"striker in slot 8", 8, {0, 3, 3, 3, 3, 7, 7, 12, 0, 35 + 18, 18}},
        {"striker last", 10, {0, 3, 3, 3, 3, 7, 7, 12, 18, 18, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMatchDay day;
        day.match = &m;
        day.LoadFromMatch();
        day.teams[1].players[0] = CMatchDayPlayer{};  // nothing is saved
        std::vector<int> r(roles, roles + 11);
        if (c.off == 10) std::swap(r[8], r[10]);
        for (int s = 0; s < 11; ++s) day.teams[0].players[s].roleCode = r[size_t(s)];
        day.teams[0].players[c.off].sentOff = 1;
        const int kChances = 20000;
        for (int k = 0; k < kChances; ++k) day.TryScore(0, 0, 10);
        ASSERT_EQ(day.goals.count, kChances);
        std::map<uint16_t, int> goals;
        for (const CMatchDayGoal& g : day.goals) ++goals[g.playerId];
        int total = 0;
        for (int w : c.shares) total += w;
        for (int s = 0; s < 11; ++s) {
            const double p = double(c.shares[s]) / total;
            const double expected = kChances * p, sigma = std::sqrt(kChances * p * (1 - p));
            EXPECT_NEAR(goals[day.teams[0].players[s].playerId], expected, 5 * sigma + 1) << "slot " << s;
        }
    }
}

// The chances of a half follow from the two ratings alone: n = draw 8 +
// R - S - 1; a negative n gets a draw of R added; above a fresh bound of
// 1..3 it is replaced by a fresh draw of 1..3. Without keepers every chance
// is a goal, so the goals of each half count the chances.
TEST_F(MatchDayTest, ChancesOfAHalfFollowTheRatings) {
    // The probability of k chances (0..3) for ratings R against S, every draw uniform.
    auto expected = [](int r, int s) {
        std::array<double, 4> p{};
        for (int u8 = 0; u8 < 8; ++u8) {
            const int n0 = u8 + r - s - 1;
            for (int add = 0; add < (n0 < 0 ? r : 1); ++add) {
                const int n1 = n0 < 0 ? n0 + add : n0;
                const double w = 1.0 / 8 / (n0 < 0 ? r : 1);
                for (int c = 1; c <= 3; ++c) {
                    if (n1 > c) {
                        for (int fresh = 1; fresh <= 3; ++fresh) p[size_t(fresh)] += w / 9;
                    } else {
                        p[size_t(n1 < 0 ? 0 : n1)] += w / 3;
                    }
                }
            }
        }
        return p;
    };
    struct Case {
        int home, away;
    } cases[] = {{60, 60}, {66, 60}, {60, 64}, {40, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home) + " against " + std::to_string(c.away));
        for (uint16_t club : {1, 2}) {
            world.clubs[club].squad[0] = 0;  // no keepers: nothing is saved
            for (int s = 1; s < 11; ++s) Squad(club, s).overall = uint8_t(club == 1 ? c.home : c.away);
        }
        const int kMatches = 3000;
        std::array<int, 4> seen[2] = {};
        for (int k = 0; k < kMatches; ++k) {
            m.Play(1);
            int perHalf[2][2] = {};
            for (int g = 0; g < m.goalCount; ++g) ++perHalf[m.goals[g].teamId == 1 ? 0 : 1][m.goals[g].period - 1];
            for (int side = 0; side < 2; ++side)
                for (int half = 0; half < 2; ++half) {
                    ASSERT_LE(perHalf[side][half], 3);
                    ++seen[side][size_t(perHalf[side][half])];
                }
        }
        const std::array<double, 4> want[2] = {expected(c.home, c.away), expected(c.away, c.home)};
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 4; ++k) {
                const double n = 2.0 * kMatches, q = want[side][size_t(k)];
                EXPECT_NEAR(seen[side][size_t(k)], n * q, 5 * std::sqrt(n * q * (1 - q)) + 1)
                    << (side ? "away" : "home") << " with " << k << " chances";
            }
    }
}

// One seeded match, whole: the score, who scored when, and the cards. Any
// change of a weight, a bound or the order of the draws moves it.
TEST_F(MatchDayTest, OneSeededMatchWhole) {
    std::vector<std::string> cards;
    world.onAfterMatch = [&](const CMatch& played, uint16_t teamId) {
        if (teamId != 1) return;
        for (const CMatchIncident& inc : played.incidents)
            cards.push_back(std::to_string(inc.kind) + " " + std::to_string(inc.playerId) + "@" +
                            std::to_string(inc.minute));
    };
    plat::SRand(52);
    m.Play(1);
    EXPECT_EQ(m.homeGoals, 4);
    EXPECT_EQ(m.awayGoals, 3);
    std::vector<std::string> goals;
    for (int g = 0; g < m.goalCount; ++g)
        goals.push_back(std::to_string(m.goals[g].playerId) + "@" + std::to_string(m.goals[g].minute));
    // Home chances of a half come before the away side's.
    const std::vector<std::string> wantGoals = {"11@12", "10@45", "20@42", "9@87", "8@68", "20@89", "22@72"};
    EXPECT_EQ(goals, wantGoals);
    const std::vector<std::string> wantCards = {"2 13@80", "1 17@8", "1 19@27"};
    EXPECT_EQ(cards, wantCards);
    EXPECT_EQ(world.players.at(13).season.minutesPlayed, 80u);   // sent off
    EXPECT_EQ(world.players.at(17).season.minutesPlayed, 90u);   // booked, played on
    EXPECT_EQ(world.players.at(20).season.goals, 2u);

    // The scorers of many seeded chances, slot by slot: each weight shows.
    CMatchDay day;
    day.match = &m;
    day.LoadFromMatch();
    day.teams[1].players[0] = CMatchDayPlayer{};
    plat::SRand(7);
    for (int k = 0; k < 2000; ++k) day.TryScore(0, 0, 10);
    std::vector<int> bySlot(11);
    for (const CMatchDayGoal& g : day.goals)
        for (int s = 0; s < 11; ++s)
            if (day.teams[0].players[s].playerId == g.playerId) ++bySlot[size_t(s)];
    // Weights 0 3 3 3 7 12 10 12 35 18 18 of 121.
    const std::vector<int> want = {0, 47, 44, 50, 121, 189, 168, 189, 556, 306, 334};
    EXPECT_EQ(bySlot, want);
}

// The pitch and weather conditions by ground and month. Each test is a
// fresh draw d of 0..100, the first draws of the match, in this order: the
// winter test, then the venue's: dark months, high-venue grounds, low-venue
// grounds, each replacing the one before; a condition is 100 when d falls
// below its bound.
TEST_F(MatchDayTest, ConditionsByGroundAndMonth) {
    struct Case {
        uint16_t ground;
        int month;
        int winterBelow;                         // -1: no winter draw
        int darkBelow, highBelow, lowBelow;      // -1: no such draw
    } cases[] = {
        {3, 1, 5, 5, -1, 15},      // a winter ground, also a low-venue one
        {65, 12, 20, 5, 35, -1},   // one of the two harsh winter grounds, a high-venue one
        {107, 2, 20, 5, -1, 15},
        {58, 12, 5, 5, 35, -1},
        {48, 7, -1, -1, 15, -1},   // summer: no winter draw, the high-venue bound
        {3, 7, -1, -1, -1, 10},
        {200, 11, -1, 5, -1, -1},  // November is dark but not winter
        {200, 7, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ground " + std::to_string(c.ground) + " month " + std::to_string(c.month));
        world.month = c.month;
        for (uint16_t club : {uint16_t(2), c.ground})
            for (uint16_t& id : world.clubs[club].squad) id = 0;   // no players: short matches
        CMatch match;
        SetFixture(match, c.ground, 2);
        for (uint32_t k = 1; k <= 300; ++k) {
            const uint32_t seed = k * 2654435761u;  // spread: near seeds start with near draws
            CRandom15 g;
            g.seed = seed;
            auto test = [&](int below) { return int(int64_t(101) * g.Next() / 32768) < below ? 100 : 0; };
            const int winter = c.winterBelow < 0 ? 0 : test(c.winterBelow);
            int venue = 0;
            for (int below : {c.darkBelow, c.highBelow, c.lowBelow})
                if (below >= 0) venue = test(below);
            plat::SRand(seed);
            match.Play(1);
            ASSERT_EQ(match.winterCondition, winter) << "seed " << seed;
            ASSERT_EQ(match.venueCondition, venue) << "seed " << seed;
        }
    }
}

TEST_F(MatchDayTest, StretchCountsAndSentOffMinutes) {
    CMatchDay day;
    day.match = &m;
    day.LoadFromMatch();
    day.SendOff(1, 5, 30);
    day.SimulateStretch(45, 0, 0);
    day.SimulateStretch(45, 0, 0);
    EXPECT_EQ(day.teams[1].players[5].stats.minutesPlayed, 30);
    EXPECT_EQ(day.teams[1].players[5].stats.sentOffDirect, 1);
    EXPECT_EQ(day.teams[1].players[5].stats.dismissals, 1);
    EXPECT_EQ(day.teams[0].players[5].stats.minutesPlayed, 90);
    int actions = 0;
    for (const CMatchDayTeam& t : day.teams)
        for (const CMatchDayPlayer& e : t.players) {
            actions += e.stats.minutesOnBall;
            EXPECT_EQ(e.stats.reservedCounter, 0);
        }
    EXPECT_EQ(actions, 90);
    EXPECT_GE(day.teams[0].fouls, 2);
    EXPECT_LE(day.teams[0].fouls, 10);
    // Keepers' saves are the opponents' shots on target.
    int awayShots = 0;
    for (int s = 1; s <= 10; ++s) awayShots += day.teams[1].players[s].stats.shotsOnTarget;
    EXPECT_EQ(day.teams[0].players[0].stats.saves, awayShots);
}

TEST_F(MatchDayTest, AlreadyPlayedAfterALoadIsLeftAlone) {
    m.played = 1;
    m.homeGoals = 4;
    world.gameLoaded = true;
    m.Play(1);
    EXPECT_EQ(m.homeGoals, 4);
    EXPECT_TRUE(world.calls.empty());
    EXPECT_TRUE(world.gameLoaded);
}

TEST_F(MatchDayTest, FlagsAndPreparationOrder) {
    m.Play(1, 0x50);
    EXPECT_EQ(m.flags, 0x50u);
    EXPECT_EQ(g_currentMatch, &m);
    ASSERT_EQ(world.calls.size(), 4u);
    EXPECT_EQ(world.calls[0], "prepare 2");  // a computer away club first
    EXPECT_EQ(world.calls[2], "after 1");

    CMatch second;
    SetFixture(second, 1, 2);
    second.flags = 0x48;
    world.clubs[2].gate.humanManaged = true;
    world.calls.clear();
    second.Play(1, 0x50);
    EXPECT_EQ(second.flags, 0x48u);
    EXPECT_EQ(world.calls[0], "prepare 1");
}

TEST_F(MatchDayTest, MissingGroundFailsCleanly) {
    m.venueTeamId = 9956;
    EXPECT_THROW(m.Play(1, 4), CGFXException);
    EXPECT_EQ(m.played, 0);
    EXPECT_EQ(g_matchRunning, 0);
    EXPECT_EQ(g_currentMatchOptions, nullptr);
}

TEST_F(MatchDayTest, AClubWithoutPlayersStillFinishes) {
    world.clubs[2].squad[0] = 0;
    for (int s = 1; s < 11; ++s) Squad(2, s).status = 3;  // all barred
    for (uint16_t& id : world.clubs[2].squad) id = 0;
    m.needsWinner = 1;
    m.extraTimeIfLevel = 1;
    for (int k = 0; k < 30; ++k) {
        m.Play(1);
        EXPECT_NE(m.GetWinner(), 0);
        EXPECT_EQ(m.awayGoals, 0);
    }
}

TEST_F(MatchDayTest, KeepersAreCardedOnlyThroughTheirAggression) {
    Squad(1, 0).aggression = 0;
    Squad(2, 0).aggression = 0;
    for (int k = 0; k < 400; ++k) m.Play(1);
    for (uint16_t club : {1, 2}) {
        const CTestPlayer& keeper = world.players.at(world.clubs[club].squad[0]);
        EXPECT_EQ(keeper.booked + keeper.sentOff + keeper.secondBookings, 0);
    }
    int outfield = 0;
    for (const auto& [id, p] : world.players) outfield += p.booked;
    EXPECT_GT(outfield, 100);
}

TEST_F(MatchDayTest, DismissalsAndInjuriesReachTheWorld) {
    CMatchDay day;
    day.match = &m;
    day.LoadFromMatch();
    day.BookPlayer(1, 2, 10);
    day.BookPlayer(1, 2, 20);
    day.teams[1].players[2].stats.dismissals = 1;
    day.teams[1].players[7].stats.injured = 1;
    const uint16_t booked = day.teams[1].players[2].playerId, hurt = day.teams[1].players[7].playerId;
    day.ApplyDismissalsAndInjuries(1);
    EXPECT_EQ(world.players[booked].secondBookings, 2);  // once at the card, once here
    EXPECT_EQ(world.players[hurt].injuries, 1);
    // Off for the rest of the match: his slot is empty after the reload, so
    // a later stoppage tells the competition nothing more.
    EXPECT_FALSE(day.teams[1].players[2].Filled());
    ASSERT_NE(m.FindPlayerStats(booked), nullptr);
    EXPECT_EQ(m.FindPlayerStats(booked)->dismissals, 1);
    day.ApplyDismissalsAndInjuries(1);
    EXPECT_EQ(world.players[booked].secondBookings, 2);
}

TEST_F(MatchDayTest, BreakScreensOfAHumanClubInResultsMode) {
    std::vector<int> kinds;
    SetScreenRunner([&](int id, void*, int32_t& argument) {
        if (id == kScreenMatchReport) kinds.push_back(argument);
        argument = 0;
        return int(kScreenContinue);
    });
    world.interactive = true;
    world.clubs[1].gate.humanManaged = true;
    m.needsWinner = m.extraTimeIfLevel = 1;
    m.Play(1);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), 1);  // half time shows in results mode
    EXPECT_EQ(kinds.back(), 6);   // and the final report
    for (int k : kinds) EXPECT_TRUE(k == 1 || k == 6);
    // Two computer clubs never see a screen.
    kinds.clear();
    world.clubs[1].gate.humanManaged = false;
    m.Play(1);
    EXPECT_TRUE(kinds.empty());
    InstallSeams();
}

TEST_F(MatchDayTest, AHumanClubsMatchGoesThroughTheMatchScreen) {
    int matchScreens = 0;
    SetScreenRunner([&](int id, void*, int32_t&) {
        if (id != kScreenMatch) return int(kScreenContinue);
        // Play on once, then continue after the match.
        return ++matchScreens == 1 ? 0 : int(kScreenContinue);
    });
    CMatchOptions watch;
    watch.SetDefaults().mode = 4;
    world.managerOptions[2] = watch;
    world.clubs[2].gate.humanManaged = true;
    m.Play(1);
    EXPECT_EQ(matchScreens, 0);  // the game shows no screens
    world.interactive = true;
    m.Play(1);
    EXPECT_EQ(matchScreens, 2);
    EXPECT_EQ(m.played, 1);
    EXPECT_FALSE(m.homeStats.count);  // booked and emptied
    InstallSeams();
}

TEST(MatchRecordLife, CurrentMatchNeverOutlivesItsRecord) {
    {
        CMatch m;
        g_currentMatch = &m;
    }
    EXPECT_EQ(g_currentMatch, nullptr);
}

// Many fixtures between generated clubs, every kind of tie: the results hold
// together however the draws fall.
TEST(MatchSimulation, ThousandsOfFixturesKeepTheirInvariants) {
    CTestWorld world;
    std::mt19937 rng(2024);
    const int kClubs = 24;
    for (int c = 1; c <= kClubs; ++c) world.AddClub(uint16_t(c), 35 + (c * 37) % 55, rng);
    plat::SRand(4242);

    int matches = 0, shootouts = 0, extraTimes = 0, sendOffs = 0, totalGoals = 0, withMotm = 0;
    int64_t expectedAppearances = 0;
    std::map<uint16_t, int> minutes;
    std::uniform_int_distribution<int> club(1, kClubs), kind(0, 5), legGoals(0, 3);
    CMatch* checking = nullptr;
    world.onAfterMatch = [&](const CMatch& m, uint16_t teamId) {
        if (teamId != checking->homeTeamId) return;
        EXPECT_EQ(&m, checking);
        // A sent-off player's minutes end at his card.
        for (const CMatchIncident& inc : m.incidents) {
            const CMatchPlayerStats* row = m.FindPlayerStats(inc.playerId);
            ASSERT_NE(row, nullptr);
            if (inc.kind == 2) {
                EXPECT_EQ(row->minutesPlayed, inc.minute);
                ++sendOffs;
            }
            EXPECT_LE(row->bookings, 2);
        }
        for (const auto* list : {&m.homeStats, &m.awayStats})
            for (const CMatchPlayerStats& row : *list) {
                EXPECT_EQ(row.appearances, 1);
                EXPECT_LE(row.minutesPlayed, m.extraTimePlayed ? 120 : 90);
                EXPECT_EQ(row.reservedCounter, 0);
            }
        EXPECT_EQ(m.homeStats.count, 11);
        EXPECT_EQ(m.awayStats.count, 11);
    };

    for (int i = 0; i < 3000; ++i) {
        CMatch m;
        checking = &m;
        m.homeTeamId = uint16_t(club(rng));
        do m.awayTeamId = uint16_t(club(rng));
        while (m.awayTeamId == m.homeTeamId);
        m.venueTeamId = m.homeTeamId;
        switch (kind(rng)) {
        case 0: break;  // league match
        case 1: m.extraTimeIfLevel = m.needsWinner = 1; break;
        case 2: m.needsWinner = 1; break;  // straight to penalties
        case 3:
            m.extraTimeIfLevel = m.needsWinner = 1;
            m.otherLegHomeGoals = uint8_t(legGoals(rng));
            m.otherLegAwayGoals = uint8_t(legGoals(rng));
            break;
        case 4:
            m.extraTimeIfLevel = m.needsWinner = 1;
            m.awayGoalsAfterExtraTimeOnly = 1;
            m.otherLegHomeGoals = m.otherLegHomeGoalsAet = uint8_t(legGoals(rng));
            m.otherLegAwayGoals = m.otherLegAwayGoalsAet = uint8_t(legGoals(rng));
            break;
        default: m.extraTimeIfLevel = 1; break;  // extra time but may stay level
        }
        const bool extraTimeIfLevel = m.extraTimeIfLevel, needsWinner = m.needsWinner;
        m.SetUp(50, -1, -1, -1);
        m.Play(1);
        ++matches;
        const std::string where = "match " + std::to_string(i);

        EXPECT_EQ(m.played, 1) << where;
        EXPECT_EQ(m.incidents.count, 0) << where;
        EXPECT_EQ(m.homeStats.count + m.awayStats.count, 0) << where;
        EXPECT_EQ(m.extraTimeIfLevel, int(extraTimeIfLevel));
        if (m.extraTimePlayed) {
            EXPECT_TRUE(extraTimeIfLevel) << where;
        }
        if (needsWinner) {
            EXPECT_NE(m.GetWinner(), 0) << where;
        }
        if (m.shootoutHeld) {
            EXPECT_TRUE(needsWinner) << where;
            EXPECT_NE(m.homeShootoutGoals, m.awayShootoutGoals) << where;
            ++shootouts;
        }
        extraTimes += m.extraTimePlayed;
        withMotm += m.manOfTheMatchId != 0;

        // The goal list is the score.
        int home = 0, away = 0, homeEt = 0, awayEt = 0, homePens = 0, awayPens = 0;
        int perHalf[2][2] = {};
        for (int g = 0; g < m.goalCount; ++g) {
            const CMatchGoal& goal = m.goals[g];
            EXPECT_EQ(goal.ownGoal, 0u);
            const int side = goal.teamId == m.homeTeamId ? 0 : 1;
            EXPECT_TRUE(goal.teamId == m.homeTeamId || goal.teamId == m.awayTeamId);
            switch (goal.period) {
            case 1: EXPECT_TRUE(goal.minute >= 1 && goal.minute <= 45) << where; break;
            case 2: EXPECT_TRUE(goal.minute >= 46 && goal.minute <= 90) << where; break;
            case 3: EXPECT_TRUE(goal.minute >= 91 && goal.minute <= 105) << where; break;
            case 4: EXPECT_TRUE(goal.minute >= 106 && goal.minute <= 120) << where; break;
            case 5: EXPECT_EQ(goal.minute, 0) << where; break;
            default: ADD_FAILURE() << where << " period " << goal.period;
            }
            if (goal.period <= 2) ++perHalf[goal.period - 1][side];
            if (goal.period == 5) {
                ++(side ? awayPens : homePens);
            } else {
                ++(side ? away : home);
                if (goal.period >= 3) ++(side ? awayEt : homeEt);
                ++totalGoals;
            }
        }
        EXPECT_EQ(home, m.homeGoals) << where;
        EXPECT_EQ(away, m.awayGoals) << where;
        EXPECT_EQ(homeEt, m.homeExtraTimeGoals) << where;
        EXPECT_EQ(awayEt, m.awayExtraTimeGoals) << where;
        EXPECT_EQ(homePens, m.homeShootoutGoals) << where;
        EXPECT_EQ(awayPens, m.awayShootoutGoals) << where;
        for (auto& half : perHalf)
            for (int n : half) EXPECT_LE(n, 3) << where;  // at most three chances a half

        const int played = (m.extraTimeIfLevel && m.extraTimePlayed) ? 120 : 90;
        minutes[m.homeTeamId] += played;
        minutes[m.awayTeamId] += played;
        expectedAppearances += 22;
    }

    // Season blocks hold the sums of every match.
    int64_t appearances = 0, goals = 0, motm = 0;
    for (const auto& [id, p] : world.players) {
        appearances += p.season.appearances;
        goals += p.season.goals;
        motm += p.season.manOfTheMatch;
    }
    EXPECT_EQ(appearances, expectedAppearances);
    EXPECT_EQ(goals, totalGoals);
    EXPECT_EQ(motm, withMotm);
    for (const auto& [id, club] : world.clubs) EXPECT_EQ(club.minutesPlayed, minutes[id]);
    // Every kind of ending happened.
    EXPECT_GT(shootouts, 50);
    EXPECT_GT(extraTimes, 50);
    EXPECT_GT(sendOffs, 10);
    EXPECT_GT(totalGoals, matches);
    EXPECT_GT(world.disciplinaryCalls, 0);
}

TEST(MatchSimulation, FriendliesAddNoSeasonStatistics) {
    CTestWorld world;
    std::mt19937 rng(5);
    world.AddClub(1, 70, rng);
    world.AddClub(2, 50, rng);
    world.competitionId = 13;
    plat::SRand(77);
    int goals = 0;
    for (int i = 0; i < 200; ++i) {
        CMatch m;
        SetFixture(m, 1, 2);
        m.Play(0);
        goals += m.homeGoals + m.awayGoals;
        EXPECT_EQ(m.played, 1);
    }
    EXPECT_GT(goals, 0);
    for (const auto& [id, p] : world.players)
        for (int c = 0; c < CMatchPlayerStats::kCounterCount; ++c) EXPECT_EQ(p.season.Counter(c), 0);
    EXPECT_EQ(world.clubs[1].minutesPlayed, 0);
    EXPECT_EQ(world.disciplinaryCalls, 200 * 22);  // cards are still booked
    int points = 0;
    for (const auto& [id, p] : world.players) points += p.disciplinaryPoints;
    EXPECT_GT(points, 0);
}

TEST(MatchSimulation, SameSeedSameMatch) {
    auto play = [](uint32_t seed) {
        CTestWorld world;
        std::mt19937 rng(3);
        world.AddClub(1, 60, rng);
        world.AddClub(2, 60, rng);
        plat::SRand(seed);
        CMatch m;
        SetFixture(m, 1, 2);
        m.needsWinner = m.extraTimeIfLevel = 1;
        m.Play(1);
        std::vector<uint8_t> bytes;
        m.Encode(bytes);
        return bytes;
    };
    EXPECT_EQ(play(8), play(8));
}

}  // namespace
