// The TV-rights notice: its caption names the money, OK closes it, and the
// manager menu finds it installed.
#include "screens/matchday/tv_rights.h"

#include <vector>

#include "matchday_fixture.h"
#include "screens/common/screen_dialogs.h"
#include "screens/menus/manager_menu.h"

TEST_F(MatchdayTest, TvNoticeNamesTheMoneyAndClosesWithOk) {
    CTvRightsDlg notice;
    ASSERT_TRUE(notice.Open(wnd.get(), 2000000.0f));
    EXPECT_STREQ(notice.Caption(), "For \xA3" "10,000");
    EXPECT_EQ(notice.windowRect, CGfxRect::FromSize(96, 102, 448, 275));
    EXPECT_EQ(notice.okButton.controlId, 900);
    EXPECT_EQ(RunScripted(notice, [&](int cycle) { if (cycle == 2) PushClick(notice.okButton); }), 1);
    notice.Destroy();
    // Installed for the manager menu, and shown headless without waiting.
    ASSERT_NE(g_screenDialogs.tvRights, nullptr);
    g_interactive = 0;
    EXPECT_EQ(RunScreenDialog(g_screenDialogs.tvRights, static_cast<CControlWnd*>(wnd.get()), 600.0f), 1);
}

TEST_F(MatchdayTest, TvNoticePicture) {
    CTvRightsDlg notice;
    ASSERT_TRUE(notice.Open(wnd.get(), 2000000.0f));
    Pump(3);
    CompareWithGolden(*wnd->canvas, "tv_rights", "screens/matchday");
    notice.Destroy();
}

// Over the manager menu, where the game shows it: the sentence, the money
// and OK stand on the notice's own picture.
TEST_F(MatchdayTest, GoldenTvNoticeOverTheManagerMenu) {
    RegisterScreen(kScreenManagerMenu, MakeScreenOf<CManagerMenuScreen>);
    g_transitionsOn = 0;
    auto hub = MakeScreen(kScreenManagerMenu);
    ASSERT_NE(hub, nullptr);
    CTvRightsDlg notice;
    ASSERT_TRUE(notice.Open(hub.get(), 2000000.0f));
    Pump(3);
    CompareWithGolden(*wnd->canvas, "tv_rights_over_menu", "screens/matchday");
    notice.Destroy();
}

// Each sale is announced once: the manager menu shows the notice with the
// pending money on entry and clears it, so coming back to the menu (from a
// sub-screen, or the next match day without a sale) shows none.
TEST_F(MatchdayTest, TheManagerMenuAnnouncesEachSaleOnce) {
    RegisterScreen(kScreenManagerMenu, MakeScreenOf<CManagerMenuScreen>);
    static std::vector<float> announced;
    announced.clear();
    struct Restore {
        decltype(g_screenDialogs.tvRights) notice = g_screenDialogs.tvRights;
        ~Restore() { g_screenDialogs.tvRights = notice; }
    } restore;
    g_screenDialogs.tvRights = [](CControlWnd*, float amount) {
        announced.push_back(amount);
        return 1;
    };
    club->tvMoneyPerMatch = 18000000;
    for (int entry = 0; entry < 3; ++entry) {
        std::unique_ptr<CGameScreen> hub = MakeScreen(kScreenManagerMenu);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(club->tvMoneyPerMatch, 0u) << entry;
    }
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FLOAT_EQ(announced[0], 18000000.0f);
}
