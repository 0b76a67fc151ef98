// The 3D match display's pictures, in match palette colours:
//   "FLCs\<name>.flc" and "Datsim\<name>.pgf" for coreloj, coamari, coroja,
//   coamaroj, copito, cobander, cobal1, cobal2 and coflecha: the icon
//   animations, drawn around the FLC hot spot; each PGF set is the FLC's
//   frames cut to their pixels with the hot spot as anchor. The clock has
//   46 frames, one per minute 0..45: a dial whose elapsed part fills in
//   green with the minute hand on it. The others have 8 frames: the cards
//   held up and swaying, a whistle blown, a flag waving, two balls
//   spinning opposite ways and a bobbing arrow.
//   "RECURSOS\DEMO\balon.pgf": one frame of the first ball, a single picture.
//   "DatSim\PENALTY_GOL.BMP" and "DatSim\PENALTY_FUERA.BMP": the shoot-out
//   board's scored kick (a ball in a net) and missed one (a red cross), 48 x
//   48 on black (the board keys it out).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "demodata.h"
#include "imagewrite.h"
#include "kits.h"
#include "toolkit/frameset.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void WriteFile(const std::string& path, const std::vector<uint8_t>& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

// The match palette, and its entry nearest a colour (never 0: that is the
// transparent key).
struct Colours {
    uint8_t rgb[256][3];
    Colours() { demo::MatchPaletteRgb(rgb); }
    uint8_t operator()(int r, int g, int b) const {
        int best = 1, bestD = 1 << 30;
        for (int i = 1; i < 256; ++i) {
            const int dr = rgb[i][0] - r, dg = rgb[i][1] - g, db = rgb[i][2] - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestD) bestD = d, best = i;
        }
        return uint8_t(best);
    }
};

struct Canvas {
    int w, h;
    std::vector<uint8_t> p;
    Canvas(int width, int height) : w(width), h(height), p(size_t(width) * size_t(height), 0) {}
    void Set(int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < w && y < h) p[size_t(y) * size_t(w) + size_t(x)] = v;
    }
    uint8_t Get(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? p[size_t(y) * size_t(w) + size_t(x)] : 0; }
    void Rect(int x0, int y0, int x1, int y1, uint8_t v) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, v);
    }
    void Disc(double cx, double cy, double r, uint8_t v) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Set(x, y, v);
    }
    void Line(double x0, double y0, double x1, double y1, uint8_t v, double thick = 0) {
        const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) * 2 + 1;
        for (int i = 0; i <= n; ++i) {
            const double x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * i / n;
            if (thick > 0)
                Disc(x, y, thick, v);
            else
                Set(int(x), int(y), v);
        }
    }
    // A dark edge around everything drawn, so the icon reads on grass and sky.
    void Outline(uint8_t v) {
        std::vector<uint8_t> q = p;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!Get(x, y) && (Get(x - 1, y) || Get(x + 1, y) || Get(x, y - 1) || Get(x, y + 1)))
                    q[size_t(y) * size_t(w) + size_t(x)] = v;
        p = q;
    }
};

// The clock at a minute: a white dial, the elapsed part green, quarter
// marks, and the minute hand.
void Clock(Canvas& c, const Colours& col, double cx, double cy, int minute) {
    const double r = 22;
    const uint8_t white = col(240, 240, 240), green = col(40, 170, 60), dark = col(20, 30, 40);
    c.Disc(cx, cy, r + 2, dark);
    c.Disc(cx, cy, r, white);
    const double end = minute / 60.0 * 2 * kPi;
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > (r - 2) * (r - 2)) continue;
            double a = std::atan2(dx, -dy);
            if (a < 0) a += 2 * kPi;
            if (a < end) c.Set(x, y, green);
        }
    for (int q = 0; q < 12; ++q) {
        const double a = q * kPi / 6, in = q % 3 == 0 ? r - 6 : r - 3;
        c.Line(cx + in * std::sin(a), cy - in * std::cos(a), cx + (r - 1) * std::sin(a), cy - (r - 1) * std::cos(a), dark);
    }
    const double a = end;
    c.Line(cx, cy, cx + (r - 4) * std::sin(a), cy - (r - 4) * std::cos(a), dark, 1.2);
    c.Disc(cx, cy, 2.5, dark);
}

void Icons(demo::Context& ctx, const Colours& col) {
    const char* names[] = {"coreloj", "coamari", "coroja", "coamaroj", "copito",
                           "cobander", "cobal1", "cobal2", "coflecha"};
    const int w = 232, h = 256;
    const double cx = pgf::kFlcHotSpotX + 0.5, cy = pgf::kFlcHotSpotY + 0.5;
    const uint8_t edge = col(10, 10, 10);
    for (int n = 0; n < 9; ++n) {
        std::vector<std::vector<uint8_t>> frames;
        const int count = n == 0 ? 46 : 8;
        for (int f = 0; f < count; ++f) {
            Canvas c(w, h);
            const double t = f * 2 * kPi / count;
            switch (n) {
            case 0: Clock(c, col, cx, cy, f); break;
            case 1:
            case 2:
            case 3: {  // a card held up, swaying; the second yellow shows both
                const double dx = 4 * std::sin(t);
                if (n == 3) c.Rect(int(cx - 12 + dx), int(cy - 15), int(cx + 2 + dx), int(cy + 5), col(250, 220, 20));
                c.Rect(int(cx - 7 + dx), int(cy - 10), int(cx + 7 + dx), int(cy + 10),
                       n == 1 ? col(250, 220, 20) : col(220, 20, 20));
                c.Line(cx - 1 + dx, cy + 10, cx - 1, cy + 20, col(230, 180, 140), 2);
                c.Outline(edge);
                break;
            }
            case 4: {  // a whistle, puffs when blown
                const uint8_t metal = col(200, 200, 210);
                c.Disc(cx - 4, cy + 2, 8, metal);
                c.Rect(int(cx - 4), int(cy - 6), int(cx + 14), int(cy), metal);
                c.Disc(cx - 4, cy + 2, 3, col(90, 90, 100));
                if (f % 4 < 2)
                    for (int k = 0; k < 3; ++k) c.Disc(cx + 18 + 4 * k, cy - 8 - 3 * k, 2 + k * 0.5, col(250, 250, 250));
                c.Outline(edge);
                break;
            }
            case 5:  // the linesman's flag, waving
                c.Line(cx - 10, cy + 16, cx - 10, cy - 16, col(200, 200, 200), 1);
                for (int y = 0; y < 14; ++y) {
                    const double x0 = cx - 9, yy = cy - 16 + y;
                    for (int x = 0; x < 20; ++x) {
                        const double wave = 2.5 * std::sin(t + x / 4.0);
                        c.Set(int(x0 + x), int(yy + wave), ((x / 5 + y / 7) & 1) ? col(250, 220, 20) : col(230, 40, 20));
                    }
                }
                c.Outline(edge);
                break;
            case 6:
            case 7: {  // a ball, spinning
                c.Disc(cx, cy, 12, col(250, 250, 250));
                const double s = n == 6 ? 1 : -1;
                for (int k = 0; k < 3; ++k) {
                    const double a = s * t + k * 2 * kPi / 3;
                    c.Disc(cx + 7 * std::cos(a), cy + 7 * std::sin(a), 3.5, col(30, 30, 30));
                }
                c.Disc(cx, cy, 3, col(30, 30, 30));
                c.Outline(edge);
                break;
            }
            default: {  // an arrow, bobbing
                const double b = 3 * std::sin(t);
                const uint8_t g = col(60, 220, 80);
                for (int k = 0; k < 12; ++k) c.Line(cx - k, cy - 14 + k + b, cx + k, cy - 14 + k + b, g);
                c.Rect(int(cx - 4), int(cy - 2 + b), int(cx + 5), int(cy + 14 + b), g);
                c.Outline(edge);
                break;
            }
            }
            frames.push_back(c.p);
        }
        const std::vector<uint8_t> flc = demo::EncodeFlc(w, h, col.rgb, frames);
        WriteFile(ctx.PathFor(std::string("FLCs\\") + names[n] + ".flc"), flc);
        CFrameSet set;
        if (!set.LoadFlcFrames(flc.data(), flc.size())) throw std::runtime_error("cannot cut the FLC frames");
        WriteFile(ctx.PathFor(std::string("DatSim\\") + names[n] + ".pgf"), set.EncodePgf());
        if (n == 6) WriteFile(ctx.PathFor("RECURSOS\\DEMO\\balon.pgf"), pgf::Encode(set[0]));
    }
}

void PenaltyPictures(demo::Context& ctx, const Colours& col) {
    for (int scored = 0; scored < 2; ++scored) {
        demo::Picture pic(48, 48);
        demo::MatchPaletteRgb(pic.palette);
        Canvas c(48, 48);
        if (scored) {
            // The net's mesh behind a ball.
            for (int k = 4; k < 44; k += 6) {
                c.Line(k, 4, k, 43, col(200, 200, 200));
                c.Line(4, k, 43, k, col(200, 200, 200));
            }
            c.Disc(24, 26, 12, col(20, 20, 20));
            c.Disc(24, 26, 10.5, col(250, 250, 250));
            c.Disc(24, 26, 3.5, col(30, 30, 30));
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * kPi / 5 - kPi / 2;
                c.Disc(24 + 7.5 * std::cos(a), 26 + 7.5 * std::sin(a), 2, col(30, 30, 30));
            }
        } else {
            c.Line(8, 8, 40, 40, col(230, 30, 30), 3.5);
            c.Line(40, 8, 8, 40, col(230, 30, 30), 3.5);
            c.Outline(col(60, 0, 0));
        }
        pic.pixels = c.p;
        demo::WriteBmp(ctx.PathFor(scored ? "DatSim\\PENALTY_GOL.BMP" : "DatSim\\PENALTY_FUERA.BMP"), pic);
    }
}

}  // namespace

DEMODATA_GENERATOR(sim_osd_art) {
    const Colours col;
    Icons(ctx, col);
    PenaltyPictures(ctx, col);
}
