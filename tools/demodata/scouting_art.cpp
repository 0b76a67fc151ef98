// The scouting screens' small pictures: the secretary's toggle in its two
// states, the magnifier of the scout's SEARCH button and the arrow beside
// the youth team's view buttons. In the game palette.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "demodata.h"
#include "toolkit/drawcontext.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"

namespace {

using demo::Context;

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

class Pic {
public:
    Pic(int w, int h) : w_(w), h_(h), p_(size_t(w) * size_t(h), 0) {}
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        auto ch = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); };
        uint8_t i = uint8_t(FindNearestColour(CGfxColour(ch(c.r), ch(c.g), ch(c.b))));
        if (i == 0) i = uint8_t(FindNearestColour(CGfxColour(8, 8, 8)));
        p_[size_t(y) * size_t(w_) + size_t(x)] = i;
    }
    void Rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
    void Outline(int x0, int y0, int x1, int y1, Rgb c) {
        for (int x = x0; x < x1; ++x) Set(x, y0, c), Set(x, y1 - 1, c);
        for (int y = y0; y < y1; ++y) Set(x0, y, c), Set(x1 - 1, y, c);
    }
    void Disc(double cx, double cy, double r, Rgb c) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Set(x, y, c);
    }
    void Save(Context& ctx, const std::string& path, const uint8_t rgb[256][3]) const {
        demo::Picture pic(w_, h_);
        std::memcpy(pic.palette, rgb, sizeof pic.palette);
        pic.pixels = p_;
        demo::WriteBmp(ctx.PathFor(path), pic);
    }

private:
    int w_, h_;
    std::vector<uint8_t> p_;
};

// A slide switch: a rounded groove with the knob left (off, grey) or right
// (on, lit green).
void Toggle(Context& ctx, const char* path, bool on, const uint8_t rgb[256][3]) {
    Pic t(22, 13);
    const Rgb groove = on ? Rgb{60, 170, 70} : Rgb{150, 150, 160};
    for (int y = 0; y < 13; ++y) t.Rect(1, y, 21, y + 1, Mix(groove, {20, 30, 40}, y / 16.0));
    t.Outline(0, 0, 22, 13, {30, 30, 40});
    const double cx = on ? 15.5 : 6.5;
    t.Disc(cx, 6.5, 4.6, {40, 40, 50});
    t.Disc(cx, 6.5, 3.8, {235, 235, 240});
    t.Disc(cx - 1, 5.5, 1.5, {255, 255, 255});
    t.Save(ctx, path, rgb);
}

}  // namespace

DEMODATA_GENERATOR(scouting_art) {
    uint8_t rgb[256][3];
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    g_edgeTableReady = true;
    SetPaletteColours(entries, nullptr, false, false);

    Toggle(ctx, "recursos\\iconos\\secretario\\botonoff.bmp", false, rgb);
    Toggle(ctx, "recursos\\iconos\\secretario\\botonon.bmp", true, rgb);

    // SEARCH: a magnifier over a sheet of names.
    Pic lens(22, 21);
    lens.Rect(2, 2, 14, 19, {250, 250, 240});
    lens.Outline(2, 2, 14, 19, {90, 90, 100});
    for (int k = 0; k < 5; ++k) lens.Rect(4, 5 + 3 * k, 12, 6 + 3 * k, {110, 120, 150});
    lens.Disc(13, 10, 6, {40, 40, 50});
    lens.Disc(13, 10, 4.5, {170, 215, 250});
    lens.Disc(11.5, 8.5, 1.5, {250, 250, 255});
    for (int k = 0; k < 5; ++k) lens.Rect(16 + k, 14 + k, 19 + k, 16 + k, {90, 60, 30});
    lens.Save(ctx, "recursos\\iconos\\secretario\\buscar.bmp", rgb);
}
