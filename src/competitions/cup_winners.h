#pragma once
// The Cup Winners' Cup: 32 European clubs in four two-legged rounds and a
// final at a big neutral European ground. Its clubs: the top division's Cup
// Winners' Cup place, the holder and thirty foreign clubs drawn by country;
// the clubs of the strong countries are seeded in the first round.
#include "competitions/cup_european.h"

class CCupWinnersCup : public CEuropeanKnockoutCup {
public:
    static constexpr int kRounds = 5;
    // state: 0 first round not drawn; 1..4 round state - 1 drawn and in play;
    // 5 the final set up; 6 finished.
    static constexpr int kNotDrawn = 0, kFinalSetUp = 5, kFinished = 6;
    static constexpr int kGroup1Count = 7, kGroup2Count = 8, kDirectCount = 15;
    // Country of the stand-in for a missing holder.
    static constexpr int kHolderCountry = 54;

    explicit CCupWinnersCup(int competitionId = kCompCupWinnersCup);

    // Chooses a season's clubs; answers entrantsValid.
    int SelectEntrants(int englishEntrant, int holder, const CTeamList& exclusion);
    int AllocateRounds(int freeOnly) override;
    void SetFirstSeasonDates();
    int GetCurrentRound() const { return state; }

    const CDate* MatchDate(int round, int i) const override;
    const char* LegName(int round, bool second) const override;
    int GetRoundsReached(int team) const override;

    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int GetNumTeams() override;
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumDates() override { return 9; }
    CDate* GetDate(int index) override;
    int InitFirstSeason() override;
    int ProcessDay(const CDate& date) override;
    int GetRunnerUp() override;
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    int GetFinalPosition(int team) override;
    const char* GetPositionName(int position) override;

    template <class V, class Self> static void Fields(V& v, Self& cup);

    CIdList seedingCountries;
    int16_t englishEntrant = 0;
    int16_t holderCandidate = 0;
    CTeamList group2Entrants;
    CTeamList group1Entrants;
    int16_t holder = 0;
    CDate firstDate[kRounds];
    CDate secondDate[kRounds];

protected:
    // Every club of a European country, in the world's order.
    std::vector<int> FinalGrounds() const override { return euro::EuropeanGroundsInWorldOrder(); }

private:
    void DrawFirstRound();
    void DrawRound(int round);
};
