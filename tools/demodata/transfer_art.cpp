// The player cards' and the transfer screens' small pictures: the name
// strip's gradient, the editors' arrows and check mark, the insurance and
// clause icons, the card button of the market's rows, the market's button
// icons and the two maps of the foreign market. In the game palette.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "painter.h"

namespace {

using demo::Context;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// A right (dir 1) or left (-1) pointing triangle on a rounded button face.
void ArrowPicture(Context& ctx, const char* path, int dir, const uint8_t rgb[256][3]) {
    Painter a(14, 14, demo::kClearKey);
    for (int y = 0; y < 14; ++y) a.Fill(CGfxRect(0, y, 14, y + 1), Mix({250, 210, 60}, {170, 110, 10}, y / 13.0));
    a.Outline(CGfxRect(0, 0, 14, 14), {60, 30, 0});
    for (int k = 0; k < 5; ++k) {
        const int x = dir > 0 ? 4 + k : 9 - k;
        a.Fill(CGfxRect(x, 2 + k, x + 1, 12 - k), {40, 20, 0});
    }
    a.Save(ctx, path, rgb);
}

// A map: sea, a coast of land blobs and a light graticule.
void MapPicture(Context& ctx, const char* path, bool europe, const uint8_t rgb[256][3]) {
    Painter m(300, 220, demo::kClearKey);
    for (int y = 0; y < 220; ++y) m.Fill(CGfxRect(0, y, 300, y + 1), Mix({40, 90, 160}, {20, 50, 110}, y / 219.0));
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
                if (d < 1.0) m.Dot(x, y, Mix({120, 170, 80}, {70, 120, 50}, d));
            }
    for (int x = 0; x < 300; x += 50) m.Line(x, 0, x, 219, {150, 190, 230});
    for (int y = 0; y < 220; y += 44) m.Line(0, y, 299, y, {150, 190, 230});
    m.Outline(CGfxRect(0, 0, 300, 220), {10, 20, 40});
    m.Save(ctx, path, rgb);
}

}  // namespace

DEMODATA_GENERATOR(transfer_art) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);

    // The end of the card's name strip: its blue fading to white.
    Painter grad(35, 19, demo::kClearKey);
    for (int x = 0; x < 35; ++x) grad.Fill(CGfxRect(x, 0, x + 1, 19), Mix({0, 0, 132}, {255, 255, 255}, x / 34.0));
    grad.Save(ctx, "RECURSOS\\ICONOS\\bluegrad.bmp", rgb);

    ArrowPicture(ctx, "RECURSOS\\ICONOS\\FLECHAR14.BMP", 1, rgb);
    ArrowPicture(ctx, "RECURSOS\\ICONOS\\FLECHAL14.BMP", -1, rgb);

    // The check mark of the clause boxes: a red cross on white.
    Painter check(9, 9, demo::kClearKey);
    check.Fill(CGfxRect(0, 0, 9, 9), {255, 255, 255});
    for (int k = 1; k < 8; ++k) {
        check.Dot(k, k, {220, 20, 20});
        check.Dot(8 - k, k, {220, 20, 20});
        check.Dot(k + 1, k, {220, 20, 20});
        check.Dot(7 - k, k, {220, 20, 20});
    }
    check.Save(ctx, "RECURSOS\\ICONOS\\X9.BMP", rgb);

    // The insurance icon: a small shield.
    Painter shield(10, 11, demo::kClearKey);
    for (int y = 0; y < 11; ++y) {
        const int half = y < 6 ? 5 : 5 - (y - 5);
        shield.Fill(CGfxRect(5 - half, y, 5 + half, y + 1), Mix({60, 120, 220}, {20, 50, 130}, y / 10.0));
    }
    shield.Fill(CGfxRect(4, 2, 6, 8), {255, 255, 255});
    shield.Fill(CGfxRect(2, 4, 8, 6), {255, 255, 255});
    shield.Save(ctx, "recursos\\iconos\\seguros\\miniseguro.bmp", rgb);

    // The card button beside a market row, plain and lit.
    for (const bool lit : {false, true}) {
        Painter card(15, 13, demo::kClearKey);
        card.Fill(CGfxRect(0, 0, 15, 13), lit ? Rgb{255, 240, 150} : Rgb{230, 230, 240});
        card.Outline(CGfxRect(0, 0, 15, 13), {40, 40, 80});
        card.Fill(CGfxRect(2, 2, 6, 7), lit ? Rgb{200, 60, 20} : Rgb{60, 90, 170});
        for (int y = 3; y < 11; y += 2) card.Fill(CGfxRect(7, y, 13, y + 1), {80, 80, 100});
        card.Save(ctx, lit ? "recursos\\iconos\\alineacion\\fichatit2.bmp" : "recursos\\iconos\\alineacion\\fichatit.bmp",
                  rgb);
    }

    // The market's button icons: offers abroad (a globe), the scout (a magnifier).
    Painter globe(20, 19, demo::kClearKey);
    globe.Disc(10, 9.5, 8.5, {40, 110, 200});
    globe.Line(10, 1, 10, 18, {200, 230, 255});
    globe.Line(2, 9, 18, 9, {200, 230, 255});
    globe.Disc(7, 6, 2.5, {90, 170, 70});
    globe.Disc(13, 13, 2.5, {90, 170, 70});
    globe.Save(ctx, "recursos\\iconos\\fichar\\ofertas.bmp", rgb);
    Painter lens(20, 19, demo::kClearKey);
    lens.Disc(8, 8, 6.5, {40, 40, 50});
    lens.Disc(8, 8, 4.5, {180, 220, 250});
    lens.Line(12, 12, 18, 17, {120, 70, 20});
    lens.Line(13, 12, 18, 16, {120, 70, 20});
    lens.Save(ctx, "recursos\\iconos\\fichar\\secretario.bmp", rgb);

    // The cancel icon of the youth card (a red cross) and the crest grid's
    // highlight, unless the team selection's pictures are there already.
    if (!ctx.Made("recursos\\iconos\\seleccion\\borra.bmp")) {
        Painter cross(20, 19, demo::kClearKey);
        for (int k = 2; k < 17; ++k) {
            cross.Fill(CGfxRect(k, k, k + 2, k + 1), {220, 30, 30});
            cross.Fill(CGfxRect(18 - k, k, 20 - k, k + 1), {220, 30, 30});
        }
        cross.Save(ctx, "recursos\\iconos\\seleccion\\borra.bmp", rgb);
    }
    if (!ctx.Made("recursos\\iconos\\seleccion\\over.bmp")) {
        Painter over(26, 36, demo::kClearKey);
        for (int y = 0; y < 36; ++y) over.Fill(CGfxRect(0, y, 26, y + 1), Mix({255, 230, 120}, {230, 150, 20}, y / 35.0));
        over.Outline(CGfxRect(0, 0, 26, 36), {120, 60, 0});
        over.Save(ctx, "recursos\\iconos\\seleccion\\over.bmp", rgb);
    }

    // The clauses of an offer: relegation (a down arrow), matches (a ball),
    // scoring bonus (a coin), house and car (a house).
    Painter down(10, 10, demo::kClearKey);
    down.Fill(CGfxRect(4, 0, 6, 6), {200, 30, 30});
    for (int k = 0; k < 4; ++k) down.Fill(CGfxRect(1 + k, 5 + k, 9 - k, 6 + k), {200, 30, 30});
    down.Save(ctx, "recursos\\iconos\\descenso.bmp", rgb);
    Painter ball(8, 10, demo::kClearKey);
    ball.Disc(4, 5, 3.8, {250, 250, 250});
    ball.Disc(4, 5, 1.5, {20, 20, 20});
    ball.Save(ctx, "recursos\\iconos\\partidos.bmp", rgb);
    Painter coin(8, 11, demo::kClearKey);
    coin.Disc(4, 5.5, 3.8, {240, 190, 30});
    coin.Fill(CGfxRect(3, 3, 5, 8), {150, 100, 0});
    coin.Save(ctx, "recursos\\iconos\\primasgol.bmp", rgb);
    Painter house(12, 10, demo::kClearKey);
    for (int k = 0; k < 5; ++k) house.Fill(CGfxRect(5 - k, k, 7 + k, k + 1), {180, 40, 30});
    house.Fill(CGfxRect(2, 5, 10, 10), {230, 220, 190});
    house.Fill(CGfxRect(5, 7, 7, 10), {100, 60, 20});
    house.Save(ctx, "recursos\\iconos\\casacoche.bmp", rgb);

    MapPicture(ctx, "recursos\\iconos\\ofertas\\europa.bmp", true, rgb);
    MapPicture(ctx, "recursos\\iconos\\ofertas\\sudamerica.bmp", false, rgb);
}
