/*
 * Holds a club's ground and one week of its accounts as plain records of fixed saved size, and
 * declares the cost, capacity and option lookups for ground works. Each record names its saved
 * fields once, in a Fields template that both WriteFields and ReadFields run, so the two
 * directions share one order. Loading checks that the whole fixed size remains before it touches
 * the record. A change to a Fields list therefore also changes kSavedSize and the layout of the
 * save.
 */
#pragma once
#include <cstdint>

#include "frame/date.h"
#include "frame/fields.h"

class CTeam;

// A human club's ground: stands, car parks, facilities, services and works.
// The weekly works and prices come with the ground rules.
struct CStadium {
    uint32_t teamId = 0;
    uint32_t seats = 0;
    uint32_t standingPlaces = 0;
    float worksTotals[4] = {};
    uint32_t boardOffer = 0;
    uint32_t boardsSold = 0;
    uint8_t level = 255;
    uint8_t carParks[4] = {};
    uint8_t facilities[5] = {};
    uint8_t services[4] = {};
    // Three bytes for each works slot; worksTotals holds the total of the slot with the same
    // index.
    uint8_t works[4][3] = {};
    uint8_t pitchCondition = 0;
    uint8_t pitchMaximum = 50;

    // The 57 bytes are what Fields passes on: 9 for level, seats and standing places, 13 for car
    // parks, facilities and services, 12 for the works, 16 for their totals, 5 for the boards and
    // 2 for the pitch.
    enum : uint32_t { kCarsPerParkLevel = 500, kSavedSize = 57 };

    void Clear();
    void InitFromTeam(uint32_t newSeats, uint32_t newStanding, uint32_t competition, uint32_t objective);

    // An index past the end answers 0, just like a car park that has size 0, so a caller cannot
    // tell the two apart.
    uint32_t GetCarParkSize(uint32_t i) const { return i < 4 ? carParks[i] : 0; }
    uint32_t GetFacilityLevel(uint32_t i) const { return i < 5 ? facilities[i] : 0; }
    uint32_t GetServiceLevel(uint32_t i) const { return i < 4 ? services[i] : 0; }
    uint32_t GetCarParkCapacity() const;

    // Weekly payment of the works in slot 1..4 (index 0..3).
    float GetWorksWeeklyCost(uint32_t slot) const;
    float GetWorksWeeklyCost1() const { return GetWorksWeeklyCost(0); }
    float GetWorksWeeklyCost2() const { return GetWorksWeeklyCost(1); }
    float GetWorksWeeklyCost3() const { return GetWorksWeeklyCost(2); }
    float GetWorksWeeklyCost4() const { return GetWorksWeeklyCost(3); }

    uint32_t GetPitchStage() const;
    uint32_t GetShopFactor() const;
    uint32_t GetCafeFactor() const;

    // Board offer, works progress and the pitch's wear; the club's seats and
    // standing places follow finished stand works.
    void WeeklyStep(CTeam& club);

    int SaveToGame(CDataWriter& writer) const { return WriteFields(writer, *this); }
    // 0 when fewer than 57 bytes remain (nothing read).
    int LoadFromGame(CDataReader& reader) {
        return reader.IsOpen() && reader.Remaining() >= kSavedSize ? ReadFields(reader, *this) : 0;
    }
    template <class V, class Self> static void Fields(V& v, Self& s) {
        v.U8(s.level);
        v.U32(s.seats);
        v.U32(s.standingPlaces);
        v.Bytes(s.carParks, 4);
        v.Bytes(s.facilities, 5);
        v.Bytes(s.services, 4);
        v.Bytes(s.works[0], 3);
        // Each slot's three bytes come directly before its total. The bytes of slot 0 are already
        // out, so every pass handles total k and then the bytes of slot k + 1, and the last total
        // follows the loop.
        for (int k = 0; k < 3; ++k) {
            v.F32(s.worksTotals[k]);
            v.Bytes(s.works[k + 1], 3);
        }
        v.F32(s.worksTotals[3]);
        // Kept in 32 bits but saved in one byte, so the saved form has room for 0 to 255 only.
        v.U8(s.boardsSold);
        v.U32(s.boardOffer);
        v.U8(s.pitchCondition);
        v.U8(s.pitchMaximum);
    }
};

// Works kinds: 1 new seats, 2 standing into seats, 3..6 car parks 0..3,
// 7..11 facilities 0..4, 12..15 services 0..3.
uint32_t CapacityForLevel(uint32_t kind, uint32_t size);
struct CWorksCost {
    float cost;
    uint32_t weeks;
};
CWorksCost GetWorksCostAndWeeks(uint32_t level, uint32_t kind, uint32_t size);

uint32_t GetFacilityOptionCount(uint32_t facility);
const char* GetFacilityOptionName(uint32_t facility, uint32_t level);
uint32_t GetServiceOptionCount(uint32_t service);
const char* GetServiceOptionName(uint32_t service, uint32_t level);

// One week of a human club's books.
struct CFinanceWeek {
    float balance = 0;
    // Index i means the same loan in these four arrays and in loanWeeksLeft.
    float loanDebt[4] = {};
    float loanRepayment[4] = {};
    float loanInterest[4] = {};
    float loanReceived[4] = {};
    float transferFees = 0;
    float compensations = 0;
    float playerSales = 0;
    float playersWages = 0;
    float wageRefunds = 0;
    float bonuses = 0;
    float incentives = 0;
    float insurancePremiums = 0;
    float hospitalCosts = 0;
    float hospitalCover50 = 0;
    float hospitalCover100 = 0;
    float insuranceCompensation = 0;
    float staffWages = 0;
    float groundWorks[4] = {};
    float fines = 0;
    // Entry c of the five income arrays belongs with entry c of matchHomeTeam, matchAwayTeam and
    // homeMatches; they are saved together.
    float ticketIncome[14] = {};
    float publicityIncome[14] = {};
    float tvIncome[14] = {};
    float cafeSales[14] = {};
    float clubShopSales[14] = {};
    uint16_t transferPlayer = 0;
    uint16_t compensationPlayer = 0;
    uint16_t salePlayer = 0;
    uint16_t incentiveHomeTeam = 0;
    uint16_t incentiveAwayTeam = 0;
    // The reasons are separate bits and can be added up: 5 means floodlights and score board.
    uint16_t fineReasons = 0;  // 1 floodlights, 2 changing rooms, 4 score board, 8 access, 16 medical
    uint16_t insuranceClaimPlayer = 0;
    uint16_t matchHomeTeam[14] = {};
    uint16_t matchAwayTeam[14] = {};
    uint8_t loanWeeksLeft[4] = {};
    uint8_t counts[11] = {};  // in the order of the counted categories below
    uint8_t homeMatches[14] = {};
    CDate date;

    // The values from 0 to 10 index counts. A further category needs a longer counts array, and
    // with it a new saved size. kNotCounted is -1 and must be tested for before indexing.
    enum Count {
        kTransferCount, kCompensationCount, kSaleCount, kWageCount, kWageRefundCount, kBonusCount,
        kIncentiveCount, kInsuredCount, kStaffCount, kFineCount, kInsuranceClaimCount,
        kNotCounted = -1,  // a booking that no count keeps
    };
    // Made up of 76 bytes for the balance and the other single amounts with the ground works, 11
    // for counts, 14 for the seven 16-bit values, 68 for the loans, 350 for the 14 match entries
    // and 4 for the date.
    enum : uint32_t { kSavedSize = 523 };

    void Clear() { *this = CFinanceWeek{}; }
    float GetIncomeTotal() const;
    float GetExpensesTotal() const;
    int Save(CDataWriter& writer) const { return WriteFields(writer, *this); }
    // 0 when fewer than 523 bytes remain (nothing read).
    int Load(CDataReader& reader) {
        return reader.IsOpen() && reader.Remaining() >= kSavedSize ? ReadFields(reader, *this) : 0;
    }
    template <class V, class Self> static void Fields(V& v, Self& f) {
        v.F32(f.balance);
        // The order of this list is the order in the save, so a new amount put in the middle would
        // shift everything behind it.
        for (auto* x : {&f.transferFees, &f.compensations, &f.playerSales, &f.playersWages, &f.wageRefunds,
                        &f.bonuses, &f.incentives, &f.insurancePremiums, &f.hospitalCosts, &f.hospitalCover50,
                        &f.hospitalCover100, &f.insuranceCompensation, &f.staffWages})
            v.F32(*x);
        for (auto& x : f.groundWorks) v.F32(x);
        v.F32(f.fines);
        v.Bytes(f.counts, 11);
        for (auto* x : {&f.transferPlayer, &f.compensationPlayer, &f.salePlayer, &f.incentiveHomeTeam,
                        &f.incentiveAwayTeam, &f.fineReasons, &f.insuranceClaimPlayer})
            v.U16(*x);
        // Saved loan by loan, not array by array: four floats and one byte make 17 bytes for each.
        for (int i = 0; i < 4; ++i) {
            v.F32(f.loanDebt[i]);
            v.F32(f.loanRepayment[i]);
            v.F32(f.loanInterest[i]);
            v.F32(f.loanReceived[i]);
            v.U8(f.loanWeeksLeft[i]);
        }
        for (int c = 0; c < 14; ++c) {
            v.U8(f.homeMatches[c]);
            v.U16(f.matchHomeTeam[c]);
            v.U16(f.matchAwayTeam[c]);
            v.F32(f.ticketIncome[c]);
            v.F32(f.publicityIncome[c]);
            v.F32(f.tvIncome[c]);
            v.F32(f.cafeSales[c]);
            v.F32(f.clubShopSales[c]);
        }
        DateField(v, f.date, CDateNeed::kDateOrEmpty, "the date of a week's books");
    }
};
