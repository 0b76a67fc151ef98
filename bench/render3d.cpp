// The software rasteriser: megapixels per second of every span mode at three
// widths, and a scripted scene of textured quads at 640 x 480 drawn as the
// same triangles by our rasteriser (8-bit) and by SDL's software renderer
// (SDL_RenderGeometry into a 32-bit surface). BM_SceneRatio prints how many
// times faster ours is; the goal is at least 3.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "render3d/raster.h"
#include "toolkit/palette.h"
#include "toolkit/surface.h"

namespace {

// Measures the software rasteriser one span mode at a time, then on a fixed scene that SDL's
// software renderer draws as well. The texture page, target surface, triangle list and SDL objects
// are built on first use and then shared, so later frames only draw. The first P() call fills the
// tables and also points the global g_polyColourTable at colours that live until exit, so it has
// to come before any drawing. The SDL side converts the same page and triangles once, which gives
// both renderers the same scene.
struct Pages {
    std::unique_ptr<uint8_t[]> page = std::make_unique<uint8_t[]>(kTexelPageSize);
    uint8_t remap[256];
    std::vector<uint8_t> blend = std::vector<uint8_t>(65536);
    Pages() {
        // Diagonal rows of 8 by 8 blocks are all zero: u = 16, v = 16 gives 2 + 2 = 4, and 4 % 4
        // is 0. Elsewhere the texel is u ^ v.
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) page[v * 256 + u] = ((u / 8 + v / 8) % 4 == 0) ? 0 : uint8_t(u ^ v);
        for (int i = 0; i < 256; ++i) remap[i] = uint8_t(255 - i);
        // The index holds one colour in its high byte and one in its low byte, and the entry is
        // their mean: 0x4080 gives (64 + 128) / 2 = 96.
        for (int i = 0; i < 65536; ++i) blend[i] = uint8_t(((i >> 8) + (i & 255)) / 2);
        static uint8_t colours[256];
        for (int i = 0; i < 256; ++i) colours[i] = uint8_t(i ^ 0x5A);
        g_polyColourTable = colours;
    }
};
Pages& P() {
    static Pages p;
    return p;
}

CSurface& Screen() {
    static CSurface s;
    if (!s.HasPixels()) s.Create(640, 480, kFormat8);
    return s;
}

// A rectangle `width` pixels wide and 480 rows tall, texture one texel a pixel.
void BM_SpanMode(benchmark::State& state) {
    const int mode = int(state.range(0)), width = int(state.range(1));
    CSurface& s = Screen();
    const CGfxPoint quad[4] = {{0, 0}, {width, 0}, {width, 480}, {0, 480}};
    // For kSpanRemap the source is the 256-byte remap table; the other modes get the texel page.
    const uint8_t* source = mode == kSpanRemap ? P().remap : P().page.get();
    for (auto _ : state) {
        DrawTexturedQuad(s, quad, source, 3, 1, 3 + width, 481, mode, P().blend.data());
        benchmark::ClobberMemory();
    }
    // At width 64 a draw covers 64 * 480 = 30720 pixels, so 1000 iterations make 30.72 megapixels,
    // which kIsRate then divides by the elapsed time.
    const double pixels = double(width) * 480 * double(state.iterations());
    state.counters["Mpix/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpanMode)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {8, 64, 640}});

// ---- the scripted scene ----

struct Tri {
    CGfxPoint p[3];
    CTexCoord uv[3];
};

// A full-screen backdrop and 400 turned quads of 16 to 120 pixels, each
// drawn as two triangles.
const std::vector<Tri>& Scene() {
    static std::vector<Tri> tris;
    // Filled on the first call only. The fixed seed gives both renderers the same list of (1 +
    // 400) * 2 = 802 triangles.
    if (!tris.empty()) return tris;
    std::mt19937 rng(1);
    auto quad = [&](const CGfxPoint c[4], int u0, int v0, int u1, int v1) {
        // Texture coordinates are 16.16 fixed point, so texel 255 becomes 255 << 16. The two
        // triangles share the diagonal from corner 0 to corner 2.
        const CTexCoord t[4] = {{u0 << 16, v0 << 16}, {u1 << 16, v0 << 16}, {u1 << 16, v1 << 16}, {u0 << 16, v1 << 16}};
        tris.push_back({{c[0], c[1], c[2]}, {t[0], t[1], t[2]}});
        tris.push_back({{c[0], c[2], c[3]}, {t[0], t[2], t[3]}});
    };
    const CGfxPoint screen[4] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
    quad(screen, 0, 0, 255, 255);
    for (int i = 0; i < 400; ++i) {
        const double size = 16 + rng() % 105, angle = (rng() % 6283) / 1000.0;
        // Centres lie in 60 to 579 across and 60 to 419 down, while a corner can be almost 85
        // pixels away, so some quads reach past the screen edge and need clipping.
        const double cx = 60 + rng() % 520, cy = 60 + rng() % 360;
        CGfxPoint c[4];
        for (int k = 0; k < 4; ++k) {
            // Corners sit a quarter turn apart at half the diagonal from the centre. With size 100
            // and angle 0, corner 0 is about 50 pixels right of the centre and 50 below it.
            const double a = angle + k * M_PI / 2 + M_PI / 4;
            c[k] = {int(cx + size * 0.7071 * std::cos(a)), int(cy + size * 0.7071 * std::sin(a))};
        }
        const int tw = 16 + int(rng() % 112), th = 16 + int(rng() % 112);
        // The start is limited by the size so that the far edge stays on the page: tw = 100 allows
        // u0 from 0 to 155, and u0 + tw is at most 255.
        const int u0 = int(rng() % (256 - tw)), v0 = int(rng() % (256 - th));
        quad(c, u0, v0, u0 + tw, v0 + th);
    }
    return tris;
}

double ScenePixels() {
    double area = 0;
    for (const Tri& t : Scene()) {
        // The cross product is twice the signed area, hence fabs and the halving. Half the
        // backdrop gives 640 * 480 / 2 = 153600. Overlaps and parts beyond the screen are counted
        // in full.
        const double a = double(t.p[1].x - t.p[0].x) * (t.p[2].y - t.p[0].y) -
                         double(t.p[2].x - t.p[0].x) * (t.p[1].y - t.p[0].y);
        area += std::fabs(a) / 2;
    }
    return area;
}

void DrawOurs() {
    CSurface& s = Screen();
    for (const Tri& t : Scene()) DrawPolygon(s, 3, t.p, P().page.get(), t.uv, kSpanTexture, nullptr);
}

// SDL's software renderer over a 32-bit surface, with the page as a 32-bit
// texture through a grey palette.
struct SdlSide {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    SdlSide() {
        target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        SDL_Surface* tex = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        // Returning here leaves texture null, which is what Ok() tests, so the SDL benchmarks
        // skip.
        if (!renderer || !tex) return;
        for (int v = 0; v < 256; ++v)
            for (int u = 0; u < 256; ++u) {
                const uint32_t g = P().page[v * 256 + u];
                // The pitch is in bytes, so it is divided by 4 to step in 32-bit pixels. Texel
                // 0x12 becomes the opaque grey 0xFF121212.
                static_cast<uint32_t*>(tex->pixels)[v * (tex->pitch / 4) + u] = 0xFF000000u | g << 16 | g << 8 | g;
            }
        texture = SDL_CreateTextureFromSurface(renderer, tex);
        SDL_FreeSurface(tex);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        for (const Tri& t : Scene())
            for (int k = 0; k < 3; ++k)
                vertices.push_back({{float(t.p[k].x), float(t.p[k].y)},
                                    {255, 255, 255, 255},
                                    {float(t.uv[k].u) / (256.0f * 65536), float(t.uv[k].v) / (256.0f * 65536)}});
    }
    ~SdlSide() {
        // The texture belongs to the renderer and the renderer draws into target, so they are
        // released in that order.
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    bool Ok() const { return texture != nullptr; }
    void Draw() {
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), nullptr, 0);
        // SDL may only queue the geometry; the flush makes it draw now, inside the timed span.
        SDL_RenderFlush(renderer);
    }
};
SdlSide& Sdl() {
    static SdlSide s;
    return s;
}

void BM_SceneOurs(benchmark::State& state) {
    for (auto _ : state) {
        DrawOurs();
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(ScenePixels() * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneOurs)->Unit(benchmark::kMillisecond);

void BM_SceneSdl(benchmark::State& state) {
    if (!Sdl().Ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) Sdl().Draw();
    state.counters["pixels/s"] = benchmark::Counter(ScenePixels() * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneSdl)->Unit(benchmark::kMillisecond);

// Both sides timed over the same frames; ratio = ours / SDL's pixel rate.
void BM_SceneRatio(benchmark::State& state) {
    // This first use also builds the page, the scene and the vertices, which keeps that work out
    // of the timed loop.
    if (!Sdl().Ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0, sdl = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DrawOurs();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        Sdl().Draw();
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        sdl += std::chrono::duration<double>(t2 - t1).count();
    }
    const double px = ScenePixels() * double(state.iterations());
    state.counters["ours_pixels/s"] = px / ours;
    state.counters["sdl_pixels/s"] = px / sdl;
    // Both sides draw the same pixel count, so it cancels and the times suffice: 30 ms for SDL
    // against 10 ms for ours gives 3.
    state.counters["ratio"] = sdl / ours;
}
BENCHMARK(BM_SceneRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
