// JPEG pictures: the size scanner over any bytes, and the decoder behind it;
// a picture that decodes has the scanner's size and writes back as a bitmap
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "toolkit/image.h"
#include "toolkit/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CImageDecodeInfo scanned;
    const bool found = ScanJpegSize(data, size, scanned);
    if (!found || scanned.width <= 0 || scanned.height <= 0 || size_t(scanned.width) * size_t(scanned.height) > (1u << 20))
        return 0;
    CSurface s;
    if (!jpeg::Decode(s, data, size, 0, -1)) return 0;
    if (s.width != scanned.width || s.height != scanned.height) std::abort();
    const std::vector<uint8_t> file = bmp::Encode(s, nullptr);
    CSurface back;
    if (!bmp::Decode(back, file.data(), file.size(), "jpeg.bmp", 0, -1) || bmp::Encode(back, nullptr) != file)
        std::abort();
    return 0;
}
