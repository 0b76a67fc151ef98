// The edit box: the length limit, deleting, caret keys, password stars, the
// caret's blink, its two focus variants and the events it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "toolkit/displaywnd.h"
#include "toolkit/editbox.h"
#include "toolkit/routing.h"
#include "widget_fixture.h"

namespace {

struct TypingScreen : CScreenWnd {
    int changes = 0;
    std::vector<int> passedOn;
    void Changed(CControlWnd*) { ++changes; }
    void OnChar(int character, int repeat) override {
        passedOn.push_back(character);
        CScreenWnd::OnChar(character, repeat);
    }
    const CEventMap* GetEventMap() const override {
        static const CEventMapEntry e[] = {{kEventTextChanged, 0, 999, VD_EVENT_HANDLER(TypingScreen::Changed), 0},
                                           {0, 0, 0, nullptr, 0}};
        static const CEventMap m{CScreenWnd::RootEventMap(), e};
        return &m;
    }
};

class EditBoxes : public BoxFontTest {
protected:
    void SetUp() override {
        BoxFontTest::SetUp();
        OpenScreen(screen);
        screen.SetFont("DERIDU10");  // 5 pixels a character
    }
    void Type(const std::string& s) {
        for (char c : s) RouteChar(static_cast<unsigned char>(c), 0);
    }
    std::string TextOf(const CControlWnd& c) { return c.Caption(); }
    TypingScreen screen;
};

}  // namespace

TEST_F(EditBoxes, TheLimitPassesFurtherCharactersOn) {
    CEditBoxWnd box;
    ASSERT_TRUE(box.Create(&screen, CGfxRect(10, 10, 130, 24), "", 0, 3, CGfxColour(), CGfxColour(222, 223, 222)));
    EXPECT_EQ(box.maxLength, 0);
    box.SetMaxLength(14);
    Type("ABCDEFGHIJKLMN");
    EXPECT_EQ(TextOf(box), "ABCDEFGHIJKLMN");
    EXPECT_EQ(screen.changes, 14);
    EXPECT_TRUE(screen.passedOn.empty());
    Type("O");  // the 15th goes to the screen
    EXPECT_EQ(TextOf(box), "ABCDEFGHIJKLMN");
    EXPECT_EQ(screen.passedOn, std::vector<int>{'O'});
    // Enter, Escape and control characters go on too; nothing changes.
    Type("\r\x1B\x01");
    EXPECT_EQ(screen.passedOn, (std::vector<int>{'O', 13, 27, 1}));
    EXPECT_EQ(screen.changes, 14);
    // A shorter limit cuts the text.
    box.SetMaxLength(4);
    EXPECT_EQ(TextOf(box), "ABCD");
}

TEST_F(EditBoxes, TheInitialTextSetsTheLimitUntilSetMaxLength) {
    CEditBoxWnd box;
    ASSERT_TRUE(box.Create(&screen, CGfxRect(10, 10, 130, 24), "Sam", 0, 3, CGfxColour(), CGfxColour()));
    EXPECT_EQ(box.maxLength, 3);
    EXPECT_EQ(box.caret, 3);
    Type("x");
    EXPECT_EQ(TextOf(box), "Sam");
}

TEST_F(EditBoxes, BackspaceAndCaretKeys) {
    CEditBoxWnd box;
    ASSERT_TRUE(box.Create(&screen, CGfxRect(10, 10, 130, 24), "", 0, 3, CGfxColour(), CGfxColour()));
    box.SetMaxLength(20);
    Type("abc");
    RouteKeyDown(0x4B + 256, 0);  // left arrow (extended)
    RouteKeyDown(0x4B, 0);        // keypad left
    EXPECT_EQ(box.caret, 1);
    Type("X");
    EXPECT_EQ(TextOf(box), "aXbc");
    Type("\b");
    EXPECT_EQ(TextOf(box), "abc");
    EXPECT_EQ(box.caret, 1);
    Type("\b");
    EXPECT_EQ(TextOf(box), "bc");
    const int changes = screen.changes;
    // At the start nothing happens at all: no change, no event, nothing passed on.
    Type("\b");
    EXPECT_EQ(TextOf(box), "bc");
    EXPECT_EQ(screen.changes, changes);
    EXPECT_TRUE(screen.passedOn.empty());
    RouteKeyDown(0x4B, 0);
    EXPECT_EQ(box.caret, 0);
    for (int i = 0; i < 5; ++i) RouteKeyDown(0x4D + 256, 0);
    EXPECT_EQ(box.caret, 2);  // held at the end
    RouteKeyDown(0x4B, 0);
    EXPECT_EQ(box.caret, 1);
}

TEST_F(EditBoxes, KeypadDigitsTypeWhileNumLockIsOn) {
    // The keypad as the display reports it: the key (its set-1 code, shared
    // with the arrows and the editing keys), then its character when the
    // lock makes it a digit.
    const struct {
        int code;
        char digit;
    } keypad[] = {{0x52, '0'}, {0x4F, '1'}, {0x50, '2'}, {0x51, '3'}, {0x4B, '4'}, {0x4C, '5'},
                  {0x4D, '6'}, {0x47, '7'}, {0x48, '8'}, {0x49, '9'}, {0x53, '.'}};
    auto press = [](int code, uint32_t flags, char ch) {
        plat::Event k;
        k.type = plat::EventType::kKeyDown;
        k.scanCode = code;
        k.keyFlags = flags;
        DispatchDisplayEvent(k);
        if (!ch) return;
        plat::Event c;
        c.type = plat::EventType::kChar;
        c.character = uint8_t(ch);
        DispatchDisplayEvent(c);
    };
    enum Lock { kOff, kOn, kOnShifted };
    for (const auto& k : keypad)
        for (Lock lock : {kOff, kOn, kOnShifted}) {
            CEditBoxWnd box;
            ASSERT_TRUE(box.Create(&screen, CGfxRect(10, 10, 130, 24), "", 0, 3, CGfxColour(), CGfxColour()));
            box.SetMaxLength(20);
            Type("12");
            RouteKeyDown(0x14B, 0);  // the caret between the two
            const uint32_t flags = lock == kOff ? 0 : lock == kOn ? plat::kMkNumLock : plat::kMkNumLock | plat::kMkShift;
            // Shift undoes the lock: the key moves the caret and types nothing.
            press(k.code, flags, lock == kOn ? k.digit : 0);
            if (lock == kOn) {
                EXPECT_EQ(TextOf(box), std::string("1") + k.digit + "2") << std::hex << k.code;
                EXPECT_EQ(box.caret, 2) << std::hex << k.code;
            } else {
                EXPECT_EQ(TextOf(box), "12") << std::hex << k.code << " " << lock;
                EXPECT_EQ(box.caret, k.code == 0x4B ? 0 : k.code == 0x4D ? 2 : 1) << std::hex << k.code << " " << lock;
            }
            box.Destroy();
        }
    // "12" then the keypad's 4 and 6 with the lock on.
    CEditBoxWnd box;
    ASSERT_TRUE(box.Create(&screen, CGfxRect(10, 10, 130, 24), "", 0, 3, CGfxColour(), CGfxColour()));
    box.SetMaxLength(20);
    Type("12");
    press(0x4B, plat::kMkNumLock, '4');
    press(0x4D, plat::kMkNumLock, '6');
    EXPECT_EQ(TextOf(box), "1246");
    // The arrows keep moving the caret whatever the lock.
    press(0x14B, plat::kMkNumLock, 0);
    EXPECT_EQ(box.caret, 3);
    EXPECT_EQ(g_keyDownFlags, 0u);
}

TEST_F(EditBoxes, PasswordsShowStarsWithTheCaretAfterThem) {
    CEditBoxWnd box;
    const CGfxColour face(222, 223, 222);
    ASSERT_TRUE(box.Create(&screen, CGfxRect(10, 10, 130, 24), "abc", CEditBoxWnd::kStylePassword | kStyleAlignLeft, 3,
                           CGfxColour(0, 0, 0), face));
    box.caretState = 1;
    CDrawContext dc;
    MakeCanvas(dc, 120, 14, 0);
    dc.area = box.GetLocalRect();
    dc.SelectFont("DERIDU10");
    dc.flags = box.style;
    dc.faceColour = face;
    dc.textColour = CGfxColour(0, 0, 0);
    box.Draw(dc);
    // Three 5-pixel star boxes from x 0 (each one short of its cell), the
    // white caret at the width of the three minus one, the face elsewhere.
    const uint8_t ink = RgbToPaletteIndex(CGfxColour(0, 0, 0)), white = RgbToPaletteIndex(CGfxColour(255, 255, 255));
    const int y = 2 + 5;
    EXPECT_EQ(dc.Row(y)[0], ink);
    EXPECT_EQ(dc.Row(y)[13], ink);
    EXPECT_EQ(dc.Row(y)[14], white);
    EXPECT_EQ(dc.Row(y)[20], RgbToPaletteIndex(face));
    // Without the caret the third star's last column shows.
    box.caretState = 2;
    box.Draw(dc);
    EXPECT_NE(dc.Row(y)[14], white);
}

TEST_F(EditBoxes, TheCaretBlinksOnlyWithTheFocusAndInsideTheModalWindow) {
    CEditBoxWnd box;
    ASSERT_TRUE(box.Create(&screen, CGfxRect(10, 10, 130, 24), "", 0, 3, CGfxColour(), CGfxColour()));
    ASSERT_EQ(g_focusWnd, &box);
    EXPECT_EQ(box.caretState, 0);
    auto tick = [] {
        g_testNow += 768;
        DispatchTimers();
    };
    tick();
    EXPECT_EQ(box.caretState, 1);
    tick();
    EXPECT_EQ(box.caretState, 0);
    // Another window running modally: the box outside it stands still.
    CScreenWnd popup;
    popup.Create(&screen, CGfxRect(200, 200, 300, 300), "", 0, 9, CGfxColour(), CGfxColour());
    g_modalWnd = &popup;
    tick();
    EXPECT_EQ(box.caretState, 0);
    g_modalWnd = &screen;
    tick();
    EXPECT_EQ(box.caretState, 1);
    g_modalWnd = nullptr;
    box.Enable(false, false);
    tick();
    EXPECT_EQ(box.caretState, 1);
}

TEST_F(EditBoxes, FocusVariants) {
    CEditBoxWnd keeper;
    ASSERT_TRUE(keeper.Create(&screen, CGfxRect(10, 10, 130, 24), "", 0, 3, CGfxColour(), CGfxColour()));
    CControlWnd other;
    other.Create(&screen, CGfxRect(10, 40, 130, 54), "", 0, 4, CGfxColour(), CGfxColour());
    EXPECT_EQ(g_focusWnd, &keeper);  // it would not give the focus up
    keeper.Destroy();
    CEditBoxWnd giver(CEditBoxFocus::kRelease);
    ASSERT_TRUE(giver.Create(&screen, CGfxRect(10, 10, 130, 24), "", 0, 3, CGfxColour(), CGfxColour()));
    EXPECT_EQ(g_focusWnd, &giver);
    EXPECT_TRUE(other.Activate());
    EXPECT_EQ(giver.caretState, 2);
    EXPECT_TRUE(giver.Activate());
    EXPECT_EQ(giver.caretState, 1);
}
