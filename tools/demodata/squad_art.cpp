// The squad screens' pictures: the match options pop-up (its panel
// background, the presentation and sound pictures, the graphics preview
// layers, the miniature stadium with its camera dots and each camera's
// view), the line-up screen (row cards, position letters, buttons' icons,
// the card's pitch, the ball and the team stars) and the markings screen
// (its arrow and its two lines), and the squad screen's youth icon. All in
// the game palette.
#include <cmath>
#include <cstdio>
#include <string>

#include "painter.h"

namespace {

using demo::Context;
using demo::Fonts;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// Paints small pictures in code and saves them as bitmaps under the paths the game reads. The
// generator at the bottom fills one 256-entry palette table, makes one Fonts object and passes
// them to a routine per screen. A picture starts as a Painter of fixed size, is painted from back
// to front so that later shapes cover earlier ones, and ends with Save. The helpers for pitches,
// figures, stands and stars only paint into the Painter they are given. Rectangles are half-open:
// right and bottom lie one past the last painted pixel. No picture reads another, but the palette
// has to be filled before the first Save.
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

// Stripes of mown grass with the touch lines.
void Pitch(Painter& p, const CGfxRect& r, int stripe) {
    // Stripes are counted from r.left, not from zero, so the index stays non-negative even for a
    // camera view whose pitch starts at x = -20. The stripe width is a divisor and must be above
    // zero.
    for (int x = r.left; x < r.right; ++x)
        p.Fill(CGfxRect(x, r.top, x + 1, r.bottom), ((x - r.left) / stripe) % 2 ? Rgb{40, 140, 50} : Rgb{52, 162, 62});
    // The markings sit 3 pixels inside the grass and scale with the rectangle. For 152 x 92 the
    // inner frame is 146 x 86 from (3, 3), the halfway line falls at x = 76, and each penalty area
    // is 146 / 7 = 20 wide and runs from y = 24 to 68.
    const CGfxRect in(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3);
    p.Outline(in, {235, 245, 235});
    const int mid = (in.left + in.right) / 2;
    p.Fill(CGfxRect(mid, in.top, mid + 1, in.bottom), {235, 245, 235});
    const int box = in.Height() / 2;
    p.Outline(CGfxRect(in.left, in.top + box / 2, in.left + in.Width() / 7, in.bottom - box / 2), {235, 245, 235});
    p.Outline(CGfxRect(in.right - in.Width() / 7, in.top + box / 2, in.right, in.bottom - box / 2), {235, 245, 235});
}

// A small player figure: head, shirt, shorts and legs.
void Figure(Painter& p, int x, int y, int scale, Rgb shirt) {
    // The figure is laid out on a grid 4 scales wide and 12 high with (x, y) as its top left: head
    // in the first 3 rows, shirt to 7, shorts to 9, legs to 12. At scale 2 that makes 8 x 24
    // pixels.
    p.Disc(x + 2.0 * scale, y + 1.5 * scale, 1.4 * scale, {230, 190, 150});
    p.Fill(CGfxRect(x + scale / 2, y + 3 * scale, x + 4 * scale - scale / 2, y + 7 * scale), shirt);
    p.Fill(CGfxRect(x + scale / 2, y + 7 * scale, x + 4 * scale - scale / 2, y + 9 * scale), kWhite);
    // The -1 here and the +1 on the next line keep the legs two pixels apart. At scale 2 they
    // cover columns x + 2 and x + 5.
    p.Fill(CGfxRect(x + scale, y + 9 * scale, x + 2 * scale - 1, y + 12 * scale), {230, 190, 150});
    p.Fill(CGfxRect(x + 2 * scale + 1, y + 9 * scale, x + 3 * scale, y + 12 * scale), {230, 190, 150});
}

// Each row of seats restarts the ramp at colour a and runs 60 % of the way towards b. The jump
// back to a at the next band is what makes the rows look like steps.
void Stands(Painter& p, const CGfxRect& r, int rows, Rgb a, Rgb b) {
    // At least one pixel per row, so asking for more rows than the height has pixels still gives
    // visible bands; the min below then keeps the bands inside r.
    const int h = std::max(1, r.Height() / rows);
    for (int k = 0; k < rows; ++k)
        p.VRamp(CGfxRect(r.left, r.top + k * h, r.right, std::min(r.bottom, r.top + (k + 1) * h)), a, Mix(a, b, 0.6));
}

void OptionsArt(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    {
        Painter p(419, 129);
        p.VRamp(CGfxRect(0, 0, 419, 129), {20, 30, 90}, {60, 90, 170});
        for (int x = 0; x < 419; x += 24) p.Fill(CGfxRect(x, 0, x + 1, 129), {40, 55, 120});
        p.Outline(CGfxRect(0, 0, 419, 129), {120, 150, 220});
        p.Save(ctx, "img\\opciones\\fondo_opciones.bmp", rgb);
    }
    {
        Painter p(18, 18);
        p.Disc(9, 9, 8, kWhite);
        p.Disc(9, 9, 3, kBlack);
        // Four spots mirrored about x = 9, the centre of the ball, suggest its patches around the
        // black middle.
        for (const auto& [x, y] : {std::pair{3, 6}, std::pair{15, 6}, std::pair{6, 15}, std::pair{12, 15}})
            p.Disc(x, y, 1.6, kBlack);
        p.Save(ctx, "img\\opciones\\balon_previo.bmp", rgb);
    }
    // The four ways to follow a match.
    {
        Painter p(81, 62);  // watch: a 3D pitch seen from the stand
        p.Fill(CGfxRect(0, 0, 81, 62), kBlack);
        // Stands and pitch meet at y = 24 and together fill the picture except for a black frame 4
        // pixels wide.
        Stands(p, CGfxRect(4, 4, 77, 24), 4, {120, 120, 150}, {60, 60, 90});
        Pitch(p, CGfxRect(4, 24, 77, 58), 9);
        Figure(p, 30, 30, 2, {220, 30, 30});
        p.Save(ctx, "img\\opciones\\ico_visionado.bmp", rgb);
    }
    {
        Painter p(93, 49);  // highlights: a screen with a play button
        p.Fill(CGfxRect(0, 0, 93, 49), kBlack);
        p.Fill(CGfxRect(3, 3, 90, 46), {30, 40, 60});
        Pitch(p, CGfxRect(6, 6, 87, 43), 8);
        // The play triangle is built from upright slices: k / 2 runs from 0 to 6, so the slices go
        // from 16 pixels high at x = 40 to 4 high at x = 46.
        for (int k = 0; k < 14; ++k) p.Fill(CGfxRect(40 + k / 2, 16 + k / 2, 41 + k / 2, 32 - k / 2), kWhite);
        p.Save(ctx, "img\\opciones\\ico_highlights.bmp", rgb);
    }
    {
        Painter p(85, 52);  // brief: a page of short lines
        p.Fill(CGfxRect(0, 0, 85, 52), kBlack);
        p.Fill(CGfxRect(8, 3, 77, 49), {240, 240, 230});
        // The line length comes from y, so the page is the same at every run. y = 8 gives 56 % 28
        // = 0 and a 30 pixel line, y = 14 gives 98 % 28 = 14 and a 44 pixel one; the two lengths
        // then alternate.
        for (int y = 8; y < 46; y += 6) p.Fill(CGfxRect(13, y, 13 + 30 + (y * 7) % 28, y + 2), {60, 60, 90});
        p.Save(ctx, "img\\galdern\\opciones\\ico_HighlightsResumen.bmp", rgb);
    }
    {
        Painter p(88, 60);  // results: a score board
        p.Fill(CGfxRect(0, 0, 88, 60), kBlack);
        p.VRamp(CGfxRect(4, 10, 84, 50), {40, 40, 60}, {10, 10, 20});
        p.Outline(CGfxRect(4, 10, 84, 50), {200, 200, 220});
        p.Text(fonts.Get("DerIdu14"), CGfxRect(4, 10, 84, 50), "2 - 1", {255, 223, 0});
        p.Save(ctx, "img\\opciones\\ico_resultado.bmp", rgb);
    }
    // Sound: a loudspeaker, a crowd, a microphone.
    {
        Painter p(38, 70);
        p.Fill(CGfxRect(0, 0, 38, 70), kBlack);
        p.Fill(CGfxRect(6, 27, 16, 43), {200, 200, 210});
        // The cone starts exactly as high as the magnet block beside it, y 27 to 43, and grows one
        // pixel up and down per column until it is 38 high at x = 27.
        for (int k = 0; k < 12; ++k) p.Fill(CGfxRect(16 + k, 27 - k, 17 + k, 43 + k), {170, 170, 190});
        p.Save(ctx, "img\\opciones\\ico_fx.bmp", rgb);
    }
    {
        Painter p(118, 76);
        Stands(p, CGfxRect(0, 0, 118, 76), 6, {90, 90, 120}, {40, 40, 60});
        // Odd rows are shifted by half the spacing so that heads fall between those of the row
        // before. Because x moves in tens, x % 3 runs through all three remainders, giving red,
        // halfway and white shirts in turn.
        for (int row = 0; row < 5; ++row)
            for (int x = 4 + (row % 2) * 5; x < 114; x += 10) p.Disc(x, 10 + row * 13, 3.5, Mix({230, 40, 40}, {250, 250, 250}, (x % 3) / 2.0));
        p.Save(ctx, "img\\opciones\\ico_ambiente.bmp", rgb);
    }
    {
        Painter p(39, 78);
        p.Fill(CGfxRect(0, 0, 39, 78), kBlack);
        p.Disc(19.5, 18, 12, {150, 150, 170});
        for (int y = 10; y < 28; y += 4) p.Fill(CGfxRect(10, y, 30, y + 1), {90, 90, 110});
        p.Fill(CGfxRect(17, 30, 22, 66), {120, 120, 140});
        p.Fill(CGfxRect(8, 66, 31, 72), {120, 120, 140});
        p.Save(ctx, "img\\opciones\\ico_comentarios.bmp", rgb);
    }
    // The graphics preview layers, 160 pixels wide.
    {
        Painter on(160, 21), off(160, 21);
        on.VRamp(CGfxRect(0, 0, 160, 21), {70, 130, 230}, {170, 210, 250});
        for (const int x : {20, 70, 120}) on.Disc(x, 9, 6, {245, 245, 250});
        off.VRamp(CGfxRect(0, 0, 160, 21), {10, 10, 20}, {30, 30, 45});
        on.Save(ctx, "img\\opciones\\graf\\cielo_on.bmp", rgb);
        off.Save(ctx, "img\\opciones\\graf\\cielo_off.bmp", rgb);
    }
    // The list serves two sets of files: the grass uses all four names, the stands further down
    // only the first three. Reordering it would change which drawing each name gets.
    const char* const pitches[4] = {"alta", "media", "baja", "minima"};
    for (int k = 0; k < 4; ++k) {
        Painter p(160, 65);
        // Stripes widen with each lower level, 8, 16 and 24 pixels, and the last level is one flat
        // green without markings.
        if (k < 3) Pitch(p, CGfxRect(0, 0, 160, 65), 8 + 8 * k);
        else p.Fill(CGfxRect(0, 0, 160, 65), {50, 150, 60});
        p.Save(ctx, std::string("img\\opciones\\graf\\cesped_") + pitches[k] + ".bmp", rgb);
    }
    for (int k = 0; k < 3; ++k) {
        Painter p(160, 41);
        // Each lower level loses two rows of seats (6, 4, 2) and darkens by 30 per channel, so red
        // goes 140, 110, 80.
        Stands(p, CGfxRect(0, 0, 160, 41), 6 - 2 * k, {140.0 - 30 * k, 140.0 - 30 * k, 170.0 - 30 * k}, {50, 50, 70});
        // Only the best level has spectators. x is odd throughout and x % 4 alternates between 3
        // and 1, so the dots fall in turn on y = 26 and y = 14.
        if (k == 0)
            for (int x = 3; x < 160; x += 6) p.Dot(x, 8 + (x % 4) * 6, {230, 60, 60});
        p.Save(ctx, std::string("img\\opciones\\graf\\gradas_") + pitches[k] + ".bmp", rgb);
    }
    {
        Painter p(160, 4);
        for (int x = 0; x < 160; x += 20) p.Fill(CGfxRect(x, 0, x + 20, 4), (x / 20) % 2 ? Rgb{240, 200, 0} : Rgb{0, 80, 200});
        p.Save(ctx, "img\\opciones\\graf\\vallas.bmp", rgb);
    }
    {
        Painter p(28, 7);
        p.Fill(CGfxRect(0, 0, 28, 7), kBlack);
        // The shadow is widest in its middle row, 20 pixels at y = 3, and loses one pixel on each
        // side per row away from it, down to 14 at y = 0 and y = 6.
        for (int y = 0; y < 7; ++y) p.Fill(CGfxRect(4 + std::abs(3 - y), y, 24 - std::abs(3 - y), y + 1), {20, 60, 25});
        p.Save(ctx, "img\\opciones\\graf\\sombra.bmp", rgb);
    }
    {
        Painter p(19, 34);
        p.Fill(CGfxRect(0, 0, 19, 34), kBlack);
        Figure(p, 2, 0, 3, {220, 30, 30});
        p.Save(ctx, "img\\opciones\\graf\\jugador.bmp", rgb);
    }
    // The miniature stadium seen from above and its camera dots.
    {
        Painter p(96, 63);
        p.Fill(CGfxRect(0, 0, 96, 63), {90, 90, 110});
        Pitch(p, CGfxRect(14, 10, 82, 53), 8);
        p.Save(ctx, "img\\opciones\\mini_estadio.bmp", rgb);
    }
    const struct {
        const char* name;
        Rgb colour;
    } dots[3] = {{"bolita_normal", {200, 200, 210}}, {"bolita_pasando", {255, 223, 0}}, {"bolita_pulsada", {230, 30, 30}}};
    // The three states differ only in the inner colour. The dark disc is one pixel larger in
    // radius and goes down first, which leaves a rim round the colour.
    for (const auto& d : dots) {
        Painter p(9, 9);
        p.Fill(CGfxRect(0, 0, 9, 9), kBlack);
        p.Disc(4.5, 4.5, 4.2, {30, 30, 30});
        p.Disc(4.5, 4.5, 3.2, d.colour);
        p.Save(ctx, std::string("img\\opciones\\") + d.name + ".bmp", rgb);
    }
    // Each camera's view: the pitch from its side, the stands behind it.
    const char* const cams[12] = {"fija7", "fija6", "fija5", "fija4", "fija3", "fija2",
                                  "fija1", "fija8", "lateral1", "lateral2", "libre", "jugador"};
    // k drives the whole view, so the order of cams matters: moving a name changes its horizon,
    // stripes, figure and printed number. The number is the place in the list, not the digit in
    // the file name; fija7 is labelled CAM 1.
    for (int k = 0; k < 12; ++k) {
        Painter p(160, 120);
        // The remainder spreads the horizon between cameras and keeps it from 20 to below 50: k =
        // 4 gives 48, and k = 5 wraps round to 25.
        const int horizon = 20 + (k * 7) % 30;
        Stands(p, CGfxRect(0, 0, 160, horizon), 4, {120, 110.0 + 5 * k, 150}, {50, 50, 70});
        Pitch(p, CGfxRect(-20 + (k % 4) * 10, horizon, 180 - (k % 3) * 10, 120), 12 + k);
        // The last entry, the player's own camera, gets a figure of scale 5, 60 pixels high
        // instead of 24. With its horizon at 37 the feet end at 117, still inside the 120 rows.
        Figure(p, 70 + (k % 5) * 6, horizon + 20, k == 11 ? 5 : 2, {220, 30, 30});
        char label[16];
        std::snprintf(label, sizeof label, "CAM %d", k + 1);
        p.Text(fonts.Get("MICRO8"), CGfxRect(4, 106, 80, 118), label, kWhite, kStyleAlignLeft);
        p.Save(ctx, std::string("img\\opciones\\cam\\") + cams[k] + "_m.bmp", rgb);
    }
}

// Tests each pixel centre against the star's outline in polar form. part is the share of the
// width, from the left, that gets painted; for 13 pixels and 0.5 that is columns 0 to 6.
void Star(Painter& p, double part, Rgb colour) {
    const double cx = p.W() / 2.0, cy = p.H() / 2.0, outer = p.W() / 2.0 - 0.5, inner = outer * 0.45;
    const double pi = 3.14159265358979;
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            if (x + 0.5 > p.W() * part) continue;
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // The quarter turn puts angle zero straight up, since y grows downwards, so that one
            // tip points to the top.
            const double angle = std::atan2(dy, dx) + pi / 2, r = std::sqrt(dx * dx + dy * dy);
            // t is the position within one fifth of the circle, 0 to 1. Adding a full turn keeps
            // the argument of fmod positive, and as it is five whole fifths it does not shift the
            // tips.
            const double t = std::fmod(angle + 2 * pi, 2 * pi / 5) / (2 * pi / 5);
            // The allowed radius is outer at a tip (t = 0 or 1) and inner in the notch (t = 0.5).
            // For a 13 pixel star these are 6 and 2.7.
            const double edge = inner + (outer - inner) * std::abs(1 - 2 * t);
            if (r <= edge) p.Dot(x, y, colour);
        }
}

void LineUpArt(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    const std::string dir = "recursos\\iconos\\alineacion\\";
    // The number cards of the bench and the reserves, plain and lit.
    const struct {
        const char* name;
        Rgb face;
    } cards[2] = {{"fichaconv", {212, 223, 255}}, {"fichanoconv", {180, 200, 220}}};
    // The lit state replaces the card's own colour, and its file has a 2 before the extension:
    // fichaconv.bmp is plain, fichaconv2.bmp lit.
    for (const auto& c : cards)
        for (const bool lit : {false, true}) {
            Painter p(15, 13);
            p.Fill(CGfxRect(0, 0, 15, 13), lit ? Rgb{255, 240, 150} : c.face);
            p.Outline(CGfxRect(0, 0, 15, 13), {40, 40, 80});
            p.Disc(5, 5, 2.5, {200, 160, 120});
            for (int y = 3; y < 11; y += 3) p.Fill(CGfxRect(9, y, 13, y + 1), {80, 80, 100});
            p.Save(ctx, dir + c.name + (lit ? "2.bmp" : ".bmp"), rgb);
        }
    // Attack and defence letters: green while resting, white while the row is hovered.
    for (const char* letter : {"a", "d"})
        for (const bool white : {false, true}) {
            Painter p(10, 10);
            p.Fill(CGfxRect(0, 0, 10, 10), kBlack);
            p.Disc(5, 5, 4.8, white ? Rgb{250, 250, 250} : Rgb{40, 170, 60});
            p.Text(fonts.Get("MICRO8"), CGfxRect(0, 1, 10, 10), *letter == 'a' ? "A" : "D",
                   white ? Rgb{20, 20, 120} : Rgb{250, 250, 250});
            // The name is the letter plus the Spanish colour word, as in averde.bmp and
            // ablanco.bmp for attack.
            p.Save(ctx, dir + letter + (white ? "blanco.bmp" : "verde.bmp"), rgb);
        }
    // The icons of TRAINING, INJURIES and STATISTICS.
    {
        Painter p(20, 20);
        p.Fill(CGfxRect(0, 0, 20, 20), kBlack);
        for (const int x : {3, 13}) p.Fill(CGfxRect(x, 5, x + 4, 15), {200, 200, 210});
        p.Fill(CGfxRect(7, 9, 13, 11), {150, 150, 170});
        p.Save(ctx, dir + "entre.bmp", rgb);
    }
    {
        Painter p(20, 20);
        p.Fill(CGfxRect(0, 0, 20, 20), kBlack);
        p.Fill(CGfxRect(2, 2, 18, 18), kWhite);
        p.Fill(CGfxRect(8, 4, 12, 16), {220, 30, 30});
        p.Fill(CGfxRect(4, 8, 16, 12), {220, 30, 30});
        p.Save(ctx, dir + "lesio.bmp", rgb);
    }
    {
        Painter p(20, 20);
        p.Fill(CGfxRect(0, 0, 20, 20), kBlack);
        const int heights[4] = {6, 12, 9, 15};
        // The bars stand on a common base at y = 18 and are 3 wide with a gap of 1. Dividing by
        // 3.0 rather than 3 gives the steps between blue and yellow; a whole division would leave
        // the first three bars the same blue.
        for (int k = 0; k < 4; ++k) p.Fill(CGfxRect(2 + 4 * k, 18 - heights[k], 5 + 4 * k, 18), Mix({80, 160, 255}, {255, 223, 0}, k / 3.0));
        p.Save(ctx, dir + "estad.bmp", rgb);
    }
    {
        Painter p(9, 17);
        p.Fill(CGfxRect(0, 0, 9, 17), kBlack);
        // Each column loses a pixel at top and bottom, from 17 high at x = 0 to a single pixel at
        // x = 8, so the arrow points right.
        for (int k = 0; k < 9; ++k) p.Fill(CGfxRect(k, k, k + 1, 17 - k), {255, 223, 0});
        p.Save(ctx, dir + "flecha.bmp", rgb);
    }
    {
        Painter p(152, 92);  // the card's pitch, under the mini-pitch markers
        Pitch(p, CGfxRect(0, 0, 152, 92), 12);
        p.Save(ctx, dir + "campo.bmp", rgb);
    }
    {
        Painter p(16, 16);
        p.Fill(CGfxRect(0, 0, 16, 16), kBlack);
        p.Disc(8, 8, 7, kWhite);
        p.Disc(8, 8, 2.5, kBlack);
        p.Save(ctx, dir + "balon.bmp", rgb);
    }
    // The club rating's stars.
    for (const auto& [name, part] : {std::pair{"stareqon", 1.0}, std::pair{"stareqon-off", 0.5}}) {
        Painter p(13, 13);
        p.Fill(CGfxRect(0, 0, 13, 13), kBlack);
        Star(p, part, {255, 200, 0});
        p.Save(ctx, std::string("RECURSOS\\iconos\\") + name + ".bmp", rgb);
    }
}

// The markings screen: the arrow between a player and his man, and the two
// draggable lines with their handles.
void MarkingsArt(Context& ctx, const uint8_t rgb[256][3]) {
    const std::string dir = "recursos\\iconos\\emparejamientos\\";
    {
        Painter p(38, 14);
        p.Fill(CGfxRect(0, 0, 38, 14), {165, 162, 165});
        p.Fill(CGfxRect(3, 6, 28, 8), {200, 30, 30});
        // The head shrinks from 14 pixels high to 2 at its tip, the same thickness as the shaft,
        // which ends where the head begins at x = 28.
        for (int k = 0; k < 7; ++k) p.Fill(CGfxRect(28 + k, k, 29 + k, 14 - k), {200, 30, 30});
        p.Save(ctx, dir + "flechas.bmp", rgb);
    }
    const struct {
        const char* name;
        Rgb colour;
    } lines[2] = {{"linead", {40, 90, 220}}, {"lineam", {230, 150, 0}}};
    for (const auto& l : lines) {
        Painter p(22, 109);
        p.Fill(CGfxRect(0, 0, 22, 109), kBlack);
        // Two handles 14 pixels high with a thin bar from y = 14 to 93 that touches both, so the
        // line looks like one piece.
        p.Fill(CGfxRect(2, 0, 19, 14), l.colour);
        p.Fill(CGfxRect(2, 93, 19, 107), l.colour);
        p.Fill(CGfxRect(9, 14, 12, 93), l.colour);
        // Nine lighter notches, from y = 18 to y = 82, each one pixel wider than the bar on either
        // side; the limit of 90 keeps them clear of the lower handle.
        for (int y = 18; y < 90; y += 8) p.Fill(CGfxRect(8, y, 13, y + 3), Mix(l.colour, kWhite, 0.5));
        p.Save(ctx, dir + l.name + ".bmp", rgb);
    }
}

}  // namespace

DEMODATA_GENERATOR(screen_art_squad) {
    uint8_t rgb[256][3];
    // The table is uninitialised until this call, and every Save below takes it, so the call has
    // to stay ahead of the drawing routines.
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    OptionsArt(ctx, fonts, rgb);
    LineUpArt(ctx, fonts, rgb);
    MarkingsArt(ctx, rgb);
    // The squad screen's YOUTH TEAM icon: two small figures.
    Painter youth(22, 20);
    youth.Fill(CGfxRect(0, 0, 22, 20), kBlack);
    Figure(youth, 1, 2, 1, {40, 90, 220});
    Figure(youth, 9, 0, 1, {230, 150, 0});
    youth.Save(ctx, "recursos\\iconos\\plantilla\\juveniles.bmp", rgb);
}
