// The line-up widgets: the club rating counts available starters only, the
// whole-clip fills, the zone overlay's modes and an empty line-up row.
#include <gtest/gtest.h>

#include "demo_game.h"
#include "screens/common/lineup_widgets.h"
#include "toolkit/palette.h"
#include "world/player.h"

namespace {

// Compares what the line-up widgets compute and draw with figures worked out independently.
// Ratings are checked against sums over the demo club's players, pictures against palette indices
// read from an 8-bit surface or the window's canvas. The fixture loads the palette before it opens
// the screen; widget tests hang their windows under that screen, redraw them and sample pixels
// through At. They destroy their own windows, children first, before TearDown closes the screen.
class LineUpWidgets : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        LoadPalette("MANAGER");
        OpenScreen(screen);
    }
    void TearDown() override {
        screen.Destroy();
        DemoGameTest::TearDown();
    }
    uint8_t At(int x, int y) const { return wnd->canvas->pixels[y * wnd->canvas->pitch + x]; }
    CScreenWnd screen;
};

}  // namespace

TEST_F(LineUpWidgets, TeamRatingCountsAvailableStartersOverEleven) {
    // Numbers follow the list order from 1, so the starters are entries 0 to 10 and the expected
    // sum can be taken by index.
    for (uint32_t n = 0; n < club->squadCount; ++n) club->GetPlayer(n)->squadNumber = uint8_t(n + 1);
    uint32_t sum = 0;
    for (uint32_t n = 0; n < 11 && n < club->squadCount; ++n) sum += uint32_t(club->GetPlayer(n)->GetOverall());
    // Integer division rounds down: a sum of 780 gives a rating of 70.
    EXPECT_EQ(CTeamRatingWnd::RatingOf(*club), sum / 11);
    // An injured starter counts 0; the sum is still divided by 11.
    CPlayer* hurt = club->GetPlayer(3);
    hurt->injury.weeksLeft = 4;
    ASSERT_NE(hurt->GetStatus(), 0);
    EXPECT_EQ(CTeamRatingWnd::RatingOf(*club), (sum - uint32_t(hurt->GetOverall())) / 11);
    // A substitute does not count.
    hurt->injury.weeksLeft = 0;
    // Entries 0 and 11 trade numbers, which shows that the squad number decides who starts and not
    // the place in the list. The squad needs at least 12 players for this.
    club->GetPlayer(0)->squadNumber = 12;
    club->GetPlayer(11)->squadNumber = 1;
    EXPECT_EQ(CTeamRatingWnd::RatingOf(*club),
              (sum - uint32_t(club->GetPlayer(0)->GetOverall()) + uint32_t(club->GetPlayer(11)->GetOverall())) / 11);
}

TEST_F(LineUpWidgets, FillClipCoversExactlyTheClipAtAnyOrigin) {
    CSurface s;
    ASSERT_TRUE(s.Create(20, 10, kFormat8));
    s.FillRect(CGfxRect(0, 0, 20, 10), 7);
    s.origin = CGfxPoint(5, 2);
    s.clip = CGfxRect(6, 3, 12, 8);
    const CGfxColour white(255, 255, 255);
    const uint8_t index = uint8_t(FindNearestColour(white));
    // If white fell on index 7, filled and untouched pixels could not be told apart.
    ASSERT_NE(index, 7);
    ASSERT_TRUE(FillClip(s, white, 256));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 6 && x < 12 && y >= 3 && y < 8;
            EXPECT_EQ(s.pixels[y * s.pitch + x], inside ? index : 7) << x << "," << y;
        }
    // Below 256 the colour is blended: the pixels change but are not the colour itself.
    s.clip = CGfxRect(0, 0, 20, 10);
    // FillRect counts from the origin while the clip is in surface pixels: with the origin at (5,
    // 2), -5 to 15 and -2 to 8 become 0 to 20 and 0 to 10, the whole surface.
    s.FillRect(CGfxRect(-5, -2, 15, 8), index);
    s.clip = CGfxRect(6, 3, 12, 8);
    ASSERT_TRUE(FillClip(s, CGfxColour(0, 0, 0), 70));
    EXPECT_NE(s.pixels[4 * s.pitch + 8], index);
    EXPECT_NE(s.pixels[4 * s.pitch + 8], uint8_t(FindNearestColour(CGfxColour(0, 0, 0))));
    EXPECT_EQ(s.pixels[0], index);
}

TEST_F(LineUpWidgets, ZoneOverlayHiddenDarkAndCornered) {
    // Over the white of a player list, so that darkening shows.
    CPlayerIconsWnd list;
    ASSERT_TRUE(list.Create(&screen, CGfxRect(90, 90, 200, 200)));
    CZoneOverlayWnd zone;
    ASSERT_TRUE(zone.Create(&list, CGfxRect::FromSize(10, 10, 60, 40), "", kStyleTransparent, 0,
                            CGfxColour::Inherit(), CGfxColour::Inherit()));
    CSurface corner;
    ASSERT_TRUE(corner.Create(10, 10, kFormat8));
    const uint8_t red = uint8_t(FindNearestColour(CGfxColour(255, 0, 0)));
    corner.FillRect(CGfxRect(0, 0, 10, 10), red);
    for (int row = 0; row < 4; ++row) zone.SetStateImage(&corner, row, 0, 50, 0);
    zone.SelectStateRow(0);
    Pump();
    zone.Redraw(true);
    // The overlay spans 100 to 160 by 100 to 140 on the canvas (90 + 10), so this is its centre.
    // The sample is taken before any SetMode, and mode 0 must give the same index.
    const uint8_t plain = At(130, 120);
    struct Case {
        int mode;
        bool darkened, corners;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, true, true}};
    for (const Case& c : cases) {
        zone.SetMode(c.mode);
        zone.Redraw(true);
        EXPECT_EQ(At(130, 120) != plain, c.darkened) << c.mode;
        // One pixel in from each end of the overlay, well inside a 10 by 10 corner picture.
        for (const CGfxPoint p : {CGfxPoint{101, 101}, CGfxPoint{158, 101}, CGfxPoint{101, 138}, CGfxPoint{158, 138}})
            EXPECT_EQ(At(p.x, p.y) == red, c.corners) << c.mode << " at " << p.x << "," << p.y;
    }
    zone.Destroy();
    list.Destroy();
}

TEST_F(LineUpWidgets, AnEmptyLineUpRowDrawsNothing) {
    CPlayerIconsWnd list;
    ASSERT_TRUE(list.Create(&screen, CGfxRect(7, 67, 465, 467)));
    CLineUpRowWnd row;
    ASSERT_TRUE(row.Create(&list, CGfxRect::FromSize(21, 19, 411, 16), "", 0x200000, 400, CGfxColour(128, 128, 128),
                           CGfxColour(247, 243, 247)));
    const CGfxRect onScreen = CGfxRect::FromSize(28, 86, 411, 16);
    Pump();
    row.Redraw(true);
    // The list's white inside shows through.
    const uint8_t white = uint8_t(FindNearestColour(CGfxColour(255, 255, 255)));
    for (int x = onScreen.left; x < onScreen.right; x += 7) EXPECT_EQ(At(x, 90), white) << x;
    // With a player it draws.
    row.SetPlayer(club->GetPlayer(0));
    row.Redraw(true);
    row.Redraw(true);
    int changed = 0;
    for (int x = onScreen.left; x < onScreen.right; ++x) changed += At(x, 90) != white;
    EXPECT_GT(changed, 100);
    row.Destroy();
    list.Destroy();
}

TEST(LineUpNames, GroupAndRoleNamesRefuseBytesOutOfRange) {
    EXPECT_STREQ(PositionGroupShort(0), "GOAL");
    EXPECT_STREQ(PositionGroupShort(3), "FOR");
    // Groups run from 0 to 3, so 4 is the first byte past the table; for roles it is 18.
    EXPECT_STREQ(PositionGroupShort(4), "");
    EXPECT_STREQ(PositionGroupShort(255), "");
    EXPECT_STREQ(RoleNameShort(0), g_positionNamesShort[0]);
    EXPECT_STREQ(RoleNameShort(17), g_positionNamesShort[17]);
    EXPECT_STREQ(RoleNameShort(18), "");
    EXPECT_STREQ(RoleNameShort(kNoRole), "");
}
