#pragma once
#include <cstdint>

class CPlayer;
class CSurface;
class CDataReader;
class CDataWriter;

// Every player record by id, and the ids the game gives out (25000 up).
class CPlayerIndex {
public:
    uint32_t slotCount = 0;
    uint32_t nextFreeId = 25000;
    CPlayer** slots = nullptr;

    CPlayerIndex() = default;
    ~CPlayerIndex() { Clear(); }
    CPlayerIndex(const CPlayerIndex&) = delete;
    CPlayerIndex& operator=(const CPlayerIndex&) = delete;

    void Clear();
    void Reset(uint32_t count = 40000);  // Clear, then count empty slots
    void Register(CPlayer* player);
    void Unregister(CPlayer* player);
    // Inline: every club's weekly walk asks it for each of its players.
    CPlayer* GetPlayer(uint32_t id) const { return id < slotCount ? slots[id] : nullptr; }
    uint32_t GetTeamOfPlayer(uint32_t id) const;
    uint32_t CountPlayers() const;
    // The next free id, which then counts up by one.
    uint32_t TakeNextFreeId() { return nextFreeId++; }

    int SaveToGame(CDataWriter& writer) const;
    int LoadFromGame(CDataReader& reader);

private:
    void Grow(uint32_t count);
};

// Ids of the players offered for sale, in no particular order.
class CTransferList {
public:
    uint32_t count = 0;
    uint32_t* ids = nullptr;
    uint32_t capacity = 0;

    CTransferList() = default;
    ~CTransferList() { Clear(); }
    CTransferList(const CTransferList&) = delete;
    CTransferList& operator=(const CTransferList&) = delete;

    void Add(uint32_t id);
    void Remove(uint32_t id);
    int Contains(uint32_t id) const;
    CPlayer* GetPlayer(uint32_t n) const;
    uint32_t CountInPosition(int group) const;
    CPlayer* GetNthInPosition(int group, uint32_t n) const;
    uint32_t CountOfClub(uint32_t club) const;
    CPlayer* GetNthOfClub(uint32_t club, uint32_t n) const;
    void Clear();
};

extern CPlayerIndex g_playerIndex;
extern CTransferList g_transferList;

// The photo of a database player ("DBDAT\\MINIFOTO\\J96%05u.bmp"), owned by
// the caller; null for ids of 25000 and above (players the game made), when
// there is no such file, or when the file is damaged.
CSurface* LoadPlayerPhoto(uint32_t playerId);
