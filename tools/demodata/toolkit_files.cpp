// The window toolkit's own files: pointer cursors (Cursores\) and the soft
// wipe's fader bitmaps (dat\fader.bmp, dat\faderp.bmp), drawn here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "demodata.h"
#include "toolkit/cursorfile.h"

namespace {

// Two generators draw pictures from code: one turns character drawings into 32 x 32 cursor files,
// the other computes two 160 x 480 grey pictures pixel by pixel. A cursor goes from its row
// strings through Draw to an ARGB image, then through tk::EncodeCursorFile to WriteFile, which
// throws if the file cannot be opened, written in full or closed. The fader pictures go to
// demo::WriteBmp instead. The generators share no state, and both take their output paths from
// ctx.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

// A cursor from a drawing: 'X' outline, '.' fill, 'o' the accent colour,
// anything else clear; each character becomes a 2 x 2 block.
plat::CursorImage Draw(const std::vector<const char*>& rows, uint32_t fill, uint32_t accent, int hotX, int hotY) {
    plat::CursorImage img;
    img.width = img.height = 32;
    // The hot spot is in image pixels and is not doubled like the drawing: (7, 1) falls in
    // character column 3 of row 0, on the fingertip's outline.
    img.hotX = hotX;
    img.hotY = hotY;
    // Zero is a fully clear pixel, so whatever a short drawing does not reach stays clear.
    img.argb.assign(32 * 32, 0);
    for (size_t y = 0; y < rows.size() && y < 16; ++y)
        for (size_t x = 0; rows[y][x] && x < 16; ++x) {
            uint32_t v = 0;
            switch (rows[y][x]) {
            case 'X': v = 0xFF101010u; break;
            case '.': v = 0xFF000000u | fill; break;
            case 'o': v = 0xFF000000u | accent; break;
            default: break;
            }
            // Character (7, 1) fills columns 14 and 15 of rows 2 and 3, which are indexes 78, 79,
            // 110 and 111.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) img.argb[(2 * y + dy) * 32 + 2 * x + dx] = v;
        }
    return img;
}

// No 'o' occurs here, so the accent of 0 passed for the hands does not show; the two hand cursors
// differ by their fill alone.
const std::vector<const char*> kHand = {
    "   XX           ", "  X..X          ", "  X..X          ", "  X..XXX        ",
    "  X..X..XXX     ", "  X..X..X..XX   ", "XXX..X..X..X.X  ", "X.X.........X.X ",
    "X..X..........X ", " X............X ", "  X...........X ", "  X..........X  ",
    "   X.........X  ", "   X........X   ", "    X.......X   ", "    XXXXXXXXX   ",
};

const std::vector<const char*> kHourglass = {
    "  XXXXXXXXXXX   ", "  X.........X   ", "   X.......X    ", "   X.ooooo.X    ",
    "    X.ooo.X     ", "     X.o.X      ", "      X.X       ", "      X.X       ",
    "     X...X      ", "    X..o..X     ", "   X..ooo..X    ", "   X.ooooo.X    ",
    "  X.ooooooo.X   ", "  X.........X   ", "  XXXXXXXXXXX   ", "                ",
};

// The clamp has to come before the cast, as converting an out-of-range double to uint8_t is
// undefined. The fraction is cut off.
uint8_t Clamp255(double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); }

}  // namespace

DEMODATA_GENERATOR(toolkit_cursors) {
    const struct {
        const char* file;
        plat::CursorImage image;
    } cursors[] = {
        {"Cursores\\curbot1.cur", Draw(kHand, 0xFFFFFF, 0, 7, 1)},
        {"Cursores\\curbot2.cur", Draw(kHand, 0xFFD24A, 0, 7, 1)},
        {"Cursores\\Wait.cur", Draw(kHourglass, 0xF4F0E0, 0xD89A28, 15, 15)},
    };
    for (const auto& c : cursors) WriteFile(ctx.PathFor(c.file), tk::EncodeCursorFile(c.image));
}

// The wipe's blend levels: new picture at the left, old at the right, a soft
// wavy edge between; full screen height.
DEMODATA_GENERATOR(toolkit_faders) {
    for (const bool stepped : {false, true}) {
        demo::Picture pic(160, 480);
        // An identity grey ramp: a pixel's index is also its brightness.
        for (int i = 0; i < 256; ++i) pic.palette[i][0] = pic.palette[i][1] = pic.palette[i][2] = uint8_t(i);
        for (int y = 0; y < pic.height; ++y) {
            // The two sines add up to at most 9 either way, so the edge shifts by up to 9 columns
            // from row to row.
            const double wave = 6 * std::sin(y / 23.0) + 3 * std::sin(y / 7.0);
            for (int x = 0; x < pic.width; ++x) {
                // With no wave the level falls from 255 at column 24 to 0 at column 144, about 2 a
                // column. Values outside that range are left for Clamp255.
                double v = 255.0 * (144.0 - x + wave) / 120.0;
                // Rounds down to bands of 32 and spreads them over the full range: 100 gives band
                // 3 and level 109, while 255 gives band 7, 255.5, clamped to 255.
                if (stepped) v = std::floor(v / 32.0) * 36.5;
                pic.At(x, y) = x < 16 ? 255 : Clamp255(v);
            }
        }
        demo::WriteBmp(ctx.PathFor(stepped ? "dat\\faderp.bmp" : "dat\\fader.bmp"), pic);
    }
}
