#pragma once
#include <cstdint>

class CDataReader;
class CDataWriter;

// A player's contract; with an amount added, a transfer offer.
struct CContract {
    uint16_t club = 0;
    uint16_t bonusGoals = 0;
    float clubFee = 0;
    float yearlyWage = 0;
    float scoringBonus = 0;
    uint32_t freeIfRelegated = 0;
    uint32_t houseAndCar = 0;
    uint8_t seasons = 0;
    uint8_t seasonsLeft = 0;
    uint8_t matchesToRenew = 0;
    uint8_t matchesPlayed = 0;

    void Clear() { *this = CContract{}; }

    // Prices a contract from the club's objective (0..12), the player's
    // average of the main bars, his age and his role + 1.
    void Compute(uint32_t clubId, uint32_t objective, uint32_t average, int age, uint32_t rolePlusOne);

    // Saved-game form, 22 bytes. Save answers 0 on a failed write; Load
    // answers 0 (cursor untouched) when fewer than 22 bytes remain.
    static constexpr uint32_t kSavedSize = 22;
    int SaveToGame(CDataWriter& writer) const;
    int LoadFromGame(CDataReader& reader);
};

struct COffer {
    CContract contract;
    float amount = 0;

    static constexpr uint32_t kSavedSize = 26;
    int SaveToGame(CDataWriter& writer) const;
    int LoadFromGame(CDataReader& reader);
};

// A match event whose effect starts later (weeks to wait, event, matches, competition).
struct CPendingEvent {
    uint8_t weeks = 0;
    uint8_t event = 0;
    uint8_t matches = 0;
    uint8_t competition = 0;
};

struct CInjury {
    uint8_t weeksLeft = 0;
    uint8_t untreatedWeeksLeft = 0;
    uint8_t kind = 0;
    uint8_t treatmentLevel = 0;

    const char* GetName() const;  // "XXXX" for an unknown kind
};
