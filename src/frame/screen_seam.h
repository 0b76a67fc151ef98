#pragma once
// The one door through which the game's logic shows a page: the screen
// factory with its modal run. Without a display (g_interactive 0) or before
// the screens are plugged in, every page is skipped and its caller gets the
// default answer. Tests install a runner to script the answers.
#include <cstdint>
#include <functional>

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

// A runner's answer when it cannot make the screen (the factory's null).
constexpr int kNoScreen = -0x7fffffff;

// id, the page's data, its argument word (in and out) -> answer or kNoScreen.
using ScreenRunner = std::function<int(int id, void* data, int32_t& argument)>;

// 1 from start-up when a display can show pages; 0 in a headless run.
extern int g_interactive;

void SetScreenRunner(ScreenRunner runner);   // an empty runner removes it
bool HasScreenRunner();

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
