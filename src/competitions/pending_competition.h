#pragma once
#include "competitions/competition.h"

// A competition whose own rules are not in the game yet (the European cups,
// the preseason and the season honours): it holds its id and answers with
// the interface's plain answers, so the registry and the day loop can run.
class CPendingCompetition : public CCompetition {
public:
    explicit CPendingCompetition(int id) : id_(int16_t(id)) {}

    int IsMatchDay(const CDate&) override { return 0; }
    char* GetName(char* buffer, size_t size) override { return CopyName(GetName(), buffer, size); }
    const char* GetName() override { return GetCompetitionInfo(id_).name; }
    char* GetShortName(char* buffer, size_t size) override { return CopyName(GetShortName(), buffer, size); }
    const char* GetShortName() override { return GetCompetitionInfo(id_).shortName; }
    char* GetGroupName(int group, char* buffer, size_t size) override;
    int SwapOut() override;
    int Save(CDataWriter& w) override;
    int Load(CDataReader& r) override;
    int SetId(int id) override;
    int FindMatch(CMatch**, const CDate&, int, char*, size_t) override { return 0; }
    int PlaysOn(const CDate&, int) override { return 0; }
    int GetNumTeams() override { return 0; }
    int GetTeam(int) override { return 0; }
    int HasTeam(int) override { return 0; }
    int GetNumGroups() override { return id_ == kCompPrizes ? 0 : 1; }
    int GetNumTeamsInGroup(int group) override { return group == 0 && id_ != kCompPrizes ? GetNumTeams() : 0; }
    int GetTeamInGroup(int group, int index) override { return group == 0 && id_ != kCompPrizes ? GetTeam(index) : 0; }
    int IsTeamInGroup(int group, int team) override { return group == 0 && id_ != kCompPrizes ? HasTeam(team) : 0; }
    const char* GetObjectiveName(int) override { return nullptr; }
    int IsNonEUCountry(int country) override;
    int SwapIn() override;
    int ProcessDay(const CDate&) override { return 0; }
    int GetWinner() override { return 0; }
    int GetRunnerUp() override { return 0; }
    CDate* GetFirstDate(CDate* out) override { *out = CDate(); return out; }
    CDate* GetLastDate(CDate* out) override { *out = CDate(); return out; }
    int GetFinalPosition(int) override { return -1; }
    const char* GetPositionName(int) override { return nullptr; }
    int GetPlayed(int) override { return 0; }
    int GetWon(int) override { return 0; }
    int GetDrawn(int) override { return 0; }
    int GetLost(int) override { return 0; }
    int GetGoalsFor(int) override { return 0; }
    int GetGoalsAgainst(int) override { return 0; }
    int ReservedValue1() override { return id_ == kCompPreseason ? 6 : 3; }
    int ReservedValue2() override { return id_ == kCompPreseason ? 0 : 1; }
    void OnPlayerBooked(CPlayer*) override {}
    void OnSecondBooking(CPlayer*) override {}
    void OnPlayerSentOff(CPlayer*) override {}
    void AddDisciplinaryPoints(CPlayer*, int, int) override {}
    void QueueWelcomeCommentary(CCommentary* c, int a, int b) override;

private:
    int16_t id_;
};
