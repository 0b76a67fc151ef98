// The club screens' pictures: the finance screen's markers, arrows and
// punched holes, the board room's rating end, crowd and directors and the
// bonus arrows, and the staff screen's photographs, buttons, money and
// banknote. Drawn in the game palette after the shared screen art.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "painter.h"

namespace {

using demo::Context;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// A head and shoulders in a colour, as the photographs and the crowds show people.
void Person(Painter& p, double cx, double top, double size, Rgb skin, Rgb clothes) {
    p.Ellipse(cx, top + size * 0.9 + size * 1.2, size * 1.25, size * 0.9, clothes);
    p.Ellipse(cx, top + size * 0.7, size * 0.62, size * 0.75, skin);
}

// A triangle pointing left (-1), right (1) or down (0) filling the picture.
void Triangle(Painter& p, int dir, Rgb c, int inset = 2) {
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
            if (in) p.Dot(x, y, c);
        }
}

const Rgb kWhite{255, 255, 255};

void FinanceArt(Context& ctx, const uint8_t rgb[256][3]) {
    // The markers under the chosen tab (red) and period (green).
    for (const auto& [path, colour] : {std::pair{"recursos\\iconos\\caja\\flechaRed.bmp", Rgb{220, 30, 20}},
                                       std::pair{"recursos\\iconos\\caja\\flechaGreen.bmp", Rgb{40, 190, 60}}}) {
        Painter p(32, 9);
        Triangle(p, 0, colour, 0);
        p.Save(ctx, path, rgb);
    }
    // The week arrows on the header bar: white arrows on an amber button.
    for (const auto& [path, dir] : {std::pair{"recursos\\iconos\\caja\\flechal.bmp", -1},
                                    std::pair{"recursos\\iconos\\caja\\flechar.bmp", 1}}) {
        Painter p(16, 16);
        p.VRamp(CGfxRect(0, 0, 16, 16), {230, 150, 40}, {150, 80, 10});
        p.Outline(CGfxRect(0, 0, 16, 16), {90, 40, 0});
        Triangle(p, dir, kWhite, 4);
        p.Save(ctx, path, rgb);
    }
    // The arrow from the totals down to the chart.
    Painter down(24, 14);
    down.Fill(CGfxRect(9, 0, 15, 6), {74, 109, 173});
    Triangle(down, 0, {74, 109, 173}, 0);
    down.Fill(CGfxRect(9, 0, 15, 5), {74, 109, 173});
    down.Save(ctx, "recursos\\iconos\\caja\\flechabal.bmp", rgb);
    // A punched hole of the ledger page: dark in the middle, a rim of light.
    Painter hole(12, 10);
    hole.Fill(CGfxRect(0, 0, 12, 10), {236, 236, 228});
    hole.Ellipse(6, 5, 4.2, 3.8, {150, 150, 150});
    hole.Ellipse(6, 5, 3.4, 3.0, {30, 30, 34});
    hole.Save(ctx, "recursos\\iconos\\caja\\hole.bmp", rgb);
}

void BoardArt(Context& ctx, const uint8_t rgb[256][3]) {
    // The end of a rating bar: a pointed green cap.
    Painter pico(8, 14);
    for (int y = 0; y < 14; ++y) {
        const int w = 8 - std::abs(2 * y - 13) / 2;
        pico.Fill(CGfxRect(0, y, 0 + w, y + 1), Mix({0, 158, 0}, {0, 90, 0}, y / 13.0));
    }
    pico.Save(ctx, "recursos\\iconos\\directiva\\pico.bmp", rgb);
    // The supporters: a stand of heads in the club's colours.
    Painter crowd(36, 44);
    crowd.VRamp(CGfxRect(0, 0, 36, 44), {40, 60, 120}, {10, 20, 60});
    const Rgb shirts[3] = {{200, 30, 30}, {240, 240, 240}, {30, 80, 200}};
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4; ++k)
            Person(crowd, 5 + 9 * k + (row % 2) * 4, 2 + 13 * row, 4.0, {230, 190, 150}, shirts[(k + row) % 3]);
    crowd.Outline(CGfxRect(0, 0, 36, 44), {0, 0, 0});
    crowd.Save(ctx, "recursos\\iconos\\directiva\\publico.bmp", rgb);
    // The directors: three men in dark suits at their table.
    Painter board(36, 48);
    board.VRamp(CGfxRect(0, 0, 36, 48), {150, 120, 90}, {80, 50, 30});
    for (int k = 0; k < 3; ++k) Person(board, 7 + 11 * k, 8 + (k == 1 ? -3 : 0), 5.0, {225, 185, 150}, {30, 30, 50});
    board.Fill(CGfxRect(0, 36, 36, 48), {110, 60, 20});
    board.Fill(CGfxRect(0, 36, 36, 38), {170, 110, 60});
    board.Outline(CGfxRect(0, 0, 36, 48), {0, 0, 0});
    board.Save(ctx, "recursos\\iconos\\directiva\\directiva.bmp", rgb);
    // MANAGER INFO: an "i" in a blue disc.
    Painter info(20, 20);
    info.Ellipse(10, 10, 9.5, 9.5, {40, 80, 200});
    info.Ellipse(10, 5, 1.8, 1.8, kWhite);
    info.Fill(CGfxRect(9, 8, 12, 16), kWhite);
    info.Save(ctx, "recursos\\iconos\\directiva\\infomanager.bmp", rgb);
    // The bonus and loan arrows.
    for (const auto& [path, dir] : {std::pair{"RECURSOS\\ICONOS\\flechal16.bmp", -1},
                                    std::pair{"RECURSOS\\ICONOS\\flechar16.bmp", 1}}) {
        Painter p(16, 16);
        p.VRamp(CGfxRect(0, 0, 16, 16), {120, 160, 230}, {30, 60, 150});
        p.Outline(CGfxRect(0, 0, 16, 16), {10, 20, 70});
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
        Painter p(n == 0 ? 64 : 40, n == 0 ? 56 : 48);
        p.VRamp(CGfxRect(0, 0, 0 + p.W(), 0 + p.H()), Mix(backs[n], kWhite, 0.3), Mix(backs[n], {0, 0, 0}, 0.4));
        const double size = p.W() / 5.0;
        Person(p, p.W() / 2.0, p.H() * 0.12, size, {225 - 10.0 * n, 185 - 8.0 * n, 150 - 6.0 * n}, clothes[n]);
        p.Outline(CGfxRect(0, 0, 0 + p.W(), 0 + p.H()), {0, 0, 0});
        char path[64];
        std::snprintf(path, sizeof path, "recursos\\iconos\\empleados\\emple%d.bmp", n);
        p.Save(ctx, path, rgb);
    }
    // SIGN: a contract with a pen; SACK: a red cross over a figure.
    Painter sign(20, 20);
    sign.Fill(CGfxRect(4, 1, 16, 18), {250, 250, 235});
    sign.Outline(CGfxRect(4, 1, 16, 18), {90, 90, 90});
    for (int k = 0; k < 4; ++k) sign.Fill(CGfxRect(6, 4 + 3 * k, 14, 4 + 3 * k + 1), {120, 120, 140});
    for (int k = 0; k < 9; ++k) sign.Fill(CGfxRect(9 + k / 2, 17 - k, 9 + k / 2 + 2, 17 - k + 1), {20, 40, 160});
    sign.Save(ctx, "recursos\\iconos\\empleados\\contratar.bmp", rgb);
    Painter sack(20, 20);
    Person(sack, 10, 1, 4.0, {225, 185, 150}, {60, 60, 90});
    for (int k = 0; k < 16; ++k) {
        sack.Fill(CGfxRect(2 + k, 2 + k, 2 + k + 2, 2 + k + 2), {220, 20, 20});
        sack.Fill(CGfxRect(16 - k, 2 + k, 16 - k + 2, 2 + k + 2), {220, 20, 20});
    }
    sack.Save(ctx, "recursos\\iconos\\empleados\\despedir.bmp", rgb);
    // The SIGN dialog's pictures: money sacks and people waiting.
    Painter sacks(44, 45);
    sacks.Fill(CGfxRect(0, 0, 44, 45), kWhite);
    for (const auto& [cx, cy, r] : {std::tuple{14.0, 30.0, 12.0}, std::tuple{31.0, 33.0, 10.0}}) {
        sacks.Ellipse(cx, cy, r, r * 0.95, {170, 130, 70});
        sacks.Fill(CGfxRect(int(cx) - 3, int(cy - r) - 4, int(cx) - 3 + 6, int(cy - r) - 4 + 5), {140, 100, 50});
        sacks.Fill(CGfxRect(int(cx) - 1, int(cy) - 4, int(cx) - 1 + 3, int(cy) - 4 + 9), {255, 220, 60});
    }
    sacks.Save(ctx, "recursos\\iconos\\empleados\\contratarsacos.bmp", rgb);
    Painter people(46, 40);
    people.Fill(CGfxRect(0, 0, 46, 40), kWhite);
    for (int k = 0; k < 3; ++k) Person(people, 9 + 14 * k, 6 + (k % 2) * 3, 4.5, {225, 185, 150}, clothes[k + 2]);
    people.Save(ctx, "recursos\\iconos\\empleados\\contratargente.bmp", rgb);
    // A banknote beside the wage columns, and above the injuries' money
    // headings: 11 rows high, so that it stands clear of them.
    Painter note(29, 11);
    note.Fill(CGfxRect(0, 0, 29, 11), {120, 180, 110});
    note.Outline(CGfxRect(0, 0, 29, 11), {30, 90, 40});
    note.Outline(CGfxRect(2, 2, 27, 9), {70, 140, 70});
    note.Ellipse(14.5, 5.5, 3.5, 3.5, {200, 230, 190});
    note.Fill(CGfxRect(13, 3, 16, 8), {30, 90, 40});
    note.Save(ctx, "recursos\\iconos\\empleados\\billete.bmp", rgb);
}

}  // namespace

// After the shared screen art, whose palette these pictures share.
DEMODATA_GENERATOR(screen_art_club) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    FinanceArt(ctx, rgb);
    BoardArt(ctx, rgb);
    StaffArt(ctx, rgb);
}
