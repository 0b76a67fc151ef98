/*
 * Works out what a staff member costs and is worth from his category and level, and loads his
 * record from a save. Set fixes the level and then draws the wage through ComputeWage, which picks
 * a table row by level and a column by WageGroup. GetEffect uses no chance: it reduces the level
 * to one of five bands and looks the answer up.
 */
#include "world/staff.h"

#include <cstring>

// The category stays, so a later Set draws a wage for the same kind of staff.
void CStaff::Free() {
    name.clear();
    level = 0;
    wage = 0;
}

// ---------------------------------------------------------------------------
// Staff rules: wages, effects, saved form.

#include <algorithm>
#include <vector>

#include "frame/datafile.h"
#include "frame/format.h"
#include "platform/rand.h"

namespace {

// Wage draw per level (0..10) and category group: base + r(range).
// Groups: coaches and physiotherapist, psychologist, assistant manager,
// scout, youth manager and youth scout, groundsman.
struct WageDraw {
    // A range of 0 means a fixed wage. A level 5 coach has {10, 5} and gets 10 to 14.
    uint8_t base, range;
};
constexpr WageDraw kWages[11][6] = {
    {{1, 2}, {1, 2}, {1, 2}, {3, 0}, {1, 2}, {1, 0}},
    {{1, 2}, {1, 2}, {1, 2}, {3, 0}, {1, 2}, {1, 0}},
    {{3, 2}, {3, 0}, {3, 0}, {4, 0}, {3, 3}, {1, 0}},
    {{5, 2}, {4, 2}, {4, 2}, {5, 3}, {6, 2}, {2, 0}},
    {{7, 3}, {6, 0}, {6, 2}, {8, 5}, {8, 3}, {2, 0}},
    {{10, 5}, {7, 2}, {8, 2}, {13, 4}, {11, 5}, {2, 0}},
    {{15, 6}, {10, 0}, {10, 3}, {17, 4}, {16, 5}, {2, 0}},
    {{21, 5}, {10, 2}, {13, 2}, {21, 10}, {21, 5}, {3, 0}},
    {{26, 5}, {12, 2}, {15, 2}, {31, 10}, {26, 5}, {3, 0}},
    {{31, 12}, {14, 2}, {17, 3}, {41, 10}, {31, 5}, {4, 0}},
    {{43, 13}, {16, 3}, {20, 3}, {51, 10}, {36, 5}, {4, 0}},
};

int WageGroup(uint8_t category) {
    if (category <= kStaffPhysio) return 0;
    switch (category) {
        case kStaffPsychologist: return 1;
        case kStaffAssistant: return 2;
        case kStaffScout: return 3;
        case kStaffYouthManager:
        case kStaffYouthScout: return 4;
        default: return 5;
    }
}

const char* const kCategoryNames[13] = {
    "HANDLING", "PASSING", "DRIBBLING", "HEADING", "TACKLING", "SHOOTING", "PHYSIOTHERAPIST",
    "PSYCHOLOGIST", "ASSISTANT MANAGER", "SCOUT", "YOUTH TEAM MANAGER", "YOUTH TEAM SCOUT", "GROUNDSMAN",
};

}  // namespace

const char* GetStaffCategoryName(uint32_t category) {
    return category < kStaffCategories ? kCategoryNames[category] : "";
}

uint32_t StaffWeeklyWage(uint16_t wage) {
    // The product needs 64 bits, since a wage above 4294 would overflow 32. A wage of 10 gives
    // 10,000,000 / 5 / 52 = 38461.
    return static_cast<uint32_t>(uint64_t(wage) * 1000000u / 5u / 52u);
}

void CStaff::Set(const char* text, uint32_t newLevel) {
    SetName(text);
    level = static_cast<uint8_t>(std::min<uint32_t>(newLevel, 10));
    // Must come after the level is stored, because the draw reads it. Repeating Set with the same
    // level may give another wage.
    wage = ComputeWage();
}

uint16_t CStaff::ComputeWage() const {
    if (category >= kStaffCategories) return 0;
    const WageDraw d = kWages[std::min<uint8_t>(level, 10)][WageGroup(category)];
    return static_cast<uint16_t>(d.base + (d.range ? RandomBelow(d.range) : 0));
}

int CStaff::GetEffect() const {
    if (category >= kStaffCategories) return 0;
    // Two levels share a band, except that 0 to 2 form the first. A level 7 psychologist is in
    // band 3 and answers 14.
    const int band = level <= 2 ? 0 : level <= 4 ? 1 : level <= 6 ? 2 : level <= 8 ? 3 : 4;
    static constexpr int kCoach[5] = {1, 2, 3, 4, 5};
    static constexpr int kPsychologist[5] = {2, 6, 10, 14, 18};
    static constexpr int kYouth[5] = {1, 2, 2, 3, 4};
    static constexpr int kGroundsman[5] = {70, 90, 100, 115, 65535};
    if (category <= kStaffPhysio) return kCoach[band];
    switch (category) {
        case kStaffPsychologist: return kPsychologist[band];
        case kStaffYouthManager: return kYouth[band];
        case kStaffGroundsman: return kGroundsman[band];
        default: return 65535;
    }
}

int CStaff::LoadFromGame(CDataReader& r) {
    CStaff read;
    // The name has no fixed length, so the size cannot be checked beforehand; reading into a spare
    // record keeps this one whole on failure.
    if (!ReadFields(r, read)) return 0;
    *this = std::move(read);
    return 1;
}
