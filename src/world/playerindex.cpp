/*
 * Keeps the table that leads from a player id to its CPlayer, a list of ids for transfers, and the
 * loading of a player's photo by id. Neither container owns players: clearing frees only the
 * arrays. The transfer list stores bare ids and looks them up in g_playerIndex when asked, so its
 * counts pass over an id without a player. After loading, the table has its size but stays empty
 * until players are registered.
 */
#include "world/playerindex.h"

#include <cstdio>
#include <cstring>

#include "core/exception.h"
#include "core/memory.h"
#include "toolkit/surface.h"
#include "frame/datafile.h"
#include "world/pictures.h"
#include "world/player.h"
#include "frame/fields.h"

CPlayerIndex g_playerIndex;
CTransferList g_transferList;

void CPlayerIndex::Clear() {
    MemFreeFun(slots);
    slots = nullptr;
    slotCount = 0;
    nextFreeId = kFirstGeneratedPlayerId;
}

// Only for growing: a count below slotCount would wrap the subtraction. New slots start as null,
// which marks them as empty.
void CPlayerIndex::Grow(uint32_t count) {
    ResizeMemFun(&slots, size_t(count) * sizeof(CPlayer*));
    std::memset(slots + slotCount, 0, size_t(count - slotCount) * sizeof(CPlayer*));
    slotCount = count;
}

void CPlayerIndex::Reset(uint32_t count) {
    Clear();
    if (count) Grow(count);
}

void CPlayerIndex::Register(CPlayer* player) {
    if (!player) return;
    if (player->id >= slotCount) Grow(uint32_t(player->id) + 1);
    slots[player->id] = player;
}

// The slot is emptied only if it still holds this player, so another holder of the same id stays
// registered.
void CPlayerIndex::Unregister(CPlayer* player) {
    if (player && player->id < slotCount && slots[player->id] == player) slots[player->id] = nullptr;
}

uint32_t CPlayerIndex::GetTeamOfPlayer(uint32_t id) const {
    const CPlayer* p = GetPlayer(id);
    return p ? p->club : 0;
}

uint32_t CPlayerIndex::CountPlayers() const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < slotCount; ++i) n += slots[i] != nullptr;
    return n;
}

// Only the two numbers are written, since the pointers would mean nothing in another run.
int CPlayerIndex::SaveToGame(CDataWriter& w) const {
    return WriteWith(w, [this](CFieldWriter& v) {
        v.U32(slotCount);
        v.U32(nextFreeId);
    });
}

int CPlayerIndex::LoadFromGame(CDataReader& r) {
    // Clearing first means that a failed load leaves an empty table, not the old one.
    Clear();
    uint32_t count = 0, next = 0;
    if (!ReadWith(r, [&](CFieldReader& v) {
            v.U32(count);
            v.U32(next);
        }))
        return 0;
    // Player ids are 16-bit: a larger table can only come from a damaged file.
    if (count > 0x10000) return 0;
    Reset(count);
    nextFreeId = next;
    return 1;
}

void CTransferList::Add(uint32_t id) {
    if (Contains(id)) return;
    if (count == capacity) {
        auto* grown = static_cast<uint32_t*>(MemAllocFun(size_t(capacity + 16) * sizeof(uint32_t)));
        if (count) std::memcpy(grown, ids, count * sizeof(uint32_t));
        MemFreeFun(ids);
        ids = grown;
        capacity += 16;
    }
    ids[count++] = id;
}

void CTransferList::Remove(uint32_t id) {
    for (uint32_t i = 0; i < count; ++i) {
        if (ids[i] == id) {
            // The last id fills the gap, so the order changes, and a loop that removes while
            // counting up would skip that id.
            ids[i] = ids[count - 1];
            --count;
            return;
        }
    }
}

int CTransferList::Contains(uint32_t id) const {
    for (uint32_t i = 0; i < count; ++i)
        if (ids[i] == id) return 1;
    return 0;
}

CPlayer* CTransferList::GetPlayer(uint32_t n) const {
    return n < count ? g_playerIndex.GetPlayer(ids[n]) : nullptr;
}

uint32_t CTransferList::CountInPosition(int group) const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const CPlayer* p = g_playerIndex.GetPlayer(ids[i]);
        n += p && p->positionGroup == group;
    }
    return n;
}

CPlayer* CTransferList::GetNthInPosition(int group, uint32_t n) const {
    for (uint32_t i = 0; i < count; ++i) {
        CPlayer* p = g_playerIndex.GetPlayer(ids[i]);
        // n is lowered only for matching players, because && stops at the first false test; n = 0
        // asks for the first match.
        if (p && p->positionGroup == group && n-- == 0) return p;
    }
    return nullptr;
}

uint32_t CTransferList::CountOfClub(uint32_t club) const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const CPlayer* p = g_playerIndex.GetPlayer(ids[i]);
        n += p && p->contract.club == club;
    }
    return n;
}

CPlayer* CTransferList::GetNthOfClub(uint32_t club, uint32_t n) const {
    for (uint32_t i = 0; i < count; ++i) {
        CPlayer* p = g_playerIndex.GetPlayer(ids[i]);
        if (p && p->contract.club == club && n-- == 0) return p;
    }
    return nullptr;
}

void CTransferList::Clear() {
    MemFreeFun(ids);
    ids = nullptr;
    count = capacity = 0;
}

// The result is null for an id from 25000 up or a missing or unreadable picture; otherwise the
// caller must delete the new surface.
CSurface* LoadPlayerPhoto(uint32_t playerId) {
    if (playerId >= 25000) return nullptr;
    char code[16], path[48];
    std::snprintf(path, sizeof path, "DBDAT\\MINIFOTO\\%s.bmp", FormatPhotoName(playerId, code));
    if (!DataFileExists(path)) return nullptr;
    CSurface* photo = NewWorldSurface();
    if (!LoadWorldPicture(*photo, path)) {
        delete photo;
        return nullptr;
    }
    return photo;
}
