// The newspaper's small controls drawn on their own: the page button's
// pressed look, the item panel with and without a photo, the title line.
#include <gtest/gtest.h>

#include "career_fixture.h"
#include "screens/career/news_panels.h"

namespace {

class NewsPanels : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        ASSERT_TRUE(screen.Create(wnd.get(), CGfxRect(0, 0, 640, 480), "", 0x4008, 1, CGfxColour(), CGfxColour(30, 40, 80)));
    }
    void TearDown() override {
        screen.Destroy();
        CareerTest::TearDown();
    }
    // The control drawn into a canvas of its size.
    void Paint(CControlWnd& c, CDrawContext& dc) {
        MakeCanvas(dc, c.Width(), c.Height(), 0);
        dc.area = c.GetLocalRect();
        dc.SelectFont("DerIdu8");
        dc.flags = c.style;
        dc.textColour = c.textColour;
        dc.faceColour = c.faceColour;
        c.Draw(dc);
    }
    // The palette entry the fills and lines take for a colour.
    static uint8_t Index(CGfxColour c) { return uint8_t(FindNearestColour(c)); }
    CScreenWnd screen;
};

}  // namespace

// Exactly one of checked and pressed looks pressed: the inner frame moves
// down and right.
TEST_F(NewsPanels, APageButtonLooksPressedForCheckedOrPressedNotBoth) {
    const struct {
        uint32_t state;
        bool pressedLook;
    } cases[] = {{0, false}, {kStateChecked, true}, {kStatePressed, true}, {kStateChecked | kStatePressed, false}};
    for (const auto& c : cases) {
        CNewsPageButtonWnd b;
        ASSERT_TRUE(b.Create(&screen, CGfxRect::FromSize(20, 20, 14, 17), "3", 0x220000, 122, CGfxColour(99, 101, 99),
                             CGfxColour::Inherit()));
        b.state = c.state;
        CDrawContext dc;
        Paint(b, dc);
        const uint8_t black = Index(CGfxColour(0, 0, 0)), white = Index(CGfxColour(255, 255, 255));
        EXPECT_EQ(dc.Row(8)[0], c.pressedLook ? white : black) << c.state;
        EXPECT_EQ(dc.Row(8)[13], c.pressedLook ? black : white) << c.state;
        EXPECT_EQ(dc.Row(0)[6], c.pressedLook ? white : black) << c.state;
        b.Destroy();
    }
}

// Without a photo the crest stands at (10, 4); beside one at (26, 20). The
// text starts at x 53 either way.
TEST_F(NewsPanels, TheItemsCrestMovesBesideAPhoto) {
    CTeamHandle* handle = g_world.GetTeamHandle(kHumanClub);
    const CSurface* crest = handle->GetTinyCrest();
    ASSERT_TRUE(crest && crest->width > 2);
    const uint32_t withPhoto = PlayerOf(kHumanClub, 0);
    const CGfxColour face(255, 255, 255);
    for (const uint32_t player : {uint32_t(0), withPhoto}) {
        CNewsItemWnd item;
        ASSERT_TRUE(item.Create(&screen, CGfxRect(2, 100, 327, 152), "A. Player signs.", face, kHumanClub, player));
        EXPECT_EQ(item.page.windowRect, CGfxRect(53, 0, 325, 52));
        const bool photo = item.photo && item.photo->HasPixels();
        EXPECT_EQ(photo, player != 0) << "the demo's players have photos";
        CDrawContext dc;
        Paint(item, dc);
        const int at = photo ? 26 : 10;
        int covered = 0;
        for (int y = at - 6; y < at - 6 + crest->height; ++y)
            for (int x = at; x < at + crest->width; ++x) covered += dc.Row(y)[x] != Index(face);
        EXPECT_GT(covered, crest->width * crest->height / 4) << player;
        if (photo) EXPECT_EQ(dc.Row(2)[4], Index(CGfxColour(0, 0, 0))) << "the photo's outline";
        else EXPECT_EQ(dc.Row(2)[4], Index(face));
        item.Destroy();
    }
}

TEST_F(NewsPanels, TheTitleLineAndTheWeekButtons) {
    CNewsTitleWnd title;
    ASSERT_TRUE(title.Create(&screen, CGfxRect(2, 2, 327, 20), "League : MARKET", 0, 0, CGfxColour(41, 60, 173),
                             CGfxColour(255, 255, 255)));
    CDrawContext dc;
    Paint(title, dc);
    EXPECT_EQ(dc.Row(16)[3], Index(CGfxColour(165, 203, 247)));
    EXPECT_EQ(dc.Row(17)[300], Index(CGfxColour(165, 203, 247)));
    EXPECT_EQ(dc.Row(2)[1], Index(CGfxColour(255, 255, 255)));
    // A week button: black when checked, grey otherwise.
    CNewsWeekButtonWnd last, week;
    ASSERT_TRUE(last.Create(&screen, CGfxRect::FromSize(54, 385, 42, 14), "LAST", 0x30000, 201, CGfxColour::Inherit(),
                            CGfxColour::Inherit()));
    ASSERT_TRUE(week.Create(&screen, CGfxRect::FromSize(96, 385, 42, 14), "ACTUAL", 0x20000, 200, CGfxColour::Inherit(),
                            CGfxColour::Inherit()));
    CDrawContext a, b;
    ASSERT_FALSE(week.IsChecked());
    Paint(week, a);
    EXPECT_EQ(a.Row(1)[1], Index(CGfxColour(198, 195, 198)));
    week.SetChecked(true);
    ASSERT_TRUE(week.IsChecked());
    Paint(week, b);
    EXPECT_EQ(b.Row(1)[1], Index(CGfxColour(0, 0, 0)));
    week.Destroy();
    last.Destroy();
    title.Destroy();
}
