// The scouting screens' small pictures: the secretary's toggle in its two
// states, the magnifier of the scout's SEARCH button and the arrow beside
// the youth team's view buttons. In the game palette.
#include <algorithm>
#include <cmath>
#include <string>

#include "painter.h"

namespace {

using demo::Context;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// A slide switch: a rounded groove with the knob left (off, grey) or right
// (on, lit green). Drawn through its colour 0, so the rounded corners let
// the labels beside it show. Stored 24 wide (the rows' whole multiple of
// 4), the switch in the middle 22 columns, as the 22-pixel control centres
// it.
void Toggle(Context& ctx, const char* path, bool on, const uint8_t rgb[256][3]) {
    Painter t(24, 13, demo::kClearKey);
    const Rgb groove = on ? Rgb{60, 170, 70} : Rgb{150, 150, 160};
    // Inside the capsule from (7.5, 6.5) to (16.5, 6.5), 6 pixels round.
    auto inside = [](int x, int y, double r) {
        const double cx = std::clamp(x + 0.5, 7.5, 16.5);
        return std::hypot(x + 0.5 - cx, y + 0.5 - 6.5) <= r;
    };
    for (int y = 0; y < 13; ++y)
        for (int x = 1; x < 23; ++x) {
            if (!inside(x, y, 6.3)) continue;
            t.Dot(x, y, inside(x, y, 5.3) ? Mix(groove, {20, 30, 40}, y / 16.0) : Rgb{30, 30, 40});
        }
    const double cx = on ? 16.5 : 7.5;
    t.Disc(cx, 6.5, 4.6, {40, 40, 50});
    t.Disc(cx, 6.5, 3.8, {235, 235, 240});
    t.Disc(cx - 1, 5.5, 1.5, {255, 255, 255});
    t.Save(ctx, path, rgb);
}

}  // namespace

DEMODATA_GENERATOR(scouting_art) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);

    Toggle(ctx, "recursos\\iconos\\secretario\\botonoff.bmp", false, rgb);
    Toggle(ctx, "recursos\\iconos\\secretario\\botonon.bmp", true, rgb);

    // SEARCH: a magnifier over a sheet of names.
    Painter lens(22, 21, demo::kClearKey);
    lens.Fill(CGfxRect(2, 2, 14, 19), {250, 250, 240});
    lens.Outline(CGfxRect(2, 2, 14, 19), {90, 90, 100});
    for (int k = 0; k < 5; ++k) lens.Fill(CGfxRect(4, 5 + 3 * k, 12, 6 + 3 * k), {110, 120, 150});
    lens.Disc(13, 10, 6, {40, 40, 50});
    lens.Disc(13, 10, 4.5, {170, 215, 250});
    lens.Disc(11.5, 8.5, 1.5, {250, 250, 255});
    for (int k = 0; k < 5; ++k) lens.Fill(CGfxRect(16 + k, 14 + k, 19 + k, 16 + k), {90, 60, 30});
    lens.Save(ctx, "recursos\\iconos\\secretario\\buscar.bmp", rgb);
}
