// The message box: its size and place, the buttons' order, texts and hot
// keys in each language, the timeout, darkening, the answer without a
// display, and a golden picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/screen_seam.h"
#include "game/game_state.h"
#include "toolkit/messagebox.h"
#include "widget_fixture.h"

namespace {

// What a running box looks like from inside its loop.
struct Seen {
    // The box is in display coordinates, while the buttons' rectangles count from the box. The
    // buttons keep the order of the child list, which runs from right to left on screen.
    CGfxRect box;
    std::vector<std::pair<std::string, CGfxRect>> buttons;
    uint32_t style = 0;
};

// Copies what it needs out of the running box, so a test can go on checking the result after the
// box has closed. Without a modal window the result stays empty.
Seen Look() {
    Seen s;
    CControlWnd* box = g_modalWnd;
    if (!box) return s;
    s.box = box->windowRect;
    s.style = box->style;
    for (CControlWnd* c = box->firstChild; c; c = c->nextSibling)
        if (c->kind == kKindClickable) s.buttons.push_back({c->Caption(), c->windowRect});
    return s;
}

class MessageBoxes : public BoxFontTest {
protected:
    // Runs a box; at the given cycle the script looks at it and may type.
    int Run(const char* caption, const char* text, uint32_t flags, uint32_t timeout, int timeoutResult,
            std::function<void(int)> script) {
        // ShowMessageBox blocks until the box is answered, so the script has to run from inside
        // its loop, and the ticker must be started first. With a timeout of 0 the script itself
        // must end the box, or Run would not return.
        Ticker ticker;
        ticker.Start(wnd.get(), std::move(script));
        return ShowMessageBox(wnd.get(), caption, text, flags, timeout, timeoutResult);
    }
    void Press(uint8_t character) { display->PushKey(0, character); }
};

// 20 characters of 5 pixels: 100 wide; the caption 10 characters: 50.
const char* const kText = "12345678901234567890";
const char* const kCaption = "VARDOLIN98";

}  // namespace

TEST_F(MessageBoxes, SizeAndPlaceFollowTheTextAndCaption) {
    Seen seen;
    const int result = Run(kCaption, kText, kMsgOk, 0, 0, [&](int cycle) {
        if (cycle == 3) {
            seen = Look();
            Press(13);
        }
    });
    EXPECT_EQ(result, kMsgOk);
    // W is 160 (100 and 50 are below it): 198 wide, th + 78 high, centred on 640 x 480.
    EXPECT_EQ(seen.box, CGfxRect(320 - 99, 240 - 44, 320 + 99, 240 + 44));
    EXPECT_EQ(seen.style & 0x403u, 0x403u);
    // A long text widens it: 300 pixels of text, two lines of 10.
    std::string two = std::string(60, 'x') + "\n" + "y";
    Run(kCaption, two.c_str(), kMsgOk, 0, 0, [&](int cycle) {
        if (cycle == 3) {
            seen = Look();
            Press(13);
        }
    });
    EXPECT_EQ(seen.box, CGfxRect(320 - 169, 240 - 49, 320 + 169, 240 + 49));
}

TEST_F(MessageBoxes, ButtonsStandRightAlignedInTheirOrder) {
    Seen seen;
    Run(kCaption, kText, kMsgYes | kMsgNo, 0, 0, [&](int cycle) {
        if (cycle == 3) {
            seen = Look();
            Press('n');
        }
    });
    // Inner area 192 x 82; the first button ends 6 pixels in; 4 between.
    ASSERT_EQ(seen.buttons.size(), 2u);
    EXPECT_EQ(seen.buttons[0].first, " No ");
    // Four characters of 5 pixels and 10 more make 30, ending 6 pixels inside the 192 x 82 area at
    // 186, 76. The next button ends 4 pixels before this one, at 152, and is 25 + 10 = 35 wide.
    EXPECT_EQ(seen.buttons[0].second, CGfxRect(186 - 30, 76 - 16, 186, 76));
    EXPECT_EQ(seen.buttons[1].first, " Yes ");
    EXPECT_EQ(seen.buttons[1].second, CGfxRect(152 - 35, 60, 152, 76));
    // All six, left to right: OK, Yes, No, Retry, Ignore, Cancel.
    Run(kCaption, kText, 63, 0, 0, [&](int cycle) {
        if (cycle == 3) {
            seen = Look();
            Press(27);
        }
    });
    std::vector<std::string> leftToRight;
    // The child list starts with the rightmost button, so it is read backwards to get the order
    // seen on screen.
    for (auto it = seen.buttons.rbegin(); it != seen.buttons.rend(); ++it) leftToRight.push_back(it->first);
    EXPECT_EQ(leftToRight, (std::vector<std::string>{" OK ", " Yes ", " No ", "Retry", "Ignore", "Cancel"}));
}

TEST_F(MessageBoxes, HotKeysAndTextsOfEachLanguage) {
    struct Case {
        int language;
        uint32_t flags;
        uint8_t key;
        int expected;  // 99: the key did nothing and the timeout ended it
        const char* yesText;
    };
    // Letters follow the language and ignore case: 's' says yes in language 0 but does nothing in
    // 1, and 'y' does nothing in 5. Enter answers a box that has OK and Escape one that has
    // Cancel; with just Yes and No both are ignored.
    const Case cases[] = {
        {1, kMsgYes | kMsgNo, 'y', kMsgYes, " Yes "},  {1, kMsgYes | kMsgNo, 'N', kMsgNo, " Yes "},
        {1, kMsgYes | kMsgNo, 13, 99, " Yes "},        {1, kMsgYes | kMsgNo, 27, 99, " Yes "},
        {1, kMsgYes | kMsgNo, 's', 99, " Yes "},       {0, kMsgYes | kMsgNo, 's', kMsgYes, " Si "},
        {5, kMsgYes | kMsgNo, 'o', kMsgYes, " Oui "},  {5, kMsgYes | kMsgNo, 'y', 99, " Oui "},
        {2, kMsgYes | kMsgCancel, 27, kMsgCancel, " Si "}, {3, kMsgRetry | kMsgIgnore, 'i', kMsgIgnore, " Si "},
        {4, kMsgOk | kMsgRetry, 'r', kMsgRetry, " Si "},   {1, kMsgOk | 0x1000, 13, kMsgOk, " Yes "},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        std::string yes;
        // The timeout of 500 ends a box whose key did nothing, and its result 99 marks that case.
        const int result = Run(kCaption, kText, c.flags, 500, 99, [&](int cycle) {
            if (cycle != 3) return;
            // The table holds six texts per language with Yes in column 1, so language 5 finds it
            // at 31. If no button carries that text, yes stays empty and the check below fails.
            for (const auto& [text, rect] : Look().buttons)
                if (text == std::string(g_msgBoxButtons[c.language * 6 + 1])) yes = text;
            Press(c.key);
        });
        EXPECT_EQ(result, c.expected) << c.language << " " << int(c.key);
        if (c.flags & kMsgYes) {
            EXPECT_EQ(yes, c.yesText) << c.language;
        }
    }
    EXPECT_STREQ(g_msgBoxButtons[3 * 6 + 5], "Cancel\xB7lar");
    // The texts are single-byte. The octal escape ends after three digits; a hexadecimal one would
    // also swallow the 'e' that follows.
    EXPECT_STREQ(g_msgBoxButtons[5 * 6 + 3], "R\351essayer");
}

TEST_F(MessageBoxes, TimeoutEndsTheBoxWithItsResult) {
    const uint32_t start = g_testNow;
    // The script does nothing, so the timeout is what ends the box.
    const int result = Run(kCaption, kText, kMsgOk, 3000, 1, [](int) {});
    EXPECT_EQ(result, 1);
    EXPECT_GE(g_testNow - start, 3000u);
    // The clock is checked once per cycle, so the box may overrun a little. The unsigned
    // difference stays right even if the clock wraps.
    EXPECT_LT(g_testNow - start, 3100u);
}

TEST_F(MessageBoxes, DarkensTheScreenBehindWithFlag0x1000) {
    CScreenWnd behind;
    OpenScreen(behind);
    CValueWnd white;
    ASSERT_TRUE(white.Create(&behind, CGfxRect(0, 0, 640, 480), CGfxColour(255, 255, 255), CGfxColour(255, 255, 255),
                             CGfxColour(255, 255, 255), 0, false));
    Pump(2);
    // Pixel 10, 10 lies well outside the centred box, so a change there comes from the darkening.
    // It is read after pumping, once the white window has been drawn.
    const uint8_t before = wnd->canvas->Row(10)[10];
    // Starting from the old value makes the test fail if the script never takes its sample.
    uint8_t during = before;
    uint32_t style = 0;
    Run(kCaption, kText, kMsgOk | 0x1000, 0, 0, [&](int cycle) {
        if (cycle == 3) {
            during = wnd->canvas->Row(10)[10];
            style = Look().style;
            Press(13);
        }
    });
    EXPECT_NE(during, before);
    EXPECT_TRUE(style & kStylePopupDarken);
    const CPaletteEntry& e = g_palette.entries[during];
    // Pixels are palette indices, so brightness is compared through the palette. White sums to 765
    // and a third less is 510, below the limit of 600.
    EXPECT_LT(e.red + e.green + e.blue, 3 * 200);  // a third darker
}

TEST_F(MessageBoxes, AGameWithoutScreensGetsTheCautiousAnswerAtOnce) {
    g_interactive = 0;
    // No ticker is needed, since no loop runs. No wins over Yes and Cancel over OK, while OK is
    // returned when it stands alone.
    EXPECT_EQ(ShowMessageBox(wnd.get(), kCaption, kText, kMsgYes | kMsgNo), kMsgNo);
    EXPECT_EQ(ShowMessageBox(wnd.get(), kCaption, kText, kMsgOk | 0x1000), kMsgOk);
    EXPECT_EQ(ShowMessageBox(wnd.get(), kCaption, kText, kMsgOk | kMsgCancel), kMsgCancel);
    // A timeout result that was passed in takes precedence over the cautious button, and the 3000
    // are not waited for.
    EXPECT_EQ(ShowMessageBox(wnd.get(), kCaption, kText, kMsgYes | kMsgNo, 3000, 2), 2);
    ResetGameState();  // interactive again
}

TEST_F(MessageBoxes, ClickingAButtonAnswersItsFlag) {
    const int result = Run(kCaption, kText, kMsgYes | kMsgNo, 0, 0, [&](int cycle) {
        if (cycle != 3) return;
        const Seen seen = Look();
        // Yes is the second child because the list runs from the right. Adding the box's corner
        // turns its rectangle into display coordinates for the pointer.
        const CGfxRect yes = seen.buttons[1].second.Add(seen.box.TopLeft());
        display->MovePointer(yes.left + 5, yes.top + 5);
        display->PushClick(yes.left + 5, yes.top + 5);
    });
    EXPECT_EQ(result, kMsgYes);
}

// ---- golden ----

namespace {

class GoldenMessageBox : public LetterFontTest {};

}  // namespace

TEST_F(GoldenMessageBox, TwoLinesAndTwoButtons) {
    CopyDemoFile(folders, "dat\\icoexcl.bmp");
    CScreenWnd behind;
    OpenScreen(behind);
    CValueWnd backdrop;
    ASSERT_TRUE(backdrop.Create(&behind, CGfxRect(0, 0, 640, 480), CGfxColour(30, 60, 120), CGfxColour(90, 140, 200),
                                CGfxColour(0, 0, 0), 0, false));
    Pump(2);
    CSurface shot;
    Ticker ticker;
    ticker.Start(wnd.get(), [&](int cycle) {
        if (cycle != 4) return;
        // The picture must be taken before the key is pushed, while the box is still the modal
        // window. The crop goes to a surface outside the script, so it outlives the box.
        CropTo(shot, *wnd->canvas, g_modalWnd->windowRect);
        display->PushKey(0, 'y');
    });
    EXPECT_EQ(ShowMessageBox(wnd.get(), "VARDOLIN 98", "Are you sure you wish to overwrite?\nThe old game is lost.",
                             kMsgYes | kMsgNo | 0x1000),
              kMsgYes);
    ASSERT_TRUE(shot.HasPixels());
    CompareWithGolden(shot, "message_box");
}
