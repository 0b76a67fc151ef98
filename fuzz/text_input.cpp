// Typed text from the window system, turned into game characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string out = plat::Utf8ToCp1252(text.c_str());
    if (out.size() > text.size()) __builtin_trap();
    for (char c : out)
        if (c == 0) __builtin_trap();
    return 0;
}
