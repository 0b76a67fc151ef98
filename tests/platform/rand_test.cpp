#include <gtest/gtest.h>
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
