#pragma once
#include <cstdint>

class CPlayer;
class CTeam;

// Game state kept by the day loop and set by the level dialog; the player and
// squad rules only read it.
#include "world/competitionlink.h"
#include "world/gameglobals.h"  // g_weekOfSeason, g_trainerLevel, the level flags

// The few things the player, squad and transfer rules ask of the running
// competition, the clubs' books and the managers. Each has one body here, so
// that the registry and the finance code can take them over in one place.
namespace plrules {

// 0..13; inline, as every player's status asks it.
inline int CurrentCompetitionId() { return WorldCompetitions().GetCurrentCompetitionId(); }
void SetCurrentCompetitionId(int id);

// Non-EU limits of a competition: players fielded at once (4), players in a
// squad (6), and whether a player counts as non-EU there.
int MaxNonEUFielded();
int MaxNonEUPlayers(int competition);
int IsNonEUPlayer(int competition, const CPlayer* player);

int TeamMatchesPlayed(const CTeam* team);  // every competition, this season

// A club already loaded in full; null otherwise (never reads a file).
CTeam* FindTeam(uint32_t teamId);

// Money through the club's books (the week's record names the player).
void BookSale(CTeam* team, float fee, uint32_t playerId);
void BookTransferFee(CTeam* team, float fee, uint32_t playerId);
void BookBonus(CTeam* team, float amount);
void BookCompensation(CTeam* team, float amount, uint32_t playerId);

// The human manager's confidence words, each kept within 0..1000.
void ChangeConfidence(const CTeam* team, int directors, int supporters, int rating);

}  // namespace plrules
