#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CDataReader;
class CDataWriter;

// A difference of dates, in the same layout as CDate; each field of any sign.
struct CDateSpan {
    int16_t years = 0;
    int8_t days = 0;
    int8_t months = 0;

    CDateSpan Negate() const;
};

// The game's calendar date (Gregorian, no time of day). Copied as a whole
// value; all three fields compare as signed. The empty date is all zeros.
// On disk: day u8, month u8, year i16 little-endian (4 bytes).
class CDate {
public:
    int16_t year = 0;
    int8_t day = 0;
    int8_t month = 0;

    CDate() = default;
    // Arguments in the order the game writes dates: 1 January 1997 is (1, 1, 1997).
    constexpr CDate(int d, int m, int y)
        : year(static_cast<int16_t>(y)), day(static_cast<int8_t>(d)), month(static_cast<int8_t>(m)) {}

    static bool IsLeapYear(int y);
    static int MonthLength(int m, int y);  // months outside 1..12 wrap into 1..12

    // Day numbers of the proleptic Gregorian calendar: 1 = 1 January of
    // year 1 (0 gives 31 December of year 0). Dates of any field values have
    // one, so the difference of two counts the days between them.
    CDate& SetFromDayNumber(uint32_t n);
    int32_t GetDayNumber() const;
    static CDate FromDayNumber(int32_t n);
    int IsValid() const;
    int GetDayOfWeek() const;  // 0 Monday .. 6 Sunday, 7 for an invalid date
    int GetWeekday() const;    // the same values
    int IsSunday() const { return GetDayOfWeek() == 6; }
    int IsSaturday() const { return GetDayOfWeek() == 5; }
    int DaysInMonth() const { return MonthLength(month, year); }

    // These change the date in place and return the new value.
    CDate NextDay();
    CDate PrevDay();
    CDate AddDays(int32_t n);
    CDate AddMonths(int32_t n);  // the day is not clamped (31 Jan + 1 = 31 Feb)
    CDate AddYears(int16_t n);

    // These leave the date unchanged.
    CDate AddSpan(const CDateSpan& span) const;
    CDate SubtractSpan(const CDateSpan& span) const;
    int16_t YearsSince(const CDate& other) const;  // whole years, as for ages
    // Inline: the calendar's hottest questions, asked for every match date every day.
    int IsBefore(const CDate& other) const {
        if (year != other.year) return year < other.year;
        if (month != other.month) return month < other.month;
        return day < other.day;
    }
    int IsEqual(const CDate& other) const { return year == other.year && month == other.month && day == other.day; }
    static int IsEarlier(const CDate& a, const CDate& b) { return a.IsBefore(b); }

    // English names; "" / null when the date has no such name.
    const char* GetMonthName() const;
    const char* GetDayName() const;
    // Copy the name with its terminator when it fits in size bytes; else null
    // and the buffer is untouched.
    char* FormatDayName(char* buffer, size_t size) const;
    char* FormatMonthName(char* buffer, size_t size) const;
    char* CopyMonthName(char* buffer, size_t size) const { return FormatMonthName(buffer, size); }

    // Disk form, for the field lists of the records that hold dates.
    template <class V, class Self> static void Fields(V& v, Self& d) {
        v.U8(d.day);
        v.U8(d.month);
        v.I16(d.year);
    }
    // Write throws CGFXException kStreamFailed when the writer is not open or
    // a write fails; Read throws it when the reader is not open. A read with
    // fewer than 4 bytes left reads nothing, gives the empty date and leaves
    // the reader's error flag set, like the reader's own short reads.
    void Write(CDataWriter& writer) const;
    void Read(CDataReader& reader);

    friend bool operator==(const CDate& a, const CDate& b) { return a.IsEqual(b) != 0; }
    friend bool operator<(const CDate& a, const CDate& b) { return a.IsBefore(b) != 0; }

private:
    void NormaliseMonth();
};

// What a date read from a saved game or a competition's record must be.
enum class CDateNeed : uint8_t {
    kDateOrEmpty,  // a real calendar date, or the empty date where none is set
    kGameDay,      // a match day or today: a real date of the game's years
};
// The first year of the game's calendar: no match day or game day lies before it.
constexpr int kFirstGameYear = 1997;

// Empty when the date meets the need; else why not ("is 0/13/1998, not a date").
std::string DateRefusal(const CDate& date, CDateNeed need);

// A date field of a saved record that is checked as it is read: one that
// does not meet the need refuses the record, naming the field (the field's
// name is formatted with a and b only then).
template <class V, class D>
void DateField(V& v, D& date, CDateNeed need, const char* field, int a = 0, int b = 0) {
    v.Record(date);
    if constexpr (V::kReading) {
        if (v.Failed()) return;
        // The dates that pass, without building a reason.
        if (date.year == 0 && date.month == 0 && date.day == 0) {
            if (need == CDateNeed::kDateOrEmpty) return;
        } else if (date.IsValid() && (need == CDateNeed::kDateOrEmpty || date.year >= kFirstGameYear)) {
            return;
        }
        const std::string why = DateRefusal(date, need);
        if (why.empty()) return;
        char name[96];
        std::snprintf(name, sizeof name, field, a, b);
        v.Refuse(name + (" " + why));
    }
}

static_assert(sizeof(CDate) == 4);
static_assert(sizeof(CDateSpan) == 4);

// The game date; 1 January 1997 from program start.
extern CDate g_currentDate;
