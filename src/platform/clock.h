#pragma once
#include <cstdint>

namespace plat {

// Milliseconds since some fixed point, wrapping at 2^32 like the original
// millisecond timer. Compare two readings by unsigned subtraction.
uint32_t TimeGetTime();
// Replaces the clock (tests); nullptr restores the real monotonic clock.
using TimeSource = uint32_t (*)();
void SetTimeSource(TimeSource source);
// Added to the real clock's reading, so a test can start it just below the
// wrap. 0 by default.
void SetTimeOffset(uint32_t offset);

struct LocalTime {
    int year = 0;      // e.g. 1997
    int month = 0;     // 1..12
    int day = 0;       // 1..31
    int hour = 0;      // 0..23
    int minute = 0;    // 0..59
    int second = 0;    // 0..59 (60 on a leap second)
    int weekday = 0;   // 0 Sunday .. 6 Saturday
    int millisecond = 0;
};
LocalTime GetLocalTime();
// Converts seconds since 1970 (UTC) to local time.
LocalTime ToLocalTime(int64_t unixSeconds);
// DOS date: bits 9..15 year - 1980, 5..8 month, 0..4 day.
// DOS time: bits 11..15 hour, 5..10 minute, 0..4 second / 2.
// Years before 1980 give the date of 1 January 1980.
void ToDosDateTime(const LocalTime& t, uint16_t& dosDate, uint16_t& dosTime);

}  // namespace plat
