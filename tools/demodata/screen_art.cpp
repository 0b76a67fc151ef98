// The game screens' pictures: a designed background for every background
// number the screens use, the two header bars with their blend masks, the
// option bar strip, and the widgets' pictures (RETURN and CONTINUE icons,
// scroll arrows, the message box icon, role, incident and star icons, the
// help icon and the help pages' drawings). All in the game palette, painted
// with the toolkit's own text and colour tables.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "imagewrite.h"
#include "painter.h"
#include "toolkit/palette.h"

namespace {

using demo::Context;
using demo::Fonts;
using demo::Mix;
using demo::Painter;
using demo::Rgb;

// A vertical ramp, dithered.
void DitheredRamp(Painter& a, const CGfxRect& r, Rgb top, Rgb bottom) {
    a.Paint(r, [&](int, int y) { return Mix(top, bottom, double(y - r.top) / std::max(1, r.Height() - 1)); });
}

// A translucent panel with a frame, as the screens' own boxes look.
void Panel(Painter& a, const CGfxRect& r, Rgb fill, unsigned level, Rgb frame) {
    a.Fill(r, fill, level);
    a.Outline(r, frame);
}

// Light falling off from a point over what is there.
void Glow(Painter& a, double cx, double cy, double radius, Rgb colour, double strength) {
    a.Paint(CGfxRect(int(cx - radius), int(cy - radius), int(cx + radius) + 1, int(cy + radius) + 1), [&](int x, int y) {
        const CPaletteEntry& e = g_palette.entries[a.At(x, y)];
        const double d = std::hypot(x - cx, y - cy) / radius;
        return Mix({double(e.red), double(e.green), double(e.blue)}, colour, d < 1 ? strength * (1 - d) * (1 - d) : 0);
    });
}

// ---- backgrounds ----

// The faint word of the section stands where the screens of that
// background leave room for it whole: above the bottom-right buttons, or
// in a free corner. The transfer, squad and manager menu screens have no
// such room in common and show none; the calendar, the finance and the
// ground screens share background 2, which so names none of them. No word
// names a single screen: the cup draw, alone on background 5, is not its
// section's and gets none.
//
// The game's name stands small in the bottom left corner, below what the
// screens put there: the club grid of OFFERS and of the preseason
// friendlies and the ground's improvements reach down to y 469 with their
// shadows (the squad list's two faintest shadow rows to 471), so the name's
// letters stand from y 470, set into the frame's bottom line, which gives
// way to them. The start menu (background
// 7) writes its version in the corner, so its name stands to the right of
// it; the START OF SEASON table (background 1) reaches down to the bottom
// edge from x 44, and there is none.
const CGfxRect kFooter(10, 469, 300, 479);
const CGfxRect kFrame(4, 60, 636, 476);
struct Look {
    int number;
    const char* path;
    const char* title;
    const char* font;
    CGfxRect titleRect;
    uint32_t titleAlign;
    Rgb top, bottom;
    CGfxRect footer = kFooter;  // empty: no name
};

constexpr uint32_t kRight = kStyleAlignRight, kLeft = kStyleAlignLeft;
const Look kLooks[] = {
    {0, "RECURSOS\\FONDO0.bmp", "", "", CGfxRect(), 0, {18, 70, 92}, {4, 22, 40}},
    {1, "RECURSOS\\FONDO1.bmp", "", "", CGfxRect(), 0, {24, 92, 44}, {6, 34, 14}, CGfxRect()},
    {2, "RECURSOS\\FONDO2.bmp", "", "", CGfxRect(), 0, {96, 26, 40}, {30, 6, 14}},
    {3, "RECURSOS\\GALDERN\\FONDO3.bmp", "", "", CGfxRect(), 0, {20, 38, 110}, {2, 6, 30}},
    {4, "RECURSOS\\GALDERN\\FONDO4.bmp", "LEAGUE", "DERIDU24", CGfxRect(12, 378, 400, 406), kLeft, {40, 70, 72}, {8, 20, 24}},
    {5, "RECURSOS\\FONDO5.bmp", "", "", CGfxRect(), 0, {70, 34, 104}, {16, 6, 34}},
    {6, "RECURSOS\\FONDO6.bmp", "REPORT", "DERIDU24", CGfxRect(20, 404, 470, 432), kRight, {70, 74, 82}, {14, 16, 20}},
    {7, "RECURSOS\\GALDERN\\SININFO\\FONDO7.bmp", "", "", CGfxRect(), 0, {8, 14, 60}, {40, 10, 60}, CGfxRect(56, 469, 300, 479)},
    {8, "RECURSOS\\FONDO8.bmp", "SEASON", "DERIDU24", CGfxRect(20, 62, 630, 90), kRight, {150, 110, 30}, {50, 26, 6}},
    {9, "RECURSOS\\FONDO9.bmp", "MATCH DAY", "DERIDU24", CGfxRect(46, 62, 630, 90), kLeft, {30, 120, 40}, {20, 90, 30}},
    {21, "RECURSOS\\FONDO21.bmp", "ARCHIVE", "DERIDU24", CGfxRect(20, 404, 630, 432), kRight, {60, 90, 130}, {14, 24, 44}},
};

void PitchLines(Painter& a, const CGfxRect& p, Rgb c, unsigned level) {
    a.Outline(p, c, level);
    const int cx = (p.left + p.right) / 2, cy = (p.top + p.bottom) / 2;
    a.Line(cx, p.top, cx, p.bottom - 1, c, level);
    a.Circle(cx, cy, p.Height() / 6.0, c, level);
    const int boxH = p.Height() * 11 / 20, boxW = p.Width() / 7;
    a.Outline(CGfxRect(p.left, cy - boxH / 2, p.left + boxW, cy + boxH / 2), c, level);
    a.Outline(CGfxRect(p.right - boxW, cy - boxH / 2, p.right, cy + boxH / 2), c, level);
}

// Stands and floodlights along the bottom of the picture.
void Stadium(Painter& a, int baseY, Rgb colour) {
    const uint8_t dark = a.Index(colour);
    for (int x = 0; x < a.W(); ++x) {
        const double roof = baseY - 70 - 18 * std::sin(x / 640.0 * M_PI);
        for (int y = int(roof); y < a.H(); ++y)
            if (a.Inside(x, y)) a.At(x, y) = (y - int(roof)) % 9 == 0 && y < baseY ? a.Index(Mix(colour, {90, 90, 110}, 0.4)) : dark;
    }
    for (const int tx : {60, 580}) {
        a.Fill(CGfxRect(tx - 2, baseY - 190, tx + 2, baseY - 60), dark);
        a.Fill(CGfxRect(tx - 16, baseY - 204, tx + 16, baseY - 188), a.Index({60, 60, 70}));
        Glow(a, tx, baseY - 196, 90, {255, 245, 200}, 0.45);
        for (int k = 0; k < 4; ++k) a.Disc(tx - 12 + 8 * k, baseY - 196, 2.5, a.Index({255, 250, 210}));
    }
}

void Background(Context& ctx, Fonts& fonts, const Look& look, const uint8_t rgb[256][3]) {
    Painter a(640, 480);
    DitheredRamp(a, CGfxRect(0, 0, 640, 480), look.top, look.bottom);
    const Rgb light = Mix(look.top, {255, 255, 255}, 0.35);
    switch (look.number) {
    case 0:  // a pitch drawn in light lines
        PitchLines(a, CGfxRect(40, 90, 600, 430), light, 110);
        break;
    case 1:  // mown stripes
        a.Paint(CGfxRect(0, 60, 640, 480), [&](int x, int y) {
            const double t = double(y) / 480;
            return Mix(Mix(look.top, look.bottom, t), {0, 0, 0}, (x / 64) % 2 ? 0.18 : 0.0);
        });
        PitchLines(a, CGfxRect(30, 80, 610, 450), light, 120);
        break;
    case 2:  // ledger lines
        for (int y = 70; y < 470; y += 16) a.Line(20, y, 620, y, light, 40);
        for (const int x : {200, 420}) a.Line(x, 70, x, 466, light, 50);
        break;
    case 3:
    case 7:  // a stadium at night
        Stadium(a, 480, Mix(look.bottom, {0, 0, 0}, 0.5));
        for (int k = 0; k < 60; ++k) {
            const int x = (k * 97) % 640, y = 20 + (k * 53) % 220;
            a.At(x, y) = a.Index({200, 200, 230});
        }
        break;
    case 4:  // table rows
        for (int y = 80; y < 460; y += 24) Panel(a, CGfxRect(24, y, 616, y + 12), {0, 0, 0}, 40, Mix(look.top, light, 0.5));
        break;
    case 5:  // light falling from the top left
        for (int k = 0; k < 7; ++k) a.Line(0, 0, 640, 90 + k * 60, light, 50);
        break;
    case 6:  // a scoreboard
        Panel(a, CGfxRect(120, 80, 520, 200), {0, 0, 0}, 120, light);
        for (int y = 92; y < 190; y += 6)
            for (int x = 132; x < 510; x += 6) a.At(x, y) = a.Index(Mix(look.top, {255, 180, 0}, 0.3));
        break;
    case 8:  // a cup
        a.Paint(CGfxRect(250, 150, 390, 400), [&](int x, int y) {
            const double dx = (x - 320) / 70.0, dy = (y - 230) / 80.0;
            const bool bowl = dy < 0.5 && dx * dx + dy * dy * 0.8 < 1.0 && dy > -1.0;
            const bool stem = std::fabs(x - 320) < 10 && y >= 300 && y < 360;
            const bool base = std::fabs(x - 320) < 45 && y >= 360 && y < 385;
            const Rgb under = Mix(look.top, look.bottom, double(y) / 480);
            return bowl || stem || base ? Mix(under, {255, 230, 140}, 0.28) : under;
        });
        break;
    case 9:  // the pitch from above
        a.Paint(CGfxRect(0, 0, 640, 480), [&](int x, int) { return Mix(look.top, look.bottom, (x / 53) % 2 ? 0.5 : 0.0); });
        PitchLines(a, CGfxRect(20, 60, 620, 460), {235, 245, 235}, 200);
        break;
    default:  // diagonal stripes
        a.Paint(CGfxRect(0, 0, 640, 480), [&](int x, int y) {
            const Rgb under = Mix(look.top, look.bottom, double(y) / 480);
            return ((x + y) / 24) % 2 ? Mix(under, {0, 0, 0}, 0.15) : under;
        });
        break;
    }
    // A frame round the working area and the footer line.
    Panel(a, kFrame, {0, 0, 0}, 30, Mix(look.top, light, 0.6));
    if (look.number == 7) {
        a.Text(fonts.Get("DERIDU24"), CGfxRect(0, 90, 640, 130), "VARDOLIN 98", {255, 214, 64}, 0, 256, 0, 24);
        a.Text(fonts.Get("DERIDU14"), CGfxRect(0, 132, 640, 152), "CLUB MANAGEMENT", {220, 230, 255}, 0, 256, 0, 16);
    } else if (*look.title) {
        a.Text(fonts.Get(look.font), look.titleRect, look.title, light, look.titleAlign, 70);
    }
    if (look.footer.IsValid()) {
        CFontEntry* font = fonts.Get("MICRO8");
        const char* name = "VARDOLIN 98";
        // The frame's bottom line stops three pixels short of the name on
        // either side; the ground below the frame shows there.
        const int y = kFrame.bottom - 1, right = look.footer.left + MeasureText(font, name).x + 2;
        for (int x = look.footer.left - 3; x < right; ++x) a.At(x, y) = a.At(x, y + 1);
        a.Text(font, look.footer, name, Mix(light, {255, 255, 255}, 0.3), kStyleAlignLeft);
    }
    a.Save(ctx, look.path, rgb);
}

// The header bars (640 x 50, bar 1 with its date plate 56 high) and their
// masks: opaque, fading out over the last rows and at the two ends.
void Bars(Context& ctx, const uint8_t rgb[256][3]) {
    for (int n = 0; n < 2; ++n) {
        // The screens with bar 1 at y 5 that show the date put its label at
        // (447, 13), 74 x 45: it sits on a plate of light paper on which its
        // black day and month, red day number and blue year read. The plate
        // reaches below the bar's 50 rows to hold the label whole; there the
        // bar shows nothing else.
        const int h = n ? 56 : 50;
        const CGfxRect plate(449, 8, 520, 55);
        Painter bar(640, h), mask(640, h);
        const Rgb top = n ? Rgb{120, 150, 210} : Rgb{170, 70, 50};
        const Rgb bottom = n ? Rgb{20, 34, 90} : Rgb{50, 10, 8};
        bar.Paint(CGfxRect(0, 0, 640, h), [&](int x, int y) {
            const double t = std::min(y, 49) / 49.0;
            Rgb c = Mix(top, bottom, t);
            if (y == 2) c = Mix(c, {255, 255, 255}, 0.5);
            if ((x % 160) < 2) c = Mix(c, {0, 0, 0}, 0.3);
            return c;
        });
        // The boxes the labels sit in.
        Panel(bar, CGfxRect(144, 10, n ? 447 : 452, 46), {0, 0, 0}, 90, Mix(top, {255, 255, 255}, 0.4));
        // The competition banner (535, 8) sets its short name in black over
        // (540, 13)-(623, 30) and the round in white below it, down to y 48:
        // a light plate over a dark one, opaque, hold them (bar rows are the
        // screen's less 5).
        const CGfxRect banner(537, 6, 627, 44);
        bar.Fill(CGfxRect(banner.left, banner.top, banner.right, 25), {236, 238, 244});
        bar.Fill(CGfxRect(banner.left, 25, banner.right, banner.bottom), {12, 18, 50});
        bar.Outline(banner, {10, 20, 60});
        if (n) {
            bar.Fill(plate, {236, 238, 244});
            bar.Fill(CGfxRect(plate.left, plate.top, plate.right, plate.top + 2), {170, 40, 40});
            bar.Outline(plate, {10, 20, 60});
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 640; ++x) {
                const double fadeY = (n && plate.Contains(x, y)) || banner.Contains(x, y) ? 1.0
                                     : y < 40                                         ? 1.0
                                                                                      : std::max(0, 49 - y) / 10.0;
                const double edge = std::min({1.0, x / 12.0, (639 - x) / 12.0});
                mask.At(x, y) = uint8_t(std::clamp(255.0 * fadeY * (n || banner.Contains(x, y) ? 1.0 : edge), 0.0, 255.0));
            }
        char name[40];
        std::snprintf(name, sizeof name, "RECURSOS\\BARRA%d.bmp", n);
        bar.Save(ctx, name, rgb);
        uint8_t grey[256][3];
        for (int i = 0; i < 256; ++i) grey[i][0] = grey[i][1] = grey[i][2] = uint8_t(i);
        std::snprintf(name, sizeof name, "RECURSOS\\BARRAMASK%d.bmp", n);
        mask.Save(ctx, name, grey);
    }
    // The option bar: 41 rows, of which the last 3 show while it is up.
    Painter strip(640, 41);
    DitheredRamp(strip, CGfxRect(0, 0, 640, 38), {30, 40, 70}, {60, 80, 130});
    strip.Fill(CGfxRect(0, 38, 640, 41), strip.Index({255, 204, 51}));
    strip.Save(ctx, "RECURSOS\\GALDERN\\barraPopUp.bmp", rgb);
}

// ---- widget pictures ----

// An arrow pointing left (dir -1) or right (1) on colour 0; grow lengthens its head.
void Arrow(Painter& a, Rgb colour, int dir, int grow) {
    const uint8_t c = a.Index(colour);
    const int w = a.W(), h = a.H(), cy = h / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int from = dir > 0 ? x : w - 1 - x;
            const int head = from - (w - cy - 2 - grow);
            const bool shaft = from >= 2 && from < w - cy && std::abs(y - cy) <= 2;
            const bool tip = head >= 0 && std::abs(y - cy) <= cy - head;
            if (shaft || tip) a.At(x, y) = c;
        }
}

void WriteGif(Context& ctx, const std::string& path, const std::vector<Painter*>& frames, const uint8_t rgb[256][3]) {
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), rgb[i], rgb[i] + 3);
    std::vector<demo::GifImage> images;
    for (Painter* f : frames) images.push_back({f->W(), f->H(), f->Rows(), {}, false});
    const std::vector<uint8_t> bytes = demo::EncodeGif(frames[0]->W(), frames[0]->H(), palette, images);
    std::ofstream out(ctx.PathFor(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void ButtonIcons(Context& ctx, const uint8_t rgb[256][3]) {
    struct Icon {
        const char* still;
        const char* animated;
        int dir;
        Rgb colour, lit;
    } icons[] = {
        {"recursos\\iconos\\volver00.bmp", "recursos\\iconos\\volver.gif", -1, {230, 180, 40}, {255, 240, 120}},
        {"recursos\\iconos\\seguir00.bmp", "recursos\\iconos\\seguir.gif", 1, {60, 200, 80}, {170, 255, 150}},
    };
    for (const Icon& icon : icons) {
        Painter still(20, 19);
        Arrow(still, icon.colour, icon.dir, 0);
        still.Save(ctx, icon.still, rgb);
        Painter f[4] = {Painter(20, 19), Painter(20, 19), Painter(20, 19), Painter(20, 19)};
        for (int k = 0; k < 4; ++k) Arrow(f[k], Mix(icon.colour, icon.lit, k / 3.0), icon.dir, k % 2);
        WriteGif(ctx, icon.animated, {&f[0], &f[1], &f[2], &f[3]}, rgb);
    }
    // Scroll arrows: a button face with a triangle, lit when pressed.
    for (const bool up : {true, false})
        for (const bool on : {false, true}) {
            // 12 x 12 (the pictures keep rows of whole multiples of 4),
            // drawn in the middle of the bar's 15-pixel arrows.
            Painter a(12, 12);
            DitheredRamp(a, CGfxRect(0, 0, 12, 12), on ? Rgb{90, 110, 170} : Rgb{150, 160, 180}, on ? Rgb{30, 40, 90} : Rgb{90, 100, 120});
            a.Outline(CGfxRect(0, 0, 12, 12), {0, 0, 0});
            const uint8_t c = a.Index(on ? Rgb{255, 220, 60} : Rgb{20, 20, 30});
            for (int row = 0; row < 4; ++row) {
                const int y = up ? 4 + row : 7 - row;
                a.Fill(CGfxRect(5 - row, y, 7 + row, y + 1), c);
            }
            std::string name = std::string("RECURSOS\\iconos\\arrow") + (up ? "up" : "down") + (on ? "on" : "off") + ".bmp";
            a.Save(ctx, name, rgb);
        }
    // The message box's exclamation mark on the box's orange.
    Painter excl(24, 24);
    excl.Fill(CGfxRect(0, 0, 24, 24), excl.Index({255, 192, 0}));
    excl.Disc(12, 12, 10.5, excl.Index({200, 30, 20}));
    excl.Fill(CGfxRect(11, 5, 14, 15), excl.Index({255, 255, 255}));
    excl.Fill(CGfxRect(11, 17, 14, 20), excl.Index({255, 255, 255}));
    excl.Save(ctx, "dat\\icoexcl.bmp", rgb);
}

// The help icon: a question mark that brightens and fades.
void HelpIcon(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Painter f[4] = {Painter(25, 30), Painter(25, 30), Painter(25, 30), Painter(25, 30)};
    for (int k = 0; k < 4; ++k) {
        f[k].Disc(12.5, 15, 11.5, f[k].Index(Mix({40, 70, 180}, {110, 150, 255}, k / 3.0)));
        f[k].Text(fonts.Get("DERIDU18"), CGfxRect(0, 0, 25, 30), "?", {255, 255, 255}, 0);
    }
    WriteGif(ctx, "RECURSOS\\ICONOS\\MINIHELP.GIF", {&f[0], &f[1], &f[2], &f[3]}, rgb);
}

// A five-pointed star, gold over the given part of its width, grey after it.
void Star(Painter& a, double filledPart) {
    // The ten corners of the star, its first point straight up.
    const double cx = a.W() / 2.0, cy = a.H() / 2.0 + 0.4, R = a.W() / 2.0, r = R * 0.42;
    double px[10], py[10];
    for (int k = 0; k < 10; ++k) {
        const double angle = -M_PI / 2 + k * M_PI / 5, radius = k % 2 ? r : R;
        px[k] = cx + radius * std::cos(angle);
        py[k] = cy + radius * std::sin(angle);
    }
    for (int y = 0; y < a.H(); ++y)
        for (int x = 0; x < a.W(); ++x) {
            // Even-odd rule at the pixel's centre.
            const double X = x + 0.5, Y = y + 0.5;
            bool inside = false;
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((py[i] > Y) != (py[j] > Y) && X < (px[j] - px[i]) * (Y - py[i]) / (py[j] - py[i]) + px[i])
                    inside = !inside;
            if (!inside) continue;
            const bool gold = x < a.W() * filledPart;
            a.At(x, y) = a.Index(gold ? Rgb{255, 200, 30} : Rgb{150, 150, 160});
        }
}

void PlayerIcons(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    // Role badges: the colour of the position group and the role's number.
    static const Rgb kGroups[4] = {{230, 200, 40}, {60, 110, 220}, {50, 170, 70}, {210, 50, 40}};
    static const int kGroupOfRole[18] = {0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    for (int k = 1; k <= 18; ++k) {
        Painter a(16, 12);
        a.Fill(CGfxRect(1, 0, 15, 12), a.Index(kGroups[kGroupOfRole[k - 1]]));
        a.Fill(CGfxRect(0, 1, 16, 11), a.Index(kGroups[kGroupOfRole[k - 1]]));
        char number[16];
        std::snprintf(number, sizeof number, "%d", k);
        a.Text(fonts.Get("MICRO8"), CGfxRect(0, 0, 16, 12), number, {255, 255, 255}, 0);
        char name[48];
        std::snprintf(name, sizeof name, "recursos\\iconos\\camrol%02d.bmp", k);
        a.Save(ctx, name, rgb);
    }
    // Incidents: injury cross, cards and bans.
    for (int k = 0; k < 10; ++k) {
        Painter a(24, 12);
        a.Fill(CGfxRect(0, 0, 24, 12), a.Index({240, 240, 240}));
        a.Outline(CGfxRect(0, 0, 24, 12), {0, 0, 0});
        if (k == 0) {
            a.Fill(CGfxRect(9, 2, 13, 10), a.Index({220, 20, 20}));
            a.Fill(CGfxRect(6, 4, 16, 8), a.Index({220, 20, 20}));
        } else {
            const Rgb card = k == 5 ? Rgb{250, 220, 0} : k % 2 ? Rgb{220, 20, 20} : Rgb{250, 220, 0};
            a.Fill(CGfxRect(4, 2, 11, 11), a.Index(card));
            if (k == 2 || k == 4) a.Fill(CGfxRect(12, 2, 19, 11), a.Index({220, 20, 20}));
            else if (k > 5) {
                char number[16];
                std::snprintf(number, sizeof number, "%d", k);
                a.Text(fonts.Get("MICRO8"), CGfxRect(11, 0, 22, 12), number, {0, 0, 0}, 0);
            }
        }
        char name[48];
        std::snprintf(name, sizeof name, "recursos\\iconos\\incidencia%d.bmp", k);
        a.Save(ctx, name, rgb);
    }
    for (const auto& [path, size, part] :
         {std::tuple{"recursos\\iconos\\starjugon.bmp", 12, 1.0}, std::tuple{"recursos\\iconos\\starjugon-off.bmp", 12, 0.5},
          std::tuple{"RECURSOS\\iconos\\starparon.bmp", 8, 1.0}, std::tuple{"RECURSOS\\iconos\\starparon-off.bmp", 8, 0.5}}) {
        Painter a(size, size);
        Star(a, part);
        a.Save(ctx, path, rgb);
    }
}

// The help pages' two drawings.
void HelpDrawings(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Painter pitch(200, 120);
    pitch.Paint(CGfxRect(0, 0, 200, 120), [](int x, int) { return (x / 20) % 2 ? Rgb{40, 140, 50} : Rgb{50, 160, 60}; });
    PitchLines(pitch, CGfxRect(6, 6, 194, 114), {240, 250, 240}, 256);
    const int players[11][2] = {{14, 60}, {45, 25}, {45, 48}, {45, 72}, {45, 95}, {80, 30}, {80, 60}, {80, 90}, {110, 45}, {110, 75}, {125, 60}};
    for (const auto& p : players) pitch.Disc(p[0], p[1], 4, pitch.Index({230, 30, 30}));
    pitch.Text(fonts.Get("MICRO8"), CGfxRect(110, 100, 192, 112), "4-3-3", {255, 255, 255}, kStyleAlignRight);
    pitch.Save(ctx, "KALDEXA\\DIBUJOS\\campo.bmp", rgb);

    Painter cup(48, 56);
    cup.Fill(CGfxRect(0, 0, 48, 56), cup.Index({255, 255, 255}));
    cup.Paint(CGfxRect(0, 0, 48, 56), [](int x, int y) {
        const double dx = (x - 24) / 16.0, dy = (y - 16) / 14.0;
        const bool bowl = y < 26 && dx * dx + dy * dy < 1.0;
        const bool stem = std::abs(x - 24) < 3 && y >= 26 && y < 44;
        const bool base = std::abs(x - 24) < 12 && y >= 44 && y < 52;
        const bool handles = y > 6 && y < 20 && (std::abs(x - 6) < 3 || std::abs(x - 42) < 3);
        return bowl || stem || base || handles ? Rgb{230, 180, 40} : Rgb{255, 255, 255};
    });
    cup.Save(ctx, "KALDEXA\\DIBUJOS\\copa.bmp", rgb);
}

}  // namespace

DEMODATA_GENERATOR(screen_art) {
    uint8_t rgb[256][3];
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    for (const Look& look : kLooks) Background(ctx, fonts, look, rgb);
    Bars(ctx, rgb);
    ButtonIcons(ctx, rgb);
    HelpIcon(ctx, fonts, rgb);
    PlayerIcons(ctx, fonts, rgb);
    HelpDrawings(ctx, fonts, rgb);
}
