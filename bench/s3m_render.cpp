// Whole S3M modules rendered offline through our loader, sequencer and
// mixer, against libopenmpt rendering the same modules at the same rate and
// channels (nearest-sample interpolation, no volume ramping, as ours). Prints
// the speed ratio (the goal is at least 2) and how close the two renders'
// loudness envelopes per second are (not the bytes: the arithmetic differs).
//
// Corpus: the demo modules and the S3M modules of a Debian package made by
// others (bench/s3m_corpus.sh installs it; VARDOLIN_S3M_CORPUS names other
// folders, separated by ':').
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/modplayer.h"
#include "audio/sound_device.h"

namespace {

// Each module goes from Corpus, which reads the files once and keeps them in memory, through
// RenderOurs and RenderOpenMpt, which both return interleaved stereo samples, or an empty vector
// when the module does not load. Two benchmarks time one renderer each over the corpus. BM_Summary
// times both itself and passes their samples to Envelope for the comparison. BuildMixVolumeTable
// has to run before RenderOurs, which does not call it.
constexpr int kRate = CModPlayer::kRate;
constexpr int kOutputChannels = 2;
// Caps both renders, so a module that never ends still stops: 2400 quarters in RenderOurs, 600 *
// kRate frames in RenderOpenMpt.
constexpr double kMaxSeconds = 600;

struct Module {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<Module>& Corpus() {
    static std::vector<Module> modules = [] {
        std::vector<Module> out;
        std::string dirs = std::string(VARDOLIN_DEMO_DATA) + "/musicas:/usr/share/games/gl-117/music";
        if (const char* extra = std::getenv("VARDOLIN_S3M_CORPUS")) dirs += std::string(":") + extra;
        size_t start = 0;
        while (start <= dirs.size()) {
            // At the last folder find gives npos, which min turns into the string's length; start
            // then passes the end and the loop stops. For "a:b" the ends are 1 and 3, and start
            // goes 0, 2, 4.
            const size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string dir = dirs.substr(start, end - start);
            start = end + 1;
            std::error_code ec;
            // An empty entry, as a trailing ':' leaves, or a folder not on this machine is passed
            // over; with ec the test does not throw.
            if (dir.empty() || !std::filesystem::is_directory(dir, ec)) continue;
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
                std::string ext = e.path().extension().string();
                // Lower case first, so that SONG.S3M is found too.
                std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
                if (ext == ".s3m") files.push_back(e.path());
            }
            // A directory is listed in no fixed order; sorting keeps the report's rows the same
            // from run to run within each folder.
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                std::ifstream in(f, std::ios::binary);
                Module m{f.filename().string(), std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})};
                out.push_back(std::move(m));
            }
        }
        return out;
    }();
    return modules;
}

// Our render of a whole module (played once), interleaved stereo.
std::vector<int16_t> RenderOurs(const Module& m, int* channelsUsed = nullptr) {
    std::vector<int16_t> out;
    auto p = std::make_unique<CModPlayer>();
    // The empty result is how BM_Summary knows that the module was refused; channelsUsed is then
    // left as it was.
    if (p->ParseModule(m.bytes.data(), uint32_t(m.bytes.size())) != CModPlayer::kLoaded) return out;
    p->ResetPlayback(0);
    if (channelsUsed) {
        int n = 0;
        // The comparison adds 1 for each channel whose type is not 255, the S3M mark of an unused
        // channel.
        for (int i = 0; i < CModPlayer::kChannels; ++i) n += p->channelSettings[i].type != 255;
        *channelsUsed = n;
    }
    const int quarters = int(kMaxSeconds * 4);
    // Room for two minutes of stereo, so that most of the copying when the vector grows stays out
    // of the timing; longer modules still grow it.
    out.reserve(size_t(kRate) * 2 * 120);
    // songEnded is looked at between quarters only, so the quarter in which the song ends is kept
    // whole, and our length is a multiple of kQuarterFrames.
    for (int q = 0; q < quarters && !p->songEnded; ++q) {
        p->MixQuarter();
        out.insert(out.end(), p->preMixQuarter, p->preMixQuarter + CModPlayer::kQuarterFrames * 2);
    }
    return out;
}

std::vector<int16_t> RenderOpenMpt(const Module& m, int* channels = nullptr) {
    std::vector<int16_t> out;
    openmpt_module* mod = openmpt_module_create_from_memory2(m.bytes.data(), m.bytes.size(), nullptr, nullptr,
                                                             nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!mod) return out;
    // A filter length of 1 means no interpolation, and a ramping strength of 0 turns ramping off.
    // With libopenmpt's defaults it would do work that our mixer does not, and the speed ratio
    // would not compare like with like.
    openmpt_module_set_render_param(mod, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 1);
    openmpt_module_set_render_param(mod, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, 0);
    // 0 repeats plays the song once, as RenderOurs does by stopping at songEnded.
    openmpt_module_set_repeat_count(mod, 0);
    if (channels) *channels = openmpt_module_get_num_channels(mod);
    std::vector<int16_t> chunk(4096 * 2);
    const size_t maxFrames = size_t(kMaxSeconds * kRate);
    out.reserve(size_t(kRate) * 2 * 120);
    for (;;) {
        // Returns frames, not samples, and 0 at the song's end. The last chunk is usually short,
        // so only n * 2 samples of it are copied.
        const size_t n = openmpt_module_read_interleaved_stereo(mod, kRate, 4096, chunk.data());
        if (n == 0 || out.size() / 2 >= maxFrames) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(n * 2));
    }
    openmpt_module_destroy(mod);
    return out;
}

// RMS of the mono mix over each second.
std::vector<double> Envelope(const std::vector<int16_t>& s) {
    std::vector<double> e;
    // Only whole seconds count: a render of 2.5 s gives two values, and one shorter than a second
    // gives none.
    for (size_t at = 0; at + size_t(kRate) * 2 <= s.size(); at += size_t(kRate) * 2) {
        double sum = 0;
        for (size_t i = at; i < at + size_t(kRate) * 2; i += 2) {
            // Halved in double, so two loud samples cannot overflow; left 300 and right 100 give
            // 200.
            const double v = (double(s[i]) + double(s[i + 1])) / 2;
            sum += v * v;
        }
        e.push_back(std::sqrt(sum / kRate));
    }
    return e;
}

void BM_RenderOurs(benchmark::State& state) {
    BuildMixVolumeTable();
    size_t frames = 0;
    for (auto _ : state)
        for (const Module& m : Corpus()) {
            auto r = RenderOurs(m);
            frames += r.size() / 2;
            benchmark::DoNotOptimize(r.data());
        }
    // Averaged over the iterations, so this is the frames of one pass over the corpus.
    state.counters["frames"] = double(frames) / double(state.iterations());
}

void BM_RenderOpenMpt(benchmark::State& state) {
    size_t frames = 0;
    for (auto _ : state)
        for (const Module& m : Corpus()) {
            auto r = RenderOpenMpt(m);
            frames += r.size() / 2;
            benchmark::DoNotOptimize(r.data());
        }
    state.counters["frames"] = double(frames) / double(state.iterations());
}

// The goal's figures, printed once: per module the channels, lengths and
// how close the envelopes are; then the speed ratio over the corpus.
void BM_Summary(benchmark::State& state) {
    // Built here as well, since a benchmark filter can run this one without BM_RenderOurs.
    BuildMixVolumeTable();
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, mptSeconds = 0, correlationSum = 0;
    int compared = 0;
    for (auto _ : state) {
        std::printf("\n%-22s %6s %6s %8s %8s %7s %7s\n", "module", "ch", "ch mpt", "s ours", "s mpt", "corr", "dB off");
        for (const Module& m : Corpus()) {
            int ourChannels = 0, mptChannels = 0;
            std::vector<int16_t> a, b;
            double best = 1e9, bestMpt = 1e9;
            // The two renderers take turns and each keeps its fastest of three, which a busy
            // machine disturbs least: 0.30, 0.25 and 0.27 s count as 0.25.
            for (int rep = 0; rep < 3; ++rep) {
                auto t0 = Clock::now();
                a = RenderOurs(m, &ourChannels);
                auto t1 = Clock::now();
                b = RenderOpenMpt(m, &mptChannels);
                auto t2 = Clock::now();
                best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
                bestMpt = std::min(bestMpt, std::chrono::duration<double>(t2 - t1).count());
            }
            // A module that either side fails to render is left out of the times and the
            // correlation alike, so both sums cover the same modules.
            if (a.empty() || b.empty()) {
                std::printf("%-22s not rendered by %s\n", m.name.c_str(), a.empty() ? "ours" : "libopenmpt");
                continue;
            }
            oursSeconds += best;
            mptSeconds += bestMpt;
            // Envelopes compared in dB after taking out each render's overall level.
            const auto ea = Envelope(a), eb = Envelope(b);
            // The renders may differ in length; only the seconds both have are compared.
            const size_t n = std::min(ea.size(), eb.size());
            double ma = 0, mb = 0, sa = 0, sb = 0, sab = 0, dbOff = 0;
            for (size_t i = 0; i < n; ++i) ma += ea[i], mb += eb[i];
            // With no whole second in common the sums are 0, and dividing by 1 keeps the means at
            // 0 instead of NaN.
            ma /= double(n ? n : 1);
            mb /= double(n ? n : 1);
            for (size_t i = 0; i < n; ++i) {
                sa += (ea[i] - ma) * (ea[i] - ma);
                sb += (eb[i] - mb) * (eb[i] - mb);
                sab += (ea[i] - ma) * (eb[i] - mb);
                // The 1 added keeps a silent second away from log10(0). A second at 199 against a
                // mean of 99 gives 20 * log10(200 / 100), about 6 dB.
                const double da = 20 * std::log10((ea[i] + 1) / (ma + 1));
                const double db = 20 * std::log10((eb[i] + 1) / (mb + 1));
                dbOff += std::fabs(da - db);
            }
            // Pearson's correlation; the divisions by n cancel out. A flat envelope has no
            // variance, and 1.0 stands in for 0 / 0.
            const double corr = sa > 0 && sb > 0 ? sab / std::sqrt(sa * sb) : 1.0;
            correlationSum += corr;
            ++compared;
            std::printf("%-22s %3d/%d %3d/%d %8.1f %8.1f %7.3f %7.2f\n", m.name.c_str(), ourChannels, kOutputChannels,
                        mptChannels, kOutputChannels, double(a.size()) / 2 / kRate, double(b.size()) / 2 / kRate,
                        corr, dbOff / double(n ? n : 1));
        }
        // Above 1 ours is faster: 3.0 s for libopenmpt against 1.5 s for ours gives 2.
        const double ratio = oursSeconds > 0 ? mptSeconds / oursSeconds : 0;
        std::printf("render time over %d modules: ours %.3f s, libopenmpt %.3f s: ours is %.2fx as fast (goal 2x)\n",
                    compared, oursSeconds, mptSeconds, ratio);
        std::printf("loudness envelopes per second: mean correlation %.3f\n\n",
                    compared ? correlationSum / compared : 0.0);
        state.counters["speed_ratio"] = ratio;
        state.counters["envelope_corr"] = compared ? correlationSum / compared : 0.0;
    }
}

}  // namespace

BENCHMARK(BM_RenderOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOpenMpt)->Unit(benchmark::kMillisecond);
// One iteration, because the sums live outside the loop and a second pass would add to them and
// print the table again.
BENCHMARK(BM_Summary)->Iterations(1)->Unit(benchmark::kMillisecond);
