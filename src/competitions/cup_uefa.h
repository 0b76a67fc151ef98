#pragma once
// The UEFA Cup: 64 European clubs in five two-legged rounds and a final at
// a big European ground. Its clubs: the top division's four UEFA places and
// the holder, the sixteen beaten in the European Cup's second qualifying
// round, and foreign clubs drawn by country; the English and the seeded
// foreign clubs never meet in the first round.
#include "competitions/cup_european.h"

class CUEFACup : public CEuropeanKnockoutCup {
public:
    static constexpr int kRounds = 6;
    // state: 0 first round not drawn; 1..5 round state - 1 drawn and in play;
    // 6 the final set up; 7 finished.
    static constexpr int kNotDrawn = 0, kFinalSetUp = 6, kFinished = 7;
    static constexpr int kEnglishCount = 4, kSeededCount = 23, kEuropeanCupCount = 16, kExtraCount = 3;
    static constexpr int kDirectCount = 18;

    explicit CUEFACup(int competitionId = kCompUEFACup);

    // Chooses a season's clubs; answers entrantsValid.
    int SelectEntrants(const CTeamList& englishPlaces, int holder, const CTeamList& exclusion);
    // The sixteen beaten in the European Cup's second qualifying round; any
    // other count is refused (0) and changes nothing.
    int SetEuropeanCupEntrants(const CTeamList& list);
    int AllocateRounds(int freeOnly) override;
    // The first season's dates for every match.
    void SetFirstSeasonDates();

    const CDate* MatchDate(int round, int i) const override;
    const char* LegName(int round, bool second) const override;
    int GetRoundsReached(int team) const override;

    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int GetNumTeams() override;
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumDates() override { return 125; }
    CDate* GetDate(int index) override;
    int InitFirstSeason() override;
    int ProcessDay(const CDate& date) override;
    int GetRunnerUp() override { return runnerUp; }
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    int GetFinalPosition(int team) override;
    const char* GetPositionName(int position) override;

    template <class V, class Self> static void Fields(V& v, Self& cup);

    CTeamList englishEntrants;
    CTeamList seededEntrants;
    int16_t holder = 0;
    CTeamList europeanCupEntrants;
    CTeamList extraEntrants;
    CDynArray<CDate> matchDates[kRounds - 1];
    CDate finalDate;
    int16_t runnerUp = 0;

private:
    void DrawFirstRound();
    void DrawRound(int round);
};
