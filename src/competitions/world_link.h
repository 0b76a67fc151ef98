#pragma once
#include "world/competitionlink.h"

// The world's questions answered by the competition registry. The competition
// whose day is being processed (its id, its non-EU limit on the pitch, and
// keeping it across a saved game's read) is the day loop's: the game's link
// answers that over this one and installs it at start-up.
class CRegistryWorldLink : public CWorldCompetitionLink {
public:
    int GetMaxNonEUPlayers(int c) override;
    int IsNonEUCountry(int c, int country) override;
    int GetTotalMatchesPlayed(int team) override;
    int GetPosition(int c, int team) override;
    int GetPositionAfterRound(int c, int team, int round) override;
    int GetPointsAfterRound(int c, int team, int round) override;
    int GetLeaderAfterRound(int c, int round) override;
    uint32_t GetRoundOfDate(int c, const CDate& date) override;
    int GetConfidenceChange(int c, const CMatch& match, int home, int away, int team) override;
    int GetObjectiveRating(int c, int team, int objective) override;
    int GetObjectiveForRating(int c, int rating) override;
    int IsObjectiveMet(int c, int team) override;
    int IsObjectiveAcceptable(int c, int team) override;
    int HasTeam(int c, int team) override;
    int GetWinner(int c) override;
    int GetPlayed(int c, int team) override;
    int GetWon(int c, int team) override;
    int GetDrawn(int c, int team) override;
    int GetGoalsFor(int c, int team) override;
    int GetGoalsAgainst(int c, int team) override;
    int GetFinalPosition(int c, int team) override;
    int IsTeamInGroup(int c, int group, int team) override;
    void GetSeasonRecord(int team, CSeasonRecord& out) override;
    CDate GetFirstDate() override;
    int SaveCompetition(int c, CDataWriter& w) override;
    int LoadCompetitions(CDataReader& r) override;
    int CheckCompetitionsOn(const CDate& today, CDataReader& r) override;
    void DestroyCompetitions() override;
    // The fourteen objects only.
    void SwapCompetitions(CCompetitionsAside& held) override;
};
