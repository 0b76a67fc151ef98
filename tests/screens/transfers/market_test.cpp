// The transfer market and the current offers: the lists by position, the
// market's refusals, buying a player from a row to the signing, the
// current offers showing exactly the pending offers, and golden pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/demo_game.h"
#include "../common/dialog_script.h"
#include "competitions/competition.h"
#include "competitions/division.h"
#include "game/seams.h"
#include "screens/transfers/foreignmarket.h"
#include "screens/common/playerdialogs.h"
#include "screens/transfers/currentoffers.h"
#include "screens/transfers/market.h"
#include "screens/transfers/register.h"
#include "toolkit/golden.h"
#include "toolkit/palette.h"
#include "world/gameglobals.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/playerindex.h"

namespace {

// The complete refusal text with its line break, since the messages are compared as whole strings.
const char* const kClosed = "The transfer market is closed.\nYou cannot sign anyone until next season.";

// Gives each test a transfer list of known size, so row numbers can be written out: keepers start
// at row 0, defenders at 3, midfielders at 8 and forwards at 13.
class Market : public DemoGameTest {
protected:
    // Prepares the club's books and balance, then replaces the transfer list. The old entries are
    // taken off from the back, so that a removal does not shift those still to be visited.
    void SetUp() override {
        DemoGameTest::SetUp();
        SetLanguage(1);
        if (g_countries.GetCount() == 0) g_countries.Load();  // names and flags, as the game has them
        RegisterTransfersScreens();
        if (!club->weeklyBooks) club->SetUpManagement();
        club->SetWeekBalance(2000000000.0f);
        // Starting without bids lets the tests expect their own first bid at index 0.
        club->bidCount = 0;
        // A market of our own making: four keepers, two defenders, one forward.
        for (uint32_t i = g_transferList.count; i > 0; --i) g_transferList.GetPlayer(i - 1)->SetTransferListed(0);
        const uint32_t sellers[3] = {307, 309, 305};
        // The clubs are visited in this order until the quotas are met, so the same world gives
        // the same list each time.
        for (uint32_t s : sellers) {
            CTeam* t = g_world.GetTeam(s);
            ASSERT_NE(t, nullptr);
            for (int g = 0; g < 4; ++g)
                for (uint32_t n = 0; n < t->CountPlayersInPosition(g); ++n) {
                    CPlayer* p = t->GetNthPlayerInPosition(g, n);
                    const uint32_t want[4] = {4, 2, 0, 1};
                    // The count is read again for each player, so listing stops as soon as the
                    // group has its number. A quota of 0 leaves the midfield empty, which gives
                    // the tests a group without players.
                    if (g_transferList.CountInPosition(g) < want[g]) p->SetTransferListed(1);
                }
        }
        ASSERT_EQ(g_transferList.CountInPosition(0), 4u);
    }
    void TearDown() override {
        InstallSeams();
        DemoGameTest::TearDown();
    }
    // Hands over the screen under its concrete type, or null when the factory has none, which each
    // caller must check.
    std::unique_ptr<CTransferMarketScreen> OpenMarket() {
        std::unique_ptr<CGameScreen> s = MakeScreen(kScreenTransferMarket);
        if (!s) return nullptr;
        return std::unique_ptr<CTransferMarketScreen>(static_cast<CTransferMarketScreen*>(s.release()));
    }
    // The steps are taken by value, so a caller's own list stays as it was. The result is the code
    // the window ended with; for a screen left by a button it is the id of the next screen.
    int Run(CControlWnd& w, std::vector<DialogScript::Step> steps) { return script.Run(w, std::move(steps), wnd.get()); }
    // Appends empty steps, which let the given number of cycles pass between two actions.
    static void Wait(std::vector<DialogScript::Step>& steps, int cycles) { steps.resize(steps.size() + size_t(cycles), [] {}); }

    DialogScript script;
};

}  // namespace

TEST_F(Market, ListsTheTransferListByPositionGroup) {
    auto market = OpenMarket();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->listPanel.windowRect, CGfxRect(8, 72, 498, 435));
    // Keepers: 3 rows for 4 players, the bar scrolls one row at a time over 0 and 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(market->rows[i].Player(), g_transferList.GetNthInPosition(0, uint32_t(i)));
        EXPECT_TRUE(market->cardButtons[i].IsAlive());
    }
    EXPECT_TRUE(market->scrollBars[0].IsEnabled());
    // Four players in three rows leave 4 - 3 = 1 as the highest position, so 5 is cut down to 1.
    market->scrollBars[0].SetPosition(5);
    EXPECT_EQ(market->scrollBars[0].GetPosition(), 1);
    market->OnScroll(&market->scrollBars[0]);
    // At position 1 the first row shows player 1 and the third player 3, the last of the group.
    EXPECT_EQ(market->rows[0].Player(), g_transferList.GetNthInPosition(0, 1));
    EXPECT_EQ(market->rows[2].Player(), g_transferList.GetNthInPosition(0, 3));
    // Defenders: two of five rows hold a player; the rest are empty, disabled, without card.
    for (int i = 0; i < 5; ++i) {
        // The three keeper rows come first in the shared arrays, so the defenders' row i has index
        // 3 + i.
        const int k = 3 + i;
        EXPECT_EQ(market->rows[k].Player() != nullptr, i < 2) << k;
        EXPECT_EQ(market->rows[k].IsEnabled(), i < 2) << k;
        EXPECT_EQ(market->cardButtons[k].IsAlive(), i < 2) << k;
        // The rows touch, 16 pixels apart, and empty ones keep their place: the fifth has its top
        // at 84 + 64 = 148.
        EXPECT_EQ(market->rows[k].windowRect, CGfxRect::FromSize(21, 84 + 16 * i, 443, 16));
    }
    // Two players fit into five rows, so there is nothing to scroll.
    EXPECT_FALSE(market->scrollBars[1].IsEnabled());
    EXPECT_FALSE(market->rows[8].IsEnabled()) << "no midfielder listed";
    EXPECT_NE(market->rows[13].Player(), nullptr) << "the forward";
    // The bar starts at x = 467, 3 pixels to the right of the rows, which end at 21 + 443 = 464.
    EXPECT_EQ(market->scrollBars[3].windowRect, CGfxRect::FromSize(21 + 446, 276 + 1, 16, 78));
}

TEST_F(Market, TheStripNamesThePlayerUnderThePointer) {
    auto market = OpenMarket();
    ASSERT_NE(market, nullptr);
    market->OnRowEnter(&market->rows[0]);
    EXPECT_EQ(market->strip.Player(), market->rows[0].Player());
    // Index 5 is the third defender row, and only two defenders are listed.
    market->OnRowEnter(&market->rows[5]);  // an empty row leaves it as it is
    EXPECT_EQ(market->strip.Player(), market->rows[0].Player());
    market->OnRowLeave(&market->rows[0]);
    EXPECT_EQ(market->strip.Player(), nullptr);
}

TEST_F(Market, TheWindowTheOwnPlayerAndTheNonEuLimit) {
    auto market = OpenMarket();
    ASSERT_NE(market, nullptr);
    CPlayer* listed = market->rows[0].Player();
    ASSERT_NE(listed, nullptr);
    struct Case {
        CDate date;
        bool opens;
    };
    // The four dates stand on both sides of each border: the market is shut from 21 March to 29
    // June, both days included.
    for (const Case& c : {Case{CDate(20, 3, 1997), true}, Case{CDate(21, 3, 1997), false},
                          Case{CDate(29, 6, 1997), false}, Case{CDate(30, 6, 1997), true}}) {
        g_currentDate = c.date;
        script.messages.clear();
        bool opened = false;
        Run(*market, {[&] { market->OnPlayerRow(&market->rows[0]); },
                      [&] {
                          if (auto* d = dynamic_cast<CTransferOfferDlg*>(g_modalWnd)) {
                              // The dialog must also be about the player of the clicked row, not
                              // merely be open.
                              opened = d->player == listed;
                              // Cancelling ends the dialog without a bid, so the next date starts
                              // from the same state.
                              d->OnCancel(nullptr);
                          }
                      }});
        EXPECT_EQ(opened, c.opens) << c.date.day << "/" << c.date.month;
        EXPECT_EQ(script.messages, c.opens ? std::vector<std::string>{} : std::vector<std::string>{kClosed});
    }
    // Back to a day on which the market is open, so the refusals below come from the player and
    // not from the date.
    g_currentDate = CDate(1, 1, 1997);
    // The manager's own listed player.
    CPlayer* own = club->GetPlayer(0);
    // The last argument switches the check for the club's own players on; the next call passes
    // false and gets no refusal for the same player.
    EXPECT_STREQ(TransferRefusal(*own, *club, market->league, true), "This player is of your team.");
    EXPECT_EQ(TransferRefusal(*own, *club, market->league, false), nullptr) << "not asked abroad";
    // Six from outside the EU fill the squad's places for them.
    CCompetition* league = market->league;
    ASSERT_NE(league, nullptr);
    // Takes the lowest country number that this league counts as outside the EU, so the test does
    // not depend on one particular country.
    int nonEu = -1;
    for (int c = 1; c < 120 && nonEu < 0; ++c)
        if (league->IsNonEUCountry(c)) nonEu = c;
    ASSERT_GE(nonEu, 0);
    // First the whole squad gets a nationality the league accepts as EU, then six players are
    // changed. The count is thus exactly six, whatever the demo squad held before.
    for (CPlayer* p = club->squad; p; p = p->next) p->nationality = 30;
    int n = 0;
    for (CPlayer* p = club->squad; p && n < 6; p = p->next, ++n) p->nationality = uint8_t(nonEu);
    g_currentCompetition = league;
    // Kept so that the listed player can be given his own nationality again at the end.
    const uint8_t was = listed->nationality;
    listed->nationality = uint8_t(nonEu);
    EXPECT_STREQ(TransferRefusal(*listed, *club, league, true), league->GetNonEUPlayersMessage());
    EXPECT_STREQ(league->GetNonEUPlayersMessage(),
                 "Your team already has six players from outside the EU,\nwhich is the maximum allowed. You can not sign more.");
    listed->nationality = 30;
    EXPECT_EQ(TransferRefusal(*listed, *club, league, true), nullptr) << "an EU player may come";
    // The head of the squad list is one of the six changed above, so five remain and one place is
    // free.
    club->squad->nationality = 30;
    listed->nationality = uint8_t(nonEu);
    EXPECT_EQ(TransferRefusal(*listed, *club, league, true), nullptr) << "five: one more may come";
    listed->nationality = was;
}

TEST_F(Market, BuyAPlayerFromTheMarket) {
    auto market = OpenMarket();
    ASSERT_NE(market, nullptr);
    CPlayer* p = market->rows[13].Player();
    ASSERT_NE(p, nullptr);
    // The id, the seller and the fee are copied now, because the move at the end changes the
    // player's club and contract.
    const uint32_t id = p->id;
    const uint32_t sellerId = p->club;
    CTeam* seller = g_world.GetTeam(sellerId);
    ASSERT_NE(seller, nullptr);
    const float fee = p->contract.clubFee;
    // A click on the row opens the bid; a click on OFFER makes it at the club's asking price.
    std::vector<DialogScript::Step> steps{[&] { ClickControl(display, &market->rows[13]); }};
    Wait(steps, 40);
    steps.push_back([&] {
        // The step runs while the dialog is modal. A failed assertion in it leaves only this step,
        // not the whole test.
        auto* bid = dynamic_cast<CTransferOfferDlg*>(g_modalWnd);
        ASSERT_NE(bid, nullptr);
        // The wage is raised far above the present one so that it is no obstacle to the offer: a
        // wage of 5 million would become 20 million. The fee stays as the dialog proposed it.
        bid->Panel()->Offer()->contract.yearlyWage = p->contract.yearlyWage * 2 + 10000000.0f;
        ClickControl(display, &bid->Panel()->offerButton);
    });
    Wait(steps, 40);
    steps.push_back([&] { ClickControl(display, &market->currentOffersButton); });
    Wait(steps, 40);
    // The button closes the market with the id of the screen to show next.
    EXPECT_EQ(Run(*market, steps), kScreenCurrentOffers);
    // The message is read only if the check fails, so an empty list is never indexed.
    EXPECT_TRUE(script.messages.empty()) << script.messages[0];
    const COffer* offer = p->FindOffer(club->teamId);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->amount, fee);
    // An offer is recorded twice: with the player, found by the bidding club's id, and as the
    // player's id in the club's own list of bids.
    EXPECT_EQ(club->bidCount, 1u);
    EXPECT_EQ(club->bids[0], id);
    market.reset();

    // The current offers show exactly that offer.
    std::unique_ptr<CGameScreen> current = MakeScreen(kScreenCurrentOffers);
    ASSERT_NE(current, nullptr);
    auto* offers = static_cast<CCurrentOffersScreen*>(current.get());
    EXPECT_EQ(offers->panels[0].player, p);
    // The panel points at the player's own offer object, not at a copy.
    EXPECT_EQ(offers->panels[0].offer, p->FindOffer(club->teamId));
    for (int n = 1; n < 5; ++n) {
        EXPECT_EQ(offers->panels[n].player, nullptr);
        EXPECT_EQ(offers->panels[n].offer, nullptr);
        // Unused panels keep their places, 67 pixels apart: the last one has its top at 98 + 268 =
        // 366.
        EXPECT_EQ(offers->panels[n].windowRect, CGfxRect::FromSize(36, 98 + 67 * n, 564, 48));
    }
    std::vector<DialogScript::Step> back{[&] { ClickControl(display, &offers->returnButton); }};
    Wait(back, 40);
    EXPECT_EQ(Run(*offers, back), kScreenTransferMarket);
    current.reset();

    // The selling club settles: the player and the fee move.
    const float before = club->cash;
    // Until this call the offer is only pending and the player still belongs to the seller.
    seller->SettlePendingMoves(0, 1);
    // The new club must appear both in the player index and in the contract. The player is looked
    // up by id again and not through the earlier pointer.
    EXPECT_EQ(g_playerIndex.GetTeamOfPlayer(id), club->teamId);
    EXPECT_EQ(g_playerIndex.GetPlayer(id)->contract.club, club->teamId);
    // The cash is compared as float, and near 2000 million neighbouring float values lie 128
    // apart, so the difference cannot be expected to match exactly.
    EXPECT_NEAR(before - club->cash, fee, 1024.0f);
}

TEST_F(Market, AnOfferWithdrawnSinceItWasMadeShowsThePlayerOnly) {
    CPlayer* p = g_transferList.GetNthInPosition(0, 0);
    auto* o = new COffer;
    o->contract.club = uint16_t(club->teamId);
    o->amount = 5000000.0f;
    // Puts the player on the club's bid list as well; the screen starts from that list.
    club->AddOfferForPlayer(p, o);
    p->offers.SetSize(0);  // gone without the bid list knowing
    std::unique_ptr<CGameScreen> current = MakeScreen(kScreenCurrentOffers);
    ASSERT_NE(current, nullptr);
    auto* offers = static_cast<CCurrentOffersScreen*>(current.get());
    // The player comes from the club's bid and the offer from the player's own list, so one can be
    // there without the other.
    EXPECT_EQ(offers->panels[0].player, p);
    EXPECT_EQ(offers->panels[0].offer, nullptr);
}

TEST_F(Market, GoldenPictures) {
    LoadPalette("MANAGER");
    // Two keepers get special contract values before the screen is built, so the picture shows
    // them beside the unchanged first row.
    g_transferList.GetNthInPosition(0, 1)->contract.seasons = 255;
    g_transferList.GetNthInPosition(0, 2)->contract.seasonsLeft = 1;
    auto market = OpenMarket();
    ASSERT_NE(market, nullptr);
    // Fills the strip with the first player, so that it is part of the picture too.
    market->OnRowEnter(&market->rows[0]);
    CSurface picture;
    std::vector<DialogScript::Step> steps;
    Wait(steps, 40);
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    Run(*market, steps);
    CompareWithGolden(picture, "transfer_market", "screens/transfers");
}

TEST_F(Market, GoldenCurrentOffersWithEveryClauseAndWithNone) {
    LoadPalette("MANAGER");
    const float fee = 12000000.0f;
    // The first offer carries every clause and the second none, so both forms of a panel appear in
    // one picture.
    for (int n = 0; n < 2; ++n) {
        CPlayer* p = g_transferList.GetNthInPosition(0, uint32_t(n));
        auto* o = new COffer;
        // The copy must come first: it brings in the present contract, and the lines after it
        // replace the club, the amount and the clauses.
        o->CopyFrom(p->contract);
        o->contract.club = uint16_t(club->teamId);
        o->amount = fee;
        if (n == 0) {
            o->contract.freeIfRelegated = 1;
            o->contract.matchesToRenew = 20;
            o->contract.scoringBonus = 1000000.0f;
            o->contract.houseAndCar = 1;
        } else {
            o->contract.freeIfRelegated = o->contract.houseAndCar = 0;
            o->contract.matchesToRenew = 0;
            o->contract.scoringBonus = 0.0f;
        }
        club->AddOfferForPlayer(p, o);
    }
    std::unique_ptr<CGameScreen> current = MakeScreen(kScreenCurrentOffers);
    ASSERT_NE(current, nullptr);
    auto* offers = static_cast<CCurrentOffersScreen*>(current.get());
    ASSERT_NE(offers->panels[0].offer, nullptr);
    EXPECT_TRUE(offers->panels[0].housePicture.HasPixels());
    // Only two bids were made, so the third panel has no player and is drawn empty.
    EXPECT_EQ(offers->panels[2].player, nullptr);
    CSurface picture;
    std::vector<DialogScript::Step> steps;
    Wait(steps, 40);
    steps.push_back([&] { CropTo(picture, *wnd->canvas, CGfxRect(0, 0, 640, 480)); });
    Run(*offers, steps);
    CompareWithGolden(picture, "current_offers", "screens/transfers");
}

// The transfer screens' titles cast the shadow of step 32 at its full length.
TEST_F(Market, TheTransferTitlesCastTheirWholeShadow) {
    const struct {
        int id;
        const char* title;
    } cases[] = {{kScreenTransferMarket, "TRANSFER MARKET"}, {kScreenCurrentOffers, "CURRENT OFFERS"},
                 {kScreenForeignMarket, "OFFERS"}};
    for (const auto& c : cases) {
        std::unique_ptr<CGameScreen> s = MakeScreen(c.id);
        ASSERT_NE(s, nullptr) << c.title;
        EXPECT_STREQ(s->caption.Caption(), c.title);
        // Parameters 1 and 3 of the caption's effect are checked on the finished screen, so a
        // later change of the caption during construction would show.
        EXPECT_EQ(s->caption.effectParams[1], 32) << c.title;
        EXPECT_EQ(s->caption.effectParams[3], 255) << c.title;
    }
}

// The three transfer screens carry the competition banner of the day.
TEST_F(Market, TheTransferScreensNameTheCompetitionOfTheDay) {
    // The cast to the division type is needed for the round dates.
    auto* first = static_cast<CDivision*>(g_competitions[kCompFirstDivision]);
    CDate day;
    first->GetRoundDate(&day, 0);
    // The date and the current competition are both set before the first screen is made. Each
    // screen lives in its own block, so it is gone before the next one is built.
    g_currentDate = day;
    SetCurrentCompetition(kCompFirstDivision);
    {
        auto market = OpenMarket();
        ASSERT_NE(market, nullptr);
        EXPECT_EQ(market->banner.windowRect, CGfxRect(535, 8, 645, 53));
        EXPECT_STREQ(market->banner.shortName, first->GetShortName());
    }
    {
        std::unique_ptr<CGameScreen> s = MakeScreen(kScreenCurrentOffers);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(static_cast<CCurrentOffersScreen*>(s.get())->banner.shortName, first->GetShortName());
    }
    {
        std::unique_ptr<CGameScreen> s = MakeScreen(kScreenForeignMarket);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(static_cast<CForeignMarketScreen*>(s.get())->banner.shortName, first->GetShortName());
    }
    // The current competition is global and would otherwise carry over into the tests that follow.
    ClearCurrentCompetition();
}
