// The game screen base: the background and bar of each screen id, the
// option bar strip and its match options, the palette or the wipe when
// shown, RETURN, the wait cursor between screens; the striped header bar,
// the shadow box; and what controls never created put up with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/seams.h"
#include "platform/cursor.h"
#include "toolkit/gamescreen.h"
#include "toolkit/image.h"
#include "toolkit/routing.h"
#include "toolkit/transitions.h"
#include "toolkit/widgets.h"
#include "widget_fixture.h"

namespace {

class GameScreens : public BoxFontTest {
protected:
    void TearDown() override {
        g_gameScreenLinks = CGameScreenLinks{};
        BoxFontTest::TearDown();
    }
    // A picture of one palette index.
    void PutPicture(const std::string& gamePath, int w, int h, uint8_t index) {
        CSurface s;
        ASSERT_TRUE(s.Create(w, h, kFormat8));
        s.FillRect(CGfxRect(0, 0, w, h), index);
        const std::vector<uint8_t> bytes = bmp::Encode(s, g_palette.entries);
        std::string rel = gamePath;
        for (char& c : rel) if (c == '\\') c = '/';
        TempFolders::Put(folders.data + "/" + rel, bytes.data(), bytes.size());
    }
};

}  // namespace

TEST(ScreenBackgrounds, TheTableByScreenId) {
    struct Case {
        int id;
        int background, bar, barTop;
        bool matchOptions;
        const char* file;
    };
    const Case cases[] = {
        {914, 3, 1, 5, true, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {920, 4, 1, 5, true, "RECURSOS\\GALDERN\\FONDO4.bmp"},
        {921, 4, 1, 5, true, "RECURSOS\\GALDERN\\FONDO4.bmp"},
        {922, 2, 1, 5, true, "RECURSOS\\FONDO2.bmp"},
        {923, 1, 1, 5, true, "RECURSOS\\FONDO1.bmp"},
        {925, 1, 1, 5, true, "RECURSOS\\FONDO1.bmp"},
        {926, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {928, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {929, 2, -1, 5, true, "RECURSOS\\FONDO2.bmp"},
        {930, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {931, 2, 1, 5, true, "RECURSOS\\FONDO2.bmp"},
        {934, 1, 1, 5, true, "RECURSOS\\FONDO1.bmp"},
        {935, 0, 0, 5, true, "RECURSOS\\FONDO0.bmp"},
        {936, 5, -1, 5, false, "RECURSOS\\FONDO5.bmp"},
        {937, 0, 0, 5, false, "RECURSOS\\FONDO0.bmp"},
        {938, 4, 1, 5, true, "RECURSOS\\GALDERN\\FONDO4.bmp"},
        {939, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {940, 1, 1, 5, true, "RECURSOS\\FONDO1.bmp"},
        {941, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {942, 6, 1, 5, true, "RECURSOS\\FONDO6.bmp"},
        {943, 1, 1, 5, true, "RECURSOS\\FONDO1.bmp"},
        {944, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {945, 1, 0, 5, false, "RECURSOS\\FONDO1.bmp"},
        {949, 1, 0, 5, false, "RECURSOS\\FONDO1.bmp"},
        {950, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {951, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {952, 8, 0, 5, false, "RECURSOS\\FONDO8.bmp"},
        {953, 6, 0, 5, false, "RECURSOS\\FONDO6.bmp"},
        {954, 8, 0, 5, false, "RECURSOS\\FONDO8.bmp"},
        {955, 9, -1, 5, true, "RECURSOS\\FONDO9.bmp"},
        {959, 0, 1, 5, true, "RECURSOS\\FONDO0.bmp"},
        {960, 0, 0, 0, false, "RECURSOS\\FONDO0.bmp"},
        {961, 0, 0, 0, false, "RECURSOS\\FONDO0.bmp"},
        {962, 21, 0, 5, false, "RECURSOS\\FONDO21.bmp"},
        {990, 8, -1, 5, true, "RECURSOS\\FONDO8.bmp"},
        {20030, 7, -1, 5, false, "RECURSOS\\GALDERN\\SININFO\\FONDO7.bmp"},
        // Every other id: background 3 of GALDERN, bar 1, no match options.
        {900, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {915, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {918, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {956, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {989, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {991, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {20029, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
        {0, 3, 1, 5, false, "RECURSOS\\GALDERN\\FONDO3.bmp"},
    };
    for (const Case& c : cases) {
        const CScreenBackground b = GetScreenBackground(c.id);
        EXPECT_EQ(b.background, c.background) << c.id;
        EXPECT_EQ(b.bar, c.bar) << c.id;
        EXPECT_EQ(b.barTop, c.barTop) << c.id;
        EXPECT_EQ(b.matchOptions, c.matchOptions) << c.id;
        char path[64];
        ASSERT_TRUE(FormatBackgroundPath(b.background, path, sizeof path));
        EXPECT_STREQ(path, c.file) << c.id;
    }
    char tiny[8];
    EXPECT_FALSE(FormatBackgroundPath(21, tiny, sizeof tiny));
}

TEST_F(GameScreens, BackgroundsWithTheirBarsBlendedIn) {
    PutPicture("RECURSOS\\FONDO0.bmp", 640, 480, 50);
    PutPicture("RECURSOS\\FONDO2.bmp", 640, 480, 60);
    PutPicture("RECURSOS\\BARRA0.bmp", 640, 10, 100);
    PutPicture("RECURSOS\\BARRAMASK0.bmp", 640, 10, 255);
    struct Case {
        int id;
        uint8_t fill;
        int barTop;  // -1 none
    };
    for (const Case c : {Case{935, 50, 5}, Case{960, 50, 0}, Case{929, 60, -1}}) {
        CGameScreen s;
        ASSERT_TRUE(s.Create(wnd.get(), c.id, nullptr));
        ASSERT_EQ(s.background.width, 640);
        EXPECT_EQ(s.windowRect, CGfxRect(0, 0, 640, 480));
        EXPECT_EQ(s.style, 0x4008u);
        EXPECT_EQ(s.paletteIndex, 1);
        for (int y = 0; y < 30; ++y) {
            const bool inBar = c.barTop >= 0 && y >= c.barTop && y < c.barTop + 10;
            EXPECT_EQ(s.background.Row(y)[320], inBar ? 100 : c.fill) << c.id << " row " << y;
        }
    }
    // A missing picture fails nothing: the screen shows a 1 x 1 background.
    CGameScreen missing;
    ASSERT_TRUE(missing.Create(wnd.get(), 20030, nullptr));
    EXPECT_EQ(missing.background.width, 1);
}

TEST_F(GameScreens, TheOptionBarStripAndItsMatchOptions) {
    static bool offered = false;
    struct Bar : CGameScreenPanel {
        bool Create(CGameScreen* screen, int full, int visible, bool withMatchOptions) override {
            offered = withMatchOptions;
            return CGameScreenPanel::Create(screen, full, visible, withMatchOptions);
        }
    };
    g_gameScreenLinks.makePanel = []() -> std::unique_ptr<CGameScreenPanel> { return std::make_unique<Bar>(); };
    int club = 0;
    struct Case {
        int id;
        void* data;
        bool offered;
    };
    for (const Case c : {Case{926, &club, true}, Case{926, nullptr, false}, Case{900, &club, false},
                         Case{930, &club, false}}) {
        CGameScreen s;
        ASSERT_TRUE(s.Create(wnd.get(), c.id, c.data));
        EXPECT_EQ(offered, c.offered) << c.id;
        EXPECT_EQ(s.screenData, c.data);
        // 41 rows high, of which the last 3 lie on the screen.
        EXPECT_EQ(s.panel->windowRect, CGfxRect(0, -38, 640, 3));
        EXPECT_EQ(s.panel->parent, &s);
        EXPECT_STREQ(s.HelpPage(), "KALDEXA\\GENERAL.HTM");
        s.SetHelpPage("KALDEXA\\kx5mepri.htm");
        EXPECT_STREQ(s.panel->helpPage, "KALDEXA\\kx5mepri.htm");
    }
    InstallSeams();
}

TEST_F(GameScreens, ShowSwitchesThePaletteOrWipes) {
    static int asked = -1, answer = 0;
    g_gameScreenLinks.setPalette = [](int index) {
        asked = index;
        return answer;
    };
    for (const int a : {1, 0}) {
        answer = a;
        CGameScreen s;
        ASSERT_TRUE(s.Create(wnd.get(), 900, nullptr));
        s.transitionType = 0;
        s.Show();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(s.transitionType, a ? 0 : 4) << "the wipe when the palette stayed";
    }
    InstallSeams();
}

TEST_F(GameScreens, ReturnAnswersTheMenuAndTheWaitCursorShowsBetweenScreens) {
    CopyDemoFile(folders, "Cursores\\Wait.cur");
    FreeFontsAndCursors();
    RegisterFontsAndCursors();
    struct Menu : CGameScreen {
        const CEventMap* GetEventMap() const override {
            static const CEventMapEntry e[] = {{kEventClick, 900, 900, VD_EVENT_HANDLER(CGameScreen::EndModalReturnToMenu), 0},
                                               {0, 0, 0, nullptr, 0}};
            static const CEventMap m{CScreenWnd::RootEventMap(), e};
            return &m;
        }
        CReturnButtonWnd back;
        int Open(CControlWnd* parentWnd, void* data, int32_t) override {
            if (!Create(parentWnd, 926, data)) return 0;
            back.Create(this, CGfxRect::FromSize(522, 435, 104, 27), "RETURN", 0, 900, CGfxColour(255, 255, 255),
                        CGfxColour(0, 0, 0));
            return 1;
        }
    };
    {
        Menu s;
        ASSERT_EQ(s.Open(wnd.get(), nullptr, 0), 1);
        EXPECT_EQ(s.cursorName[0], 0);  // the arrow
        Ticker ticker;
        ticker.Start(&s, [&](int cycle) {
            if (cycle == 2) {
                display->MovePointer(540, 445);
                display->PushClick(540, 445);
            }
        });
        EXPECT_EQ(s.RunModal(0), 900);
        ShowCursorEntry(nullptr);
    }
    CCursorEntry* wait = FindCursor("Wait");
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(wait->handle, nullptr);
    EXPECT_EQ(display->CurrentCursor(), wait->handle);
    CGameScreen base;
    EXPECT_EQ(base.Open(wnd.get(), nullptr, 0), 0) << "the base makes no screen";
}

TEST_F(GameScreens, StripedBarStripesFromBothEnds) {
    CDrawContext dc;
    MakeCanvas(dc, 240, 30, 0);
    const CGfxColour stripe(150, 0, 0), fill(85, 0, 0);
    DrawStripedBar(dc, CGfxRect(10, 2, 210, 24), stripe, fill);
    const uint8_t s = RgbToPaletteIndex(stripe), f = RgbToPaletteIndex(fill);
    // Columns from the left edge, and mirrored from the right.
    const int stripes[7][2] = {{0, 20}, {21, 36}, {38, 49}, {52, 61}, {65, 69}, {74, 76}, {84, 85}};
    for (int x = 0; x < 100; ++x) {
        bool in = false;
        for (const auto& st : stripes) in = in || (x >= st[0] && x < st[1]);
        EXPECT_EQ(dc.Row(12)[10 + x], in ? s : f) << x;
        EXPECT_EQ(dc.Row(12)[209 - x], in ? s : f) << x;
        EXPECT_EQ(dc.Row(4)[10 + x], f) << "stripes start 3 rows down";
        EXPECT_EQ(dc.Row(20)[10 + x], in ? s : f);
        EXPECT_EQ(dc.Row(21)[10 + x], f) << "and end 3 rows up";
    }
    // A bar narrower than the stripes: they overlap, clipped, nothing fails.
    DrawStripedBar(dc, CGfxRect(100, 2, 150, 24), stripe, fill);
    EXPECT_EQ(dc.Row(12)[125], s);
}

TEST_F(GameScreens, ShadowBoxIsThreePixelsLargerForItsShadow) {
    CScreenWnd s;
    OpenScreen(s);
    CShadowBoxWnd box;
    ASSERT_TRUE(box.Create(&s, CGfxRect::FromSize(20, 30, 100, 50)));
    EXPECT_EQ(box.windowRect, CGfxRect(20, 30, 123, 83));
    EXPECT_EQ(box.style, uint32_t(kStyleTransparent));
    CDrawContext dc;
    MakeCanvas(dc, 103, 53, RgbToPaletteIndex(CGfxColour(255, 255, 255)));
    dc.area = box.GetLocalRect();
    box.Draw(dc);
    const uint8_t black = RgbToPaletteIndex(CGfxColour(0, 0, 0)), white = RgbToPaletteIndex(CGfxColour(255, 255, 255));
    EXPECT_EQ(dc.Row(0)[0], black);
    EXPECT_EQ(dc.Row(1)[99], black);
    EXPECT_EQ(dc.Row(2)[2], white);
    EXPECT_EQ(dc.Row(47)[97], white);
    EXPECT_NE(dc.Row(25)[100], white) << "the shadow at the right";
    EXPECT_NE(dc.Row(52)[50], white) << "and below, three steps of it";
    EXPECT_EQ(dc.Row(2)[102], white) << "its top end is cut";
}

TEST_F(GameScreens, ControlsNeverCreatedPutUpWithEverything) {
    CScreenWnd s;
    OpenScreen(s);
    Pump(2);
    CTextButtonWnd button;
    CTextWnd label;
    CGameScreen screen;
    CReturnButtonWnd back;
    for (CControlWnd* c : std::initializer_list<CControlWnd*>{&button, &label, &screen, &back}) {
        c->Destroy();
        c->MoveTo(CGfxRect(1, 2, 3, 4), true);
        EXPECT_FALSE(c->Redraw(true));
        EXPECT_FALSE(c->BringToFront(true));
        EXPECT_FALSE(c->IsAlive());
        EXPECT_EQ(c->parent, nullptr);
    }
    EXPECT_EQ(s.firstChild, nullptr);
    // And after a destroy, the same.
    label.Create(&s, CGfxRect(0, 0, 10, 10), "x", 0, 1, CGfxColour(), CGfxColour());
    label.Destroy();
    label.Destroy();
    EXPECT_FALSE(label.Redraw(false));
    EXPECT_FALSE(label.BringToFront(false));
    EXPECT_EQ(s.firstChild, nullptr);
}
