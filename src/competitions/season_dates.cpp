#include "competitions/season_dates.h"

#include <cstdio>

#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/division.h"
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
    for (const auto& e : playoffs) {
        if (Empty(e.date)) continue;
        if (!check.Within(e.date, e.name)) return;
        if (before.year && !check.NotBefore(e.date, e.name, before, beforeName)) return;
        before = e.date;
        beforeName = e.name;
    }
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
    else CheckDates(c, check, dynamic_cast<CEuropeanSupercup*>(&c) || dynamic_cast<CPreseason*>(&c));
    return check.Why();
}
