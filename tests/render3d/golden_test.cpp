// Golden pictures of the span modes, the flat fill and the line bands:
// 8-bit surfaces kept as small BMP files and compared byte for byte.
// To draw them again after a deliberate change:
//   VARDOLIN_REGEN_GOLDEN=1 build-check/tests/test_render3d --gtest_filter='Golden*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "raster_fixture.h"

namespace {

// The test's own 8-bit BMP: grey palette, rows bottom-up, padded to 4.
std::vector<uint8_t> EncodeBmp(const CSurface& s) {
    // Rounds up to a multiple of 4, as BMP rows require: a width of 61 gives 64, and 64 stays 64.
    const int stride = (s.width + 3) & ~3;
    // File header, info header and 256 palette entries of 4 bytes put the pixels at 1078; a 64 x
    // 48 canvas makes a file of 4150 bytes.
    const uint32_t offset = 14 + 40 + 1024, size = offset + uint32_t(stride * s.height);
    // Only the headers and palette are sized here, zeroed so that fields not set below read as 0;
    // the rows are appended later.
    std::vector<uint8_t> b(offset, 0);
    // Writes the low byte first whatever the host's byte order, so the files compare equal on
    // every machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put32(2, size);
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(s.width));
    put32(22, uint32_t(s.height));
    b[26] = 1, b[28] = 8;
    put32(34, uint32_t(stride * s.height));
    put32(46, 256);
    for (int i = 0; i < 256; ++i) b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = uint8_t(i);
    for (int y = s.height - 1; y >= 0; --y) {
        const uint8_t* row = s.Row(y);
        b.insert(b.end(), row, row + s.width);
        b.insert(b.end(), size_t(stride - s.width), 0);
    }
    return b;
}

std::string GoldenPath(const std::string& name) {
    // Without the variable the path is relative to the working directory, which must then be the
    // source root.
    const char* src = std::getenv("VARDOLIN_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/render3d/golden/" + name + ".bmp";
}

class Golden : public RasterTest {
protected:
    void SetUp() override {
        // Must come first: it saves the global settings that TearDown restores and allocates the
        // page refilled below.
        RasterTest::SetUp();
        // Texels with holes of 0, for the modes that let the background show.
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u)
                page[v * 256 + u] = ((u / 4 + v / 4) % 3 == 0) ? 0 : uint8_t(((u ^ v) & 31) * 8 + 1 + (u & 3) * 2);
        for (int i = 0; i < 256; ++i) {
            remap[i] = uint8_t(255 - i);
            colours[i] = uint8_t(i ^ 0xA5);
        }
        for (int t = 0; t < 256; ++t)
            for (int d = 0; d < 256; ++d) blend[t * 256 + d] = uint8_t((t + d) / 2);
        // Points into this fixture; the base TearDown puts the old pointer back while the array
        // still exists.
        g_polyColourTable = colours;
        Background();
    }
    void Background() {
        // The clip leaves a border of 4 pixels on each side, where Check expects no change.
        MakeCanvas(64, 48, CGfxRect(4, 4, 60, 44));
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) s.Row(y)[x] = uint8_t((x * 3 + y * 5) & 255);
        // MakeCanvas took its snapshot of the canary bytes, so a new one is needed; otherwise the
        // gradient in the border would count as damage.
        Snapshot();
    }

    // A few polygons crossing every side of the clip, both windings, at odd
    // positions inside groups of four.
    void DrawScene(int mode) {
        const CGfxPoint tri[3] = {{-9, 6}, {27, 1}, {13, 30}};
        const CTexCoord triUv[3] = {{0, 0}, {40 << 16, 3 << 16}, {9 << 16, 35 << 16}};
        const CGfxPoint quad[4] = {{31, 9}, {53, 15}, {47, 39}, {25, 33}};
        const CGfxPoint penta[5] = {{40, 30}, {70, 36}, {66, 52}, {44, 60}, {33, 45}};
        // The u values run past 256, so this polygon also covers the wrap at the page's edge.
        const CTexCoord pentaUv[5] = {{200 << 16, 10 << 16}, {260 << 16, 12 << 16}, {250 << 16, 50 << 16},
                                      {210 << 16, 70 << 16}, {190 << 16, 40 << 16}};
        const CGfxPoint sliver[3] = {{5, 40}, {30, 38}, {6, 47}};
        const CTexCoord sliverUv[3] = {{0, 0}, {3 << 16, 90 << 16}, {1 << 16, 2 << 16}};  // steep v: the clamp
        // Mode 9 stands for the flat fill, which takes a palette index in place of a texture.
        if (mode == 9) {
            FillPolygon(s, 3, tri, 200);
            FillPolygon(s, 4, quad, 90);
            FillPolygon(s, 5, penta, 17);
            FillPolygon(s, 3, sliver, 250);
            return;
        }
        // The remap mode takes its 256-byte table through the source argument instead of a texel
        // page.
        const uint8_t* source = mode == kSpanRemap ? remap : page.get();
        DrawPolygon(s, 3, tri, source, triUv, mode, blend.data());
        DrawTexturedQuad(s, quad, source, 3, 5, 35, 29, mode, blend.data());
        // Overlaps the quad, so the drawing order shows in the picture, above all in modes that
        // read the destination.
        DrawPolygon(s, 5, penta, source, pentaUv, mode, blend.data());
        DrawPolygon(s, 3, sliver, source, sliverUv, mode, blend.data());
    }

    void Check(const std::string& name) {
        // Tested before the regeneration branch, so writing outside the clip is reported even
        // while new pictures are being made.
        EXPECT_EQ(Damaged(), 0);
        const std::vector<uint8_t> got = EncodeBmp(s);
        const std::string path = GoldenPath(name);
        if (std::getenv("VARDOLIN_REGEN_GOLDEN")) {
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(got.data()),
                                                        std::streamsize(got.size()));
            // A regenerating run compares nothing with the old picture.
            return;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path << " is missing; see the opening comment of golden_test.cpp";
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The loop below indexes both buffers by one size, so they must match first. A failed
        // ASSERT leaves only Check, and SpanModes goes on to the next mode.
        ASSERT_EQ(want.size(), got.size()) << name;
        int diff = 0;
        for (size_t i = 0; i < got.size(); ++i) diff += got[i] != want[i];
        EXPECT_EQ(diff, 0) << name << ": " << diff << " bytes differ";
    }

    uint8_t remap[256] = {}, colours[256] = {};
    std::vector<uint8_t> blend = std::vector<uint8_t>(65536);
};

}  // namespace

TEST_F(Golden, SpanModes) {
    for (int mode : {0, 1, 2, 3, 4, 5, 6, 7}) {
        // Starts each mode from the same gradient, so no picture depends on the modes before it.
        Background();
        DrawScene(mode);
        Check("mode" + std::to_string(mode));
    }
}

TEST_F(Golden, FlatFill) {
    DrawScene(9);
    Check("flat");
}

TEST_F(Golden, LineBands) {
    SetLineColourBase(37);
    for (int y = 0; y < 48; ++y) std::memset(s.Row(y), 10, size_t(s.pitch));
    // The border now holds 10 instead of the gradient, so the reference for Damaged is taken
    // again.
    Snapshot();
    const CGfxPoint bands[][4] = {
        {{6, 2}, {10, 2}, {30, 46}, {26, 46}},    // steep, clockwise
        {{58, 8}, {58, 11}, {2, 20}, {2, 17}},    // shallow, across both sides
        {{40, 20}, {44, 20}, {44, 21}, {40, 21}}, // one row
        {{30, 24}, {34, 40}, {37, 40}, {33, 24}}, // steep, counter-clockwise
        {{50, 30}, {62, 44}, {64, 43}, {52, 29}}, // crossing the clip corner
    };
    // All the bands go onto one canvas and are compared as a single picture.
    for (const auto& b : bands) DrawLineBand(s, b);
    Check("bands");
}
