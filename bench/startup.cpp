// From the program's start to the start menu on the screen: the graphics
// start (fonts, cursors, the display), the main window (settings, sound,
// palette, the screens' registry) and the start menu made, drawn and
// presented. On the headless backend, and on SDL's video (an X server such
// as Xvfb when DISPLAY is set, else SDL's dummy driver). The goal is at
// most 150 ms: "ms" is the time of one start, "of_goal" that time over the
// goal.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <memory>

#include "game/game_state.h"
#include "game/main_window.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "screens/common/screen_factory.h"
#include "toolkit/startup.h"

namespace {

void StartToStartMenu(benchmark::State& state, bool headless) {
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (headless) plat::SetDisplay(std::make_unique<plat::HeadlessDisplay>());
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
        ClearScreenRegistry();
        plat::SetDisplay(nullptr);
        state.ResumeTiming();
    }
    const double ms = n ? total / double(n) : 0;
    state.counters["ms"] = ms;
    state.counters["of_goal"] = ms / 150.0;
}

void BM_StartToStartMenuHeadless(benchmark::State& state) { StartToStartMenu(state, true); }
void BM_StartToStartMenuSdl(benchmark::State& state) { StartToStartMenu(state, false); }

}  // namespace

BENCHMARK(BM_StartToStartMenuHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToStartMenuSdl)->Unit(benchmark::kMillisecond)->Iterations(5);
