// The match's colour data, designed for the figures.
//
// Match palette ("Dat\simul0..4.pal", five lightings of one design):
//   0 black (transparent); 1-8 light skin (the sprites' skin slots);
//   9-36 and 44-71 greys (kit and number slots of the sprites, remapped);
//   37-43 the white line ramp of the pitch markings;
//   72-79, 88-95, 80-87 light, mid and dark skin (bright to dark);
//   96-103 dark navy, 104-112 blond and 113-127 grey to white, each dark to
//   bright (the shirt numbers use 96-103 and 113-127);
//   128-205 thirteen six-shade kit ramps, each from its brightest shade:
//   green, yellow, orange, grey, red, blue, white, purple, sky, maroon, pink,
//   black, dark red;
//   206-221 grass, 222-233 stands and sky, 234-245 red, dark and light brown
//   hair (bright to dark), 246-255 dark greys.
//
// Sprite colours (indices 0-120 of a sprite, through the figure's remap
// page): 0 transparent; 1-8 skin (the figure's own at drawing); kit slots
// 9-56 (the kit file's bytes 128-175): 9-14 shirt, 15-20 shirt trim, 21-24
// hair (the figure's own at drawing), 25-30 shorts, 31-36 socks, 37-42 trim
// of shorts and socks, 43-48 boots, 49-54 the linesman's flag (trim
// elsewhere), 55-56 shirt and trim; 57-120 the shirt patch, which a player
// figure fills with its shirt and number for the direction it is seen from.
// Pages of keepers and officials (who carry no number) hold their shirt
// there, and the officials' pages their own skin and hair.
//
// The default kit "DatSim\paletas\P96A0000.DAT" is also the default remap
// page "p96a0000.dat": the game matches names without regard to case, so it
// is one file of 256 bytes whose first 192 are the kit record.
//
// Shirt texture (kit bytes 0-127): 8 rows of 16, the front in columns 0-7,
// the back in 8-15 (where the number goes), each texel the brightest shade of
// its ramp.
//
// Shirt-number table ("datsim\jugcam.ind"): eight direction rows of 768
// bytes (16 columns x 8 rows x 6 shades); row 0 sees the back, then clockwise
// round the figure: 1 back-right, 2 right, 3 front-right, 4 front, 5
// front-left, 6 left, 7 back-left. Texel (c, r) of the half in view uses
// sprite slot 57 + (c mod 8) + 8r; the front's first texel is never shown.
#include "kits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/palette_file.h"

namespace demo {
namespace {

struct Rgb {
    int r, g, b;
};

constexpr int kRampCount = 13;
constexpr Rgb kRamps[kRampCount] = {
    {30, 170, 70},   {250, 215, 30},  {245, 150, 30},  {160, 160, 160}, {220, 30, 40},
    {30, 60, 190},   {245, 245, 245}, {110, 40, 160},  {110, 180, 235}, {130, 25, 60},
    {245, 160, 200}, {40, 40, 45},    {170, 35, 35}};
enum : int { kGreen, kYellow, kOrange, kGrey, kRed, kBlue, kWhite, kPurple, kSky, kMaroon, kPink, kBlack, kDarkRed };

uint8_t RampBase(int ramp) { return uint8_t(128 + 6 * ramp); }

// The database's twelve club colours onto the ramps.
constexpr int kClubRamp[12] = {kRed, kBlue, kWhite, kBlack, kYellow, kGreen, kMaroon, kSky, kOrange, kPurple, kGrey, kDarkRed};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

// The design in daylight; variants light it differently.
void BasePalette(Rgb out[256]) {
    for (int i = 0; i < 256; ++i) out[i] = {100, 100, 100};
    out[0] = {0, 0, 0};
    const Rgb skins[3][2] = {{{250, 214, 180}, {200, 150, 115}},
                             {{215, 165, 120}, {160, 110, 75}},
                             {{150, 100, 65}, {85, 55, 35}}};
    const int skinBase[3] = {72, 88, 80};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 8; ++k) {
            const Rgb& a = skins[s][0];
            const Rgb& b = skins[s][1];
            out[skinBase[s] + k] = {a.r + (b.r - a.r) * k / 7, a.g + (b.g - a.g) * k / 7, a.b + (b.b - a.b) * k / 7};
        }
    for (int i = 1; i <= 8; ++i) out[i] = out[71 + i];
    for (int i = 9; i <= 71; ++i) {
        if (i >= 37 && i <= 43) continue;
        const int v = 70 + (i * 37) % 120;
        out[i] = {v, v, v};
    }
    for (int k = 0; k < 7; ++k) out[37 + k] = {170 + k * 14, 200 + k * 9, 165 + k * 15};
    for (int k = 0; k < 8; ++k) out[96 + k] = {10 + k * 6, 14 + k * 7, 40 + k * 12};
    for (int k = 0; k < 9; ++k) out[104 + k] = {120 + k * 14, 90 + k * 13, 40 + k * 9};
    for (int k = 0; k < 15; ++k) {
        const int v = 130 + k * 125 / 14;
        out[113 + k] = {v, v, v};
    }
    for (int r = 0; r < kRampCount; ++r)
        for (int k = 0; k < 6; ++k) {
            const double f = 1.0 - 0.13 * k;
            out[RampBase(r) + k] = {int(kRamps[r].r * f), int(kRamps[r].g * f), int(kRamps[r].b * f)};
        }
    for (int k = 0; k < 16; ++k) out[206 + k] = {35 + k * 4 + (k & 1) * 8, 105 + k * 4 + (k & 1) * 10, 35 + k * 2};
    for (int k = 0; k < 12; ++k) out[222 + k] = k < 6 ? Rgb{90 + k * 20, 80 + k * 18, 75 + k * 15}
                                                     : Rgb{120 + (k - 6) * 15, 160 + (k - 6) * 12, 220};
    const Rgb hair[3][2] = {{{190, 80, 30}, {110, 40, 15}}, {{70, 45, 25}, {25, 15, 8}}, {{170, 120, 70}, {100, 65, 35}}};
    for (int h = 0; h < 3; ++h)
        for (int k = 0; k < 4; ++k) {
            const Rgb& a = hair[h][0];
            const Rgb& b = hair[h][1];
            out[234 + h * 4 + k] = {a.r + (b.r - a.r) * k / 3, a.g + (b.g - a.g) * k / 3, a.b + (b.b - a.b) * k / 3};
        }
    for (int i = 246; i < 256; ++i) out[i] = {20 + (i - 246) * 6, 20 + (i - 246) * 6, 20 + (i - 246) * 6};
}

void WritePalettes(const Context& ctx) {
    // Daylight, bright sun, overcast, evening, floodlights.
    struct Light {
        double r, g, b;
    };
    const Light lights[5] = {{1.0, 1.0, 1.0}, {1.08, 1.06, 0.98}, {0.9, 0.92, 0.98}, {0.9, 0.8, 0.72}, {0.78, 0.8, 0.9}};
    Rgb base[256];
    BasePalette(base);
    for (int v = 0; v < 5; ++v) {
        uint8_t rgb[256][3];
        auto c = [](double x) { return uint8_t(std::clamp(int(std::lround(x)), 0, 255)); };
        for (int i = 0; i < 256; ++i) {
            rgb[i][0] = c(base[i].r * lights[v].r);
            rgb[i][1] = c(base[i].g * lights[v].g);
            rgb[i][2] = c(base[i].b * lights[v].b);
        }
        rgb[0][0] = rgb[0][1] = rgb[0][2] = 0;
        char name[32];
        std::snprintf(name, sizeof name, "dat\\simul%d.pal", v);
        const std::string path = ctx.PathFor(name);
        if (!WritePaletteFile(path, rgb)) throw std::runtime_error("cannot write " + path);
    }
}

// Six shades from a ramp's brightest index.
void Ramp(uint8_t* slots, uint8_t base) {
    for (int k = 0; k < 6; ++k) slots[k] = uint8_t(base + k);
}

// The dark navy ramp runs the other way (dark to bright).
void NavyRamp(uint8_t* slots) {
    for (int k = 0; k < 6; ++k) slots[k] = uint8_t(103 - k);
}

struct KitColours {
    uint8_t shirt[6], trim[6], shorts[6], socks[6], socksTrim[6], flag[6];
};

// The 48 kit slots (entries 9-56).
void KitSlots(const KitColours& k, uint8_t out[48]) {
    std::copy_n(k.shirt, 6, out + 0);
    std::copy_n(k.trim, 6, out + 6);
    for (int i = 0; i < 4; ++i) out[12 + i] = uint8_t(238 + i);
    std::copy_n(k.shorts, 6, out + 16);
    std::copy_n(k.socks, 6, out + 22);
    std::copy_n(k.socksTrim, 6, out + 28);
    for (int i = 0; i < 6; ++i) out[34 + i] = uint8_t(96 + i / 2);
    std::copy_n(k.flag, 6, out + 40);
    out[46] = k.shirt[0];
    out[47] = k.trim[0];
}

// A whole remap page of a keeper or an official: itself everywhere but the
// skin, the kit slots and the shirt patch.
std::vector<uint8_t> Page(const KitColours& k) {
    std::vector<uint8_t> page(256);
    for (int i = 0; i < 256; ++i) page[size_t(i)] = uint8_t(i);
    for (int i = 1; i <= 8; ++i) page[size_t(i)] = uint8_t(71 + i);
    KitSlots(k, page.data() + 9);
    for (int i = 57; i <= 120; ++i) page[size_t(i)] = k.shirt[2];
    return page;
}

KitColours OutfieldKit(int mainRamp, int trimRamp, bool darkShorts) {
    KitColours k;
    Ramp(k.shirt, RampBase(mainRamp));
    Ramp(k.trim, RampBase(trimRamp));
    Ramp(k.shorts, RampBase(darkShorts ? trimRamp : kWhite));
    Ramp(k.socks, RampBase(mainRamp));
    Ramp(k.socksTrim, RampBase(trimRamp));
    Ramp(k.flag, RampBase(trimRamp));
    return k;
}

// Shirt textures: front in columns 0-7, back in 8-15, row 0 the collar.
void ShirtTexture(uint8_t main, uint8_t trim, int design, uint8_t out[128]) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c) {
            const int x = c & 7;
            const bool back = c >= 8;
            bool useTrim = r == 0;
            switch (design) {
                case 1: useTrim = useTrim || ((x >> 1) & 1); break;            // stripes
                case 2: useTrim = useTrim || (r >= 2 && ((r >> 1) & 1)); break;  // hoops
                case 3: useTrim = useTrim || (!back && x >= 4); break;           // halves
                case 4: useTrim = useTrim || (!back && std::abs(x - r) <= 1); break;  // sash
                default: useTrim = useTrim || x == 0 || x == 7; break;           // plain, trimmed sides
            }
            out[r * 16 + c] = useTrim ? trim : main;
        }
}

std::vector<uint8_t> KitFile(int mainRamp, int trimRamp, int design, size_t size = 192) {
    std::vector<uint8_t> kit(size, 0);
    for (size_t i = 192; i < size; ++i) kit[i] = uint8_t(i);
    const uint8_t main = RampBase(mainRamp), trim = RampBase(trimRamp);
    ShirtTexture(main, trim, design, kit.data());
    KitSlots(OutfieldKit(mainRamp, trimRamp, design % 2 == 0), kit.data() + 128);
    kit[176] = main;
    // Bytes 177-191 are not read; they name the kit for anyone looking.
    const char tag[] = "KIT";
    std::copy(tag, tag + 3, kit.begin() + 177);
    return kit;
}

void WriteRemapTables(const Context& ctx) {
    {
        std::vector<uint8_t> fallback = KitFile(kWhite, kBlack, 0, 256);
        fallback[0] = 0;  // the transparent entry of the page; that texel is never shown
        WriteBytes(ctx.PathFor("DatSim\\paletas\\P96A0000.DAT"), fallback);
    }
    // The officials: black, yellow or red; the linesmen carry red (r) or
    // yellow (a) flags.
    const int referee[3] = {kBlack, kYellow, kRed};
    for (int v = 0; v < 3; ++v) {
        KitColours k = OutfieldKit(referee[v], v == 0 ? kWhite : kBlack, true);
        Ramp(k.shorts, RampBase(kBlack));
        char name[48];
        std::snprintf(name, sizeof name, "DatSim\\paletas\\palarb%d.dat", v);
        WriteBytes(ctx.PathFor(name), Page(k));
        for (const char flag : {'r', 'a'}) {
            Ramp(k.flag, RampBase(flag == 'r' ? kRed : kYellow));
            std::snprintf(name, sizeof name, "DatSim\\paletas\\pallin%d%c.dat", v, flag);
            WriteBytes(ctx.PathFor(name), Page(k));
        }
    }
    // Goalkeepers in the eight keeper colours: 101 navy, then the ramps.
    const int keeper[8] = {-1, kGrey, kOrange, kPink, kSky, kPurple, kGreen, kYellow};
    for (int g = 0; g < 8; ++g) {
        KitColours k;
        if (keeper[g] < 0)
            NavyRamp(k.shirt);
        else
            Ramp(k.shirt, RampBase(keeper[g]));
        Ramp(k.trim, RampBase(kBlack));
        Ramp(k.shorts, RampBase(kBlack));
        std::copy_n(k.shirt, 6, k.socks);
        Ramp(k.socksTrim, RampBase(kBlack));
        Ramp(k.flag, RampBase(kBlack));
        char name[48];
        std::snprintf(name, sizeof name, "DatSim\\paletas\\palpor%d.dat", g);
        WriteBytes(ctx.PathFor(name), Page(k));
    }
}

// Digits three wide and six high.
constexpr uint8_t kDigits[10][6] = {{7, 5, 5, 5, 5, 7}, {2, 6, 2, 2, 2, 7}, {7, 1, 7, 4, 4, 7}, {7, 1, 3, 1, 1, 7},
                                    {5, 5, 7, 1, 1, 1}, {7, 4, 7, 1, 1, 7}, {7, 4, 7, 5, 5, 7}, {7, 1, 1, 2, 2, 2},
                                    {7, 5, 7, 5, 5, 7}, {7, 5, 7, 1, 1, 7}};

void WriteShirtNumbers(const Context& ctx) {
    Picture glyphs(8, 60 * 8);
    glyphs.palette[1][0] = glyphs.palette[1][1] = glyphs.palette[1][2] = 255;
    auto digit = [&](int d, int left, int top) {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                if (kDigits[d][r] & (4 >> c)) glyphs.At(left + c, top + 1 + r) = 1;
    };
    for (int n = 1; n <= 60; ++n) {
        const int top = (n - 1) * 8;
        if (n < 10) {
            digit(n, 3, top);
        } else {
            digit(n / 10, 1, top);
            digit(n % 10, 4, top);
        }
    }
    WriteBmp(ctx.PathFor("DatSim\\NumCam.bmp"), glyphs);

    std::vector<uint8_t> table(8 * 768, 0);
    auto set = [&](int row, int c, int r, int shade, int slot) {
        table[size_t(row * 768 + c * 48 + r * 6 + shade)] = uint8_t(slot);
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c) {
            const bool back = c >= 8;
            const int slot = 57 + (c & 7) + 8 * r;
            if (c == 0 && r == 0) continue;
            if (back) {
                set(0, c, r, 3, slot);
                set(1, c, r, 4, slot);
                set(7, c, r, 2, slot);
                if (c >= 12) set(2, c, r, 2, slot);
                if (c < 12) set(6, c, r, 2, slot);
            } else {
                set(4, c, r, 3, slot);
                set(3, c, r, 2, slot);
                set(5, c, r, 4, slot);
            }
        }
    WriteBytes(ctx.PathFor("datsim\\jugcam.ind"), table);
}

}  // namespace

void MatchPaletteRgb(uint8_t out[256][3]) {
    Rgb base[256];
    BasePalette(base);
    for (int i = 0; i < 256; ++i) {
        out[i][0] = uint8_t(std::clamp(base[i].r, 0, 255));
        out[i][1] = uint8_t(std::clamp(base[i].g, 0, 255));
        out[i][2] = uint8_t(std::clamp(base[i].b, 0, 255));
    }
}

uint8_t KitRampOfClubColour(int clubColour) { return RampBase(kClubRamp[std::clamp(clubColour, 0, 11)]); }

void WriteClubKits(const Context& ctx, uint16_t teamId, int mainColour, int trimColour, int design) {
    if (teamId % 10000 == 0) return;  // that number is the default kit's
    const int a = kClubRamp[std::clamp(mainColour, 0, 11)], b = kClubRamp[std::clamp(trimColour, 0, 11)];
    char name[48];
    std::snprintf(name, sizeof name, "DatSim\\paletas\\P96A%04u.DAT", unsigned(teamId % 10000));
    WriteBytes(ctx.PathFor(name), KitFile(a, b, design));
    std::snprintf(name, sizeof name, "DatSim\\paletas\\P96B%04u.DAT", unsigned(teamId % 10000));
    WriteBytes(ctx.PathFor(name), KitFile(b, a, 0));
}

}  // namespace demo

DEMODATA_GENERATOR(kits) {
    demo::WritePalettes(ctx);
    demo::WriteRemapTables(ctx);
    demo::WriteShirtNumbers(ctx);
}
