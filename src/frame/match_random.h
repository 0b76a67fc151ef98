#pragma once
#include <cstdint>

// The match engine's own generator: the game's 15-bit generator (CRandom15,
// platform/rand.h) with a state apart from the rules' plat::Rand. Every draw
// of the match simulation and of the commentary goes through it; replays
// save and restore its seed, so it lives low enough for the sound code to
// reach. The seed is 0 until it is first set.
uint32_t SetMatchRandomSeed(uint32_t seed);  // returns the seed
uint32_t GetMatchRandomSeed();
int MatchRandom();
