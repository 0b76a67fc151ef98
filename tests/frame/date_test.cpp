/*
 * Pins the calendar arithmetic of CDate against fixed dates and against the calendar of
 * std::chrono. Two ways of moving are compared: by day numbers, where 1 January of year 1 is day
 * 1, and by steps that carry over month and year ends. The stepping methods change the date they
 * are called on and also return it, while AddSpan works on a copy. Dates that do not exist, such
 * as 31 February, can be held and even arise from month steps, so validity is a separate question.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "frame/date.h"

namespace {

::testing::AssertionResult Is(const CDate& d, int day, int month, int year) {
    if (d.day == day && d.month == month && d.year == year) return ::testing::AssertionSuccess();
    // Day and month are one byte wide and would print as characters without the casts.
    return ::testing::AssertionFailure() << "got " << int(d.day) << "/" << int(d.month) << "/" << d.year
                                         << ", want " << day << "/" << month << "/" << year;
}

// Number of 31 December of year y: 365 days a year plus one for each leap year so far. For 1996
// that is 728540 + 499 - 19 + 4 = 729024, which makes 1 January 1997 day 729025.
uint32_t YearEnd(uint32_t y) { return 365 * y + y / 4 - y / 100 + y / 400; }

}  // namespace

TEST(Date, LayoutAndStartDate) {
    EXPECT_EQ(sizeof(CDate), 4u);
    EXPECT_EQ(offsetof(CDate, year), 0u);
    EXPECT_EQ(offsetof(CDate, day), 2u);
    EXPECT_EQ(offsetof(CDate, month), 3u);
    EXPECT_TRUE(Is(g_currentDate, 1, 1, 1997));
    // Weekdays count from Monday as 0 to Sunday as 6.
    EXPECT_EQ(CDate(1, 1, 1997).GetDayOfWeek(), 2);  // Wednesday
    CDate empty;
    EXPECT_TRUE(Is(empty, 0, 0, 0));
    EXPECT_EQ(empty.IsValid(), 0);
}

TEST(Date, LeapYearsAndValidity) {
    struct Case { int y; bool leap; } leap[] = {
        {1996, true}, {1997, false}, {1900, false}, {2000, true}, {2100, false}, {2400, true}, {4, true}, {1, false}};
    for (auto c : leap) {
        EXPECT_EQ(CDate::IsLeapYear(c.y), c.leap) << c.y;
        // 29 February exists exactly in leap years; 1900 and 2100 divide by 100 but not by 400, so
        // they have none.
        EXPECT_EQ(CDate(29, 2, c.y).IsValid(), c.leap ? 1 : 0) << c.y;
        EXPECT_EQ(CDate(1, 2, c.y).DaysInMonth(), c.leap ? 29 : 28);
    }
    // A valid year runs from 1 to 32767, the most a signed 16-bit field holds; zero and negative
    // years can be stored but are not dates.
    struct V { CDate d; int valid; } valid[] = {
        {CDate(31, 12, 1997), 1}, {CDate(32, 12, 1997), 0}, {CDate(0, 5, 1997), 0}, {CDate(31, 4, 1997), 0},
        {CDate(1, 13, 1997), 0},  {CDate(1, 0, 1997), 0},   {CDate(1, 1, 0), 0},    {CDate(1, 1, -5), 0},
        {CDate(-1, 1, 1997), 0},  {CDate(1, 1, 1), 1},      {CDate(31, 12, 32767), 1}};
    for (auto& c : valid) EXPECT_EQ(c.d.IsValid(), c.valid) << int(c.d.day) << "/" << int(c.d.month) << "/" << c.d.year;
}

TEST(Date, StepsAcrossMonthsYearsAndLeapDays) {
    struct Case { CDate from; int32_t n; CDate want; } cases[] = {
        {CDate(28, 2, 1997), 1, CDate(1, 3, 1997)},   {CDate(28, 2, 2000), 1, CDate(29, 2, 2000)},
        {CDate(28, 2, 1900), 1, CDate(1, 3, 1900)},   {CDate(31, 12, 1997), 1, CDate(1, 1, 1998)},
        {CDate(1, 1, 1998), -1, CDate(31, 12, 1997)}, {CDate(1, 3, 2000), -1, CDate(29, 2, 2000)},
        {CDate(2, 3, 1997), -3, CDate(27, 2, 1997)},  {CDate(5, 5, 1997), 0, CDate(5, 5, 1997)},
        {CDate(1, 1, 1997), 365, CDate(1, 1, 1998)},  {CDate(1, 1, 1997), 10000, CDate(19, 5, 2024)},
        {CDate(19, 5, 2024), -10000, CDate(1, 1, 1997)},
        // An invalid day moves on to the first of the next month.
        {CDate(31, 2, 1997), 1, CDate(1, 3, 1997)},
    };
    for (auto& c : cases) {
        CDate d = c.from;
        CDate r = d.AddDays(c.n);
        EXPECT_TRUE(Is(d, c.want.day, c.want.month, c.want.year)) << c.n;
        EXPECT_TRUE(r.IsEqual(d));
    }
    CDate d(31, 12, 1999);
    EXPECT_TRUE(Is(d.NextDay(), 1, 1, 2000));
    // Starts from 1 January 2000, since the line before moved d.
    EXPECT_TRUE(Is(d.PrevDay(), 31, 12, 1999));
}

TEST(Date, MonthsYearsAndSpans) {
    // Only month and year move; the day is kept even where the new month is too short, as with 31
    // January plus one month. Fourteen months from November count 11 + 14 = 25, which is January
    // two years on.
    struct Case { CDate from; int32_t n; CDate want; } cases[] = {
        {CDate(31, 1, 1997), 1, CDate(31, 2, 1997)},    {CDate(15, 1, 1998), -2, CDate(15, 11, 1997)},
        {CDate(15, 11, 1997), 14, CDate(15, 1, 1999)},  {CDate(15, 12, 1997), 1, CDate(15, 1, 1998)},
        {CDate(15, 1, 1998), -12, CDate(15, 1, 1997)},  {CDate(15, 1, 1998), -13, CDate(15, 12, 1996)},
        {CDate(15, 6, 1997), 0, CDate(15, 6, 1997)},
        // Steps too big for an 8-bit month still land right.
        {CDate(1, 6, 1997), 1200, CDate(1, 6, 2097)},   {CDate(1, 6, 1997), -1200, CDate(1, 6, 1897)},
    };
    for (auto& c : cases) {
        CDate d = c.from;
        d.AddMonths(c.n);
        EXPECT_TRUE(Is(d, c.want.day, c.want.month, c.want.year)) << c.n;
    }
    CDate shorty(31, 1, 1997);
    EXPECT_EQ(shorty.AddMonths(1).IsValid(), 0);
    EXPECT_TRUE(Is(CDate(29, 2, 2000).AddYears(-4), 29, 2, 1996));

    CDateSpan span;
    span.years = 1;
    span.months = 2;
    span.days = 3;
    const CDate base(30, 11, 1997);
    CDate later = base.AddSpan(span);
    EXPECT_TRUE(Is(base, 30, 11, 1997));  // unchanged
    EXPECT_TRUE(Is(later, 2, 2, 1999));   // 30 Jan 1999 + 3 days
    // Years, then months, then days: not an exact inverse across month ends.
    EXPECT_TRUE(Is(later.SubtractSpan(span), 29, 11, 1997));  // 2 Dec 1997 - 3 days
    CDateSpan neg = span.Negate();
    EXPECT_EQ(neg.years, -1);
    EXPECT_EQ(neg.months, -2);
    EXPECT_EQ(neg.days, -3);
}

TEST(Date, ComparisonsAndAges) {
    // Counts completed years: 1997 - 1970 is 27, less one while the day and month of the earlier
    // date have not come round.
    EXPECT_EQ(CDate(10, 6, 1997).YearsSince(CDate(11, 6, 1970)), 26);
    EXPECT_EQ(CDate(10, 6, 1997).YearsSince(CDate(10, 6, 1970)), 27);
    EXPECT_EQ(CDate(10, 5, 1997).YearsSince(CDate(10, 6, 1970)), 26);
    EXPECT_EQ(CDate(31, 12, 1997).IsBefore(CDate(1, 1, 1998)), 1);
    EXPECT_EQ(CDate(1, 1, 1998).IsBefore(CDate(31, 12, 1997)), 0);
    EXPECT_EQ(CDate(1, 1, 1998).IsBefore(CDate(1, 1, 1998)), 0);
    EXPECT_EQ(CDate::IsEarlier(CDate(31, 12, 1997), CDate(1, 1, 1998)), 1);
    EXPECT_EQ(CDate::IsEarlier(CDate(1, 1, 1998), CDate(31, 12, 1997)), 0);
    // The month outweighs the day: 1 February is not before 2 January.
    EXPECT_EQ(CDate(1, 2, 1998).IsBefore(CDate(2, 1, 1998)), 0);
    EXPECT_EQ(CDate(1, 1, 1998).IsEqual(CDate(1, 1, 1998)), 1);
    EXPECT_EQ(CDate(1, 1, 1998).IsEqual(CDate(2, 1, 1998)), 0);
    // Signed comparison: the empty date and negative years come first.
    EXPECT_EQ(CDate().IsBefore(CDate(1, 1, 1)), 1);
    EXPECT_EQ(CDate(1, 1, -1).IsBefore(CDate()), 1);
    EXPECT_TRUE(CDate(1, 1, 1997) < CDate(2, 1, 1997));
    EXPECT_TRUE(CDate(1, 1, 1997) == CDate(1, 1, 1997));
}

TEST(Date, WeekdaysAndNames) {
    // 1 January 1997 is a Wednesday; step a fortnight and check both formulas.
    CDate d(1, 1, 1997);
    const char* names[] = {"Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday"};
    for (int i = 0; i < 14; ++i, d.NextDay()) {
        EXPECT_EQ(d.GetDayOfWeek(), (2 + i) % 7);
        EXPECT_EQ(d.GetWeekday(), d.GetDayOfWeek());
        EXPECT_EQ(d.IsSaturday(), (2 + i) % 7 == 5);
        EXPECT_EQ(d.IsSunday(), (2 + i) % 7 == 6);
        char buf[16];
        ASSERT_EQ(d.FormatDayName(buf, sizeof buf), buf);
        EXPECT_STREQ(buf, names[i % 7]);
    }
    CDate bad(30, 2, 1997);
    // A date that does not exist has weekday 7, one past Sunday, so the result must be checked
    // before it indexes a table of seven names.
    EXPECT_EQ(bad.GetDayOfWeek(), 7);
    EXPECT_EQ(bad.GetWeekday(), 7);
    EXPECT_EQ(bad.IsSunday(), 0);
    EXPECT_EQ(bad.IsSaturday(), 0);
    char buf[16] = "untouched";
    EXPECT_EQ(bad.FormatDayName(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "untouched");

    CDate monday(6, 1, 1997);
    char six[6] = "xxxxx";
    // Monday needs seven bytes with its terminator. One byte less gives null and writes nothing.
    EXPECT_EQ(monday.FormatDayName(six, 6), nullptr);
    EXPECT_STREQ(six, "xxxxx");
    char seven[7];
    EXPECT_EQ(monday.FormatDayName(seven, 7), seven);
    EXPECT_STREQ(seven, "Monday");

    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m) {
        CDate x(1, m, 1997);
        EXPECT_STREQ(x.GetMonthName(), months[m - 1]);
        char b[10];
        ASSERT_EQ(x.CopyMonthName(b, sizeof b), b);
        EXPECT_STREQ(b, months[m - 1]);
    }
    char small[9];
    EXPECT_EQ(CDate(1, 9, 1997).FormatMonthName(small, sizeof small), nullptr);  // "September" needs 10
    // GetMonthName answers a bad month with an empty string, FormatMonthName with null.
    EXPECT_STREQ(CDate(1, 13, 1997).GetMonthName(), "");
    EXPECT_EQ(CDate(1, 0, 1997).FormatMonthName(small, sizeof small), nullptr);
}

TEST(Date, DayNumberGoldenValues) {
    CDate d;
    EXPECT_TRUE(Is(d.SetFromDayNumber(1), 1, 1, 1));
    EXPECT_TRUE(Is(d.SetFromDayNumber(YearEnd(1996) + 1), 1, 1, 1997));
    // 31 days of January and 29 of February make this the 60th day of the leap year 2000.
    EXPECT_TRUE(Is(d.SetFromDayNumber(YearEnd(1999) + 31 + 29), 29, 2, 2000));
    EXPECT_TRUE(Is(d.SetFromDayNumber(YearEnd(1999) + 31 + 30), 1, 3, 2000));
    EXPECT_TRUE(Is(d.SetFromDayNumber(YearEnd(32767)), 31, 12, 32767));
    // Day 0 is the day before the first one and lands in year 0, which IsValid would not accept.
    EXPECT_TRUE(Is(d.SetFromDayNumber(0), 31, 12, 0));
}

// Every day the date type can hold, against the standard library's calendar:
// the day number, stepping forward, and the day of the week.
TEST(Date, SweepAgainstStandardCalendar) {
    using namespace std::chrono;
    const sys_days first = sys_days(year{1} / January / 1);
    const uint32_t last = YearEnd(32767);
    // Moved by NextDay alone, so it checks stepping independently of the day numbers.
    CDate stepped(1, 1, 1);
    for (uint32_t n = 1; n <= last; ++n) {
        const year_month_day ymd(first + days{n - 1});
        const int y = int(ymd.year()), m = int(unsigned(ymd.month())), dd = int(unsigned(ymd.day()));
        CDate d;
        d.SetFromDayNumber(n);
        // A plain comparison keeps nearly twelve million rounds cheap. FAIL leaves at the first
        // mismatch, after which a wrong step would spoil the days that follow.
        if (d.day != dd || d.month != m || d.year != y || !stepped.IsEqual(d)) {
            FAIL() << "day " << n << ": want " << dd << "/" << m << "/" << y << " got " << int(d.day) << "/"
                   << int(d.month) << "/" << d.year << " stepped " << int(stepped.day) << "/" << int(stepped.month)
                   << "/" << stepped.year;
        }
        // Sample the weekday and the backward step (the full range is slow under sanitizers).
        if (n % 97 == 0 || (y >= 1896 && y <= 2104)) {
            // ISO counts Monday as 1, so one is taken off to match 0 to 6. The samples 97 days
            // apart still meet every weekday, as 97 is not a multiple of 7.
            const unsigned iso = weekday(first + days{n - 1}).iso_encoding();  // 1 Monday .. 7 Sunday
            ASSERT_EQ(d.GetDayOfWeek(), int(iso) - 1) << n;
            ASSERT_EQ(d.GetWeekday(), int(iso) - 1) << n;
            CDate back = d;
            back.NextDay();
            back.PrevDay();
            ASSERT_TRUE(back.IsEqual(d)) << n;
        }
        stepped.NextDay();
    }
    // Long jumps agree with the calendar too.
    const CDate start(1, 1, 1997);
    // 367 is more than a leap year. The longest jump back is 700000 because the start is day
    // 729025, so the result, day 29025, stays inside the valid years.
    for (int32_t jump : {367, -367, 100000, -100000, 5000000, -700000}) {
        CDate x = start;
        x.AddDays(jump);
        const year_month_day ymd(sys_days(year{1997} / January / 1) + days{jump});
        EXPECT_TRUE(Is(x, int(unsigned(ymd.day())), int(unsigned(ymd.month())), int(ymd.year()))) << jump;
    }
}

TEST(DayNumbers, RoundTripAndWeekdays) {
    // Steps of 37 days are longer than a month and no multiple of 7, so the samples fall on
    // varying days of month and week.
    for (int32_t z = CDate(1, 1, 1990).GetDayNumber(); z < CDate(1, 1, 2010).GetDayNumber(); z += 37) {
        CDate d = CDate::FromDayNumber(z);
        EXPECT_EQ(d.GetDayNumber(), z);
        EXPECT_EQ(d.IsValid(), 1);
    }
    EXPECT_EQ(CDate(9, 8, 1997).GetDayOfWeek(), 5);   // a Saturday
    // Subtracting day numbers gives the days between two dates, here exactly 40 weeks.
    EXPECT_EQ(CDate(10, 5, 1998).GetDayNumber() - CDate(3, 8, 1997).GetDayNumber(), 280);
    // One numbering with SetFromDayNumber, 1 January 1970 being day 719163.
    EXPECT_EQ(CDate(1, 1, 1970).GetDayNumber(), 719163);
    EXPECT_EQ(CDate(1, 1, 1).GetDayNumber(), 1);
}
