/*
 * Keeps the installed screen runner with its readiness test and routes page requests to it.
 * ShowChampionScreen and ShowCupDraw fill in a page and call RunScreen, which asks CanShowPages
 * first and gives the default answer if that fails. Cup notices take their own path through
 * g_cupNotices and need no runner.
 */
#include "frame/screen_seam.h"

#include <algorithm>
#include <utility>

int g_interactive = 1;

namespace {
// Built on first use, so a runner can be set even while other files' globals are still being
// initialised.
ScreenRunner& Runner() {
    static ScreenRunner runner;
    return runner;
}
std::function<bool()>& Ready() {
    static std::function<bool()> ready;
    return ready;
}
}  // namespace

void SetScreenRunner(ScreenRunner runner, std::function<bool()> ready) {
    Runner() = std::move(runner);
    Ready() = std::move(ready);
}
bool HasScreenRunner() { return static_cast<bool>(Runner()); }
bool CanShowPages() { return g_interactive && Runner() && (!Ready() || Ready()()); }

int RunScreen(int id, void* data, int32_t& argument, int defaultAnswer) {
    if (!CanShowPages()) return defaultAnswer;
    // A copy: the page may replace the runner while it runs.
    ScreenRunner runner = Runner();
    return runner(id, data, argument);
}

void ShowChampionScreen(int competition, int winner, int runnerUp, int shootout) {
    // The runner gets a pointer to this local, which is valid only until the call returns.
    CChampionPage page;
    page.competition = competition;
    page.winner = winner;
    page.runnerUp = runnerUp;
    page.shootout = shootout ? 1 : 0;
    RunScreen(kPageChampion, &page, 0);
}

void ShowCupDraw(const CCupDrawPage& page) {
    // RunScreen passes a writable pointer, so the page works on a copy and the caller's data stays
    // unchanged.
    CCupDrawPage copy = page;
    RunScreen(kPageCupDraw, &copy, 0);
}

namespace {
CupNoticeHandler g_cupNotices = nullptr;
void Notice(int kind, uint16_t team) {
    // Team 0 is no club and gets no notice.
    if (team && g_cupNotices) g_cupNotices(kind, team);
}
}  // namespace

void SetCupNoticeHandler(CupNoticeHandler handler) { g_cupNotices = handler; }
void NotifyCupNextRound(uint16_t team) { Notice(kCupNoticeNextRound, team); }
void NotifyCupFinal(uint16_t team) { Notice(kCupNoticeFinal, team); }
void NotifyCupEliminated(uint16_t team) { Notice(kCupNoticeEliminated, team); }

bool IsFactoryScreen(int id) {
    static const int kIds[] = {900, 914, 920, 921, 922, 923, 924, 925, 926, 927, 928, 929, 931, 932, 933, 934,
                               935, 938, 939, 940, 941, 942, 943, 944, 950, 952, 954, 955, 959, 960, 961, 20030};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}
