/*
 * Checks the cup draw and the round-robin arithmetic without any game world: each test seeds the
 * generator, hands a plain array of club ids to the draw and reads the pairings back from the
 * match records. Records are often filled with marker values first, so that a field the draw
 * resets, or leaves alone after a refusal, shows up.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "competitions/draw.h"
#include "core/exception.h"
#include "platform/rand.h"

TEST(Draw, PairsEveryClubOnceWithHomeVenues) {
    for (int n : {2, 4, 8, 16, 64}) {
        for (uint32_t seed = 1; seed < 6; ++seed) {
            plat::SRand(seed);
            std::vector<int16_t> ids;
            for (int i = 0; i < n; ++i) ids.push_back(int16_t(100 + 7 * i));
            // n clubs need n / 2 records, and the caller owns them; the played marks set next must
            // all be cleared by the draw.
            std::vector<CMatch> m(size_t(n / 2));
            for (auto& x : m) x.played = 1;
            DrawSingleTies(uint16_t(n), ids.data(), m.data());
            std::set<int> seen;
            for (auto& x : m) {
                EXPECT_EQ(x.played, 0);
                EXPECT_EQ(x.venueTeamId, x.homeTeamId);
                seen.insert(x.homeTeamId);
                seen.insert(x.awayTeamId);
            }
            // n / 2 matches have exactly n places, so n distinct ids mean that no club was drawn
            // twice or left out.
            EXPECT_EQ(int(seen.size()), n);
            EXPECT_TRUE(std::set<int>(ids.begin(), ids.end()) == seen);
        }
    }
}

TEST(Draw, TwoClubsEitherSideAtHome) {
    const int16_t ids[2] = {5, 9};
    std::set<int> homes;
    // The seeds are fixed, so the result repeats; over 39 draws each of the two clubs must come
    // out at home at least once.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        plat::SRand(seed);
        CMatch m;
        DrawSingleTies(2, ids, &m);
        homes.insert(m.homeTeamId);
    }
    EXPECT_EQ(homes, (std::set<int>{5, 9}));
}

TEST(Draw, OddOrEmptyChangesNothing) {
    const int16_t ids[3] = {1, 2, 3};
    CMatch m[2];
    m[0].homeTeamId = 77;
    m[0].played = 1;
    DrawSingleTies(3, ids, m);
    DrawSingleTies(0, ids, m);
    CMatch second[2];
    DrawTwoLeggedTies(3, ids, m, second);
    EXPECT_EQ(m[0].homeTeamId, 77);
    EXPECT_EQ(m[0].played, 1);
    EXPECT_EQ(second[0].homeTeamId, 0);
}

TEST(Draw, RefusesListsItCouldNeverComplete) {
    const int16_t withZero[4] = {1, 0, 3, 4};
    const int16_t twice[4] = {1, 2, 2, 4};
    CMatch m[2];
    // The 55 must survive all three throws: a list is refused before the first record is written.
    m[0].homeTeamId = 55;
    EXPECT_THROW(DrawSingleTies(4, withZero, m), CGFXException);
    EXPECT_THROW(DrawSingleTies(4, twice, m), CGFXException);
    EXPECT_THROW(DrawSingleTies(4, nullptr, m), CGFXException);
    EXPECT_EQ(m[0].homeTeamId, 55);
    try {
        DrawSingleTies(4, twice, m);
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        EXPECT_STRNE(e.text, "");
    }
}

TEST(Draw, SecondLegsMirrorTheFirst) {
    plat::SRand(3);
    const int16_t ids[8] = {11, 12, 13, 14, 15, 16, 17, 18};
    CMatch first[4], second[4];
    // Marked as played so that the zero expected below has to come from the draw.
    for (auto& s : second) s.played = 1;
    DrawTwoLeggedTies(8, ids, first, second);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(second[k].homeTeamId, first[k].awayTeamId);
        EXPECT_EQ(second[k].awayTeamId, first[k].homeTeamId);
        EXPECT_EQ(second[k].venueTeamId, second[k].homeTeamId);
        EXPECT_EQ(second[k].played, 0);
    }
}

TEST(Draw, RoundRobinCounts) {
    // For 20 clubs: 20 / 2 = 10 a round, 20 * 19 / 2 = 190 pairs, 2 * 19 = 38 rounds, and 38 * 10
    // = 380 = 20 * 19.
    struct { int n, perRound, single, rounds; } cases[] = {{2, 1, 1, 2}, {20, 10, 190, 38}, {24, 12, 276, 46}, {4, 2, 6, 6}};
    for (auto& c : cases) {
        EXPECT_EQ(GetMatchesPerRound(c.n), c.perRound);
        EXPECT_EQ(GetSingleRoundRobinMatches(c.n), c.single);
        EXPECT_EQ(GetDoubleRoundRobinRounds(c.n), c.rounds);
        EXPECT_EQ(GetDoubleRoundRobinRounds(c.n) * GetMatchesPerRound(c.n), c.n * (c.n - 1));
    }
    // With fewer than two clubs there are no rounds; 2 * (n - 1) alone would give -2 for an empty
    // league.
    EXPECT_EQ(GetDoubleRoundRobinRounds(1), 0);
    EXPECT_EQ(GetDoubleRoundRobinRounds(0), 0);
}
