// The cup views' pictures: each competition's large emblem (a trophy on a
// shield in its colours with its initials), the winner box's ball and
// laurel, the quarter-finals' winner and tie arrows and the stadium icon of
// the leg boxes. In the game palette; colour 0 is clear.
#include <algorithm>
#include <cmath>

#include "painter.h"

namespace {

using demo::Context;
using demo::Fonts;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// Paints the emblems, ball, laurel, arrows and stadium icon with plain geometry and saves each as
// a bitmap in the game palette. The generator at the end fills the palette first, since every save
// needs it, then pairs each picture with a drawing function. The emblem, ball and arrow functions
// take their measures from the painter's size, though the emblem's cup has fixed rows. The laurel
// and the stadium use fixed coordinates and fit only the sizes given there.
struct BigEmblem {
    const char* path;
    const char* letters;
    // The field fills the shield, while the band colours both the stripe and the initials, so the
    // two need to contrast.
    Rgb field, band;
};
constexpr BigEmblem kBigEmblems[] = {
    {"img\\galdern\\copas\\league big.bmp", "GL", {30, 60, 160}, {230, 190, 40}},
    {"img\\galdern\\copas\\facup big.bmp", "FA", {170, 20, 30}, {240, 240, 240}},
    {"img\\galdern\\copas\\cocacola big.bmp", "LC", {200, 30, 30}, {250, 250, 250}},
    {"img\\galdern\\copas\\charity big.bmp", "CS", {40, 120, 60}, {240, 220, 120}},
    {"img\\copas\\uefa big.bmp", "UC", {20, 40, 110}, {200, 200, 220}},
    {"img\\copas\\recopa big.bmp", "CW", {110, 20, 110}, {240, 200, 60}},
    {"img\\copas\\supercopa_europa big.bmp", "SC", {0, 90, 140}, {250, 210, 60}},
    {"img\\copas\\intercontinental big.bmp", "IC", {150, 100, 10}, {255, 240, 180}},
    {"img\\copas\\ligacampeones big.bmp", "EC", {10, 20, 60}, {240, 240, 255}},
};

// A shield, a cup of gold on it, the initials below.
void DrawBigEmblem(Painter& p, Fonts& fonts, const BigEmblem& e) {
    const int w = p.W(), h = p.H();
    const Rgb edge{20, 20, 30}, gold{230, 190, 50}, shine{255, 240, 160};
    for (int y = 2; y < h - 2; ++y) {
        const double t = double(y) / (h - 1);
        // The sides run straight for the top 62 percent, then close along a square-root curve. At
        // 96 x 128, half is 45 down to row 78, about 33.7 at row 100 and about 9.2 at row 125,
        // which leaves a blunt tip. The max keeps rounding from handing sqrt a negative number.
        const double half = (w / 2.0 - 3) * (t < 0.62 ? 1.0 : std::sqrt(std::max(0.0, 1 - (t - 0.62) / 0.38)));
        const int l = int(w / 2.0 - half), r = int(w / 2.0 + half);
        if (r <= l) continue;
        p.Fill(CGfxRect(l, y, r, y + 1), Mix(e.field, {255, 255, 255}, 0.3 * (1 - t)));
        p.Fill(CGfxRect(l, y, l + 2, y + 1), edge);
        p.Fill(CGfxRect(r - 2, y, r, y + 1), edge);
    }
    p.Fill(CGfxRect(3, 2, w - 3, 4), edge);
    // At 96 x 128 this covers rows 75 to 78, the last of the straight part, and columns 5 to 90,
    // exactly between the two edges. Lower down it would spill over the curve.
    p.Fill(CGfxRect(5, h * 62 / 100 - 4, w - 5, h * 62 / 100), e.band);
    // The cup: bowl, handles, stem and base.
    const int cx = w / 2;
    for (int y = 12; y < 46; ++y) {
        // A quarter ellipse on each side: half is 16 at row 12, 13 at row 29 and 3 at row 45,
        // which meets the stem's half width of 3.
        const int half = int(16 * std::sqrt(std::max(0.0, 1 - std::pow((y - 12) / 34.0, 2))));
        p.Fill(CGfxRect(cx - half, y, cx + half, y + 1), Mix(gold, shine, y < 20 ? 0.5 : 0.0));
    }
    for (int k = 0; k < 2; ++k) {
        const int sx = k ? cx + 20 : cx - 20;
        // The angle runs just past a full turn (6.283) so the ring closes, and a step of 0.05
        // moves at most 0.4 pixel, so the dots leave no gaps.
        for (double a = 0; a < 6.3; a += 0.05) p.Dot(int(sx + 5 * std::cos(a)), int(24 + 8 * std::sin(a)), gold);
    }
    p.Fill(CGfxRect(cx - 3, 46, cx + 3, 56), gold);
    p.Fill(CGfxRect(cx - 12, 56, cx + 12, 62), Mix(gold, edge, 0.3));
    p.Text(fonts.Get("DERIDU24"), CGfxRect(0, h * 62 / 100 + 2, w, h - 12), e.letters, e.band);
}

// A laurel of two leaf arcs around an empty middle for the winner's crest.
void DrawLaurel(Painter& p) {
    const Rgb leaf{60, 140, 40}, dark{30, 80, 20}, ribbon{200, 30, 30};
    const double cx = 58, cy = 54;
    for (int side = -1; side <= 1; side += 2)
        for (double a = 0.35; a < 2.6; a += 0.22) {
            // The angle is measured from the top, and side mirrors the arc. Eleven leaves run from
            // 0.35 to 2.55, leaving the wreath open at the top and at the bottom, above the
            // ribbon.
            const double x = cx + side * 44 * std::sin(a), y = cy - 44 * std::cos(a);
            p.Disc(x, y, 0, leaf);
            // Each leaf is an ellipse squeezed to 0.6 of its width, with the side away from the
            // middle darker.
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -7; dx <= 7; ++dx)
                    if (dx * dx / 49.0 + dy * dy / 16.0 <= 1) p.Dot(int(x + dx * 0.6), int(y + dy), dx * side > 3 ? dark : leaf);
        }
    p.Fill(CGfxRect(48, 100, 68, 108), ribbon);
    p.Fill(CGfxRect(44, 106, 50, 114), ribbon);
    p.Fill(CGfxRect(66, 106, 72, 114), ribbon);
}

void DrawBall(Painter& p) {
    // The width serves for both directions, so the picture must be square. At 44 pixels r is 21,
    // and the outer patches reach about 18.6 from the centre, inside the white disc's 19.5.
    const double c = p.W() / 2.0, r = c - 1;
    p.Disc(c, c, r, {20, 20, 20});
    p.Disc(c, c, r - 1.5, {245, 245, 245});
    p.Disc(c, c, r / 3, {30, 30, 30});
    for (int k = 0; k < 5; ++k) {
        // Rows count downwards, so -M_PI / 2 puts the first patch at the top; the others follow
        // every 72 degrees.
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        p.Disc(c + r * 0.72 * std::cos(a), c + r * 0.72 * std::sin(a), r / 6, {30, 30, 30});
    }
}

// A filled triangle pointing left or right.
void DrawArrow(Painter& p, bool right, Rgb colour) {
    const int w = p.W(), h = p.H();
    for (int x = 0; x < w; ++x) {
        const int along = right ? x : w - 1 - x;
        // Multiplying before dividing keeps the slope in whole numbers. For 9 x 11, half goes from
        // 5 at the base, all 11 rows, to 0 at the tip, a single row.
        const int half = (h / 2) * (w - along) / w;
        p.Fill(CGfxRect(x, h / 2 - half, x + 1, h / 2 + half + 1), colour);
    }
}

void DrawStadiumIcon(Painter& p) {
    p.Fill(CGfxRect(1, 6, 17, 14), {120, 120, 130});
    p.Fill(CGfxRect(3, 8, 15, 12), {40, 150, 50});
    p.Fill(CGfxRect(1, 3, 4, 6), {200, 200, 210});
    p.Fill(CGfxRect(14, 3, 17, 6), {200, 200, 210});
    p.Fill(CGfxRect(8, 8, 10, 12), {240, 240, 240});
}

}  // namespace

DEMODATA_GENERATOR(league_cups_art) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    for (const BigEmblem& e : kBigEmblems) {
        Painter p(96, 128);
        DrawBigEmblem(p, fonts, e);
        p.Save(ctx, e.path, rgb);
    }
    Painter laurel(116, 116);
    DrawLaurel(laurel);
    laurel.Save(ctx, "img\\resultados\\final\\laurel.bmp", rgb);
    Painter ball(44, 44);
    DrawBall(ball);
    ball.Save(ctx, "img\\resultados\\final\\balon.bmp", rgb);
    Painter right(9, 11), left(9, 11), quarter(22, 14);
    DrawArrow(right, true, {255, 223, 0});
    DrawArrow(left, false, {255, 223, 0});
    DrawArrow(quarter, true, {200, 40, 40});
    // The file names run against the arrows' directions: the one pointing right is "gana
    // izquierda" and the one pointing left is "gana derecha".
    right.Save(ctx, "img\\resultados\\uefa\\gana izquierda.BMP", rgb);
    left.Save(ctx, "img\\resultados\\uefa\\gana derecha.BMP", rgb);
    quarter.Save(ctx, "img\\resultados\\uefa\\flecha cuartos.BMP", rgb);
    Painter stadium(18, 16);
    DrawStadiumIcon(stadium);
    stadium.Save(ctx, "img\\iconillo estadio.bmp", rgb);
}
