#pragma once
// The painter the demo data's pictures are drawn with: an 8-bit picture in
// the current palette (the game palette once UseGamePalette has set it),
// drawn through the toolkit's own fills, colour tables and fonts, and saved
// with the game's bitmap writer.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "demodata.h"
#include "toolkit/drawcontext.h"
#include "toolkit/control.h"
#include "toolkit/font.h"

namespace demo {

struct Rgb {
    double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t);
// The same with each channel cut to a whole number, as some pictures were
// first drawn.
Rgb MixWhole(Rgb a, Rgb b, double t);
// Each channel clamped to 0..255.
CGfxColour ToColour(Rgb c);

// Makes the game palette ("MANAGER") the current one, so that colours map
// to its entries, and gives its colours.
void UseGamePalette(uint8_t rgb[256][3]);

// The fonts the fonts generator has written, read back to draw with.
class Fonts {
public:
    explicit Fonts(Context& ctx) : ctx_(ctx) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    CFontEntry* Get(const char* name);

private:
    Context& ctx_;
    std::map<std::string, CFontEntry> fonts_;
};

// Pictures drawn as masked sprites keep colour 0 for their clear parts.
struct ClearKey {};
inline constexpr ClearKey kClearKey{};

class Painter {
public:
    // A picture of colour 0, or filled with a colour; with the clear key,
    // colour 0 stays clear: a colour drawn that maps to it takes the
    // nearest very dark one instead.
    Painter(int w, int h);
    Painter(int w, int h, Rgb back);
    Painter(int w, int h, ClearKey) : Painter(w, h) { keepClear_ = true; }

    int W() const { return dc.width; }
    int H() const { return dc.height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W() && y < H(); }
    uint8_t& At(int x, int y) { return dc.Row(y)[x]; }

    // The nearest palette entry; Dithered spreads a colour over its
    // neighbours with a 4 x 4 ordered pattern.
    uint8_t Index(Rgb c) const;
    uint8_t Dithered(Rgb c, int x, int y) const;

    void Fill(const CGfxRect& r, Rgb c, unsigned level = 256);
    void Fill(const CGfxRect& r, uint8_t index) { dc.FillRect(r, index); }
    void Dot(int x, int y, Rgb c);
    void Outline(const CGfxRect& r, Rgb c, unsigned level = 256);
    void Frame(const CGfxRect& r, int thickness, Rgb c) { dc.DrawFrame(r, thickness, ToColour(c)); }
    void VRamp(const CGfxRect& r, Rgb top, Rgb bottom);
    // Left to right through the toolkit's dithered ramp.
    void HRamp(const CGfxRect& r, Rgb left, Rgb right) { dc.FillGradientRect(r, ToColour(left), ToColour(right), 256); }
    void Disc(double cx, double cy, double radius, Rgb c);
    void Disc(double cx, double cy, double radius, uint8_t index);
    void Ellipse(double cx, double cy, double rx, double ry, Rgb c);
    // A ring 1.2 pixels thick inside the radius.
    void Ring(double cx, double cy, double radius, Rgb c);
    // Points along a circle, blended at the level.
    void Circle(double cx, double cy, double radius, Rgb c, unsigned level = 256);
    // A filled triangle pointing along (dx, dy) inside the rectangle.
    void Triangle(const CGfxRect& r, int dx, int dy, Rgb c);
    void Line(double x0, double y0, double x1, double y1, Rgb c, unsigned level = 256, int thick = 1);
    // Every pixel of the rectangle from a colour function of (x, y), dithered.
    template <class Fn>
    void Paint(CGfxRect r, Fn colour) {
        r = r.Intersect(CGfxRect(0, 0, W(), H()));
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) At(x, y) = Dithered(colour(x, y), x, y);
    }
    // Text in a game font (flags align it); turn is the orientation (0-7), a
    // shadow of the given step falls to the lower right.
    void Text(CFontEntry* font, const CGfxRect& r, const char* text, Rgb colour, uint32_t flags = 0,
              unsigned level = 256, uint8_t turn = 0, int shadow = 0);

    void Save(Context& ctx, const std::string& gamePath, const uint8_t rgb[256][3]) const;
    std::vector<uint8_t> Rows() const;
    // Reads back an 8-bit bitmap of this picture's size that the game's
    // writer made (in the game palette): a picture to draw over.
    bool Load(const std::string& hostPath);

    CDrawContext dc;

private:
    bool keepClear_ = false;
};

}  // namespace demo
