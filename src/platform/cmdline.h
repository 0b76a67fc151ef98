#pragma once
#include <cerrno>
#include <cstdlib>

// Command-line helpers shared by the game and its tools.
namespace plat {

// The whole text as a decimal number from lo to hi; false for anything else
// (empty, trailing characters, out of range).
inline bool ParseNumber(const char* text, long long lo, long long hi, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != 0 || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace plat
