#pragma once
// The FA Cup: eight rounds of single matches with a replay at the other
// ground, the Second and Third Divisions and 32 clubs from outside the
// league from round 1, the top two divisions from round 3; semi-finals at a
// big top-division ground, the final at the neutral ground. It also names
// the club that takes the Cup Winners' Cup place.
#include <memory>

#include "competitions/cup_common.h"

// An entrant list as the FA Cup keeps it: the ids as given (repeats
// included) and a distinct draw number 0..10000 for each club.
class CNumberedTeamList {
public:
    uint16_t count = 0;
    CDynArray<int16_t> ids;
    CDynArray<uint16_t> drawNumbers;

    // 0 when the arrays could not be sized.
    int Assign(const int16_t* teamIds, int n);
    void Clear();
    int Contains(int team) const;

    template <class V, class Self> static void Fields(V& v, Self& list);
};

class CFACup : public CKnockoutCup {
public:
    static constexpr int kRounds = 8;
    // state: kRounds + 1 before the first draw, 0..7 the round drawn last,
    // kRounds once the final is decided and the Cup Winners' Cup entrant known.
    static constexpr int kNotStarted = kRounds + 1;
    static constexpr int kFinished = kRounds;
    static constexpr int kThirdCount = 24, kSecondCount = 24, kNonLeagueCount = 32, kTopCount = 20, kFirstCount = 24;

    explicit CFACup(int competitionId = kCompFACup);
    ~CFACup() override;

    int Init(int competitionId);
    int SetEntrants(const int16_t* third, const int16_t* second, const int16_t* nonLeague, const int16_t* top,
                    const int16_t* first);
    // As the League Cup's, with the match and replay dates of every tie.
    int AllocateRounds(int releaseOnly) override;
    void FillRoundOne();
    // Gives every tie of each round the round's built-in dates.
    void SetBuiltInDates();

    const char* RoundName(int round) const override;
    const CDate* TieDate(int round, int tie, bool second) const override;

    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int GetNumTeams() override;
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumDates() override;
    CDate* GetDate(int index) override;
    int ProcessDay(const CDate& date) override;
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    void OnPlayerSentOff(CPlayer* p) override;

    int GetCupWinnersCupEntrant() const { return cupWinnersCupEntrant; }

    template <class V, class Self> static void Fields(V& v, Self& cup);

    CNumberedTeamList thirdDivisionEntrants;
    CNumberedTeamList secondDivisionEntrants;
    CNumberedTeamList nonLeagueEntrants;
    CNumberedTeamList topEntrants;
    CNumberedTeamList firstDivisionEntrants;
    CDynArray<CDate> firstDates[kRounds];
    CDynArray<CDate> replayDates[kRounds];
    std::unique_ptr<CMatch> playOff;
    CDate playOffDate;
    int16_t cupWinnersCupEntrant = 0;

protected:
    int LateEntrantRound(const CDate& date, int team) const override;
    bool HasLateEntrantsOn(const CDate& date) const override {
        const CDate* d = TieDate(2, 0, false);
        return d && *d == date;
    }

private:
    int DrawRound(int round);
    int PlayRound(int round, const CDate& date);
    // The Cup Winners' Cup entrant once the final, the league and the
    // European Cup's final are decided; 1 on the day the play-off is played.
    int ChooseCupWinnersCupEntrant(const CDate& date);
    // A top-division ground of 30,000 or more that is neither club's.
    int DrawSemiFinalVenue(int home, int away);
};
