// Text into an 8-bit 640x480 surface in the demo data's DerIdu10: the plain
// path (glyphs straight into the pixels) and the styled path (through a
// smoothed mask with a shadow). Items are glyphs, so items per second is
// glyphs per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/exception.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"
#include "platform/paths.h"

namespace {

// Draws the same line down the whole surface, row by row, and counts the glyphs. The font,
// palette, edge table and drawing context are made once, on the first call of S, and shared by
// both benchmarks; Draw then sets the style it needs and picks the drawing call. If the font does
// not load, ok stays false and Draw skips the benchmark.
struct Setup {
    CFontEntry font{};
    CDrawContext dc;
    bool ok = false;
    Setup() {
        uint8_t rgb[256][3];
        MakeDemoPalette("MENU", rgb);
        CPaletteEntry entries[256];
        for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
        SetPaletteColours(entries, nullptr, false, false);
        // Even entries run from 0 to 54 and odd ones from 201 to 255, so neighbours differ
        // strongly and still fit a byte: entry 2 is 2, entry 3 is 203.
        for (int i = 0; i < 8192; ++i) g_edgeTable[i] = uint8_t((i & 1) ? 200 + (i % 56) : i % 56);
        plat::SetDataRoot(VARDOLIN_DEMO_DATA);
        try {
            font.LoadFnt("WinFonts\\DERIDU10.FNT");
        } catch (const CGFXException&) {
            return;
        }
        dc.Create(640, 480, kFormat8);
        dc.font = &font;
        dc.SetTextColour(CGfxColour(255, 255, 255));
        dc.flags = 0x20 | 0x100;
        ok = true;
    }
};

Setup& S() {
    static Setup s;
    return s;
}

// The literal is split after \xA3 because a hex escape takes every hex digit that follows, and the
// 1 would become part of it.
const char kLine[] = "The Galdern League: \xA3" "1,250,000 for the champion in 1997";

void Draw(benchmark::State& state, bool styled) {
    Setup& s = S();
    if (!s.ok) {
        state.SkipWithError("no demo data font (build the demo data first)");
        return;
    }
    // One byte is one character here, spaces included.
    const int glyphs = int(std::strlen(kLine));
    // Whole rows only: a height of 14 would give 34.
    const int rows = 480 / s.font.height;
    // Set on both paths, since the context is shared and would otherwise keep the style of the
    // benchmark before.
    s.dc.style[1] = styled ? 32 : 0;
    s.dc.style[3] = styled ? 128 : 0;
    int64_t drawn = 0;
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            const int y = r * s.font.height;
            if (styled) s.dc.DrawTextStyled(kLine, 2, y, 638, y + s.font.height, 256, true);
            else s.dc.DrawTextPlain(kLine, 2, y, 638, y + s.font.height, 256);
        }
        drawn += int64_t(rows) * glyphs;
    }
    state.SetItemsProcessed(drawn);
}

void BM_TextPlain(benchmark::State& state) { Draw(state, false); }
void BM_TextStyledShadow(benchmark::State& state) { Draw(state, true); }

}  // namespace

BENCHMARK(BM_TextPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextStyledShadow)->Unit(benchmark::kMicrosecond);
