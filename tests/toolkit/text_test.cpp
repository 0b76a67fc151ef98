#include <gtest/gtest.h>

#include <string>

#include "draw_fixture.h"
#include "toolkit/drawcontext.h"

namespace {

const CGfxColour kWhite(255, 255, 255);
constexpr uint8_t kBg = 9;

class Text : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        MakeCanvas(dc, 320, 240, kBg);
        dc.SelectFont("box8");
        dc.SetTextColour(kWhite);
        white = RgbToPaletteIndex(kWhite);
    }
    CDrawContext dc;
    uint8_t white = 0;
};

}  // namespace

TEST_F(Text, MeasuresLinesAndAdvances) {
    const CFontEntry* f = FindFont("BOX8");
    ASSERT_NE(f, nullptr);
    struct Case {
        const char* text;
        CGfxPoint size;
    };
    const Case cases[] = {
        {"AAA\nBB\rC", {15, 24}},  // three lines at height 8
        {"a\r\nb", {5, 24}},       // CR and LF each start a line
        {"W", {9, 8}},
        {"\x01\xC8", {0, 8}},      // outside 32-126: no space taken
        {"", {0, 8}},
    };
    for (const Case& c : cases) EXPECT_EQ(MeasureText(f, c.text), c.size) << c.text;
    EXPECT_EQ(MeasureText(nullptr, "A"), (CGfxPoint{0, 0}));
}

TEST_F(Text, PlainTextAlignsInItsRectangle) {
    struct Case {
        uint32_t flags;
        CGfxPoint at;  // where the text's corner lands
    };
    // "AB" is 10 x 8; its ink is 9 x 7 from the corner.
    const Case cases[] = {
        {0x20 | 0x100, {10, 10}}, {0x40 | 0x200, {40, 22}}, {0, {25, 16}}, {0x20, {10, 16}}, {0x200, {25, 22}},
    };
    for (const Case& c : cases) {
        dc.FillRect(CGfxRect(0, 0, 320, 240), kBg);
        dc.flags = c.flags;
        dc.DrawText("AB", 10, 10, 50, 30, 256);
        EXPECT_EQ(InkBox(dc, kBg), CGfxRect(c.at.x, c.at.y, c.at.x + 9, c.at.y + 7)) << c.flags;
        EXPECT_EQ(CountIndex(dc, white, CGfxRect(0, 0, 320, 240)), 2 * 4 * 7);
    }
}

TEST_F(Text, PlainTextStopsAtItsRectangleStyledOnlyAtTheClip) {
    dc.flags = 0x20 | 0x100;
    dc.DrawTextPlain("WWWW", 10, 10, 20, 18, 256);
    EXPECT_EQ(InkBox(dc, kBg), CGfxRect(10, 10, 20, 17));
    dc.FillRect(CGfxRect(0, 0, 320, 240), kBg);
    dc.DrawTextStyled("WWWW", 10, 10, 20, 18, 256, false);
    EXPECT_EQ(InkBox(dc, kBg), CGfxRect(10, 10, 10 + 35, 17));
    // Entirely outside the clip: nothing at all, either way.
    dc.FillRect(CGfxRect(0, 0, 320, 240), kBg);
    dc.ClipTo(CGfxRect(0, 0, 100, 100));
    dc.DrawTextPlain("AB", 150, 150, 200, 200, 256);
    dc.DrawTextStyled("AB", 150, 150, 200, 200, 128, true);
    dc.DrawTextPlain("AB", 150, 150, 200, 200, 128);
    EXPECT_EQ(InkBox(dc, kBg), CGfxRect::Empty());
}

TEST_F(Text, TranslucentShadowedAndSmoothedText) {
    dc.flags = 0x20 | 0x100;
    // Level 128 goes through the mask and mixes with what is below.
    dc.DrawTextPlain("A", 10, 10, 100, 100, 128);
    const uint8_t half = dc.Row(12)[12];
    EXPECT_NE(half, white);
    EXPECT_NE(half, kBg);
    // A shadow step darkens the lower right of the glyph.
    dc.FillRect(CGfxRect(0, 0, 320, 240), kBg);
    dc.style[1] = 32;
    dc.style[3] = 128;
    dc.DrawTextPlain("A", 10, 10, 100, 100, 256);
    EXPECT_EQ(dc.Row(12)[12], white);
    const CPaletteEntry& below = g_palette.entries[dc.Row(18)[15]];
    const CPaletteEntry& bg = g_palette.entries[kBg];
    EXPECT_LT(below.red + below.green + below.blue, bg.red + bg.green + bg.blue);
    EXPECT_EQ(dc.Row(8)[8], kBg);  // nothing above and left
    // Styled text in a font with real letters: smoothing gives more than two shades.
    dc.FillRect(CGfxRect(0, 0, 320, 240), kBg);
    dc.style[1] = 0;
    dc.SelectFont("DerIdu10");
    dc.flags = 0x08;
    dc.DrawText("Galdern", 0, 0, 320, 240, 256);
    int shades[256] = {};
    int kinds = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) kinds += shades[dc.Row(y)[x]]++ == 0;
    EXPECT_GT(kinds, 3);
}

TEST_F(Text, OrientationsTurnTheTextAndItsAlignment) {
    dc.SelectFont("BOX8");
    const CGfxRect rect(100, 100, 300, 200);
    // Right alignment under orientation 4 (mirrored) takes the left edge.
    dc.flags = 0x40 | 0x100;
    dc.style[4] = 4;
    dc.DrawText("AB", rect, 256);
    CGfxRect ink = InkBox(dc, kBg);
    EXPECT_GE(ink.left, rect.left);
    EXPECT_LE(ink.left, rect.left + 2);
    EXPECT_EQ(ink.Height(), 7);
    // A quarter turn stands the text up: 7 wide, 9 high.
    dc.FillRect(CGfxRect(0, 0, 320, 240), kBg);
    dc.style[4] = 1;
    dc.flags = 0;
    dc.DrawText("AB", rect, 256);
    ink = InkBox(dc, kBg);
    EXPECT_EQ(ink.Width(), 7);
    EXPECT_EQ(ink.Height(), 9);
    // A half turn puts the second letter first: the gap column moves left.
    dc.FillRect(CGfxRect(0, 0, 320, 240), kBg);
    dc.style[4] = 2;
    dc.DrawText("AW", rect, 256);
    ink = InkBox(dc, kBg);
    EXPECT_EQ(ink.Width(), 13);
    EXPECT_EQ(dc.Row(ink.top + 1)[ink.left + 8], kBg);  // the gap after W (8 of its 9 columns inked)
    EXPECT_EQ(dc.Row(ink.top + 1)[ink.left + 9], white);
}

TEST_F(Text, GlyphsClipAtTheSurfaceEdges) {
    dc.flags = 0x20 | 0x100;
    const std::string longLine(200, 'W');
    dc.DrawTextPlain(longLine.c_str(), -1000, -3, 400, 300, 256);  // mostly off to the left
    dc.DrawTextPlain("WWWW", 300, 236, 400, 300, 256);
    dc.DrawTextStyled("WWWW", 300, 236, 400, 300, 256, true);
    const CGfxRect ink = InkBox(dc, kBg);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.right, 320);
    EXPECT_EQ(ink.bottom, 240);
}

TEST_F(Text, OffscreenContextsTakeTheSourcesCoordinates) {
    dc.FillRect(CGfxRect(40, 40, 60, 50), 77);
    dc.style[2] = 5;
    CDrawContext off;
    ASSERT_TRUE(off.CreateOffscreen(dc, CGfxRect(40, 40, 60, 50), true));
    EXPECT_EQ(off.Size(), (CGfxPoint{20, 10}));
    EXPECT_EQ(off.Row(0)[0], 77);
    EXPECT_EQ(off.style[2], 5);
    EXPECT_EQ(off.font, dc.font);
    off.FillRect(CGfxRect(45, 45, 46, 46), 3);  // the source's coordinates
    EXPECT_EQ(off.Row(5)[5], 3);
    // Unknown font names give the first font in name order.
    off.SelectFont("NOSUCHFONT");
    EXPECT_STREQ(off.font->name, "BOX8");
}

TEST_F(Text, PainterCopiesTheStyleBytesAndSkipsWindowsWithoutOwner) {
    struct Recorder : CControlWnd {
        uint8_t seen[5] = {};
        void Draw(CDrawContext& d) override { std::memcpy(seen, d.style, 5); }
    };
    CScreenWnd s;
    OpenScreen(s);
    Recorder r;
    r.Create(&s, CGfxRect(0, 0, 20, 20), "", 0, 2, CGfxColour(), CGfxColour());
    const uint8_t params[4] = {1, 2, 3, 4};
    std::memcpy(r.effectParams, params, 4);
    r.textLayoutFlags = 1;
    r.Redraw(false);
    Pump(2);
    EXPECT_EQ(std::vector<uint8_t>(r.seen, r.seen + 5), (std::vector<uint8_t>{1, 2, 3, 4, 1}));
    Recorder orphan;
    CWndPainter p;
    EXPECT_FALSE(p.Begin(&orphan));
}
