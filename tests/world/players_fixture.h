/*
 * Builds clubs and players by hand on an emptied global game state, so that a test knows the
 * values it starts from. SetUp has to run first, because AddTeam stores clubs in the handle table
 * and AddPlayer registers players in the index. MakePlayer fills in a free-standing player;
 * AddPlayer links one into a club's squad as well. The message helpers walk a club's linked
 * message list.
 */
#pragma once
// A small in-memory world of clubs and players for the player and squad tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "game/game_state.h"
#include "frame/date.h"
#include "frame/format.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "core/memory.h"
#include "world/countries.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/playerlinks.h"
#include "world/team.h"
#include "world/transfernews.h"
#include "world/world.h"

namespace pt {

// Country numbers for nationalities. The scout tests need the first to be found as an EU player
// and the second as a non-EU one.
constexpr uint8_t kEu = 30;
constexpr uint8_t kNonEu = 3;

class MiniWorld : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetDataRoot("");  // the demo data: name lists for new players
        ResetGameState();
        g_world.handles = static_cast<CTeamHandle**>(MemAllocFun(10000 * sizeof(CTeamHandle*)));
        // Has to equal the number of entries allocated above, since loops over the clubs use it as
        // their bound.
        g_world.slotCount = 10000;
        g_playerIndex.Reset();
        g_currentDate = CDate(6, 9, 1997);
        g_weekOfSeason = 10;
        WriteNews(0, 3, 0, 0, 0, 0, 0, 0);
        g_newsThisWeek->Clear();
        plat::SRand(12345);
    }
    void TearDown() override { ResetGameState(); }

    // The handle's name and the club's name and text block share one allocation, so none of them
    // may be freed on its own.
    static CTeam* AddTeam(uint32_t id, uint32_t competition = 0, uint32_t objective = 5, bool human = false) {
        CTeamHandle* h = g_world.GetTeamHandle(id);
        CTeam* t = new CTeam(id);
        char* block = static_cast<char*>(MemAllocFun(32));
        std::snprintf(block, 32, "Club %u", id);
        t->textBlock = block;
        t->name = block;
        t->competition = competition;
        t->objective = objective;
        t->cash = 5e9f;
        if (human) {
            // Read before Add, so it is the index the new manager gets: 0 for the first human
            // club, 1 for the second.
            t->humanManager = g_managers.count;
            g_managers.Add(id);
        }
        h->team = t;
        h->name = block;
        h->level = CTeamHandle::kFull;
        return t;
    }

    // A player at the end of the club's squad order, with every bar at level.
    static CPlayer* AddPlayer(CTeam* t, uint16_t id, int group, int role, int level, int age = 25,
                              uint8_t nationality = kEu) {
        CPlayer* p = MakePlayer(t->teamId, id, group, role, level, age, nationality);
        // Squad numbers start at 1 and follow the order of adding.
        p->squadNumber = p->chosenSquadNumber = static_cast<uint8_t>(t->squadCount + 1);
        // Keep list order = squad order: append at the tail.
        CPlayer** tail = &t->squad;
        while (*tail) tail = &(*tail)->next;
        *tail = p;
        ++t->squadCount;
        ++t->squadEdits;  // linked in by hand: the club's squad order is made again
        g_playerIndex.Register(p);
        return p;
    }

    // The player is neither linked into a squad nor registered in the index; AddPlayer does both.
    static CPlayer* MakePlayer(uint32_t club, uint16_t id, int group, int role, int level, int age = 25,
                               uint8_t nationality = kEu) {
        CPlayer* p = new CPlayer(static_cast<uint16_t>(club));
        p->id = id;
        char* block = static_cast<char*>(MemAllocFun(16));
        std::snprintf(block, 16, "P%u", id);
        p->textBlock = block;
        p->shortName = p->fullName = block;
        p->positionGroup = static_cast<uint8_t>(group);
        p->roles[0] = static_cast<uint8_t>(role);
        for (int i = 1; i < 6; ++i) p->roles[i] = kNoRole;
        p->currentRole = static_cast<uint8_t>(role);
        p->nationality = nationality;
        // Attributes 0 to 3 take the level, so their mean is the level too; 4 to 9 get 50.
        for (int i = 0; i < 10; ++i) *p->Attribute(i) = static_cast<uint8_t>(i < 4 ? level : 50);
        p->handling = group == 0 ? 80 : 20;
        // Copied after the attributes and handling are set, so that base starts equal to them.
        for (int i = 0; i < 10; ++i) p->base[i] = *p->Attribute(i);
        p->morale = 80;
        p->fitness = 90;
        p->freshness = 99;
        // Born on 1 January, so the age is exact on any day of 1997: 25 gives 1972. A test that
        // moves the date to another year changes the ages.
        p->birthDate = CDate(1, 1, static_cast<int16_t>(1997 - age));
        p->contract.club = static_cast<uint16_t>(club);
        p->contract.clubFee = 1e9f;
        p->contract.yearlyWage = 1e8f;
        p->contract.seasons = 3;
        p->contract.seasonsLeft = 2;
        return p;
    }

    // The fee goes into both the contract and the offer's amount. The object comes from new and
    // belongs to the caller until it is handed on.
    static COffer* Offer(uint32_t club, float amount, float wage = 1e8f, int seasons = 3) {
        COffer* o = new COffer;
        o->contract.club = static_cast<uint16_t>(club);
        o->contract.clubFee = amount;
        o->contract.yearlyWage = wage;
        o->contract.seasons = o->contract.seasonsLeft = static_cast<uint8_t>(seasons);
        o->amount = amount;
        return o;
    }

    static const char* LastMessage(const CTeam* t) {
        const CClubMessage* m = t->messages;
        // An empty text instead of null lets callers compare the result as a string without a
        // check.
        if (!m) return "";
        while (m->next) m = m->next;
        return m->text;
    }
    static int CountMessages(const CTeam* t) {
        int n = 0;
        for (const CClubMessage* m = t->messages; m; m = m->next) ++n;
        return n;
    }
    static bool HasMessage(const CTeam* t, const char* part) {
        for (const CClubMessage* m = t->messages; m; m = m->next)
            if (std::strstr(m->text, part)) return true;
        return false;
    }
};

}  // namespace pt
