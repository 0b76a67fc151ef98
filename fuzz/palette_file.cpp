// Palette files and colour-table data as read from the data folder. A file
// the reader takes is a RIFF "PAL " file whose data chunk and entry count
// hold what was asked for; the entries round-trip through the writer (load,
// save, load, save: the same bytes); a part read leaves the other entries
// alone.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/exception.h"
#include "fuzz_support.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"

using fuzz::Check;

namespace {

uint32_t Word(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int first = size ? data[0] : 0;
    const int count = size > 1 ? data[1] + 1 : 256;

    // A part: the entries outside it keep their marks.
    CLogPalette part;
    for (int i = 0; i < 256; ++i) part.entries[i] = {uint8_t(i), 1, 2, 3};
    bool took = true;
    try {
        ParsePaletteData(part, data, size, "dat\\FUZZ.pal", first, count);
    } catch (const CGFXException&) {
        took = false;
    }
    const int last = std::min(256, first + count);
    for (int i = 0; i < 256; ++i) {
        if (took && i >= first && i < last) {
            Check(std::memcmp(&part.entries[i], data + 24 + 4 * i, 4) == 0, "an entry comes from its place");
        } else {
            Check(part.entries[i].red == i && part.entries[i].green == 1, "an entry outside the part is kept");
        }
    }
    if (took) {
        Check(std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "PAL data", 8) == 0, "a RIFF palette");
        Check(Word(data + 22, 2) >= uint32_t(last), "the entry count covers the part");
        Check(Word(data + 16, 4) >= 4 + 4 * uint32_t(last), "the data chunk covers the part");
    }

    // The whole palette, out through the writer and back.
    CLogPalette pal;
    try {
        ParsePaletteData(pal, data, size, "dat\\FUZZ.pal", 0, 256);
    } catch (const CGFXException&) {
        return 0;   // a damaged file: nothing to write back
    }
    const std::vector<uint8_t> saved = MakePaletteFile(pal.entries);
    Check(std::memcmp(saved.data() + 24, data + 24, 1024) == 0, "the writer keeps every entry byte");
    CLogPalette again;
    try {
        ParsePaletteData(again, saved.data(), saved.size(), "dat\\FUZZ.pal", 0, 256);
    } catch (const CGFXException&) {
        fuzz::Fail("the reader refuses what the writer wrote");
    }
    Check(MakePaletteFile(again.entries) == saved, "load, save, load, save gives the same bytes");

    // The edge table builder over the same bytes taken as a picture.
    if (size >= 2) {
        const int pitch = 1 + data[0] % 64;
        const int height = int(size / size_t(pitch));
        uint8_t out[8192];
        BuildEdgeTable(data, pitch, height, out);
    }
    return 0;
}
