// The game's buttons: creation (face, hover colour, fonts), the lit face of
// pressed XOR checked, the disabled look, tiny faces, the icon buttons, and
// the drop-shadow strips; the cross clear of the captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "toolkit/widgets.h"
#include "widget_fixture.h"

namespace {

class Widgets : public BoxFontTest {
protected:
    void SetUp() override {
        BoxFontTest::SetUp();
        OpenScreen(screen);
    }
    CScreenWnd screen;
};

int RedAt(const CSurface& s, int x, int y) { return g_palette.entries[s.Row(y)[x]].red; }

}  // namespace

TEST_F(Widgets, TextButtonsAreCreatedAroundTheirFace) {
    CControlWnd white, blue;
    white.Create(&screen, CGfxRect(0, 0, 300, 100), "", 0, 1, CGfxColour(), CGfxColour(255, 255, 255));
    blue.Create(&screen, CGfxRect(0, 100, 300, 200), "", 0, 2, CGfxColour(), CGfxColour(0, 0, 160));
    CTextButtonWnd onWhite, onBlue, wide;
    ASSERT_TRUE(onWhite.Create(&white, CGfxRect::FromSize(10, 10, 74, 25), "OK", 0, 900, CGfxColour(), CGfxColour()));
    ASSERT_TRUE(onBlue.Create(&blue, CGfxRect::FromSize(10, 10, 74, 25), "OK", kStyleStyledText, 901, CGfxColour(),
                              CGfxColour()));
    EXPECT_EQ(onWhite.windowRect, CGfxRect(7, 7, 87, 38));
    EXPECT_EQ(onWhite.hitRect, CGfxRect(3, 3, 77, 28));
    EXPECT_EQ(onWhite.style, 0x200800u);
    EXPECT_EQ(onBlue.style, 0x200808u);
    // A red frame on white, a white one elsewhere.
    EXPECT_EQ(onWhite.hoverFaceColour, CGfxColour(255, 0, 0));
    EXPECT_EQ(onBlue.hoverFaceColour, CGfxColour(255, 255, 255));
    EXPECT_STREQ(onWhite.fontName, "DerIdu10");
    // A caption wider than the face less 6 takes the small font, uncut.
    ASSERT_TRUE(wide.Create(&white, CGfxRect::FromSize(10, 50, 56, 25), "ABCDEFGHIJK", 0, 902, CGfxColour(), CGfxColour()));
    EXPECT_STREQ(wide.fontName, "DerIdu8");
    EXPECT_STREQ(wide.Caption(), "ABCDEFGHIJK");
}

TEST_F(Widgets, TheFaceIsLitWhenPressedXorChecked) {
    CTextButtonWnd red;
    CGradientButtonWnd green;
    CBlueTextButtonWnd blue;
    struct Case {
        CTextButtonWnd* button;
        int channel;
    };
    int id = 10;
    for (const Case c : {Case{&red, 0}, Case{&green, 1}, Case{&blue, 2}}) {
        ASSERT_TRUE(c.button->Create(&screen, CGfxRect::FromSize(20, 20, 60, 26), "", 0, id++, CGfxColour(255, 255, 0),
                                     CGfxColour(255, 255, 255)));
        struct State {
            uint32_t bits;
            bool lit;
        };
        for (const State s : {State{0, false}, State{kStatePressed, true}, State{kStateChecked, true},
                              State{kStatePressed | kStateChecked, false}}) {
            c.button->state = s.bits;
            CDrawContext dc;
            PaintAlone(*c.button, dc);
            // The middle of the face: the bright end of the ramp, else black.
            const CPaletteEntry& e = g_palette.entries[dc.Row(10)[3 + 3 + 24]];
            const int v[3] = {e.red, e.green, e.blue};
            if (s.lit) {
                EXPECT_GT(v[c.channel], 120) << c.channel << " state " << s.bits;
                EXPECT_LT(v[(c.channel + 1) % 3], 60) << c.channel;
            } else {
                EXPECT_EQ(v[0] + v[1] + v[2], 0) << c.channel << " state " << s.bits;
            }
        }
    }
}

TEST_F(Widgets, ShadowsHoverFramesAndTheDisabledLook) {
    CTextButtonWnd b;
    ASSERT_TRUE(b.Create(&screen, CGfxRect::FromSize(20, 20, 60, 26), "", 0, 5, CGfxColour(), CGfxColour(255, 255, 255)));
    const uint8_t white = RgbToPaletteIndex(CGfxColour(255, 255, 255));
    CDrawContext dc;
    PaintAlone(b, dc, white);
    const int w = b.Width(), h = b.Height();
    // The shadow: dark outlines to the right and below the face only.
    EXPECT_NE(dc.Row(h / 2)[w - 2], white);
    EXPECT_NE(dc.Row(h - 2)[w / 2], white);
    EXPECT_EQ(dc.Row(h / 2)[1], white);
    EXPECT_EQ(dc.Row(1)[w / 2], white);
    // Hover: a 2-pixel frame in the hover colour around the control less 1.
    b.state = kStateHover;
    PaintAlone(b, dc, white);
    EXPECT_EQ(dc.Row(h / 2)[1], RgbToPaletteIndex(b.hoverFaceColour));
    EXPECT_EQ(dc.Row(h / 2)[2], RgbToPaletteIndex(b.hoverFaceColour));
    // Disabled: no shadow outlines, the face blended at half strength over
    // what lies beneath (a white canvas here).
    b.state = 0;
    b.Enable(false, false);
    PaintAlone(b, dc, white);
    const CPaletteEntry& face = g_palette.entries[dc.Row(h / 2)[w / 2]];
    EXPECT_GT(face.red, 90);
    EXPECT_LT(face.red, 170);
    EXPECT_EQ(dc.Row(h / 2)[w - 2], white);
}

TEST_F(Widgets, TinyFacesDrawWithoutTheirRamps) {
    // Face widths 6 to 10 give n = 0 to 2; heights 8 to 10 give q = 1 to 2.
    int id = 20;
    for (int fw = 1; fw <= 12; ++fw)
        for (int fh = 1; fh <= 12; ++fh) {
            CTextButtonWnd b;
            ASSERT_TRUE(b.Create(&screen, CGfxRect::FromSize(10, 10, fw, fh), "", 0, id++, CGfxColour(255, 255, 0),
                                 CGfxColour(255, 255, 255)));
            b.state = kStatePressed;
            CDrawContext dc;
            PaintAlone(b, dc);
            const int n = (fw - 6) / 2;
            if (fw >= 6 && fh >= 7 && n <= 1) {
                // No vertical ramp: the face's columns stay black (the
                // horizontal ramp is drawn at level 100 only).
                EXPECT_LT(RedAt(dc, 3 + 3, 3 + 3), 200) << fw << "x" << fh;
            }
        }
    CTextButtonWnd ok;
    ASSERT_TRUE(ok.Create(&screen, CGfxRect::FromSize(10, 10, 30, 20), "", 0, 300, CGfxColour(), CGfxColour()));
    ok.state = kStatePressed;
    CDrawContext dc;
    PaintAlone(ok, dc);
    EXPECT_GT(RedAt(dc, 3 + 3 + 12, 3 + 3 + 5), 200) << "n = 12: the ramp peaks in the middle";
}

TEST_F(Widgets, IconButtonsPutTheCaptionAfterTheIcon) {
    CSurface icon;
    ASSERT_TRUE(icon.Create(12, 10, kFormat8));
    icon.FillRect(CGfxRect(0, 0, 12, 10), RgbToPaletteIndex(CGfxColour(255, 0, 0)));
    struct Case {
        bool withIcon;
        int captionLeft;
    };
    int id = 40;
    for (const Case c : {Case{false, 3 + 3}, Case{true, 3 + 8 + 12}}) {
        CIconButtonWnd b;
        ASSERT_TRUE(b.Create(&screen, CGfxRect::FromSize(10, 10, 104, 27), "AB", kStyleAlignLeft, id++,
                             CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)));
        if (c.withIcon) b.SetStateImage(&icon, 0, 0x10, 50, 0);
        CDrawContext dc;
        PaintAlone(b, dc);
        // The caption's first white column.
        const uint8_t white = RgbToPaletteIndex(CGfxColour(255, 255, 255));
        int first = -1;
        for (int x = 0; x < b.Width() && first < 0; ++x)
            for (int y = 8; y < 24; ++y)
                if (dc.Row(y)[x] == white) {
                    first = x;
                    break;
                }
        EXPECT_EQ(first, c.captionLeft) << c.withIcon;
        if (c.withIcon) {
            EXPECT_EQ(dc.Row(3 + 13)[3 + 8], RgbToPaletteIndex(CGfxColour(255, 0, 0)));
        }
    }
    // Pressed, the whole button moves 3 pixels right and down.
    CIconButtonWnd p;
    ASSERT_TRUE(p.Create(&screen, CGfxRect::FromSize(10, 100, 104, 27), "AB", kStyleAlignLeft, 60, CGfxColour(255, 255, 255),
                         CGfxColour(0, 0, 0)));
    CDrawContext dc;
    PaintAlone(p, dc);
    EXPECT_NE(dc.Row(5)[50], 0) << "the face's grey outline";
    p.state = kStatePressed;
    PaintAlone(p, dc);
    EXPECT_EQ(dc.Row(5)[50], 0) << "the face now starts at row 6";
    EXPECT_NE(dc.Row(8)[50], 0);
}

TEST_F(Widgets, CaptionsStandOnGroundClearOfTheCross) {
    // The cross's two lines stop short of the caption: no pixel of the
    // marks' greys lies within a pixel of the caption's ink, while the lines
    // still run from the face's edges. The OK buttons of the TV-rights
    // notice (74 x 25, written in red) and of the career and club data
    // pop-ups (68 x 25, in white), a lit face and an icon button.
    struct Case {
        const char* caption;
        int w, h;
        uint32_t state;
        bool icon;
        CGfxColour text, face;
    } cases[] = {
        {"OK", 74, 25, 0, false, CGfxColour(255, 223, 0), CGfxColour(255, 0, 0)},
        {"OK", 68, 25, 0, false, CGfxColour(255, 255, 0), CGfxColour(255, 255, 255)},
        {"CONTINUE", 112, 25, kStateChecked, false, CGfxColour(255, 255, 0), CGfxColour(160, 160, 200)},
        {"RETURN", 104, 27, 0, true, CGfxColour(255, 255, 0), CGfxColour(160, 160, 200)},
    };
    const uint8_t line = RgbToPaletteIndex(CGfxColour(80, 80, 80)), mark = RgbToPaletteIndex(CGfxColour(128, 128, 128));
    int id = 70;
    for (const Case& c : cases) {
        CTextButtonWnd text;
        CIconButtonWnd icon;
        CGameButtonBase& b = c.icon ? static_cast<CGameButtonBase&>(icon) : text;
        ASSERT_TRUE(b.Create(&screen, CGfxRect::FromSize(10, 10, c.w, c.h), c.caption, 0, id++, c.text, c.face));
        b.state = c.state;
        CDrawContext dc;
        PaintAlone(b, dc);
        const bool lit = (c.state & kStateChecked) != 0;
        const uint8_t ink = RgbToPaletteIndex(c.icon || lit ? c.text : c.face);
        CGfxRect box(b.Width(), b.Height(), 0, 0);
        for (int y = 6; y < b.Height() - 6; ++y)
            for (int x = 6; x < b.Width() - 6; ++x)
                if (dc.Row(y)[x] == ink)
                    box = CGfxRect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                   std::max(box.bottom, y + 1));
        ASSERT_TRUE(box.IsValid()) << c.caption << ": the caption shows";
        int crossed = 0;
        for (int y = box.top - 1; y < box.bottom + 1; ++y)
            for (int x = box.left - 1; x < box.right + 1; ++x) crossed += dc.Row(y)[x] == line || dc.Row(y)[x] == mark;
        EXPECT_EQ(crossed, 0) << c.caption << " " << c.w << " x " << c.h;
        // The face is (3, 3)-(w - 3, h - 3): its horizontal line at its middle
        // still starts five pixels in.
        const int T = 3, H = b.Height() - 6;
        EXPECT_EQ(dc.Row(T + 3 + (H - 15) / 2 + 4)[3 + 5], line) << c.caption;
    }
}

TEST_F(Widgets, ReturnAndContinueLoadTheirIcons) {
    CReturnButtonWnd back;
    CContinueButtonWnd next;
    ASSERT_TRUE(back.Create(&screen, CGfxRect::FromSize(522, 435, 104, 27), "RETURN", 0, 900, CGfxColour(), CGfxColour()));
    ASSERT_TRUE(next.Create(&screen, CGfxRect::FromSize(400, 435, 104, 27), "CONTINUE", 0, 918, CGfxColour(), CGfxColour()));
    EXPECT_STREQ(back.imageRows[0].data[0].name, "recursos\\iconos\\volver00.bmp");
    EXPECT_STREQ(next.imageRows[0].data[0].name, "recursos\\iconos\\seguir00.bmp");
    EXPECT_EQ(back.imageRows[1].count, 0) << "the animation is not in this test's data";
}

TEST_F(Widgets, DropShadowStripsFadeAndAreCutAtFortyFiveDegrees) {
    CDropShadowWnd below;
    ASSERT_TRUE(below.Create(&screen, CGfxRect(8, 95, 28, 99), 128, 5));
    ASSERT_TRUE(below.side.Create(&screen, CGfxRect(23, 68, 27, 99), 128, 5));
    const uint8_t white = RgbToPaletteIndex(CGfxColour(255, 255, 255));
    CDrawContext dc;
    MakeCanvas(dc, 20, 4, white);
    dc.area = below.GetLocalRect();
    below.Draw(dc);
    // Row i: from x i, w - N long, at level S (h - i) / h.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dc.Row(i)[i], Blended(white, CGfxColour(0, 0, 0), unsigned(128 * (4 - i) / 4), i, i)) << i;
        if (i > 0) {
            EXPECT_EQ(dc.Row(i)[i - 1], white) << i;
        }
        EXPECT_EQ(dc.Row(i)[i + 15], white) << i;
    }
    MakeCanvas(dc, 4, 31, white);
    dc.area = below.side.GetLocalRect();
    below.side.Draw(dc);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dc.Row(i + 1)[i], Blended(white, CGfxColour(0, 0, 0), unsigned((4 - i) * 128 / 4), i, i + 1)) << i;
        EXPECT_EQ(dc.Row(i)[i], white) << i;
    }
    // Nothing drawn when a strip has no height (or width).
    CDropShadowWnd flat;
    ASSERT_TRUE(flat.Create(&screen, CGfxRect(0, 0, 10, 0), 128, 5));
    MakeCanvas(dc, 10, 1, white);
    flat.Draw(dc);
    EXPECT_EQ(dc.Row(0)[0], white);
}
