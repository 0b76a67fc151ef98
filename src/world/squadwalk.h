#pragma once
#include <cstdint>
#include <vector>

#include "world/player.h"
#include "world/playerindex.h"

// The ids of a player list: players may leave it while it is walked.
inline std::vector<uint16_t> PlayerIds(const CPlayer* list) {
    std::vector<uint16_t> ids;
    for (const CPlayer* p = list; p; p = p->next) ids.push_back(p->id);
    return ids;
}

// The same, with the sum of the players' four main bars (what the club's
// average level counts) taken on the one walk: the list is long and scattered.
inline std::vector<uint16_t> PlayerIds(const CPlayer* list, uint32_t& qualitySum) {
    std::vector<uint16_t> ids;
    qualitySum = 0;
    for (const CPlayer* p = list; p; p = p->next) {
        ids.push_back(p->id);
        qualitySum += uint32_t(p->GetQualitySum());
    }
    return ids;
}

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
    p->ContractEndCheck(humanClub, squadLeft, averageLevel, relegated);
    CPlayer* still = StillAtClub(id, teamId);
    if (!still && squadLeft) --squadLeft;
    return still;
}
