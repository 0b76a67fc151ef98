// The 3D match's own pictures, in match palette indices (see kits.cpp):
//   "DatSim\cielo1.bmp": the sky panorama, 640 columns for one full turn of
//   the camera (seamless where column 639 meets column 0), 320 rows: a blue
//   gradient with clouds and a line of distant hills at the bottom.
//   "DatSim\hierba.raw": texel page 1: the grass square (136, 200)-(184, 248)
//   (two 5 m mowing stripes), its halves and quarters, the far grass patch
//   (2, 2)-(14, 14), the stand tiers (4, 132)-(124, 252), the roof
//   (193, 193)-(255, 255), the pillar (249, 146)-(255, 160) and the hoarding
//   strips (128, 64)-(256, 160), each with its reduced copies at the same
//   coordinates divided by 2, 4 and 8.
//   "DatSim\balon.raw": texel page 2: the ground marker (216, 0)-(248, 32),
//   an arrow pointing along +u, with its copies at 1/2 and 1/4; the ball's
//   cells, 24 texels square at 32-texel steps in rows 4 to 7 (16 turns of
//   its spin in daylight, then the same darker), and its shadow cell
//   (176, 0)-(200, 24), each with copies at 1/2, 1/4 and 1/8.
//   "DatSim\campina.raw": texel page 3: the corner walls (0, 129)-(256, 191)
//   and (0, 193)-(256, 255), the bottom rows of the first one the corner's
//   ground, texel 0 above their jagged top; copies at 1/2, 1/4 and 1/8.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "demodata.h"
#include "kits.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using Page = std::vector<uint8_t>;

void WriteRaw(const std::string& path, const Page& page) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(page.data(), 1, page.size(), f) == page.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

uint8_t& At(Page& p, int u, int v) { return p[size_t((v & 255) * 256 + (u & 255))]; }

// The rectangle's reduced copies at its coordinates divided by 2, 4, ...,
// each texel the one at the centre of its block.
void Reduce(Page& p, int l, int t, int r, int b, int levels) {
    for (int k = 1; k <= levels; ++k) {
        const int f = 1 << k;
        for (int v = t / f; v < b / f; ++v)
            for (int u = l / f; u < r / f; ++u) At(p, u, v) = At(p, u * f + f / 2, v * f + f / 2);
    }
}

// Edges repeated n texels outward: the rasteriser's last column and row
// may reach one texel past a rectangle.
void Pad(Page& p, int l, int t, int r, int b, int n) {
    for (int v = t - n; v < b + n; ++v)
        for (int u = l - n; u < r + n; ++u)
            if (u < l || u >= r || v < t || v >= b) At(p, u, v) = At(p, std::clamp(u, l, r - 1), std::clamp(v, t, b - 1));
}

void Sky(const demo::Context& ctx) {
    demo::Picture sky(640, 320);
    demo::MatchPaletteRgb(sky.palette);
    demo::Rng rng(4401);
    // Hills: a few whole waves round the turn, so the ends meet.
    auto hill = [](int x) {
        const double a = 2 * kPi * x / 640;
        return 292 - 10 * std::sin(3 * a + 0.4) - 6 * std::sin(7 * a + 1.3) - 3 * std::sin(17 * a);
    };
    struct Cloud {
        double x, y, rx, ry;
    };
    std::vector<Cloud> clouds;
    for (int i = 0; i < 9; ++i)
        clouds.push_back({double(rng.Below(640)), 40.0 + rng.Below(170), 30.0 + rng.Below(50), 8.0 + rng.Below(10)});
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 640; ++x) {
            if (y >= hill(x)) {
                // Darker hills far off, lighter where they meet the sky.
                const int depth = int(y - hill(x));
                sky.At(x, y) = uint8_t(206 + std::max(0, 6 - depth / 4) + ((x + y) & 1));
                continue;
            }
            // Dark blue at the top to pale at the horizon, dithered.
            const double g = double(y) / 300 * 6 + ((x ^ y) & 1) * 0.5;
            uint8_t c = uint8_t(228 + std::min(5, int(g)));
            for (const Cloud& cl : clouds) {
                double dx = std::fabs(x - cl.x);
                dx = std::min(dx, 640 - dx);
                const double e = (dx / cl.rx) * (dx / cl.rx) + ((y - cl.y) / cl.ry) * ((y - cl.y) / cl.ry);
                if (e < 1.0) c = uint8_t(e < 0.5 ? 127 : 124);
            }
            sky.At(x, y) = c;
        }
    demo::WriteBmp(ctx.PathFor("DatSim\\cielo1.bmp"), sky);
}

void Grass(const demo::Context& ctx) {
    Page p(65536, 0);
    demo::Rng rng(4402);
    // Two stripes across the pitch, 5 m each: light in the cell at a = 0.
    for (int v = 200; v < 248; ++v)
        for (int u = 136; u < 184; ++u) {
            const int stripe = u < 160 ? 8 : 0;
            At(p, u, v) = uint8_t(206 + stripe + rng.Below(6) + ((u + v) & 1));
        }
    Reduce(p, 136, 200, 184, 248, 2);
    for (int v = 2; v < 14; ++v)
        for (int u = 2; u < 14; ++u) At(p, u, v) = uint8_t(210 + ((u * 7 + v * 3) % 5));
    Pad(p, 136, 200, 184, 248, 2);
    Pad(p, 68, 100, 92, 124, 2);
    Pad(p, 34, 50, 46, 62, 1);
    Pad(p, 2, 2, 14, 14, 1);

    // Stand tiers, from the back (the picture's top, under the deck above
    // or the roof) to the front: the crowd in patches of 8 x 8 texels in
    // muted colours of like brightness, a shade's play inside each, a step
    // of concrete under every two rows of patches and the front wall last.
    // The stands are mostly seen far off and edge on: the copy at an eighth
    // shows every patch and step as a texel of its own, so no reduction
    // turns finer rows into coarse stripes. The back rows darken into the
    // shadow of what is above them, so that the dark underside of the upper
    // tier reads as that shadow. The display keeps the palette's first and
    // last ten entries for its own colours: no texel takes them.
    struct Patch {
        uint8_t base, last;  // its colour and the darkest of its ramp it may take
    };
    // darker 0 in the open, 1 and 2 deeper in the shadow at the back.
    auto patch = [&](int darker) -> Patch {
        const int who = rng.Below(20);
        if (who < 8) {
            const int ramp = 128 + 6 * rng.Below(13);
            return {uint8_t(ramp + 3 + darker), uint8_t(ramp + 5)};  // kit
        }
        if (who < 11) {  // skin, in the dark ramp once in the shadow
            if (darker) return {uint8_t(80 + 3 * darker + rng.Below(2)), 87};
            return {uint8_t(91 + rng.Below(2)), 95};
        }
        if (who < 15) return {uint8_t(100 - 2 * darker + rng.Below(2)), 103};  // navy
        if (who < 18) {  // grey, or navy in the shadow
            if (darker) return {uint8_t(98 - darker), 103};
            return {uint8_t(117 + rng.Below(2)), 127};
        }
        return {uint8_t(238 + darker + rng.Below(2) * (darker < 2)), 241};  // hair
    };
    for (int bv = 0; bv < 15; ++bv)
        for (int bu = 0; bu < 15; ++bu) {
            const bool front = bv == 14, step = bv % 3 == 2 && !front;
            const int darker = bv == 0 ? 2 : bv == 1 ? 1 : 0;
            const Patch c = front ? Patch{226, 226} : step ? Patch{uint8_t(222 + (bu & 1)), 0} : patch(darker);
            for (int v = 0; v < 8; ++v)
                for (int u = 0; u < 8; ++u) {
                    const bool play = c.last > c.base && rng.Below(3) == 0;
                    At(p, 4 + bu * 8 + u, 132 + bv * 8 + v) = uint8_t(c.base + (play ? 1 : 0));
                }
        }
    Reduce(p, 4, 132, 124, 252, 3);
    // Roof: corrugated sheet in bands of 8 texels, two greys apart.
    for (int v = 193; v < 255; ++v)
        for (int u = 193; u < 255; ++u) At(p, u, v) = uint8_t(((u - 193) / 8) % 2 ? 118 : 121);
    Reduce(p, 193, 193, 255, 255, 3);
    // Hoardings: six 16-row boards rolling by, coloured panels with light
    // blocks for their lettering.
    for (int v = 64; v < 160; ++v)
        for (int u = 128; u < 256; ++u) {
            const int board = (v - 64) / 16, r = (v - 64) % 16;
            const uint8_t ground = uint8_t(128 + 6 * ((board * 5 + (u - 128) / 32) % 13));
            const bool letter = r >= 4 && r < 12 && ((u / 4 + board) % 3 != 0) && (u % 32) >= 4 && (u % 32) < 28;
            At(p, u, v) = r == 0 || r == 15 ? uint8_t(248) : letter ? uint8_t(127) : ground;
        }
    Reduce(p, 128, 64, 256, 160, 1);
    // The pillar lies where the last board rolls in; the pillar wins.
    for (int v = 146; v < 160; ++v)
        for (int u = 249; u < 255; ++u) At(p, u, v) = uint8_t(u == 249 ? 246 : 118);
    Reduce(p, 249, 146, 255, 160, 1);
    WriteRaw(ctx.PathFor("DatSim\\hierba.raw"), p);
}

// A panelled ball spinning about the view's vertical: twelve dark patches
// on a white sphere lit from the upper left.
void Ball(Page& p) {
    const double g = (1 + std::sqrt(5.0)) / 2;
    double patches[12][3] = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
                             {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
    for (auto& q : patches) {
        const double l = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        for (double& c : q) c /= l;
    }
    for (int dim = 0; dim < 2; ++dim)
        for (int s = 0; s < 16; ++s) {
            const int left = (s % 8) * 32, top = (s / 8 + 4 + 2 * dim) * 32;
            const double a = s * 2 * kPi / 16;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    const double nx = (x + 0.5 - 12) / 11.5, ny = (12 - y - 0.5) / 11.5;
                    const double r2 = nx * nx + ny * ny;
                    if (r2 >= 1) continue;
                    const double nz = std::sqrt(1 - r2);
                    // Turned back by the spin: the patches move round.
                    const double bx = nx * std::cos(a) + nz * std::sin(a), bz = -nx * std::sin(a) + nz * std::cos(a);
                    bool dark = false;
                    for (const auto& q : patches) dark |= bx * q[0] + ny * q[1] + bz * q[2] > 0.93;
                    const double lambert = std::max(0.0, -0.4 * nx + 0.5 * ny + 0.77 * nz);
                    const int k = std::clamp(int(std::lround(5 - lambert * 5)) + 2 * dim, 0, 5);
                    At(p, left + x, top + y) = uint8_t((dark ? 194 : 164) + k);
                }
        }
    Reduce(p, 0, 128, 256, 256, 3);
    // The shadow: a soft disc, only its non-zero texels darken.
    for (int v = 0; v < 24; ++v)
        for (int u = 0; u < 24; ++u) {
            const double dx = u + 0.5 - 12, dy = v + 0.5 - 12;
            if (dx * dx + dy * dy < 11.0 * 11.0) At(p, 176 + u, v) = 1;
        }
    Reduce(p, 176, 0, 200, 24, 3);
}

void Markers(const demo::Context& ctx) {
    Page p(65536, 0);
    // An arrow along +u: a shaft and a head, the rest left to the grass.
    for (int v = 0; v < 32; ++v)
        for (int u = 216; u < 248; ++u) {
            const int x = u - 216, y = v - 16;
            const bool shaft = x >= 4 && x < 18 && std::abs(y) <= 3;
            const bool head = x >= 18 && x < 30 && std::abs(y) <= (30 - x);
            if (shaft || head) At(p, u, v) = 40;
        }
    Reduce(p, 216, 0, 248, 32, 2);
    Ball(p);
    WriteRaw(ctx.PathFor("DatSim\\balon.raw"), p);
}

void CornerWalls(const demo::Context& ctx) {
    Page p(65536, 0);
    demo::Rng rng(4403);
    auto wall = [&](int top, int bottom, int groundFrom) {
        for (int u = 0; u < 256; ++u) {
            // A jagged top: the crowd's heads over the wall.
            const int edge = top + 4 + int(3 * std::sin(u * 0.7)) + rng.Below(2);
            for (int v = top; v < bottom; ++v) {
                uint8_t c = 0;
                if (v >= groundFrom)
                    c = uint8_t(222 + ((u + v) & 3));  // concrete
                else if (v >= edge)
                    c = (v - top) % 8 == 7 || (u + ((v - top) / 8) * 8) % 16 == 0 ? uint8_t(247) : uint8_t(224 + (u & 1));
                At(p, u, v) = c;
            }
        }
    };
    wall(129, 192, 176);
    wall(193, 256, 256);
    Reduce(p, 0, 128, 256, 256, 3);
    WriteRaw(ctx.PathFor("DatSim\\campina.raw"), p);
}

}  // namespace

DEMODATA_GENERATOR(sim_art) {
    Sky(ctx);
    Grass(ctx);
    Markers(ctx);
    CornerWalls(ctx);
}
