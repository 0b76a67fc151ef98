// Our GIF decoder against giflib on the same files: the control images and
// pictures the screens load. "giflib_over_ours" is giflib's time in units of
// ours (at least 1: ours is as fast or faster).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "toolkit/gif.h"

namespace {

// Builds GIF files in memory with giflib's encoder and decodes them with both decoders. File sends
// its output through WriteBytes into a vector; Ours reads that vector directly through the global
// decoder, and Giflib reads it through ReadBytes. The benchmark first checks that the two agree,
// then times them in turn on the same bytes, reusing one buffer for each.
int WriteBytes(GifFileType* g, const GifByteType* d, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(g->UserData);
    out->insert(out->end(), d, d + n);
    return n;
}

// The read position of one giflib pass; the bytes are only borrowed and must outlive it.
struct Input {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};
int ReadBytes(GifFileType* g, GifByteType* d, int n) {
    auto* in = static_cast<Input*>(g->UserData);
    // Near the end fewer bytes are handed out than asked for: with 10 left and n = 20 it returns
    // 10, then 0.
    const size_t take = std::min(size_t(n), in->bytes->size() - in->pos);
    std::memcpy(d, in->bytes->data() + in->pos, take);
    in->pos += take;
    return int(take);
}

// kind 0: a full-screen picture (blocks and gradients); 1: an animated
// button, 8 frames of 114 x 27; 2: noise, the worst case for both.
std::vector<uint8_t> File(int kind) {
    const int w = kind == 1 ? 114 : 640, h = kind == 1 ? 27 : 480, frames = kind == 1 ? 8 : 1;
    std::vector<uint8_t> out;
    int err = 0;
    GifFileType* g = EGifOpen(&out, WriteBytes, &err);
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
    ColorMapObject* map = GifMakeMapObject(256, colours);
    EGifPutScreenDesc(g, w, h, 8, 0, map);
    uint32_t seed = 1;
    std::vector<GifPixelType> row(static_cast<size_t>(w));
    for (int f = 0; f < frames; ++f) {
        EGifPutImageDesc(g, 0, 0, w, h, false, nullptr);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The fixed seed makes the noise the same on every run. Bits 16 to 23 are used
                // because the low bits of such a generator repeat quickly; the first noise pixel
                // is 198.
                seed = seed * 1103515245u + 12345u;
                row[size_t(x)] = kind == 2 ? GifPixelType(seed >> 16)
                                           : GifPixelType(((x + f * 7) / 16 + y / 12) * 9 + ((x * y) >> 9));
            }
            EGifPutLine(g, row.data(), w);
        }
    }
    // Closing writes the file's end marker, so out is complete only after this call.
    EGifCloseFile(g, &err);
    GifFreeMapObject(map);
    return out;
}

// Returns the pixels of all images together, or 0 on a failure; the buffer is left with the last
// image only.
size_t Ours(const std::vector<uint8_t>& file, std::vector<uint8_t>& buffer) {
    CImageDecodeInfo info;
    info.wantColours = 1;
    size_t pixels = 0;
    if (g_gifDecoder.ReadHeader(file.data(), file.size(), info) != CGifDecoder::kOk) return 0;
    while (g_gifDecoder.NextImage() == CGifDecoder::kOk) {
        int w = 0, h = 0;
        g_gifDecoder.PeekImageSize(w, h);
        buffer.resize(size_t(w) * size_t(h));
        // Set again for each image, since the resize may have moved the buffer.
        info.pixels = buffer.data();
        info.capacity = buffer.size();
        if (g_gifDecoder.DecodeImage(info) != CGifDecoder::kOk) return 0;
        pixels += buffer.size();
    }
    g_gifDecoder.Close();
    return pixels;
}

// giflib the way a reader uses it: records in order, lines into a buffer.
size_t Giflib(const std::vector<uint8_t>& file, std::vector<uint8_t>& buffer) {
    Input in{&file, 0};
    int err = 0;
    GifFileType* g = DGifOpen(&in, ReadBytes, &err);
    if (!g) return 0;
    size_t pixels = 0;
    GifRecordType type;
    while (DGifGetRecordType(g, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(g) != GIF_OK) break;
            const int w = g->Image.Width, h = g->Image.Height;
            buffer.resize(size_t(w) * size_t(h));
            // Rows are stored in file order, which is top to bottom because File writes its images
            // without interlacing.
            for (int y = 0; y < h; ++y) DGifGetLine(g, buffer.data() + size_t(y) * size_t(w), w);
            pixels += buffer.size();
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* ext;
            // An extension must be read through to its last block, or the next record type would
            // be taken from the middle of it.
            DGifGetExtension(g, &code, &ext);
            while (ext) DGifGetExtensionNext(g, &ext);
        }
    }
    DGifCloseFile(g, &err);
    return pixels;
}

void BM_GifOursAgainstGiflib(benchmark::State& state) {
    const std::vector<uint8_t> file = File(int(state.range(0)));
    std::vector<uint8_t> a, b;
    // For the button this compares the total of 8 * 114 * 27 = 24624 pixels and the 3078 bytes of
    // the last frame. It also brings both buffers to size before the timing starts.
    if (Ours(file, a) != Giflib(file, b) || a != b) {
        state.SkipWithError("the decoders disagree");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    size_t pixels = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pixels += Ours(file, a);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Giflib(file, b));
        const auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    if (ours.count() > 0) state.counters["giflib_over_ours"] = double(theirs.count()) / double(ours.count());
    // Divides by our own share of the time, as the benchmark's reported time includes giflib's.
    state.counters["ours_Mpixels_per_s"] =
        double(pixels) / 1e6 / std::chrono::duration<double>(ours).count();
}
BENCHMARK(BM_GifOursAgainstGiflib)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
