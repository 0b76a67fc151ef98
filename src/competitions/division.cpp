/*
 * Runs one league season held as a flat list of matches with a parallel list of their dates.
 * SetUpSeason sizes and fills the club arrays, the fixtures are then written in, and ProcessDay
 * plays them day by day. Tables and points are worked out on demand by BuildTable from the matches
 * played before a given date; just currentTable is kept. The date range, the by-date index,
 * roundCount and snapshotCount are cached, so code that changes a date must see that they are
 * renewed. The closing part saves and loads the season through one shared field routine.
 */
#include "competitions/division.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "competitions/draw.h"
#include "competitions/fixtures.h"
#include "competitions/match_link.h"
#include "competitions/standings.h"
#include "platform/rand.h"
#include "world/world.h"

namespace {
// Day numbers let weeks be counted with plain integers. Since day 1 is a Monday, multiples of 7
// are Sundays: day 13 gives 13 - 6 = 7, and the extra + 7 keeps the remainder positive for
// negative days, so day -1 gives -7.
int32_t Day(const CDate& d) { return d.GetDayNumber(); }
// The Sunday on or before a day number (day 1 was a Monday).
int32_t SundayOnOrBefore(int32_t z) { return z - ((z % 7 + 7) % 7); }
bool SameDate(const CDate& a, const CDate& b) { return a.IsEqual(b) != 0; }

// The target is emptied first because Append adds to what is there, and an empty source leaves it
// empty. The target must not be the source itself, which would be freed before it is read.
void CopyList(CIdList* out, const CDynArray<int16_t>& from) {
    out->Free();
    if (from.count) out->Append(from.data, from.count);
}
}  // namespace

const char* DivisionPositionName(int position, int teams) {
    static const char* const names[24] = {"POS 1",  "POS 2",  "POS 3",  "POS 4",  "POS 5",  "POS 6",
                                          "POS 7",  "POS 8",  "POS 9",  "POS 10", "POS 11", "POS 12",
                                          "POS 13", "POS 14", "POS 15", "POS 16", "POS 17", "POS 18",
                                          "POS 19", "POS 20", "POS 21", "POS 22", "POS 23", "POS 24"};
    // The team count is bounded before the position, so the index stays within the 24 names.
    // Positions count from 0: position 23 among 20 teams becomes 19 and gives "POS 20".
    if (teams < 1) teams = 1;
    if (teams > 24) teams = 24;
    if (position < 0) position = 0;
    if (position > teams - 1) position = teams - 1;
    return names[position];
}

CDivision::CDivision(int competitionId) : id(int16_t(competitionId)) { Init(competitionId); }

CDivision::~CDivision() {
    matches.Free();
    matchDates.Free();
}

// Resets the plain fields and leaves the arrays alone; those belong to AllocateSeason.
void CDivision::Init(int competitionId) {
    id = int16_t(competitionId);
    teamCount = 0;
    // Here and in snapshotCount, -1 means not counted yet; GetNumRounds and GetNumSnapshots do the
    // counting when first asked.
    roundCount = -1;
    matchCount = 0;
    snapshotCount = -1;
    fixturesExist = 0;
    champion = runnerUp = 0;
    playing = 0;
}

int CDivision::SetId(int newId) {
    int old = id;
    id = int16_t(newId);
    return old;
}

// Season arrays.

int CDivision::AllocateSeason(int reset) {
    // With reset set the season is emptied. Otherwise the arrays are sized from teamCount, which
    // the caller must have set beforehand. A failure empties the season through a nested call with
    // reset 1 and returns 0, so no half-sized season is left behind.
    if (reset) {
        teamCount = 0;
        roundCount = -1;
        matchCount = 0;
    } else {
        // With one club n / 2 would be 0 and the match count below would divide by it.
        if (teamCount < 2) {
            AllocateSeason(1);
            return 0;
        }
        // Two meetings for each pair of clubs come to n * (n - 1) matches: 20 clubs have 10
        // matches a round and 2 * 190 / 10 * 10 = 380. An odd count divides evenly too: 5 clubs
        // have 2 a round and 20 / 2 * 2 = 20.
        const int64_t n = teamCount;
        const int64_t perRound = n / 2;
        const int64_t m = (2 * (n * (n - 1) / 2) / perRound) * perRound;
        // The sum is done in 64 bits because 65535 clubs would give 4294770690 matches, more than
        // the 32-bit matchCount can hold.
        if (m > 0x7fffffff) {
            AllocateSeason(1);
            return 0;
        }
        matchCount = int32_t(m);
    }
    // What was derived from the former dates no longer applies. fixturesExist stays 0 until
    // SetUpSeason or a completed load sets it again.
    snapshotCount = -1;
    fixturesExist = 0;
    DatesChanged();
    auto size = [](auto& array, int32_t k) {
        if (k > 0) array.SetSize(k);
        else array.Free();
    };
    size(teamIds, teamCount);
    size(drawNumbers, teamCount);
    size(spareTeamWords, teamCount);
    snapshotDates.Free();
    size(matches, matchCount);
    size(matchDates, matchCount);
    // The other methods walk these arrays in parallel by one index, so a single array of the wrong
    // length makes the whole season unusable and it is emptied.
    if (teamIds.count != teamCount || drawNumbers.count != teamCount || spareTeamWords.count != teamCount ||
        matches.count != matchCount || matchDates.count != matchCount) {
        AllocateSeason(1);
        return 0;
    }
    return 1;
}

// Gives the division its clubs, draw numbers, name order and starting tables. The matches and
// dates are sized but not filled in; that is left to the caller, as in CopyBuiltInFixtures.
// Returns 0 when the season could not be set up.
int CDivision::SetUpSeason(int n, const int16_t* ids) {
    // Set before AllocateSeason, which takes its sizes from it.
    teamCount = uint16_t(n < 0 ? 0 : n);
    if (n < 0 || n > 0xFFFF || !AllocateSeason(0)) return 0;
    if (!ids || n < 2 || teamIds.count != n || drawNumbers.count != n) {
        AllocateSeason(1);
        return 0;
    }
    for (int i = 0; i < n; ++i) teamIds.data[i] = ids[i];
    // Gives the clubs distinct draw numbers, which BuildTable later hands to the league table as
    // keys. 10002 lies outside the drawn range and means no number yet: a number already held by
    // an earlier club puts it back, and the loop draws again.
    for (int k = 0; k < n; ++k) {
        int16_t& number = drawNumbers.data[k];
        number = 10002;
        while (number == 10002) {
            number = int16_t(plat::RandBelow(10001));
            for (int j = 0; j < k; ++j)
                if (drawNumbers.data[j] == number) { number = 10002; break; }
        }
    }
    // Name order: upper-cased short names in byte order, by binary insertion.
    struct CTeamNameEntry {
        // Up to 255 bytes of the name and the closing zero.
        char name[256];
        uint16_t id;
    };
    std::vector<CTeamNameEntry> entries(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A null name becomes an empty string and so sorts to the front. Longer names are cut at
        // 255 bytes, so two that differ later than that compare as equal.
        const char* name = g_world.GetTeamName(uint32_t(teamIds.data[i]));
        size_t k = 0;
        for (; name && name[k] && k < 255; ++k) entries[size_t(i)].name[k] = char(UpperCaseByte(uint8_t(name[k])));
        entries[size_t(i)].name[k] = 0;
        entries[size_t(i)].id = uint16_t(teamIds.data[i]);
    }
    // Entries 0 to i - 1 are already in order here, so one that is not below its neighbour can
    // stay where it is.
    for (int i = 1; i < n; ++i) {
        if (std::strcmp(entries[size_t(i)].name, entries[size_t(i - 1)].name) >= 0) continue;
        // With B, D, F in place and C to insert, the middle is D, so hi becomes 0; then B is
        // lower, so lo becomes 1 and the search ends. C goes to place 1, and D and F move up by
        // one.
        int lo = 0, hi = i - 1, pos = -1;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            int c = std::strcmp(entries[size_t(i)].name, entries[size_t(mid)].name);
            // An equal name takes the place of the one the search hit and pushes it up, so equal
            // names need not keep the order of the club list.
            if (c == 0) { pos = mid; break; }
            if (c < 0) hi = mid - 1;
            else lo = mid + 1;
        }
        if (pos < 0) pos = lo;
        CTeamNameEntry moving = entries[size_t(i)];
        for (int j = i; j > pos; --j) entries[size_t(j)] = entries[size_t(j - 1)];
        entries[size_t(pos)] = moving;
    }
    teamsByName.SetSize(n);
    for (int i = 0; i < n; ++i) teamsByName.data[i] = int16_t(entries[size_t(i)].id);
    // Until ProcessDay stores a first table, the clubs stand in the order in which they were
    // given.
    currentTable.CopyFrom(teamIds);
    setUpOrder.CopyFrom(teamIds);
    fixturesExist = 1;
    return fixturesExist;
}

// Fills the season from the built-in list, with the home club's ground as the venue. The list must
// hold exactly as many fixtures as AllocateSeason made room for, n * (n - 1); with another number
// none is copied.
void CDivision::CopyBuiltInFixtures(int division) {
    const CBuiltInSeason& s = GetBuiltInSeason(division);
    if (!SetUpSeason(s.teamCount, s.teamIds) || matches.count != s.fixtureCount) return;
    for (int i = 0; i < s.fixtureCount; ++i) {
        matches.data[i].homeTeamId = uint16_t(s.fixtures[i].home);
        matches.data[i].awayTeamId = uint16_t(s.fixtures[i].away);
        matches.data[i].venueTeamId = uint16_t(s.fixtures[i].home);
        matchDates.data[i] = s.fixtures[i].date;
    }
    // The dates were written straight into the array, so whatever was derived from them has to be
    // worked out afresh.
    DatesChanged();
}

int CDivision::HasFixtures() { return fixturesExist; }
// Decided once the season's last match is played.
int CDivision::IsSeasonDecided() {
    if (matchCount <= 0 || matches.count != matchCount || matchDates.count != matchCount) return 0;
    if (!matchDateRangeKnown_) FindMatchDateRange();
    // Looks at a single match. When several share the last date, FindMatchDateRange picks the one
    // furthest down the list, which is also the one ProcessDay reaches last that day.
    return lastMatchIndex_ >= 0 && matches.data[lastMatchIndex_].played != 0;
}
int CDivision::GetNumMatches() { return matchCount; }

// Teams and dates.

int CDivision::GetNumTeams() { return teamCount; }
// An index outside the list gives 0 instead of a club.
int CDivision::GetTeam(int index) { return index >= 0 && index < teamIds.count ? teamIds.data[index] : 0; }
// The wanted number is narrowed to 16 signed bits because the list stores it so: 40000 is held as
// -25536, and compared as a plain int it would not be found.
int CDivision::FindTeamIndex(int team) const {
    for (int i = 0; i < teamIds.count; ++i)
        if (teamIds.data[i] == int16_t(team)) return i;
    return -1;
}
int CDivision::HasTeam(int team) { return FindTeamIndex(team) >= 0; }
int CDivision::GetNumDates() { return matchDates.count; }
// The pointer lets the caller change the date, so derived dates are dropped beforehand. Write
// through it before asking anything else about dates: a cache refilled in between would still hold
// the old day.
CDate* CDivision::GetDate(int index) {
    if (index < 0 || index >= matchDates.count) return nullptr;
    DatesChanged();
    return &matchDates.data[index];
}

// Finds the earliest and latest dates in one pass, as the list need not be in date order. Without
// matches both dates stay at their default and lastMatchIndex_ at -1.
void CDivision::FindMatchDateRange() {
    firstMatchDate_ = lastMatchDate_ = CDate();
    lastMatchIndex_ = -1;
    for (int i = 0; i < matchDates.count; ++i) {
        if (i == 0 || matchDates.data[i].IsBefore(firstMatchDate_)) firstMatchDate_ = matchDates.data[i];
        // Not before, rather than after, so that among matches on the same last date the later
        // index wins; IsSeasonDecided relies on it.
        if (i == 0 || !matchDates.data[i].IsBefore(lastMatchDate_)) {
            lastMatchDate_ = matchDates.data[i];
            lastMatchIndex_ = i;
        }
    }
    matchDateRangeKnown_ = true;
}

CDate* CDivision::GetFirstDate(CDate* out) {
    if (!matchDateRangeKnown_) FindMatchDateRange();
    *out = firstMatchDate_;
    return out;
}
CDate* CDivision::GetLastDate(CDate* out) {
    if (!matchDateRangeKnown_) FindMatchDateRange();
    *out = lastMatchDate_;
    return out;
}

// True from the day after the last match, and then only if that match was played: with a last date
// of 10 May, 10 May gives 0 and 11 May gives 1.
int CDivision::IsFinished(const CDate& date) {
    if (!IsSeasonDecided()) return 0;
    CDate last;
    GetLastDate(&last);
    return !date.IsBefore(last) && !date.IsEqual(last);
}

namespace {
// A date's number, one for each date: the year above the month above the day.
int64_t DateIndexKey(const CDate& d) {
    // The unsigned casts keep a negative part from spilling its sign into the parts above it. 19
    // August 2000 gives 2000 * 65536 + 8 * 256 + 19 = 131074067, and later dates give larger
    // numbers.
    return int64_t((uint32_t(uint16_t(d.year)) << 16) | (uint32_t(uint8_t(d.month)) << 8) | uint8_t(d.day));
}
}  // namespace

// Returns the day's matches as a range of index entries up to *end, empty if there are none. An
// entry holds the date key in its upper 32 bits and the match's list index in the lower 32. The
// index is built on first use. The pointers go stale once a match moves or the index is rebuilt,
// so copy what is needed before changing dates.
const int64_t* CDivision::MatchesOn(const CDate& date, const int64_t** end) {
    if (!byDateKnown_) {
        byDate_.clear();
        byDate_.reserve(size_t(std::max(matchDates.count, 0)));
        for (int i = 0; i < matchDates.count; ++i) byDate_.push_back(DateIndexKey(matchDates.data[i]) << 32 | i);
        std::sort(byDate_.begin(), byDate_.end());
        byDateKnown_ = true;
    }
    // The lower half is 0, so the search lands on the day's smallest match index and the range
    // runs in list order.
    const int64_t key = DateIndexKey(date) << 32;
    const int64_t* first = std::lower_bound(byDate_.data(), byDate_.data() + byDate_.size(), key);
    const int64_t* last = first;
    while (last != byDate_.data() + byDate_.size() && (*last >> 32) == (key >> 32)) ++last;
    *end = last;
    return first;
}

int CDivision::IsMatchDay(const CDate& date) {
    const int64_t* end;
    const int64_t* p = MatchesOn(date, &end);
    return p != end ? 1 : 0;
}

int CDivision::PlaysOn(const CDate& date, int team) {
    const uint16_t t = uint16_t(team);
    const int64_t* end;
    for (const int64_t* p = MatchesOn(date, &end); p != end; ++p) {
        const int i = int(*p & 0xFFFFFFFF);
        // The index is built from the dates, so an entry is checked against the match list before
        // it is used.
        if (i < matches.count && (matches.data[i].homeTeamId == t || matches.data[i].awayTeamId == t)) return 1;
    }
    return 0;
}

char* CDivision::GetGroupName(int group, char* buffer, size_t size) {
    // The division is a single group, number 0.
    if (group != 0 || size == 0) return nullptr;
    return GetName(buffer, size);
}

// The round argument is ignored and the week is taken from the date. Rounds count from 0 and the
// names from 1, so round 0 reads "Week 1". A day without matches has no name.
char* CDivision::GetRoundName(int, const CDate& date, char* buffer, size_t size) {
    if (!IsMatchDay(date) || !buffer) return nullptr;
    char text[32];
    std::snprintf(text, sizeof text, "Week %u", unsigned(GetRoundOfDate(date) + 1));
    return CopyName(text, buffer, size);
}

// Returns 1 only if the round name could be written too, so a null buffer gives 0 and a null
// match. If the club has no match that day, *out keeps its former value.
int CDivision::FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) {
    const uint16_t t = uint16_t(team);
    // The day's matches in list order: the first of the club's is its match.
    const int64_t* end;
    for (const int64_t* p = MatchesOn(date, &end); p != end; ++p) {
        const int i = int(*p & 0xFFFFFFFF);
        if (i >= matches.count) continue;
        CMatch& m = matches.data[i];
        if (m.homeTeamId != t && m.awayTeamId != t) continue;
        char* name = GetRoundName(0, date, buffer, size);
        if (out) *out = name ? &m : nullptr;
        return name ? 1 : 0;
    }
    return 0;
}

// Rounds: Sunday-to-Saturday weeks from the one holding the first match.

int32_t CDivision::RoundBase() {
    // Day number of the Sunday that opens round 0. A first match on day 13, a Saturday, gives 7.
    if (!matchDates.count) return 0;
    CDate first;
    GetFirstDate(&first);
    return SundayOnOrBefore(Day(first));
}

int CDivision::GetNumRounds() {
    // The count is kept until something sets it back to -1, as MoveMatch does when the season's
    // first or last week changes.
    if (roundCount != -1) return roundCount;
    if (!matchDates.count) {
        roundCount = 0;
        return 0;
    }
    CDate last;
    GetLastDate(&last);
    const int32_t s0 = RoundBase();
    // The end is the Sunday after the last match's week. With matches from day 13 to day 30 the
    // base is 7 and the end 28 + 7 = 35, so there are (35 - 7) / 7 = 4 rounds.
    const int32_t e = SundayOnOrBefore(Day(last)) + 7;
    roundCount = (e - s0) / 7;
    return roundCount;
}

// Gives the Sunday after the round, not a day within it. BuildTable takes matches before its date,
// so this limit covers the round through its Saturday: with base 7, round 0 gives day 14. A round
// out of range gives a default date.
CDate* CDivision::GetRoundDate(CDate* out, int round) {
    if (round < 0 || round >= GetNumRounds()) {
        *out = CDate();
        return out;
    }
    *out = CDate::FromDayNumber(RoundBase() + 7 * (round + 1));
    return out;
}

// Dates outside the season are drawn to its ends: an earlier one gives round 0, a later one the
// last round. With base 7, day 20 gives 13 / 7 = 1. Without rounds the result is -1.
int CDivision::GetRoundOfDate(const CDate& date) {
    const int r = GetNumRounds();
    if (r <= 0) return -1;
    const int32_t d = Day(date), s0 = RoundBase();
    if (d < s0) return 0;
    return std::min((d - s0) / 7, r - 1);
}

// The last round with no unplayed match in it or before it, or -1 if there is none. With 4 rounds
// from base 7 and the earliest open match on day 23, that match is in round 2 and the result is 1.
// One postponed match thus holds the table back until it is played.
int CDivision::GetLastTableRound() {
    const int r = GetNumRounds();
    if (r <= 0) return -1;
    const int32_t s0 = RoundBase();
    int firstOpen = r;
    for (int i = 0; i < matches.count && i < matchDates.count; ++i) {
        if (matches.data[i].played) continue;
        const int32_t d = Day(matchDates.data[i]);
        if (d < s0) continue;
        firstOpen = std::min(firstOpen, (d - s0) / 7);
    }
    return std::min(firstOpen, r) - 1;
}

// Snapshots: the distinct match dates in ascending order.

int CDivision::GetNumSnapshots() {
    // Also fills snapshotDates, so a method that reads that list must call this first.
    // AllocateSeason and MoveMatch set the count to -1 to have it rebuilt.
    if (snapshotCount != -1) return snapshotCount;
    std::vector<CDate> dates;
    for (int i = 0; i < matchDates.count; ++i)
        if (std::find(dates.begin(), dates.end(), matchDates.data[i]) == dates.end()) dates.push_back(matchDates.data[i]);
    std::stable_sort(dates.begin(), dates.end(), [](const CDate& a, const CDate& b) { return a.IsBefore(b) != 0; });
    snapshotDates.Free();
    if (!dates.empty()) snapshotDates.Append(dates.data(), int32_t(dates.size()));
    snapshotCount = snapshotDates.count;
    return snapshotCount;
}

// An index beyond either end is drawn to the nearest snapshot; without snapshots the date is a
// default one.
CDate* CDivision::GetSnapshotDate(CDate* out, int index) {
    const int n = GetNumSnapshots();
    if (n <= 0) {
        *out = CDate();
        return out;
    }
    *out = snapshotDates.data[std::clamp(index, 0, n - 1)];
    return out;
}

// The last snapshot on or before the date. The dates ascend, so the last one that fits wins; a
// date before them all gives 0, as does an empty list.
int CDivision::GetSnapshotIndex(const CDate& date) {
    const int n = GetNumSnapshots();
    int best = 0;
    for (int i = 0; i < n; ++i)
        if (!date.IsBefore(snapshotDates.data[i])) best = i;
    return best;
}

// The last snapshot whose day lies before the earliest unplayed match, or -1. With match days 10,
// 12 and 17 and one match of day 12 still open, the result is 0, even if others of day 12 were
// played.
int CDivision::GetLastPlayedSnapshot() {
    const int n = GetNumSnapshots();
    bool open = false;
    CDate earliest;
    for (int i = 0; i < matches.count && i < matchDates.count; ++i) {
        if (matches.data[i].played) continue;
        if (!open || matchDates.data[i].IsBefore(earliest)) earliest = matchDates.data[i];
        open = true;
    }
    if (!open) return n - 1;
    int last = -1;
    for (int i = 0; i < n; ++i)
        if (snapshotDates.data[i].IsBefore(earliest)) last = i;
    return last;
}

// Tables.

bool CDivision::BuildTable(const CDate* before, int16_t* orderOut, int pointsTeam, int* pointsOut) {
    // Sorts the clubs by the matches played before a date, or by every played match if the date is
    // null. orderOut must have room for teamCount ids. On false neither output is written, so
    // callers put in their fallback first.
    std::vector<CMatch*> selected;
    for (int i = 0; i < matches.count && i < matchDates.count; ++i)
        if (matches.data[i].played && (!before || matchDates.data[i].IsBefore(*before))) selected.push_back(&matches.data[i]);
    if (selected.empty() || teamIds.count != teamCount || drawNumbers.count != teamCount) return false;
    std::vector<uint16_t> keys(static_cast<size_t>(teamCount));
    for (int i = 0; i < teamCount; ++i) keys[size_t(i)] = uint16_t(drawNumbers.data[i]);
    // The calculator takes its match count in 16 bits, hence the cap.
    CLeagueTable table(teamCount, uint16_t(std::min<size_t>(selected.size(), 0xFFFF)));
    if (!table.SetData(teamIds.data, keys.data(), selected.data())) return false;
    if (orderOut) table.GetOrder(orderOut);
    if (pointsOut) *pointsOut = table.GetPoints(pointsTeam);
    return true;
}

void CDivision::GetTableAtDate(CIdList* out, const CDate& date) {
    if (!out) return;
    // The club list is the fallback order: it stands if nothing was played before the date, and
    // BuildTable overwrites it on success.
    CopyList(out, teamIds);
    if (out->count == teamCount && teamCount) BuildTable(&date, out->data, 0, nullptr);
}

// A snapshot later than the last one fully played is cut back to that one. If none is, the clubs
// come in their list order.
void CDivision::GetTableAtSnapshot(CIdList* out, int index) {
    if (!out) return;
    const int last = GetLastPlayedSnapshot();
    if (index > last) index = last;
    if (index < 0) {
        CopyList(out, teamIds);
        return;
    }
    CDate d;
    GetSnapshotDate(&d, index);
    // The table takes matches before its date, so the day after is passed to let the snapshot's
    // own matches count.
    d = CDate::FromDayNumber(Day(d) + 1);
    GetTableAtDate(out, d);
}

static int IndexIn(const CIdList& list, int team) {
    for (int i = 0; i < list.count; ++i)
        if (list.data[i] == int16_t(team)) return i;
    return -1;
}

int CDivision::GetPositionAtSnapshot(int team, int index) {
    if (!HasTeam(team) || index < 0 || index >= GetNumRounds()) return -1;
    const int n = GetNumSnapshots();
    if (index > n - 1) index = n - 1;
    CIdList table;
    GetTableAtSnapshot(&table, index);
    return IndexIn(table, team);
}

void CDivision::GetTableAfterRound(CIdList* out, int round) {
    if (!out) return;
    // A week that still has an open match is not shown half done; the table falls back to the last
    // complete round.
    const int last = GetLastTableRound();
    if (round > last) round = last;
    CopyList(out, teamIds);
    if (round != -1) {
        CDate d;
        GetRoundDate(&d, round);
        GetTableAtDate(out, d);
    }
}

// Reads the stored table, which changes at set-up, on loading and on ProcessDay's weekly refresh,
// so results since then do not show. Places count from 0, and -1 means the club is not in the
// division.
int CDivision::GetCurrentPosition(int team) {
    if (!HasTeam(team)) return -1;
    for (int i = 0; i < currentTable.count; ++i)
        if (currentTable.data[i] == int16_t(team)) return i;
    return -1;
}

int CDivision::GetPositionAfterRound(int team, int round) {
    if (!HasTeam(team) || round < 0 || round >= GetNumRounds()) return -1;
    CIdList table;
    GetTableAfterRound(&table, round);
    return IndexIn(table, team);
}

// The points come in the order of teamIds, not of the table, and cover the complete rounds. If no
// round is complete, the list is still given its length.
void CDivision::GetCurrentPoints(CIdList* out) {
    if (!out) return;
    out->Free();
    if (teamCount) out->SetSize(teamCount);
    const int last = GetLastTableRound();
    if (last < 0) return;
    CDate d;
    GetRoundDate(&d, last);
    // One calculator for every club's points.
    std::vector<CMatch*> selected;
    for (int i = 0; i < matches.count && i < matchDates.count; ++i)
        if (matches.data[i].played && matchDates.data[i].IsBefore(d)) selected.push_back(&matches.data[i]);
    if (selected.empty() || teamIds.count != teamCount || drawNumbers.count != teamCount) return;
    std::vector<uint16_t> keys(drawNumbers.begin(), drawNumbers.end());
    CLeagueTable table(teamCount, uint16_t(std::min<size_t>(selected.size(), 0xFFFF)));
    if (!table.SetData(teamIds.data, keys.data(), selected.data())) return;
    for (int i = 0; i < teamCount; ++i) out->data[i] = table.GetPoints(teamIds.data[i]);
}

// The club's points after a snapshot, or 0 for a club that is not in the division.
int CDivision::GetPointsAtSnapshot(int team, int index) {
    if (!HasTeam(team)) return 0;
    const int n = GetNumSnapshots();
    if (n <= 0) return 0;
    index = std::clamp(index, 0, n - 1);
    // This cut has to follow the clamp: the other way round, the -1 for nothing complete would be
    // lifted to 0 and count a day that is still open.
    index = std::min(index, GetLastPlayedSnapshot());
    if (index < 0) return 0;
    CDate d;
    GetSnapshotDate(&d, index);
    d = CDate::FromDayNumber(Day(d) + 1);
    int points = 0;
    return BuildTable(&d, nullptr, team, &points) ? points : 0;
}

int CDivision::GetPointsAfterRound(int team, int round) {
    if (!HasTeam(team)) return 0;
    const int r = GetNumRounds();
    if (r <= 0) return 0;
    round = std::clamp(round, 0, r - 1);
    // As with the snapshots, cut back after the clamp so that -1 survives to the test below.
    round = std::min(round, GetLastTableRound());
    if (round < 0) return 0;
    CDate d;
    GetRoundDate(&d, round);
    int points = 0;
    return BuildTable(&d, nullptr, team, &points) ? points : 0;
}

int CDivision::GetTablePosition(int group, int team) { return group != 0 ? 0 : GetCurrentPosition(team); }

int CDivision::GetTablePositionAfterRound(int group, int team, int round) {
    if (group != 0 || round < 0 || round >= GetNumTableRounds(group)) return 0;
    return GetPositionAfterRound(team, round);
}

int CDivision::GetTable(int group, CIdList* out) {
    if (group != 0) return group;
    if (out) CopyList(out, currentTable);
    return currentTable.count;
}

// Unlike the version without a group, this does not go back to the last complete round: an
// unfinished week counts with the matches played so far.
void CDivision::GetTableAfterRound(int group, CIdList* out, int round) {
    if (group != 0) return;
    CDate d;
    GetRoundDate(&d, round);
    GetTableAtDate(out, d);
}

// Statistics over the played league matches.

namespace {
struct Tally {
    int played = 0, won = 0, drawn = 0, lost = 0, gf = 0, ga = 0;
};
// Goes through the whole match list on each call, and the getters below keep one figure of the
// result. A club that is not in the division gets zeros.
Tally Count(const CDynArray<CMatch>& matches, int team) {
    Tally t;
    const uint16_t id = uint16_t(team);
    for (const CMatch& m : matches) {
        if (!m.played) continue;
        const bool home = m.homeTeamId == id;
        if (!home && m.awayTeamId != id) continue;
        // 0 is a draw, 1 a home win, 2 an away win. Once draws are out, the club won exactly when
        // a home win and its being at home are both true or both false.
        const int w = m.GetWinner();
        ++t.played;
        if (w == 0) ++t.drawn;
        else if ((w == 1) == home) ++t.won;
        else ++t.lost;
        t.gf += home ? m.homeGoals : m.awayGoals;
        t.ga += home ? m.awayGoals : m.homeGoals;
    }
    return t;
}
}  // namespace

int CDivision::GetPlayed(int team) { return Count(matches, team).played; }
int CDivision::GetWon(int team) { return Count(matches, team).won; }
int CDivision::GetDrawn(int team) { return Count(matches, team).drawn; }
int CDivision::GetLost(int team) { return Count(matches, team).lost; }
int CDivision::GetGoalsFor(int team) { return Count(matches, team).gf; }
int CDivision::GetGoalsAgainst(int team) { return Count(matches, team).ga; }

// Awards.

int CDivision::GetManagerOfMonth(int month, int year) {
    // Adds up 3 points for a win and 1 for a draw over the month's matches and returns the best
    // club. Equal sums go to the club with the lower GetPosition: on 9 points each, position 3
    // beats position 7. If no club took a point, the result is 0.
    int best = 0, bestSum = 0;
    for (int k = 0; k < teamIds.count; ++k) {
        const uint16_t team = uint16_t(teamIds.data[k]);
        int sum = 0;
        for (int i = 0; i < matches.count && i < matchDates.count; ++i) {
            const CMatch& m = matches.data[i];
            const CDate& d = matchDates.data[i];
            if (!m.played || d.month != month || d.year != year) continue;
            if (m.homeTeamId != team && m.awayTeamId != team) continue;
            const int w = m.GetWinner();
            if (w == 0) sum += 1;
            else if (w == 1 && m.homeTeamId == team) sum += 3;
            else if (w == 2 && m.awayTeamId == team) sum += 3;
        }
        if (sum <= 0) continue;
        if (!best || sum > bestSum || (sum == bestSum && GetPosition(team) < GetPosition(best))) {
            best = team;
            bestSum = sum;
        }
    }
    return best;
}

namespace {
// Finds the club's player who was most often its best over the period; month 0 stands for the
// whole season, whatever the year. Candidates come from the club's matches that have a man of the
// match, and their counts from its played matches in the period.
int PlayerOfPeriod(const CDynArray<CMatch>& matches, const CDynArray<CDate>& dates, int team, int month, int year) {
    const uint16_t t = uint16_t(team);
    auto inPeriod = [&](int i) {
        if (!matches.data[i].played) return false;
        return month == 0 || (dates.data[i].month == month && dates.data[i].year == year);
    };
    const int n = std::min(matches.count, dates.count);
    int best = 0, bestCount = 0;
    for (int i = 0; i < n; ++i) {
        const CMatch& m = matches.data[i];
        if (!inPeriod(i) || !m.manOfTheMatchId || (m.homeTeamId != t && m.awayTeamId != t)) continue;
        const uint16_t p = m.homeTeamId == t ? m.bestHomePlayerId : m.bestAwayPlayerId;
        int count = 0;
        for (int j = 0; j < n; ++j) {
            const CMatch& o = matches.data[j];
            if (!inPeriod(j)) continue;
            if ((o.homeTeamId == t && o.bestHomePlayerId == p) || (o.awayTeamId == t && o.bestAwayPlayerId == p)) ++count;
        }
        // Only a higher count replaces the leader, so on equal counts the player met first in the
        // match list stays.
        if (count > 0 && (!best || count > bestCount)) {
            best = p;
            bestCount = count;
        }
    }
    return best;
}
}  // namespace

int CDivision::GetPlayerOfMonth(int team, int month, int year) {
    // PlayerOfPeriod would take 0 as the whole season.
    if (month == 0) return 0;   // no such month
    return PlayerOfPeriod(matches, matchDates, team, month, year);
}
int CDivision::GetPlayerOfYear(int team) { return PlayerOfPeriod(matches, matchDates, team, 0, 0); }

// Counts goals by player over the match list, sorts the counts from high to low and returns the
// first player, or 0 if nobody has a counted goal. outGoals may be null.
int CDivision::GetTopScorer(int* outGoals) {
    struct Entry {
        uint16_t player;
        int count;
    };
    std::vector<Entry> list;
    for (const CMatch& m : matches) {
        for (int g = 0; g < m.goalCount; ++g) {
            CMatchGoal goal;
            m.GetGoal(&goal, g);
            // Own goals and goals of period 5 are not credited to the scorer.
            if (goal.ownGoal || goal.period == 5) continue;
            auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.player == goal.playerId; });
            if (it == list.end()) list.push_back({goal.playerId, 1});
            else ++it->count;
        }
    }
    // The insertion order decides ties: an entry moves to where this search stops.
    for (int i = 1; i < int(list.size()); ++i) {
        const int c = list[size_t(i)].count;
        if (list[size_t(i - 1)].count >= c) continue;
        // With counts 5, 3, 3 and a new 4, the search starts at place 1, goes to 0 and ends with
        // mid at 1, giving 5, 4, 3, 3. With a new 5 it stops on the 5 at place 0 and goes in ahead
        // of it, so the later entry then leads.
        int low = 0, high = i - 1, mid = i / 2;
        for (;;) {
            if (list[size_t(mid)].count == c) break;
            if (c < list[size_t(mid)].count) low = mid + 1;
            else high = mid - 1;
            mid = (low + high + 1) / 2;
            if (high < low) break;
        }
        Entry moving = list[size_t(i)];
        for (int j = i; j > mid; --j) list[size_t(j)] = list[size_t(j - 1)];
        list[size_t(mid)] = moving;
    }
    if (list.empty()) {
        if (outGoals) *outGoals = 0;
        return 0;
    }
    if (outGoals) *outGoals = list[0].count;
    return list[0].player;
}

void CDivision::QueueLeagueWelcome(CCommentary* commentary, const CMatch& match) {
    complink::SayWelcome(commentary, match.homeTeamId, match.awayTeamId, match.venueTeamId);
    // ProcessDay keeps playing at 1 while PlayMatch runs, so the commentary gets 1 for a match of
    // the current day.
    complink::SetCommentaryLeagueMatch(commentary, playing);
}

// The day's league matches.

int32_t CDivision::TvFee(int competitionId) {
    switch (competitionId) {
        case 0: return 18000000;
        case 1: return 9000000;
        case 2:
        case 3: return 7000000;
        default: return 10000000;
    }
}

// Moves one match to the day NextFreeDay gives for its two clubs and brings the cached values into
// line.
void CDivision::MoveMatch(int i) {
    // Both ends are read before the date changes, as they are compared with the new ones below.
    CDate first, last;
    GetFirstDate(&first);
    GetLastDate(&last);
    CDate& when = matchDates.data[i];
    const CDate was = when;
    when = NextFreeDay(when, matches.data[i].homeTeamId, matches.data[i].awayTeamId);
    // The matches by date keep their order with the one match's entry moved.
    const bool indexed = byDateKnown_;
    // Marks the index as out of date, though its entries are still there. Moving the single entry
    // keeps the sorted order without a new sort, after which the index counts as known again.
    DatesChanged();
    if (indexed) {
        const int64_t old = DateIndexKey(was) << 32 | i;
        // If the old entry is not found, the index stays marked unknown and MatchesOn builds it
        // anew.
        if (auto at = std::lower_bound(byDate_.begin(), byDate_.end(), old); at != byDate_.end() && *at == old) {
            byDate_.erase(at);
            const int64_t now = DateIndexKey(when) << 32 | i;
            byDate_.insert(std::lower_bound(byDate_.begin(), byDate_.end(), now), now);
            byDateKnown_ = true;
        }
    }
    // The move can add a match day or remove one, so the list of distinct dates is made again.
    snapshotCount = -1;
    // A season that now starts or ends in another week has its rounds
    // counted again.
    CDate newFirst, newLast;
    GetFirstDate(&newFirst);
    GetLastDate(&newLast);
    if (SundayOnOrBefore(Day(first)) != SundayOnOrBefore(Day(newFirst)) ||
        SundayOnOrBefore(Day(last)) != SundayOnOrBefore(Day(newLast)))
        roundCount = -1;
}

// Moves the league's unplayed matches off those of the given days on which the cup has one of
// their clubs playing. The matches are collected first and moved afterwards, because MoveMatch
// changes the index that MatchesOn's pointers run through.
void CDivision::MoveMatchesMeeting(CCompetition& cup, const std::vector<int32_t>& days) {
    if (days.empty()) return;
    // The unplayed matches on the days, in the order of the list: a match
    // moves only to a day after its own, so none is met twice.
    // Each match with the day's place in days; the cup's clubs of a day are
    // listed once, when the cup lists them.
    std::vector<int64_t> meeting;
    std::vector<std::vector<int>> clubs(days.size());
    std::vector<char> listed(days.size(), 0);
    for (size_t k = 0; k < days.size(); ++k) {
        // A day is packed as the year above 4 bits of month and 5 bits of day, unlike
        // DateIndexKey. 10 February 2001 is 2001 * 512 + 2 * 32 + 10 = 1024586.
        const int32_t key = days[k];
        CDate day;
        day.year = int16_t(key >> 9);
        day.month = int8_t((key >> 5) & 15);
        day.day = int8_t(key & 31);
        const int64_t* end;
        bool asked = false;
        for (const int64_t* p = MatchesOn(day, &end); p != end; ++p) {
            const int i = int(*p & 0xFFFFFFFF);
            if (i >= matches.count || matches.data[i].played) continue;
            // The cup is asked only once an unplayed league match turns up on the day.
            if (!asked) {
                listed[k] = cup.ListTeamsOn(day, &clubs[k]) ? 1 : 0;
                asked = true;
            }
            // The match index fills the upper half, so sorting puts the matches in list order,
            // while the lower half leads back to the day's club list.
            meeting.push_back(int64_t(i) << 32 | int64_t(k));
        }
    }
    std::sort(meeting.begin(), meeting.end());
    for (int64_t e : meeting) {
        const int i = int(e >> 32);
        const size_t k = size_t(e & 0xFFFFFFFF);
        const CMatch& m = matches.data[i];
        const CDate when = matchDates.data[i];
        bool meets;
        if (listed[k]) {
            // The binary search needs the clubs in ascending order, so ListTeamsOn has to deliver
            // them sorted.
            const std::vector<int>& c = clubs[k];
            meets = std::binary_search(c.begin(), c.end(), int(m.homeTeamId)) ||
                    std::binary_search(c.begin(), c.end(), int(m.awayTeamId));
        } else {
            // If the cup gave no list for the day, it is asked about each club directly.
            meets = cup.PlaysOn(when, m.homeTeamId) || cup.PlaysOn(when, m.awayTeamId);
        }
        if (meets) MoveMatch(i);
    }
}

// Moves the day's unplayed matches that meet a cup match and returns how many moved. cups and
// cupsKnown belong to the caller and hold for one date: the same pair can be handed to the next
// division, but a new date needs an empty list and a cleared flag.
int CDivision::MoveClashingMatches(const CDate& date, std::vector<CCompetition*>* cups, bool* cupsKnown) {
    int moved = 0;
    // The day's matches, taken before any moves (a moved match leaves the day).
    std::vector<int> today;
    const int64_t* end;
    for (const int64_t* p = MatchesOn(date, &end); p != end; ++p) today.push_back(int(*p & 0xFFFFFFFF));
    for (int i : today) {
        if (i >= matches.count) continue;
        const CMatch& m = matches.data[i];
        if (m.played) continue;
        // A club plays in one division, and a competition's clubs play only
        // on its match days: only a cup with a match on the day can meet a
        // league match. Looked up once, at the day's first match.
        if (!*cupsKnown) {
            for (int c = kCompFACup; c < kNumCompetitions; ++c)
                if (g_competitions[c] && g_competitions[c]->IsMatchDay(date)) cups->push_back(g_competitions[c]);
            *cupsKnown = true;
        }
        bool meets = false;
        for (CCompetition* c : *cups) meets = meets || c->PlaysOn(date, m.homeTeamId) || c->PlaysOn(date, m.awayTeamId);
        if (!meets) continue;
        MoveMatch(i);
        ++moved;
    }
    return moved;
}

// Plays the day's matches in list order, skipping those already played, and returns 1 if there was
// one to play.
int CDivision::ProcessDay(const CDate& date) {
    static const uint16_t tvPairs[8][2] = {{305, 303}, {303, 305}, {307, 305}, {305, 307},
                                           {307, 303}, {303, 307}, {305, 302}, {302, 305}};
    int playedAny = 0;
    for (int i = 0; i < matches.count && i < matchDates.count; ++i) {
        CMatch& m = matches.data[i];
        if (!SameDate(matchDates.data[i], date) || m.played) continue;
        const int r = GetRoundOfDate(date);
        const int rounds = GetNumRounds();
        // The stage rises towards the end of the season. With 38 rounds, 2 * 38 / 3 = 25: rounds 0
        // to 24 give 75, rounds 25 to 36 give 85 and the last one, 37, gives 95.
        const int stage = r < (2 * rounds) / 3 ? 75 : (r < rounds - 1 ? 85 : 95);
        SetUpMatch(m, *this, id, stage);

        CTeamRecord* home = complink::GetTeamRecord(m.homeTeamId);
        CTeamRecord* away = complink::GetTeamRecord(m.awayTeamId);
        // A match can be sold to television only if the home club has a human manager, fewer than
        // 10 such matches so far, and plays at its own ground.
        if (home && away && complink::TeamHasHumanManager(home) && complink::TeamTvMatches(home) < 10u &&
            m.venueTeamId == m.homeTeamId) {
            bool tv = false;
            for (const auto& pair : tvPairs)
                if (pair[0] == m.homeTeamId && pair[1] == m.awayTeamId) tv = true;
            // The pairs listed above are sold at once. Other matches have a chance from round
            // index 6 on.
            if (!tv && r > 5) {
                const int32_t x = plat::RandBelow(10);
                // The fuller the ground, the likelier the sale. At 90 percent and x = 4, y is 15
                // and 10 draws of 15 succeed; at 100 percent y is at most 10, so the sale is
                // certain. The draws are made before g_gameLoaded is looked at, so a day played
                // again uses up random numbers as well.
                const int32_t y = x - m.attendancePercent + 101;
                tv = plat::RandBelow(y) < 10;
            }
            // The day of a loaded game is played again: its sale was announced
            // (and booked) before the save.
            if (tv && !g_gameLoaded) complink::SetTeamTvMoney(home, TvFee(id));
        }

        // These fields describe the match in progress and have to be in place before PlayMatch;
        // QueueLeagueWelcome, for one, reads playing.
        playing = 1;
        if (id != 0) m.substitutesNamed = 3;
        playingHome = m.homeTeamId;
        playingAway = m.awayTeamId;
        playingVenue = m.venueTeamId;
        // Counted from 1, like the week in GetRoundName.
        playingRound = GetRoundOfDate(date) + 1;
        PlayMatch(m, *this, id, 0x10 | 0x40);
        playing = 0;
        playedAny = 1;
    }
    // The stored table is renewed on this weekday alone. While round 0 still has an open match,
    // last is -1 and the former order stands.
    if (date.GetWeekday() == 6) {
        const int last = GetLastTableRound();
        if (last >= 0) {
            CIdList table;
            GetTableAfterRound(&table, last);
            if (table.count == teamCount) currentTable.CopyFrom(table);
        }
    }
    return playedAny;
}

// Objectives, result morale and discipline.

int CDivision::GetObjectiveRating(int team, int objective) {
    CDate first;
    GetFirstDate(&first);
    // Before the season's first match there is no position to judge, so every objective rates at
    // the top.
    if (g_currentDate.IsBefore(first)) return 99;
    const int p = GetPosition(team);
    // The limits are inclusive and tried from the best down. Position 7 rates 50 for objective 0,
    // 70 for objective 1 and 99 for objective 2.
    switch (objective) {
        case 0: return p <= 2 ? 99 : p <= 5 ? 70 : p <= 10 ? 50 : p <= 15 ? 30 : 10;
        case 1: return p <= 5 ? 99 : p <= 8 ? 70 : p <= 13 ? 50 : 20;
        case 2:
        case 5:
        case 8: return p <= 10 ? 99 : p <= 14 ? 70 : 30;
        case 3: return p <= 18 ? 99 : 50;
        case 4:
        case 7: return p <= 3 ? 99 : p <= 6 ? 70 : p <= 11 ? 50 : p <= 15 ? 30 : 10;
        case 6:
        case 9: return p <= 16 ? 99 : 50;
        default: return 99;
    }
}

namespace {
// The change for a win, a draw and a defeat, seen from the club in question.
struct WDL {
    int8_t win, draw, defeat;
};
// Home side: [home objective][away objective] within one band.
const WDL kHomeTop[4][4] = {{{8, -2, -10}, {4, -4, -12}, {2, -6, -14}, {1, -8, -24}},
                            {{9, 1, -5}, {8, -2, -10}, {4, -4, -12}, {2, -6, -16}},
                            {{10, 2, -4}, {9, 1, -5}, {6, -1, -8}, {4, -3, -10}},
                            {{12, 5, -1}, {10, 3, -3}, {9, 1, -5}, {8, -1, -8}}};
const WDL kHomeFirst[3][3] = {{{8, -1, -8}, {6, -2, -10}, {4, -5, -12}},
                              {{9, 1, -5}, {8, 0, -8}, {6, -3, -10}},
                              {{10, 3, -3}, {9, 1, -5}, {8, -1, -8}}};
// In this band the opponent's objective alone decides, so there is one row, indexed by the away
// objective.
const WDL kHomeSecond[3] = {{10, 3, -3}, {9, 1, -5}, {8, -1, -8}};
// Away side: [away objective][home objective].
const WDL kAwayTop[4][4] = {{{10, 5, -4}, {8, 3, -5}, {6, -1, -7}, {4, -3, -10}},
                            {{12, 6, -2}, {10, 5, -4}, {8, 1, -6}, {4, -5, -15}},
                            {{15, 8, -3}, {12, 6, -4}, {10, 5, -4}, {8, 1, -6}},
                            {{20, 10, -1}, {15, 8, -3}, {12, 6, -2}, {10, 5, -4}}};
const WDL kAwayFirst[3][3] = {{{10, 5, -4}, {8, 3, -5}, {6, -1, -7}},
                              {{12, 6, -2}, {10, 5, -4}, {8, -1, -6}},
                              {{15, 8, -3}, {12, 6, -4}, {10, 5, -4}}};
// One row here as well, indexed by the home objective.
const WDL kAwaySecond[3] = {{15, 8, -3}, {12, 6, -4}, {10, 5, -4}};

int Pick(const WDL& v, int result) { return result > 0 ? v.win : result == 0 ? v.draw : v.defeat; }
}  // namespace

// h and a are the home and away clubs' objectives, and team must be one of the two, since a club
// that is not at home is taken as the away side. For a draw between home objective 0 and away
// objective 3, the home club gets kHomeTop[0][3], -8, and the away club kAwayTop[3][0], +10.
int CDivision::GetConfidenceChange(const CMatch& m, int h, int a, int team) {
    const bool home = m.homeTeamId == uint16_t(team);
    const int own = home ? m.homeGoals : m.awayGoals, other = home ? m.awayGoals : m.homeGoals;
    const int result = own > other ? 1 : own == other ? 0 : -1;
    if (home) {
        // Only the club's own objective above 9 rules out a change; such a value on the other side
        // ends up at the general figures below.
        if (h > 9) return 0;
        if (h >= 0 && h <= 3 && a >= 0 && a <= 3) return Pick(kHomeTop[h][a], result);
        if (h >= 4 && h <= 6 && a >= 4 && a <= 6) return Pick(kHomeFirst[h - 4][a - 4], result);
        if (h >= 7 && h <= 9 && a >= 7 && a <= 9) return Pick(kHomeSecond[a - 7], result);
        // Objectives from different bands have no table and share these figures.
        return Pick({8, -2, -10}, result);
    }
    if (a > 9) return 0;
    if (a >= 0 && a <= 3 && h >= 0 && h <= 3) return Pick(kAwayTop[a][h], result);
    if (a >= 4 && a <= 6 && h >= 4 && h <= 6) return Pick(kAwayFirst[a - 4][h - 4], result);
    if (a >= 7 && a <= 9 && h >= 7 && h <= 9) return Pick(kAwaySecond[h - 7], result);
    return Pick({15, 0, -4}, result);
}

void CDivision::AddDisciplinaryPoints(CPlayer* player, int yellowCards, int redCards) {
    AddDomesticDisciplinaryPoints(player, id, yellowCards, redCards);
}

// The base block of the division's record.

namespace {
const char kTag[] = "VUROVARAVAV";

// n ids of a season list (a shorter list is padded with 0 when written).
template <class V, class L>
void IdList(V& v, L& list, int n) {
    if constexpr (V::kReading) {
        // The bytes are asked for before the list is resized, so a record that is too short leaves
        // the list as it was.
        if (!v.Need(uint64_t(n) * 2)) return;
        if (n > 0) list.SetSize(n);
        else list.Free();
        for (int i = 0; i < n; ++i) v.U16(list.data[i]);
    } else {
        for (int i = 0; i < n; ++i) v.U16(i < list.count ? list.data[i] : int16_t(0));
    }
}
}  // namespace

// One body serves both reading and writing, so the order of the fields is the same in both
// directions. When writing, Self is const and the parts that change the division are compiled out.
// A new field changes the record's layout and the byte sum below.
template <class V, class Self>
void CDivision::BaseFieldsOf(V& v, Self& d) {
    v.Key(kTag);
    uint8_t exists = d.fixturesExist ? 1 : 0;
    uint16_t n = uint16_t(d.teamCount);
    v.U8(exists);
    v.U16(n);
    // For 20 clubs the sum below is 240 + 4 + 1520 + 4 = 1768 bytes.
    if constexpr (V::kReading) {
        // A season that the rest of the record cannot hold is refused before its
        // arrays are sized: six lists, two counts and four bytes of date per match.
        if (!v.Need(uint64_t(n) * 12 + 4 + uint64_t(n) * (n ? n - 1 : 0) * 4 + 4)) return;
        // A match's reader appends its incidents and rows to what the match
        // holds, so a season already here is emptied first.
        d.AllocateSeason(1);
        // Set after the reset, which clears it, and before the sizing, which needs it. The sizing
        // refuses fewer than two clubs, so such a record fails.
        d.teamCount = n;
        if (!d.AllocateSeason(0)) return v.Fail();
    }
    for (auto* list : {&d.teamIds, &d.teamsByName, &d.drawNumbers, &d.spareTeamWords, &d.currentTable, &d.setUpOrder})
        IdList(v, *list, n);
    // A roundCount of -1 is written as 65535 and comes back as -1 through the int16_t cast when
    // read.
    uint16_t rounds = uint16_t(int16_t(d.roundCount)), m = uint16_t(d.matchCount);
    v.U16(rounds);
    v.U16(m);
    // The match count must be exactly the double round of n clubs. As it is stored in 16 bits, 256
    // clubs with 65280 matches are the most that can pass: 257 clubs need 65792.
    if constexpr (V::kReading) v.Require(int64_t(m) == int64_t(n) * (n - 1) && int32_t(m) == d.matchCount);
    for (int i = 0; i < m && !v.Failed(); ++i) {
        // Checked in both directions, since the array may be shorter than the count. The first
        // failure ends the loop.
        v.Require(i < d.matches.count);
        if (!v.Failed()) MatchField(v, d.matches.data[i]);
    }
    for (int i = 0; i < m && !v.Failed(); ++i) {
        v.Require(i < d.matchDates.count);
        if (!v.Failed()) DateField(v, d.matchDates.data[i], CDateNeed::kGameDay, "the date of match %d", i + 1);
    }
    uint16_t champion = uint16_t(d.champion), runnerUp = uint16_t(d.runnerUp);
    v.U16(champion);
    v.U16(runnerUp);
    if constexpr (V::kReading) {
        // The closing values are taken over only from a record read without failure. Otherwise
        // fixturesExist keeps the 0 from AllocateSeason, and HasFixtures says no.
        if (v.Failed()) return;
        d.champion = int16_t(champion);
        d.runnerUp = int16_t(runnerUp);
        d.roundCount = int16_t(rounds);
        // The season read is whole, so it has its fixtures as the record says.
        d.fixturesExist = exists ? 1 : 0;
    }
}

void CDivision::BaseFields(CFieldReader& v) {
    BaseFieldsOf(v, *this);
    // The reader wrote the dates directly into the array, so what was cached about them is
    // dropped, after a failed read as well.
    DatesChanged();
}
void CDivision::BaseFields(CFieldWriter& v) const { BaseFieldsOf(v, *this); }

int CDivision::Save(CDataWriter& w) { return SaveBase(w); }
int CDivision::Load(CDataReader& r) { return LoadBase(r); }

int CDivision::SaveBase(CDataWriter& w) {
    return WriteWithOrRewind(w, [this](CFieldWriter& v) { BaseFields(v); });
}

int CDivision::LoadBase(CDataReader& r) {
    return ReadWith(r, [this](CFieldReader& v) { BaseFields(v); });
}

#include "competitions/statefile.h"

// The season leaves memory only once it has been written; if writing fails it stays in place and
// the result is 0.
int CDivision::SwapOutDivision() {
    if (!statefile::Write(*this, id)) return 0;
    // Empties the clubs, draw numbers, matches and dates. teamsByName, currentTable and setUpOrder
    // are not among AllocateSeason's arrays and keep their contents.
    AllocateSeason(1);
    return 1;
}

int CDivision::SwapInDivision() {
    // Reads under the same id that SwapOutDivision wrote with, so the id must not change between
    // the two calls.
    return statefile::Read(*this, id, [](CDivision& d) { d.AllocateSeason(0); });
}
