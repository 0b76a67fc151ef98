// A club's books: weekly records, bookings, loans, the Saturday and Sunday
// steps and the season's money.

#include "world/finance.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "frame/datafile.h"
#include "core/exception.h"
#include "frame/format.h"
#include "world/insurance.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"
#include "platform/rand.h"

namespace {

// The 52 records are used as a ring, so week 52 falls back on slot 0.
uint32_t CurrentWeekIndex() { return static_cast<uint32_t>(g_weekOfSeason) % 52u; }

template <size_t N>
float Sum(const float (&a)[N]) {
    float s = 0;
    for (float v : a) s += v;
    return s;
}

}  // namespace

// The world's count of the league's match days: the division's round of
// today, asked once a day.
int CTeam::GetLeagueMatchesPlayed() const {
    // Only competitions 0 to 3 are league divisions; a club in any other has no league round and
    // gets 0.
    return competition > 3 ? 0 : static_cast<int>(g_world.GetLeagueRoundCached(competition));
}

// ---------------------------------------------------------------------------
// The weekly record

float CFinanceWeek::GetIncomeTotal() const {
    // Money borrowed counts as income of the week it arrives. Wage refunds and hospital covers are
    // left out, because GetExpensesTotal deducts them instead.
    float s = insuranceCompensation + playerSales + Sum(loanReceived);
    for (int c = 0; c < 14; ++c)
        s += ticketIncome[c] + publicityIncome[c] + tvIncome[c] + cafeSales[c] + clubShopSales[c];
    return s;
}

float CFinanceWeek::GetExpensesTotal() const {
    // Insurance refunds lower the expenses rather than raise the income: hospital costs of 600000
    // with half of them covered show as 300000.
    return transferFees + compensations + playersWages + bonuses + incentives + insurancePremiums +
           hospitalCosts + staffWages + Sum(groundWorks) + fines + Sum(loanRepayment) + Sum(loanInterest) -
           wageRefunds - hospitalCover50 - hospitalCover100;
}



// ---------------------------------------------------------------------------
// Week accessors

namespace {
// Gives null for a club without books and for a week past the year, which the accessors below turn
// into a zero value.
const CFinanceWeek* WeekOf(const CFinanceWeek* books, uint32_t w) { return (books && w < 52) ? books + w : nullptr; }
}  // namespace

#define WEEK_FIELD(Name, Type, expr)                     \
    Type CTeam::Name(uint32_t w) const {                 \
        const CFinanceWeek* f = WeekOf(weeklyBooks.get(), w);  \
        return f ? static_cast<Type>(expr) : Type{};     \
    }
// As above, with an index that is checked too: 4 for loans and works, 11 for counts, 14 for
// competitions.
#define WEEK_INDEXED(Name, Type, limit, expr)                         \
    Type CTeam::Name(uint32_t w, uint32_t i) const {                  \
        const CFinanceWeek* f = WeekOf(weeklyBooks.get(), w);               \
        return (f && i < (limit)) ? static_cast<Type>(expr) : Type{}; \
    }

// GetWeekTvIncomeTotal leaves out competitions 7, 8 and 9, which GetWeekEuropeanTvIncome reports,
// so the two have to be added for the week's whole television income.
WEEK_FIELD(GetWeekBalance, float, f->balance)
WEEK_INDEXED(GetWeekLoanDebt, float, 4, f->loanDebt[i])
WEEK_INDEXED(GetWeekLoanRepayment, float, 4, f->loanRepayment[i])
WEEK_INDEXED(GetWeekLoanInterest, float, 4, f->loanInterest[i])
WEEK_INDEXED(GetWeekLoanReceived, float, 4, f->loanReceived[i])
WEEK_INDEXED(GetWeekLoanWeeksLeft, uint32_t, 4, f->loanWeeksLeft[i])
WEEK_FIELD(GetWeekTransferFees, float, f->transferFees)
WEEK_FIELD(GetWeekCompensations, float, f->compensations)
WEEK_FIELD(GetWeekSalesIncome, float, f->playerSales)
WEEK_FIELD(GetWeekPlayerWages, float, f->playersWages)
WEEK_FIELD(GetWeekWageRefunds, float, f->wageRefunds)
WEEK_FIELD(GetWeekBonuses, float, f->bonuses)
WEEK_FIELD(GetWeekIncentives, float, f->incentives)
WEEK_FIELD(GetWeekInsurancePremiums, float, f->insurancePremiums)
WEEK_FIELD(GetWeekHospitalCosts, float, f->hospitalCosts)
WEEK_FIELD(GetWeekHospitalCover1, float, f->hospitalCover50)
WEEK_FIELD(GetWeekHospitalCover2, float, f->hospitalCover100)
WEEK_FIELD(GetWeekInsuranceCompensation, float, f->insuranceCompensation)
WEEK_FIELD(GetWeekStaffWages, float, f->staffWages)
WEEK_INDEXED(GetWeekGroundWorks, float, 4, f->groundWorks[i])
WEEK_FIELD(GetWeekFines, float, f->fines)
WEEK_INDEXED(GetWeekCount, uint32_t, 11, f->counts[i])
WEEK_FIELD(GetWeekTransferPlayer, uint32_t, f->transferPlayer)
WEEK_FIELD(GetWeekCompensationPlayer, uint32_t, f->compensationPlayer)
WEEK_FIELD(GetWeekSalePlayer, uint32_t, f->salePlayer)
WEEK_FIELD(GetWeekIncentiveHomeTeam, uint32_t, f->incentiveHomeTeam)
WEEK_FIELD(GetWeekIncentiveAwayTeam, uint32_t, f->incentiveAwayTeam)
WEEK_FIELD(GetWeekFineReason, uint32_t, f->fineReasons)
WEEK_FIELD(GetWeekInsuranceClaimPlayer, uint32_t, f->insuranceClaimPlayer)
WEEK_INDEXED(GetWeekHomeMatchCount, uint32_t, 14, f->homeMatches[i])
WEEK_INDEXED(GetWeekMatchHomeTeam, uint32_t, 14, f->matchHomeTeam[i])
WEEK_INDEXED(GetWeekMatchAwayTeam, uint32_t, 14, f->matchAwayTeam[i])
WEEK_INDEXED(GetWeekTicketIncome, float, 14, f->ticketIncome[i])
WEEK_INDEXED(GetWeekPublicityIncome, float, 14, f->publicityIncome[i])
WEEK_INDEXED(GetWeekTvIncome, float, 14, f->tvIncome[i])
WEEK_INDEXED(GetWeekSalesIncomeA, float, 14, f->cafeSales[i])
WEEK_INDEXED(GetWeekSalesIncomeB, float, 14, f->clubShopSales[i])
WEEK_FIELD(GetWeekDate, CDate, f->date)
WEEK_FIELD(GetWeekLoanPaymentsTotal, float, Sum(f->loanRepayment) + Sum(f->loanInterest))
WEEK_FIELD(GetWeekLoansReceivedTotal, float, Sum(f->loanReceived))
WEEK_FIELD(GetWeekGroundWorksTotal, float, Sum(f->groundWorks))
WEEK_FIELD(GetWeekTicketIncomeTotal, float, Sum(f->ticketIncome))
WEEK_FIELD(GetWeekPublicityIncomeTotal, float, Sum(f->publicityIncome))
WEEK_FIELD(GetWeekSalesIncomeATotal, float, Sum(f->cafeSales))
WEEK_FIELD(GetWeekSalesIncomeBTotal, float, Sum(f->clubShopSales))
WEEK_FIELD(GetWeekTvIncomeTotal, float, Sum(f->tvIncome) - f->tvIncome[7] - f->tvIncome[8] - f->tvIncome[9])
WEEK_FIELD(GetWeekEuropeanTvIncome, float, f->tvIncome[7] + f->tvIncome[8] + f->tvIncome[9])
WEEK_FIELD(GetWeekIncomeTotal, float, f->GetIncomeTotal())
WEEK_FIELD(GetWeekExpensesTotal, float, f->GetExpensesTotal())

#undef WEEK_FIELD
#undef WEEK_INDEXED

float CTeam::GetLoanAmount(uint32_t loan) const { return loan < 4 ? loanAmounts[loan] : 0; }
int32_t CTeam::GetLoanTerm(uint32_t loan) const { return loan < 4 ? loanTerms[loan] : 0; }

// ---------------------------------------------------------------------------
// Setters

#define CURRENT_WEEK(f)                              \
    if (!weeklyBooks) return;                        \
    CFinanceWeek& f = weeklyBooks[CurrentWeekIndex()]

// Cash follows the current week's balance. Without books the macro returns early and the cash
// stays as it is.
void CTeam::SetWeekBalance(float v) {
    CURRENT_WEEK(f);
    f.balance = v;
    cash = v;
}
void CTeam::SetWeekLoanDebt(uint32_t loan, float v) { CURRENT_WEEK(f); if (loan < 4) f.loanDebt[loan] = v; }
// The record holds the weeks in one byte, so a longer term is held at 255 instead of wrapping; 300
// would otherwise read as 44.
void CTeam::SetWeekLoanWeeksLeft(uint32_t loan, uint32_t weeks) {
    CURRENT_WEEK(f);
    if (loan < 4) f.loanWeeksLeft[loan] = static_cast<uint8_t>(std::min<uint32_t>(weeks, 255));
}
// Replaces the week's figure and moves no money. BookWeek relies on both when it replants a pitch.
void CTeam::SetWeekGroundWorks(uint32_t slot, float v) { CURRENT_WEEK(f); if (slot < 4) f.groundWorks[slot] = v; }
// A week has one slot for each kind of player or team named here, held in 16 bits, so a second
// transfer in the same week replaces the first name while its fee is still added up.
void CTeam::SetWeekTransferPlayer(uint32_t id) { CURRENT_WEEK(f); f.transferPlayer = static_cast<uint16_t>(id); }
void CTeam::SetWeekCompensationPlayer(uint32_t id) { CURRENT_WEEK(f); f.compensationPlayer = static_cast<uint16_t>(id); }
void CTeam::SetWeekSalePlayer(uint32_t id) { CURRENT_WEEK(f); f.salePlayer = static_cast<uint16_t>(id); }
void CTeam::SetWeekIncentiveHomeTeam(uint32_t id) { CURRENT_WEEK(f); f.incentiveHomeTeam = static_cast<uint16_t>(id); }
void CTeam::SetWeekIncentiveAwayTeam(uint32_t id) { CURRENT_WEEK(f); f.incentiveAwayTeam = static_cast<uint16_t>(id); }
void CTeam::SetWeekFineReason(uint32_t reason) {
    CURRENT_WEEK(f);
    // Reasons are bits that gather over the week: 1 and then 4 leaves 5. A reason of 0 wipes them
    // all.
    f.fineReasons = reason ? static_cast<uint16_t>(f.fineReasons | reason) : 0;
}
void CTeam::SetWeekInsuranceClaimPlayer(uint32_t id) { CURRENT_WEEK(f); f.insuranceClaimPlayer = static_cast<uint16_t>(id); }
void CTeam::SetWeekMatchHomeTeam(uint32_t c, uint32_t id) { CURRENT_WEEK(f); if (c < 14) f.matchHomeTeam[c] = static_cast<uint16_t>(id); }
void CTeam::SetWeekMatchAwayTeam(uint32_t c, uint32_t id) { CURRENT_WEEK(f); if (c < 14) f.matchAwayTeam[c] = static_cast<uint16_t>(id); }
// Changes the record only; AddPublicityIncome is the one that also moves the money.
void CTeam::SetWeekPublicityIncome(uint32_t c, float v) { CURRENT_WEEK(f); if (c < 14) f.publicityIncome[c] = v; }
void CTeam::SetWeekDate(const CDate& date) { CURRENT_WEEK(f); f.date = date; }

#undef CURRENT_WEEK

// ---------------------------------------------------------------------------
// Bookings

void CTeam::AddToBalance(float amount) {
    // Every booking ends here, so the week's balance and the cash move by the same amount. A club
    // without books has only its cash.
    if (amount == 0) return;
    if (weeklyBooks) weeklyBooks[CurrentWeekIndex()].balance += amount;
    cash += amount;
}

namespace {

// A counted category: the count stays at its byte's top rather than wrap.
void Count(CFinanceWeek& f, CFinanceWeek::Count which) {
    if (f.counts[which] < 255) ++f.counts[which];
}

}  // namespace

// Amounts are passed as positive numbers in both directions, and the sign applies only to the
// balance: a transfer fee of 5 million adds 5 million to the fees and takes 5 million from the
// balance. A negative counted value skips the counter.
#define BOOK(Name, field, sign, counted)                              \
    void CTeam::Name(float amount) {                                  \
        if (weeklyBooks) {                                            \
            CFinanceWeek& f = weeklyBooks[CurrentWeekIndex()];        \
            f.field += amount;                                        \
            if (counted >= 0) Count(f, CFinanceWeek::Count(counted)); \
        }                                                             \
        AddToBalance(sign amount);                                    \
    }

// Refunds and covers add to the balance like income, although the weekly totals treat them as
// lower expenses.
BOOK(PayTransferFee, transferFees, -, CFinanceWeek::kTransferCount)
BOOK(PayCompensation, compensations, -, CFinanceWeek::kCompensationCount)
BOOK(AddSaleIncome, playerSales, +, CFinanceWeek::kSaleCount)
BOOK(PayWages, playersWages, -, CFinanceWeek::kWageCount)
BOOK(AddWageRefund, wageRefunds, +, CFinanceWeek::kWageRefundCount)
BOOK(PayBonus, bonuses, -, CFinanceWeek::kBonusCount)
BOOK(PayIncentive, incentives, -, CFinanceWeek::kIncentiveCount)
BOOK(PayInsurancePremium, insurancePremiums, -, CFinanceWeek::kInsuredCount)
BOOK(PayHospitalCosts, hospitalCosts, -, CFinanceWeek::kNotCounted)
BOOK(AddHospitalCover1, hospitalCover50, +, CFinanceWeek::kNotCounted)
BOOK(AddHospitalCover2, hospitalCover100, +, CFinanceWeek::kNotCounted)
BOOK(AddInsuranceCompensation, insuranceCompensation, +, CFinanceWeek::kInsuranceClaimCount)
BOOK(PayStaffWages, staffWages, -, CFinanceWeek::kStaffCount)

#undef BOOK

void CTeam::PayFine(float amount, uint32_t reason) {
    if (weeklyBooks) {
        CFinanceWeek& f = weeklyBooks[CurrentWeekIndex()];
        f.fines += amount;
        Count(f, CFinanceWeek::kFineCount);
        // Tested first because passing 0 on would erase the reasons of fines booked earlier in the
        // week.
        if (reason) SetWeekFineReason(reason);
    }
    AddToBalance(-amount);
}

void CTeam::PayLoanRepayment(uint32_t loan, float amount) {
    if (loan >= 4) return;
    // The week's debt is left alone here; UpdateWeeklyFinances subtracts the repayments when it
    // opens the next record.
    if (weeklyBooks) weeklyBooks[CurrentWeekIndex()].loanRepayment[loan] += amount;
    AddToBalance(-amount);
}

void CTeam::PayLoanInterest(uint32_t loan, float amount) {
    if (loan >= 4) return;
    if (weeklyBooks) weeklyBooks[CurrentWeekIndex()].loanInterest[loan] += amount;
    AddToBalance(-amount);
}

// The competition is checked before anything moves, so no money reaches the balance without a
// place in the record.
#define BOOK_COMP(Name, field)                                             \
    void CTeam::Name(uint32_t c, float amount) {                           \
        if (c >= 14) return;                                               \
        if (weeklyBooks) weeklyBooks[CurrentWeekIndex()].field[c] += amount; \
        AddToBalance(amount);                                              \
    }

BOOK_COMP(AddPublicityIncome, publicityIncome)
BOOK_COMP(AddTvIncome, tvIncome)
BOOK_COMP(AddSalesIncomeA, cafeSales)
BOOK_COMP(AddSalesIncomeB, clubShopSales)

#undef BOOK_COMP

void CTeam::AddTicketIncome(uint32_t c, float amount) {
    if (c >= 14) return;
    if (weeklyBooks) {
        CFinanceWeek& f = weeklyBooks[CurrentWeekIndex()];
        f.ticketIncome[c] += amount;
        // Each call counts as one home match in that competition, so the takings of a match belong
        // in a single call.
        if (f.homeMatches[c] < 255) ++f.homeMatches[c];
    }
    AddToBalance(amount);
}

// ---------------------------------------------------------------------------
// Loans

int CTeam::TakeLoan(uint32_t loan, float amount, uint32_t weeks) {
    // A term of 0 would read as a free slot and the debt would be dropped.
    if (loan >= 4 || weeks == 0 || !(amount > 0) || !weeklyBooks) return 0;
    CFinanceWeek& f = weeklyBooks[CurrentWeekIndex()];
    // A slot is free only when both its debt and its weeks are zero, as RepayLoan and the Sunday
    // step leave it.
    if (f.loanDebt[loan] != 0 || f.loanWeeksLeft[loan] != 0) return 0;
    // Added rather than set: a slot repaid in full can be used again in the same week, and both
    // sums were received.
    f.loanReceived[loan] += amount;
    f.loanDebt[loan] = amount;
    loanAmounts[loan] = amount;
    AddToBalance(amount);
    SetLoanTerm(loan, weeks);
    return 1;
}

int CTeam::SetLoanTerm(uint32_t loan, uint32_t weeks) {
    if (loan >= 4 || weeks == 0 || !weeklyBooks) return 0;
    // Capped before it is stored, so the club's term and the week's record agree.
    weeks = std::min<uint32_t>(weeks, 255);
    SetWeekLoanWeeksLeft(loan, weeks);
    loanTerms[loan] = static_cast<int32_t>(weeks);
    return 1;
}

// Settles the loan at once: the whole remaining debt plus one charge of interest on it at the full
// rate, not spread over the weeks left.
void CTeam::RepayLoan(uint32_t loan) {
    if (loan >= 4 || !weeklyBooks) return;
    CFinanceWeek& f = weeklyBooks[CurrentWeekIndex()];
    const float d = f.loanDebt[loan];
    if (d != 0) {
        PayLoanRepayment(loan, d);
        PayLoanInterest(loan, d * kLoanInterestRate);
    }
    // The repayment stays in the record while the debt drops to 0, so the next Sunday finds less
    // than nothing owed and keeps the slot free.
    f.loanDebt[loan] = 0;
    f.loanWeeksLeft[loan] = 0;
    loanAmounts[loan] = 0;
    loanTerms[loan] = 0;
}

// ---------------------------------------------------------------------------
// Sunday

void CTeam::UpdateWeeklyFinances() {
    if (!weeklyBooks) return;
    const uint32_t w = CurrentWeekIndex();
    CFinanceWeek& week = weeklyBooks[w];
    // A record dated today is already open. Going on would wipe its bookings and take the weekly
    // loan step twice.
    if (week.date == g_currentDate) return;
    const uint32_t p = w == 0 ? 51 : w - 1;
    // This is a copy because in week 0 of 1997 it is the very record cleared below: the first week
    // of that year takes over its own balance instead of slot 51's. In all other cases the week
    // before supplies it.
    const CFinanceWeek previous = weeklyBooks[(w == 0 && g_currentDate.year == 1997) ? w : p];
    // A reference is enough here, as the slot before is never the one being cleared.
    const CFinanceWeek& last = weeklyBooks[p];

    week.Clear();
    week.balance = previous.balance;
    cash = previous.balance;
    week.date = g_currentDate;

    for (int i = 0; i < 4; ++i) {
        // The debt shrinks by what was repaid last week and the term by one week: 10 million over
        // 10 weeks, with 1 million repaid, carries on as 9 million over 9.
        float remaining = last.loanDebt[i] - last.loanRepayment[i];
        uint32_t weeks = last.loanWeeksLeft[i];
        // A rest of 1 or less is treated as rounding and dropped, and a loan in its last week ends
        // whatever is left.
        if (!(remaining > 1) || weeks < 2) {
            loanAmounts[i] = 0;
            loanTerms[i] = 0;
            remaining = 0;
            // Makes the subtraction below give 0. A free slot already at 0 would otherwise wrap to
            // 255 weeks.
            weeks = 1;
        }
        week.loanDebt[i] = remaining;
        week.loanWeeksLeft[i] = static_cast<uint8_t>(weeks - 1);
    }

    CManager* manager = GetManager();
    // A week in the red costs five points of the directors' confidence and any other week gives
    // back one. With g_trainerLevel set, a negative balance is handled like a good week.
    if (week.balance < 0 && !g_trainerLevel) {
        ++weeksAtLoss;
        if (manager) manager->directorsConfidence = CManager::ClampRating(manager->directorsConfidence - 5);
        // The count runs on outside the season; only the message is held back.
        if (g_world.inSeason) {
            char text[256];
            std::snprintf(text, sizeof text, "You have been running the club\nat a loss for %u week%c now.\n",
                          weeksAtLoss, weeksAtLoss > 1 ? 's' : ' ');
            AddMessage(text);
        }
    } else {
        weeksAtLoss = 0;
        if (manager) manager->directorsConfidence = CManager::ClampRating(manager->directorsConfidence + 1);
    }
}

// ---------------------------------------------------------------------------
// Saturday

void CTeam::BookWeek() {
    if (!weeklyBooks) return;
    const uint32_t wk = CurrentWeekIndex();

    // 1. Loans: interest first, then the repayment.
    for (uint32_t i = 0; i < 4; ++i) {
        // Both figures are read before paying, and the payments leave them unchanged, so interest
        // and repayment work from the same debt.
        const float d = weeklyBooks[wk].loanDebt[i];
        const uint32_t n = weeklyBooks[wk].loanWeeksLeft[i];
        if (d > 0 && n != 0) {
            // Dividing by the weeks left keeps the instalments level, since debt and weeks fall
            // together: 12 million over 4 weeks pays 12 / 4, 9 / 3, 6 / 2 and 3 / 1, which is 3
            // million each time, with equal interest beside it.
            PayLoanInterest(i, d * kLoanInterestRate / static_cast<float>(n));
            PayLoanRepayment(i, d / static_cast<float>(n));
        }
    }

    // 2. Works.
    static const char* const kDone[4] = {
        "The works to increase the capacity\nof your stadium has finished.",
        "The works to improve the parking\nat your stadium has finished.",
        "The works to improve the facilities\nat your stadium has finished.",
        "The works to extend the services\nat your stadium has finished.",
    };
    if (stadium) {
        for (uint32_t k = 0; k < 4; ++k) {
            // Works are running only while both entries are set; otherwise nothing is owed for
            // them this week.
            if (!stadium->works[k][0] || !stadium->works[k][2]) continue;
            const float pay = stadium->GetWorksWeeklyCost(k);
            SetWeekGroundWorks(k, pay);
            AddToBalance(-pay);
            // A count of 1 marks the last paid week, so the message goes out now, before the
            // stadium's own weekly step.
            if (stadium->works[k][2] == 1) AddMessage(kDone[k]);
        }

        // 3. Replanting a ruined pitch. The running facility works were paid
        // above; the week's entry shows both, the cash loses the replanting.
        if (stadium->pitchCondition == 0) {
            const int32_t b = static_cast<int32_t>(objective);
            // In millions the price falls by two for each objective up to 5 and by one after that:
            // 20 at objective 0, 10 at 5, 7 at 8 and 3 at 12. The signed type matters, as 20 - 2 *
            // b goes below zero from 11 on.
            const float replant = static_cast<float>((20 - 2 * b + std::max(b - 5, 0)) * 1000000.0);
            const bool running = stadium->works[2][0] && stadium->works[2][2];
            const float entry = replant + (running ? stadium->GetWorksWeeklyCost(2) : 0.0f);
            // The setter overwrites what the loop stored for works 2, so their payment has to be
            // included again. With 2 million of works and 10 million of replanting the entry reads
            // 12, while only 10 is taken here.
            SetWeekGroundWorks(2, entry);
            AddToBalance(-replant);
            AddMessage("The pitch has been replanted due to\nits disastrous state.");
        }

        // 4. The groundsman sets how good the pitch can be. Both values are
        // bytes; an effect beyond one is held at 255.
        const CStaff* g = GetStaff(kStaffGroundsman);
        // A club without a groundsman gets a maximum of 50.
        const uint32_t m = std::min<uint32_t>(g ? static_cast<uint32_t>(g->GetEffect()) : 50u, 255u);
        if (m != stadium->pitchMaximum) {
            const uint32_t old = stadium->pitchMaximum;
            // The condition keeps its share of the maximum: 60 out of 80 becomes 75 when the
            // maximum rises to 100. An old maximum of 0 cannot be divided by, so the pitch then
            // starts at the new one.
            const uint32_t c = old ? m * stadium->pitchCondition / old : m;
            stadium->pitchMaximum = static_cast<uint8_t>(m);
            stadium->pitchCondition = static_cast<uint8_t>(std::min<uint32_t>(c, 255));
        }

        // 5.
        stadium->WeeklyStep(*this);
    }

    // 6. Staff.
    for (uint32_t c = 0; c < kStaffCategories; ++c)
        if (const CStaff* s = GetStaff(c)) PayStaffWages(static_cast<float>(StaffWeeklyWage(s->wage)));

    // 7. Squad.
    const float perWeek = 1.0f / 52.0f;
    // Players are paid a 52nd of the yearly wage whether fit or injured; what insurance gives back
    // is booked separately. The youth team further down gets wages only.
    for (CPlayer* p = squad; p; p = p->next) {
        const float wage = p->contract.yearlyWage;
        const float w = wage * perWeek;
        PayWages(w);
        const CInsurancePolicy policy{p->insuranceGroup};
        // Groups 1 to 3 are insured; any other value pays no premium and gets nothing back.
        const bool insured = policy.group >= 1 && policy.group <= 3;
        if (insured) {
            const uint64_t monthly = CalcInsurancePremium(policy.group, wage * (1.0f / 12.0f));
            // The premium is worked out for a month and turned into a week in whole numbers: 1300
            // a month gives 1300 * 12 / 52 = 300. Multiplying first keeps the rounding loss below
            // one unit.
            PayInsurancePremium(static_cast<float>(monthly * 12 / 52));
        }
        if (p->injury.weeksLeft) {
            // The cost of the whole injury is spread over the weeks left, so treatment makes each
            // week dearer: six untreated weeks cost 1800000, and treated down to three they cost
            // 600000 a week. The test above rules out a division by zero.
            const float hospital = static_cast<float>(p->injury.GetInsurancePayout() / p->injury.weeksLeft);
            PayHospitalCosts(hospital);
            // Every insured group gets the injured player's wage back. Group 2 also recovers half
            // the hospital costs, and group 3 all of them plus a compensation.
            if (insured) AddWageRefund(w);
            if (policy.group == 2) AddHospitalCover1(hospital * 50 * 0.01f);
            if (policy.group == 3) {
                AddHospitalCover2(hospital * 100 * 0.01f);
                AddInsuranceCompensation(static_cast<float>(policy.GetCompensation()) + w);
                // There is one slot a week, so with several such claims the last player in squad
                // order is the one shown.
                SetWeekInsuranceClaimPlayer(p->id);
            }
        }
    }

    // 8. Youth team.
    for (CPlayer* p = youth; p; p = p->next) PayWages(p->contract.yearlyWage * perWeek);
}

// ---------------------------------------------------------------------------
// Set-up and season

void CTeam::SetUpManagement() {
    weeksAtLoss = 0;
    // Raises a poorer club to its reference money and leaves a richer one with what it has.
    cash = std::max(cash, referenceMoney);
    // 0xFFFF stands for no human manager. Only clubs with one keep weekly books, which is why the
    // booking methods test for them.
    if (humanManager != 0xFFFF) {
        if (!weeklyBooks) weeklyBooks = std::make_unique<CFinanceWeek[]>(52);
        const uint32_t w = CurrentWeekIndex();
        for (uint32_t i = 0; i < 52; ++i) {
            weeklyBooks[i].Clear();
            // Weeks before the current one show the reference money and those to come stay at
            // zero.
            if (i < w) weeklyBooks[i].balance = referenceMoney;
        }
        weeklyBooks[w].balance = cash;
        // Dated today, so a Sunday step on the same day leaves this opening record alone.
        weeklyBooks[w].date = g_currentDate;
        // An existing stadium is kept with its works and pitch; only a missing one is built from
        // the club's seats and standing places.
        if (!stadium) {
            stadium = std::make_unique<CStadium>();
            stadium->teamId = teamId;
            stadium->Clear();
            stadium->InitFromTeam(seats, standingPlaces, competition, objective);
        }
        stadium->WeeklyStep(*this);
    } else {
        // A club run by the computer keeps only its cash, without staff, books or loans.
        FreeStaff();
        weeklyBooks.reset();
        loanAmounts = {};
        loanTerms = {};
    }
}

void CTeam::SellBoards() {
    // The boards can be sold once until StartSeasonFinances resets the mark. The offer is in
    // millions, so 12 brings in 12000000.
    if (!stadium || stadium->boardsSold) return;
    AddPublicityIncome(competition, static_cast<float>(stadium->boardOffer * 1000000.0));
    sponsorBoardPrice = 0;
    stadium->boardsSold = 1;
}

double CalcSeasonBonus(const CSeasonRecord& r) {
    double bonus = 0;
    switch (r.competition) {
        case 0:
            // The title and the UEFA place do not add up; the title wins. With 60 points and a
            // UEFA place the bonus is 48 million + 10 million = 58 million.
            bonus = r.leaguePoints * 800000.0 + (r.champion ? 100000000.0 : r.uefaPlace ? 10000000.0 : 0);
            break;
        case 1:
            bonus = r.leaguePoints * 400000.0 + (r.champion ? 100000000.0 : r.promoted ? 40000000.0 : 0);
            break;
        case 2:
        case 3:
            bonus = r.leaguePoints * 400000.0 + (r.champion ? 40000000.0 : r.promoted ? 20000000.0 : 0);
            break;
        default: break;
    }
    auto cup = [&](int id, double winner, double runnerUp, double perRound) {
        const CSeasonRecord::Cup& c = r.cups[id];
        // A cup the club did not enter pays nothing, whatever its record holds. Otherwise the
        // final's prize and the rounds add up: an FA Cup runner-up with 6 rounds gets 25 + 30 = 55
        // million.
        if (!c.tookPart) return;
        bonus += c.winner ? winner : c.runnerUp ? runnerUp : 0;
        bonus += c.roundsReached * perRound;
    };
    cup(4, 50000000.0, 25000000.0, 5000000.0);  // FA Cup
    cup(5, 40000000.0, 20000000.0, 4000000.0);  // League Cup
    // These three pay for the win and for each round, but nothing for losing the final.
    for (int id : {7, 8, 9}) cup(id, 50000000.0, 0, 4000000.0);
    // This one and the next pay the winner alone.
    cup(10, 50000000.0, 0, 0);
    cup(11, 50000000.0, 0, 0);
    return bonus;
}

void CTeam::SetUpNewGameFinances() {
    if (competition >= 4) {
        static const float kByObjective[9] = {5000000000.0f, 3500000000.0f, 2000000000.0f,
                                              1000000000.0f, 750000000.0f,  400000000.0f,
                                              250000000.0f,  150000000.0f,  100000000.0f};
        const float money = objective < 9 ? kByObjective[objective] : 75000000.0f;
        // The reference money is only ever raised here. At objective 2 a club with 1500 million
        // goes up to 2000 million, and one with 3000 million keeps it.
        if (money > referenceMoney) referenceMoney = cash = money;
    } else if (referenceMoney < 75000000.0f) {
        // A division club below 75 million is lifted to between 100 and 109 million, drawn at
        // random.
        referenceMoney = cash = static_cast<float>((100 + RandomBelow(10)) * 1000000.0);
    }
}

namespace {

CDate LatestSundayUpTo(CDate d) {
    // Steps back day by day from a copy of the date, so a Wednesday ends three days earlier and a
    // Sunday stays. A Sunday is met within six steps.
    for (int i = 0; i < 7 && !d.IsSunday(); ++i) d.PrevDay();
    return d;
}

}  // namespace

void CTeam::StartSeasonFinances() {
    if (weeklyBooks) {
        weeksAtLoss = 0;
        const uint32_t w = CurrentWeekIndex();
        CFinanceWeek& week = weeklyBooks[w];
        // Up to 1997 the books open from the reference money, whatever was in them.
        if (g_currentDate.year <= 1997) {
            week.balance = referenceMoney;
            cash = referenceMoney;
            week.date = g_currentDate;
        } else {
            // Later seasons look for the record with the newest date, wherever it sits in the
            // ring. When two dates are equal, the higher slot wins.
            uint32_t latest = 0;
            for (uint32_t i = 1; i < 52; ++i)
                if (!weeklyBooks[i].date.IsBefore(weeklyBooks[latest].date)) latest = i;
            // The whole record moves to the current week, so its debts and loan weeks go on along
            // with the balance. Only then are the slots after it cleared, since the newest one may
            // be among them.
            if (latest != w) week = weeklyBooks[latest];
            for (uint32_t i = w + 1; i < 52; ++i) weeklyBooks[i].Clear();
        }
        // Records are dated by the Sunday that opened them, so a season starting on another day is
        // dated back to the last one.
        if (!week.date.IsSunday()) week.date = LatestSundayUpTo(g_currentDate);
    } else {
        // Without books there is no balance to carry, so the cash is only topped up to the
        // reference money.
        cash = std::max(cash, referenceMoney);
    }
    if (stadium) {
        // The stadium follows the new season's objective, and its boards can be sold again.
        stadium->level = static_cast<uint8_t>(objective);
        stadium->boardsSold = 0;
    }
    tvMatches = 0;
    lastTvWeek = 0;
    objectiveBonus = 0;
    matchIncentive = 0;
    // Both prices go back to their starting values each season; SellBoards may have set the board
    // price to 0.
    ticketPrice = 1500;
    sponsorBoardPrice = 150000;
}

void CTeam::EndSeasonFinances(const CSeasonRecord& record) {
    weeksAtLoss = 0;
    // Clubs without books take no part in the season's bonuses.
    if (!weeklyBooks) return;
    // Both go through the week's balance: the next Sunday carries the
    // balance, not the cash, so money moved on the cash alone would be lost.
    if (objectiveBonus && record.objectiveMet) AddToBalance(-static_cast<float>(objectiveBonus));
    AddToBalance(static_cast<float>(GetSeasonBonus(record)));
    const uint32_t w = CurrentWeekIndex();
    // Slot 0 takes a copy of the closing record with its balance and loans. It comes last so that
    // both bonuses are in it, and in week 0 the record is already there.
    if (w != 0) weeklyBooks[0] = weeklyBooks[w];
}
