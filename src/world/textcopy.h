#pragma once
#include <cstddef>
#include <cstring>

// Copies at most chars bytes of text (null counts as empty) and terminates;
// out holds chars + 1 bytes.
inline void CopyCut(char* out, size_t chars, const char* text) {
    size_t n = text ? std::strlen(text) : 0;
    if (n > chars) n = chars;
    if (n) std::memcpy(out, text, n);
    out[n] = 0;
}
