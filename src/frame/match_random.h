#pragma once
#include <cstdint>

// The match engine's own generator, apart from the runtime one (plat::Rand):
// seed = seed x 214013 + 2531011 (mod 2^32), result bits 16..30 of the new
// seed (0..32767). Every draw of the match simulation and of the commentary
// goes through it; replays save and restore its seed, so it lives low enough
// for the sound code to reach. The seed is 0 until it is first set.
uint32_t SetMatchRandomSeed(uint32_t seed);  // returns the seed
uint32_t GetMatchRandomSeed();
int MatchRandom();
