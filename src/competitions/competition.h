#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "competitions/links.h"
#include "frame/date.h"

class CIdList;
class CCommentary;

// Every competition behind one interface; the operations keep this order.
class CCompetition {
public:
    virtual int IsMatchDay(const CDate& date) = 0;
    virtual ~CCompetition() = default;
    virtual char* GetName(char* buffer, size_t size);
    virtual const char* GetName();
    virtual char* GetShortName(char* buffer, size_t size);
    virtual const char* GetShortName();
    virtual char* GetGroupName(int group, char* buffer, size_t size);
    virtual char* GetRoundName(int group, const CDate& date, char* buffer, size_t size);
    virtual int SwapOut();
    virtual int Reserved1(int);
    virtual int Save(CDataWriter& writer);
    virtual int Reserved2(int);
    virtual int Load(CDataReader& reader);
    virtual int SetId(int id) = 0;
    virtual int FindMatch(CMatch** out, const CDate& date, int team, char* buffer, size_t size) = 0;
    virtual int PlaysOn(const CDate& date, int team) = 0;
    virtual int GetNumTeams() = 0;
    virtual int GetTeam(int index) = 0;
    virtual int HasTeam(int team) = 0;
    virtual int GetNumGroups() = 0;
    virtual int GetNumTeamsInGroup(int group) = 0;
    virtual int GetTeamInGroup(int group, int index) = 0;
    virtual int IsTeamInGroup(int group, int team) = 0;
    virtual int GetGroupOfTeam(int team);
    virtual int GetNumDates();
    virtual CDate* GetDate(int index);
    virtual int GetMaxNonEUPlayers();
    virtual const char* GetNonEUPlayersMessage();
    virtual int GetMaxNonEUFielded();
    virtual const char* GetNonEUFieldedMessage();
    virtual int GetObjectiveForRating(int rating);
    virtual const char* GetObjectiveName(int objective) = 0;
    virtual int Reserved3(int);
    virtual int GetPosition(int team);
    virtual int GetPositionAfterRound(int team, int round);
    virtual int IsNonEUCountry(int country) = 0;
    virtual int IsNonEUTeam(int team);
    virtual int IsNonEUPlayer(CPlayer* player);
    virtual int IsNonEUPlayerId(int playerId);
    virtual int InitFirstSeason();
    virtual int SwapIn() = 0;
    virtual int ProcessDay(const CDate& date) = 0;
    virtual int GetWinner() = 0;
    virtual int GetRunnerUp() = 0;
    virtual void Reserved4();
    virtual int IsBeforeStart(const CDate& date);
    virtual int IsFinished(const CDate& date);
    virtual CDate* GetFirstDate(CDate* out) = 0;
    virtual CDate* GetLastDate(CDate* out) = 0;
    virtual int IsObjectiveMet(int team);
    virtual int IsObjectiveAcceptable(int team);
    virtual int GetFinalPosition(int team) = 0;
    virtual const char* GetPositionName(int position) = 0;
    // The morale change after the match of a club by the home and away clubs' objectives.
    virtual int GetConfidenceChange(const CMatch& match, int homeObjective, int awayObjective, int team);
    virtual int GetObjectiveRating(int team, int objective);
    virtual int HasTable(int group);
    virtual int GetNumTableRounds(int group);
    virtual int GetTablePosition(int group, int team);
    virtual int GetTablePositionAfterRound(int group, int team, int round);
    virtual int GetTable(int group, CIdList* out);
    virtual void GetTableAfterRound(int group, CIdList* out, int round);
    virtual int GetPlayed(int team) = 0;
    virtual int GetWon(int team) = 0;
    virtual int GetDrawn(int team) = 0;
    virtual int GetLost(int team) = 0;
    virtual int GetGoalsFor(int team) = 0;
    virtual int GetGoalsAgainst(int team) = 0;
    virtual int ReservedValue1();
    virtual int ReservedValue2();
    virtual void OnPlayerBooked(CPlayer* player) = 0;
    virtual void OnSecondBooking(CPlayer* player) = 0;
    virtual void OnPlayerSentOff(CPlayer* player) = 0;
    virtual void AddDisciplinaryPoints(CPlayer* player, int yellowCards, int redCards) = 0;
    virtual void QueueWelcomeCommentary(CCommentary* commentary, const CMatch& match);
    virtual void Reserved5(int);
    // The clubs with a match on the date (those PlaysOn answers 1 for),
    // sorted, in one pass over the competition: false when the competition
    // does not list them (PlaysOn is asked club by club).
    virtual bool ListTeamsOn(const CDate& date, std::vector<int>* teams);

protected:
    // Copies text into the buffer when it fits with its terminator.
    static char* CopyName(const char* text, char* buffer, size_t size);
    // The answers the domestic competitions share, for the competition of
    // that id.
    static void BookDomestic(CPlayer* player, int competition);
    static void SecondBookingDomestic(CPlayer* player, int competition);
    static void SentOffDomestic(CPlayer* player, int competition);
    // Three points a booking and five a sending-off in the competition's
    // byte (kept at 255), with a ban on entering each new ten above twenty.
    static void AddDomesticDisciplinaryPoints(CPlayer* player, int competition, int yellowCards, int redCards);
};

enum : int {
    kCompGaldernLeague = 0, kCompFirstDivision, kCompSecondDivision, kCompThirdDivision,
    kCompFACup, kCompLeagueCup, kCompCharityShield, kCompUEFACup, kCompCupWinnersCup,
    kCompEuropeanCup, kCompEuropeanSupercup, kCompIntercontinentalCup, kCompPrizes, kCompPreseason,
    kNumCompetitions = 14,
};

// The fixed facts of each competition id.
struct CCompetitionInfo {
    const char* name;
    const char* shortName;
    const char* key;
    const char* fileKey;   // state file name before the number; null: none
    int digits;            // of the number in the state file name
};
const CCompetitionInfo& GetCompetitionInfo(int id);
// "FIRST001.CPT" and the like; false when the id has no state file.
bool MakeStateFileName(int id, char* buffer, size_t size);

extern CCompetition* g_competitions[kNumCompetitions];
// The competition whose day is being processed, as the screens and the game
// read it; the competitions themselves play by their own ids. Set only
// through SetCurrentCompetition (the day loop's): the id as given, the
// competition of an id 0..13 (null for any other id).
extern int32_t g_currentCompetitionId;
extern CCompetition* g_currentCompetition;
void SetCurrentCompetition(int id);
// No competition is being processed: the competition null, the id as it was.
void ClearCurrentCompetition();

// The competition of that id as its constructor makes it (its first season
// not set up); null for an id outside 0..13. The caller owns it.
CCompetition* NewCompetition(int id);
void CreateCompetitions();
int SwapInAllCompetitions();
void DestroyCompetitions();
int GetTotalMatchesPlayed(int team);
int IsAnyMatchOn(const CDate& date, int team);
// 1 when a competition from fromId on, other than exceptId, has a match of
// the club on the date.
int IsMatchElsewhereOn(const CDate& date, int team, int exceptId, int fromId = 0);
// The first day after the date on which neither club has a match in any
// competition: where a match that meets another match of one of its clubs
// goes.
CDate NextFreeDay(const CDate& after, int home, int away);
// A date as a number that sorts as the dates do, cheaper than its day number.
inline int32_t DateKey(const CDate& d) { return int32_t(d.year) * 512 + d.month * 32 + d.day; }
// The league matches from the date on that meet a match of the cup of that
// id for one of their clubs move to the next day free for both: called as
// soon as the cup's ties are known.
void MoveLeagueMatchesOffCup(int cupId, const CDate& from);
// Every cup's, once a season's calendar is set up.
void MoveLeagueMatchesOffCups(const CDate& from);
// The last guard of the day: a league match of the day that still meets a
// cup's match of one of its clubs moves. Answers how many moved.
int MoveLeagueMatchesOffTheDay(const CDate& date);
// One competition's day as the calendar runs it (the competitions from 13
// down to 0): its ProcessDay, then the league matches moved off the cup's
// ties it made known (a draw, a replay arranged, the next round's clubs: on
// the days it plays or draws); before the first division's day, the day's
// last guard. Answers ProcessDay's answer.
int ProcessCompetitionDay(int id, const CDate& date);
CDate* GetEarliestLeagueStart(CDate* out);
int GetDivisionOfTeam(int team);
int IsInEuropeanCompetition(int team);
