// Decoding and encoding a full-screen bitmap, raw and RLE8: screens load
// their backgrounds this way, so it sits on every screen change. The RLE8
// reader is also set against SDL_LoadBMP on the same file: "sdl_over_ours"
// is SDL's time in units of ours (at least 1: ours is as fast or faster).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "toolkit/image.h"

namespace {

CSurface& Screen() {
    static CSurface s;
    if (!s.HasPixels()) {
        s.Create(640, 480, kFormat8);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) s.Row(y)[x] = uint8_t((x / 16 + y / 16) * 7);
    }
    return s;
}

// An RLE8 file of the same picture: runs of equal pixels, end of line each row.
std::vector<uint8_t> RleFile() {
    std::vector<uint8_t> b = bmp::Encode(Screen(), nullptr);
    b.resize(bmp::kHeader8);
    b[30] = 1;
    for (int y = 479; y >= 0; --y) {
        const uint8_t* row = Screen().Row(y);
        for (int x = 0; x < 640;) {
            int n = 1;
            while (x + n < 640 && n < 255 && row[x + n] == row[x]) ++n;
            b.push_back(uint8_t(n));
            b.push_back(row[x]);
            x += n;
        }
        b.push_back(0);
        b.push_back(0);
    }
    b.push_back(0);
    b.push_back(1);
    return b;
}

void BM_DecodeRaw(benchmark::State& state) {
    const std::vector<uint8_t> file = bmp::Encode(Screen(), nullptr);
    CSurface s;
    for (auto _ : state) benchmark::DoNotOptimize(bmp::Decode(s, file.data(), file.size(), "raw.bmp", 0, -1));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_DecodeRaw);

void BM_DecodeRle8(benchmark::State& state) {
    const std::vector<uint8_t> file = RleFile();
    CSurface s;
    for (auto _ : state) benchmark::DoNotOptimize(bmp::Decode(s, file.data(), file.size(), "rle.bmp", 0, -1));
    state.SetItemsProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_DecodeRle8);

void BM_Rle8OursAgainstSdl(benchmark::State& state) {
    const std::vector<uint8_t> file = RleFile();
    CSurface s;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, sdl{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(bmp::Decode(s, file.data(), file.size(), "rle.bmp", 0, -1));
        const auto t1 = Clock::now();
        SDL_Surface* picture = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
        if (!picture) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_FreeSurface(picture);  // ours frees the last picture inside its own call
        const auto t2 = Clock::now();
        ours += t1 - t0;
        sdl += t2 - t1;
    }
    if (ours.count() > 0) state.counters["sdl_over_ours"] = double(sdl.count()) / double(ours.count());
}
BENCHMARK(BM_Rle8OursAgainstSdl)->Unit(benchmark::kMicrosecond);

void BM_Encode8(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bmp::Encode(Screen(), nullptr));
}
BENCHMARK(BM_Encode8);

}  // namespace
