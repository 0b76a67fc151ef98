// The world's block of the saved game: the player index's size, the season
// flag, the league-round cache and every club by slot.
#include <string>
#include <utility>

#include "core/memory.h"
#include "frame/fields.h"
#include "world/manager.h"
#include "world/news.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/staffmarket.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Team ids are 16-bit: a longer slot table can only come from a damaged file.
constexpr uint32_t kMostSlots = 0x10000;

template <class V, class Self>
void CacheFields(V& v, Self& w) {
    v.Flag(w.inSeason);
    for (int c = 0; c < 14; ++c) {
        v.U8(w.cachedRound[c]);
        DateField(v, w.cacheDate[c], CDateNeed::kDateOrEmpty, "the cached date of competition %d", c);
    }
}

}  // namespace

int CWorld::Save(CDataWriter& w) {
    if (!w.IsOpen() || !g_playerIndex.SaveToGame(w)) return 0;
    if (!WriteWith(w, [this](CFieldWriter& v) {
            CacheFields(v, *this);
            v.U32(slotCount);
        }))
        return 0;
    for (uint32_t i = 0; i < slotCount; ++i) {
        CTeamHandle* h = handles[i];
        // A handle whose club cannot be loaded is no club: its slot is saved
        // empty, and asking for it after a load finds nothing either.
        CTeam* t = h ? h->GetTeam() : nullptr;
        if (!w.U8(t ? 1 : 0)) return 0;
        if (t && !t->SaveToGame(w)) return 0;
    }
    return w.Failed() ? 0 : 1;
}

int CWorld::Load(CDataReader& r) {
    if (!r.IsOpen() || !r.data) return 0;
    CPlayerIndex index;
    struct {
        uint32_t inSeason = 0;
        uint32_t cachedRound[14] = {};
        CDate cacheDate[14];
    } read;
    uint32_t slots = 0;
    if (!index.LoadFromGame(r)) {
        r.AddRefusalContext("the player index");
        return 0;
    }
    if (!ReadWith(r, [&](CFieldReader& v) {
            CacheFields(v, read);
            v.U32(slots);
            if (!v.Failed() && slots > kMostSlots)
                v.Refuse("its club slots number " + std::to_string(slots) + ", more than team ids can name");
            // Every slot takes at least its presence byte.
            v.Need(slots);
        }))
        return 0;
    Clear();
    std::swap(g_playerIndex.slotCount, index.slotCount);
    std::swap(g_playerIndex.slots, index.slots);
    std::swap(g_playerIndex.nextFreeId, index.nextFreeId);
    inSeason = read.inSeason;
    for (int c = 0; c < 14; ++c) {
        cachedRound[c] = read.cachedRound[c];
        cacheDate[c] = read.cacheDate[c];
    }
    handles = static_cast<CTeamHandle**>(MemAllocFun(size_t(slots) * sizeof(CTeamHandle*)));
    slotCount = slots;
    for (uint32_t i = 0; i < slots; ++i) {
        if (r.Remaining() < 1) {
            r.Refuse("the data ends early");
            return 0;
        }
        if (r.U8() == 0) continue;
        // Slot 0 names no club.
        if (i == 0) {
            r.Refuse("slot 0 holds a club");
            return 0;
        }
        auto* h = new CTeamHandle(i);
        handles[i] = h;
        // The first club that cannot be read ends the load; the slots after it stay empty.
        if (!h->LoadFromGame(CTeamHandle::kFull, r)) {
            r.AddRefusalContext("club " + std::to_string(i));
            return 0;
        }
    }
    ClubsChanged();
    return 1;
}

void CWorld::Swap(CWorld& other) {
    std::swap(slotCount, other.slotCount);
    std::swap(handles, other.handles);
    std::swap(inSeason, other.inSeason);
    std::swap(cachedRound, other.cachedRound);
    std::swap(cacheDate, other.cacheDate);
    // The country indexes go with neither: each world makes its own anew.
    countryIndexStamp_ = other.countryIndexStamp_ = 0;
    ClubsChanged();
}

void ReleaseWorldGame() {
    g_managers.Clear();
    g_world.Clear();  // the players too, out of the index and the transfer list
    g_playerIndex.Clear();
    g_transferList.Clear();
    FreeNews();
    g_staffMarket.Clear();
}

void RebuildTransferList() {
    g_transferList.Clear();
    for (uint32_t i = 0; i < g_world.slotCount; ++i) {
        const CTeamHandle* h = g_world.handles[i];
        if (!h || !h->team || h->level != CTeamHandle::kFull) continue;
        for (const CPlayer* list : {h->team->squad, h->team->youth})
            for (const CPlayer* p = list; p; p = p->next)
                if (p->transferListed) g_transferList.Add(p->id);
    }
}
