/*
 * Checks the platform clock's tick counter across its 32-bit wrap, the packing of DOS dates and
 * times, and the fields of a local time. The time source and offset outlive a single test, so the
 * tests that change them put the real clock and a zero offset back.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"

namespace {
uint32_t g_fake = 0;
uint32_t Fake() { return g_fake; }
}  // namespace

TEST(Clock, TestHookReplacesTheClockAndDifferencesSurviveTheWrap) {
    plat::SetTimeSource(&Fake);
    g_fake = 0xFFFFFFF0u;
    uint32_t start = plat::TimeGetTime();
    // 0xFFFFFFF0 + 0x30 is 0x100000020, which 32 bits cut to 0x20; the unsigned subtraction below
    // still gives 0x30.
    g_fake += 0x30;   // wraps
    uint32_t now = plat::TimeGetTime();
    EXPECT_EQ(now, 0x20u);
    EXPECT_EQ(now - start, 0x30u);
    plat::SetTimeSource(nullptr);
    uint32_t a = plat::TimeGetTime();
    EXPECT_NE(a, 0x20u + 0);   // the real clock is back (practically never this value)
}

TEST(Clock, RealClockIsMonotonicAcrossItsWrap) {
    plat::SetTimeSource(nullptr);
    plat::SetTimeOffset(0);
    // Read with a zero offset, since the new offset is worked out from the raw value.
    uint32_t base = plat::TimeGetTime();
    // Put the real clock 20 ms before the wrap and watch it pass.
    plat::SetTimeOffset(0xFFFFFFFFu - base - 19);
    uint32_t before = plat::TimeGetTime();
    EXPECT_GE(before, 0xFFFFFFFFu - 40);
    uint32_t after = before;
    // Stops at the first reading below the start; the limit of 2000 sleeps makes a clock that
    // never wraps fail instead of hang.
    for (int i = 0; i < 2000 && after >= before; ++i) {
        struct timespec ts {0, 1000000};
        nanosleep(&ts, nullptr);
        after = plat::TimeGetTime();
    }
    EXPECT_LT(after, before);            // it wrapped
    EXPECT_LT(after - before, 2000u);    // and the unsigned difference is the time passed
    plat::SetTimeOffset(0);
}

TEST(Clock, DosDateAndTime) {
    // The date packs years since 1980, month and day, so 1997 becomes 17; the time stores seconds
    // halved, so 59 becomes 29. Dates before 1980 become 1 January 1980 at midnight, even when the
    // input says noon.
    struct Case { plat::LocalTime t; uint16_t date, time; } cases[] = {
        {{1997, 1, 1, 0, 0, 0, 3, 0}, static_cast<uint16_t>((17 << 9) | (1 << 5) | 1), 0},
        {{2024, 12, 31, 23, 59, 59, 2, 0}, static_cast<uint16_t>((44 << 9) | (12 << 5) | 31),
         static_cast<uint16_t>((23 << 11) | (59 << 5) | 29)},
        {{1970, 6, 1, 12, 0, 0, 1, 0}, static_cast<uint16_t>((1 << 5) | 1), 0},   // before 1980
    };
    for (const Case& c : cases) {
        uint16_t d, t;
        plat::ToDosDateTime(c.t, d, t);
        EXPECT_EQ(d, c.date);
        EXPECT_EQ(t, c.time);
    }
}

TEST(Clock, LocalTimeFields) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The expected day and hour hold only in UTC, hence the time zone set first. Weekdays count
    // from Sunday as 0.
    plat::LocalTime t = plat::ToLocalTime(852076800);   // 1 January 1997, a Wednesday
    EXPECT_EQ(t.year, 1997);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.weekday, 3);
    plat::LocalTime now = plat::GetLocalTime();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_LE(now.weekday, 6);
}
