/*
 * Holds each thread's seed for the rules' draws, and sets or reads it.
 */
#include "platform/rand.h"

namespace plat {
constinit thread_local uint32_t t_rulesSeed = 1;

void SRand(uint32_t seed) { t_rulesSeed = seed; }
uint32_t RandState() { return t_rulesSeed; }
void SetRandState(uint32_t state) { t_rulesSeed = state; }
}  // namespace plat
