#include <gtest/gtest.h>

#include <algorithm>
#include "platform/rand.h"

TEST(Rand, FirstValuesAfterSeedOne) {
    plat::SRand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(plat::Rand(), e);
}

TEST(Rand, StaysInFifteenBits) {
    plat::SRand(0xdeadbeef);
    for (int i = 0; i < 100000; ++i) {
        int r = plat::Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST(RandomBelow, GoldenValuesAndBounds) {
    plat::SRand(1);  // rand() then gives 41, 18467, 6334, 26500, 19169
    const uint32_t want[] = {0, 56, 19, 80, 58};
    for (uint32_t w : want) EXPECT_EQ(RandomBelow(100), w);
    plat::SRand(1);
    EXPECT_EQ(RandomBelow(32768), 41u);  // the raw draw itself
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RandomBelow(0), 0u);
        EXPECT_EQ(RandomBelow(1), 0u);
        ASSERT_LT(RandomBelow(7), 7u);
        ASSERT_LT(RandomBelow(131072), 131072u);
        ASSERT_LT(RandomBelow(4000000000u), 4000000000u);
    }
    // Above 131072 the draws still reach the top of the range.
    plat::SRand(3);
    uint32_t top = 0;
    for (int i = 0; i < 1000; ++i) top = std::max(top, RandomBelow(1000000));
    EXPECT_GT(top, 990000u);
}

TEST(RandBelow, ScalesAsTheRulesDo) {
    plat::SRand(1);  // 41, 18467, 6334, 26500, 19169
    const int want[] = {0, 56, 19, 80, 58};
    for (int w : want) EXPECT_EQ(plat::RandBelow(100), w);
    // A size below 0 rounds toward zero, as n x rand() / 32768 does.
    plat::SRand(1);
    plat::Rand();
    EXPECT_EQ(plat::RandBelow(-10), -5);  // -10 x 18467 / 32768
    EXPECT_EQ(plat::RandBelow(0), 0);
}
