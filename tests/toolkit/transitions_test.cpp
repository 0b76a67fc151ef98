#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "draw_fixture.h"

namespace {

// Keeps a copy of the display's picture at every present.
struct FilmDisplay : plat::HeadlessDisplay {
    std::vector<std::vector<uint8_t>> frames;
    void Present() override {
        HeadlessDisplay::Present();
        frames.emplace_back(canvas_.begin(), canvas_.end());
    }
};

// A box of one palette index.
struct Box : CControlWnd {
    uint8_t index = 0;
    void Draw(CDrawContext& dc) override { dc.FillRect(GetLocalRect(), index); }
};

class Transitions : public DrawTest {
protected:
    std::unique_ptr<plat::HeadlessDisplay> MakeDisplay() override {
        auto d = std::make_unique<FilmDisplay>();
        film = d.get();
        return d;
    }
    void SetUp() override {
        DrawTest::SetUp();
        // The frame counts below are a fast machine's.
        g_cpuInfo.family = 6;
        g_cpuInfo.model = 0;
        OpenScreen(screen);
        ground.index = kGround;
        ASSERT_TRUE(ground.Create(&screen, CGfxRect(0, 0, 640, 480), "", 0, 1, CGfxColour(), CGfxColour()));
        Pump(2);
    }
    // Shows a box at R in `first`, then prepares it to be shown in `second`.
    void ShowBox(Box& b, const CGfxRect& r, uint8_t first, uint32_t style = 0) {
        b.index = first;
        ASSERT_TRUE(b.Create(&ground, r, "", style, 2, CGfxColour(), CGfxColour()));
        Pump(2);
        film->frames.clear();
        film->sleptMs = 0;
    }
    uint8_t At(const std::vector<uint8_t>& frame, int x, int y) const { return frame[size_t(y) * 640 + size_t(x)]; }
    // Every pixel of the last frame equals the canvas.
    bool LastFrameIsTheCanvas() const {
        const CSurface& c = *wnd->canvas;
        const std::vector<uint8_t>& f = film->frames.back();
        for (int y = 0; y < 480; ++y)
            if (std::memcmp(&f[size_t(y) * 640], c.Row(y), 640) != 0) return false;
        return true;
    }

    static constexpr uint8_t kGround = 9, kA = 40, kB = 200;
    FilmDisplay* film = nullptr;
    CScreenWnd screen;
    Box ground;
};

}  // namespace

TEST_F(Transitions, EveryOpeningEndsOnTheNewPicture) {
    struct Case {
        uint8_t type;
        size_t frames;   // presents, the final copy included
        uint64_t slept;  // the clock stands still: every paced frame waits its whole time
    };
    const Case cases[] = {
        {0, 1, 0},        {1, 1, 0},        {2, 1, 0},        {4, 13 + 1, 0},   {5, 17 + 1, 16 * 16},
        {6, 17 + 1, 16 * 16}, {8, 20 + 1, 32 * 19}, {9, 20 + 1, 32 * 19}, {10, 49 + 1, 12 * 48}, {11, 49 + 1, 12 * 48},
        {13, 17 + 1, 0},  {14, 17 + 1, 0},
    };
    const CGfxRect R(100, 100, 300, 200);
    for (const Case& c : cases) {
        Box b;
        ShowBox(b, R, kA);
        b.index = kB;
        b.RedrawWithTransition(c.type);
        if (!HasOpeningTransition(c.type)) b.Redraw(false);
        Pump(1);
        ASSERT_EQ(film->frames.size(), c.frames) << int(c.type);
        EXPECT_EQ(film->sleptMs, c.slept) << int(c.type);
        EXPECT_TRUE(LastFrameIsTheCanvas()) << int(c.type);
        EXPECT_EQ(At(film->frames.back(), 150, 150), kB);
        EXPECT_EQ(g_pendingTransitionWnd, nullptr);
        EXPECT_EQ(b.transitionType, c.type);  // kept for the closing
        b.transitionType = 0;
    }
}

TEST_F(Transitions, FramesOfTheSqueezeTheFadeAndTheWipe) {
    const CGfxRect R(100, 100, 300, 200);
    Box b;
    ShowBox(b, R, kA);
    b.index = kB;
    b.RedrawWithTransition(8);
    Pump(1);
    EXPECT_EQ(At(film->frames[0], 150, 100), kB);  // the new picture's first row on top
    EXPECT_EQ(At(film->frames[0], 150, 101), kA);
    b.index = kA;
    film->frames.clear();
    b.RedrawWithTransition(13);
    Pump(1);
    // Level 16 x 8 = 128 in the ninth frame: half of each.
    const CPaletteEntry& e1 = g_palette.entries[kB];
    const CPaletteEntry& e2 = g_palette.entries[kA];
    auto mix = [](int d, int s) { return d + (((s - d) * 128) >> 8); };
    EXPECT_EQ(At(film->frames[8], 150, 150),
              g_ditherTable[Colour16(mix(e1.red, e2.red), mix(e1.green, e2.green), mix(e1.blue, e2.blue))]);
    EXPECT_EQ(At(film->frames[0], 150, 150), kB);
    // With the demo fader the wipe runs the whole band; slower processors step further.
    const std::vector<uint8_t> fader = ReadHostFile(std::string(VARDOLIN_DEMO_DATA) + "/dat/fader.bmp");
    TempFolders::Put(folders.data + "/dat/fader.bmp", fader.data(), fader.size());
    LoadFaders();
    ASSERT_EQ(g_fader.Size(), (CGfxPoint{160, 480}));
    struct Case {
        int family, model;
        size_t frames;
    };
    for (const Case& c : {Case{6, 0, 22}, Case{5, 1, 11}, Case{4, 3, 6}}) {
        g_cpuInfo.family = c.family;
        g_cpuInfo.model = c.model;
        b.index = b.index == kA ? kB : kA;
        film->frames.clear();
        b.RedrawWithTransition(4);
        Pump(1);
        EXPECT_EQ(film->frames.size(), c.frames + 1) << c.family;
        EXPECT_TRUE(LastFrameIsTheCanvas());
    }
    // When the fader's left edge reaches the box (the tenth frame) the columns
    // it has passed are new and those beyond its right edge still old.
    g_cpuInfo.family = 6;
    g_cpuInfo.model = 0;
    b.index = kA;
    b.Redraw(false);
    Pump(1);
    b.index = kB;
    film->frames.clear();
    b.RedrawWithTransition(4);
    Pump(1);
    EXPECT_EQ(At(film->frames[9], 105, 150), kB);
    EXPECT_EQ(At(film->frames[9], 290, 150), kA);
}

TEST_F(Transitions, OffRequestsTheLastAndTheNarrowZoom) {
    const CGfxRect R(100, 100, 300, 200);
    Box b;
    ShowBox(b, R, kA);
    // Transitions off: nothing is kept, nothing animates, then or at the end.
    g_transitionsOn = 0;
    b.RedrawWithTransition(4);
    EXPECT_EQ(b.transitionType, 0);
    EXPECT_EQ(g_pendingTransitionWnd, nullptr);
    Pump(1);
    EXPECT_TRUE(film->frames.empty());
    b.Destroy();
    EXPECT_TRUE(film->frames.empty());
    g_transitionsOn = 1;
    // Two requests before one presentation: the later one plays.
    Box one, two;
    ShowBox(one, CGfxRect(0, 0, 100, 50), kA);
    ShowBox(two, CGfxRect(0, 300, 100, 350), kA);
    one.RedrawWithTransition(4);
    two.RedrawWithTransition(13);
    EXPECT_EQ(g_pendingTransitionWnd, &two);
    Pump(1);
    EXPECT_EQ(film->frames.size(), 17u + 1);
    // A zoom on a box narrower than 6 pixels shows only the plain copy.
    Box thin;
    ShowBox(thin, CGfxRect(400, 100, 405, 200), kA);
    thin.index = kB;
    thin.RedrawWithTransition(5);
    Pump(1);
    EXPECT_EQ(film->frames.size(), 1u);
    EXPECT_EQ(film->sleptMs, 0u);
}

TEST_F(Transitions, AFirstRedrawWithTransitionTakesTheHoverAway) {
    struct Hover : CControlWnd {
        int leaves = 0;
        void OnMouseLeave(int x, int y, uint32_t f) override {
            ++leaves;
            CControlWnd::OnMouseLeave(x, y, f);
        }
    } h;
    ASSERT_TRUE(h.Create(&ground, CGfxRect(0, 0, 10, 10), "", 0, 5, CGfxColour(), CGfxColour()));
    g_hoverWnd = &h;
    Box fresh;
    fresh.index = kB;
    ASSERT_TRUE(fresh.Create(&ground, CGfxRect(20, 20, 60, 60), "", 0, 6, CGfxColour(), CGfxColour()));
    fresh.RedrawWithTransition(4);
    EXPECT_EQ(h.leaves, 1);
    EXPECT_EQ(g_hoverWnd, nullptr);
    EXPECT_EQ(fresh.notYetDrawn, 1);
}

TEST_F(Transitions, ClosingAnimationsEndOnTheBackground) {
    struct Case {
        uint8_t type;
        size_t frames;  // the final copy of the background included
    };
    // Shrinking: a = 88, 76, ... 4; fading: 240 down to 0 by 16.
    for (const Case& c : {Case{7, 8 + 1}, Case{6, 8 + 1}, Case{14, 16 + 1}, Case{15, 16 + 1}, Case{12, 0}}) {
        Box b;
        ShowBox(b, CGfxRect(100, 100, 300, 200), kB, kStyleSaveUnder);
        b.transitionType = c.type;
        b.Destroy();
        if (c.frames) {
            ASSERT_EQ(film->frames.size(), c.frames) << int(c.type);
        } else {
            ASSERT_GT(film->frames.size(), 20u);
        }
        EXPECT_EQ(At(film->frames.back(), 150, 150), kGround) << int(c.type);
        // The save-under box puts its background back into the canvas.
        EXPECT_EQ(wnd->canvas->Row(150)[150], kGround) << int(c.type);
        Pump(2);  // the area is painted again
    }
    // A box 10 pixels high closes with a band as high as itself: its first frame is its own picture.
    struct Rows : CControlWnd {
        void Draw(CDrawContext& dc) override {
            for (int y = 0; y < 10; ++y) dc.FillRect(CGfxRect(0, y, 100, y + 1), uint8_t(100 + y));
        }
    } rows;
    ASSERT_TRUE(rows.Create(&ground, CGfxRect(300, 300, 400, 310), "", kStyleSaveUnder, 7, CGfxColour(), CGfxColour()));
    Pump(2);
    film->frames.clear();
    rows.transitionType = 11;
    rows.Destroy();
    ASSERT_FALSE(film->frames.empty());
    for (int y = 0; y < 10; ++y) EXPECT_EQ(At(film->frames[0], 350, 300 + y), 100 + y) << y;
    EXPECT_EQ(At(film->frames.back(), 350, 305), kGround);
}
