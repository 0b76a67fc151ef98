// The start menu, the game level dialog, team selection and the manager
// menu on the demo game: clicked through the headless display.
#include <gtest/gtest.h>

#include "../common/autopilot.h"
#include "../common/demo_game.h"
#include "competitions/competition.h"
#include "frame/date.h"
#include "game/seams.h"
#include "screens/common/screen_dialogs.h"
#include "screens/menus/level_dlg.h"
#include "screens/menus/manager_menu.h"
#include "screens/menus/option_bar.h"
#include "screens/menus/register.h"
#include "screens/menus/start_menu.h"
#include "screens/menus/team_selection.h"
#include "world/contract.h"
#include "world/gameglobals.h"
#include "world/player.h"

namespace {

class MenusTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterMenusScreens();
        // The option bar the main window gives its screens.
        g_gameScreenLinks.makePanel = MakeOptionBar;
        pilot.Start(wnd.get(), display, &g_testNow);
    }
    void TearDown() override {
        pilot.Destroy();
        InstallSeams();  // the game's pop-ups and option bar again
        g_matchOptionsShown = 0;
        DemoGameTest::TearDown();
    }
    // A control's centre in display coordinates.
    static CGfxPoint Centre(CControlWnd* c) {
        CGfxPoint p{c->Width() / 2, c->Height() / 2};
        for (; c && c->kind != kKindDisplay; c = c->parent) {
            p.x += c->windowRect.left;
            p.y += c->windowRect.top;
        }
        return p;
    }
    void ClickControl(CControlWnd* c) {
        pilot.Do([this, c] {
            const CGfxPoint p = Centre(c);
            display->MovePointer(p.x, p.y);
            display->PushClick(p.x, p.y);
        });
    }
    CAutopilot pilot;
};

TEST(LevelRules, FlagsAndTheAgeingRefusal) {
    const struct {
        int id, dontAge;
        bool accepted;
        CLevelFlags flags;  // trainer, renewal, accountant
    } cases[] = {
        {100, 1, true, {1, 1, 0}}, {101, 1, true, {0, 1, 0}}, {102, 1, true, {0, 0, 1}}, {103, 1, true, {0, 0, 0}},
        {100, 0, false, {7, 7, 7}}, {101, 0, false, {7, 7, 7}}, {102, 0, true, {0, 0, 1}}, {103, 0, true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        g_trainerLevel = g_autoContractRenewal = g_accountantLevel = 7;
        EXPECT_EQ(ChooseLevel(c.id, c.dontAge), c.accepted) << c.id << " " << c.dontAge;
        EXPECT_EQ(g_trainerLevel, c.flags.trainer) << c.id;
        EXPECT_EQ(g_autoContractRenewal, c.flags.autoContractRenewal) << c.id;
        EXPECT_EQ(g_accountantLevel, c.flags.accountant) << c.id;
    }
    g_trainerLevel = g_autoContractRenewal = g_accountantLevel = 0;
}

TEST_F(MenusTest, LevelDialogRefusesRenewalWithAgeingPlayers) {
    g_playersDontAge = 0;
    CLevelDlg dialog;
    ASSERT_TRUE(dialog.Open(wnd.get()));
    EXPECT_EQ(g_playersDontAge, 1);  // every opening starts unticked
    ClickControl(&dialog.playersAge);
    pilot.Do([] { EXPECT_EQ(g_playersDontAge, 0); });
    ClickControl(&dialog.levels[0]);  // TRAINER: refused
    ClickControl(&dialog.playersAge);
    ClickControl(&dialog.levels[0]);  // accepted now
    EXPECT_EQ(dialog.RunModal(0), 1);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], "Options \"Automatic contract renewal\"\nand \"Players age\" are not compatible.");
    EXPECT_EQ(g_trainerLevel, 1);
    EXPECT_EQ(g_autoContractRenewal, 1);
    EXPECT_EQ(g_playersDontAge, 1);
    g_trainerLevel = g_autoContractRenewal = 0;
}

TEST_F(MenusTest, StartMenuButtonsLevelsAndAnswers) {
    g_matchOptionsShown = 1;
    auto menu = MakeScreen(20030, 0, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(g_matchOptionsShown, 0);
    const struct {
        int id;
        CGfxRect rect;
    } buttons[] = {{20002, CGfxRect::FromSize(20, 197, 332, 45)}, {20021, CGfxRect::FromSize(20, 255, 332, 45)},
                   {20022, CGfxRect::FromSize(20, 314, 332, 45)}, {20026, CGfxRect::FromSize(552, 431, 73, 35)}};
    for (const auto& b : buttons) {
        CControlWnd* c = menu->FindChildById(b.id);
        ASSERT_NE(c, nullptr) << b.id;
        EXPECT_EQ(c->windowRect, b.rect) << b.id;
    }
    // A cancelled level leaves the menu open; the other league then sets its flag.
    pilot.Click(100, 277);
    pilot.Click(93 + 143 + 50, 32 + 385 + 12);  // CANCEL
    pilot.Do([] { EXPECT_EQ(g_dedArudoviLeague, 0); });
    pilot.Click(100, 336);
    pilot.Click(93 + 28 + 60, 32 + 209 + 60);  // ACCOUNTANT
    EXPECT_EQ(menu->RunModal(0), 20022);
    EXPECT_EQ(g_dedArudoviLeague, 1);
    EXPECT_EQ(g_accountantLevel, 1);
    EXPECT_FALSE(pilot.stuck);

    auto again = MakeScreen(20030, 0, nullptr);
    pilot.Click(588, 448);
    EXPECT_EQ(again->RunModal(0), 20026);
}

TEST_F(MenusTest, TeamSelectionEntersAndDeletesManagers) {
    EXPECT_EQ(CrestsPerRow(10), 10);
    EXPECT_EQ(CrestsPerRow(11), 6);
    EXPECT_EQ(CrestsPerRow(20), 10);
    EXPECT_EQ(CClubGrid::CrestX(0, 10, 343, 16), 16 + (343 - 32 - 260) / 20);

    g_managers.Clear();
    club->humanManager = 0xFFFF;
    auto s = MakeScreen(960, 0, nullptr);
    ASSERT_NE(s, nullptr);
    auto* screen = static_cast<CTeamSelectionScreen*>(s.get());
    ASSERT_GT(screen->gridButtons, 0u);
    CControlWnd* crest = screen->frame.FindChildById(400);
    ASSERT_NE(crest, nullptr);
    const uint32_t team = uint32_t(crest->dataWord);
    EXPECT_FALSE(screen->continueButton.IsEnabled());
    ClickControl(crest);  // no name yet: nothing
    pilot.Do([&] { EXPECT_EQ(screen->entered, 0u); });
    pilot.Type("Robin");
    ClickControl(crest);
    pilot.Do([&] {
        ASSERT_EQ(screen->entered, 1u);
        EXPECT_EQ(g_managers.Size(), 1u);
        EXPECT_STREQ(g_managers.data[0].name, "Robin");
        EXPECT_EQ(g_managers.data[0].club, team);
        EXPECT_FALSE(crest->IsEnabled());
        EXPECT_TRUE(screen->continueButton.IsEnabled());
    });
    ClickControl(&screen->deleteButton);
    pilot.Do([&] {
        EXPECT_EQ(screen->entered, 0u);
        EXPECT_EQ(g_managers.Size(), 0u);
        EXPECT_TRUE(crest->IsEnabled());
        EXPECT_FALSE(screen->continueButton.IsEnabled());
    });
    pilot.Type("Robin");
    ClickControl(crest);
    ClickControl(&screen->continueButton);
    EXPECT_EQ(s->RunModal(0), 1);
    EXPECT_EQ(g_world.GetTeam(team)->humanManager, 0u);
    // A second group rebuilds the grid with the taken club disabled.
    CControlWnd* second = s->FindChildById(301);
    ASSERT_NE(second, nullptr);
    screen->OnGroupButton(second);
    EXPECT_EQ(screen->competitionIndex, int(second->dataWord >> 16));
}

TEST(HubRules, SackingWindowOffersAndTags) {
    CTeam t(5);
    t.squadCount = 16;
    const struct {
        uint32_t weeks, warning, squad;
        int reason;
    } sacks[] = {{3, 0, 16, 0}, {4, 0, 16, 1}, {0, 1, 16, 2}, {0, 0, 15, 3}, {4, 1, 15, 1}, {0, 1, 15, 2}};
    for (const auto& c : sacks) {
        t.weeksAtLoss = c.weeks;
        t.directorsWarning = c.warning;
        t.squadCount = c.squad;
        EXPECT_EQ(HubSackingReason(t), c.reason) << c.weeks << " " << c.warning << " " << c.squad;
    }
    t.squadCount = 0;
    const struct {
        int day, month;
        bool closed;
    } dates[] = {{20, 3, false}, {21, 3, true}, {1, 5, true}, {29, 6, true}, {30, 6, false}, {1, 1, false}};
    for (const auto& d : dates) EXPECT_EQ(IsTransferMarketClosed(CDate(d.day, d.month, 1998)), d.closed) << d.day << "/" << d.month;

    CPlayer p(5);
    EXPECT_FALSE(HasOfferFromOtherClub(p, 5));
    p.offers.AddSlot()->contract.club = 5;
    EXPECT_FALSE(HasOfferFromOtherClub(p, 5));  // the club's own entry only
    p.offers.data[0].contract.club = 6;
    EXPECT_TRUE(HasOfferFromOtherClub(p, 5));
    p.offers.AddSlot()->contract.club = 5;
    EXPECT_TRUE(HasOfferFromOtherClub(p, 5));
    p.offers.Free();

    for (int id : {926, 927, 928, 929, 931, 944}) EXPECT_TRUE(IsTrainerLevelAutomatic(id)) << id;
    for (int id : {920, 921, 922, 923, 924, 925}) EXPECT_FALSE(IsTrainerLevelAutomatic(id)) << id;
    char tag[16];
    FormatManagerTag(&t, tag, sizeof tag);
    EXPECT_STREQ(tag, "CPU");
    t.humanManager = 0;
    FormatManagerTag(&t, tag, sizeof tag);
    EXPECT_STREQ(tag, "PL 1");
    t.humanManager = 0xFFFF;
}

TEST_F(MenusTest, HubSacksTheManagerOnEntry) {
    club->weeksAtLoss = 4;
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(club->humanManager, 0xFFFFu);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], g_hubSackMessages[1]);
}

TEST_F(MenusTest, HubDropsOffersWhileTheMarketIsClosed) {
    g_currentDate = CDate(1, 5, 1998);
    CPlayer* p = club->GetNthOwnedPlayer(0);
    ASSERT_NE(p, nullptr);
    p->offers.AddSlot()->contract.club = uint16_t(club->teamId);
    p->loanRequestClub = 304;
    club->AddMessage("A message for the manager.");
    int offerPopUps = 0;
    g_screenDialogs.clubOffers = [](CControlWnd*, CPlayer*, CTeam*) { return 1; };
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(club->humanManager, 0u);
    ASSERT_EQ(p->offers.count, 1);  // the club's own entry stays
    EXPECT_EQ(p->loanRequestClub, 0);
    EXPECT_EQ(club->messages, nullptr);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], "A message for the manager.");
    EXPECT_EQ(offerPopUps, 0);
    p->offers.Free();
}

TEST_F(MenusTest, HubTrainerRefusalsAndContinue) {
    g_trainerLevel = 1;
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    EXPECT_STREQ(hub->caption.Caption(), "MANAGER MENU");
    static int optionsAnswer;
    static int optionsShown;
    optionsAnswer = 101;
    optionsShown = 0;
    g_screenDialogs.matchOptions = [](CControlWnd*, CMatchOptions*, int) { return ++optionsShown, optionsAnswer; };
    ClickControl(hub->FindChildById(926));  // TRANSFERS: automatic
    ClickControl(hub->FindChildById(918));  // the options cancelled: the hub stays
    pilot.Do([] { optionsAnswer = 100; });
    ClickControl(hub->FindChildById(918));
    EXPECT_EQ(hub->RunModal(0), 918);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], "This option is automatic in Trainer level.");
    EXPECT_EQ(optionsShown, 2);
    EXPECT_EQ(g_matchOptionsShown, 1);
    // Once confirmed the options are not offered again; a league entry ends the hub.
    auto next = MakeScreen(900);
    ClickControl(next->FindChildById(918));
    EXPECT_EQ(next->RunModal(0), 918);
    EXPECT_EQ(optionsShown, 2);
    auto third = MakeScreen(900);
    ClickControl(third->FindChildById(920));
    EXPECT_EQ(third->RunModal(0), 920);
    g_trainerLevel = 0;
}

TEST_F(MenusTest, HubExitLeavesTheChampionship) {
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    pilot.answers = {kMsgNo, kMsgYes};
    ClickControl(hub->FindChildById(20030));
    pilot.Do([&] { EXPECT_EQ(club->humanManager, 0u); });
    ClickControl(hub->FindChildById(20030));
    EXPECT_EQ(hub->RunModal(0), 918);
    EXPECT_EQ(club->humanManager, 0xFFFFu);
    EXPECT_EQ(g_managers.data[0].club, 0xFFFFu);
}

TEST_F(MenusTest, ContinueRefusesALineUpThatCannotPlay) {
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    g_matchOptionsShown = 1;
    // A line-up player out injured while a reserve is fit.
    CPlayer* starter = club->FindPlayerBySquadNumber(1);
    ASSERT_NE(starter, nullptr);
    starter->injury.weeksLeft = 3;
    EXPECT_EQ(ContinueRefusal(*club), 2);
    ClickControl(hub->FindChildById(918));
    pilot.Do([&] { starter->injury.weeksLeft = 0; });
    ClickControl(hub->FindChildById(918));
    EXPECT_EQ(hub->RunModal(0), 918);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], "The initial line-up is not correct.\nA player is either banned or injured.");
}

}  // namespace

namespace {

TEST(OptionBarRules, SlidePositionsLandOnTheTarget) {
    const CGfxRect up(0, -38, 640, 3), down(0, 0, 640, 41);
    EXPECT_EQ(SlidePosition(up, down, 8, 9), down);
    EXPECT_EQ(SlidePosition(up, down, 4, 9), CGfxRect(0, -19, 640, 22));
    EXPECT_EQ(SlidePosition(down, up, 4, 5), up);
    EXPECT_EQ(SlidePosition(down, up, 1, 5), CGfxRect(0, -9, 640, 32));  // integer division
}

TEST_F(MenusTest, OptionBarSlidesUnderThePointer) {
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    auto* bar = dynamic_cast<COptionBar*>(hub->panel.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->hasMatchOptions);
    EXPECT_FALSE(bar->soundButton.IsEnabled());
    EXPECT_EQ(bar->windowRect, CGfxRect(0, -38, 640, 3));
    bool wasShown = false;
    pilot.Do([&] { display->MovePointer(300, 1); });
    for (int i = 0; i < 60; ++i)
        pilot.Do([&] {
            if (bar->shown) wasShown = true;
        });
    pilot.Do([&] {
        EXPECT_TRUE(wasShown);
        EXPECT_EQ(bar->windowRect, CGfxRect(0, 0, 640, 41));
        EXPECT_TRUE(bar->soundButton.IsEnabled());
        display->MovePointer(300, 200);
    });
    for (int i = 0; i < 60; ++i) pilot.Do([] {});
    pilot.Do([&] { EXPECT_EQ(bar->shown, 0); });
    g_matchOptionsShown = 1;
    ClickControl(hub->FindChildById(918));
    EXPECT_EQ(hub->RunModal(0), 918);
    EXPECT_EQ(bar->windowRect, CGfxRect(0, -38, 640, 3));
    EXPECT_FALSE(bar->soundButton.IsEnabled());
    EXPECT_FALSE(pilot.stuck);
}

}  // namespace

TEST_F(MenusTest, HubCarriesTheCompetitionBannerOfTheDay) {
    CCompetition* first = g_competitions[kCompFirstDivision];
    ASSERT_NE(first, nullptr);
    SetCurrentCompetition(kCompFirstDivision);
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    auto* menu = dynamic_cast<CManagerMenuScreen*>(hub.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->banner.windowRect, CGfxRect(535, 8, 645, 53));
    EXPECT_STREQ(menu->banner.shortName, first->GetShortName());
    hub.reset();
    ClearCurrentCompetition();
}
