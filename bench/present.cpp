// Presenting one 640x480 8-bit frame: palette conversion, texture upload and
// render on SDL's dummy (or offscreen) video driver, against SDL's own pixel
// conversion of the same frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "platform/display.h"

namespace {

// Null, with the benchmark marked skipped, where there is no SDL video.
std::unique_ptr<plat::DisplayBackend> OpenDisplay(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto d = plat::CreateSdlDisplay();
    if (!d || !d->SetMode(640, 480, false, 0, 0)) {
        state.SkipWithError("no SDL video");
        return nullptr;
    }
    plat::Rgb4 pal[256];
    for (int i = 0; i < 256; ++i) pal[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
    d->SetPaletteEntries(0, 256, pal);
    uint8_t* c = d->Canvas();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) c[y * d->Pitch() + x] = uint8_t(x ^ y);
    return d;
}

// SDL's converter needs a palette for an indexed source: a surface over the
// same bytes, converted into a 32-bit buffer.
struct SdlConvert {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    explicit SdlConvert(plat::DisplayBackend& d) {
        src = SDL_CreateRGBSurfaceWithFormatFrom(d.Canvas(), 640, 480, 8, d.Pitch(), SDL_PIXELFORMAT_INDEX8);
        dst = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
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
    for (auto _ : state) d->Present();
    state.SetItemsProcessed(state.iterations());  // frames
}
BENCHMARK(BM_Present)->Unit(benchmark::kMicrosecond);

void BM_SdlConvertPixels(benchmark::State& state) {
    auto d = OpenDisplay(state);
    if (!d) return;
    // SDL_ConvertPixels refuses indexed sources without a palette; the
    // surface blit is the same conversion with one.
    std::unique_ptr<uint32_t[]> out(new uint32_t[640 * 480]);
    const bool direct = SDL_ConvertPixels(640, 480, SDL_PIXELFORMAT_INDEX8, d->Canvas(), d->Pitch(),
                                          SDL_PIXELFORMAT_ARGB8888, out.get(), 640 * 4) == 0;
    SdlConvert conv(*d);
    if (!direct && !conv.Ok()) {
        state.SkipWithError("SDL cannot convert the frame");
        return;
    }
    for (auto _ : state) {
        if (direct)
            SDL_ConvertPixels(640, 480, SDL_PIXELFORMAT_INDEX8, d->Canvas(), d->Pitch(), SDL_PIXELFORMAT_ARGB8888,
                              out.get(), 640 * 4);
        else
            conv.Run();
        benchmark::DoNotOptimize(out.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdlConvertPixels)->Unit(benchmark::kMicrosecond);

// Both in one loop: "present_over_convert" is the time of a whole present
// (conversion, upload, render) in units of SDL's conversion alone.
void BM_PresentRatio(benchmark::State& state) {
    auto d = OpenDisplay(state);
    if (!d) return;
    SdlConvert conv(*d);
    if (!conv.Ok()) {
        state.SkipWithError("SDL cannot convert the frame");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration present{}, convert{};
    for (auto _ : state) {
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
}
BENCHMARK(BM_PresentRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
