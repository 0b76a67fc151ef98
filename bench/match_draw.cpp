// Drawing the 3D match: a demo-world match view at its kick-off, drawn
// whole (sky, grass and lines, stands, the scene's objects, the on-screen
// display) along a scripted camera path of 600 frames, at 640 x 480 and
// 1280 x 1024, on one core. Prints the milliseconds per frame and the
// processor; the goal is at most 1 ms per 640 x 480 frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "processor.h"
#include "frame/match_random.h"
#include "game/match3d.h"
#include "match/draw/match_scene.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"
#include "world/gameglobals.h"
#include "world/world.h"

namespace {

constexpr int kFrames = 600;

// The path: round the pitch from the stands, down along a touchline at
// broadcast height, then low behind a goal, looking at the play.
struct PathCamera : CCameraBase {
    int frame = 0;
    void Apply(CDrawContext3D& c) override {
        const double t = double(frame) / kFrames, a = t * 2 * 3.14159265358979;
        const double M = 65536.0;
        double x, y, z;
        if (frame < 200) {
            x = 75 * std::cos(a * 3), y = 55 * std::sin(a * 3), z = 25;
        } else if (frame < 400) {
            x = -50 + 100 * (frame - 200) / 200.0, y = -50, z = 15;
        } else {
            x = 62, y = 20 * std::sin(a * 4), z = 3;
        }
        const double lookX = 20 * std::sin(a * 2), lookY = 10 * std::cos(a * 5);
        const double dx = lookX - x, dy = lookY - y, d = std::sqrt(dx * dx + dy * dy);
        const int16_t yaw = int16_t(int32_t(std::atan2(dy, dx) / (2 * 3.14159265358979) * 65536.0));
        const int16_t pitch = int16_t(int32_t(-std::atan2(z, d) / (2 * 3.14159265358979) * 65536.0));
        c.SetView(CVector(int32_t(x * M), int32_t(y * M), int32_t(z * M)), yaw, pitch, 0, kFixedOne);
    }
};

struct DrawBench {
    CMatch match;
    CMatchDay day;
    std::unique_ptr<CMatchView> view;
    std::unique_ptr<CMatchScene> scene;

    DrawBench() {
        g_currentDate = CDate(1, 1, 1997);
        g_world.LoadTeams(10000);
        RegisterFontsAndCursors();
        uint16_t home = 0, away = 0;
        FirstTwoClubs(home, away);
        match.homeTeamId = match.venueTeamId = home;
        match.awayTeamId = away;
        day.match = &match;
        day.LoadFromMatch();
        day.options.mode = 3;
        day.options.effectsSound = day.options.crowdSound = day.options.commentary = 0;
        SetMatchRandomSeed(7);
        view = std::make_unique<CMatchView>();
        view->LoadData(&day);
        // Play to a little after the kick-off: the figures spread out.
        for (int i = 0; i < 600; ++i) view->Step();
        SetPaletteColours(view->matchPalette, nullptr, false, false);
        scene = std::make_unique<CMatchScene>(*view);
    }
    ~DrawBench() {
        scene.reset();
        view.reset();
        g_currentMatch = nullptr;
        FreeFontsAndCursors();
        g_world.Clear();
    }
};

void BM_MatchFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    DrawBench b;
    CDrawContext3D ctx;
    ctx.Create(w, h, kFormat8);
    ctx.area = CGfxRect(0, 0, w, h);
    ctx.ResetClip();
    PathCamera camera;
    double seconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            camera.frame = f;
            b.scene->DrawFrame(ctx, camera);
            b.scene->overlay.Draw(ctx);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += kFrames;
        benchmark::DoNotOptimize(ctx.Row(h / 2)[w / 2]);
    }
    const double ms = seconds * 1000 / double(frames);
    state.counters["ms_per_frame"] = ms;
    if (w == 640) state.counters["goal_share"] = ms / 1.0;
    std::printf("3D match frame at %dx%d: %.3f ms per frame over a %d-frame camera path%s on %s\n", w, h, ms, kFrames,
                w == 640 ? " (goal 1 ms)" : "", Processor().c_str());
}
BENCHMARK(BM_MatchFrame)->Args({640, 480})->Args({1280, 1024})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
