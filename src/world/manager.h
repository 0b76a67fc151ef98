#pragma once
#include <cstddef>
#include <cstdint>

#include "core/dynarray.h"
#include "match/match_options.h"

class CDataReader;
class CDataWriter;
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
    int SaveToGame(CDataWriter& writer) const;
    int LoadFromGame(CDataReader& reader);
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
    uint32_t club = 0xFFFF;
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

    int SaveToGame(CDataWriter& writer) const;
    // 1 when the whole record was read; 0 otherwise (the record is then reset).
    int LoadFromGame(CDataReader& reader);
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
