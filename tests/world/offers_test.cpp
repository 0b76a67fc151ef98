/*
 * Tests how a player's transfer offers, loan requests and contract end turn into a change of club.
 * Offers gather on the player, PreferOffer compares them in pairs, and AcceptBestOffer or
 * ContractEndCheck leaves the agreed deal in nextContract. The player changes club only when
 * SettlePendingMoves is run on the team that holds him, so the tests check the decision first and
 * the move after it. Human-run clubs stand in wherever a test reads the messages sent to bidders.
 * The expected values pin the exact edges of price, wage, date and squad size.
 */
#include "players_fixture.h"

namespace {

using pt::MiniWorld;

class Offers : public MiniWorld {
protected:
    // A test may install a link that is a local of its own body and is gone by the time this runs.
    // The pointer is cleared before the base class tears the world down, so nothing there can
    // reach it. This also covers a test that stops early at a failed ASSERT.
    void TearDown() override {
        SetWorldCompetitionLink(nullptr);
        MiniWorld::TearDown();
    }
    // Player ids are id * 100 + position, counted from 1, so the fifth player of club 1 is 105 and
    // the third of club 2 is 203. Tests look players up by these numbers. Ids stay unique only
    // while a club has fewer than 100 players and the result fits in 16 bits. All are created with
    // the same level, 70, so a test that needs a better or worse player changes him itself.
    CTeam* Club(uint32_t id, uint32_t objective, int players, bool human = false) {
        CTeam* t = AddTeam(id, 1, objective, human);
        for (int i = 0; i < players; ++i)
            AddPlayer(t, static_cast<uint16_t>(id * 100 + i + 1), i == 0 ? 0 : 1 + i % 3, i == 0 ? 0 : 1 + i % 17, 70);
        return t;
    }
};

TEST_F(Offers, ListStaysSortedHighestFirst) {
    CTeam* t = Club(1, 5, 20);
    CPlayer* p = t->squad;
    p->AddOffer(Offer(2, 1e6f));
    p->AddOffer(Offer(3, 2e6f));
    ASSERT_EQ(p->offers.count, 2);
    EXPECT_EQ(p->offers[0].contract.club, 3);
    EXPECT_EQ(p->offers[1].contract.club, 2);
    // A tie: the newcomer goes in front of the equal amount, so club 4 now stands before club 3.
    p->AddOffer(Offer(4, 2e6f));
    ASSERT_EQ(p->offers.count, 3);
    EXPECT_EQ(p->offers[0].contract.club, 4);
    EXPECT_EQ(p->offers[1].contract.club, 3);
    // A club's new offer replaces its old one at its own place.
    p->AddOffer(Offer(2, 5e6f));
    ASSERT_EQ(p->offers.count, 3);
    EXPECT_EQ(p->offers[0].contract.club, 2);
    EXPECT_FLOAT_EQ(p->offers[0].amount, 5e6f);
    for (int i = 0; i + 1 < p->offers.count; ++i) EXPECT_GE(p->offers[i].amount, p->offers[i + 1].amount);
    p->AddOffer(Offer(5, 1.5e6f));
    p->AddOffer(Offer(6, 0.5e6f));
    // Five offers now: clubs 2, 4, 3, 5 and 6 with 5, 2, 2, 1.5 and 0.5 million.
    for (int i = 0; i + 1 < p->offers.count; ++i) EXPECT_GE(p->offers[i].amount, p->offers[i + 1].amount);
    EXPECT_EQ(p->FindOffer(5)->amount, 1.5e6f);
    EXPECT_EQ(p->FindOffer(7), nullptr);
    EXPECT_EQ(p->GetOffer(-1), nullptr);
    // Index 5 is one past the last of the five offers; like -1 it gives null instead of reading
    // outside the list.
    EXPECT_EQ(p->GetOffer(5), nullptr);
    p->CancelOffer(5, 1.5e6f);
    EXPECT_EQ(p->FindOffer(5), nullptr);
    EXPECT_EQ(p->offers.count, 4);
    p->ClearOffers();
    EXPECT_EQ(p->offers.count, 0);
}

TEST_F(Offers, PriceDependsOnFactorAndListing) {
    CTeam* t = Club(1, 5, 20);
    CPlayer* p = t->squad;
    p->contract.clubFee = 1e8f;
    // With a fee of 1e8, factor 1000 asks the whole fee, and listing the player lowers that to
    // 8e7: 7.9e7 is just refused. Factor 1250 still accepts 1e8, so a factor above 1000 does not
    // push the price over the fee. With 600 the price falls to about six tenths.
    struct Case {
        int factor;
        bool listed;
        float amount;
        int enough;
    } cases[] = {{1000, true, 8e7f, 1},   {1000, true, 7.9e7f, 0}, {1000, false, 9.99e7f, 0}, {1000, false, 1e8f, 1},
                 {1250, false, 1e8f, 1},  {1100, true, 9e7f, 1},   {600, false, 6.01e7f, 1},     {600, true, 3.9e7f, 0}};
    for (const Case& c : cases) {
        p->priceFactor = static_cast<int16_t>(c.factor);
        p->transferListed = c.listed;
        COffer o;
        o.amount = c.amount;
        EXPECT_EQ(t->IsOfferEnough(p, &o), c.enough) << c.factor << " " << c.listed << " " << c.amount;
    }
    // The value falls for a player who hardly plays.
    t->matchDays = 20;
    p->seasonStats[0] = 5;
    p->weeksInjured = 0;
    // The division is done in integers: 5 * 8 / 20 = 2, then 2 * 3 * 0.01 = 0.06, so he is worth
    // 6e6, six percent of his fee. Writing the expected value in floating point from the start
    // would hide the rounding for other numbers.
    EXPECT_FLOAT_EQ(t->GetPlayerValue(p), 1e8f * (5 * 8 / 20) * 3 * 0.01f);
    EXPECT_TRUE(t->IsCheapToLoan(p));
    p->seasonStats[0] = 20;
    EXPECT_FLOAT_EQ(t->GetPlayerValue(p), 1e8f);
    EXPECT_FALSE(t->IsCheapToLoan(p));
    // After only 7 match days the reduction does not apply yet: he has not played at all and still
    // keeps his full value.
    t->matchDays = 7;
    p->seasonStats[0] = 0;
    EXPECT_FLOAT_EQ(t->GetPlayerValue(p), 1e8f);
}

TEST_F(Offers, PreferOfferAmongClubsOfLikeAmbition) {
    // A lower objective is a more ambitious club. Against club 1, club 2 is level, club 3 one step
    // up, club 4 four steps down and club 5 far above.
    Club(1, 5, 20);
    Club(2, 5, 20);
    Club(3, 4, 20);
    Club(4, 9, 20);
    Club(5, 0, 20);
    CPlayer* p = g_playerIndex.GetPlayer(105);
    ASSERT_NE(p, nullptr);
    p->roles[0] = 3;
    // N in the rows below is the percentage by which offer a's wage times seasons exceeds offer
    // b's. For 72 over 4 seasons against 100 over 3 that is 288 against 300, so N = -4; with 90 it
    // is 360 against 300, so N = 20. The clauses and the renewal matches are given to offer a
    // alone.
    struct Case {
        uint32_t clubA, clubB;
        float wA, wB;
        int sA, sB;
        bool freeIfRelegated, house;
        int renew, age;
        bool aWins;
    } cases[] = {
        {2, 1, 115, 100, 3, 3, false, false, 0, 25, true},   // N = 15 >= U = 10
        {2, 1, 105, 100, 3, 3, false, false, 0, 25, false},  // N = 5: only with the clause
        {2, 1, 105, 100, 3, 3, true, false, 0, 25, true},
        {2, 1, 100, 100, 3, 3, false, false, 0, 25, false},  // N = 0: needs both clauses
        {2, 1, 100, 100, 3, 3, true, true, 0, 25, true},
        {2, 1, 99, 100, 3, 3, true, true, 0, 25, false},     // N < T2
        {2, 1, 101, 100, 3, 3, false, false, 20, 30, true},  // age rule: N > C and a renewal clause
        {2, 1, 101, 100, 3, 3, false, false, 20, 28, false},
        {2, 1, 120, 100, 3, 3, false, false, 0, 25, true},   // N >= T1
        {3, 1, 110, 100, 3, 3, false, false, 0, 25, true},   // one level more ambitious: T1 = 10
        {3, 1, 104, 100, 3, 3, false, false, 0, 25, false},
        {4, 1, 500, 100, 3, 3, true, true, 0, 25, false},    // four levels down: never
        {5, 1, 16, 100, 3, 3, false, false, 0, 25, true},    // far more ambitious wins unless far poorer
        {5, 1, 14, 100, 3, 3, false, false, 0, 25, false},
        {5, 1, 14, 100, 25, 3, false, false, 0, 25, true},
        {2, 1, 72, 100, 4, 3, false, false, 0, 25, false},   // delta +1: N = -4 < T2 = 1
        {2, 1, 90, 100, 4, 3, false, false, 0, 25, true},    // N = 20
    };
    for (const Case& c : cases) {
        COffer a, b;
        a.contract.club = static_cast<uint16_t>(c.clubA);
        b.contract.club = static_cast<uint16_t>(c.clubB);
        a.contract.yearlyWage = c.wA * 1e6f;
        b.contract.yearlyWage = c.wB * 1e6f;
        a.contract.seasons = static_cast<uint8_t>(c.sA);
        b.contract.seasons = static_cast<uint8_t>(c.sB);
        a.contract.freeIfRelegated = c.freeIfRelegated;
        a.contract.houseAndCar = c.house;
        a.contract.matchesToRenew = static_cast<uint8_t>(c.renew);
        // Born on 1 January, so his birthday is already past on whatever day of 1997 the age is
        // taken.
        p->birthDate = CDate(1, 1, static_cast<int16_t>(1997 - c.age));
        // PreferOffer returns one of the two pointers it was given, not a copy, so comparing
        // addresses tells which offer won.
        EXPECT_EQ(p->PreferOffer(&a, &b) == &a, c.aWins) << c.clubA << " " << c.wA << " " << c.sA;
    }
    COffer x;
    // With one side null the other wins, whichever position it is in; the contents of x play no
    // part.
    EXPECT_EQ(p->PreferOffer(nullptr, &x), &x);
    EXPECT_EQ(p->PreferOffer(&x, nullptr), &x);
}

TEST_F(Offers, PreferOfferLessAmbitiousClubNeedsMore) {
    Club(1, 2, 20);
    Club(2, 4, 20);  // d = 1 after the step toward 0
    CPlayer* p = g_playerIndex.GetPlayer(105);
    CTeam* own = plrules::FindTeam(1);
    own->matchDays = 20;
    // The competitions count twice as many matches as the club's match days:
    // the bands below follow the match days.
    struct TwiceAsMany : CWorldCompetitionLink {
        // Were the bands taken from this 40, ten appearances would count as a quarter of the
        // matches instead of half, and the rows below would come out differently.
        int GetTotalMatchesPlayed(int) override { return 40; }
    } link;
    SetWorldCompetitionLink(&link);  // taken back by the fixture's tear-down
    // The more he plays at his own club, the more it takes to draw him to a less ambitious one.
    // With 20 of 20 matches he wants 40 percent more and both clauses, with 10 of 20 it is 30
    // percent and one clause, with a single match 10 percent. With none, equal pay is enough, but
    // still only with a clause.
    struct Case {
        uint32_t played;
        float wA;
        bool freeIfRelegated, house;
        bool aWins;
    } cases[] = {
        {20, 139, true, true, false}, {20, 140, true, true, true}, {20, 140, true, false, false},
        {10, 130, true, false, true}, {10, 129, true, false, false}, {1, 110, true, false, true},
        {0, 100, true, false, true},  {0, 100, false, false, false},
    };
    for (const Case& c : cases) {
        p->seasonStats[0] = c.played;
        COffer a, b;
        a.contract.club = 2;
        b.contract.club = 1;
        a.contract.yearlyWage = c.wA;
        b.contract.yearlyWage = 100;
        // Equal lengths cancel out, so the wages alone make the percentage: 140 against 100 is 40
        // more.
        a.contract.seasons = b.contract.seasons = 2;
        a.contract.freeIfRelegated = c.freeIfRelegated;
        a.contract.houseAndCar = c.house;
        EXPECT_EQ(p->PreferOffer(&a, &b) == &a, c.aWins) << c.played << " " << c.wA;
    }
}

TEST_F(Offers, FreeAgentWeighsTheClubsAmbition) {
    AddTeam(kTeamFreeAgents, 0xFFFF);
    Club(1, 5, 20);
    Club(2, 8, 20);
    CTeam* pool = plrules::FindTeam(kTeamFreeAgents);
    CPlayer* p = AddPlayer(pool, 600, 2, 9, 70, 25);
    p->contract.club = kTeamFreeAgents;
    p->contract.seasons = p->contract.seasonsLeft = 255;
    // His asking wage is what an objective-5 club pays for his level and age.
    CContract asking;
    asking.Compute(kTeamFreeAgents, 5, 70, 25, 10);
    p->contract.yearlyWage = asking.yearlyWage;
    // His present contract enters the comparison as an offer like the others; when it wins, he
    // stays where he is.
    COffer own;
    own.CopyFrom(p->contract);
    COffer a;
    a.contract.club = 1;
    a.contract.seasons = 2;
    // The edge lies at 85 percent of his asking wage for a club of objective 5. The 255 seasons of
    // the pool contract are not weighed as between two clubs: 0.85 * 2 against 1 * 255 would lose
    // by far.
    a.contract.yearlyWage = asking.yearlyWage * 0.85f;
    EXPECT_EQ(p->PreferOffer(&a, &own), &a);
    a.contract.yearlyWage = asking.yearlyWage * 0.84f;
    EXPECT_EQ(p->PreferOffer(&a, &own), &own);
    a.contract.club = 2;
    // Ten times the wage does not help a club of objective 8, three steps less ambitious than the
    // one his asking wage is based on.
    a.contract.yearlyWage = asking.yearlyWage * 10;
    EXPECT_EQ(p->PreferOffer(&a, &own), &own);
}

TEST_F(Offers, SmallSquadsAndPoolsHoldTheirPlayers) {
    CTeam* small = Club(1, 5, 16, true);
    Club(2, 5, 20);
    CPlayer* p = small->FindPlayerBySquadNumber(4);
    // The terms are far above anything he could refuse for money, so the squad of 16 is what holds
    // him; the same kind of sale goes through from a squad of 20 in a later test.
    p->AddOffer(Offer(2, 1e10f, 1e9f, 5));
    p->AcceptBestOffer();
    EXPECT_EQ(p->nextContract, nullptr);
    // A refusal empties the list too, so the same offers are not answered again.
    EXPECT_EQ(p->offers.count, 0);
    EXPECT_TRUE(HasMessage(small, "has rejected the offer of Club 2."));
    // A youth-pool player turns down an offer that values him above 300,000,000.
    CTeam* youthPool = AddTeam(kTeamYouth, 0xFFFF);
    CPlayer* y = AddPlayer(youthPool, 700, 2, 9, 60, 16);
    y->contract.club = kTeamYouth;
    COffer big, own;
    big.contract.club = 2;
    // Just above the limit. The value compared is the fee inside the offered contract; this test
    // does not set the offer's amount.
    big.contract.clubFee = 3.1e8f;
    own.CopyFrom(y->contract);
    EXPECT_EQ(y->PreferOffer(&big, &own), &own);
}

TEST_F(Offers, AcceptedOfferMovesThePlayerAndTheMoney) {
    CTeam* seller = Club(1, 5, 20);
    CTeam* buyer = Club(2, 5, 20);
    CPlayer* p = seller->FindPlayerBySquadNumber(8);
    p->contract.clubFee = 2e8f;
    p->contract.yearlyWage = 1e8f;
    p->contract.seasons = 3;
    // Below his price: the seller refuses.
    buyer->AddOfferForPlayer(p, Offer(2, 1.5e8f, 1.5e8f, 3));
    EXPECT_EQ(buyer->bidCount, 1u);
    p->AcceptBestOffer();
    EXPECT_EQ(p->nextContract, nullptr);
    EXPECT_EQ(buyer->bidCount, 0u);
    // At his price with a better contract he accepts.
    buyer->AddOfferForPlayer(p, Offer(2, 2.5e8f, 1.5e8f, 3));
    p->AcceptBestOffer();
    ASSERT_NE(p->nextContract, nullptr);
    EXPECT_EQ(p->nextContract->club, 2);
    // The price paid becomes his new fee at once, on the contract he still has, while club and
    // cash are checked only after the settlement.
    EXPECT_FLOAT_EQ(p->contract.clubFee, 2.5e8f);
    // Taken before the settlement, so that the comparison after it shows the money only changes
    // hands: what the buyer loses, the seller gains.
    const float total = seller->cash + buyer->cash;
    seller->SettlePendingMoves(0, 0);
    EXPECT_EQ(p->club, 2);
    EXPECT_EQ(seller->squadCount, 19u);
    EXPECT_EQ(buyer->squadCount, 21u);
    EXPECT_FLOAT_EQ(seller->cash + buyer->cash, total);
    EXPECT_FLOAT_EQ(buyer->cash, 5e9f - 2.5e8f);
}

// One pass settles every move, those after a player who left included.
TEST_F(Offers, OnePassSettlesEveryMove) {
    CTeam* seller = Club(1, 5, 20);
    Club(2, 5, 20);
    Club(3, 5, 20);
    Club(4, 3, 20, true);
    // The pointers are copied first because the pass takes players out of the linked squad list;
    // walking it by next afterwards would miss those who left.
    std::vector<CPlayer*> list;
    for (CPlayer* p = seller->squad; p; p = p->next) list.push_back(p);
    // Writes the agreed two-season deal straight into nextContract, past offers and preferences,
    // so that the settling pass alone is under test.
    auto agree = [](CPlayer* p, uint32_t club) {
        auto* next = new CContract(p->contract);
        next->club = static_cast<uint16_t>(club);
        next->seasons = next->seasonsLeft = 2;
        p->SetNextContract(next);
    };
    agree(list[1], 2);
    list[4]->contract.seasonsLeft = 1;
    agree(list[4], 1);  // a renewal: the season left is added
    agree(list[8], 3);
    // Ten match days with no appearance, together with a more ambitious borrower, is what makes
    // the loan requests below succeed; at 5 match days the loan test sees one refused.
    seller->matchDays = 10;
    list[13]->AddLoanRequest(4, 2);
    list[13]->seasonStats[0] = 0;
    // A renewal settled and a loan asked for: both in the same pass.
    list[16]->contract.seasonsLeft = 1;
    agree(list[16], 1);
    list[16]->AddLoanRequest(4, 2);
    list[16]->seasonStats[0] = 0;
    seller->SettlePendingMoves(0, 0);
    EXPECT_EQ(list[1]->club, 2);
    EXPECT_EQ(list[8]->club, 3);
    EXPECT_EQ(list[13]->club, 4);
    EXPECT_EQ(list[16]->club, 4);
    // A loan moves club but not contract.club: he plays for club 4 and still belongs to club 1.
    // His contract shows 1 season left + 2 new = 3, so the renewal was settled as well.
    EXPECT_EQ(list[16]->contract.club, 1);
    EXPECT_EQ(list[16]->contract.seasons, 3);
    EXPECT_EQ(list[16]->nextContract, nullptr);
    EXPECT_EQ(seller->loanedOut.count, 2);
    EXPECT_EQ(list[4]->club, 1);
    EXPECT_EQ(list[4]->nextContract, nullptr);
    EXPECT_EQ(list[4]->contract.seasons, 3);
    // 20 less the two sold and the two lent. The renewed player stays and is checked with the rest
    // in the loop below.
    EXPECT_EQ(seller->squadCount, 16u);
    for (size_t i = 0; i < list.size(); ++i) {
        if (i == 1 || i == 8 || i == 13 || i == 16) continue;
        EXPECT_EQ(list[i]->club, 1) << i;
        EXPECT_EQ(list[i]->nextContract, nullptr) << i;
    }
}

TEST_F(Offers, TransferWindowDates) {
    // The open period runs across the new year, from 30 June to 20 March, both days included. The
    // rows test each edge from both sides.
    struct Case {
        int day, month, open;
    } cases[] = {{1, 1, 1}, {20, 3, 1}, {21, 3, 0}, {1, 5, 0}, {29, 6, 0}, {30, 6, 1}, {1, 7, 1}, {31, 12, 1}};
    for (const Case& c : cases) EXPECT_EQ(IsTransferWindowOpen(CDate(c.day, c.month, 1998)), c.open) << c.day << "/" << c.month;
}

TEST_F(Offers, ClosedWindowVoidsOtherClubsOffers) {
    CTeam* t = Club(1, 5, 20);
    CTeam* other = Club(2, 5, 20, true);
    CPlayer* p = t->FindPlayerBySquadNumber(5);
    for (CDate date : {CDate(20, 3, 1998), CDate(21, 3, 1998), CDate(29, 6, 1998), CDate(30, 6, 1998)}) {
        const int day = date.day == 21 || date.day == 29 ? 21 : 20;  // 21: closed
        g_currentDate = date;
        // Without this, the closed-market message of an earlier date would still be found on 30
        // June and the check for an open day would fail.
        other->ClearMessages();
        p->AddOffer(Offer(2, 1.0f, 1.0f, 1));  // a poor offer: refused either way
        p->AddLoanRequest(2, 6);
        // The test does not call AcceptBestOffer itself; this pass answers the offer and the loan
        // request and must leave the list empty whether the window is open or not.
        t->SettlePendingMoves(0, 1);
        EXPECT_EQ(p->offers.count, 0);
        EXPECT_EQ(HasMessage(other, "market is now closed"), day == 21) << int(date.day) << "/" << int(date.month);
        EXPECT_EQ(p->club, 1);
    }
}

TEST_F(Offers, ContractEndAtAComputerClub) {
    CTeam* t = Club(1, 5, 22);
    CPlayer* p = t->FindPlayerBySquadNumber(6);
    p->birthDate = CDate(1, 1, 1970);  // 27
    // Lifts him above the others' 70, so the computer club wants to keep him. The average is read
    // after this change.
    p->speed = p->stamina = p->aggression = p->quality = 80;
    p->contract.seasons = 2;
    p->contract.seasonsLeft = 1;
    const uint32_t avg = t->GetAverageLevel();
    // With a season still to run he stays, and no new contract is drawn up. Only at 0 seasons left
    // does the same call return 1 and also prepare a renewal.
    EXPECT_EQ(p->ContractEndCheck(0, t->squadCount, avg, 0), 1);
    EXPECT_EQ(p->nextContract, nullptr);
    p->contract.seasonsLeft = 0;
    EXPECT_EQ(p->ContractEndCheck(0, t->squadCount, avg, 0), 1);
    ASSERT_NE(p->nextContract, nullptr);
    EXPECT_EQ(p->nextContract->club, 1);
    EXPECT_EQ(p->nextContract->seasons, 2);
    EXPECT_EQ(p->nextContract->seasonsLeft, 2);
    t->SettlePendingMoves(1, 0);
    EXPECT_EQ(p->nextContract, nullptr);
    // Nothing was left of the old contract, so the two new seasons are the whole sum: 0 + 2.
    EXPECT_EQ(p->contract.seasonsLeft, 2);
    EXPECT_EQ(p->club, 1);
}

TEST_F(Offers, ContractEndsSendPlayersAway) {
    AddTeam(kTeamFreeAgents, 0xFFFF);
    struct Case {
        bool human, relegated, freeClause, autoRenew;
        int squad, age;
        float wage;
        int stays;
    } cases[] = {
        {true, false, false, false, 20, 27, 1e8f, 0},   // a human club lets him go
        {true, false, false, true, 20, 27, 1e8f, 1},    // unless renewal is automatic
        {true, false, false, false, 12, 27, 1e8f, 1},   // or the squad is short
        {false, true, true, false, 20, 27, 1e8f, 0},    // the relegation clause
        {false, false, false, false, 27, 27, 1e8f, 0},  // a big squad, an expensive average player
        {false, false, false, false, 27, 27, 7e7f, 1},  // a cheap one stays
        {false, false, false, false, 20, 36, 7e7f, 0},  // he retires
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        g_autoContractRenewal = c.autoRenew;
        // A new club for each row, so that players sent away in one do not change the squad size
        // of the next. The failure texts print id - 1 because id has already moved on.
        CTeam* t = Club(id++, 5, c.squad, c.human);
        CPlayer* p = t->FindPlayerBySquadNumber(5);
        p->birthDate = CDate(1, 1, static_cast<int16_t>(1997 - c.age));
        p->speed = p->stamina = p->aggression = p->quality = 60;  // below the average
        p->contract.seasons = 2;
        p->contract.seasonsLeft = 0;
        p->contract.yearlyWage = c.wage;
        p->contract.freeIfRelegated = c.freeClause;
        const uint16_t before = p->id;
        EXPECT_EQ(p->ContractEndCheck(c.human, t->squadCount, 70, c.relegated), c.stays) << id - 1;
        // Whether he stays, leaves or retires, a next contract is prepared; the return value and
        // its club tell the outcomes apart.
        ASSERT_NE(p->nextContract, nullptr);
        if (c.stays) {
            EXPECT_EQ(p->nextContract->club, t->teamId);
        } else if (c.age == 36) {
            // Retirement is seen on the same object: the record p points to carries a different id
            // afterwards.
            EXPECT_NE(p->id, before);
            EXPECT_TRUE(HasMessage(t, "has retired") || !c.human);
        } else {
            EXPECT_EQ(p->nextContract->club, kTeamFreeAgents) << id - 1;
        }
    }
    // A global setting, put back so that automatic renewal does not carry over from this test.
    g_autoContractRenewal = 0;
}

TEST_F(Offers, LoanRequestsGoToTheMostAmbitiousClub) {
    CTeam* owner = Club(1, 5, 20);
    CTeam* a = Club(2, 6, 20, true);
    CTeam* b = Club(3, 3, 20, true);
    CTeam* c = Club(4, 4, 20, true);
    CPlayer* p = owner->FindPlayerBySquadNumber(9);
    p->AddLoanRequest(2, 5);
    EXPECT_EQ(p->loanRequestClub, 2);
    // One request is held at a time. Objective 3 beats objective 6, so club 3 takes the place of
    // club 2, which is told. Club 4, with objective 4, then fails against club 3 and is told at
    // once.
    p->AddLoanRequest(3, 6);
    EXPECT_EQ(p->loanRequestClub, 3);
    EXPECT_EQ(p->loanRequestLength, 6);
    EXPECT_TRUE(HasMessage(a, "has rejected your offer for loan."));
    p->AddLoanRequest(4, 6);
    EXPECT_EQ(p->loanRequestClub, 3);
    EXPECT_TRUE(HasMessage(c, "has rejected your offer for loan."));
    EXPECT_EQ(CountMessages(b), 0);
    // His answer: too few matches played by his club: no.
    owner->matchDays = 5;
    // The answer clears the request, so club 3 has to ask again below once enough matches have
    // been played.
    p->CheckLoanRequest();
    EXPECT_EQ(p->loanRequestClub, 0);
    EXPECT_TRUE(HasMessage(b, "has rejected your offer for loan."));
    // A more ambitious club with a sure chance (length 2): yes, and the loan happens.
    owner->matchDays = 10;
    owner->humanManager = 0xFFFF;
    p->AddLoanRequest(3, 2);
    p->seasonStats[0] = 0;
    owner->SettlePendingMoves(0, 0);
    EXPECT_EQ(p->club, 3);
    EXPECT_EQ(owner->loanedOut.count, 1);
    EXPECT_EQ(p->loanWeeksLeft, 2);
    // He comes back once the loan weeks are over.
    p->WeeklyUpdate();
    owner->SettlePendingMoves(0, 0);
    EXPECT_EQ(p->club, 3);
    p->WeeklyUpdate();
    owner->SettlePendingMoves(0, 0);
    EXPECT_EQ(p->club, 1);
    EXPECT_EQ(owner->loanedOut.count, 0);
}

TEST_F(Offers, TurnedDownClubsAreTold) {
    CTeam* pool = AddTeam(kTeamFreeAgents, 0xFFFF);
    CTeam* a = Club(1, 5, 20, true);
    CTeam* b = Club(2, 5, 20, true);
    CTeam* c = Club(3, 5, 20, true);
    CPlayer* p = AddPlayer(pool, 600, 2, 9, 70);
    p->contract.club = kTeamFreeAgents;
    p->contract.seasons = p->contract.seasonsLeft = 255;
    p->contract.yearlyWage = 3e6f;  // he asks what an objective-6 club pays
    p->AddOffer(Offer(1, 1e6f, 1e8f, 2));
    p->AddOffer(Offer(2, 3e6f, 3e8f, 2));
    p->AddOffer(Offer(3, 2e6f, 1e8f, 2));
    // Choosing strips the list down to the winner and tells the losers straight away; the winner,
    // club 2, hears nothing until the offer is accepted.
    COffer* best = p->ChooseBestOffer();
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->contract.club, 2);
    EXPECT_EQ(p->offers.count, 1);
    EXPECT_STREQ(LastMessage(a), "P600, free agent,\nhas rejected your offer.");
    EXPECT_STREQ(LastMessage(c), "P600, free agent,\nhas rejected your offer.");
    EXPECT_EQ(CountMessages(b), 0);
    // He accepts it: the clubs' texts of a signing.
    p->AcceptBestOffer();
    ASSERT_NE(p->nextContract, nullptr);
    EXPECT_EQ(p->nextContract->club, 2);
    EXPECT_STREQ(LastMessage(b), "P600, free agent, has joined your team.");
    // The pool holds him, so the pass is run on the pool; run on the buyer it would not be the one
    // to hand him over.
    pool->SettlePendingMoves(0, 0);
    EXPECT_EQ(p->club, 2);
    EXPECT_EQ(pool->squadCount, 0u);
    // A renewal offer that loses to his present contract.
    CPlayer* q = b->FindPlayerBySquadNumber(3);
    q->contract.yearlyWage = 1e8f;
    // The bidder is his own club, which makes this a renewal. Half his present wage loses to the
    // contract he has, and the refusal uses the renewal text instead of the one for a transfer.
    q->AddOffer(Offer(2, 1e6f, 0.5e8f, 3));
    q->AcceptBestOffer();
    EXPECT_EQ(q->nextContract, nullptr);
    EXPECT_STREQ(LastMessage(b), "P203 has rejected your offer for renewal.");
}

}  // namespace
