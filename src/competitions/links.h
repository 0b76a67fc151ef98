#pragma once
// The one place where the competitions reach the neighbouring subsystems
// (data files, match records, clubs, players, countries, commentary).
#include <cstdint>
#include <string>
#include <vector>

#include "frame/datafile.h"
#include "frame/screen_seam.h"  // g_interactive
#include "match/match_day.h"
#include "match/match_record.h"
#include "world/gameglobals.h"  // g_gameLoaded
#include "world/player.h"
#include "world/team.h"

class CCommentary;
using CTeamRecord = CTeam;

namespace complink {
// Clubs (named by the world: g_world.GetTeamName). An unknown club has file
// value 0 and no country.
int TeamFileValueA(int team);
int TeamCountry(int team);                 // -1 when unknown
int TeamObjective(int team);               // the board's objective code, -1 when unknown
CTeamRecord* GetTeamRecord(int team);      // null when it cannot be loaded
int TeamHasHumanManager(const CTeamRecord* t);
int TeamIsHuman(int team);                 // 0 for an unknown club
int TeamCapacity(int team);                // the ground's capacity, 0 when unknown
uint32_t TeamTvMatches(const CTeamRecord* t);
void SetTeamTvMoney(CTeamRecord* t, int32_t money);
// A club the world holds a record of; asks without making a handle for an
// id the database does not have.
int TeamExists(int team);
// Money a competition pays as TV income (a club's current week and balance).
void AddTeamTvIncome(CTeamRecord* t, int competition, float amount);
// A message for the club's manager; computer-managed clubs keep none.
void AddTeamMessage(CTeamRecord* t, const char* text);

// Human managers, in the order of the manager list.
int HumanManagerCount();
int HumanManagerClub(int index);   // the club id as the record holds it; 0 out of range

// Players.
int PlayerNationality(const CPlayer* p);
CPlayer* FindPlayer(int id);
uint8_t* PlayerDisciplinaryPoints(CPlayer* p);   // 14 bytes, by competition id
int PlayerAggression(const CPlayer* p);
// The tackling setting (0, 1 or 2) of the player's club's tactic; 0 without a club.
int PlayerClubTackling(const CPlayer* p);
void PlayerAddMatchEvent(CPlayer* p, int code, int matches, int competition);

// Countries and the clubs of each.
int IsEuCountry(int country);
int IsEuropeanCountry(int country);
int CountryCount();
int CountTeamsOfCountry(int country);
// Every club of the database (slots 0..9901) that has a record, in slot
// order: the world's own order of its clubs.
void WorldClubs(std::vector<int>& out);
int GetTeamOfCountry(int country, int index);

// Commentary.
void SayWelcome(CCommentary* c, int home, int away, int venue);
void SetCommentaryLeagueMatch(CCommentary* c, int flag);

// Match records inside competition records: false on a short write or a
// record that does not read.
bool SaveMatch(CDataWriter& w, const CMatch& m);
bool LoadMatch(CDataReader& r, CMatch& m);

// Host path of a state file in the user folder's VAREZAR directory; empty when
// the name is not a plain file name (or, for reading, the file is not there).
std::string StateFileHostPath(const char* name, bool forWrite);
bool DeleteStateFile(const char* name);
}  // namespace complink
