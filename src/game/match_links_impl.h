#pragma once
// The match day's view of the real clubs, players and running competition,
// and the world's view of the competitions.
#include "competitions/world_link.h"
#include "match/match_links.h"

class CTeam;

class CGameMatchWorldLink : public CMatchWorldLink {
public:
    bool GetClubGate(uint16_t teamId, CMatchClubGate& out) override;
    bool GetClubSheet(uint16_t teamId, uint16_t venueTeamId, CMatchClubSheet& out) override;
    bool GetPitchSize(uint16_t teamId, int& lengthMetres, int& widthMetres) override;
    void PrepareMatchDay(CMatch& match, uint16_t teamId) override;
    void AfterMatchDay(const CMatch& match, uint16_t teamId) override;
    void AutoSubstitute(CMatch& match, uint16_t teamId) override;
    void AddMinutesPlayed(uint16_t teamId, int minutes) override;
    void AddSeasonStatistics(uint16_t playerId, const CMatchPlayerStats& row) override;
    void SetPlayerEnergy(uint16_t playerId, uint8_t energy) override;
    void SufferInjury(uint16_t playerId) override;
    bool GetManagerOptions(uint16_t teamId, CMatchOptions& out) override;
    void SetManagerOptions(uint16_t teamId, const CMatchOptions& options) override;
    void* GetClubRecord(uint16_t teamId) override;
};

// The game's date, whether it shows pages and whether a loaded game resumes.
class CGameMatchStateLink : public CMatchGameLink {
public:
    int GetCurrentMonth() override;
    bool IsInteractive() override;
    bool IsGameLoaded() override;
    void ClearGameLoaded() override;
};
CMatchGameLink* GetGameMatchStateLink();

// The registry's answers to the world, with the competition the day loop is
// processing (g_currentCompetitionId, g_currentCompetition) answered here.
class CGameWorldCompetitionLink : public CRegistryWorldLink {
public:
    int GetCurrentCompetitionId() override;
    void SetCurrentCompetitionId(int id) override;
    int GetMaxNonEUFielded() override;
    void DestroyCompetitions() override;
    void SwapCompetitions(CCompetitionsAside& held) override;
    void RestoreCurrentCompetitionId(int id) override;
};
CWorldCompetitionLink* GetGameWorldCompetitionLink();

// The match link over the competition the day loop is processing, for
// matches played outside a competition's own day (the headless 3D match,
// tests): SetMatchLinks(world, GetCompetitionMatchLink()).
CMatchCompetitionLink* GetCompetitionMatchLink();

// The game's one object of each link, as InstallSeams installs them (tests
// put them back with it, or install one of them beside a fake).
CMatchWorldLink* GetGameMatchWorldLink();
