// Names for the cases of parameterised tests. CTest lists every case by its
// name, so a name says what the case is (never an index or a dump of its
// bytes) and `ctest -R` can pick it.
#pragma once

#include <string>
#include <string_view>

// A case's text made a valid test name: letters and digits kept, every run
// of anything else one '_'.
inline std::string CaseName(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep)
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "unnamed" : out;
}
