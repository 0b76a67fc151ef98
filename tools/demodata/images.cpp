// The pictures the image readers load: animated GIF icons of the buttons,
// a GIF with its "_ALPHA" mask, a JPEG and two short clips (MPEG-1 and
// Motion JPEG). The match display's icons are sim_osd_art.cpp's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "demodata.h"
#include "imagewrite.h"
#include "toolkit/palette_file.h"

namespace {

using demo::Context;

// Draws small pictures by arithmetic and has them encoded as test files for the image readers. The
// generator at the end builds the menu palette first, because the icons and the ball's mask are
// stored with it. GIF frames are drawn on a Canvas as palette indices, while the JPEG and the
// clips start from the RGB bytes of Ground. GIF and JPEG data pass through WriteFile, which throws
// on failure and so stops the remaining pictures.
void WriteFile(const std::string& path, const std::vector<uint8_t>& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose comes first in the test so that the file is closed even after a short write. Its
    // result counts because buffered bytes may only reach the disk at that point.
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

// Index of a colour of the demo palettes' 6 x 6 x 6 cube (steps 0-5).
uint8_t Cube(int r, int g, int b) { return uint8_t(10 + r * 36 + g * 6 + b); }

// A picture of palette indices, top row first and without padding, the layout GifImage expects. It
// starts filled with index 0.
struct Canvas {
    int w, h;
    std::vector<uint8_t> p;
    Canvas(int width, int height) : w(width), h(height), p(size_t(width) * size_t(height), 0) {}
    // Drops points outside the picture, so the shapes may run over the edges.
    void Set(int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < w && y < h) p[size_t(y) * size_t(w) + size_t(x)] = v;
    }
    // x1 and y1 are exclusive.
    void Rect(int x0, int y0, int x1, int y1, uint8_t v) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, v);
    }
    // Tests pixel centres, hence the 0.5: a radius of 14 about 16 fills columns 2 to 29.
    void Disc(double cx, double cy, double r, uint8_t v) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) Set(x, y, v);
    }
    void Line(double x0, double y0, double x1, double y1, uint8_t v) {
        const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= n; ++i) Set(int(x0 + (x1 - x0) * i / n), int(y0 + (y1 - y0) * i / n), v);
    }
};

// Flattens the table to 768 bytes in r, g, b order, as EncodeGif takes it.
std::vector<uint8_t> PaletteBytes(const uint8_t rgb[256][3]) {
    std::vector<uint8_t> b;
    for (int i = 0; i < 256; ++i) b.insert(b.end(), rgb[i], rgb[i] + 3);
    return b;
}

// A button's "pointer over" animation: a framed bar with a light band
// sweeping across it.
void ButtonIcons(Context& ctx, const std::vector<uint8_t>& menu) {
    struct Icon {
        const char* path;
        int w, h;
    } icons[] = {
        {"recursos\\iconos\\salir.gif", 79, 27},
        {"recursos\\iconos\\menuprincipal\\GRABAR.GIF", 114, 27},
        {"recursos\\iconos\\menuprincipal\\news.GIF", 95, 27},
        {"RECURSOS\\iconos\\minicasc.gif", 32, 36},
        {"RECURSOS\\iconos\\MiniOpcion.gif", 49, 36},
        {"RECURSOS\\ICONOS\\info.gif", 40, 40},
        {"RECURSOS\\ICONOS\\cascos.GIF", 62, 45},
        {"recursos\\iconos\\multas\\multa.gif", 54, 58},
        {"RECURSOS\\ICONOS\\HIGHLIGHTS\\replay.gif", 112, 27},
        {"RECURSOS\\ICONOS\\HIGHLIGHTS\\kickoff.gif", 112, 27},
    };
    for (const Icon& icon : icons) {
        std::vector<demo::GifImage> frames;
        for (int f = 0; f < 4; ++f) {
            Canvas c(icon.w, icon.h);
            c.Rect(0, 0, icon.w, icon.h, Cube(2, 3, 5));
            c.Rect(2, 2, icon.w - 2, icon.h - 2, Cube(0, 1, 3));
            // Moves on a quarter of the width per frame: 0, 10, 20, 30 for a width of 40.
            const int band = f * icon.w / 4;
            // The offset grows towards the top, so the band leans right. Set cuts off what passes
            // the edge.
            for (int y = 2; y < icon.h - 2; ++y)
                for (int k = 0; k < icon.w / 6; ++k) c.Set(band + k + (icon.h - y) / 3, y, Cube(2, 4, 5));
            // The empty palette selects the global table. Only the last frame is interlaced, so
            // each icon holds both row orders.
            frames.push_back({icon.w, icon.h, c.p, {}, f == 3});
        }
        WriteFile(ctx.PathFor(icon.path), demo::EncodeGif(icon.w, icon.h, menu, frames));
    }
}

// A spinning ball in a palette of its own (so it is remapped when loaded),
// with a mask of weights 0 and 255 stored with the menu palette, so that it
// is loaded as it is.
void MaskedBall(Context& ctx, const std::vector<uint8_t>& menu) {
    std::vector<uint8_t> own;
    for (int i = 0; i < 256; ++i) {
        own.push_back(uint8_t(i));
        own.push_back(uint8_t(255 - i / 2));
        own.push_back(uint8_t(i / 3));
    }
    std::vector<demo::GifImage> ball, mask;
    for (int f = 0; f < 4; ++f) {
        Canvas c(32, 32), m(32, 32);
        c.Disc(16, 16, 14, 250);
        // The four spots look the same after a quarter turn, so steps of an eighth of pi make the
        // four frames loop evenly.
        const double a = f * M_PI / 8;
        for (int k = 0; k < 4; ++k)
            c.Disc(16 + 8 * std::cos(a + k * M_PI / 2), 16 + 8 * std::sin(a + k * M_PI / 2), 3, 20);
        // Same disc as the ball, so the mask follows its outline exactly.
        m.Disc(16, 16, 14, 255);
        ball.push_back({32, 32, c.p, {}, false});
        mask.push_back({32, 32, m.p, {}, false});
    }
    WriteFile(ctx.PathFor("RECURSOS\\DEMO\\balon.gif"), demo::EncodeGif(32, 32, own, ball));
    WriteFile(ctx.PathFor("RECURSOS\\DEMO\\balon_ALPHA.GIF"), demo::EncodeGif(32, 32, menu, mask));
}

// A small ground, for the JPEG and the clips.
std::vector<uint8_t> Ground(int w, int h, double ballX) {
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = rgb.data() + (size_t(y) * size_t(w) + size_t(x)) * 3;
            // At height 120, rows 0-39 are sky, 40-59 stand and 60-119 pitch.
            if (y < h / 3) {  // sky, then the stand's roof line
                p[0] = uint8_t(90 + y * 2);
                p[1] = uint8_t(140 + y);
                p[2] = 230;
            } else if (y < h / 2) {
                const bool seat = ((x / 3) + (y / 2)) % 5 == 0;
                p[0] = seat ? 200 : 110;
                p[1] = seat ? 40 : 100;
                p[2] = seat ? 40 : 110;
            } else {
                // Eight upright stripes at any width that divides by 8, 20 pixels each at 160.
                const bool stripe = (x * 8 / w) % 2 == 0;
                p[0] = stripe ? 40 : 52;
                p[1] = stripe ? 140 : 160;
                p[2] = stripe ? 50 : 60;
            }
            // Tested last so that the ball covers the ground; its radius is 10 at height 120.
            const double dx = x - ballX, dy = y - h * 0.7;
            if (dx * dx + dy * dy < (h / 12.0) * (h / 12.0)) p[0] = p[1] = p[2] = 250;
        }
    return rgb;
}

}  // namespace

DEMODATA_GENERATOR(images) {
    uint8_t menu[256][3];
    MakeDemoPalette("MENU", menu);
    ButtonIcons(ctx, PaletteBytes(menu));
    MaskedBall(ctx, PaletteBytes(menu));
    WriteFile(ctx.PathFor("RECURSOS\\DEMO\\estadio.jpg"), demo::EncodeJpeg(160, 120, Ground(160, 120, 100)));
    std::vector<std::vector<uint8_t>> frames;
    // The ball's centre goes from 8 to 53 with a radius of 4, so it stays inside the 64 columns.
    for (int f = 0; f < 10; ++f) frames.push_back(Ground(64, 48, 8 + f * 5));
    demo::WriteClip(ctx.PathFor("RECURSOS\\DEMO\\clip.mpg"), 64, 48, frames);
    demo::WriteClip(ctx.PathFor("RECURSOS\\DEMO\\clip.avi"), 64, 48, frames);
}
