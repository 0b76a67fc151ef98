/*
 * Follows pointer, button and key input from the routing functions or the display's event queue to
 * the window that gets it. Some tests call the Route functions directly; others push events into
 * the display and let Pump or a modal loop take them out. Probe writes each message to a shared
 * log before passing it to CControlWnd, so the log shows both the receivers and their order. The
 * capture, hover, focus, modal window and last pointer target are globals that the tests also set
 * and read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/input_keys.h"
#include "toolkit/routing.h"

namespace {

// Logs what reaches it.
struct Probe : CControlWnd {
    // Null until Watch is called; a probe without a log still behaves as a plain control.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Watch(std::vector<std::string>& into, const char* as) {
        log = &into;
        name = as;
    }
    void Note(const std::string& what) {
        if (log) log->push_back(name + ":" + what);
    }
    void OnLButtonDown(int x, int y, uint32_t f) override {
        Note("down");
        CControlWnd::OnLButtonDown(x, y, f);
    }
    void OnLButtonUp(int x, int y, uint32_t f) override {
        Note("up");
        CControlWnd::OnLButtonUp(x, y, f);
    }
    void OnMouseEnter(int x, int y, uint32_t f) override {
        Note("enter");
        CControlWnd::OnMouseEnter(x, y, f);
    }
    void OnMouseLeave(int x, int y, uint32_t f) override {
        Note("leave");
        CControlWnd::OnMouseLeave(x, y, f);
    }
    void OnKeyDown(int code, int repeat) override {
        Note("key" + std::to_string(code));
        CControlWnd::OnKeyDown(code, repeat);
    }
};

// A handler is given the control but not the event that called it, so each one writes a fixed
// number of its own.
struct LogScreen : CScreenWnd {
    std::vector<std::string> events;
    void OnEvent(CControlWnd* c) { events.push_back(std::to_string(c->controlId)); }
    void OnDragMove(CControlWnd*) { events.push_back("12"); }
    void OnDragEnd(CControlWnd*) { events.push_back("13"); }
    void OnUp(CControlWnd*) { events.push_back("6"); }
    const CEventMap* GetEventMap() const override {
        // The list is ended by the row with the null handler, and both tables are static because
        // callers keep only a pointer. The root map comes first as the parent, for events without
        // an entry here.
        static const CEventMapEntry e[] = {
            {kEventDragMove, 0, 999, VD_EVENT_HANDLER(LogScreen::OnDragMove), 0},
            {kEventDragEnd, 0, 999, VD_EVENT_HANDLER(LogScreen::OnDragEnd), 0},
            {kEventButtonUp, 0, 999, VD_EVENT_HANDLER(LogScreen::OnUp), 0},
            {0, 0, 0, nullptr, 0}};
        static const CEventMap m{CScreenWnd::RootEventMap(), e};
        return &m;
    }
};

}  // namespace

using Routing = ToolkitTest;

TEST_F(Routing, HitTestPrefersTheEarlierSiblingAndSkipsDisabled) {
    CScreenWnd s;
    OpenScreen(s);
    CControlWnd a, b, inner;
    a.Create(&s, CGfxRect(10, 10, 60, 60), "", 0, 2, CGfxColour(), CGfxColour());
    b.Create(&s, CGfxRect(30, 30, 90, 90), "", 0, 3, CGfxColour(), CGfxColour());
    inner.Create(&b, CGfxRect(40, 40, 50, 50), "", 0, 4, CGfxColour(), CGfxColour());
    CGfxPoint p;
    EXPECT_EQ(FindPointerTarget({40, 40}, p), &a);  // overlap: the earlier one
    // The point comes back relative to the target: 40 less the control's left edge 10 is 30.
    EXPECT_EQ(p, (CGfxPoint{30, 30}));
    // Child rectangles are relative to the parent: inner covers 70 to 80 on the screen, so 75 hits
    // it and 65 reaches only b.
    EXPECT_EQ(FindPointerTarget({75, 75}, p), &inner);
    EXPECT_EQ(FindPointerTarget({65, 65}, p), &b);
    a.Enable(false, false);
    EXPECT_EQ(FindPointerTarget({40, 40}, p), &b);
    b.Enable(false, false);  // a disabled control hides its children too
    EXPECT_EQ(FindPointerTarget({75, 75}, p), &s);
    EXPECT_EQ(FindPointerTarget({700, 10}, p), nullptr);
}

TEST_F(Routing, ModalGateBlocksTheScreenBehindAPopup) {
    std::vector<std::string> log;
    CScreenWnd s;
    OpenScreen(s);
    Probe behind, inPopup;
    behind.Watch(log, "behind");
    inPopup.Watch(log, "popup");
    behind.Create(&s, CGfxRect(0, 0, 100, 100), "", 0, 2, CGfxColour(), CGfxColour());
    CScreenWnd popup;
    popup.Create(&s, CGfxRect(200, 200, 400, 300), "", 0x1402, 3, CGfxColour(), CGfxColour());
    // On the screen this is 210 to 260 across and 210 to 240 down, so the later click at 220, 220
    // lands on it.
    inPopup.Create(&popup, CGfxRect(10, 10, 60, 40), "", 0, 4, CGfxColour(), CGfxColour());

    // The pop-up's loop, driven by a timer of its own: first the pointer and
    // a click on the screen behind, then on the pop-up's control.
    display->MovePointer(50, 50);
    display->PushClick(50, 50);
    int cycle = 0;
    struct Stepper : CControlWnd {
        std::function<void()> f;
        void OnTimer(uint32_t, int) override { f(); }
    } stepper;
    stepper.Create(&popup, CGfxRect(0, 0, 1, 1), "", 0, 5, CGfxColour(), CGfxColour());
    // RunModal returns only when the pop-up ends, so the rest of the test runs from this timer
    // inside the loop. The first five cycles leave time for the click behind to be taken and
    // dropped, the next seven for the click on the pop-up.
    stepper.f = [&]() {
        ++cycle;
        if (cycle == 5) {
            display->MovePointer(220, 220);
            display->PushClick(220, 220);
        }
        if (cycle == 12) popup.EndModal(1);
        // Time stands still unless the test moves it; without this step the timer would not fire
        // again and the loop would not end.
        g_testNow += 10;
    };
    stepper.StartTimer(1, 1);
    g_testNow += 10;
    EXPECT_EQ(popup.RunModal(0), 1);
    // Nothing from "behind" may appear, neither the enter nor the click.
    std::vector<std::string> expect = {"popup:enter", "popup:down", "popup:up"};
    EXPECT_EQ(log, expect);
}

TEST_F(Routing, DragIsClampedToTheParentAndEndsWithDragEndThenUp) {
    LogScreen s;
    OpenScreen(s);
    CControlWnd panel;
    panel.Create(&s, CGfxRect(100, 100, 300, 200), "", kStyleFramed | kStyleDraggable, 7, CGfxColour(), CGfxColour());
    // Press in the title bar, move far up and left: stops at the corner.
    RouteLButtonDown({110, 110}, plat::kMkLButton);
    EXPECT_TRUE(panel.dragging);
    EXPECT_EQ(g_captureWnd, &panel);
    // The pointer goes far beyond the screen, but the panel stops at 0, 0 and keeps its size of
    // 200 x 100.
    RoutePointerMove({-500, -500}, plat::kMkLButton);
    EXPECT_EQ(panel.windowRect, CGfxRect(0, 0, 200, 100));
    // Far right and down: the drag area (without the shadow) stays inside.
    RoutePointerMove({5000, 5000}, plat::kMkLButton);
    // Only the drag area is held inside the parent. Its right edge lies 6 pixels within the
    // window's and its bottom 28 below the top, so the window itself ends with right = 646 and top
    // = 452, mostly below the screen.
    EXPECT_EQ(panel.windowRect.right - 6, 640);
    EXPECT_EQ(panel.windowRect.top + 28, 480);
    RouteLButtonUp({5000, 5000}, 0);
    EXPECT_FALSE(panel.dragging);
    EXPECT_EQ(g_captureWnd, nullptr);
    // The moves have logged entries of their own before these, so only the last two are compared.
    const std::vector<std::string> tail(s.events.end() - 2, s.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"13", "6"}));
    // A press outside the drag area does not drag.
    RouteLButtonDown({panel.windowRect.left + 5, panel.windowRect.top + 50}, plat::kMkLButton);
    EXPECT_FALSE(panel.dragging);
    RouteLButtonUp({0, 0}, 0);
}

TEST_F(Routing, CapturedButtonGetsTheReleaseOutside) {
    std::vector<std::string> log;
    CScreenWnd s;
    OpenScreen(s);
    Probe p;
    p.Watch(log, "p");
    p.Create(&s, CGfxRect(10, 10, 50, 50), "", 0, 2, CGfxColour(), CGfxColour());
    RouteLButtonDown({20, 20}, plat::kMkLButton);
    // Pressing a plain control is not relied on to take the capture; the test sets it between the
    // press and the release.
    p.SetCapture();
    RouteLButtonUp({300, 300}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"p:down", "p:up"}));
    // Without the capture a release elsewhere goes elsewhere.
    p.ReleaseCapture();
    log.clear();
    RouteLButtonUp({300, 300}, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, HoverEnterAndLeave) {
    std::vector<std::string> log;
    CScreenWnd s;
    OpenScreen(s);
    Probe a, b;
    a.Watch(log, "a");
    b.Watch(log, "b");
    a.Create(&s, CGfxRect(0, 0, 50, 50), "", 0, 2, CGfxColour(), CGfxColour());
    b.Create(&s, CGfxRect(100, 0, 150, 50), "", 0, 3, CGfxColour(), CGfxColour());
    RoutePointerMove({10, 10}, 0);
    // A move within the same control must not log a second enter.
    RoutePointerMove({12, 10}, 0);
    RoutePointerMove({110, 10}, 0);
    EXPECT_EQ(g_hoverWnd, &b);
    // Destroying the control under the pointer clears the hover pointer, which would otherwise
    // dangle, and sends no leave.
    b.Destroy();
    EXPECT_EQ(g_hoverWnd, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:leave", "b:enter"}));
}

TEST_F(Routing, KeysGoToTheFocusAndClimbToTheModalWindow) {
    std::vector<std::string> log;
    CScreenWnd s;
    OpenScreen(s);
    Probe outer, inner;
    outer.Watch(log, "outer");
    inner.Watch(log, "inner");
    outer.Create(&s, CGfxRect(0, 0, 100, 100), "", 0, 2, CGfxColour(), CGfxColour());
    inner.Create(&outer, CGfxRect(0, 0, 10, 10), "", 0, 3, CGfxColour(), CGfxColour());
    RouteKeyDown(0x1E, 0);
    // Nothing sets the focus here: creating the controls has left it on inner. The key code 0x1E
    // is 30, and the message reaches inner before its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"inner:key30", "outer:key30"}));
    EXPECT_EQ(g_keyDown[0x1E], 1);
    RouteKeyUp(0x1E);
    EXPECT_EQ(g_keyDown[0x1E], 0);
    // No focus: only the key state changes.
    g_focusWnd = nullptr;
    log.clear();
    RouteKeyDown(plat::kScanInsert, 0);
    // The scan code of Insert is 338, so the key table is indexed beyond a single byte.
    EXPECT_EQ(g_keyDown[338], 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, AltEnterSwitchesBetweenWindowAndFullScreen) {
    ASSERT_FALSE(g_fullScreen);
    plat::Event e;
    e.type = plat::EventType::kSysKeyDown;
    e.scanCode = plat::kScanReturn;
    display->Push(e);
    Pump(2);
    EXPECT_TRUE(g_fullScreen);
    EXPECT_TRUE(display->FullScreen());
    EXPECT_EQ(wnd->windowRect, CGfxRect(0, 0, 640, 480));
    // Back to a window at the saved place, kept on the desktop.
    wnd->windowX = 900;
    wnd->windowY = -5;
    display->Push(e);
    g_modalSkipCycles = 0;
    Pump(2);
    EXPECT_FALSE(g_fullScreen);
    EXPECT_EQ(wnd->windowRect, CGfxRect(1024 - 640, 0, 1024, 480));
    EXPECT_TRUE(display->screenSaverHeld);
}

TEST_F(Routing, MinimisingSuspendsAndActivationRestores) {
    plat::Event e;
    e.type = plat::EventType::kMinimise;
    display->Push(e);
    Pump(2);
    EXPECT_TRUE(g_displaySuspended);
    const int presents = display->presentCount;
    // Asks for a repaint while suspended; the count of presents must stand still until the
    // restore.
    g_displayWnd->Redraw(false);
    Pump(3);
    EXPECT_EQ(display->presentCount, presents);
    e.type = plat::EventType::kRestore;
    display->Push(e);
    Pump(3);
    EXPECT_FALSE(g_displaySuspended);
    EXPECT_GT(display->presentCount, presents);
}

// The pointer was last over a control that a pop-up now covers: the
// pop-up's own control at that place takes the pointer and the click.
TEST_F(Routing, APopUpOverTheLastTargetGetsThePointer) {
    std::vector<std::string> log;
    LogScreen s;
    OpenScreen(s);
    Probe under, inPopup;
    under.Watch(log, "under");
    inPopup.Watch(log, "popup");
    under.Create(&s, CGfxRect(0, 0, 640, 480), "", 0, 2, CGfxColour(), CGfxColour());
    RoutePointerMove({250, 250}, 0);
    // Makes sure that the remembered target really is the covered control, or the test would not
    // reach the case it is for.
    ASSERT_EQ(g_lastPointerTarget, &under);
    CScreenWnd popup;
    popup.Create(&s, CGfxRect(200, 200, 400, 300), "", 0x1402, 3, CGfxColour(), CGfxColour());
    inPopup.Create(&popup, CGfxRect(10, 10, 90, 90), "", 0, 4, CGfxColour(), CGfxColour());
    log.clear();
    // Set by hand in place of a modal loop, and reset before the pop-up goes out of scope so that
    // the global never points at a dead window.
    g_modalWnd = &popup;
    RoutePointerMove({250, 250}, 0);
    RouteLButtonDown({250, 250}, plat::kMkLButton);
    RouteLButtonUp({250, 250}, 0);
    g_modalWnd = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"popup:enter", "popup:down", "popup:up"}));
}
