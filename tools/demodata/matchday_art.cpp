// The match day's pictures: the pre-match backdrop, its arrows and the
// photo placeholder; the report's icons and cards (its list arrows are the
// league screens'); the highlights screen's marker and button icons; the TV
// channel's picture.
// All in the game palette.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "painter.h"

namespace {

using demo::Context;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

// A small framed icon: a ramp with a mark drawn by the caller.
Painter Icon(int w, int h, Rgb top, Rgb bottom) {
    Painter a(w, h);
    a.VRamp(CGfxRect(0, 0, w, h), top, bottom);
    a.Outline(CGfxRect(0, 0, w, h), Mix(bottom, kBlack, 0.5));
    return a;
}

void PreMatchArt(Context& ctx, CFontEntry* big, const uint8_t rgb[256][3]) {
    // Night stadium: a dark sky over floodlit stripes of grass. The sky's
    // ramp starts blue enough that the palette gives it one navy down to
    // the grass's rows, with no grey rows across the word and the names.
    Painter back(640, 480);
    back.VRamp(CGfxRect(0, 0, 640, 300), {6, 10, 40}, {20, 34, 70});
    for (int k = 0; k < 9; ++k)
        back.VRamp(CGfxRect(0, 300 + k * 20, 640, 320 + k * 20), k % 2 ? Rgb{22, 92, 34} : Rgb{30, 110, 44},
                   {18, 70, 28});
    for (int x : {60, 580}) {
        back.Fill(CGfxRect(x - 2, 120, x + 2, 300), {90, 90, 100});
        back.Fill(CGfxRect(x - 20, 110, x + 20, 124), {250, 250, 210});
    }
    back.Fill(CGfxRect(318, 0, 322, 480), {14, 20, 44});
    // The finished picture covers the rows from y 83 down with the photos
    // beside the middle and the name strips, the top with the title bar (to
    // y 44) and the managers' names (to x 256 and from x 384, y 50..77):
    // the word stands between the two names, above the first row's photos.
    back.Text(big, CGfxRect(256, 46, 384, 82), "MATCH DAY", {60, 80, 130});
    back.Save(ctx, "img\\previo\\fondo.bmp", rgb);
    // Two arrows meeting in the middle of the title bar.
    Painter arrows(57, 29);
    arrows.Fill(CGfxRect(0, 0, 57, 29), kBlack);
    for (int k = 0; k < 10; ++k) {
        arrows.Fill(CGfxRect(6 + k, 14 - k, 8 + k, 15 + k), {255, 223, 0});
        arrows.Fill(CGfxRect(49 - k, 14 - k, 51 - k, 15 + k), {255, 223, 0});
    }
    arrows.Save(ctx, "img\\previo\\flechas.bmp", rgb);
    // A player with no photo: a grey head and shoulders.
    Painter face(60, 60);
    face.VRamp(CGfxRect(0, 0, 60, 60), {200, 206, 214}, {130, 136, 150});
    face.Disc(30, 24, 12, {90, 94, 104});
    face.Disc(30, 66, 26, {90, 94, 104});
    face.Save(ctx, "img\\foto_general.bmp", rgb);
}

void ReportArt(Context& ctx, const uint8_t rgb[256][3]) {
    Painter cards = Icon(26, 25, {42, 95, 170}, {30, 60, 120});
    cards.Fill(CGfxRect(5, 5, 13, 17), {255, 223, 0});
    cards.Fill(CGfxRect(12, 8, 20, 20), {220, 30, 20});
    cards.Save(ctx, "img\\partido\\ico tarjetas.bmp", rgb);
    Painter balls = Icon(40, 21, {0, 90, 0}, {0, 50, 0});
    for (int k = 0; k < 2; ++k) {
        balls.Disc(12 + 16 * k, 10.5, 7, kWhite);
        balls.Disc(12 + 16 * k, 10.5, 2.5, kBlack);
    }
    balls.Save(ctx, "img\\partido\\ico balones.bmp", rgb);
    Painter yellow(8, 10);
    yellow.Fill(CGfxRect(0, 0, 8, 10), {255, 223, 0});
    yellow.Outline(CGfxRect(0, 0, 8, 10), {150, 120, 0});
    yellow.Save(ctx, "img\\partido\\tarjeta ama.bmp", rgb);
    Painter red(8, 10);
    red.Fill(CGfxRect(0, 0, 8, 10), {220, 30, 20});
    red.Outline(CGfxRect(0, 0, 8, 10), {120, 10, 5});
    red.Save(ctx, "img\\partido\\tarjeta roja.bmp", rgb);
    Painter pose(122, 15);
    pose.VRamp(CGfxRect(0, 0, 122, 15), {60, 90, 170}, {30, 50, 110});
    pose.Save(ctx, "img\\partido\\ico pose.bmp", rgb);
    Painter stadium = Icon(53, 36, {120, 160, 210}, {50, 80, 140});
    stadium.Fill(CGfxRect(6, 18, 47, 30), {30, 110, 44});
    stadium.Fill(CGfxRect(4, 10, 49, 18), {200, 200, 210});
    stadium.Fill(CGfxRect(8, 4, 10, 10), {90, 90, 100});
    stadium.Fill(CGfxRect(43, 4, 45, 10), {90, 90, 100});
    stadium.Save(ctx, "img\\partido\\ico estadio.bmp", rgb);
    const struct {
        const char* name;
        Rgb mark;
    } rows[5] = {{"ico aforo", {230, 230, 240}}, {"ico entrada", {255, 223, 0}}, {"ico recau", {120, 230, 120}},
                 {"ico vallas", {255, 150, 60}}, {"ico recau2", {120, 200, 255}}};
    for (const auto& r : rows) {
        Painter a = Icon(22, 15, {42, 95, 170}, {20, 50, 100});
        a.Disc(11, 7.5, 4.5, r.mark);
        a.Save(ctx, std::string("img\\partido\\") + r.name + ".bmp", rgb);
    }
    Painter player = Icon(31, 78, {0, 0, 200}, {0, 0, 110});
    player.Disc(15.5, 14, 7, {230, 200, 170});
    player.Fill(CGfxRect(7, 23, 24, 50), {220, 30, 20});
    player.Fill(CGfxRect(8, 50, 23, 60), kWhite);
    player.Fill(CGfxRect(8, 60, 13, 74), {230, 200, 170});
    player.Fill(CGfxRect(18, 60, 23, 74), {230, 200, 170});
    player.Save(ctx, "img\\partido\\ico jugador.bmp", rgb);
}

void HighlightsArt(Context& ctx, const uint8_t rgb[256][3]) {
    Painter marker(12, 30);
    marker.Fill(CGfxRect(0, 0, 12, 30), kBlack);
    for (int k = 0; k < 6; ++k) {
        marker.Fill(CGfxRect(k, k, 12 - k, k + 1), {255, 223, 0});
        marker.Fill(CGfxRect(k, 29 - k, 12 - k, 30 - k), {255, 223, 0});
    }
    marker.Fill(CGfxRect(5, 6, 7, 24), {255, 223, 0});
    marker.Save(ctx, "RECURSOS\\ICONOS\\HIGHLIGHTS\\flecha.bmp", rgb);
    Painter replay = Icon(20, 20, {250, 90, 70}, {150, 30, 20});
    replay.Disc(10, 10, 6, kWhite);
    replay.Disc(10, 10, 3.5, {150, 30, 20});
    replay.Save(ctx, "RECURSOS\\ICONOS\\HIGHLIGHTS\\replay00.bmp", rgb);
    Painter kickoff = Icon(20, 20, {90, 200, 90}, {20, 110, 30});
    kickoff.Disc(10, 10, 6, kWhite);
    kickoff.Disc(10, 10, 2, kBlack);
    kickoff.Save(ctx, "RECURSOS\\ICONOS\\HIGHLIGHTS\\kickoff00.bmp", rgb);
    // The club buttons' icons, unless the squad screens wrote their own.
    const struct {
        const char* path;
        Rgb top, bottom;
    } icons[3] = {{"recursos\\iconos\\tacticas\\ali.bmp", {215, 190, 220}, {120, 90, 130}},
                  {"recursos\\iconos\\tacticas\\equipo.bmp", {170, 193, 255}, {70, 90, 160}},
                  {"img\\opciones\\ico_marcajes.bmp", {255, 223, 0}, {150, 120, 0}}};
    for (const auto& i : icons) {
        if (ctx.Made(i.path)) continue;
        Painter a = Icon(20, 20, i.top, i.bottom);
        a.Disc(10, 10, 5, kWhite);
        a.Save(ctx, i.path, rgb);
    }
}

// The notice's whole picture (448 x 275): the television on its desk at the
// top, a box for the sentence and the money below it, and room for OK.
void TvArt(Context& ctx, CFontEntry* big, const uint8_t rgb[256][3]) {
    Painter tv(448, 275);
    tv.VRamp(CGfxRect(0, 0, 448, 275), {24, 30, 60}, {4, 6, 16});
    tv.Outline(CGfxRect(0, 0, 448, 275), {150, 150, 170});
    tv.Outline(CGfxRect(1, 1, 447, 274), {10, 10, 20});
    tv.Fill(CGfxRect(124, 14, 324, 150), {60, 60, 66});
    tv.Outline(CGfxRect(124, 14, 324, 150), {150, 150, 160});
    tv.VRamp(CGfxRect(136, 24, 312, 132), {40, 140, 60}, {20, 90, 34});
    tv.Fill(CGfxRect(222, 24, 225, 132), kWhite);
    tv.Disc(224, 78, 3, kWhite);
    tv.Fill(CGfxRect(200, 150, 248, 160), {60, 60, 66});
    tv.Fill(CGfxRect(170, 160, 278, 164), {90, 90, 100});
    tv.Text(big, CGfxRect(140, 26, 310, 50), "LIVE", {255, 223, 0}, 0x20);
    tv.Fill(CGfxRect(14, 172, 434, 244), {10, 14, 36});
    tv.Outline(CGfxRect(14, 172, 434, 244), {90, 110, 170});
    tv.Save(ctx, "RECURSOS\\GALDERN\\ICONOS\\TV\\canalTV.bmp", rgb);
}

}  // namespace

DEMODATA_GENERATOR(screen_art_matchday) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    demo::Fonts fonts(ctx);
    CFontEntry* big = fonts.Get("DERIDU14");
    PreMatchArt(ctx, big, rgb);
    ReportArt(ctx, rgb);
    HighlightsArt(ctx, rgb);
    TvArt(ctx, big, rgb);
}
