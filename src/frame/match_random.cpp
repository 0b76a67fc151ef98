// The match engine's random generator.
#include "frame/match_random.h"

namespace {
uint32_t g_randomSeed = 0;
}

uint32_t SetMatchRandomSeed(uint32_t seed) {
    g_randomSeed = seed;
    return seed;
}

uint32_t GetMatchRandomSeed() { return g_randomSeed; }

int MatchRandom() {
    g_randomSeed = g_randomSeed * 214013u + 2531011u;
    return static_cast<int>((g_randomSeed >> 16) & 0x7fffu);
}
