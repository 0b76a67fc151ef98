#include <gtest/gtest.h>

#include "frame/match_random.h"
#include "platform/rand.h"

TEST(MatchRandom, FirstValuesAndRestoredSeed) {
    SetMatchRandomSeed(0);
    for (int want : {38, 7719, 21238, 2437, 8855}) EXPECT_EQ(MatchRandom(), want);
    // A replay puts the seed back and draws the same numbers again.
    const uint32_t saved = GetMatchRandomSeed();
    int first[50];
    for (int& r : first) {
        r = MatchRandom();
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 32767);
    }
    SetMatchRandomSeed(saved);
    for (int r : first) EXPECT_EQ(MatchRandom(), r);
    // The rules' generator keeps its own state.
    plat::SRand(1);
    SetMatchRandomSeed(0);
    MatchRandom();
    EXPECT_EQ(plat::Rand(), 41);
    EXPECT_EQ(MatchRandom(), 7719);
}

TEST(MatchRandom, SequenceAndSeedRestore) {
    EXPECT_EQ(SetMatchRandomSeed(1), 1u);
    const int want[] = {41, 18467, 6334, 26500, 19169};
    for (int w : want) EXPECT_EQ(MatchRandom(), w);
    // A replay restores the seed and draws the same numbers again.
    const uint32_t saved = GetMatchRandomSeed();
    int first[10];
    for (int& r : first) r = MatchRandom();
    SetMatchRandomSeed(saved);
    for (int r : first) EXPECT_EQ(MatchRandom(), r);
    // The engine's generator is separate from the rules' one.
    plat::SRand(1);
    SetMatchRandomSeed(0xffffffffu);
    MatchRandom();
    EXPECT_EQ(plat::Rand(), 41);
    EXPECT_EQ(GetMatchRandomSeed(), 0xffffffffu * 214013u + 2531011u);
}
