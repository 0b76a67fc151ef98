// Palette files and colour-table data as read from the data folder.
#include <cstddef>
#include <cstdint>

#include "core/exception.h"
#include "toolkit/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogPalette pal;
    const int first = size ? data[0] : 0;
    const int count = size > 1 ? data[1] + 1 : 256;
    try {
        ParsePaletteData(pal, data, size, "dat\\FUZZ.pal", first, count);
    } catch (const CGFXException&) {
    }
    try {
        ParsePaletteData(pal, data, size, "dat\\FUZZ.pal", 0, 256);
    } catch (const CGFXException&) {
    }
    // The edge table builder over the same bytes taken as a picture.
    if (size >= 2) {
        const int pitch = 1 + data[0] % 64;
        const int height = int(size / size_t(pitch));
        uint8_t out[8192];
        BuildEdgeTable(data, pitch, height, out);
    }
    return 0;
}
