// The season screens' pictures: the champion page's panel and the big
// trophies, the calendar's rings, arrows, draw icon and competition icons,
// the statistics columns' icons, and the trophies of the ceremonies. In the
// game palette.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "demodata.h"
#include "toolkit/control.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"

namespace {

using demo::Context;

struct Rgb {
    int r, g, b;
    CGfxColour C() const { return CGfxColour(uint8_t(r), uint8_t(g), uint8_t(b)); }
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

class Pic {
public:
    Pic(int w, int h, Rgb back = {0, 0, 0}) {
        if (!dc.Create(w, h, kFormat8)) throw std::runtime_error("cannot make a picture");
        dc.area = CGfxRect(0, 0, w, h);
        dc.FillRectColour(CGfxRect(0, 0, w, h), back.C(), 256);
    }
    int W() const { return dc.width; }
    int H() const { return dc.height; }
    void Fill(const CGfxRect& r, Rgb c) { dc.FillRectColour(r, c.C(), 256); }
    void Ramp(const CGfxRect& r, Rgb top, Rgb bottom) {
        for (int y = r.top; y < r.bottom; ++y)
            Fill(CGfxRect(r.left, y, r.right, y + 1), Mix(top, bottom, double(y - r.top) / std::max(1, r.Height() - 1)));
    }
    void Outline(const CGfxRect& r, Rgb c) { dc.DrawRectOutline(r, c.C(), 256); }
    void Disc(double cx, double cy, double rx, double ry, Rgb c) {
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x) {
                const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                if (u * u + v * v <= 1) Fill(CGfxRect(x, y, x + 1, y + 1), c);
            }
    }
    void Triangle(const CGfxRect& r, int dx, Rgb c) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const double u = (x + 0.5 - r.left) / r.Width(), v = (y + 0.5 - r.top) / r.Height();
                const double along = dx > 0 ? u : 1 - u, across = std::fabs(v - 0.5);
                if (across <= 0.5 * (1 - along)) Fill(CGfxRect(x, y, x + 1, y + 1), c);
            }
    }
    void Text(CFontEntry* font, const CGfxRect& r, const char* text, Rgb c, uint32_t flags = 0) {
        dc.font = font;
        dc.flags = flags;
        dc.textColour = c.C();
        dc.DrawTextPlain(text, r, 256);
    }
    void Save(Context& ctx, const std::string& gamePath, const uint8_t rgb[256][3]) const {
        demo::Picture pic(W(), H());
        std::memcpy(pic.palette, rgb, sizeof pic.palette);
        for (int y = 0; y < H(); ++y) std::memcpy(&pic.pixels[size_t(y) * size_t(W())], dc.Row(y), size_t(W()));
        demo::WriteBmp(ctx.PathFor(gamePath), pic);
    }

    CDrawContext dc;
};

class Fonts {
public:
    explicit Fonts(Context& ctx) : ctx_(ctx) {}
    ~Fonts() {
        for (auto& [name, f] : fonts_) f.FreeBits();
    }
    CFontEntry* Get(const char* name) {
        auto it = fonts_.find(name);
        if (it != fonts_.end()) return &it->second;
        std::ifstream in(ctx_.PathFor(std::string("WinFonts\\") + name + ".FNT"), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes.empty()) throw std::runtime_error(std::string("the font ") + name + " is not written yet");
        CFontEntry& f = fonts_[name];
        f = CFontEntry{};
        f.ParseFnt(bytes.data(), bytes.size(), name);
        return &f;
    }

private:
    Context& ctx_;
    std::map<std::string, CFontEntry> fonts_;
};

// A cup on a plinth over colour 0 (the masks take colour 0 as clear).
void Cup(Pic& p, Rgb metal, Rgb plinth, Fonts& fonts, const char* letters) {
    const int w = p.W(), h = p.H();
    const double cx = w / 2.0;
    const int bowlBottom = h * 55 / 100;
    for (int y = h / 12; y < bowlBottom; ++y) {
        const double t = double(y - h / 12) / (bowlBottom - h / 12);
        const double half = (w * 0.36) * std::sqrt(std::max(0.0, 1 - t * t * 0.85));
        const Rgb c = Mix(Mix(metal, {255, 255, 255}, 0.45), Mix(metal, {0, 0, 0}, 0.35), t);
        p.Fill(CGfxRect(int(cx - half), y, int(cx + half), y + 1), c);
        p.Fill(CGfxRect(int(cx - half * 0.5), y, int(cx - half * 0.3), y + 1), Mix(c, {255, 255, 255}, 0.5));
    }
    // Handles.
    p.Disc(cx - w * 0.36, h * 0.22, w * 0.09, h * 0.1, Mix(metal, {0, 0, 0}, 0.2));
    p.Disc(cx - w * 0.36, h * 0.22, w * 0.045, h * 0.055, {0, 0, 0});
    p.Disc(cx + w * 0.36, h * 0.22, w * 0.09, h * 0.1, Mix(metal, {0, 0, 0}, 0.2));
    p.Disc(cx + w * 0.36, h * 0.22, w * 0.045, h * 0.055, {0, 0, 0});
    p.Fill(CGfxRect(int(cx - w * 0.06), bowlBottom, int(cx + w * 0.06), h * 72 / 100), Mix(metal, {0, 0, 0}, 0.3));
    p.Ramp(CGfxRect(int(cx - w * 0.3), h * 72 / 100, int(cx + w * 0.3), h - 1), plinth, Mix(plinth, {0, 0, 0}, 0.5));
    p.Outline(CGfxRect(int(cx - w * 0.3), h * 72 / 100, int(cx + w * 0.3), h - 1), {20, 20, 20});
    if (letters && h >= 40)
        p.Text(fonts.Get(h >= 100 ? "DERIDU12" : "MICRO8"), CGfxRect(0, h * 72 / 100, w, h - 1), letters, {255, 240, 160});
}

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
        Pic big(110, 150);
        Cup(big, t.metal, t.plinth, fonts, t.letters);
        big.Save(ctx, std::string(t.folder) + t.name + " big.bmp", rgb);
        if (t.mask) {
            Pic mask(44, 60);
            Cup(mask, t.metal, t.plinth, fonts, t.letters);
            mask.Save(ctx, std::string(t.folder) + "mask\\" + t.mask + ".bmp", rgb);
        }
        // The calendar's icon: the cup on its competition's colour.
        Pic icon(29, 33, t.plinth);
        Pic cup(21, 27);
        Cup(cup, t.metal, t.plinth, fonts, nullptr);
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 21; ++x)
                if (cup.dc.Row(y)[x]) icon.dc.Row(y + 3)[x + 4] = cup.dc.Row(y)[x];
        icon.Outline(CGfxRect(0, 0, 29, 33), {0, 0, 0});
        icon.Save(ctx, std::string(t.folder) + t.name + " calendario.bmp", rgb);
    }
    Pic ball(29, 33, {212, 191, 0});
    ball.Disc(14.5, 16.5, 11, 11, {20, 20, 20});
    ball.Disc(14.5, 16.5, 10, 10, {245, 245, 245});
    ball.Disc(14.5, 16.5, 3.5, 3.5, {30, 30, 30});
    ball.Outline(CGfxRect(0, 0, 29, 33), {0, 0, 0});
    ball.Save(ctx, "img\\copas\\balon calendario.bmp", rgb);
    ball.Save(ctx, "img\\tolva\\copas\\balon calendario.bmp", rgb);
}

void ChampionPanel(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Pic page(508, 275);
    page.Ramp(CGfxRect(0, 0, 508, 275), {70, 90, 150}, {10, 20, 60});
    for (int k = 0; k < 12; ++k) page.Fill(CGfxRect(330 + 12 * k, 0, 334 + 12 * k, 275), {40, 60, 120});
    page.Disc(431, 154, 90, 90, {90, 110, 170});
    page.Disc(431, 154, 80, 80, {60, 80, 140});
    page.Fill(CGfxRect(2, 70, 320, 72), {200, 220, 240});
    page.Fill(CGfxRect(2, 205, 320, 207), {200, 220, 240});
    page.Outline(CGfxRect(0, 0, 508, 275), {0, 0, 0});
    page.Outline(CGfxRect(1, 1, 507, 274), {200, 200, 230});
    page.Text(fonts.Get("MICRO8"), CGfxRect(90, 240, 320, 260), "CONGRATULATIONS", {200, 200, 230});
    page.Save(ctx, "img\\campeon\\fondo_campeon.bmp", rgb);
}

void CalendarArt(Context& ctx, const uint8_t rgb[256][3]) {
    Pic rings(170, 10);
    for (int k = 0; k < 8; ++k) {
        const int x = 10 + 21 * k;
        rings.Fill(CGfxRect(x, 0, x + 4, 10), {90, 90, 100});
        rings.Fill(CGfxRect(x + 1, 0, x + 3, 9), {210, 210, 220});
    }
    rings.Save(ctx, "img\\calendario\\anillas.bmp", rgb);
    for (const int dx : {-1, 1}) {
        Pic arrow(28, 93);
        arrow.Ramp(CGfxRect(0, 0, 28, 93), {70, 110, 200}, {20, 40, 110});
        arrow.Outline(CGfxRect(0, 0, 28, 93), {0, 0, 0});
        arrow.Triangle(CGfxRect(5, 30, 23, 63), dx, {255, 230, 60});
        arrow.Save(ctx, dx < 0 ? "img\\calendario\\flecha izq.bmp" : "img\\calendario\\flecha der.bmp", rgb);
    }
    Pic draw(31, 31, {220, 220, 220});
    draw.Disc(15.5, 15.5, 11, 11, {60, 60, 80});
    draw.Disc(15.5, 15.5, 9, 9, {250, 250, 250});
    draw.Fill(CGfxRect(13, 8, 18, 20), {200, 30, 30});
    draw.Fill(CGfxRect(13, 21, 18, 24), {200, 30, 30});
    draw.Save(ctx, "img\\calendario\\ico sorteo.bmp", rgb);
}

void StatisticsIcons(Context& ctx, const uint8_t rgb[256][3]) {
    Pic clock(11, 11, {255, 255, 255});
    clock.Disc(5.5, 5.5, 5.5, 5.5, {0, 0, 0});
    clock.Disc(5.5, 5.5, 4.5, 4.5, {255, 255, 255});
    clock.Fill(CGfxRect(5, 2, 6, 6), {0, 0, 0});
    clock.Fill(CGfxRect(5, 5, 8, 6), {0, 0, 0});
    clock.Save(ctx, "img\\estadisticas\\ico_minutos jugados.bmp", rgb);
    Pic shots(14, 20, {255, 255, 255});
    shots.Outline(CGfxRect(0, 0, 14, 8), {0, 0, 0});
    shots.Disc(7, 15, 4.5, 4.5, {0, 0, 0});
    shots.Disc(7, 15, 3.5, 3.5, {255, 255, 255});
    shots.Save(ctx, "img\\estadisticas\\ico_tiros.bmp", rgb);
    Pic passes(8, 20, {255, 255, 255});
    passes.Triangle(CGfxRect(0, 2, 8, 9), 1, {0, 0, 128});
    passes.Triangle(CGfxRect(0, 11, 8, 18), -1, {0, 0, 128});
    passes.Save(ctx, "img\\estadisticas\\ico_pases.bmp", rgb);
    Pic tackles(17, 11, {255, 255, 255});
    tackles.Fill(CGfxRect(1, 6, 9, 10), {0, 0, 0});
    tackles.Fill(CGfxRect(8, 2, 16, 6), {120, 0, 0});
    tackles.Save(ctx, "img\\estadisticas\\ico_entradas.bmp", rgb);
    Pic yellow(8, 10, {0, 0, 0});
    yellow.Fill(CGfxRect(1, 1, 7, 9), {255, 223, 0});
    yellow.Save(ctx, "img\\estadisticas\\ico_tarjeta amarilla.bmp", rgb);
    Pic red(8, 10, {0, 0, 0});
    red.Fill(CGfxRect(1, 1, 7, 9), {210, 0, 0});
    red.Save(ctx, "img\\estadisticas\\ico_tarjeta roja.bmp", rgb);
    Pic injury(15, 11, {255, 255, 255});
    injury.Fill(CGfxRect(5, 0, 10, 11), {210, 0, 0});
    injury.Fill(CGfxRect(0, 3, 15, 8), {210, 0, 0});
    injury.Save(ctx, "img\\estadisticas\\ico_semanas lesionados.bmp", rgb);
}

}  // namespace

DEMODATA_GENERATOR(season_art) {
    uint8_t rgb[256][3];
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    g_edgeTableReady = true;
    SetPaletteColours(entries, nullptr, false, false);
    Fonts fonts(ctx);
    Trophies(ctx, fonts, rgb);
    ChampionPanel(ctx, fonts, rgb);
    CalendarArt(ctx, rgb);
    StatisticsIcons(ctx, rgb);
}
