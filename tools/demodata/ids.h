#pragma once
// Every team id and country id that the game's competitions name for the first
// season, in one place, so that the demo database holds each of them.
#include <cstdint>
#include <vector>

namespace demo {

// The four English divisions, in set-up order.
extern const std::vector<uint16_t> kTopDivision;     // 20
extern const std::vector<uint16_t> kFirstDivision;   // 24
extern const std::vector<uint16_t> kSecondDivision;  // 24
extern const std::vector<uint16_t> kThirdDivision;   // 24
// English clubs outside the league that enter the national cup.
extern const std::vector<uint16_t> kNonLeague;       // 32

// Foreign clubs named by the European cups, the supercup, the fixed table of
// European clubs and the match grounds with their own conditions.
extern const std::vector<uint16_t> kEuropeanBuiltIn;
// The clubs the European cups count as established European sides (the
// game's fixed table, which their draws prefer).
extern const std::vector<uint16_t> kFixedEuropeanClubs;
// The Intercontinental Cup's opponents (and its first-season visitor).
extern const std::vector<uint16_t> kIntercontinental;

constexpr uint16_t kOutsideClub = 9902;   // its ground hosts the Intercontinental Cup
constexpr uint16_t kFreeAgents = 9950;
constexpr uint16_t kYouthPool = 9956;     // its ground is the neutral venue of finals
constexpr uint8_t kEngland = 30;

// Country id ranges of the foreign team ids.
struct TeamRange {
    uint16_t first, last;
    uint8_t country;
};
extern const std::vector<TeamRange> kTeamRanges;
uint8_t CountryOfTeam(uint16_t teamId);

// Country groups the European cups draw from, and the other countries that
// have clubs; every id below the table's count gets a name.
extern const std::vector<uint8_t> kEuropeanCountries;
constexpr uint32_t kCountryCount = 120;

}  // namespace demo
