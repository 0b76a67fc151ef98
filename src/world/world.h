#pragma once
#include <cstdint>
#include <vector>

#include "frame/date.h"

class CDataReader;
class CDataWriter;
class CTeam;
class CTeamHandle;

// Every club of the game by team id. Handles are made on first use and load
// their club on demand.
class CWorld {
public:
    uint32_t slotCount = 0;
    CTeamHandle** handles = nullptr;
    uint32_t inSeason = 0;
    uint32_t cachedRound[14] = {};
    CDate cacheDate[14];

    CWorld() = default;
    ~CWorld() { Clear(); }
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // A new game's clubs: every "DBDAT\EQUIPOS\EQ96*.DBC" found loose or packed,
    // each loaded in full.
    void LoadTeams(uint32_t slots = 10000);
    void Clear();

    CTeamHandle* GetTeamHandle(uint32_t teamId);
    // The name of a club the world has ("" for any other id): the one way
    // to name a club by id. A club listed by name only reads no more of its
    // file than its name.
    const char* GetTeamName(uint32_t teamId);
    // The club in full, loading it when needed; null outside the slots or
    // when its file cannot be loaded.
    CTeam* GetTeam(uint32_t teamId);
    // The scans below cover the database clubs (slots up to 9901) only.
    uint32_t CountTeams() const;
    CTeam* GetNthTeam(uint32_t n);
    // Answered from the clubs indexed by country, made on the first ask after
    // the clubs changed: a club loaded, unloaded or given a handle, a world
    // new, loaded, cleared or swapped. That first ask loads every club, as
    // the scan it stands for does.
    uint32_t CountTeamsOfCountry(uint32_t country);
    uint32_t GetTeamOfCountry(uint32_t country, uint32_t n);
    // A club's record changed in place (its country set by hand): the
    // country index of every world is made again on its next ask.
    static void ClubsChanged();

    // Clubs with a human manager, in manager order.
    uint32_t CountHumanClubs();
    uint32_t GetNthHumanClub(uint32_t n);
    void NotifyHumanClubs(const char* text);

    // The division's round of today for competitions 0..3 (0 otherwise),
    // asked once a day.
    uint32_t GetLeagueRoundCached(uint32_t competition);

    // The calendar steps the day loop calls (worldsteps.cpp).
    void StartSeason();
    void SeasonStep();      // Sunday: every club's start of the week
    void SeasonWarnings();  // every day: transfer deadline and season-end notices
    void WeeklyUpdate();    // Saturday: clubs, staff market, news, week counter
    void EndSeason();
    // The notice of a day, if any; false when there is none.
    static bool GetDeadlineNotice(const CDate& today, char* text, unsigned size);
    static bool IsTransferWindowOpen(const CDate& date);

    // The saved game's block. Save loads every club it has in full first
    // and answers 0 when a write falls short. Load replaces the clubs and
    // the player index; 0 at the first club that cannot be read (the slots
    // after it stay empty).
    int Save(CDataWriter& writer);
    int Load(CDataReader& reader);
    // Exchanges everything with the other world (a running game set aside).
    void Swap(CWorld& other);

    // The team id that follows "EQ96" in a file name; 0 when there is none or
    // it is not a slot of this world.
    uint32_t TeamIdFromFileName(const char* name) const;

private:
    void LoadFound(const char* name);
    // The index's (country, team id) pairs by country, each country's clubs
    // in slot order; stamped with the count of club changes it was made at.
    struct CCountryClub {
        uint32_t country;
        uint32_t teamId;
    };
    std::vector<CCountryClub> countryIndex_;
    uint64_t countryIndexStamp_ = 0;
    const CCountryClub* ClubsOfCountry(uint32_t country, uint32_t& count);
};

extern CWorld g_world;

// Frees the world's part of a game: the managers, every club and player, the
// player index and the transfer list, the news lists and the staff market.
void ReleaseWorldGame();
// The transfer list anew from the clubs' players, in slot order and each
// club's squad before its youth team: the order a loaded game has.
void RebuildTransferList();

constexpr uint32_t kLastDatabaseTeam = 9901;
