// The game's bitmap fonts (WinFonts\*.FNT) and the grey text picture the
// edge-smoothing table is learnt from (letras.bmp), rasterised from the
// DejaVu fonts through FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/memory.h"
#include "demodata.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"

namespace {

// Unicode of the CP1252 codes 0x80-0x9F; 0 where the code page has none.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

uint32_t Cp1252ToUnicode(unsigned code) {
    if (code < 0x20 || code == 0x7F) return 0;
    if (code >= 0x80 && code < 0xA0) return kCp1252High[code - 0x80];
    return code;
}

std::string FontFolder() {
    if (const char* d = std::getenv("VARDOLIN_DEJAVU_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype/dejavu";
}

struct DemoFont {
    const char* name;  // file name without ".FNT"
    const char* face;  // DejaVu file
    int size;          // pixels per em
    double width = 0;  // horizontal pixels per em when narrower than the size
    bool spaced = false;  // every glyph keeps a blank column on each side
    int space = 0;     // set tight: the space's width (see Rasterise)
    bool autoDigits = false;  // the digits drawn by the auto-hinter (see Rasterise)
    bool light = false;       // hinted upright only, in grey, inked at a third's cover
};

// Every font the game asks for by name. At 8 pixels the condensed bold face
// has no room for a diagonal (its N reads as an F and an I): the small bold
// fonts take the wide face. The small slanted fonts lean their letters into
// each other: their glyphs keep a blank column on either side. The
// calendar's and the menus' fonts are drawn narrower, so that their
// captions fit the boxes the screens give them: the calendar's large font
// a little over half its height wide, as the European groups' table sets a
// club's name of up to 22 letters in the 80 pixels before its flag and "GA"
// in a cell 16 pixels wide, and the
// competition banner a round's name clear of its emblem. So narrow, the
// face's own hints break its letters and its bold strokes run together:
// that font is the light face hinted upright only, inked where the grey
// glyph covers a third of a pixel, so that its thin strokes stay whole.
// The 10-pixel bold font is drawn the same way a little narrower than
// square, as a match line sets a club's upper-cased name of up to 22
// letters in the 131 pixels from the middle of its band to the band's end;
// square, its widest clubs ran 15 pixels past it. The small upright fonts are
// set tight, and their space is wide enough to part two numbers ("12 12").
// The calendar's small font takes its digits from the auto-hinter: the
// face's own hints draw its "3" six pixels high with no middle bar, as a
// "2"; the auto-hinter's stand seven high, each whole.
constexpr DemoFont kFonts[] = {
    {"DERIDU8", "DejaVuSans-Bold.ttf", 8, 0, false, 4},
    {"DERIDU10", "DejaVuSansCondensed-Bold.ttf", 10, 8.6, false, 0, false, true},
    {"DERIDU12", "DejaVuSansCondensed-Bold.ttf", 12},
    {"DERIDU14", "DejaVuSansCondensed-Bold.ttf", 14},
    {"DERIDU18", "DejaVuSansCondensed-Bold.ttf", 18},
    {"DERIDU24", "DejaVuSansCondensed-Bold.ttf", 24},
    {"MICRO8", "DejaVuSansCondensed.ttf", 8, 0, false, 3},
    {"MICRO8B", "DejaVuSans-Bold.ttf", 8, 0, false, 4},
    {"MICRO24", "DejaVuSansCondensed.ttf", 24},
    {"CALEND8", "DejaVuSans.ttf", 8, 7, false, 0, true},
    {"CALEND12", "DejaVuSansCondensed.ttf", 12, 6.75, false, 0, false, true},
    {"INDUST18", "DejaVuSansMono-Bold.ttf", 18, 12},
    {"EURO8", "DejaVuSans-Oblique.ttf", 8, 0, true},
    {"DIGITAL", "DejaVuSansMono-Bold.ttf", 20},
    {"DOCK8", "DejaVuSansCondensed-Oblique.ttf", 8, 0, true},
};

// Glyphs drawn by hand over the rendered ones: the pattern's top left stands
// at the rendered glyph's first inked row and column, in its advance. The
// league tables' 10-pixel font renders its "8" with the left side of the
// upper bowl open and of the lower one at the waist: beside a "3" it reads
// as one. Drawn whole, it keeps the face's two-pixel strokes.
struct HandGlyph {
    const char* font;
    unsigned char code;
    const char* rows[8];
};
constexpr HandGlyph kHandGlyphs[] = {
    {"DERIDU10", '8', {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", "##.##", ".###."}},
};

const HandGlyph* FindHandGlyph(const char* font, unsigned code) {
    for (const HandGlyph& g : kHandGlyphs)
        if (g.code == code && std::strcmp(g.font, font) == 0) return &g;
    return nullptr;
}

struct Library {
    FT_Library lib = nullptr;
    Library() {
        if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType cannot start");
    }
    ~Library() { FT_Done_FreeType(lib); }
};

struct Face {
    FT_Face face = nullptr;
    Face(FT_Library lib, const std::string& path) {
        if (FT_New_Face(lib, path.c_str(), 0, &face))
            throw std::runtime_error("cannot read the font " + path + " (Debian's fonts-dejavu-core)");
    }
    ~Face() { FT_Done_Face(face); }
};

int Px(FT_Pos v) { return int((v + 32) >> 6); }

// The size in pixels per em is the font's number (the width, when given,
// narrows the glyphs); the glyph cell holds its ascent and descent.
void SetSize(FT_Face face, int ppem, double width, int& ascent, int& descent) {
    if (width == int(width)) FT_Set_Pixel_Sizes(face, FT_UInt(width), FT_UInt(ppem));
    else FT_Set_Char_Size(face, FT_F26Dot6(width * 64), FT_F26Dot6(ppem * 64), 72, 72);
    ascent = Px(face->size->metrics.ascender);
    descent = -Px(face->size->metrics.descender);
}

// The columns [left, right) of a rendered glyph that hold ink; empty when none.
void InkColumns(const FT_Bitmap& bm, int& left, int& right) {
    left = int(bm.width);
    right = 0;
    for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col)
            if ((bm.buffer[int(row) * bm.pitch + int(col / 8)] >> (7 - col % 8)) & 1) {
                left = std::min(left, int(col));
                right = std::max(right, int(col) + 1);
            }
}

// A rendered glyph in one bit a pixel: a grey one inked where it covers
// a third of a pixel or more.
struct MonoBitmap {
    FT_Bitmap bm;
    std::vector<uint8_t> bits;
    explicit MonoBitmap(const FT_Bitmap& from) : bm(from) {
        if (from.pixel_mode != FT_PIXEL_MODE_GRAY) return;
        bm.pitch = int(from.width + 7) / 8;
        bits.assign(size_t(bm.pitch) * from.rows, 0);
        for (unsigned row = 0; row < from.rows; ++row)
            for (unsigned col = 0; col < from.width; ++col)
                if (from.buffer[int(row) * from.pitch + int(col)] >= 80)
                    bits[size_t(row) * size_t(bm.pitch) + col / 8] |= uint8_t(0x80 >> (col % 8));
        bm.buffer = bits.data();
        bm.pixel_mode = FT_PIXEL_MODE_MONO;
    }
};

// A font set tight is drawn by the auto-hinter, whose small letters stand
// five pixels high (the font's own hints give four: "a" reads as "e" and
// "Y" as "T"), and each glyph is its ink and one blank column after it, so
// that text set against a box's right edge ends clear of it. Digits share
// one width, their ink centred, so that figures stand in columns.
CFontEntry Rasterise(FT_Library lib, const DemoFont& font) {
    Face face(lib, FontFolder() + "/" + font.face);
    int ascent = 0, descent = 0;
    SetSize(face.face, font.size, font.width, ascent, descent);
    const int baseline = ascent;
    const int h = ascent + descent;
    const bool tight = font.space > 0;
    const FT_Int32 load = font.light ? FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT
                                     : FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME |
                                           (tight ? FT_LOAD_FORCE_AUTOHINT : 0);
    int digitWidth = 0;
    for (unsigned code = '0'; tight && code <= '9'; ++code) {
        if (FT_Load_Char(face.face, code, load)) continue;
        int left = 0, right = 0;
        InkColumns(MonoBitmap(face.face->glyph->bitmap).bm, left, right);
        digitWidth = std::max(digitWidth, right - left + 1);
    }

    CFontEntry f{};
    f.height = uint8_t(h);
    f.ascent = uint8_t(baseline);
    f.internalLeading = uint16_t(std::max(0, h - font.size));
    f.externalLeading = 0;
    f.firstChar = 32;
    f.lastChar = 255;
    std::vector<uint8_t> bits;
    for (unsigned code = 32; code <= 255; ++code) {
        f.glyphOffset[code] = uint16_t(bits.size());
        const uint32_t u = Cp1252ToUnicode(code);
        const bool digit = code >= '0' && code <= '9';
        if (!u || FT_Load_Char(face.face, u, load | (font.autoDigits && digit ? FT_LOAD_FORCE_AUTOHINT : 0))) continue;
        const FT_GlyphSlot g = face.face->glyph;
        const MonoBitmap mono(g->bitmap);
        const FT_Bitmap& bm = mono.bm;
        int x0 = 0, width = 0;
        if (tight) {
            int left = 0, right = 0;
            InkColumns(bm, left, right);
            if (right <= left) width = font.space;
            else if (digit) width = digitWidth, x0 = (digitWidth - 1 - (right - left)) / 2 - left;
            else width = right - left + 1, x0 = -left;
            width = std::clamp(width, 1, 255);
        } else {
            const int ink = bm.width ? 1 : 0;
            x0 = std::max(font.spaced ? ink : 0, int(g->bitmap_left));
            width = std::clamp(std::max(Px(g->advance.x), x0 + int(bm.width) + (font.spaced ? ink : 0)), 1, 255);
        }
        const int columns = (width + 7) / 8;
        std::vector<uint8_t> glyph(size_t(columns) * size_t(h), 0);
        for (unsigned row = 0; row < bm.rows; ++row) {
            const int y = baseline - g->bitmap_top + int(row);
            if (y < 0 || y >= h) continue;
            const uint8_t* src = bm.buffer + int(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                if (!((src[col / 8] >> (7 - col % 8)) & 1)) continue;
                const int x = x0 + int(col);
                if (x < 0 || x >= width) continue;
                glyph[size_t(x / 8) * size_t(h) + size_t(y)] |= uint8_t(0x80 >> (x % 8));
            }
        }
        if (const HandGlyph* hand = FindHandGlyph(font.name, code)) {
            int top = h, left = width;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < width; ++x)
                    if ((glyph[size_t(x / 8) * size_t(h) + size_t(y)] >> (7 - x % 8)) & 1) {
                        top = std::min(top, y);
                        left = std::min(left, x);
                    }
            std::fill(glyph.begin(), glyph.end(), uint8_t(0));
            for (int row = 0; row < 8 && hand->rows[row]; ++row)
                for (int col = 0; hand->rows[row][col]; ++col) {
                    const int x = left + col, y = top + row;
                    if (hand->rows[row][col] != '#' || x >= width || y >= h) continue;
                    glyph[size_t(x / 8) * size_t(h) + size_t(y)] |= uint8_t(0x80 >> (x % 8));
                }
        }
        f.advance[code] = uint8_t(width);
        bits.insert(bits.end(), glyph.begin(), glyph.end());
    }
    f.bitsSize = uint32_t(bits.size());
    f.bits = static_cast<uint8_t*>(MemAllocFun(bits.size()));
    std::memcpy(f.bits, bits.data(), bits.size());
    return f;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace

DEMODATA_GENERATOR(fonts) {
    Library lib;
    for (const DemoFont& font : kFonts) {
        CFontEntry f = Rasterise(lib.lib, font);
        const std::vector<uint8_t> bytes = EncodeFnt(f, font.name);
        f.FreeBits();
        if (bytes.empty()) throw std::runtime_error(std::string("the font ") + font.name + " does not fit its file");
        WriteFile(ctx.PathFor(std::string("WinFonts\\") + font.name + ".FNT"), bytes);
    }
}

// Anti-aliased letters in grey levels (pixel value = coverage): the picture
// the edge table learns how a stroke's edge should look. Below them the
// small fonts' own glyphs, in full ink: strokes one pixel thin stand only in
// such text, and the table learns to keep them rather than wipe them out.
DEMODATA_GENERATOR(letters_picture) {
    Library lib;
    demo::Picture pic(512, 320);
    for (int i = 0; i < 256; ++i) pic.palette[i][0] = pic.palette[i][1] = pic.palette[i][2] = uint8_t(i);
    struct Line {
        const char* face;
        int size, width;
        bool mono;
        int gap;  // pixels between glyphs beyond their advance, as the font keeps them
        const char* text;
        const char* font = nullptr;  // a font set tight: its own glyphs
    };
    static const Line kLines[] = {
        {"DejaVuSans.ttf", 22, 0, false, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"DejaVuSans.ttf", 18, 0, false, 0, "abcdefghijklmnopqrstuvwxyz"},
        {"DejaVuSans.ttf", 26, 0, false, 0, "0123456789 VARDOLIN 98 &%$#@"},
        {"DejaVuSans.ttf", 16, 0, false, 0, "Galdern League Cup Final 1997"},
        {"DejaVuSans-Bold.ttf", 8, 0, true, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789.,", "DERIDU8"},
        {"DejaVuSansCondensed-Bold.ttf", 10, 0, true, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789"},
        {"DejaVuSansCondensed-Bold.ttf", 12, 0, true, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"},
        {"DejaVuSansCondensed.ttf", 8, 0, true, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789.,", "MICRO8"},
        {"DejaVuSans.ttf", 8, 7, true, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789.,"},
        {"DejaVuSansCondensed-Oblique.ttf", 8, 0, true, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz E.U. 1.2,3:"},
        {"DejaVuSans-Oblique.ttf", 8, 0, true, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 E.U. 1.2,3:"},
    };
    int y = 6;
    for (const Line& line : kLines) {
        Face face(lib.lib, FontFolder() + "/" + line.face);
        FT_Set_Pixel_Sizes(face.face, FT_UInt(line.width), FT_UInt(line.size));
        const int base = y + Px(face.face->size->metrics.ascender);
        if (line.font) {
            const DemoFont* font = std::find_if(std::begin(kFonts), std::end(kFonts),
                                                [&](const DemoFont& f) { return std::strcmp(f.name, line.font) == 0; });
            CFontEntry f = Rasterise(lib.lib, *font);
            // In full ink, the cell's top where the line's ascent puts it.
            DrawGlyphs(line.text, {4, y + Px(face.face->size->metrics.ascender) - f.ascent}, 255, f,
                       CGfxRect(0, 0, pic.width, pic.height), pic.pixels.data(), pic.width);
            f.FreeBits();
            y += Px(face.face->size->metrics.height) + 4;
            continue;
        }
        const FT_Int32 load = line.mono ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME : FT_LOAD_RENDER;
        int x = 4;
        for (const char* p = line.text; *p; ++p) {
            if (FT_Load_Char(face.face, FT_ULong(static_cast<unsigned char>(*p)), load)) continue;
            const FT_GlyphSlot g = face.face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            for (unsigned r = 0; r < bm.rows; ++r)
                for (unsigned c = 0; c < bm.width; ++c) {
                    const int px = x + g->bitmap_left + int(c), py = base - g->bitmap_top + int(r);
                    if (px < 0 || py < 0 || px >= pic.width || py >= pic.height) continue;
                    const uint8_t* row = bm.buffer + int(r) * bm.pitch;
                    const uint8_t v = line.mono ? ((row[c / 8] >> (7 - c % 8)) & 1 ? 255 : 0) : row[c];
                    uint8_t& dst = pic.At(px, py);
                    dst = std::max(dst, v);
                }
            x += Px(g->advance.x) + line.gap;
        }
        y += Px(face.face->size->metrics.height) + 4;
    }
    demo::WriteBmp(ctx.PathFor("letras.bmp"), pic);
}
