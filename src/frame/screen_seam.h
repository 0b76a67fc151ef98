#pragma once
// The one door through which the game's logic shows a page: the screen
// factory with its modal run. Without a display (g_interactive 0) or before
// the screens are plugged in, every page is skipped and its caller gets the
// default answer. Tests install a runner to script the answers.
#include <cstdint>
#include <functional>
#include <vector>

#include "frame/date.h"

// Screen ids the logic asks for.
enum : int {
    kScreenManagerMenu = 900,
    kScreenContinue = 918,
    kScreenLeagueTables = 921,
    kScreenEndOfSeason = 952,
    kScreenEndOfGame = 954,
    kScreenTeamSelection = 960,
    kScreenOffersSelection = 961,
    kScreenStartMenu = 20030,
    // The match day's screens.
    kScreenLineUp = 923,
    kScreenTactics = 924,
    kScreenOpponent = 925,
    kScreenMarkings = 940,
    kScreenMatchReport = 942,
    kScreenStatistics = 943,
    kScreenMatch = 955,
    // Pages that the factory does not make, shown by the logic itself
    // (negative: never a screen id).
    kPageChampion = -1,
    kPageCupDraw = -2,
    kPagePreMatch = -3,
    // The season's ceremonies and award panels, and the preseason booking.
    kPageSeasonStart = -4,
    kPageCompetitionTeams = -5,
    kPageChampionships = -6,
    kPageSeasonSummary = -7,
    kPagePlayersOfYear = -8,
    kPageManagersAward = -9,
    kPageScorersAward = -10,
    kPagePlayersOfMonth = -11,
    kPagePreseason = -12,
};

class CMatch;
// The data of the champion page.
struct CChampionPage {
    int competition = 0;
    int winner = 0;
    int runnerUp = 0;
    int shootout = 0;   // 1 when the final was won on penalties
};

// The data of a cup's draw page: the pairings of a round (clubCount / 2
// ties, first legs and second legs or replays) or a list of clubs. The page
// shows only when a human-managed club takes part.
struct CCupDrawPage {
    int competition = 0;
    int clubCount = 0;
    CMatch* firstLegs = nullptr;
    CMatch* secondLegs = nullptr;
    const int16_t* clubs = nullptr;
    int replays = 0;   // single ties that can be replayed
    const char* title = nullptr;
    const char* subtitle = nullptr;
};

// TEAMS IN CHAMPIONSHIPS: the English clubs of the European Cup and the Cup
// Winners' Cup, every club of the Supercup, the Charity Shield and the
// Intercontinental Cup, the English clubs of the UEFA Cup.
struct CCompetitionTeamsPage {
    std::vector<int16_t> lists[6];
};

// THE CHAMPIONSHIPS: eight cup boxes (FA Cup, League Cup, Charity Shield,
// European Cup, Cup Winners' Cup, Intercontinental Cup, Supercup, UEFA Cup),
// each a winner (0 none) with its final and a second match (a replay or the
// second leg; null none).
struct CChampionshipsPage {
    struct Box {
        int16_t winner = 0;
        const CMatch* first = nullptr;
        const CMatch* second = nullptr;
    };
    Box boxes[8];
};

// END OF SEASON: each division's champion and its places.
struct CSeasonSummaryPage {
    int16_t topChampion = 0, topRunnerUp = 0, topUefa[4] = {}, topRelegated[3] = {};
    int16_t firstChampion = 0, firstPromoted[3] = {}, firstRelegated[3] = {};
    int16_t secondChampion = 0, secondPromoted[3] = {}, secondRelegated[4] = {};
    int16_t thirdChampion = 0, thirdPromoted[4] = {};
};

// The players of the year or of a month: one player id per club of each
// division, in the division's club order (0 none).
struct CPlayersAwardPage {
    int month = 0;   // 1..12; 0 for the year
    std::vector<int16_t> lists[4];
};

// The managers of a month (1..12) or of the year (0): a club per division.
struct CManagersAwardPage {
    int month = 0;
    int16_t teams[4] = {};
};

// The goal scorers of the year: a player and his goals per division.
struct CScorersAwardPage {
    int month = 0;
    int16_t players[4] = {};
    uint16_t goals[4] = {};
};

// One manager's preseason friendlies, as the friendlies screen opens with
// OpenForManager: the manager's index, the bookings of the managers before
// him (opponent and date of each) and the four friendly dates. When he
// leaves, each of the four slots holds its opponent and its ground (the club
// whose ground it is; 0 and 0 for a date without a friendly).
struct CPreseasonPage {
    int managerIndex = 0;
    int count = 0;
    const uint16_t* opponents = nullptr;
    const CDate* dates = nullptr;
    CDate friendlyDates[4];
    uint16_t opponentId[4] = {};
    uint16_t venueId[4] = {};
};

// A runner's answer when it cannot make the screen (the factory's null).
constexpr int kNoScreen = -0x7fffffff;

// id, the page's data, its argument word (in and out) -> answer or kNoScreen.
using ScreenRunner = std::function<int(int id, void* data, int32_t& argument)>;

// 1 from start-up when a display can show pages; 0 in a headless run.
extern int g_interactive;

// An empty runner removes it. A runner installed before its pages can be
// shown (at start-up, before the main window is up) says through `ready`
// when it can; without `ready` it always can.
void SetScreenRunner(ScreenRunner runner, std::function<bool()> ready = {});
bool HasScreenRunner();
// Pages can be shown: the game is interactive and a runner is installed and ready.
bool CanShowPages();

// Shows the page when the game is interactive and a runner is installed;
// otherwise answers defaultAnswer and leaves the argument alone.
int RunScreen(int id, void* data, int32_t& argument, int defaultAnswer);
inline int RunScreen(int id, void* data, int defaultAnswer) {
    int32_t argument = 0;
    return RunScreen(id, data, argument, defaultAnswer);
}

// The champion page of a competition, shown modally; its answer is not used.
void ShowChampionScreen(int competition, int winner, int runnerUp, int shootout);
// A cup's draw, shown modally.
void ShowCupDraw(const CCupDrawPage& page);

// Cup progress messages for a club's manager, sent while a cup settles a
// round. They are not pages: they reach the club's messages whether or not
// the game shows screens, once the league screens have installed the handler.
enum : int { kCupNoticeNextRound = 0, kCupNoticeFinal = 1, kCupNoticeEliminated = 2 };
using CupNoticeHandler = void (*)(int notice, uint16_t team);
void SetCupNoticeHandler(CupNoticeHandler handler);   // null removes it
void NotifyCupNextRound(uint16_t team);
void NotifyCupFinal(uint16_t team);
void NotifyCupEliminated(uint16_t team);

// The ids the screen factory makes a page for (every other id makes none).
bool IsFactoryScreen(int id);
