#pragma once
// A club's scouting assignments: the scout's search of the transfer market
// and the youth team scout's search of the youth pool. Each record holds the
// manager's criteria, a countdown in weeks and, once it has run out, the
// players found. The club owns them, its weekly step ticks them and the
// saved game stores them inside the club's block.
#include <cstdint>

#include "core/dynarray.h"
#include "frame/fields.h"

class CPlayer;

class CScoutSearch {
public:
    static constexpr uint8_t kIdle = 255;  // weeks left of a search not started

    uint16_t clubId = 0;
    uint8_t scoutLevel = 0;  // refreshed when the search runs; never stored
    uint8_t weeksLeft = kIdle;
    CDynArray<uint16_t> found;  // player ids, in the order of the last run

    explicit CScoutSearch(uint16_t club = 0) : clubId(club) {}
    virtual ~CScoutSearch() = default;

    virtual int Matches(const CPlayer& player) const = 0;
    // The search itself; only a finished search (weeks left 0) runs.
    virtual void Run() = 0;
    // The level of the club's staff member who runs the search.
    virtual void UpdateScoutLevel() = 0;

    // Idle again, with nothing found (the club stays).
    void Reset();
    // Club, level, weeks and found ids; the criteria are the callers' to copy.
    void CopyFrom(const CScoutSearch& other);
    // One week: a running search counts down and runs when it reaches 0.
    void Tick();
    // Drops from a finished search's list the players who are gone or who
    // have meanwhile come to the club (signed, on contract or on loan).
    void Prune();
    // The n-th player found, or null (also for an id no longer in the index).
    CPlayer* GetFoundPlayer(uint32_t n) const;
    void ClearFound() { found.Free(); }
    int HasFound() const { return found.count > 0; }

    // The stored form both kinds begin with: club, weeks left, u32 count and
    // the u16 ids.
    template <class V, class Self> static void BaseFields(V& v, Self& s) {
        v.U16(s.clubId);
        v.U8(s.weeksLeft);
        v.ListU32(s.found, [&](auto& id) { v.U16(id); }, 2);
        if constexpr (V::kReading) s.scoutLevel = 0;
    }
};

// The scout's search of the market. A band or kind of 255 is "any".
class CTransferScoutSearch : public CScoutSearch {
public:
    static constexpr uint32_t kFixedBytes = 13;  // after the base record

    uint8_t ageBand = 255;       // 0..4
    uint8_t qualityBand = 255;   // 0..6
    uint8_t positionGroup = 255; // 0..3
    uint8_t priceBand = 255;     // 0..9
    uint8_t role = 255;          // 0..17
    int32_t reserved = 0;        // kept and stored; nothing reads it
    int32_t divisions[4] = {};   // players of clubs in competitions 0..3
    int32_t euPlayers = 0;       // clubs outside the divisions, EU nationals
    int32_t nonEuPlayers = 0;    // clubs outside the divisions, the others
    int32_t withoutTeam = 0;     // free agents

    explicit CTransferScoutSearch(uint16_t club = 0) : CScoutSearch(club) {}

    // Idle, nothing found, every criterion "any" and no region.
    void Clear();
    int Matches(const CPlayer& player) const override;
    void Run() override;
    void UpdateScoutLevel() override;

    // Role is stored before price, though price comes first in the record.
    template <class V, class Self> static void Fields(V& v, Self& s) {
        BaseFields(v, s);
        v.U8(s.ageBand);
        v.U8(s.qualityBand);
        v.U8(s.positionGroup);
        v.U8(s.role);
        v.U8(s.priceBand);
        v.U8(s.reserved);
        for (auto& d : s.divisions) v.U8(d);
        v.U8(s.euPlayers);
        v.U8(s.nonEuPlayers);
        v.U8(s.withoutTeam);
        if constexpr (V::kReading) s.Sanitise();
    }
    // A band outside its table reads as "any"; a flag other than 0 as 1.
    void Sanitise();
    int Write(CDataWriter& writer) const { return WriteFields(writer, *this); }
    // 0 when the data runs short (the cursor back where it was).
    int Read(CDataReader& reader) { return ReadFields(reader, *this); }
};

// The youth team scout's search of the youth pool: a talent of 80 or more in
// one of the chosen skills.
class CYouthScoutSearch : public CScoutSearch {
public:
    // handling, dribbling, tackling, heading, passing, shooting
    int32_t capabilities[6] = {};

    explicit CYouthScoutSearch(uint16_t club = 0) : CScoutSearch(club) {}

    void Clear();
    int Matches(const CPlayer& player) const override;
    void Run() override;
    void UpdateScoutLevel() override;

    template <class V, class Self> static void Fields(V& v, Self& s) {
        BaseFields(v, s);
        for (auto& c : s.capabilities) v.U8(c);
        if constexpr (V::kReading)
            for (auto& c : s.capabilities) c = c != 0;
    }
    int Write(CDataWriter& writer) const { return WriteFields(writer, *this); }
    int Read(CDataReader& reader) { return ReadFields(reader, *this); }
};

// The names the criteria form shows; "" outside the tables.
const char* ScoutAgeBandName(uint32_t n);
const char* ScoutQualityBandName(uint32_t n);
const char* ScoutPositionName(uint32_t n);
const char* ScoutRoleName(uint32_t n);
const char* ScoutPriceBandName(uint32_t n);

// The bands a player falls into; 255 when none does.
uint8_t ScoutAgeBandOf(int age);
uint8_t ScoutQualityBandOf(int meanOfBars);
uint8_t ScoutPriceBandOf(float value);
