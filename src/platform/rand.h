#pragma once
#include <cstdint>

// The game's 15-bit generator: seed = seed x 214013 + 2531011 (mod 2^32), and
// each draw is bits 16..30 of the new seed (0..32767). The game's rules draw
// from plat::Rand, whose state each thread keeps for itself starting from
// seed 1, so that threads never change each other's draws; the match engine
// keeps one of its own (frame/match_random.h).
class CRandom15 {
public:
    uint32_t seed = 1;

    int Next() {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>((seed >> 16) & 0x7fffu);
    }
};

namespace plat {
// The rules' state of this thread; inline draws, as the world's steps and the
// statistical matches draw millions a season.
extern constinit thread_local CRandom15 t_rulesRandom;

void SRand(uint32_t seed);
inline int Rand() { return t_rulesRandom.Next(); }  // 0..32767
uint32_t RandState();     // for tests and saving
void SetRandState(uint32_t state);
// A draw scaled as the rules scale rand(): n x rand() / 32768, rounded toward
// zero (0..n-1 for n > 0).
inline int RandBelow(int n) { return static_cast<int>(int64_t(n) * Rand() / 32768); }
}  // namespace plat

// The same draw for unsigned sizes: the 64-bit product gives the 32-bit
// form's draws up to 131072 and stays uniform above it.
inline uint32_t RandomBelow(uint32_t n) {
    return static_cast<uint32_t>((uint64_t(n) * static_cast<uint32_t>(plat::Rand())) >> 15);
}
