#include "match/match_record.h"

#include <cstring>
#include <new>
#include <utility>

#include "core/bytes.h"
#include "core/exception.h"

namespace {

using Counters = int32_t CMatchPlayerStats::*;
constexpr Counters kCounterFields[CMatchPlayerStats::kCounterCount] = {
    &CMatchPlayerStats::appearances,   &CMatchPlayerStats::minutesPlayed,
    &CMatchPlayerStats::minutesOnBall, &CMatchPlayerStats::manOfTheMatch,
    &CMatchPlayerStats::goals,         &CMatchPlayerStats::shotsOnTarget,
    &CMatchPlayerStats::shotsOffTarget, &CMatchPlayerStats::passesCompleted,
    &CMatchPlayerStats::passesMissed,  &CMatchPlayerStats::tacklesWon,
    &CMatchPlayerStats::tacklesLost,   &CMatchPlayerStats::saves,
    &CMatchPlayerStats::bookings,      &CMatchPlayerStats::sentOffDirect,
    &CMatchPlayerStats::dismissals,    &CMatchPlayerStats::injured,
    &CMatchPlayerStats::reservedCounter,
};

[[noreturn]] void OutOfMemory() { throw CGFXException("", CGFXException::kOutOfMemory); }

CMatchGoal* NewGoalBlock(size_t n) {
    CMatchGoal* block = new (std::nothrow) CMatchGoal[n]();
    if (!block) OutOfMemory();
    return block;
}

using le::Put8;
using le::Put16;
using le::Put32;

// Reads little-endian values and throws the int -1 at the end of the bytes.
class CByteCursor {
public:
    CByteCursor(const uint8_t* data, size_t size) : p_(data), size_(size) {}
    size_t Left() const { return size_ - pos_; }
    size_t Pos() const { return pos_; }
    uint8_t U8() { Need(1); return p_[pos_++]; }
    uint16_t U16() {
        Need(2);
        const uint16_t v = le::Get16(p_ + pos_);
        pos_ += 2;
        return v;
    }
    uint32_t U32() {
        Need(4);
        const uint32_t v = le::Get32(p_ + pos_);
        pos_ += 4;
        return v;
    }
    int32_t I32() { return int32_t(U32()); }
    // A count of records of recordBytes each that must fit in what is left.
    int32_t Count32(size_t recordBytes) {
        const uint32_t n = U32();
        if (n > 0x7fffffffu || uint64_t(n) * recordBytes > Left()) throw -1;
        return int32_t(n);
    }

private:
    void Need(size_t n) {
        if (Left() < n) throw -1;
    }
    const uint8_t* p_;
    size_t size_;
    size_t pos_ = 0;
};

void SetRow(CDynArray<CMatchPlayerStats>& list, const int32_t counters[17], uint16_t playerId) {
    CMatchPlayerStats* row = nullptr;
    for (auto& r : list)
        if (r.playerId == playerId) { row = &r; break; }
    if (!row) row = list.AddSlot();
    for (int i = 0; i < CMatchPlayerStats::kCounterCount; ++i) row->Counter(i) = counters[i];
    row->playerId = playerId;
}

}  // namespace

int32_t& CMatchPlayerStats::Counter(int i) { return this->*kCounterFields[i]; }
int32_t CMatchPlayerStats::Counter(int i) const { return this->*kCounterFields[i]; }

void CMatchPlayerStats::Clear() {
    for (int i = 0; i < kCounterCount; ++i) Counter(i) = 0;
}

void CMatchPlayerStats::EncodeCounters(uint8_t out[kCounterBytes]) const {
    for (int i = 0; i < kCounterCount; ++i) le::Put32(out + 4 * i, uint32_t(Counter(i)));
}

void CMatchPlayerStats::DecodeCounters(const uint8_t in[kCounterBytes]) {
    for (int i = 0; i < kCounterCount; ++i) Counter(i) = int32_t(le::Get32(in + 4 * i));
}

void InitPlayerStats(CDynArray<CMatchPlayerStats>& list, int32_t n) { list.InitItems(n); }
void ResizeIncidents(CDynArray<CMatchIncident>& list, int32_t n) { list.SetSize(n); }
void ResizeGoals(CDynArray<CMatchGoal>& list, int32_t n) { list.SetSize(n); }

int DecideWinner(const CWinnerInput& in) {
    int a = in.otherLegHomeGoals, b = in.otherLegAwayGoals;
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
    if (!in.needsWinner) return h > w ? 1 : h < w ? 2 : 0;
    if (a == 255 && b == 255) {
        if (h != w) return h > w ? 1 : 2;
        return byShootout();
    }
    bool awayGoalsRule = !in.awayGoalsAfterExtraTimeOnly;
    if (!awayGoalsRule && in.extraTimeIfLevel && in.extraTimePlayed && in.otherLegHomeGoalsAet != 255)
        awayGoalsRule = true;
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

CMatch::CMatch(const CMatch& other) { *this = other; }

CMatch& CMatch::operator=(const CMatch& other) {
    if (this == &other) return *this;
    CopyFrom(other);
    CopyMatchDayFields(other);
    return *this;
}

CMatch::CMatch(CMatch&& other) noexcept { *this = std::move(other); }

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
    if (i < 0 || i >= goalCount || !goals) {
        *out = CMatchGoal{};
        return;
    }
    *out = goals[i];
}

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
    delete[] goals;
    goals = block;
    goalCount = uint16_t(goalCount + n);
    return 1;
}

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
    for (int k = i; k + 1 < incidents.count; ++k) incidents.data[k] = incidents.data[k + 1];
    ResizeIncidents(incidents, incidents.count - 1);
}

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
    goalCount = block ? other.goalCount : 0;

    ResizeIncidents(incidents, 0);
    ResizeIncidents(incidents, other.incidents.count);
    for (int i = 0; i < other.incidents.count; ++i) incidents.data[i] = other.incidents.data[i];
    homeStats.CopyFrom(other.homeStats);
    awayStats.CopyFrom(other.awayStats);
    return this;
}

int CMatch::GetWinner() const {
    CWinnerInput in;
    in.homeGoals = homeGoals;
    in.awayGoals = awayGoals;
    in.homeShootoutGoals = homeShootoutGoals;
    in.awayShootoutGoals = awayShootoutGoals;
    in.otherLegHomeGoals = otherLegHomeGoals;
    in.otherLegAwayGoals = otherLegAwayGoals;
    in.otherLegHomeGoalsAet = otherLegHomeGoalsAet;
    in.otherLegAwayGoalsAet = otherLegAwayGoalsAet;
    in.extraTimeIfLevel = extraTimeIfLevel != 0;
    in.extraTimePlayed = extraTimePlayed != 0;
    in.needsWinner = needsWinner != 0;
    in.shootoutHeld = shootoutHeld != 0;
    in.awayGoalsAfterExtraTimeOnly = awayGoalsAfterExtraTimeOnly != 0;
    return DecideWinner(in);
}

void CMatch::Encode(std::vector<uint8_t>& out) const {
    auto flag = [](int32_t v) { return v ? 1u : 0u; };
    Put8(out, flag(awayGoalsAfterExtraTimeOnly));
    Put32(out, flags);
    Put8(out, otherLegHomeGoals);
    Put8(out, otherLegAwayGoals);
    Put8(out, otherLegHomeGoalsAet);
    Put8(out, otherLegAwayGoalsAet);
    Put16(out, homeTeamId);
    Put16(out, awayTeamId);
    Put8(out, homeGoals);
    Put8(out, awayGoals);
    Put8(out, flag(played));
    Put16(out, venueTeamId);
    Put8(out, flag(extraTimeIfLevel));
    Put8(out, flag(extraTimePlayed));
    Put8(out, homeExtraTimeGoals);
    Put8(out, awayExtraTimeGoals);
    Put8(out, flag(needsWinner));
    Put8(out, flag(shootoutHeld));
    Put8(out, homeShootoutGoals);
    Put8(out, awayShootoutGoals);
    const uint16_t n = goals ? goalCount : 0;
    Put16(out, n);
    for (int i = 0; i < n; ++i) {
        const CMatchGoal& g = goals[i];
        Put16(out, g.playerId);
        Put16(out, g.teamId);
        Put8(out, (g.period & 0x0f) | (g.ownGoal ? 0x80u : 0u));
        Put8(out, g.minute);
    }
    for (int32_t v : {capacity, attendancePercent, ticketPrice, homeGateShare, awayGateShare,
                      gateReceipts, boardsSoldPercent, homeSponsorShare, awaySponsorShare,
                      sponsorshipMoney, boardPrice, winterCondition, venueCondition})
        Put32(out, uint32_t(v));
    Put16(out, homeFouls);
    Put16(out, awayFouls);
    for (int32_t v : setUpArgs) Put32(out, uint32_t(v));
    Put16(out, manOfTheMatchId);
    Put16(out, bestHomePlayerId);
    Put16(out, bestAwayPlayerId);
    for (int32_t v : {substitutesNamed, homeSubstitutionsLeft, homeReserved, awaySubstitutionsLeft,
                      awayReserved})
        Put32(out, uint32_t(v));
    Put32(out, uint32_t(incidents.count));
    for (const CMatchIncident& inc : incidents) {
        Put8(out, inc.kind <= 2 ? inc.kind : 3u);
        Put8(out, inc.minute);
        Put16(out, inc.teamId);
        Put16(out, inc.playerId);
    }
    for (const CDynArray<CMatchPlayerStats>* list : {&homeStats, &awayStats}) {
        Put32(out, uint32_t(list->count));
        for (const CMatchPlayerStats& row : *list) {
            uint8_t counters[CMatchPlayerStats::kCounterBytes];
            row.EncodeCounters(counters);
            out.insert(out.end(), counters, counters + sizeof counters);
            Put16(out, row.playerId);
        }
    }
}

size_t CMatch::Decode(const uint8_t* data, size_t size) {
    CByteCursor in(data, data ? size : 0);
    auto flag = [&]() { return in.U8() == 1 ? 1 : 0; };
    // Everything goes to a scratch record first, so a bad form changes nothing.
    CMatch m;
    m.awayGoalsAfterExtraTimeOnly = flag();
    m.flags = in.U32();
    m.otherLegHomeGoals = in.U8();
    m.otherLegAwayGoals = in.U8();
    m.otherLegHomeGoalsAet = in.U8();
    m.otherLegAwayGoalsAet = in.U8();
    m.homeTeamId = in.U16();
    m.awayTeamId = in.U16();
    m.homeGoals = in.U8();
    m.awayGoals = in.U8();
    m.played = flag();
    m.venueTeamId = in.U16();
    m.extraTimeIfLevel = flag();
    m.extraTimePlayed = flag();
    m.homeExtraTimeGoals = in.U8();
    m.awayExtraTimeGoals = in.U8();
    m.needsWinner = flag();
    m.shootoutHeld = flag();
    m.homeShootoutGoals = in.U8();
    m.awayShootoutGoals = in.U8();
    const uint16_t n = in.U16();
    if (size_t(n) * 6 > in.Left()) throw -1;
    if (n) {
        m.goals = NewGoalBlock(n);
        m.goalCount = n;
        for (int i = 0; i < n; ++i) {
            CMatchGoal& g = m.goals[i];
            g.playerId = in.U16();
            g.teamId = in.U16();
            const uint8_t bits = in.U8();
            g.period = (bits & 0x0f) <= 5 ? (bits & 0x0f) : 0;
            g.ownGoal = (bits & 0x80) ? 1 : 0;
            g.minute = in.U8();
        }
    }
    for (int32_t* v : {&m.capacity, &m.attendancePercent, &m.ticketPrice, &m.homeGateShare,
                       &m.awayGateShare, &m.gateReceipts, &m.boardsSoldPercent, &m.homeSponsorShare,
                       &m.awaySponsorShare, &m.sponsorshipMoney, &m.boardPrice, &m.winterCondition,
                       &m.venueCondition})
        *v = in.I32();
    m.homeFouls = in.U16();
    m.awayFouls = in.U16();
    for (int32_t& v : m.setUpArgs) v = in.I32();
    m.manOfTheMatchId = in.U16();
    m.bestHomePlayerId = in.U16();
    m.bestAwayPlayerId = in.U16();
    for (int32_t* v : {&m.substitutesNamed, &m.homeSubstitutionsLeft, &m.homeReserved,
                       &m.awaySubstitutionsLeft, &m.awayReserved})
        *v = in.I32();
    const int32_t incidentCount = in.Count32(6);
    ResizeIncidents(m.incidents, incidentCount);
    for (CMatchIncident& inc : m.incidents) {
        const uint8_t kind = in.U8();
        inc.kind = kind <= 2 ? kind : 0;  // 3 (and any foreign kind) is a sending-off
        inc.minute = in.U8();
        inc.teamId = in.U16();
        inc.playerId = in.U16();
    }
    for (CDynArray<CMatchPlayerStats>* list : {&m.homeStats, &m.awayStats}) {
        const int32_t rows = in.Count32(CMatchPlayerStats::kRowBytes);
        list->SetSize(rows);
        for (CMatchPlayerStats& row : *list) {
            uint8_t counters[CMatchPlayerStats::kCounterBytes];
            for (uint8_t& b : counters) b = in.U8();
            row.DecodeCounters(counters);
            row.playerId = in.U16();
        }
    }

    // The form is good: take it over. Lists are appended to what we hold.
    const size_t used = in.Pos();
    CDynArray<CMatchIncident> incidentsKept = std::move(incidents);
    CDynArray<CMatchPlayerStats> homeKept = std::move(homeStats), awayKept = std::move(awayStats);
    incidentsKept.Append(m.incidents.data, m.incidents.count);
    homeKept.Append(m.homeStats.data, m.homeStats.count);
    awayKept.Append(m.awayStats.data, m.awayStats.count);
    m.incidents = std::move(incidentsKept);
    m.homeStats = std::move(homeKept);
    m.awayStats = std::move(awayKept);
    *this = std::move(m);
    return used;
}
