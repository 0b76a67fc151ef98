/*
 * Checks the stadium record: its starting values by competition, the price and length of building
 * works, the weekly step that carries them out, the board offer, the pitch and the saved form.
 * Works are ordered by writing a kind and a size into one of four slots, after which repeated
 * WeeklyStep calls start them, count the weeks down, apply the result and free the slot. Seats and
 * standing places are held both in CStadium and in CTeam, and WeeklyStep has to keep the two
 * equal. The board offer and the heating also depend on the global g_weekOfSeason.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_state.h"
#include "frame/datafile.h"
#include "world/competitionlink.h"
#include "world/finance.h"
#include "world/stadium.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Starts each test with matching figures in both records, 10,000 seats and 5,000 standing places.
// InitFromTeam receives plain numbers and not the club, so the club's copies are set by hand.
struct StadiumFixture : ::testing::Test {
    CTeam club{21};
    CStadium s;

    void SetUp() override {
        ResetGameState();
        s.teamId = 21;
        s.Clear();
        s.InitFromTeam(10000, 5000, 1, 4);
        club.seats = 10000;
        club.standingPlaces = 5000;
    }
    void TearDown() override {
        // The link may point to an object local to a finished test, so it must be dropped before
        // the next test runs.
        SetWorldCompetitionLink(nullptr);
        ResetGameState();
    }

    // Orders works and runs weeks until the slot is free again; answers the weeks taken.
    int RunWorks(uint32_t slot, uint8_t kind, uint8_t size) {
        // A slot holds kind, size and weeks left. Kind 0 means free, and weeks left must begin at
        // 0 for the next step to start the works.
        s.works[slot][0] = kind;
        s.works[slot][1] = size;
        s.works[slot][2] = 0;
        int weeks = 0;
        // The step comes before the test because the first one only starts the works, which makes
        // 20 weeks of building return 21. The limit of 200 ends the loop if a slot is never freed.
        do {
            s.WeeklyStep(club);
            ++weeks;
        } while (s.works[slot][0] && weeks < 200);
        return weeks;
    }
};

TEST(Stadium, WorksCostAndWeeksTable) {
    // Most costs are written as weeks times a weekly price: 20 weeks at 42.5 million make the 850
    // of the first row. For new seats the price falls with the level, to 10 a week at level 9, and
    // is the same at 30. Unknown kinds and sizes out of range give zero for both cost and weeks.
    struct Case {
        uint32_t level, kind, size;
        double cost;  // millions
        uint32_t weeks;
    } cases[] = {
        {0, 1, 0, 850, 20},   {0, 1, 1, 35 * 42.5, 35}, {0, 1, 2, 50 * 42.5, 50}, {9, 1, 0, 200, 20},
        {30, 1, 0, 200, 20},  {0, 1, 3, 0, 0},          {4, 2, 2, 50 * 20, 50},   {9, 2, 0, 20 * 7.5, 20},
        {0, 3, 1, 7 * 85, 7}, {5, 6, 3, 7 * 40, 7},     {2, 7, 1, 4 * 20, 4},     {12, 7, 3, 4 * 5, 4},
        {3, 8, 1, 8 * 20, 8}, {7, 9, 2, 3 * 3, 3},      {0, 10, 1, 20, 1},        {9, 10, 2, 80, 1},
        {5, 10, 0, 0, 1},     {8, 11, 2, 6 * 10, 6},    {6, 12, 1, 2 * 10, 2},    {0, 13, 0, 0, 0},
        {0, 13, 1, 5, 1},     {3, 13, 2, 5 * 4, 5},     {9, 13, 3, 10 * 2, 10},   {0, 14, 0, 5, 1},
        {6, 14, 3, 20 * 3, 20}, {4, 14, 4, 0, 0},       {11, 15, 3, 10, 1},       {0, 0, 0, 0, 0},
        {0, 16, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const CWorksCost w = GetWorksCostAndWeeks(c.level, c.kind, c.size);
        EXPECT_EQ(w.weeks, c.weeks) << c.level << "/" << c.kind << "/" << c.size;
        EXPECT_FLOAT_EQ(w.cost, static_cast<float>(c.cost * 1e6)) << c.level << "/" << c.kind << "/" << c.size;
    }
    for (uint32_t size = 0; size < 4; ++size) EXPECT_EQ(CapacityForLevel(1, size), 4000 * (size + 1));
}

TEST(Stadium, InitByCompetitionAndClear) {
    struct Case {
        uint32_t competition;
        uint8_t park, flood, changing, board, access, medical, cafes, toilets, pitch;
    } cases[] = {
        {0, 1, 2, 1, 2, 1, 1, 2, 2, 50},
        {1, 0, 1, 0, 1, 0, 0, 1, 1, 25},
        {2, 0, 0, 0, 0, 0, 0, 0, 0, 25},
        {3, 0, 0, 0, 0, 0, 0, 0, 0, 25},
    };
    for (const auto& c : cases) {
        CStadium s;
        s.Clear();
        // Heating and shop are given stale levels that InitFromTeam must wipe; the zeros at index
        // 1 of fac and ser below check that.
        s.facilities[1] = 1;
        s.services[1] = 3;
        s.InitFromTeam(1000, 2000, c.competition, 6);
        EXPECT_EQ(s.level, 6);
        EXPECT_EQ(s.seats, 1000u);
        EXPECT_EQ(s.standingPlaces, 2000u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(s.carParks[i], c.park);
        EXPECT_EQ(s.GetCarParkCapacity(), 4u * c.park * CStadium::kCarsPerParkLevel);
        const uint8_t fac[5] = {c.flood, 0, c.changing, c.board, c.access};
        const uint8_t ser[4] = {c.medical, 0, c.cafes, c.toilets};
        for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(s.GetFacilityLevel(i), fac[i]) << c.competition << " f" << i;
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(s.GetServiceLevel(i), ser[i]) << c.competition << " s" << i;
        EXPECT_EQ(s.pitchCondition, c.pitch);
        EXPECT_EQ(s.pitchMaximum, 50);
    }
    CStadium cup;
    cup.Clear();
    // Competition 7 is none of the four in the table, so the facilities and pitch stay as Clear
    // left them. Reading an index past the end answers 0.
    cup.InitFromTeam(500, 0, 7, 2);
    EXPECT_EQ(cup.pitchCondition, 50);  // unchanged from the cleared record
    EXPECT_EQ(cup.GetFacilityLevel(0), 0u);
    EXPECT_EQ(cup.GetFacilityLevel(5), 0u);
    EXPECT_EQ(cup.GetServiceLevel(4), 0u);
    EXPECT_EQ(cup.GetCarParkSize(4), 0u);

    // Clear resets the level to 255 but keeps the team id.
    cup.teamId = 77;
    cup.Clear();
    EXPECT_EQ(cup.level, 255);
    EXPECT_EQ(cup.teamId, 77u);
    EXPECT_EQ(cup.seats, 0u);
}

TEST(Stadium, StagesAndSalesFactors) {
    CStadium s;
    s.pitchMaximum = 50;
    // The steps lie at thirds of the maximum of 50: 16 is below 16.7 and gives stage 1, 17 gives
    // 2, 34 gives 3. Stage 0 is kept for a condition of 0, and anything from the maximum up is
    // stage 4.
    const std::pair<uint8_t, uint32_t> stages[] = {{0, 0}, {1, 1}, {16, 1}, {17, 2}, {33, 2}, {34, 3}, {49, 3}, {50, 4}, {200, 4}};
    for (auto [condition, stage] : stages) {
        s.pitchCondition = condition;
        EXPECT_EQ(s.GetPitchStage(), stage) << int(condition);
    }
    // At level 0 a shop contributes nothing, while the cafes still count as 1.
    const uint32_t shop[4] = {0, 1, 5, 10}, cafe[4] = {1, 5, 10, 20};
    for (uint8_t l = 0; l < 4; ++l) {
        s.services[1] = s.services[2] = l;
        EXPECT_EQ(s.GetShopFactor(), shop[l]);
        EXPECT_EQ(s.GetCafeFactor(), cafe[l]);
    }
}

TEST(Stadium, OptionNames) {
    const uint32_t facilityCounts[5] = {4, 2, 3, 3, 3}, serviceCounts[4] = {3, 4, 4, 4};
    for (uint32_t f = 0; f < 5; ++f) EXPECT_EQ(GetFacilityOptionCount(f), facilityCounts[f]);
    for (uint32_t v = 0; v < 4; ++v) EXPECT_EQ(GetServiceOptionCount(v), serviceCounts[v]);
    EXPECT_STREQ(GetFacilityOptionName(0, 3), "1.500.000 K.W.");
    EXPECT_STREQ(GetFacilityOptionName(3, 2), "VIDEO-WALL");
    EXPECT_STREQ(GetServiceOptionName(0, 2), "I.C.U.");
    EXPECT_STREQ(GetServiceOptionName(3, 0), "10 W.C.");
    // Asking past the last option gives an empty string, not null.
    EXPECT_STREQ(GetFacilityOptionName(1, 2), "");
    EXPECT_STREQ(GetServiceOptionName(4, 0), "");
    EXPECT_EQ(GetFacilityOptionCount(5), 0u);
}

TEST_F(StadiumFixture, NewSeatsTakeTheirWeeksAndAddCapacity) {
    s.level = 0;
    const int weeks = RunWorks(0, 1, 0);
    EXPECT_EQ(weeks, 21);  // the start week, then 20 weeks of works
    EXPECT_EQ(s.seats, 14000u);
    EXPECT_EQ(club.seats, 14000u);
    EXPECT_EQ(club.standingPlaces, 5000u);
    EXPECT_EQ(s.worksTotals[0], 0.0f);
}

TEST_F(StadiumFixture, WeeklyCostWhileRunning) {
    s.level = 0;
    s.works[0][0] = 1;
    s.works[0][1] = 0;
    s.WeeklyStep(club);
    // The first step fixes the total and the weeks, and the weekly cost is their quotient: 850
    // million over 20 weeks is 42.5 million.
    EXPECT_FLOAT_EQ(s.worksTotals[0], 850e6f);
    EXPECT_EQ(s.works[0][2], 20);
    EXPECT_FLOAT_EQ(s.GetWorksWeeklyCost1(), 42.5e6f);
    EXPECT_EQ(s.GetWorksWeeklyCost2(), 0.0f);
}

TEST_F(StadiumFixture, StandingConvertedOnlyAsFarAsThereIsStanding) {
    RunWorks(0, 2, 2);  // 12,000 places asked, 5,000 there
    EXPECT_EQ(s.seats, 15000u);
    EXPECT_EQ(s.standingPlaces, 0u);
    EXPECT_EQ(club.seats, 15000u);
    EXPECT_EQ(club.standingPlaces, 0u);
    // Seats plus standing never change by a conversion.
    s.standingPlaces = club.standingPlaces = 20000;
    // Size 0 converts 4,000 places, so standing falls from 20,000 to 16,000 and seats rise from
    // 15,000 to 19,000.
    RunWorks(0, 2, 0);
    EXPECT_EQ(s.seats + s.standingPlaces, 15000u + 20000u);
    EXPECT_EQ(s.standingPlaces, 16000u);
}

TEST_F(StadiumFixture, SlotsApplyTheirResults) {
    // Within a slot the kind selects the array element, counted from the slot's first kind: 5 is
    // the third car park (from 3), 11 the fifth facility (from 7) and 15 the fourth service (from
    // 12).
    RunWorks(1, 5, 3);
    EXPECT_EQ(s.carParks[2], 3);
    RunWorks(2, 11, 2);
    EXPECT_EQ(s.facilities[4], 2);
    RunWorks(3, 15, 3);
    EXPECT_EQ(s.services[3], 3);
    // A kind that is not the slot's changes nothing and frees the slot.
    const CStadium before = s;
    RunWorks(1, 12, 2);
    EXPECT_EQ(0, std::memcmp(before.services, s.services, sizeof s.services));
    EXPECT_EQ(0, std::memcmp(before.carParks, s.carParks, sizeof s.carParks));
}

TEST_F(StadiumFixture, WorksOfNoWeeksFinishAtOnce) {
    // A club shop of size 0 has nothing to build: the slot must not wait for ever.
    s.services[1] = 2;
    // These works take 0 weeks, so the same step that starts them must also finish them, lowering
    // the shop from 2 to 0.
    EXPECT_EQ(RunWorks(3, 13, 0), 1);
    EXPECT_EQ(s.services[1], 0);
}

TEST_F(StadiumFixture, HeatingWaitsForTheSeasonStart) {
    g_weekOfSeason = 10;
    s.works[2][0] = 8;
    s.works[2][1] = 1;
    // From week 10 to week 51 the order stays in the slot with its weeks at 0. Only the step in
    // week 0 sets them to 8, and eight further steps complete the heating.
    for (; g_weekOfSeason < 52; ++g_weekOfSeason) {
        s.WeeklyStep(club);
        ASSERT_EQ(s.works[2][2], 0) << g_weekOfSeason;
    }
    g_weekOfSeason = 0;
    s.WeeklyStep(club);
    EXPECT_EQ(s.works[2][2], 8);
    for (int i = 0; i < 8; ++i) {
        ++g_weekOfSeason;
        s.WeeklyStep(club);
    }
    EXPECT_EQ(s.works[2][0], 0);
    EXPECT_EQ(s.facilities[1], 1);
}

// The league's match days played, as the world counts them.
struct LeagueRounds : CWorldCompetitionLink {
    uint32_t rounds = 0;
    uint32_t GetRoundOfDate(int, const CDate&) override { return rounds; }
    void Set(uint32_t n) {
        rounds = n;
        g_world.cacheDate[1] = CDate(0, 0, -1);  // asked afresh
    }
};

TEST_F(StadiumFixture, BoardOffer) {
    // At level 0 the offer is 9 times half the weeks left, rounded down: 26 * 9 = 234 in week 0,
    // 25 * 9 = 225 in weeks 1 and 2. In week 51 half of one week rounds to 0. Level 255, as in a
    // cleared record, is offered the same as level 12.
    struct Case {
        uint8_t level;
        int32_t week;
        uint32_t offer;
    } cases[] = {{0, 0, 234}, {0, 1, 225}, {0, 2, 225}, {0, 3, 216}, {5, 10, 116}, {12, 0, 78}, {12, 51, 0}, {255, 0, 78}};
    club.competition = 1;
    for (const auto& c : cases) {
        s.level = c.level;
        g_weekOfSeason = c.week;
        // The offer is worked out afresh only while the boards are unsold.
        s.boardsSold = 0;
        s.WeeklyStep(club);
        EXPECT_EQ(s.boardOffer, c.offer) << int(c.level) << "/" << c.week;
    }
    s.level = 0;
    g_weekOfSeason = 0;
    LeagueRounds league;
    SetWorldCompetitionLink(&league);
    // Nine match days played still leave the full offer, but the tenth ends it even in week 0.
    league.Set(9);
    s.WeeklyStep(club);
    EXPECT_EQ(s.boardOffer, 234u);
    league.Set(10);
    s.WeeklyStep(club);
    EXPECT_EQ(s.boardOffer, 0u);
    // Sold boards keep their figure.
    s.boardOffer = 99;
    s.boardsSold = 1;
    league.Set(0);
    s.WeeklyStep(club);
    EXPECT_EQ(s.boardOffer, 99u);
}

TEST_F(StadiumFixture, PitchWearsAndIsRestored) {
    // A condition of 1 wears down to 0 and stays there for one step; the next step restores it to
    // the maximum.
    s.pitchCondition = 1;
    s.WeeklyStep(club);
    EXPECT_EQ(s.pitchCondition, 0);
    s.WeeklyStep(club);
    EXPECT_EQ(s.pitchCondition, s.pitchMaximum);
}

TEST(Stadium, SavedFormRoundTrips) {
    CStadium s;
    s.teamId = 5;
    s.seats = 12345;
    s.standingPlaces = 678;
    s.level = 7;
    // Each array element gets its own value, so two bytes swapped in saving or loading would show
    // up.
    for (int i = 0; i < 4; ++i) s.carParks[i] = uint8_t(i + 1);
    for (int i = 0; i < 5; ++i) s.facilities[i] = uint8_t(10 + i);
    for (int i = 0; i < 4; ++i) s.services[i] = uint8_t(20 + i);
    for (int k = 0; k < 4; ++k) {
        s.works[k][0] = uint8_t(30 + k);
        s.works[k][1] = uint8_t(40 + k);
        s.works[k][2] = uint8_t(50 + k);
        s.worksTotals[k] = 1.5e6f * (k + 1);
    }
    s.boardOffer = 234;
    s.boardsSold = 1;
    s.pitchCondition = 33;
    s.pitchMaximum = 115;

    CDataWriter w;
    ASSERT_TRUE(w.OpenMemory());
    ASSERT_EQ(s.SaveToGame(w), 1);
    const auto bytes = w.Buffer();
    ASSERT_EQ(bytes.size(), size_t(CStadium::kSavedSize));
    // The order is level, 8 bytes of seats and standing, then 4 car parks from byte 9, 5
    // facilities and 4 services. Slot 1 thus begins at 22, and its 3 bytes plus a 4-byte total put
    // slot 2 at 29.
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[9], 1);   // first car park
    EXPECT_EQ(bytes[22], 30); // slot 1 kind
    EXPECT_EQ(bytes[29], 31); // slot 2 kind after slot 1's total

    CDataReader r;
    ASSERT_TRUE(r.OpenMemory(bytes.data(), bytes.size()));
    CStadium back;
    // The id is set before loading and must come through unchanged.
    back.teamId = 5;
    ASSERT_EQ(back.LoadFromGame(r), 1);
    EXPECT_EQ(back.teamId, 5u);
    EXPECT_EQ(back.seats, s.seats);
    EXPECT_EQ(back.standingPlaces, s.standingPlaces);
    EXPECT_EQ(back.level, s.level);
    EXPECT_EQ(0, std::memcmp(back.carParks, s.carParks, 4));
    EXPECT_EQ(0, std::memcmp(back.facilities, s.facilities, 5));
    EXPECT_EQ(0, std::memcmp(back.services, s.services, 4));
    EXPECT_EQ(0, std::memcmp(back.works, s.works, 12));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(back.worksTotals[k], s.worksTotals[k]);
    EXPECT_EQ(back.boardOffer, s.boardOffer);
    EXPECT_EQ(back.boardsSold, s.boardsSold);
    EXPECT_EQ(back.pitchCondition, s.pitchCondition);
    EXPECT_EQ(back.pitchMaximum, s.pitchMaximum);

    CDataReader shortReader;
    // One missing byte must make the load fail with 0 and leave the reader at the start.
    ASSERT_TRUE(shortReader.OpenMemory(bytes.data(), bytes.size() - 1));
    EXPECT_EQ(back.LoadFromGame(shortReader), 0);
    EXPECT_EQ(shortReader.Position(), 0u);
}

}  // namespace
