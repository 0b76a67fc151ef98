// The cup draw's pictures (the stage behind the drum, the drum's twelve
// frames, the ball, the hand with its ticket, the cups, the arrows of the
// detail panel and the list, the FINISH icon) and the preseason calendar
// sheet. In the game palette.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "painter.h"

namespace {

using demo::Context;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

const double kPi = 3.14159265358979;

// The stage: a dark curtain with a spotlight where the drum stands.
void Stage(Painter& p, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fold = 0.5 + 0.5 * std::sin(x * 0.35);
            Rgb c = Mix({40, 10, 30}, {110, 25, 60}, fold * (1.0 - y / double(h) * 0.5));
            const double dx = (x - 80.0) / 70.0, dy = (y - 60.0) / 60.0;
            const double light = std::max(0.0, 1.0 - dx * dx - dy * dy);
            p.Dot(x, y, Mix(c, {250, 230, 170}, light * 0.6));
        }
    p.Fill(CGfxRect(0, h - 16, w, h), {70, 45, 20});
    p.Fill(CGfxRect(0, h - 17, w, h - 16), {180, 140, 70});
}

// The drum turned by step twelfths of a turn: a wire cage on a stand.
void Drum(Painter& p, int step) {
    p.Fill(CGfxRect(0, 0, 92, 92), {96, 40, 70});
    p.Fill(CGfxRect(40, 70, 52, 90), {120, 90, 40});
    p.Fill(CGfxRect(24, 86, 68, 92), {150, 110, 50});
    p.Disc(46, 42, 38, {200, 200, 215});
    p.Disc(46, 42, 35, {60, 70, 110});
    const double a0 = step * 2 * kPi / 12;
    for (int s = 0; s < 6; ++s) {
        const double a = a0 + s * kPi / 3;
        p.Line(46, 42, 46 + 34 * std::cos(a), 42 + 34 * std::sin(a), {210, 210, 225});
    }
    // The balls inside tumble with the cage.
    for (int b = 0; b < 5; ++b) {
        const double a = a0 * 0.7 + b * 1.2;
        p.Disc(46 + 18 * std::cos(a), 50 + 10 * std::sin(a), 5, b % 2 ? Rgb{240, 240, 240} : Rgb{250, 210, 60});
    }
    p.Disc(46, 42, 4, {230, 190, 60});
}

// A ball rolling out: its shine turns with frame k.
void Ball(Painter& p, int k) {
    p.Fill(CGfxRect(0, 0, 24, 20), {96, 40, 70});
    p.Disc(12, 10, 9, {245, 245, 250});
    const double a = k * kPi / 2;
    p.Disc(12 + 4 * std::cos(a), 10 + 4 * std::sin(a), 3, {200, 40, 40});
    p.Disc(9, 7, 2, {255, 255, 255});
}

// The hand and its arm, reaching up by k; the last frame holds the ticket.
void Hand(Painter& p, int k, int w, int h) {
    const Rgb sleeve{30, 40, 90}, skin{235, 190, 150};
    p.Fill(CGfxRect(0, 0, w, h), {96, 40, 70});
    const int palm = 14;
    p.Fill(CGfxRect(6, palm, 24, h), sleeve);
    p.Fill(CGfxRect(5, palm - 2, 25, palm + 2), {220, 220, 230});
    p.Fill(CGfxRect(4, 2, 26, palm), skin);
    for (int f = 0; f < 4; ++f) p.Fill(CGfxRect(5 + 5 * f, 0, 8 + 5 * f, 4), skin);
    if (k == 7) {
        // A dark ticket: the name comes up on it in white.
        for (int y = 0; y < 31; ++y) p.Fill(CGfxRect(27, y, 142, y + 1), Mix({30, 50, 130}, {10, 15, 50}, y / 30.0));
        p.Outline(CGfxRect(27, 0, 142, 31), {230, 190, 60});
        p.Fill(CGfxRect(29, 2, 31, 29), {200, 40, 40});
    }
}

// A cup on its plinth in the cup's colours.
void Cup(Painter& p, Rgb metal, Rgb ribbon) {
    for (int y = 0; y < 144; ++y) p.Fill(CGfxRect(0, y, 72, y + 1), Mix({20, 20, 50}, {60, 60, 110}, y / 143.0));
    for (int y = 20; y < 80; ++y) {
        const double t = (y - 20) / 60.0;
        const int half = int(26 - 18 * t * t);
        p.Fill(CGfxRect(36 - half, y, 36 + half, y + 1), Mix(metal, {255, 255, 255}, 0.3 * (1 - t)));
    }
    p.Fill(CGfxRect(32, 80, 40, 100), metal);
    p.Fill(CGfxRect(22, 100, 50, 106), metal);
    for (int side : {-1, 1}) {
        for (int a = 0; a < 20; ++a) {
            const double ang = a * kPi / 19;
            p.Dot(36 + side * int(26 + 8 * std::sin(ang)), 26 + int(20 * (1 - std::cos(ang)) / 2 * 2), metal);
            p.Dot(36 + side * int(27 + 8 * std::sin(ang)), 26 + int(20 * (1 - std::cos(ang)) / 2 * 2), metal);
        }
    }
    p.Fill(CGfxRect(14, 106, 58, 132), {80, 50, 25});
    p.Fill(CGfxRect(14, 114, 58, 120), ribbon);
    p.Outline(CGfxRect(14, 106, 58, 132), {40, 25, 10});
}

void Arrow(Painter& p, int w, int h, int dir, Rgb colour) {
    for (int x = 0; x < w; ++x) {
        const int k = dir > 0 ? x : w - 1 - x;
        const int half = (h / 2) * (w - k) / w;
        p.Fill(CGfxRect(x, h / 2 - half, x + 1, h / 2 + half + 1), colour);
    }
}

void ListArrow(Painter& p, bool up, bool lit) {
    p.Fill(CGfxRect(0, 0, 18, 18), lit ? Rgb{200, 220, 240} : Rgb{120, 140, 160});
    p.Outline(CGfxRect(0, 0, 18, 18), {40, 50, 70});
    for (int r = 0; r < 6; ++r) {
        const int y = up ? 5 + r : 12 - r;
        p.Fill(CGfxRect(9 - r, y, 9 + r + 1, y + 1), lit ? Rgb{20, 30, 90} : Rgb{230, 235, 245});
    }
}

}  // namespace

DEMODATA_GENERATOR(draw_art) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);

    Painter stage(188, 144, demo::kClearKey);
    Stage(stage, 188, 144);
    stage.Save(ctx, "img\\sorteo\\frames\\fondo.bmp", rgb);
    char name[64];
    for (int f = 0; f < 12; ++f) {
        Painter drum(92, 92, demo::kClearKey);
        Drum(drum, f);
        std::snprintf(name, sizeof name, "img\\sorteo\\frames\\Bombo%02d.bmp", f);
        drum.Save(ctx, name, rgb);
    }
    for (int f = 0; f < 4; ++f) {
        Painter ball(24, 20, demo::kClearKey);
        Ball(ball, f);
        std::snprintf(name, sizeof name, "img\\sorteo\\frames\\Bola%d.bmp", f);
        ball.Save(ctx, name, rgb);
    }
    // Each frame reaches higher; its picture runs from the hand down to the
    // drum's rim at y 221.
    static const int kTops[8] = {201, 187, 176, 166, 158, 151, 147, 144};
    for (int f = 0; f < 8; ++f) {
        const int w = f == 7 ? 142 : 30, h = 221 - kTops[f];
        Painter hand(w, h, demo::kClearKey);
        Hand(hand, f, w, h);
        std::snprintf(name, sizeof name, "img\\sorteo\\frames\\Mano%d.bmp", f);
        hand.Save(ctx, name, rgb);
    }
    struct CupArt {
        const char* path;
        Rgb metal, ribbon;
    };
    for (const CupArt& c : {CupArt{"img\\galdern\\copas\\facup sorteo.bmp", {220, 200, 120}, {200, 30, 40}},
                            CupArt{"img\\galdern\\copas\\cocacola sorteo.bmp", {200, 200, 210}, {40, 110, 200}},
                            CupArt{"img\\copas\\uefa sorteo.bmp", {210, 210, 225}, {240, 150, 20}},
                            CupArt{"img\\copas\\recopa sorteo.bmp", {230, 190, 90}, {30, 150, 70}},
                            CupArt{"img\\copas\\ligacampeones sorteo.bmp", {235, 235, 245}, {20, 30, 120}}}) {
        Painter cup(72, 144, demo::kClearKey);
        Cup(cup, c.metal, c.ribbon);
        cup.Save(ctx, c.path, rgb);
    }
    const Rgb blue{90, 160, 240}, green{40, 200, 90};
    for (auto [path, dir, colour] : {std::tuple{"img\\sorteo\\flecha azul dcha.bmp", 1, blue},
                                     std::tuple{"img\\sorteo\\flecha verde dcha.bmp", 1, green},
                                     std::tuple{"img\\sorteo\\flecha azul izda.bmp", -1, blue},
                                     std::tuple{"img\\sorteo\\flecha verde izda.bmp", -1, green}}) {
        Painter arrow(6, 11, demo::kClearKey);
        Arrow(arrow, 6, 11, dir, colour);
        arrow.Save(ctx, path, rgb);
    }
    for (auto [path, up, lit] : {std::tuple{"img\\flecha arriba off.bmp", true, false},
                                 std::tuple{"img\\flecha arriba paso.bmp", true, true},
                                 std::tuple{"img\\flecha abajo off.bmp", false, false},
                                 std::tuple{"img\\flecha abajo paso.bmp", false, true}}) {
        Painter arrow(18, 18, demo::kClearKey);
        ListArrow(arrow, up, lit);
        arrow.Save(ctx, path, rgb);
    }
    // FINISH: a stop sign.
    Painter stop(14, 14, demo::kClearKey);
    stop.Disc(7, 7, 7, {200, 30, 20});
    stop.Disc(7, 7, 5.5, {240, 60, 40});
    stop.Fill(CGfxRect(3, 6, 11, 8), {255, 255, 255});
    stop.Save(ctx, "img\\stop0.bmp", rgb);

    // The calendar sheet: a torn-off page under a red binding with rings.
    // The day number stands on the binding, in the palette's entry 170 (a
    // pale yellow); the month and the year in black on the page.
    Painter sheet(40, 47, demo::kClearKey);
    sheet.Fill(CGfxRect(0, 0, 40, 47), {250, 250, 245});
    sheet.Fill(CGfxRect(0, 0, 40, 23), {180, 20, 20});
    for (int r = 0; r < 3; ++r) sheet.Fill(CGfxRect(8 + 11 * r, 1, 11 + 11 * r, 6), {230, 230, 240});
    for (int y = 24; y < 47; y += 6) sheet.Fill(CGfxRect(3, y, 37, y + 1), {225, 225, 235});
    sheet.Outline(CGfxRect(0, 0, 40, 47), {120, 110, 100});
    sheet.Save(ctx, "img\\galdern\\pretemp\\hoja_calendario.bmp", rgb);
}
