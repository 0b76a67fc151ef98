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
    // Pages that the factory does not make, shown by the logic itself
    // (negative: never a screen id).
    kPageChampion = -1,
};

class CMatch;
// The data of the champion page.
struct CChampionPage {
    int competition = 0;
    int winner = 0;
    int runnerUp = 0;
    CMatch* finalMatch = nullptr;   // null: a league title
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
void ShowChampionScreen(int competition, int winner, int runnerUp, CMatch* finalMatch);

// The ids the screen factory makes a page for (every other id makes none).
bool IsFactoryScreen(int id);
