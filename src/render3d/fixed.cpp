// Trigonometric tables and the fixed-point helpers that do not inline.
#include "render3d/fixed.h"

#include <cmath>
#include <cstdlib>
#include <limits>

std::array<int32_t, 4096> g_cosTable;
std::array<int16_t, 8193> g_atanTable;

void BuildTrigTables() {
    for (int i = 4095; i >= 0; --i)
        g_cosTable[i] = int32_t(std::trunc(std::cos(i * 0.0015339807878856446) * 65536.0));
    for (int i = 0; i <= 8192; ++i)
        g_atanTable[i] = int16_t(std::trunc(std::atan(i * 8 / 65536.0) * 10430.37835047043));
}

namespace {
// The tables exist before any 3D, camera or match code can run.
struct TrigTablesAtStart {
    TrigTablesAtStart() { BuildTrigTables(); }
} g_trigTablesAtStart;
}

int32_t FixedAngle(int32_t x, int32_t y) {
    if (x == 0 && y == 0) return 0;
    const int64_t ax = std::llabs(int64_t(x)), ay = std::llabs(int64_t(y));
    int32_t angle;
    if (ax < ay)
        angle = 0x4000 - g_atanTable[DivTrunc32(ax * 65536, ay) >> 3];
    else
        angle = g_atanTable[DivTrunc32(ay * 65536, ax) >> 3];
    if (x < 0) angle = -0x8000 - angle;
    if (y < 0) angle = -angle;
    return angle;
}

