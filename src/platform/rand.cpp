#include "platform/rand.h"

namespace {
thread_local CRandom15 t_rules;
}  // namespace

namespace plat {
void SRand(uint32_t seed) { t_rules.seed = seed; }
int Rand() { return t_rules.Next(); }
uint32_t RandState() { return t_rules.seed; }
void SetRandState(uint32_t state) { t_rules.seed = state; }
int RandBelow(int n) { return static_cast<int>(int64_t(n) * Rand() / 32768); }
}  // namespace plat

uint32_t RandomBelow(uint32_t n) { return static_cast<uint32_t>((uint64_t(n) * static_cast<uint32_t>(plat::Rand())) >> 15); }
