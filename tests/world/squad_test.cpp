/*
 * Builds small clubs in a miniature world and checks what signing, selling, sacking, loaning and
 * promoting players does to squad lists, numbers, cash, contracts, morale and news. Most tests
 * fill a club through Club, change it through CTeam, then read the result back from the team, the
 * player and globals such as g_transferList and g_newsThisWeek. A permanent move between clubs
 * takes two steps: RemovePlayer unlinks the player from his old team, then AddPlayer or SignPlayer
 * links him to the new one. SignPlayer works from the agreed contract, so the tests attach that
 * with SetNextContract first. LoanOut and SackPlayer do both halves themselves.
 */
#include "players_fixture.h"

namespace {

using pt::MiniWorld;

class Squad : public MiniWorld {
protected:
    // A computer club of twelve: keeper, four defenders, four midfielders, three forwards.
    CTeam* Club(uint32_t id, bool human = false, int level = 70) {
        CTeam* t = AddTeam(id, 1, 5, human);
        // Both tables are indexed by squad number minus one and must stay in step. Index 8 is
        // number 9, a forward (group 3) in role 8, while index 9 is number 10, a midfielder (group
        // 2) in role 12. The newcomer test depends on number 9 holding role 8.
        const int groups[12] = {0, 1, 1, 1, 1, 2, 2, 2, 3, 2, 3, 3};
        const int roles[12] = {0, 1, 2, 3, 4, 6, 9, 10, 8, 12, 15, 16};
        // Ids follow the squad numbers from id * 100 + 1, so number 3 of club 2 is player 203.
        // Tests use ids and numbers interchangeably on that basis, so changing this formula breaks
        // their literals.
        for (int i = 0; i < 12; ++i)
            AddPlayer(t, static_cast<uint16_t>(id * 100 + i + 1), groups[i], roles[i], level);
        return t;
    }
    // Picks one figure of the club's manager: 0 for the directors, 1 for the supporters, anything
    // else for the rating. The manager is dereferenced at once, so ask only for clubs made with
    // human set.
    static int Manager(const CTeam* t, int which) {
        const CManager& m = *g_managers.Get(t->humanManager);
        return which == 0 ? m.directorsConfidence : which == 1 ? m.supportersConfidence : m.managerRating;
    }
};

TEST_F(Squad, NewcomerTakesTheNumberOfAWeakerPlayer) {
    struct Case {
        bool human;
        int newcomerNumber, newcomerLevel;
        int expectNumber, oldNumber;
    } cases[] = {
        {false, 9, 80, 9, 13},    // by chosen number
        {false, 30, 80, 9, 13},   // by the best of his role
        {false, 9, 74, 13, 9},    // the old number 9 is better
        {true, 9, 80, 13, 9},     // a human club keeps its order
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        CTeam* t = Club(id++, c.human);
        CPlayer* old9 = t->FindPlayerBySquadNumber(9);
        ASSERT_NE(old9, nullptr);
        // Raising the holder from the club's 70 to 75 puts him between the newcomer levels: 80
        // beats him and takes his number, while 74 does not and gets 13, the next number after
        // twelve players.
        old9->speed = old9->stamina = old9->aggression = old9->quality = 75;
        // Group 3 and role 8 match the old number 9. The second case needs this: nobody in the
        // club holds 30, so the number has to come from the player in the same role.
        CPlayer* n = MakePlayer(t->teamId, 9000, 3, 8, c.newcomerLevel);
        n->squadNumber = n->chosenSquadNumber = static_cast<uint8_t>(c.newcomerNumber);
        t->AddPlayer(n);
        EXPECT_EQ(t->squadCount, 13u);
        EXPECT_EQ(t->squad, n);
        EXPECT_EQ(n->squadNumber, c.expectNumber) << c.newcomerNumber << " " << c.human;
        EXPECT_EQ(n->chosenSquadNumber, c.expectNumber);
        EXPECT_EQ(old9->squadNumber, c.oldNumber);
        EXPECT_EQ(g_playerIndex.GetPlayer(9000), n);
        // Unlink before deleting, or the squad list would keep a pointer to freed memory.
        t->RemovePlayer(9000);
        delete n;
    }
    // The pools leave the numbers alone.
    CTeam* pool = AddTeam(kTeamFreeAgents, 0xFFFF);
    CPlayer* n = MakePlayer(1, 9001, 3, 8, 60);
    n->squadNumber = 44;
    n->currentRole = 3;
    pool->AddPlayer(n);
    EXPECT_EQ(n->squadNumber, 44);
    EXPECT_EQ(n->currentRole, 3);
    EXPECT_EQ(n->club, kTeamFreeAgents);
}

// The squad's order kept as an array follows every change of the list: a
// signing, a sale, a loan and its return, the club read back and freed.
TEST_F(Squad, SquadInOrderFollowsTheList) {
    // The linked list is the reference. The vectors are compared element by element, so a kept
    // array with the right players in the wrong order fails too.
    auto listed = [](const CTeam* t) {
        std::vector<const CPlayer*> v;
        for (const CPlayer* p = t->squad; p; p = p->next) v.push_back(p);
        return v;
    };
    auto kept = [](const CTeam* t) {
        const std::vector<CPlayer*>& a = t->SquadInOrder();
        return std::vector<const CPlayer*>(a.begin(), a.end());
    };
    CTeam* t = Club(1);
    CTeam* other = Club(2);
    // Asking for the array before the first change lets a stale copy show itself: one filled on
    // first use and not refreshed by AddPlayer would fail the next comparison.
    EXPECT_EQ(kept(t), listed(t));
    CPlayer* n = MakePlayer(1, 9000, 3, 8, 60);
    t->AddPlayer(n);
    EXPECT_EQ(kept(t).front(), n);
    EXPECT_EQ(kept(t), listed(t));
    CPlayer* nine = t->FindPlayerBySquadNumber(9);
    ASSERT_NE(nine, nullptr);
    // RemovePlayer hands the player back alive, so the same object can be linked into the other
    // club. A sale changes two lists, hence the check on both arrays.
    t->RemovePlayer(nine->id);
    other->AddPlayer(nine);
    EXPECT_EQ(kept(t), listed(t));
    EXPECT_EQ(kept(other), listed(other));
    EXPECT_EQ(t->FindPlayerBySquadNumber(nine->squadNumber) == nine, false);
    t->LoanOut(103, 2);
    EXPECT_EQ(kept(t), listed(t));
    t->ReturnFromLoan(103);
    EXPECT_EQ(kept(t), listed(t));
    EXPECT_EQ(kept(other), listed(other));

    // A club read back, then freed, with its order asked before each.
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(t->SaveToGame(w), 1);
    const std::vector<uint8_t> bytes = w.TakeBuffer();
    // The order of the empty team is asked for before loading, so LoadFromGame has to replace an
    // answer already given, not merely supply a first one.
    CTeam back(1);
    EXPECT_TRUE(kept(&back).empty());
    CDataReader r;
    r.OpenMemory(bytes.data(), bytes.size());
    ASSERT_EQ(back.LoadFromGame(0, r), 1);
    EXPECT_EQ(kept(&back).size(), back.squadCount);
    EXPECT_EQ(kept(&back), listed(&back));
    back.Free();
    EXPECT_TRUE(kept(&back).empty());
}

TEST_F(Squad, RemovingClosesTheSquadOrder) {
    CTeam* t = Club(1);
    // An id the club does not have gives null and leaves the count alone.
    EXPECT_EQ(t->RemovePlayer(4242), nullptr);
    EXPECT_EQ(t->squadCount, 12u);
    CPlayer* p = t->RemovePlayer(105);  // squad number 5
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(t->squadCount, 11u);
    // Slot 0 stays idle. The bound check in the loop must come before the write, because a
    // leftover number 12 would land past the array. With number 5 gone, the old 6 to 12 must have
    // become 5 to 11.
    bool seen[12] = {};
    for (CPlayer* q = t->squad; q; q = q->next) {
        ASSERT_LE(q->squadNumber, 11);
        seen[q->squadNumber] = true;
    }
    for (int k = 1; k <= 11; ++k) EXPECT_TRUE(seen[k]) << k;
    EXPECT_EQ(t->FindPlayerByChosenNumber(12)->squadNumber, 11);  // chosen numbers stay
    delete p;
}

TEST_F(Squad, YouthTeamAndPromotion) {
    CTeam* t = Club(1, true);
    CPlayer* a = MakePlayer(1, 500, 3, 8, 55, 17);
    CPlayer* b = MakePlayer(1, 501, 0, 0, 50, 17);
    // Youths are linked in at the front, so b, added second, has index 0 and a has index 1. An
    // index past the end gives null.
    t->AddYouthPlayer(a);
    t->AddYouthPlayer(b);
    EXPECT_EQ(t->youthCount, 2u);
    EXPECT_EQ(t->GetYouthPlayer(0), b);
    EXPECT_EQ(t->GetYouthPlayer(1), a);
    EXPECT_EQ(t->GetYouthPlayer(2), nullptr);
    EXPECT_EQ(a->squadNumber, 99);
    EXPECT_EQ(t->RemoveYouthPlayer(77), nullptr);
    // Set to a non-zero value so that the reset made by the promotion can be seen.
    a->training = 32;
    t->PromoteYouthPlayer(500);
    EXPECT_EQ(t->youthCount, 1u);
    EXPECT_EQ(t->squadCount, 13u);
    EXPECT_EQ(a->training, 0);
    EXPECT_EQ(a->shirtNumber, 9);  // the first free number from 9 for a forward
    EXPECT_EQ(Manager(t, 0), 505);
    EXPECT_EQ(Manager(t, 1), 505);
    EXPECT_EQ(Manager(t, 2), 501);
}

TEST_F(Squad, ShirtNumbersStartByPosition) {
    CTeam* t = Club(1);
    int shirt = 1;
    for (CPlayer* q = t->squad; q; q = q->next) q->shirtNumber = static_cast<uint8_t>(shirt++);  // 1..12 used
    struct Case {
        int group, shirt;
    } cases[] = {{0, 13}, {1, 13}, {3, 13}};
    for (const Case& c : cases) {
        // This player never joins the squad, so the shirt he is given does not count as taken and
        // 13 is free again for the next case.
        CPlayer* p = MakePlayer(1, 700, c.group, 0, 50);
        p->training = 4;
        p->injury.untreatedWeeksLeft = 10;
        p->injury.weeksLeft = 5;
        t->AssignShirtNumber(p);
        EXPECT_EQ(p->shirtNumber, c.shirt);
        EXPECT_EQ(p->training, 0);
        EXPECT_EQ(p->injury.weeksLeft, 10);  // the treatment is undone
        delete p;
    }
    t->FindPlayerBySquadNumber(2)->shirtNumber = 40;  // frees number 2
    CPlayer* d = MakePlayer(1, 701, 1, 1, 50);
    t->AssignShirtNumber(d);
    EXPECT_EQ(d->shirtNumber, 2);
    // Number 2 is still free because d is not in the squad. The keeper finds 1 taken and gets 2,
    // whereas the forward's search begins at 9, passes 9 to 12 and ends at 13.
    CPlayer* k = MakePlayer(1, 702, 0, 0, 50);
    t->AssignShirtNumber(k);
    EXPECT_EQ(k->shirtNumber, 2);
    CPlayer* f = MakePlayer(1, 703, 3, 8, 50);
    t->AssignShirtNumber(f);
    EXPECT_EQ(f->shirtNumber, 13);
    delete d;
    delete k;
    delete f;
}

TEST_F(Squad, ReleaseCostsTheRestOfTheContract) {
    AddTeam(kTeamFreeAgents, 0xFFFF);
    AddTeam(kTeamYouth, 0xFFFF);
    // The factor is the rest of this season plus a reduced share of the further ones. With 3
    // seasons left in week 26 that is 26/52 plus two seasons at 70.9%, or 1.918 yearly wages. One
    // further season counts at 80.9%, and 20 seasons left are charged as nine further ones at
    // 0.9%. Zero seasons left still costs the remaining weeks.
    struct Case {
        int seasonsLeft, week;
        double factor;
    } cases[] = {{3, 26, 2 * 70.9 / 100 + 26.0 / 52}, {1, 26, 0.5}, {1, 0, 1.0}, {0, 39, 13.0 / 52},
                 {2, 13, 80.9 / 100 + 39.0 / 52},      {20, 0, 9 * 0.9 / 100 + 1.0}};
    uint32_t id = 1;
    for (const Case& c : cases) {
        CTeam* t = Club(id++, true);
        CPlayer* p = t->FindPlayerBySquadNumber(7);
        p->contract.seasonsLeft = static_cast<uint8_t>(c.seasonsLeft);
        // At 52 million a year each week is worth one million, so 13 weeks left cost 13 million.
        // The check allows a relative error of 1e-5 because cash is a float.
        p->contract.yearlyWage = 52e6f;
        p->SetTransferListed(1);
        g_weekOfSeason = c.week;
        const float before = t->cash;
        ASSERT_EQ(t->SackPlayer(p->id), p);
        EXPECT_NEAR(before - t->cash, 52e6 * c.factor, 52e6 * 1e-5) << c.seasonsLeft << " " << c.week;
        EXPECT_EQ(p->club, kTeamFreeAgents);
        EXPECT_EQ(p->contract.club, kTeamFreeAgents);
        EXPECT_EQ(p->contract.seasons, 255);
        EXPECT_EQ(p->contract.clubFee, 0.0f);
        EXPECT_FALSE(g_transferList.Contains(p->id));
        EXPECT_EQ(t->squadCount, 11u);
        EXPECT_EQ(Manager(t, 0), 505);
        EXPECT_EQ(Manager(t, 1), 495);
        EXPECT_EQ(Manager(t, 2), 499);
    }
    // A youth player goes to the youth pool with a pool contract.
    CTeam* t = Club(50);
    CPlayer* y = MakePlayer(50, 800, 2, 9, 55, 17);
    t->AddYouthPlayer(y);
    // SackPlayer searches the youth team as well as the squad; an id found in neither gives null.
    ASSERT_EQ(t->SackPlayer(800), y);
    EXPECT_EQ(y->club, kTeamYouth);
    EXPECT_EQ(y->contract.club, kTeamYouth);
    EXPECT_EQ(y->contract.seasonsLeft, 255);
    EXPECT_EQ(t->youthCount, 0u);
    EXPECT_EQ(t->SackPlayer(4242), nullptr);
}

TEST_F(Squad, TransferMovesTheFeeBetweenClubs) {
    CTeam* seller = Club(1);
    CTeam* buyer = Club(2);
    CPlayer* p = seller->FindPlayerBySquadNumber(10);
    // Two different fees tell the contracts apart: the 3e8 of the running contract is what changes
    // hands, not the 4e8 written in the agreed one.
    p->contract.clubFee = 3e8f;
    CContract* agreed = new CContract;
    agreed->club = 2;
    agreed->clubFee = 4e8f;
    agreed->yearlyWage = 2e7f;
    agreed->seasons = 4;
    p->SetNextContract(agreed);
    const float total = seller->cash + buyer->cash;
    const float sellerBefore = seller->cash;
    ASSERT_EQ(seller->RemovePlayer(p->id), p);
    CNewsItem* news = buyer->SignPlayer(p);
    EXPECT_FLOAT_EQ(seller->cash, sellerBefore + 3e8f);
    // The fee is only moved, so the two balances must add up to the same total as before.
    EXPECT_FLOAT_EQ(seller->cash + buyer->cash, total);
    EXPECT_EQ(p->club, 2);
    EXPECT_EQ(p->contract.club, 2);
    EXPECT_EQ(p->contract.seasonsLeft, 4);
    EXPECT_EQ(p->nextContract, nullptr);
    EXPECT_EQ(buyer->squadCount, 13u);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->kind, 3);
    EXPECT_EQ(news->club, 2u);
    EXPECT_EQ(news->secondClub, 1u);
    EXPECT_EQ(news->player, p->id);
    EXPECT_FLOAT_EQ(news->fee, 3e8f);
    EXPECT_EQ(news->firstValue, 4);
    EXPECT_EQ(news->competition, 1);
}

TEST_F(Squad, FreeAgentsYouthAndOutsideSignings) {
    CTeam* freeAgents = AddTeam(kTeamFreeAgents, 0xFFFF);
    CTeam* youthPool = AddTeam(kTeamYouth, 0xFFFF);
    CTeam* outside = AddTeam(kTeamOutside, 0xFFFF);
    CTeam* human = Club(1, true);
    CPlayer* agent = AddPlayer(freeAgents, 600, 3, 8, 60);
    agent->contract.club = kTeamFreeAgents;
    // A large fee is left in the old contract to show that a signing from the free agents ignores
    // it. Only the 5e7 for the house and car leaves the account, and the news reports a fee of 0.
    agent->contract.clubFee = 9e8f;
    CContract* c = new CContract;
    c->club = 1;
    c->seasons = 2;
    c->houseAndCar = 1;
    agent->SetNextContract(c);
    freeAgents->RemovePlayer(600);
    const float before = human->cash;
    human->SignPlayer(agent);
    EXPECT_FLOAT_EQ(human->cash, before - 5e7f);  // no fee; the house and car
    EXPECT_EQ(Manager(human, 0), 498);
    EXPECT_EQ(Manager(human, 1), 505);
    EXPECT_EQ(Manager(human, 2), 501);
    EXPECT_FLOAT_EQ(g_newsThisWeek->items[g_newsThisWeek->count - 1].fee, 0.0f);

    CPlayer* kid = MakePlayer(kTeamYouth, 601, 2, 9, 50, 16);
    youthPool->AddYouthPlayer(kid);
    kid->contract.club = kTeamYouth;
    CContract* k = new CContract;
    k->club = 1;
    k->seasons = 3;
    kid->SetNextContract(k);
    // Leaving the youth pool goes through RemoveYouthPlayer, not RemovePlayer, and SignPlayer then
    // puts him in the club's youth team instead of its squad.
    youthPool->RemoveYouthPlayer(601);
    human->SignPlayer(kid);
    EXPECT_EQ(human->youthCount, 1u);
    EXPECT_EQ(human->GetYouthPlayer(0), kid);

    // Counted beforehand because a move to the outside team must return null and add no news item.
    const uint32_t items = g_newsThisWeek->count;
    CPlayer* q = human->FindPlayerBySquadNumber(3);
    CContract* o = new CContract;
    o->club = kTeamOutside;
    o->seasons = 1;
    q->SetNextContract(o);
    human->RemovePlayer(q->id);
    EXPECT_EQ(outside->SignPlayer(q), nullptr);
    EXPECT_EQ(g_newsThisWeek->count, items);
    EXPECT_EQ(q->club, kTeamOutside);
}

TEST_F(Squad, LoansOutAndBack) {
    CTeam* owner = Club(1);
    CTeam* borrower = Club(2, true);
    CPlayer* p = owner->FindPlayerBySquadNumber(6);
    p->loanRequestClub = 2;
    p->loanRequestLength = 8;
    p->SetTransferListed(1);
    owner->LoanOut(p->id, 2);
    // A loan changes club but not contract.club, and that difference is what marks the owner. The
    // requested length of 8 becomes the weeks left, and the request is cleared.
    EXPECT_EQ(p->club, 2);
    EXPECT_EQ(p->contract.club, 1);
    EXPECT_EQ(p->loanWeeksLeft, 8);
    EXPECT_EQ(p->loanRequestClub, 0);
    EXPECT_FALSE(g_transferList.Contains(p->id));
    EXPECT_EQ(owner->squadCount, 11u);
    EXPECT_EQ(borrower->squadCount, 13u);
    EXPECT_STREQ(LastMessage(borrower), "P106 is joining your squad on loan");
    // Owned players are the 11 still present plus the one lent out, who comes last, at index 11.
    // The borrower has 13 in the squad but owns 12.
    EXPECT_EQ(owner->CountOwnedPlayers(), 12u);
    EXPECT_EQ(owner->GetNthOwnedPlayer(11), p);
    EXPECT_EQ(owner->GetNthOwnedPlayer(12), nullptr);
    EXPECT_EQ(borrower->CountOwnedPlayers(), 12u);
    EXPECT_EQ(owner->CountOwnedPlayersInPosition(2), 4u);
    EXPECT_EQ(owner->GetNthOwnedPlayerInPosition(2, 3), p);
    owner->ReturnAllLoans();
    EXPECT_EQ(p->club, 1);
    EXPECT_EQ(owner->squadCount, 12u);
    EXPECT_EQ(borrower->squadCount, 12u);
    EXPECT_EQ(owner->loanedOut.count, 0);
}

TEST_F(Squad, SquadReactsToANewSigning) {
    // This club starts empty, so its squad is exactly the table below and squad[i] belongs to
    // cases[i].
    CTeam* t = AddTeam(1);
    CTeam* other = AddTeam(2);
    CPlayer* n = MakePlayer(1, 900, 2, 9, 70);
    n->contract.yearlyWage = 2e8f;
    // The newcomer is level 70, role 9, group 2, on 2e8. Level, role, group, wage and loan status
    // all weigh in. At level 60 in role 6 and group 2, a wage of 1e8 costs 20 and one of 3e8 costs
    // nothing. The last three rows share neither his role nor his group and stay unmoved at any of
    // their levels.
    struct Case {
        int level, role, group;
        float wage;
        bool onLoan;
        int change;
    } cases[] = {
        {70, 9, 2, 1e8f, false, -60}, {71, 9, 2, 3e8f, false, -40}, {72, 9, 2, 1e8f, true, -50},
        {68, 6, 2, 1e8f, false, -50}, {69, 6, 2, 3e8f, false, -30}, {70, 6, 2, 3e8f, true, -40},
        {73, 9, 2, 1e8f, false, -35}, {80, 6, 2, 1e8f, true, -35},  {75, 9, 1, 1e8f, false, -50},
        {67, 9, 3, 1e8f, false, -60}, {60, 9, 3, 3e8f, false, -30}, {60, 9, 3, 3e8f, true, -35},
        {60, 6, 2, 1e8f, false, -20}, {60, 6, 2, 3e8f, false, 0},   {60, 6, 2, 3e8f, true, -20},
        {60, 6, 1, 1e8f, false, 0},   {75, 6, 1, 1e8f, false, 0},   {70, 6, 1, 1e8f, false, 0},
    };
    std::vector<CPlayer*> squad;
    uint16_t id = 10;
    for (const Case& c : cases) {
        CPlayer* p = AddPlayer(t, id++, c.group, c.role, c.level);
        p->contract.yearlyWage = c.wage;
        if (c.onLoan) p->contract.club = static_cast<uint16_t>(other->teamId);
        p->morale = 99;
        squad.push_back(p);
    }
    t->UpdateMoraleOnSigning(n);
    for (size_t i = 0; i < squad.size(); ++i) {
        // The expected morale comes from the same ChangeMorale call on a fresh player, so this
        // test fixes the size of the change and not the morale arithmetic.
        CPlayer probe(1);
        probe.morale = 99;
        probe.ChangeMorale(cases[i].change);
        EXPECT_EQ(squad[i]->morale, probe.morale) << i;
    }
    delete n;
}

TEST_F(Squad, BidListHoldsFivePlayers) {
    CTeam* buyer = Club(1);
    CTeam* seller = Club(2);
    // Seven bids are made but the buyer lists only the first five. Each player still records the
    // offer, including those left off the list.
    for (uint32_t i = 1; i <= 7; ++i) buyer->AddOfferForPlayer(seller->FindPlayerBySquadNumber(i), Offer(1, 1e6f * i));
    EXPECT_EQ(buyer->bidCount, 5u);
    for (uint32_t i = 1; i <= 7; ++i) EXPECT_EQ(seller->FindPlayerBySquadNumber(i)->offers.count, 1);
    // A second bid by the same club replaces its first, 2e6 becoming 5e6, and adds no entry on
    // either side.
    buyer->AddOfferForPlayer(seller->FindPlayerBySquadNumber(2), Offer(1, 5e6f));
    EXPECT_EQ(buyer->bidCount, 5u);
    EXPECT_EQ(seller->FindPlayerBySquadNumber(2)->offers.count, 1);
    EXPECT_FLOAT_EQ(seller->FindPlayerBySquadNumber(2)->offers[0].amount, 5e6f);
    // Withdrawing the offers also clears the buyer's entry and closes the gap: 203 moves up behind
    // 201.
    seller->FindPlayerBySquadNumber(2)->ClearOffers();
    EXPECT_EQ(buyer->bidCount, 4u);
    EXPECT_EQ(buyer->bids[0], 201u);
    EXPECT_EQ(buyer->bids[1], 203u);
    buyer->RemoveFromBidList(4242);
    EXPECT_EQ(buyer->bidCount, 4u);
}

TEST_F(Squad, NewsListDropsTheOldest) {
    g_currentDate = CDate(4, 10, 1997);
    // With room for 128 items, 130 writes push out players 0 and 1, leaving 2 at the front and 129
    // at the end.
    for (uint32_t i = 0; i < 130; ++i) WriteNews(1, 3, 10, 20, i, 1.0f, 2, 0);
    EXPECT_EQ(g_newsThisWeek->count, 128u);
    EXPECT_EQ(g_newsThisWeek->items[0].player, 2u);
    EXPECT_EQ(g_newsThisWeek->items[127].player, 129u);
    EXPECT_EQ(g_newsThisWeek->items[127].date.day, 4);
    // Cleared items hold -1, not 0, in kind and competition.
    g_newsThisWeek->Clear();
    EXPECT_EQ(g_newsThisWeek->items[5].kind, -1);
    EXPECT_EQ(g_newsThisWeek->items[5].competition, -1);
}

}  // namespace
