/*
 * Turns a division's finished league table into promotion, play-off and relegation places, and
 * plays the extra matches these need. DecidePromotionPlaces fills the direct and play-off places
 * and then hands over to ProcessPlayoffs, which plays two semi-finals over two legs and a final;
 * DecideRelegation works on its own at the foot of the table. Both call for a single deciding
 * match when the two clubs at a boundary are level. A place holding 0 is still open, and that is
 * how repeated calls find where to go on. Play-off matches are played only by a call whose date
 * equals their stored date, so the day's processing has to pass every day in turn. The queries and
 * the record at the end read the same places, flags, dates and matches.
 */
#include "competitions/division_zones.h"

#include <vector>

#include "competitions/match_link.h"
#include "competitions/standings.h"
#include "core/exception.h"
#include "frame/screen_seam.h"

namespace {
bool Same(const CDate& a, const CDate& b) { return a.IsEqual(b) != 0; }

// Plays an extra match of the division now with the lower divisions' rules.
void PlayNow(CDivision& d, CMatch& m, uint32_t flags) {
    SetUpMatch(m, d, d.id, 50);
    m.substitutesNamed = 3;
    PlayMatch(m, d, d.id, flags);
}

// Team 0 matches nothing; without that test it would be found in a final whose clubs are not known
// yet, since their ids are still 0.
bool HasTeamIn(const CMatch& m, int team) {
    return team && (m.homeTeamId == uint16_t(team) || m.awayTeamId == uint16_t(team));
}

// The whole match is reset first, so no result or played mark from earlier use survives in the
// slot. The leg is played at the home club's ground.
void SetLeg(CMatch& m, int home, int away, int aggregate) {
    m = CMatch();
    m.homeTeamId = uint16_t(home);
    m.awayTeamId = uint16_t(away);
    m.venueTeamId = uint16_t(home);
    m.awayGoalsAfterExtraTimeOnly = aggregate;
}
}  // namespace

// Builds the table from every match of the season, with the clubs' draw numbers as its keys. It
// answers false when the counts of clubs, draw numbers or matches disagree, and then leaves
// tableOut alone. The order array needs room for every club. When tableOut is given, the caller
// owns the table and must delete it; otherwise it is deleted here.
bool BuildFinalTable(CDivision& d, int16_t* order, CLeagueTable** tableOut) {
    const int n = d.GetNumTeams();
    if (n <= 0 || d.matchCount <= 0 || d.matches.count != d.matchCount || d.teamIds.count != n ||
        d.drawNumbers.count != n)
        return false;
    std::vector<CMatch*> all;
    for (int i = 0; i < d.matchCount; ++i) all.push_back(&d.matches.data[i]);
    std::vector<uint16_t> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) keys[size_t(i)] = uint16_t(d.drawNumbers.data[i]);
    auto* table = new CLeagueTable(uint16_t(n), uint16_t(all.size()));
    if (!table->SetData(d.teamIds.data, keys.data(), all.data())) {
        delete table;
        return false;
    }
    table->GetOrder(order);
    if (tableOut) *tableOut = table;
    else delete table;
    return true;
}

// Compares two clubs by CompareHeadToHead on a freshly built table. The order is only a by-product
// of building it, and the array has at least one entry even for an empty division. False also
// comes back when no table can be built, so it does not prove that the clubs are separated.
bool AreLevel(CDivision& d, int a, int b) {
    std::vector<int16_t> order(static_cast<size_t>(d.GetNumTeams() > 0 ? d.GetNumTeams() : 1));
    CLeagueTable* table = nullptr;
    if (!BuildFinalTable(d, order.data(), &table)) return false;
    const bool level = table->CompareHeadToHead(a, b) == 0;
    delete table;
    return level;
}

// Returns the first date from d onwards, d included, that falls on weekday 2 or 5 and on which
// none of the clubs has a match, nor on the day after. Club ids of 0 are skipped. The search stops
// after 4000 candidates and then returns the date it has reached without checking it.
CDate FindFreeMatchDate(CDate d, const int* teams, int count) {
    for (int guard = 0; guard < 4000; ++guard) {
        while (d.GetWeekday() != 2 && d.GetWeekday() != 5) d.NextDay();
        CDate next = d;
        next.NextDay();
        bool busy = false;
        for (int i = 0; i < count && !busy; ++i)
            busy = teams[i] && (IsAnyMatchOn(d, teams[i]) || IsAnyMatchOn(next, teams[i]));
        if (!busy) return d;
        d.NextDay();
    }
    return d;
}

// The caller owns the match. Extra time and the demand for a winner matter here, because
// WinnerTeam cannot express a draw.
std::unique_ptr<CMatch> NewDecidingMatch(int home, int away) {
    auto m = std::make_unique<CMatch>();
    m->homeTeamId = uint16_t(home);
    m->awayTeamId = uint16_t(away);
    m->venueTeamId = kNeutralGround;
    m->extraTimeIfLevel = 1;
    m->needsWinner = 1;
    return m;
}

// Any result other than a home win counts as an away win, so this is only meaningful for a played
// match that had to have a winner.
int WinnerTeam(const CMatch& m) { return m.GetWinner() == 1 ? m.homeTeamId : m.awayTeamId; }

void ShowLeagueTables(int32_t selector) {
    int32_t argument = selector;
    RunScreen(kScreenLeagueTables, nullptr, argument, 0);
}

// ---------------------------------------------------------------- places

bool CDivisionZones::PromotionDecided() const {
    // The direct places are pointers to fields kept elsewhere, whereas the relegated places are
    // values held in this object. Promotion counts as decided only once the play-off winner is
    // known too.
    for (int i = 0; i < directCount; ++i)
        if (!*direct[i]) return false;
    return *playoffWinner != 0;
}

bool CDivisionZones::RelegationDecided() const {
    for (int i = 0; i < relegatedCount; ++i)
        if (!relegated[i]) return false;
    return true;
}

int CDivisionZones::IsPromoted(int team) const {
    // Open places hold 0, so without this test team 0 would count as promoted until the last place
    // is filled.
    if (!team) return 0;
    for (int i = 0; i < directCount; ++i)
        if (*direct[i] == int16_t(team)) return 1;
    return *playoffWinner == int16_t(team);
}

int CDivisionZones::IsRelegated(int team) const {
    for (int i = 0; team && i < relegatedCount; ++i)
        if (relegated[i] == int16_t(team)) return 1;
    return 0;
}

// Answers 1 when a match was played, otherwise 0, even if places were filled. It can be called
// again at any stage: filled places are kept and the work resumes at the first open boundary.
int CDivisionZones::DecidePromotionPlaces(const CDate& date) {
    CDivision& d = *division;
    if (!d.CDivision::IsSeasonDecided()) return 0;
    const int n = d.GetNumTeams();
    std::vector<int16_t> o(static_cast<size_t>(n));
    if (!BuildFinalTable(d, o.data())) return 0;
    // The upper boundary (last direct place against the first play-off
    // place), then the lower one (last play-off place against the first club
    // outside), both on one day unless a deciding match is played.
    for (int boundary = 0; boundary < 2; ++boundary) {
        bool upper = true;
        for (int i = 0; i < directCount; ++i) upper = upper && *direct[i];
        upper = upper && playoffTeams[0];
        const bool lower = playoffTeams[1] && playoffTeams[2] && playoffTeams[3];
        // With both boundaries settled by earlier calls, only the play-offs are left to process.
        if (upper && lower) break;
        if (boundary == 0) {
            d.champion = o[0];
            d.runnerUp = o[1];
        }
        if (!upper && lower) return 0;
        // With two direct places the upper boundary has k = 2 and compares o[1] with o[2], the
        // second and third clubs. The lower one has k = 6 and compares o[5] with o[6], the sixth
        // and seventh.
        const int k = upper ? directCount + 4 : directCount;   // the lower club's index
        int better = 0, worse = 0;
        bool played = false;
        // A match already pending, for instance one loaded from a record, skips the comparison and
        // is played below.
        if (!*promotionPending) {
            if (!AreLevel(d, o[size_t(k - 1)], o[size_t(k)])) {
                better = o[size_t(k - 1)];
                worse = o[size_t(k)];
            } else {
                if (*promotionDecider) return 0;
                *promotionDecider = NewDecidingMatch(o[size_t(k - 1)], o[size_t(k)]);
                const int teams[2] = {o[size_t(k - 1)], o[size_t(k)]};
                *promotionDeciderDate = FindFreeMatchDate(date, teams, 2);
                *promotionPending = 1;
            }
        }
        if (*promotionPending) {
            CMatch* m = promotionDecider->get();
            // A pending mark without a match is dropped, and the next call compares the clubs
            // afresh.
            if (!m) {
                *promotionPending = 0;
                return 0;
            }
            // Played at once, on the day it is made; its date only names it.
            PlayNow(*division, *m, 0x08 | 0x40);
            // Both ids are copied out before ClearDecider, because m belongs to the decider that
            // is handed to it.
            better = WinnerTeam(*m);
            worse = better == m->homeTeamId ? m->awayTeamId : m->homeTeamId;
            ClearDecider(*promotionPending, *promotionDecider);
            played = true;
        }
        // The winner at the upper boundary takes the last direct place and the loser becomes the
        // first play-off club. At the lower boundary the winner takes the last play-off place and
        // the loser gets nothing.
        if (!upper) {
            for (int i = 0; i + 1 < directCount; ++i) *direct[i] = o[size_t(i)];
            *direct[directCount - 1] = int16_t(better);
            playoffTeams[0] = int16_t(worse);
        } else {
            playoffTeams[1] = o[size_t(directCount + 1)];
            playoffTeams[2] = o[size_t(directCount + 2)];
            playoffTeams[3] = int16_t(better);
        }
        // At most one deciding match is played per call. The next call finds this boundary filled
        // and goes on from there.
        if (played) return 1;
    }
    return ProcessPlayoffs(date);
}

// Does nothing for a division without relegation, where relegationPending is null or the count is
// 0, nor once any relegated place is filled. Answers 1 only if a deciding match was played.
int CDivisionZones::DecideRelegation(const CDate& date) {
    CDivision& d = *division;
    if (!relegationPending || !relegatedCount) return 0;
    if (!d.CDivision::IsSeasonDecided()) return 0;
    for (int i = 0; i < relegatedCount; ++i)
        if (relegated[i]) return 0;
    const int n = d.GetNumTeams();
    std::vector<int16_t> o(static_cast<size_t>(n));
    if (!BuildFinalTable(d, o.data())) return 0;
    // With 24 clubs and 4 going down, up is 19: o[19] is compared with o[20], the loser takes
    // relegated[0], and o[21] to o[23] fill the rest.
    const int up = n - relegatedCount - 1;   // the last club that stays up
    int down = 0;
    bool played = false;
    if (!*relegationPending) {
        if (!AreLevel(d, o[size_t(up)], o[size_t(up + 1)])) {
            down = o[size_t(up + 1)];
        } else {
            if (*relegationDecider) return 0;
            *relegationDecider = NewDecidingMatch(o[size_t(up)], o[size_t(up + 1)]);
            const int teams[2] = {o[size_t(up)], o[size_t(up + 1)]};
            *relegationDeciderDate = FindFreeMatchDate(date, teams, 2);
            *relegationPending = 1;
        }
    }
    if (*relegationPending) {
        CMatch* m = relegationDecider->get();
        if (!m) {
            *relegationPending = 0;
            return 0;
        }
        PlayNow(*division, *m, 0x08 | 0x40);
        const int winner = WinnerTeam(*m);
        down = winner == m->homeTeamId ? m->awayTeamId : m->homeTeamId;
        ClearDecider(*relegationPending, *relegationDecider);
        played = true;
    }
    if (down) {
        relegated[0] = int16_t(down);
        for (int i = 1; i < relegatedCount; ++i) relegated[i] = o[size_t(up + 1 + i)];
    }
    return played ? 1 : 0;
}

// ---------------------------------------------------------------- play-offs

int CDivisionZones::ProcessPlayoffs(const CDate& date) {
    if (*playoffWinner) return 0;
    for (int i = 0; i < 4; ++i)
        if (!playoffTeams[i]) return 0;
    if (firstLegs->count != 2 || finalMatch->count != 1 || secondLegs->count != 2) return 0;
    const int16_t* p = playoffTeams;
    if (!*playoffsSetUp) {
        ShowLeagueTables(tableSelector);
        // The first play-off club meets the fourth and the second meets the third. The better
        // placed club is away in the first leg and at home in the second.
        SetLeg(firstLegs->data[0], p[3], p[0], aggregateRule);
        SetLeg(firstLegs->data[1], p[2], p[1], aggregateRule);
        SetLeg(secondLegs->data[0], p[0], p[3], aggregateRule);
        SetLeg(secondLegs->data[1], p[1], p[2], aggregateRule);
        finalMatch->data[0] = CMatch();
        finalMatch->data[0].awayGoalsAfterExtraTimeOnly = aggregateRule;
        const int teams[4] = {p[0], p[1], p[2], p[3]};
        *firstLegDate = FindFreeMatchDate(date, teams, 4);
        // The search for the second legs starts a day after the first legs, so the two can never
        // share a date.
        CDate after = *firstLegDate;
        after.NextDay();
        *secondLegDate = FindFreeMatchDate(after, teams, 4);
        *finalDate = CDate();
        *playoffsSetUp = 1;
    }
    bool played = false;
    if (Same(date, *firstLegDate)) {
        // Both first legs are set up before either is played. The played mark keeps a second call
        // on the same day from playing them again.
        for (int i = 0; i < 2; ++i) {
            CMatch& m = firstLegs->data[i];
            if (m.played) continue;
            SetUpMatch(m, *division, division->id, 50);
            m.substitutesNamed = 3;
        }
        for (int i = 0; i < 2; ++i) {
            CMatch& m = firstLegs->data[i];
            if (m.played) continue;
            PlayMatch(m, *division, division->id, 0xC5);
            played = true;
        }
    }
    if (Same(date, *secondLegDate)) {
        for (int i = 0; i < 2; ++i) {
            CMatch& m = secondLegs->data[i];
            const CMatch& first = firstLegs->data[i];
            if (m.played) continue;
            // The grounds are swapped between the legs, so the goals are too: if the first leg
            // ended 1-2, the home club of this leg brings 2 goals and the away club 1.
            m.otherLegHomeGoals = first.awayGoals;
            m.otherLegAwayGoals = first.homeGoals;
            m.extraTimeIfLevel = 1;
            m.needsWinner = 1;
            SetUpMatch(m, *division, division->id, 50);
            m.substitutesNamed = 3;
            PlayMatch(m, *division, division->id, 0xC6);
            played = true;
        }
        CMatch& f = finalMatch->data[0];
        // The finalists are known only after both second legs. Until then the final's club ids
        // stay 0, which other methods read as no final yet.
        if (!f.played && secondLegs->data[0].played && secondLegs->data[1].played) {
            f.homeTeamId = uint16_t(WinnerTeam(secondLegs->data[0]));
            f.awayTeamId = uint16_t(WinnerTeam(secondLegs->data[1]));
            f.venueTeamId = kNeutralGround;
            f.extraTimeIfLevel = 1;
            f.needsWinner = 1;
            // The search starts tomorrow, so the final is never played in the same call as the
            // second legs.
            CDate after = date;
            after.NextDay();
            const int teams[2] = {f.homeTeamId, f.awayTeamId};
            *finalDate = FindFreeMatchDate(after, teams, 2);
        }
    }
    CMatch& f = finalMatch->data[0];
    if (f.homeTeamId && f.awayTeamId && Same(date, *finalDate) && !f.played) {
        SetUpMatch(f, *division, division->id, 50);
        f.substitutesNamed = 3;
        PlayMatch(f, *division, division->id, 0x2000 | 0x40 | 0x04);
        *playoffWinner = int16_t(WinnerTeam(f));
        played = true;
    }
    return played ? 1 : 0;
}

// 0 means not set up, 1 that the semi-finals are under way, 2 that both finalists are known, and 3
// that the final has been played.
int CDivisionZones::GetPlayoffState() const {
    if (!*playoffsSetUp) return 0;
    if (finalMatch->count == 1 && finalMatch->data[0].played) return 3;
    if (finalMatch->count == 1 && finalMatch->data[0].homeTeamId && finalMatch->data[0].awayTeamId) return 2;
    return 1;
}

// ---------------------------------------------------------------- dates

char* CDivisionZones::GetRoundName(const CDate& date, char* buffer, size_t size) {
    // The qualified call goes straight to the base version, so a division's override that forwards
    // to this method would not be entered again.
    if (division->IsMatchDay(date)) return division->CDivision::GetRoundName(0, date, buffer, size);
    auto copy = [&](const char* text) -> char* {
        size_t n = 0;
        while (text[n]) ++n;
        // The text must fit together with its ending zero: "Play-off" has 8 characters and needs a
        // buffer of 9. Nothing is cut short; a null or too small buffer gives null.
        if (!buffer || n >= size) return nullptr;
        for (size_t i = 0; i <= n; ++i) buffer[i] = text[i];
        return buffer;
    };
    if ((*promotionPending && Same(date, *promotionDeciderDate)) ||
        (relegationPending && *relegationPending && Same(date, *relegationDeciderDate)))
        return copy(deciderName);
    if (*playoffsSetUp && (Same(date, *firstLegDate) || Same(date, *secondLegDate) || Same(date, *finalDate)))
        return copy("Play-off");
    return nullptr;
}

int CDivisionZones::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    if (division->CDivision::FindMatch(out, date, team, buffer, size)) return 1;
    return FindZoneMatch(out, date, team, buffer, size);
}

// Looks at the promotion decider first, then the relegation decider, then the play-offs, and takes
// the first match that has both the date and the club.
int CDivisionZones::FindZoneMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    CMatch* found = nullptr;
    if (*promotionPending && *promotionDecider && Same(date, *promotionDeciderDate) && HasTeamIn(**promotionDecider, team))
        found = promotionDecider->get();
    else if (relegationPending && *relegationPending && *relegationDecider && Same(date, *relegationDeciderDate) &&
             HasTeamIn(**relegationDecider, team))
        found = relegationDecider->get();
    else if (*playoffsSetUp) {
        if (Same(date, *firstLegDate))
            for (int i = 0; i < firstLegs->count && !found; ++i)
                if (HasTeamIn(firstLegs->data[i], team)) found = &firstLegs->data[i];
        if (!found && Same(date, *secondLegDate))
            for (int i = 0; i < secondLegs->count && !found; ++i)
                if (HasTeamIn(secondLegs->data[i], team)) found = &secondLegs->data[i];
        if (!found && finalMatch->count == 1 && Same(date, *finalDate) && HasTeamIn(finalMatch->data[0], team))
            found = &finalMatch->data[0];
    }
    if (!found) return 0;
    // A match counts as found only if its round name fits the buffer; otherwise out is set to null
    // and the answer is 0.
    char* name = GetRoundName(date, buffer, size);
    if (out) *out = name ? found : nullptr;
    return name ? 1 : 0;
}

int CDivisionZones::PlaysOn(const CDate& date, int team) {
    // Not in a league match that day: one of the deciders or play-offs.
    if (division->CDivision::PlaysOn(date, team)) return 1;
    // The name is thrown away, but a buffer is still needed, because FindZoneMatch answers 0
    // without one.
    char name[32];
    return FindZoneMatch(nullptr, date, team, name, sizeof name);
}

// Moves out to the latest or the earliest of its own value and the extra matches' dates. An empty
// out takes the first date offered, and empty dates, with year 0, are ignored.
void CDivisionZones::WidenDates(CDate* out, bool latest) {
    auto take = [&](const CDate& d) {
        if (!d.year) return;
        if (!out->year || (latest ? out->IsBefore(d) : d.IsBefore(*out))) *out = d;
    };
    if (*promotionPending) take(*promotionDeciderDate);
    if (relegationPending && *relegationPending) take(*relegationDeciderDate);
    if (*playoffsSetUp) {
        take(*firstLegDate);
        take(*secondLegDate);
        // The final's date counts only when both finalists are known.
        if (finalMatch->count == 1 && finalMatch->data[0].homeTeamId && finalMatch->data[0].awayTeamId)
            take(*finalDate);
    }
}

// ---------------------------------------------------------------- record

namespace {

// One template serves reading and writing, so the order of the fields cannot drift apart between
// the two.
template <class V>
void ZoneFields(V& v, CDivisionZones& z) {
    // All places are read before any is set, so a short record leaves them.
    uint16_t places[3 + 1 + 4 + 4];
    // The order is direct places, play-off winner, play-off clubs, relegated clubs. The array
    // allows for at most 3 direct and 4 relegated places; 2 direct and 4 relegated use 11 of its
    // 12 entries.
    uint16_t* p = places;
    for (int i = 0; i < z.directCount; ++i) *p++ = uint16_t(*z.direct[i]);
    *p++ = uint16_t(*z.playoffWinner);
    for (int i = 0; i < 4; ++i) *p++ = uint16_t(z.playoffTeams[i]);
    for (int i = 0; i < z.relegatedCount; ++i) *p++ = uint16_t(z.relegated[i]);
    const int placeCount = int(p - places);
    for (int i = 0; i < placeCount; ++i) v.U16(places[i]);
    if constexpr (V::kReading) {
        if (v.Failed()) return;
        const uint16_t* at = places;
        for (int i = 0; i < z.directCount; ++i) *z.direct[i] = int16_t(*at++);
        *z.playoffWinner = int16_t(*at++);
        for (int i = 0; i < 4; ++i) z.playoffTeams[i] = int16_t(*at++);
        for (int i = 0; i < z.relegatedCount; ++i) z.relegated[i] = int16_t(*at++);
    }
    DeciderFields(v, *z.promotionPending, *z.promotionDecider, *z.promotionDeciderDate);
    if (z.relegationPending) DeciderFields(v, *z.relegationPending, *z.relegationDecider, *z.relegationDeciderDate);
    // The play-offs only when all five matches are there.
    uint8_t withPlayoffs =
        *z.playoffsSetUp && z.firstLegs->count == 2 && z.finalMatch->count == 1 && z.secondLegs->count == 2;
    // When reading, the value from the record replaces the one worked out above, and only 1 counts
    // as play-offs present.
    v.U8(withPlayoffs);
    if constexpr (V::kReading) {
        if (v.Failed()) return;
        *z.playoffsSetUp = withPlayoffs == 1;
        if (!*z.playoffsSetUp) return;
        // The match arrays must have their sizes before a record with play-offs is read, since the
        // matches are read into them in place.
        v.Require(z.firstLegs->count == 2 && z.finalMatch->count == 1 && z.secondLegs->count == 2);
    }
    if (!withPlayoffs || v.Failed()) return;
    for (CMatch* m : {&z.firstLegs->data[0], &z.firstLegs->data[1], &z.finalMatch->data[0], &z.secondLegs->data[0],
                      &z.secondLegs->data[1]})
        MatchField(v, *m);
    // Set with the play-offs; a record may still hold them empty.
    DateField(v, *z.firstLegDate, CDateNeed::kDateOrEmpty, "the date of the play-offs' first legs");
    // The final stands between the first and second legs here, as it does among the matches above;
    // changing either order would make existing records unreadable.
    DateField(v, *z.finalDate, CDateNeed::kDateOrEmpty, "the date of the play-off final");
    DateField(v, *z.secondLegDate, CDateNeed::kDateOrEmpty, "the date of the play-offs' second legs");
}

}  // namespace

void CDivisionZones::Fields(CFieldReader& v) { ZoneFields(v, *this); }
void CDivisionZones::Fields(CFieldWriter& v) { ZoneFields(v, *this); }
