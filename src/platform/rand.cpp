#include "platform/rand.h"

namespace plat {
constinit thread_local CRandom15 t_rulesRandom;

void SRand(uint32_t seed) { t_rulesRandom.seed = seed; }
uint32_t RandState() { return t_rulesRandom.seed; }
void SetRandState(uint32_t state) { t_rulesRandom.seed = state; }
}  // namespace plat
