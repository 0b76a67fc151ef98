#pragma once
#include <cstddef>
#include <cstdint>

#include "core/dynarray.h"
#include "frame/fields.h"
#include "match/match_options.h"
#include "world/player.h"

struct CManager;

// One finished season of a manager's career.
struct CCareerSeason {
    static constexpr uint32_t kSavedSize = 143;

    int16_t year = 0;  // the year the season began
    uint16_t club = 0;
    uint16_t competition = 0;
    uint16_t directorsConfidence = 0, supportersConfidence = 0, managerRating = 0;
    uint8_t objective = 0;
    uint8_t startPosition = 0;
    uint8_t spareA = 0, spareB = 0;
    uint8_t takenPart[14] = {};  // 0 not in it, 1 in it, 2 won it
    uint8_t played[14] = {};
    uint8_t won[14] = {};
    uint8_t drawn[14] = {};
    uint8_t finalPosition[14] = {};
    uint16_t goalsFor[14] = {};      // low 8 bits of the competition's count
    uint16_t goalsAgainst[14] = {};
    uint32_t objectiveMet = 0;

    void Clear() { *this = CCareerSeason{}; }
    // The season just finished of the manager's club.
    void Init(const CManager& manager);

    // 143 bytes. Save: 0 when the writer is closed or a write fell short.
    // Load: 0 when the data does not hold the whole entry (entry unchanged).
    int SaveToGame(CDataWriter& writer) const { return WriteFields(writer, *this); }
    int LoadFromGame(CDataReader& reader);

    template <class V, class Self> static void Fields(V& v, Self& e) {
        v.I16(e.year);
        v.U16(e.club);
        v.U16(e.competition);
        v.U8(e.objective);
        v.U8(e.startPosition);
        v.U8(e.objectiveMet);
        v.U16(e.directorsConfidence);
        v.U16(e.supportersConfidence);
        v.U16(e.managerRating);
        v.U8(e.spareA);
        v.U8(e.spareB);
        for (int c = 0; c < 14; ++c) {
            v.U8(e.takenPart[c]);
            v.U8(e.played[c]);
            v.U8(e.won[c]);
            v.U8(e.drawn[c]);
            v.U16(e.goalsFor[c]);
            v.U16(e.goalsAgainst[c]);
            v.U8(e.finalPosition[c]);
        }
    }
};

// A human manager: name, club, career level, the three ratings kept about
// him (0..1000), his match options and the seasons of his career.
struct CManager {
    static constexpr size_t kNameChars = 14;
    static constexpr size_t kPasswordChars = 18;
    static constexpr uint32_t kTopLevel = 12;

    char name[kNameChars + 1] = {};
    // Empty, or a salted digest of the password (never the password itself).
    char password[kPasswordChars + 1] = {};
    uint8_t spareA = 0, spareB = 0;
    uint32_t club = kNoTeam;
    uint32_t careerLevel = 0;
    int32_t directorsConfidence = 500;
    int32_t supportersConfidence = 500;
    int32_t managerRating = 500;
    uint32_t flag = 0;
    CMatchOptions matchOptions;
    CDynArray<CCareerSeason> history;  // oldest first

    void Reset();
    void ClearHistory() { history.RemoveAll(); }
    void SetName(const char* text);

    // Stores a salted digest of the password (compared without regard to
    // case); an empty or null text removes it.
    void SetPassword(const char* plain);
    int HasPassword() const { return password[0] != 0; }
    // 1 when the text matches (any text matches when there is no password).
    int CheckPassword(const char* plain) const;

    // The career step at a season's end.
    void AddSeasonToHistory();
    void UpdateCareerLevel(uint32_t level, int objectiveMet, uint32_t startPosition, uint32_t endPosition,
                           uint32_t objective);
    int HasWonEverything() const;
    uint32_t GetLevelsToTop() const;
    uint32_t GetHistoryCount() const { return static_cast<uint32_t>(history.count); }
    // Copies entry n; false when there is none.
    bool GetHistoryEntry(uint32_t n, CCareerSeason& out) const;

    // Keeps each of the three ratings within 0..1000.
    static int32_t ClampRating(int32_t value) { return value < 0 ? 0 : value > 1000 ? 1000 : value; }
    void ChangeRatings(int32_t delta);
    void ChangeConfidence(int directors, int supporters, int rating);

    int SaveToGame(CDataWriter& writer) const { return WriteFields(writer, *this); }
    // 1 when the whole record was read; 0 otherwise (the record is then reset).
    int LoadFromGame(CDataReader& reader);

    template <class V, class Self> static void Fields(V& v, Self& m) {
        v.Text2(m.name);
        v.Text2(m.password);
        v.U8(m.spareA);
        v.U8(m.spareB);
        v.U32(m.club);
        v.U32(m.careerLevel);
        v.U32(m.directorsConfidence);
        v.U32(m.supportersConfidence);
        v.U32(m.managerRating);
        v.Flag(m.flag);
        v.Record(m.matchOptions);
        v.ListU16(m.history, [&](auto& season) { v.Record(season); }, CCareerSeason::kSavedSize);
    }
};

uint32_t GetLevelsToTop(uint32_t level);

// The game's human managers; a club's humanManager field indexes this list.
class CManagerList : public CDynArray<CManager> {
public:
    uint32_t Size() const { return count > 0 ? static_cast<uint32_t>(count) : 0; }
    CManager* Get(uint32_t i) { return i < Size() ? &data[i] : nullptr; }
    // A new reset record for the club.
    CManager* Add(uint32_t club);
    void Clear() { RemoveAll(); }
};

extern CManagerList g_managers;
// The manager record at an index, or null.
CManager* GetManager(uint32_t index);
