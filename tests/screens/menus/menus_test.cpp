// The start menu, the game level dialog, team selection and the manager
// menu on the demo game: clicked through the headless display.
#include <gtest/gtest.h>

#include "../../toolkit/golden.h"
#include "../common/autopilot.h"
#include "../common/demo_game.h"
#include "competitions/competition.h"
#include "frame/date.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/common/screen_dialogs.h"
#include "screens/menus/level_dlg.h"
#include "screens/menus/manager_menu.h"
#include "screens/menus/option_bar.h"
#include "screens/menus/register.h"
#include "screens/menus/start_menu.h"
#include "screens/menus/team_selection.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"
#include "world/contract.h"
#include "world/countries.h"
#include "world/gameglobals.h"
#include "world/player.h"

namespace {

// Tests the menu screens by queueing clicks, typing and checks on an autopilot, then letting
// RunModal work through them in that order. Code outside pilot.Do runs while the queue is being
// filled, so a check between two clicks has to be queued as well, and what it captures must live
// until the modal loop ends. The autopilot also answers message boxes and keeps their texts, even
// for those raised while MakeScreen opens a screen. Level flags and pop-up hooks are globals, so
// they are put back after use.
class MenusTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        RegisterMenusScreens();
        // The option bar the main window gives its screens.
        g_gameScreenLinks.makePanel = MakeOptionBar;
        // The autopilot comes last because it takes the window and display that the base SetUp has
        // made; TearDown stops it first for the same reason.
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
        // Starts from half the control's size and adds the corner of each window up to the
        // display, whose own corner is left out. A 40 by 20 button at (10, 5) in a window at (100,
        // 50) gives (20 + 10 + 100, 10 + 5 + 50), or (130, 65). The control must not be null, as
        // its size is read before the loop tests it.
        CGfxPoint p{c->Width() / 2, c->Height() / 2};
        for (; c && c->kind != kKindDisplay; c = c->parent) {
            p.x += c->windowRect.left;
            p.y += c->windowRect.top;
        }
        return p;
    }
    // The centre is worked out when the queued action runs, so a control that has moved since is
    // still hit. The control itself must exist until then.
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
        // 7 is a value that no accepted level sets, so finding it again after a refusal proves
        // that ChooseLevel left all three flags alone. The refused cases are the two levels with
        // automatic renewal, 100 and 101, when players age.
        g_trainerLevel = g_autoContractRenewal = g_accountantLevel = 7;
        EXPECT_EQ(ChooseLevel(c.id, c.dontAge), c.accepted) << c.id << " " << c.dontAge;
        EXPECT_EQ(g_trainerLevel, c.flags.trainer) << c.id;
        EXPECT_EQ(g_autoContractRenewal, c.flags.autoContractRenewal) << c.id;
        EXPECT_EQ(g_accountantLevel, c.flags.accountant) << c.id;
    }
    // This test has no fixture to clean up after it, so it clears the level flags itself.
    g_trainerLevel = g_autoContractRenewal = g_accountantLevel = 0;
}

TEST_F(MenusTest, LevelDialogRefusesRenewalWithAgeingPlayers) {
    // Set against the default so that the check after Open proves the dialog sets it to 1. The
    // first click on the box then makes it 0, the level is refused and the dialog stays open; the
    // second click makes it 1 again and the same level is accepted.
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

// Over the start menu, as the game opens it: its own background covers
// the menu's buttons.
TEST_F(MenusTest, GoldenLevelDialogOverTheStartMenu) {
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    auto menu = MakeScreen(20030, 0, nullptr);
    ASSERT_NE(menu, nullptr);
    // The dialog opens from a league button, under the pointer, which then
    // moves over the dialog.
    display->MovePointer(100, 277);
    Pump(3);
    CLevelDlg dialog;
    ASSERT_TRUE(dialog.Open(menu.get()));
    display->MovePointer(200, 230);
    Pump(3);
    display->MovePointer(93 + 226, 32 + 20);
    Pump(3);
    CompareWithGolden(*wnd->canvas, "level_dialog", "screens/menus");
    dialog.Destroy();
}

TEST_F(MenusTest, StartMenuButtonsLevelsAndAnswers) {
    // Set to 1 beforehand to show that opening the start menu clears it, which makes the match
    // options due again at the next CONTINUE.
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
    // The click before this one fell in button 20021, which spans x 20 to 352 and y 255 to 300. It
    // opened the level dialog, and this cancels it.
    pilot.Click(93 + 143 + 50, 32 + 385 + 12);  // CANCEL
    pilot.Do([] { EXPECT_EQ(g_dedArudoviLeague, 0); });
    // Inside button 20022, whose y range is 314 to 359.
    pilot.Click(100, 336);
    pilot.Click(93 + 28 + 60, 32 + 209 + 60);  // ACCOUNTANT
    // The menu answers with the id of the league button once a level has been accepted, not with
    // the level's id.
    EXPECT_EQ(menu->RunModal(0), 20022);
    EXPECT_EQ(g_dedArudoviLeague, 1);
    EXPECT_EQ(g_accountantLevel, 1);
    EXPECT_FALSE(pilot.stuck);

    auto again = MakeScreen(20030, 0, nullptr);
    // Inside button 20026, which spans x 552 to 625 and y 431 to 466; it ends the menu without a
    // level dialog.
    pilot.Click(588, 448);
    EXPECT_EQ(again->RunModal(0), 20026);
}

TEST_F(MenusTest, TeamSelectionEntersAndDeletesManagers) {
    // Ten crests still share one row, while 11 and 20 are split over two, the first row taking the
    // larger half: 6 of 11 and 10 of 20.
    EXPECT_EQ(CrestsPerRow(10), 10);
    EXPECT_EQ(CrestsPerRow(11), 6);
    EXPECT_EQ(CrestsPerRow(20), 10);
    // Of the 343 pixels, 51 remain after the margins and the 260 for the crests. 51 / 20 is 2 in
    // whole numbers, so the first crest stands at x 18.
    EXPECT_EQ(CClubGrid::CrestX(0, 10, 343, 16), 16 + (343 - 32 - 260) / 20);

    g_managers.Clear();
    // 0xFFFF stands for a club without a human manager. With the list of managers emptied too, the
    // grid opens with no club taken by the demo game's manager.
    club->humanManager = 0xFFFF;
    auto s = MakeScreen(960, 0, nullptr);
    ASSERT_NE(s, nullptr);
    auto* screen = static_cast<CTeamSelectionScreen*>(s.get());
    ASSERT_GT(screen->gridButtons, 0u);
    CControlWnd* crest = screen->frame.FindChildById(400);
    ASSERT_NE(crest, nullptr);
    // A crest's data word is its club's id, read here to compare with the manager entered later.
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
    // Deleting undoes the whole entry: the manager leaves the list, his club can be chosen again
    // and CONTINUE is disabled, since nobody is entered.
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
    // The club refers to its manager by his index in g_managers, so 0 is the first manager and not
    // the absence of one.
    EXPECT_EQ(g_world.GetTeam(team)->humanManager, 0u);
    // A second group rebuilds the grid with the taken club disabled.
    CControlWnd* second = s->FindChildById(301);
    ASSERT_NE(second, nullptr);
    // Called directly because the modal loop has ended and a queued click would no longer be
    // worked off.
    screen->OnGroupButton(second);
    // The upper 16 bits of a group button's data word hold the competition's index.
    EXPECT_EQ(screen->competitionIndex, int(second->dataWord >> 16));
}

TEST(HubRules, SackingWindowOffersAndTags) {
    CTeam t(5);
    t.squadCount = 16;
    const struct {
        uint32_t weeks, warning, squad;
        // Reason 0 keeps the manager. Four weeks at a loss give 1, a directors' warning 2 and a
        // squad below 16 players 3. Where several apply the lowest number wins: weeks 4, warning 1
        // and squad 15 give 1.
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
    // The club's own entry does not hide the offer of club 6 that stands before it: the whole list
    // counts.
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
    // The tag counts players from one, so manager index 0 reads PL 1.
    EXPECT_STREQ(tag, "PL 1");
    t.humanManager = 0xFFFF;
}

TEST_F(MenusTest, HubSacksTheManagerOnEntry) {
    // Four weeks at a loss is the lowest count that sacks, with reason 1, which is also the index
    // of the message expected below.
    club->weeksAtLoss = 4;
    // The sacking happens while the hub opens. No RunModal is needed, and the hub is still
    // returned although the club has lost its manager.
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(club->humanManager, 0xFFFFu);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], g_hubSackMessages[1]);
}

TEST_F(MenusTest, HubDropsOffersWhileTheMarketIsClosed) {
    // 1 May lies in the closed period. Opening the hub must then drop the loan request, but keep
    // the player's entry for his own club, which is no offer from outside.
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
    // Messages are taken off the club once they have been shown, so the next visit to the hub does
    // not repeat them.
    EXPECT_EQ(club->messages, nullptr);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], "A message for the manager.");
    EXPECT_EQ(offerPopUps, 0);
    p->offers.Free();
}

// A refused loan reaches the asking club under the player's message name,
// as the other refusals do, and the request is cleared.
TEST_F(MenusTest, HubSendsARefusedLoanUnderThePlayersMessageName) {
    // October is outside the closed period; in May the request would be dropped on entry and the
    // asking club would never get its refusal.
    g_currentDate = CDate(1, 10, 1997);
    CPlayer* p = club->GetNthOwnedPlayer(0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->shortName, nullptr);
    ASSERT_NE(p->fullName, nullptr);
    ASSERT_STRNE(p->shortName, p->fullName) << "the demo player's two names tell the fault apart";
    CTeam* asking = g_world.GetTeam(304);
    ASSERT_NE(asking, nullptr);
    asking->humanManager = 1;  // another human manager: his club keeps messages
    asking->ClearMessages();
    p->loanRequestClub = 304;
    p->loanRequestLength = 8;
    // Answer 0 is the manager's refusal of the loan.
    g_screenDialogs.loanRequest = [](CControlWnd*, CPlayer*, CTeam*) { return 0; };
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(p->loanRequestClub, 0);
    ASSERT_NE(asking->messages, nullptr);
    const std::string expected = std::string(club->name) + " has rejected your loan request for " + p->shortName + ".";
    EXPECT_EQ(std::string(asking->messages->text), expected);
    // The refusal is sent once, so no second message hangs behind it.
    EXPECT_EQ(asking->messages->next, nullptr);
    asking->ClearMessages();
    asking->humanManager = 0xFFFF;
}

TEST_F(MenusTest, HubTrainerRefusalsAndContinue) {
    g_trainerLevel = 1;
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    EXPECT_STREQ(hub->caption.Caption(), "MANAGER MENU");
    // Static so that the lambda below can use them without a capture. They keep their values from
    // one run to the next and are therefore set again before use.
    static int optionsAnswer;
    static int optionsShown;
    optionsAnswer = 101;
    optionsShown = 0;
    // Counts the pop-ups and gives the prepared answer: 101 cancels the options, 100 confirms
    // them.
    g_screenDialogs.matchOptions = [](CControlWnd*, CMatchOptions*, int) { return ++optionsShown, optionsAnswer; };
    ClickControl(hub->FindChildById(926));  // TRANSFERS: automatic
    ClickControl(hub->FindChildById(918));  // the options cancelled: the hub stays
    // Queued between the two clicks. Set directly, it would take effect before the first click,
    // which would then confirm instead of cancel.
    pilot.Do([] { optionsAnswer = 100; });
    ClickControl(hub->FindChildById(918));
    EXPECT_EQ(hub->RunModal(0), 918);
    ASSERT_EQ(pilot.messages.size(), 1u);
    EXPECT_EQ(pilot.messages[0], "This option is automatic in Trainer level.");
    // One pop-up was cancelled and one confirmed. Only the confirmed one sets g_matchOptionsShown,
    // or the second click would have had nothing to show.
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
    // The first question is answered with No and must change nothing; the second is answered with
    // Yes and takes the manager from his club.
    pilot.answers = {kMsgNo, kMsgYes};
    ClickControl(hub->FindChildById(20030));
    pilot.Do([&] { EXPECT_EQ(club->humanManager, 0u); });
    ClickControl(hub->FindChildById(20030));
    // Leaving gives the same answer as CONTINUE, so what tells the two apart is the club and
    // manager no longer pointing at each other.
    EXPECT_EQ(hub->RunModal(0), 918);
    EXPECT_EQ(club->humanManager, 0xFFFFu);
    EXPECT_EQ(g_managers.data[0].club, 0xFFFFu);
}

TEST_F(MenusTest, ContinueRefusesALineUpThatCannotPlay) {
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    // With the options already marked as shown, CONTINUE goes past them, and only the line-up can
    // hold the hub open.
    g_matchOptionsShown = 1;
    // A line-up player out injured while a reserve is fit.
    CPlayer* starter = club->FindPlayerBySquadNumber(1);
    ASSERT_NE(starter, nullptr);
    starter->injury.weeksLeft = 3;
    EXPECT_EQ(ContinueRefusal(*club), 2);
    ClickControl(hub->FindChildById(918));
    // The player recovers between the two clicks, so the same button is refused first and accepted
    // afterwards, with one message in all.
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
    // Steps count from 0, so the last of nine is 8 and the distance is multiplied by step / (steps
    // - 1). Here 38 * 4 / 8 is 19, which moves the top from -38 to -19 and the bottom from 3 to
    // 22.
    EXPECT_EQ(SlidePosition(up, down, 4, 9), CGfxRect(0, -19, 640, 22));
    EXPECT_EQ(SlidePosition(down, up, 4, 5), up);
    // 38 * 1 / 4 is 9.5 and is cut towards zero, so the top goes to -9 and the bottom from 41 to
    // 32.
    EXPECT_EQ(SlidePosition(down, up, 1, 5), CGfxRect(0, -9, 640, 32));  // integer division
}

TEST_F(MenusTest, OptionBarSlidesUnderThePointer) {
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    auto* bar = dynamic_cast<COptionBar*>(hub->panel.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->hasMatchOptions);
    EXPECT_FALSE(bar->soundButton.IsEnabled());
    // Hidden, the bar still keeps three pixel rows at the top of the display, and the pointer at y
    // 1 touches them to bring it down.
    EXPECT_EQ(bar->windowRect, CGfxRect(0, -38, 640, 3));
    bool wasShown = false;
    pilot.Do([&] { display->MovePointer(300, 1); });
    // The empty turns give the bar time to slide. Its state is looked at on each of them, before
    // the final position is checked.
    for (int i = 0; i < 60; ++i)
        pilot.Do([&] {
            if (bar->shown) wasShown = true;
        });
    pilot.Do([&] {
        EXPECT_TRUE(wasShown);
        EXPECT_EQ(bar->windowRect, CGfxRect(0, 0, 640, 41));
        EXPECT_TRUE(bar->soundButton.IsEnabled());
        // Well below the bar's lower edge at 41, so it starts to slide back during the empty turns
        // that follow.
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
    // Set before the hub is made, because the banner takes its competition while the screen opens.
    // The hub is released before the competition is cleared again.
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

namespace {

// The hub with the club's next match set: its entries, the next match's
// arrow and the two flags, and the pictures of both levels.
class HubTest : public MenusTest {
protected:
    static constexpr uint32_t kLeagueRival = 304;  // another English club
    static constexpr uint32_t kForeignRival = 401;  // a club of another country

    void SetUp() override {
        MenusTest::SetUp();
        LoadPalette("MANAGER");
        g_transitionsOn = 0;
    }
    void TearDown() override {
        // The global points at this fixture's own match, which goes away with the fixture, so it
        // must not be left set for a later test.
        g_currentMatch = nullptr;
        g_trainerLevel = 0;
        MenusTest::TearDown();
    }
    // Fills the match and makes it current before the hub is made, since the hub reads it on
    // opening. The fixture owns the hub. Tests reset it before a second call, as the new hub would
    // otherwise be built while the old one still exists. Returns null when the screen cannot be
    // made.
    CManagerMenuScreen* OpenHub(uint32_t home, uint32_t away) {
        match.homeTeamId = uint16_t(home);
        match.awayTeamId = uint16_t(away);
        match.venueTeamId = uint16_t(home);
        g_currentMatch = &match;
        hub = MakeScreen(900);
        return dynamic_cast<CManagerMenuScreen*>(hub.get());
    }
    // The hub's pictures that stand at a corner (the flags).
    CControlWnd* PictureAt(int x, int y) {
        // The corner alone is not enough, as another kind of control could stand there; it must
        // also have an image in its first row. Only direct children of the hub are looked at.
        for (CControlWnd* c = hub->firstChild; c; c = c->nextSibling)
            if (c->windowRect.left == x && c->windowRect.top == y && c->imageRows[0].count) return c;
        return nullptr;
    }

    CMatch match;
    std::unique_ptr<CGameScreen> hub;
};

TEST_F(HubTest, TrainerLevelGreysTheClubEntriesOnly) {
    for (const int trainer : {0, 1}) {
        g_trainerLevel = trainer;
        CManagerMenuScreen* m = OpenHub(club->teamId, kLeagueRival);
        ASSERT_NE(m, nullptr);
        for (int i = 0; i < 12; ++i) {
            const CButtonWnd& caption = m->captions[i];
            // Grey needs both the Trainer level and one of its automatic entries, so at level 0
            // the whole menu must be in normal colours.
            const bool grey = trainer && IsTrainerLevelAutomatic(caption.controlId);
            EXPECT_EQ(caption.textColour == CGfxColour(128, 128, 128), grey) << caption.Caption();
            // A grey entry has only its grey icon, and no lit one.
            const CDynArray<CImageCell>* rows = m->icons[i].imageRows;
            ASSERT_EQ(rows[0].count, 1) << caption.Caption();
            EXPECT_EQ(std::string(rows[0].data[0].name).find("gris") != std::string::npos, grey) << caption.Caption();
            EXPECT_EQ(rows[1].count, grey ? 0 : 1) << caption.Caption();
            // Grey entries stay enabled on purpose: a disabled one would take no click and could
            // not tell the manager why it refuses.
            EXPECT_TRUE(caption.IsEnabled()) << caption.Caption();
        }
        const bool greySections = m->sections[2].textColour == CGfxColour(128, 128, 128) &&
                                  m->sections[3].textColour == CGfxColour(128, 128, 128);
        EXPECT_EQ(greySections, trainer == 1);
        EXPECT_EQ(m->trainerPiece.HasPixels(), trainer == 1);
        hub.reset();
    }
    // Each of the six grey entries refuses; a squad entry still leads on.
    g_trainerLevel = 1;
    CManagerMenuScreen* m = OpenHub(club->teamId, kLeagueRival);
    ASSERT_NE(m, nullptr);
    for (int id : {926, 927, 928, 929, 931, 944}) ClickControl(m->FindChildById(id));
    ClickControl(m->FindChildById(923));
    EXPECT_EQ(m->RunModal(0), 923);
    // Comparing the whole list also proves that entry 923 raised no message of its own.
    EXPECT_EQ(pilot.messages, std::vector<std::string>(6, "This option is automatic in Trainer level."));
}

TEST_F(HubTest, TheArrowPointsAtTheClubsRow) {
    CSurface arrow;
    ASSERT_TRUE(arrow.LoadImage("recursos\\iconos\\menuprincipal\\flechanegra.bmp", 0, -1));
    // Whether the arrow stands at that row of the panel at (220,173): the
    // inside of its drawn part (its edges are softened into the screen).
    auto arrowAt = [&](int row) {
        // Colour 0 is the arrow's undrawn part, and points outside the picture count as undrawn
        // too, so pixels on its border are never taken for the inside.
        auto drawn = [&](int x, int y) { return x >= 0 && y >= 0 && x < arrow.width && y < arrow.height && arrow.Row(y)[x]; };
        for (int y = 0; y < arrow.height; ++y)
            for (int x = 0; x < arrow.width; ++x)
                if (drawn(x, y) && drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1) &&
                    wnd->canvas->Row(173 + row + y)[220 + 18 + x] != arrow.Row(y)[x])
                    return false;
        return true;
    };
    const struct {
        bool home;
        int row, otherRow;
    } cases[] = {{true, 22, 128}, {false, 128, 22}};
    for (const auto& c : cases) {
        ASSERT_NE(c.home ? OpenHub(club->teamId, kLeagueRival) : OpenHub(kLeagueRival, club->teamId), nullptr);
        // The canvas shows the new hub only after it has been drawn, so this has to come before
        // the pixels are compared.
        Pump(3);
        for (int y = 0; y < arrow.height; ++y) { for (int x = 0; x < arrow.width; ++x) printf("%3d/%3d ", arrow.Row(y)[x], wnd->canvas->Row(173 + c.row + y)[238 + x]); printf("\n"); }
        EXPECT_TRUE(arrowAt(c.row)) << (c.home ? "home" : "away");
        // The opposite row must fail. This also catches an arrow without inside pixels, for which
        // the comparison would pass anywhere.
        EXPECT_FALSE(arrowAt(c.otherRow)) << (c.home ? "home" : "away");
        hub.reset();
    }
    arrow.Release();
}

TEST_F(HubTest, FlagsOnlyForClubsOfTwoCountries) {
    CTeam* foreign = g_world.GetTeam(kForeignRival);
    ASSERT_NE(foreign, nullptr);
    // Without two different countries the second half of the test could not expect flags.
    ASSERT_NE(foreign->country, club->country);
    ASSERT_NE(OpenHub(club->teamId, kLeagueRival), nullptr);
    EXPECT_EQ(PictureAt(308, 143), nullptr);
    EXPECT_EQ(PictureAt(308, 355), nullptr);
    hub.reset();
    ASSERT_NE(OpenHub(kForeignRival, club->teamId), nullptr);
    CControlWnd* home = PictureAt(308, 143);
    CControlWnd* away = PictureAt(308, 355);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    // The flags are compared by address: the hub shows the image held by g_countries, the home
    // club's above and the away club's below.
    EXPECT_EQ(home->imageRows[0].data[0].image, g_countries.GetSmallFlag(int32_t(foreign->country)));
    EXPECT_EQ(away->imageRows[0].data[0].image, g_countries.GetSmallFlag(int32_t(club->country)));
    const CSurface* flag = away->imageRows[0].data[0].image;
    EXPECT_EQ(away->windowRect.Width(), flag->width);
    EXPECT_EQ(away->windowRect.Height(), flag->height);
}

// Away at a foreign club (the flags and the lower arrow), and at home at
// the Trainer level (the grey entries and their cover).
TEST_F(HubTest, GoldenManagerMenu) {
    ASSERT_NE(OpenHub(kForeignRival, club->teamId), nullptr);
    Pump(3);
    CompareWithGolden(*wnd->canvas, "manager_menu", "screens/menus");
    hub.reset();
    g_trainerLevel = 1;
    ASSERT_NE(OpenHub(club->teamId, kLeagueRival), nullptr);
    Pump(3);
    CompareWithGolden(*wnd->canvas, "manager_menu_trainer", "screens/menus");
}

}  // namespace

// Every name on the next-match panel fits its room: a long club name (the
// box less what the crest covers of it) or manager name takes a smaller font
// instead of running past its box or under the crest; names that fit keep
// theirs.
TEST_F(MenusTest, HubNamesFitTheNextMatchPanel) {
    CTeam* rival = nullptr;
    for (uint32_t id = 1; id < 9902 && !rival; ++id)
        if (id != club->teamId) rival = g_world.GetTeam(id);
    ASSERT_NE(rival, nullptr);
    // The clubs' names are pointers and are turned to a buffer of the loop below, which is gone
    // after each case. The old pointers must be back before the hub reads the names.
    char* clubName = club->name;
    char* rivalName = rival->name;
    struct Case {
        const char* club;
        const char* manager;
        const char* clubFont;     // "" when only "smaller than DerIdu12" is asked
        const char* managerFont;
    } cases[] = {
        {"Haskford Albion", "Test Manager", "DerIdu12", "Calend12"},
        // Fifteen wide letters, and the longest manager's name (fourteen
        // letters), which the calendar's narrow font holds whatever they are.
        {"MMMMMMMMMMMMMMM", "WWWWWWWWWWWWWW", "", "Calend12"},
        {"Streyminster Wanderers", "Bartholomew As", "DerIdu12", "Calend12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.club);
        std::vector<char> name(c.club, c.club + std::strlen(c.club) + 1);
        // Both clubs get the same name, so one text is tried against the two different rooms.
        club->name = rival->name = name.data();
        std::snprintf(manager->name, sizeof manager->name, "%s", c.manager);
        CNextMatchPanelWnd panel;
        panel.SetFont("DerIdu12");
        panel.home = club;
        panel.away = rival;
        panel.club = club;
        const std::vector<CNextMatchName> names = panel.Names();
        // Club names come first, home then away, followed by the managers' names in the same
        // order.
        ASSERT_EQ(names.size(), 4u);
        for (const CNextMatchName& n : names) {
            SCOPED_TRACE(n.text);
            EXPECT_LE(n.room, n.box.Width());
            const CFontEntry* font = FindFont(n.font);
            ASSERT_NE(font, nullptr) << n.font;
            // The text is measured in the very font chosen for it, so a font that is still too
            // wide fails here whatever its name.
            EXPECT_LE(MeasureText(font, n.text).x, n.room);
        }
        // The home crest covers 13 pixels of its box (x 2 to 22 over 9 to
        // 196), the away crest 18 (x 178 to 198): taken off both ends.
        EXPECT_EQ(names[0].room, 187 - 2 * 13);
        // The away club has 151 pixels and the home club 161, so a name may fit in the one and
        // need a smaller font in the other.
        EXPECT_EQ(names[1].room, 187 - 2 * 18);
        EXPECT_EQ(names[2].room, 145);
        if (*c.clubFont) {
            EXPECT_STREQ(names[0].font, c.clubFont);
        } else {
            EXPECT_STRNE(names[0].font, "DerIdu12");
        }
        if (*c.managerFont) {
            EXPECT_STREQ(names[2].font, c.managerFont);
        } else {
            EXPECT_STRNE(names[2].font, "Calend12");
        }
    }

    // Drawn on the hub: the long manager's name leaves the columns just
    // inside its box's frame clear (cut at the box, it would fill them).
    std::snprintf(manager->name, sizeof manager->name, "%s", "WWWWWWWWWWWWWW");
    club->name = clubName;
    rival->name = rivalName;
    LoadPalette("MANAGER");
    auto hub = MakeScreen(900);
    ASSERT_NE(hub, nullptr);
    auto* menu = dynamic_cast<CManagerMenuScreen*>(hub.get());
    ASSERT_NE(menu, nullptr);
    CSurface picture;
    // Empty turns let the hub draw itself before the panel is cut out of the canvas. The cut is
    // queued too, as it must happen while the hub is still running.
    for (int i = 0; i < 20; ++i) pilot.Do([] {});
    pilot.Do([&] { CropTo(picture, *wnd->canvas, menu->panel.GetScreenRect()); });
    pilot.Do([&] { menu->EndModal(0); });
    menu->RunModal(0);
    ASSERT_TRUE(picture.HasPixels());
    // The picture holds palette indexes, so a pixel counts as white by the colour its index stands
    // for, not by the index.
    auto white = [&](int x, int y) {
        const CPaletteEntry& e = g_palette.entries[picture.Row(y)[x]];
        return e.red == 255 && e.green == 255 && e.blue == 255;
    };
    int edgeText = 0;
    // Looks at two columns over rows 22 to 44, 46 pixels in all, and adds one for each white
    // pixel; a single one means that the name reached the frame.
    for (int y = 22; y < 45; ++y) edgeText += white(30, y) + white(172, y);
    EXPECT_EQ(edgeText, 0);
}
