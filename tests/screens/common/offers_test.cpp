// Bids and loan requests for another club's player, and the offers and loan
// requests other clubs put to the manager: the refusals with their
// messages, what is recorded, and what the hub's settlement makes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "demo_game.h"
#include "dialog_script.h"
#include "screens/common/offerdialogs.h"
#include "screens/common/playerdialogs.h"
#include "world/gameglobals.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

// Plays the manager on both sides of a transfer by running the offer dialogs under a script, then
// checks the dialog's result, the message boxes and what players and clubs have stored. For a bid,
// the panel edits an offer of its own, which reaches the target player only when it passes the
// money and limit checks. For offers received, a test plants them with Offer, decides on them in
// the dialog and looks at what is left on the player. The fixture clears the target's offers and
// loan request and the club's bids and loans, so that a test sees only what it caused itself.
const std::string kBidLimit = "The Directors will only let you make 5 offers\nto sign a player per week.";

class Offers : public DemoGameTest {
protected:
    static constexpr uint32_t kSeller = 307;
    void SetUp() override {
        DemoGameTest::SetUp();
        SetLanguage(1);
        if (g_countries.GetCount() == 0) g_countries.Load();  // names and flags, as the game has them
        OpenScreen(screen);
        // The human club keeps its weekly books.
        if (!club->weeklyBooks) club->SetUpManagement();
        seller = g_world.GetTeam(kSeller);
        ASSERT_NE(seller, nullptr);
        target = seller->GetPlayer(0);
        ASSERT_NE(target, nullptr);
        target->ClearOffers();
        target->ClearLoanRequest();
        club->bidCount = 0;
        // The length of this list is what the loan limit looks at; tests resize it to set how many
        // players are out on loan.
        club->loanedOut.InitItems(0);
    }
    void TearDown() override {
        screen.Destroy();
        DemoGameTest::TearDown();
    }
    // Returns the dialog's own result if a step closes it, or kScriptEnded if the steps run out
    // while it is still open. The tests use the second value to show that a refusal left the
    // dialog standing.
    int Run(CControlWnd& dialog, std::vector<DialogScript::Step> steps) {
        return script.Run(dialog, std::move(steps), wnd.get());
    }
    int RunClick(CControlWnd& dialog, CControlWnd* control) {
        std::vector<DialogScript::Step> steps{[this, control] { ClickControl(display, control); }};
        // The click needs further cycles of the loop to reach its control. The empty steps supply
        // them; without these the script would be over before the handler ran.
        steps.resize(40, [] {});
        return Run(dialog, steps);
    }
    float Balance() const { return club->GetWeekBalance(uint32_t(g_weekOfSeason)); }
    static std::vector<std::string> Messages(const CTeam* t) {
        std::vector<std::string> out;
        // Copies the texts in the order of the linked list, so the result does not depend on the
        // messages staying alive.
        for (CClubMessage* m = t->messages; m; m = m->next) out.push_back(m->text);
        return out;
    }
    static void Offer(CPlayer* p, uint32_t from, float amount, float wage = 1000000.0f) {
        auto* o = new COffer;
        // The player's own contract supplies the terms a test does not care about. It is copied
        // first, as it would otherwise overwrite the bidding club and the wage set below.
        o->CopyFrom(p->contract);
        o->contract.club = uint16_t(from);
        o->contract.yearlyWage = wage;
        o->amount = amount;
        // The offer is not deleted here: from now on it belongs to the player.
        p->AddOffer(o);
    }

    CTeam* seller = nullptr;
    CPlayer* target = nullptr;
    DialogScript script;
    CScreenWnd screen;
};

}  // namespace

TEST_F(Offers, TheBidCardStartsFromThePlayersContract) {
    // 255 means a contract without a length. The bid must open at one season instead of copying
    // it.
    target->contract.seasons = 255;
    CTransferOfferDlg bid;
    ASSERT_EQ(bid.Open(&screen, target, club), 1);
    CTransferOfferPanel* panel = bid.Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsAlive());
    // The three parts stand one below the other: contract panel from 45 to 149, banner from 155 to
    // 167, offer panel from 171 to 347.
    EXPECT_EQ(panel->windowRect, CGfxRect(60, 171, 481, 347));
    EXPECT_EQ(bid.contractPanel.windowRect, CGfxRect::FromSize(60, 45, 421, 104));
    EXPECT_EQ(bid.banner.windowRect, CGfxRect(60, 155, 481, 167));
    EXPECT_FALSE(bid.statusPanel.IsAlive());
    EXPECT_FALSE(bid.renewButton.IsAlive());
    const COffer& o = *panel->Offer();
    EXPECT_EQ(o.amount, target->contract.clubFee);
    EXPECT_EQ(o.contract.club, club->teamId);
    EXPECT_EQ(o.contract.seasons, 1);
    EXPECT_TRUE(panel->loanButton.IsAlive());
    EXPECT_TRUE(panel->amountUp.IsEnabled());
    EXPECT_TRUE(panel->AmountUp());
    EXPECT_GT(panel->Offer()->amount, target->contract.clubFee);
}

TEST_F(Offers, BidsAreRefusedForMoneyAndTheDirectorsLimit) {
    struct Case {
        float balance;
        float amount;
        bool houseAndCar;
        uint32_t openBids;
        bool recorded;
        const char* message;
    };
    // Between 2^25 and 2^26 neighbouring floats are 4 apart, so a + 4 is the very next amount
    // above a. The first two cases thus pin the limit exactly: the whole balance may be bid, the
    // next possible amount may not.
    const float a = 40000000.0f;
    // House and car cost extra on top of the bid, so a balance that just covers the amount is
    // refused with them and 200,000,000 more is enough. With four bids open the fifth is still
    // recorded; with five open the next is refused even though the money is there.
    const Case cases[] = {
        {a, a, false, 0, true, nullptr},
        {a, a + 4.0f, false, 0, false, "You do not have enough money to make this offer."},
        {a, a, true, 0, false, "You do not have enough money to make this offer."},
        {a + 200000000.0f, a, true, 0, true, nullptr},
        {a, a, false, 4, true, nullptr},
        {a, a, false, 5, false, kBidLimit.c_str()},
    };
    for (const Case& c : cases) {
        target->ClearOffers();
        // The script collects messages across runs, so each case has to start with an empty list.
        script.messages.clear();
        club->SetWeekBalance(c.balance);
        club->bidCount = c.openBids;
        // Used slots get ids from 60000 up and the others 0, in step with bidCount. A recorded bid
        // must then be found in the last used slot.
        for (uint32_t i = 0; i < 5; ++i) club->bids[i] = i < c.openBids ? 60000 + i : 0;
        CTransferOfferDlg bid;
        ASSERT_EQ(bid.Open(&screen, target, club), 1);
        // Written straight into the panel's offer, so that the amount is exact and does not depend
        // on the steps of the arrows.
        bid.Panel()->Offer()->amount = c.amount;
        bid.Panel()->Offer()->contract.houseAndCar = c.houseAndCar;
        const int result = RunClick(bid, &bid.Panel()->offerButton);
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(result, c.recorded ? 1 : DialogScript::kScriptEnded);
        ASSERT_EQ(target->FindOffer(club->teamId) != nullptr, c.recorded)
            << (script.messages.empty() ? "" : script.messages[0]) << " balance " << Balance();
        if (c.recorded) {
            EXPECT_EQ(target->FindOffer(club->teamId)->amount, c.amount);
            EXPECT_EQ(club->bids[club->bidCount - 1], target->id);
            EXPECT_EQ(bid.Panel()->Offer(), nullptr) << "handed over";
            EXPECT_TRUE(script.messages.empty());
        } else {
            EXPECT_EQ(script.messages, std::vector<std::string>{c.message});
            EXPECT_NE(bid.Panel()->Offer(), nullptr) << "the dialog stays with its offer";
        }
    }
}

TEST_F(Offers, FiveBidsBlockEvenARaisedBidForOneOfThem) {
    // Far more than any bid here, so that only the limit on bids can be the reason for a refusal.
    club->SetWeekBalance(1e12f);
    for (uint32_t i = 1; i <= 5; ++i) {
        CPlayer* p = seller->GetPlayer(i);
        ASSERT_NE(p, nullptr);
        // Goes through the club and not just the player, since this call also counts the bid; five
        // of them bring bidCount to the limit.
        club->AddOfferForPlayer(p, [&] {
            auto* o = new COffer;
            o->contract.club = uint16_t(club->teamId);
            o->amount = 1000000.0f;
            return o;
        }());
    }
    ASSERT_EQ(club->bidCount, 5u);
    // One of the five who already have a bid from this club. Raising it would add no further
    // player, yet it is refused all the same.
    CPlayer* bidFor = seller->GetPlayer(1);
    CTransferOfferDlg bid;
    ASSERT_EQ(bid.Open(&screen, bidFor, club), 1);
    // Bid and loan request both stop at the limit, so the same message comes twice. The earlier
    // bid keeps its amount and no loan request is stored.
    EXPECT_EQ(Run(bid, {[&] { bid.OnMakeOffer(nullptr); }, [&] { bid.OnLoanPlayer(nullptr); }}),
              DialogScript::kScriptEnded);
    EXPECT_EQ(script.messages, (std::vector<std::string>{kBidLimit, kBidLimit}));
    EXPECT_EQ(bidFor->FindOffer(club->teamId)->amount, 1000000.0f);
    EXPECT_EQ(bidFor->loanRequestClub, 0);
}

TEST_F(Offers, LoanRequestsAskForWeeksBetweenFourAndTwelve) {
    // Two players out on loan still leave the loan button on the card; at three it is gone.
    club->loanedOut.InitItems(2);
    CTransferOfferDlg bid;
    ASSERT_EQ(bid.Open(&screen, target, club), 1);
    ASSERT_TRUE(bid.Panel()->loanButton.IsAlive());
    std::vector<int> seen;
    // Looked up when the step runs, because the weeks dialog does not exist while the steps are
    // being listed. The cast gives null if another window is modal.
    auto weeks = [] { return dynamic_cast<CLoanWeeksDlg*>(g_modalWnd); };
    std::vector<DialogScript::Step> steps{[&] { ClickControl(display, &bid.Panel()->loanButton); }};
    // The click is step 0 and the weeks dialog is handled in step 30, which leaves 29 empty cycles
    // for the click to arrive and the dialog to open.
    steps.resize(30, [] {});
    steps.push_back([&] {
        CLoanWeeksDlg* w = weeks();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Width(), 196);
        seen.push_back(w->Weeks());
        // 4 is both the starting value and the floor, so this step down changes nothing.
        w->OnWeeksDown(nullptr);
        seen.push_back(w->Weeks());
        // Ten steps up from 4 would give 14, but the count stops at 12. The single step down
        // afterwards gives the 11 that ends up on the player.
        for (int i = 0; i < 10; ++i) w->OnWeeksUp(nullptr);
        seen.push_back(w->Weeks());
        w->OnWeeksDown(nullptr);
        EXPECT_STREQ(w->weeksLabel.Caption(), "11");
        w->OnOk(nullptr);
    });
    steps.resize(60, [] {});
    EXPECT_EQ(Run(bid, steps), 1);
    EXPECT_EQ(seen, (std::vector<int>{4, 4, 12}));
    EXPECT_EQ(target->loanRequestClub, club->teamId);
    EXPECT_EQ(target->loanRequestLength, 11);
    // The panel gives up its offer after a loan request too, although no bid is added to the
    // player.
    EXPECT_EQ(bid.Panel()->Offer(), nullptr);
    EXPECT_EQ(target->FindOffer(club->teamId), nullptr) << "a loan request is no bid";
}

TEST_F(Offers, CancellingTheWeeksLeavesTheBidOpen) {
    CTransferOfferDlg bid;
    ASSERT_EQ(bid.Open(&screen, target, club), 1);
    // The second step runs while the weeks dialog is the modal window, so the cancel goes to that
    // dialog and not to the card beneath it.
    std::vector<DialogScript::Step> steps{[&] { bid.OnLoanPlayer(nullptr); },
                                          [] { dynamic_cast<CLoanWeeksDlg*>(g_modalWnd)->OnCancel(nullptr); }};
    EXPECT_EQ(Run(bid, steps), DialogScript::kScriptEnded);
    EXPECT_EQ(target->loanRequestClub, 0);
    EXPECT_NE(bid.Panel()->Offer(), nullptr);
}

TEST_F(Offers, TheLoanButtonAndTheLoansOutLimit) {
    // Three out on loan: no button, though the handler would still allow it.
    club->loanedOut.InitItems(3);
    {
        CTransferOfferDlg bid;
        ASSERT_EQ(bid.Open(&screen, target, club), 1);
        EXPECT_FALSE(bid.Panel()->loanButton.IsAlive());
    }
    // The button goes at three loans, the handler refuses at four. It is called directly here to
    // test its own limit apart from the button's.
    club->loanedOut.InitItems(4);
    CTransferOfferDlg bid;
    ASSERT_EQ(bid.Open(&screen, target, club), 1);
    EXPECT_EQ(Run(bid, {[&] { bid.OnLoanPlayer(nullptr); }}), DialogScript::kScriptEnded);
    EXPECT_EQ(script.messages, std::vector<std::string>{"You cannot loan any more players this season."});
    EXPECT_EQ(target->loanRequestClub, 0);
}

TEST_F(Offers, TheOfferedAmountsStart) {
    // A free agent has nobody to pay; abroad the amount starts at 1,000,000.
    target->contract.club = kTeamFreeAgents;
    {
        CTransferOfferDlg bid;
        ASSERT_EQ(bid.Open(&screen, target, club), 1);
        EXPECT_EQ(bid.Panel()->Offer()->amount, 0.0f);
        EXPECT_FALSE(bid.Panel()->amountUp.IsEnabled());
        EXPECT_FALSE(bid.Panel()->amountDown.IsEnabled());
    }
    // Back under contract with the seller, so that the foreign card is not opened for a free
    // agent.
    target->contract.club = uint16_t(kSeller);
    CForeignOfferDlg abroad;
    ASSERT_EQ(abroad.Open(&screen, target, club), 1);
    EXPECT_EQ(abroad.windowRect, CGfxRect(76, 49, 564, 431));
    EXPECT_FALSE(abroad.banner.IsAlive());
    EXPECT_TRUE(abroad.statusPanel.IsAlive());
    const COffer& o = *abroad.Panel()->Offer();
    // Amount and wage start at a fixed 1,000,000 abroad, whatever the player earns now, while the
    // club fee is still taken from his contract.
    EXPECT_EQ(o.amount, 1000000.0f);
    EXPECT_EQ(o.contract.yearlyWage, 1000000.0f);
    EXPECT_EQ(o.contract.clubFee, target->contract.clubFee);
    EXPECT_EQ(o.contract.seasons, 1);
    EXPECT_TRUE(abroad.Panel()->amountUp.IsEnabled());
    EXPECT_TRUE(abroad.Panel()->AmountUp());
    EXPECT_EQ(abroad.Panel()->Offer()->amount, 2000000.0f);
}

TEST_F(Offers, OldPlayersSignForOneYearAndOnlyForwardsGetABonus) {
    // The outcome depends on the birth dates set below, so ageing has to be on.
    g_playersDontAge = 0;
    target->birthDate = CDate(1, 1, 1960);
    target->positionGroup = 2;
    target->contract.scoringBonus = 0;
    target->contract.seasons = 3;
    // At home and abroad alike.
    const struct {
        const char* card;
        // Returns the base type, so the same checks run on both cards; the foreign card derives
        // from the home one.
        std::unique_ptr<CTransferOfferDlg> (*make)();
    } cards[] = {
        {"bid", [] { return std::unique_ptr<CTransferOfferDlg>(new CTransferOfferDlg); }},
        {"foreign", [] { return std::unique_ptr<CTransferOfferDlg>(new CForeignOfferDlg); }},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.card);
        std::unique_ptr<CTransferOfferDlg> bid = c.make();
        ASSERT_EQ(bid->Open(&screen, target, club), 1);
        // His contract says 3 seasons, but at his age the offer is cut to 1 and the arrows for the
        // years are not even created.
        EXPECT_EQ(bid->Panel()->Offer()->contract.seasons, 1);
        EXPECT_FALSE(bid->Panel()->yearsUp.IsAlive());
        EXPECT_FALSE(bid->Panel()->yearsDown.IsAlive());
        EXPECT_FALSE(bid->Panel()->boxes[2].IsEnabled()) << "a midfielder";
    }
    target->birthDate = CDate(1, 1, 1975);
    target->positionGroup = 3;
    CTransferOfferDlg bid;
    ASSERT_EQ(bid.Open(&screen, target, club), 1);
    // For a young player the home card copies the 3 seasons of his contract. The foreign card
    // below starts at 1 regardless, and differs from the old player's in having the arrows.
    EXPECT_EQ(bid.Panel()->Offer()->contract.seasons, 3);
    EXPECT_TRUE(bid.Panel()->yearsUp.IsAlive());
    EXPECT_TRUE(bid.Panel()->boxes[2].IsEnabled()) << "a forward";
    CForeignOfferDlg abroad;
    ASSERT_EQ(abroad.Open(&screen, target, club), 1);
    EXPECT_EQ(abroad.Panel()->Offer()->contract.seasons, 1);
    EXPECT_TRUE(abroad.Panel()->yearsUp.IsAlive()) << "a young player abroad can be offered more";
}

// ---- offers put to the manager ----

TEST_F(Offers, SevenOffersScrollFiveAtATimeAndKeepTheirDecisions) {
    CPlayer* p = club->GetPlayer(0);
    p->ClearOffers();
    const uint32_t from[7] = {307, 309, 305, 308, 312, 315, 314};
    // The clubs are told only while a manager reads their messages.
    for (uint32_t id : from) g_world.GetTeam(id)->humanManager = 1;
    // The amounts fall from 70,000,000 to 10,000,000 in the order of the clubs, so row i of the
    // dialog belongs to from[i].
    for (int i = 0; i < 7; ++i) Offer(p, from[i], 10000000.0f * float(7 - i));
    CClubOffersDlg dlg;
    ASSERT_EQ(dlg.Open(&screen, p, club), 1);
    EXPECT_EQ(dlg.count, 7);
    EXPECT_EQ(dlg.clubIds[0], 307);
    EXPECT_EQ(dlg.amounts[6], 10000000.0f);
    EXPECT_FALSE(dlg.banner.IsAlive());
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(dlg.switches[k].IsEnabled());
    EXPECT_TRUE(dlg.scrollBar.IsEnabled());
    // A click would flip the switch before the handler is called. Here that is done by hand, since
    // the handler takes the decision from the switch's state.
    dlg.switches[1].SetChecked(true);
    dlg.OnToggleDecision(&dlg.switches[1]);
    EXPECT_STREQ(dlg.switches[1].Caption(), "ACCEPT");
    EXPECT_EQ(dlg.decisions[1], 1);
    // Five switches serve seven rows: a switch shows the row of its own number plus the scroll
    // position. At position 2, switch 0 stands for row 2, which nobody has accepted.
    dlg.scrollBar.SetPosition(2);
    dlg.OnScroll(&dlg.scrollBar);
    EXPECT_STREQ(dlg.switches[0].Caption(), "REFUSE");
    EXPECT_FALSE(dlg.switches[0].IsChecked());
    dlg.switches[4].SetChecked(true);
    dlg.OnToggleDecision(&dlg.switches[4]);  // row 6
    EXPECT_EQ(dlg.decisions[6], 1);
    dlg.scrollBar.SetPosition(0);
    dlg.OnScroll(&dlg.scrollBar);
    // Caption and check mark must come back from the stored decisions, as this switch showed row 3
    // in the meantime.
    EXPECT_STREQ(dlg.switches[1].Caption(), "ACCEPT");
    EXPECT_TRUE(dlg.switches[1].IsChecked());
    // OK removes the refused, tells their clubs, and keeps the accepted.
    EXPECT_EQ(Run(dlg, {[&] { dlg.OnOk(nullptr); }}), 0);
    // Rows 1 and 6 were accepted, which are clubs 309 and 314.
    ASSERT_EQ(p->offers.count, 2);
    EXPECT_NE(p->FindOffer(309), nullptr);
    EXPECT_NE(p->FindOffer(314), nullptr);
    const std::string told = std::string(club->name) + " has rejected your offer for " + p->shortName + ".";
    for (uint32_t id : {307u, 305u, 308u, 312u, 315u}) {
        const std::vector<std::string> m = Messages(g_world.GetTeam(id));
        EXPECT_NE(std::find(m.begin(), m.end(), told), m.end()) << id;
    }
    for (uint32_t id : {309u, 314u}) EXPECT_TRUE(Messages(g_world.GetTeam(id)).empty()) << id;
}

TEST_F(Offers, OnlyOffersWithAnAmountFromOtherClubsAreListed) {
    CPlayer* p = club->GetPlayer(0);
    p->ClearOffers();
    Offer(p, club->teamId, 5000000.0f);  // a renewal of his own club
    Offer(p, 307, 0.0f);                  // talks without a fee
    const std::string negotiating =
        std::string(p->shortName) + " is negotiating with " + g_world.GetTeam(307)->name + ".";
    std::vector<std::string> seen;
    CClubOffersDlg dlg;
    {
        // Open itself puts up the box about the talks, before any script runs. The ticker has to
        // answer it or Open would not return. It lives only in this block, so it is gone when the
        // script takes over.
        Ticker answer;
        answer.Start(wnd.get(), [&](int) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(g_modalWnd)) {
                seen.push_back(DialogScript::BoxText(box));
                box->EndModal(kMsgOk);
            }
        });
        CClubOffersDlg none;
        // The talks are reported even when no offer can be listed. Open then reports them again
        // for the second dialog, hence two equal messages in the end.
        EXPECT_EQ(none.Open(&screen, p, club), 0) << "nothing to put to the manager";
        Offer(p, 309, 3000000.0f);
        ASSERT_EQ(dlg.Open(&screen, p, club), 1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{negotiating, negotiating}));
    EXPECT_EQ(dlg.count, 1);
    EXPECT_EQ(dlg.clubIds[0], 309);
    EXPECT_TRUE(dlg.switches[0].IsEnabled());
    EXPECT_FALSE(dlg.switches[1].IsEnabled());
    EXPECT_FALSE(dlg.scrollBar.IsEnabled());
    // No switch was touched and a row counts as refused until it is accepted, so OK removes the
    // offer of club 309.
    EXPECT_EQ(Run(dlg, {[&] { dlg.OnOk(nullptr); }}), 0);
    EXPECT_EQ(p->FindOffer(309), nullptr);
    EXPECT_NE(p->FindOffer(club->teamId), nullptr) << "the renewal is neither listed nor removed";
    EXPECT_NE(p->FindOffer(307), nullptr);
}

TEST_F(Offers, AnAcceptedOfferMovesThePlayerAndTheFee) {
    ASSERT_GT(club->squadCount, 16u);
    CPlayer* p = club->GetPlayer(0);
    p->ClearOffers();
    p->nextContract.reset();
    g_playersDontAge = 1;
    const uint32_t id = p->id;
    const float fee = 90000000.0f;
    // The added 10,000,000 keeps the offer above his present wage even if that is zero; on
    // 2,000,000 he would be offered 18,000,000.
    Offer(p, kSeller, fee, p->contract.yearlyWage * 4 + 10000000.0f);
    // The fixture's names are reversed in this test: the human club sells, and the club held in
    // seller is the one that pays.
    const float sellerBefore = club->cash, buyerBefore = seller->cash;
    CClubOffersDlg dlg;
    ASSERT_EQ(dlg.Open(&screen, p, club), 1);
    // The click only marks the offer as accepted. The dialog stays open and the next run goes on
    // with it.
    EXPECT_EQ(RunClick(dlg, &dlg.switches[0]), DialogScript::kScriptEnded);
    EXPECT_EQ(dlg.decisions[0], 1) << "the switch was clicked";
    EXPECT_EQ(Run(dlg, {[&] { ClickControl(display, &dlg.offersOk); }, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {},
                        [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {}}),
              0);
    // Accepting leaves the offer on the player; he and the money move only in the settlement
    // below.
    ASSERT_NE(p->FindOffer(kSeller), nullptr);
    // What the hub does with an offer still standing.
    club->SettlePendingMoves(0, 1);
    EXPECT_EQ(g_playerIndex.GetPlayer(id)->club, kSeller);
    EXPECT_EQ(g_playerIndex.GetTeamOfPlayer(id), kSeller);
    // Within the float money's step at these sums.
    EXPECT_NEAR(club->cash - sellerBefore, fee, 1024.0f);
    EXPECT_NEAR(buyerBefore - seller->cash, fee, 1024.0f);
}

TEST_F(Offers, ALoanRequestCard) {
    CPlayer* p = club->GetPlayer(0);
    p->loanRequestClub = uint16_t(kSeller);
    p->loanRequestLength = 12;
    {
        CLoanRequestDlg dlg;
        ASSERT_EQ(dlg.Open(&screen, p, club), 1);
        EXPECT_EQ(dlg.windowRect, CGfxRect(100, 42, 539, 437));
        EXPECT_EQ(dlg.requestClub, int(kSeller));
        // At 12 weeks the fee is the player's value; the same player at 4 weeks brings no fee.
        EXPECT_EQ(dlg.loanFee, club->GetPlayerValue(p));
        EXPECT_EQ(RunClick(dlg, &dlg.acceptButton), 1);
    }
    p->loanRequestLength = 4;
    CLoanRequestDlg dlg;
    ASSERT_EQ(dlg.Open(&screen, p, club), 1);
    EXPECT_EQ(dlg.loanFee, 0.0f);
    EXPECT_EQ(RunClick(dlg, &dlg.refuseButton), 0);
    char text[256];
    // A length of 4 or 1 is named, with the singular for 1. At 12 the length is left out, and a
    // fee changes the ending to "the player of".
    EXPECT_STREQ(LoanRequestText("Kestoria FC", 4, 0, text, sizeof text),
                 "Kestoria FC has made a loan offer of 4 weeks for");
    EXPECT_STREQ(LoanRequestText("Kestoria FC", 1, 0, text, sizeof text),
                 "Kestoria FC has made a loan offer of 1 week for");
    EXPECT_STREQ(LoanRequestText("Kestoria FC", 12, 0, text, sizeof text), "Kestoria FC has made a loan offer\nfor");
    EXPECT_STREQ(LoanRequestText("Kestoria FC", 12, 2000000.0f, text, sizeof text),
                 "Kestoria FC has made a loan offer\nfor the player of");
}
