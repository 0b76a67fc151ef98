/*
 * Fills the global world and player index with hand-made clubs. Add prepares the world on first
 * use and hangs each club on its handle, where Find looks it up; AddBuiltInTeams builds on both.
 * The globals outlive a test, so one that needs an empty world calls Clear first.
 */
#pragma once
// Clubs made in memory for the competitions' tests: real world records with
// just a name, so the tests need no club files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "competitions/fixtures.h"
#include "toolkit/memory.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace testclubs {
// The handle array is zeroed because Find takes a null entry as an absent club.
inline void Clear() {
    g_world.Clear();
    g_world.handles = static_cast<CTeamHandle**>(MemAllocFun(10000 * sizeof(CTeamHandle*)));
    std::memset(g_world.handles, 0, 10000 * sizeof(CTeamHandle*));
    g_world.slotCount = 10000;
    g_playerIndex.Reset(40000);
}

// The name points into textBlock, which needs room for the terminating zero: "Club 303" takes 9
// bytes. kFull is set last, since Find returns a team only at that level.
inline CTeam& Add(uint16_t id, const std::string& name, int fileValueA = 0) {
    if (!g_world.slotCount) Clear();
    CTeamHandle* h = g_world.GetTeamHandle(id);
    h->SetLevel(CTeamHandle::kNotLoaded);
    CTeam* t = new CTeam(id);
    t->textBlock = static_cast<char*>(MemAllocFun(name.size() + 1));
    std::memcpy(t->textBlock, name.c_str(), name.size() + 1);
    t->textBlockSize = uint32_t(name.size() + 1);
    t->name = t->textBlock;
    t->fileValueA = uint16_t(fileValueA);
    h->team = t;
    h->SetLevel(CTeamHandle::kFull);
    return *t;
}

inline CTeam* Find(uint16_t id) {
    if (id == 0 || id >= g_world.slotCount || !g_world.handles[id]) return nullptr;
    CTeamHandle* h = g_world.handles[id];
    return h->level == CTeamHandle::kFull ? h->team : nullptr;
}

// Every club of the built-in seasons, named after its id.
inline void AddBuiltInTeams() {
    // Skipping ids already present keeps a club that the test added under its own name.
    for (int d = 0; d < 4; ++d) {
        const CBuiltInSeason& s = GetBuiltInSeason(d);
        for (int i = 0; i < s.teamCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Club %u", unsigned(s.teamIds[i]));
            if (!Find(uint16_t(s.teamIds[i]))) Add(uint16_t(s.teamIds[i]), name, 0);
        }
    }
}

inline void RegisterPlayer(CPlayer* p) { g_playerIndex.Register(p); }
// Empties the index at the same size as Clear, but leaves the clubs.
inline void ClearPlayers() { g_playerIndex.Reset(40000); }

// A player's pending match events as (code, matches, competition).
struct Event {
    int code, matches, competition;
};
inline std::vector<Event> Events(const CPlayer& p) {
    std::vector<Event> out;
    for (int i = 0; i < p.pendingEvents.count; ++i)
        out.push_back({p.pendingEvents.data[i].event, p.pendingEvents.data[i].matches,
                       p.pendingEvents.data[i].competition});
    return out;
}
}  // namespace testclubs
