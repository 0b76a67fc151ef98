// The season screens' pictures: the champion page's panel and the big
// trophies, the calendar's rings, arrows, draw icon and competition icons,
// the statistics columns' icons, and the trophies of the ceremonies. In the
// game palette.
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

// A cup on a plinth over colour 0 (the masks take colour 0 as clear).
void Cup(Painter& p, Rgb metal, Rgb plinth, Fonts& fonts, const char* letters) {
    // Every part is placed as a share of the canvas, so one routine serves each size it is called
    // with. At 110 x 150 the bowl takes rows 12 to 81, the stem 82 to 107 and the plinth 108 to
    // 148; the last row stays clear. At 21 x 27 the bowl runs from row 2 to 13.
    const int w = p.W(), h = p.H();
    const double cx = w / 2.0;
    const int bowlBottom = h * 55 / 100;
    for (int y = h / 12; y < bowlBottom; ++y) {
        // t runs from 0 at the rim to just under 1 at the bowl's last row. It cannot divide by
        // zero: if the two bounds met, the loop would not run.
        const double t = double(y - h / 12) / (bowlBottom - h / 12);
        // The half width shrinks slowly at first and faster lower down. On a 110-wide cup it goes
        // from 39.6 at the rim to about 15 at the stem; the 0.85 keeps the bowl from closing to a
        // point.
        const double half = (w * 0.36) * std::sqrt(std::max(0.0, 1 - t * t * 0.85));
        const Rgb c = MixWhole(MixWhole(metal, {255, 255, 255}, 0.45), MixWhole(metal, {0, 0, 0}, 0.35), t);
        p.Fill(CGfxRect(int(cx - half), y, int(cx + half), y + 1), c);
        // The shine is a strip left of the middle, measured in shares of the same half width, so
        // it narrows with the bowl: 8 pixels at the rim of the 110-wide cup, about 3 at its foot.
        p.Fill(CGfxRect(int(cx - half * 0.5), y, int(cx - half * 0.3), y + 1), MixWhole(c, {255, 255, 255}, 0.5));
    }
    // Handles.
    p.Ellipse(cx - w * 0.36, h * 0.22, w * 0.09, h * 0.1, MixWhole(metal, {0, 0, 0}, 0.2));
    // The smaller black ellipse turns the disc into a ring. The handles come after the bowl
    // because they are centred near its edge and overlap it.
    p.Ellipse(cx - w * 0.36, h * 0.22, w * 0.045, h * 0.055, {0, 0, 0});
    p.Ellipse(cx + w * 0.36, h * 0.22, w * 0.09, h * 0.1, MixWhole(metal, {0, 0, 0}, 0.2));
    p.Ellipse(cx + w * 0.36, h * 0.22, w * 0.045, h * 0.055, {0, 0, 0});
    p.Fill(CGfxRect(int(cx - w * 0.06), bowlBottom, int(cx + w * 0.06), h * 72 / 100), MixWhole(metal, {0, 0, 0}, 0.3));
    p.VRamp(CGfxRect(int(cx - w * 0.3), h * 72 / 100, int(cx + w * 0.3), h - 1), plinth, MixWhole(plinth, {0, 0, 0}, 0.5));
    p.Outline(CGfxRect(int(cx - w * 0.3), h * 72 / 100, int(cx + w * 0.3), h - 1), {20, 20, 20});
    // The plinth must be painted first, as the letters stand on it. Of the sizes used here, 150
    // rows get the larger font and 60 the small one; the calendar's 27 rows pass null and get
    // none.
    if (letters && h >= 40)
        p.Text(fonts.Get(h >= 100 ? "DERIDU12" : "MICRO8"), CGfxRect(0, h * 72 / 100, w, h - 1), letters, {255, 240, 160});
}

// Paths are made by plain joining, so folder must end in a backslash. The mask has its own name
// because it can differ from the picture's, as with supercopa_europa and supercop_euro.
struct Trophy {
    const char* folder;
    const char* name;
    const char* mask;  // the file under the folder's mask\ (null none)
    const char* letters;
    Rgb metal, plinth;
};
constexpr Trophy kTrophies[] = {
    {"img\\galdern\\copas\\", "league", nullptr, "GL", {230, 190, 40}, {30, 60, 160}},
    {"img\\galdern\\copas\\", "facup", nullptr, "FA", {220, 220, 230}, {170, 20, 30}},
    {"img\\galdern\\copas\\", "cocacola", nullptr, "LC", {210, 170, 60}, {200, 30, 30}},
    {"img\\galdern\\copas\\", "charity", "charity", "CS", {200, 200, 210}, {40, 120, 60}},
    {"img\\copas\\", "uefa", "uefa", "UC", {210, 210, 220}, {20, 40, 110}},
    {"img\\copas\\", "recopa", "recopa", "CW", {225, 185, 60}, {110, 20, 110}},
    {"img\\copas\\", "ligacampeones", "ligacamp", "EC", {230, 230, 240}, {10, 20, 60}},
    {"img\\copas\\", "supercopa_europa", "supercop_euro", "SC", {240, 200, 70}, {0, 90, 140}},
    {"img\\copas\\", "intercontinental", "intercont", "IC", {245, 215, 90}, {150, 100, 10}},
};

void Trophies(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    for (const Trophy& t : kTrophies) {
        Painter big(110, 150);
        Cup(big, t.metal, t.plinth, fonts, t.letters);
        big.Save(ctx, std::string(t.folder) + t.name + " big.bmp", rgb);
        if (t.mask) {
            // The mask is the same coloured cup at 44 x 60, saved with the game palette, not a
            // grey picture.
            Painter mask(44, 60);
            Cup(mask, t.metal, t.plinth, fonts, t.letters);
            mask.Save(ctx, std::string(t.folder) + "mask\\" + t.mask + ".bmp", rgb);
        }
        // The calendar's icon: the cup on its competition's colour.
        Painter icon(29, 33, t.plinth);
        // The cup gets a canvas of its own so that its colour 0 can be told from the icon's ground
        // and skipped in the copy.
        Painter cup(21, 27);
        Cup(cup, t.metal, t.plinth, fonts, nullptr);
        // Copies palette numbers as they are. The offsets centre the cup: (29 - 21) / 2 = 4
        // columns and (33 - 27) / 2 = 3 rows.
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 21; ++x)
                if (cup.dc.Row(y)[x]) icon.dc.Row(y + 3)[x + 4] = cup.dc.Row(y)[x];
        icon.Outline(CGfxRect(0, 0, 29, 33), {0, 0, 0});
        icon.Save(ctx, std::string(t.folder) + t.name + " calendario.bmp", rgb);
    }
    // The ball belongs to no row of the table, so it is drawn once after the loop, at the icons'
    // size, and saved under two folders.
    Painter ball(29, 33, {212, 191, 0});
    ball.Ellipse(14.5, 16.5, 11, 11, {20, 20, 20});
    ball.Ellipse(14.5, 16.5, 10, 10, {245, 245, 245});
    ball.Ellipse(14.5, 16.5, 3.5, 3.5, {30, 30, 30});
    ball.Outline(CGfxRect(0, 0, 29, 33), {0, 0, 0});
    ball.Save(ctx, "img\\copas\\balon calendario.bmp", rgb);
    ball.Save(ctx, "img\\tolva\\copas\\balon calendario.bmp", rgb);
}

void ChampionPanel(Context& ctx, const uint8_t rgb[256][3]) {
    Painter page(508, 275);
    page.VRamp(CGfxRect(0, 0, 508, 275), {70, 90, 150}, {10, 20, 60});
    // The stripes cover x 330 to 465 and must come before the ring, which is painted over them.
    for (int k = 0; k < 12; ++k) page.Fill(CGfxRect(330 + 12 * k, 0, 334 + 12 * k, 275), {40, 60, 120});
    // The ring round the trophy stays inside the page (the trophy is centred on 431, 154).
    page.Ellipse(431, 154, 74, 74, {90, 110, 170});
    page.Ellipse(431, 154, 66, 66, {60, 80, 140});
    // A rule under each club's block, clear of its manager's line (the
    // champion's ends at y 79, the runner-up's at 204).
    page.Fill(CGfxRect(2, 84, 320, 86), {200, 220, 240});
    page.Fill(CGfxRect(2, 210, 320, 212), {200, 220, 240});
    page.Outline(CGfxRect(0, 0, 508, 275), {0, 0, 0});
    page.Outline(CGfxRect(1, 1, 507, 274), {200, 200, 230});
    page.Save(ctx, "img\\campeon\\fondo_campeon.bmp", rgb);
}

void CalendarArt(Context& ctx, const uint8_t rgb[256][3]) {
    Painter rings(170, 10);
    for (int k = 0; k < 8; ++k) {
        // The last ring starts at 157 and ends at 160, inside the 170 columns.
        const int x = 10 + 21 * k;
        rings.Fill(CGfxRect(x, 0, x + 4, 10), {90, 90, 100});
        rings.Fill(CGfxRect(x + 1, 0, x + 3, 9), {210, 210, 220});
    }
    rings.Save(ctx, "img\\calendario\\anillas.bmp", rgb);
    // One sign sets both the triangle's direction and the file name, so the two stay in step.
    for (const int dx : {-1, 1}) {
        Painter arrow(28, 93);
        arrow.VRamp(CGfxRect(0, 0, 28, 93), {70, 110, 200}, {20, 40, 110});
        arrow.Outline(CGfxRect(0, 0, 28, 93), {0, 0, 0});
        arrow.Triangle(CGfxRect(5, 30, 23, 63), dx, 0, {255, 230, 60});
        arrow.Save(ctx, dx < 0 ? "img\\calendario\\flecha izq.bmp" : "img\\calendario\\flecha der.bmp", rgb);
    }
    Painter draw(31, 31, {220, 220, 220});
    draw.Ellipse(15.5, 15.5, 11, 11, {60, 60, 80});
    draw.Ellipse(15.5, 15.5, 9, 9, {250, 250, 250});
    // Row 20 is left unpainted between the bar and the dot, which makes an exclamation mark.
    draw.Fill(CGfxRect(13, 8, 18, 20), {200, 30, 30});
    draw.Fill(CGfxRect(13, 21, 18, 24), {200, 30, 30});
    draw.Save(ctx, "img\\calendario\\ico sorteo.bmp", rgb);
}

void StatisticsIcons(Context& ctx, const uint8_t rgb[256][3]) {
    Painter clock(11, 11, {255, 255, 255});
    clock.Ellipse(5.5, 5.5, 5.5, 5.5, {0, 0, 0});
    clock.Ellipse(5.5, 5.5, 4.5, 4.5, {255, 255, 255});
    // The hands share pixel (5, 5), the middle of the 11 x 11 face.
    clock.Fill(CGfxRect(5, 2, 6, 6), {0, 0, 0});
    clock.Fill(CGfxRect(5, 5, 8, 6), {0, 0, 0});
    clock.Save(ctx, "img\\estadisticas\\ico_minutos jugados.bmp", rgb);
    Painter shots(14, 20, {255, 255, 255});
    shots.Outline(CGfxRect(0, 0, 14, 8), {0, 0, 0});
    shots.Ellipse(7, 15, 4.5, 4.5, {0, 0, 0});
    shots.Ellipse(7, 15, 3.5, 3.5, {255, 255, 255});
    shots.Save(ctx, "img\\estadisticas\\ico_tiros.bmp", rgb);
    Painter passes(8, 20, {255, 255, 255});
    passes.Triangle(CGfxRect(0, 2, 8, 9), 1, 0, {0, 0, 128});
    passes.Triangle(CGfxRect(0, 11, 8, 18), -1, 0, {0, 0, 128});
    passes.Save(ctx, "img\\estadisticas\\ico_pases.bmp", rgb);
    Painter tackles(17, 11, {255, 255, 255});
    tackles.Fill(CGfxRect(1, 6, 9, 10), {0, 0, 0});
    tackles.Fill(CGfxRect(8, 2, 16, 6), {120, 0, 0});
    tackles.Save(ctx, "img\\estadisticas\\ico_entradas.bmp", rgb);
    // The black ground shows as a one-pixel border round the card.
    Painter yellow(8, 10, {0, 0, 0});
    yellow.Fill(CGfxRect(1, 1, 7, 9), {255, 223, 0});
    yellow.Save(ctx, "img\\estadisticas\\ico_tarjeta amarilla.bmp", rgb);
    Painter red(8, 10, {0, 0, 0});
    red.Fill(CGfxRect(1, 1, 7, 9), {210, 0, 0});
    red.Save(ctx, "img\\estadisticas\\ico_tarjeta roja.bmp", rgb);
    Painter injury(15, 11, {255, 255, 255});
    injury.Fill(CGfxRect(5, 0, 10, 11), {210, 0, 0});
    injury.Fill(CGfxRect(0, 3, 15, 8), {210, 0, 0});
    injury.Save(ctx, "img\\estadisticas\\ico_semanas lesionados.bmp", rgb);
}

}  // namespace

DEMODATA_GENERATOR(season_art) {
    uint8_t rgb[256][3];
    // This fills rgb, so it must come before anything is saved. The four calls below write
    // separate files and do not depend on each other's order.
    demo::UseGamePalette(rgb);
    Fonts fonts(ctx);
    Trophies(ctx, fonts, rgb);
    ChampionPanel(ctx, rgb);
    CalendarArt(ctx, rgb);
    StatisticsIcons(ctx, rgb);
}
