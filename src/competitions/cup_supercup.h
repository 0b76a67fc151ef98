#pragma once
// The European Supercup: the European Cup's winner and the Cup Winners'
// Cup's winner of the season before over two legs, the first at the Cup
// Winners' Cup winner's ground.
#include <memory>

#include "competitions/cup_european.h"

class CEuropeanSupercup : public CEuropeanCompetition {
public:
    explicit CEuropeanSupercup(int competitionId = kCompEuropeanSupercup);

    // The first season's clubs, records and dates.
    void Init(int competitionId);
    // Frees the two match records; unless freeOnly, makes two fresh ones.
    int AllocateMatches(int freeOnly);
    // A season's tie between the two cups' winners: fresh records, the first
    // leg at the Cup Winners' Cup winner's ground.
    void SetUpTie(int europeanCup, int cupWinnersCup);
    bool HaveMatches() const { return matches != nullptr; }

    int IsMatchDay(const CDate& date) override { return date == firstLegDate || date == secondLegDate; }
    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int SwapOut() override;
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    int GetNumTeams() override { return 2; }
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumDates() override { return 2; }
    CDate* GetDate(int index) override;
    int SwapIn() override;
    int ProcessDay(const CDate& date) override;
    int GetWinner() override { return winner; }
    int GetRunnerUp() override { return runnerUp; }
    CDate* GetFirstDate(CDate* out) override { return &(*out = firstLegDate); }
    CDate* GetLastDate(CDate* out) override { return &(*out = secondLegDate); }
    int GetFinalPosition(int team) override;
    const char* GetPositionName(int position) override;
    int GetPlayed(int team) override { return Count(team, kPlayed); }
    int GetWon(int team) override { return Count(team, kWon); }
    int GetDrawn(int team) override { return Count(team, kDrawn); }
    int GetLost(int team) override { return Count(team, kLost); }
    int GetGoalsFor(int team) override { return Count(team, kGoalsFor); }
    int GetGoalsAgainst(int team) override { return Count(team, kGoalsAgainst); }
    void AddDisciplinaryPoints(CPlayer*, int, int) override {}

    template <class V, class Self> static void Fields(V& v, Self& cup);

    uint16_t europeanCupWinner = 0;
    uint16_t cupWinnersCupWinner = 0;
    std::unique_ptr<CMatch[]> matches;   // the two legs; null while swapped out
    CDate firstLegDate;
    CDate secondLegDate;
    uint16_t winner = 0;
    uint16_t runnerUp = 0;

private:
    enum Figure { kPlayed, kWon, kDrawn, kLost, kGoalsFor, kGoalsAgainst };
    int Count(int team, Figure what) const;
    void FillRecords();
};
