#pragma once
// The season honours: a competition without clubs or matches that stages the
// season's ceremonies (start of season, the clubs in the competitions, the
// cup winners, the end of the league season) and the monthly and yearly
// awards on their days. Its season ends once the year's awards are out, so
// the season cannot end before them.
#include <cstdint>

#include "competitions/competition.h"

class CPrizes : public CCompetition {
public:
    explicit CPrizes(int competitionId = kCompPrizes);

    int IsMatchDay(const CDate&) override { return 0; }
    char* GetName(char* buffer, size_t size) override { return CopyName(GetName(), buffer, size); }
    const char* GetName() override { return "Prizes"; }
    char* GetShortName(char* buffer, size_t size) override { return CopyName(GetShortName(), buffer, size); }
    const char* GetShortName() override { return "Prizes"; }
    char* GetGroupName(int group, char* buffer, size_t size) override;
    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    // Nothing ever goes to a state file.
    int SwapOut() override { return 1; }
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int SetId(int newId) override;
    int FindMatch(CMatch**, const CDate&, int, char*, size_t) override { return 0; }
    int PlaysOn(const CDate&, int) override { return 0; }
    int GetNumTeams() override { return 0; }
    int GetTeam(int) override { return 0; }
    int HasTeam(int) override { return 0; }
    int GetNumGroups() override { return 0; }
    int GetNumTeamsInGroup(int) override { return 0; }
    int GetTeamInGroup(int, int) override { return 0; }
    int IsTeamInGroup(int, int) override { return 0; }
    const char* GetObjectiveName(int) override { return nullptr; }
    int IsNonEUCountry(int) override { return 1; }
    int SwapIn() override { return 1; }
    int ProcessDay(const CDate& date) override;
    int GetWinner() override { return 0; }
    int GetRunnerUp() override { return 0; }
    int IsFinished(const CDate&) override { return AllShown(); }
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    int GetFinalPosition(int) override { return -1; }
    const char* GetPositionName(int) override { return nullptr; }
    int GetPlayed(int) override { return 0; }
    int GetWon(int) override { return 0; }
    int GetDrawn(int) override { return 0; }
    int GetLost(int) override { return 0; }
    int GetGoalsFor(int) override { return 0; }
    int GetGoalsAgainst(int) override { return 0; }
    void OnPlayerBooked(CPlayer*) override {}
    void OnSecondBooking(CPlayer*) override {}
    void OnPlayerSentOff(CPlayer*) override {}
    void AddDisciplinaryPoints(CPlayer*, int, int) override {}

    // A new season: nothing shown yet.
    void ClearFlags();
    int AllShown() const;
    // The whole season is over: the divisions decided and every cup at its
    // end (a cup whose last date has passed without reaching it counts too).
    static bool IsSeasonComplete(const CDate& date);
    // The manager of the year's division winner: the club whose league
    // points and cup rounds score most (the lowest index on a tie).
    static int ManagerOfYear(int division);

    template <class V, class Self> static void Fields(V& v, Self& prizes);

    int32_t scorersShown = 0;
    int32_t playersOfYearShown = 0;
    int32_t managersOfYearShown = 0;
    int32_t leagueSummaryShown = 0;
    int32_t championshipsShown = 0;
    int32_t competitionTeamsShown = 0;
    int16_t id;
};
