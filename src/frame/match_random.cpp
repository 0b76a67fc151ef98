// The match engine's random generator.
#include "frame/match_random.h"

#include "platform/rand.h"

namespace {
CRandom15 g_match{0};
}

// Overwrites the generator's state, so the draws that follow continue from this seed.
uint32_t SetMatchRandomSeed(uint32_t seed) {
    g_match.seed = seed;
    return seed;
}

uint32_t GetMatchRandomSeed() { return g_match.seed; }

int MatchRandom() { return g_match.Next(); }
