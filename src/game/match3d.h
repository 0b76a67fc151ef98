#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "match/match_day.h"

// A match of the loaded world played by the 3D engine without a window:
// the tool, the tests and the benchmark run it. The world's clubs must be
// loaded (g_world) and the game's match links installed.
struct C3DMatchRequest {
    uint16_t home = 0;
    uint16_t away = 0;
    uint32_t seed = 1;
    int mode = 3;           // 2 highlights, 3 brief, 4 watch
    bool cupTie = true;     // extra time and penalties when level
    bool replayCheck = false;  // replay every stoppage and compare the state before and after
    int matchLength = 1;    // 0..3
    // Check every tick: figures in the stadium, the ball out of the goal
    // frame, the ball never left lying free in play.
    bool checkTicks = false;
};

// The longest the ball may lie still and free in play before the check
// counts it: 10 seconds of play, in 16 ms ticks. A ball that stops where
// nobody is waits for the nearest figure's run: the longest seen in 600
// league matches of the demo clubs took 5 s (313 ticks, 27 m at 0.084 m a
// tick), and this allows twice that, a run of about 50 m. A figure that
// stands by the ball without playing it leaves it lying till the whistle.
constexpr int64_t kStillBallTicks = 10000 / 16;

struct C3DSideFigures {
    uint16_t teamId = 0;
    std::string name;
    int goals = 0, shootoutGoals = 0;
    int shotsOnTarget = 0, shotsOffTarget = 0, corners = 0, fouls = 0, bookings = 0, sentOff = 0;
    int passes = 0, passesCompleted = 0, saves = 0, tacklesWon = 0;
    int possessionPercent = 50;
};

struct C3DMatchOutcome {
    C3DSideFigures sides[2];
    bool extraTime = false, shootout = false;
    std::vector<CMatchDayGoal> goals;
    std::vector<std::string> scorers;  // by goal
    int64_t steps = 0;        // simulation steps, stoppage holds and restarts included
    int64_t frames = 0;       // frames of the headless display
    uint64_t hash = 0;        // of the final state
    int replays = 0;          // replays run by the check
    int replayMismatches = 0; // replays after which the state differed
    // With checkTicks: ticks on which a figure stood beyond the stadium's
    // walls, or the ball's centre lay inside a post or the bar.
    int64_t ticksFigureOutside = 0, ticksBallInFrame = 0;
    // With checkTicks: stretches of more than kStillBallTicks in which the
    // ball lay still in play with nobody holding it, and the longest such
    // lie of the match (of any length), in ticks and in minutes of the
    // match clock.
    int stillBallStretches = 0;
    int64_t longestStillBallTicks = 0;
    double longestStillBallMinutes = 0;
    int injuries = 0;  // with checkTicks: figures hurt
    // With checkTicks: the longest a hurt figure lay while play went on,
    // in minutes of the match clock.
    double longestInjuryMinutes = 0;
};

// Throws the game's exception when a club cannot play or a data file is missing.
C3DMatchOutcome Play3DMatch(const C3DMatchRequest& request);
// The first two clubs of the world that can field eleven, or 0.
void FirstTwoClubs(uint16_t& home, uint16_t& away);
