/*
 * Owns the data of one fixture: it copies, moves, edits, stores and reloads a match record and
 * works out its winner. Goals sit in a raw block the record frees itself, while cards and player
 * rows sit in dynamic arrays. Copying and moving both go through two field-copy helpers, with the
 * owned blocks handled apart from them. Loading decodes into a scratch record and then moves it
 * in, so it relies on the same move assignment. The record also clears the global current-match
 * pointer when it is the one being destroyed.
 */
#include "match/match_record.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "core/exception.h"

namespace {

CMatchGoal* NewGoalBlock(size_t n) { return new CMatchGoal[n](); }

// Overwrites the first row with this id, or adds one at the end. The counters replace the old
// values and are not added to them.
void SetRow(CDynArray<CMatchPlayerStats>& list, const int32_t counters[17], uint16_t playerId) {
    CMatchPlayerStats* row = nullptr;
    for (auto& r : list)
        if (r.playerId == playerId) { row = &r; break; }
    if (!row) row = list.AddSlot();
    for (int i = 0; i < CMatchPlayerStats::kCounterCount; ++i) row->Counter(i) = counters[i];
    // Needed for an added row, which does not carry the id yet; for a found row it changes
    // nothing.
    row->playerId = playerId;
}

}  // namespace

// Runs the shared counter field list over a memory writer: 17 counters of 4 bytes fill the 68
// bytes copied out. The player's id is not part of this form.
void CMatchPlayerStats::EncodeCounters(uint8_t out[kCounterBytes]) const {
    CDataWriter w;
    w.OpenMemory();
    WriteWith(w, [this](CFieldWriter& v) { CounterFields(v, *this); });
    std::memcpy(out, w.Buffer().data(), kCounterBytes);
}

void CMatchPlayerStats::DecodeCounters(const uint8_t in[kCounterBytes]) {
    CDataReader r;
    r.OpenView(in, kCounterBytes);
    ReadWith(r, [this](CFieldReader& v) { CounterFields(v, *this); });
}

void InitPlayerStats(CDynArray<CMatchPlayerStats>& list, int32_t n) { list.InitItems(n); }
void ResizeIncidents(CDynArray<CMatchIncident>& list, int32_t n) { list.SetSize(n); }
void ResizeGoals(CDynArray<CMatchGoal>& list, int32_t n) { list.SetSize(n); }

int DecideWinner(const CWinnerInput& in) {
    int a = in.otherLegHomeGoals, b = in.otherLegAwayGoals;
    // The other leg's after-extra-time score replaces its normal one only when both halves of it
    // are known (255 means unknown) and this match had extra time.
    if (in.otherLegHomeGoalsAet != 255 && in.otherLegAwayGoalsAet != 255 && in.extraTimeIfLevel &&
        in.extraTimePlayed) {
        a = in.otherLegHomeGoalsAet;
        b = in.otherLegAwayGoalsAet;
    }
    const int h = in.homeGoals & 0xff, w = in.awayGoals & 0xff;
    auto byShootout = [&]() {
        if (!in.shootoutHeld) return 0;
        const int hs = in.homeShootoutGoals & 0xff, as = in.awayShootoutGoals & 0xff;
        return hs > as ? 1 : hs < as ? 2 : 0;
    };
    // Without a need for a winner the other leg and the shoot-out are ignored, so a level score
    // gives 0.
    if (!in.needsWinner) return h > w ? 1 : h < w ? 2 : 0;
    // No other leg: this score decides alone, and the shoot-out only when it is level.
    if (a == 255 && b == 255) {
        if (h != w) return h > w ? 1 : 2;
        return byShootout();
    }
    bool awayGoalsRule = !in.awayGoalsAfterExtraTimeOnly;
    // When away goals count only after extra time, the rule comes back on once extra time was
    // played here and the other leg has an after-extra-time score.
    if (!awayGoalsRule && in.extraTimeIfLevel && in.extraTimePlayed && in.otherLegHomeGoalsAet != 255)
        awayGoalsRule = true;
    // a belongs to this match's home club, which makes a its away goals and w the visitors' away
    // goals. With a=1, b=0, h=1, w=2 the aggregate is 2-2, and 1 against 2 away goals gives the
    // away club, 2.
    const int homeAggregate = a + h, awayAggregate = b + w;
    if (homeAggregate != awayAggregate) return homeAggregate > awayAggregate ? 1 : 2;
    if (awayGoalsRule && a != w) return a > w ? 1 : 2;
    return byShootout();
}

extern CMatch* g_currentMatch;

CMatch::~CMatch() {
    ReleaseAll();
    // The last match played is remembered; never past its life.
    if (g_currentMatch == this) g_currentMatch = nullptr;
}

// Leaves the record empty with a null block, so running it again, as the destructor does after
// DestroyElement, deletes nothing twice.
void CMatch::ReleaseAll() {
    delete[] goals;
    goals = nullptr;
    goalCount = 0;
    incidents.Free();
    homeStats.Free();
    awayStats.Free();
}

CMatch* CMatch::DestroyElement() {
    ReleaseAll();
    if (g_currentMatch == this) g_currentMatch = nullptr;
    return this;
}

// The member defaults are set before the assignment runs, so it finds a null goal block to delete
// and not a stray pointer.
CMatch::CMatch(const CMatch& other) { *this = other; }

CMatch& CMatch::operator=(const CMatch& other) {
    if (this == &other) return *this;
    CopyFrom(other);
    CopyMatchDayFields(other);
    return *this;
}

CMatch::CMatch(CMatch&& other) noexcept { *this = std::move(other); }

// The source keeps its plain fields but loses its goals. The current-match pointer is not
// redirected, so it still names the source if it did before.
CMatch& CMatch::operator=(CMatch&& other) noexcept {
    if (this == &other) return *this;
    ReleaseAll();
    // Plain fields first, then hand over the owned blocks.
    CMatchGoal* g = std::exchange(other.goals, nullptr);
    const uint16_t n = std::exchange(other.goalCount, 0);
    CDynArray<CMatchIncident> inc = std::move(other.incidents);
    CDynArray<CMatchPlayerStats> hs = std::move(other.homeStats), as = std::move(other.awayStats);
    CopyPlainFields(other);
    CopyMatchDayFields(other);
    goals = g;
    goalCount = n;
    incidents = std::move(inc);
    homeStats = std::move(hs);
    awayStats = std::move(as);
    return *this;
}

void CMatch::GetGoal(CMatchGoal* out, int i) const {
    if (!out) return;
    // A bad index gives the caller a zeroed goal, so out is written whenever it is not null.
    if (i < 0 || i >= goalCount || !goals) {
        *out = CMatchGoal{};
        return;
    }
    *out = goals[i];
}

// Replaces all goals. An empty or null list returns 0 and leaves the old goals in place; emptying
// them is the work of ClearGoals.
int CMatch::SetGoals(const CMatchGoal* list, int n) {
    if (n <= 0 || !list) return 0;
    if (n > 0xffff) n = 0xffff;  // goalCount is a u16
    if (n != goalCount || !goals) {
        // Copy first: the source may be our own block.
        CMatchGoal* block = NewGoalBlock(size_t(n));
        std::memcpy(block, list, sizeof(CMatchGoal) * size_t(n));
        delete[] goals;
        goals = block;
    } else if (list != goals) {
        std::memmove(goals, list, sizeof(CMatchGoal) * size_t(n));
    }
    goalCount = uint16_t(n);
    return 1;
}

int CMatch::AppendGoals(const CMatchGoal* list, int n) {
    if (n <= 0 || !list) return 0;
    if (goalCount == 0 || !goals) return SetGoals(list, n);
    // A u16 count: what does not fit is dropped rather than wrapping.
    if (goalCount + n > 0xffff) n = 0xffff - goalCount;
    if (n <= 0) return 0;
    CMatchGoal* block = NewGoalBlock(size_t(goalCount) + size_t(n));
    std::memcpy(block, goals, sizeof(CMatchGoal) * goalCount);
    std::memcpy(block + goalCount, list, sizeof(CMatchGoal) * size_t(n));
    // Freed only after both copies, because list may point into this block.
    delete[] goals;
    goals = block;
    goalCount = uint16_t(goalCount + n);
    return 1;
}

// Returns 1 only when there was a block to free.
int CMatch::ClearGoals() {
    goalCount = 0;
    if (!goals) return 0;
    delete[] goals;
    goals = nullptr;
    return 1;
}

void CMatch::SetHomePlayerStats(const int32_t counters[17], uint16_t playerId) {
    SetRow(homeStats, counters, playerId);
}
void CMatch::SetAwayPlayerStats(const int32_t counters[17], uint16_t playerId) {
    SetRow(awayStats, counters, playerId);
}

// Works in two passes: first a row index is chosen for each player, then the list grows once and
// the rows are filled. With ids 7 and 9 held and 9, 4, 4 coming in, the indices are 1, 2, 2 and
// one row is added; the later figures for 4 win.
void CMatch::SetPlayerStatsRows(bool home, const int32_t (*counters)[17], const uint16_t* playerIds, int n) {
    CDynArray<CMatchPlayerStats>& list = home ? homeStats : awayStats;
    // Each player's row as SetRow finds it: his own, else the one added for
    // him earlier in the turn, else a new one at the end.
    const int32_t before = list.count;
    int32_t added = 0;
    int32_t few[16];
    std::vector<int32_t> many;
    if (n > 16) many.resize(size_t(n));
    int32_t* at = n > 16 ? many.data() : few;
    for (int k = 0; k < n; ++k) {
        int32_t row = -1;
        for (int32_t i = 0; i < before && row < 0; ++i)
            if (list.data[i].playerId == playerIds[k]) row = i;
        // Only rows added in this call need checking here, since the loop above has already
        // searched the old ones.
        for (int j = 0; j < k && row < 0; ++j)
            if (at[j] >= before && playerIds[j] == playerIds[k]) row = at[j];
        at[k] = row >= 0 ? row : before + added++;
    }
    // Indices were kept and not pointers, so they stay right even if growing moves the rows.
    if (added) list.SetSize(before + added);
    for (int k = 0; k < n; ++k) {
        CMatchPlayerStats& row = list.data[at[k]];
        row.SetCounters(counters[k]);
        row.playerId = playerIds[k];
    }
}

// The home side is searched first, so an id in both lists gives the home row. Null means neither
// side has him.
CMatchPlayerStats* CMatch::FindPlayerStats(uint16_t playerId) {
    for (auto& r : homeStats)
        if (r.playerId == playerId) return &r;
    for (auto& r : awayStats)
        if (r.playerId == playerId) return &r;
    return nullptr;
}
const CMatchPlayerStats* CMatch::FindPlayerStats(uint16_t playerId) const {
    return const_cast<CMatch*>(this)->FindPlayerStats(playerId);
}

void CMatch::RemoveIncident(int i) {
    if (i < 0 || i >= incidents.count) return;
    // Shifts the later cards down one place to keep their order; the last slot, now a duplicate,
    // is then dropped.
    for (int k = i; k + 1 < incidents.count; ++k) incidents.data[k] = incidents.data[k + 1];
    ResizeIncidents(incidents, incidents.count - 1);
}

// Both copying and moving depend on this hand-written list: a new plain field left out here keeps
// its old value in the target. Goals, goalCount and the three lists are left out because their
// ownership is handled by the callers.
void CMatch::CopyPlainFields(const CMatch& other) {
    flags = other.flags;
    homeSubstitutionsLeft = other.homeSubstitutionsLeft;
    homeReserved = other.homeReserved;
    awaySubstitutionsLeft = other.awaySubstitutionsLeft;
    awayReserved = other.awayReserved;
    otherLegHomeGoals = other.otherLegHomeGoals;
    otherLegAwayGoals = other.otherLegAwayGoals;
    otherLegHomeGoalsAet = other.otherLegHomeGoalsAet;
    otherLegAwayGoalsAet = other.otherLegAwayGoalsAet;
    awayGoalsAfterExtraTimeOnly = other.awayGoalsAfterExtraTimeOnly;
    homeTeamId = other.homeTeamId;
    awayTeamId = other.awayTeamId;
    homeGoals = other.homeGoals;
    awayGoals = other.awayGoals;
    played = other.played;
    venueTeamId = other.venueTeamId;
    extraTimePlayed = other.extraTimePlayed;
    homeExtraTimeGoals = other.homeExtraTimeGoals;
    awayExtraTimeGoals = other.awayExtraTimeGoals;
    shootoutHeld = other.shootoutHeld;
    homeShootoutGoals = other.homeShootoutGoals;
    awayShootoutGoals = other.awayShootoutGoals;
    extraTimeIfLevel = other.extraTimeIfLevel;
    needsWinner = other.needsWinner;
    capacity = other.capacity;
    attendancePercent = other.attendancePercent;
    ticketPrice = other.ticketPrice;
    homeGateShare = other.homeGateShare;
    awayGateShare = other.awayGateShare;
    gateReceipts = other.gateReceipts;
    boardsSoldPercent = other.boardsSoldPercent;
    homeSponsorShare = other.homeSponsorShare;
    awaySponsorShare = other.awaySponsorShare;
    sponsorshipMoney = other.sponsorshipMoney;
    boardPrice = other.boardPrice;
    manOfTheMatchId = other.manOfTheMatchId;
    bestHomePlayerId = other.bestHomePlayerId;
    bestAwayPlayerId = other.bestAwayPlayerId;
    winterCondition = other.winterCondition;
    venueCondition = other.venueCondition;
}

void CMatch::CopyMatchDayFields(const CMatch& other) {
    std::memcpy(setUpArgs, other.setUpArgs, sizeof setUpArgs);
    homeFouls = other.homeFouls;
    awayFouls = other.awayFouls;
    substitutesNamed = other.substitutesNamed;
}

CMatch* CMatch::CopyFrom(const CMatch& other) {
    if (this == &other) return this;
    // The new goal block first: if it cannot be had, nothing has changed.
    CMatchGoal* block = nullptr;
    if (other.goalCount && other.goals) {
        block = NewGoalBlock(other.goalCount);
        std::memcpy(block, other.goals, sizeof(CMatchGoal) * other.goalCount);
    }
    CopyPlainFields(other);
    delete[] goals;
    goals = block;
    // Count and block are kept in step: a source with a count but no block gives 0 goals.
    goalCount = block ? other.goalCount : 0;

    ResizeIncidents(incidents, 0);
    ResizeIncidents(incidents, other.incidents.count);
    for (int i = 0; i < other.incidents.count; ++i) incidents.data[i] = other.incidents.data[i];
    homeStats.CopyFrom(other.homeStats);
    awayStats.CopyFrom(other.awayStats);
    return this;
}

int CMatch::GetWinner() const {
    return DecideWinner(
        WinnerInputOf(*this, homeGoals, awayGoals, homeShootoutGoals, awayShootoutGoals, needsWinner != 0));
}

void CMatch::Encode(std::vector<uint8_t>& out) const {
    const std::vector<uint8_t> bytes = FieldBytes(*this);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

size_t CMatch::Decode(const uint8_t* data, size_t size) {
    CDataReader r;
    // Null data is read as an empty form, whatever size says.
    r.OpenView(data, data ? size : 0);
    // Everything goes to a scratch record first, so a bad form changes nothing.
    CMatch m;
    if (!ReadFields(r, m)) throw CGFXException("A match record is damaged.", CGFXException::kStreamFailed);
    // Bytes after the record are allowed; the count returned tells the caller where they start.
    const size_t used = r.Position();
    TakeLoaded(std::move(m));
    return used;
}

void CMatch::TakeLoaded(CMatch&& m) {
    // Lists are appended to what we hold.
    CDynArray<CMatchIncident> incidentsKept = std::move(incidents);
    // The held lists must be moved out first, because the final move assignment releases
    // everything this record owns.
    CDynArray<CMatchPlayerStats> homeKept = std::move(homeStats), awayKept = std::move(awayStats);
    incidentsKept.Append(m.incidents.data, m.incidents.count);
    homeKept.Append(m.homeStats.data, m.homeStats.count);
    awayKept.Append(m.awayStats.data, m.awayStats.count);
    // The joined lists go back into m, so that one move brings over everything. Held entries come
    // first: 2 cards held and 3 read give 5. Goals and plain fields are replaced, not joined.
    m.incidents = std::move(incidentsKept);
    m.homeStats = std::move(homeKept);
    m.awayStats = std::move(awayKept);
    *this = std::move(m);
}
