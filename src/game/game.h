#pragma once
// One game: set-up, then season after season and day after day the world's
// calendar steps around the competitions' pass, the season end and the days
// up to the next season.
#include <cstdint>
#include <functional>

#include "frame/date.h"
#include "frame/screen_seam.h"

class CTeam;

// The world's calendar steps as the day loop calls them. The game installs
// the world's own; tests replace them to see the order.
struct CGameCalendar {
    std::function<void()> sundayStep;    // every club's start of the week
    std::function<void()> notices;       // the world's warnings of the day
    std::function<void()> weeklyUpdate;  // every club's end of the week
    std::function<void()> startSeason;
    std::function<void()> endSeason;
};
// The world's steps (the defaults of the calendar).
CGameCalendar WorldCalendar();

// Why the last screen of the navigator's table could not be made; the
// navigator shows it before it goes back to the manager menu.
void SetScreenFailureReason(const char* text);
const char* ScreenFailureReason();

class CGameWnd {
public:
    CGameCalendar calendar = WorldCalendar();
    // A headless run: the game needs no human manager and ends after this
    // many season ends (0: no limit).
    int simulateSeasons = 0;
    int seasonsPlayed = 0;
    // A headless run's seed in place of the clock's; -1 none.
    int64_t fixedSeed = -1;
    // Called after each season's end steps, before the rollover (the tables
    // of the finished season are still there).
    std::function<void()> onSeasonEnd;
    // Called at the end of every day of the day loop, after the finished test.
    std::function<void(const CDate&)> onDayEnd;
    // Called in the competitions' pass just before a competition processes
    // the day (where a human turn could save the game).
    std::function<void(int id)> beforeCompetition;

    void RunGame();
    // A seed of -1 seeds the generator from the clock, as a new game does.
    static void NewGameSetup(int64_t seed = -1);
    void SetUpManagers();
    void RunEndOfSeasonScreens();
    void RunCareerStep();
    static void FreeGame();
    // The managers whose club still names them stay, renumbered; answers how
    // many are left.
    static int PurgeManagers();
    static bool AnyHumanClubLeft();
    // The human clubs' messages of a day played without screens, kept as read.
    static void KeepMessagesRead();
    // The user's turn for a club: screens by id until one answers 918.
    static void RunScreenChain(CTeam* club, int id, int32_t argument);
    // The club whose turn the navigator is running (null outside a turn): a
    // screen made for it after its manager has gone is shown but not run.
    static CTeam* ChainClub();

    // The pieces of RunGame, in their order.
    void SetStartDate();
    void StartSeason();     // throws 20030 when no manager is left
    void RunDays();         // the day loop until every competition has finished
    void EndSeason();
    void AdvanceToNewSeason();
};
