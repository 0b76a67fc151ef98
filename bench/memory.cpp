// Resident memory of the game (goals: the headless season at most 24 MB,
// the game in a window at most 64 MB, at the start menu and during a drawn
// 3D match). Each figure is a process of its own, measured by the system:
//
// BM_HeadlessSeasonRss: `simseason --seasons N` (1 and 10), its peak
// resident set (the kernel's high-water mark, from wait4) in "peak_mb".
// BM_StartMenuRss: the game binary in a window under a private X server
// (Xvfb), its resident set once the start menu has settled ("rss_mb").
// BM_Match3dRss: this program again, as a child under the same kind of X
// server: the game's window opened as the game opens it, the demo world
// loaded and a human club's 3D match drawn in the window, the resident set
// after 300 frames ("rss_mb") and its high-water mark after 600 ("peak_mb").
// Min and median over the runs; "load" is the machine's load average.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/match_random.h"
#include "game/game_state.h"
#include "game/match3d.h"
#include "game/match_links_impl.h"
#include "game/match_window.h"
#include "game/seams.h"
#include "game_launch.h"
#include "match/match_day.h"
#include "match/match_view.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "toolkit/displaywnd.h"
#include "toolkit/palette.h"
#include "toolkit/startup.h"
#include "world/world.h"

namespace {

constexpr int kRuns = 5;
const char* const kChildVariable = "VARDOLIN_MEMORY_CHILD";

// Runs the command with a fresh user folder; its peak resident set in kB.
long PeakOf(const std::vector<std::string>& args, int& exitCode, const char* display = nullptr) {
    const std::string home = launch::TempDir("mem");
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        if (display) {
            setenv("DISPLAY", display, 1);
            unsetenv("SDL_VIDEODRIVER");
        }
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage use {};
    wait4(pid, &status, 0, &use);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(home);
    return use.ru_maxrss;
}

void BM_HeadlessSeasonRss(benchmark::State& state) {
    const std::string seasons = std::to_string(state.range(0));
    std::vector<double> peak;
    int bad = 0;
    const double load = launch::LoadAverage();
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            int code = 0;
            peak.push_back(double(PeakOf({VARDOLIN_SIMSEASON_BINARY, "--seasons", seasons, "--seed", "7", "--data",
                                          VARDOLIN_DEMO_DATA},
                                         code)) /
                           1024.0);
            if (code != 0) ++bad;
        }
    state.counters["peak_mb_min"] = launch::Min(peak);
    state.counters["peak_mb_median"] = launch::Median(peak);
    state.counters["of_goal"] = launch::Median(peak) / 24.0;
    state.counters["load"] = load;
    state.counters["bad_exit"] = bad;
}
BENCHMARK(BM_HeadlessSeasonRss)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartMenuRss(benchmark::State& state) {
    launch::Screen screen;
    if (!screen.Start()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const std::string home = launch::MakeHome(false);
    const double load = launch::LoadAverage();
    std::vector<double> rss;
    for (auto _ : state) {
        launch::StartGame(screen, VARDOLIN_GAME_BINARY, VARDOLIN_DEMO_DATA, home);  // the caches made
        for (int i = 0; i < kRuns; ++i) {
            const launch::Run r = launch::StartGame(screen, VARDOLIN_GAME_BINARY, VARDOLIN_DEMO_DATA, home);
            if (r.rssKb > 0) rss.push_back(double(r.rssKb) / 1024.0);
        }
    }
    std::filesystem::remove_all(home);
    if (rss.empty()) {
        state.SkipWithError("the start menu never showed");
        return;
    }
    state.counters["rss_mb_min"] = launch::Min(rss);
    state.counters["rss_mb_median"] = launch::Median(rss);
    state.counters["of_goal"] = launch::Median(rss) / 64.0;
    state.counters["load"] = load;
}
BENCHMARK(BM_StartMenuRss)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the child: a 3D match drawn in the game's window ----

long g_rssAt300 = -1, g_peakAt600 = -1;

class CountingWindow : public CGameMatchWindow {
protected:
    void FrameShown(CMatchView& view) override {
        if (frames == 300) g_rssAt300 = launch::StatusKb(getpid(), "VmRSS");
        if (frames >= 600) {
            g_peakAt600 = launch::StatusKb(getpid(), "VmHWM");
            view.quit = 1;
            EndModal(0);
        }
    }
};

int MatchChild() {
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    auto sdl = plat::CreateSdlDisplay();
    if (!sdl) return 3;
    plat::SetDisplay(std::move(sdl));
    if (!Graphics_Startup()) return 3;
    {
        CDisplayWnd wnd;
        if (!wnd.OpenDisplay()) return 3;
        LoadPalette("MANAGER");
        g_world.LoadTeams(10000);
        SetMatchViewWindowFactory([]() -> std::unique_ptr<CMatchViewWindow> {
            if (!CreateGameMatchWindow()) return nullptr;
            return std::make_unique<CountingWindow>();
        });
        CMatch match;
        CMatchDay day;
        uint16_t home = 0, away = 0;
        FirstTwoClubs(home, away);
        if (home == 0) return 4;
        match.homeTeamId = match.venueTeamId = home;
        match.awayTeamId = away;
        g_currentMatch = &match;   // for the screens
        day.match = &match;
        day.LoadFromMatch();
        day.teams[0].humanManaged = 1;
        day.options.mode = 0;
        day.options.matchLength = 0;
        day.options.effectsSound = day.options.crowdSound = day.options.commentary = 0;
        SetMatchRandomSeed(1);
        {
            std::unique_ptr<CMatchViewHost> view = CreateMatchViewHost(day);
            for (int pass = 0; pass < 40 && g_peakAt600 < 0; ++pass)
                if (!view->Run()) break;
        }
        g_currentMatch = nullptr;
        SetMatchViewWindowFactory(nullptr);
    }
    Graphics_Shutdown();
    plat::SetDisplay(nullptr);
    std::printf("rss_kb %ld peak_kb %ld\n", g_rssAt300, g_peakAt600);
    return g_peakAt600 > 0 ? 0 : 5;
}

void BM_Match3dRss(benchmark::State& state) {
    launch::Screen screen;
    if (!screen.Start()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const double load = launch::LoadAverage();
    std::vector<double> rss, peak;
    int bad = 0;
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            const std::string out = launch::TempDir("match") + "/out.txt";
            const std::string cmd = std::string(kChildVariable) + "=1 DISPLAY=" + screen.name +
                                    " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME=" +
                                    std::filesystem::path(out).parent_path().string() + " XDG_DATA_HOME=" +
                                    std::filesystem::path(out).parent_path().string() + " /proc/" +
                                    std::to_string(getpid()) + "/exe > " + out + " 2>/dev/null";
            const int code = std::system(cmd.c_str());
            long r = -1, p = -1;
            if (FILE* f = std::fopen(out.c_str(), "r")) {
                if (std::fscanf(f, "rss_kb %ld peak_kb %ld", &r, &p) != 2) r = p = -1;
                std::fclose(f);
            }
            std::filesystem::remove_all(std::filesystem::path(out).parent_path());
            if (code != 0 || r <= 0) {
                ++bad;
                continue;
            }
            rss.push_back(double(r) / 1024.0);
            peak.push_back(double(p) / 1024.0);
        }
    if (rss.empty()) {
        state.SkipWithError("the match did not run");
        return;
    }
    state.counters["rss_mb_min"] = launch::Min(rss);
    state.counters["rss_mb_median"] = launch::Median(rss);
    state.counters["peak_mb_median"] = launch::Median(peak);
    state.counters["of_goal"] = launch::Median(peak) / 64.0;
    state.counters["load"] = load;
    state.counters["bad_exit"] = bad;
}
BENCHMARK(BM_Match3dRss)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    InstallSeams();
    if (std::getenv(kChildVariable)) return MatchChild();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
