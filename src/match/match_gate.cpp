// Attendance, gate receipts and sponsorship of a match.
#include <cstdint>
#include <cstdio>

#include "core/exception.h"
#include "match/match_links.h"
#include "match/match_record.h"
#include "platform/rand.h"

namespace {

// Base attendance % by [home objective][away objective][price band].
constexpr uint8_t kAttendanceTable[10][10][5] = {
    {{100, 100, 100, 95, 85}, {100, 90, 80, 70, 60}, {100, 80, 70, 60, 50}, {90, 70, 60, 50, 40}, {70, 60, 50, 40, 35},
     {65, 55, 35, 30, 30}, {65, 60, 55, 40, 30}, {64, 55, 46, 37, 28}, {60, 52, 52, 44, 36}, {50, 43, 36, 29, 22}},
    {{100, 100, 100, 90, 80}, {100, 90, 70, 50, 40}, {100, 80, 60, 40, 30}, {90, 70, 60, 50, 40}, {70, 61, 52, 43, 34},
     {65, 61, 57, 53, 49}, {65, 56, 47, 38, 29}, {61, 52, 43, 34, 25}, {58, 50, 42, 34, 26}, {48, 41, 34, 27, 20}},
    {{100, 100, 100, 90, 80}, {100, 100, 90, 70, 50}, {100, 90, 70, 60, 40}, {100, 80, 60, 50, 30}, {68, 60, 52, 44, 36},
     {63, 55, 47, 39, 31}, {61, 53, 45, 37, 29}, {58, 50, 42, 34, 26}, {48, 42, 36, 30, 24}, {48, 41, 34, 27, 20}},
    {{100, 100, 100, 90, 80}, {100, 100, 90, 70, 50}, {100, 90, 70, 60, 40}, {100, 80, 60, 50, 30}, {68, 59, 50, 41, 32},
     {63, 55, 47, 39, 31}, {61, 53, 45, 37, 29}, {60, 52, 44, 36, 28}, {55, 47, 39, 31, 23}, {40, 35, 30, 25, 20}},
    {{100, 100, 100, 100, 100}, {100, 100, 100, 90, 85}, {100, 100, 90, 80, 70}, {100, 80, 70, 60, 50}, {100, 90, 70, 50, 30},
     {100, 85, 65, 45, 25}, {85, 80, 60, 40, 20}, {75, 63, 51, 39, 27}, {65, 55, 45, 35, 25}, {60, 50, 40, 30, 20}},
    {{100, 100, 100, 100, 100}, {100, 100, 100, 90, 85}, {100, 100, 90, 80, 70}, {100, 80, 70, 60, 50}, {100, 90, 70, 50, 30},
     {100, 85, 65, 45, 25}, {85, 80, 60, 40, 20}, {70, 59, 48, 37, 26}, {63, 53, 43, 33, 23}, {60, 50, 40, 30, 20}},
    {{100, 100, 100, 100, 100}, {100, 100, 100, 90, 85}, {100, 100, 90, 80, 70}, {100, 80, 70, 60, 50}, {100, 90, 70, 50, 30},
     {100, 85, 65, 45, 25}, {85, 80, 60, 40, 20}, {60, 50, 40, 30, 20}, {55, 47, 39, 31, 23}, {50, 43, 36, 29, 22}},
    {{100, 100, 100, 100, 100}, {100, 100, 100, 100, 100}, {100, 100, 100, 70, 50}, {100, 100, 80, 60, 40}, {100, 100, 70, 35, 20},
     {100, 90, 60, 25, 20}, {90, 70, 40, 25, 20}, {80, 50, 30, 20, 20}, {70, 45, 30, 20, 20}, {60, 45, 20, 20, 20}},
    {{100, 100, 100, 100, 100}, {100, 100, 100, 100, 100}, {100, 100, 100, 70, 50}, {100, 100, 80, 60, 40}, {100, 100, 70, 40, 25},
     {100, 90, 60, 38, 22}, {90, 70, 40, 35, 21}, {80, 50, 40, 30, 20}, {70, 55, 40, 30, 20}, {60, 40, 35, 22, 20}},
    {{100, 100, 100, 100, 100}, {100, 100, 100, 100, 100}, {100, 100, 100, 70, 50}, {100, 100, 80, 60, 40}, {100, 100, 70, 26, 20},
     {100, 90, 60, 25, 20}, {90, 70, 45, 22, 20}, {80, 50, 39, 21, 20}, {70, 50, 25, 21, 20}, {60, 50, 26, 21, 20}},
};

// Change of the percentage by objective level (0..12) and table position band.
constexpr int8_t kHomeAdjustment[13][4] = {
    {0, -15, -25, -40}, {5, -5, -15, -30}, {15, 0, -5, -20}, {30, 15, 5, 0}, {0, -10, -20, -30},
    {15, 5, 0, -15},    {30, 15, 5, 0},    {0, -10, -20, -30}, {15, 5, 0, -15}, {30, 15, 5, 0},
    {30, 15, 5, 0},     {30, 15, 5, 0},    {30, 15, 5, 0},
};
// Laid out like the home table: the row is the away club's objective level, the column its
// PositionBand. Level 3 in the top band adds 25 points, level 0 in the last band takes 12 away.
constexpr int8_t kAwayAdjustment[13][4] = {
    {0, -5, -8, -12}, {3, 0, -5, -10}, {15, 3, 0, -5}, {25, 15, 3, 0}, {0, -5, -8, -12},
    {5, 0, -3, -8},   {15, 8, 3, 0},   {0, -5, -8, -12}, {5, 0, -3, -8}, {15, 8, 3, 0},
    {15, 8, 3, 0},    {15, 8, 3, 0},   {15, 8, 3, 0},
};

// Positions count from 0, so 0 to 4 is the first band and 15 onwards the last.
int PositionBand(int position) {
    if (position < 5) return 0;  // a club without a table (-1) counts as the top band
    if (position < 10) return 1;
    if (position < 15) return 2;
    return 3;
}

// Takes the objective level as the club record holds it, 0 to 12, not the level cut to 9 that
// indexes the base table. A level outside the table changes nothing.
int Adjustment(const int8_t table[13][4], int objective, int position) {
    if (objective < 0 || objective > 12) return 0;
    return table[objective][PositionBand(position)];
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Money is multiplied in 64 bits and pinned here to the 32-bit range, so a huge ground with a high
// price gives the largest amount instead of a wrapped one.
int32_t Saturate(int64_t v) {
    return int32_t(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

// Each limit belongs to the band above it: 1499 is band 0, 1500 is band 1, and 4000 or more is
// band 4. The result is the last index of kAttendanceTable, so it must stay within 0 to 4.
int PriceBand(int32_t price) {
    if (price < 1500) return 0;
    if (price < 2000) return 1;
    if (price < 3000) return 2;
    if (price < 4000) return 3;
    return 4;
}

}  // namespace

// Works out the crowd as a percentage of the ground, then derives receipts and sponsorship from
// it. A forcedAttendance of -1 keeps the calculated crowd, a share of -1 lets the venue decide the
// split, and a null competition means the installed one. Random draws are involved, so a second
// call with the same arguments can give other figures.
void CMatch::SetUp(int32_t keptValue, int32_t homeShare, int32_t awayShare, int32_t forcedAttendance,
                   CMatchCompetitionLink* competition) {
    // Play passes these four back to SetUp on the match day, so they are stored before any early
    // return.
    setUpArgs[0] = keptValue;
    setUpArgs[1] = homeShare;
    setUpArgs[2] = awayShare;
    setUpArgs[3] = forcedAttendance;

    CMatchWorldLink* world = GetMatchWorldLink();
    CMatchCompetitionLink* comp = competition ? competition : GetMatchCompetitionLink();
    CMatchClubGate home, away;
    const bool haveHome = world->GetClubGate(homeTeamId, home);
    const bool haveAway = world->GetClubGate(awayTeamId, away);
    // A match without a human manager, or with a club record missing, gets fixed figures and uses
    // no random numbers. They agree with the formulas below: 4000 * 75 / 100 * 1000 = 3000000, and
    // 75 * 30 / 100 = 22 times 1000 = 22000.
    if (!haveHome || !haveAway || (!home.humanManaged && !away.humanManaged)) {
        capacity = 4000;
        attendancePercent = 75;
        ticketPrice = 1000;
        homeGateShare = awayGateShare = 50;
        gateReceipts = 3000000;
        boardsSoldPercent = 75;
        homeSponsorShare = awaySponsorShare = 50;
        sponsorshipMoney = 22000;
        boardPrice = 1000;
        return;
    }

    CMatchClubGate venue;
    const bool venueIsHome = venueTeamId == homeTeamId, venueIsAway = venueTeamId == awayTeamId;
    // Only a ground belonging to neither club needs a third record. Without it there is no
    // capacity to calculate with, so the set-up stops with an exception.
    if (venueIsHome)
        venue = home;
    else if (venueIsAway)
        venue = away;
    else if (!world->GetClubGate(venueTeamId, venue)) {
        char text[96];
        std::snprintf(text, sizeof text, "The club record of the ground (team %u) is missing.",
                      unsigned(venueTeamId));
        throw CGFXException(text, CGFXException::kGeneral);
    }

    // On a neutral ground the price is 3000 whatever its owner charges, which puts the match in
    // price band 3.
    const int32_t price = (venueIsHome || venueIsAway) ? venue.ticketPrice : 3000;
    // The base table has ten rows and columns while levels run to 12, so levels 10 to 12 share the
    // entries of level 9.
    const int homeLevel = Clamp(home.objectiveLevel, 0, 9), awayLevel = Clamp(away.objectiveLevel, 0, 9);
    int p = kAttendanceTable[homeLevel][awayLevel][PriceBand(price)];

    const int compId = comp->GetCompetitionId();
    if (compId == 13) p /= 2;
    if (compId == 3) {
        p = p + plat::RandBelow(16) - 7;
        if (p <= 0) p = 1;
        if (p > 100) p = 100;
    }
    // League standing counts only in competitions 0 to 3 and from round 14 on. With both clubs at
    // level 0 and position 15 or lower in the table, a base of 100 becomes 100 - 40 - 12 = 48.
    if (compId >= 0 && compId <= 3 && comp->GetRoundOfDate() > 13) {
        p += Adjustment(kHomeAdjustment, home.objectiveLevel, comp->GetPosition(homeTeamId));
        p += Adjustment(kAwayAdjustment, away.objectiveLevel, comp->GetPosition(awayTeamId));
    }
    // The two adjustments can carry the sum below 0 or beyond 100.
    p = Clamp(p, 0, 100);

    const int64_t seats = venue.humanManaged ? venue.standsCapacity : 0;
    const int64_t c = venue.capacity;
    capacity = venue.capacity;
    boardPrice = venue.boardPrice;
    int64_t counted = c;
    static const int64_t kDivisionCap[4] = {120000, 30000, 15000, 8000};
    // The cap limits the crowd the percentage is taken from, not the stored capacity. In
    // competition 3 a ground for 20000 counts as 8000, so p = 50 without stand seats brings 4000
    // people, which is 20 percent of the real ground.
    if (compId >= 0 && compId <= 3 && counted > kDivisionCap[compId]) counted = kDivisionCap[compId];

    // Stand seats of a human manager's ground are added as if full: capacity 10000, p = 50 and
    // 2000 seats give 7000 people, or 70 percent. The sum can pass 100 and is cut below. A
    // capacity of 0 skips the division.
    int64_t attendance = c != 0 ? (counted * p / 100 + seats) * 100 / c : 1;
    if (attendance > 100) attendance = 100;
    if (attendance < 0) attendance = 0;
    attendancePercent = int32_t(attendance);
    // Only -1 means no forced value; any other negative number gives an empty ground.
    if (forcedAttendance != -1) attendancePercent = Clamp(forcedAttendance, 0, 100);

    ticketPrice = price;
    // One share of -1 is enough to ignore the other too. The club playing on its own ground then
    // takes everything, and a neutral ground splits evenly.
    if (homeShare == -1 || awayShare == -1) {
        homeGateShare = awayGateShare = 50;
        if (venueIsHome) {
            homeGateShare = 100;
            awayGateShare = 0;
        } else if (venueIsAway) {
            homeGateShare = 0;
            awayGateShare = 100;
        }
    } else {
        homeGateShare = Clamp(homeShare, 0, 100);
        awayGateShare = Clamp(awayShare, 0, 100);
    }
    // The division comes before the price, so only whole spectators pay. SetTicketPrice keeps the
    // same order and so reaches the same amount.
    gateReceipts = Saturate(c * attendancePercent / 100 * int64_t(price));

    // Board sales scatter around the attendance but stay within 1 to 100, even when the attendance
    // is forced to 0.
    int sold = attendancePercent + plat::RandBelow(17) - 8;
    if (sold <= 0) sold = 1;
    if (sold > 100) sold = 100;
    boardsSoldPercent = sold;
    homeSponsorShare = homeGateShare;
    awaySponsorShare = awayGateShare;
    sponsorshipMoney = Saturate(int64_t(boardsSoldPercent) * 30 / 100 * int64_t(boardPrice));
}

// Needs the capacity and percentage left by SetUp. The attendance is not worked out again for the
// new price, and a later SetUp replaces both price and receipts.
void CMatch::SetTicketPrice(int32_t price) {
    ticketPrice = price;
    gateReceipts = Saturate(int64_t(price) * (int64_t(capacity) * attendancePercent / 100));
}
