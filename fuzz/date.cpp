// Dates come from data files and saved games as 4 bytes (day, month, year LE);
// whatever they hold, the date operations must stay defined.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    CDate d;
    d.day = static_cast<int8_t>(data[0]);
    d.month = static_cast<int8_t>(data[1]);
    d.year = static_cast<int16_t>(data[2] | (data[3] << 8));
    int32_t n;
    std::memcpy(&n, data + 4, 4);
    n %= 3000;  // stepping is linear in n; keep each run short

    CDate a = d;
    a.AddDays(n);
    a = d;
    a.AddMonths(n);
    a.AddYears(static_cast<int16_t>(n));
    a.NextDay();
    a.PrevDay();
    CDateSpan span;
    span.years = static_cast<int16_t>(n);
    span.months = static_cast<int8_t>(n >> 8);
    span.days = static_cast<int8_t>(n >> 16);
    a = d.AddSpan(span);
    a = d.SubtractSpan(span);
    (void)d.YearsSince(a);
    (void)d.IsBefore(a);
    (void)d.IsValid();
    (void)d.DaysInMonth();
    if (d.GetDayOfWeek() != d.GetWeekday()) __builtin_trap();
    char buf[16];
    d.FormatDayName(buf, sizeof buf);
    d.FormatMonthName(buf, sizeof buf);
    (void)d.GetMonthName();
    a.SetFromDayNumber(static_cast<uint32_t>(n) ^ (uint32_t(data[2]) << 24));
    return 0;
}
