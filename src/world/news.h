#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "frame/date.h"
#include "frame/fields.h"

// One event of the week: a transfer, an injury or a ban. Only ids and numbers
// are kept; the texts are made when shown.
struct CNewsItem {
    enum Kind : int32_t {
        kTransfer = 3,
        kMatchInjury = 7,
        kTrainingInjury = 8,
        kSentOffBan = 9,       // event codes 2, 9 and 10
        kSentOffBanB = 10,     // event codes 3, 5 and 7
        kBookingsBan = 11,
        kDisciplinaryBan = 12,
        kEmpty = -1,
    };
    // Kind groups of the queries.
    enum Group { kTransfers = 1, kInjuries = 2, kBans = 3 };
    static constexpr uint32_t kSavedSize = 32;

    int32_t kind = kEmpty;
    CDate date;
    int32_t competition = -1;
    uint32_t club = 0;
    uint32_t secondClub = 0;  // the selling club of a transfer; kNoTeam otherwise
    uint32_t player = 0;
    uint16_t firstValue = 0;   // transfer: contract seasons; injury: its kind
    uint16_t secondValue = 0;  // injury: weeks; ban: matches
    float fee = 0;

    static bool IsInGroup(int32_t kind, int group);
    int MatchesKind(int group, uint32_t clubFilter, uint32_t secondClubFilter) const;
    int MatchesInCompetition(int group, int32_t competition, int competitionGroup, uint32_t clubFilter,
                             uint32_t secondClubFilter) const;

    // The list text and the page text (buffer of at least 256 bytes).
    char* FormatShort(char* buffer, size_t size = 256) const;
    char* FormatLong(char* buffer, size_t size = 256) const;

    template <class V, class Self> static void Fields(V& v, Self& it) {
        v.I32(it.kind);
        DateField(v, it.date, CDateNeed::kDateOrEmpty, "the date of a news item");
        v.I32(it.competition);
        v.U32(it.club);
        v.U32(it.secondClub);
        v.U32(it.player);
        v.U16(it.firstValue);
        v.U16(it.secondValue);
        v.F32(it.fee);
    }
};

// The news of one week: 128 slots, oldest first.
class CNewsList {
public:
    static constexpr uint32_t kCapacity = 128;
    static constexpr uint32_t kSlots = kCapacity;

    CNewsItem items[kCapacity];
    uint32_t count = 0;

    CNewsList() { Clear(); }

    void Clear();
    // A full list drops its oldest item. Dated today (g_currentDate).
    CNewsItem* Add(int32_t competition, int32_t kind, uint32_t club, uint32_t secondClub, uint32_t player,
                   float fee, uint16_t firstValue, uint16_t secondValue);

    uint32_t CountMatching(int group, uint32_t clubFilter, uint32_t secondClubFilter) const;
    const CNewsItem* GetNthMatching(int group, uint32_t clubFilter, uint32_t secondClubFilter, uint32_t n) const;
    uint32_t CountMatchingInCompetition(int group, int32_t competition, int competitionGroup, uint32_t clubFilter,
                                        uint32_t secondClubFilter) const;
    const CNewsItem* GetNthMatchingInCompetition(int group, int32_t competition, int competitionGroup,
                                                 uint32_t clubFilter, uint32_t secondClubFilter, uint32_t n) const;

    // Saved-game block: u8 count, then 32 bytes per item. Save: 0 when the
    // writer is closed or a write fell short. Load: the list is cleared first;
    // 0 when the data runs short or the count exceeds the list (nothing kept).
    int SaveToGame(CDataWriter& writer) const;
    int LoadFromGame(CDataReader& reader);

    template <class V, class Self> static void Fields(V& v, Self& list) {
        uint32_t n = list.count;
        v.U8(n);
        if constexpr (V::kReading) v.Require(n <= kCapacity && v.Need(uint64_t(n) * CNewsItem::kSavedSize));
        for (uint32_t i = 0; i < n && i < kCapacity; ++i) v.Record(list.items[i]);
        if constexpr (V::kReading)
            if (!v.Failed()) list.count = n;
    }
};

extern std::unique_ptr<CNewsList> g_newsThisWeek;
extern std::unique_ptr<CNewsList> g_newsLastWeek;

// This week's list, created when missing; where the game's steps add items.
CNewsList& NewsThisWeek();
// Saturday: last week's list goes, this week's becomes last week's, a new one starts.
void RotateNews();
void FreeNews();
