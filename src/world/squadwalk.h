#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"

// A buffer for one walk whose room is kept for the next walk, so that the
// clubs' weekly steps allocate nothing once the first week has sized it. A
// walk made while another is under way (a club's sale inside another walk)
// takes a room of its own.
template <class T>
class CWalkBuffer {
public:
    CWalkBuffer() {
        std::vector<std::vector<T>>& spare = Spare();
        if (!spare.empty()) {
            items_.swap(spare.back());
            spare.pop_back();
        }
        items_.clear();
    }
    ~CWalkBuffer() {
        try {
            Spare().push_back(std::move(items_));
        } catch (...) {
            // No room to keep it in: it is freed instead.
        }
    }
    CWalkBuffer(const CWalkBuffer&) = delete;
    CWalkBuffer& operator=(const CWalkBuffer&) = delete;

    void push_back(const T& v) { items_.push_back(v); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](size_t i) const { return items_[i]; }
    typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

private:
    static std::vector<std::vector<T>>& Spare() {
        static std::vector<std::vector<T>> spare;
        return spare;
    }
    std::vector<T> items_;
};

// The walk over a club's list is the first touch of each player record this
// week: the rest of what the week reads of him (the record's first 128
// bytes) is fetched on the way, while the walk waits for the next link.
inline void FetchWeeklyFields(const CPlayer* p) {
    const char* at = reinterpret_cast<const char*>(p);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 127);
}

// A match day also reads the first season counter and the absences.
inline void FetchMatchDayFields(const CPlayer* p) {
    FetchWeeklyFields(p);
    __builtin_prefetch(&p->seasonStats[0]);
    __builtin_prefetch(&p->absenceMatches[13]);
}

// The ids of a player list: players may leave it while it is walked.
class CPlayerIds : public CWalkBuffer<uint16_t> {
public:
    explicit CPlayerIds(const CPlayer* list) {
        for (const CPlayer* p = list; p; p = p->next) {
            FetchWeeklyFields(p);
            push_back(p->id);
        }
    }
    explicit CPlayerIds(const CTeam& team) {
        const std::vector<CPlayer*>& squad = team.SquadInOrder();
        for (const CPlayer* p : squad) FetchWeeklyFields(p);
        for (const CPlayer* p : squad) Take(p->id);
    }
    // The squad's, with the sum of the players' four main bars (what the
    // club's average level counts) taken on the same walk: the records are
    // scattered, and the squad's order in an array lets them be read at once.
    CPlayerIds(const CTeam& team, uint32_t& qualitySum) {
        qualitySum = 0;
        const std::vector<CPlayer*>& squad = team.SquadInOrder();
        for (const CPlayer* p : squad) FetchWeeklyFields(p);
        for (const CPlayer* p : squad) {
            Take(p->id);
            qualitySum += uint32_t(p->GetQualitySum());
        }
    }

private:
    // Each id is looked up in the index by the walk's user: its slot is
    // fetched with it.
    void Take(uint16_t id) {
        push_back(id);
        if (id < g_playerIndex.slotCount) __builtin_prefetch(&g_playerIndex.slots[id]);
    }
};

// The player while he still belongs to the club (he may have left or retired).
inline CPlayer* StillAtClub(uint16_t id, uint32_t teamId) {
    CPlayer* p = g_playerIndex.GetPlayer(id);
    return p && p->club == teamId ? p : nullptr;
}

// The contract check may take the player away (sold, released, retired); then
// the club has one player fewer to count on. Null when he is gone.
inline CPlayer* StillAfterContractCheck(CPlayer* p, uint32_t teamId, int humanClub, uint32_t& squadLeft,
                                        uint32_t averageLevel, int relegated) {
    const uint16_t id = p->id;
    // The check ends at once for a contract with seasons left: not called.
    if (p->GetContractSeasonsLeft() == 0) p->ContractEndCheck(humanClub, squadLeft, averageLevel, relegated);
    CPlayer* still = StillAtClub(id, teamId);
    if (!still && squadLeft) --squadLeft;
    return still;
}
