#pragma once
#include <cstdint>
#include <string>

#include "match/match_record.h"

// What the match day needs of the clubs, the players, the competition it is
// played for and the game's state. The game installs the three links at
// start-up (the competitions also hand their own to each match they play);
// the match code touches nothing else above it.

// A club's ground and gate settings.
struct CMatchClubGate {
    bool humanManaged = false;
    int objectiveLevel = 0;  // 0..12
    int32_t ticketPrice = 0;
    int32_t boardPrice = 0;
    int32_t capacity = 0;
    int32_t standsCapacity = 0;  // seats of the four stands
};

// A player as his club hands him to the match day (squad number = slot + 1).
struct CMatchSquadPlayer {
    uint16_t playerId = 0;
    std::string name;
    int status = 0;  // 0 available; injured or barred in this competition otherwise
    int skinColour = 0, hairColour = 0;
    int role = 0;      // tactical role 0..17
    int position = 0;  // 0 goalkeeper, 1 defender, 2 midfielder, 3 forward
    uint8_t energy = 0;
    // Current main bars and the effective level for his slot.
    uint8_t speed = 0, stamina = 0, aggression = 0, quality = 0, overall = 0;
    uint8_t handling = 0, tackling = 0, passing = 0, dribbling = 0, heading = 0, shooting = 0;
    uint8_t shirtNumber = 0;
};

// A slot of the club's tactic, already converted to the ground's pitch:
// 16.16 metres from the centre spot, for a side defending the goal at -x.
struct CMatchTacticSlot {
    int defencePosition[2] = {0, 0};
    int attackPosition[2] = {0, 0};
    int zone[4] = {0, 0, 0, 0};  // min x, min y, max x, max y
    int markingSlot = 0;         // 1-based line-up slot, 0 none
};

struct CMatchClubSheet {
    std::string shortName;
    std::string managerName;
    bool humanManaged = false;
    uint8_t tacticBytes[7] = {};  // the club record's seven tactic setting bytes
    int midfieldLine = 0, defenceLine = 0;  // x on the pitch, as the slots
    CMatchTacticSlot slots[11];
    bool hasPlayer[11] = {};  // a player with squad number slot + 1 exists
    CMatchSquadPlayer players[11];
};

class CMatchWorldLink {
public:
    virtual ~CMatchWorldLink() = default;
    // false when the club has no record.
    virtual bool GetClubGate(uint16_t teamId, CMatchClubGate& out) = 0;
    virtual bool GetClubSheet(uint16_t teamId, uint16_t venueTeamId, CMatchClubSheet& out) = 0;
    virtual bool GetPitchSize(uint16_t teamId, int& lengthMetres, int& widthMetres) = 0;
    // The club's steps around the match: CTeam::PrepareMatchDay,
    // AfterMatchDay and its injury substitutions during it.
    virtual void PrepareMatchDay(CMatch& match, uint16_t teamId) = 0;
    virtual void AfterMatchDay(const CMatch& match, uint16_t teamId) = 0;
    virtual void AutoSubstitute(CMatch& match, uint16_t teamId) = 0;
    virtual void AddMinutesPlayed(uint16_t teamId, int minutes) = 0;
    // Adds the row's 17 counters into the player's season block.
    virtual void AddSeasonStatistics(uint16_t playerId, const CMatchPlayerStats& row) = 0;
    virtual void SetPlayerEnergy(uint16_t playerId, uint8_t energy) = 0;
    virtual void SufferInjury(uint16_t playerId) = 0;
    // The options of the first manager record whose club this is.
    virtual bool GetManagerOptions(uint16_t teamId, struct CMatchOptions& out) = 0;
    virtual void SetManagerOptions(uint16_t teamId, const struct CMatchOptions& options) = 0;
    // The club record the match day's screens are opened with (null: none).
    virtual void* GetClubRecord(uint16_t /*teamId*/) { return nullptr; }
};

class CMatchCompetitionLink {
public:
    virtual ~CMatchCompetitionLink() = default;
    virtual int GetCompetitionId() = 0;  // the competition's id, 0..13
    virtual int GetPosition(uint16_t teamId) = 0;  // table position from 0, -1 without a table
    virtual int GetRoundOfDate() = 0;  // the division's round of today; 0 elsewhere
    virtual void OnPlayerBooked(uint16_t playerId) = 0;
    virtual void OnSecondBooking(uint16_t playerId) = 0;
    virtual void OnPlayerSentOff(uint16_t playerId) = 0;
    virtual void AddDisciplinaryPoints(uint16_t playerId, int yellowCards, int redCards) = 0;
    // The competition's welcome phrase for the match on the commentary.
    virtual void QueueWelcomeCommentary(class CCommentary* /*commentary*/, const CMatch& /*match*/) {}
};

// The game's state around a match day.
class CMatchGameLink {
public:
    virtual ~CMatchGameLink() = default;
    virtual int GetCurrentMonth() = 0;  // of the game's date, 1..12
    virtual bool IsInteractive() = 0;   // pages can be shown
    // A loaded game resumes on the day it was saved: its matches already
    // played are left as they are, once.
    virtual bool IsGameLoaded() = 0;
    virtual void ClearGameLoaded() = 0;
};

void SetMatchLinks(CMatchWorldLink* world, CMatchCompetitionLink* competition);
void SetMatchGameLink(CMatchGameLink* game);
// Each throws when none is installed.
CMatchWorldLink* GetMatchWorldLink();
CMatchCompetitionLink* GetMatchCompetitionLink();
CMatchGameLink* GetMatchGameLink();

// For the implementers: points kept in a byte stop at 255.
inline uint8_t AddSaturated(uint8_t points, int add) {
    const int v = int(points) + add;
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}
