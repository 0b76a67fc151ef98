/*
 * Pins the fixed-point maths to exact integers, so a change of one unit in rounding or table
 * layout fails. The cosine and arctangent tables are checked first, then the sine, cosine and
 * angle functions by the entries and directions they give, then products, quotients and wrapping.
 * The expected values include the tables' off-by-one results, which are part of the contract.
 */
#include <gtest/gtest.h>

#include <climits>

#include "render3d/fixed.h"

TEST(TrigTables, NotableEntries) {
    // A turn has 4096 entries, truncated toward zero: entry 1 is 65535.9 stored as 65535, and
    // entry 1025 is -100.5 stored as -100.
    const struct { int i, cos; } cosines[] = {{0, 65536}, {1, 65535}, {512, 46340}, {1023, 100}, {1024, 0},
                                              {1025, -100}, {2048, -65536}, {3072, 0}, {4095, 65535}};
    for (auto c : cosines) EXPECT_EQ(g_cosTable[c.i], c.cos) << c.i;
    const struct { int i, atan; } atans[] = {{0, 0}, {1, 1}, {4096, 4836}, {8191, 8191}, {8192, 8191}};
    for (auto a : atans) EXPECT_EQ(g_atanTable[a.i], a.atan) << a.i;
    // Rebuilding gives the same tables.
    const auto cosCopy = g_cosTable;
    const auto atanCopy = g_atanTable;
    BuildTrigTables();
    EXPECT_EQ(cosCopy, g_cosTable);
    EXPECT_EQ(atanCopy, g_atanTable);
}

TEST(FixedTrig, CosAndSinByTheTableRules) {
    // Angles have 65536 units a turn, so 16 share an entry, and cosine rounds to the nearest. Sine
    // reads the same table one entry off: at 0 it gives entry 1023, which is 100, not 0.
    const struct { int32_t angle, cos, sin; } cases[] = {
        {0, 65536, 100},       {0x4000, 0, 65535},  {0x8000, -65536, -100}, {0xC000, 0, -65535},
        {-0x4000, 0, -65535},  {0x2000, 46340, 46411},
        {7, 65536, 100},       // 7 still reads entry 0
        {8, 65535, 100},       // 8 reads entry 1
        {0x10000, 65536, 100}, // only the low 16 bits count
    };
    for (auto c : cases) {
        EXPECT_EQ(FixedCos(c.angle), c.cos) << std::hex << c.angle;
        EXPECT_EQ(FixedSin(c.angle), c.sin) << std::hex << c.angle;
    }
    // The masked sine index: entry 4095 at a quarter turn, not entry 0.
    EXPECT_EQ(SinIndex(0x4000), 4095);
    EXPECT_EQ(SinIndex(0x3FF8), 0);
}

TEST(FixedAngle, DirectionsAndDiagonals) {
    // Results are not folded into 16 signed bits: (-1, -1) gives 0x9FFF, while (0, -1) gives
    // -0x4000.
    const struct { int32_t x, y, angle; } cases[] = {
        {0, 0, 0},         {1, 0, 0},          {0, 1, 0x4000}, {-1, 0, -0x8000}, {0, -1, -0x4000},
        {1, 1, 0x1FFF},    {-1, -1, 0x9FFF},   {65536, 0, 0},  {3, 0, 0},
        {INT_MIN, 0, -0x8000}, {0, INT_MIN, -0x4000},
    };
    for (auto c : cases) EXPECT_EQ(FixedAngle(c.x, c.y), c.angle) << c.x << "," << c.y;
    // Every direction lands near its true angle.
    for (int a = 0; a < 0x10000; a += 0x123) {
        const int32_t got = FixedAngle(FixedCos(a) * 100, FixedSin(a) * 100);
        // The cast drops whole turns: -0x4000 against 0xC000 differs by -0x10000, which becomes 0.
        const int diff = int16_t(uint16_t(got - a));
        EXPECT_LE(std::abs(diff), 24) << a;
    }
}

TEST(FixedArithmetic, ProductsAndQuotients) {
    EXPECT_EQ(FixedMul(-1, 1), -1);  // floored, not truncated
    EXPECT_EQ(FixedMul(1, 1), 0);
    EXPECT_EQ(FixedMul(3 * kFixedOne, kFixedOne / 2), 3 * kFixedOne / 2);
    // The shifted product is 0x3FFFFFFF0000; its low 32 bits are -65536, so overflow wraps here,
    // whereas FixedDiv saturates.
    EXPECT_EQ(FixedMul(0x7FFFFFFF, 0x7FFFFFFF), Low32((int64_t(0x7FFFFFFF) * 0x7FFFFFFF) >> 16));
    EXPECT_EQ(FixedMulAdd(kFixedOne, 3, kFixedOne, 4), 7);
    EXPECT_EQ(FixedMulAdd(1, 1, 1, 1), 0);  // one shift after the sum
    EXPECT_EQ(FixedMul3(2 * kFixedOne, 3 * kFixedOne, kFixedOne / 4), 3 * kFixedOne / 2);
    EXPECT_EQ(FixedDiv(1, 2), 0x8000);
    EXPECT_EQ(FixedDiv(-1, 2), -0x8000);
    EXPECT_EQ(FixedDiv(-3, 2 * kFixedOne), -1);  // toward zero
    // Outside the contract: no trap.
    EXPECT_EQ(FixedDiv(5, 0), INT_MAX);
    EXPECT_EQ(FixedDiv(-5, 0), INT_MIN);
    EXPECT_EQ(FixedDiv(INT_MAX, 1), INT_MAX);
}

TEST(FixedArithmetic, WrappingHelpers) {
    EXPECT_EQ(WrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(WrapSub(INT_MIN, 1), INT_MAX);
    EXPECT_EQ(WrapMul(0x10000, 0x10000), 0);
    EXPECT_EQ(WrapNeg(INT_MIN), INT_MIN);
    EXPECT_EQ(Angle16(0xC000), -0x4000);
    EXPECT_EQ(Angle16(-0x4000), -0x4000);
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
    // 10 / 4 is 2.5 and gives 3, 9 / 4 is 2.25 and gives 2. A zero divisor or a quotient beyond 32
    // bits gives -1, as 100000 * 100000 / 4 does.
    const struct { int32_t a, b, c, want; } cases[] = {
        {5, 1, 2, 3},    {-5, 1, 2, -3},  {5, -1, 2, -3}, {-5, -1, -2, -3}, {7, 3, 2, 11},
        {10, 1, 4, 3},   {9, 1, 4, 2},    {1, 1, 0, -1},  {INT_MAX, 2, 1, -1}, {INT_MIN, 1, 1, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {100000, 100000, 4, -1}, {100000, 100000, 100000, 100000},
    };
    for (auto c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}
