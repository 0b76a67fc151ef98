#pragma once
// What the finance screen's panels show, read from a club's weekly books:
// the summary's categories, the income by competition with its detail
// strips, the expenses by kind with their details, and the weekly balance
// chart. A period is one week, or the whole season (every record added).
#include <cstdint>

class CTeam;

constexpr int kSummaryRows = 18;  // 7 income rows, then 11 expense rows
constexpr int kIncomeRows = 23;
constexpr int kIncomeStrips = 6;  // one per competition section
constexpr int kExpenseRows = 22;
constexpr int kFinanceText = 64;  // a detail text's buffer

struct CFinancePeriod {
    bool perWeek = true;
    uint32_t week = 0;  // the week shown when perWeek
};

// The European competition the club plays this season: 9, else 8, else 7.
int GetClubEuropeanCompetition(const CTeam& club);
// Whether competition c has the club this season (false without it).
bool CompetitionHasClub(int competition, const CTeam& club);

struct CFinanceSummary {
    float rows[kSummaryRows] = {};
    float income = 0;
    float expenses = 0;
};
CFinanceSummary ComputeFinanceSummary(const CTeam& club, const CFinancePeriod& period);
// The label of a summary row; row 3 names the club's European cup.
const char* GetSummaryLabel(const CTeam& club, int row);

struct CFinanceIncome {
    float values[kIncomeRows] = {};
    float total = 0;
    char strips[kIncomeStrips][kFinanceText] = {};  // above rows 0, 3, 6, 9, 12, 15
    char details[6][kFinanceText] = {};             // rows 17 .. 22
    int european = 7;
};
CFinanceIncome ComputeFinanceIncome(const CTeam& club, const CFinancePeriod& period);
const char* GetIncomeRowLabel(int row, int european);  // rows 0..16
const char* GetIncomeSectionHeading(int section, int european);  // 0..8

struct CFinanceExpenses {
    float values[kExpenseRows] = {};
    float total = 0;
    char labels[kExpenseRows][kFinanceText] = {};
};
CFinanceExpenses ComputeFinanceExpenses(const CTeam& club, const CFinancePeriod& period);
const char* GetExpenseSectionHeading(int section);  // 0..10

// The chart of the 52 weekly changes of the balance.
struct CBalanceChart {
    float changes[52] = {};
    float largest = 0;
    float scale = 0;  // 0: nothing changed, no bars and no scale
};
CBalanceChart ComputeBalanceChart(const CTeam& club);

// One bar of the chart in the summary panel's coordinates.
struct CBalanceBar {
    int left = 0, top = 0, width = 7, height = 0;
    bool gain = true;
    bool pointed = false;  // beyond the scale: cut off, with a point
};
// False when the week has no bar (no change, or no scale).
bool GetBalanceBar(const CBalanceChart& chart, int week, CBalanceBar& bar);
