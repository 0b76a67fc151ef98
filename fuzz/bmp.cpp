// Bitmap files as read from the data folder or a package (any bit depth:
// only 8 is read), and the writer's 24-bit form of the other surfaces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/exception.h"
#include "toolkit/image.h"

namespace {

void Reader(const uint8_t* data, size_t size) {
    CSurface s;
    bool ok = false;
    try {
        ok = bmp::Decode(s, data, size, "DBDAT\\MINIESC\\FUZZ.bmp", 0, -1);
    } catch (const CGFXException&) {
        if (s.HasPixels()) std::abort();  // a damaged file leaves no picture
        return;
    }
    if (!ok) return;
    // Load, save, load, save: the same pixels, then the same bytes.
    const std::vector<uint8_t> file = bmp::Encode(s, nullptr);
    CSurface back;
    if (!bmp::Decode(back, file.data(), file.size(), "back.bmp", 0, -1)) std::abort();
    if (back.height != s.height || back.width < s.width) std::abort();
    for (int y = 0; y < s.height; ++y)
        if (std::memcmp(back.Row(y), s.Row(y), size_t(s.width)) != 0) std::abort();
    if (bmp::Encode(back, nullptr) != file) std::abort();
}

// The bytes as a 16-bit or true-colour surface: written as 24-bit, each
// pixel's channels come back from the file's blue, green and red.
void Writer24(const uint8_t* data, size_t size) {
    if (size < 3) return;
    static const int kFormats[] = {kFormat565, kFormat555, kFormat1555, kFormat4444, kFormat24, kFormat32};
    const int format = kFormats[data[0] % 6];
    const int bpp = BytesPerPixel(format);
    const int w = 1 + data[1] % 64;
    const int h = int(std::min<size_t>((size - 2) / size_t(w * bpp), 64));
    if (h <= 0) return;
    CSurface s;
    if (!s.Create(w, h, format)) std::abort();
    for (int y = 0; y < h; ++y) std::memcpy(s.Row(y), data + 2 + size_t(y) * size_t(w * bpp), size_t(w * bpp));
    const std::vector<uint8_t> file = bmp::Encode(s, nullptr);
    const size_t row = size_t((w + 3) & ~3);
    if (file.size() != 54 + row * 3 * size_t(h) || file[28] != 24) std::abort();
    CSurface refused;
    try {
        bmp::Decode(refused, file.data(), file.size(), "24.bmp", 0, -1);
        std::abort();
    } catch (const CGFXException&) {
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* q = file.data() + 54 + size_t(h - 1 - y) * row * 3 + size_t(x) * 3;
            const uint8_t* p = s.Row(y) + size_t(x) * size_t(bpp);
            const uint16_t v = uint16_t(p[0] | p[1] << 8);
            bool same;
            switch (format) {
            case kFormat565: same = uint16_t((q[2] >> 3) << 11 | (q[1] >> 2) << 5 | q[0] >> 3) == v; break;
            case kFormat555: same = uint16_t((q[2] >> 3) << 10 | (q[1] >> 3) << 5 | q[0] >> 3) == (v & 0x7FFF); break;
            case kFormat1555:
                same = uint16_t(0x8000 | (q[2] >> 3) << 10 | (q[1] >> 3) << 5 | q[0] >> 3) == (v | 0x8000);
                break;
            case kFormat4444:
                same = uint16_t(0xF000 | (q[2] >> 4) << 8 | (q[1] >> 4) << 4 | q[0] >> 4) == (v | 0xF000);
                break;
            default: same = q[0] == p[0] && q[1] == p[1] && q[2] == p[2]; break;
            }
            if (!same) std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader(data, size);
    Writer24(data, size);
    return 0;
}
