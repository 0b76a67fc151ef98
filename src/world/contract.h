#pragma once
#include <cstdint>

#include "frame/fields.h"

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
    template <class V, class Self> static void Fields(V& v, Self& c) {
        v.U16(c.club);
        v.F32(c.clubFee);
        v.F32(c.yearlyWage);
        v.F32(c.scoringBonus);
        v.U8(c.seasons);
        v.U8(c.seasonsLeft);
        v.U8(c.freeIfRelegated);
        v.U8(c.matchesToRenew);
        v.U8(c.matchesPlayed);
        v.U16(c.bonusGoals);
        v.U8(c.houseAndCar);
    }
    int SaveToGame(CDataWriter& writer) const { return WriteFields(writer, *this); }
    int LoadFromGame(CDataReader& reader) {
        return reader.IsOpen() && reader.Remaining() >= kSavedSize ? ReadFields(reader, *this) : 0;
    }
};

struct COffer {
    CContract contract;
    float amount = 0;

    void ComputeWithAmount(uint32_t clubId, uint32_t objective, uint32_t average, int age,
                           uint32_t rolePlusOne, float offered) {
        contract.Compute(clubId, objective, average, age, rolePlusOne);
        amount = offered;
    }
    // A contract as an offer: the amount asked is its club fee.
    void CopyFrom(const CContract& source) {
        contract = source;
        amount = source.clubFee;
    }
    void CopyOffer(const COffer& source) { *this = source; }

    static constexpr uint32_t kSavedSize = 26;
    template <class V, class Self> static void Fields(V& v, Self& o) {
        v.Record(o.contract);
        v.F32(o.amount);
    }
    int SaveToGame(CDataWriter& writer) const { return WriteFields(writer, *this); }
    int LoadFromGame(CDataReader& reader) {
        return reader.IsOpen() && reader.Remaining() >= kSavedSize ? ReadFields(reader, *this) : 0;
    }
};

// A match event whose effect starts later (weeks to wait, event, matches, competition).
struct CPendingEvent {
    uint8_t weeks = 0;
    uint8_t event = 0;
    uint8_t matches = 0;
    uint8_t competition = 0;

    template <class V, class Self> static void Fields(V& v, Self& e) {
        v.U8(e.weeks);
        v.U8(e.event);
        v.U8(e.matches);
        v.U8(e.competition);
    }
};

struct CInjury {
    // Kinds 0..17; names above 17 read "XXXX".
    static const char* GetName(uint32_t kind);
    const char* GetName() const { return GetName(kind); }
    // Stores the kind and draws its length; a kind above 17 keeps the
    // untreated weeks and copies them to the weeks left.
    void SetKind(uint32_t newKind);
    void RollTrainingInjury();
    void RollMatchInjury();
    int IsSerious() const { return kind >= 11 && kind <= 17; }
    int IsInjured() const { return weeksLeft != 0; }
    void WeeklyUpdate();
    void Clear() { weeksLeft = untreatedWeeksLeft = kind = treatmentLevel = 0; }

    uint8_t weeksLeft = 0;
    uint8_t untreatedWeeksLeft = 0;
    uint8_t kind = 0;
    uint8_t treatmentLevel = 0;

    // Hospital costs of the whole injury.
    uint32_t GetInsurancePayout() const { return uint32_t(untreatedWeeksLeft) * 300000u; }
    // A treatment that leaves no week heals the injury there and then, and
    // the record is cleared as at the end of any injury.
    void ApplyTreatment(uint32_t level) {
        treatmentLevel = static_cast<uint8_t>(level > 10 ? 10 : level);
        weeksLeft = static_cast<uint8_t>(untreatedWeeksLeft * (20 - treatmentLevel) / 20);
        if (weeksLeft == 0) Clear();
    }
};

// A club's request to take a player on loan for a number of weeks.
struct CLoanRequest {
    uint16_t club = 0;
    uint8_t length = 0;

    // Chance in percent that the player's club agrees.
    uint32_t GetAcceptChance() const;
};

// The price tables behind CContract::Compute, in millions, indexed by
// age band + 6 x quality band + 54 x objective (702 entries each).
uint16_t GetContractFeeEntry(uint32_t index);
uint16_t GetContractWageEntry(uint32_t index);
