#pragma once
#include <cstdint>

class CTeam;

// The human manager's turn at a match day: the navigator runs his screens
// from the manager menu until he continues. The frame installs it; without
// one the turn passes at once (tools, tests).
using ManagerTurnHook = void (*)(CTeam& club);
void SetManagerTurnHook(ManagerTurnHook hook);

// The facility fines of a promoted club at a home match, by competition:
// floodlights (below level 2; the FA Cup: at level 0), changing rooms,
// score board, access, medical equipment (at level 0). 0 = no fine.
uint32_t GetFacilityFine(uint32_t competitionId, uint32_t reasonIndex);
