// The league screens' pictures: the competitions' emblems and greyed dock
// icons, the trend arrows, the zone badges of the tables, the selectors'
// arrows and ball, the scroll arrows of the match lists, and the goal
// scorers' graph ball and slot arrows. In the game palette.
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
    void Disc(double cx, double cy, double radius, Rgb c) {
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= radius * radius)
                    Fill(CGfxRect(x, y, x + 1, y + 1), c);
    }
    // A filled triangle pointing in direction (dx, dy) inside the rectangle.
    void Triangle(const CGfxRect& r, int dx, int dy, Rgb c) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const double u = (x + 0.5 - r.left) / r.Width(), v = (y + 0.5 - r.top) / r.Height();
                double along = 0, across = 0;
                if (dx) along = dx > 0 ? u : 1 - u, across = std::fabs(v - 0.5);
                else along = dy > 0 ? v : 1 - v, across = std::fabs(u - 0.5);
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

// Each competition's emblem: a shield in its colours with its initials.
struct Emblem {
    const char* folder;
    const char* name;
    const char* letters;
    Rgb field, band;
};
constexpr Emblem kEmblems[] = {
    {"img\\galdern\\copas\\", "league", "GL", {30, 60, 160}, {230, 190, 40}},
    {"img\\galdern\\copas\\", "facup", "FA", {170, 20, 30}, {240, 240, 240}},
    {"img\\galdern\\copas\\", "cocacola", "LC", {200, 30, 30}, {250, 250, 250}},
    {"img\\galdern\\copas\\", "charity", "CS", {40, 120, 60}, {240, 220, 120}},
    {"img\\copas\\", "uefa", "UC", {20, 40, 110}, {200, 200, 220}},
    {"img\\copas\\", "recopa", "CW", {110, 20, 110}, {240, 200, 60}},
    {"img\\copas\\", "ligacampeones", "EC", {10, 20, 60}, {240, 240, 255}},
    {"img\\copas\\", "supercopa_europa", "SC", {0, 90, 140}, {250, 210, 60}},
    {"img\\copas\\", "intercontinental", "IC", {150, 100, 10}, {255, 240, 180}},
};

// A shield over colour 0 (the masks take colour 0 as clear).
void Shield(Pic& p, Rgb field, Rgb band, double grey) {
    const Rgb g{128, 128, 128};
    const int w = p.W(), h = p.H();
    for (int y = 1; y < h - 1; ++y) {
        const double t = double(y) / (h - 1);
        const double half = (w / 2.0 - 1) * (t < 0.6 ? 1.0 : std::sqrt(std::max(0.0, 1 - (t - 0.6) / 0.4)));
        const int l = int(w / 2.0 - half), r = int(w / 2.0 + half);
        Rgb c = Mix(field, {255, 255, 255}, 0.25 * (1 - t));
        if (y > h / 3 && y < h / 3 + h / 8) c = band;
        p.Fill(CGfxRect(l, y, r, y + 1), Mix(c, g, grey));
        p.Fill(CGfxRect(l, y, l + 1, y + 1), Mix({20, 20, 20}, g, grey));
        p.Fill(CGfxRect(r - 1, y, r, y + 1), Mix({20, 20, 20}, g, grey));
    }
    p.Fill(CGfxRect(1, 0, w - 1, 1), Mix({20, 20, 20}, g, grey));
}

void Ball(Pic& p, double cx, double cy, double r, double grey = 0) {
    const Rgb g{140, 140, 140};
    p.Disc(cx, cy, r, Mix({20, 20, 20}, g, grey));
    p.Disc(cx, cy, r - 1, Mix({245, 245, 245}, g, grey));
    p.Disc(cx, cy, r / 3, Mix({30, 30, 30}, g, grey));
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        const double x = cx + r * 0.72 * std::cos(a), y = cy + r * 0.72 * std::sin(a);
        for (int yy = int(y - 2); yy <= int(y + 2); ++yy)
            for (int xx = int(x - 2); xx <= int(x + 2); ++xx)
                if ((xx - x) * (xx - x) + (yy - y) * (yy - y) <= 3.5 && (xx - cx) * (xx - cx) + (yy - cy) * (yy - cy) < (r - 1) * (r - 1))
                    p.Fill(CGfxRect(xx, yy, xx + 1, yy + 1), Mix({30, 30, 30}, g, grey));
    }
}

void Emblems(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    for (const Emblem& e : kEmblems) {
        Pic full(28, 36);
        Shield(full, e.field, e.band, 0);
        full.Text(fonts.Get("MICRO8"), CGfxRect(0, 20, 28, 32), e.letters, e.band);
        full.Save(ctx, std::string(e.folder) + e.name + ".bmp", rgb);
        // The dock's greyed icon.
        Pic dock(19, 25);
        Shield(dock, e.field, e.band, 0.55);
        dock.Save(ctx, std::string(e.folder) + e.name + " gris.bmp", rgb);
    }
    Pic ball(28, 28);
    Ball(ball, 14, 14, 13);
    ball.Save(ctx, "img\\copas\\balon.bmp", rgb);
    ball.Save(ctx, "img\\galdern\\copas\\balon.bmp", rgb);
    for (int k = 1; k <= 3; ++k) {
        Pic dock(19, 20);
        Ball(dock, 9.5, 10, 8.5, 0.5);
        dock.Text(fonts.Get("MICRO8"), CGfxRect(0, 4, 19, 16), std::to_string(k).c_str(), {200, 30, 30});
        dock.Save(ctx, "img\\galdern\\copas\\balon gris_" + std::to_string(k) + ".bmp", rgb);
    }
    Pic small(24, 24);
    Ball(small, 12, 12, 11);
    small.Save(ctx, "img\\balon.bmp", rgb);
}

void TrendArrows(Context& ctx, const uint8_t rgb[256][3]) {
    struct T {
        const char* name;
        int dy;
        Rgb c;
    } trends[] = {{"sube", -1, {40, 200, 60}}, {"igual", 0, {230, 200, 40}}, {"baja", 1, {220, 40, 30}}};
    for (const T& t : trends) {
        Pic p(12, 12);
        if (t.dy) p.Triangle(CGfxRect(1, 1, 11, 11), 0, t.dy, t.c);
        else p.Fill(CGfxRect(2, 4, 10, 8), t.c);
        p.Save(ctx, std::string("img\\iconos\\tendencia ") + t.name + ".bmp", rgb);
    }
}

void Badges(Context& ctx, Fonts& fonts, const uint8_t rgb[256][3]) {
    struct B {
        const char* name;
        int w;
        Rgb top, bottom;
        const char* mark;
    } badges[] = {
        {"jugara liga camp", 60, {90, 130, 230}, {20, 40, 130}, "*"},
        {"jugara recopa", 60, {200, 120, 220}, {90, 20, 110}, "*"},
        {"jugara uefa", 60, {120, 200, 240}, {20, 90, 150}, "*"},
        {"ascendera", 56, {140, 230, 120}, {30, 130, 40}, "+"},
        {"jugara promocion ascen", 56, {250, 230, 120}, {190, 140, 20}, "?"},
        {"descendera", 56, {250, 140, 120}, {160, 30, 20}, "-"},
    };
    for (const B& b : badges) {
        Pic p(b.w, 14);
        p.Ramp(CGfxRect(0, 0, b.w, 14), b.top, b.bottom);
        p.Outline(CGfxRect(0, 0, b.w, 14), {20, 20, 30});
        p.Text(fonts.Get("MICRO8"), CGfxRect(2, 0, 10, 14), b.mark, {255, 255, 255});
        p.Save(ctx, std::string("img\\clasificacion\\") + b.name + ".bmp", rgb);
    }
}

// The selectors' and scroll bars' arrows: off on a dark face, lit when the
// pointer is over them.
void Arrows(Context& ctx, const uint8_t rgb[256][3]) {
    struct A {
        const char* name;
        int dx, dy, w, h;
    } arrows[] = {{"izquierda", -1, 0, 27, 25}, {"derecha", 1, 0, 27, 25}, {"arriba", 0, -1, 18, 16}, {"abajo", 0, 1, 18, 16}};
    for (const A& a : arrows)
        for (const bool lit : {false, true}) {
            Pic p(a.w, a.h);
            p.Ramp(CGfxRect(0, 0, a.w, a.h), lit ? Rgb{70, 110, 200} : Rgb{60, 60, 90}, lit ? Rgb{20, 40, 110} : Rgb{20, 20, 40});
            p.Outline(CGfxRect(0, 0, a.w, a.h), {0, 0, 0});
            p.Triangle(CGfxRect(a.w / 4, a.h / 4, a.w - a.w / 4, a.h - a.h / 4), a.dx, a.dy,
                       lit ? Rgb{255, 230, 60} : Rgb{200, 200, 220});
            p.Save(ctx, std::string("img\\flecha ") + a.name + (lit ? " paso.bmp" : " off.bmp"), rgb);
        }
}

void GoalScorerArt(Context& ctx, const uint8_t rgb[256][3]) {
    // The graph's corner: a ball at a boot's toe.
    Pic boot(32, 35, {255, 255, 255});
    boot.Fill(CGfxRect(4, 6, 12, 24), {30, 30, 30});
    boot.Fill(CGfxRect(4, 20, 22, 27), {30, 30, 30});
    boot.Fill(CGfxRect(5, 27, 22, 29), {200, 200, 200});
    Ball(boot, 25, 26, 6.5);
    boot.Save(ctx, "img\\goleadores\\balon_bota.bmp", rgb);
    struct S {
        const char* name;
        Rgb c;
    } slots[] = {{"blanca", {255, 255, 255}}, {"roja", {255, 31, 0}}, {"azul", {0, 0, 220}}};
    for (const S& s : slots) {
        Pic left(12, 12), right(12, 12);
        left.Triangle(CGfxRect(1, 1, 11, 11), -1, 0, s.c);
        right.Triangle(CGfxRect(1, 1, 11, 11), 1, 0, s.c);
        left.Save(ctx, std::string("img\\goleadores\\flecha ") + s.name + " izq.bmp", rgb);
        right.Save(ctx, std::string("img\\goleadores\\flecha ") + s.name + " der.bmp", rgb);
    }
}

}  // namespace

DEMODATA_GENERATOR(league_art) {
    uint8_t rgb[256][3];
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    g_edgeTableReady = true;
    SetPaletteColours(entries, nullptr, false, false);
    Fonts fonts(ctx);
    Emblems(ctx, fonts, rgb);
    TrendArrows(ctx, rgb);
    Badges(ctx, fonts, rgb);
    Arrows(ctx, rgb);
    GoalScorerArt(ctx, rgb);
}
