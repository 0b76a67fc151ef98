// The blend, mask and shadow effects over a whole 640x480 8-bit surface,
// each against pixman compositing the same size in 32-bit colour (its OVER
// operator with a constant, an 8-bit mask, and a solid colour through the
// mask). "ours_over_pixman" is our time in units of pixman's.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "toolkit/palette.h"
#include "toolkit/palette_file.h"
#include "toolkit/surface.h"

namespace {

// Measures three drawing effects on 8-bit surfaces beside their pixman counterparts on 32-bit
// copies of the same pictures. One shared set of pictures is built on first use, and small
// parameterless functions each run one effect on it. Run times a single function, while Ratio runs
// a pair in turn and divides their total times. The targets are not restored between calls, so
// each call draws over the result of the last.
constexpr int W = 640, H = 480;

// The pixman images made from dst32, src32 and mask8 use the vectors' memory directly, without a
// copy, so those vectors must not be resized once the images exist.
struct Pictures {
    CSurface target, source, mask, shadow;
    std::vector<uint32_t> dst32, src32;
    std::vector<uint8_t> mask8;
    pixman_image_t* pDst = nullptr;
    pixman_image_t* pSrc = nullptr;
    pixman_image_t* pMask = nullptr;
    pixman_image_t* pHalf = nullptr;
    pixman_image_t* pBlack = nullptr;

    Pictures() {
        uint8_t rgb[256][3];
        MakeDemoPalette("MENU", rgb);
        CPaletteEntry entries[256];
        for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
        // The palette has to be in place before the loop below, which looks up the 32-bit colours
        // in g_palette.
        SetPaletteColours(entries, nullptr, false, false);
        target.Create(W, H, kFormat8);
        source.Create(W, H, kFormat8);
        mask.Create(W, H, kFormat8);
        dst32.resize(size_t(W) * H);
        src32.resize(size_t(W) * H);
        mask8.resize(size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                target.Row(y)[x] = uint8_t(10 + (x / 8 + y / 8) % 200);
                source.Row(y)[x] = uint8_t(20 + (x * 3 + y) % 220);
                // Soft round shapes: part clear, part opaque, part in between.
                const int dx = x % 64 - 32, dy = y % 64 - 32, d = dx * dx + dy * dy;
                // The mask falls from 255 to 0 with the squared distance from the centre of each
                // 64-pixel cell: d = 500 gives 255 - 200 * 255 / 400 = 128, and d = 699 still
                // gives 1.
                mask.Row(y)[x] = d < 300 ? 255 : d < 700 ? uint8_t(255 - (d - 300) * 255 / 400) : 0;
                const CPaletteEntry& t = g_palette.entries[target.Row(y)[x]];
                const CPaletteEntry& s = g_palette.entries[source.Row(y)[x]];
                dst32[size_t(y) * W + x] = 0xFF000000u | uint32_t(t.red) << 16 | uint32_t(t.green) << 8 | t.blue;
                src32[size_t(y) * W + x] = 0xFF000000u | uint32_t(s.red) << 16 | uint32_t(s.green) << 8 | s.blue;
                mask8[size_t(y) * W + x] = mask.Row(y)[x];
            }
        shadow.CastShadow(mask, 24, 160, 256);
        pDst = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, dst32.data(), W * 4);
        pSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, src32.data(), W * 4);
        // pixman counts the stride in bytes and wants a multiple of four, which a width of 640
        // meets with one byte a pixel.
        pMask = pixman_image_create_bits(PIXMAN_a8, W, H, reinterpret_cast<uint32_t*>(mask8.data()), W);
        // pixman's colour channels have 16 bits: 0x8080 is 128 * 257, the same share as the 128 of
        // 255 passed in OursBlend.
        const pixman_color_t half = {0, 0, 0, 0x8080};
        const pixman_color_t black = {0, 0, 0, 0xFFFF};
        pHalf = pixman_image_create_solid_fill(&half);
        pBlack = pixman_image_create_solid_fill(&black);
    }
};

// Built at the first call. Run and Ratio call it once before their loops so that the set-up stays
// out of the measured time.
Pictures& P() {
    static Pictures p;
    return p;
}

const CGfxRect kWhole(0, 0, W, H);

void OursBlend() { P().target.BlendConstant(kWhole, 128, P().source, {0, 0}); }
void OursMask() { P().target.BlendMasked(kWhole, P().mask, {0, 0}, P().source, {0, 0}); }
// The shadow of a mask, then black through it: what shadowed sprites and text do.
void OursShadow() {
    P().shadow.CastShadow(P().mask, 24, 160, 256);
    P().target.ColourThroughMask(kWhole, P().shadow, {0, 0}, CGfxColour(0, 0, 0));
}
void PixmanBlend() { pixman_image_composite32(PIXMAN_OP_OVER, P().pSrc, P().pHalf, P().pDst, 0, 0, 0, 0, 0, 0, W, H); }
void PixmanMask() { pixman_image_composite32(PIXMAN_OP_OVER, P().pSrc, P().pMask, P().pDst, 0, 0, 0, 0, 0, 0, W, H); }
// Paints through the plain mask with no casting step, whereas OursShadow casts the shadow anew on
// each call and then paints.
void PixmanShadow() { pixman_image_composite32(PIXMAN_OP_OVER, P().pBlack, P().pMask, P().pDst, 0, 0, 0, 0, 0, 0, W, H); }

template <void (*F)()>
void Run(benchmark::State& state) {
    P();
    for (auto _ : state) F();
    state.SetItemsProcessed(int64_t(state.iterations()) * W * H);  // pixels
}

// Both sides run within the same iteration, so a change in the machine's load touches both sums
// alike. The time the benchmark itself reports is that of the pair together.
template <void (*Ours)(), void (*Theirs)()>
void Ratio(benchmark::State& state) {
    P();
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Ours();
        const auto t1 = Clock::now();
        Theirs();
        const auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    // With 3 ms for ours and 2 ms for pixman the counter shows 1.5; below 1 ours is faster.
    if (theirs.count() > 0) state.counters["ours_over_pixman"] = double(ours.count()) / double(theirs.count());
}

}  // namespace

BENCHMARK(Run<OursBlend>)->Name("BM_BlendConstant")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<PixmanBlend>)->Name("BM_PixmanOverConstant")->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio<OursBlend, PixmanBlend>)->Name("BM_BlendRatio")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<OursMask>)->Name("BM_BlendMasked")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<PixmanMask>)->Name("BM_PixmanOverMask")->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio<OursMask, PixmanMask>)->Name("BM_MaskRatio")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<OursShadow>)->Name("BM_CastShadowAndPaint")->Unit(benchmark::kMicrosecond);
BENCHMARK(Run<PixmanShadow>)->Name("BM_PixmanSolidThroughMask")->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio<OursShadow, PixmanShadow>)->Name("BM_ShadowRatio")->Unit(benchmark::kMicrosecond);
