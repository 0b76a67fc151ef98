/*
 * Checks how the toolkit's buttons, labels and panels turn pointer input, styles and colours into
 * state, events and pixels. Pointer moves and presses go through the global routing functions, and
 * the resulting events reach a screen that logs them through its event map. The tests then compare
 * that log, the controls' state bits, or the canvas after a few pumps. Time is the fixture's
 * g_testNow: a test moves it on by hand and calls DispatchTimers, which makes repeat intervals
 * exact. The screen has to be open before controls are created on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"
#include "frame/format.h"
#include "toolkit/routing.h"

namespace {

// Records the button events it gets, with the test clock.
struct EventLog : CScreenWnd {
    // Each entry is the event's name followed by the control's id, such as "click5", so one
    // comparison covers kind, sender and order.
    std::vector<std::string> events;
    std::vector<uint32_t> clickTimes;
    // Chooses the map that GetEventMap returns. A control that has already looked up its handlers
    // needs its eventCache cleared after a change.
    bool handleDoubleClicks = false;
    void Click(CControlWnd* c) {
        events.push_back("click" + std::to_string(c->controlId));
        clickTimes.push_back(g_testNow);
    }
    void Enter(CControlWnd* c) { events.push_back("enter" + std::to_string(c->controlId)); }
    void Leave(CControlWnd* c) { events.push_back("leave" + std::to_string(c->controlId)); }
    void Double(CControlWnd* c) { events.push_back("double" + std::to_string(c->controlId)); }
    // Each entry covers the ids 0 to 999, and an entry of zeros ends a table. The tables are
    // static because callers get a pointer that must outlive the call.
    const CEventMap* GetEventMap() const override {
        static const CEventMapEntry e[] = {{kEventClick, 0, 999, VD_EVENT_HANDLER(EventLog::Click), 0},
                                           {kEventEnter, 0, 999, VD_EVENT_HANDLER(EventLog::Enter), 0},
                                           {kEventLeave, 0, 999, VD_EVENT_HANDLER(EventLog::Leave), 0},
                                           {0, 0, 0, nullptr, 0}};
        static const CEventMapEntry d[] = {{kEventDoubleClick, 0, 999, VD_EVENT_HANDLER(EventLog::Double), 0},
                                           {0, 0, 0, nullptr, 0}};
        static const CEventMap plain{CScreenWnd::RootEventMap(), e};
        // Chained to the plain map, so click, enter and leave are still found there when only the
        // double click is added.
        static const CEventMap withDouble{&plain, d};
        return handleDoubleClicks ? &withDouble : &plain;
    }
};

class Buttons : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        OpenScreen(screen);
    }
    // Drags pass 1 in `flags`, the same value Down sends, to say that the left button is held.
    void Move(int x, int y, uint32_t flags = 0) { RoutePointerMove({x, y}, flags); }
    void Down(int x, int y) { RouteLButtonDown({x, y}, 1); }
    void Up(int x, int y) { RouteLButtonUp({x, y}, 0); }
    // The move comes first, so the control under the point is entered before it is pressed.
    void Click(int x, int y) {
        Move(x, y);
        Down(x, y);
        Up(x, y);
    }
    // The controls are local to the test bodies, so they are destroyed before this parent.
    EventLog screen;
};

// The three channels differ in both colours, so a mix that took the wrong channel would show.
const CGfxColour kText(10, 20, 30), kFace(100, 150, 200);

}  // namespace

TEST_F(Buttons, StateColoursComeFromFaceAndText) {
    CStaticWnd s;
    ASSERT_TRUE(s.Create(&screen, CGfxRect(0, 0, 40, 20), "", kStyleHoverFrame, 2, kText, kFace));
    // `a` is the weight of the first colour out of 256, rounded down. The shadow's red is 152 *
    // 100 / 256 = 59, toward black; the light colour's is (130 * 100 + 126 * 255) / 256 = 176,
    // toward white.
    auto mix = [](int a, int c1, int c2) { return (a * c1 + (256 - a) * c2) >> 8; };
    EXPECT_EQ(s.frameColour, CGfxColour(0, 0, 0));
    EXPECT_EQ(s.shadowColour, CGfxColour(uint8_t(mix(152, 100, 0)), uint8_t(mix(152, 150, 0)), uint8_t(mix(152, 200, 0))));
    EXPECT_EQ(s.lightColour.red, mix(130, 100, 255));
    EXPECT_EQ(s.highlightColour.green, mix(62, 150, 255));
    EXPECT_EQ(s.hoverFaceColour.blue, mix(174, 200, 255));
    EXPECT_EQ(s.hoverTextColour.red, mix(62, 10, 255));
    EXPECT_EQ(s.textMargin, 6);
    EXPECT_EQ(s.hitRect, CGfxRect(2, 2, 38, 18));  // the hover frame insets the hit area
}

TEST_F(Buttons, PressDragOffAndBackThenRelease) {
    CButtonWnd b;
    ASSERT_TRUE(b.Create(&screen, CGfxRect(10, 10, 60, 40), "OK", 0, 5, kText, kFace));
    Move(20, 20);
    Down(20, 20);
    EXPECT_EQ(b.state & kStatePressed, kStatePressed);
    // The capture keeps pointer messages coming to the button while the pointer is elsewhere,
    // which is how it learns of the drag off and of the release.
    EXPECT_EQ(g_captureWnd, &b);
    Move(100, 100, 1);  // off it: pressed is cleared
    EXPECT_EQ(b.state & (kStatePressed | kStateHover), 0u);
    Up(100, 100);
    // A release away from the button ends the press without a click; only the entering and leaving
    // are logged.
    EXPECT_EQ(screen.events, (std::vector<std::string>{"enter5", "leave5"}));
    // Back on while held: pressed again, and the release clicks.
    Move(20, 20);
    Down(20, 20);
    Move(100, 100, 1);
    Move(21, 21, 1);
    EXPECT_EQ(b.state & kStatePressed, kStatePressed);
    Up(21, 21);
    EXPECT_EQ(screen.events.back(), "click5");
    EXPECT_EQ(g_captureWnd, nullptr);
}

TEST_F(Buttons, RadioGroupsTogglesAndClearing) {
    CButtonWnd r[5];
    // A radio button that also has the toggle style starts a new group, so these five form two: 0
    // to 2, and 3 to 4.
    const uint32_t styles[5] = {kStyleRadio | kStyleToggle, kStyleRadio, kStyleRadio, kStyleRadio | kStyleToggle, kStyleRadio};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(r[i].Create(&screen, CGfxRect(10 + 30 * i, 10, 35 + 30 * i, 30), "", styles[i], 10 + i, kText, kFace));
    // A member of the second group is checked beforehand, to show that clicks in the first group
    // leave it alone.
    r[4].SetChecked(true);  // the second group
    Click(15, 15);          // r0
    Click(75, 15);          // r2: unchecks r0, not r4
    EXPECT_FALSE(r[0].IsChecked());
    EXPECT_TRUE(r[2].IsChecked());
    EXPECT_TRUE(r[4].IsChecked());
    screen.events.clear();
    Click(75, 15);  // the checked member: no click, stays checked
    EXPECT_TRUE(r[2].IsChecked());
    EXPECT_EQ(std::count(screen.events.begin(), screen.events.end(), "click12"), 0);
    // With 0x40000 clicking the checked member clears it and clicks.
    r[2].style |= kStyleRadioClears;
    Click(75, 15);
    EXPECT_FALSE(r[2].IsChecked());
    EXPECT_EQ(screen.events.back(), "click12");
    // Checking from code unchecks the group's other members only.
    r[1].SetChecked(true);
    // Checking r3 clears r4, its only partner, while r1 in the other group stays checked.
    r[3].SetChecked(true);
    EXPECT_TRUE(r[1].IsChecked());
    EXPECT_FALSE(r[4].IsChecked());
    // A toggle button flips and clicks.
    CButtonWnd t;
    ASSERT_TRUE(t.Create(&screen, CGfxRect(10, 100, 40, 120), "", kStyleToggle, 30, kText, kFace));
    Click(15, 105);
    EXPECT_TRUE(t.IsChecked());
    Click(15, 105);
    EXPECT_FALSE(t.IsChecked());
    EXPECT_EQ(screen.events.back(), "click30");
}

TEST_F(Buttons, DoubleClickWithoutHandlerIsASecondPress) {
    CButtonWnd b;
    ASSERT_TRUE(b.Create(&screen, CGfxRect(10, 10, 60, 40), "", 0, 5, kText, kFace));
    // A double click arrives as down, up, double click, up. Without a handler the third message
    // counts as another press, so the last release clicks a second time.
    Click(20, 20);
    RouteLButtonDblClk({20, 20}, 1);
    Up(20, 20);
    EXPECT_EQ(std::count(screen.events.begin(), screen.events.end(), "click5"), 2);
    screen.events.clear();
    screen.handleDoubleClicks = true;
    // The button remembers which handlers it found. Without this it could go on using the answer
    // from before double clicks were handled.
    for (auto& e : b.eventCache) e = CEventCacheEntry();
    Click(20, 20);
    RouteLButtonDblClk({20, 20}, 1);
    Up(20, 20);
    // A handled double click is no press, so the release after it adds no click. No "enter5"
    // appears either, since the pointer never left the button.
    EXPECT_EQ(screen.events, (std::vector<std::string>{"click5", "double5"}));
}

TEST_F(Buttons, LinkedPartsActWithTheirHead) {
    CButtonWnd head, caption;
    // Hover colours make the pointer's coming a change to draw, so the parts follow.
    ASSERT_TRUE(head.Create(&screen, CGfxRect(10, 10, 40, 40), "", kStyleHoverColours, 7, kText, kFace));
    // The linked style ties this control to the head created just before it, so the order of the
    // two Create calls matters.
    ASSERT_TRUE(caption.Create(&screen, CGfxRect(40, 10, 140, 40), "Caption", kStyleLinked, 8, kText, kFace));
    Move(100, 20);  // onto the caption part
    EXPECT_EQ(head.state & kStateHover, kStateHover);
    EXPECT_EQ(caption.state & kStateHover, kStateHover);
    Down(100, 20);
    EXPECT_EQ(caption.state & kStatePressed, kStatePressed);
    Up(100, 20);
    // The events carry the head's id 7 although the pointer was over part 8, so a screen needs to
    // handle only the head.
    EXPECT_EQ(screen.events, (std::vector<std::string>{"enter7", "click7"}));
    // Disabling the head disables its parts.
    head.Enable(false, false);
    EXPECT_FALSE(caption.IsEnabled());
}

TEST_F(Buttons, DisabledButtonsFadeTowardWhiteOrShowTheBackground) {
    const uint8_t face = RgbToPaletteIndex(kFace);
    const uint8_t bg = uint8_t(FindNearestColour(CGfxColour(0, 0, 0)));
    CControlWnd back;
    ASSERT_TRUE(back.Create(&screen, CGfxRect(0, 0, 200, 100), "", 0, 1, kText, CGfxColour(0, 0, 0)));
    CButtonWnd solid, clear;
    // Both buttons are children of the black panel, so that is what shows through where a button
    // draws nothing.
    ASSERT_TRUE(solid.Create(&back, CGfxRect(10, 10, 50, 30), "", kStyleDisabled, 2, kText, kFace));
    ASSERT_TRUE(clear.Create(&back, CGfxRect(60, 10, 100, 30), "", kStyleDisabled | kStyleTransparent, 3, kText, kFace));
    Pump(2);
    const CSurface& canvas = *wnd->canvas;
    // Row 4's default level of 128: half way to white.
    const CPaletteEntry& half = g_palette.entries[canvas.Row(20)[20]];
    const CPaletteEntry& f = g_palette.entries[face];
    // The canvas stores palette indexes, so the faded colour is only the nearest entry to the
    // half-way value; hence the wide tolerance of 40.
    EXPECT_NEAR(half.red, (f.red + 255) / 2, 40);
    EXPECT_NEAR(half.blue, (f.blue + 255) / 2, 40);
    // Transparent: nothing of its own over the black background, which shows.
    EXPECT_EQ(canvas.Row(20)[80], bg);
}

TEST_F(Buttons, RepeatButtonTimingOnTheFakeClock) {
    CRepeatButtonWnd b;
    ASSERT_TRUE(b.Create(&screen, CGfxRect(10, 10, 30, 30), "", 0, 9, kText, kFace));
    Move(15, 15);
    const uint32_t pressed = g_testNow;
    Down(15, 15);
    // Seventy ticks of 25 ms hold the button down for 1750 ms. The clock has to move before
    // DispatchTimers, which fires what has become due.
    for (int tick = 0; tick < 70; ++tick) {
        g_testNow += 25;
        DispatchTimers();
    }
    Up(15, 15);
    std::vector<uint32_t> after;
    for (uint32_t t : screen.clickTimes) after.push_back(t - pressed);
    ASSERT_GE(after.size(), 12u);
    EXPECT_EQ(after[0], 1075u);  // tick 43
    // The first ten clicks fall on every second tick: 43, 45 and so on up to 61.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(after[size_t(i)] - after[size_t(i) - 1], 50u) << i;
    // The last entry is left out: the release clicks at the same moment as the repeat of tick 70,
    // so their distance is 0 and not 25.
    for (size_t i = 10; i + 1 < after.size(); ++i) EXPECT_EQ(after[i] - after[i - 1], 25u) << i;
    // Ten repeats by tick 61, one on each tick after it, then the release's own click.
    EXPECT_EQ(after.size(), 10u + (70 - 61) + 1);
    // A short press gives only the release's click; the timer is gone.
    screen.clickTimes.clear();
    Down(15, 15);
    // 42 ticks make 1050 ms, one tick short of the first repeat at 1075.
    for (int tick = 0; tick < 42; ++tick) {
        g_testNow += 25;
        DispatchTimers();
    }
    Up(15, 15);
    EXPECT_EQ(screen.clickTimes.size(), 1u);
    g_testNow += 1000;
    DispatchTimers();
    EXPECT_EQ(screen.clickTimes.size(), 1u);
}

// The order of the calls matters: 4 and 9 keep the separators already set, so the ',' after 4
// comes from language 1 and the '.' after 9 from language 5.
TEST_F(Buttons, LanguageSetsTheSeparators) {
    SetLanguage(1);
    EXPECT_EQ(g_thousandsSeparator, ',');
    SetLanguage(4);  // leaves them
    EXPECT_EQ(g_thousandsSeparator, ',');
    EXPECT_EQ(g_decimalSeparator, '.');
    EXPECT_EQ(g_languageIndex, 4);
    SetLanguage(5);
    EXPECT_EQ(g_thousandsSeparator, '.');
    SetLanguage(9);  // stored, nothing else
    EXPECT_EQ(g_languageIndex, 9);
    EXPECT_EQ(g_thousandsSeparator, '.');
}

TEST_F(Buttons, TextLabelsAndRampPanels) {
    CTextWnd label;
    ASSERT_TRUE(label.Create(&screen, CGfxRect(0, 0, 100, 20), "AB", kStyleAlignLeft, 2, CGfxColour(255, 255, 255),
                             CGfxColour(0, 0, 0)));
    label.SetFont("BOX8");
    CTextWnd vertical;
    ASSERT_TRUE(vertical.Create(&screen, CGfxRect(200, 0, 220, 100), "AB", kStyleAlignLeft | kStyleAlignTop, 3,
                                CGfxColour(255, 255, 255), CGfxColour(0, 0, 0)));
    vertical.SetFont("BOX8");
    vertical.textLayoutFlags = 1;  // turned a quarter; the margin at top and bottom
    vertical.SetTextMargin(10);
    CValueWnd ramp;
    ASSERT_TRUE(ramp.Create(&screen, CGfxRect(0, 100, 100, 120), CGfxColour(0, 0, 0), CGfxColour(255, 255, 255),
                            CGfxColour(255, 0, 0), 0, true));
    // The controls only reach the canvas when the window is pumped, so this has to come before any
    // pixel is read.
    Pump(2);
    const CSurface& c = *wnd->canvas;
    const uint8_t white = RgbToPaletteIndex(CGfxColour(255, 255, 255));
    EXPECT_EQ(InkBox(c, 0, CGfxRect(0, 0, 100, 20)).left, 6);  // the margin
    EXPECT_EQ(c.Row(10)[6], white);
    // The turned label's first ink comes below the top margin.
    int firstRow = -1;
    // Stops at the first row with white ink. If the label drew nothing, firstRow stays -1 and the
    // check against the margin of 10 fails.
    for (int y = 0; y < 100 && firstRow < 0; ++y)
        for (int x = 200; x < 220; ++x)
            if (c.Row(y)[x] == white) firstRow = y;
    EXPECT_GE(firstRow, 10);
    const uint8_t red = RgbToPaletteIndex(CGfxColour(255, 0, 0));
    // The panel's top two rows are in its third colour, red. The ramp is therefore sampled further
    // down, at row 110.
    EXPECT_EQ(c.Row(100)[50], red);
    EXPECT_EQ(c.Row(101)[50], red);
    // The ramp goes from black to white, so points near the left and right ends must differ.
    EXPECT_NE(c.Row(110)[10], c.Row(110)[90]);  // the ramp runs across
}
