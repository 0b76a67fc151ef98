// The league screens' pictures: the competitions' emblems and greyed dock
// icons, the trend arrows, the zone badges of the tables, the selectors'
// arrows and ball, the scroll arrows of the match lists, and the goal
// scorers' graph ball and slot arrows. In the game palette.
#include <algorithm>
#include <cmath>
#include <string>

#include "painter.h"

namespace {

using demo::Context;
using demo::Fonts;
using demo::MixWhole;
using demo::Painter;
using demo::Rgb;

// Each competition's emblem: a shield in its colours with its initials. The
// league's stands for all four divisions, so it names none of them.
struct Emblem {
    const char* folder;
    const char* name;
    const char* letters;
    Rgb field, band;
};
constexpr Emblem kEmblems[] = {
    {"img\\galdern\\copas\\", "league", "L", {30, 60, 160}, {230, 190, 40}},
    {"img\\galdern\\copas\\", "facup", "FA", {170, 20, 30}, {240, 240, 240}},
    {"img\\galdern\\copas\\", "cocacola", "LC", {200, 30, 30}, {250, 250, 250}},
    {"img\\galdern\\copas\\", "charity", "CS", {40, 120, 60}, {240, 220, 120}},
    {"img\\copas\\", "uefa", "UC", {20, 40, 110}, {200, 200, 220}},
    {"img\\copas\\", "recopa", "CW", {110, 20, 110}, {240, 200, 60}},
    {"img\\copas\\", "ligacampeones", "EC", {10, 20, 60}, {240, 240, 255}},
    {"img\\copas\\", "supercopa_europa", "SC", {0, 90, 140}, {250, 210, 60}},
    {"img\\copas\\", "intercontinental", "IC", {150, 100, 10}, {255, 240, 180}},
};

// A shield over colour 0 (the masks take colour 0 as clear).
void Shield(Painter& p, Rgb field, Rgb band, double grey) {
    const Rgb g{128, 128, 128};
    const int w = p.W(), h = p.H();
    for (int y = 1; y < h - 1; ++y) {
        const double t = double(y) / (h - 1);
        const double half = (w / 2.0 - 1) * (t < 0.6 ? 1.0 : std::sqrt(std::max(0.0, 1 - (t - 0.6) / 0.4)));
        const int l = int(w / 2.0 - half), r = int(w / 2.0 + half);
        Rgb c = MixWhole(field, {255, 255, 255}, 0.25 * (1 - t));
        if (y > h / 3 && y < h / 3 + h / 8) c = band;
        p.Fill(CGfxRect(l, y, r, y + 1), MixWhole(c, g, grey));
        p.Fill(CGfxRect(l, y, l + 1, y + 1), MixWhole({20, 20, 20}, g, grey));
        p.Fill(CGfxRect(r - 1, y, r, y + 1), MixWhole({20, 20, 20}, g, grey));
    }
    p.Fill(CGfxRect(1, 0, w - 1, 1), MixWhole({20, 20, 20}, g, grey));
}

void Ball(Painter& p, double cx, double cy, double r, double grey = 0) {
    const Rgb g{140, 140, 140};
    p.Disc(cx, cy, r, MixWhole({20, 20, 20}, g, grey));
    p.Disc(cx, cy, r - 1, MixWhole({245, 245, 245}, g, grey));
    p.Disc(cx, cy, r / 3, MixWhole({30, 30, 30}, g, grey));
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        const double x = cx + r * 0.72 * std::cos(a), y = cy + r * 0.72 * std::sin(a);
        for (int yy = int(y - 2); yy <= int(y + 2); ++yy)
            for (int xx = int(x - 2); xx <= int(x + 2); ++xx)
                if ((xx - x) * (xx - x) + (yy - y) * (yy - y) <= 3.5 && (xx - cx) * (xx - cx) + (yy - cy) * (yy - cy) < (r - 1) * (r - 1))
                    p.Fill(CGfxRect(xx, yy, xx + 1, yy + 1), MixWhole({30, 30, 30}, g, grey));
    }
}

// A low badge over colour 0: a plate in the field colour with its corners
// cut, a dark edge, a line of the band colour along its top and the
// initials in it.
void Badge(Painter& p, Rgb field, Rgb band) {
    const int w = p.W(), h = p.H();
    const Rgb edge{20, 20, 20};
    for (int y = 0; y < h; ++y) {
        const int cut = y == 0 || y == h - 1 ? 1 : 0;
        const Rgb c = y <= 1 ? band : MixWhole(field, {255, 255, 255}, 0.25 * (1 - double(y) / (h - 1)));
        p.Fill(CGfxRect(cut, y, w - cut, y + 1), y == 0 || y == h - 1 ? edge : c);
        if (!cut) {
            p.Fill(CGfxRect(0, y, 1, y + 1), edge);
            p.Fill(CGfxRect(w - 1, y, w, y + 1), edge);
        }
    }
}

void Emblems(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    for (const Emblem& e : kEmblems) {
        // 20 pixels wide: the competition banner centres it on x 630, ten
        // pixels short of the screen's right edge. A cup's is a badge 11
        // high: the champions' boxes stand it on their caption strip below
        // the cup's name, which runs over it from its sixth column. The
        // league's, in no such box, is a shield.
        const bool cup = std::string(e.name) != "league";
        Painter full(20, cup ? 11 : 26);
        if (cup) {
            Badge(full, e.field, e.band);
            full.Text(fonts.Get("MICRO8"), CGfxRect(0, 2, 20, 10), e.letters, e.band);
        } else {
            Shield(full, e.field, e.band, 0);
            full.Text(fonts.Get("MICRO8"), CGfxRect(0, 13, 20, 24), e.letters, e.band);
        }
        full.Save(ctx, std::string(e.folder) + e.name + ".bmp", rgb);
        // The dock's greyed icon.
        Painter dock(19, 25);
        Shield(dock, e.field, e.band, 0.55);
        dock.Save(ctx, std::string(e.folder) + e.name + " gris.bmp", rgb);
    }
    Painter ball(20, 20);
    Ball(ball, 10, 10, 9.5);
    ball.Save(ctx, "img\\copas\\balon.bmp", rgb);
    ball.Save(ctx, "img\\galdern\\copas\\balon.bmp", rgb);
    for (int k = 1; k <= 3; ++k) {
        Painter dock(19, 20);
        Ball(dock, 9.5, 10, 8.5, 0.5);
        dock.Text(fonts.Get("MICRO8"), CGfxRect(0, 4, 19, 16), std::to_string(k).c_str(), {200, 30, 30});
        dock.Save(ctx, "img\\galdern\\copas\\balon gris_" + std::to_string(k) + ".bmp", rgb);
    }
    Painter small(24, 24);
    Ball(small, 12, 12, 11);
    small.Save(ctx, "img\\balon.bmp", rgb);
}

void TrendArrows(Context& ctx, const uint8_t rgb[256][3]) {
    struct T {
        const char* name;
        int dy;
        Rgb c;
    } trends[] = {{"sube", -1, {40, 200, 60}}, {"igual", 0, {230, 200, 40}}, {"baja", 1, {220, 40, 30}}};
    for (const T& t : trends) {
        Painter p(12, 12);
        if (t.dy) p.Triangle(CGfxRect(1, 1, 11, 11), 0, t.dy, t.c);
        else p.Fill(CGfxRect(2, 4, 10, 8), t.c);
        p.Save(ctx, std::string("img\\iconos\\tendencia ") + t.name + ".bmp", rgb);
    }
}

void Badges(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    struct B {
        const char* name;
        int w;
        Rgb top, bottom;
        const char* mark;
    } badges[] = {
        {"jugara liga camp", 60, {90, 130, 230}, {20, 40, 130}, "*"},
        {"jugara recopa", 60, {200, 120, 220}, {90, 20, 110}, "*"},
        {"jugara uefa", 60, {120, 200, 240}, {20, 90, 150}, "*"},
        {"ascendera", 56, {140, 230, 120}, {30, 130, 40}, "+"},
        {"jugara promocion ascen", 56, {250, 230, 120}, {190, 140, 20}, "?"},
        {"descendera", 56, {250, 140, 120}, {160, 30, 20}, "-"},
    };
    for (const B& b : badges) {
        Painter p(b.w, 14);
        p.VRamp(CGfxRect(0, 0, b.w, 14), b.top, b.bottom);
        p.Outline(CGfxRect(0, 0, b.w, 14), {20, 20, 30});
        p.Text(fonts.Get("MICRO8"), CGfxRect(2, 0, 10, 14), b.mark, {255, 255, 255});
        p.Save(ctx, std::string("img\\clasificacion\\") + b.name + ".bmp", rgb);
    }
}

// The selectors' and scroll bars' arrows: off on a dark face, lit when the
// pointer is over them.
void Arrows(Context& ctx, const uint8_t rgb[256][3]) {
    struct A {
        const char* name;
        int dx, dy, w, h;
    } arrows[] = {{"izquierda", -1, 0, 27, 25}, {"derecha", 1, 0, 27, 25}, {"arriba", 0, -1, 18, 16}, {"abajo", 0, 1, 18, 16}};
    for (const A& a : arrows)
        for (const bool lit : {false, true}) {
            Painter p(a.w, a.h);
            p.VRamp(CGfxRect(0, 0, a.w, a.h), lit ? Rgb{70, 110, 200} : Rgb{60, 60, 90}, lit ? Rgb{20, 40, 110} : Rgb{20, 20, 40});
            p.Outline(CGfxRect(0, 0, a.w, a.h), {0, 0, 0});
            p.Triangle(CGfxRect(a.w / 4, a.h / 4, a.w - a.w / 4, a.h - a.h / 4), a.dx, a.dy,
                       lit ? Rgb{255, 230, 60} : Rgb{200, 200, 220});
            p.Save(ctx, std::string("img\\flecha ") + a.name + (lit ? " paso.bmp" : " off.bmp"), rgb);
        }
}

void GoalScorerArt(Context& ctx, const uint8_t rgb[256][3]) {
    // The graph's corner: a ball at a boot's toe.
    Painter boot(32, 35, {255, 255, 255});
    boot.Fill(CGfxRect(4, 6, 12, 24), {30, 30, 30});
    boot.Fill(CGfxRect(4, 20, 22, 27), {30, 30, 30});
    boot.Fill(CGfxRect(5, 27, 22, 29), {200, 200, 200});
    Ball(boot, 25, 26, 6.5);
    boot.Save(ctx, "img\\goleadores\\balon_bota.bmp", rgb);
    struct S {
        const char* name;
        Rgb c;
    } slots[] = {{"blanca", {255, 255, 255}}, {"roja", {255, 31, 0}}, {"azul", {0, 0, 220}}};
    for (const S& s : slots) {
        Painter left(12, 12), right(12, 12);
        left.Triangle(CGfxRect(1, 1, 11, 11), -1, 0, s.c);
        right.Triangle(CGfxRect(1, 1, 11, 11), 1, 0, s.c);
        left.Save(ctx, std::string("img\\goleadores\\flecha ") + s.name + " izq.bmp", rgb);
        right.Save(ctx, std::string("img\\goleadores\\flecha ") + s.name + " der.bmp", rgb);
    }
}

}  // namespace

DEMODATA_GENERATOR(league_art) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    Emblems(ctx, fonts, rgb);
    TrendArrows(ctx, rgb);
    Badges(ctx, fonts, rgb);
    Arrows(ctx, rgb);
    GoalScorerArt(ctx, rgb);
}
