// The tactics screens' pictures: the tactics pitch and its markers and zone
// corners, the button icons, the ready-made formations' diagram pieces, the
// team settings dialog's drawings and arrows, and the rival viewer's own
// markers and assistant. In the game palette.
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

// Draws the pictures of the tactics screens and saves them below two icon folders, one for the
// tactics screens and one for the rival viewer. The generator at the end fills the palette table,
// makes the Fonts object and calls one routine per group of pictures; the groups do not depend on
// each other. DrawField and Plate are the shared parts: the first paints a marked pitch into a
// given rectangle, the second returns a ready background for a button. Dark shapes are often
// painted first and a slightly smaller coloured one on top, which leaves an outline.
const Rgb kWhite{255, 255, 255}, kInk{20, 20, 30};

// Kept as a std::string so that names can be joined with + directly; two plain literals could not
// be.
const std::string kTactics = "recursos\\iconos\\tacticas\\";

// Grass in stripes with the markings of a pitch seen from above, own goal
// on the left.
void DrawField(Painter& p, const CGfxRect& f) {
    const int stripes = 9;
    for (int s = 0; s < stripes; ++s) {
        // Both edges come from the same formula, so one stripe ends exactly where the next begins
        // and the ninth ends at f.right, even when the width does not divide by nine. For 258
        // pixels the first edges are 0, 28 and 57.
        const int x0 = f.left + f.Width() * s / stripes, x1 = f.left + f.Width() * (s + 1) / stripes;
        p.Fill(CGfxRect(x0, f.top, x1, f.bottom), s % 2 ? Rgb{46, 128, 52} : Rgb{56, 146, 60});
    }
    const Rgb line{235, 240, 235};
    p.Outline(f, line);
    const int mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
    p.Fill(CGfxRect(mx, f.top, mx + 1, f.bottom), line);
    // The areas are percentages of the field in whole numbers. The 258 x 154 tactics pitch gets
    // penalty areas of 41 x 89 and goal areas of 15 x 40, centred on the middle row.
    const int boxW = f.Width() * 16 / 100, boxH = f.Height() * 58 / 100;
    const int goalW = f.Width() * 6 / 100, goalH = f.Height() * 26 / 100;
    p.Outline(CGfxRect(f.left, my - boxH / 2, f.left + boxW, my + boxH / 2), line);
    p.Outline(CGfxRect(f.right - boxW, my - boxH / 2, f.right, my + boxH / 2), line);
    p.Outline(CGfxRect(f.left, my - goalH / 2, f.left + goalW, my + goalH / 2), line);
    p.Outline(CGfxRect(f.right - goalW, my - goalH / 2, f.right, my + goalH / 2), line);
    // The centre circle is 180 single dots. At a radius of 23.1 they lie about 0.8 pixels apart
    // and look like a line; a field much taller than 190 pixels would need a smaller step.
    for (int a = 0; a < 360; a += 2) {
        const double r = f.Height() * 0.15, t = a * M_PI / 180;
        p.Dot(int(mx + r * std::cos(t)), int(my + r * std::sin(t)), line);
    }
    p.Dot(mx, my, line);
}

void PitchArt(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    // The tactics pitch: its field is the 258 x 154 marker area at (10, 5).
    Painter campo(278, 167, {24, 60, 30});
    campo.VRamp(CGfxRect(0, 0, 278, 167), {30, 74, 36}, {16, 44, 22});
    campo.Outline(CGfxRect(0, 0, 278, 167), {10, 24, 12});
    // This rectangle has to match the marker area named above, or markers would not stand where
    // the drawn lines suggest.
    DrawField(campo, CGfxRect(10, 5, 268, 159));
    campo.Text(fonts.Get("DERIDU8"), CGfxRect(10, 158, 268, 167), "OWN GOAL          ATTACK  >>", {170, 210, 170});
    campo.Save(ctx, kTactics + "campo.bmp", rgb);

    // Markers: a disc for the defence point, a pointed tab for the attack
    // point, green normally and red for the player shown.
    for (const auto& [name, colour, attack] :
         {std::tuple{"dverde", Rgb{40, 170, 60}, false}, std::tuple{"droja", Rgb{200, 40, 30}, false},
          std::tuple{"averde", Rgb{150, 230, 120}, true}, std::tuple{"aroja", Rgb{255, 150, 120}, true}}) {
        Painter m(16, 16);
        if (attack) {
            m.Fill(CGfxRect(1, 2, 12, 14), {20, 20, 20});
            m.Fill(CGfxRect(2, 3, 11, 13), colour);
            // The dark tip goes down first. The coloured one starts at the same x = 11 but is
            // smaller, so it opens the dark edge between body and tip and keeps the outline
            // everywhere else.
            m.Triangle(CGfxRect(11, 2, 16, 14), 1, 0, {20, 20, 20});
            m.Triangle(CGfxRect(11, 4, 15, 12), 1, 0, colour);
        } else {
            m.Disc(8, 8, 7.6, {20, 20, 20});
            m.Disc(8, 8, 6.5, colour);
            m.Disc(6, 6, 2, MixWhole(colour, kWhite, 0.45));
        }
        m.Save(ctx, kTactics + name + ".bmp", rgb);
    }
    // The zone's corner arrows, each pointing out of its corner.
    const struct {
        const char* name;
        int cx, cy;
    } corners[4] = {{"fleul", 0, 0}, {"fleur", 9, 0}, {"fledl", 0, 9}, {"fledr", 9, 9}};
    // cx and cy name the corner pixel, 0 or 9 on each axis. Pixels at most 7 steps from it,
    // counted along x plus y, are filled; for the upper left that is a wedge of 8 pixels in the
    // first row and one fewer in each row below.
    for (const auto& c : corners) {
        Painter a(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (std::abs(x - c.cx) + std::abs(y - c.cy) <= 7) a.Dot(x, y, {255, 223, 0});
        // A brown diagonal runs inwards from the corner, mirrored on an axis whose corner is at 9.
        // Steps 2 and 3 lie on the yellow wedge and steps 4 to 8 beyond it, forming the arrow's
        // tail.
        for (int i = 2; i < 9; ++i) a.Dot(c.cx ? 9 - i : i, c.cy ? 9 - i : i, {120, 60, 0});
        a.Save(ctx, kTactics + c.name + ".bmp", rgb);
    }
    // The view arrow over PARAM. / RATING.
    Painter view(56, 8);
    view.Triangle(CGfxRect(18, 0, 38, 8), 0, 1, {255, 223, 0});
    view.Fill(CGfxRect(4, 0, 52, 2), {255, 223, 0});
    view.Save(ctx, kTactics + "flecha.bmp", rgb);
    // The role bar's arrow, off and lit.
    for (const auto& [name, lit] : {std::pair{"fleroloff", false}, std::pair{"flerolon", true}}) {
        Painter a(18, 14, lit ? Rgb{255, 223, 0} : Rgb{100, 120, 140});
        a.Outline(CGfxRect(0, 0, 18, 14), kInk);
        // Face and arrow swap brightness: a dark arrow on yellow when lit, a white one on grey
        // when off.
        a.Triangle(CGfxRect(4, 4, 14, 11), 0, 1, lit ? kInk : kWhite);
        a.Save(ctx, kTactics + name + ".bmp", rgb);
    }
}

// A small 20 x 19 icon on a plate.
Painter Plate(Rgb face) {
    Painter p(20, 19);
    p.Fill(CGfxRect(1, 1, 19, 18), {20, 20, 20});
    p.VRamp(CGfxRect(2, 2, 18, 17), MixWhole(face, kWhite, 0.35), face);
    return p;
}

void ButtonIcons(Context& ctx, const uint8_t rgb[256][3]) {
    {  // PREDEF. TACTICS.: a board with three rows of dots
        Painter p = Plate({200, 160, 40});
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i <= row + 1; ++i) p.Disc(5 + i * 10.0 / (row + 1) + 0.5, 5 + row * 4.5, 1.4, kInk);
        p.Save(ctx, kTactics + "predef.bmp", rgb);
    }
    {  // TEAM TACTICS: two arrows crossing
        Painter p = Plate({90, 110, 200});
        // One line falls and one rises as i grows; they cross at x = 10, y = 9. The heads are
        // painted afterwards over the right ends.
        for (int i = 3; i < 17; ++i) {
            p.Dot(i, i - 1, kWhite);
            p.Dot(i, 19 - i, kWhite);
        }
        p.Triangle(CGfxRect(13, 12, 18, 17), 1, 0, kWhite);
        p.Triangle(CGfxRect(13, 2, 18, 7), 1, 0, kWhite);
        p.Save(ctx, kTactics + "equipo.bmp", rgb);
    }
    {  // LINE-UP: a shirt
        Painter p = Plate({170, 120, 190});
        p.Fill(CGfxRect(6, 5, 14, 16), {200, 30, 30});
        p.Fill(CGfxRect(3, 5, 17, 9), {200, 30, 30});
        p.Fill(CGfxRect(8, 5, 12, 6), kWhite);
        p.Save(ctx, kTactics + "ali.bmp", rgb);
    }
    {  // VIEW RIVAL: an eye
        Painter p = Plate({150, 170, 200});
        for (int y = 4; y < 15; ++y)
            for (int x = 3; x < 17; ++x) {
                // An ellipse around (10, 9.5) with half axes 7 and 4.5: dividing by them turns the
                // test into that of a unit circle.
                const double u = (x - 10) / 7.0, v = (y - 9.5) / 4.5;
                if (u * u + v * v <= 1) p.Dot(x, y, kWhite);
            }
        p.Disc(10, 9.5, 3, {40, 60, 140});
        p.Disc(10, 9.5, 1.3, kInk);
        p.Save(ctx, kTactics + "verrival.bmp", rgb);
    }
}

void PredefinedArt(Context& ctx, const uint8_t rgb[256][3]) {
    // The diagram's pitch, seen from behind the own goal (bottom).
    Painter field(80, 59, {230, 236, 230});
    for (int y = 0; y < 59; ++y) {
        // t goes from 0 at the far end to 1 at the near one, and the margin shrinks with it from
        // 17 to 3 pixels. The field is therefore 46 wide at the top and 74 at the bottom, which
        // gives the perspective.
        const double t = y / 58.0;
        const int inset = int(14 * (1 - t)) + 3;
        field.Fill(CGfxRect(inset, y, 80 - inset, y + 1), (y / 6) % 2 ? Rgb{60, 150, 64} : Rgb{72, 166, 74});
        field.Dot(inset, y, kWhite);
        field.Dot(79 - inset, y, kWhite);
    }
    // The ends of these three lines repeat the margins worked out in the loop: 17 at y = 0, 3 at y
    // = 58 and 10 at y = 28. If the slope changes, they have to change too.
    field.Fill(CGfxRect(17, 0, 63, 1), kWhite);
    field.Fill(CGfxRect(3, 58, 77, 59), kWhite);
    field.Fill(CGfxRect(10, 28, 70, 29), kWhite);
    field.Outline(CGfxRect(25, 46, 55, 59), kWhite);
    field.Save(ctx, kTactics + "predefwincampo.bmp", rgb);
    Painter player(6, 6);
    player.Disc(3, 3, 2.9, kInk);
    player.Disc(3, 3, 2.0, {230, 40, 30});
    player.Save(ctx, kTactics + "predefwinjug.bmp", rgb);
    // Same shape and size as the outfield player; only the colour tells them apart on the diagram.
    Painter keeper(6, 6);
    keeper.Disc(3, 3, 2.9, kInk);
    keeper.Disc(3, 3, 2.0, {250, 220, 0});
    keeper.Save(ctx, kTactics + "predefwinpor.bmp", rgb);
}

void TeamTacticsArt(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    CFontEntry* small = fonts.Get("DERIDU8");
    // Column headings' emblems: a boot for attack, a shield for defence.
    {
        Painter a(60, 22);
        a.VRamp(CGfxRect(0, 0, 60, 22), {220, 120, 40}, {150, 60, 10});
        a.Outline(CGfxRect(0, 0, 60, 22), kInk);
        a.Triangle(CGfxRect(38, 4, 56, 18), 1, 0, kWhite);
        a.Text(small, CGfxRect(2, 2, 40, 20), ">>>", kWhite);
        a.Save(ctx, kTactics + "eqwinataque.bmp", rgb);
        Painter d(60, 22);
        d.VRamp(CGfxRect(0, 0, 60, 22), {80, 120, 210}, {30, 50, 130});
        d.Outline(CGfxRect(0, 0, 60, 22), kInk);
        for (int y = 3; y < 19; ++y) {
            // The shield keeps its full half width down to y = 11, then loses one per row: 6 at y
            // = 12, 1 at y = 17. The max stops it from going negative and turning the rectangle
            // inside out.
            const int half = y < 11 ? 7 : std::max(0, 7 - (y - 11));
            d.Fill(CGfxRect(30 - half, y, 30 + half, y + 1), kWhite);
        }
        d.Save(ctx, kTactics + "eqwindefensa.bmp", rgb);
    }
    // Styles of play: a pictogram in the option's strip.
    for (int i = 0; i < 3; ++i) {
        Painter s(26, 18, MixWhole({200, 220, 240}, {160, 180, 200}, i / 2.0));
        s.Outline(CGfxRect(0, 0, 26, 18), {60, 80, 100});
        if (i == 0) s.Triangle(CGfxRect(6, 3, 21, 15), 1, 0, {40, 60, 140});
        // Four dots in a row, at x = 4, 9, 14 and 19, for the middle style; the first style has
        // one arrow to the right and the third two arrows pointing apart.
        if (i == 1) for (int x = 4; x < 22; x += 5) s.Disc(x, 9, 1.8, {40, 60, 140});
        if (i == 2) {
            s.Triangle(CGfxRect(3, 3, 12, 15), -1, 0, {40, 60, 140});
            s.Triangle(CGfxRect(14, 3, 23, 15), 1, 0, {40, 60, 140});
        }
        s.Save(ctx, kTactics + "eqwinAzul" + std::to_string(i + 1) + ".bmp", rgb);
    }
    {  // between PASSING and LONG BALL
        Painter p(18, 18, {50, 70, 0});
        // The left half uses the colour of eqwinToque and the right half that of eqwinLargo, both
        // drawn below. Change them together so that the divider still matches its neighbours.
        p.Triangle(CGfxRect(0, 2, 9, 16), -1, 0, {200, 230, 60});
        p.Triangle(CGfxRect(9, 2, 18, 16), 1, 0, {166, 202, 240});
        p.Save(ctx, kTactics + "eqwinPicos.bmp", rgb);
    }
    for (const auto& [name, colour, longBall] :
         {std::tuple{"eqwinToque", Rgb{200, 230, 60}, false}, std::tuple{"eqwinLargo", Rgb{166, 202, 240}, true}}) {
        Painter p(41, 21, {20, 30, 10});
        p.Outline(CGfxRect(0, 0, 41, 21), colour);
        if (longBall) {
            // Half a sine wave draws the flight of the ball: y is 16 at x = 4, rises to 5 near x =
            // 20 and comes down again at the right.
            for (int x = 4; x < 37; ++x) p.Dot(x, int(16 - 11 * std::sin((x - 4) * M_PI / 33)), colour);
        } else {
            for (int x = 4; x < 37; x += 8) p.Disc(x, 14, 1.6, colour);
            p.Fill(CGfxRect(4, 14, 37, 15), colour);
        }
        p.Save(ctx, kTactics + name + ".bmp", rgb);
    }
    for (int i = 0; i < 4; ++i) {
        Painter a(7, 12);
        // Even i gives an arrow pointing up and odd i one pointing down, so files 1 and 3 are up,
        // 2 and 4 down.
        a.Triangle(CGfxRect(0, 1, 7, 11), 0, i % 2 == 0 ? -1 : 1, {255, 223, 0});
        a.Save(ctx, kTactics + "eqwinFlecha" + std::to_string(i + 1) + ".bmp", rgb);
    }
    // The defence settings' drawings: a boot, a pair of men, a ball in
    // flight, a line of men pushing up.
    const Rgb drawings[4] = {{212, 127, 0}, {212, 63, 0}, {85, 0, 0}, {42, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        Painter d(20, 14);
        const Rgb c = drawings[i];
        // i picks the drawing, its colour and the number in the file name. In the last two cases
        // the loop covers only the statement right after it; what follows on the same line is
        // drawn once.
        switch (i) {
            case 0: d.Fill(CGfxRect(6, 1, 11, 10), c), d.Fill(CGfxRect(6, 9, 18, 13), c); break;
            case 1: d.Disc(6, 4, 3, c), d.Disc(14, 4, 3, c), d.Fill(CGfxRect(3, 8, 17, 14), c); break;
            case 2: for (int x = 1; x < 19; ++x) d.Dot(x, int(12 - 10 * std::sin(x * M_PI / 19)), c); d.Disc(17, 9, 2, c); break;
            default: for (int x = 2; x < 20; x += 6) d.Disc(x, 7, 2.5, c); d.Triangle(CGfxRect(0, 0, 20, 4), 0, -1, c); break;
        }
        d.Save(ctx, kTactics + "eqwinDib" + std::to_string(i + 1) + ".bmp", rgb);
    }
    {  // the percentage arrows' face
        Painter b(20, 17, {60, 60, 90});
        b.VRamp(CGfxRect(1, 1, 19, 16), {200, 200, 230}, {110, 110, 150});
        b.Outline(CGfxRect(0, 0, 20, 17), kInk);
        b.Fill(CGfxRect(6, 8, 14, 9), kInk);
        b.Save(ctx, kTactics + "eqwinboton.bmp", rgb);
    }
}

void RivalArt(Context& ctx, const uint8_t rgb[256][3]) {
    const std::string folder = "recursos\\iconos\\verrival\\";
    Painter arrow(16, 16);
    arrow.Triangle(CGfxRect(2, 2, 15, 14), 1, 0, {255, 255, 255});
    // The blue arrow lies two pixels inside the white one, so the order of the two calls decides
    // whether the white border shows.
    arrow.Triangle(CGfxRect(4, 4, 13, 12), 1, 0, {40, 60, 160});
    arrow.Save(ctx, folder + "flecha.bmp", rgb);
    Painter ball(16, 16);
    ball.Disc(8, 8, 7.5, kInk);
    ball.Disc(8, 8, 6.5, {40, 60, 160});
    ball.Ring(8, 8, 4.5, kWhite);
    ball.Save(ctx, folder + "bola.bmp", rgb);
    // The assistant: head and shoulders with a clipboard.
    Painter a(40, 27);
    // The shoulders are a large disc centred below the 27 pixel high picture, so only its upper
    // arc is visible. They come first because the head, which reaches down to about y = 17,
    // overlaps them.
    a.Disc(20, 30, 15, {60, 70, 110});
    a.Disc(20, 10, 7, {230, 190, 160});
    a.Fill(CGfxRect(13, 2, 27, 5), {90, 60, 30});
    a.Fill(CGfxRect(28, 14, 37, 26), {240, 240, 230});
    a.Outline(CGfxRect(28, 14, 37, 26), kInk);
    for (int y = 17; y < 25; y += 3) a.Fill(CGfxRect(30, y, 35, y + 1), kInk);
    a.Save(ctx, folder + "asistente.bmp", rgb);
}

}  // namespace

DEMODATA_GENERATOR(tactics_art) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    PitchArt(ctx, fonts, rgb);
    ButtonIcons(ctx, rgb);
    PredefinedArt(ctx, rgb);
    TeamTacticsArt(ctx, fonts, rgb);
    RivalArt(ctx, rgb);
}
