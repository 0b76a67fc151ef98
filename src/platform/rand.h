#pragma once
#include <cstdint>

// The game's general generator: a 15-bit linear congruential rand(),
// seed*214013+2531011, output bits 16..30. Each thread has its own state,
// starting from seed 1, so that threads never change each other's draws.
namespace plat {
void SRand(uint32_t seed);
int Rand();               // 0..32767
uint32_t RandState();     // for tests and saving
void SetRandState(uint32_t state);
}
