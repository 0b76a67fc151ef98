#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "render3d/raster.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

// A destination whose clip rectangle sits inside a border of canary bytes,
// a texel page whose texel tells where it came from, and the rasteriser's
// global settings put back after each test.
class RasterTest : public ::testing::Test {
protected:
    static constexpr uint8_t kCanary = 0xEE;

    void SetUp() override {
        savedLight.assign(g_lightTable, g_lightTable + 65536);
        savedBase = g_lineColourBase;
        savedColourTable = g_polyColourTable;
        // Shade and highlight rows that are easy to recognise.
        for (int d = 0; d < 256; ++d) {
            g_lightTable[84 * 256 + d] = uint8_t(d / 2);
            g_lightTable[176 * 256 + d] = uint8_t(255 - d / 2);
        }
        page = std::make_unique<uint8_t[]>(kTexelPageSize);
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) page[v * 256 + u] = Texel(u, v);
        MakeCanvas(48, 40, CGfxRect(8, 8, 40, 32));
    }
    void TearDown() override {
        std::memcpy(g_lightTable, savedLight.data(), 65536);
        SetLineColourBase(savedBase);
        g_polyColourTable = savedColourTable;
    }

    // Texel (u, v) = u + 16 v: distinct over 16 x 16, never 0 except at (0, 0).
    static uint8_t Texel(int u, int v) { return uint8_t(u + 16 * v); }

    void MakeCanvas(int w, int h, const CGfxRect& clip) {
        ASSERT_TRUE(s.Create(w, h, kFormat8));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(s.pixels) & 3, 0u);
        for (int y = 0; y < h; ++y) std::memset(s.Row(y), kCanary, size_t(s.pitch));
        s.clip = clip;
        Snapshot();
    }
    void Snapshot() { before.assign(s.pixels, s.pixels + s.pitch * s.height); }
    uint8_t At(int x, int y) const { return s.Row(y)[x]; }
    bool Changed(int x, int y) const { return s.Row(y)[x] != before[size_t(y * s.pitch + x)]; }
    // Bytes changed outside the clip rectangle (or in the pitch padding).
    int Damaged() const {
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.pitch; ++x)
                if (!s.clip.Contains(x, y) && Changed(x, y)) ++n;
        return n;
    }
    int CountChanged() const {
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.pitch; ++x) n += Changed(x, y);
        return n;
    }

    CSurface s;
    std::vector<uint8_t> before;
    std::unique_ptr<uint8_t[]> page;

private:
    std::vector<uint8_t> savedLight;
    uint8_t savedBase = 41;
    const uint8_t* savedColourTable = nullptr;
};
