/*
 * Adds up a club's weekly records into rows of money and pairs those rows with short texts for
 * display. Each Compute function for a period hands small lambdas to Sum and Count, which run them
 * over one week or the whole season; the amounts then decide which texts get written. Totals come
 * from the club's own weekly totals, not from adding the rows, because some rows are subtotals.
 * Club names, player names and cup entries are looked up in the global world, player index and
 * competition table, so those must be loaded first. The balance chart takes two steps:
 * ComputeBalanceChart finds the changes and the scale, then GetBalanceBar turns one week into a
 * rectangle.
 */
#include "screens/club/finance_books.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "competitions/competition.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Must match the 52 entries of CBalanceChart::changes, which is indexed by week up to this bound.
constexpr int kSeasonWeeks = 52;

// The weeks a period covers.
struct Weeks {
    // Both ends are included, so a single week has first equal to last.
    uint32_t first, last;
};
// p.week is passed on unchecked, so the caller must keep it within the season. When perWeek is
// false the week is ignored.
Weeks Span(const CFinancePeriod& p) { return p.perWeek ? Weeks{p.week, p.week} : Weeks{0, kSeasonWeeks - 1}; }

// A float sum of one accessor over the period, in week order.
template <class F>
float Sum(const CFinancePeriod& p, F f) {
    // The accessor is called once per week with the week number, and a loss or refund may come
    // back negative. Adding in float means that large season sums are rounded, so two routes to
    // the same figure can differ slightly.
    const Weeks w = Span(p);
    float s = 0;
    for (uint32_t i = w.first; i <= w.last; ++i) s += f(i);
    return s;
}

// The integer counterpart of Sum. It adds weekly counts, so something recorded in three different
// weeks counts three times.
template <class F>
uint32_t Count(const CFinancePeriod& p, F f) {
    const Weeks w = Span(p);
    uint32_t n = 0;
    for (uint32_t i = w.first; i <= w.last; ++i) n += f(i);
    return n;
}

// Cuts text that doesn't fit and still terminates it. The destination must be a full kFinanceText
// buffer, since the size isn't passed. Going through "%s" keeps a percent sign in a name from
// being read as a format.
void Put(char* out, const char* text) { std::snprintf(out, kFinanceText, "%s", text); }

// n followed by its word, or the single form for one.
void Counted(char* out, uint32_t n, const char* many, const char* one) {
    // The plural word brings its own leading space: 3 with " matches" gives "3 matches". Zero
    // would print as "0 matches", so callers test for zero first and leave the text empty.
    if (n == 1) Put(out, one);
    else std::snprintf(out, kFinanceText, "%ld%s", long(n), many);
}

// Id 0 stands for no club. It and an unknown club both give an empty string, never null, so the
// result can go straight into a format.
const char* ClubName(uint32_t teamId) {
    CTeamHandle* h = teamId ? g_world.GetTeamHandle(teamId) : nullptr;
    const char* name = h ? h->GetName() : nullptr;
    return name ? name : "";
}

// Home club first. An id without a name leaves its side of the dash blank.
void Match(char* out, uint32_t home, uint32_t away) {
    std::snprintf(out, kFinanceText, "%s - %s", ClubName(home), ClubName(away));
}

// The player's name for a detail; null when the id is not in the index.
const char* PlayerName(uint32_t id) {
    // The short name wins when it is non-empty, then the full name. A known player with neither
    // gives "" and not null, so Named still prints its prefix for him and uses the count text only
    // for an unknown id.
    const CPlayer* p = g_playerIndex.GetPlayer(id);
    if (!p) return nullptr;
    if (p->shortName && *p->shortName) return p->shortName;
    return p->fullName ? p->fullName : "";
}

// "prefix name" of a recorded player, or the single count's text when the
// id names nobody we know.
void Named(char* out, const char* prefix, uint32_t id, const char* one) {
    if (const char* name = PlayerName(id)) std::snprintf(out, kFinanceText, "%s%s", prefix, name);
    else Put(out, one);
}

}  // namespace

// The range and the empty slot are checked before the table is used, so any competition number may
// be passed, including one that isn't running.
bool CompetitionHasClub(int c, const CTeam& club) {
    if (c < 0 || c >= kNumCompetitions || !g_competitions[c]) return false;
    return g_competitions[c]->HasTeam(int(club.teamId)) != 0;
}

// Tried in the order 9, 8, and 7 is returned without a check. A club in no European cup therefore
// also gets 7, and a caller who needs to know whether it really takes part must ask
// CompetitionHasClub, as the income strips do.
int GetClubEuropeanCompetition(const CTeam& club) {
    if (CompetitionHasClub(9, club)) return 9;
    if (CompetitionHasClub(8, club)) return 8;
    return 7;
}

// ---- summary ----

CFinanceSummary ComputeFinanceSummary(const CTeam& club, const CFinancePeriod& p) {
    // Rows 0 to 6 are income and 7 to 17 expenses. Expenses are stored as positive amounts, and
    // the row order must stay in step with kLabels in GetSummaryLabel.
    CFinanceSummary s;
    const CTeam& t = club;
    float* r = s.rows;
    r[0] = Sum(p, [&](uint32_t w) { return t.GetWeekTicketIncomeTotal(w); });
    r[1] = Sum(p, [&](uint32_t w) {
        return t.GetWeekPublicityIncomeTotal(w) + t.GetWeekSalesIncomeATotal(w) + t.GetWeekSalesIncomeBTotal(w);
    });
    r[2] = Sum(p, [&](uint32_t w) { return t.GetWeekTvIncomeTotal(w); });
    r[3] = Sum(p, [&](uint32_t w) { return t.GetWeekEuropeanTvIncome(w); });
    r[4] = Sum(p, [&](uint32_t w) { return t.GetWeekSalesIncome(w); });
    r[5] = Sum(p, [&](uint32_t w) { return t.GetWeekInsuranceCompensation(w); });
    r[6] = Sum(p, [&](uint32_t w) { return t.GetWeekLoansReceivedTotal(w); });
    r[7] = Sum(p, [&](uint32_t w) { return t.GetWeekTransferFees(w); });
    r[8] = Sum(p, [&](uint32_t w) { return t.GetWeekCompensations(w); });
    // Wages are net of refunds here, the figure that ComputeFinanceExpenses splits over its rows 2
    // to 4.
    r[9] = Sum(p, [&](uint32_t w) { return t.GetWeekPlayerWages(w) - t.GetWeekWageRefunds(w); });
    r[10] = Sum(p, [&](uint32_t w) { return t.GetWeekBonuses(w); });
    r[11] = Sum(p, [&](uint32_t w) { return t.GetWeekIncentives(w); });
    r[12] = Sum(p, [&](uint32_t w) { return t.GetWeekInsurancePremiums(w); });
    // Net of both kinds of insurance cover, matching the hospital total in row 11 of the expenses.
    r[13] = Sum(p, [&](uint32_t w) {
        return t.GetWeekHospitalCosts(w) - t.GetWeekHospitalCover1(w) - t.GetWeekHospitalCover2(w);
    });
    r[14] = Sum(p, [&](uint32_t w) { return t.GetWeekStaffWages(w); });
    r[15] = Sum(p, [&](uint32_t w) { return t.GetWeekGroundWorksTotal(w); });
    r[16] = Sum(p, [&](uint32_t w) { return t.GetWeekFines(w); });
    r[17] = Sum(p, [&](uint32_t w) { return t.GetWeekLoanPaymentsTotal(w); });
    s.income = Sum(p, [&](uint32_t w) { return t.GetWeekIncomeTotal(w); });
    s.expenses = Sum(p, [&](uint32_t w) { return t.GetWeekExpensesTotal(w); });
    return s;
}

const char* GetSummaryLabel(const CTeam& club, int row) {
    // The null in row 3 only keeps the later labels at their index; that row is answered by the
    // switch below. The space after \xB4 also ends the hex escape, which would otherwise swallow a
    // following letter such as the C of CUP.
    static const char* const kLabels[kSummaryRows] = {
        "TICKETS", "PUBLICITY", "TELEVISION", nullptr, "SALE + LOAN PLAY.", "INSURANCE GROUP 3", "LOANS",
        "SIGN PLAYER", "CANCELLATION", "PLAYERS\xB4 WAGE", "PLAYERS\xB4 BONUS", "PLAYERS\xB4 INCENTIVE",
        "PLAYERS\xB4 INSURANCE", "HOSPITALS", "STAFF WAGES", "REFORM GROUND", "FINES", "LOANS AND INTEREST",
    };
    if (row < 0 || row >= kSummaryRows) return "";
    if (row != 3) return kLabels[row];
    switch (GetClubEuropeanCompetition(club)) {
        case 9: return "EUROPEAN CUP INCOME";
        case 8: return "CUP WINNERS\xB4 CUP INCOME";
        default: return "U.E.F.A. CUP INCOME";
    }
}

// ---- income ----

const char* GetIncomeRowLabel(int row, int european) {
    // Three labels per section for rows 0 to 14, then two for the last section, which has no
    // sponsors row. Rows 17 and up have no label here and give "".
    static const char* const kLabels[17] = {
        "TICKETS", "SPONSORS AND SALES", "TELEVISION", "TICKETS", "SPONSORS AND SALES", "TELEVISION",
        "TICKETS", "SPONSORS AND SALES", "TELEVISION", "TICKETS", "SPONSORS AND SALES", "TELEVISION",
        "TICKETS", "SPONSORS AND SALES", "TELEVISION", "TICKETS", "TELEVISION",
    };
    if (row < 0 || row >= 17) return "";
    // Row 8 is the third row of the European section; in competition 9 it is titled as points
    // instead of television.
    if (row == 8 && european == 9) return "POINTS";
    return kLabels[row];
}

const char* GetIncomeSectionHeading(int section, int european) {
    switch (section) {
        case 0: return "LEAGUE + PRESEASON";
        case 1: return "F.A. CUP + COCA COLA CUP";
        case 2: return european == 9 ? "EUROPEAN CUP" : european == 8 ? "CUP WINNERS\xB4 CUP" : "U.E.F.A.";
        case 3: return "CHARITY SHIELD";
        case 4: return "EUROPEAN SUPERCUP";
        case 5: return "INTERCONTINENTAL CUP";
        case 6: return "TRANSFERS";
        case 7: return "INSURANCE COMPENSATION GROUP 3";
        case 8: return "LOANS";
        default: return "";
    }
}

CFinanceIncome ComputeFinanceIncome(const CTeam& club, const CFinancePeriod& p) {
    CFinanceIncome in;
    const CTeam& t = club;
    const uint32_t d = club.competition;
    const int e = GetClubEuropeanCompetition(club);
    in.european = e;
    // The three lambdas sum one kind of income for one competition. They capture the period and
    // the club by reference and are used only within this call.
    auto tickets = [&](uint32_t c) { return Sum(p, [&](uint32_t w) { return t.GetWeekTicketIncome(w, c); }); };
    auto sponsors = [&](uint32_t c) {
        return Sum(p, [&](uint32_t w) {
            return t.GetWeekPublicityIncome(w, c) + t.GetWeekSalesIncomeA(w, c) + t.GetWeekSalesIncomeB(w, c);
        });
    };
    auto tv = [&](uint32_t c) { return Sum(p, [&](uint32_t w) { return t.GetWeekTvIncome(w, c); }); };
    float* v = in.values;
    // The first section joins the club's own division with competition 13, the second joins the
    // two domestic cups 4 and 5.
    v[0] = tickets(d) + tickets(13);
    v[1] = sponsors(d) + sponsors(13);
    v[2] = tv(d) + tv(13);
    v[3] = tickets(4) + tickets(5);
    v[4] = sponsors(4) + sponsors(5);
    v[5] = tv(4) + tv(5);
    v[6] = tickets(uint32_t(e));
    v[7] = sponsors(uint32_t(e));
    v[8] = tv(uint32_t(e));
    v[9] = tickets(6);
    v[10] = sponsors(6);
    v[11] = tv(6);
    v[12] = tickets(10);
    v[13] = sponsors(10);
    v[14] = tv(10);
    v[15] = tickets(11);
    v[16] = tv(11);
    v[17] = Sum(p, [&](uint32_t w) { return t.GetWeekSalesIncome(w); });
    v[18] = Sum(p, [&](uint32_t w) { return t.GetWeekInsuranceCompensation(w); });
    // Rows 19 to 22 hold the four loans, one slot each, and share their index with details 2 to 5
    // below.
    for (uint32_t k = 0; k < 4; ++k) v[19 + k] = Sum(p, [&](uint32_t w) { return t.GetWeekLoanReceived(w, k); });
    in.total = Sum(p, [&](uint32_t w) { return t.GetWeekIncomeTotal(w); });

    auto homeMatches = [&](uint32_t c) { return Count(p, [&](uint32_t w) { return t.GetWeekHomeMatchCount(w, c); }); };
    // A section's strip from its value and the home matches of its
    // competitions; one match of the week is named by its clubs.
    auto strip = [&](char* out, float value, uint32_t n, uint32_t c) {
        // Without money or without a home match the strip stays empty, as the struct initialised
        // it.
        if (value == 0 || n == 0) return;
        if (!p.perWeek) {
            Counted(out, n, " matches", "1 match");
        } else if (n > 1) {
            Counted(out, n, " matches", "1 match");
        } else {
            Match(out, t.GetWeekMatchHomeTeam(p.week, c), t.GetWeekMatchAwayTeam(p.week, c));
        }
    };
    strip(in.strips[0], v[0], homeMatches(d), d);
    // The domestic cups share a strip: the week's match is the FA Cup's, or
    // the League Cup's when the FA Cup had none.
    if (!CompetitionHasClub(4, club) && !CompetitionHasClub(5, club)) {
        Put(in.strips[1], "Not played");
    } else {
        // Both cups count together: one home match in each during the same week gives "2 matches",
        // and the clubs are named only when there was a single one.
        const uint32_t n = homeMatches(4) + homeMatches(5);
        if (v[3] != 0 && n != 0) {
            if (!p.perWeek || n > 1) {
                Counted(in.strips[1], n, " matches", "1 match");
            } else {
                // A team id of 0 means that competition 4 had no match that week, which is what
                // makes the fallback to 5 work.
                const uint32_t h4 = t.GetWeekMatchHomeTeam(p.week, 4), a4 = t.GetWeekMatchAwayTeam(p.week, 4);
                Match(in.strips[1], h4 ? h4 : t.GetWeekMatchHomeTeam(p.week, 5),
                      a4 ? a4 : t.GetWeekMatchAwayTeam(p.week, 5));
            }
        }
    }
    // Ties each strip to its competition and to the tickets row that decides whether it is filled.
    // The tickets row is three times the strip number: strip 4 reads row 12.
    const struct {
        int strip;
        uint32_t competition;
        int ticketsRow;
    } cups[] = {{2, uint32_t(e), 6}, {3, 6, 9}, {4, 10, 12}, {5, 11, 15}};
    for (const auto& c : cups) {
        // "Not played" means the club isn't entered. An entered club without a home match in the
        // period gets a blank strip instead. The test also catches the unchecked 7 from
        // GetClubEuropeanCompetition.
        if (!CompetitionHasClub(int(c.competition), club)) Put(in.strips[c.strip], "Not played");
        else strip(in.strips[c.strip], v[c.ticketsRow], homeMatches(c.competition), c.competition);
    }

    // Transfers and insurance claims: the one player of a week by name.
    const uint32_t sales = Count(p, [&](uint32_t w) { return t.GetWeekSaleCount(w); });
    if (v[17] != 0 && sales != 0) {
        if (p.perWeek && sales == 1) Named(in.details[0], "SALE ", t.GetWeekSalePlayer(p.week), "1 sale");
        else Counted(in.details[0], sales, " sales", "1 sale");
    }
    const uint32_t claims = Count(p, [&](uint32_t w) { return t.GetWeekInsuranceClaimCount(w); });
    if (v[18] != 0 && claims != 0) {
        if (p.perWeek && claims == 1)
            Named(in.details[1], "Injury of ", t.GetWeekInsuranceClaimPlayer(p.week), "1 injury");
        else Counted(in.details[1], claims, " injuries", "1 injury");
    }
    // The books count no loans, so a season shows no loan details.
    if (p.perWeek)
        for (int k = 0; k < 4; ++k)
            if (v[19 + k] != 0) Put(in.details[2 + k], "Given");
    return in;
}

// ---- expenses ----

const char* GetExpenseSectionHeading(int section) {
    static const char* const kHeadings[11] = {
        "TRANSFERS", "COMPENSATIONS OF CONTRACT", "PLAYERS\xB4 WAGE", "PLAYERS\xB4 BONUS", "PLAYERS\xB4 INCENTIVE",
        "PLAYERS\xB4 INSURANCE", "HOSPITALS", "STAFF WAGES", "GROUND IMPROVEMENTS", "FINES", "LOANS",
    };
    return section >= 0 && section < 11 ? kHeadings[section] : "";
}

CFinanceExpenses ComputeFinanceExpenses(const CTeam& club, const CFinancePeriod& p) {
    CFinanceExpenses ex;
    const CTeam& t = club;
    float* v = ex.values;
    v[0] = Sum(p, [&](uint32_t w) { return t.GetWeekTransferFees(w); });
    v[1] = Sum(p, [&](uint32_t w) { return t.GetWeekCompensations(w); });
    v[2] = Sum(p, [&](uint32_t w) { return t.GetWeekPlayerWages(w); });
    // Refunds and hospital cover are negated so that they can be added to their subtotals and
    // shown as deductions. Wages of 100000 with a refund of 20000 give rows 100000, -20000 and
    // 80000.
    v[3] = Sum(p, [&](uint32_t w) { return -t.GetWeekWageRefunds(w); });
    v[4] = v[2] + v[3];
    v[5] = Sum(p, [&](uint32_t w) { return t.GetWeekBonuses(w); });
    v[6] = Sum(p, [&](uint32_t w) { return t.GetWeekIncentives(w); });
    v[7] = Sum(p, [&](uint32_t w) { return t.GetWeekInsurancePremiums(w); });
    v[8] = Sum(p, [&](uint32_t w) { return t.GetWeekHospitalCosts(w); });
    v[9] = Sum(p, [&](uint32_t w) { return -t.GetWeekHospitalCover1(w); });
    v[10] = Sum(p, [&](uint32_t w) { return -t.GetWeekHospitalCover2(w); });
    v[11] = v[8] + v[9] + v[10];
    v[12] = Sum(p, [&](uint32_t w) { return t.GetWeekStaffWages(w); });
    for (uint32_t k = 0; k < 4; ++k) v[13 + k] = Sum(p, [&](uint32_t w) { return t.GetWeekGroundWorks(w, k); });
    v[17] = Sum(p, [&](uint32_t w) { return t.GetWeekFines(w); });
    // One row per loan, with repayment and interest together.
    for (uint32_t k = 0; k < 4; ++k)
        v[18 + k] = Sum(p, [&](uint32_t w) { return t.GetWeekLoanRepayment(w, k) + t.GetWeekLoanInterest(w, k); });
    ex.total = Sum(p, [&](uint32_t w) { return t.GetWeekExpensesTotal(w); });

    // The argument selects a kind of record in the weekly books, not a row: fines are kind 9 but
    // row 17.
    auto count = [&](uint32_t which) { return Count(p, [&](uint32_t w) { return t.GetWeekCount(w, which); }); };
    // Points at whole rows of kFinanceText characters, so each l[k] is a full buffer as Put and
    // Counted require.
    char(*l)[kFinanceText] = ex.labels;
    const uint32_t week = p.week;

    // Transfers and compensations: one player of a week by name.
    const uint32_t transfers = count(0), compensations = count(1);
    if (v[0] != 0 && transfers != 0) {
        if (p.perWeek && transfers == 1) Named(l[0], "", t.GetWeekTransferPlayer(week), "1 player");
        else Counted(l[0], transfers, " players", "1 player");
    }
    if (v[1] != 0 && compensations != 0) {
        if (p.perWeek && compensations == 1) Named(l[1], "", t.GetWeekCompensationPlayer(week), "1 player");
        else Counted(l[1], compensations, " players", "1 player");
    }
    // A week can state how many players were paid. Summed over a season that count would repeat
    // the same player week after week, so the season gets a plain title, as do the insurance and
    // staff rows below.
    if (p.perWeek) {
        const uint32_t paid = t.GetWeekWageCount(week);
        if (v[2] != 0 && paid != 0) Counted(l[2], paid, " players", "1 player");
    } else {
        Put(l[2], "Players\xB4 Wage");
    }
    Put(l[3], "(Players\xB4 Insurance)");
    Put(l[4], "TOTAL");
    if (p.perWeek) {
        if (v[5] != 0) Put(l[5], "Various players");
    } else {
        // Weeks in which a bonus was paid.
        const uint32_t weeks = Count(p, [&](uint32_t w) { return t.GetWeekBonuses(w) != 0 ? 1u : 0u; });
        // A season counts weeks with a bonus, not single payments: bonuses in weeks 3, 7 and 20
        // read "3 bonuses".
        if (v[5] != 0 && weeks != 0) Counted(l[5], weeks, " bonuses", "1 bonus");
    }
    const uint32_t incentives = count(6);
    if (v[6] != 0 && incentives != 0) {
        if (p.perWeek && incentives == 1)
            Match(l[6], t.GetWeekIncentiveHomeTeam(week), t.GetWeekIncentiveAwayTeam(week));
        else Counted(l[6], incentives, " matches", "1 match");
    }
    if (p.perWeek) {
        const uint32_t insured = t.GetWeekInsuredCount(week);
        if (v[7] != 0 && insured != 0) Counted(l[7], insured, " insured", "1 insured");
    } else if (v[7] != 0) {
        Put(l[7], "Players\xB4 Insurance");
    }
    Put(l[8], "Hospital Expenses");
    Put(l[9], "(Insurance Bonus Group 2)");
    Put(l[10], "(Insurance Group 3)");
    Put(l[11], "Hospital Total");
    if (p.perWeek) {
        const uint32_t staff = t.GetWeekStaffCount(week);
        if (v[12] != 0 && staff != 0) Counted(l[12], staff, " members of staff", "1 member of staff");
    } else if (v[12] != 0) {
        Put(l[12], "Staff Wages");
    }
    static const char* const kWorks[4] = {"SEATS", "CAR PARK", "FACILITIES", "EXTRAS"};
    for (int k = 0; k < 4; ++k) Put(l[13 + k], kWorks[k]);
    const uint32_t fines = count(9);
    if (v[17] != 0 && fines != 0) {
        if (p.perWeek && fines == 1) {
            // The reason must equal one of these values exactly. Anything else, including a sum of
            // two such as 3, leaves the label empty.
            switch (t.GetWeekFineReason(week)) {
                case 1: Put(l[17], "Floodlights"); break;
                case 2: Put(l[17], "Changing rooms"); break;
                case 4: Put(l[17], "Score board"); break;
                case 8: Put(l[17], "Access"); break;
                case 16: Put(l[17], "Sickroom"); break;
                default: break;
            }
        } else {
            Counted(l[17], fines, " fines", "1 fine");
        }
    }
    // A loan's weeks still to pay after this one.
    if (p.perWeek)
        for (uint32_t k = 0; k < 4; ++k) {
            // An amount of 1 or less is treated as no payment this week and gets no text.
            if (!(v[18 + k] > 1.0f)) continue;
            const uint32_t left = t.GetWeekLoanWeeksLeft(week, k);
            // Tested before the subtraction because the count is unsigned and 0 - 1 would wrap
            // round. With 5 weeks left the text says 4, with 2 it says "1 week", and with 1 or 0
            // nothing is shown.
            if (left <= 1) continue;
            if (left - 1 == 1) Put(l[18 + k], "To Pay: 1 week");
            else std::snprintf(l[18 + k], kFinanceText, "To Pay: %ld weeks", long(left - 1));
        }
    return ex;
}

// ---- chart ----

CBalanceChart ComputeBalanceChart(const CTeam& club) {
    CBalanceChart c;
    // The first recorded week is measured against the club's reference money, later ones against
    // the last recorded balance.
    float previous = club.referenceMoney;
    const CDate none;
    // A skipped week leaves previous alone, so the next record shows the change over the whole
    // gap. From a reference of 100 million, week 0 at 120, no record in week 1 and week 2 at 90
    // give changes of +20, 0 and -30 million.
    for (uint32_t i = 0; i < kSeasonWeeks; ++i) {
        // A week without a record has no change and keeps the reference.
        if (club.GetWeekDate(i).IsEqual(none)) continue;
        const float balance = club.GetWeekBalance(i);
        const float change = balance - previous;
        if (std::fabs(change) > c.largest) c.largest = std::fabs(change);
        c.changes[i] = change;
        previous = balance;
    }
    // Leaves scale at 0, which GetBalanceBar checks before dividing by it.
    if (c.largest == 0) return c;
    // The smallest of three fixed scales that holds the largest change: 60 million takes the 100
    // million scale. Changes above 500 million exceed even the last one and are cut off when
    // drawn.
    c.scale = c.largest <= 50000000.0f ? 50000000.0f : c.largest <= 100000000.0f ? 100000000.0f : 500000000.0f;
    return c;
}

bool GetBalanceBar(const CBalanceChart& chart, int week, CBalanceBar& bar) {
    if (chart.scale == 0 || week < 0 || week >= kSeasonWeeks) return false;
    // A twentieth of the scale is one pixel, so a full-scale change is 20 pixels high. On the 100
    // million scale a gain of 60 million gives h = 12, top 264 and height 12.
    const float unit = chart.scale * 0.05f;
    float h = chart.changes[week] / unit;
    if (h == 0) return false;
    // Weeks are 10 pixels apart; week 3 is centred near 88 and its bar starts at 86.
    const int x = 58 + 10 * week;
    // Clears whatever the caller's bar held from an earlier week, above all the pointed flag. When
    // the function returns false the bar is left untouched.
    bar = CBalanceBar{};
    bar.left = x - 2;
    bar.gain = h > 0;
    // The sign now lives in gain, so the limit and the height below work on a positive size for
    // both directions.
    if (!bar.gain) h = -h;
    // Gains stand on the base line at 276 and losses hang from it. A cut-off gain runs from 258 to
    // 276, a cut-off loss from 276 to 294.
    if (h > 20) {
        bar.pointed = true;
        bar.top = bar.gain ? 258 : 276;
        bar.height = 18;
    } else {
        bar.height = int(std::trunc(h));
        bar.top = bar.gain ? int(std::trunc(276.0f - h)) : 276;
    }
    return true;
}
