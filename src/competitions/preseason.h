#pragma once
// The preseason: up to four friendlies for each human manager's club on four
// dates in August. Each manager books his on the friendlies screen the first
// day the competition is processed in a season; they count for nothing but
// the players' bookings and the gate.
#include <cstdint>

#include "competitions/competition.h"
#include "core/dynarray.h"
#include "match/match_record.h"

class CPreseason : public CCompetition {
public:
    static constexpr int kDates = 4;

    explicit CPreseason(int competitionId = kCompPreseason);

    void SetUpFirstSeason(int competitionId);
    // Frees the three arrays; unless releaseOnly, makes them anew for
    // managerCount managers (fresh match records).
    int ResetArrays(int releaseOnly);
    // A new season: nothing arranged yet.
    void ClearFriendlies();
    bool HaveArrays() const { return arrays_; }
    // Friendly j of manager i is arranged.
    bool IsArranged(int i, int j) const;
    CMatch* Friendly(int i, int j);

    int IsMatchDay(const CDate& date) override;
    char* GetName(char* buffer, size_t size) override { return CopyName(GetName(), buffer, size); }
    const char* GetName() override { return "Preseason"; }
    char* GetShortName(char* buffer, size_t size) override { return CopyName(GetShortName(), buffer, size); }
    const char* GetShortName() override { return "Preseason"; }
    char* GetGroupName(int group, char* buffer, size_t size) override;
    char* GetRoundName(int round, const CDate& date, char* buffer, size_t size) override;
    int SwapOut() override;
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int SetId(int newId) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    int GetNumTeams() override;
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumGroups() override { return 1; }
    int GetNumTeamsInGroup(int group) override { return group == 0 ? GetNumTeams() : 0; }
    int GetTeamInGroup(int group, int index) override { return group == 0 ? GetTeam(index) : 0; }
    int IsTeamInGroup(int group, int team) override { return group == 0 ? HasTeam(team) : 0; }
    int GetNumDates() override { return kDates; }
    CDate* GetDate(int index) override { return index >= 0 && index < kDates ? &dates[index] : nullptr; }
    const char* GetObjectiveName(int) override { return nullptr; }
    int IsNonEUCountry(int) override { return 0; }
    int SwapIn() override;
    int ProcessDay(const CDate& date) override;
    int GetWinner() override { return 0; }
    int GetRunnerUp() override { return 0; }
    CDate* GetFirstDate(CDate* out) override { return &(*out = dates[0]); }
    CDate* GetLastDate(CDate* out) override { return &(*out = dates[kDates - 1]); }
    int GetFinalPosition(int) override { return 0; }
    const char* GetPositionName(int position) override;
    int GetPlayed(int team) override { return Count(team, kPlayed); }
    int GetWon(int team) override { return Count(team, kWon); }
    int GetDrawn(int team) override { return Count(team, kDrawn); }
    int GetLost(int team) override { return Count(team, kLost); }
    int GetGoalsFor(int team) override { return Count(team, kGoalsFor); }
    int GetGoalsAgainst(int team) override { return Count(team, kGoalsAgainst); }
    int ReservedValue1() override { return 6; }
    int ReservedValue2() override { return 0; }
    void OnPlayerBooked(CPlayer* p) override;
    void OnSecondBooking(CPlayer* p) override;
    void OnPlayerSentOff(CPlayer* p) override;
    void AddDisciplinaryPoints(CPlayer*, int, int) override {}

    template <class V, class Self> static void Fields(V& v, Self& preseason);

    uint16_t currentHomeTeamId = 0;
    uint16_t currentAwayTeamId = 0;
    int32_t lastFriendly = 0;
    int32_t managerCount = 0;
    CDynArray<int16_t> clubs;
    CDynArray<CMatch> matches;   // friendly j of manager i at i * 4 + j
    CDynArray<int32_t> arranged;
    CDate dates[kDates];
    int16_t id;

private:
    enum Figure { kPlayed, kWon, kDrawn, kLost, kGoalsFor, kGoalsAgainst };
    int Count(int team, Figure what) const;
    // Each manager books his friendlies on his screen, seeing those booked before him.
    void Arrange();
    // The first arranged friendly on the date with the club; null for none.
    CMatch* Find(const CDate& date, int team);
    bool arrays_ = false;
};
