// The player cards: the read-only cards and their panels' texts, the
// contract editor's steps and bounds, the own and youth players' actions,
// and a golden picture of a card.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "demo_game.h"
#include "dialog_script.h"
#include "frame/format.h"
#include "screens/common/playercard.h"
#include "screens/common/playerdialogs.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "world/gameglobals.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/staff.h"

namespace {

// Opens the player cards over the demo club and checks their layout, texts, stored values and
// pixels. The information cards only show a player. The contract panel edits an offer of its own,
// which reaches the player only when the own-player card hands it over, while transfer, sacking,
// training and promotion act on player and club at once. Many tests call a panel or handler
// directly; clicks and whatever ends a dialog go through the script, which also answers the
// message boxes. Tests that compare pictures load the palette before anything is drawn.
class PlayerCards : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        SetLanguage(1);  // the separators of the money texts
        if (g_countries.GetCount() == 0) g_countries.Load();  // names and flags, as the game has them
        OpenScreen(screen);
    }
    void TearDown() override {
        screen.Destroy();
        DemoGameTest::TearDown();
    }
    CPlayer* OwnPlayer(uint32_t n = 0) { return club->GetPlayer(n); }
    // A new youth of the club (the club keeps him).
    CPlayer* AddYouth() {
        // Static because the club keeps the youth after this function returns, so the names have
        // to last as long. Youths made here all share them.
        static char shortName[] = "A. Youth", fullName[] = "Alan Youth";
        auto* y = new CPlayer(uint16_t(kHumanClub));
        y->id = uint16_t(g_playerIndex.TakeNextFreeId());
        y->shortName = shortName;
        y->fullName = fullName;
        // He belongs to the human club from the constructor, but his contract names the youth
        // team. That is how the cards tell a youth from a squad player.
        y->contract.club = kTeamYouth;
        y->contract.seasons = 255;
        y->birthDate = CDate(1, 1, 1980);
        club->AddYouthPlayer(y);
        return y;
    }
    int Run(CControlWnd& dialog, std::vector<DialogScript::Step> steps) {
        return script.Run(dialog, std::move(steps), wnd.get());
    }
    // A click, then the cycles the loop needs to route it.
    int RunClick(CControlWnd& dialog, CControlWnd* control) {
        std::vector<DialogScript::Step> steps{[this, control] { ClickControl(display, control); }};
        // Pads the click to 40 steps; the script would otherwise run out before the button
        // reacted.
        steps.resize(40, [] {});
        return Run(dialog, steps);
    }
    DialogScript script;
    CScreenWnd screen;
};

std::string Money(float v) {
    char b[256];
    // The returned string copies the text before the local buffer goes.
    return FormatMoney(b, v);
}

}  // namespace

TEST_F(PlayerCards, OpenNeedsAPlayerAndAClub) {
    CPlayerInfoDlg a, b;
    // With the player or the club missing, Open returns 0 and leaves no window behind.
    EXPECT_EQ(a.Open(&screen, nullptr, club), 0);
    EXPECT_EQ(b.Open(&screen, OwnPlayer(), nullptr), 0);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
}

TEST_F(PlayerCards, TheInformationCardShowsItsPanelsAndEndsWithOk) {
    CPlayer* p = OwnPlayer();
    ASSERT_NE(p, nullptr);
    p->transferListed = 1;
    CPlayerInfoDlg card;
    ASSERT_EQ(card.Open(&screen, p, club), 1);
    // The compact card further down has the same left edge and width, 488, but is 238 high instead
    // of 363.
    EXPECT_EQ(card.windowRect, CGfxRect::FromSize(76, 58, 488, 363));
    EXPECT_EQ(card.statusPanel.windowRect, CGfxRect(64, 36, 276, 199));
    EXPECT_EQ(card.attributesPanel.windowRect, CGfxRect(286, 43, 481, 191));
    EXPECT_EQ(card.contractPanel.windowRect, CGfxRect::FromSize(60, 199, 421, 104));
    EXPECT_STREQ(card.banner.Caption(), "PLAYER PLACED ON TRANSFER MARKET");
    // 900 is the id of the OK button, as the compact card below confirms; it ends the card with 1.
    EXPECT_EQ(RunClick(card, card.FindChildById(900)), 1);

    p->transferListed = 0;
    COpponentPlayerDlg compact;
    ASSERT_EQ(compact.Open(&screen, p, club), 1);
    EXPECT_EQ(compact.windowRect, CGfxRect(76, 121, 564, 359));
    EXPECT_STREQ(compact.banner.Caption(), "");
    EXPECT_EQ(compact.okButton.controlId, 900);
    EXPECT_FALSE(compact.okButton.windowRect.IsEmptyRect());
}

TEST_F(PlayerCards, TheStatusPanelsTexts) {
    CPlayer p{uint16_t(kHumanClub)};
    char outside[] = "Far Away Rovers";
    p.outsideClubName = outside;
    struct Case {
        uint16_t contractClub;
        const char* text;
    };
    // Free agents and youths get fixed texts, an outside club the name stored on the player. 9960
    // is neither one of these codes nor a team with a name, so the text is empty.
    for (const Case& c : {Case{kTeamFreeAgents, "FREE TRANSFER"}, Case{kTeamYouth, "YOUTH PLAYER"},
                          Case{kTeamOutside, "Far Away Rovers"}, Case{9960, ""}}) {
        p.contract.club = c.contractClub;
        EXPECT_STREQ(CardClubText(p), c.text) << c.contractClub;
    }
    p.contract.club = uint16_t(kHumanClub);
    EXPECT_STREQ(CardClubText(p), club->name);
    p.club = uint16_t(kHumanClub);
    EXPECT_FALSE(CardShowsOnLoan(p));
    // Contract and present club now differ, and that difference is what counts as being on loan.
    p.club = 307;
    EXPECT_TRUE(CardShowsOnLoan(p));

    char b[64];
    EXPECT_STREQ(CardInsuranceText(p, b, sizeof b), "NONE");
    p.insuranceGroup = 3;
    EXPECT_STREQ(CardInsuranceText(p, b, sizeof b), "GROUP 3");
    EXPECT_STREQ(CardStatusText(p, b, sizeof b), "FIT");
    p.injury.weeksLeft = 1;
    EXPECT_STREQ(CardStatusText(p, b, sizeof b), "INJURED: 1 week");
    p.injury.weeksLeft = 4;
    EXPECT_STREQ(CardStatusText(p, b, sizeof b), "INJURED: 4 weeks");
    // The name lives in a local array. The pointer is cleared so that the player's destructor
    // never meets a text he does not own.
    p.outsideClubName = nullptr;
}

// The card shows the role he plays now, as the lists do, not his first
// listed one: the panel of a player moved from goal to the attack is the
// panel of a forward.
TEST_F(PlayerCards, TheRoleIsTheOneHePlaysNow) {
    CPlayer* p = OwnPlayer();
    ASSERT_NE(p, nullptr);
    // This player belongs to the demo club, so both roles are kept and put back at the end.
    const uint8_t listed = p->roles[0], playing = p->currentRole, now = 8;
    p->roles[0] = 0;
    p->currentRole = now;
    CSurface forward;
    // The icon files count from 1: role 8 has picture 09.
    ASSERT_TRUE(forward.LoadImage("RECURSOS\\iconos\\camrol09.bmp", 0, -1));
    CStatusPanel moved, natural;
    ASSERT_TRUE(moved.Create(&screen, CGfxRect::FromSize(64, 36, 212, 163), p));
    ASSERT_EQ(moved.roleIcon.Size(), forward.Size());
    // Compares only the width of each row, as the two surfaces may pad their rows differently.
    for (int y = 0; y < forward.height; ++y)
        EXPECT_EQ(std::memcmp(moved.roleIcon.Row(y), forward.Row(y), size_t(forward.width)), 0) << "icon row " << y;
    CDrawContext a, b;
    // Painted before roles[0] changes: the panel was given the player himself, and a later paint
    // might pick up the new role.
    PaintAlone(moved, a);
    // A natural forward's panel: the same picture, name and icon alike.
    p->roles[0] = now;
    ASSERT_TRUE(natural.Create(&screen, CGfxRect::FromSize(64, 36, 212, 163), p));
    PaintAlone(natural, b);
    for (int y = 0; y < a.height; ++y) EXPECT_EQ(std::memcmp(a.Row(y), b.Row(y), size_t(a.width)), 0) << "row " << y;
    p->roles[0] = listed;
    p->currentRole = playing;
    moved.Destroy();
    natural.Destroy();
}

TEST_F(PlayerCards, TheContractsYearsCells) {
    CPlayer p{uint16_t(kHumanClub)};
    char years[32], left[32];
    p.contract.seasons = 255;
    // One size is passed for both buffers, so the two must be equally large.
    ContractYearsTexts(p, years, left, sizeof years);
    EXPECT_STREQ(years, "-");
    // Without a length the seasons left are not shown either, whatever they hold.
    EXPECT_STREQ(left, "-");
    p.contract.seasons = 3;
    p.contract.seasonsLeft = 2;
    ContractYearsTexts(p, years, left, sizeof years);
    EXPECT_STREQ(years, "3");
    EXPECT_STREQ(left, "2");
    p.nextContract = std::make_unique<CContract>();
    p.nextContract->seasons = p.nextContract->seasonsLeft = 1;
    ContractYearsTexts(p, years, left, sizeof years);
    // A contract that follows the present one is appended, not added up: 3 and 1 show as "3 + 1"
    // and not as 4.
    EXPECT_STREQ(years, "3 + 1");
    EXPECT_STREQ(left, "2 + 1");
}

TEST_F(PlayerCards, MoneyStepsAndTheirFloor) {
    struct Case {
        float from;
        bool up;
        float to;
    };
    // The step grows with the wage: 1,000,000 at 9,000,000, 2,000,000 at 10,000,000 and 5,000,000
    // at 50,000,000. The floor is tested before the step: from 1,000,000 nothing can be taken off,
    // but 1,500,000 may still drop to 500,000.
    for (const Case& c : {Case{9000000, true, 10000000}, Case{10000000, true, 12000000},
                          Case{50000000, true, 55000000}, Case{10000000, false, 8000000},
                          Case{1500000, false, 500000}, Case{500000, false, 500000}, Case{1000000, false, 1000000}}) {
        CPlayer* p = OwnPlayer();
        // Set before Create, because the panel copies the contract at that moment.
        p->contract.yearlyWage = c.from;
        CContractOfferPanel panel;
        ASSERT_EQ(panel.Create(&screen, CGfxRect(60, 45, 481, 185), p, club), 1);
        // The methods return whether the wage changed, so at the floor WageDown must return false.
        EXPECT_EQ(c.up ? panel.WageUp() : panel.WageDown(), c.from != c.to);
        EXPECT_EQ(panel.Offer()->contract.yearlyWage, c.to) << c.from << (c.up ? " up" : " down");
        EXPECT_STREQ(panel.wageLabel.Caption(), Money(c.to).c_str());
    }
}

TEST_F(PlayerCards, YearsAndTheRenewalClauseAreLinked) {
    CPlayer* p = OwnPlayer();
    p->contract.seasons = p->contract.seasonsLeft = 1;
    p->contract.matchesToRenew = 20;
    p->contract.scoringBonus = 0;
    CContractOfferPanel panel;
    ASSERT_EQ(panel.Create(&screen, CGfxRect(60, 45, 481, 185), p, club), 1);
    // Refers to the contract inside the panel's offer, so the checks below see every later edit
    // without fetching it again.
    const CContract& o = panel.Offer()->contract;
    EXPECT_TRUE(panel.boxes[1].IsChecked());
    EXPECT_STREQ(panel.matchesLabel.Caption(), "20");
    EXPECT_FALSE(panel.YearsDown()) << "not below 1";
    // The renewal clause goes with one-year contracts. A second year sets the matches to 0, clears
    // their label and disables the box and its arrows.
    EXPECT_TRUE(panel.YearsUp());
    EXPECT_EQ(o.seasons, 2);
    EXPECT_EQ(o.seasonsLeft, 2);
    EXPECT_EQ(o.matchesToRenew, 0);
    EXPECT_FALSE(panel.boxes[1].IsEnabled());
    EXPECT_FALSE(panel.matchesUp.IsEnabled());
    EXPECT_STREQ(panel.matchesLabel.Caption(), "");
    EXPECT_TRUE(panel.YearsDown());
    // Back at one year the 20 returns, so the panel must remember the count while the clause is
    // off.
    EXPECT_EQ(o.matchesToRenew, 20);
    EXPECT_TRUE(panel.boxes[1].IsEnabled());
    EXPECT_TRUE(panel.matchesDown.IsEnabled());
    // Four steps from 1 reach the upper bound of 5.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(panel.YearsUp());
    EXPECT_EQ(o.seasons, 5);
    EXPECT_FALSE(panel.YearsUp()) << "not above 5";
    // Matches to renew stay within 0 to 52.
    panel.Offer()->contract.matchesToRenew = 52;
    EXPECT_FALSE(panel.MatchesUp());
    panel.Offer()->contract.matchesToRenew = 0;
    EXPECT_FALSE(panel.MatchesDown());
    // The player's own contract is a copy: nothing of it changed.
    EXPECT_EQ(p->contract.seasons, 1);
}

TEST_F(PlayerCards, AContractWithoutLengthOpensAtOneYearAndTheBonusWaitsForItsBox) {
    CPlayer* p = OwnPlayer();
    p->contract.seasons = 255;
    p->contract.matchesToRenew = 0;
    p->contract.scoringBonus = 0;
    CContractOfferPanel panel;
    ASSERT_EQ(panel.Create(&screen, CGfxRect(60, 45, 481, 185), p, club), 1);
    COffer& o = *panel.Offer();
    // A length of 255 cannot be offered, so both season counts start at 1 instead.
    EXPECT_EQ(o.contract.seasons, 1);
    EXPECT_EQ(o.contract.seasonsLeft, 1);
    EXPECT_EQ(o.contract.club, club->teamId);
    EXPECT_EQ(o.amount, p->contract.clubFee);
    EXPECT_FALSE(panel.bonusUp.IsEnabled());
    EXPECT_FALSE(panel.bonusDown.IsEnabled());
    EXPECT_FALSE(panel.matchesUp.IsEnabled()) << "one year without the clause";
    // The box is set by hand as a click would do it; ClauseClicked then reads its state. Ticking
    // it starts the bonus at 1,000,000, which is also its floor, and only unticking brings it back
    // to 0.
    panel.boxes[2].SetChecked(true);
    panel.ClauseClicked(kIdBoxBonus);
    EXPECT_EQ(o.contract.scoringBonus, 1000000.0f);
    EXPECT_TRUE(panel.bonusUp.IsEnabled());
    EXPECT_FALSE(panel.BonusDown()) << "the floor";
    EXPECT_TRUE(panel.BonusUp());
    EXPECT_EQ(o.contract.scoringBonus, 2000000.0f);
    EXPECT_TRUE(panel.BonusDown());
    panel.boxes[2].SetChecked(false);
    panel.ClauseClicked(kIdBoxBonus);
    EXPECT_EQ(o.contract.scoringBonus, 0.0f);
    EXPECT_FALSE(panel.bonusUp.IsEnabled());
    for (int id : {kIdBoxRelegation, kIdBoxHouse}) {
        // The ids of the boxes are consecutive from kIdBoxRelegation, so the difference is the
        // index into boxes.
        panel.boxes[id - kIdBoxRelegation].SetChecked(true);
        panel.ClauseClicked(id);
    }
    EXPECT_EQ(o.contract.freeIfRelegated, 1u);
    EXPECT_EQ(o.contract.houseAndCar, 1u);
}

TEST_F(PlayerCards, RenewCancelRenewStartsAfreshAndOfferReplacesTheEarlierRenewal) {
    CPlayer* p = OwnPlayer();
    // Earlier offers would spoil the counts below, which must show this card's renewals only.
    p->ClearOffers();
    const float wage = p->contract.yearlyWage;
    COwnPlayerDlg card;
    ASSERT_EQ(card.Open(&screen, p, club), 1);
    ASSERT_NE(card.offerPanel, nullptr);
    // The panel object exists from the start, but its window is created only when the editor
    // opens. IsAlive therefore tells whether it is showing.
    EXPECT_FALSE(card.offerPanel->IsAlive());
    // Both handlers can be called while the editor is closed and must then leave card and player
    // alone.
    card.OnCancelRenewal(nullptr);  // hidden: nothing
    card.OnOfferRenewal(nullptr);
    EXPECT_EQ(p->offers.count, 0);
    EXPECT_TRUE(card.statusPanel.IsAlive());

    card.OnRenew(nullptr);
    ASSERT_TRUE(card.offerPanel->IsAlive());
    // The editor takes the place of the status and attributes panels, which are destroyed and not
    // just covered.
    EXPECT_FALSE(card.statusPanel.IsAlive());
    EXPECT_FALSE(card.attributesPanel.IsAlive());
    // OnEdit takes the arrow that was pressed and passes the edit on to the panel.
    card.OnEdit(&card.offerPanel->wageUp);
    EXPECT_GT(card.offerPanel->Offer()->contract.yearlyWage, wage);
    card.OnRenew(nullptr);  // shown already: the edit stays
    EXPECT_GT(card.offerPanel->Offer()->contract.yearlyWage, wage);
    // Cancelling drops the edited offer. The next OnRenew copies the player's contract again, so
    // the raised wage must be gone.
    card.OnCancelRenewal(nullptr);
    EXPECT_FALSE(card.offerPanel->IsAlive());
    EXPECT_TRUE(card.statusPanel.IsAlive());
    EXPECT_EQ(card.statusPanel.windowRect, CGfxRect(64, 36, 276, 199));
    card.OnRenew(nullptr);
    EXPECT_EQ(card.offerPanel->Offer()->contract.yearlyWage, wage) << "a fresh copy";

    // Two offers in a row leave one renewal of the club on the player.
    card.OnEdit(&card.offerPanel->wageUp);
    card.OnOfferRenewal(nullptr);
    ASSERT_EQ(p->offers.count, 1);
    EXPECT_EQ(p->offers[0].contract.club, club->teamId);
    EXPECT_GT(p->offers[0].contract.yearlyWage, wage);
    card.OnRenew(nullptr);
    // The first renewal had a raised wage, this one the old wage. One offer at the old wage
    // therefore means that the earlier one was replaced, and not that the second was dropped.
    card.OnOfferRenewal(nullptr);
    ASSERT_EQ(p->offers.count, 1);
    EXPECT_EQ(p->offers[0].contract.yearlyWage, wage);
    EXPECT_TRUE(card.statusPanel.IsAlive());
}

// The card is a pop-up that keeps what lies under it: opening and closing
// the editor must paint the whole card again, not only the editor, so that
// its frame, title, contract panel and buttons stay on the screen.
TEST_F(PlayerCards, TheOwnCardStaysWholeAroundTheRenewalEditor) {
    LoadPalette("MANAGER");
    CPlayer* p = OwnPlayer();
    p->ClearOffers();
    COwnPlayerDlg card;
    ASSERT_EQ(card.Open(&screen, p, club), 1);
    CSurface opened, editing, closed, offered;
    std::vector<DialogScript::Step> steps;
    // Lets a click take effect, then moves the pointer away and waits again. A button lit under
    // the pointer would show up as a difference between the pictures.
    auto settle = [&] {
        steps.resize(steps.size() + 20, [] {});                     // the click is routed
        steps.push_back([this] { display->MovePointer(2, 2); });  // off the card: nothing lit
        steps.resize(steps.size() + 20, [] {});
    };
    // Only queues the copy. The canvas is cropped when the step runs, so the picture shows the
    // card as it is at that point of the script.
    auto picture = [&](CSurface& out) { steps.push_back([&] { CropTo(out, *wnd->canvas, card.windowRect); }); };
    settle();
    picture(opened);
    steps.push_back([&] { ClickControl(display, &card.renewButton); });
    settle();
    picture(editing);
    // The offer panel is reached when the step runs, after the earlier click has created its
    // window.
    steps.push_back([&] { ClickControl(display, &card.offerPanel->cancelButton); });
    settle();
    picture(closed);
    steps.push_back([&] { ClickControl(display, &card.renewButton); });
    settle();
    steps.push_back([&] { ClickControl(display, &card.offerPanel->offerButton); });
    settle();
    picture(offered);
    Run(card, steps);
    // A step that never ran leaves its surface empty, and the loops below would then read rows
    // that do not exist.
    ASSERT_TRUE(opened.HasPixels() && editing.HasPixels() && closed.HasPixels() && offered.HasPixels());
    EXPECT_EQ(p->offers.count, 1);
    EXPECT_FALSE(card.offerPanel->IsAlive());
    EXPECT_TRUE(card.statusPanel.IsAlive());

    // While editing, everything outside the two panels' place is as opened
    // (the info icon animates on its own and is left out).
    const CGfxRect panels(60, 36, 481, 199), icon = card.infoIcon.windowRect;
    int changedOutside = 0, changedInside = 0, changedClosed = 0, changedOffered = 0;
    for (int y = 0; y < opened.height; ++y)
        for (int x = 0; x < opened.width; ++x) {
            if (icon.Contains(x, y)) continue;
            const bool differs = opened.Row(y)[x] != editing.Row(y)[x];
            (panels.Contains(x, y) ? changedInside : changedOutside) += differs;
            // For the two pictures with the editor closed again the whole card counts, the panels'
            // place included.
            changedClosed += opened.Row(y)[x] != closed.Row(y)[x];
            changedOffered += opened.Row(y)[x] != offered.Row(y)[x];
        }
    EXPECT_EQ(changedOutside, 0) << "the frame, title, contract panel and buttons stay";
    EXPECT_GT(changedInside, 0) << "the editor shows";
    EXPECT_EQ(changedClosed, 0) << "cancelled, the card is the one that opened";
    EXPECT_EQ(changedOffered, 0) << "offered, the same";
}

TEST_F(PlayerCards, TransferTwiceLeavesThePlayerAsHeWas) {
    CPlayer* p = OwnPlayer();
    // Sets the starting state, so that the first press lists him and the second takes him off.
    p->SetTransferListed(0);
    COwnPlayerDlg card;
    ASSERT_EQ(card.Open(&screen, p, club), 1);
    EXPECT_STREQ(card.banner.Caption(), "");
    card.OnTransfer(nullptr);
    EXPECT_EQ(p->transferListed, 1);
    // The player's flag, the game's transfer list and the banner must change together on each
    // press.
    EXPECT_TRUE(g_transferList.Contains(p->id));
    EXPECT_STREQ(card.banner.Caption(), "PLAYER PLACED ON TRANSFER MARKET");
    card.OnTransfer(nullptr);
    EXPECT_EQ(p->transferListed, 0);
    EXPECT_FALSE(g_transferList.Contains(p->id));
    EXPECT_STREQ(card.banner.Caption(), "");
}

TEST_F(PlayerCards, SackingNeedsMoreThanSixteenPlayersAndAYes) {
    // Trim the squad to 17: the first player may go, then nobody.
    while (club->squadCount > 17) club->SackPlayer(club->GetPlayer(club->squadCount - 1)->id);
    ASSERT_EQ(club->squadCount, 17u);
    CPlayer* p = OwnPlayer();
    {
        COwnPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, p, club), 1);
        // The answer the script gives to the question box. With No the card stays open, so the run
        // ends with kScriptEnded.
        script.answer = kMsgNo;
        EXPECT_EQ(RunClick(card, &card.sackButton), DialogScript::kScriptEnded);
        EXPECT_EQ(club->squadCount, 17u) << "No keeps him";
    }
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], "Are You Sure ?\n\nIf you continue, you have to pay compensation.");
    {
        COwnPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, p, club), 1);
        script.answer = kMsgYes;
        // A confirmed sacking closes the card with 0; releasing a youth further down returns 1.
        EXPECT_EQ(Run(card, {[&] { card.OnSack(nullptr); }}), 0);
    }
    EXPECT_EQ(club->squadCount, 16u);
    // The player object outlives the sacking: he becomes a free agent and can still be read.
    EXPECT_EQ(p->contract.club, kTeamFreeAgents);
    script.messages.clear();
    {
        // Entry 0 is a different player by now, as the first one has left the squad.
        CPlayer* q = OwnPlayer();
        COwnPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, q, club), 1);
        EXPECT_EQ(Run(card, {[&] { card.OnSack(nullptr); }}), DialogScript::kScriptEnded);
        EXPECT_EQ(club->squadCount, 16u);
    }
    // The only message: at 16 players the refusal comes at once, without the question about
    // compensation.
    EXPECT_EQ(script.messages, (std::vector<std::string>{"The directors board will not let you sack this player."}));
}

TEST_F(PlayerCards, YouthPlayerActions) {
    CPlayer* youth = AddYouth();
    // The three skills already equal their base values, so only the quality, 50 against 55, holds
    // back the promotion.
    youth->speed = youth->base[0] = 60;
    youth->stamina = youth->base[1] = 61;
    youth->aggression = youth->base[2] = 62;
    youth->quality = 50;
    youth->base[3] = 55;
    // Passing null leaves the post empty, which is what disables the training button.
    club->SetStaff(kStaffYouthManager, nullptr);
    {
        CYouthPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, youth, club), 1);
        EXPECT_FALSE(card.trainingButton.IsEnabled()) << "no youth manager";
        EXPECT_FALSE(card.promoteButton.IsEnabled()) << "quality below what he can become";
        EXPECT_TRUE(card.sackButton.IsEnabled());
        EXPECT_EQ(RunClick(card, &card.cancelButton), 0);
    }
    youth->quality = 55;
    EXPECT_TRUE(YouthReachedPotential(*youth));
    // Counted before the promotion, so that the checks below can compare with the numbers before
    // it.
    const uint32_t youths = club->youthCount, squad = club->squadCount;
    {
        CYouthPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, youth, club), 1);
        EXPECT_TRUE(card.promoteButton.IsEnabled());
        // Called directly, because the button is disabled without a youth manager. The value 32
        // marks a youth as in training.
        EXPECT_EQ(Run(card, {[&] { card.OnTraining(nullptr); }}), 1);
        EXPECT_EQ(youth->training, 32);
    }
    {
        CYouthPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, youth, club), 1);
        EXPECT_EQ(Run(card, {[&] { card.OnPromote(nullptr); }}), 1);
    }
    EXPECT_EQ(club->youthCount, youths - 1);
    EXPECT_EQ(club->squadCount, squad + 1);
    // Undoes the promotion. RemovePlayer hands back the living player, who then joins the youths
    // again for the release below.
    EXPECT_NE(club->RemovePlayer(youth->id), nullptr);
    club->AddYouthPlayer(youth);
    // Releasing a youth needs no question and ignores the squad's size.
    while (club->squadCount > 15) club->SackPlayer(club->GetPlayer(club->squadCount - 1)->id);
    {
        CYouthPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, youth, club), 1);
        // The squad is at 15 at most here, where the own-player card would refuse to sack anyone.
        EXPECT_EQ(Run(card, {[&] { card.OnSack(nullptr); }}), 1);
    }
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(club->youthCount, youths - 1);
    EXPECT_NE(youth->club, kHumanClub);
}

TEST_F(PlayerCards, TrainingWaitsForRoomWithTheYouthManager) {
    while (club->youthCount < 3) AddYouth();
    CPlayer* youth = club->GetYouthPlayer(0);
    struct Case {
        int effect;
        int inTraining;
        bool enabled;
    };
    // The button needs fewer youths in training than the manager's effect: 1 against 2 leaves
    // room, 2 against 2 and 0 against 0 do not.
    for (const Case& c : {Case{0, 0, false}, Case{2, 2, false}, Case{2, 1, true}}) {
        if (c.effect == 0) {
            club->SetStaff(kStaffYouthManager, nullptr);
        } else {
            auto staff = std::make_unique<CStaff>();
            staff->category = kStaffYouthManager;
            // Tries the levels in turn until one gives the wanted effect. The condition tests the
            // level set in the pass before, so the last one, 10, is not tested here; the assertion
            // on the manager's effect below catches a miss.
            for (int level = 0; level <= 10 && staff->GetEffect() != c.effect; ++level) staff->level = uint8_t(level);
            // The club takes over the staff member, so the unique pointer has to let go of him.
            club->SetStaff(kStaffYouthManager, staff.release());
        }
        int marked = 0;
        for (uint32_t i = 0; i < club->youthCount; ++i) {
            CPlayer* y = club->GetYouthPlayer(i);
            // Marks the first youths of the list and clears the rest. In the last case the one
            // marked is the youth whose card opens, and his button is still enabled.
            y->training = marked < c.inTraining ? 32 : 0;
            marked += y->training == 32;
        }
        ASSERT_EQ(club->GetYouthManagerEffect(), c.effect) << "the effect of the level";
        CYouthPlayerDlg card;
        ASSERT_EQ(card.Open(&screen, youth, club), 1);
        EXPECT_EQ(card.trainingButton.IsEnabled(), c.enabled) << c.effect << " " << c.inTraining;
    }
}

TEST_F(PlayerCards, GoldenInformationCard) {
    CPlayer* p = OwnPlayer();
    // Puts the transfer banner into the picture as well.
    p->transferListed = 1;
    LoadPalette("MANAGER");
    CPlayerInfoDlg card;
    ASSERT_EQ(card.Open(&screen, p, club), 1);
    CSurface picture;
    // Empty cycles in which the card is drawn before the last step copies it.
    std::vector<DialogScript::Step> steps(40, [] {});
    steps.push_back([&] {
        ASSERT_NE(wnd->canvas, nullptr);
        CropTo(picture, *wnd->canvas, card.windowRect);
    });
    Run(card, steps);
    CompareWithGolden(picture, "information_card", "screens/common");
}

// The small fonts as the screens set them: a name with an "a", one with a
// "Y", a weight, plain and smoothed, and a club name set right against a
// box's edge as the award rows set it.
TEST_F(PlayerCards, GoldenSmallFonts) {
    LoadPalette("MANAGER");
    CDrawContext dc;
    // Three fonts take 28 rows each, which makes 84. The last one starts at 58 and its second line
    // ends at 58 + 26 = 84, the bottom edge.
    ASSERT_TRUE(dc.Create(260, 84, kFormat8));
    dc.FillRectColour(CGfxRect(0, 0, 260, 84), CGfxColour(255, 255, 255), 256);
    int y = 2;
    for (const char* font : {"DERIDU8", "MICRO8", "MICRO8B"}) {
        dc.SelectFont(font);
        dc.textColour = CGfxColour(0, 0, 0);
        dc.flags = kStyleAlignLeft;
        dc.DrawText("Burgate  Peter Yorton  12 12", CGfxRect(4, y, 148, y + 12), 256);
        dc.FillRectColour(CGfxRect(150, y, 258, y + 12), CGfxColour(160, 180, 200), 256);
        // A black bar right behind the box's edge. The name is set right against 256, so a shift
        // of a single pixel shows beside it.
        dc.FillRectColour(CGfxRect(256, y, 258, y + 12), CGfxColour(0, 0, 0), 256);
        dc.flags = kStyleAlignRight;
        dc.DrawText("Neskdale Athletic", CGfxRect(150, y, 256, y + 12), 256);
        // The second line repeats the text in white on blue with the styled flag, so both ways of
        // drawing a font are in one picture.
        dc.FillRectColour(CGfxRect(0, y + 13, 260, y + 26), CGfxColour(57, 85, 132), 256);
        dc.textColour = CGfxColour(255, 255, 255);
        dc.flags = kStyleAlignLeft | kStyleStyledText;
        dc.DrawText("Burgate  Peter Yorton  12 12", CGfxRect(4, y + 13, 256, y + 26), 256);
        y += 28;
    }
    CompareWithGolden(dc, "small_fonts", "screens/common");
}
