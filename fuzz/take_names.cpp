// The commentary's take-name scan over any name: a name it takes, written
// back from its number with the pattern, is the same name but for case, and
// reads back to the same number and the same name.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/commentary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kPatterns[] = {"JUG%05d.WAV", "POR%05d.WAV", "E_gla%02u.wav", "X%d"};
    if (size == 0) return 0;
    const char* pattern = kPatterns[data[0] % 4];
    const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
    const int n = MatchTakeName(pattern, name.c_str());
    if (n < 0) return 0;
    char first[64];
    std::snprintf(first, sizeof first, pattern, n);
    const std::string taken = name.substr(0, name.find('\0'));
    if (taken.size() != std::strlen(first)) __builtin_trap();
    for (size_t i = 0; i < taken.size(); ++i)
        if (std::toupper((unsigned char)taken[i]) != std::toupper((unsigned char)first[i])) __builtin_trap();
    const int again = MatchTakeName(pattern, first);
    if (again != n) __builtin_trap();
    char second[64];
    std::snprintf(second, sizeof second, pattern, again);
    if (std::string(first) != second) __builtin_trap();
    return 0;
}
