// The generated demo data as a player sees it: the words the screens draw
// over the backgrounds find them clear, the fonts' glyphs read apart and
// their texts fit the cells the screens give them, and no two clubs wear
// one crest. Reads the data folder the build made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/paths.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"
#include "world/countries.h"
#include "world/team.h"
#include "world/world.h"

namespace {

std::string DataPath(const std::string& relative) { return std::string(VARDOLIN_DEMO_DATA) + "/" + relative; }

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

// An 8-bit uncompressed picture as the demo data writes it: its palette and
// its rows, top first.
struct Picture {
    int width = 0, height = 0;
    uint8_t rgb[256][3] = {};
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // Rec. 601 luma of a pixel, 0..255.
    double Luma(int x, int y) const {
        const uint8_t* c = rgb[At(x, y)];
        return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    }
};

bool ReadPicture(const std::string& path, Picture& p) {
    const std::vector<uint8_t> d = ReadFile(path);
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t offset = Le32(d, 10), header = Le32(d, 14);
    p.width = int(Le32(d, 18));
    const int h = int(int32_t(Le32(d, 22)));
    p.height = std::abs(h);
    if (d[28] != 8 || Le32(d, 30) != 0 || p.width <= 0) return false;
    for (int k = 0; k < 256 && 14 + header + 4 * k + 2 < d.size(); ++k)
        for (int c = 0; c < 3; ++c) p.rgb[k][c] = d[14 + header + 4 * size_t(k) + 2 - size_t(c)];
    const size_t stride = (size_t(p.width) + 3) / 4 * 4;
    if (offset + stride * size_t(p.height) > d.size()) return false;
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y) {
        const size_t row = offset + stride * size_t(h > 0 ? p.height - 1 - y : y);
        std::copy_n(d.begin() + std::ptrdiff_t(row), p.width, p.pixels.begin() + std::ptrdiff_t(y) * p.width);
    }
    return true;
}

struct Font {
    CFontEntry f{};
    explicit Font(const char* name) {
        const std::vector<uint8_t> bytes = ReadFile(DataPath(std::string("WinFonts/") + name + ".FNT"));
        f.ParseFnt(bytes.data(), bytes.size(), name);
    }
    ~Font() { f.FreeBits(); }
    bool Ink(unsigned char c, int x, int y) const {
        if (x < 0 || x >= f.advance[c] || y < 0 || y >= f.height) return false;
        return (f.bits[f.glyphOffset[c] + size_t(x / 8) * f.height + size_t(y)] >> (7 - x % 8)) & 1;
    }
    int Advance(const std::string& text) const { return MeasureText(&f, text.c_str()).x; }
    // A glyph's first and last inked rows and its first inked column.
    void InkBox(unsigned char c, int& top, int& bottom, int& left) const {
        top = f.height, bottom = -1, left = f.advance[c];
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.advance[c]; ++x)
                if (Ink(c, x, y)) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x);
    }
    // The inked columns [first, last] of a text set from x 0; first > last when none.
    void InkColumns(const std::string& text, int& first, int& last) const {
        first = 1 << 20, last = -1;
        int x = 0;
        for (const unsigned char c : text) {
            for (int gx = 0; gx < f.advance[c]; ++gx)
                for (int y = 0; y < f.height; ++y)
                    if (Ink(c, gx, y)) first = std::min(first, x + gx), last = std::max(last, x + gx);
            x += f.advance[c];
        }
    }
};

// Each digit's glyph differs from every other's in four pixels or more.
void ExpectDigitsApart(const Font& font) {
    auto differing = [&](unsigned char a, unsigned char b) {
        int n = 0;
        for (int x = 0; x < std::max(font.f.advance[a], font.f.advance[b]); ++x)
            for (int y = 0; y < font.f.height; ++y) n += font.Ink(a, x, y) != font.Ink(b, x, y);
        return n;
    };
    for (char a = '0'; a <= '9'; ++a)
        for (char b = char(a + 1); b <= '9'; ++b)
            EXPECT_GE(differing(uint8_t(a), uint8_t(b)), 4) << font.f.name << ": " << a << " and " << b;
}

enum Align { kLeft, kCentre, kRight };

// Whether a text set in a box as the drawing context sets it (left, centred
// or right by its advances) has all its ink within [roomLeft, roomRight).
::testing::AssertionResult Fits(const Font& font, const std::string& text, int boxLeft, int boxRight, Align align,
                                int roomLeft, int roomRight) {
    const int w = font.Advance(text);
    const int x = align == kLeft ? boxLeft : align == kRight ? boxRight - w : boxLeft + (boxRight - boxLeft - w) / 2;
    int first = 0, last = 0;
    font.InkColumns(text, first, last);
    if (first > last || (x + first >= roomLeft && x + last < roomRight)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text << "\" in " << font.f.name << " inks " << x + first << ".."
                                         << x + last << ", the room is " << roomLeft << ".." << roomRight - 1;
}

// Every club of the database by number, with its name.
class DemoClubs : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetDataRoot("");
        ResetGameState();
        g_world.LoadTeams(10000);
        g_countries.Load();
    }
    void TearDown() override { ResetGameState(); }
    static std::vector<std::pair<uint32_t, std::string>> Clubs() {
        std::vector<std::pair<uint32_t, std::string>> v;
        for (uint32_t id = 1; id <= kLastDatabaseTeam; ++id)
            if (CTeamHandle* h = g_world.handles[id] ? g_world.GetTeamHandle(id) : nullptr) v.emplace_back(id, h->GetName());
        return v;
    }
};

}  // namespace

TEST(DemoArt, ScreensWordsStandClearOfTheBackgroundsName) {
    // The game's small name in a background's corner is drawn light over a
    // dark ground: where a screen sets its own words or table over that
    // corner, no light pixel may stand under them.
    struct Case {
        const char* picture;
        const char* what;
        int left, top, right, bottom;
    } cases[] = {
        // START OF SEASON's divisions' page, from (44, 52) down to the bottom
        // (the frame's last line at y 475 is the background's own).
        {"recursos/FONDO1.bmp", "the START OF SEASON table", 44, 400, 490, 475},
        // The club grid of OFFERS and of the preseason friendlies, (8, 336)
        // 321 x 130, and its shadow three pixels to the lower right (above
        // y 430 the background's pitch lines are its own).
        {"recursos/FONDO0.bmp", "the club grid of OFFERS and the preseason", 8, 430, 332, 469},
        // The squad list, (8, 72)-(516, 469), with its shadow's darkest row
        // (its two fainter rows fall on the name's top), and the ground's
        // improvements, (10, 67)-(283, 467), with its whole shadow.
        {"recursos/FONDO0.bmp", "the squad list", 8, 430, 519, 470},
        {"recursos/FONDO2.bmp", "the ground's improvements", 10, 430, 286, 470},
    };
    for (const Case& c : cases) {
        Picture p;
        ASSERT_TRUE(ReadPicture(DataPath(c.picture), p)) << c.picture;
        double brightest = 0;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) brightest = std::max(brightest, p.Luma(x, y));
        EXPECT_LT(brightest, 125) << c.picture << " under " << c.what;
    }
}

TEST(DemoArt, StartMenuVersionStandsOnLightGround) {
    // The start menu's version label, (0, 460) 40 x 20, writes black in
    // Micro8: every pixel under it is light.
    Picture p;
    ASSERT_TRUE(ReadPicture(DataPath("recursos/GALDERN/SININFO/FONDO7.bmp"), p));
    double darkest = 255;
    for (int y = 460; y < 480; ++y)
        for (int x = 0; x < 40; ++x) darkest = std::min(darkest, p.Luma(x, y));
    EXPECT_GE(darkest, 160) << "under the start menu's version";
}

TEST(DemoArt, CalendarDigitsReadApart) {
    // The calendar's day buttons are set in Calend8: each digit's glyph
    // differs from every other in four pixels or more, and the "3" has its
    // middle bar, a run of two pixels or more on a row between its top and
    // its bottom (without it the "3" reads as a "2").
    const Font font("CALEND8");
    ExpectDigitsApart(font);
    int top = 0, bottom = 0, left = 0;
    font.InkBox('3', top, bottom, left);
    bool bar = false;
    for (int y = top + 2; y <= bottom - 2; ++y)
        for (int x = 0; x + 1 < font.f.advance['3']; ++x) bar = bar || (font.Ink('3', x, y) && font.Ink('3', x + 1, y));
    EXPECT_TRUE(bar) << "the 3 of Calend8 has no middle bar";
}

TEST(DemoArt, LeagueTableDigitsReadApart) {
    // The league tables set their figures in DerIdu10: each digit differs
    // from every other in four pixels or more, and the "8" closes both its
    // bowls on the left where the "3" is open: on two rows or more between
    // its top and its middle and two or more between its middle and its
    // bottom, its first inked column holds ink.
    const Font font("DERIDU10");
    ExpectDigitsApart(font);
    int top = 0, bottom = 0, left = 0;
    font.InkBox('8', top, bottom, left);
    ASSERT_LT(top, bottom);
    const int middle = (top + bottom) / 2;
    int upper = 0, lower = 0;
    for (int y = top + 1; y < middle; ++y) upper += font.Ink('8', left, y);
    for (int y = middle + 1; y < bottom; ++y) lower += font.Ink('8', left, y);
    EXPECT_GE(upper, 2) << "the 8's upper bowl is open on the left";
    EXPECT_GE(lower, 2) << "the 8's lower bowl is open on the left";
}

TEST_F(DemoClubs, NoTwoClubsWearOneCrest) {
    // The European groups, the calendar and the tables tell clubs apart by
    // their crests: in each of the three sizes no two clubs' pictures are alike.
    const std::vector<std::pair<uint32_t, std::string>> clubs = Clubs();
    ASSERT_GT(clubs.size(), 100u);
    for (const char* folder : {"MINIESC", "NANOESC", "RIDIESC"}) {
        std::map<std::vector<uint8_t>, uint32_t> seen;
        for (const auto& [id, name] : clubs) {
            char file[64];
            std::snprintf(file, sizeof file, "DBDAT/%s/eq96%04u.bmp", folder, id);
            Picture p;
            ASSERT_TRUE(ReadPicture(DataPath(file), p)) << file;
            const auto [at, fresh] = seen.emplace(p.pixels, id);
            EXPECT_TRUE(fresh) << folder << ": " << name << " (" << id << ") wears the crest of club " << at->second;
        }
    }
}

TEST(DemoArt, EuropeanGroupHeadsFitTheirCells) {
    // The European Cup group table sets its heads and figures in Calend12. A cell
    // ends where its rectangle ends; the text keeps two pixels from either
    // edge and the next cell's one-pixel parting: 16 pixels leave 11.
    const Font font("CALEND12");
    struct Cell {
        const char* text;
        int left, right;
    } heads[] = {{"PTS", 121, 143}, {"P", 143, 159}, {"W", 159, 175}, {"D", 175, 191},
                 {"L", 191, 207},   {"GF", 207, 223}, {"GA", 223, 239}, {"99", 143, 159}, {"99", 121, 143}};
    for (const Cell& c : heads) EXPECT_TRUE(Fits(font, c.text, c.left, c.right, kCentre, c.left + 2, c.right - 3));
}

TEST_F(DemoClubs, EuropeanGroupNamesFitBesideTheirFlagsAndCrests) {
    // The group table sets a club's name in Calend12 from x 21 and its
    // 16-pixel flag from x 102 (two pixels short of the name cell's end at
    // 120); the match boxes set the home name right-aligned to x 89 and the
    // away name left-aligned from x 131, with the 12-pixel crests centred on
    // the box's edges, over x -6..5 and 215..226. Any club may come to play
    // in the European Cup: every name keeps a blank column before the flag
    // and the crests.
    const Font font("CALEND12");
    const std::vector<std::pair<uint32_t, std::string>> clubs = Clubs();
    ASSERT_GT(clubs.size(), 100u);
    for (const auto& [id, name] : clubs) {
        EXPECT_TRUE(Fits(font, name, 21, 121, kLeft, 21, 101)) << "the group table, club " << id;
        EXPECT_TRUE(Fits(font, name, 2, 89, kRight, 7, 89)) << "a match box's home name, club " << id;
        EXPECT_TRUE(Fits(font, name, 131, 219, kLeft, 131, 214)) << "a match box's away name, club " << id;
    }
}
