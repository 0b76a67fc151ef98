/*
 * Builds the texts shown for numbers: grouped integers, decimals, money, weights, heights and
 * ordinals. A fixed string of 255 characters does the work, and its additions pass through one
 * append that cuts at the room left, so the text keeps its terminator. The two separator globals
 * are shared state read at each formatting call, so a change affects only texts formatted
 * afterwards. Money is grouped through the fixed string, while the other free formatters print
 * straight into the caller's buffer.
 */
#include "frame/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/rand.h"

// Before any language is chosen: a point between thousands, a comma before
// the decimals. The game chooses English as it starts (SetLanguage).
char g_thousandsSeparator = '.';
char g_decimalSeparator = ',';

void SetNumberSeparators(char thousands, char decimal) {
    g_thousandsSeparator = thousands;
    g_decimalSeparator = decimal;
}

void SetSeparatorsForLanguage(int languageIndex) {
    // Index 4 passes neither test, so the pair in force before the call stays.
    if (languageIndex == 1)
        SetNumberSeparators(',', '.');
    else if (languageIndex != 4)
        SetNumberSeparators('.', ',');
}

// ---- CFixedString -------------------------------------------------------

CFixedString& CFixedString::Set(const char* s) {
    // Clearing text[0] below would wipe the source when a string is set to its own text. A pointer
    // further inside text still works, because Append copies with memmove.
    if (s == text) return *this;
    text[0] = 0;
    if (s) Append(s);
    return *this;
}

// The search stops at kMax, so the result stays within 0 to 255 even if a terminator is absent
// before the last byte.
int CFixedString::Length() const { return static_cast<int>(strnlen(text, kMax)); }

CFixedString& CFixedString::Append(const char* s) {
    if (!s) return *this;
    const int len = Length();
    const size_t room = static_cast<size_t>(kMax - len);
    // With 250 characters held, room is 5: a longer input gives its first five and the terminator
    // lands on text[255].
    const size_t n = strnlen(s, room);
    std::memmove(text + len, s, n);
    text[len + n] = 0;
    return *this;
}

CFixedString& CFixedString::FormatInteger(int32_t v) {
    char buf[24];
    text[0] = 0;
    // In 64 bits so that the most negative value has a magnitude.
    uint64_t u = static_cast<uint64_t>(v < 0 ? -int64_t(v) : int64_t(v));
    if (v < 0) Append("-");
    // d becomes the largest power of 1000 not above u. For 1234567 it is 1000000, so the first
    // group is 1 and the loop below adds 234 and 567. For 0 it stays 1 and "0" is printed.
    uint64_t d = 1;
    if (u >= 1000) {
        d = 1000;
        while (u / d >= 1000) d *= 1000;
    }
    std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(u / d));
    Append(buf);
    u %= d;
    const char sep[2] = {g_thousandsSeparator, 0};
    while (d / 1000) {
        d /= 1000;
        Append(sep);
        // Later groups keep their leading zeros, so 12005 gives 12, then 005.
        std::snprintf(buf, sizeof buf, "%03lu", static_cast<unsigned long>(u / d));
        Append(buf);
        u %= d;
    }
    return *this;
}

CFixedString& CFixedString::FormatDecimal(double x, int decimals) {
    char buf[16];
    text[0] = 0;
    // A broken amount must not hang the loops below or overrun the text.
    if (!std::isfinite(x)) x = 0;
    if (x < 0) {
        Append("-");
        x = -x;
    }
    double d = 1;
    if (x >= 1000) {
        d = 1000;
        while (x >= d * 1000) d *= 1000;
    }
    // Every group is below 1000, so the conversions cannot overflow.
    auto group = [](double v) {
        // Rounding in the divisions can leave a group slightly outside 0 to 999, so it is clamped
        // before it becomes an integer of three digits.
        if (v < 0) v = 0;
        if (v > 999) v = 999;
        return static_cast<unsigned long>(v);
    };
    unsigned long g = x < 1000 * d ? static_cast<unsigned long>(x / d) : 999;
    std::snprintf(buf, sizeof buf, "%lu", g);
    Append(buf);
    x -= static_cast<double>(g) * d;
    const char sep[2] = {g_thousandsSeparator, 0};
    // f is a double, so the test against 0.1 lies well between the last group (about 1) and the
    // next step (about 0.001), whatever the rounding. For 1234.5, d is 1000: 1 is written first,
    // then f is 1 and 234 follows, leaving 0.5 for the decimals. Length stops the loop once a huge
    // value has filled the text.
    for (double f = d * 0.001; f > 0.1 && Length() < kMax; f *= 0.001) {
        Append(sep);
        g = group(x / f);
        std::snprintf(buf, sizeof buf, "%03lu", g);
        Append(buf);
        x -= static_cast<double>(g) * f;
    }
    if (decimals > 0) {
        const char dec[2] = {g_decimalSeparator, 0};
        Append(dec);
        for (int i = 0; i < decimals && Length() < kMax; ++i) {
            x *= 10;
            // Each pass shifts one decimal in front of the point, writes it and takes it off. With
            // 0.5 left, the first digit is 5 and any further ones are 0.
            double digit = std::floor(x);
            if (digit < 0) digit = 0;
            if (digit > 9) digit = 9;
            std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(digit));
            Append(buf);
            x -= digit;
        }
    }
    return *this;
}

CFixedString CFixedString::Left(int n) const {
    CFixedString r(*this);
    r.TruncateTo(n);
    return r;
}

CFixedString& CFixedString::TruncateTo(int n) {
    const int len = Length();
    if (n >= 0) {
        if (n < len) text[n] = 0;
    } else {
        // Negating in 64 bits keeps the most negative n from overflowing. On "abcdef", n = -3
        // gives from = 3, and "def" moves to the front with its terminator.
        const int64_t keep = -int64_t(n);
        if (keep < len) {
            const int from = len - static_cast<int>(keep);
            std::memmove(text, text + from, static_cast<size_t>(len - from) + 1);
        }
    }
    return *this;
}

CFixedString CFixedString::Mid(int n) const {
    CFixedString r;
    if (n < 0) n = 0;
    // A start at or past the end leaves r empty.
    if (n < Length()) r.Set(text + n);
    return r;
}

CFixedString& CFixedString::DeleteLeft(int n) {
    const int len = Length();
    if (n <= 0) return *this;
    if (n >= len) {
        text[0] = 0;
    } else {
        // The extra byte carries the terminator along.
        std::memmove(text, text + n, static_cast<size_t>(len - n) + 1);
    }
    return *this;
}

CFixedString CFixedString::DropRight(int n) const {
    CFixedString r(*this);
    const int len = Length();
    if (n < 0) n = 0;
    r.text[n >= len ? 0 : len - n] = 0;
    return r;
}

int32_t CFixedString::ReverseFind(char c) const {
    for (int i = Length() - 1; i >= 0; --i)
        if (text[i] == c) return i;
    return -1;
}

CFixedString& CFixedString::PadLeft(char fill, int width) {
    if (width > kMax) width = kMax;
    const int len = Length();
    // A zero fill would put a terminator in front of the text and make it read as empty.
    if (len >= width || fill == 0) return *this;
    const int pad = width - len;
    // The text moves right before the fill is written over its old place: "7" padded with '0' to
    // width 3 becomes "007".
    std::memmove(text + pad, text, static_cast<size_t>(len) + 1);
    std::memset(text, fill, static_cast<size_t>(pad));
    return *this;
}

// ---- Formatters ---------------------------------------------------------

char* FormatMoney(char* buffer, double amount, size_t size) {
    CFixedString s;
    // An amount of 1000000 becomes 5000. A minus sign comes from FormatDecimal, so it stands after
    // the pound sign.
    s.FormatDecimal(amount * 0.005, 0);
    std::snprintf(buffer, size, "\xA3%s", s.text);
    return buffer;
}

char* FormatWeight(char* buffer, uint32_t kilograms) {
    const double kg = kilograms;
    // A stone is taken as 6.35 kg, and the whole stones are cut off first. 80 kg gives 12 stones,
    // 3.8 kg remain, and that is 8.37 pounds, so the text is "12 08".
    const auto stones = static_cast<uint32_t>(kg * 0.15748031496062992);
    double pounds = (kg - stones * 6.35) * 2.202643171806167;
    if (pounds < 0) pounds = 0;
    std::snprintf(buffer, 256, "%u %02u", stones, static_cast<uint32_t>(pounds));
    return buffer;
}

char* FormatHeight(char* buffer, uint32_t centimetres) {
    const double cm = centimetres;
    // The same method with 30.48 cm to the foot: 180 cm gives 5 feet, 27.6 cm remain, and 10.87
    // inches are cut to 10.
    const auto feet = static_cast<uint32_t>(cm * 0.03280839895013123);
    double inches = (cm - feet * 30.48) * 0.39370078740157477;
    if (inches < 0) inches = 0;
    std::snprintf(buffer, 256, "%u %u", feet, static_cast<uint32_t>(inches));
    return buffer;
}

char* FormatOrdinal(char* buffer, uint32_t n) {
    const char* suffix = "th";
    // The last digit picks the suffix, with 11, 12 and 13 kept at "th": 22 gives 22nd, 12 gives
    // 12th.
    switch (n % 10) {
        case 1: if (n != 11) suffix = "st"; break;
        case 2: if (n != 12) suffix = "nd"; break;
        case 3: if (n != 13) suffix = "rd"; break;
        default: break;
    }
    std::snprintf(buffer, 256, "%u%s", n, suffix);
    return buffer;
}

char* FormatUnsigned(char* buffer, uint32_t value) {
    std::snprintf(buffer, 256, "%u", value);
    return buffer;
}

char* FormatSigned(char* buffer, int32_t value) {
    std::snprintf(buffer, 256, "%d", value);
    return buffer;
}

// ---- Small utilities ----------------------------------------------------

double GetFreeDiskSpace() { return static_cast<double>(plat::FreeDiskSpace()); }
