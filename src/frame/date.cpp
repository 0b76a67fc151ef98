#include "frame/date.h"

#include <cstring>

#include "core/exception.h"
#include "frame/fields.h"

namespace {

const char* const kDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days from 1 January of year 1 to the end of year y.
uint64_t YearEnd(uint64_t y) { return 365 * y + y / 4 - y / 100 + y / 400; }

// Day number of a valid date, the inverse of SetFromDayNumber.
int64_t DayNumberOf(const CDate& d) {
    int64_t n = static_cast<int64_t>(YearEnd(static_cast<uint64_t>(d.year - 1)));
    for (int m = 1; m < d.month; ++m) n += CDate::MonthLength(m, d.year);
    return n + d.day;
}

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

int CDate::MonthLength(int m, int y) {
    const int i = ((m - 1) % 12 + 12) % 12;
    return i == 1 && IsLeapYear(y) ? 29 : kMonthDays[i];
}

CDate& CDate::SetFromDayNumber(uint32_t n) {
    if (n == 0) {
        *this = CDate(31, 12, 0);
        return *this;
    }
    uint64_t y = uint64_t(n) * 400 / 146097;
    while (YearEnd(y) < n) ++y;
    uint64_t d = n - YearEnd(y - 1);
    // Count as if February had 30 days, so that months are evenly spaced.
    if (d > 59) {
        d += 2;
        if (IsLeapYear(static_cast<int>(y))) d -= d == 62 ? 2 : 1;
    }
    const uint64_t m = (100 * d + 3007) / 3057;
    day = static_cast<int8_t>(d - (3057 * m - 3007) / 100);
    month = static_cast<int8_t>(m);
    year = static_cast<int16_t>(y);
    return *this;
}

int CDate::IsValid() const {
    return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth();
}

int CDate::GetDayOfWeek() const {
    if (!IsValid()) return 7;
    static const int kMap[7] = {6, 0, 1, 2, 3, 4, 5};
    const int m = month >= 3 ? month + 1 : month + 13;
    const int y = month >= 3 ? year : year - 1;
    const int h = (day + (26 * m) / 10 + y + y / 4 - y / 100 + y / 400 + 6) % 7;
    return kMap[h];
}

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
        const int64_t target = DayNumberOf(*this) + n;
        if (target >= 1 && target <= static_cast<int64_t>(YearEnd(32767))) {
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

CDate CDate::AddSpan(const CDateSpan& span) const {
    CDate r = *this;
    r.AddYears(span.years);
    r.AddMonths(span.months);
    r.AddDays(span.days);
    return r;
}

CDate CDate::SubtractSpan(const CDateSpan& span) const { return AddSpan(span.Negate()); }

int16_t CDate::YearsSince(const CDate& other) const {
    int years = year - other.year;
    if (month < other.month || (month == other.month && day < other.day)) --years;
    return static_cast<int16_t>(years);
}

int CDate::IsBefore(const CDate& other) const {
    if (year != other.year) return year < other.year;
    if (month != other.month) return month < other.month;
    return day < other.day;
}

int CDate::IsEqual(const CDate& other) const {
    return year == other.year && month == other.month && day == other.day;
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

namespace {
[[noreturn]] void StreamFailed(const char* what) { throw CGFXException(what, CGFXException::kStreamFailed); }
}  // namespace

void CDate::Write(CDataWriter& writer) const {
    if (!writer.IsOpen()) StreamFailed("The date's file is not open.");
    if (!WriteFields(writer, *this)) StreamFailed("The date could not be written.");
}

void CDate::Read(CDataReader& reader) {
    if (!reader.IsOpen()) StreamFailed("The date's file is not open.");
    if (reader.Remaining() < 4) {
        reader.Skip(4);  // sets the reader's error flag
        *this = CDate();
        return;
    }
    ReadFields(reader, *this);
}
