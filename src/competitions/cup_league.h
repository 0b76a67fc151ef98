#pragma once
// The League Cup: seven rounds for the clubs of the four divisions; rounds
// 1, 2 and the semi-finals over two legs, rounds 3, 4 and the quarter-finals
// single matches replayed at the other ground, the final at the neutral
// ground with one replay there.
#include "competitions/cup_common.h"

class CLeagueCup : public CKnockoutCup {
public:
    static constexpr int kRounds = 7;
    // state: kRounds + 1 before the first draw, 0..6 the round drawn last,
    // kRounds once the final is decided.
    static constexpr int kNotStarted = kRounds + 1;
    static constexpr int kFinished = kRounds;
    // Sizes of the division lists SetEntrants takes.
    static constexpr int kTopCount = 20, kFirstCount = 24, kSecondCount = 24, kThirdCount = 24, kRoundOneCount = 8;

    explicit CLeagueCup(int competitionId = kCompLeagueCup);
    ~CLeagueCup() override;

    // The first season from the built-in lists; 0 when the rounds could not be made.
    int Init(int competitionId);
    // 1 when every list was taken whole; else all six are emptied.
    int SetEntrants(const int16_t* top, const int16_t* first, const int16_t* second, const int16_t* third,
                    const int16_t* roundOne, const int16_t* european, int europeanCount);
    void ComputeEntrantCounts();
    // 0 when a round would be empty or the rounds would not halve down to a
    // final of two.
    int AllocateRounds(int releaseOnly) override;
    // Round 1's clubs: the Second Division, the head of the Third, the eight.
    void FillRoundOne();

    const char* RoundName(int round) const override;
    const CDate* TieDate(int round, int tie, bool second) const override;
    bool IsTwoLegged(int round) const override { return round == 0 || round == 1 || round == 5; }

    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int GetNumTeams() override;
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumDates() override { return 2 * kRounds; }
    CDate* GetDate(int index) override;
    int ProcessDay(const CDate& date) override;
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;

    template <class V, class Self> static void Fields(V& v, Self& cup);

    CTeamList topEntrants;
    CTeamList firstDivisionEntrants;
    CTeamList secondDivisionEntrants;
    CTeamList thirdDivisionEntrants;
    CTeamList firstDivisionRoundOne;
    CTeamList europeanEntrants;
    int32_t thirdDivisionCount = 0;
    int32_t roundOneTies = 0;
    int32_t roundTwoTies = 0;
    CDate firstDate[kRounds];
    CDate secondDate[kRounds];

protected:
    int LateEntrantRound(const CDate& date, int team) const override;
    bool HasLateEntrantsOn(const CDate& date) const override { return date == firstDate[1] || date == firstDate[2]; }

private:
    void DrawRound(int round);
    int PlayRound(int round, const CDate& date);
    int ThirdDivisionCount() const;   // kept within the list
};
