#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Stand-in for the world's records: what the competitions read of clubs and
// players. Tests fill the club table themselves.
class CPlayer {
public:
    uint16_t id = 0;
    uint16_t club = 0;
    uint8_t nationality = 0;
    uint8_t disciplinaryPoints[14] = {};
    struct Event { int code, matches, competition; };
    std::vector<Event> events;
    void AddMatchEvent(int code, int matches, int competition) { events.push_back({code, matches, competition}); }
};

struct CInterimTeam {
    uint16_t id = 0;
    std::string shortName;
    int32_t fileValueA = 0;
    uint16_t humanManager = 0xFFFF;
    uint32_t tvMatches = 0;
    int32_t tvMoneyPerMatch = 0;
    int country = 0;
    int objective = 0;
};

namespace interim {
void ClearTeams();
CInterimTeam& AddTeam(uint16_t id, const std::string& name, int32_t fileValueA = 0);
CInterimTeam* FindTeam(uint16_t id);
// Registers every team id of the built-in seasons with a made-up name.
void AddBuiltInTeams();
void RegisterPlayer(CPlayer* p);
void ClearPlayers();
CPlayer* FindPlayer(uint16_t id);
}
