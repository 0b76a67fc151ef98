#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"
#include "toolkit/image.h"

namespace {

class ControlImages : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        OpenScreen(screen);
    }
    // An 8-bit picture of one index written as a bitmap of the data folder.
    void PutPicture(const std::string& name, int w, int h, uint8_t index) {
        CSurface s;
        ASSERT_TRUE(s.Create(w, h, kFormat8));
        s.FillRect(CGfxRect(0, 0, w, h), index);
        const std::vector<uint8_t> b = bmp::Encode(s, g_palette.entries);
        TempFolders::Put(folders.data + "/" + name, b.data(), b.size());
    }
    bool HasAnimationTimer(const CControlWnd& c) {
        for (const CTimer& t : g_timerList)
            if (t.owner == &c && t.id == kTimerAnimation) return t.period == 10;
        return false;
    }
    CScreenWnd screen;
};

}  // namespace

TEST_F(ControlImages, CellsAppendReplaceAndStayTheCallersWhenGiven) {
    CControlWnd c;
    ASSERT_TRUE(c.Create(&screen, CGfxRect(0, 0, 40, 40), "", 0, 2, CGfxColour(), CGfxColour()));
    c.LoadStateImage("a.bmp", 1, 0, 50, -1);
    EXPECT_EQ(c.imageRows[1].count, 1);
    for (int i = 0; i < 2; ++i) c.LoadStateImage("b.bmp", 1, 0, 50, -1);
    c.LoadStateImage("c.bmp", 1, 0, 50, -1);
    ASSERT_EQ(c.imageRows[1].count, 4);  // three cells: the next is column 3
    EXPECT_STREQ(c.imageRows[1].data[3].name, "c.bmp");
    c.LoadStateImage("x.bmp", 5, 0, 50, -1);  // no such row
    c.LoadStateImage("y.bmp", 0, 0, 50, 2);   // grows the row with empty cells
    ASSERT_EQ(c.imageRows[0].count, 3);
    EXPECT_EQ(c.imageRows[0].data[0].ownsImage, 1);

    // Loading into a loaded column frees the owned picture first.
    PutPicture("pic.bmp", 8, 8, 40);
    c.LoadStateImage("pic.bmp", 2, 0, 50, 0);
    ASSERT_TRUE(c.SelectStateRow(2));
    ASSERT_NE(c.GetStateImage(2), nullptr);
    const int live = g_liveBlocks;
    c.LoadStateImage("pic.bmp", 2, 0, 50, 0);
    EXPECT_EQ(g_liveBlocks, live - 1);
    // A surface handed over stays the caller's.
    CSurface* mine = new CSurface;
    ASSERT_TRUE(mine->Create(4, 4, kFormat8));
    {
        CControlWnd d;
        ASSERT_TRUE(d.Create(&screen, CGfxRect(0, 0, 4, 4), "", 0, 3, CGfxColour(), CGfxColour()));
        d.SetStateImage(mine, 0, 0, 50, -1);
        EXPECT_EQ(d.GetStateImage(0), mine);
        d.ClearStateImage(0, -1);
        EXPECT_EQ(d.imageRows[0].count, 0);
        d.SetStateImage(mine, 0, 0, 50, -1);
    }
    EXPECT_TRUE(mine->HasPixels());
    delete mine;
}

TEST_F(ControlImages, FramesAnimateByTheirDurationsStillImagesDoNot) {
    PutPicture("one.bmp", 4, 4, 40);
    PutPicture("two.bmp", 4, 4, 41);
    CControlWnd still, moving;
    ASSERT_TRUE(still.Create(&screen, CGfxRect(0, 0, 4, 4), "", 0, 2, CGfxColour(), CGfxColour()));
    ASSERT_TRUE(moving.Create(&screen, CGfxRect(10, 0, 14, 4), "", 0, 3, CGfxColour(), CGfxColour()));
    still.LoadStateImage("one.bmp", 0, 0, 50, -1);
    moving.LoadStateImage("one.bmp", 0, 0, 30, -1);
    moving.LoadStateImage("two.bmp", 0, 0, 70, -1);
    Pump(2);
    EXPECT_FALSE(HasAnimationTimer(still));
    EXPECT_TRUE(HasAnimationTimer(moving));
    const CSurface& canvas = *wnd->canvas;
    EXPECT_EQ(canvas.Row(1)[11], 40);
    std::vector<int> frames;
    for (int ms = 0; ms < 200; ms += 10) {
        g_testNow += 10;
        Pump(1);
        frames.push_back(canvas.Row(1)[11]);
    }
    // Each frame for its own duration: 30 ms of the first picture (after the
    // timer's first tick), 70 of the second, again and again.
    const std::vector<int> expect = {40, 40, 40, 40, 41, 41, 41, 41, 41, 41, 41, 40, 40, 40, 41, 41, 41, 41, 41, 41};
    EXPECT_EQ(frames, expect);
}

TEST_F(ControlImages, AlphaMasksComeWithTheirPicture) {
    PutPicture("pic.bmp", 6, 6, 40);
    PutPicture("pic_ALPHA.bmp", 6, 6, 128);
    CControlWnd c;
    ASSERT_TRUE(c.Create(&screen, CGfxRect(0, 0, 6, 6), "", 0, 2, CGfxColour(), CGfxColour(0, 0, 0)));
    c.LoadStateImage("pic.bmp", 0, 0x40, 50, -1);
    EXPECT_EQ(c.imageRows[0].data[0].mask, nullptr);  // read when first shown
    Pump(2);
    const CImageCell& cell = c.imageRows[0].data[0];
    ASSERT_NE(cell.mask, nullptr);
    EXPECT_EQ(cell.mask->Row(0)[0], 128);
    // The picture goes through its mask: half of index 40 over black.
    const uint8_t drawn = wnd->canvas->Row(2)[2];
    EXPECT_NE(drawn, 40);
    EXPECT_NE(drawn, 0);
    // A GIF that cannot be opened adds no cells.
    c.LoadStateImage("nothing.gif", 1, 0x40, 50, -1);
    EXPECT_EQ(c.imageRows[1].count, 0);
    // A missing picture shows nothing but does not fail.
    CControlWnd m;
    ASSERT_TRUE(m.Create(&screen, CGfxRect(20, 0, 26, 6), "", 0, 3, CGfxColour(), CGfxColour()));
    m.LoadStateImage("missing.bmp", 0, 0, 50, -1);
    EXPECT_TRUE(m.SelectStateRow(0));
    EXPECT_EQ(m.GetStateImage(0)->Size(), (CGfxPoint{1, 1}));
}

TEST_F(ControlImages, DisabledControlsDrawRowFourAtItsLevel) {
    PutPicture("on.bmp", 8, 8, 40);
    PutPicture("off.bmp", 8, 8, 255);
    CControlWnd parent;
    ASSERT_TRUE(parent.Create(&screen, CGfxRect(0, 0, 100, 50), "", 0, 1, CGfxColour(), CGfxColour(0, 0, 0)));
    CControlWnd a;
    ASSERT_TRUE(a.Create(&parent, CGfxRect(0, 0, 8, 8), "", kStyleDisabled, 2, CGfxColour(), CGfxColour(0, 0, 0)));
    a.LoadStateImage("on.bmp", 0, 0, 50, -1);
    a.LoadStateImage("off.bmp", 4, 0, 50, -1);
    parent.stateLevels[4] = 256;  // children made from now on take it
    CControlWnd b;
    ASSERT_TRUE(b.Create(&parent, CGfxRect(20, 0, 28, 8), "", kStyleDisabled, 3, CGfxColour(), CGfxColour(0, 0, 0)));
    b.LoadStateImage("off.bmp", 4, 0, 50, -1);
    Pump(2);
    const CSurface& c = *wnd->canvas;
    EXPECT_EQ(c.Row(3)[3], Blended(0, CGfxColour(255, 255, 255), 128, 3, 3));
    EXPECT_EQ(c.Row(3)[23], 255);
}

TEST_F(ControlImages, BackgroundStylesAndTheFramedPanel) {
    const CGfxColour face(100, 150, 200);
    const uint8_t faceIndex = uint8_t(FindNearestColour(face));
    struct Case {
        uint32_t style;
        bool filled;
    };
    int x = 0;
    for (const Case& k : {Case{0, true}, Case{kStyleBackground, false}, Case{kStyleTransparent, false},
                          Case{kStyleBackground | kStyleTransparent, true}}) {
        CControlWnd c;
        ASSERT_TRUE(c.Create(&screen, CGfxRect(x, 0, x + 10, 10), "", k.style, 2, CGfxColour(), face));
        Pump(2);
        EXPECT_EQ(wnd->canvas->Row(5)[x + 5] == faceIndex, k.filled) << k.style;
        x += 20;
    }
    // The framed look over a white background: icon box, title bar, body and
    // the shadow's six steps at the right (the innermost under the frame).
    const CGfxColour white(255, 255, 255), black(0, 0, 0);
    CControlWnd back;
    ASSERT_TRUE(back.Create(&screen, CGfxRect(90, 90, 320, 240), "", 0, 3, CGfxColour(), white));
    CControlWnd panel;
    ASSERT_TRUE(panel.Create(&back, CGfxRect(10, 10, 210, 130), "Title", kStyleFramed, 4, white, face));
    Pump(2);
    const CSurface& c = *wnd->canvas;
    const uint8_t w = uint8_t(FindNearestColour(white));
    EXPECT_EQ(c.Row(110)[110], FindNearestColour(CGfxColour(255, 192, 0)));
    EXPECT_EQ(c.Row(100)[150], 0);  // the title bar's frame
    EXPECT_EQ(c.Row(103)[210], FindNearestColour(CGfxColour(42, 63, 170)));
    EXPECT_EQ(c.Row(110)[130], FindNearestColour(CGfxColour(0, 0, 128)));  // the first stripe
    EXPECT_EQ(c.Row(180)[200], faceIndex);
    EXPECT_EQ(c.Row(150)[294], Blended(w, black, 128, 294, 150));
    EXPECT_EQ(c.Row(150)[298], Blended(w, black, 25, 298, 150));
    EXPECT_EQ(c.Row(150)[299], w);
    EXPECT_EQ(c.Row(218)[150], Blended(w, black, 25, 150, 218));
    EXPECT_EQ(panel.hitRect, CGfxRect(0, 0, 194, 114));
}

// The title bar's stripes: pairs of bars from both ends, s = W / 20 wide at
// first, each pair s + k further in and s narrowing by max(1, W / 160), run
// until s is used up, across the middle of the wider bars too.
TEST_F(ControlImages, TheTitleBarsStripesRunUntilTheyAreUsedUp) {
    struct Bar {
        int in, width;
    };
    const struct {
        int W;
        std::vector<Bar> bars;  // the left bar of each pair, from T's left edge
    } cases[] = {
        {168, {{2, 8}, {11, 7}, {20, 6}, {29, 5}, {38, 4}, {47, 3}, {56, 2}, {65, 1}}},
        {200, {{2, 10}, {13, 9}, {24, 8}, {35, 7}, {46, 6}, {57, 5}, {68, 4}, {79, 3}, {90, 2}, {101, 1}}},
        {280,
         {{2, 14}, {17, 13}, {32, 12}, {47, 11}, {62, 10}, {77, 9}, {92, 8}, {107, 7}, {122, 6}, {137, 5}, {152, 4},
          {167, 3}, {182, 2}, {197, 1}}},
    };
    const uint8_t stripe = uint8_t(FindNearestColour(CGfxColour(0, 0, 128)));
    for (const auto& c : cases) {
        CControlWnd panel;
        // The panel is the title bar, the icon box before it and the shadow after.
        ASSERT_TRUE(panel.Create(&screen, CGfxRect(0, 0, c.W + 32, 60), "", kStyleFramed, 4, CGfxColour(),
                                 CGfxColour(255, 255, 255)));
        CDrawContext dc;
        MakeCanvas(dc, panel.Width(), panel.Height(), 0);
        dc.area = panel.GetLocalRect();
        panel.Draw(dc);
        std::vector<bool> expected(size_t(c.W), false);
        for (const Bar& b : c.bars)
            for (int x = 0; x < b.width; ++x) expected[size_t(b.in + x)] = expected[size_t(c.W - 1 - b.in - x)] = true;
        for (int x = 2; x < c.W - 2; ++x)
            for (int y : {5, 14, 22}) EXPECT_EQ(dc.Row(y)[26 + x] == stripe, expected[size_t(x)]) << c.W << " x " << x;
        EXPECT_NE(dc.Row(4)[26 + 3], stripe) << "5 rows inside the top";
        EXPECT_NE(dc.Row(23)[26 + 3], stripe) << "and the bottom";
        panel.Destroy();
    }
}

// GIF frames and clips come from the image readers, here the demo data's.
TEST_F(ControlImages, GifFramesWithTheirMasksAndClipsThatPlay) {
    for (const char* f : {"balon.gif", "balon_ALPHA.GIF", "clip.avi"}) {
        const std::vector<uint8_t> b = ReadHostFile(std::string(VARDOLIN_DEMO_DATA) + "/recursos/DEMO/" + f);
        ASSERT_FALSE(b.empty()) << f;
        TempFolders::Put(folders.data + "/recursos/DEMO/" + f, b.data(), b.size());
    }
    CControlWnd c;
    ASSERT_TRUE(c.Create(&screen, CGfxRect(0, 0, 32, 32), "", 0, 2, CGfxColour(), CGfxColour()));
    c.LoadStateImage("recursos\\DEMO\\balon.gif", 1, 0x40, 40, -1);
    ASSERT_GT(c.imageRows[1].count, 1);  // every frame at once
    for (const CImageCell& cell : c.imageRows[1]) {
        ASSERT_NE(cell.image, nullptr);
        ASSERT_NE(cell.mask, nullptr);  // from balon_ALPHA.GIF, frame by frame
        EXPECT_EQ(cell.duration, 40);
        EXPECT_EQ(cell.image->Size(), cell.mask->Size());
    }
    // Frames added after the existing ones.
    const int frames = c.imageRows[1].count;
    c.LoadStateImage("recursos\\DEMO\\balon.gif", 1, 0, 40, -1);
    EXPECT_EQ(c.imageRows[1].count, 2 * frames);
    // A clip opens at once and runs the animation timer.
    CControlWnd v;
    ASSERT_TRUE(v.Create(&screen, CGfxRect(100, 100, 164, 148), "", 0, 3, CGfxColour(), CGfxColour()));
    v.LoadStateImage("recursos\\DEMO\\clip.avi", 0, 0, 50, -1);
    ASSERT_NE(v.imageRows[0].data[0].image, nullptr);
    EXPECT_TRUE(v.imageRows[0].data[0].image->IsVideo());
    EXPECT_TRUE(HasAnimationTimer(v));
}
