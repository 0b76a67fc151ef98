#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fixture.h"
#include "core/exception.h"
#include "toolkit/input_device.h"

namespace {

struct TimerProbe : CControlWnd {
    std::vector<std::pair<uint32_t, int>> calls;
    std::function<void(uint32_t)> onTimer;
    void OnTimer(uint32_t id, int count) override {
        calls.push_back({id, count});
        if (onTimer) onTimer(id);
    }
};

struct TickScreen : CScreenWnd {
    std::function<void(int)> onTick;
    int ticks = 0;
    void Tick() override {
        ++ticks;
        if (onTick) onTick(ticks);
    }
};

const CTimer* FindTimer(const CControlWnd* owner, uint32_t id) {
    for (const CTimer& t : g_timerList)
        if (t.owner == owner && t.id == id) return &t;
    return nullptr;
}

}  // namespace

using ModalLoop = ToolkitTest;

TEST_F(ModalLoop, TimerCatchUpFiresOnceWithTheMissedCount) {
    TimerProbe p;
    p.Create(g_displayWnd, CGfxRect(0, 0, 10, 10), "", 0, 1, CGfxColour(), CGfxColour());
    g_testNow = 0;
    p.StartTimer(3, 100);
    EXPECT_EQ(FindTimer(&p, 3)->due, 100u);
    g_testNow = 99;
    DispatchTimers();
    EXPECT_TRUE(p.calls.empty());
    g_testNow = 1000;  // a whole second behind
    DispatchTimers();
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0], (std::pair<uint32_t, int>{3, 10}));
    EXPECT_EQ(FindTimer(&p, 3)->due, 1100u);
    DispatchTimers();
    EXPECT_EQ(p.calls.size(), 1u);
    // The clock wraps at 2^32 without losing the timer.
    g_testNow = 0xFFFFFFF0u;
    p.StartTimer(4, 0x20);
    g_testNow = 0x30;  // due at 0x10, one period late
    DispatchTimers();
    EXPECT_EQ(p.calls.back(), (std::pair<uint32_t, int>{4, 2}));
}

TEST_F(ModalLoop, RestartingATimerOnlyBringsItForward) {
    TimerProbe p;
    p.Create(g_displayWnd, CGfxRect(0, 0, 10, 10), "", 0, 1, CGfxColour(), CGfxColour());
    g_testNow = 0;
    p.StartTimer(1, 100);
    g_testNow = 50;
    p.StartTimer(1, 500);  // later would be 550: stays 100
    EXPECT_EQ(FindTimer(&p, 1)->due, 100u);
    EXPECT_EQ(FindTimer(&p, 1)->period, 500u);
    p.StartTimer(1, 10);  // sooner: 60
    EXPECT_EQ(FindTimer(&p, 1)->due, 60u);
    int mine = 0;
    for (const CTimer& t : g_timerList) mine += t.owner == &p;
    EXPECT_EQ(mine, 1);
    EXPECT_TRUE(p.StopTimer(1));
    EXPECT_FALSE(p.StopTimer(1));
}

TEST_F(ModalLoop, TimersAreSafeWhileHandlersChangeTheList) {
    TimerProbe a, b, c;
    for (TimerProbe* t : {&a, &b, &c}) t->Create(g_displayWnd, CGfxRect(0, 0, 10, 10), "", 0, 1, CGfxColour(), CGfxColour());
    g_testNow = 0;
    a.StartTimer(1, 10);
    b.StartTimer(1, 10);
    c.StartTimer(1, 10);
    // a stops b and starts new timers; c destroys itself.
    a.onTimer = [&](uint32_t) {
        b.StopTimer(1);
        for (uint32_t id = 10; id < 40; ++id) a.StartTimer(id, 5);
    };
    c.onTimer = [&](uint32_t) { c.Destroy(); };
    g_testNow = 10;
    DispatchTimers();
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_TRUE(b.calls.empty());
    EXPECT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(FindTimer(&c, 1), nullptr);
    EXPECT_EQ(FindTimer(&a, 39)->due, 15u);
}

TEST_F(ModalLoop, CycleLimitEndModalAndChain) {
    TickScreen s;
    OpenScreen(s);
    EXPECT_EQ(s.RunModal(5), 0);
    EXPECT_EQ(s.ticks, 5);
    EXPECT_EQ(g_modalWnd, nullptr);

    // A handler ends the loop with the next screen's id.
    s.ticks = 0;
    s.onTick = [&](int n) {
        if (n == 3) s.EndModal(918);
    };
    EXPECT_EQ(s.RunModal(0), 918);
    EXPECT_EQ(s.ticks, 3);

    // Nested: EndModal on the window under the top does nothing.
    TickScreen popup;
    popup.Create(&s, CGfxRect(100, 100, 300, 200), "", 0x1402, 2, CGfxColour(), CGfxColour());
    s.ticks = 0;
    bool ranPopup = false;
    s.onTick = [&](int n) {
        if (n != 1) return;
        popup.onTick = [&](int m) {
            if (m == 1) {
                EXPECT_EQ(s.EndModal(5), nullptr);  // not on top
            }
            if (m == 2) {
                EXPECT_EQ(g_modalWnd, &popup);
                EXPECT_EQ(popup.prevModal, &s);
                EXPECT_EQ(popup.EndModal(1), &s);
            }
        };
        EXPECT_EQ(popup.RunModal(0), 1);
        ranPopup = true;
        s.EndModal(20);
    };
    EXPECT_EQ(s.RunModal(0), 20);
    EXPECT_TRUE(ranPopup);
    EXPECT_EQ(popup.ticks, 2);
}

namespace {
// The code of the game's exception a call throws, or 0.
template <class F>
int32_t CodeThrown(F&& f) {
    try {
        f();
    } catch (const CGFXException& e) {
        return e.code;
    }
    return 0;
}
}  // namespace

TEST_F(ModalLoop, FailureRules) {
    TickScreen s;
    OpenScreen(s);
    // Running a window that is already in the chain.
    s.onTick = [&](int) {
        EXPECT_EQ(CodeThrown([&] { s.RunModal(1); }), CGFXException::kModalFailed);
        s.EndModal(2);
    };
    EXPECT_EQ(s.RunModal(0), 2);
    // Destroyed during its own loop.
    s.onTick = [&](int) { s.Destroy(); };
    try {
        s.RunModal(0);
        FAIL();
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kAbort);
    }
    EXPECT_EQ(g_modalWnd, nullptr);
    // A quit message ends every loop with the modal failure, and stays queued.
    TickScreen t;
    OpenScreen(t);
    display->PostQuit();
    EXPECT_EQ(CodeThrown([&] { t.RunModal(0); }), CGFXException::kModalFailed);
    EXPECT_EQ(display->Pending(), 1u);
    // EndModal with -1 from a handler fails the same way.
    plat::Event drop;
    display->PollEvent(drop);
    t.onTick = [&](int) { t.EndModal(-1); };
    EXPECT_EQ(CodeThrown([&] { t.RunModal(0); }), CGFXException::kModalFailed);
}

TEST_F(ModalLoop, RedrawDefersUntilDrawnAndPresentCopiesTheUpdate) {
    struct Painted : CControlWnd {
        int draws = 0;
        void Draw(CDrawContext& dc) override {
            ++draws;
            dc.FillRect(GetLocalRect(), 200);
        }
    };
    CScreenWnd s;
    OpenScreen(s);
    Painted p;
    p.Create(&s, CGfxRect(100, 100, 110, 105), "", 0, 2, CGfxColour(), CGfxColour());
    g_displayWnd->paintArea = g_displayWnd->updateArea = CGfxRect::Empty();
    // Never drawn: a redraw "now" only records the area.
    p.Redraw(true);
    EXPECT_EQ(p.draws, 0);
    EXPECT_EQ(g_displayWnd->paintArea, CGfxRect(100, 100, 110, 105));
    EXPECT_EQ(g_displayWnd->dirty, 1);
    Pump(1);
    EXPECT_EQ(p.draws, 1);
    EXPECT_EQ(p.notYetDrawn, 0);
    const uint8_t* canvas = display->Canvas();
    EXPECT_EQ(canvas[100 * display->Pitch() + 100], 200);
    EXPECT_EQ(canvas[100 * display->Pitch() + 110], FindNearestColour(CGfxColour()));
    // Drawn before: "now" paints and presents at once.
    const int presents = display->presentCount;
    p.Redraw(true);
    EXPECT_EQ(p.draws, 2);
    EXPECT_EQ(display->presentCount, presents + 1);
    EXPECT_FALSE(g_displayWnd->paintArea.IsValid());
}

TEST_F(ModalLoop, AnimationStepsFramesByDuration) {
    CControlWnd a;
    a.Create(g_displayWnd, CGfxRect(0, 0, 10, 10), "", 0, 1, CGfxColour(), CGfxColour());
    for (int i = 0; i < 3; ++i) a.imageRows[0].AddSlot()->duration = 50;
    a.notYetDrawn = 0;
    g_testNow = 0;
    a.HandleTimer(kTimerAnimation, 1);  // starts the clock: frame 0 until 50
    EXPECT_EQ(a.nextFrameTime, 50u);
    g_testNow = 120;
    a.HandleTimer(kTimerAnimation, 1);
    EXPECT_EQ(a.currentFrame, 2);  // two steps: 1 (until 100), 2 (until 150)
    EXPECT_EQ(a.nextFrameTime, 150u);
    // A frame without a duration does not hang the loop.
    a.imageRows[0].data[0].duration = 0;
    a.imageRows[0].data[1].duration = 0;
    a.imageRows[0].data[2].duration = 0;
    g_testNow = 5000000;
    a.HandleTimer(kTimerAnimation, 1);
    EXPECT_FALSE(int32_t(a.nextFrameTime - g_testNow) < 0);
}

TEST(TooltipPlacement, StaysInsideTheDisplay) {
    struct Case {
        int x, y, w, h;
        CGfxRect expect;
    };
    const Case cases[] = {
        {320, 240, 40, 10, {296, 231, 344, 249}},
        {638, 478, 40, 10, {592, 462, 640, 480}},
        {1, 1, 40, 10, {0, 0, 48, 18}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceTooltip(c.x, c.y, c.w, c.h, 640, 480), c.expect) << c.x;
}

TEST_F(ModalLoop, PolledPointerCarriesItsButtonState) {
    // Hover reactions that must not happen while the left button is held
    // (a drag) take the key state of the pointer the loop polled.
    struct Hover : CControlWnd {
        std::vector<uint32_t> enters;
        void OnMouseEnter(int x, int y, uint32_t flags) override {
            enters.push_back(flags);
            CControlWnd::OnMouseEnter(x, y, flags);
        }
    };
    CScreenWnd s;
    OpenScreen(s);
    Hover h;
    h.Create(&s, CGfxRect(100, 100, 200, 150), "", 0, 2, CGfxColour(), CGfxColour());
    std::strcpy(h.tooltip, "tip");
    display->MovePointer(150, 120);
    display->pointerFlags = plat::kMkLButton;
    Pump(2);
    ASSERT_EQ(h.enters.size(), 1u);
    EXPECT_EQ(h.enters[0], plat::kMkLButton);
    EXPECT_EQ(FindTimer(&h, kTimerTooltip), nullptr);  // no tooltip during a drag
    EXPECT_EQ(g_mouseKeyFlags, plat::kMkLButton);

    // Released, out and back in: the tooltip timer starts.
    display->pointerFlags = 0;
    display->MovePointer(10, 10);
    Pump(2);
    display->MovePointer(150, 120);
    Pump(2);
    ASSERT_EQ(h.enters.size(), 2u);
    EXPECT_EQ(h.enters[1], 0u);
    EXPECT_NE(FindTimer(&h, kTimerTooltip), nullptr);
}

TEST_F(ModalLoop, KeyMessagesReachTheInputDevicesWithTheirTimes) {
    g_inputDevices.push_back(std::make_unique<CInputDevice>(nullptr, CInputDevice::kKeyboard, 16));
    CInputDevice& d = *g_inputDevices.back();
    d.BindKey(3, 328);
    plat::Event e;
    e.type = plat::EventType::kKeyDown;
    e.scanCode = 328;
    e.time = 1200;
    display->Push(e);
    e.type = plat::EventType::kKeyUp;
    e.time = 1232;
    display->Push(e);
    TickScreen s;
    OpenScreen(s);
    s.RunModal(10);
    uint8_t out[3];
    d.GetActionHistory(3, out, 3, 1232, 20);  // at 1192, 1212, 1232
    g_inputDevices.clear();
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], 0);
}
