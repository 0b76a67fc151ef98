/*
 * Adds up played matches into wins, draws, losses and goals for each club and puts the clubs in
 * table order. SetData takes the clubs, keys and match pointers and must succeed before an order
 * can be asked for. GetOrder counts all clubs in one pass and keeps the tallies, which the point
 * and goal getters then read; before that, each getter walks the matches for its one club. Kept
 * tallies do not follow a result that changes later, until SetData drops them. The ordering
 * inserts each club ahead of the first one it beats, and the derived tables supply the rule.
 */
#include "competitions/standings.h"

#include <algorithm>
#include <cstring>

#include "world/world.h"

// Follows the Windows-1252 character set, independent of the locale. The accented small letters
// lie 32 above their capitals, so 0xE9 becomes 0xC9; 0xF7 is the division sign and stays, and the
// four cases in the switch have capitals elsewhere.
unsigned char UpperCaseByte(unsigned char c) {
    if (c >= 'a' && c <= 'z') return uint8_t(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return uint8_t(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

// Returns -1, 0 or 1, with null treated as an empty name. Bytes are compared unsigned, so accented
// capitals sort after Z, and a name that is the start of another comes first, because its ending 0
// is the smaller byte.
int CompareUpperNames(const char* a, const char* b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    // The names are copied into 256-byte buffers, so only that much counts.
    for (int i = 0; i < 255; ++i) {
        unsigned char x = UpperCaseByte(p[i]), y = UpperCaseByte(q[i]);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
    return 0;
}

// The sizes are fixed here; SetData fills these arrays and never resizes them.
CStandings::CStandings(uint16_t clubs, uint16_t matches) : numClubs(clubs), numMatches(matches) {
    clubIds.SetSize(clubs);
    keys.SetSize(clubs);
    matchPtrs.SetSize(matches);
}

int CStandings::SetData(const int16_t* ids, const uint16_t* k, CMatch* const* matches) {
    // An array whose size does not match what the constructor asked for makes the call fail before
    // anything is written.
    if (clubIds.count != numClubs || keys.count != numClubs || matchPtrs.count != numMatches) return 0;
    if ((numClubs && (!ids || !k)) || (numMatches && !matches)) return 0;
    for (int i = 0; i < numClubs; ++i) {
        clubIds.data[i] = ids[i];
        keys.data[i] = k[i];
    }
    // Only the pointers are copied, so the matches must outlive this object.
    for (int i = 0; i < numMatches; ++i) matchPtrs.data[i] = matches[i];
    filled = 1;
    counted_ = false;
    return 1;
}

namespace {
// Takes the score from one club's side. A 2-1 result is added as (2, 1) for the home club and (1,
// 2) for the away club.
template <class Tally>
void AddResult(Tally& t, int own, int other) {
    t.gf += own;
    t.ga += other;
    if (own > other) ++t.won;
    else if (own == other) ++t.drawn;
    else ++t.lost;
}
}  // namespace

// Walks the whole match list for one club, which need not be in clubIds.
void CStandings::CountOne(int club, CTally& t) const {
    t = CTally{};
    const uint16_t id = uint16_t(club);
    for (int i = 0; i < matchPtrs.count; ++i) {
        const CMatch* m = matchPtrs.data[i];
        if (!m || !m->played) continue;
        if (m->homeTeamId == id) AddResult(t, m->homeGoals, m->awayGoals);
        else if (m->awayTeamId == id) AddResult(t, m->awayGoals, m->homeGoals);
    }
}

void CStandings::CountAll() const {
    byId_.clear();
    for (int i = 0; i < clubIds.count; ++i) byId_.push_back({clubIds.data[i], i});
    // By id, the first index of an id listed twice first.
    std::sort(byId_.begin(), byId_.end());
    // Indexed like clubIds. For an id listed twice only the first index is filled, and lookups go
    // to that one.
    tallies_.assign(size_t(clubIds.count), CTally{});
    // For a table's few clubs an open-addressed table of their ids finds each
    // match's two clubs without a search; larger lists search the sorted ids.
    constexpr int kSlots = 64;
    int16_t slotIndex[kSlots];
    uint16_t slotId[kSlots];
    // With at most 32 ids in 64 slots there are always empty ones, so each probe below comes to an
    // end.
    const bool hashed = clubIds.count <= kSlots / 2;
    // The shift keeps the top 6 bits of the 32-bit product, a slot from 0 to 63, so it must change
    // together with kSlots. Id 1 goes to slot 39 and id 2 to slot 15.
    auto slotOf = [](uint16_t id) { return int((uint32_t(id) * 2654435761u) >> 26); };
    if (hashed) {
        // An index of -1 marks a free slot; slotId is read only where the index is not negative,
        // so it needs no start value.
        for (int16_t& i : slotIndex) i = -1;
        for (const auto& [id, index] : byId_) {
            int k = slotOf(uint16_t(id));
            while (slotIndex[k] >= 0 && slotId[k] != uint16_t(id)) k = (k + 1) & (kSlots - 1);
            if (slotIndex[k] >= 0) continue;  // listed twice: the first index holds it
            slotIndex[k] = int16_t(index);
            slotId[k] = uint16_t(id);
        }
    }
    auto indexOf = [&](uint16_t id) {
        if (hashed) {
            for (int k = slotOf(id);; k = (k + 1) & (kSlots - 1)) {
                // A free slot ends the search: an id in the table would have been put there at the
                // latest.
                if (slotIndex[k] < 0) return -1;
                if (slotId[k] == id) return int(slotIndex[k]);
            }
        }
        // The -1 sorts before every real index, so the search lands on the first entry of this id.
        auto at = std::lower_bound(byId_.begin(), byId_.end(), std::pair<int16_t, int>{int16_t(id), -1});
        return at != byId_.end() && at->first == int16_t(id) ? at->second : -1;
    };
    for (int i = 0; i < matchPtrs.count; ++i) {
        const CMatch* m = matchPtrs.data[i];
        if (!m || !m->played) continue;
        // A match counts once for a club, as his home match when it names him twice.
        const int home = indexOf(m->homeTeamId);
        if (home >= 0) AddResult(tallies_[size_t(home)], m->homeGoals, m->awayGoals);
        if (m->awayTeamId == m->homeTeamId) continue;
        const int away = indexOf(m->awayTeamId);
        if (away >= 0) AddResult(tallies_[size_t(away)], m->awayGoals, m->homeGoals);
    }
    counted_ = true;
}

void CStandings::Count(int club, int& won, int& drawn, int& lost, int& gf, int& ga) const {
    // Before an ordering has counted every club, one club is counted alone.
    CTally own;
    const CTally* t = &own;
    auto at = std::lower_bound(byId_.begin(), byId_.end(), std::pair<int16_t, int>{int16_t(club), -1});
    // Without the counted_ test, tallies from before the last SetData could be used. A club
    // outside the list is counted alone even after an ordering.
    if (counted_ && at != byId_.end() && at->first == int16_t(club))
        t = &tallies_[size_t(at->second)];
    else
        CountOne(club, own);
    won = t->won;
    drawn = t->drawn;
    lost = t->lost;
    gf = t->gf;
    ga = t->ga;
}

int16_t CStandings::GetPoints(int club) const {
    int w, d, l, gf, ga;
    Count(club, w, d, l, gf, ga);
    // With 3, 1 and 0 points for a win, draw and loss, 10 wins and 5 draws make 35.
    return int16_t(w * winPoints + d * drawPoints + l * lossPoints);
}
int CStandings::GetGoalsFor(int club) const {
    int w, d, l, gf, ga;
    Count(club, w, d, l, gf, ga);
    return gf;
}
int CStandings::GetGoalsAgainst(int club) const {
    int w, d, l, gf, ga;
    Count(club, w, d, l, gf, ga);
    return ga;
}

int CStandings::GetAwayGoals(int club) const {
    const uint16_t id = uint16_t(club);
    int goals = 0;
    for (int i = 0; i < matchPtrs.count; ++i) {
        const CMatch* m = matchPtrs.data[i];
        if (!m || !m->played) continue;
        // The venue decides, not the order of the names: when the match is not on the home club's
        // ground, the goals of the club named first count as away goals.
        const bool atHomeGround = m->venueTeamId == m->homeTeamId;
        if (m->awayTeamId == id && atHomeGround) goals += m->awayGoals;
        else if (m->homeTeamId == id && !atHomeGround) goals += m->homeGoals;
    }
    return goals;
}

// Adds up all meetings, whoever was at home. If a wins 2-1 at home and 3-0 at b, the result is 5.
int CStandings::GetGoalsScoredAgainst(int a, int b) const {
    int goals = 0;
    for (int i = 0; i < matchPtrs.count; ++i) {
        const CMatch* m = matchPtrs.data[i];
        if (!m || !m->played) continue;
        if (m->homeTeamId == uint16_t(a) && m->awayTeamId == uint16_t(b)) goals += m->homeGoals;
        else if (m->awayTeamId == uint16_t(a) && m->homeTeamId == uint16_t(b)) goals += m->awayGoals;
    }
    return goals;
}
int CStandings::GetGoalsConcededAgainst(int a, int b) const { return GetGoalsScoredAgainst(b, a); }

int CStandings::GetPlayed(int club) const {
    if (!filled) return 0;
    int w, d, l, gf, ga;
    Count(club, w, d, l, gf, ga);
    return w + d + l;
}
int CStandings::GetWon(int club) const {
    if (!filled) return 0;
    int w, d, l, gf, ga;
    Count(club, w, d, l, gf, ga);
    return w;
}
int CStandings::GetDrawn(int club) const {
    if (!filled) return 0;
    int w, d, l, gf, ga;
    Count(club, w, d, l, gf, ga);
    return d;
}
int CStandings::GetLost(int club) const {
    if (!filled) return 0;
    int w, d, l, gf, ga;
    Count(club, w, d, l, gf, ga);
    return l;
}

// A return of 0 can mean the first club, an unlisted club or no data yet, so callers should pass
// listed clubs.
int CStandings::FindTeamIndex(int club) const {
    if (!filled) return 0;
    for (int i = 0; i < clubIds.count; ++i)
        if (clubIds.data[i] == int16_t(club)) return i;
    return 0;
}

// No club beats another here, so the base GetOrder leaves the clubs in the order they were given.
int CStandings::IsBetter(int, int) { return 0; }

// out needs room for numClubs ids. A club goes ahead of another only when IsBetter says so, which
// leaves level clubs in their listed order.
int CStandings::GetOrder(int16_t* out) {
    if (!filled || !out) return 0;
    if (!counted_) CountAll();
    int placed = 0;
    for (int i = 0; i < numClubs; ++i) {
        const int16_t club = clubIds.data[i];
        int pos = placed;
        for (int k = 0; k < placed; ++k)
            if (IsBetter(club, out[k])) { pos = k; break; }
        for (int k = placed; k > pos; --k) out[k] = out[k - 1];
        out[pos] = club;
        ++placed;
    }
    return 1;
}

// Compares points, goal difference, goals scored and away goals in that order, and each step is
// reached only when the one before is level. The last resort is the larger key from SetData.
int CGroupTable::IsBetter(int a, int b) {
    int pa = GetPoints(a), pb = GetPoints(b);
    if (pa != pb) return pa > pb;
    int16_t da = int16_t(GetGoalDifference(a)), db = int16_t(GetGoalDifference(b));
    if (da != db) return da > db;
    int ga = GetGoalsFor(a), gb = GetGoalsFor(b);
    if (ga != gb) return ga > gb;
    int aa = GetAwayGoals(a), ab = GetAwayGoals(b);
    if (aa != ab) return aa > ab;
    return keys.data[FindTeamIndex(a)] > keys.data[FindTeamIndex(b)];
}

int CLeagueTable::GetOrder(int16_t* out) {
    if (!filled || !out) return 0;
    if (!counted_) CountAll();
    // The points are worked out once per club instead of at each comparison. placedPoints runs
    // parallel to out, so both must be shifted together below.
    CDynArray<int16_t> points, placedPoints;
    points.SetSize(numClubs);
    placedPoints.SetSize(numClubs);
    for (int i = 0; i < numClubs; ++i) points.data[i] = GetPoints(clubIds.data[i]);
    int placed = 0;
    for (int i = 0; i < numClubs; ++i) {
        const int16_t club = clubIds.data[i];
        int pos = placed;
        for (int k = 0; k < placed; ++k)
            if (CompareTieBreak(club, out[k], points.data[i], placedPoints.data[k])) { pos = k; break; }
        for (int k = placed; k > pos; --k) {
            out[k] = out[k - 1];
            placedPoints.data[k] = placedPoints.data[k - 1];
        }
        out[pos] = club;
        placedPoints.data[pos] = points.data[i];
        ++placed;
    }
    return 1;
}

// Any value other than 0 puts a ahead, so the -1 from the name comparison counts as yes. Points
// passed as -1 are looked up, and a club that really has -1 just gets the same value again.
int CLeagueTable::CompareTieBreak(int a, int b, int pointsA, int pointsB) {
    if (pointsA == -1) pointsA = GetPoints(a);
    if (pointsB == -1) pointsB = GetPoints(b);
    if (pointsA != pointsB) return pointsA > pointsB;
    int wa, dra, la, gfa, gaa, wb, drb, lb, gfb, gab;
    Count(a, wa, dra, la, gfa, gaa);
    Count(b, wb, drb, lb, gfb, gab);
    if (gfa - gaa != gfb - gab) return gfa - gaa > gfb - gab;
    if (gfa != gfb) return gfa > gfb;
    int va = complink::TeamFileValueA(a), vb = complink::TeamFileValueA(b);
    // The smaller value goes ahead here, unlike the points and goals above.
    if (va != vb) return va < vb;
    return CompareUpperNames(g_world.GetTeamName(uint32_t(a)), g_world.GetTeamName(uint32_t(b))) < 0 ? -1 : 0;
}

// Returns 1 when a is ahead, 2 when b is, and 0 when they are level on points, goal difference and
// goals scored. It does not fall back on names, so a tie stays visible to the caller.
int CLeagueTable::ComparePoints(int a, int b, int pointsA, int pointsB) {
    if (pointsA == -1) pointsA = GetPoints(a);
    if (pointsB == -1) pointsB = GetPoints(b);
    if (pointsA != pointsB) return pointsA > pointsB ? 1 : 2;
    int da = GetGoalDifference(a), db = GetGoalDifference(b);
    if (da != db) return da > db ? 1 : 2;
    int ga = GetGoalsFor(a), gb = GetGoalsFor(b);
    if (ga != gb) return ga > gb ? 1 : 2;
    return 0;
}

int CLeagueTable::CompareHeadToHead(int a, int b) {
    int pa = GetPoints(a), pb = GetPoints(b);
    if (pa != pb) return pa > pb ? 1 : 2;
    // The goal balance of the meetings alone; hb is its negative, so they are equal only at 0.
    // After 3-1 and 0-1 for a, ha is 1 and hb is -1, and a is ahead. A level balance falls through
    // to the figures of the whole season.
    int ha = GetGoalsScoredAgainst(a, b) - GetGoalsConcededAgainst(a, b);
    int hb = GetGoalsScoredAgainst(b, a) - GetGoalsConcededAgainst(b, a);
    if (ha != hb) return ha > hb ? 1 : 2;
    return ComparePoints(a, b, -1, -1);
}
