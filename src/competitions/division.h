#pragma once
#include <cstdint>
#include <vector>

#include "competitions/competition.h"
#include "competitions/idlist.h"
#include "core/dynarray.h"

class CLeagueTable;

// The common base of the four league divisions: one season of a double
// round robin with its tables, rounds, snapshots and awards.
class CDivision : public CCompetition {
public:
    explicit CDivision(int id);
    ~CDivision() override;

    // The division's own operations, after the competition interface.
    virtual int IsSeasonDecided();
    virtual int SetUpSeason(int n, const int16_t* teamIds);
    virtual int HasFixtures();
    virtual int GetManagerOfMonth(int month, int year);
    virtual int GetPlayerOfMonth(int team, int month, int year);
    virtual int GetPlayerOfYear(int team);
    virtual int GetNumMatches();
    virtual int GetNumRounds();
    virtual CDate* GetRoundDate(CDate* out, int round);
    virtual int GetRoundOfDate(const CDate& date);
    virtual int GetLastTableRound();
    virtual int GetNumSnapshots();
    virtual CDate* GetSnapshotDate(CDate* out, int index);
    virtual int GetSnapshotIndex(const CDate& date);
    virtual int GetLastPlayedSnapshot();
    virtual void GetTableAtDate(CIdList* out, const CDate& date);
    virtual void GetTableAtSnapshot(CIdList* out, int index);
    virtual int GetPositionAtSnapshot(int team, int index);
    virtual void GetTableAfterRound(CIdList* out, int round);
    virtual int GetCurrentPosition(int team);
    int GetPositionAfterRound(int team, int round) override;
    virtual void GetCurrentPoints(CIdList* out);
    virtual int GetPointsAtSnapshot(int team, int index);
    virtual int GetPointsAfterRound(int team, int round);
    virtual int GetTopScorer(int* outGoals);
    virtual void QueueLeagueWelcome(CCommentary* commentary, const CMatch& match);
    virtual int AllocateSeason(int reset);

    // The competition interface as the divisions answer it.
    int IsMatchDay(const CDate& date) override;
    char* GetGroupName(int group, char* buffer, size_t size) override;
    char* GetRoundName(int group, const CDate& date, char* buffer, size_t size) override;
    int Save(CDataWriter& writer) override;
    int Load(CDataReader& reader) override;
    int SetId(int id) override;
    int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) override;
    int PlaysOn(const CDate& date, int team) override;
    int GetNumTeams() override;
    int GetTeam(int index) override;
    int HasTeam(int team) override;
    int GetNumGroups() override { return 1; }
    int GetNumTeamsInGroup(int group) override { return group == 0 ? GetNumTeams() : 0; }
    int GetTeamInGroup(int group, int index) override { return group == 0 ? GetTeam(index) : 0; }
    int IsTeamInGroup(int group, int team) override { return group == 0 ? HasTeam(team) : 0; }
    int GetNumDates() override;
    // A date that may be written through: the first and last dates are
    // found again on their next ask.
    CDate* GetDate(int index) override;
    int GetPosition(int team) override { return GetCurrentPosition(team); }
    int IsNonEUCountry(int country) override { return !complink::IsEuCountry(country); }
    int ProcessDay(const CDate& date) override;
    int GetWinner() override { return champion; }
    int GetRunnerUp() override { return runnerUp; }
    int IsFinished(const CDate& date) override;
    CDate* GetFirstDate(CDate* out) override;
    CDate* GetLastDate(CDate* out) override;
    int GetFinalPosition(int team) override { return GetPosition(team); }
    int GetConfidenceChange(const CMatch& match, int homeObjective, int awayObjective, int team) override;
    int GetObjectiveRating(int team, int objective) override;
    int GetNumTableRounds(int) override { return GetNumRounds(); }
    int GetTablePosition(int group, int team) override;
    int GetTablePositionAfterRound(int group, int team, int round) override;
    int GetTable(int group, CIdList* out) override;
    void GetTableAfterRound(int group, CIdList* out, int round) override;
    int GetPlayed(int team) override;
    int GetWon(int team) override;
    int GetDrawn(int team) override;
    int GetLost(int team) override;
    int GetGoalsFor(int team) override;
    int GetGoalsAgainst(int team) override;
    void OnPlayerBooked(CPlayer* p) override { BookDomestic(p, id); }
    void OnSecondBooking(CPlayer* p) override { SecondBookingDomestic(p, id); }
    void OnPlayerSentOff(CPlayer* p) override { SentOffDomestic(p, id); }
    void AddDisciplinaryPoints(CPlayer* player, int yellowCards, int redCards) override;

    // A league match that meets another match of one of its clubs (a cup's
    // date is fixed) moves to the next day free for both clubs, as soon as
    // the cup's tie is known, so that every screen shows it where it is
    // played.
    //
    // The match of that index moves.
    void MoveMatch(int index);
    // The unplayed matches on those days (DateKey's numbers, sorted) that meet a
    // match of the cup's for one of their clubs move.
    void MoveMatchesMeeting(CCompetition& cup, const std::vector<int32_t>& days);
    // The last guard, on the day itself: the day's unplayed matches that
    // meet a cup's match move. The cups with a match on the day are looked
    // up into cups at the first match that needs them (cupsKnown then set),
    // so the divisions of one day share them. Answers how many moved.
    int MoveClashingMatches(const CDate& date, std::vector<CCompetition*>* cups, bool* cupsKnown);

    // The television fee of a division's televised home match.
    static int32_t TvFee(int competitionId);

    // Whoever writes matchDates in place says so: the first and last match
    // dates, kept from the last ask, are found again.
    void DatesChanged() {
        matchDateRangeKnown_ = false;
        byDateKnown_ = false;
    }

    // Fields, in the order of the record.
    int16_t id;
    int32_t fixturesExist = 0;
    uint16_t teamCount = 0;
    CDynArray<int16_t> teamIds;
    CDynArray<int16_t> teamsByName;
    CDynArray<int16_t> drawNumbers;
    CDynArray<int16_t> spareTeamWords;
    CDynArray<int16_t> currentTable;
    CDynArray<int16_t> setUpOrder;
    int32_t roundCount = -1;
    int32_t matchCount = 0;
    int32_t snapshotCount = -1;
    CDynArray<CDate> snapshotDates;
    CDynArray<CMatch> matches;
    CDynArray<CDate> matchDates;
    int16_t champion = 0;
    int16_t runnerUp = 0;
    int32_t playing = 0;
    int32_t playingHome = 0;
    int32_t playingAway = 0;
    int32_t playingVenue = 0;
    int32_t playingRound = 0;

protected:
    void Init(int competitionId);
    // Copies a built-in season into the matches (after SetUpSeason).
    void CopyBuiltInFixtures(int division);
    // The table over the played matches dated before the limit (all when null);
    // false when nothing qualifies. pointsOut gets one club's points.
    bool BuildTable(const CDate* before, int16_t* orderOut, int pointsTeam, int* pointsOut);
    int32_t RoundBase();   // day number of the Sunday that opens round 0; 0 when no matches
    int FindTeamIndex(int team) const;
    // The state file: the record written, then the season freed; and back.
    int SwapOutDivision();
    int SwapInDivision();
    // Base block of the record (after the division's key).
    int SaveBase(CDataWriter& w);
    int LoadBase(CDataReader& r);
    void BaseFields(CFieldReader& v);
    void BaseFields(CFieldWriter& v) const;

private:
    template <class V, class Self> static void BaseFieldsOf(V& v, Self& d);
    // The earliest and the latest match date, asked many times a day, and
    // the season's last match: the latest dated (a moved match may be dated
    // after the end of the list), the last of the list among those of that day.
    void FindMatchDateRange();
    bool matchDateRangeKnown_ = false;
    CDate firstMatchDate_, lastMatchDate_;
    int lastMatchIndex_ = -1;
    // The matches by date, asked every day (which match is on a day, which
    // club plays on it): each entry the date's key above the match's index,
    // sorted, so that a day's matches are one run in the order of the list.
    // Found again after the dates change.
    const int64_t* MatchesOn(const CDate& date, const int64_t** end);
    std::vector<int64_t> byDate_;
    bool byDateKnown_ = false;
};

// Position names "POS 1".."POS n" (n = 20 or 24), clamped.
const char* DivisionPositionName(int position, int teams);
