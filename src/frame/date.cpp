/*
 * Does the calendar arithmetic of the game's dates: day numbers, weekdays, steps by days, months
 * and years, names, checks and the 4-byte disk form. Long jumps convert a date to a day count and
 * back through DaysFromCivil() and CivilFromDays(), while short ones step day by day. Month and
 * year steps do not clamp the day, so a date can be invalid between operations, and the methods
 * differ in how they treat one: IsValid() guards the weekdays, whereas day numbers accept it.
 */
#include "frame/date.h"

#include <cstring>

#include "core/exception.h"
#include "frame/fields.h"

namespace {

const char* const kDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The proleptic Gregorian calendar's days counted from 1 January 1970, for
// any field values, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before the month in a year starting in March: 0 for March, 31 for April, 61 for May. A
    // month of 0 works out as December of the year before.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days so that dividing by 365 gives the year: the last day
    // of a 400-year era, 146096, gives 145999 / 365 = 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

// Day number 1 is 1 January of year 1, day 719163 from 1970.
constexpr int64_t kDayNumberOf1970 = 719163;

char* CopyName(const char* name, char* buffer, size_t size) {
    if (!name || !buffer) return nullptr;
    const size_t n = std::strlen(name) + 1;
    if (n > size) return nullptr;
    std::memcpy(buffer, name, n);
    return buffer;
}

}  // namespace

CDate g_currentDate(1, 1, 1997);

CDateSpan CDateSpan::Negate() const {
    CDateSpan s;
    s.years = static_cast<int16_t>(-years);
    s.days = static_cast<int8_t>(-days);
    s.months = static_cast<int8_t>(-months);
    return s;
}

bool CDate::IsLeapYear(int y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

// The double remainder also wraps months below 1: 0 becomes December, 13 January. The year is not
// carried along.
int CDate::MonthLength(int m, int y) {
    const int i = ((m - 1) % 12 + 12) % 12;
    return i == 1 && IsLeapYear(y) ? 29 : kMonthDays[i];
}

CDate& CDate::SetFromDayNumber(uint32_t n) {
    int64_t y, m, d;
    CivilFromDays(int64_t(n) - kDayNumberOf1970, y, m, d);
    day = static_cast<int8_t>(d);
    month = static_cast<int8_t>(m);
    year = static_cast<int16_t>(y);
    return *this;
}

// 1 January 1997 gives 9862 + 719163 = 729025.
int32_t CDate::GetDayNumber() const {
    return static_cast<int32_t>(DaysFromCivil(year, month, day) + kDayNumberOf1970);
}

CDate CDate::FromDayNumber(int32_t n) {
    int64_t y, m, d;
    CivilFromDays(int64_t(n) - kDayNumberOf1970, y, m, d);
    return CDate(int(d), int(m), int(y));
}

int CDate::IsValid() const {
    return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth();
}

// January and February count as months 13 and 14 of the year before. For 1 January 1997, m is 14
// and y 1996; the sum is 2523, its remainder 3, and kMap turns that into 2, Wednesday.
int CDate::GetDayOfWeek() const {
    if (!IsValid()) return 7;
    static const int kMap[7] = {6, 0, 1, 2, 3, 4, 5};
    const int m = month >= 3 ? month + 1 : month + 13;
    const int y = month >= 3 ? year : year - 1;
    const int h = (day + (26 * m) / 10 + y + y / 4 - y / 100 + y / 400 + 6) % 7;
    return kMap[h];
}

// Adding 5 in place of 6 makes Monday come out as 0 directly, so no table is needed.
int CDate::GetWeekday() const {
    if (!IsValid()) return 7;
    const int m = month >= 3 ? month + 1 : month + 13;
    const int y = month >= 3 ? year : year - 1;
    return (day + (26 * m) / 10 + y + y / 4 - y / 100 + y / 400 + 5) % 7;
}

void CDate::NormaliseMonth() {
    const int m = month;
    year = static_cast<int16_t>(year + (m - 1) / 12);
    month = static_cast<int8_t>((m - 1) % 12 + 1);
}

CDate CDate::NextDay() {
    // The >= also catches a day past the month's end, as AddMonths() can leave: 31 February steps
    // to 1 March.
    if (day >= DaysInMonth()) {
        day = 1;
        month = static_cast<int8_t>(month + 1);
    } else {
        day = static_cast<int8_t>(day + 1);
    }
    NormaliseMonth();
    return *this;
}

CDate CDate::PrevDay() {
    if (day <= 1) {
        if (month <= 1) {
            month = 12;
            year = static_cast<int16_t>(year - 1);
        } else {
            month = static_cast<int8_t>(month - 1);
        }
        // Month and year must already be the new ones here, as DaysInMonth() reads them: 1 March
        // 2000 goes back to 29 February.
        day = static_cast<int8_t>(DaysInMonth());
    } else {
        day = static_cast<int8_t>(day - 1);
    }
    NormaliseMonth();
    return *this;
}

CDate CDate::AddDays(int32_t n) {
    // Long jumps over valid dates go through the day number; the result is the
    // same as stepping, which is what short jumps and invalid dates do.
    if ((n > 366 || n < -366) && IsValid()) {
        const int64_t target = int64_t(GetDayNumber()) + n;
        // The bounds are the years 1 to 32767, the positive years the 16-bit field can hold. Other
        // targets are left to the stepping below.
        if (target >= 1 && target <= CDate(31, 12, 32767).GetDayNumber()) {
            SetFromDayNumber(static_cast<uint32_t>(target));
            return *this;
        }
    }
    for (; n > 0; --n) NextDay();
    for (; n < 0; ++n) PrevDay();
    return *this;
}

CDate CDate::AddMonths(int32_t n) {
    // Worked in full width so that large steps cannot wrap the 8-bit month.
    if (n > 0) {
        const int64_t m = int64_t(month) + n;
        year = static_cast<int16_t>(year + (m - 1) / 12);
        month = static_cast<int8_t>((m - 1) % 12 + 1);
    } else if (n < 0) {
        int64_t m = int64_t(month) + n;
        if (m <= 0) {
            // Whole years to borrow until the month is positive: February 1997 less 14 months
            // gives m = -12, back = 2, and so December 1995.
            const int64_t back = (-m) / 12 + 1;
            year = static_cast<int16_t>(year - back);
            m += 12 * back;
        }
        month = static_cast<int8_t>(m);
    }
    return *this;
}

CDate CDate::AddYears(int16_t n) {
    year = static_cast<int16_t>(year + n);
    return *this;
}

// Days go last, so they start from the month already reached: 31 January 1997 plus one month and
// one day passes through 31 February to 1 March.
CDate CDate::AddSpan(const CDateSpan& span) const {
    CDate r = *this;
    r.AddYears(span.years);
    r.AddMonths(span.months);
    r.AddDays(span.days);
    return r;
}

// Not an exact inverse of AddSpan(), as years and months still go before days: 30 January 1997
// plus one month and one day is 1 March, and taking the same span off gives 31 January.
CDate CDate::SubtractSpan(const CDateSpan& span) const { return AddSpan(span.Negate()); }

int16_t CDate::YearsSince(const CDate& other) const {
    int years = year - other.year;
    if (month < other.month || (month == other.month && day < other.day)) --years;
    return static_cast<int16_t>(years);
}

const char* CDate::GetMonthName() const { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

const char* CDate::GetDayName() const {
    const int w = GetDayOfWeek();
    return w < 7 ? kDayNames[w] : nullptr;
}

char* CDate::FormatDayName(char* buffer, size_t size) const { return CopyName(GetDayName(), buffer, size); }

char* CDate::FormatMonthName(char* buffer, size_t size) const {
    return month >= 1 && month <= 12 ? CopyName(kMonthNames[month - 1], buffer, size) : nullptr;
}

// The empty date is tested first because IsValid() rejects it too and would give the wrong reason.
// DateField() runs the same checks beforehand to skip building a string, so a change to the rules
// belongs in both.
std::string DateRefusal(const CDate& date, CDateNeed need) {
    const bool empty = date.year == 0 && date.month == 0 && date.day == 0;
    if (empty && need == CDateNeed::kDateOrEmpty) return std::string();
    char text[64];
    if (empty) {
        std::snprintf(text, sizeof text, "is empty");
    } else if (!date.IsValid()) {
        // The bytes as the file holds them.
        std::snprintf(text, sizeof text, "is %u/%u/%d, not a date", unsigned(uint8_t(date.day)),
                      unsigned(uint8_t(date.month)), date.year);
    } else if (need == CDateNeed::kGameDay && date.year < kFirstGameYear) {
        std::snprintf(text, sizeof text, "is %d/%d/%d, before the game's first season", date.day, date.month,
                      date.year);
    } else {
        return std::string();
    }
    return text;
}

namespace {
[[noreturn]] void StreamFailed(const char* what) { throw CGFXException(what, CGFXException::kStreamFailed); }
}  // namespace

void CDate::Write(CDataWriter& writer) const {
    if (!writer.IsOpen()) StreamFailed("The date's file is not open.");
    if (!WriteFields(writer, *this)) StreamFailed("The date could not be written.");
}

void CDate::Read(CDataReader& reader) {
    if (!reader.IsOpen()) StreamFailed("The date's file is not open.");
    // With 3 bytes left, day and month would fit but not the year; testing for all 4 first avoids
    // a half-read date.
    if (reader.Remaining() < 4) {
        reader.Skip(4);  // sets the reader's error flag
        *this = CDate();
        return;
    }
    ReadFields(reader, *this);
}
