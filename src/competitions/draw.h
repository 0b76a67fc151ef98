#pragma once
#include <cstdint>

#include "competitions/links.h"

// Random pairing of a round's clubs into ties. n must be even and the ids
// distinct and non-zero; an odd n or 0 changes nothing, and a list with a 0
// or a repeated id throws CGFXException (kGeneral) before any record changes.
void DrawSingleTies(uint16_t n, const int16_t* clubIds, CMatch* matches);
void DrawTwoLeggedTies(uint16_t n, const int16_t* clubIds, CMatch* firstLegs, CMatch* secondLegs);

int GetMatchesPerRound(int n);
int GetSingleRoundRobinMatches(int n);
int GetDoubleRoundRobinRounds(int n);   // 0 for n below 2
