#pragma once
// What the cups share: the competition answers every cup gives alike, and
// the knockout machinery of the League Cup and the FA Cup (rounds of clubs,
// a first match and a second leg or replay per tie, drawing, deciding ties
// and moving the winners on).
#include <cstdint>

#include "competitions/competition.h"
#include "competitions/idlist.h"
#include "core/dynarray.h"

class CCupCompetition : public CCompetition {
public:
    explicit CCupCompetition(int competitionId) : id(int16_t(competitionId)) {}

    char* GetName(char* buffer, size_t size) override { return CopyName(GetName(), buffer, size); }
    const char* GetName() override { return GetCompetitionInfo(id).name; }
    char* GetShortName(char* buffer, size_t size) override { return CopyName(GetShortName(), buffer, size); }
    const char* GetShortName() override { return GetCompetitionInfo(id).shortName; }
    char* GetGroupName(int group, char* buffer, size_t size) override;
    int SetId(int newId) override;
    int GetNumGroups() override { return 1; }
    int GetNumTeamsInGroup(int group) override { return group == 0 ? GetNumTeams() : 0; }
    int GetTeamInGroup(int group, int index) override { return group == 0 ? GetTeam(index) : 0; }
    int IsTeamInGroup(int group, int team) override { return group == 0 ? HasTeam(team) : 0; }
    const char* GetObjectiveName(int) override { return nullptr; }
    int IsNonEUCountry(int country) override { return !complink::IsEuCountry(country); }
    // The rounds after the first whose list holds the club, as each cup
    // counts them for the season bonus; -1 when the cup does not say.
    virtual int GetRoundsReached(int /*team*/) const { return -1; }
    void OnPlayerBooked(CPlayer* p) override { BookDomestic(p, id); }
    void OnSecondBooking(CPlayer* p) override { SecondBookingDomestic(p, id); }
    void OnPlayerSentOff(CPlayer* p) override { SentOffDomestic(p, id); }
    void AddDisciplinaryPoints(CPlayer* p, int yellowCards, int redCards) override {
        AddDomesticDisciplinaryPoints(p, id, yellowCards, redCards);
    }

    int16_t id;
};

// A cup of knockout rounds. Round r holds the clubs qualified for it
// (roundTeams, a 0 entry is a free place, filled in the order the clubs
// qualify) and one first match and one second match per tie: the second leg
// of a two-legged round or the replay of a single match, scheduled once both
// its clubs are set. state counts the round drawn last: NotStartedState()
// before the first draw, FinishedState() once the cup is done.
class CKnockoutCup : public CCupCompetition {
public:
    static constexpr int kMaxRounds = 8;
    static constexpr uint16_t kNeutralGround = 9956;

    CKnockoutCup(int competitionId, int rounds) : CCupCompetition(competitionId), rounds_(rounds) {}

    int RoundCount() const { return rounds_; }
    int FinalRound() const { return rounds_ - 1; }
    int SemiFinalRound() const { return rounds_ - 2; }
    int NotStartedState() const { return rounds_ + 1; }
    int FinishedState() const { return rounds_; }
    // The round's name ("Round 1", ..., "Final"); null outside the rounds.
    virtual const char* RoundName(int round) const = 0;
    // The day of a tie's first or second match; null when there is none.
    virtual const CDate* TieDate(int round, int tie, bool second) const = 0;
    virtual bool IsTwoLegged(int /*round*/) const { return false; }
    // -1 when the club is not an entrant, else the number of rounds after
    // the first whose list holds it.
    int GetRoundsReached(int team) const override;
    int Ties(int round) const { return round >= 0 && round < rounds_ ? firstMatches[round].count : 0; }
    static bool IsScheduled(const CMatch& m) { return m.homeTeamId && m.awayTeamId; }
    // Frees the match arrays (and with releaseOnly the entrant lists), else
    // sizes every round afresh from the entrants; 0 when the rounds could
    // not be made.
    virtual int AllocateRounds(int releaseOnly) = 0;

    // The record into the state file, the rounds freed.
    int SwapOut() override;
    // The state file read back and deleted. Without one a cup under way keeps
    // its rounds (a game loaded mid-season has them from the saved game), and
    // one whose rounds were swapped out cannot be restored (0).
    int SwapIn() override;

    int IsMatchDay(const CDate& date) override;
    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    bool ListTeamsOn(const CDate& date, std::vector<int>* teams) override;
    int GetWinner() override { return winner; }
    int GetRunnerUp() override { return runnerUp; }
    int GetFinalPosition(int team) override;
    const char* GetPositionName(int position) override;
    int GetPlayed(int team) override { return Count(team, kPlayed); }
    int GetWon(int team) override { return Count(team, kWon); }
    int GetDrawn(int team) override { return Count(team, kDrawn); }
    int GetLost(int team) override { return Count(team, kLost); }
    int GetGoalsFor(int team) override { return Count(team, kGoalsFor); }
    int GetGoalsAgainst(int team) override { return Count(team, kGoalsAgainst); }

    int32_t state = 0;
    int32_t entrantsValid = 0;
    CDynArray<int16_t> roundTeams[kMaxRounds];
    CDynArray<CMatch> firstMatches[kMaxRounds];
    CDynArray<CMatch> secondMatches[kMaxRounds];
    int16_t winner = 0;
    int16_t runnerUp = 0;

protected:
    // The record's head: the key, the state byte ((state + 1) mod (rounds +
    // 2): 0 not started, r + 1 round r drawn last, rounds + 1 finished) and
    // the entrants' flag.
    template <class V, class Self> static void HeadFields(V& v, Self& c, const char* key);
    // The rounds, made anew from the entrants when read: every round's list,
    // then every round's first matches, then its second matches, each with a
    // u16 count that must be the round's own.
    template <class V, class Self> static void RoundFields(V& v, Self& c);
    // A list's u16 count, which on reading must be the list's own.
    template <class V> static void CountField(V& v, int count);

    // A club in a later round's list that has no match yet: the round, or -1.
    virtual int LateEntrantRound(const CDate& date, int team) const;
    // A date on which LateEntrantRound may answer a round.
    virtual bool HasLateEntrantsOn(const CDate&) const { return false; }
    bool RoundFull(int round) const;
    // The club takes the first free place of the round; false (and a line
    // in the log) when none is left.
    bool TakePlace(int round, int team);
    // Every club of the list not in except, in list order.
    bool TakePlaces(int round, const CIdList& list, const CIdList* except);
    // Frees the match arrays, the last record first.
    void FreeMatches();
    // The tie is won by the deciding match: the final's champion, or the
    // winner on to the next round with the clubs' messages. 0 when the winner
    // found no place.
    int DecideTie(int round, const CMatch& deciding, int shootout);
    // The round's draw page; the subtitle is the round's name on that day.
    void ShowDraw(int round, int replays, const CDate& nameDate);
    // The replay of a level single match: the sides swapped, at the home
    // club's ground or at the first match's ground.
    static void SetUpReplay(const CMatch& first, CMatch& replay, bool atFirstVenue);

private:
    enum Figure { kPlayed, kWon, kDrawn, kLost, kGoalsFor, kGoalsAgainst };
    int Count(int team, Figure what);
    // The match of the day that the club plays: its round and whether it is
    // the tie's second match.
    CMatch* Locate(const CDate& date, int team, int* round, bool* second);
    const int rounds_;
};

template <class V, class Self>
void CKnockoutCup::HeadFields(V& v, Self& c, const char* key) {
    v.Key(key);
    const int codes = c.RoundCount() + 2;
    uint8_t stateByte = uint8_t((c.state + 1) % codes);
    v.U8(stateByte);
    uint8_t valid = c.entrantsValid ? 1 : 0;
    v.U8(valid);
    if constexpr (V::kReading) {
        v.Require(stateByte < codes);
        if (!v.Failed()) c.state = stateByte == 0 ? c.NotStartedState() : stateByte - 1;
        c.entrantsValid = valid == 1;
    }
}

template <class V>
void CKnockoutCup::CountField(V& v, int count) {
    uint16_t n = uint16_t(count);
    v.U16(n);
    if constexpr (V::kReading) v.Require(n == count);
}

template <class V, class Self>
void CKnockoutCup::RoundFields(V& v, Self& c) {
    if constexpr (V::kReading) {
        if (!v.Failed()) v.Require(c.AllocateRounds(0) != 0);
    }
    const int rounds = c.RoundCount();
    for (int r = 0; r < rounds && !v.Failed(); ++r) {
        CountField(v, c.roundTeams[r].count);
        for (int i = 0; i < c.roundTeams[r].count && !v.Failed(); ++i) v.I16(c.roundTeams[r].data[i]);
    }
    for (auto* arrays : {&c.firstMatches, &c.secondMatches})
        for (int r = 0; r < rounds && !v.Failed(); ++r) {
            auto& list = (*arrays)[r];
            CountField(v, list.count);
            for (int i = 0; i < list.count && !v.Failed(); ++i) MatchField(v, list.data[i]);
        }
}

// The competition being processed, as the cups need it when they play.
CCompetition* RegistryCompetition(int id);
