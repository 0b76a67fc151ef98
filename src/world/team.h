#pragma once
#include <cstdint>

#include "frame/dynarray.h"
#include "world/stadium.h"
#include "world/staff.h"
#include "world/tacticposition.h"

class CDataReader;
class CDataWriter;
class CPlayer;
class CSurface;
struct CManager;

struct CTeamMessage {
    CTeamMessage* next = nullptr;
    char text[256] = {};
};

// A club: identity and ground, squad and youth team, tactic, staff, stadium,
// money and the messages for its human manager.
class CTeam {
public:
    char* clubText3 = nullptr;
    char* name = nullptr;
    char* stadiumName = nullptr;
    char* textBlock = nullptr;      // owned; every text of the record
    uint32_t textBlockSize = 0;
    uint32_t teamId = 0;
    uint32_t country = 0;
    uint32_t seats = 0;
    uint32_t standingPlaces = 0;
    uint32_t members = 0;
    CPlayer* squad = nullptr;
    uint32_t squadCount = 0;
    char* managerName = nullptr;
    uint16_t managerValue = 0;
    uint16_t pitchWidth = 0;
    uint16_t pitchLength = 0;
    uint16_t fileValueA = 0;
    uint8_t fileByteB = 0;
    CPlayer* youth = nullptr;
    uint32_t youthCount = 0;
    CDynArray<uint32_t> loanedOut;
    int32_t leaguePositionAtStart = 0;
    uint32_t competition = 0xFFFF;
    uint32_t previousCompetition = 0xFFFF;
    uint32_t objective = 0;
    uint32_t humanManager = 0xFFFF;
    CTacticPosition tactic[11];
    char tacticName[25] = {};
    uint8_t tacticSettings[7] = {};
    CStadium* stadium = nullptr;
    CFinanceWeek* weeklyBooks = nullptr;  // 52 weeks
    float referenceMoney = 100000000.0f;
    float cash = 100000000.0f;
    int32_t ticketPrice = 1500;
    uint32_t sponsorBoardPrice = 150000;
    uint32_t objectiveBonus = 0;
    uint32_t matchIncentive = 0;
    float* loanAmounts = nullptr;  // 4
    int32_t* loanTerms = nullptr;  // 4
    uint32_t bidCount = 0;
    uint32_t bids[5] = {};
    CTeamMessage* messages = nullptr;
    uint32_t weeksAtLoss = 0;
    uint32_t tvMatches = 0;
    uint32_t lastTvWeek = 0;
    int32_t markings[11] = {};
    int32_t defenceLine = 79;
    int32_t midfieldLine = 198;
    CStaff** staff = nullptr;  // 13 slots
    CScoutSearch* scoutSearch = nullptr;
    CScoutSearch* youthScoutSearch = nullptr;
    uint32_t matchDays = 0;
    uint32_t minutesPlayed = 0;
    uint16_t fileValueD = 0;
    uint16_t fileValueE = 0;
    uint32_t pendingFines[5] = {};
    uint32_t tvMoneyPerMatch = 0;
    uint32_t directorsWarning = 0;
    uint8_t lineUpPositions[11] = {};

    explicit CTeam(uint32_t id);
    ~CTeam() { Free(); }
    CTeam(const CTeam&) = delete;
    CTeam& operator=(const CTeam&) = delete;

    void Free();

    // The club's database file: level 0 in full, any other level names only.
    int Load(int level);
    int ParseFile(int level, CDataReader& reader);

    CPlayer* GetPlayer(uint32_t n) const;
    CPlayer* FindPlayerBySquadNumber(uint32_t n) const;
    CPlayer* FindPlayerByChosenNumber(uint32_t n) const;
    uint32_t CountPlayersInPosition(int group) const;
    CPlayer* GetNthPlayerInPosition(int group, uint32_t n) const;
    uint32_t GetAverageLevel() const;
    uint32_t HasUnavailableInLineUp() const;
    uint32_t HasAvailableReserve() const;
    uint32_t HasInjuredInLineUp() const;
    uint32_t GetCapacity() const;

    const char* GetManagerName() const;
    void SetTacticName(const char* text);

    CStaff* GetStaff(uint32_t category) const;
    void SetStaff(uint32_t category, CStaff* member);
    void FreeStaff();
    void SetScoutSearch(CScoutSearch* search);
    void SetYouthScoutSearch(CScoutSearch* search);
    void ClearScoutSearch() { SetScoutSearch(nullptr); }
    void ClearYouthScoutSearch() { SetYouthScoutSearch(nullptr); }

    void AddMessage(const char* text);
    void ClearMessages();

    // Puts a player at the head of the squad list.
    void PushSquadPlayer(CPlayer* player);
};

// A club of the world list, loaded as far as callers need.
class CTeamHandle {
public:
    enum : uint32_t { kNotLoaded = 255, kNamesOnly = 9, kFull = 0 };

    uint32_t level = kNotLoaded;
    uint32_t teamId = 0;
    char* name = nullptr;
    char* stadiumName = nullptr;
    CTeam* team = nullptr;
    CSurface* smallCrest = nullptr;
    CSurface* tinyCrest = nullptr;
    CSurface* smallestCrest = nullptr;

    explicit CTeamHandle(uint32_t id) : teamId(id) {}
    ~CTeamHandle() { SetLevel(kNotLoaded); }
    CTeamHandle(const CTeamHandle&) = delete;
    CTeamHandle& operator=(const CTeamHandle&) = delete;

    int Load(uint32_t wanted);
    void SetLevel(uint32_t wanted);
    void Unload() { SetLevel(kNotLoaded); }

    const char* GetName();
    const char* GetStadiumName();
    CTeam* GetTeam();

    // Crests in three sizes, loaded on first use and kept until FreeCrests.
    CSurface* GetSmallCrest();
    CSurface* GetTinyCrest();
    CSurface* GetSmallestCrest();
    // A new surface holding "<folder><team code>.bmp", else team 9902's crest
    // of the folder, else empty. Owned by the caller.
    CSurface* LoadCrest(const char* folder);
    void FreeCrests();
};

// Crest folders of the three sizes.
inline constexpr const char* kSmallCrestFolder = "DBDAT\\MINIESC\\";
inline constexpr const char* kTinyCrestFolder = "DBDAT\\NANOESC\\";
inline constexpr const char* kSmallestCrestFolder = "DBDAT\\RIDIESC\\";
// The crest shown for a club that has none of its own.
inline constexpr uint32_t kDefaultCrestTeam = 9902;

char* FormatTeamCode(uint32_t teamId, char* buffer);      // "eq96%04u", at least 16 bytes
char* FormatTeamFilePath(uint32_t teamId, char* buffer);  // at least 40 bytes
const char* ClubArticle(int capital, int needed);
