// Least bodies of the club books, stadium factors, staff effects and contract
// prices that the weekly cycle calls; the club finances replace this file.
#include "world/contract.h"
#include "world/stadium.h"
#include "world/staff.h"
#include "world/team.h"
#include "world/gameglobals.h"

namespace {
// Books a club's money twice, in its cash and in the record of the current week, which is found by
// the week modulo 52. A club without weekly books gets a null record and only its cash moves.
// Incomes and costs first enter their own column, always as passed, and then go through
// AddToBalance, costs with the sign turned. The shop and cafe factors are worked out from the
// stadium's service levels, while the other steps are empty or return 0.
CFinanceWeek* CurrentWeek(CTeam& t) {
    return t.weeklyBooks ? &t.weeklyBooks[static_cast<uint32_t>(g_weekOfSeason) % 52] : nullptr;
}
// Competitions from 13 upwards share the last column, so the index stays within 0 to 13.
uint32_t Comp(uint32_t c) { return c < 14 ? c : 13; }
}  // namespace

void CTeam::AddToBalance(float amount) {
    if (amount == 0) return;
    // The week's balance and the cash change by the same amount, which keeps them in step.
    if (CFinanceWeek* w = CurrentWeek(*this)) w->balance += amount;
    cash += amount;
}

void CTeam::AddTicketIncome(uint32_t c, float amount) {
    // AddToBalance is called from here, so a caller that also called it would count the amount
    // twice.
    if (CFinanceWeek* w = CurrentWeek(*this)) w->ticketIncome[Comp(c)] += amount;
    AddToBalance(amount);
}
void CTeam::AddPublicityIncome(uint32_t c, float amount) {
    if (CFinanceWeek* w = CurrentWeek(*this)) w->publicityIncome[Comp(c)] += amount;
    AddToBalance(amount);
}
void CTeam::AddTvIncome(uint32_t c, float amount) {
    if (CFinanceWeek* w = CurrentWeek(*this)) w->tvIncome[Comp(c)] += amount;
    AddToBalance(amount);
}
void CTeam::AddSalesIncomeA(uint32_t c, float amount) {
    if (CFinanceWeek* w = CurrentWeek(*this)) w->cafeSales[Comp(c)] += amount;
    AddToBalance(amount);
}
void CTeam::AddSalesIncomeB(uint32_t c, float amount) {
    if (CFinanceWeek* w = CurrentWeek(*this)) w->clubShopSales[Comp(c)] += amount;
    AddToBalance(amount);
}
void CTeam::PayFine(uint32_t reason, float amount) {
    if (CFinanceWeek* w = CurrentWeek(*this)) {
        w->fines += amount;
        // Reasons are bits: two fines of 100 and 50 for the same reason leave one bit set and 150
        // in fines.
        w->fineReasons = static_cast<uint16_t>(w->fineReasons | reason);
    }
    AddToBalance(-amount);
}
void CTeam::PayBonus(float amount) {
    if (CFinanceWeek* w = CurrentWeek(*this)) w->bonuses += amount;
    // Costs are passed as positive amounts; a negative one would raise the cash.
    AddToBalance(-amount);
}
void CTeam::PayIncentive(float amount) {
    if (CFinanceWeek* w = CurrentWeek(*this)) w->incentives += amount;
    AddToBalance(-amount);
}
void CTeam::BookWeek() {}
float CTeam::GetSeasonBonus() { return 0; }
void CTeam::SetManagerIndex(uint32_t index) { humanManager = index; }

uint32_t CStadium::GetShopFactor() const {
    const uint32_t level = services[1];
    // Levels 0 to 3 give 0, 1, 5 and 10. Level 1 needs its own case, as the formula would give 0.
    return level == 0 ? 0 : level == 1 ? 1 : 5 * level - 5;
}
uint32_t CStadium::GetCafeFactor() const {
    const uint32_t level = services[2];
    // Levels 0 to 3 give 1, 5, 10 and 20, so unlike the shop a missing cafe still counts as 1.
    return level == 0 ? 1 : level == 1 ? 5 : level == 2 ? 10 : 10 * level - 10;
}

int CStaff::GetEffect() const { return 0; }
void CContract::Compute(uint32_t, uint32_t, uint32_t, int, uint32_t) {}

void RegenerateStaffMarket() {}
