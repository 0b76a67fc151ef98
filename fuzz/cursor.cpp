// Cursor files as read from Cursores\: load, save, load, save gives the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolkit/cursorfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::CursorImage image;
    if (!tk::DecodeCursorFile(data, size, image)) return 0;
    if (image.argb.size() != size_t(image.width) * size_t(image.height)) std::abort();
    const std::vector<uint8_t> once = tk::EncodeCursorFile(image);
    plat::CursorImage back;
    if (!tk::DecodeCursorFile(once.data(), once.size(), back)) std::abort();
    if (back.argb != image.argb || back.hotX != image.hotX || back.hotY != image.hotY) std::abort();
    if (tk::EncodeCursorFile(back) != once) std::abort();
    return 0;
}
