// The match record, its statistics rows and the match options on data files.
#include <vector>

#include "core/exception.h"
#include "frame/fields.h"
#include "match/match_options.h"
#include "match/match_record.h"

namespace {

[[noreturn]] void StreamFailed(const char* what) { throw CGFXException(what, CGFXException::kStreamFailed); }

// One field list serves both directions: V is the reader or the writer, and Self is const when
// writing. The order and width of these calls are the file layout, so a field moved, added or
// resized here changes reading and writing together and makes existing data unreadable.
template <class V, class Self>
void MatchFields(V& v, Self& m) {
    v.StrictFlag(m.awayGoalsAfterExtraTimeOnly);
    v.U32(m.flags);
    v.U8(m.otherLegHomeGoals);
    v.U8(m.otherLegAwayGoals);
    v.U8(m.otherLegHomeGoalsAet);
    v.U8(m.otherLegAwayGoalsAet);
    v.U16(m.homeTeamId);
    v.U16(m.awayTeamId);
    v.U8(m.homeGoals);
    v.U8(m.awayGoals);
    v.StrictFlag(m.played);
    v.U16(m.venueTeamId);
    v.StrictFlag(m.extraTimeIfLevel);
    v.StrictFlag(m.extraTimePlayed);
    v.U8(m.homeExtraTimeGoals);
    v.U8(m.awayExtraTimeGoals);
    v.StrictFlag(m.needsWinner);
    v.StrictFlag(m.shootoutHeld);
    v.U8(m.homeShootoutGoals);
    v.U8(m.awayShootoutGoals);
    // Written as 0 when there is no goal array, whatever goalCount says. When reading, the next
    // call replaces n with the stored count.
    uint16_t n = m.goals ? m.goalCount : 0;
    v.U16(n);
    if constexpr (V::kReading) {
        // Six bytes a goal: two ids of two bytes, the packed byte and the minute. The check comes
        // before the allocation, so a count the data cannot back allocates nothing.
        if (v.Need(uint64_t(n) * 6) && n) {
            m.goals = new CMatchGoal[n]();
            m.goalCount = n;
        }
    }
    for (int i = 0; i < n && m.goals; ++i) {
        auto& g = m.goals[i];
        v.U16(g.playerId);
        v.U16(g.teamId);
        // Period in the low bits (a period above 5 reads as 0), own goal in the top bit.
        uint8_t bits = uint8_t((g.period & 0x0f) | (g.ownGoal ? 0x80u : 0u));
        // An own goal in period 2 is stored as 0x82 and splits back into 2 and 1 below.
        v.U8(bits);
        if constexpr (V::kReading) {
            g.period = (bits & 0x0f) <= 5 ? (bits & 0x0f) : 0;
            g.ownGoal = (bits & 0x80) ? 1 : 0;
        }
        v.U8(g.minute);
    }
    for (auto* x : {&m.capacity, &m.attendancePercent, &m.ticketPrice, &m.homeGateShare, &m.awayGateShare,
                    &m.gateReceipts, &m.boardsSoldPercent, &m.homeSponsorShare, &m.awaySponsorShare,
                    &m.sponsorshipMoney, &m.boardPrice, &m.winterCondition, &m.venueCondition})
        v.I32(*x);
    v.U16(m.homeFouls);
    v.U16(m.awayFouls);
    for (auto& x : m.setUpArgs) v.I32(x);
    v.U16(m.manOfTheMatchId);
    v.U16(m.bestHomePlayerId);
    v.U16(m.bestAwayPlayerId);
    for (auto* x : {&m.substitutesNamed, &m.homeSubstitutionsLeft, &m.homeReserved, &m.awaySubstitutionsLeft,
                    &m.awayReserved})
        v.I32(*x);
    // Counts of 32 bits; one that the bytes left cannot hold is refused.
    auto list = [&v](auto& items, size_t itemBytes, auto item) {
        uint32_t count = uint32_t(items.count);
        v.U32(count);
        if constexpr (V::kReading) {
            // SetSize takes a signed 32-bit size, hence the upper limit; the product is taken in
            // 64 bits so that a huge count cannot wrap and pass. A refused count leaves the list
            // at its old size.
            if (count > 0x7fffffffu || !v.Need(uint64_t(count) * itemBytes)) return v.Fail();
            items.SetSize(int32_t(count));
        }
        for (auto& x : items) item(x);
    };
    list(m.incidents, 6, [&v](auto& inc) {
        // Kind 3 (and any foreign kind) is a sending-off.
        uint8_t kind = uint8_t(inc.kind <= 2 ? inc.kind : 3u);
        v.U8(kind);
        if constexpr (V::kReading) inc.kind = kind <= 2 ? kind : 0;
        v.U8(inc.minute);
        v.U16(inc.teamId);
        v.U16(inc.playerId);
    });
    for (auto* stats : {&m.homeStats, &m.awayStats})
        list(*stats, CMatchPlayerStats::kRowBytes, [&v](auto& row) { v.Record(row); });
}

// A block of fixed size: 0, and nothing taken, unless all of it is there.
template <size_t N, class Decode>
int ReadBlock(CDataReader& reader, Decode decode) {
    // The length is tested before decode runs and its outcome is not looked at afterwards, so N
    // has to equal the bytes decode takes.
    if (!reader.IsOpen() || reader.Remaining() < N) return 0;
    decode();
    return 1;
}

}  // namespace

void CMatch::Fields(CFieldReader& v, CMatch& m) { MatchFields(v, m); }
void CMatch::Fields(CFieldWriter& v, const CMatch& m) { MatchFields(v, m); }

void CMatch::Save(CDataWriter& writer) const {
    if (!writer.IsOpen()) StreamFailed("The match record's file is not open.");
    if (!WriteFields(writer, *this)) StreamFailed("The match record could not be written.");
}

void CMatch::Load(CDataReader& reader) {
    if (!reader.IsOpen() || !reader.cursor) StreamFailed("The match record's file is not open.");
    // Decode works on the raw bytes and returns how many it used; the reader is then moved past
    // them, ready for whatever follows the record.
    const size_t used = Decode(reader.cursor, reader.Remaining());
    reader.Skip(uint32_t(used));
}

int CMatchPlayerStats::WriteCounters(CDataWriter& writer) const {
    // Unlike CMatch::Save, this reports through its return value and throws nothing itself.
    return WriteWith(writer, [this](CFieldWriter& v) { CounterFields(v, *this); });
}

int CMatchPlayerStats::ReadCounters(CDataReader& reader) {
    return ReadBlock<kCounterBytes>(reader, [&] { ReadWith(reader, [this](CFieldReader& v) { CounterFields(v, *this); }); });
}
