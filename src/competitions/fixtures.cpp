/*
 * Builds the four built-in league seasons as dated double round robins. GetBuiltInSeason runs the
 * Init functions once; each describes its division in a CSeasonPlan and calls Fill, which has
 * BuildLeagueFixtures make the list and copies it into the division's global array. The builder
 * first pairs the clubs for every round, then picks one main date per round, then moves a few
 * matches of some rounds to the next day until the wanted number of dates is reached. A plan that
 * does not add up throws through PlanFault.
 */
#include "competitions/fixtures.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "core/exception.h"

namespace {
[[noreturn]] void PlanFault(const char* what) {
    char text[200];
    std::snprintf(text, sizeof text, "The league calendar cannot be built: %s.", what);
    throw CGFXException(text, CGFXException::kGeneral);
}

// Weekday of a day number with 0 = Sunday (day 1 was a Monday).
int SundayWeekday(int32_t day) { return int((day % 7 + 7) % 7); }
}  // namespace

std::vector<CFixture> BuildLeagueFixtures(const CSeasonPlan& p) {
    const int n = p.teamCount;
    if (n < 2 || (n & 1) || !p.teamIds) PlanFault("an even number of clubs is needed");
    const int half = n / 2;
    const int rounds = 2 * (n - 1);

    // First round: the opening pairs, then the remaining clubs in set-up order.
    std::vector<int16_t> order;  // positions of the circle
    std::vector<int16_t> homes, aways;
    std::set<int16_t> used;
    for (int i = 0; i < p.openingCount; ++i) {
        for (int s = 0; s < 2; ++s)
            if (!used.insert(p.openingPairs[i][s]).second) PlanFault("an opening club plays twice");
        homes.push_back(p.openingPairs[i][0]);
        aways.push_back(p.openingPairs[i][1]);
    }
    // Clubs without an opening pair are paired in list order. In the Galdern League the first two
    // left over are 303 and 307, so 303 is at home to 307 in the sixth match.
    std::vector<int16_t> rest;
    for (int i = 0; i < n; ++i)
        if (!used.count(p.teamIds[i])) rest.push_back(p.teamIds[i]);
    // An opening club that is not in teamIds removes nobody from the list, so too many clubs are
    // left over and the count fails.
    if (int(homes.size() + rest.size() / 2) != half || (rest.size() & 1)) PlanFault("the opening pairs are not clubs of the list");
    for (size_t i = 0; i + 1 < rest.size(); i += 2) {
        homes.push_back(rest[i]);
        aways.push_back(rest[i + 1]);
    }
    order.assign(size_t(n), 0);
    // Homes go in from the front and aways from the back, because a round pairs position i with n
    // - 1 - i. Round 0 therefore gives back exactly the opening pairs.
    for (int i = 0; i < half; ++i) {
        order[size_t(i)] = homes[size_t(i)];
        order[size_t(n - 1 - i)] = aways[size_t(i)];
    }
    // Pairs of every round (circle method; the second half mirrors the first).
    std::vector<std::vector<std::pair<int16_t, int16_t>>> pairs(static_cast<size_t>(rounds));
    for (int r = 0; r < n - 1; ++r) {
        std::vector<int16_t> b(static_cast<size_t>(n));
        b[0] = order[0];
        // Position 0 stays fixed and the others turn by one place per round. With n = 20 and r =
        // 1, j = 1 gives (-1 + 19) % 19 = 18, so the club from order[19] moves to place 1. Adding
        // n - 1 keeps the index from going negative.
        for (int j = 1; j < n; ++j) b[size_t(j)] = order[size_t(1 + ((j - 1 - r) % (n - 1) + (n - 1)) % (n - 1))];
        for (int i = 0; i < half; ++i) {
            int16_t x = b[size_t(i)], y = b[size_t(n - 1 - i)];
            // Without this swap the fixed club would be at home in every round of the first half.
            if (r & 1) std::swap(x, y);
            pairs[size_t(r)].push_back({x, y});
            pairs[size_t(r + n - 1)].push_back({y, x});
        }
    }

    // Calendar: weeks run from Sunday; round dates are Saturdays and Tuesdays.
    const int32_t first = p.firstDate.GetDayNumber(), last = p.lastDate.GetDayNumber();
    if (SundayWeekday(first) != 6) PlanFault("the first date is not a Saturday");
    const int lastWd = SundayWeekday(last);
    if (lastWd != 6 && lastWd != 0) PlanFault("the last date is not at a weekend");
    // The Sunday that opens week 0. In week w, Saturday is s0 + 7 * w + 6 and Tuesday is s0 + 7 *
    // w + 2.
    const int32_t s0 = first - 6;
    const int lastWeek = (last - s0) / 7;
    auto isEmpty = [&](int w) { return std::find(p.emptyWeeks.begin(), p.emptyWeeks.end(), w) != p.emptyWeeks.end(); };
    std::vector<int32_t> primaries;
    const int saturdayWeeks = lastWd == 6 ? lastWeek : lastWeek - 1;  // the last Saturday before the final
    std::vector<int> roundWeeks;
    // A closing Saturday is left out here because the last date is added separately below. Week 0
    // gets no Tuesday, since that would fall before the first date.
    for (int w = 0; w <= saturdayWeeks; ++w)
        if (!isEmpty(w) && !(lastWd == 6 && w == lastWeek)) {
            primaries.push_back(s0 + 7 * w + 6);
            if (w > 0) roundWeeks.push_back(w);
        }
    // Rounds that find no Saturday go to midweek, and the 1 is the last round. The First Division
    // has 46 - 1 - 35 = 10 of them.
    const int midweeks = rounds - 1 - int(primaries.size());
    if (midweeks < 0 || midweeks > int(roundWeeks.size())) PlanFault("the weeks do not hold the rounds");
    for (int j = 0; j < midweeks; ++j) {
        // Takes the middle of equal slices, so the midweek rounds spread over the season and no
        // week is taken twice. With 34 weeks and 10 rounds, j = 0 gives 34 / 20 = 1, which is week
        // 2 and so Tuesday 19 August 1997.
        int w = roundWeeks[size_t((2 * j + 1) * int(roundWeeks.size()) / (2 * midweeks))];
        primaries.push_back(s0 + 7 * w + 2);
    }
    primaries.push_back(last);
    std::sort(primaries.begin(), primaries.end());
    // This fails when week 0 is listed as empty.
    if (primaries.front() != first) PlanFault("the season does not open on its first date");

    // Second dates of some rounds: the day after, never on another round's day.
    const int splits = p.distinctDates - rounds;
    std::vector<int> moved(static_cast<size_t>(rounds), 0);
    std::vector<int> candidates;
    int made = 0;
    if (p.openingOnFirstDay < half) {
        moved[0] = half - p.openingOnFirstDay;
        ++made;
    }
    const std::set<int32_t> primarySet(primaries.begin(), primaries.end());
    for (int k = 1; k < rounds - 1; ++k) {
        int32_t next = primaries[size_t(k)] + 1;
        // The day after a Saturday is a Sunday and already belongs to the next week. With week 14
        // empty, the round of week 13 must stay whole.
        if (primarySet.count(next) || next >= last || isEmpty((next - s0) / 7)) continue;
        candidates.push_back(k);
    }
    const int wanted = splits - made;
    if (wanted < 0 || wanted > int(candidates.size())) PlanFault("the number of dates cannot be met");
    for (int j = 0; j < wanted; ++j) {
        int k = candidates[size_t((2 * j + 1) * int(candidates.size()) / (2 * wanted))];
        // Every third chosen round moves two matches, the others one.
        moved[size_t(k)] = (j % 3 == 2) ? 2 : 1;
    }

    std::vector<CFixture> out;
    out.reserve(size_t(rounds * half));
    for (int k = 0; k < rounds; ++k)
        for (int i = 0; i < half; ++i) {
            // The moved matches are the last pairs of the round, so the opening pairs at the front
            // keep the first date as long as openingOnFirstDay covers them.
            const bool later = i >= half - moved[size_t(k)];
            const int32_t day = primaries[size_t(k)] + (later ? 1 : 0);
            out.emplace_back(pairs[size_t(k)][size_t(i)].first, pairs[size_t(k)][size_t(i)].second, CDate::FromDayNumber(day));
        }
    // Stable, so that matches on one date keep their pair order and the opening pairs remain the
    // first records.
    std::stable_sort(out.begin(), out.end(),
                     [](const CFixture& a, const CFixture& b) { return a.date.GetDayNumber() < b.date.GetDayNumber(); });
    return out;
}

// The clubs of each division in set-up order.
const int16_t g_galdernLeagueTeamIds[20] = {303, 307, 309, 305, 308, 312, 315, 314, 320, 310,
                                            306, 319, 301, 311, 302, 317, 316, 322, 331, 326};
const int16_t g_firstDivisionTeamIds[24] = {318, 313, 304, 344, 329, 340, 337, 336, 321, 325, 342, 341,
                                            334, 323, 333, 343, 339, 338, 330, 328, 332, 351, 363, 353};
const int16_t g_secondDivisionTeamIds[24] = {327, 335, 324, 355, 347, 349, 345, 366, 350, 352, 354, 364,
                                             365, 356, 360, 346, 348, 367, 359, 368, 392, 379, 373, 386};
const int16_t g_thirdDivisionTeamIds[24] = {358, 362, 361, 357, 390, 374, 372, 375, 384, 371, 385, 388,
                                            389, 387, 369, 383, 382, 376, 377, 380, 391, 378, 370, 3311};

// These arrays hold empty records until GetBuiltInSeason or the matching Init function has run.
CFixture g_galdernLeagueFixtures[380];
CFixture g_firstDivisionFixtures[552];
CFixture g_secondDivisionFixtures[552];
CFixture g_thirdDivisionFixtures[552];

namespace {
// The list's length and the opening pairs' count come from the arrays.
template <size_t Count, size_t Pairs>
void Fill(CFixture (&dest)[Count], const int16_t (&opening)[Pairs][2], CSeasonPlan& plan) {
    plan.openingPairs = opening;
    plan.openingCount = int(Pairs);
    std::vector<CFixture> list = BuildLeagueFixtures(plan);
    // The length is rounds times half the clubs, 38 * 10 = 380 or 46 * 12 = 552. The check comes
    // before the copy because dest has room for exactly Count records.
    if (list.size() != Count) PlanFault("the list has the wrong length");
    std::copy(list.begin(), list.end(), dest);
}
}  // namespace

void InitGaldernLeagueFixtures() {
    static const int16_t opening[][2] = {{331, 311}, {301, 319}, {316, 312}, {302, 326}, {306, 309}};
    CSeasonPlan p;
    p.teamCount = 20;
    p.teamIds = g_galdernLeagueTeamIds;
    p.openingOnFirstDay = 9;
    p.firstDate = CDate(9, 8, 1997);
    p.lastDate = CDate(10, 5, 1998);
    // Weeks 0 to 39 less these three give 37 Saturdays, and the closing Sunday makes 38 rounds, so
    // this season has no midweek round.
    p.emptyWeeks = {14, 31, 39};
    p.distinctDates = 72;
    Fill(g_galdernLeagueFixtures, opening, p);
}

void InitFirstDivisionFixtures() {
    static const int16_t opening[][2] = {{325, 341}, {332, 363}, {351, 338}, {323, 337}, {313, 333}, {334, 344},
                                         {339, 328}, {336, 304}, {321, 329}, {330, 353}, {343, 342}, {340, 318}};
    CSeasonPlan p;
    p.teamCount = 24;
    p.teamIds = g_firstDivisionTeamIds;
    p.openingOnFirstDay = 11;
    p.firstDate = CDate(9, 8, 1997);
    p.lastDate = CDate(3, 5, 1998);
    p.emptyWeeks = {9, 16, 28, 33};
    p.distinctDates = 81;
    Fill(g_firstDivisionFixtures, opening, p);
}

void InitSecondDivisionFixtures() {
    static const int16_t opening[][2] = {{345, 355}, {349, 359}, {352, 364}, {379, 366}};
    CSeasonPlan p;
    p.teamCount = 24;
    p.teamIds = g_secondDivisionTeamIds;
    p.openingOnFirstDay = 12;
    p.firstDate = CDate(9, 8, 1997);
    p.lastDate = CDate(2, 5, 1998);
    // With no empty weeks there are 38 Saturdays before the closing one, which leaves 7 midweek
    // rounds. The 58 dates then need 12 split rounds.
    p.distinctDates = 58;
    Fill(g_secondDivisionFixtures, opening, p);
}

void InitThirdDivisionFixtures() {
    static const int16_t opening[][2] = {{374, 384}, {375, 376}, {378, 380}, {383, 372}, {3311, 391}};
    CSeasonPlan p;
    p.teamCount = 24;
    p.teamIds = g_thirdDivisionTeamIds;
    p.openingOnFirstDay = 12;
    p.firstDate = CDate(9, 8, 1997);
    p.lastDate = CDate(2, 5, 1998);
    p.distinctDates = 63;
    Fill(g_thirdDivisionFixtures, opening, p);
}

const CBuiltInSeason& GetBuiltInSeason(int division) {
    static std::once_flag once;
    static CBuiltInSeason seasons[4] = {
        {20, g_galdernLeagueTeamIds, g_galdernLeagueFixtures, 380},
        {24, g_firstDivisionTeamIds, g_firstDivisionFixtures, 552},
        {24, g_secondDivisionTeamIds, g_secondDivisionFixtures, 552},
        {24, g_thirdDivisionTeamIds, g_thirdDivisionFixtures, 552},
    };
    // If a plan throws, call_once does not count the run as done, and the next caller tries again.
    std::call_once(once, [] {
        InitGaldernLeagueFixtures();
        InitFirstDivisionFixtures();
        InitSecondDivisionFixtures();
        InitThirdDivisionFixtures();
    });
    // An unknown division number gets the top division's season.
    if (division < 0 || division > 3) division = 0;
    return seasons[division];
}
