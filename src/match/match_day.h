#pragma once
#include <cstdint>
#include <string>

#include "core/dynarray.h"
#include "match/match_options.h"
#include "match/match_record.h"

class CMatchDay;

// What the screens read of the match day: the match being played (left
// pointing at the last one), the running match's options and whether the
// driver runs. Only the driver (CMatch::Play, CMatchDay::Run) writes them;
// the floors below the screens are handed the match as an argument.
extern CMatch* g_currentMatch;
extern CMatchOptions* g_currentMatchOptions;
extern int g_matchRunning;

struct CMatchDayGoal {
    int period = 0;  // 0, 1 halves; 2, 3 extra time; 4 shoot-out
    int minute = 0;  // match minute
    int ownGoal = 0;
    uint16_t teamId = 0;  // the scorer's club
    uint16_t playerId = 0;
};

struct CMatchDayPlayer {
    std::string name = "NULL";
    uint16_t playerId = 0;
    int defencePosition[2] = {0, 0};
    int attackPosition[2] = {0, 0};
    int zone[4] = {0, 0, 0, 0};
    int markingSlot = -1;
    int skinColour = 0, hairColour = 0;
    uint8_t energy = 0;
    uint8_t speed = 0, stamina = 0, aggression = 0, quality = 0, overall = 0;
    uint8_t handling = 0, tackling = 0, passing = 0, dribbling = 0, headingSkill = 0, shooting = 0;
    uint8_t shirtNumber = 0;
    int roleCode = 0;
    int positionClass = 0;
    std::string positionName = "NULL";
    int booked = 0, bookedTwice = 0, sentOff = 0;
    int bookedMinute = 0, bookedTwiceMinute = 0, sentOffMinute = 0;
    CMatchPlayerStats stats;  // the counters; stats.playerId is unused here

    bool Filled() const { return playerId != 0; }
};

struct CMatchDayTeam {
    int atHome = 0;
    int midfieldLine = 0, defenceLine = 0;
    uint16_t fouls = 0;
    int tacticSettings[7] = {};
    CMatchDayPlayer players[11];
    uint16_t teamId = 0;
    std::string teamName;
    int humanManaged = 0;
    std::string managerName;
};

// The working copy of one match while it is played.
class CMatchDay {
public:
    void* matchScreen = nullptr;      // the match screens' driver owns these
    void* commentaryVoice = nullptr;
    int quitRequested = 0;
    int screensRunning = 0;
    int viewFlag = 0;
    int isLeagueMatch = 0;
    int played = 0, extraTimePlayed = 0, shootoutHeld = 0, awayGoalsAfterExtraTimeOnly = 0;
    int otherLegHomeGoals = 255, otherLegAwayGoals = 255;
    int otherLegHomeGoalsAet = 255, otherLegAwayGoalsAet = 255;
    int winterCondition = 0, venueCondition = 0;
    int extraTimeIfLevel = 0;
    int shootoutIfLevel = 0;
    int pitchLength = 0, pitchWidth = 0;  // 16.16 metres
    CMatchDayTeam teams[2];
    CDynArray<CMatchDayGoal> goals;
    CMatchOptions options;
    // The record being played (CMatch::Play sets it) and the competition it
    // is played for (null: the installed link's).
    CMatch* match = nullptr;
    CMatchCompetitionLink* competition = nullptr;
    CMatch& Match() const;  // throws when there is no record
    CMatchCompetitionLink& Competition() const;

    // The driver: the statistical match for two computer clubs or a human
    // manager's results-only mode, else the match screens through the
    // screen seam. Throws CGFXException 20030 when the user leaves the game.
    void Run();
    // The break and report screens at a period's end (1 half time, 2 end of
    // normal time, 3 extra-time break, 4 end of extra time, 6 end of match).
    void ShowBreakScreens(int kind);
    // The human managers' options for this match (changes made during the
    // match stay with it).
    void LoadOptions();
    // The statistical match, from kick-off to EndOfMatch.
    void Simulate();
    // Its periods and shoot-out without the end of the match.
    void PlayPeriods();

    void LoadFromMatch();
    void StoreResult();

    void AddGoal(int period, int minuteInPeriod, int ownGoal, uint16_t teamId, uint16_t playerId);
    int CountPlayerGoals(uint16_t playerId) const;
    int GetHomeGoals() const;
    int GetAwayGoals() const;
    int GetHomeShootoutGoals() const;
    int GetAwayShootoutGoals() const;
    int GetWinner() const;

    void BookPlayer(int side, int slot, int minute);
    void SendOff(int side, int slot, int minute);
    void ApplyDismissalsAndInjuries(int side);

    // What the match screen shows while the 3D match runs: the clock with
    // the score and the possession bar, an event line, and the screen
    // stepping aside for the 3D view and coming back. Nothing without one.
    void UpdateClock(int matchMinute, int periodMinute, int homePossessionPercent);
    void PostEvent(int code, int side, int playerId);
    void HideMatchScreen();
    void ShowMatchScreen();

    void HalfTime();
    void FullTime();
    void ExtraTimeBreak();
    void EndOfExtraTime();
    void EndOfMatch();

    void SimulateStretch(int minutes, int homeShotsWanted, int awayShotsWanted);
    void TryScore(int side, int period, int minuteInPeriod);

    // Mean overall of the side's filled slots, 0 without players.
    int SideRating(int side) const;

private:
    void PeriodEnd(int kind, unsigned modeMask);
    void RunScreens();
    void PlayWithoutScreens();
    void CardsOfHalf(int firstMinute, int span);
    void NormalHalfChances(int side, int period, int rating, int against);
    void ExtraHalfChances(int side, int period, int rating, int against);
    using ChanceRule = void (CMatchDay::*)(int side, int period, int rating, int against);
    void PlayHalf(int period, int firstMinute, int span, ChanceRule chances);
    void ShootOut();
    bool AnyHumanClub() const;
    int SideGoals(int side) const;
    int SideShootoutGoals(int side) const;
};

// What the match screen (955) shows of the running match; the screen puts
// one on its page while it lives.
class CMatchScreenSink {
public:
    virtual ~CMatchScreenSink() = default;
    virtual void SetClock(int matchMinute, int periodMinute) = 0;
    virtual void SetScore(int homeGoals, int awayGoals) = 0;
    virtual void SetPossession(int homePercent) = 0;
    virtual void AddEvent(int code, int side, int playerId) = 0;
    virtual void Hide() = 0;
    virtual void Reopen() = 0;
};

// The data of the match screen (955) as the driver hands it to the screen
// seam. Its answer is 0 (play on), 1 (replay), 918 (continue), 20030 (leave
// the game) or a sub-screen id; it writes the side chosen (0 home, 1 away)
// into the seam's argument.
struct CMatchScreenPage {
    CMatchDay* day = nullptr;
    int roundLimit = 0;   // 0: run until it answers; 1: one round, then answer
    int reopen = 0;       // its window was closed for a sub-screen
    int show = 0;         // show it before the run (not when back from a 3D run)
    int afterView = 0;    // rebuild its buttons after a 3D run
    CMatchScreenSink* sink = nullptr;  // the screen's, while it is up
};

// The pre-match screen's data: it calls opened once its window is up,
// before its modal run.
struct CPreMatchPage {
    CMatchDay* day = nullptr;
    void (*opened)(void* context) = nullptr;
    void* context = nullptr;
};
