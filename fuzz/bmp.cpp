// Bitmap files as read from the data folder or a package.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/exception.h"
#include "toolkit/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSurface s;
    bool ok = false;
    try {
        ok = bmp::Decode(s, data, size, "DBDAT\\MINIESC\\FUZZ.bmp", 0, -1);
    } catch (const CGFXException&) {
        if (s.HasPixels()) std::abort();  // a damaged file leaves no picture
        return 0;
    }
    if (!ok) return 0;
    // Whatever was read writes and reads back unchanged.
    const std::vector<uint8_t> file = bmp::Encode(s, nullptr);
    CSurface back;
    if (!bmp::Decode(back, file.data(), file.size(), "back.bmp", 0, -1)) std::abort();
    if (back.height != s.height || back.width < s.width) std::abort();
    for (int y = 0; y < s.height; ++y)
        if (std::memcmp(back.Row(y), s.Row(y), size_t(s.width)) != 0) std::abort();
    return 0;
}
