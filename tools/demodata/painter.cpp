/*
 * Draws shapes and text into an 8-bit picture, turning each colour into a palette index at the
 * moment it is drawn. The current palette must therefore be set, as UseGamePalette does, before
 * anything is painted in colour. Most shapes pass through Fill, Index or Dot, while fonts are read
 * from disk on first use and lent out by Fonts. Save writes the indexes with a palette the caller
 * supplies, and Load brings such a picture back to be drawn over.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "toolkit/palette.h"
#include "toolkit/palette_file.h"

namespace demo {

namespace {

// Holds 0 to 15 once each, so the mean is the 7.5 that Dithered subtracts.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Clamps before the cast, since converting an out-of-range double to uint8_t is undefined.
// Fractions are cut: 254.9 gives 254.
uint8_t Channel(double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); }

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The cut shows once more is added to the colour. Halfway from 0 to 255 is 127.5; with a dither
// step of 1.6 that ends as 129, but cut to 127 first it ends as 128.
Rgb MixWhole(Rgb a, Rgb b, double t) {
    const Rgb m = Mix(a, b, t);
    return {std::trunc(m.r), std::trunc(m.g), std::trunc(m.b)};
}

CGfxColour ToColour(Rgb c) { return CGfxColour(Channel(c.r), Channel(c.g), Channel(c.b)); }

// The filled rgb array is also what Save needs, so that the saved palette matches the indexes
// drawn.
void UseGamePalette(uint8_t rgb[256][3]) {
    MakeDemoPalette("MANAGER", rgb);
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    g_edgeTableReady = true;  // no smoothed text here: nothing to learn or read
    SetPaletteColours(entries, nullptr, false, false);
}

// Frees the bits of each font, so pointers from Get must not be used after this object is gone.
Fonts::~Fonts() {
    for (auto& [name, f] : fonts_) f.FreeBits();
}

// The map keeps its entries in place, so earlier pointers stay good as more fonts load. A missing
// or empty file throws before an entry is made, so a later call can try again.
CFontEntry* Fonts::Get(const char* name) {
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

Painter::Painter(int w, int h) {
    if (!dc.Create(w, h, kFormat8)) throw std::runtime_error("cannot make a picture");
    dc.area = CGfxRect(0, 0, w, h);
}

Painter::Painter(int w, int h, Rgb back) : Painter(w, h) { Fill(CGfxRect(0, 0, w, h), back); }

// With the clear key, a colour that lands on 0 is looked up again as a very dark grey. Dithered
// does not make this check.
uint8_t Painter::Index(Rgb c) const {
    uint8_t i = uint8_t(FindNearestColour(ToColour(c)));
    if (i == 0 && keepClear_) i = uint8_t(FindNearestColour(CGfxColour(8, 8, 8)));
    return i;
}

// The step runs from -24 to 24 and is equal on all three channels, so it shifts brightness. Grey
// 100 becomes 76 at (0, 0) and 124 at (0, 3).
uint8_t Painter::Dithered(Rgb c, int x, int y) const {
    const double d = (kBayer[y & 3][x & 3] - 7.5) * 3.2;
    return RgbToPaletteIndex(CGfxColour(Channel(c.r + d), Channel(c.g + d), Channel(c.b + d)));
}

// Level 256 or more means solid and writes one index; anything lower is blended with what is
// there.
void Painter::Fill(const CGfxRect& r, Rgb c, unsigned level) {
    if (level < 256) dc.BlendFill(r, ToColour(c), level);
    else dc.FillRect(r, Index(c));
}

void Painter::Dot(int x, int y, Rgb c) {
    if (Inside(x, y)) At(x, y) = Index(c);
}

void Painter::Outline(const CGfxRect& r, Rgb c, unsigned level) {
    if (level < 256) {
        dc.DrawRectOutline(r, ToColour(c), level);
        return;
    }
    // The four strips meet without overlapping: a 4 x 3 rectangle gets 4 + 2 + 3 + 1 = 10 pixels.
    const uint8_t i = Index(c);
    dc.FillRect(CGfxRect(r.left, r.top, r.right, r.top + 1), i);
    dc.FillRect(CGfxRect(r.left, r.top + 1, r.left + 1, r.bottom), i);
    dc.FillRect(CGfxRect(r.left + 1, r.bottom - 1, r.right, r.bottom), i);
    dc.FillRect(CGfxRect(r.right - 1, r.top + 1, r.right, r.bottom - 1), i);
}

void Painter::VRamp(const CGfxRect& r, Rgb top, Rgb bottom) {
    // Dividing by the height less one lets the last row reach the bottom colour; the max keeps a
    // one-row ramp from dividing by zero.
    for (int y = r.top; y < r.bottom; ++y)
        Fill(CGfxRect(r.left, y, r.right, y + 1), Mix(top, bottom, double(y - r.top) / std::max(1, r.Height() - 1)));
}

void Painter::Disc(double cx, double cy, double radius, Rgb c) { Disc(cx, cy, radius, Index(c)); }

void Painter::Disc(double cx, double cy, double radius, uint8_t index) {
    // Pixels are tested at their centres: radius 1 around (2, 2) fills a 2 x 2 block. The extra
    // pixel on each side makes up for int() cutting the bounds.
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
            if (Inside(x, y) && (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= radius * radius)
                At(x, y) = index;
}

void Painter::Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
    const uint8_t index = Index(c);
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x) {
            // Dividing by the radii turns the ellipse into a unit circle, so neither radius may be
            // zero.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) At(x, y) = index;
        }
}

void Painter::Ring(double cx, double cy, double radius, Rgb c) {
    const uint8_t index = Index(c);
    for (int y = 0; y < H(); ++y)
        for (int x = 0; x < W(); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= radius && d > radius - 1.2) At(x, y) = index;
        }
}

void Painter::Circle(double cx, double cy, double radius, Rgb c, unsigned level) {
    // The circumference is about 6.28 radii, so this many steps stay under a pixel apart: radius
    // 10 takes 78 steps over about 63 pixels.
    const int n = int(radius * 7) + 8;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const int x = int(cx + radius * std::cos(a)), y = int(cy + radius * std::sin(a));
        if (Inside(x, y)) Fill(CGfxRect(x, y, x + 1, y + 1), c, level);
    }
}

void Painter::Triangle(const CGfxRect& r, int dx, int dy, Rgb c) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // Here along runs from 0 at the base to 1 at the tip, and the allowed half-width
            // shrinks with it. Pointing right in a 4 x 4 box, the columns get 4, 2, 2 and 0
            // pixels. A non-zero dx overrides dy.
            const double u = (x + 0.5 - r.left) / r.Width(), v = (y + 0.5 - r.top) / r.Height();
            double along = 0, across = 0;
            if (dx) along = dx > 0 ? u : 1 - u, across = std::fabs(v - 0.5);
            else along = dy > 0 ? v : 1 - v, across = std::fabs(u - 0.5);
            if (across <= 0.5 * (1 - along)) Dot(x, y, c);
        }
}

void Painter::Line(double x0, double y0, double x1, double y1, Rgb c, unsigned level, int thick) {
    // The added 1 keeps n above zero, so a line of no length still draws its point.
    const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
        const int x = int(x0 + (x1 - x0) * i / n), y = int(y0 + (y1 - y0) * i / n);
        for (int t = 0; t < thick; ++t)
            if (Inside(x + t, y)) Fill(CGfxRect(x + t, y, x + t + 1, y + 1), c, level);
    }
}

void Painter::Text(CFontEntry* font, const CGfxRect& r, const char* text, Rgb colour, uint32_t flags, unsigned level,
                   uint8_t turn, int shadow) {
    dc.font = font;
    dc.flags = flags;
    dc.style[1] = uint8_t(shadow);
    dc.style[3] = uint8_t(shadow ? 160 : 0);
    dc.style[4] = turn;
    dc.textColour = ToColour(colour);
    dc.DrawTextPlain(text, r, level);
    // Cleared so that a shadow or turn does not carry over to later drawing through dc; font,
    // flags and colour stay set.
    dc.style[1] = dc.style[3] = dc.style[4] = 0;
}

void Painter::Save(Context& ctx, const std::string& gamePath, const uint8_t rgb[256][3]) const {
    Picture pic(W(), H());
    std::memcpy(pic.palette, rgb, sizeof pic.palette);
    pic.pixels = Rows();
    WriteBmp(ctx.PathFor(gamePath), pic);
}

std::vector<uint8_t> Painter::Rows() const {
    std::vector<uint8_t> p(size_t(W()) * size_t(H()));
    for (int y = 0; y < H(); ++y) std::memcpy(&p[size_t(y) * size_t(W())], dc.Row(y), size_t(W()));
    return p;
}

// Takes the pixel indexes as they are and ignores the file's palette, so both must share one. If
// it fails partway, the rows already copied remain.
bool Painter::Load(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 54) return false;
    auto u32 = [&](size_t o) {
        return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24;
    };
    const uint32_t offset = u32(10);
    const int w = int(u32(18)), h = int(int32_t(u32(22)));
    if (b[28] != 8 || w != W() || std::abs(h) != H()) return false;
    // Bitmap rows are padded to 4 bytes: width 5 is stored as 8.
    const size_t stride = (size_t(w) + 3) & ~size_t(3);
    for (int y = 0; y < H(); ++y) {
        // A positive height means the rows are stored bottom up, so the top row is read last in
        // the file.
        const size_t row = h > 0 ? size_t(H() - 1 - y) : size_t(y);
        if (offset + row * stride + size_t(w) > b.size()) return false;
        std::memcpy(dc.Row(y), &b[offset + row * stride], size_t(w));
    }
    return true;
}

}  // namespace demo
