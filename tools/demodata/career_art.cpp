// The career screens' pictures: the newspaper's tabs, close button, corner
// and masthead; the sound options' background, boxes, volume bar and knob;
// the history arrow; the end-of-game picture; and, when no other set wrote
// them, the nine trophies. All in the game palette.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "painter.h"

namespace {

using demo::Context;
using demo::Fonts;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kInk{41, 60, 173};

// The league tabs down the newspaper's right edge: 15 x 57, grey when off,
// lit when over, white (joined to the page) when on.
void NewsTabs(Context& ctx, const uint8_t rgb[256][3]) {
    const struct {
        const char* name;
        Rgb top, bottom;
    } tabs[3] = {{"lefttaboff", {198, 195, 198}, {150, 148, 150}},
                 {"lefttabover", {230, 228, 200}, {180, 176, 130}},
                 {"lefttabon", {255, 255, 255}, {236, 240, 250}}};
    for (const auto& t : tabs) {
        Painter p(15, 57);
        p.VRamp(CGfxRect(0, 0, 15, 57), t.top, t.bottom);
        p.Fill(CGfxRect(14, 0, 15, 57), {82, 81, 82});
        p.Fill(CGfxRect(0, 0, 15, 1), {82, 81, 82});
        p.Fill(CGfxRect(0, 56, 15, 57), {82, 81, 82});
        p.Fill(CGfxRect(12, 3, 13, 54), Mix(t.bottom, kBlack, 0.25));
        p.Save(ctx, std::string("recursos\\iconos\\noticias\\") + t.name + ".bmp", rgb);
    }
    // The close button: a cross in a box, 15 x 18.
    const struct {
        const char* name;
        Rgb face, cross;
    } close[3] = {{"cerrarOff", {198, 195, 198}, {60, 60, 60}},
                  {"cerrarOver", {230, 90, 70}, {255, 255, 255}},
                  {"cerrarOn", {150, 40, 30}, {255, 230, 200}}};
    for (const auto& c : close) {
        Painter p(15, 18);
        p.Fill(CGfxRect(0, 0, 15, 18), c.face);
        p.Outline(CGfxRect(0, 0, 15, 18), {82, 81, 82});
        for (int k = 0; k < 7; ++k) {
            p.Fill(CGfxRect(4 + k, 5 + k, 6 + k, 6 + k), c.cross);
            p.Fill(CGfxRect(10 - k, 5 + k, 12 - k, 6 + k), c.cross);
        }
        p.Save(ctx, std::string("recursos\\iconos\\noticias\\") + c.name + ".bmp", rgb);
    }
}

// The newspaper's corner: folded pages under the bottom right of the page.
void NewsCorner(Context& ctx, const uint8_t rgb[256][3]) {
    Painter p(122, 66);
    p.Fill(CGfxRect(0, 0, 122, 66), kBlack);
    for (int k = 0; k < 4; ++k) {
        const Rgb paper = Mix({240, 238, 226}, {150, 148, 140}, k / 4.0);
        p.Fill(CGfxRect(4 + k * 3, 2 + k * 3, 118 - k * 2, 62 - k * 2), paper);
        p.Outline(CGfxRect(4 + k * 3, 2 + k * 3, 118 - k * 2, 62 - k * 2), {90, 88, 84});
    }
    for (int y = 0; y < 20; ++y) p.Fill(CGfxRect(122 - 20 + y, 66 - 20 + (19 - y), 122, 66 - 20 + (19 - y) + 1), kBlack);
    p.Save(ctx, "recursos\\iconos\\noticias\\esquina.bmp", rgb);
}

// The masthead over the front page (and the end-of-season panel's picture).
void Masthead(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Painter p(325, 53);
    p.Fill(CGfxRect(0, 0, 325, 53), kWhite);
    p.Fill(CGfxRect(0, 0, 325, 4), kInk);
    p.Text(fonts.Get("DERIDU24"), CGfxRect(0, 5, 325, 37), "THE GALDERN HERALD", {20, 24, 60});
    p.Fill(CGfxRect(6, 39, 319, 40), {20, 24, 60});
    p.Fill(CGfxRect(6, 50, 319, 51), {20, 24, 60});
    p.Text(fonts.Get("MICRO8"), CGfxRect(8, 40, 317, 50), "FOOTBALL  \xB7  TRANSFERS  \xB7  INJURIES  \xB7  BOOKINGS",
           {80, 90, 120});
    p.Save(ctx, "recursos\\iconos\\noticias\\newsextra.bmp", rgb);
}

// The sound options pop-up: 367 x 231 panel with its headphones' corner.
void SoundOptions(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Painter back(367, 231);
    back.VRamp(CGfxRect(0, 0, 367, 231), {40, 52, 110}, {8, 12, 36});
    back.Fill(CGfxRect(0, 0, 367, 46), {18, 24, 70});
    back.Fill(CGfxRect(0, 46, 367, 48), {255, 223, 0});
    back.Outline(CGfxRect(0, 0, 367, 231), {200, 200, 230});
    back.Outline(CGfxRect(1, 1, 366, 230), {10, 10, 30});
    for (const int y : {60, 101, 150})
        back.dc.BlendFill(CGfxRect(6, y, 361, y + 42), CGfxColour(255, 255, 255), 24);
    // Light plates behind the boxes and their black OFF labels.
    for (const int y : {78, 120}) {
        back.Fill(CGfxRect(252, y, 322, y + 24), {214, 220, 236});
        back.Outline(CGfxRect(252, y, 322, y + 24), {120, 130, 170});
    }
    back.Text(fonts.Get("MICRO8"), CGfxRect(10, 212, 200, 226), "VARDOLIN 98", {150, 160, 210}, kStyleAlignLeft);
    back.Save(ctx, "recursos\\iconos\\opciones\\fondo.bmp", rgb);

    Painter cross(13, 13);
    cross.Fill(CGfxRect(0, 0, 13, 13), {250, 250, 250});
    for (int k = 0; k < 9; ++k) {
        cross.Fill(CGfxRect(2 + k, 2 + k, 4 + k, 3 + k), {200, 20, 20});
        cross.Fill(CGfxRect(9 - k, 2 + k, 11 - k, 3 + k), {200, 20, 20});
    }
    cross.Save(ctx, "recursos\\iconos\\opciones\\cruz.bmp", rgb);

    Painter bar(106, 32);
    bar.Fill(CGfxRect(0, 0, 106, 32), kBlack);
    // A rising wedge of volume above the knob's track.
    for (int x = 2; x < 104; ++x) {
        const int h = 2 + (x - 2) * 14 / 102;
        bar.Fill(CGfxRect(x, 18 - h, x + 1, 18), Mix({40, 180, 60}, {240, 60, 30}, (x - 2) / 102.0));
    }
    bar.Fill(CGfxRect(2, 20, 104, 30), {60, 62, 80});
    bar.Fill(CGfxRect(2, 24, 104, 26), {150, 150, 170});
    bar.Outline(CGfxRect(0, 0, 106, 32), {200, 200, 230});
    bar.Save(ctx, "recursos\\iconos\\opciones\\barravol.bmp", rgb);

    Painter knob(6, 10);
    knob.VRamp(CGfxRect(0, 0, 6, 10), {255, 240, 150}, {200, 150, 0});
    knob.Outline(CGfxRect(0, 0, 6, 10), {60, 40, 0});
    knob.Save(ctx, "recursos\\iconos\\opciones\\botonvol.bmp", rgb);
}

// The arrow beside TOTAL on the manager history screen.
void HistoryArrow(Context& ctx, const uint8_t rgb[256][3]) {
    Painter p(16, 25);
    p.Fill(CGfxRect(0, 0, 16, 25), kBlack);
    for (int y = 0; y < 25; ++y) {
        const int half = 12 - std::abs(y - 12);
        p.Fill(CGfxRect(1, y, 2 + half, y + 1), Mix({255, 223, 0}, {200, 120, 0}, y / 24.0));
    }
    p.Save(ctx, "recursos\\iconos\\historial\\flecha.bmp", rgb);
}

// The end of the game: a lit stadium under a banner, 367 x 100.
void GoalGame(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Painter p(367, 100);
    p.VRamp(CGfxRect(0, 0, 367, 100), {10, 20, 80}, {60, 90, 170});
    for (int k = 0; k < 40; ++k) p.Dot((k * 89) % 367, 4 + (k * 37) % 40, {230, 230, 255});
    p.Fill(CGfxRect(0, 78, 367, 100), {20, 90, 30});
    for (int x = 0; x < 367; x += 24) p.Fill(CGfxRect(x, 78, x + 12, 100), {30, 110, 40});
    for (const int x : {20, 340}) {
        p.Fill(CGfxRect(x, 20, x + 3, 78), {120, 120, 130});
        p.Disc(x + 1.5, 18, 6, {255, 250, 200});
    }
    p.Text(fonts.Get("DERIDU24"), CGfxRect(0, 26, 367, 58), "TOP OF THE GAME", {255, 214, 64}, 0);
    p.Save(ctx, "RECURSOS\\GALDERN\\ICONOS\\FinObjetivo\\goal_game.bmp", rgb);
}

// A cup on colour 0 (clear for the sprites) with its competition's letters.
void Trophies(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    const struct {
        const char* path;
        const char* letters;
        Rgb metal;
    } cups[9] = {
        {"img\\galdern\\copas\\league.bmp", "GL", {230, 190, 40}},
        {"img\\galdern\\copas\\facup.bmp", "FA", {220, 220, 230}},
        {"img\\galdern\\copas\\cocacola.bmp", "LC", {210, 170, 60}},
        {"img\\galdern\\copas\\charity.bmp", "CS", {200, 200, 210}},
        {"img\\copas\\supercopa_europa.bmp", "SC", {240, 200, 70}},
        {"img\\copas\\uefa.bmp", "UC", {210, 210, 220}},
        {"img\\copas\\recopa.bmp", "CW", {225, 185, 60}},
        {"img\\copas\\ligacampeones.bmp", "EC", {230, 230, 240}},
        {"img\\copas\\intercontinental.bmp", "IC", {245, 215, 90}},
    };
    for (const auto& c : cups) {
        // The league screens' set draws them too; theirs is kept.
        if (ctx.Made(c.path)) continue;
        Painter p(28, 36);
        p.dc.FillRect(CGfxRect(0, 0, 28, 36), 0);
        for (int y = 2; y < 22; ++y) {
            const int half = 11 - (y - 2) * (y - 2) / 50;
            p.Fill(CGfxRect(14 - half, y, 14 + half, y + 1), Mix(c.metal, kWhite, y < 8 ? 0.35 : 0.0));
        }
        p.Fill(CGfxRect(12, 22, 16, 28), c.metal);
        p.Fill(CGfxRect(7, 28, 21, 34), Mix(c.metal, kBlack, 0.4));
        p.Text(fonts.Get("MICRO8"), CGfxRect(7, 27, 21, 35), c.letters, kWhite);
        p.Save(ctx, c.path, rgb);
    }
}

}  // namespace

DEMODATA_GENERATOR(screen_art_career) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    NewsTabs(ctx, rgb);
    NewsCorner(ctx, rgb);
    Masthead(ctx, fonts, rgb);
    SoundOptions(ctx, fonts, rgb);
    HistoryArrow(ctx, rgb);
    GoalGame(ctx, fonts, rgb);
    Trophies(ctx, fonts, rgb);
}
