// The player cards' and the transfer screens' small pictures: the name
// strip's gradient, the editors' arrows and check mark, the insurance and
// clause icons, the card button of the market's rows, the market's button
// icons and the two maps of the foreign market. In the game palette.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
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

// A picture; colour 0 is left clear where a sprite is masked by it.
class Pic {
public:
    Pic(int w, int h) : w_(w), h_(h), p_(size_t(w) * size_t(h), 0) {}
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        auto ch = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); };
        uint8_t i = uint8_t(FindNearestColour(CGfxColour(ch(c.r), ch(c.g), ch(c.b))));
        if (i == 0) i = uint8_t(FindNearestColour(CGfxColour(8, 8, 8)));  // black that stays visible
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
    void Line(double x0, double y0, double x1, double y1, Rgb c) {
        const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) Set(int(x0 + (x1 - x0) * i / n), int(y0 + (y1 - y0) * i / n), c);
    }
    void Save(Context& ctx, const std::string& path, const uint8_t rgb[256][3]) const {
        demo::Picture pic(w_, h_);
        std::memcpy(pic.palette, rgb, sizeof pic.palette);
        pic.pixels = p_;
        demo::WriteBmp(ctx.PathFor(path), pic);
    }
    int W() const { return w_; }
    int H() const { return h_; }

private:
    int w_, h_;
    std::vector<uint8_t> p_;
};

// A right (dir 1) or left (-1) pointing triangle on a rounded button face.
void ArrowPicture(Context& ctx, const char* path, int dir, const uint8_t rgb[256][3]) {
    Pic a(14, 14);
    for (int y = 0; y < 14; ++y) a.Rect(0, y, 14, y + 1, Mix({250, 210, 60}, {170, 110, 10}, y / 13.0));
    a.Outline(0, 0, 14, 14, {60, 30, 0});
    for (int k = 0; k < 5; ++k) {
        const int x = dir > 0 ? 4 + k : 9 - k;
        a.Rect(x, 2 + k, x + 1, 12 - k, {40, 20, 0});
    }
    a.Save(ctx, path, rgb);
}

// A map: sea, a coast of land blobs and a light graticule.
void MapPicture(Context& ctx, const char* path, bool europe, const uint8_t rgb[256][3]) {
    Pic m(300, 220);
    for (int y = 0; y < 220; ++y) m.Rect(0, y, 300, y + 1, Mix({40, 90, 160}, {20, 50, 110}, y / 219.0));
    struct Blob {
        double x, y, r;
    };
    const std::vector<Blob> europeLand = {{60, 70, 36},  {95, 110, 40}, {135, 95, 45}, {170, 130, 42},
                                          {120, 150, 30}, {200, 180, 30}, {40, 20, 22},  {230, 150, 26},
                                          {150, 50, 30},  {30, 160, 16},  {250, 190, 20}};
    const std::vector<Blob> americaLand = {{110, 40, 38}, {120, 80, 44}, {115, 125, 36}, {100, 165, 24},
                                           {90, 200, 14}, {150, 70, 24}};
    for (const Blob& b : europe ? europeLand : americaLand)
        for (int y = int(b.y - b.r); y <= int(b.y + b.r); ++y)
            for (int x = int(b.x - b.r); x <= int(b.x + b.r); ++x) {
                const double d = std::hypot(x - b.x, y - b.y) / b.r;
                if (d < 1.0) m.Set(x, y, Mix({120, 170, 80}, {70, 120, 50}, d));
            }
    for (int x = 0; x < 300; x += 50) m.Line(x, 0, x, 219, {150, 190, 230});
    for (int y = 0; y < 220; y += 44) m.Line(0, y, 299, y, {150, 190, 230});
    m.Outline(0, 0, 300, 220, {10, 20, 40});
    m.Save(ctx, path, rgb);
}

}  // namespace

DEMODATA_GENERATOR(transfer_art) {
    uint8_t rgb[256][3];
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    g_edgeTableReady = true;
    SetPaletteColours(entries, nullptr, false, false);

    // The end of the card's name strip: its blue fading to white.
    Pic grad(35, 19);
    for (int x = 0; x < 35; ++x) grad.Rect(x, 0, x + 1, 19, Mix({0, 0, 132}, {255, 255, 255}, x / 34.0));
    grad.Save(ctx, "RECURSOS\\ICONOS\\bluegrad.bmp", rgb);

    ArrowPicture(ctx, "RECURSOS\\ICONOS\\FLECHAR14.BMP", 1, rgb);
    ArrowPicture(ctx, "RECURSOS\\ICONOS\\FLECHAL14.BMP", -1, rgb);

    // The check mark of the clause boxes: a red cross on white.
    Pic check(9, 9);
    check.Rect(0, 0, 9, 9, {255, 255, 255});
    for (int k = 1; k < 8; ++k) {
        check.Set(k, k, {220, 20, 20});
        check.Set(8 - k, k, {220, 20, 20});
        check.Set(k + 1, k, {220, 20, 20});
        check.Set(7 - k, k, {220, 20, 20});
    }
    check.Save(ctx, "RECURSOS\\ICONOS\\X9.BMP", rgb);

    // The insurance icon: a small shield.
    Pic shield(10, 11);
    for (int y = 0; y < 11; ++y) {
        const int half = y < 6 ? 5 : 5 - (y - 5);
        shield.Rect(5 - half, y, 5 + half, y + 1, Mix({60, 120, 220}, {20, 50, 130}, y / 10.0));
    }
    shield.Rect(4, 2, 6, 8, {255, 255, 255});
    shield.Rect(2, 4, 8, 6, {255, 255, 255});
    shield.Save(ctx, "recursos\\iconos\\seguros\\miniseguro.bmp", rgb);

    // The card button beside a market row, plain and lit.
    for (const bool lit : {false, true}) {
        Pic card(15, 13);
        card.Rect(0, 0, 15, 13, lit ? Rgb{255, 240, 150} : Rgb{230, 230, 240});
        card.Outline(0, 0, 15, 13, {40, 40, 80});
        card.Rect(2, 2, 6, 7, lit ? Rgb{200, 60, 20} : Rgb{60, 90, 170});
        for (int y = 3; y < 11; y += 2) card.Rect(7, y, 13, y + 1, {80, 80, 100});
        card.Save(ctx, lit ? "recursos\\iconos\\alineacion\\fichatit2.bmp" : "recursos\\iconos\\alineacion\\fichatit.bmp",
                  rgb);
    }

    // The market's button icons: offers abroad (a globe), the scout (a magnifier).
    Pic globe(20, 19);
    globe.Disc(10, 9.5, 8.5, {40, 110, 200});
    globe.Line(10, 1, 10, 18, {200, 230, 255});
    globe.Line(2, 9, 18, 9, {200, 230, 255});
    globe.Disc(7, 6, 2.5, {90, 170, 70});
    globe.Disc(13, 13, 2.5, {90, 170, 70});
    globe.Save(ctx, "recursos\\iconos\\fichar\\ofertas.bmp", rgb);
    Pic lens(20, 19);
    lens.Disc(8, 8, 6.5, {40, 40, 50});
    lens.Disc(8, 8, 4.5, {180, 220, 250});
    lens.Line(12, 12, 18, 17, {120, 70, 20});
    lens.Line(13, 12, 18, 16, {120, 70, 20});
    lens.Save(ctx, "recursos\\iconos\\fichar\\secretario.bmp", rgb);

    // The cancel icon of the youth card (a red cross) and the crest grid's
    // highlight, unless the team selection's pictures are there already.
    if (!std::filesystem::exists(ctx.PathFor("recursos\\iconos\\seleccion\\borra.bmp"))) {
        Pic cross(20, 19);
        for (int k = 2; k < 17; ++k) {
            cross.Rect(k, k, k + 2, k + 1, {220, 30, 30});
            cross.Rect(18 - k, k, 20 - k, k + 1, {220, 30, 30});
        }
        cross.Save(ctx, "recursos\\iconos\\seleccion\\borra.bmp", rgb);
    }
    if (!std::filesystem::exists(ctx.PathFor("recursos\\iconos\\seleccion\\over.bmp"))) {
        Pic over(26, 36);
        for (int y = 0; y < 36; ++y) over.Rect(0, y, 26, y + 1, Mix({255, 230, 120}, {230, 150, 20}, y / 35.0));
        over.Outline(0, 0, 26, 36, {120, 60, 0});
        over.Save(ctx, "recursos\\iconos\\seleccion\\over.bmp", rgb);
    }

    // The clauses of an offer: relegation (a down arrow), matches (a ball),
    // scoring bonus (a coin), house and car (a house).
    Pic down(10, 10);
    down.Rect(4, 0, 6, 6, {200, 30, 30});
    for (int k = 0; k < 4; ++k) down.Rect(1 + k, 5 + k, 9 - k, 6 + k, {200, 30, 30});
    down.Save(ctx, "recursos\\iconos\\descenso.bmp", rgb);
    Pic ball(8, 10);
    ball.Disc(4, 5, 3.8, {250, 250, 250});
    ball.Disc(4, 5, 1.5, {20, 20, 20});
    ball.Save(ctx, "recursos\\iconos\\partidos.bmp", rgb);
    Pic coin(8, 11);
    coin.Disc(4, 5.5, 3.8, {240, 190, 30});
    coin.Rect(3, 3, 5, 8, {150, 100, 0});
    coin.Save(ctx, "recursos\\iconos\\primasgol.bmp", rgb);
    Pic house(12, 10);
    for (int k = 0; k < 5; ++k) house.Rect(5 - k, k, 7 + k, k + 1, {180, 40, 30});
    house.Rect(2, 5, 10, 10, {230, 220, 190});
    house.Rect(5, 7, 7, 10, {100, 60, 20});
    house.Save(ctx, "recursos\\iconos\\casacoche.bmp", rgb);

    MapPicture(ctx, "recursos\\iconos\\ofertas\\europa.bmp", true, rgb);
    MapPicture(ctx, "recursos\\iconos\\ofertas\\sudamerica.bmp", false, rgb);
}
