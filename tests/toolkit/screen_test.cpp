/*
 * Checks what a screen does for its controls: finding event handlers, hotkeys, owned layer
 * objects, screenshots and the darkening behind a pop-up. The handlers of BaseScreen and
 * DerivedScreen write to the shared list g_calls, which a test clears before the step it measures.
 * Their maps are chained, derived first and then base, so the text in the list tells which class
 * answered. Two tests stand in for a running modal screen by setting g_modalWnd, and put it back
 * to null when done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/input_keys.h"
#include "toolkit/routing.h"

namespace {

std::vector<std::string> g_calls;

struct BaseScreen : CScreenWnd {
    void BaseClick(CControlWnd* c) { g_calls.push_back("base" + std::to_string(c->controlId)); }
    // Static, so that a derived class can name this map as its parent without an object.
    static const CEventMap* ClassMap() {
        static const CEventMapEntry e[] = {
            {kEventClick, 1, 2000, VD_EVENT_HANDLER(BaseScreen::BaseClick), 0},
            {0, 0, 0, nullptr, 0}};
        static const CEventMap m{CScreenWnd::RootEventMap(), e};
        return &m;
    }
    const CEventMap* GetEventMap() const override { return ClassMap(); }
};

struct DerivedScreen : BaseScreen {
    int extra = 0;  // moves the derived part's members
    // Adds a member of the derived class to the number, so a handler called with a wrong object
    // pointer would show.
    void First(CControlWnd* c) { g_calls.push_back("first" + std::to_string(c->controlId + extra)); }
    void Second(CControlWnd* c) { g_calls.push_back("second" + std::to_string(c->controlId)); }
    void Range(CControlWnd* c) { g_calls.push_back("range" + std::to_string(c->controlId)); }
    static const CEventMap* ClassMap() {
        // Two entries for 918 on purpose: the earlier one wins. An id outside these rows, such as
        // 919, falls through to the base map's 1 to 2000.
        static const CEventMapEntry e[] = {
            {kEventClick, 918, 918, VD_EVENT_HANDLER(DerivedScreen::First), 0},
            {kEventClick, 918, 918, VD_EVENT_HANDLER(DerivedScreen::Second), 0},
            {kEventClick, 920, 960, VD_EVENT_HANDLER(DerivedScreen::Range), 0},
            {0, 0, 0, nullptr, 0}};
        static const CEventMap m{BaseScreen::ClassMap(), e};
        return &m;
    }
    const CEventMap* GetEventMap() const override { return ClassMap(); }
};

}  // namespace

using Screens = ToolkitTest;

TEST_F(Screens, EventMapPrecedenceRangesAndCaching) {
    g_calls.clear();
    DerivedScreen s;
    OpenScreen(s);
    struct Case {
        int id;
        const char* expect;  // null: no handler
    };
    const Case cases[] = {
        {918, "first918"}, {919, "base919"}, {920, "range920"}, {940, "range940"},
        {960, "range960"}, {961, "base961"}, {1, "base1"},      {2001, nullptr},
    };
    for (const Case& c : cases) {
        // A new control for each id, as each control keeps its own cache of looked-up handlers.
        CControlWnd w;
        w.Create(&s, CGfxRect(0, 0, 10, 10), "", 0, c.id, CGfxColour(), CGfxColour());
        g_calls.clear();
        w.FireEvent(kEventClick);
        if (c.expect) {
            ASSERT_EQ(g_calls.size(), 1u) << c.id;
            EXPECT_EQ(g_calls[0], c.expect);
            // 1 marks a handler that was found, -1 a search that found none, so that it need not
            // be made again.
            EXPECT_EQ(w.eventCache[kEventClick].state, 1);
        } else {
            EXPECT_TRUE(g_calls.empty()) << c.id;
            EXPECT_EQ(w.eventCache[kEventClick].state, -1);
        }
        // Events without an entry are remembered as such.
        w.FireEvent(kEventDoubleClick);
        EXPECT_EQ(w.eventCache[kEventDoubleClick].state, -1);
    }
    // A known handler is called straight from the cache.
    CControlWnd w;
    w.Create(&s, CGfxRect(0, 0, 10, 10), "", 0, 918, CGfxColour(), CGfxColour());
    w.FireEvent(kEventClick);
    // Changed between two calls of the same event: the cached call must still run on the live
    // screen and see 918 + 1000.
    s.extra = 1000;
    g_calls.clear();
    w.FireEvent(kEventClick);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first1918"}));
}

TEST_F(Screens, HotkeysFirstMappingWinsAndDisabledPassesOn) {
    g_calls.clear();
    DerivedScreen s;
    OpenScreen(s);
    CControlWnd ok, other, off;
    ok.Create(&s, CGfxRect(0, 0, 10, 10), "", 0, 918, CGfxColour(), CGfxColour());
    other.Create(&s, CGfxRect(0, 0, 10, 10), "", 0, 930, CGfxColour(), CGfxColour());
    off.Create(&s, CGfxRect(0, 0, 10, 10), "", kStyleDisabled, 940, CGfxColour(), CGfxColour());
    const CHotkey keys[] = {{'O', 918}, {'Z', 940}, {'A', 930}, {0, 0}};
    const CHotkey again[] = {{'O', 930}, {0, 0}};
    s.AddHotkeys(keys);
    s.AddHotkeys(again);
    // The table is sorted by key, A, O, Z, and the second mapping of O is dropped, which keeps the
    // count at 3.
    ASSERT_EQ(s.hotkeys.count, 3);
    EXPECT_EQ(s.hotkeys.data[0].key, uint32_t('A'));
    EXPECT_EQ(s.hotkeys.data[2].key, uint32_t('Z'));
    EXPECT_TRUE(s.FireHotkey('o', false));  // upper-cased
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first918"}));
    // Both a disabled control and an unknown key give false, which lets the character travel on to
    // the parent.
    EXPECT_FALSE(s.FireHotkey('z', false));
    EXPECT_FALSE(s.FireHotkey('q', false));

    // Through the keyboard route: the disabled hotkey's character reaches the parent.
    struct CharLog : CScreenWnd {
        std::vector<int> chars;
        void OnChar(int c, int r) override {
            chars.push_back(c);
            CScreenWnd::OnChar(c, r);
        }
    };
    CharLog outer;
    OpenScreen(outer, 2);
    DerivedScreen inner;
    inner.Create(&outer, CGfxRect(0, 0, 100, 100), "", 0x8, 3, CGfxColour(), CGfxColour());
    CControlWnd disabled;
    disabled.Create(&inner, CGfxRect(0, 0, 10, 10), "", kStyleDisabled, 940, CGfxColour(), CGfxColour());
    const CHotkey z[] = {{'Z', 940}, {0, 0}};
    inner.AddHotkeys(z);
    inner.Activate();
    RouteChar('z', 0);
    EXPECT_EQ(outer.chars, (std::vector<int>{'z'}));
    // A modal screen also asks its child screens.
    disabled.Enable(true, false);
    g_calls.clear();
    struct Runner : CScreenWnd {};
    // The focus is on outer now, so the hotkey in inner can only be found by the modal screen
    // asking its children.
    g_modalWnd = &outer;
    outer.Activate();
    RouteChar('z', 0);
    g_modalWnd = nullptr;
    EXPECT_EQ(g_calls, (std::vector<std::string>{"range940"}));
}

TEST_F(Screens, LayersDeleteWhatTheyOwn) {
    static int alive = 0;
    struct Obj : CLayerObject {
        Obj() { ++alive; }
        ~Obj() override { --alive; }
    };
    alive = 0;
    Obj kept;
    {
        CScreenWnd s;
        s.AddToLayer(new Obj, 2);
        s.AddToLayer(new Obj, 2);
        // This object lives on the stack, so ownership is taken away; otherwise the layer would
        // delete it.
        s.AddToLayer(&kept, 0)->owned = 0;
        EXPECT_EQ(s.layers.count, 3);
        EXPECT_EQ(alive, 3);
        s.ClearLayer(2);
        EXPECT_EQ(alive, 1);
        s.ClearLayer(7);  // beyond the table: nothing
        // Left in its layer, so that the screen's destructor has something to delete; only kept
        // may then be alive.
        s.AddToLayer(new Obj, 1);
    }
    EXPECT_EQ(alive, 1);
}

TEST_F(Screens, ScreenshotTakesTheFirstFreeNumber) {
    // Takes the numbers 00 to 05, so the next free one is 06.
    for (int i = 0; i <= 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/screen%02d.bmp", i);
        TempFolders::Put(folders.user + name, "x", 1);
    }
    CScreenWnd s;
    OpenScreen(s);
    Pump(1);
    s.Activate();
    g_modalWnd = &s;  // as while the screen runs
    RouteKeyDown(plat::kScanLCtrl, 0);
    RouteKeyDown(plat::kScanRShift, 0);
    RouteKeyDown(plat::kScanInsert, 0);
    const std::string shot = folders.user + "/screen06.bmp";
    ASSERT_TRUE(std::filesystem::exists(shot));
    // File header, info header, 256 palette entries of 4 bytes and one byte per pixel, 308278 in
    // all. Rows need no padding, as 640 is a multiple of 4.
    EXPECT_EQ(std::filesystem::file_size(shot), 14u + 40 + 1024 + 640 * 480);
    EXPECT_FALSE(std::filesystem::exists(folders.user + "/screen07.bmp"));
    // Insert alone takes no picture.
    RouteKeyUp(plat::kScanLCtrl);
    RouteKeyDown(plat::kScanInsert, 0);
    EXPECT_FALSE(std::filesystem::exists(folders.user + "/screen07.bmp"));
    g_modalWnd = nullptr;
}

TEST_F(Screens, SecondDisplayWindowIsRefused) {
    try {
        // The fixture already holds a display window, so the constructor itself must throw, and
        // without replacing g_displayWnd.
        CDisplayWnd second;
        FAIL();
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        EXPECT_STREQ(e.text, "Se han creado dos ventanas principales.");
    }
    EXPECT_EQ(g_displayWnd, wnd.get());
}

TEST_F(Screens, PopupDarkensTheScreenBehindAtItsFirstPaint) {
    uint8_t rgb[256][3];
    // A grey ramp in which the index is also the brightness, so a darker pixel can be told by its
    // red value.
    for (int i = 0; i < 256; ++i) rgb[i][0] = rgb[i][1] = rgb[i][2] = uint8_t(i);
    CPaletteEntry e[256];
    for (int i = 0; i < 256; ++i) e[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    SetPaletteColours(e, nullptr, false, false);
    struct Solid : CScreenWnd {
        void Draw(CDrawContext& dc) override { dc.FillRect(GetLocalRect(), 200); }
    } s;
    OpenScreen(s);
    Pump(1);
    ASSERT_EQ(display->Canvas()[10], 200);
    CScreenWnd popup;
    popup.Create(&s, CGfxRect(100, 100, 200, 200), "", 0x1402, 2, CGfxColour(), CGfxColour(255, 255, 255));
    Pump(1);
    // Pixel 10 of the top row lies outside the pop-up. Its index 200 is replaced through row 84 of
    // the light table, entry 84 * 256 + 200 = 21704.
    EXPECT_EQ(display->Canvas()[10], g_lightTable[84 * 256 + 200]);
    EXPECT_LT(GetPaletteEntries()[display->Canvas()[10]].red, 200);
}
