// From the program's start to the start menu on the screen.
//
// BM_FirstFrame*: the game binary itself, started again and again under a
// private X server (Xvfb), in a window and in full screen, in one user
// folder per mode that holds only the FULL SCREEN setting at first, the
// sound device as the machine has it. The first start (not counted) makes
// the colour-table caches there, as a player's first start does:
// "first_start_ms" is its time. "first_ms" is the time from the start of
// the process to the first lit pixel on the X server's screen (the start
// menu's first picture; in full screen the first step of its palette
// fade-in), seen from outside: dynamic linking, SDL's start and the game's
// start-up are all in it. "settled_ms" is when the screen stops changing
// (the fade-in done), "rss_mb" the resident memory then, "of_goal" the
// median first frame over the goal of 150 ms; min and median over the runs,
// and the machine's load average (1 minute) as the runs began.
//
// BM_StartToStartMenuHeadless: the game's own start-up in this process, on
// the headless backend (no SDL): the graphics start, the main window and
// the start menu made, drawn and presented.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/game_state.h"
#include "game/main_window.h"
#include "game/seams.h"
#include "game_launch.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "screens/common/screen_factory.h"
#include "toolkit/startup.h"

namespace {

constexpr int kRuns = 11;

void FirstFrame(benchmark::State& state, bool fullScreen) {
    launch::Screen screen;
    if (!screen.Start()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const std::string home = launch::MakeHome(fullScreen);
    const double load = launch::LoadAverage();
    std::vector<double> first, settled, rss;
    double firstStart = -1;
    int failures = 0, ffmpeg = 0, gl = 0, badExits = 0;
    for (auto _ : state) {
        firstStart = launch::StartGame(screen, VARDOLIN_GAME_BINARY, VARDOLIN_DEMO_DATA, home).firstMs;
        for (int i = 0; i < kRuns; ++i) {
            const launch::Run r = launch::StartGame(screen, VARDOLIN_GAME_BINARY, VARDOLIN_DEMO_DATA, home);
            if (r.firstMs < 0) {
                ++failures;
                continue;
            }
            first.push_back(r.firstMs);
            settled.push_back(r.settledMs);
            rss.push_back(double(r.rssKb) / 1024.0);
            ffmpeg = std::max(ffmpeg, r.ffmpegMapped);
            gl = std::max(gl, r.glMapped);
            if (r.exitCode != 0) ++badExits;
        }
    }
    std::filesystem::remove_all(home);
    if (first.empty()) {
        state.SkipWithError("the start menu never showed");
        return;
    }
    state.counters["first_ms_min"] = launch::Min(first);
    state.counters["first_ms_median"] = launch::Median(first);
    state.counters["settled_ms_median"] = launch::Median(settled);
    state.counters["first_start_ms"] = firstStart;
    state.counters["rss_mb_median"] = launch::Median(rss);
    state.counters["of_goal"] = launch::Median(first) / 150.0;
    state.counters["load"] = load;
    state.counters["runs"] = double(first.size());
    // Nothing of FFmpeg or GL mapped, and every run ended cleanly on SIGTERM.
    state.counters["ffmpeg_libs"] = ffmpeg;
    state.counters["gl_libs"] = gl;
    state.counters["failed_or_bad_exit"] = failures + badExits;
}

void BM_FirstFrameWindow(benchmark::State& state) { FirstFrame(state, false); }
void BM_FirstFrameFullScreen(benchmark::State& state) { FirstFrame(state, true); }

void BM_StartToStartMenuHeadless(benchmark::State& state) {
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        plat::SetDisplay(std::make_unique<plat::HeadlessDisplay>());
        if (!Graphics_Startup()) {
            state.SkipWithError("the display did not start");
            return;
        }
        auto* wnd = new CMainWnd();
        if (!wnd->Init()) {
            state.SkipWithError("the main window did not open");
            delete wnd;
            return;
        }
        std::unique_ptr<CGameScreen> menu = wnd->CreateScreen(20030, nullptr, 0);
        if (!menu) {
            state.SkipWithError("no start menu");
            return;
        }
        menu->Redraw(true);
        wnd->Present();
        const auto t1 = std::chrono::steady_clock::now();
        total += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ++n;
        state.PauseTiming();
        menu.reset();
        wnd->ShutDown();
        delete wnd;
        Graphics_Shutdown();
        ResetGameState();
        // The reset installs nothing: the seams (the screens among them) back
        // for the next start, as the program's own start has them.
        InstallSeams();
        plat::SetDisplay(nullptr);
        state.ResumeTiming();
    }
    const double ms = n ? total / double(n) : 0;
    state.counters["ms"] = ms;
    state.counters["of_goal"] = ms / 150.0;
}

}  // namespace

BENCHMARK(BM_FirstFrameWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstFrameFullScreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StartToStartMenuHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);
