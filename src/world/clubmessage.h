#pragma once
#include <cstdint>

class CPlayer;
class CTeam;

// A player's short name for a message; empty when he has none.
const char* ShortNameOf(const CPlayer* p);

// A formatted line for a club's message list (cut to 255 bytes); nothing
// when the club is null or not loaded.
void MessageToTeam(CTeam* team, const char* format, ...) __attribute__((format(printf, 2, 3)));
void MessageToTeamId(uint32_t teamId, const char* format, ...) __attribute__((format(printf, 2, 3)));
