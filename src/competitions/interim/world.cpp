/*
 * Keeps the tables of teams and players, keyed by 16-bit id, that the lookups answer from. Teams
 * are stored by value and belong to their table, while players are stored as pointers to objects
 * that live elsewhere. Lookups give null until the tables have been filled.
 */
#include "competitions/interim/world.h"

#include <cstdio>
#include <map>

#include "competitions/fixtures.h"

namespace {
std::map<uint16_t, CInterimTeam>& Teams() {
    static std::map<uint16_t, CInterimTeam> teams;
    return teams;
}
std::map<uint16_t, CPlayer*>& Players() {
    static std::map<uint16_t, CPlayer*> players;
    return players;
}
}  // namespace

namespace interim {
void ClearTeams() { Teams().clear(); }

CInterimTeam& AddTeam(uint16_t id, const std::string& name, int32_t fileValueA) {
    // An id already present is reused: its name and value are overwritten and its other fields
    // stay. The returned reference survives later additions, since std::map does not move its
    // elements, but not ClearTeams.
    CInterimTeam& t = Teams()[id];
    t.id = id;
    t.shortName = name;
    t.fileValueA = fileValueA;
    return t;
}

CInterimTeam* FindTeam(uint16_t id) {
    auto it = Teams().find(id);
    return it == Teams().end() ? nullptr : &it->second;
}

void AddBuiltInTeams() {
    for (int d = 0; d < 4; ++d) {
        const CBuiltInSeason& s = GetBuiltInSeason(d);
        for (int i = 0; i < s.teamCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Club %u", unsigned(s.teamIds[i]));
            // A team already in the table keeps its name and value, so teams added earlier take
            // precedence over these placeholders.
            if (!FindTeam(uint16_t(s.teamIds[i]))) AddTeam(uint16_t(s.teamIds[i]), name, 0);
        }
    }
}

void RegisterPlayer(CPlayer* p) { Players()[p->id] = p; }
// Forgets the pointers without deleting the players. A player must stay alive for as long as it is
// registered.
void ClearPlayers() { Players().clear(); }
CPlayer* FindPlayer(uint16_t id) {
    auto it = Players().find(id);
    return it == Players().end() ? nullptr : it->second;
}
}  // namespace interim
