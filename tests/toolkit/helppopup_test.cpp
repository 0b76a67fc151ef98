// The help pop-up: its layout, fonts and arrows, scrolling with the held
// arrow, OK, an unreadable page, and a golden picture of a help page.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/helppopup.h"
#include "toolkit/routing.h"
#include "widget_fixture.h"

namespace {

// A page long enough to scroll, with every kind of line.
std::string TestPage() {
    // The picture named here has to be among the files that SetUp copies.
    std::string s =
        "<HTML><TITLE>Help</TITLE><H1>The manager menu</H1>"
        "<P>From here every screen of your <B>club</B> is one click away: the squad, tactics, transfers, "
        "staff, finances &amp; the ground.</P><IMG SRC=\"KALDEXA\\DIBUJOS\\copa.bmp\">"
        "<H2>Continue</H2><P>Plays the days up to the next match.</P><HR>"
        "<H6>Small print</H6><TAB>Wages are paid every week; the directors watch the bank balance.";
    // These lines make the text taller than the view. Without them the scroll bar would have
    // nothing to scroll, and the tests of its enabled state and of the held arrow would fail.
    for (int i = 1; i <= 30; ++i) s += "<BR>Line " + std::to_string(i) + " of the page.";
    return s;
}

// Puts the pictures and the page into the temporary data folder, then opens a screen with a colour
// ramp behind the pop-up. Each test creates its own pop-up, after the files are in place.
class HelpPopups : public LetterFontTest {
protected:
    void SetUp() override {
        LetterFontTest::SetUp();
        for (const char* f : {"RECURSOS\\iconos\\arrowupoff.bmp", "RECURSOS\\iconos\\arrowupon.bmp",
                              "RECURSOS\\iconos\\arrowdownoff.bmp", "RECURSOS\\iconos\\arrowdownon.bmp",
                              "KALDEXA\\DIBUJOS\\copa.bmp"})
            CopyDemoFile(folders, f);
        const std::string page = TestPage();
        TempFolders::Put(folders.data + "/KALDEXA/TEST.HTM", page.data(), page.size());
        OpenScreen(screen);
        // Covers the whole 640 x 480 screen, so the pop-up opens over a drawn background.
        behind.Create(&screen, CGfxRect(0, 0, 640, 480), CGfxColour(20, 40, 90), CGfxColour(60, 100, 160),
                      CGfxColour(0, 0, 0), 0, false);
        Pump(2);
    }
    // Declared before its child window, so it is destroyed after it.
    CScreenWnd screen;
    CValueWnd behind;
};

}  // namespace

TEST_F(HelpPopups, LayoutFontsAndArrows) {
    CMiniHelpWnd help;
    ASSERT_TRUE(help.Create(&screen, "HELP", "KALDEXA\\TEST.HTM"));
    // 540 x 420 in the middle of 640 x 480: (640 - 540) / 2 = 50 and (480 - 420) / 2 = 30.
    EXPECT_EQ(help.windowRect, CGfxRect(50, 30, 590, 450));
    EXPECT_EQ(help.style, 0x140Au);
    EXPECT_STREQ(help.fontName, "DerIdu14");
    // Counted from the pop-up's corner, not the screen's: a left edge of 39 on the screen would
    // lie outside the pop-up, which begins at 50.
    EXPECT_EQ(help.page.windowRect, CGfxRect(39, 11, 529, 381));
    EXPECT_EQ(help.okButton.windowRect, CGfxRect(397, 386, 477, 417));
    EXPECT_EQ(help.okButton.controlId, 900);
    const CTextViewWnd& v = help.page.view;
    EXPECT_STREQ(v.bodyFonts[0], "Micro8");
    EXPECT_STREQ(v.bodyFonts[1], "Micro8B");
    EXPECT_STREQ(v.bodyFonts[2], "Micro8");
    // The first index is the heading level less one, so 0 is H1 and 4 is H5.
    EXPECT_STREQ(v.headingFonts[0][0], "Deridu18");
    EXPECT_STREQ(v.headingFonts[4][1], "Deridu8");
    EXPECT_EQ(v.headingFonts[5][0], nullptr) << "H6 falls back on Calend8";
    EXPECT_GT(v.GetDocumentHeight(), v.VisibleHeight());
    EXPECT_TRUE(v.scrollBar.IsEnabled());
    // The arrows' pictures: off in row 0, on (pressed) in row 3.
    const CScrollBarWnd& bar = v.scrollBar;
    EXPECT_STREQ(bar.parts[0].imageRows[0].data[0].name, "RECURSOS\\iconos\\arrowupoff.bmp");
    EXPECT_STREQ(bar.parts[0].imageRows[3].data[0].name, "RECURSOS\\iconos\\arrowupon.bmp");
    EXPECT_STREQ(bar.parts[1].imageRows[0].data[0].name, "RECURSOS\\iconos\\arrowdownoff.bmp");
    EXPECT_STREQ(bar.parts[1].imageRows[3].data[0].name, "RECURSOS\\iconos\\arrowdownon.bmp");
    // The lower half's ramp: dark blue at the top, black at the bottom.
    const CPaletteEntry& top = g_palette.entries[help.background.Row(0)[270]];
    const CPaletteEntry& bottom = g_palette.entries[help.background.Row(209)[270]];
    EXPECT_GT(top.blue, 90);
    EXPECT_LT(bottom.blue, 30);
}

// RunModal blocks, so the ticker's callback plays the user from inside the loop: it presses the
// arrow, holds it, lets go and finally clicks OK. It also notes the scroll offset at every call,
// and the checks read those notes once the loop has ended.
TEST_F(HelpPopups, TheHeldArrowScrollsAndOkCloses) {
    CMiniHelpWnd help;
    ASSERT_TRUE(help.Create(&screen, "HELP", "KALDEXA\\TEST.HTM"));
    CTextViewWnd& v = help.page.view;
    // Pointer events need screen positions, hence GetScreenRect and not windowRect.
    const CGfxRect arrow = v.scrollBar.Part(CScrollBarWnd::kForwardArrow).GetScreenRect();
    const CGfxRect ok = help.okButton.GetScreenRect();
    std::vector<int> offsets;
    Ticker ticker;
    ticker.Start(&help, [&](int cycle) {
        // Noted before this cycle's events are pushed, so a press can show in a later entry at the
        // earliest.
        offsets.push_back(v.offset);
        if (cycle == 2) {
            display->MovePointer(arrow.left + 7, arrow.top + 7);
            plat::Event down;
            // Only the press is pushed. The button counts as held until the release 80 cycles
            // later.
            down.type = plat::EventType::kLButtonDown;
            down.x = arrow.left + 7;
            down.y = arrow.top + 7;
            down.keyFlags = plat::kMkLButton;
            display->Push(down);
        }
        if (cycle == 2 + 80) {  // 0.8 s later: the repeats have begun
            plat::Event up;
            up.type = plat::EventType::kLButtonUp;
            up.x = arrow.left + 7;
            up.y = arrow.top + 7;
            display->Push(up);
        }
        // Well after the release at cycle 82. This click is what ends the modal loop; without it
        // RunModal would not return.
        if (cycle == 100) {
            display->MovePointer(ok.left + 20, ok.top + 10);
            display->PushClick(ok.left + 20, ok.top + 10);
        }
    });
    EXPECT_EQ(help.RunModal(0), 1);
    // Each step moves 5 pixels: one at the press, then the repeats.
    ASSERT_GT(offsets.size(), 70u);
    // The press came at cycle 2, so by now its single step of 5 is done.
    EXPECT_EQ(offsets[5], 5);
    EXPECT_EQ(offsets[50], 5) << "nothing more before about 0.6 s";
    EXPECT_GT(offsets[70], 5);
    // How many repeats have run by now is left open; only whole steps of 5 are required.
    EXPECT_EQ(offsets[70] % 5, 0);
}

// SetUp writes no MISSING.HTM. Create must succeed all the same, with an empty document and a
// disabled scroll bar, and OK must still end the loop with 1.
TEST_F(HelpPopups, AnUnreadablePageStillShowsAndCloses) {
    CMiniHelpWnd help;
    ASSERT_TRUE(help.Create(&screen, "HELP", "KALDEXA\\MISSING.HTM"));
    EXPECT_EQ(help.page.view.GetDocumentHeight(), 0);
    EXPECT_FALSE(help.page.view.scrollBar.IsEnabled());
    const CGfxRect ok = help.okButton.GetScreenRect();
    Ticker ticker;
    ticker.Start(&help, [&](int cycle) {
        if (cycle == 3) {
            display->MovePointer(ok.left + 20, ok.top + 10);
            display->PushClick(ok.left + 20, ok.top + 10);
        }
    });
    EXPECT_EQ(help.RunModal(0), 1);
}

namespace {

using GoldenHelpPage = HelpPopups;

}  // namespace

// The fixture's second name puts "Golden" into the test's name, which the filter in golden.h's
// command looks for.
TEST_F(GoldenHelpPage, ThePageInItsPopup) {
    CMiniHelpWnd help;
    ASSERT_TRUE(help.Create(&screen, "HELP", "KALDEXA\\TEST.HTM"));
    CSurface shot;
    Ticker ticker;
    ticker.Start(&help, [&](int cycle) {
        if (cycle == 4) {
            // The copy is taken while the loop still runs and the pop-up is on the canvas.
            // EndModal then closes it with no click, so no pressed button gets into the picture.
            CropTo(shot, *wnd->canvas, help.windowRect);
            help.EndModal(1);
        }
    });
    EXPECT_EQ(help.RunModal(0), 1);
    // The surface stays empty if the callback never got as far as the copy, and the test stops
    // here before encoding it.
    ASSERT_TRUE(shot.HasPixels());
    CompareWithGolden(shot, "help_page");
}
