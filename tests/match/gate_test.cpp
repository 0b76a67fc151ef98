/*
 * Checks the attendance, ticket, gate-share and advertising-board figures that CMatch::SetUp
 * derives from the club records, the competition and the ground. The tests arrange the shared
 * world before calling SetUp and then read the results from the match. Its second and third
 * arguments are the home and away gate shares and the fourth is the attendance percentage, with -1
 * meaning not given. Several tests call it repeatedly on one match, so a later call has to replace
 * the earlier figures.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "game/game_state.h"
#include "core/exception.h"
#include "match/match_record.h"
#include "match_test_world.h"
#include "platform/rand.h"

namespace {

class GateTest : public ::testing::Test {
protected:
    CTestWorld world;
    std::mt19937 rng{7};
    CMatch m;

    void SetUp() override {
        ResetGameState();
        world.AddClub(1, 60, rng, true);
        world.AddClub(2, 60, rng, false);
        world.clubs[1].gate.objectiveLevel = 0;
        world.clubs[2].gate.objectiveLevel = 0;
        SetFixture(m, 1, 2);
        // A fixed seed makes the random draws, such as the share of boards sold, repeat from run
        // to run.
        plat::SRand(1);
    }
};

TEST_F(GateTest, ComputerClubsGetTheFixedFigures) {
    world.clubs[1].gate.humanManaged = false;
    world.clubs[1].gate.capacity = 90000;
    m.SetUp(50, 70, 30, 10);
    // The argument is still recorded as passed, although the home share actually used is 50.
    EXPECT_EQ(m.setUpArgs[1], 70);
    EXPECT_EQ(m.capacity, 4000);
    EXPECT_EQ(m.attendancePercent, 75);
    EXPECT_EQ(m.ticketPrice, 1000);
    EXPECT_EQ(m.homeGateShare, 50);
    // 4000 places at 75 percent are 3000 spectators, and 3000 * 1000 gives 3000000.
    EXPECT_EQ(m.gateReceipts, 3000000);
    EXPECT_EQ(m.boardsSoldPercent, 75);
    EXPECT_EQ(m.sponsorshipMoney, 22000);
    EXPECT_EQ(m.boardPrice, 1000);
    // A missing club record gives the same.
    m.awayTeamId = 999;
    // With the home club human again, only the missing away record can bring in the fixed figures.
    world.clubs[1].gate.humanManaged = true;
    m.SetUp(50, -1, -1, -1);
    EXPECT_EQ(m.gateReceipts, 3000000);
}

TEST_F(GateTest, HomeGroundFullHouse) {
    m.SetUp(50, -1, -1, -1);
    EXPECT_EQ(m.capacity, 20000);
    EXPECT_EQ(m.attendancePercent, 100);  // levels 0/0, band 0
    EXPECT_EQ(m.ticketPrice, 1000);
    EXPECT_EQ(m.homeGateShare, 100);
    EXPECT_EQ(m.awayGateShare, 0);
    EXPECT_EQ(m.gateReceipts, 20000000);
    EXPECT_GE(m.boardsSoldPercent, 92);
    EXPECT_LE(m.boardsSoldPercent, 100);
    // Integer division drops part-sold boards before the price is applied: 92 percent of 30 gives
    // 27 boards, so 27000.
    EXPECT_EQ(m.sponsorshipMoney, m.boardsSoldPercent * 30 / 100 * 1000);
    EXPECT_EQ(m.homeSponsorShare, 100);
}

TEST_F(GateTest, TableCellsAndCapsByCompetition) {
    struct Case {
        const char* name;
        int comp, homeLevel, awayLevel, price, capacity, stands;
        bool venueHuman;
        int expected;
    };
    // The division caps limit spectators through the percentage and leave the capacity alone: 50
    // percent of 30000 is 15000. In the first division 60 percent of 60000 is 36000, against 30000
    // when the stands don't count.
    const Case cases[] = {
        {"cell 4/7 band 2", 5, 4, 7, 2500, 10000, 0, true, 51},
        {"cell 9/4 band 3", 5, 9, 4, 3500, 10000, 0, true, 26},
        {"levels above 9 clamp", 5, 12, 11, 4000, 10000, 0, true, 20},
        {"friendlies halve", 13, 0, 3, 1000, 10000, 0, true, 45},
        {"third division cap", 0 + 3, 7, 7, 1000, 16000, 0, true, -1},
        {"second division cap", 2, 0, 0, 1000, 30000, 0, true, 50},
        {"first division cap with stands", 1, 0, 0, 1000, 60000, 6000, true, 60},
        {"stands only count for a human venue", 1, 0, 0, 1000, 60000, 6000, false, 50},
        {"top division cap", 0, 0, 0, 1000, 240000, 0, true, 50},
    };
    for (const Case& c : cases) {
        world.competitionId = c.comp;
        world.clubs[1].gate.objectiveLevel = c.homeLevel;
        world.clubs[2].gate.objectiveLevel = c.awayLevel;
        world.clubs[1].gate.ticketPrice = c.price;
        world.clubs[1].gate.capacity = c.capacity;
        world.clubs[1].gate.standsCapacity = c.stands;
        world.clubs[1].gate.humanManaged = c.venueHuman;
        // The away club stays human so that a computer-run venue still goes through the
        // calculation instead of getting the fixed figures.
        world.clubs[2].gate.humanManaged = true;
        m.SetUp(50, -1, -1, -1);
        // A negative expectation skips the percentage check, since third division attendance has a
        // random part.
        if (c.expected >= 0) {
            EXPECT_EQ(m.attendancePercent, c.expected) << c.name;
        }
        EXPECT_EQ(m.capacity, c.capacity) << c.name;
    }
}

TEST_F(GateTest, ThirdDivisionRandomChangeStaysInRange) {
    world.competitionId = 3;
    world.clubs[1].gate.objectiveLevel = 0;
    world.clubs[2].gate.objectiveLevel = 0;
    world.clubs[1].gate.ticketPrice = 3000;  // 95 %
    world.clubs[1].gate.capacity = 8000;
    bool sawHundred = false, sawBelow = false;
    plat::SRand(12345);
    for (int k = 0; k < 400; ++k) {
        m.SetUp(50, -1, -1, -1);
        EXPECT_GE(m.attendancePercent, 88);
        EXPECT_LE(m.attendancePercent, 100);
        sawHundred |= m.attendancePercent == 100;
        sawBelow |= m.attendancePercent < 95;
    }
    EXPECT_TRUE(sawHundred);
    EXPECT_TRUE(sawBelow);
}

TEST_F(GateTest, TableAdjustmentFromRoundFourteen) {
    world.competitionId = 0;
    world.clubs[1].gate.objectiveLevel = 0;
    world.clubs[2].gate.objectiveLevel = 0;
    world.clubs[1].gate.ticketPrice = 3000;  // 95 %
    world.positions[1] = 16;                 // home level 0, band 3: -40
    world.positions[2] = 7;                  // away level 0, band 1: -5
    world.roundOfDate = 13;
    m.SetUp(50, -1, -1, -1);
    EXPECT_EQ(m.attendancePercent, 95);
    world.roundOfDate = 14;
    m.SetUp(50, -1, -1, -1);
    // Both table adjustments apply from this round: 95 - 40 - 5 = 50.
    EXPECT_EQ(m.attendancePercent, 50);
    world.clubs[1].gate.objectiveLevel = 3;  // 0/ ... cell 3/0 band 3 = 90, +0 for band 3
    world.positions[1] = 2;                  // +30
    m.SetUp(50, -1, -1, -1);
    // The away club's -5 still counts, so 90 + 30 - 5 = 115 is cut to 100.
    EXPECT_EQ(m.attendancePercent, 100);  // clamped
}

TEST_F(GateTest, ForcedAttendanceSharesAndNeutralGround) {
    world.clubs[1].gate.capacity = 0;
    m.SetUp(100, -1, -1, -1);
    // A calculated attendance bottoms out at 1 percent, even with no places to fill, whereas a
    // forced one may be 0.
    EXPECT_EQ(m.attendancePercent, 1);
    EXPECT_EQ(m.gateReceipts, 0);
    world.clubs[1].gate.capacity = 20000;
    m.SetUp(100, -1, -1, 150);
    EXPECT_EQ(m.attendancePercent, 100);
    // Only -1 means not given; other negative values are clamped to 0.
    m.SetUp(100, -1, -1, -5);
    EXPECT_EQ(m.attendancePercent, 0);
    m.SetUp(100, 60, -1, -1);
    EXPECT_EQ(m.homeGateShare, 100);  // only a full pair is taken
    m.SetUp(100, 60, 140, -1);
    EXPECT_EQ(m.homeGateShare, 60);
    // Each share is clamped separately, 140 to 100, and the pair need not add up to 100.
    EXPECT_EQ(m.awayGateShare, 100);
    m.venueTeamId = 2;
    m.SetUp(100, -1, -1, -1);
    EXPECT_EQ(m.homeGateShare, 0);
    EXPECT_EQ(m.awayGateShare, 100);

    // A neutral ground: price 3000, an even split.
    world.AddClub(9956, 50, rng).gate.capacity = 50000;
    // This price must be ignored: 50000 * 3000 gives the 150000000 expected below.
    world.clubs[9956].gate.ticketPrice = 500;
    m.venueTeamId = 9956;
    m.SetUp(100, -1, -1, 100);
    EXPECT_EQ(m.ticketPrice, 3000);
    EXPECT_EQ(m.homeGateShare, 50);
    EXPECT_EQ(m.awayGateShare, 50);
    EXPECT_EQ(m.capacity, 50000);
    EXPECT_EQ(m.gateReceipts, 150000000);
}

TEST_F(GateTest, MissingGroundIsAClearError) {
    m.venueTeamId = 9902;
    try {
        m.SetUp(100, -1, -1, -1);
        FAIL() << "no error";
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        EXPECT_NE(std::string(e.text).find("9902"), std::string::npos);
    }
}

TEST_F(GateTest, MoneySaturates) {
    world.competitionId = 5;
    world.clubs[1].gate.capacity = 2000000;
    world.clubs[1].gate.ticketPrice = 2000000;
    world.clubs[1].gate.boardPrice = INT32_MAX;
    m.SetUp(100, -1, -1, 100);
    // The full product is 4000000000000, far beyond 32 bits, so it stops at the maximum instead of
    // wrapping.
    EXPECT_EQ(m.gateReceipts, INT32_MAX);
    EXPECT_EQ(m.sponsorshipMoney, INT32_MAX);
    m.SetTicketPrice(10);
    // The receipts are worked out afresh from the 2000000 spectators, so the earlier saturated
    // value leaves no trace.
    EXPECT_EQ(m.gateReceipts, 20000000);
    m.SetTicketPrice(INT32_MAX);
    EXPECT_EQ(m.gateReceipts, INT32_MAX);
}

}  // namespace
