#pragma once
#include <cstdint>

// What the squad and transfer rules need of a human manager's record: his
// club and the three confidence words (0..1000).
struct CManager {
    uint32_t club = 0xFFFF;
    int32_t directorsConfidence = 500;
    int32_t supportersConfidence = 500;
    int32_t managerRating = 500;

    void ChangeConfidence(int directors, int supporters, int rating);
};

// The game's human managers; a club's humanManager field indexes this list.
class CManagerList {
public:
    static constexpr uint32_t kMax = 8;
    CManager items[kMax];
    uint32_t count = 0;

    CManager* Get(uint32_t i) { return i < count ? &items[i] : nullptr; }
    // A new record for the club; null when the list is full.
    CManager* Add(uint32_t club);
    void Clear() { *this = CManagerList{}; }
};

extern CManagerList g_managers;
