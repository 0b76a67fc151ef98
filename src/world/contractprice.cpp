// Contract pricing: seasons, clauses, value and wage from the club's
// objective and the player's quality, age and role.

#include <algorithm>

#include "frame/format.h"
#include "world/contract.h"
#include "platform/rand.h"

namespace {

// Club fee by objective group (0..2, 3..4, 5..6, 7..12), quality band, age band.
constexpr uint16_t kFee[4][9][6] = {
    {{3500, 3200, 3000, 2500, 2300, 2000}, {3000, 2800, 2500, 2200, 2000, 1850},
     {2800, 2500, 2200, 2000, 1850, 1700}, {2000, 1900, 1700, 1500, 1300, 1000},
     {650, 400, 300, 200, 125, 90},        {200, 170, 150, 130, 100, 75},
     {100, 80, 60, 40, 25, 15},            {70, 50, 30, 20, 15, 10},
     {40, 25, 20, 18, 10, 5}},
    {{3000, 2800, 2400, 2000, 1800, 1600}, {2800, 2500, 2200, 2000, 1850, 1700},
     {2000, 1900, 1700, 1500, 1300, 1000}, {650, 500, 400, 350, 300, 200},
     {200, 170, 150, 130, 100, 75},        {100, 80, 60, 40, 25, 15},
     {70, 50, 30, 20, 15, 10},             {40, 25, 20, 18, 10, 5},
     {30, 20, 15, 10, 5, 1}},
    {{2800, 2500, 2200, 2000, 1850, 1700}, {2000, 1900, 1700, 1500, 1300, 1000},
     {650, 500, 400, 350, 300, 200},       {200, 170, 150, 130, 100, 75},
     {100, 80, 60, 40, 25, 15},            {70, 50, 30, 20, 15, 10},
     {40, 25, 20, 18, 10, 5},              {30, 20, 15, 10, 5, 1},
     {20, 15, 10, 7, 5, 1}},
    {{1000, 800, 600, 400, 200, 100}, {800, 600, 400, 200, 100, 50},
     {400, 300, 200, 100, 50, 25},    {150, 100, 75, 60, 50, 40},
     {75, 65, 50, 35, 20, 15},        {50, 40, 25, 18, 12, 8},
     {30, 20, 15, 10, 5, 3},          {20, 15, 10, 8, 4, 2},
     {15, 10, 8, 5, 3, 1}},
};

// Yearly wage by wage row (objectives 0..6, then 7/10, 8/11, 9/12),
// quality band, age band.
constexpr uint16_t kWage[10][9][6] = {
    {{190, 230, 250, 300, 280, 240}, {180, 220, 240, 280, 260, 225}, {130, 150, 200, 240, 220, 200},
     {70, 100, 115, 130, 110, 95},   {25, 35, 50, 70, 60, 45},       {10, 20, 30, 50, 40, 35},
     {5, 10, 20, 30, 25, 20},        {3, 7, 10, 20, 15, 8},          {1, 3, 7, 15, 10, 6}},
    {{170, 200, 220, 260, 240, 220}, {150, 170, 200, 240, 220, 200}, {110, 130, 160, 200, 190, 170},
     {60, 75, 100, 115, 100, 80},    {15, 25, 35, 50, 40, 30},       {5, 10, 20, 30, 25, 20},
     {3, 7, 10, 15, 10, 8},          {2, 5, 7, 12, 8, 6},            {1, 2, 5, 8, 6, 4}},
    {{140, 160, 180, 190, 180, 160}, {120, 130, 150, 160, 145, 130}, {90, 100, 120, 130, 120, 110},
     {30, 50, 75, 100, 90, 70},      {10, 15, 25, 40, 30, 25},       {3, 7, 15, 20, 18, 15},
     {2, 5, 7, 10, 8, 6},            {1, 3, 5, 8, 6, 3},             {1, 2, 3, 5, 4, 3}},
    {{100, 110, 120, 130, 120, 110}, {80, 90, 100, 110, 100, 90}, {70, 80, 90, 100, 90, 80},
     {20, 30, 40, 50, 40, 30},       {5, 10, 25, 35, 30, 25},     {2, 7, 15, 25, 20, 15},
     {1, 3, 5, 7, 5, 3},             {1, 2, 3, 5, 3, 2},          {1, 1, 2, 3, 2, 1}},
    {{80, 90, 100, 110, 100, 90}, {70, 80, 90, 100, 90, 80}, {20, 30, 40, 50, 40, 30},
     {5, 10, 25, 35, 30, 25},     {2, 7, 15, 25, 20, 15},    {1, 4, 7, 10, 8, 7},
     {1, 3, 4, 6, 5, 4},          {1, 1, 2, 3, 2, 1},        {1, 1, 1, 2, 2, 1}},
    {{70, 80, 90, 100, 90, 80}, {60, 70, 80, 90, 80, 70}, {10, 20, 30, 40, 30, 20},
     {5, 10, 20, 25, 20, 15},   {2, 7, 15, 20, 15, 10},   {1, 3, 6, 8, 7, 6},
     {1, 2, 3, 5, 4, 3},        {1, 1, 2, 3, 2, 1},       {1, 1, 1, 2, 2, 1}},
    {{50, 60, 70, 80, 70, 60}, {30, 40, 50, 60, 50, 40}, {5, 10, 20, 30, 25, 15},
     {3, 5, 10, 15, 10, 8},    {2, 3, 5, 10, 8, 6},      {1, 2, 3, 5, 4, 3},
     {1, 2, 3, 4, 3, 2},       {1, 1, 2, 3, 2, 1},       {1, 1, 1, 2, 1, 1}},
    {{30, 40, 50, 60, 50, 40}, {10, 20, 30, 40, 30, 20}, {3, 5, 10, 15, 10, 7},
     {1, 3, 7, 10, 8, 6},      {1, 2, 3, 5, 4, 3},       {1, 1, 1, 3, 2, 1},
     {1, 1, 1, 3, 2, 1},       {1, 1, 1, 2, 1, 1},       {1, 1, 1, 2, 1, 1}},
    {{25, 35, 45, 55, 45, 35}, {5, 15, 25, 35, 25, 15}, {2, 3, 5, 10, 8, 5},
     {1, 2, 5, 7, 6, 4},       {1, 1, 2, 4, 3, 2},      {1, 1, 1, 3, 2, 1},
     {1, 1, 1, 3, 2, 1},       {1, 1, 1, 2, 1, 1},      {1, 1, 1, 2, 1, 1}},
    {{20, 30, 40, 50, 40, 30}, {4, 10, 20, 30, 20, 10}, {2, 3, 4, 7, 6, 4},
     {1, 2, 4, 6, 5, 3},       {1, 1, 2, 3, 2, 2},      {1, 1, 1, 3, 2, 1},
     {1, 1, 1, 3, 2, 1},       {1, 1, 1, 2, 1, 1},      {1, 1, 1, 2, 1, 1}},
};

// A flat index runs over 13 objectives, 9 quality bands and 6 age bands, so 701 is the last valid
// one, although the tables behind it store only 4 fee groups and 10 wage rows.
constexpr uint32_t kEntries = 13 * 9 * 6;

// Any objective above 6 lands in the last group, so the result stays within the four fee tables.
int FeeGroup(uint32_t objective) { return objective <= 2 ? 0 : objective <= 4 ? 1 : objective <= 6 ? 2 : 3; }
// From 7 on, three rows are shared in turn: objective 12 gives 7 + 5 % 3 = 9, the same row as
// objective 9.
int WageRow(uint32_t objective) { return objective <= 6 ? int(objective) : 7 + int(objective - 7) % 3; }

// Band 0 is 95 and up, band 8 is below 60, and steps of five lie between: 94 to 90 give 1, 60
// gives 1 + 34 / 5 = 7. The early return for 95 also keeps the unsigned 94 - c from wrapping.
uint32_t QualityBand(uint32_t c) {
    if (c >= 95) return 0;
    if (c < 60) return 8;
    return 1 + (94 - c) / 5;
}

// Bands rise with age. The exception is a player of 19 or less with an average of 95 or more at
// objective 0, who is priced one band older: his fee entry drops from 3500 to 3200 and his wage
// entry rises from 190 to 230.
uint32_t AgeBand(int a, uint32_t c, uint32_t objective) {
    if (a <= 19) return (c >= 95 && objective == 0) ? 1 : 0;
    if (a <= 22) return 1;
    if (a <= 25) return 2;
    if (a <= 29) return 3;
    if (a <= 32) return 4;
    return 5;
}

}  // namespace

// Takes the index apart again. Index 177 is objective 3 (177 / 54), quality band 2 (15 / 6) and
// age band 3, which reads 1500 from fee group 1. Past the end the entry is 0.
uint16_t GetContractFeeEntry(uint32_t i) {
    if (i >= kEntries) return 0;
    return kFee[FeeGroup(i / 54)][i % 54 / 6][i % 6];
}

// Same split as the fee, but the objective picks a wage row: index 177 reads 100 from row 3.
uint16_t GetContractWageEntry(uint32_t i) {
    if (i >= kEntries) return 0;
    return kWage[WageRow(i / 54)][i % 54 / 6][i % 6];
}

// Everything is cleared first, so clauses that no branch below sets stay at zero, as do the
// matches played and the bonus goals.
void CContract::Compute(uint32_t clubId, uint32_t objective, uint32_t c, int a, uint32_t e) {
    Clear();
    club = static_cast<uint16_t>(clubId);

    // One draw decides the length for every age. At 23 to 25 the tests add up: 10 gives four
    // seasons, 20 three, 40 two and 70 one. Older players lose the rarer steps, so 26 to 30
    // reaches at most three and above 30 at most two.
    const uint32_t f = RandomBelow(100);
    if (a <= 22) seasons = f < 50 ? 4 : 3;
    else if (a <= 25) seasons = static_cast<uint8_t>(1 + (f < 50) + (f < 25) + (f < 12));
    else if (a <= 30) seasons = static_cast<uint8_t>(1 + (f < 50) + (f < 25));
    else seasons = static_cast<uint8_t>(1 + (f < 50));
    seasonsLeft = seasons;

    // The clauses depend on the average alone, except the scoring bonus, which also needs e to be
    // 9, a role of 8.
    if (c >= 85) {
        freeIfRelegated = 1;
        houseAndCar = 1;
        if (e == 9) scoringBonus = 2000000.0f;
    } else if (c >= 80) {
        freeIfRelegated = 1;
        if (e == 9) scoringBonus = 1000000.0f;
    } else if (c >= 75) {
        freeIfRelegated = 1;
        matchesToRenew = 20;
    } else if (c >= 70) {
        matchesToRenew = 20;
    }
    // The renewal clause only survives in a one-season contract, so this has to follow the
    // branches that set it. With an average of 72, a one-season contract keeps its 20 matches and
    // a two-season one loses them.
    if (seasons > 1) matchesToRenew = 0;

    // Objectives beyond the table price as the lowest one.
    const uint32_t b = std::min<uint32_t>(objective, 12);
    // Age 27, average 83 and objective 1 give 3 + 6 * 3 + 54 = 75, which prices the player at a
    // fee of 1500 million and a wage of 115 million a year.
    const uint32_t i = AgeBand(a, c, b) + 6 * QualityBand(c) + 54 * b;
    clubFee = static_cast<float>(GetContractFeeEntry(i)) * 1000000.0f;
    yearlyWage = static_cast<float>(GetContractWageEntry(i)) * 1000000.0f;
}

// Longer loans are harder to get, and a length below 4 gets 100. From 10 to 12 weeks the chance is
// drawn anew on each call, between 15 and 20, so two calls for the same request can differ.
uint32_t CLoanRequest::GetAcceptChance() const {
    if (length >= 4 && length <= 5) return 70;
    if (length >= 6 && length <= 7) return 55;
    if (length >= 8 && length <= 9) return 40;
    if (length >= 10 && length <= 12) return 15 + RandomBelow(6);
    return 100;
}
