// The scroll bar: enabling by range and page, positions, the layout of its
// parts and thumb sizes, stepping with auto-repeat, and the thumb drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/routing.h"
#include "toolkit/scrollbar.h"
#include "widget_fixture.h"

namespace {

// Logs the bar's events; the thumb event only when asked to handle it.
struct BarScreen : CScreenWnd {
    std::vector<std::string> events;
    bool handleThumb = false;
    void Back(CControlWnd* c) { events.push_back("back" + std::to_string(c->controlId)); }
    void Forward(CControlWnd* c) { events.push_back("forward" + std::to_string(c->controlId)); }
    void PageBack(CControlWnd*) { events.push_back("pageback"); }
    void PageForward(CControlWnd*) { events.push_back("pageforward"); }
    void Thumb(CControlWnd*) { events.push_back("thumb"); }
    void Any(CControlWnd* c) { events.push_back("click" + std::to_string(c->controlId)); }
    const CEventMap* GetEventMap() const override {
        static const CEventMapEntry arrows[] = {{kEventBack, 0, 999, VD_EVENT_HANDLER(BarScreen::Back), 0},
                                                {kEventForward, 0, 999, VD_EVENT_HANDLER(BarScreen::Forward), 0},
                                                {kEventPageBack, 0, 999, VD_EVENT_HANDLER(BarScreen::PageBack), 0},
                                                {kEventPageForward, 0, 999, VD_EVENT_HANDLER(BarScreen::PageForward), 0},
                                                {kEventClick, 0, 65535, VD_EVENT_HANDLER(BarScreen::Any), 0},
                                                {0, 0, 0, nullptr, 0}};
        static const CEventMapEntry thumb[] = {{kEventThumb, 0, 999, VD_EVENT_HANDLER(BarScreen::Thumb), 0},
                                               {0, 0, 0, nullptr, 0}};
        static const CEventMap plain{CScreenWnd::RootEventMap(), arrows};
        static const CEventMap withThumb{&plain, thumb};
        return handleThumb ? &withThumb : &plain;
    }
};

class ScrollBars : public BoxFontTest {
protected:
    void SetUp() override {
        BoxFontTest::SetUp();
        OpenScreen(screen);
    }
    // A vertical bar 15 wide and 200 high at (100, 50).
    void Make(CScrollBarWnd& bar, int range, int page, int line = 1, int pageStep = 10) {
        ASSERT_TRUE(bar.Create(&screen, CGfxRect(100, 50, 115, 250), "", 0, 7, CGfxColour(), CGfxColour(120, 140, 160)));
        bar.SetRange(range, page, line, pageStep);
    }
    BarScreen screen;
};

}  // namespace

TEST_F(ScrollBars, EnabledOnlyWhenThePageIsSmallerThanTheRange) {
    CScrollBarWnd bar;
    Make(bar, 100, 100, 5, 25);
    EXPECT_FALSE(bar.IsEnabled());
    bar.SetRange(101, 100, 5, 25);
    EXPECT_TRUE(bar.IsEnabled());
    EXPECT_TRUE(bar.SetPosition(5));
    EXPECT_EQ(bar.position, 1);  // only 0 and 1
    bar.SetRange(100, 100, 5, 25);
    EXPECT_FALSE(bar.IsEnabled());
    EXPECT_EQ(bar.position, 0);
    // Disabled parts stay disabled through the bar's own enabling.
    EXPECT_FALSE(bar.Part(1).IsEnabled());
    bar.SetRange(0, 1, 1, 1);  // a range below 1 counts as 1
    EXPECT_EQ(bar.range, 1);
    EXPECT_FALSE(bar.IsEnabled());
    // A bar created disabled by its style takes its state from the range.
    CScrollBarWnd styled;
    ASSERT_TRUE(styled.Create(&screen, CGfxRect(200, 50, 215, 250), "", kStyleDisabled, 8, CGfxColour(), CGfxColour()));
    EXPECT_TRUE(styled.IsEnabled());  // 256 against 32 after construction
}

TEST_F(ScrollBars, PositionsClampAndTheArrowsFollow) {
    CScrollBarWnd bar;
    Make(bar, 256, 32);
    EXPECT_FALSE(bar.SetPosition(-5));
    EXPECT_EQ(bar.position, 0);
    EXPECT_FALSE(bar.Part(CScrollBarWnd::kBackArrow).IsEnabled());
    EXPECT_TRUE(bar.Part(CScrollBarWnd::kForwardArrow).IsEnabled());
    EXPECT_TRUE(bar.SetPosition(1000));
    EXPECT_EQ(bar.position, 224);
    EXPECT_TRUE(bar.Part(CScrollBarWnd::kBackArrow).IsEnabled());
    EXPECT_FALSE(bar.Part(CScrollBarWnd::kForwardArrow).IsEnabled());
    // At the end the thumb meets the track's end: no page area after it.
    EXPECT_EQ(bar.partRects[4].bottom, 200 - 15);
    EXPECT_EQ(bar.partRects[3].Height(), 0);
    EXPECT_EQ(bar.Part(CScrollBarWnd::kThumb).windowRect, bar.partRects[4]);
}

TEST_F(ScrollBars, LayoutAndThumbSizes) {
    struct Case {
        int range, page, position;
        int thumbTop, thumbLength;
    };
    // 15 x 200: arrows 15 x 15, a track of 170 from y 15.
    const Case cases[] = {
        {1000, 10, 0, 15, 7},      // at least 7 pixels
        {100, 50, 0, 15, 85},      // half the track
        {100, 50, 25, 15 + 42, 85},
        {100, 100, 0, 15, 170},    // the whole track
        {10, 20, 0, 15, 170},      // at most the track
        {1000, 10, 500, 15 + 85, 7},
    };
    for (const Case& c : cases) {
        CScrollBarWnd bar;
        Make(bar, c.range, c.page);
        bar.SetPosition(c.position);
        EXPECT_TRUE(bar.vertical);
        EXPECT_EQ(bar.thickness, 15);
        EXPECT_EQ(bar.trackLength, 170);
        EXPECT_EQ(bar.partRects[0], CGfxRect(0, 0, 15, 15));
        EXPECT_EQ(bar.partRects[1], CGfxRect(0, 185, 15, 200));
        EXPECT_EQ(bar.partRects[4].top, c.thumbTop) << c.range << "/" << c.page << "@" << c.position;
        EXPECT_EQ(bar.partRects[4].Height(), c.thumbLength) << c.range << "/" << c.page << "@" << c.position;
        EXPECT_EQ(bar.partRects[2], CGfxRect(0, 15, 15, c.thumbTop));
        EXPECT_EQ(bar.partRects[3].bottom, 185);
    }
    // A horizontal bar lays the same parts out across.
    CScrollBarWnd across;
    ASSERT_TRUE(across.Create(&screen, CGfxRect(10, 300, 210, 316), "", 0, 9, CGfxColour(), CGfxColour()));
    across.SetRange(100, 50, 1, 10);
    EXPECT_FALSE(across.vertical);
    EXPECT_EQ(across.partRects[0], CGfxRect(0, 0, 16, 16));
    EXPECT_EQ(across.partRects[1], CGfxRect(184, 0, 200, 16));
    EXPECT_EQ(across.partRects[4], CGfxRect(16, 0, 16 + 84, 16));
    // Moving the bar lays its parts out again.
    across.MoveTo(CGfxRect(10, 300, 110, 316), false);
    EXPECT_EQ(across.partRects[1], CGfxRect(84, 0, 100, 16));
}

TEST_F(ScrollBars, ClicksStepAndReportWithTheBarsId) {
    CScrollBarWnd bar;
    Make(bar, 100, 10, 3, 10);
    auto click = [](int x, int y) {
        RoutePointerMove({x, y}, 0);
        RouteLButtonDown({x, y}, 1);
        RouteLButtonUp({x, y}, 0);
    };
    click(107, 245);  // forward arrow
    EXPECT_EQ(bar.position, 3);
    click(107, 55);  // back arrow
    EXPECT_EQ(bar.position, 0);
    click(107, 55);  // already at 0: nothing moves, nothing is said
    click(107, 230);  // page area after the thumb
    EXPECT_EQ(bar.position, 10);
    click(107, 67);  // page area before the thumb
    EXPECT_EQ(bar.position, 0);
    // The parts' own clicks never reach the screen (they have id 0).
    EXPECT_EQ(screen.events, (std::vector<std::string>{"forward7", "back7", "pageforward", "pageback"}));
}

TEST_F(ScrollBars, HeldArrowRepeatsOnTheFakeClock) {
    CScrollBarWnd bar;
    Make(bar, 1000, 10);
    RoutePointerMove({107, 245}, 0);
    RouteLButtonDown({107, 245}, 1);
    std::vector<int> ticksWithStep;
    int last = bar.position;
    EXPECT_EQ(last, 1);  // once at the press
    for (int tick = 1; tick <= 45; ++tick) {
        g_testNow += 26;
        DispatchTimers();
        if (bar.position != last) ticksWithStep.push_back(tick);
        last = bar.position;
    }
    RouteLButtonUp({107, 245}, 0);
    // Again on the 23rd tick (about 0.6 s), then on every second tick for
    // ten steps in all, then on every tick.
    const std::vector<int> expected = {23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 42, 43, 44, 45};
    EXPECT_EQ(ticksWithStep, expected);
    const int held = bar.position;
    g_testNow += 1000;
    DispatchTimers();
    EXPECT_EQ(bar.position, held);  // released: the timer is gone
}

TEST_F(ScrollBars, ThumbDragWalksTheArrowsWhenTheScreenHasNoThumbHandler) {
    struct Case {
        bool thumbHandler;
        int dy;
        std::vector<std::string> events;
        int position;
    };
    const Case cases[] = {
        {false, 17, std::vector<std::string>(10, "forward7"), 10},  // 100 x 17 / 170 units
        {true, 17, {"thumb"}, 10},
        {false, -40, {}, 0},  // already at the start
    };
    for (const Case& c : cases) {
        screen.events.clear();
        screen.handleThumb = c.thumbHandler;
        CScrollBarWnd bar;
        Make(bar, 100, 10);
        const CGfxRect thumb = bar.Part(CScrollBarWnd::kThumb).GetScreenRect();
        const int x = thumb.left + 5, y = thumb.top + 3;
        RoutePointerMove({x, y}, 0);
        RouteLButtonDown({x, y}, 1);
        RoutePointerMove({x, y + c.dy}, 1);
        RouteLButtonUp({x, y + c.dy}, 0);
        EXPECT_EQ(screen.events, c.events) << c.dy;
        EXPECT_EQ(bar.position, c.position) << c.dy;
    }
    // Back again: one arrow event per unit back.
    screen.handleThumb = false;
    CScrollBarWnd bar;
    Make(bar, 100, 10);
    bar.SetPosition(20);
    screen.events.clear();
    const CGfxRect thumb = bar.Part(CScrollBarWnd::kThumb).GetScreenRect();
    RoutePointerMove({thumb.left + 2, thumb.top + 2}, 0);
    RouteLButtonDown({thumb.left + 2, thumb.top + 2}, 1);
    RoutePointerMove({thumb.left + 2, thumb.top + 2 - 6}, 1);  // 100 x -6 / 170 = -3
    EXPECT_EQ(screen.events, std::vector<std::string>(3, "back7"));
    EXPECT_EQ(bar.position, 17);
}

TEST_F(ScrollBars, AThumbWithoutATrackIsNotDragged) {
    CScrollBarWnd bar;
    ASSERT_TRUE(bar.Create(&screen, CGfxRect(300, 50, 315, 80), "", 0, 7, CGfxColour(), CGfxColour()));
    bar.SetRange(100, 10, 1, 10);
    EXPECT_EQ(bar.trackLength, 0);
    bar.dragStart = {0, 0};
    bar.dragStartPosition = 0;
    bar.DragThumb({0, 50});
    EXPECT_EQ(bar.position, 0);
}
