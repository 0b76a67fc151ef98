#include "competitions/season_dates.h"

#include <cstdio>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/division.h"
#include "competitions/division_zones.h"
#include "competitions/divisions.h"
#include "competitions/preseason.h"

namespace {
std::string Text(const CDate& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u/%d", unsigned(uint8_t(d.day)), unsigned(uint8_t(d.month)), int(d.year));
    return text;
}

bool Empty(const CDate& d) { return d.day == 0 && d.month == 0 && d.year == 0; }

class CSeasonCheck {
public:
    explicit CSeasonCheck(int season) : season_(season), first_(1, 7, season), last_(29, 6, season + 1) {}

    // False (with the reason kept) when the date lies outside the season.
    bool Within(const CDate& d, const std::string& what) {
        if (!why_.empty()) return false;
        if (!d.IsValid() || d.IsBefore(first_)) return Fail(what + " is " + Text(d) + ", before the season " + Season());
        if (last_.IsBefore(d)) return Fail(what + " is " + Text(d) + ", after the season " + Season());
        return true;
    }
    // False when later comes before earlier.
    bool NotBefore(const CDate& later, const std::string& what, const CDate& earlier, const std::string& other) {
        if (!why_.empty()) return false;
        if (later.IsBefore(earlier))
            return Fail(what + " is " + Text(later) + ", before " + other + " (" + Text(earlier) + ")");
        return true;
    }
    // False unless later falls on a day after earlier's.
    bool After(const CDate& later, const std::string& what, const CDate& earlier, const std::string& other) {
        if (!why_.empty()) return false;
        if (!earlier.IsBefore(later))
            return Fail(what + " is " + Text(later) + (later.IsBefore(earlier) ? ", before " : ", not after ") + other +
                        " (" + Text(earlier) + ")");
        return true;
    }
    // False when a match that can come no earlier than earliest, because of
    // the date from, falls past the season.
    bool FollowsWithin(const CDate& earliest, const std::string& what, const CDate& from, const std::string& fromName) {
        if (!why_.empty()) return false;
        if (last_.IsBefore(earliest))
            return Fail(fromName + " is " + Text(from) + ", so " + what + " falls on " + Text(earliest) +
                        " at the earliest, after the season " + Season());
        return true;
    }
    bool Fail(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }
    const std::string& Why() const { return why_; }

private:
    std::string Season() const {
        char text[16];
        std::snprintf(text, sizeof text, "%d/%02d", season_, (season_ + 1) % 100);
        return text;
    }
    const int season_;
    const CDate first_, last_;
    std::string why_;
};

std::string Named(const char* pattern, int a, int b = 0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

void CheckDivision(CDivision& d, CSeasonCheck& check) {
    const int n = d.matches.count < d.matchDates.count ? d.matches.count : d.matchDates.count;
    CDate lastMatch;
    int lastIndex = 0;
    for (int i = 0; i < n; ++i) {
        const CDate& when = d.matchDates.data[i];
        if (!check.Within(when, Named("the date of match %d", i + 1))) return;
        if (lastMatch.IsBefore(when)) {
            lastMatch = when;
            lastIndex = i + 1;
        }
    }
    // The play-offs follow the league, leg after leg and the final last.
    auto* p = dynamic_cast<CPlayoffDivision*>(&d);
    if (!p) return;
    const struct {
        const CDate& date;
        const char* name;
    } playoffs[] = {{p->firstLegDate, "the date of the play-offs' first legs"},
                    {p->secondLegDate, "the date of the play-offs' second legs"},
                    {p->finalDate, "the date of the play-off final"}};
    CDate before = lastMatch;
    std::string beforeName = Named("the date of match %d", lastIndex);
    // A stage not dated yet comes as early as the division can lay it: the
    // play-offs are set up the day after the last league match, and each
    // stage falls on the first Wednesday or Saturday after the one before.
    CDate reach = lastMatch;
    for (const auto& e : playoffs) {
        if (Empty(e.date)) {
            // With no clubs to keep free, the first Wednesday or Saturday.
            if (reach.year) reach = FindFreeMatchDate(reach.NextDay(), nullptr, 0);
            continue;
        }
        if (!check.Within(e.date, e.name)) return;
        if (before.year && !check.NotBefore(e.date, e.name, before, beforeName)) return;
        before = e.date;
        beforeName = e.name;
        reach = e.date;
    }
    if (Empty(p->finalDate) && reach.year) check.FollowsWithin(reach, "the play-off final", before, beforeName);
}

void CheckFACup(CFACup& fa, CSeasonCheck& check) {
    // A round is played on one day, its replays after it and before the
    // next round.
    CDate lastOfRound;
    std::string lastName;
    for (int r = 0; r < CFACup::kRounds; ++r) {
        const int ties = fa.firstDates[r].count;
        if (ties == 0) continue;
        const CDate& day = fa.firstDates[r].data[0];
        const std::string dayName = Named("the date of tie 1 of round %d", r + 1);
        if (!check.Within(day, dayName)) return;
        if (lastOfRound.year && !check.NotBefore(day, dayName, lastOfRound, lastName)) return;
        if (!lastOfRound.year || lastOfRound.IsBefore(day)) {
            lastOfRound = day;
            lastName = dayName;
        }
        for (int k = 0; k < ties; ++k) {
            const CDate& first = fa.firstDates[r].data[k];
            if (!(first == day)) {
                check.Fail(Named("the date of tie %d of round %d", k + 1, r + 1) + " is " + Text(first) +
                           ", not its round's day " + Text(day));
                return;
            }
        }
        CDate latest = day;
        std::string latestName = dayName;
        for (int k = 0; k < ties && k < fa.replayDates[r].count; ++k) {
            const CDate& replay = fa.replayDates[r].data[k];
            const std::string name = Named("the replay date of tie %d of round %d", k + 1, r + 1);
            if (!check.Within(replay, name) || !check.NotBefore(replay, name, day, dayName)) return;
            if (latest.IsBefore(replay)) {
                latest = replay;
                latestName = name;
            }
        }
        lastOfRound = latest;
        lastName = latestName;
    }
    if (!Empty(fa.playOffDate)) check.Within(fa.playOffDate, "the date of the play-off");
}

void CheckLeagueCup(CLeagueCup& lc, CSeasonCheck& check) {
    // Each round's first match, then its second, then the next round.
    CDate before;
    std::string beforeName;
    for (int r = 0; r < CLeagueCup::kRounds; ++r)
        for (int second = 0; second < 2; ++second) {
            const CDate& d = second ? lc.secondDate[r] : lc.firstDate[r];
            const std::string name = Named(second ? "the second date of round %d" : "the first date of round %d", r + 1);
            if (!check.Within(d, name)) return;
            if (before.year && !check.NotBefore(d, name, before, beforeName)) return;
            before = d;
            beforeName = name;
        }
}

// A European knockout cup, round by round: a round is drawn the day after
// the last match of the round before and the first round on the day of its
// first match, so each match comes after the last one of the round before
// (none of the first round before its first match), each second leg after
// its first leg, and the final after them all.
template <class Name>
void CheckKnockoutCup(CEuropeanKnockoutCup& cup, CSeasonCheck& check, Name name) {
    CDate last;
    std::string lastName;
    for (int r = 0; r < cup.RoundCount(); ++r) {
        const int n = cup.Ties(r);
        CDate latest;
        std::string latestName;
        for (int i = 0; i < cup.roundMatches[r].count; ++i) {
            const CDate* d = cup.MatchDate(r, i);
            if (!d) continue;
            const std::string what = name(r, i);
            if (!check.Within(*d, what)) return;
            const CDate* other = nullptr;
            if (r != cup.FinalRound() && i >= n) {
                if ((other = cup.MatchDate(r, i - n)) && !check.After(*d, what, *other, name(r, i - n))) return;
            } else if (r == 0) {
                if (i > 0 && (other = cup.MatchDate(0, 0)) && !check.NotBefore(*d, what, *other, name(0, 0))) return;
            } else if (last.year && !check.After(*d, what, last, lastName)) {
                return;
            }
            if (!latest.year || latest.IsBefore(*d)) {
                latest = *d;
                latestName = what;
            }
        }
        if (latest.year) {
            last = latest;
            lastName = latestName;
        }
    }
}

// The European Cup's dates in the order they are played: the qualifying
// rounds' legs, the six group days, the knockout rounds' legs and the final,
// each on a day after the one before.
void CheckEuropeanCup(CEuropeanCup& ec, CSeasonCheck& check) {
    CDate before;
    std::string beforeName;
    auto next = [&](const CDate& d, const std::string& name) {
        if (!check.Within(d, name)) return false;
        if (before.year && !check.After(d, name, before, beforeName)) return false;
        before = d;
        beforeName = name;
        return true;
    };
    auto legs = [&](int r) {
        return next(ec.firstLegDates[r], Named("the first-leg date of round %d", r + 1)) &&
               next(ec.secondLegDates[r], Named("the second-leg date of round %d", r + 1));
    };
    if (!legs(CEuropeanCup::kFirstRound) || !legs(CEuropeanCup::kSecondRound)) return;
    for (int g = 0; g < CEuropeanCup::kGroups; ++g)
        if (!next(ec.groupDates[g], Named("the date of the groups' match day %d", g + 1))) return;
    if (!legs(CEuropeanCup::kQuarterFinals) || !legs(CEuropeanCup::kSemiFinals)) return;
    next(ec.firstLegDates[CEuropeanCup::kFinalFixed], "the date of the final");
}

// Every date the competition reports, in the order given.
void CheckDates(CCompetition& c, CSeasonCheck& check, bool ordered) {
    const int n = c.GetNumDates();
    CDate before;
    std::string beforeName;
    for (int i = 0; i < n; ++i) {
        const CDate* d = c.GetDate(i);
        if (!d || Empty(*d)) continue;
        const std::string name = Named("date %d", i + 1);
        if (!check.Within(*d, name)) return;
        if (ordered && before.year && !check.NotBefore(*d, name, before, beforeName)) return;
        before = *d;
        beforeName = name;
    }
}
}  // namespace

int RegistrySeason() {
    CDate earliest;
    for (CCompetition* c : g_competitions) {
        CDate first;
        if (c && c->GetFirstDate(&first) && first.year && first.IsValid() && (!earliest.year || first.IsBefore(earliest)))
            earliest = first;
    }
    if (!earliest.year) return 0;
    return earliest.month >= 7 ? earliest.year : earliest.year - 1;
}

std::string SeasonDateRefusal(CCompetition& c, int season) {
    CSeasonCheck check(season);
    if (auto* d = dynamic_cast<CDivision*>(&c)) CheckDivision(*d, check);
    else if (auto* fa = dynamic_cast<CFACup*>(&c)) CheckFACup(*fa, check);
    else if (auto* lc = dynamic_cast<CLeagueCup*>(&c)) CheckLeagueCup(*lc, check);
    else if (auto* ec = dynamic_cast<CEuropeanCup*>(&c)) CheckEuropeanCup(*ec, check);
    else if (auto* uefa = dynamic_cast<CUEFACup*>(&c); uefa && uefa->HaveRounds())
        CheckKnockoutCup(*uefa, check, [&](int r, int i) {
            return r == uefa->FinalRound() ? std::string("the date of the final")
                                           : Named("the date of match %d of round %d", i + 1, r + 1);
        });
    else if (auto* cwc = dynamic_cast<CCupWinnersCup*>(&c); cwc && cwc->HaveRounds())
        CheckKnockoutCup(*cwc, check, [&](int r, int i) {
            return r == cwc->FinalRound() ? std::string("the date of the final")
                                          : Named(i < cwc->Ties(r) ? "the first-leg date of round %d"
                                                                   : "the second-leg date of round %d",
                                                  r + 1);
        });
    else CheckDates(c, check, dynamic_cast<CEuropeanSupercup*>(&c) || dynamic_cast<CPreseason*>(&c));
    return check.Why();
}
