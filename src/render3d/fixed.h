#pragma once
#include <array>
#include <cstdint>
#include <limits>

#include "frame/match_random.h"

// The 3D engine's numbers: signed 16.16 fixed point (0x10000 = 1.0), 16-bit
// angles (0x10000 a full turn, 0 along +x, 0x4000 along +y), the cosine and
// arctangent tables, and the match generator (frame/match_random.h).
//
// Products keep a 64-bit intermediate and shift once at the end. Anything
// that must wrap goes through the Wrap helpers (unsigned arithmetic), never
// through signed overflow.

using fixed_t = int32_t;
constexpr fixed_t kFixedOne = 0x10000;

inline int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t WrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
inline int32_t WrapMul(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }
inline int32_t WrapNeg(int32_t a) { return int32_t(0u - uint32_t(a)); }
// The low 32 bits of a wider result, as the engine keeps them.
inline int32_t Low32(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
// An angle given as any integer: its low 16 bits read as signed.
inline int16_t Angle16(int32_t a) { return int16_t(uint16_t(uint32_t(a))); }

// 4096 cosines in 16.16 (one step is 16 angle units) and 8193 arctangents in
// angle units. Built before main runs; BuildTrigTables may be called again.
extern std::array<int32_t, 4096> g_cosTable;
extern std::array<int16_t, 8193> g_atanTable;
void BuildTrigTables();

inline fixed_t FixedMul(fixed_t a, fixed_t b) { return Low32((int64_t(a) * b) >> 16); }
inline fixed_t FixedMulAdd(fixed_t a, fixed_t b, fixed_t c, fixed_t d) {
    return Low32((int64_t(a) * b + int64_t(c) * d) >> 16);
}
inline fixed_t FixedMul3(fixed_t a, fixed_t b, fixed_t c) { return FixedMul(FixedMul(a, b), c); }

// num / den truncated toward zero. Outside the callers' contract (den 0, a
// quotient beyond 32 bits) it saturates rather than trapping.
inline int32_t DivTrunc32(int64_t num, int64_t den) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (den == 0) return num >= 0 ? int32_t(kMax) : int32_t(kMin);
    if (num == std::numeric_limits<int64_t>::min() && den == -1) return int32_t(kMax);
    const int64_t q = num / den;
    if (q > kMax) return int32_t(kMax);
    if (q < kMin) return int32_t(kMin);
    return int32_t(q);
}
inline fixed_t FixedDiv(fixed_t a, fixed_t b) { return DivTrunc32(int64_t(a) * 65536, b); }

// The nearest table step for cos; one step below the nearest one of
// 0x4000 - a for sin, so sin(0) is 100, not 0.
inline int CosIndex(int32_t a) { return (uint16_t(uint32_t(a) + 8u)) >> 4; }
inline int SinIndex(int32_t a) { return (uint16_t(0x3FF8u - uint32_t(a))) >> 4; }
inline fixed_t FixedCos(int32_t a) { return g_cosTable[CosIndex(a)]; }
inline fixed_t FixedSin(int32_t a) { return g_cosTable[SinIndex(a)]; }

// Angle of the direction (x, y), between -0xC000 and +0xC000; (0, 0) gives 0.
int32_t FixedAngle(int32_t x, int32_t y);

// a x b / c exact, rounded half away from zero; -1 when c is 0 or the
// result does not fit in 32 bits.
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t p = int64_t(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const uint64_t up = p < 0 ? uint64_t(0) - uint64_t(p) : uint64_t(p);
    const uint64_t uc = c < 0 ? uint64_t(0) - uint64_t(int64_t(c)) : uint64_t(c);
    const uint64_t q = (up + uc / 2) / uc;
    if (negative ? q > uint64_t(1) << 31 : q > uint64_t(std::numeric_limits<int32_t>::max())) return -1;
    return negative ? int32_t(-int64_t(q)) : int32_t(q);
}
