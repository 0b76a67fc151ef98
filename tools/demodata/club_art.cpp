// The club screens' pictures: the finance screen's markers, arrows and
// punched holes, the board room's rating end, crowd and directors and the
// bonus arrows, and the staff screen's photographs, buttons, money and
// banknote. Drawn in the game palette after the shared screen art.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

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
    Pic(int w, int h) {
        if (!dc.Create(w, h, kFormat8)) throw std::runtime_error("cannot make a picture");
        dc.area = CGfxRect(0, 0, w, h);
    }
    int W() const { return dc.width; }
    int H() const { return dc.height; }
    static uint8_t Index(Rgb c) {
        auto ch = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); };
        return uint8_t(FindNearestColour(CGfxColour(ch(c.r), ch(c.g), ch(c.b))));
    }
    void Put(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < W() && y < H()) dc.Row(y)[x] = Index(c);
    }
    void Box(int x, int y, int w, int h, Rgb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Put(i, j, c);
    }
    void Outline(int x, int y, int w, int h, Rgb c) {
        Box(x, y, w, 1, c);
        Box(x, y + h - 1, w, 1, c);
        Box(x, y, 1, h, c);
        Box(x + w - 1, y, 1, h, c);
    }
    void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
        for (int j = 0; j < h; ++j) Box(x, y + j, w, 1, Mix(top, bottom, double(j) / std::max(1, h - 1)));
    }
    void Disc(double cx, double cy, double rx, double ry, Rgb c) {
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) Put(x, y, c);
            }
    }
    // A head and shoulders in a colour, as the photographs and the crowds show people.
    void Person(double cx, double top, double size, Rgb skin, Rgb clothes) {
        Disc(cx, top + size * 0.9 + size * 1.2, size * 1.25, size * 0.9, clothes);
        Disc(cx, top + size * 0.7, size * 0.62, size * 0.75, skin);
    }
    void Save(Context& ctx, const std::string& gamePath, const uint8_t rgb[256][3]) const {
        demo::Picture pic(W(), H());
        std::memcpy(pic.palette, rgb, sizeof pic.palette);
        for (int y = 0; y < H(); ++y) std::memcpy(&pic.pixels[size_t(y) * size_t(W())], dc.Row(y), size_t(W()));
        demo::WriteBmp(ctx.PathFor(gamePath), pic);
    }

    CDrawContext dc;
};

// A triangle pointing left (-1), right (1) or down (0) filling the picture.
void Triangle(Pic& p, int dir, Rgb c, int inset = 2) {
    const int w = p.W(), h = p.H();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool in = false;
            if (dir == 0) {
                const int row = y - inset, half = (w - 2 * inset) / 2 - row * (w - 2 * inset) / 2 / std::max(1, h - 2 * inset);
                in = row >= 0 && y < h - inset && std::abs(2 * x + 1 - w) <= 2 * half;
            } else {
                const int col = dir > 0 ? x - inset : w - 1 - inset - x;
                const int half = (h - 2 * inset) / 2 - col * (h - 2 * inset) / 2 / std::max(1, w - 2 * inset);
                in = col >= 0 && col < w - 2 * inset && std::abs(2 * y + 1 - h) <= 2 * half;
            }
            if (in) p.Put(x, y, c);
        }
}

const Rgb kWhite{255, 255, 255};

void FinanceArt(Context& ctx, const uint8_t rgb[256][3]) {
    // The markers under the chosen tab (red) and period (green).
    for (const auto& [path, colour] : {std::pair{"recursos\\iconos\\caja\\flechaRed.bmp", Rgb{220, 30, 20}},
                                       std::pair{"recursos\\iconos\\caja\\flechaGreen.bmp", Rgb{40, 190, 60}}}) {
        Pic p(32, 9);
        Triangle(p, 0, colour, 0);
        p.Save(ctx, path, rgb);
    }
    // The week arrows on the header bar: white arrows on an amber button.
    for (const auto& [path, dir] : {std::pair{"recursos\\iconos\\caja\\flechal.bmp", -1},
                                    std::pair{"recursos\\iconos\\caja\\flechar.bmp", 1}}) {
        Pic p(16, 16);
        p.VGradient(0, 0, 16, 16, {230, 150, 40}, {150, 80, 10});
        p.Outline(0, 0, 16, 16, {90, 40, 0});
        Triangle(p, dir, kWhite, 4);
        p.Save(ctx, path, rgb);
    }
    // The arrow from the totals down to the chart.
    Pic down(24, 14);
    down.Box(9, 0, 6, 6, {74, 109, 173});
    Triangle(down, 0, {74, 109, 173}, 0);
    down.Box(9, 0, 6, 5, {74, 109, 173});
    down.Save(ctx, "recursos\\iconos\\caja\\flechabal.bmp", rgb);
    // A punched hole of the ledger page: dark in the middle, a rim of light.
    Pic hole(12, 10);
    hole.Box(0, 0, 12, 10, {236, 236, 228});
    hole.Disc(6, 5, 4.2, 3.8, {150, 150, 150});
    hole.Disc(6, 5, 3.4, 3.0, {30, 30, 34});
    hole.Save(ctx, "recursos\\iconos\\caja\\hole.bmp", rgb);
}

void BoardArt(Context& ctx, const uint8_t rgb[256][3]) {
    // The end of a rating bar: a pointed green cap.
    Pic pico(8, 14);
    for (int y = 0; y < 14; ++y) {
        const int w = 8 - std::abs(2 * y - 13) / 2;
        pico.Box(0, y, w, 1, Mix({0, 158, 0}, {0, 90, 0}, y / 13.0));
    }
    pico.Save(ctx, "recursos\\iconos\\directiva\\pico.bmp", rgb);
    // The supporters: a stand of heads in the club's colours.
    Pic crowd(36, 44);
    crowd.VGradient(0, 0, 36, 44, {40, 60, 120}, {10, 20, 60});
    const Rgb shirts[3] = {{200, 30, 30}, {240, 240, 240}, {30, 80, 200}};
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4; ++k)
            crowd.Person(5 + 9 * k + (row % 2) * 4, 2 + 13 * row, 4.0, {230, 190, 150}, shirts[(k + row) % 3]);
    crowd.Outline(0, 0, 36, 44, {0, 0, 0});
    crowd.Save(ctx, "recursos\\iconos\\directiva\\publico.bmp", rgb);
    // The directors: three men in dark suits at their table.
    Pic board(36, 48);
    board.VGradient(0, 0, 36, 48, {150, 120, 90}, {80, 50, 30});
    for (int k = 0; k < 3; ++k) board.Person(7 + 11 * k, 8 + (k == 1 ? -3 : 0), 5.0, {225, 185, 150}, {30, 30, 50});
    board.Box(0, 36, 36, 12, {110, 60, 20});
    board.Box(0, 36, 36, 2, {170, 110, 60});
    board.Outline(0, 0, 36, 48, {0, 0, 0});
    board.Save(ctx, "recursos\\iconos\\directiva\\directiva.bmp", rgb);
    // MANAGER INFO: an "i" in a blue disc.
    Pic info(20, 20);
    info.Disc(10, 10, 9.5, 9.5, {40, 80, 200});
    info.Disc(10, 5, 1.8, 1.8, kWhite);
    info.Box(9, 8, 3, 8, kWhite);
    info.Save(ctx, "recursos\\iconos\\directiva\\infomanager.bmp", rgb);
    // The bonus and loan arrows.
    for (const auto& [path, dir] : {std::pair{"RECURSOS\\ICONOS\\flechal16.bmp", -1},
                                    std::pair{"RECURSOS\\ICONOS\\flechar16.bmp", 1}}) {
        Pic p(16, 16);
        p.VGradient(0, 0, 16, 16, {120, 160, 230}, {30, 60, 150});
        p.Outline(0, 0, 16, 16, {10, 20, 70});
        Triangle(p, dir, {255, 230, 60}, 4);
        p.Save(ctx, path, rgb);
    }
}

void StaffArt(Context& ctx, const uint8_t rgb[256][3]) {
    // Photographs of staff at work: a face over a coloured backdrop each.
    const Rgb backs[8] = {{60, 110, 60}, {110, 80, 60}, {60, 80, 130}, {120, 60, 90},
                          {70, 120, 130}, {130, 110, 50}, {90, 90, 110}, {50, 100, 90}};
    const Rgb clothes[8] = {{200, 30, 30}, {240, 240, 240}, {30, 30, 40}, {40, 90, 200},
                            {220, 220, 230}, {30, 120, 50}, {160, 40, 40}, {40, 40, 120}};
    for (int n = 0; n < 8; ++n) {
        Pic p(n == 0 ? 64 : 40, n == 0 ? 56 : 48);
        p.VGradient(0, 0, p.W(), p.H(), Mix(backs[n], kWhite, 0.3), Mix(backs[n], {0, 0, 0}, 0.4));
        const double size = p.W() / 5.0;
        p.Person(p.W() / 2.0, p.H() * 0.12, size, {225 - 10.0 * n, 185 - 8.0 * n, 150 - 6.0 * n}, clothes[n]);
        p.Outline(0, 0, p.W(), p.H(), {0, 0, 0});
        char path[64];
        std::snprintf(path, sizeof path, "recursos\\iconos\\empleados\\emple%d.bmp", n);
        p.Save(ctx, path, rgb);
    }
    // SIGN: a contract with a pen; SACK: a red cross over a figure.
    Pic sign(20, 20);
    sign.Box(4, 1, 12, 17, {250, 250, 235});
    sign.Outline(4, 1, 12, 17, {90, 90, 90});
    for (int k = 0; k < 4; ++k) sign.Box(6, 4 + 3 * k, 8, 1, {120, 120, 140});
    for (int k = 0; k < 9; ++k) sign.Box(9 + k / 2, 17 - k, 2, 1, {20, 40, 160});
    sign.Save(ctx, "recursos\\iconos\\empleados\\contratar.bmp", rgb);
    Pic sack(20, 20);
    sack.Person(10, 1, 4.0, {225, 185, 150}, {60, 60, 90});
    for (int k = 0; k < 16; ++k) {
        sack.Box(2 + k, 2 + k, 2, 2, {220, 20, 20});
        sack.Box(16 - k, 2 + k, 2, 2, {220, 20, 20});
    }
    sack.Save(ctx, "recursos\\iconos\\empleados\\despedir.bmp", rgb);
    // The SIGN dialog's pictures: money sacks and people waiting.
    Pic sacks(44, 45);
    sacks.Box(0, 0, 44, 45, kWhite);
    for (const auto& [cx, cy, r] : {std::tuple{14.0, 30.0, 12.0}, std::tuple{31.0, 33.0, 10.0}}) {
        sacks.Disc(cx, cy, r, r * 0.95, {170, 130, 70});
        sacks.Box(int(cx) - 3, int(cy - r) - 4, 6, 5, {140, 100, 50});
        sacks.Box(int(cx) - 1, int(cy) - 4, 3, 9, {255, 220, 60});
    }
    sacks.Save(ctx, "recursos\\iconos\\empleados\\contratarsacos.bmp", rgb);
    Pic people(46, 40);
    people.Box(0, 0, 46, 40, kWhite);
    for (int k = 0; k < 3; ++k) people.Person(9 + 14 * k, 6 + (k % 2) * 3, 4.5, {225, 185, 150}, clothes[k + 2]);
    people.Save(ctx, "recursos\\iconos\\empleados\\contratargente.bmp", rgb);
    // A banknote beside the wage columns.
    Pic note(29, 17);
    note.Box(0, 0, 29, 17, {120, 180, 110});
    note.Outline(0, 0, 29, 17, {30, 90, 40});
    note.Outline(2, 2, 25, 13, {70, 140, 70});
    note.Disc(14.5, 8.5, 4.5, 4.5, {200, 230, 190});
    note.Box(13, 6, 3, 6, {30, 90, 40});
    note.Save(ctx, "recursos\\iconos\\empleados\\billete.bmp", rgb);
}

}  // namespace

// After the shared screen art, whose palette these pictures share.
DEMODATA_GENERATOR(screen_art_club) {
    uint8_t rgb[256][3];
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    SetPaletteColours(entries, nullptr, false, false);
    FinanceArt(ctx, rgb);
    BoardArt(ctx, rgb);
    StaffArt(ctx, rgb);
}
