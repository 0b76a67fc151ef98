/*
 * Describes what can be built at a stadium and carries the building forward week by week. A works
 * order sits in one of four slots as a kind, a size and the weeks left; the weekly step prices it,
 * counts it down and finally turns it into seats, car parks, facilities or services. The stadium's
 * level picks the price column, so it has to be set before works are priced. The slot an order
 * sits in must suit its kind, or its completion changes nothing.
 */
#include "world/stadium.h"

#include <algorithm>

#include "frame/datafile.h"
#include "world/finance.h"
#include "world/team.h"

namespace {

// In this table and those below, a name's place is the level it stands for, so the order must not
// change.
const char* const kFloodlights[] = {"NONE", "500.000 K.W.", "1.000.000 K.W.", "1.500.000 K.W."};
const char* const kHeating[] = {"NO", "YES"};
const char* const kChanging[] = {"BASIC", "MEDIUM", "COMPLETE"};
const char* const kScoreBoard[] = {"MANUAL", "ELECTRONIC", "VIDEO-WALL"};
const char* const kAccess[] = {"BASIC", "MEDIUM", "WIDE"};
const char* const kMedical[] = {"BASIC", "COMPLETE", "I.C.U."};
const char* const kShop[] = {"NONE", "SMALL", "MEDIUM", "LARGE"};
const char* const kCafes[] = {"SMALL", "MEDIUM", "LARGE", "VERY LARGE"};
const char* const kToilets[] = {"10 W.C.", "20 W.C.", "40 W.C.", "80 W.C."};

// The count is taken from the array itself, so the range checks follow when a name is added.
struct Options {
    const char* const* names;
    uint32_t count;
};
template <size_t N>
constexpr Options Of(const char* const (&a)[N]) { return {a, N}; }
// The order matches the works kinds: kinds 7 to 11 end up in facilities 0 to 4 and kinds 12 to 15
// in services 0 to 3.
const Options kFacilities[5] = {Of(kFloodlights), Of(kHeating), Of(kChanging), Of(kScoreBoard), Of(kAccess)};
const Options kServices[4] = {Of(kMedical), Of(kShop), Of(kCafes), Of(kToilets)};

// Weekly price in millions by works kind (1..15) and level (0..9).
constexpr float kPrice[16][10] = {
    {},
    {42.5f, 37.5f, 32.5f, 27.5f, 22.5f, 20, 17.5f, 15, 12.5f, 10},
    {40, 35, 30, 25, 20, 17.5f, 15, 12.5f, 10, 7.5f},
    {85, 75, 65, 55, 45, 40, 35, 30, 25, 20},
    {85, 75, 65, 55, 45, 40, 35, 30, 25, 20},
    {85, 75, 65, 55, 45, 40, 35, 30, 25, 20},
    {85, 75, 65, 55, 45, 40, 35, 30, 25, 20},
    {25, 20, 20, 15, 15, 10, 10, 5, 5, 5},
    {30, 30, 25, 20, 20, 15, 15, 10, 10, 10},
    {15, 15, 15, 10, 10, 5, 5, 3, 3, 3},
    {},  // score board: by size
    {30, 30, 25, 25, 20, 20, 15, 15, 10, 10},
    {15, 15, 10, 10, 10, 10, 10, 5, 5, 5},
    {5, 5, 5, 4, 4, 4, 3, 3, 2, 2},
    {5, 5, 5, 4, 4, 4, 3, 3, 2, 2},
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
};

// 0 means there is nothing to build for this kind and size; the weekly step then completes the
// order at once and for free.
uint32_t WorksWeeks(uint32_t kind, uint32_t size) {
    switch (kind) {
        case 1: case 2: return size == 0 ? 20 : size == 1 ? 35 : size == 2 ? 50 : 0;
        case 3: case 4: case 5: case 6: return 7;
        case 7: return 4;
        case 8: return 8;
        case 9: return 3;
        case 10: return 1;
        case 11: return 6;
        case 12: return 2;
        case 13: return size == 1 ? 1 : size == 2 ? 5 : size == 3 ? 10 : 0;
        case 14: return size == 0 ? 1 : size == 1 ? 5 : size == 2 ? 10 : size == 3 ? 20 : 0;
        case 15: return 1;
        default: return 0;
    }
}

}  // namespace

uint32_t GetFacilityOptionCount(uint32_t f) { return f < 5 ? kFacilities[f].count : 0; }
// A facility out of range has 0 options, so no level passes the test and the table is not touched.
const char* GetFacilityOptionName(uint32_t f, uint32_t level) {
    return level < GetFacilityOptionCount(f) ? kFacilities[f].names[level] : "";
}
uint32_t GetServiceOptionCount(uint32_t s) { return s < 4 ? kServices[s].count : 0; }
const char* GetServiceOptionName(uint32_t s, uint32_t level) {
    return level < GetServiceOptionCount(s) ? kServices[s].names[level] : "";
}

// Size 0 is 4000 places, size 2 is 12000; the kind makes no difference.
uint32_t CapacityForLevel(uint32_t, uint32_t size) { return 4000 * (size + 1); }

// Total cost is weeks times the weekly price in millions. A level 3 club building kind 1 at size 1
// pays 35 * 27.5 million = 962.5 million. Levels above 9 use the last column, and kind 10 is
// priced by size alone.
CWorksCost GetWorksCostAndWeeks(uint32_t level, uint32_t kind, uint32_t size) {
    const uint32_t weeks = WorksWeeks(kind, size);
    double price = 0;
    if (kind == 10) price = size == 1 ? 20 : size == 2 ? 80 : 0;
    else if (kind >= 1 && kind <= 15) price = kPrice[kind][std::min<uint32_t>(level, 9)];
    return {static_cast<float>(weeks * price * 1000000.0), weeks};
}

// Everything but the team id goes back to its defaults. Level 255 falls into the last price
// column.
void CStadium::Clear() {
    const uint32_t id = teamId;
    *this = CStadium{};
    teamId = id;
    level = 255;
    pitchCondition = 50;
    pitchMaximum = 50;
}

// Sets the starting stadium from the club's division, with heating and shop at level 0 whatever
// the division. For a competition above 3 the other levels and the pitch condition keep the values
// they had.
void CStadium::InitFromTeam(uint32_t newSeats, uint32_t newStanding, uint32_t competition, uint32_t objective) {
    level = static_cast<uint8_t>(objective);
    seats = newSeats;
    standingPlaces = newStanding;
    facilities[1] = 0;
    services[1] = 0;
    pitchMaximum = 50;
    // floodlights, changing rooms, score board, access, medical, cafes, toilets
    auto set = [&](uint8_t park, uint8_t fl, uint8_t ch, uint8_t sb, uint8_t ac, uint8_t med, uint8_t cafe,
                   uint8_t wc, uint8_t pitch) {
        std::fill(std::begin(carParks), std::end(carParks), park);
        facilities[0] = fl;
        facilities[2] = ch;
        facilities[3] = sb;
        facilities[4] = ac;
        services[0] = med;
        services[2] = cafe;
        services[3] = wc;
        pitchCondition = pitch;
    };
    if (competition == 0) set(1, 2, 1, 2, 1, 1, 2, 2, 50);
    else if (competition == 1) set(0, 1, 0, 1, 0, 0, 1, 1, 25);
    else if (competition == 2 || competition == 3) set(0, 0, 0, 0, 0, 0, 0, 0, 25);
}

uint32_t CStadium::GetCarParkCapacity() const {
    return kCarsPerParkLevel * (uint32_t(carParks[0]) + carParks[1] + carParks[2] + carParks[3]);
}

float CStadium::GetWorksWeeklyCost(uint32_t slot) const {
    if (slot >= 4) return 0;
    // An empty slot has kind 0 and so 0 weeks, which the next line must catch before dividing. An
    // order not yet started shows 0 because its total is not set.
    const uint32_t weeks = GetWorksCostAndWeeks(level, works[slot][0], works[slot][1]).weeks;
    return weeks ? worksTotals[slot] / static_cast<float>(weeks) : 0.0f;
}

// With a maximum of 50 the stages are 4 at 50, 3 from 34 to 49, 2 from 17 to 33, 1 from 1 to 16
// and 0 at 0.
uint32_t CStadium::GetPitchStage() const {
    const uint32_t c = pitchCondition, m = pitchMaximum;
    if (c >= m) return 4;
    if (c > m * 2 / 3) return 3;
    if (c > m / 3) return 2;
    return c > 0 ? 1 : 0;
}

// Levels 0 to 3 give 0, 1, 5 and 10.
uint32_t CStadium::GetShopFactor() const {
    const uint32_t l = services[1];
    return l == 0 ? 0 : l == 1 ? 1 : 5 * l - 5;
}

// Levels 0 to 3 give 1, 5, 10 and 20.
uint32_t CStadium::GetCafeFactor() const {
    const uint32_t l = services[2];
    return l == 0 ? 1 : l == 1 ? 5 : l == 2 ? 10 : 10 * l - 10;
}

namespace {

// The result of finished works in a slot. Kinds that do not belong to the
// slot change nothing.
void FinishWorks(CStadium& s, CTeam& club, uint32_t slot, uint32_t kind, uint32_t size) {
    switch (slot) {
        case 0: {
            if (kind != 1 && kind != 2) return;
            uint32_t places = CapacityForLevel(kind, size);
            // Kind 2 turns standing places into seats and cannot convert more than there are: size
            // 2 asks for 12000, but with 9000 standing just 9000 change. Without the limit the
            // unsigned count would wrap round.
            if (kind == 2) {
                places = std::min(places, s.standingPlaces);
                s.standingPlaces -= places;
            }
            s.seats += places;
            // The club keeps its own copy of both figures, which has to follow the stadium's.
            club.seats = s.seats;
            club.standingPlaces = s.standingPlaces;
            break;
        }
        case 1: if (kind >= 3 && kind <= 6) s.carParks[kind - 3] = static_cast<uint8_t>(size); break;
        case 2: if (kind >= 7 && kind <= 11) s.facilities[kind - 7] = static_cast<uint8_t>(size); break;
        case 3: if (kind >= 12 && kind <= 15) s.services[kind - 12] = static_cast<uint8_t>(size); break;
    }
}

}  // namespace

void CStadium::WeeklyStep(CTeam& club) {
    if (!boardsSold) {
        if (club.GetLeagueMatchesPlayed() < 10) {
            // The offer shrinks with the level and with the weeks left in the season. Level 0 in
            // week 0 gives 26 * 300000 * 30 / 1000000 = 234. From level 9 on the rate falls below
            // 100000 and is held there, which also covers levels above 13, where it would be
            // negative.
            int64_t per = (13 - int64_t(level)) * 300000 / 13;
            if (per < 100000) per = 100000;
            const int64_t halfWeeks = (52 - int64_t(g_weekOfSeason)) / 2;
            const double offer = static_cast<double>(halfWeeks * per * 30) * 0.000001;
            boardOffer = offer > 0 ? static_cast<uint32_t>(offer) : 0;
        } else {
            boardOffer = 0;
        }
    }

    for (uint32_t k = 0; k < 4; ++k) {
        uint8_t* slot = works[k];
        if (!slot[0]) continue;
        // Weeks left of 0 in a filled slot means the order has not begun. The step that begins it
        // does not count as a week: a four-week job finishes on the fourth step after that.
        if (slot[2] == 0) {
            if (slot[0] == 8 && g_weekOfSeason != 0) continue;  // heating starts with a season
            const CWorksCost cw = GetWorksCostAndWeeks(level, slot[0], slot[1]);
            if (cw.weeks == 0) {
                // Nothing to build (or to pay): done at once instead of
                // waiting in the slot for ever.
                const uint32_t kind = slot[0], size = slot[1];
                slot[0] = slot[1] = slot[2] = 0;
                worksTotals[k] = 0;
                FinishWorks(*this, club, k, kind, size);
                continue;
            }
            worksTotals[k] = cw.cost;
            slot[2] = static_cast<uint8_t>(std::min<uint32_t>(cw.weeks, 255));
        } else if (--slot[2] == 0) {
            // Copied out because the slot is emptied before the result is applied.
            const uint32_t kind = slot[0], size = slot[1];
            slot[0] = slot[1] = 0;
            worksTotals[k] = 0;
            FinishWorks(*this, club, k, kind, size);
        }
    }

    // The pitch loses one point a week and, on the step after it has reached 0, returns to its
    // maximum.
    if (pitchCondition) --pitchCondition;
    else pitchCondition = pitchMaximum;
}

