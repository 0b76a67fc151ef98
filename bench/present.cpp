// Presenting 640x480 8-bit frames on SDL's dummy (or offscreen) video driver,
// against SDL's own 8-bit to 32-bit conversion of the same whole frame.
//
// Two kinds of frame: a typical one, where a button-sized area (160x48)
// changes between presents as the toolkit redraws a control, and the worst
// case, where every pixel changes (a screen transition). The present converts
// what changed only; "present_over_convert" is the time of a whole present
// (finding the change, conversion, hand-over to the window) in units of SDL's
// conversion of the whole frame. The goal is at most 1 for the typical frame.
// The same in a window of twice the size, where the picture is scaled as it
// is converted (full screen on a larger desktop), still against SDL's
// conversion of the unscaled frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "platform/display.h"

namespace {

constexpr int kW = 640, kH = 480;

// Null, with the benchmark marked skipped, where there is no SDL video. A
// window `scale` times the frame's size shows the picture scaled.
std::unique_ptr<plat::DisplayBackend> OpenDisplay(benchmark::State& state, int scale = 1) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto d = plat::CreateSdlDisplay();
    if (!d || !d->SetMode(kW, kH, false, 0, 0)) {
        state.SkipWithError("no SDL video");
        return nullptr;
    }
    if (scale != 1) {
        SDL_Window* w = nullptr;
        for (Uint32 id = 1; id < 10000 && !w; ++id) w = SDL_GetWindowFromID(id);
        if (!w) {
            state.SkipWithError("no window");
            return nullptr;
        }
        SDL_SetWindowSize(w, kW * scale, kH * scale);
        plat::Event e;
        while (d->PollEvent(e)) {
        }
    }
    plat::Rgb4 pal[256];
    for (int i = 0; i < 256; ++i) pal[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
    d->SetPaletteEntries(0, 256, pal);
    uint8_t* c = d->Canvas();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) c[y * d->Pitch() + x] = uint8_t(x ^ y);
    d->Present();
    return d;
}

// The next frame: the button area, or every pixel, takes new values.
void ChangeFrame(plat::DisplayBackend& d, bool whole, int n) {
    uint8_t* c = d.Canvas();
    const uint8_t v = uint8_t(n * 37 + 1);
    if (whole) {
        for (int y = 0; y < kH; ++y) {
            uint8_t* row = c + y * d.Pitch();
            for (int x = 0; x < kW; ++x) row[x] = uint8_t(row[x] + v);
        }
        return;
    }
    for (int y = 200; y < 248; ++y) std::memset(c + y * d.Pitch() + 240, v, 160);
}

// SDL's converter needs a palette for an indexed source: a surface over the
// same bytes, converted into a 32-bit buffer.
struct SdlConvert {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    explicit SdlConvert(plat::DisplayBackend& d) {
        src = SDL_CreateRGBSurfaceWithFormatFrom(d.Canvas(), kW, kH, 8, d.Pitch(), SDL_PIXELFORMAT_INDEX8);
        dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!src || !dst) return;
        SDL_Color colours[256];
        for (int i = 0; i < 256; ++i) {
            const plat::Rgb4& e = d.PaletteEntries()[i];
            colours[i] = {e.red, e.green, e.blue, 255};
        }
        SDL_SetPaletteColors(src->format->palette, colours, 0, 256);
    }
    ~SdlConvert() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
    bool Ok() const { return src && dst; }
    bool Run() { return SDL_BlitSurface(src, nullptr, dst, nullptr) == 0; }
};

void BM_Present(benchmark::State& state) {
    auto d = OpenDisplay(state);
    if (!d) return;
    const bool whole = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeFrame(*d, whole, ++n);
        state.ResumeTiming();
        d->Present();
    }
    state.SetItemsProcessed(state.iterations());  // frames
    state.SetLabel(whole ? "every pixel changes" : "a 160x48 area changes");
}
BENCHMARK(BM_Present)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SdlConvertPixels(benchmark::State& state) {
    auto d = OpenDisplay(state);
    if (!d) return;
    SdlConvert conv(*d);
    if (!conv.Ok()) {
        state.SkipWithError("SDL cannot convert the frame");
        return;
    }
    for (auto _ : state) {
        conv.Run();
        benchmark::DoNotOptimize(conv.dst->pixels);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdlConvertPixels)->Unit(benchmark::kMicrosecond);

// Both in one loop, alternating, so that both see the same machine load.
void BM_PresentRatio(benchmark::State& state) {
    const int scale = int(state.range(1));
    auto d = OpenDisplay(state, scale);
    if (!d) return;
    SdlConvert conv(*d);
    if (!conv.Ok()) {
        state.SkipWithError("SDL cannot convert the frame");
        return;
    }
    const bool whole = state.range(0) != 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration present{}, convert{};
    int n = 0;
    for (auto _ : state) {
        ChangeFrame(*d, whole, ++n);
        const auto t0 = Clock::now();
        d->Present();
        const auto t1 = Clock::now();
        conv.Run();
        const auto t2 = Clock::now();
        present += t1 - t0;
        convert += t2 - t1;
    }
    if (convert.count() > 0)
        state.counters["present_over_convert"] = double(present.count()) / double(convert.count());
    state.counters["presents_per_second"] =
        benchmark::Counter(double(state.iterations()) * 1e9 /
                           double(std::chrono::duration_cast<std::chrono::nanoseconds>(present).count() + 1));
    state.SetLabel(std::string(whole ? "every pixel changes" : "a 160x48 area changes") +
                   (scale == 1 ? "" : ", scaled to " + std::to_string(kW * scale) + "x" + std::to_string(kH * scale)));
}
BENCHMARK(BM_PresentRatio)->Args({0, 1})->Args({1, 1})->Args({0, 2})->Args({1, 2})->Unit(benchmark::kMicrosecond);

}  // namespace
