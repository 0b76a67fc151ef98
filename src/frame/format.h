#pragma once
#include <cstddef>
#include <cstdint>

#include "frame/match_random.h"

// Number separators shown by the formatters; "." and "," until a language is set.
extern char g_thousandsSeparator;
extern char g_decimalSeparator;
void SetNumberSeparators(char thousands, char decimal);
// The language rule: 1 (English) "," and "."; 4 leaves them; the others "." and ",".
void SetSeparatorsForLanguage(int languageIndex);

// A text of at most 255 characters in a 256-byte zero-terminated buffer.
// Operations returning CFixedString give a new value; the others work in place
// and return *this. Longer input is cut at 255 characters.
class CFixedString {
public:
    static constexpr int kMax = 255;
    char text[kMax + 1] = {};

    CFixedString() = default;
    CFixedString(const char* s) { Set(s); }

    CFixedString& Set(const char* s);
    CFixedString& Append(const char* s);
    CFixedString& Clear() {
        text[0] = 0;
        return *this;
    }
    int Length() const;
    const char* c_str() const { return text; }

    // Integer with thousands separators (12,345; -5).
    CFixedString& FormatInteger(int32_t v);
    // Number with thousands separators and n decimals, every digit cut off,
    // never rounded (1999.99 with 1 decimal gives 1,999.9). Not-a-number and
    // infinities give 0.
    CFixedString& FormatDecimal(double x, int decimals);

    CFixedString Left(int n) const;       // n >= 0 the first n, n < 0 the last -n
    CFixedString& TruncateTo(int n);      // Left in place
    CFixedString Mid(int n) const;        // from character n on; n < 0 counts as 0
    CFixedString& DeleteLeft(int n);      // drops the first n; n < 0 drops nothing
    CFixedString DropRight(int n) const;  // all but the last n; n < 0 counts as 0
    int32_t ReverseFind(char c) const;    // last index of c, -1 when absent
    CFixedString& PadLeft(char fill, int width);  // widths above 255 count as 255
    // The path up to and including its last '\' ('/' does not count); empty
    // when there is none. With the path routines (winfile.cpp).
    static CFixedString GetDirectory(const char* path);
};

// The formatters write a zero-terminated text into buffer (256 bytes unless
// told otherwise) and return buffer.
// Money: the pound sign (byte 0xA3) and amount x 0.005 with no decimals.
char* FormatMoney(char* buffer, double amount, size_t size = 256);
char* FormatWeight(char* buffer, uint32_t kilograms);    // stones and pounds, "11 00"
char* FormatHeight(char* buffer, uint32_t centimetres);  // feet and inches, "5 10"
char* FormatOrdinal(char* buffer, uint32_t n);           // 1st, 2nd, 11th, 111st
char* FormatUnsigned(char* buffer, uint32_t value);
char* FormatSigned(char* buffer, int32_t value);

// Free bytes where the game writes its files; 0 when the system cannot say.
double GetFreeDiskSpace();
