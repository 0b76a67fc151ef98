#pragma once
#include "frame/date.h"

// Turns the finished season into the next: promotion and relegation between
// the four divisions, each division's fixtures re-used with its new clubs,
// every outcome cleared and every match date moved on a year keeping its
// weekday. 1 when the new season is set up, 0 when the pass stopped early.
int RollOverSeason(const CDate& date);
