#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/date.h"

// Turns the finished season into the next: promotion and relegation between
// the four divisions, each division's fixtures re-used with its new clubs,
// the cups given their entrants (the European places, the holders, the
// Charity Shield's and the Intercontinental Cup's clubs), every outcome
// cleared and every match date moved on a year keeping its weekday. 1 when
// the new season is set up; 0 when the pass stopped early, with the reason
// in why (the competitions keep what the steps before it changed).
int RollOverSeason(const CDate& date, std::string* why = nullptr);

// The clubs that leave each division, in the order their places are taken:
// the top division's three relegated, the First Division's three promoted
// (first, second, play-off winner) and three relegated, the Second
// Division's three promoted and four relegated, the Third Division's four
// promoted. 0 where a place was never decided.
struct CSeasonMoves {
    int16_t topRelegated[3] = {};
    int16_t firstPromoted[3] = {};
    int16_t firstRelegated[3] = {};
    int16_t secondPromoted[3] = {};
    int16_t secondRelegated[4] = {};
    int16_t thirdPromoted[4] = {};
};
// The new member lists from the final tables: each newcomer takes the place
// of the leaver of the same index; a pair with a 0 changes nothing.
void SwapPromotedAndRelegated(std::vector<int16_t> tables[4], const CSeasonMoves& moves);

// Every competition's dates moved into the next year: each keeps its weekday
// and its order, equal dates stay equal. false when an old date is no date or
// a new one is not a year on (52 or 53 weeks) from its old one.
bool ShiftSeasonDates(const std::vector<std::vector<CDate>>& oldDates, std::vector<std::vector<CDate>>& newDates);

// The clubs from outside Europe the Intercontinental Cup draws from.
extern const std::array<int16_t, 23> kIntercontinentalOpponents;
