#pragma once
#include <cstdint>

#include "frame/date.h"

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
    uint8_t works[4][3] = {};
    uint8_t pitchCondition = 0;
    uint8_t pitchMaximum = 50;

    uint32_t GetShopFactor() const;
    uint32_t GetCafeFactor() const;
};

// One week of a human club's books.
struct CFinanceWeek {
    float balance = 0;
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
    uint16_t fineReasons = 0;  // 1 floodlights, 2 changing rooms, 4 score board, 8 access, 16 medical
    uint16_t matchHomeTeam[14] = {};
    uint16_t matchAwayTeam[14] = {};
    uint8_t loanWeeksLeft[4] = {};
    CDate date;
};
