#pragma once
// Golden pictures: 8-bit frames compared byte for byte with palette-index
// PNGs kept in tests/<folder>/golden/. After a deliberate change of the
// drawing or of a designed picture, write them all again with:
//     VARDOLIN_REGEN_GOLDEN=1 ctest --test-dir build-test -R Golden
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "png.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

inline std::vector<uint8_t> ReadGoldenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void CompareWithGolden(const CSurface& picture, const char* name, const char* folder = "toolkit") {
    const std::vector<uint8_t> png = png::Encode(picture, g_palette.entries);
    const std::string golden = std::string(VARDOLIN_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name + ".png";
    if (const char* update = std::getenv("VARDOLIN_REGEN_GOLDEN"); update && *update == '1') {
        std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        return;
    }
    const std::vector<uint8_t> expected = ReadGoldenFile(golden);
    if (expected == png) return;
    const std::string actual = ::testing::TempDir() + name + ".actual.png";
    std::ofstream(actual, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    ADD_FAILURE() << name << " differs from " << golden << "; this run's picture is " << actual;
}

// A part of a surface as a picture of its own.
inline void CropTo(CSurface& out, const CSurface& from, const CGfxRect& r) {
    ASSERT_TRUE(out.Create(r.Width(), r.Height(), kFormat8));
    out.Blit(CGfxRect(0, 0, r.Width(), r.Height()), from, r.left - from.origin.x, r.top - from.origin.y);
}
