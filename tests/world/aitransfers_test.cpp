#include "case_name.h"
#include "players_fixture.h"
#include "platform/rand.h"

namespace {

// The number of draws the game's generator made since it stood at before.
int DrawsSince(uint32_t before) {
    CRandom15 g;
    g.seed = before;
    for (int n = 0; n <= 1000; ++n) {
        if (g.seed == plat::RandState()) return n;
        g.Next();
    }
    return -1;
}

using pt::MiniWorld;

class ComputerMarket : public MiniWorld {
public:
    using MiniWorld::AddPlayer;
    using MiniWorld::AddTeam;
    // A league club with a keeper and one player for each role 1..10: positions
    // 13 and up have nobody, so position 13 is wanted.
    CTeam* Buyer(uint32_t id, int extra = 0) {
        CTeam* t = AddTeam(id, 1, 5);
        for (int r = 0; r <= 10; ++r)
            AddPlayer(t, static_cast<uint16_t>(id * 100 + r + 1), r == 0 ? 0 : r <= 5 ? 1 : r == 8 ? 3 : 2, r, 70);
        for (int i = 0; i < extra; ++i) AddPlayer(t, static_cast<uint16_t>(id * 100 + 20 + i), 1, 1, 70);
        return t;
    }
    CPlayer* FreeAgent(uint16_t id, int role, int level) {
        CTeam* pool = plrules::FindTeam(kTeamFreeAgents);
        if (!pool) pool = AddTeam(kTeamFreeAgents, 0xFFFF);
        CPlayer* p = AddPlayer(pool, id, 3, role, level);
        p->contract.club = kTeamFreeAgents;
        p->contract.clubFee = 1e8f;
        return p;
    }
};

TEST_F(ComputerMarket, BuysOnlyWhileTheWindowIsOpen) {
    CTeam* t = Buyer(1);
    CPlayer* agent = FreeAgent(900, 12, 70);
    struct Case {
        int day, month;
        int offers;
    } cases[] = {{20, 3, 1}, {21, 3, 0}, {29, 6, 0}, {30, 6, 1}, {15, 11, 1}};
    for (const Case& c : cases) {
        agent->ClearOffers();
        g_currentDate = CDate(c.day, c.month, 1998);
        t->TryBuyPlayer();
        ASSERT_EQ(agent->offers.count, c.offers) << c.day << "/" << c.month;
        if (c.offers) {
            const COffer& o = agent->offers[0];
            EXPECT_EQ(o.contract.club, 1);
            EXPECT_FLOAT_EQ(o.amount, 1e8f);
            EXPECT_GE(o.contract.clubFee, 0.82e8f);
            EXPECT_LE(o.contract.clubFee, 1e8f);
            EXPECT_GE(o.contract.seasons, 1);
            EXPECT_LE(o.contract.seasons, 5);
            EXPECT_EQ(t->bidCount, 1u);
            EXPECT_EQ(t->bids[0], 900u);
        }
    }
    g_trainerLevel = 1;
    agent->ClearOffers();
    t->TryBuyPlayer();
    EXPECT_EQ(agent->offers.count, 0);
    g_trainerLevel = 0;
}

TEST_F(ComputerMarket, FullSquadsPoorClubsAndMisfitsDoNotBuy) {
    CPlayer* agent = FreeAgent(900, 12, 70);
    CTeam* full = Buyer(1, 14);  // 25 players
    full->TryBuyPlayer();
    EXPECT_EQ(agent->offers.count, 0);
    CTeam* poor = Buyer(2);
    poor->cash = 0.49e8f;
    poor->TryBuyPlayer();
    EXPECT_EQ(agent->offers.count, 0);
    poor->cash = 0.5e8f;
    poor->TryBuyPlayer();
    EXPECT_EQ(agent->offers.count, 1);
    agent->ClearOffers();
    // The free agent must not be more than five levels below the club.
    agent->speed = agent->stamina = agent->aggression = agent->quality = 64;
    CTeam* rich = Buyer(3);
    rich->TryBuyPlayer();
    EXPECT_EQ(agent->offers.count, 0);
    agent->speed = agent->stamina = agent->aggression = agent->quality = 65;
    rich->TryBuyPlayer();
    EXPECT_EQ(agent->offers.count, 1);
}

TEST_F(ComputerMarket, TransferListComesFirst) {
    CTeam* buyer = Buyer(1);
    CPlayer* agent = FreeAgent(900, 12, 70);
    CTeam* seller = AddTeam(2, 3, 8);
    for (int i = 0; i < 18; ++i) AddPlayer(seller, static_cast<uint16_t>(200 + i), 2, 6, 70);
    CPlayer* listed = AddPlayer(seller, 250, 3, 12, 72);
    listed->contract.clubFee = 2e8f;
    listed->contract.yearlyWage = 4e7f;
    listed->SetTransferListed(1);
    buyer->TryBuyPlayer();  // fewer than 16 players: no chance draw
    ASSERT_EQ(listed->offers.count, 1);
    EXPECT_EQ(agent->offers.count, 0);
    const COffer& o = listed->offers[0];
    EXPECT_GE(o.amount, 2e8f * 0.82f);
    EXPECT_LE(o.amount, 2e8f);
    EXPECT_GE(o.contract.yearlyWage, 4e7f);
    EXPECT_LE(o.contract.yearlyWage, 4e7f * 1.48f);
    EXPECT_EQ(o.contract.seasons <= 1 || o.contract.matchesToRenew == 0, true);
    // A listed player of another level is passed over.
    listed->ClearOffers();
    listed->speed = listed->stamina = listed->aggression = listed->quality = 75;
    buyer->TryBuyPlayer();
    EXPECT_EQ(listed->offers.count, 0);
    EXPECT_EQ(agent->offers.count, 1);
}

TEST_F(ComputerMarket, SquadDrawAndCashLimitHoldForEverySource) {
    // Twenty players pass the squad draw four times in five.
    CTeam* t = Buyer(1, 9);
    CPlayer* agent = FreeAgent(900, 12, 70);
    int offers = 0;
    for (int k = 0; k < 2000; ++k) {
        agent->ClearOffers();
        t->TryBuyPlayer();
        offers += agent->offers.count;
    }
    EXPECT_GT(offers, 2000 * 0.75);
    EXPECT_LT(offers, 2000 * 0.85);
    // A listed player worth more than twice the cash is never approached.
    CTeam* seller = AddTeam(2, 1, 5);
    for (int i = 0; i < 18; ++i) AddPlayer(seller, static_cast<uint16_t>(200 + i), 2, 6, 70);
    CPlayer* listed = AddPlayer(seller, 250, 3, 12, 70);
    listed->contract.clubFee = 2e9f;
    listed->SetTransferListed(1);
    agent->contract.clubFee = 2e9f;
    CTeam* buyer = Buyer(3);
    buyer->cash = 0.99e9f;
    for (int k = 0; k < 300; ++k) buyer->TryBuyPlayer();
    EXPECT_EQ(listed->offers.count, 0);
    EXPECT_EQ(agent->offers.count, 0);
    buyer->cash = 1e9f;
    buyer->TryBuyPlayer();
    EXPECT_EQ(listed->offers.count, 1);
}

TEST_F(ComputerMarket, ListsAtMostTwoSparePlayers) {
    CTeam* t = AddTeam(1, 2, 5);
    for (int i = 0; i < 30; ++i) AddPlayer(t, static_cast<uint16_t>(100 + i), 1 + i % 3, 1 + i % 17, 70);
    int listedOnce = 0;
    for (int k = 0; k < 2000; ++k) {
        t->ConsiderSales();
        const uint32_t a = g_transferList.CountOfClub(1);
        ASSERT_LE(a, 2u);
        listedOnce += a > 0;
        for (uint32_t i = 0; i < g_transferList.count; ++i) {
            const CPlayer* p = g_transferList.GetPlayer(i);
            ASSERT_GE(p->squadNumber, 12);
            ASSERT_TRUE(p->transferListed);
        }
    }
    EXPECT_GT(listedOnce, 0);
    // With forty players on the whole list nobody more is listed.
    g_transferList.Clear();
    for (CPlayer* p = t->squad; p; p = p->next) p->transferListed = 0;
    CTeam* other = AddTeam(2, 2, 5);
    for (int i = 0; i < 40; ++i) AddPlayer(other, static_cast<uint16_t>(300 + i), 1, 1, 70)->SetTransferListed(1);
    for (int k = 0; k < 500; ++k) t->ConsiderSales();
    EXPECT_EQ(g_transferList.CountOfClub(1), 0u);
    EXPECT_EQ(g_transferList.count, 40u);
}

// Every later draw of the game depends on how many each step makes, so the
// counts are pinned: squad draw, the contract's seasons draw, the offer's
// terms, and the sales step's draws (one even with nobody listed).
struct DrawCase {
    const char* what;
    int draws;
    void (*run)(ComputerMarket&);
};
const DrawCase kDrawCases[] = {
    // Squad draw; the free agent's contract (1); club fee and wage (2 + 2).
    {"free agent", 6, [](ComputerMarket& f) {
         f.FreeAgent(900, 12, 70);
         f.Buyer(1)->TryBuyPlayer();
     }},
    // Squad draw; amount (2), contract (1), club fee (2), wage (2), and the
    // seasons twice (2 + 2): no first draw reaches 5.
    {"listed player", 12, [](ComputerMarket& f) {
         CTeam* seller = ComputerMarket::AddTeam(2, 3, 8);
         for (int i = 0; i < 18; ++i) ComputerMarket::AddPlayer(seller, static_cast<uint16_t>(200 + i), 2, 6, 70);
         CPlayer* listed = ComputerMarket::AddPlayer(seller, 250, 3, 12, 70);
         listed->contract.seasons = 0;
         listed->SetTransferListed(1);
         f.Buyer(1)->TryBuyPlayer();
         EXPECT_EQ(listed->offers.count, 1);
     }},
    {"window shut", 0, [](ComputerMarket& f) {
         g_currentDate = CDate(1, 4, 1998);
         f.Buyer(1)->TryBuyPlayer();
     }},
    // Nobody listed and no room to list: the take-off draw is still made.
    {"sales, sixteen players", 1, [](ComputerMarket&) {
         CTeam* t = ComputerMarket::AddTeam(1, 2, 5);
         for (int i = 0; i < 16; ++i) ComputerMarket::AddPlayer(t, static_cast<uint16_t>(100 + i), 1, 1, 70);
         t->ConsiderSales();
     }},
    // The listing draw, then a squad number or the take-off draw.
    {"sales, thirty players", 2, [](ComputerMarket&) {
         CTeam* t = ComputerMarket::AddTeam(1, 2, 5);
         for (int i = 0; i < 30; ++i) ComputerMarket::AddPlayer(t, static_cast<uint16_t>(100 + i), 1, 1, 70);
         t->ConsiderSales();
     }},
    {"sales at the Trainer level", 0, [](ComputerMarket&) {
         g_trainerLevel = 1;
         CTeam* t = ComputerMarket::AddTeam(1, 2, 5);
         for (int i = 0; i < 16; ++i) ComputerMarket::AddPlayer(t, static_cast<uint16_t>(100 + i), 1, 1, 70);
         t->ConsiderSales();
     }},
};

class MarketDraws : public ComputerMarket, public testing::WithParamInterface<std::tuple<size_t, uint32_t>> {};

TEST_P(MarketDraws, EachStepMakesItsDraws) {
    const DrawCase& c = kDrawCases[std::get<0>(GetParam())];
    SCOPED_TRACE(c.what);
    plat::SRand(std::get<1>(GetParam()));
    const uint32_t before = plat::RandState();
    c.run(*this);
    EXPECT_EQ(DrawsSince(before), c.draws);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MarketDraws,
                         testing::Combine(testing::Range(size_t(0), std::size(kDrawCases)),
                                          testing::Values(1u, 77u, 4242u)),
                         [](const auto& info) {
                             return CaseName(kDrawCases[std::get<0>(info.param)].what) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
