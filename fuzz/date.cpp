// Dates come from data files and saved games as 4 bytes (day, month, year
// LE). Whatever they hold, the date operations stay defined; a date written
// back gives the bytes it was read from; and on a valid date a jump of n days
// is n single steps, which as many steps back undo.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/datafile.h"
#include "frame/date.h"
#include "fuzz_support.h"

using fuzz::Check;

namespace {

std::vector<uint8_t> Encode(const CDate& d) {
    CDataWriter w;
    Check(w.OpenMemory(), "a memory writer opens");
    d.Write(w);
    std::vector<uint8_t> out = w.Buffer();
    w.Close();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    CDataReader reader;
    if (!reader.OpenMemory(data, size)) return 0;
    CDate d;
    d.Read(reader);
    Check(reader.Position() == 4, "a date is four bytes");
    Check(Encode(d) == std::vector<uint8_t>(data, data + 4), "a date writes back the bytes it was read from");
    CDataReader again;
    const std::vector<uint8_t> bytes = Encode(d);
    again.OpenMemory(bytes.data(), bytes.size());
    CDate e;
    e.Read(again);
    Check(e == d && Encode(e) == bytes, "load, save, load, save gives the same bytes");

    int32_t n;
    std::memcpy(&n, data + 4, 4);
    n %= 3000;  // stepping is linear in n; keep each run short

    if (d.IsValid()) {
        // A jump is the same as single steps, and the steps back undo it.
        CDate jumped = d;
        jumped.AddDays(n);
        CDate stepped = d;
        for (int32_t i = 0; i < n; ++i) stepped.NextDay();
        for (int32_t i = 0; i > n; --i) stepped.PrevDay();
        Check(jumped == stepped, "a jump of n days is n single steps");
        if (jumped.IsValid()) {
            Check(jumped.GetDayOfWeek() == (d.GetDayOfWeek() + (n % 7 + 7)) % 7, "the weekday moves with the days");
        }
        CDate back = jumped;
        back.AddDays(-n);
        if (jumped.IsValid()) Check(back == d, "steps back undo the steps");
        CDate one = d;
        one.NextDay();
        one.PrevDay();
        Check(one == d, "a step back undoes a step");
        // A long jump through the day number and back.
        CDate far = d;
        far.AddDays(400 + n);
        if (far.IsValid()) {
            far.AddDays(-400 - n);
            Check(far == d, "a long jump back undoes a long jump");
        }
    }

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
    (void)d.DaysInMonth();
    Check(d.GetDayOfWeek() == d.GetWeekday(), "both weekday forms agree");
    char buf[16];
    d.FormatDayName(buf, sizeof buf);
    d.FormatMonthName(buf, sizeof buf);
    (void)d.GetMonthName();
    a.SetFromDayNumber(static_cast<uint32_t>(n) ^ (uint32_t(data[2]) << 24));
    return 0;
}
