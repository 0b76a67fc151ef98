#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/dynarray.h"
#include "frame/fields.h"

class CMatchCompetitionLink;

// One goal of a match record. period: 1, 2 the halves, 3, 4 extra time,
// 5 the shoot-out. teamId is the scorer's club; an own goal counts for the other.
struct CMatchGoal {
    uint16_t playerId = 0;
    uint16_t teamId = 0;
    uint32_t period = 0;
    uint8_t minute = 0;
    uint32_t ownGoal = 0;
};

// A card of the match: kind 1 booking, 2 sending-off (0 is read as a sending-off).
struct CMatchIncident {
    uint32_t kind = 0;
    uint8_t minute = 0;
    uint16_t teamId = 0;
    uint16_t playerId = 0;

    void Clear() { *this = CMatchIncident{}; }
};

// One player's figures of one match. The 17 counters, in this order, are also
// the season block of every player record.
struct CMatchPlayerStats {
    enum { kCounterCount = 17, kCounterBytes = 68, kRowBytes = 70 };

    int32_t appearances = 0;
    int32_t minutesPlayed = 0;
    int32_t minutesOnBall = 0;
    int32_t manOfTheMatch = 0;
    int32_t goals = 0;
    int32_t shotsOnTarget = 0;
    int32_t shotsOffTarget = 0;
    int32_t passesCompleted = 0;
    int32_t passesMissed = 0;
    int32_t tacklesWon = 0;
    int32_t tacklesLost = 0;
    int32_t saves = 0;
    int32_t bookings = 0;
    int32_t sentOffDirect = 0;
    int32_t dismissals = 0;
    int32_t injured = 0;
    int32_t reservedCounter = 0;
    uint16_t playerId = 0;

    // Counter i (0..16) in the order above (inline: a match stores and adds
    // them for every player at every break).
    int32_t& Counter(int i) { return this->*kCounters[i]; }
    int32_t Counter(int i) const { return this->*kCounters[i]; }

    void Clear() { std::memset(&appearances, 0, kCounterBytes); }  // zeroes the counters, keeps the id

    // All 17 counters at once, in the order above (they lie side by side).
    void SetCounters(const int32_t in[kCounterCount]) { std::memcpy(&appearances, in, kCounterBytes); }
    void GetCounters(int32_t out[kCounterCount]) const { std::memcpy(out, &appearances, kCounterBytes); }

    // The 17 counters alone, 68 little-endian bytes (the player record's
    // season block uses the same form).
    void EncodeCounters(uint8_t out[kCounterBytes]) const;
    void DecodeCounters(const uint8_t in[kCounterBytes]);

    // The same 68 bytes on a data file. WriteCounters: 1 when every byte was
    // written, 0 when the writer is not open or a write fell short.
    // ReadCounters: 0 when the reader is not open or the bytes ran out (the
    // counters are then left as they were), else 1.
    int WriteCounters(CDataWriter& writer) const;
    int ReadCounters(CDataReader& reader);
    int Write(CDataWriter& writer) const { return WriteCounters(writer); }
    int Read(CDataReader& reader) { return ReadCounters(reader); }

    template <class V, class Self> static void CounterFields(V& v, Self& s) {
        for (int i = 0; i < kCounterCount; ++i) v.I32(s.*kCounters[i]);
    }
    // A match record's row: the counters and the player's id.
    template <class V, class Self> static void Fields(V& v, Self& s) {
        CounterFields(v, s);
        v.U16(s.playerId);
    }
    static constexpr int32_t CMatchPlayerStats::*kCounters[kCounterCount] = {
        &CMatchPlayerStats::appearances,    &CMatchPlayerStats::minutesPlayed,  &CMatchPlayerStats::minutesOnBall,
        &CMatchPlayerStats::manOfTheMatch,  &CMatchPlayerStats::goals,          &CMatchPlayerStats::shotsOnTarget,
        &CMatchPlayerStats::shotsOffTarget, &CMatchPlayerStats::passesCompleted, &CMatchPlayerStats::passesMissed,
        &CMatchPlayerStats::tacklesWon,     &CMatchPlayerStats::tacklesLost,    &CMatchPlayerStats::saves,
        &CMatchPlayerStats::bookings,       &CMatchPlayerStats::sentOffDirect,  &CMatchPlayerStats::dismissals,
        &CMatchPlayerStats::injured,        &CMatchPlayerStats::reservedCounter,
    };
};

static_assert(offsetof(CMatchPlayerStats, reservedCounter) - offsetof(CMatchPlayerStats, appearances) ==
                  (CMatchPlayerStats::kCounterCount - 1) * sizeof(int32_t),
              "the counters lie side by side, in their order");

// Frees nothing of the items; sets the list to n zero rows.
void InitPlayerStats(CDynArray<CMatchPlayerStats>& list, int32_t n);
// Sets the number of records, dropping from the end or adding zeroed ones.
void ResizeIncidents(CDynArray<CMatchIncident>& list, int32_t n);
void ResizeGoals(CDynArray<CMatchGoal>& list, int32_t n);

// The parameters of the winner rule, shared by the record and the match day.
struct CWinnerInput {
    int homeGoals = 0, awayGoals = 0;                // outside the shoot-out
    int homeShootoutGoals = 0, awayShootoutGoals = 0;
    int otherLegHomeGoals = 255, otherLegAwayGoals = 255;
    int otherLegHomeGoalsAet = 255, otherLegAwayGoalsAet = 255;
    bool extraTimeIfLevel = false, extraTimePlayed = false;
    bool needsWinner = false, shootoutHeld = false;
    bool awayGoalsAfterExtraTimeOnly = false;
};
// 0 no winner, 1 home club, 2 away club.
int DecideWinner(const CWinnerInput& in);
// The rule's input from a match record or a match day, which name the other
// leg's goals and the flags alike; the goals and whether a winner is needed
// come apart.
template <class M>
CWinnerInput WinnerInputOf(const M& m, int homeGoals, int awayGoals, int homeShootoutGoals, int awayShootoutGoals,
                           bool needsWinner) {
    CWinnerInput in;
    in.homeGoals = homeGoals;
    in.awayGoals = awayGoals;
    in.homeShootoutGoals = homeShootoutGoals;
    in.awayShootoutGoals = awayShootoutGoals;
    in.otherLegHomeGoals = m.otherLegHomeGoals;
    in.otherLegAwayGoals = m.otherLegAwayGoals;
    in.otherLegHomeGoalsAet = m.otherLegHomeGoalsAet;
    in.otherLegAwayGoalsAet = m.otherLegAwayGoalsAet;
    in.extraTimeIfLevel = m.extraTimeIfLevel != 0;
    in.extraTimePlayed = m.extraTimePlayed != 0;
    in.needsWinner = needsWinner;
    in.shootoutHeld = m.shootoutHeld != 0;
    in.awayGoalsAfterExtraTimeOnly = m.awayGoalsAfterExtraTimeOnly != 0;
    return in;
}

class CMatch;
// A match record inside another record, read as CMatch::Load reads it.
template <class V, class M> void MatchField(V& v, M& m);

// The record of one fixture of any competition.
class CMatch {
public:
    uint32_t flags = 0;
    int32_t setUpArgs[4] = {0, 0, 0, 0};
    uint16_t homeFouls = 0, awayFouls = 0;
    int32_t substitutesNamed = 5;
    int32_t homeSubstitutionsLeft = 3;
    int32_t homeReserved = 1;
    int32_t awaySubstitutionsLeft = 3;
    int32_t awayReserved = 1;
    int32_t awayGoalsAfterExtraTimeOnly = 0;
    uint8_t otherLegHomeGoals = 255, otherLegAwayGoals = 255;
    uint8_t otherLegHomeGoalsAet = 255, otherLegAwayGoalsAet = 255;
    uint16_t homeTeamId = 0, awayTeamId = 0;
    uint8_t homeGoals = 0, awayGoals = 0;
    int32_t played = 0;
    uint16_t venueTeamId = 0;
    int32_t extraTimePlayed = 0;
    uint8_t homeExtraTimeGoals = 0, awayExtraTimeGoals = 0;
    int32_t shootoutHeld = 0;
    uint8_t homeShootoutGoals = 0, awayShootoutGoals = 0;
    int32_t extraTimeIfLevel = 0;
    int32_t needsWinner = 0;
    CMatchGoal* goals = nullptr;  // owned, goalCount entries
    uint16_t goalCount = 0;
    int32_t capacity = 0;
    int32_t attendancePercent = 0;
    int32_t ticketPrice = 0;
    int32_t homeGateShare = 0, awayGateShare = 0;
    int32_t gateReceipts = 0;
    int32_t boardsSoldPercent = 0;
    int32_t homeSponsorShare = 0, awaySponsorShare = 0;
    int32_t sponsorshipMoney = 0;
    int32_t boardPrice = 0;
    CDynArray<CMatchIncident> incidents;
    CDynArray<CMatchPlayerStats> homeStats, awayStats;
    uint16_t manOfTheMatchId = 0;
    uint16_t bestHomePlayerId = 0, bestAwayPlayerId = 0;
    int32_t winterCondition = -1;
    int32_t venueCondition = -1;

    CMatch() = default;
    ~CMatch();
    // Full copies (CopyFrom plus the fields it leaves alone).
    CMatch(const CMatch& other);
    CMatch& operator=(const CMatch& other);
    CMatch(CMatch&& other) noexcept;
    CMatch& operator=(CMatch&& other) noexcept;

    // Runs the destructor's work in place and returns the record.
    CMatch* DestroyElement();

    // Goals.
    void GetGoal(CMatchGoal* out, int i) const;
    int SetGoals(const CMatchGoal* list, int n);
    int AppendGoals(const CMatchGoal* list, int n);
    int ClearGoals();

    // Statistics rows.
    void SetHomePlayerStats(const int32_t counters[17], uint16_t playerId);
    void SetAwayPlayerStats(const int32_t counters[17], uint16_t playerId);
    // The same for n players of one side in turn, the rows added growing the
    // list once.
    void SetPlayerStatsRows(bool home, const int32_t (*counters)[17], const uint16_t* playerIds, int n);
    CMatchPlayerStats* FindPlayerStats(uint16_t playerId);
    const CMatchPlayerStats* FindPlayerStats(uint16_t playerId) const;

    void RemoveIncident(int i);

    CMatch* CopyFrom(const CMatch& other);
    int GetWinner() const;

    // Gate (computed from the clubs and the competition: the one given, else
    // the installed link's).
    void SetUp(int32_t keptValue, int32_t homeShare, int32_t awayShare, int32_t forcedAttendance,
               CMatchCompetitionLink* competition = nullptr);
    void SetTicketPrice(int32_t price);

    void ChooseBestPlayers();

    // Plays the match now (statistical simulation or the match screens) for
    // the competition given (else the installed link's). A record whose flags
    // are 0 takes the flags given.
    void Play(int addStatistics, uint32_t flags = 0, CMatchCompetitionLink* competition = nullptr);

    // The record's file form. Encode appends it to out. Decode reads it from
    // the start of data and returns the bytes used; a short or inconsistent
    // form throws CGFXException kStreamFailed and leaves the record unchanged.
    // The lists read are appended to those the record holds.
    void Encode(std::vector<uint8_t>& out) const;
    size_t Decode(const uint8_t* data, size_t size);
    // The same on a data file: both throw CGFXException kStreamFailed when the
    // file is not open, a write falls short or the stored form is short or
    // inconsistent; a failed Load leaves the record and the reader's cursor
    // unchanged.
    void Save(CDataWriter& writer) const;
    void Load(CDataReader& reader);
    // The form's field list (match_file.cpp); reading goes into a fresh record.
    static void Fields(CFieldReader& v, CMatch& m);
    static void Fields(CFieldWriter& v, const CMatch& m);
    // Takes over a record just read as Load does: the lists read are
    // appended to those this record holds.
    void TakeLoaded(CMatch&& read);

private:
    void ReleaseAll();
    // The fields CopyFrom takes, apart from the owned blocks.
    void CopyPlainFields(const CMatch& other);
    // The fields CopyFrom leaves alone; the full copies take them too.
    void CopyMatchDayFields(const CMatch& other);
};

template <class V, class M> void MatchField(V& v, M& m) {
    if constexpr (V::kReading) {
        CMatch read;
        v.Record(read);
        if (!v.Failed()) m.TakeLoaded(std::move(read));
    } else {
        v.Record(m);
    }
}
