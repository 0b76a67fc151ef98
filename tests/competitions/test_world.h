#pragma once
// Clubs made in memory for the competition tests: a world of empty slots
// and named club records, no database files.
#include <cstring>
#include <random>

#include "../match/match_test_world.h"
#include "competitions/fixtures.h"
#include "competitions/match_link.h"
#include "game/match_links_impl.h"
#include "core/memory.h"
#include "world/team.h"
#include "world/world.h"

namespace testworld {
inline void Reset() {
    g_world.Clear();
    g_world.slotCount = 10000;
    g_world.handles = static_cast<CTeamHandle**>(MemAllocFun(10000 * sizeof(CTeamHandle*)));
}

inline CTeam* AddTeam(uint16_t id, const char* name, int valueA = 0) {
    if (!g_world.handles) Reset();
    CTeamHandle* h = g_world.GetTeamHandle(id);
    h->SetLevel(CTeamHandle::kNotLoaded);
    CTeam* t = new CTeam(id);
    const size_t n = std::strlen(name);
    t->textBlock = static_cast<char*>(MemAllocFun(n + 1));
    std::memcpy(t->textBlock, name, n + 1);
    t->name = t->textBlock;
    t->fileValueA = uint16_t(valueA);
    h->team = t;
    h->name = t->name;
    h->level = CTeamHandle::kFull;
    return t;
}

inline CTeam* Team(uint16_t id) { return g_world.GetTeamHandle(id)->GetTeam(); }

inline void AddBuiltInTeams() {
    for (int d = 0; d < 4; ++d) {
        const CBuiltInSeason& s = GetBuiltInSeason(d);
        for (int i = 0; i < s.teamCount; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Club %u", unsigned(s.teamIds[i]));
            AddTeam(uint16_t(s.teamIds[i]), name);
        }
    }
}

// Match-day clubs for every club of a division, with the competitions and
// the game answering the match day's questions.
struct MatchWorld {
    CTestWorld world;
    MatchWorld(const int16_t* ids, int n, unsigned seed = 7) {
        std::mt19937 rng(seed);
        for (int i = 0; i < n; ++i) world.AddClub(uint16_t(ids[i]), 55 + int(rng() % 20), rng);
        SetMatchLinks(&world, GetCompetitionMatchLink());
        SetMatchGameLink(GetGameMatchStateLink());
    }
};
}  // namespace testworld
