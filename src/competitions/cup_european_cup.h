#pragma once
// The European Cup: 55 clubs a season in two two-legged qualifying rounds
// (whose second-round losers go to the UEFA Cup), six groups of four with
// compatriots kept apart, two-legged quarter-finals and semi-finals and a
// final at a neutral European ground, with the prize money of UEFA for
// human-managed clubs.
#include "competitions/cup_european.h"

class CEuropeanCup : public CEuropeanCompetition {
public:
    static constexpr int kRounds = 6;
    static constexpr int kGroups = 6, kGroupSize = 4;
    // state: 6 set up, first round not drawn; 0 first qualifying round, 1
    // second, 2 groups, 3 quarter-finals, 4 semi-finals, 5 final fixed, 7 finished.
    static constexpr int kSetUp = 6, kFirstRound = 0, kSecondRound = 1, kGroupStage = 2, kQuarterFinals = 3,
                         kSemiFinals = 4, kFinalFixed = 5, kFinished = 7;
    static constexpr int kPotCountries = 15, kFirstRoundCount = 30, kGroup2Count = 8, kGroup1Count = 8,
                         kGroupStageCount = 7;
    static constexpr int kRoundClubs[kRounds] = {30, 32, 24, 8, 4, 2};
    static constexpr int kRoundMatches[kRounds] = {30, 32, 72, 8, 4, 1};

    explicit CEuropeanCup(int competitionId = kCompEuropeanCup);

    // Empties every list and array; unless freeOnly, sizes them (fresh match
    // records). Answers 1, or 0 when an array did not get its size.
    int AllocateSeason(int freeOnly);
    // Chooses the season's clubs; answers setUpComplete.
    int SetUpSeason(int runnerUp, int champion, int newHolder);
    void SetFirstSeasonDates();

    // The draws of the day, each under its own condition.
    void DrawFirstRound(const CDate& date);
    void PairSecondRound(const CDate& date);
    void DrawGroups(const CDate& date);
    void DrawQuarterFinals(const CDate& date);
    void DrawSemiFinals(const CDate& date);
    void SetUpFinal(const CDate& date);
    // The group winners and the two best runners-up into the quarter-finals.
    void FinishGroupStage();

    // The group's four clubs in table order (0 for an empty slot).
    void GetGroupOrder(int group, int16_t out[kGroupSize]);
    // The key of a club in the group tables: its slot's draw number.
    uint16_t DrawNumberOf(int team) const;
    // The group (0..5) a club was drawn into, -1 for none.
    int GroupOf(int team) const;
    // The league runner-up plays as the holder (in the group stage).
    bool RunnerUpIsHolder() const { return leagueRunnerUp == holder; }
    int GetRoundsReached(int team) const override;

    int IsMatchDay(const CDate& date) override;
    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int SwapOut() override;
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    int GetNumTeams() override;
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumDates() override { return 15; }
    CDate* GetDate(int index) override;
    int InitFirstSeason() override;
    int SwapIn() override;
    int ProcessDay(const CDate& date) override;
    int GetWinner() override { return winner; }
    int GetRunnerUp() override { return runnerUp; }
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    int GetFinalPosition(int team) override;
    const char* GetPositionName(int position) override;
    int GetPlayed(int team) override { return Count(team, kPlayed); }
    int GetWon(int team) override { return Count(team, kWon); }
    int GetDrawn(int team) override { return Count(team, kDrawn); }
    int GetLost(int team) override { return Count(team, kLost); }
    int GetGoalsFor(int team) override { return Count(team, kGoalsFor); }
    int GetGoalsAgainst(int team) override { return Count(team, kGoalsAgainst); }
    // Two bookings in separate matches ban a player for the next.
    void OnPlayerBooked(CPlayer* p) override;
    void OnSecondBooking(CPlayer* p) override;
    void AddDisciplinaryPoints(CPlayer*, int, int) override {}

    template <class V, class Self> static void Fields(V& v, Self& cup);

    int32_t state = kSetUp;
    int32_t setUpComplete = 0;
    CIdList firstRoundPotCountries;
    CTeamList firstRoundEntrants;
    CTeamList secondRoundGroup2Clubs;
    CTeamList secondRoundGroup1Clubs;
    int16_t leagueRunnerUp = 0;
    CTeamList groupStageClubs;
    int16_t leagueChampion = 0;
    int16_t holder = 0;
    CDynArray<int16_t> roundTeams[kRounds];
    int16_t groups[kGroups][kGroupSize] = {};
    CDynArray<int16_t> drawNumbers;
    CDynArray<CMatch> roundMatches[kRounds];
    CDate firstLegDates[kRounds];
    CDate secondLegDates[kRounds];
    CDate groupDates[kGroups];
    int16_t winner = 0;
    int16_t runnerUp = 0;

private:
    enum Figure { kPlayed, kWon, kDrawn, kLost, kGoalsFor, kGoalsAgainst };
    int Count(int team, Figure what) const;
    bool Sized() const;
    bool RoundComplete(int round) const;
    bool RoundHolds(int round, int team) const;
    bool IsGroupStageEntrant(int team) const;
    bool IsSecondRoundEntrant(int team) const;
    // The holder a record does not hold, from the lists it does.
    void DeriveHolder();
    // Every match of the competition: the TV money, the gate, the flags, the
    // play. Group matches pay their prize money around it.
    void PlayEuropeanMatch(CMatch& m, uint32_t flags, bool groupDayOne);
    int PlayTwoLeggedRound(int round, const CDate& date);
    void SettleTie(int round, int tie, const CMatch& second);
    int PlayGroupDay(int day);
    void PlayTheFinal();
    // A club into the first free even slot of the second round, else any free one.
    void SeedSecondRound(int team);
    // Places the 24 clubs into the groups; the random draw first, bounded.
    void PlaceGroups(const int16_t* order, int n);
    void ShowRoundDraw(const char* round, int round_index);
};
