// The ground, training, injuries and insurance screens' pictures: the
// stadium growing in twelve steps, the works signs and the page icons, the
// facilities and services, the car-park plan, the match-day ball, ticket
// and arrows, the fines board, the training buttons, the injury and
// physiotherapist pictures, and the insurance shields, stamps and policy.
// Drawn in the game palette after the shared screen art.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "demodata.h"
#include "toolkit/drawcontext.h"
#include "toolkit/palette.h"
#include "toolkit/palette_file.h"

namespace {

using demo::Context;

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{210, 30, 30}, kYellow{250, 210, 20}, kGrey{150, 150, 160};
const Rgb kBlue{40, 70, 170}, kGreen{40, 150, 60}, kKey{0, 0, 0};

class Pic {
public:
    Pic(int w, int h) {
        if (!dc.Create(w, h, kFormat8)) throw std::runtime_error("cannot make a picture");
        dc.area = CGfxRect(0, 0, w, h);
    }
    int W() const { return dc.width; }
    int H() const { return dc.height; }
    static uint8_t Index(Rgb c) {
        auto ch = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); };
        return uint8_t(FindNearestColour(CGfxColour(ch(c.r), ch(c.g), ch(c.b))));
    }
    void Put(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < W() && y < H()) dc.Row(y)[x] = Index(c);
    }
    void Box(int x, int y, int w, int h, Rgb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Put(i, j, c);
    }
    void Outline(int x, int y, int w, int h, Rgb c) {
        Box(x, y, w, 1, c);
        Box(x, y + h - 1, w, 1, c);
        Box(x, y, 1, h, c);
        Box(x + w - 1, y, 1, h, c);
    }
    void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
        for (int j = 0; j < h; ++j) Box(x, y + j, w, 1, Mix(top, bottom, double(j) / std::max(1, h - 1)));
    }
    void Disc(double cx, double cy, double rx, double ry, Rgb c) {
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) Put(x, y, c);
            }
    }
    void Line(double x0, double y0, double x1, double y1, Rgb c) {
        const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) Put(int(x0 + (x1 - x0) * i / n), int(y0 + (y1 - y0) * i / n), c);
    }
    // A cross of bars, as the medical pictures show it.
    void Cross(int cx, int cy, int arm, int thick, Rgb c) {
        Box(cx - arm, cy - thick / 2, 2 * arm + 1, thick, c);
        Box(cx - thick / 2, cy - arm, thick, 2 * arm + 1, c);
    }
    // A shield with a rounded foot.
    void Shield(int x, int y, int w, int h, Rgb fill, Rgb edge) {
        for (int j = 0; j < h; ++j) {
            const double t = double(j) / h;
            const int inset = t < 0.55 ? 0 : int((t - 0.55) / 0.45 * w / 2);
            Box(x + inset, y + j, w - 2 * inset, 1, j == 0 ? edge : fill);
            Put(x + inset, y + j, edge);
            Put(x + w - 1 - inset, y + j, edge);
        }
    }
    void Save(Context& ctx, const std::string& gamePath, const uint8_t rgb[256][3]) const {
        demo::Picture pic(W(), H());
        std::memcpy(pic.palette, rgb, sizeof pic.palette);
        for (int y = 0; y < H(); ++y) std::memcpy(&pic.pixels[size_t(y) * size_t(W())], dc.Row(y), size_t(W()));
        demo::WriteBmp(ctx.PathFor(gamePath), pic);
    }

    CDrawContext dc;
};

std::string Numbered(const char* prefix, int n, const char* suffix = ".bmp") {
    char b[96];
    std::snprintf(b, sizeof b, "%s%d%s", prefix, n, suffix);
    return b;
}

// A triangle pointing left (-1) or right (1).
void Arrow(Pic& p, int dir, Rgb c, int inset) {
    const int w = p.W(), h = p.H();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int col = dir > 0 ? x - inset : w - 1 - inset - x;
            const int half = (h - 2 * inset) / 2 - col * (h - 2 * inset) / 2 / std::max(1, w - 2 * inset);
            if (col >= 0 && col < w - 2 * inset && std::abs(2 * y + 1 - h) <= 2 * half) p.Put(x, y, c);
        }
}

// The stadium at step n of 0..11: the stands grow in tiers, a roof and
// floodlights come with the bigger grounds.
void Stadiums(Context& ctx, const uint8_t rgb[256][3]) {
    for (int n = 0; n <= 11; ++n) {
        Pic p(320, 240);
        p.VGradient(0, 0, 320, 240, {70, 120, 200}, {170, 200, 235});
        for (int k = 0; k < 5; ++k) p.Disc(40 + 60 * k, 30 + 10 * (k % 2), 22, 8, Mix({170, 200, 235}, kWhite, 0.6));
        const int tiers = 1 + n / 2;
        const int standTop = 150 - 9 * tiers;
        // Stands on both sides and behind, tier by tier.
        for (int t = 0; t < tiers; ++t) {
            const int y = 150 - 9 * (t + 1);
            const Rgb seat = t % 2 ? Rgb{160, 40, 40} : Rgb{200, 60, 50};
            p.Box(10, y, 300, 9, seat);
            for (int x = 12; x < 308; x += 4) p.Put(x, y + 4, Mix(seat, kWhite, 0.5));
            p.Box(10, y + 8, 300, 1, {80, 20, 20});
        }
        if (n >= 6) {  // a roof over the main stand
            p.Box(6, standTop - 8, 308, 6, {90, 95, 110});
            for (int x = 20; x < 310; x += 48) p.Box(x, standTop - 2, 2, 150 - standTop, {60, 60, 70});
        }
        if (n >= 4)
            for (const int x : {16, 302}) {
                p.Box(x, standTop - 40, 3, 190 - standTop, {70, 70, 80});
                p.Box(x - 6, standTop - 46, 15, 8, {230, 230, 200});
                for (int k = 0; k < 3; ++k) p.Disc(x - 3 + 5 * k + 0.5, standTop - 42, 2, 2, {255, 250, 180});
            }
        // The pitch in perspective with mown stripes and its lines.
        for (int y = 150; y < 240; ++y) {
            const double t = (y - 150) / 90.0;
            const int left = int(60 - 60 * t), right = int(260 + 60 * t);
            for (int x = 0; x < 320; ++x) {
                const bool in = x >= left && x < right;
                const Rgb grass = ((y - 150) / 9) % 2 ? Rgb{50, 150, 60} : Rgb{60, 170, 70};
                p.Put(x, y, in ? grass : Rgb{40, 110, 50});
            }
            p.Put(left, y, kWhite);
            p.Put(right - 1, y, kWhite);
        }
        p.Box(60, 150, 200, 1, kWhite);
        p.Box(0, 239, 320, 1, kWhite);
        p.Line(160, 150, 160, 239, kWhite);
        p.Disc(160, 195, 24, 10, {60, 170, 70});
        p.Line(136, 195, 184, 195, {60, 170, 70});
        p.Save(ctx, Numbered("recursos\\iconos\\estadio\\estadio", n), rgb);
    }
}

void WorksSign(Pic& p) {
    const int w = p.W(), h = p.H();
    for (int y = 0; y < h; ++y) {
        const double t = double(y + 1) / h;
        const int half = int(t * (w / 2 - 1));
        p.Box(w / 2 - half, y, 2 * half + 1, 1, y == h - 1 ? kRed : kYellow);
        p.Put(w / 2 - half, y, kRed);
        p.Put(w / 2 + half, y, kRed);
    }
    // A worker with his spade.
    p.Disc(w * 0.52, h * 0.45, w / 16.0 + 0.5, h / 16.0 + 0.5, kBlack);
    p.Line(w * 0.5, h * 0.52, w * 0.4, h * 0.85, kBlack);
    p.Line(w * 0.5, h * 0.52, w * 0.62, h * 0.85, kBlack);
    p.Line(w * 0.62, h * 0.6, w * 0.72, h * 0.8, kBlack);
}

void PageIcons(Context& ctx, const uint8_t rgb[256][3]) {
    {  // match day: a ball
        Pic p(20, 19);
        p.Disc(10, 9.5, 8, 8, kWhite);
        p.Disc(10, 9.5, 3, 3, kBlack);
        for (const auto& [x, y] : {std::pair{4.0, 5.0}, {16.0, 5.0}, {5.0, 15.0}, {15.0, 15.0}}) p.Disc(x, y, 1.6, 1.6, kBlack);
        p.Save(ctx, "recursos\\iconos\\estadio\\diapartido.bmp", rgb);
    }
    {  // improve: a crane
        Pic p(20, 19);
        p.Box(5, 2, 2, 16, kYellow);
        p.Box(2, 2, 17, 2, kYellow);
        p.Line(7, 4, 17, 4, {200, 150, 0});
        p.Box(15, 4, 1, 7, kBlack);
        p.Box(13, 11, 5, 3, kGrey);
        p.Box(2, 17, 8, 2, kGrey);
        p.Save(ctx, "recursos\\iconos\\estadio\\remodela.bmp", rgb);
    }
    {  // works: a striped barrier
        Pic p(20, 19);
        for (int y = 6; y < 12; ++y)
            for (int x = 1; x < 19; ++x) p.Put(x, y, ((x + y) / 3) % 2 ? kRed : kWhite);
        p.Box(3, 12, 2, 6, kGrey);
        p.Box(15, 12, 2, 6, kGrey);
        p.Disc(4, 4, 2, 2, {255, 160, 0});
        p.Disc(16, 4, 2, 2, {255, 160, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\obras.bmp", rgb);
    }
    {  // the improvements heading: a crane lifting a stand
        Pic p(24, 36);
        p.Box(4, 2, 3, 32, kYellow);
        p.Box(2, 2, 21, 3, kYellow);
        p.Box(19, 5, 1, 14, kBlack);
        p.Box(14, 19, 10, 4, {200, 60, 50});
        p.Box(1, 33, 12, 3, kGrey);
        p.Save(ctx, "recursos\\iconos\\estadio\\Remodelar.bmp", rgb);
    }
    Pic big(32, 28);
    WorksSign(big);
    big.Save(ctx, "recursos\\iconos\\estadio\\Enobras.bmp", rgb);
    Pic small(16, 14);
    WorksSign(small);
    small.Save(ctx, "recursos\\iconos\\estadio\\EnobrasMini.bmp", rgb);
    Pic tick(12, 10);
    for (int k = 0; k < 4; ++k) tick.Line(1 + k * 0.3, 5 + k * 0.2, 4, 8, {0, 140, 40});
    for (int k = 0; k < 3; ++k) tick.Line(4, 8 - k * 0.3, 10, 1 + k, {0, 140, 40});
    tick.Save(ctx, "recursos\\iconos\\tacticas\\eqwinx.bmp", rgb);
}

// The five facilities and four services as 40 x 26 pictures.
void FacilityPictures(Context& ctx, const uint8_t rgb[256][3]) {
    auto frame = [](Pic& p, Rgb top, Rgb bottom) {
        p.VGradient(0, 0, p.W(), p.H(), top, bottom);
        p.Outline(0, 0, p.W(), p.H(), kBlack);
    };
    const Rgb night{20, 30, 70}, dusk{60, 80, 140};
    {
        Pic p(40, 26);  // floodlights
        frame(p, night, dusk);
        p.Box(19, 8, 2, 17, kGrey);
        p.Box(12, 3, 16, 6, {230, 230, 200});
        for (int k = 0; k < 4; ++k) p.Disc(14 + 4 * k, 6, 1.5, 1.5, {255, 250, 150});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_0.bmp", rgb);
    }
    {
        Pic p(40, 26);  // heating: warm waves under the grass
        frame(p, {60, 170, 70}, {40, 120, 50});
        p.Box(1, 16, 38, 9, {120, 70, 40});
        for (int x = 3; x < 37; ++x) p.Put(x, 20 + int(2 * std::sin(x * 0.7)), {255, 120, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_1.bmp", rgb);
    }
    {
        Pic p(40, 26);  // changing rooms: a shirt on its peg
        frame(p, {200, 200, 210}, {150, 150, 170});
        p.Box(14, 6, 12, 15, kBlue);
        p.Box(9, 6, 22, 5, kBlue);
        p.Box(18, 6, 4, 2, kWhite);
        p.Box(19, 2, 2, 4, kBlack);
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_2.bmp", rgb);
    }
    {
        Pic p(40, 26);  // score board
        frame(p, kBlack, {30, 30, 40});
        p.Box(4, 5, 14, 16, {20, 20, 20});
        p.Box(22, 5, 14, 16, {20, 20, 20});
        p.Box(9, 8, 4, 10, {255, 180, 0});
        p.Box(25, 8, 8, 2, {255, 180, 0});
        p.Box(31, 8, 2, 10, {255, 180, 0});
        p.Box(25, 16, 8, 2, {255, 180, 0});
        p.Box(25, 12, 8, 2, {255, 180, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_3.bmp", rgb);
    }
    {
        Pic p(40, 26);  // access: the turnstile gates
        frame(p, {180, 190, 200}, {120, 130, 150});
        for (int k = 0; k < 3; ++k) {
            p.Box(6 + 11 * k, 6, 7, 17, {90, 60, 40});
            p.Box(7 + 11 * k, 7, 5, 16, {30, 30, 30});
        }
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam_4.bmp", rgb);
    }
    {
        Pic p(40, 26);  // medical equipment
        frame(p, kWhite, {220, 230, 240});
        p.Cross(20, 13, 8, 6, kRed);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_0.bmp", rgb);
    }
    {
        Pic p(40, 26);  // club shop: a bag in the club's colours
        frame(p, {250, 230, 180}, {220, 190, 120});
        p.Box(12, 9, 16, 14, kRed);
        p.Outline(16, 4, 8, 7, kBlack);
        p.Box(12, 14, 16, 2, kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_1.bmp", rgb);
    }
    {
        Pic p(40, 26);  // cafes: a steaming cup
        frame(p, {240, 220, 200}, {200, 160, 120});
        p.Box(13, 11, 12, 10, kWhite);
        p.Outline(25, 13, 4, 5, kWhite);
        p.Box(10, 21, 18, 2, kGrey);
        for (int y = 3; y < 10; ++y) p.Put(17 + int(1.5 * std::sin(y)), y, kGrey), p.Put(21 + int(1.5 * std::sin(y + 1)), y, kGrey);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_2.bmp", rgb);
    }
    {
        Pic p(40, 26);  // toilets: the signs
        frame(p, {60, 110, 190}, {30, 60, 130});
        p.Disc(12, 7, 2.5, 2.5, kWhite);
        p.Box(10, 10, 5, 10, kWhite);
        p.Disc(28, 7, 2.5, 2.5, kWhite);
        for (int j = 0; j < 10; ++j) p.Box(28 - j / 2 - 1, 10 + j, 3 + j, 1, kWhite);
        p.Box(19, 4, 2, 18, kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras_3.bmp", rgb);
    }
    // The small section pictures (18 x 17) of the headings and buttons.
    {
        Pic p(18, 17);  // seats: stepped tiers
        for (int t = 0; t < 4; ++t) p.Box(1 + 4 * t, 3 + 3 * t, 16 - 4 * t, 3, t % 2 ? Rgb{160, 40, 40} : Rgb{210, 70, 60});
        p.Box(1, 15, 16, 1, kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\gradas.bmp", rgb);
    }
    {
        Pic p(18, 17);  // car park: a "P"
        p.Box(1, 1, 16, 15, kBlue);
        p.Outline(1, 1, 16, 15, kWhite);
        p.Box(6, 4, 2, 9, kWhite);
        p.Box(6, 4, 6, 2, kWhite);
        p.Box(11, 4, 2, 5, kWhite);
        p.Box(6, 8, 6, 2, kWhite);
        p.Save(ctx, "recursos\\iconos\\estadio\\parking.bmp", rgb);
    }
    {
        Pic p(18, 17);  // facilities: a light
        p.Box(8, 6, 2, 10, kGrey);
        p.Box(3, 1, 12, 5, {240, 240, 200});
        p.Disc(6, 3.5, 1.5, 1.5, {255, 230, 0});
        p.Disc(12, 3.5, 1.5, 1.5, {255, 230, 0});
        p.Save(ctx, "recursos\\iconos\\estadio\\equipam.bmp", rgb);
    }
    {
        Pic p(18, 17);  // services: a cross
        p.Disc(9, 8.5, 7.5, 7.5, kWhite);
        p.Cross(9, 8, 5, 3, kRed);
        p.Save(ctx, "recursos\\iconos\\estadio\\extras.bmp", rgb);
    }
}

// The plan of the four car parks round the ground, and each one lit.
void CarParks(Context& ctx, const uint8_t rgb[256][3]) {
    const int partW = 28, partH = 30;
    auto plan = [&](Pic& p, int lit) {
        p.Box(0, 0, p.W(), p.H(), {200, 200, 200});
        for (int k = 0; k < 4; ++k) {
            const int x = (k % 2) * 31, y = (k / 2) * 34;
            const bool on = lit < 0 || lit == k;
            p.Box(x, y, partW, partH, on ? (lit < 0 ? Rgb{110, 110, 120} : Rgb{60, 90, 200}) : Rgb{200, 200, 200});
            for (int s = 3; s < partW; s += 5) p.Box(x + s, y + 3, 1, 8, kWhite), p.Box(x + s, y + partH - 11, 1, 8, kWhite);
        }
        p.Box(26, 28, 10, 10, kGreen);  // the ground in the middle
    };
    Pic all(59, 64);
    plan(all, -1);
    all.Save(ctx, "recursos\\iconos\\estadio\\parkingtotal.bmp", rgb);
    for (int k = 0; k < 4; ++k) {
        Pic part(partW, partH);
        part.Box(0, 0, partW, partH, {60, 90, 200});
        for (int s = 3; s < partW; s += 5) part.Box(s, 3, 1, 8, kWhite), part.Box(s, partH - 11, 1, 8, kWhite);
        part.Box(10, 13, 8, 4, kYellow);  // a car
        part.Save(ctx, Numbered("recursos\\iconos\\estadio\\parking_", k), rgb);
    }
}

void MatchDay(Context& ctx, const uint8_t rgb[256][3]) {
    Pic ball(32, 32);
    ball.Disc(16, 16, 14, 14, kWhite);
    ball.Disc(16, 16, 5, 5, kBlack);
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5 - M_PI / 2;
        ball.Disc(16 + 11 * std::cos(a), 16 + 11 * std::sin(a), 3, 3, kBlack);
        ball.Line(16 + 5 * std::cos(a), 16 + 5 * std::sin(a), 16 + 11 * std::cos(a), 16 + 11 * std::sin(a), kBlack);
    }
    ball.Save(ctx, "recursos\\iconos\\estadio\\balon.bmp", rgb);
    Pic ticket(20, 26);
    ticket.Box(2, 1, 16, 24, {250, 220, 120});
    ticket.Outline(2, 1, 16, 24, {150, 100, 0});
    for (int y = 3; y < 24; y += 3) ticket.Put(2, y, kWhite);
    ticket.Box(5, 5, 10, 2, kRed);
    ticket.Box(5, 10, 10, 1, kBlack);
    ticket.Box(5, 13, 8, 1, kBlack);
    ticket.Box(5, 18, 10, 4, kBlue);
    ticket.Save(ctx, "recursos\\iconos\\estadio\\entrada.bmp", rgb);
    for (const auto& [path, dir] : {std::pair{"recursos\\iconos\\estadio\\flechal.bmp", -1},
                                    std::pair{"recursos\\iconos\\estadio\\flechar.bmp", 1}}) {
        Pic p(16, 12);
        Arrow(p, dir, kWhite, 2);
        p.Save(ctx, path, rgb);
    }
    // The fines board: a dark red panel with a lighter band for the rows.
    Pic board(418, 316);
    board.VGradient(0, 0, 418, 316, {120, 20, 20}, {40, 5, 10});
    board.Box(0, 0, 418, 2, kBlack);
    board.Outline(0, 0, 418, 316, kBlack);
    board.Box(8, 66, 402, 210, {60, 10, 15});
    board.Outline(8, 66, 402, 210, {200, 120, 60});
    for (int y = 66 + 44; y < 276; y += 44) board.Box(14, y, 390, 1, {110, 40, 40});
    board.Box(8, 24, 402, 1, {255, 223, 0});
    board.Save(ctx, "recursos\\iconos\\multas\\fondo.bmp", rgb);
}

void TrainingArt(Context& ctx, const uint8_t rgb[256][3]) {
    Pic arrow(6, 8);
    Arrow(arrow, 1, kRed, 0);
    arrow.Save(ctx, "recursos\\iconos\\entrenamiento\\flecha.bmp", rgb);
    for (const bool on : {false, true}) {
        Pic p(16, 11);
        p.Box(0, 0, 16, 11, kGrey);
        p.Outline(0, 0, 16, 11, kBlack);
        p.Disc(8, 5.5, 4, 3.5, on ? Rgb{40, 220, 60} : Rgb{90, 90, 100});
        p.Save(ctx, on ? "recursos\\iconos\\entrenamiento\\botonon.bmp" : "recursos\\iconos\\entrenamiento\\botonoff.bmp",
               rgb);
    }
}

void InjuryArt(Context& ctx, const uint8_t rgb[256][3]) {
    {
        Pic p(24, 12);  // weeks: a calendar page
        p.Box(4, 0, 16, 12, kWhite);
        p.Box(4, 0, 16, 3, kRed);
        p.Outline(4, 0, 16, 12, kBlack);
        for (int k = 0; k < 3; ++k) p.Box(6 + 5 * k, 5, 3, 2, kBlack), p.Box(6 + 5 * k, 8, 3, 2, kBlack);
        p.Save(ctx, "recursos\\iconos\\lesionados\\semanas.bmp", rgb);
    }
    {
        Pic p(20, 12);  // hospital
        p.Box(2, 3, 16, 9, kWhite);
        p.Outline(2, 3, 16, 9, kGrey);
        p.Box(7, 0, 6, 4, kWhite);
        p.Cross(10, 7, 3, 2, kRed);
        p.Save(ctx, "recursos\\iconos\\lesionados\\hospital.bmp", rgb);
    }
    {
        Pic p(20, 19);  // insurance: a shield
        p.Shield(3, 1, 14, 17, kBlue, {20, 30, 90});
        p.Cross(10, 8, 4, 2, kWhite);
        p.Save(ctx, "recursos\\iconos\\lesionados\\seguro.bmp", rgb);
    }
    {
        Pic p(8, 10);
        Arrow(p, -1, {148, 0, 0}, 0);
        p.Save(ctx, "recursos\\iconos\\lesionados\\flecha.bmp", rgb);
    }
    for (const bool on : {false, true}) {
        Pic p(20, 18);
        p.VGradient(0, 0, 20, 18, on ? Rgb{255, 220, 120} : Rgb{220, 225, 235}, on ? Rgb{200, 140, 30} : Rgb{150, 160, 180});
        p.Outline(0, 0, 20, 18, kBlack);
        p.Cross(10, 9, 5, 3, on ? kRed : Rgb{120, 120, 130});
        p.Save(ctx, on ? "recursos\\iconos\\lesionados\\botonon.bmp" : "recursos\\iconos\\lesionados\\botonoff.bmp", rgb);
    }
    {
        Pic p(36, 38);  // the physiotherapist: a man in white with a cross
        p.VGradient(0, 0, 36, 38, {150, 190, 230}, {90, 130, 180});
        p.Disc(18, 34, 15, 10, kWhite);
        p.Disc(18, 13, 7, 8, {230, 190, 150});
        p.Box(11, 5, 14, 4, {80, 50, 30});
        p.Cross(18, 31, 3, 2, kRed);
        p.Save(ctx, "recursos\\iconos\\lesionados\\fisio.bmp", rgb);
    }
    // One picture per injury kind: the body with the hurt place marked.
    for (int k = 0; k < 18; ++k) {
        Pic p(20, 16);
        p.Box(0, 0, 20, 16, kWhite);
        p.Disc(10, 2.5, 2, 2, {200, 160, 120});
        p.Box(8, 5, 5, 6, {200, 160, 120});
        p.Line(8, 5, 4, 10, {200, 160, 120});
        p.Line(12, 5, 16, 10, {200, 160, 120});
        p.Line(9, 11, 7, 15, {200, 160, 120});
        p.Line(11, 11, 13, 15, {200, 160, 120});
        const int spots[18][2] = {{10, 2}, {10, 7},  {5, 9},  {15, 9}, {8, 14}, {12, 14}, {7, 13}, {13, 13}, {10, 10},
                                  {9, 4},  {11, 4},  {8, 12}, {12, 12}, {10, 6}, {6, 8},   {14, 8}, {8, 15},  {12, 15}};
        p.Disc(spots[k][0] + 0.5, spots[k][1] + 0.5, 1.8, 1.8, k >= 11 ? kRed : Rgb{255, 140, 0});
        p.Save(ctx, Numbered("recursos\\iconos\\lesionados\\lesion", k), rgb);
    }
}

void InsuranceArt(Context& ctx, const uint8_t rgb[256][3]) {
    const Rgb groupColours[4] = {{200, 200, 205}, {57, 89, 0}, {0, 0, 132}, {82, 0, 0}};
    for (int g = 0; g < 4; ++g)
        for (const bool over : {false, true}) {
            Pic p(22, 12);
            p.Box(0, 0, 22, 12, over ? Rgb{255, 240, 200} : kWhite);
            p.Shield(6, 0, 10, 12, over ? Mix(groupColours[g], kWhite, 0.35) : groupColours[g], kBlack);
            if (g == 0) p.Line(6, 11, 15, 0, kRed);
            p.Save(ctx, Numbered("recursos\\iconos\\seguros\\seguro", g, over ? "over.bmp" : ".bmp"), rgb);
        }
    Pic mini(8, 10);
    mini.Shield(0, 0, 8, 10, kBlue, {20, 30, 90});
    mini.Save(ctx, "recursos\\iconos\\seguros\\miniseguro.bmp", rgb);
    Pic note(16, 10);
    note.Box(0, 1, 16, 8, {120, 190, 120});
    note.Outline(0, 1, 16, 8, {30, 90, 40});
    note.Disc(8, 5, 2.5, 2.5, {60, 130, 70});
    note.Save(ctx, "recursos\\iconos\\seguros\\billete.bmp", rgb);
    for (int n = 1; n <= 3; ++n) {
        Pic seal(48, 40);
        seal.Box(0, 0, 48, 40, {222, 223, 222});
        const Rgb ink = groupColours[n];
        seal.Disc(24, 20, 19, 17, Mix(ink, kWhite, 0.2));
        seal.Disc(24, 20, 15, 13, {222, 223, 222});
        seal.Disc(24, 20, 12, 10, Mix(ink, kWhite, 0.4));
        for (int k = 0; k < n; ++k) seal.Box(18 + 5 * k, 14, 3, 12, {222, 223, 222});
        seal.Save(ctx, Numbered("recursos\\iconos\\seguros\\sello", n), rgb);
    }
    Pic policy(128, 120);
    policy.Box(0, 0, 128, 120, {222, 223, 222});
    policy.Box(2, 0, 124, 118, {250, 248, 235});
    policy.Outline(2, 0, 124, 118, {160, 150, 130});
    policy.Box(4, 118, 124, 2, {180, 180, 180});
    for (int y = 14; y < 100; y += 11) policy.Box(10, y, 108, 1, {215, 210, 190});
    policy.Save(ctx, "recursos\\iconos\\seguros\\poliza.bmp", rgb);
    // The card button of a row (the transfer screens may draw their own).
    for (const bool lit : {false, true}) {
        Pic card(16, 13);
        card.Box(0, 0, 16, 13, lit ? Rgb{255, 230, 150} : kWhite);
        card.Outline(0, 0, 16, 13, kBlack);
        card.Disc(5, 5, 2.5, 3, {200, 160, 120});
        card.Box(9, 3, 5, 1, kBlack);
        card.Box(9, 6, 5, 1, kBlack);
        card.Box(3, 9, 11, 1, kBlack);
        card.Save(ctx, lit ? "recursos\\iconos\\alineacion\\fichatit2.bmp" : "recursos\\iconos\\alineacion\\fichatit.bmp",
                  rgb);
    }
}

}  // namespace

DEMODATA_GENERATOR(screen_art_ground) {
    uint8_t rgb[256][3];
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    SetPaletteColours(entries, nullptr, false, false);
    Stadiums(ctx, rgb);
    PageIcons(ctx, rgb);
    FacilityPictures(ctx, rgb);
    CarParks(ctx, rgb);
    MatchDay(ctx, rgb);
    TrainingArt(ctx, rgb);
    InjuryArt(ctx, rgb);
    InsuranceArt(ctx, rgb);
}
