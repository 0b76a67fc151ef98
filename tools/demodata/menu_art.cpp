// The pictures of the start menu, the game level dialog, the team selection
// and the manager menu: the start menu's buttons (drawn into its background,
// lit in their own files), the level pictures and their panel, the manager
// menu's twelve icons in their normal, lit and grey looks, and the small
// pictures of the set-up screens. Runs after the backgrounds' generator.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "demodata.h"
#include "imagewrite.h"
#include "toolkit/control.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"

namespace {

using demo::Context;

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
CGfxColour C(Rgb c) {
    auto ch = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); };
    return CGfxColour(ch(c.r), ch(c.g), ch(c.b));
}

class Fonts {
public:
    explicit Fonts(Context& ctx) : ctx_(ctx) {}
    ~Fonts() {
        for (auto& [name, f] : fonts_) f.FreeBits();
    }
    CFontEntry* Get(const char* name) {
        auto it = fonts_.find(name);
        if (it != fonts_.end()) return &it->second;
        const std::string path = ctx_.PathFor(std::string("WinFonts\\") + name + ".FNT");
        std::ifstream in(path, std::ios::binary);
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

// An 8-bit picture in the game palette, widths rounded up to whole
// multiples of 4 (the controls clip what lies beyond their size).
class Pic {
public:
    Pic(int w, int h) {
        w = (w + 3) & ~3;
        if (!dc.Create(w, h, kFormat8)) throw std::runtime_error("cannot make a picture");
        dc.area = CGfxRect(0, 0, w, h);
    }
    int W() const { return dc.width; }
    int H() const { return dc.height; }
    void Fill(const CGfxRect& r, Rgb c, unsigned level = 256) { dc.FillRectColour(r, C(c), level); }
    void VGradient(const CGfxRect& r, Rgb top, Rgb bottom) {
        for (int y = r.top; y < r.bottom; ++y)
            dc.FillRectColour(CGfxRect(r.left, y, r.right, y + 1), C(Mix(top, bottom, double(y - r.top) / std::max(1, r.Height() - 1))), 256);
    }
    void Outline(const CGfxRect& r, Rgb c) { dc.DrawRectOutline(r, C(c), 256); }
    void Frame(const CGfxRect& r, int n, Rgb c) { dc.DrawFrame(r, n, C(c)); }
    void Disc(double cx, double cy, double radius, Rgb c) {
        for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
            for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
                if (x >= 0 && y >= 0 && x < W() && y < H() &&
                    (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= radius * radius)
                    dc.FillRectColour(CGfxRect(x, y, x + 1, y + 1), C(c), 256);
    }
    void Text(CFontEntry* font, const CGfxRect& r, const char* text, Rgb colour, uint32_t flags = 0) {
        dc.font = font;
        dc.flags = flags;
        dc.textColour = C(colour);
        dc.DrawTextPlain(text, r, 256);
    }
    void Save(Context& ctx, const std::string& gamePath, const uint8_t rgb[256][3]) const {
        demo::Picture pic(W(), H());
        std::memcpy(pic.palette, rgb, sizeof pic.palette);
        for (int y = 0; y < H(); ++y) std::memcpy(&pic.pixels[size_t(y) * size_t(W())], dc.Row(y), size_t(W()));
        demo::WriteBmp(ctx.PathFor(gamePath), pic);
    }
    // Reads back an 8-bit bitmap this generator's writer made (in the game
    // palette): a picture to draw over.
    bool Load(const std::string& hostPath) {
        std::ifstream in(hostPath, std::ios::binary);
        const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
        if (b.size() < 54) return false;
        auto u32 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
        const uint32_t offset = u32(10);
        const int w = int(u32(18)), h = int(int32_t(u32(22)));
        if (b[28] != 8 || w != W() || std::abs(h) != H()) return false;
        const size_t stride = (size_t(w) + 3) & ~size_t(3);
        for (int y = 0; y < H(); ++y) {
            const size_t row = h > 0 ? size_t(H() - 1 - y) : size_t(y);
            if (offset + row * stride + size_t(w) > b.size()) return false;
            std::memcpy(dc.Row(y), &b[offset + row * stride], size_t(w));
        }
        return true;
    }

    CDrawContext dc;
};

// A lit or plain plate with a caption: the start menu's and the hub's look.
void Plate(Pic& p, const CGfxRect& r, Rgb base, bool lit, CFontEntry* font, const char* text) {
    const Rgb top = lit ? Mix(base, {255, 255, 255}, 0.45) : base;
    const Rgb bottom = lit ? base : Mix(base, {0, 0, 0}, 0.55);
    p.VGradient(r, top, bottom);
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
    Pic back(640, 480);
    if (!back.Load(ctx.PathFor("RECURSOS\\GALDERN\\SININFO\\FONDO7.bmp")))
        throw std::runtime_error("the start menu's background is not written yet");
    for (const StartButton& b : kStartButtons) {
        CFontEntry* font = fonts.Get(b.w > 100 ? "DERIDU18" : "DERIDU12");
        Plate(back, CGfxRect::FromSize(b.x, b.y, b.w, b.h), b.colour, false, font, b.text);
        Pic lit(b.w, b.h);
        Plate(lit, CGfxRect(0, 0, b.w, b.h), b.colour, true, font, b.text);
        lit.Save(ctx, b.path, rgb);
    }
    back.Save(ctx, "RECURSOS\\GALDERN\\SININFO\\FONDO7.bmp", rgb);
}

// A figure for a level: a head and shoulders with the level's object.
void Figure(Pic& p, int w, int h, Rgb colour, bool lit, int kind) {
    p.VGradient(CGfxRect(0, 0, p.W(), h), lit ? Mix(colour, {255, 255, 255}, 0.5) : Mix(colour, {255, 255, 255}, 0.2),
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
    Pic back(453, 415);
    back.VGradient(CGfxRect(0, 0, back.W(), 415), {40, 60, 120}, {10, 14, 40});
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
            Pic p(l.w, l.h);
            Figure(p, l.w, l.h, l.colour, lit != 0, l.kind);
            p.Save(ctx, std::string(l.stem) + char('0' + lit) + ".bmp", rgb);
        }
    Pic tick(14, 14);
    tick.Fill(CGfxRect(0, 0, 16, 14), {0, 0, 0});
    for (int k = 0; k < 4; ++k) tick.Fill(CGfxRect(3 + k, 6 + k, 5 + k, 8 + k), {80, 255, 80});
    for (int k = 0; k < 6; ++k) tick.Fill(CGfxRect(6 + k, 9 - k, 8 + k, 11 - k), {80, 255, 80});
    tick.Save(ctx, "recursos\\iconos\\NIVELES\\ok.bmp", rgb);
    // The LOAD GAME icon: a disk.
    for (const char* path : {"recursos\\iconos\\carga.bmp"}) {
        Pic disk(20, 19);
        disk.Fill(CGfxRect(0, 0, 20, 19), {0, 0, 0});
        disk.Fill(CGfxRect(2, 1, 18, 18), {40, 60, 160});
        disk.Fill(CGfxRect(5, 2, 15, 8), {220, 220, 230});
        disk.Fill(CGfxRect(5, 11, 15, 17), {20, 30, 80});
        disk.Save(ctx, path, rgb);
    }
    (void)fonts;
}

struct HubIcon {
    const char* stem;
    int w, h;
    Rgb colour;
    const char* mark;
};
constexpr HubIcon kHubIcons[12] = {
    {"marca", 86, 60, {82, 109, 0}, "1-0"},   {"clasi", 87, 72, {82, 109, 0}, "1."},
    {"calen", 77, 66, {82, 109, 0}, "31"},    {"aline", 93, 61, {0, 0, 222}, "XI"},
    {"tacti", 93, 63, {0, 0, 222}, "4-4-2"},  {"rival", 85, 60, {0, 0, 222}, "VS"},
    {"ficha", 85, 76, {173, 0, 0}, "IN"},     {"vende", 101, 78, {173, 0, 0}, "OUT"},
    {"emple", 72, 62, {173, 0, 0}, "STAFF"},  {"caja", 78, 80, {165, 89, 0}, "\xA3"},
    {"decis", 86, 61, {165, 89, 0}, "BOARD"}, {"estad", 95, 61, {165, 89, 0}, "GROUND"},
};

void HubIcons(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    for (const HubIcon& icon : kHubIcons) {
        const char* looks[3] = {"off", "on", "gris"};
        for (int k = 0; k < 3; ++k) {
            Pic p(icon.w, icon.h);
            const Rgb base = k == 2 ? Rgb{110, 110, 110} : icon.colour;
            p.Fill(CGfxRect(0, 0, p.W(), icon.h), {0, 0, 0});
            p.Disc(icon.w / 2.0, icon.h / 2.0, std::min(icon.w, icon.h) / 2.0 - 2,
                   k == 1 ? Mix(base, {255, 255, 255}, 0.45) : base);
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
        Pic p(20, 19);
        p.Fill(CGfxRect(0, 0, 20, 19), {0, 0, 0});
        p.Fill(CGfxRect(2, 2, 18, 17), s.colour);
        p.Outline(CGfxRect(2, 2, 18, 17), {255, 255, 255});
        p.Save(ctx, s.path, rgb);
    }
    // The next match's arrow: a black arrow pointing right.
    Pic arrow(12, 22);
    arrow.Fill(CGfxRect(0, 0, 12, 22), {255, 255, 255});
    for (int k = 0; k < 11; ++k) arrow.Fill(CGfxRect(0, k, k + 1, 22 - k), {0, 0, 0});
    arrow.Save(ctx, "recursos\\iconos\\menuprincipal\\flechanegra.bmp", rgb);
    // The Trainer level's cover over the club departments.
    Pic piece(216, 158);
    piece.VGradient(CGfxRect(0, 0, 216, 158), {50, 50, 60}, {20, 20, 26});
    piece.Text(fonts.Get("DERIDU14"), CGfxRect(0, 0, 216, 158), "AUTOMATIC", {130, 130, 140});
    piece.Save(ctx, "RECURSOS\\GALDERN\\ICONOS\\MENUPRINCIPAL\\trozo_fondo.bmp", rgb);
}

void TeamSelection(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    Pic over(26, 36);
    over.Fill(CGfxRect(0, 0, 28, 36), {255, 223, 0});
    over.Fill(CGfxRect(2, 2, 24, 34), {255, 250, 200});
    over.Save(ctx, "recursos\\iconos\\seleccion\\over.bmp", rgb);
    const Rgb leagues[4] = {{212, 191, 85}, {160, 180, 200}, {160, 160, 164}, {128, 128, 128}};
    for (int k = 0; k < 4; ++k) {
        Pic ball(20, 20);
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
            Pic p(34, 29);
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
        Pic a(16, 14);
        a.Fill(CGfxRect(0, 0, 16, 14), {0, 0, 0});
        for (int k = 0; k < 7; ++k) a.Fill(CGfxRect(3 + k, k, 4 + k, 14 - k), lit ? Rgb{255, 223, 0} : Rgb{120, 150, 200});
        a.Save(ctx, lit ? "recursos\\iconos\\seleccionpro\\flecha1.bmp" : "recursos\\iconos\\seleccionpro\\flecha0.bmp", rgb);
    }
    Pic rubber(20, 19);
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
        Pic p(s.w, s.h);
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
        Pic p(32, 36);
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
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    g_edgeTableReady = true;
    SetPaletteColours(entries, nullptr, false, false);
    Fonts fonts(ctx);
    StartMenu(ctx, fonts, rgb);
    LevelDialog(ctx, fonts, rgb);
    HubIcons(ctx, fonts, rgb);
    TeamSelection(ctx, fonts, rgb);
    OptionBarIcons(ctx, fonts, rgb);
}
