// Speaking the takes: espeak-ng run as a program (its text an argument of its
// own, no shell), its WAVE output resampled here, and a cache by text.
#include "speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "audio/wave_file.h"
#include "core/exception.h"
#include "platform/paths.h"

// Takes become WAVE files in three stages. WriteSpokenTakes first merges them by path and by text
// and looks each text up in the cache. Up to four threads then put the remaining texts through
// RunEspeak, ToTakeSamples and StoreCached, and once they have joined, the files are written by
// the calling thread. The threads share the map of samples by text, whose entries all exist before
// the threads start; an entry still empty at the end is counted and its files are skipped. The
// variable declared here passes this process's environment to espeak-ng.
extern char** environ;

namespace demo {
namespace {

constexpr double kRate = 11000;
constexpr double kPi = 3.14159265358979323846;
// Part of every cache key: a change to the voice or the conversion speaks afresh.
constexpr const char* kVoice = "take-v1 en-gb s160 p42";

// kMissing stops all the workers, while kFailed costs only the one text.
enum class Spoken { kOk, kMissing, kFailed };

// espeak-ng's WAVE output for the text.
Spoken RunEspeak(const std::string& text, std::vector<uint8_t>& wave) {
    int fds[2];
    // Several workers spawn at once. Without O_CLOEXEC a child could inherit another's write end,
    // and that reader would wait for both children to finish.
    if (pipe2(fds, O_CLOEXEC) != 0) return Spoken::kFailed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // "--": a text starting with '-' is still only text.
    std::vector<std::string> args = {"espeak-ng", "--stdout", "-v", "en-gb", "-s", "160", "-p", "42", "--", text};
    // argv points into the strings of args, so args must stay unchanged until the spawn has
    // returned.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // output.
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        return err == ENOENT ? Spoken::kMissing : Spoken::kFailed;
    }
    wave.clear();
    uint8_t buffer[16384];
    // The pipe is drained before waitpid: a child with more output than the pipe holds would block
    // and never exit. An interrupted read is tried again; other errors end the loop as the end of
    // data does.
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) wave.insert(wave.end(), buffer, buffer + n);
        else if (n == 0 || errno != EINTR) break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // 127 is how posix_spawn's child reports that the program could not be started after the spawn
    // itself had succeeded.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return Spoken::kMissing;
    // A clean exit without output still counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !wave.empty() ? Spoken::kOk : Spoken::kFailed;
}

// The multiplication is meant to wrap at 64 bits. The result names cache files, so changing a
// constant leaves the stored takes unfound. Bytes are taken unsigned, so text outside ASCII hashes
// alike whatever the sign of char.
uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// kVoice is a label kept by hand: RunEspeak does not read it, so a change to its speed, pitch or
// voice needs a change there too.
std::string CacheFile(const std::string& dir, const std::string& text) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(Fnv1a(std::string(kVoice) + '\n' + text)));
    return dir + "/" + name;
}

// A cached take holds its text first, so a clash of keys is noticed.
bool LoadCached(const std::string& dir, const std::string& text, std::vector<uint8_t>& out) {
    // An empty directory name turns the cache off, here and in StoreCached.
    if (dir.empty()) return false;
    std::ifstream in(CacheFile(dir, text), std::ios::binary);
    if (!in) return false;
    std::string head;
    if (!std::getline(in, head, '\0') || head != text) return false;
    const std::streamoff at = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // A file without the zero byte after its text makes tellg return -1, and one with no samples
    // has end equal to at; both count as not cached.
    if (at < 0 || end <= at) return false;
    out.resize(size_t(end - at));
    in.seekg(at);
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()));
    return bool(in);
}

void StoreCached(const std::string& dir, const std::string& text, const std::vector<uint8_t>& samples) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = CacheFile(dir, text);
    // The process and thread ids keep writers of the same text apart.
    const std::string temp = path + ".tmp" + std::to_string(getpid()) + "." +
                             std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::binary);
        out.write(text.data(), std::streamsize(text.size()));
        out.put('\0');
        out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size()));
        if (!out) return;
    }
    // Renaming within one directory replaces the file in one step, so a reader finds a whole take
    // or none. A failure here is not reported; the text is just spoken again next time.
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

std::string Upper(std::string s) {
    for (char& c : s) c = char(plat::FoldCase(static_cast<unsigned char>(c)));
    return s;
}

// Blackman-windowed sinc over 8 zero crossings each side, tabulated (its
// evaluation would otherwise cost most of the demo data's build).
constexpr int kHalfWidth = 8;
constexpr int kSteps = 512;   // table entries per zero crossing

const std::vector<float>& KernelTable() {
    // Initialising a static local is thread-safe: the first worker to arrive builds the table
    // while others wait.
    static const std::vector<float> table = [] {
        std::vector<float> t(kHalfWidth * kSteps + 2, 0.0f);
        for (int i = 0; i <= kHalfWidth * kSteps; ++i) {
            const double x = double(i) / kSteps;
            // The window runs from 1 at the centre to 0 at x = 8, so the kernel ends without a
            // step.
            const double w = 0.42 + 0.5 * std::cos(kPi * x / kHalfWidth) + 0.08 * std::cos(2 * kPi * x / kHalfWidth);
            t[size_t(i)] = float((i == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x)) * w);
        }
        return t;
    }();
    return table;
}

// x counts zero crossings, and the sign does not matter. The value is interpolated between
// entries: 1.001 gives a = 512.512, so it lies 0.512 of the way from entry 512 to 513.
double Kernel(double x) {
    const double a = std::fabs(x) * kSteps;
    if (a >= kHalfWidth * kSteps) return 0;
    const size_t i = size_t(a);
    const double f = a - double(i);
    const std::vector<float>& t = KernelTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

}  // namespace

// Mixes to mono, trims, resamples and normalises. Data that cannot be parsed or is wholly silent
// gives an empty result, which the caller counts as a failure.
std::vector<uint8_t> ToTakeSamples(const std::vector<uint8_t>& wave) {
    CWaveFormat f;
    uint64_t at = 0;
    uint32_t n = 0;
    if (!ParseWaveBytes(wave.data(), wave.size(), f, at, n)) return {};
    // Bytes per frame: 4 for 16-bit stereo. The division below drops an incomplete last frame.
    const uint32_t align = f.bits / 8u * f.channels;
    const size_t frames = n / align;
    std::vector<double> x(frames);
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (uint32_t ch = 0; ch < f.channels; ++ch) {
            const uint8_t* p = wave.data() + at + i * align + ch * (f.bits / 8u);
            // 8-bit samples are unsigned around 128; 16-bit ones are signed, low byte first. Both
            // come out within -1 to 1.
            sum += f.bits == 8 ? (p[0] - 128) / 128.0 : int16_t(uint16_t(p[0] | p[1] << 8)) / 32768.0;
        }
        x[i] = sum / f.channels;
    }
    // The speech without the silence around it, keeping a breath at each end.
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    if (peak <= 0) return {};
    // Relative to the peak, so quiet and loud speech are trimmed alike.
    const double floor = peak * 0.02;
    size_t first = 0, last = frames;
    while (first < frames && std::fabs(x[first]) < floor) ++first;
    while (last > first && std::fabs(x[last - 1]) < floor) --last;
    // 0.04 s, or 882 frames at 22050 Hz. The test below keeps the unsigned subtraction from
    // wrapping when speech starts sooner than that.
    const size_t margin = size_t(f.rate * 0.04);
    first = first > margin ? first - margin : 0;
    last = std::min(frames, last + margin);

    // Low pass below the new Nyquist frequency, resampled in one step.
    const double ratio = double(f.rate) / kRate;
    // At 22050 Hz the ratio is about 2.0, the cutoff 0.449 and the reach 17.8 source frames on
    // each side. Sources up to 9900 Hz keep a cutoff of 1.
    const double cutoff = std::min(1.0, 0.9 / ratio);   // of the source's Nyquist frequency
    const double reach = kHalfWidth / cutoff;
    const size_t outFrames = size_t(double(last - first) / ratio);
    std::vector<double> y(outFrames);
    double outPeak = 1e-9;
    for (size_t m = 0; m < outFrames; ++m) {
        // Worked out afresh from m, so rounding errors do not add up over a long take.
        const double t = double(first) + double(m) * ratio;
        const ptrdiff_t lo = std::max<ptrdiff_t>(ptrdiff_t(first), ptrdiff_t(std::ceil(t - reach)));
        const ptrdiff_t hi = std::min<ptrdiff_t>(ptrdiff_t(last) - 1, ptrdiff_t(std::floor(t + reach)));
        double acc = 0;
        for (ptrdiff_t k = lo; k <= hi; ++k) acc += x[size_t(k)] * Kernel((t - double(k)) * cutoff);
        // A kernel stretched by 1 / cutoff sums to that much more; this brings the gain back to
        // one.
        y[m] = acc * cutoff;
        outPeak = std::max(outPeak, std::fabs(y[m]));
    }
    std::vector<uint8_t> out(outFrames);
    // Each take is raised or lowered to the same peak, so its loudest sample lands on 242 or 14.
    const double gain = 0.9 / outPeak;
    for (size_t m = 0; m < outFrames; ++m)
        out[m] = uint8_t(std::clamp(std::lround(128 + 127 * y[m] * gain), 0l, 255l));
    return out;
}

void WriteSpokenTakes(Context& ctx, const std::vector<SpokenTake>& takes) {
    const auto started = std::chrono::steady_clock::now();
    // Names that differ only in case are one file: the first text wins.
    std::map<std::string, const SpokenTake*> files;
    for (const SpokenTake& t : takes) {
        auto [it, added] = files.emplace(Upper(t.gamePath), &t);
        // The same text twice is merged silently; a different one stops the run before anything is
        // spoken.
        if (!added && it->second->text != t.text)
            throw CGFXException(("two texts for one take: " + t.gamePath).c_str(), CGFXException::kGeneral);
    }
    std::map<std::string, std::vector<uint8_t>> spoken;
    std::vector<const std::string*> toSpeak;
    for (const auto& [key, t] : files) {
        if (spoken.count(t->text)) continue;
        // This creates the slot even when the cache has nothing, so the workers never add entries
        // to the map.
        std::vector<uint8_t>& s = spoken[t->text];
        if (!LoadCached(ctx.speechCache, t->text, s)) toSpeak.push_back(&t->text);
    }
    const size_t cached = spoken.size() - toSpeak.size();

    // Several voices at once; each job fills its own slot.
    std::atomic<size_t> next{0};
    std::atomic<bool> missing{false};
    std::atomic<int> failed{0};
    std::atomic<size_t> spokenNow{0};
    std::mutex slots;
    auto work = [&] {
        // next++ hands each index to one worker only. Once missing is set, the others finish their
        // current text and take no more.
        for (size_t i; !missing && (i = next++) < toSpeak.size();) {
            const std::string& text = *toSpeak[i];
            std::vector<uint8_t> wave;
            const Spoken r = RunEspeak(text, wave);
            if (r == Spoken::kMissing) {
                missing = true;
                break;
            }
            std::vector<uint8_t> samples = r == Spoken::kOk ? ToTakeSamples(wave) : std::vector<uint8_t>();
            if (samples.empty()) {
                ++failed;
                continue;
            }
            StoreCached(ctx.speechCache, text, samples);
            ++spokenNow;
            // The lock covers only the move into the map; speaking, converting and caching run
            // outside it.
            std::lock_guard<std::mutex> g(slots);
            spoken[text] = std::move(samples);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp still gives one
    // worker.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers && !toSpeak.empty(); ++i) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    size_t written = 0, left = 0;
    CWaveFormat format;   // 11,000 Hz, 8-bit, mono
    for (const auto& [key, t] : files) {
        const std::vector<uint8_t>& s = spoken[t->text];
        // Skipped before the removal below, so a file already at that path stays.
        if (s.empty()) {
            ++left;
            continue;
        }
        const std::vector<uint8_t> file = BuildWaveFile(format, s.data(), uint32_t(s.size()));
        const std::string path = ctx.PathFor(t->gamePath);
        // A new file rather than an old one emptied: the file system then
        // need not flush the old blocks first.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        if (!out) throw CGFXException(("cannot write " + path).c_str(), CGFXException::kGeneral);
        ++written;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // left counts files and failed counts texts: one failed text shared by two paths gives 1 and
    // 2.
    if (missing)
        std::fprintf(stderr, "demodata: espeak-ng is not installed: %zu spoken takes left out\n", left);
    else if (failed)
        std::fprintf(stderr, "demodata: espeak-ng failed on %d texts: %zu spoken takes left out\n", failed.load(), left);
    std::printf("demodata: %zu spoken takes (%zu texts spoken, %zu from the cache) in %.1f s\n", written,
                spokenNow.load(), cached, seconds);
}

}  // namespace demo
