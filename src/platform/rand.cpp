#include "platform/rand.h"

namespace plat {
namespace {
thread_local uint32_t g_seed = 1;
}

void SRand(uint32_t seed) { g_seed = seed; }

int Rand() {
    g_seed = g_seed * 214013u + 2531011u;
    return static_cast<int>((g_seed >> 16) & 0x7fffu);
}

uint32_t RandState() { return g_seed; }
void SetRandState(uint32_t state) { g_seed = state; }
}
