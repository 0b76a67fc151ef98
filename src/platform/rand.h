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

    static constexpr uint32_t NextSeed(uint32_t s) { return s * 214013u + 2531011u; }
    static constexpr int DrawOf(uint32_t s) { return static_cast<int>((s >> 16) & 0x7fffu); }
    int Next() {
        seed = NextSeed(seed);
        return DrawOf(seed);
    }
};

namespace plat {
// The rules' seed of this thread; inline draws, as the world's steps and the
// statistical matches draw millions a season. A plain integer, not a
// CRandom15: the sanitizer's member-access check misreads a thread-local
// object reached from another file as null.
extern constinit thread_local uint32_t t_rulesSeed;

void SRand(uint32_t seed);
inline int Rand() {  // 0..32767
    t_rulesSeed = CRandom15::NextSeed(t_rulesSeed);
    return CRandom15::DrawOf(t_rulesSeed);
}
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
