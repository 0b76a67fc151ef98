/*
 * Checks what a club's people cost and how well they work: staff effects and wages, dismissals,
 * player contracts, transfer offers, loan requests and injuries. Staff tests fill a record in a
 * set order, category first and then Set, because Set draws the wage from both category and level.
 * The dismissal tests hand such records to a team and then look at its players, cash and weekly
 * books. Results that involve chance are drawn many times, and are checked for staying within
 * their limits or for reaching all values of a range. The club tests share global game state,
 * above all the week of the season, which their fixture resets before and after.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/game_state.h"
#include "frame/datafile.h"
#include "platform/rand.h"
#include "world/contract.h"
#include "world/finance.h"
#include "world/player.h"
#include "world/staff.h"
#include "world/team.h"

namespace {

// Builds a heap record for SetStaff; the tests pass the pointer on and do not delete it. Set draws
// a random wage, so the fixed wage has to be written after it, or the compensation sums further
// down would vary.
CStaff* Member(uint8_t category, uint8_t level, uint16_t wage = 10) {
    auto* s = new CStaff;
    s->category = category;
    s->Set("A. Tester", level);
    s->wage = wage;
    return s;
}

// Categories 0, 5 and 6 share one row, while the others have scales of their own. Category 12
// leaps from 115 to 65535 in its top band, and 8, 9 and 11 give 65535 at any level tested.
// Category 13 gives 0.
TEST(Staff, EffectByCategoryAndLevel) {
    // level bands 0..2, 3..4, 5..6, 7..8, 9..10
    const std::map<int, std::array<int, 5>> table = {
        {0, {1, 2, 3, 4, 5}},       {5, {1, 2, 3, 4, 5}},       {6, {1, 2, 3, 4, 5}},
        {7, {2, 6, 10, 14, 18}},    {10, {1, 2, 2, 3, 4}},      {12, {70, 90, 100, 115, 65535}},
        {8, {65535, 65535, 65535, 65535, 65535}}, {9, {65535, 65535, 65535, 65535, 65535}},
        {11, {65535, 65535, 65535, 65535, 65535}}, {13, {0, 0, 0, 0, 0}},
    };
    // First and last level of each band, so a band edge moved by one level shows up. Level 9, for
    // instance, must give category 7 an effect of 18, not the 14 of level 8.
    const int levelOfBand[5][2] = {{0, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    for (const auto& [category, effects] : table)
        for (int band = 0; band < 5; ++band)
            for (int level : levelOfBand[band]) {
                CStaff s;
                s.category = static_cast<uint8_t>(category);
                s.level = static_cast<uint8_t>(level);
                EXPECT_EQ(s.GetEffect(), effects[band]) << "category " << category << " level " << level;
            }
}

// Tests both sides of the draw: no wage falls outside its range, and no wage inside it is missing.
TEST(Staff, WagesStayWithinTheirDrawsForEveryCategoryAndLevel) {
    struct Range { int lo, hi; };
    // level -> {coach/physio, psychologist, assistant, scout, youth, groundsman}
    const Range t[11][6] = {
        {{1, 2}, {1, 2}, {1, 2}, {3, 3}, {1, 2}, {1, 1}},     {{1, 2}, {1, 2}, {1, 2}, {3, 3}, {1, 2}, {1, 1}},
        {{3, 4}, {3, 3}, {3, 3}, {4, 4}, {3, 5}, {1, 1}},     {{5, 6}, {4, 5}, {4, 5}, {5, 7}, {6, 7}, {2, 2}},
        {{7, 9}, {6, 6}, {6, 7}, {8, 12}, {8, 10}, {2, 2}},   {{10, 14}, {7, 8}, {8, 9}, {13, 16}, {11, 15}, {2, 2}},
        {{15, 20}, {10, 10}, {10, 12}, {17, 20}, {16, 20}, {2, 2}},
        {{21, 25}, {10, 11}, {13, 14}, {21, 30}, {21, 25}, {3, 3}},
        {{26, 30}, {12, 13}, {15, 16}, {31, 40}, {26, 30}, {3, 3}},
        {{31, 42}, {14, 15}, {17, 19}, {41, 50}, {31, 35}, {4, 4}},
        {{43, 55}, {16, 18}, {20, 22}, {51, 60}, {36, 40}, {4, 4}},
    };
    // Turns a category into a column of the table. Categories 0 to 6 use the first column, and 10
    // and 11 share the youth column.
    const int groupOf[13] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 5};
    plat::SRand(7);
    for (int c = 0; c < 13; ++c)
        for (int level = 0; level <= 10; ++level) {
            const Range r = t[level][groupOf[c]];
            std::set<int> seen;
            // The widest range, 43 to 55, has 13 wages, so 200 draws make a missing one very
            // unlikely, and the fixed seed keeps the outcome repeatable.
            for (int i = 0; i < 200; ++i) {
                CStaff s;
                s.category = static_cast<uint8_t>(c);
                s.Set("X. Y", static_cast<uint32_t>(level));
                ASSERT_GE(s.wage, r.lo) << c << "/" << level;
                ASSERT_LE(s.wage, r.hi) << c << "/" << level;
                seen.insert(s.wage);
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(r.hi - r.lo + 1)) << "every wage of the draw occurs";
        }
    // Category 13 lies past the last real one, 12, and must give a wage of 0 rather than read
    // beyond the wage data.
    CStaff none;
    none.category = 13;
    EXPECT_EQ(none.ComputeWage(), 0);
}

// Changing the buffer after Set shows that the record keeps its own copy of the name. The wage
// follows the capped level: 14 becomes 10, where a scout draws 51 to 60.
TEST(Staff, SetCopiesTheNameAndCapsTheLevel) {
    char name[] = "P. Original";
    CStaff s;
    s.category = kStaffScout;
    s.Set(name, 14);
    name[0] = 'Q';
    EXPECT_EQ(s.name, "P. Original");
    EXPECT_EQ(s.level, 10);
    EXPECT_GE(s.wage, 51);
}

// A wage unit is worth 200,000 a year, and the division by 52 drops the fraction. For 65535 the
// yearly sum is 13,107,000,000, beyond 32 bits, so the product needs a wider type before it is
// divided.
TEST(Staff, WeeklyWagesAndTheirCost) {
    EXPECT_EQ(StaffWeeklyWage(52), 200000u);
    EXPECT_EQ(StaffWeeklyWage(1), 3846u);  // 200,000 / 52
    EXPECT_EQ(StaffWeeklyWage(0), 0u);
    EXPECT_EQ(StaffWeeklyWage(65535), 252057692u);  // no 32-bit overflow
}

TEST(Staff, SavedFormRoundTripsAndShortDataFails) {
    CStaff s;
    s.category = kStaffGroundsman;
    s.Set("G. Greenacre", 9);
    // No draw gives 1234, so the value can only come back if loading restores the stored wage
    // instead of drawing a new one.
    s.wage = 1234;
    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(s.SaveToGame(w), 1);
    const auto bytes = w.Buffer();
    // The 12 is the length of "G. Greenacre" without a terminator, so the size of a record changes
    // with its name. The total here is 18 bytes.
    EXPECT_EQ(bytes.size(), 1u + 2 + 12 + 1 + 2);

    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    CStaff back;
    ASSERT_EQ(back.LoadFromGame(r), 1);
    EXPECT_EQ(back.category, kStaffGroundsman);
    EXPECT_EQ(back.name, "G. Greenacre");
    EXPECT_EQ(back.level, 9);
    EXPECT_EQ(back.wage, 1234);
    EXPECT_EQ(r.Remaining(), 0u);

    // Tries all lengths from 0 to 17 bytes. A failed load must also put the reader back where it
    // began, not leave it in the middle of a record.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CDataReader shortReader;
        ASSERT_TRUE(shortReader.OpenMemory(bytes.data(), cut));
        CStaff partial;
        EXPECT_EQ(partial.LoadFromGame(shortReader), 0) << cut;
        EXPECT_EQ(shortReader.Position(), 0u);
    }
}

// ---------------------------------------------------------------------------

struct ClubFixture : ::testing::Test {
    CTeam team{7};
    CFinanceWeek books[52];

    // Dismissal pay is booked under the global week, so a test has to start from a reset state;
    // the first payment below relies on week 0.
    void SetUp() override {
        ResetGameState();
        team.humanManager = 0;
    }
    // Keeps a changed week, such as the 39 set below, from reaching later tests.
    void TearDown() override { ResetGameState(); }

    // Adds a player with the given training code and returns him, so that a test can go on to
    // change him, for instance to injure him. The pointer stays linked in the squad list.
    CPlayer* AddPlayer(uint8_t training) {
        auto* p = new CPlayer(7);
        p->training = training;
        // Appended at the tail so that squad order is insertion order.
        CPlayer** tail = &team.squad;
        while (*tail) tail = &(*tail)->next;
        *tail = p;
        // The count is stored apart from the list, so adding a node by hand must raise it too.
        ++team.squadCount;
        ++team.squadEdits;  // linked in by hand
        return p;
    }
};

// GetCoachEffect takes a training code, not a slot: code 3 belongs to slot 0 and code 6 to slot 3.
// Code 4 gives 0 because slot 1 is empty. The total of 7 is 5 + 2, without the psychologist's 18
// or the youth manager's 3.
TEST_F(ClubFixture, EffectsSummedOverTheCoaches) {
    team.SetStaff(0, Member(0, 10));  // 5
    team.SetStaff(3, Member(3, 4));   // 2
    team.SetStaff(7, Member(7, 10));  // psychologist, not a coach
    team.SetStaff(10, Member(10, 7)); // youth manager 3
    EXPECT_EQ(team.GetCoachesEffect(), 7);
    EXPECT_EQ(team.GetCoachEffect(3), 5);
    EXPECT_EQ(team.GetCoachEffect(6), 2);
    EXPECT_EQ(team.GetCoachEffect(4), 0);
    EXPECT_EQ(team.GetCoachEffect(2), 0);
    EXPECT_EQ(team.GetCoachEffect(9), 0);
    EXPECT_EQ(team.GetYouthManagerEffect(), 3);
}

// The number who stop is limited by the effect of the coach who leaves. His effect is 5, so five
// of his eight trainees stop and three go on. That uses up the limit, and the player on code 4
// keeps training although no coach remains.
TEST_F(ClubFixture, DismissingACoachStopsHisTrainees) {
    team.SetStaff(0, Member(0, 10));  // effect 5, trains code 3
    for (int i = 0; i < 8; ++i) AddPlayer(3);
    AddPlayer(4);
    EXPECT_EQ(team.CountPlayersInTraining(), 9u);
    team.DismissStaff(0);
    EXPECT_EQ(team.CountPlayersTraining(3), 3u);
    EXPECT_EQ(team.CountPlayersTraining(4), 1u);
    EXPECT_EQ(team.GetStaff(0), nullptr);
}

TEST_F(ClubFixture, DismissingACoachStopsOthersWhenTheRestCannotCope) {
    team.SetStaff(1, Member(1, 10));  // effect 5, code 4
    team.SetStaff(2, Member(2, 0));   // effect 1, code 5
    AddPlayer(4);
    AddPlayer(5);
    AddPlayer(5);
    // Code 32 counts as training but is not stopped by a coach's dismissal. He is the one player
    // left at the end, which is why all three on code 5 have to stop.
    AddPlayer(32);  // outside skill training
    AddPlayer(5);
    // n = 5, rest = 1: his one trainee stops, then others until 1 is left.
    team.DismissStaff(1);
    EXPECT_EQ(team.CountPlayersTraining(4), 0u);
    EXPECT_EQ(team.CountPlayersTraining(5), 0u);
    EXPECT_EQ(team.CountPlayersTraining(32), 1u);
}

TEST_F(ClubFixture, DismissalCompensationAndCleanUps) {
    // The payment is entered in the books by week number, so the team needs all 52 weeks before
    // anyone is dismissed.
    team.weeklyBooks = std::make_unique<CFinanceWeek[]>(52);
    team.cash = 1e9f;
    team.weeklyBooks[0].balance = 1e9f;

    team.SetStaff(kStaffPhysio, Member(kStaffPhysio, 8, 26));
    // Under treatment his 10 weeks are down to 5. Without a physio the untreated length applies
    // again and the treatment level falls to 0.
    CPlayer* hurt = AddPlayer(0);
    hurt->injury.untreatedWeeksLeft = 10;
    hurt->injury.weeksLeft = 5;
    hurt->injury.treatmentLevel = 10;
    team.DismissStaff(kStaffPhysio);
    EXPECT_EQ(hurt->injury.weeksLeft, 10);
    EXPECT_EQ(hurt->injury.treatmentLevel, 0);
    // A wage of 26 is 100,000 a week, and in week 0 all 52 weeks are still owed: 5,200,000. The
    // same sum leaves the cash, and the week's staff count goes up to 1.
    EXPECT_FLOAT_EQ(team.GetWeekStaffWages(0), 5200000.0f);
    EXPECT_EQ(team.GetWeekStaffCount(0), 1u);
    EXPECT_FLOAT_EQ(team.cash, 1e9f - 5200000.0f);

    g_weekOfSeason = 39;  // 13 weeks left of a wage of 26: 1,300,000
    team.SetStaff(kStaffScout, Member(kStaffScout, 8, 26));
    // A running search depends on the scout, so his dismissal must end it and clear the pointer.
    team.SetScoutSearch(new CTransferScoutSearch(team.teamId));
    team.DismissStaff(kStaffScout);
    EXPECT_EQ(team.scoutSearch, nullptr);
    // Week 39 holds just this second payment, since a payment belongs to the week of the
    // dismissal.
    EXPECT_FLOAT_EQ(team.GetWeekStaffWages(39), 1300000.0f);

    team.SetStaff(kStaffYouthManager, Member(kStaffYouthManager, 5));
    // Youths are kept in a list and count of their own, apart from the squad. Dismissing the youth
    // manager ends their training, code 32 included, which a coach's dismissal leaves alone.
    auto* kid = new CPlayer(7);
    kid->training = 32;
    team.youth = kid;
    team.youthCount = 1;
    EXPECT_EQ(team.CountYouthsInTraining(), 1u);
    team.DismissStaff(kStaffYouthManager);
    EXPECT_EQ(team.CountYouthsInTraining(), 0u);

    const float before = team.cash;
    team.DismissStaff(kStaffYouthManager);  // empty slot: nothing
    EXPECT_EQ(team.cash, before);
}

// ---------------------------------------------------------------------------

TEST(Contract, StatedExamples) {
    plat::SRand(3);
    for (int i = 0; i < 50; ++i) {
        CContract c;
        // The arguments are club, objective, average, age and role. Only the number of seasons is
        // random here; clauses and prices must come out the same on all 50 runs.
        c.Compute(12, 0, 96, 21, 9);
        EXPECT_EQ(c.club, 12);
        EXPECT_TRUE(c.seasons == 3 || c.seasons == 4);
        EXPECT_EQ(c.seasonsLeft, c.seasons);
        EXPECT_EQ(c.freeIfRelegated, 1u);
        EXPECT_EQ(c.houseAndCar, 1u);
        EXPECT_EQ(c.matchesToRenew, 0);
        EXPECT_FLOAT_EQ(c.scoringBonus, 2000000.0f);
        EXPECT_FLOAT_EQ(c.clubFee, 3200e6f);
        EXPECT_FLOAT_EQ(c.yearlyWage, 230e6f);
        EXPECT_EQ(c.bonusGoals, 0);
    }
    // The same player in role 4 instead of 9 gets no scoring bonus, so the bonus depends on the
    // role and not just on the average.
    CContract notForward;
    notForward.Compute(12, 0, 96, 21, 4);
    EXPECT_EQ(notForward.scoringBonus, 0.0f);

    // 31 and average 72: the renewal clause only on a one-season contract.
    bool sawOne = false, sawTwo = false;
    // The clause depends on the drawn length, so the two flags make sure that both lengths really
    // occurred. Otherwise one side of the condition could go untested.
    for (int i = 0; i < 200; ++i) {
        CContract c;
        c.Compute(1, 5, 72, 31, 2);
        ASSERT_TRUE(c.seasons == 1 || c.seasons == 2);
        EXPECT_EQ(c.matchesToRenew, c.seasons == 1 ? 20 : 0);
        EXPECT_EQ(c.freeIfRelegated, 0u);
        sawOne |= c.seasons == 1;
        sawTwo |= c.seasons == 2;
    }
    EXPECT_TRUE(sawOne && sawTwo);
}

TEST(Contract, ClausesAndBandsTable) {
    // Averages lie on both sides of the limits. The relegation clause is there at 77 but not at
    // 70, house and car at 90 but not at 84, and the role 9 bonus is 1 million at 84 and 2 million
    // at 94.
    struct Case {
        uint32_t objective, average;
        int age;
        uint32_t role;
        uint32_t freeRel, house;
        float bonus;
        float fee, wage;  // millions
    } cases[] = {
        {0, 95, 19, 9, 1, 1, 2e6f, 3200, 230},  // top young player: age band 1
        {1, 95, 19, 9, 1, 1, 2e6f, 3500, 170},  // band 0 outside objective 0
        {0, 84, 30, 9, 1, 0, 1e6f, 1300, 110},
        {3, 77, 24, 1, 1, 0, 0, 150, 25},
        {6, 70, 33, 1, 0, 0, 0, 10, 3},
        {7, 59, 17, 1, 0, 0, 0, 15, 1},
        {10, 94, 26, 9, 1, 1, 2e6f, 200, 40},
        {11, 90, 22, 1, 1, 1, 0, 600, 15},
        {12, 65, 40, 1, 0, 0, 0, 3, 1},
        {40, 65, 40, 1, 0, 0, 0, 3, 1},  // beyond the table: priced as 12
    };
    for (const auto& c : cases) {
        CContract k;
        k.Compute(5, c.objective, c.average, c.age, c.role);
        EXPECT_EQ(k.freeIfRelegated, c.freeRel) << c.objective << "/" << c.average;
        EXPECT_EQ(k.houseAndCar, c.house) << c.objective << "/" << c.average;
        EXPECT_FLOAT_EQ(k.scoringBonus, c.bonus) << c.objective << "/" << c.average;
        EXPECT_FLOAT_EQ(k.clubFee, c.fee * 1e6f) << c.objective << "/" << c.average << "/" << c.age;
        EXPECT_FLOAT_EQ(k.yearlyWage, c.wage * 1e6f) << c.objective << "/" << c.average << "/" << c.age;
    }
}

TEST(Contract, SharedRowsOfThePriceTables) {
    // An entry's index is objective * 54 plus its place in the row, so 13 objectives make 702
    // entries. Equal rows are compared at the same place i.
    for (uint32_t i = 0; i < 54; ++i) {
        // FEE: objectives 0..2, 3..4, 5..6 and 7..12 share rows.
        for (uint32_t b : {1u, 2u}) EXPECT_EQ(GetContractFeeEntry(i + 54 * b), GetContractFeeEntry(i));
        EXPECT_EQ(GetContractFeeEntry(i + 54 * 4), GetContractFeeEntry(i + 54 * 3));
        EXPECT_EQ(GetContractFeeEntry(i + 54 * 6), GetContractFeeEntry(i + 54 * 5));
        for (uint32_t b = 8; b <= 12; ++b) EXPECT_EQ(GetContractFeeEntry(i + 54 * b), GetContractFeeEntry(i + 54 * 7));
        // WAGE: 7/10, 8/11, 9/12.
        for (uint32_t b = 7; b <= 9; ++b) EXPECT_EQ(GetContractWageEntry(i + 54 * (b + 3)), GetContractWageEntry(i + 54 * b));
    }
    EXPECT_EQ(GetContractFeeEntry(0), 3500);
    EXPECT_EQ(GetContractWageEntry(3), 300);
    // The last valid index is 701, or 12 * 54 + 53. The next one gives 0, a value that no real
    // entry has.
    EXPECT_EQ(GetContractFeeEntry(701), 1);
    EXPECT_EQ(GetContractWageEntry(701), 1);
    EXPECT_EQ(GetContractFeeEntry(702), 0);
    // Every entry is a real price.
    for (uint32_t i = 0; i < 702; ++i) {
        EXPECT_GT(GetContractFeeEntry(i), 0u);
        EXPECT_GT(GetContractWageEntry(i), 0u);
    }
}

// The ages sit on both sides of each limit: 22 and 23, 25 and 26, 30 and 31. The set is sorted, so
// its ends are the shortest and longest contract, and its size shows that no length between them
// is missing.
TEST(Contract, SeasonsByAge) {
    struct { int age; int lo, hi; } cases[] = {{18, 3, 4}, {22, 3, 4}, {23, 1, 4}, {25, 1, 4}, {26, 1, 3}, {30, 1, 3}, {31, 1, 2}, {38, 1, 2}};
    plat::SRand(11);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            CContract k;
            k.Compute(1, 3, 60, c.age, 1);
            seen.insert(k.seasons);
        }
        EXPECT_EQ(*seen.begin(), c.lo) << c.age;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.age;
        EXPECT_EQ(seen.size(), size_t(c.hi - c.lo + 1)) << c.age;
    }
}

// An offer's amount starts as the contract's club fee but is a separate value. ComputeWithAmount
// works out the contract and keeps the given 1234, and CopyOffer replaces both amount and
// contract.
TEST(Contract, OffersCopyTheirAmount) {
    CContract c;
    c.Compute(4, 2, 88, 27, 3);
    COffer o;
    o.CopyFrom(c);
    EXPECT_EQ(o.amount, c.clubFee);
    EXPECT_EQ(o.contract.yearlyWage, c.yearlyWage);
    COffer other;
    other.ComputeWithAmount(9, 8, 60, 20, 1, 1234.0f);
    EXPECT_EQ(other.amount, 1234.0f);
    EXPECT_EQ(other.contract.club, 9);
    o.CopyOffer(other);
    EXPECT_EQ(o.amount, 1234.0f);
    EXPECT_EQ(o.contract.club, 9);
}

TEST(LoanRequest, AcceptChanceByLength) {
    struct { uint8_t length; uint32_t lo, hi; } cases[] = {
        {0, 100, 100}, {3, 100, 100}, {4, 70, 70}, {5, 70, 70}, {6, 55, 55}, {7, 55, 55},
        {8, 40, 40}, {9, 40, 40}, {10, 15, 20}, {11, 15, 20}, {12, 15, 20}, {13, 100, 100}, {255, 100, 100},
    };
    // Lengths 10 to 12 draw a chance from 15 to 20, hence the repeats; the other lengths have one
    // fixed chance. Lengths outside 4 to 12 give 100.
    for (const auto& c : cases)
        for (int i = 0; i < 50; ++i) {
            const uint32_t chance = CLoanRequest{1, c.length}.GetAcceptChance();
            EXPECT_GE(chance, c.lo) << int(c.length);
            EXPECT_LE(chance, c.hi) << int(c.length);
        }
}

TEST(Injury, TreatmentAndPayout) {
    CInjury i;
    i.untreatedWeeksLeft = 10;
    i.weeksLeft = 10;
    EXPECT_EQ(i.GetInsurancePayout(), 3000000u);
    i.ApplyTreatment(4);
    EXPECT_EQ(i.weeksLeft, 8);
    // Level 30 is capped at 10. The result is worked out from the untreated 10 weeks, which become
    // 5, and not from the 8 left by the first treatment.
    i.ApplyTreatment(30);
    EXPECT_EQ(i.treatmentLevel, 10);
    EXPECT_EQ(i.weeksLeft, 5);
}

}  // namespace
