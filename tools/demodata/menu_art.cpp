// The pictures of the start menu, the game level dialog, the team selection
// and the manager menu: the start menu's buttons (drawn into its background,
// lit in their own files) and its version's plate, the level pictures and
// their panel, the manager menu's twelve icons in their normal, lit and grey
// looks, and the small pictures of the set-up screens. Runs after the backgrounds' generator.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "imagewrite.h"
#include "painter.h"

namespace {

using demo::Context;
using demo::Fonts;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// The pictures' widths are whole multiples of 4 (the controls clip what lies
// beyond their size).
int Whole4(int w) { return (w + 3) & ~3; }

// A lit or plain plate with a caption: the start menu's and the hub's look.
void Plate(Painter& p, const CGfxRect& r, Rgb base, bool lit, CFontEntry* font, const char* text) {
    const Rgb top = lit ? Mix(base, {255, 255, 255}, 0.45) : base;
    const Rgb bottom = lit ? base : Mix(base, {0, 0, 0}, 0.55);
    p.VRamp(r, top, bottom);
    p.Frame(r, 2, lit ? Rgb{255, 230, 120} : Rgb{10, 10, 20});
    p.Outline(CGfxRect(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3), Mix(top, {255, 255, 255}, 0.3));
    if (font && text) p.Text(font, r, text, lit ? Rgb{255, 255, 255} : Rgb{230, 230, 200});
}

struct StartButton {
    const char* path;
    int x, y, w, h;
    const char* text;
    Rgb colour;
};
constexpr StartButton kStartButtons[] = {
    {"RECURSOS\\GALDERN\\SININFO\\base_datos.bmp", 20, 197, 332, 45, "DATABASE", {40, 90, 150}},
    {"RECURSOS\\GALDERN\\SININFO\\liga_manager.bmp", 20, 255, 332, 45, "ZURORIV IVIZED", {30, 120, 60}},
    {"RECURSOS\\GALDERN\\SININFO\\liga_dedarudovi.bmp", 20, 314, 332, 45, "DEDARUDOVI LEAGUE", {140, 80, 20}},
    {"RECURSOS\\GALDERN\\ICONOS\\salir.bmp", 552, 431, 73, 35, "EXIT", {150, 30, 30}},
};

void StartMenu(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    // The plain buttons are part of the background; the files hold the lit ones.
    Painter back(640, 480);
    if (!back.Load(ctx.PathFor("RECURSOS\\GALDERN\\SININFO\\FONDO7.bmp")))
        throw std::runtime_error("the start menu's background is not written yet");
    for (const StartButton& b : kStartButtons) {
        CFontEntry* font = fonts.Get(b.w > 100 ? "DERIDU18" : "DERIDU12");
        Plate(back, CGfxRect::FromSize(b.x, b.y, b.w, b.h), b.colour, false, font, b.text);
        Painter lit(Whole4(b.w), b.h);
        Plate(lit, CGfxRect(0, 0, b.w, b.h), b.colour, true, font, b.text);
        lit.Save(ctx, b.path, rgb);
    }
    // The version label, (0, 460) 40 x 20, writes black in Micro8: it stands
    // on a plate of light paper in the corner, edged toward the night.
    const CGfxRect plate(0, 458, 43, 480);
    back.Fill(plate, {224, 228, 238});
    back.Fill(CGfxRect(plate.left, plate.top, plate.right, plate.top + 1), {110, 120, 160});
    back.Fill(CGfxRect(plate.right - 1, plate.top, plate.right, plate.bottom), {110, 120, 160});
    back.Save(ctx, "RECURSOS\\GALDERN\\SININFO\\FONDO7.bmp", rgb);
}

// A figure for a level: a head and shoulders with the level's object.
void Figure(Painter& p, int w, int h, Rgb colour, bool lit, int kind) {
    p.VRamp(CGfxRect(0, 0, p.W(), h), lit ? Mix(colour, {255, 255, 255}, 0.5) : Mix(colour, {255, 255, 255}, 0.2),
                Mix(colour, {0, 0, 0}, 0.3));
    p.Frame(CGfxRect(0, 0, w, h), 2, lit ? Rgb{255, 230, 0} : Rgb{0, 0, 0});
    const double cx = w / 2.0;
    p.Disc(cx, h * 0.32, h * 0.14, {240, 200, 160});
    p.Fill(CGfxRect(int(cx - w * 0.22), int(h * 0.5), int(cx + w * 0.22), h - 6), Mix(colour, {0, 0, 40}, 0.5));
    const Rgb mark = lit ? Rgb{255, 255, 255} : Rgb{220, 220, 220};
    switch (kind) {
        case 0: p.Disc(cx + w * 0.3, h * 0.78, h * 0.09, mark); break;                             // a ball
        case 1: p.Fill(CGfxRect(int(cx - 4), int(h * 0.5), int(cx + 4), int(h * 0.8)), {180, 20, 20}); break;  // a tie
        case 2: p.Fill(CGfxRect(int(cx + w * 0.2), int(h * 0.6), int(cx + w * 0.42), int(h * 0.85)), {200, 170, 60}); break;
        default:
            for (int k = 0; k < 3; ++k) p.Disc(w * (0.2 + 0.3 * k), h * 0.88, h * 0.05, mark);
            break;
    }
}

void LevelDialog(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    // The ramp is dithered: in plain steps of the palette its blues and
    // greens fell into bands that looked like the start menu's buttons.
    Painter back(Whole4(453), 415);
    back.Paint(CGfxRect(0, 0, back.W(), 415), [](int, int y) { return Mix({34, 44, 110}, {8, 10, 40}, y / 414.0); });
    back.Fill(CGfxRect(0, 0, 453, 23), {150, 0, 0});
    back.Frame(CGfxRect(0, 0, 453, 415), 2, {0, 0, 0});
    for (const CGfxRect& r : {CGfxRect(20, 30, 222, 180), CGfxRect(232, 30, 443, 180), CGfxRect(10, 182, 222, 350),
                              CGfxRect(232, 182, 443, 350)})
        back.Fill(r, {120, 160, 220}, 120);
    back.Save(ctx, "recursos\\iconos\\NIVELES\\fondo.bmp", rgb);
    const struct {
        const char* stem;
        int w, h;
        Rgb colour;
        int kind;
    } levels[4] = {
        {"recursos\\iconos\\NIVELES\\Entrenador", 120, 105, {40, 140, 60}, 0},
        {"recursos\\iconos\\NIVELES\\Manager", 149, 104, {40, 80, 160}, 1},
        {"RECURSOS\\GALDERN\\ICONOS\\NIVELES\\Presidente", 132, 124, {140, 90, 30}, 2},
        {"RECURSOS\\GALDERN\\ICONOS\\NIVELES\\total", 153, 128, {130, 30, 110}, 3},
    };
    for (const auto& l : levels)
        for (int lit = 0; lit < 2; ++lit) {
            Painter p(Whole4(l.w), l.h);
            Figure(p, l.w, l.h, l.colour, lit != 0, l.kind);
            p.Save(ctx, std::string(l.stem) + char('0' + lit) + ".bmp", rgb);
        }
    Painter tick(Whole4(14), 14);
    tick.Fill(CGfxRect(0, 0, 16, 14), {0, 0, 0});
    for (int k = 0; k < 4; ++k) tick.Fill(CGfxRect(3 + k, 6 + k, 5 + k, 8 + k), {80, 255, 80});
    for (int k = 0; k < 6; ++k) tick.Fill(CGfxRect(6 + k, 9 - k, 8 + k, 11 - k), {80, 255, 80});
    tick.Save(ctx, "recursos\\iconos\\NIVELES\\ok.bmp", rgb);
    // The LOAD GAME icon: a disk.
    for (const char* path : {"recursos\\iconos\\carga.bmp"}) {
        Painter disk(20, 19);
        disk.Fill(CGfxRect(0, 0, 20, 19), {0, 0, 0});
        disk.Fill(CGfxRect(2, 1, 18, 18), {40, 60, 160});
        disk.Fill(CGfxRect(5, 2, 15, 8), {220, 220, 230});
        disk.Fill(CGfxRect(5, 11, 15, 17), {20, 30, 80});
        disk.Save(ctx, path, rgb);
    }
    (void)fonts;
}

// The hub's icons, where the menu shows them.
struct HubIcon {
    const char* stem;
    int x, y, w, h;
    Rgb colour;
    const char* mark;
};
constexpr HubIcon kHubIcons[12] = {
    {"marca", 7, 71, 86, 60, {82, 109, 0}, "1-0"},      {"clasi", 206, 93, 87, 72, {82, 109, 0}, "1."},
    {"calen", 10, 147, 77, 66, {82, 109, 0}, "31"},     {"aline", 535, 70, 93, 61, {0, 0, 222}, "XI"},
    {"tacti", 345, 101, 93, 63, {0, 0, 222}, "4-4-2"},  {"rival", 536, 151, 85, 60, {0, 0, 222}, "VS"},
    {"ficha", 0, 327, 85, 76, {173, 0, 0}, "IN"},       {"vende", 184, 353, 101, 78, {173, 0, 0}, "OUT"},
    {"emple", 6, 403, 72, 62, {173, 0, 0}, "STAFF"},    {"caja", 559, 328, 78, 80, {165, 89, 0}, "\xA3"},
    {"decis", 361, 370, 86, 61, {165, 89, 0}, "BOARD"}, {"estad", 543, 415, 95, 61, {165, 89, 0}, "GROUND"},
};
// The Trainer level's cover of the club departments, over the lower left.
const CGfxRect kTrainerCover = CGfxRect::FromSize(0, 322, 216, 158);

// Copies the part of a 640 x 480 picture under a rectangle of the screen.
void CopyFrom(Painter& p, Painter& screen, int x, int y) {
    for (int j = 0; j < p.H(); ++j)
        for (int i = 0; i < p.W(); ++i)
            p.At(i, j) = screen.Inside(x + i, y + j) ? screen.At(x + i, y + j) : screen.At(0, 0);
}

// The icons are drawn opaque, so each holds the menu's background under it
// (the cover's, for a grey icon that stands on the cover) round its round
// badge; the badges keep clear of the captions beside them.
void HubIcons(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Painter back(640, 480);
    if (!back.Load(ctx.PathFor("RECURSOS\\GALDERN\\FONDO3.bmp")))
        throw std::runtime_error("the manager menu's background is not written yet");
    // The cover: the background darkened, framed, and a word where no
    // caption or icon stands.
    Painter piece(kTrainerCover.Width(), kTrainerCover.Height());
    CopyFrom(piece, back, kTrainerCover.left, kTrainerCover.top);
    piece.Fill(CGfxRect(0, 0, piece.W(), piece.H()), {20, 20, 26}, 150);
    piece.Outline(CGfxRect(0, 0, piece.W(), piece.H()), {90, 90, 100});
    piece.Text(fonts.Get("DERIDU10"), CGfxRect(80, 138, 212, 154), "AUTOMATIC", {150, 150, 160}, kStyleAlignRight);
    piece.Save(ctx, "RECURSOS\\GALDERN\\ICONOS\\MENUPRINCIPAL\\trozo_fondo.bmp", rgb);
    Painter covered(640, 480);
    CopyFrom(covered, back, 0, 0);
    for (int j = 0; j < piece.H(); ++j)
        for (int i = 0; i < piece.W(); ++i) covered.At(kTrainerCover.left + i, kTrainerCover.top + j) = piece.At(i, j);

    for (const HubIcon& icon : kHubIcons) {
        const char* looks[3] = {"off", "on", "gris"};
        for (int k = 0; k < 3; ++k) {
            Painter p(Whole4(icon.w), icon.h);
            CopyFrom(p, k == 2 ? covered : back, icon.x, icon.y);
            const Rgb base = k == 2 ? Rgb{110, 110, 110} : icon.colour;
            const double r = std::min(icon.w, icon.h) / 2.0 - 2;
            p.Disc(icon.w / 2.0, icon.h / 2.0, r + 1.5, {10, 10, 16});
            p.Disc(icon.w / 2.0, icon.h / 2.0, r, k == 1 ? Mix(base, {255, 255, 255}, 0.45) : base);
            p.Text(fonts.Get("DERIDU12"), CGfxRect(0, 0, icon.w, icon.h), icon.mark,
                   k == 2 ? Rgb{170, 170, 170} : k == 1 ? Rgb{255, 255, 120} : Rgb{255, 255, 255});
            p.Save(ctx, std::string("recursos\\iconos\\menuprincipal\\") + icon.stem + looks[k] + ".bmp", rgb);
        }
    }
    // The still icons of the hub's strip and the exit button.
    const struct {
        const char* path;
        Rgb colour;
    } still[] = {
        {"recursos\\iconos\\salir00.bmp", {200, 40, 30}},
        {"recursos\\iconos\\menuprincipal\\GRABAR00.BMP", {40, 80, 200}},
        {"recursos\\iconos\\menuprincipal\\news00.BMP", {220, 200, 60}},
    };
    for (const auto& s : still) {
        Painter p(20, 19);
        p.Fill(CGfxRect(0, 0, 20, 19), {0, 0, 0});
        p.Fill(CGfxRect(2, 2, 18, 17), s.colour);
        p.Outline(CGfxRect(2, 2, 18, 17), {255, 255, 255});
        p.Save(ctx, s.path, rgb);
    }
    // The next match's arrow: a black arrow pointing right, rimmed in white
    // so that it shows on the dark menu; drawn through its own shape, so
    // colour 0 round it is clear.
    Painter arrow(12, 22, demo::kClearKey);
    for (int k = 0; k < 11; ++k) arrow.Fill(CGfxRect(0, k, k + 1, 22 - k), {255, 255, 255});
    for (int k = 1; k < 10; ++k) arrow.Fill(CGfxRect(1, k + 1, k + 1, 21 - k), {10, 10, 16});
    arrow.Save(ctx, "recursos\\iconos\\menuprincipal\\flechanegra.bmp", rgb);
}

void TeamSelection(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Painter over(Whole4(26), 36);
    over.Fill(CGfxRect(0, 0, 28, 36), {255, 223, 0});
    over.Fill(CGfxRect(2, 2, 24, 34), {255, 250, 200});
    over.Save(ctx, "recursos\\iconos\\seleccion\\over.bmp", rgb);
    const Rgb leagues[4] = {{212, 191, 85}, {160, 180, 200}, {160, 160, 164}, {128, 128, 128}};
    for (int k = 0; k < 4; ++k) {
        Painter ball(20, 20);
        ball.Fill(CGfxRect(0, 0, 20, 20), {0, 0, 0});
        ball.Disc(10, 10, 9, leagues[k]);
        char text[12];
        std::snprintf(text, sizeof text, "%d", k + 1);
        ball.Text(fonts.Get("DERIDU10"), CGfxRect(0, 0, 20, 20), text, {0, 0, 0});
        char path[64];
        std::snprintf(path, sizeof path, "recursos\\iconos\\seleccion\\bal%d.bmp", k + 1);
        ball.Save(ctx, path, rgb);
    }
    for (int side = 1; side <= 2; ++side)
        for (int frame = 0; frame < 2; ++frame) {
            Painter p(Whole4(34), 29);
            p.Fill(CGfxRect(0, 0, 36, 29), {0, 0, 0});
            const Rgb c = frame ? Rgb{255, 223, 0} : Rgb{160, 120, 0};
            for (int k = 0; k < 12; ++k) {
                const int x = side == 1 ? 8 + k : 26 - k;
                p.Fill(CGfxRect(x, 14 - k / 2 - 1, x + 1, 15 + k / 2 + 1), c);
            }
            char path[64];
            std::snprintf(path, sizeof path, "recursos\\iconos\\seleccion\\pun%d%d.bmp", side, frame);
            p.Save(ctx, path, rgb);
        }
    // The offers screen's number arrows, plain and lit.
    for (int lit = 0; lit < 2; ++lit) {
        Painter a(16, 14);
        a.Fill(CGfxRect(0, 0, 16, 14), {0, 0, 0});
        for (int k = 0; k < 7; ++k) a.Fill(CGfxRect(3 + k, k, 4 + k, 14 - k), lit ? Rgb{255, 223, 0} : Rgb{120, 150, 200});
        a.Save(ctx, lit ? "recursos\\iconos\\seleccionpro\\flecha1.bmp" : "recursos\\iconos\\seleccionpro\\flecha0.bmp", rgb);
    }
    Painter rubber(20, 19);
    rubber.Fill(CGfxRect(0, 0, 20, 19), {0, 0, 0});
    rubber.Fill(CGfxRect(3, 5, 17, 14), {230, 60, 60});
    rubber.Fill(CGfxRect(3, 5, 8, 14), {240, 240, 240});
    rubber.Save(ctx, "recursos\\iconos\\seleccion\\borra.bmp", rgb);
}

// The option bar's still icons, the help button's pair, and the save
// dialog's SAVE icon.
void OptionBarIcons(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    const struct {
        const char* path;
        int w, h;
        Rgb colour;
        const char* mark;
    } still[] = {
        {"RECURSOS\\iconos\\minicasc00.bmp", 32, 36, {60, 90, 170}, "))"},
        {"RECURSOS\\iconos\\MiniOpcion00.bmp", 49, 36, {50, 130, 70}, "OPT"},
        {"RECURSOS\\iconos\\miniayuda00.bmp", 32, 36, {150, 60, 140}, "?"},
        {"recursos\\iconos\\tacticas\\grabar.bmp", 20, 19, {40, 80, 200}, ""},
    };
    for (const auto& s : still) {
        Painter p(Whole4(s.w), s.h);
        p.Fill(CGfxRect(0, 0, p.W(), s.h), {0, 0, 0});
        p.Fill(CGfxRect(2, 2, s.w - 2, s.h - 2), s.colour);
        p.Outline(CGfxRect(2, 2, s.w - 2, s.h - 2), {230, 230, 255});
        if (*s.mark) p.Text(fonts.Get("DERIDU12"), CGfxRect(0, 0, s.w, s.h), s.mark, {255, 255, 255});
        p.Save(ctx, s.path, rgb);
    }
    // The help button's lit frames: the mark brightening.
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), rgb[i], rgb[i] + 3);
    std::vector<demo::GifImage> frames;
    for (int k = 0; k < 4; ++k) {
        Painter p(32, 36);
        p.Fill(CGfxRect(0, 0, 32, 36), {0, 0, 0});
        p.Fill(CGfxRect(2, 2, 30, 34), Mix({150, 60, 140}, {255, 200, 255}, k / 3.0));
        p.Text(fonts.Get("DERIDU12"), CGfxRect(0, 0, 32, 36), "?", {255, 255, 255});
        std::vector<uint8_t> rows(size_t(32) * 36);
        for (int y = 0; y < 36; ++y) std::memcpy(&rows[size_t(y) * 32], p.dc.Row(y), 32);
        frames.push_back({32, 36, rows, {}, false});
    }
    const std::vector<uint8_t> gif = demo::EncodeGif(32, 36, palette, frames);
    std::ofstream out(ctx.PathFor("RECURSOS\\iconos\\miniayuda.gif"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(gif.data()), std::streamsize(gif.size()));
    if (!out) throw std::runtime_error("cannot write the help button's picture");
}

}  // namespace

DEMODATA_GENERATOR(screen_art_menus) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    StartMenu(ctx, fonts, rgb);
    LevelDialog(ctx, fonts, rgb);
    HubIcons(ctx, fonts, rgb);
    TeamSelection(ctx, fonts, rgb);
    OptionBarIcons(ctx, fonts, rgb);
}
