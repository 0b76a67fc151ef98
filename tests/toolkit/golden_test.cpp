// Pictures of text and buttons in every style, compared byte for byte with
// the palette-index PNGs in tests/toolkit/golden/ (see golden.h for the
// command that writes them again).
#include <gtest/gtest.h>

#include <string>

#include "draw_fixture.h"
#include "golden.h"
#include "toolkit/drawcontext.h"

namespace {

// A small picture for the image buttons: a ring in two colours on index 0.
void MakeIcon(CSurface& s) {
    // The picture comes back through the reference because gtest's ASSERT macros can only stand in
    // a function that returns void.
    ASSERT_TRUE(s.Create(12, 12, kFormat8));
    const uint8_t gold = RgbToPaletteIndex(CGfxColour(255, 200, 0)), red = RgbToPaletteIndex(CGfxColour(200, 0, 0));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Distance from the icon's centre at 5.5, doubled and squared so that it stays in
            // whole numbers. Pixel (5, 5) gives 1 + 1 = 2 and is red, (1, 5) gives 81 + 1 = 82 and
            // is gold. The outermost rows and columns give at least 121 + 1 = 122, so the border
            // keeps index 0.
            const int d = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
            s.Row(y)[x] = d < 40 ? red : d < 121 ? gold : 0;
        }
}

using Golden = DrawTest;

}  // namespace

TEST_F(Golden, TextInEveryStyle) {
    CDrawContext dc;
    ASSERT_TRUE(dc.Create(320, 240, kFormat8));
    dc.FillGradientRect(CGfxRect(0, 0, 320, 240), CGfxColour(20, 30, 90), CGfxColour(90, 140, 200), 256);
    dc.SetTextColour(CGfxColour(255, 255, 255));
    // One drawn text with every setting that the loop below changes, so no row inherits a setting
    // from the row before it.
    struct Line {
        const char* font;
        uint32_t flags;
        uint8_t shadowStep, shadowLength, orientation;
        unsigned level;
        CGfxRect rect;
        const char* text;
    };
    // The captions say what each row shows. The two MICRO8 rows at y 50 share one rectangle on
    // purpose of their opposite corners. In the second row the literal is split after \xA3, since
    // a hex escape would otherwise take in the digits of 500 too. Only even orientations stand
    // here; the odd ones need tall rectangles and follow after the loop.
    const Line lines[] = {
        {"DERIDU10", 0x20, 0, 0, 0, 256, {4, 2, 156, 16}, "Left Galdern"},
        {"DERIDU10", 0, 0, 0, 0, 256, {4, 18, 156, 32}, "Centred \xA3" "500"},
        {"DERIDU10", 0x40, 0, 0, 0, 256, {4, 34, 156, 48}, "Right \xE9\xE8"},
        {"MICRO8", 0x20 | 0x100, 0, 0, 0, 256, {4, 50, 156, 70}, "Top left"},
        {"MICRO8", 0x40 | 0x200, 0, 0, 0, 256, {4, 50, 156, 70}, "Bottom right"},
        {"DERIDU10", 0x20, 0, 0, 0, 128, {4, 72, 156, 86}, "Half level"},
        {"DERIDU10", 0x28, 0, 0, 0, 256, {4, 88, 156, 102}, "Styled, smoothed"},
        {"DERIDU10", 0x28, 32, 255, 0, 256, {4, 104, 156, 124}, "Shadow 32/255"},
        {"DERIDU10", 0x20, 16, 64, 0, 256, {4, 126, 156, 142}, "Plain shadow"},
        {"MICRO8", 0x28, 0, 0, 0, 256, {4, 144, 156, 178}, "Two lines\r\nof Micro8"},
        {"DERIDU10", 0x20 | 0x100, 0, 0, 4, 256, {4, 180, 156, 194}, "Mirrored"},
        {"DERIDU10", 0x40 | 0x100, 0, 0, 2, 256, {4, 196, 156, 210}, "Half turn"},
        {"DERIDU10", 0x200, 0, 0, 6, 256, {4, 212, 156, 236}, "Turn + mirror"},
    };
    for (const Line& l : lines) {
        dc.SelectFont(l.font);
        // These fields stay set in the context until they are written again, so they must be in
        // place before DrawText.
        dc.flags = l.flags;
        dc.style[1] = l.shadowStep;
        dc.style[3] = l.shadowLength;
        dc.style[4] = l.orientation;
        dc.DrawText(l.text, l.rect, l.level);
    }
    // The turned orientations, each in a column.
    dc.SelectFont("DERIDU10");
    // The context still holds the settings of the table's last row. The length in style[3] is
    // already 0 from there.
    dc.style[1] = 0;
    for (int o : {1, 3, 5, 7}) {
        // Halving the odd numbers gives columns 0 to 3, at x 170, 206, 242 and 278. Each is 30
        // wide with a gap of 6, and the last ends at 308, inside the 320 pixels.
        const int x = 170 + (o / 2) * 36;
        dc.FillRectColour(CGfxRect(x, 4, x + 30, 236), CGfxColour(0, 0, 0), 64);
        dc.style[4] = uint8_t(o);
        dc.flags = 0x28 | 0x100;
        dc.DrawText("Turned text", x, 4, x + 30, 236, 256);
    }
    CompareWithGolden(dc, "text_styles");
}

// Builds real windows on a screen, puts them into fixed states without any input, lets them draw,
// and compares the part of the canvas that they cover. A new control has to lie inside the 320 x
// 240 of the back window to be in the picture.
TEST_F(Golden, ButtonsInEveryStyle) {
    CScreenWnd screen;
    OpenScreen(screen);
    CControlWnd back;
    ASSERT_TRUE(back.Create(&screen, CGfxRect(0, 0, 320, 240), "", 0, 1, CGfxColour(), CGfxColour(60, 90, 60)));
    back.SetFont("DERIDU10");
    // Declared before the buttons and the panel that are given its address, so it is destroyed
    // after them.
    CSurface icon;
    MakeIcon(icon);
    const CGfxColour text(255, 255, 255), face(70, 100, 170);
    struct Look {
        const char* caption;
        uint32_t style;
        uint32_t state;
        bool icon;
    };
    // The style goes into Create, while the state is written into the button afterwards. That is
    // how pressed and hover looks are drawn with no pointer involved.
    const Look looks[] = {
        {"Plain", 0, 0, false},
        {"Bevel", kStyleBevel, 0, false},
        {"Pressed", kStyleBevel, kStatePressed, false},
        {"Checked", kStyleBevel | kStyleToggle, kStateChecked, false},
        {"Hover", kStyleHoverColours, kStateHover, false},
        {"Frame", kStyleHoverFrame | kStyleBevel, kStateHover, false},
        {"Left", kStyleImageLeft | kStyleBevel, 0, true},
        {"Right", kStyleImageRight | kStyleBevel, kStatePressed, true},
        {"", 0, 0, true},
        {"Disabled", kStyleBevel | kStyleDisabled, 0, false},
        {"Clear off", kStyleTransparent | kStyleDisabled, 0, false},
        {"Styled", kStyleBevel | kStyleStyledText, 0, false},
    };
    // Held by pointer so that each button stays at the address where it was created when the
    // vector grows.
    std::vector<std::unique_ptr<CButtonWnd>> buttons;
    for (size_t i = 0; i < std::size(looks); ++i) {
        const Look& s = looks[i];
        auto b = std::make_unique<CButtonWnd>();
        // Three columns 104 apart and four rows 30 apart. The last entry, 11, lands at (212, 94)
        // and ends at y 120, above the radio row at 130.
        const int x = 4 + int(i % 3) * 104, y = 4 + int(i / 3) * 30;
        ASSERT_TRUE(b->Create(&back, CGfxRect(x, y, x + 100, y + 26), s.caption, s.style, int(10 + i), text, face));
        if (s.icon) b->SetStateImage(&icon, 0, 0x10, 50, -1);
        // Written after Create and SetStateImage, so that neither can change it again.
        b->state = s.state;
        buttons.push_back(std::move(b));
    }
    // A radio group with its second member checked.
    CButtonWnd radio[3];
    // Buttons of 30 pixels at x 4, 38 and 72 with ids 40 to 42. The first one alone also carries
    // kStyleToggle.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(radio[i].Create(&back, CGfxRect(4 + 34 * i, 130, 34 + 34 * i, 150), "R",
                                    kStyleRadio | kStyleBevel | (i == 0 ? kStyleToggle : 0u), 40 + i, text, face));
    radio[1].SetChecked(true);
    CTextWnd label;
    ASSERT_TRUE(label.Create(&back, CGfxRect(110, 130, 210, 150), "A label", kStyleAlignLeft | kStyleOutline, 50, text,
                             CGfxColour(0, 0, 0)));
    CValueWnd ramp;
    ASSERT_TRUE(ramp.Create(&back, CGfxRect(214, 130, 316, 150), CGfxColour(200, 0, 0), CGfxColour(255, 255, 0),
                            CGfxColour(0, 0, 0), 0, false));
    CControlWnd panel;
    ASSERT_TRUE(panel.Create(&back, CGfxRect(4, 154, 316, 236), "Framed panel", kStyleFramed, 60, text, CGfxColour(200, 200, 210)));
    panel.SetStateImage(&icon, 0, 0x10, 50, -1);
    // Every window and state must be set up before this point, because the canvas is copied right
    // after it.
    Pump(2);
    CSurface shot;
    ASSERT_TRUE(shot.Create(320, 240, kFormat8));
    // Copies the top left corner of the canvas, exactly the area of the back window, so the rest
    // of the screen has no part in the comparison.
    shot.Blit(CGfxRect(0, 0, 320, 240), *wnd->canvas, 0, 0);
    CompareWithGolden(shot, "buttons");
}
