// speak: has the match commentator say phrases from the data's takes and
// writes what he said to a WAVE file (11,000 Hz, 8-bit mono), through the
// game's own commentary, voices and stream buffers on an offline device.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/audio_thread.h"
#include "audio/commentary.h"
#include "audio/sound_device.h"
#include "audio/wave_file.h"
#include "core/exception.h"
#include "frame/match_random.h"
#include "game/seams.h"
#include "platform/cmdline.h"
#include "platform/paths.h"
#include "platform/sound.h"

namespace {

// The device, the clock listener, the WAVE header and the printed length all use this one rate, so
// they agree on how many samples make a second.
constexpr uint32_t kRate = 11000;

// One command-line phrase. main collects exactly as many numbers as arguments says before calling
// say, and the callbacks index their vector without checking, so the count must cover the highest
// index used.
struct Phrase {
    int arguments;
    const char* help;
    std::function<void(CCommentary&, const std::vector<int>&)> say;
};

using Say = void (CCommentary::*)();

// Wraps a commentary method without parameters in the common callback shape; the number list is
// ignored and the count is 0, so main reads no numbers after such a phrase.
Phrase Plain(Say say, const char* help) {
    return {0, help, [say](CCommentary& c, const std::vector<int>&) { (c.*say)(); }};
}

// Maps each command word to its callback. Usage lists the same table and main looks words up in
// it, so a new entry needs no change elsewhere.
std::map<std::string, Phrase> Phrases() {
    using A = const std::vector<int>&;
    std::map<std::string, Phrase> p = {
        {"corner", Plain(&CCommentary::SaySpa, "a corner kick")},
        {"offside", Plain(&CCommentary::SayOfs, "offside")},
        {"goal", Plain(&CCommentary::SayGla240, "a goal")},
        {"great-goal", Plain(&CCommentary::SayGle, "a goal to remember")},
        {"post-goal", Plain(&CCommentary::SayPos190, "a goal by the post")},
        {"bar-goal", Plain(&CCommentary::SayBar, "a goal under the bar")},
        {"injury", Plain(&CCommentary::SayFug, "a player hurt")},
        {"shot", Plain(&CCommentary::SayCpd330, "a shot")},
        {"hurdle", Plain(&CCommentary::SayHde370, "a tackle jumped")},
        {"penalty", Plain(&CCommentary::SaySpd, "a penalty")},
        {"on-top", Plain(&CCommentary::SayOtb, "a side on top")},
        {"rout", Plain(&CCommentary::SayOtd460, "a comfortable lead")},
        {"cross", Plain(&CCommentary::SayCpc470, "a cross")},
        {"save", Plain(&CCommentary::SayPma890, "a save")},
        {"clear", Plain(&CCommentary::SayPmb, "the keeper clears")},
        {"pass", Plain(&CCommentary::SayCpa680, "a pass")},
        {"intercept", Plain(&CCommentary::SayFpa, "an interception")},
        {"throw-in", Plain(&CCommentary::SaySpc720, "a throw-in")},
        {"goal-kick", Plain(&CCommentary::SaySpb, "out for a goal kick")},
        {"way-wide", Plain(&CCommentary::SayPmd790, "a shot way off target")},
        {"wide", Plain(&CCommentary::SayPmd840, "a shot just wide")},
        {"crossbar", Plain(&CCommentary::SayPmf880, "off the crossbar")},
        {"over", {1, "HIGH: over the bar (1: well over)", [](CCommentary& c, A a) { c.SayPmc(a[0] != 0); }}},
        {"foul", {2, "IN-RANGE CARD: a foul (card 0 none, 1 yellow, 2 second yellow, 3 red)",
                  [](CCommentary& c, A a) { c.SayFu70(a[0] != 0, a[1]); }}},
        {"bad-foul", {2, "IN-RANGE CARD: a foul that hurts", [](CCommentary& c, A a) { c.SayFu130(a[0] != 0, a[1]); }}},
        {"score", {2, "HOME AWAY: the score after a goal", [](CCommentary& c, A a) { c.SayScore(unsigned(a[0]), unsigned(a[1])); }}},
        {"minute", {3, "MINUTE HOME AWAY: half time (45) or the quarter hours",
                    [](CCommentary& c, A a) { c.SayMinute(a[0], unsigned(a[1]), unsigned(a[2])); }}},
        {"end", {2, "HOME AWAY: full time", [](CCommentary& c, A a) { c.SayEnd(unsigned(a[0]), unsigned(a[1])); }}},
        {"welcome", {2, "HOME AWAY: the welcome at the home side's ground",
                     [](CCommentary& c, A a) {
                         // HOME is passed twice, as the home side and again as the third value, so
                         // the ground is always the home side's. PlayWelcome follows as a separate
                         // step.
                         c.SayWelcome(uint16_t(a[0]), uint16_t(a[1]), uint16_t(a[0]));
                         c.PlayWelcome();
                     }}},
        {"name", {1, "PLAYER: a player's name", [](CCommentary& c, A a) { c.SayPlayerName(a[0]); }}},
    };
    return p;
}

void Usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--data DIR] [--seed N] [-o FILE.wav] PHRASE [ARGS] [PHRASE [ARGS]]...\n", self);
    std::fprintf(stderr, "Each phrase is said once the one before has ended. Phrases:\n");
    for (const auto& [name, p] : Phrases()) std::fprintf(stderr, "  %-11s %s\n", name.c_str(), p.help);
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "speak: %s\nTry 'speak --help'.\n", why.c_str());
    return 2;
}

// An empty text is refused explicitly, because strtol would stop at its end and look successful.
// Leftover characters as in "12x" fail on *end, and a number too big for long comes back as the
// largest long, which the range check refuses. The result is written only on success.
bool Number(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

// The samples the phrase set or changed.
std::vector<std::string> Changed(CCommentary& c, std::map<int32_t, std::string>& known) {
    // Compares each sample's path with the one remembered under its id, then remembers the new
    // one. An id not met before starts as an empty string, so a sample without a path is not
    // reported. A phrase that picks the same path again for the same id adds nothing either.
    std::vector<std::string> out;
    // Held until the function returns, so the whole walk sees one state of the sample table.
    CLockGuard g(&c.tableLock);
    for (const CVoiceSample& s : c.samples) {
        std::string& was = known[s.id];
        if (was != s.path) out.push_back(s.path);
        was = s.path;
    }
    return out;
}

}  // namespace

// Parses the whole command line into calls first, so a mistake anywhere is refused before any
// audio is set up. Then each call is spoken in turn while the clock listener gathers the sound in
// heard, which is trimmed and written out at the end.
int main(int argc, char** argv) {
    InstallSeams();
    if (!plat::ParseDataArgument(argc, argv)) {
        return Refuse("--data needs a folder");
    }
    uint32_t seed = 1;
    std::string outPath = "speech.wav";
    struct Call {
        std::string name;
        std::vector<int> arguments;
    };
    std::vector<Call> calls;
    const auto phrases = Phrases();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" || a == "-o" || a == "--output") {
            if (i + 1 >= argc || !argv[i + 1][0])
                return Refuse(a + (a == "--seed" ? " needs a number" : " needs a file name"));
            const char* value = argv[++i];
            if (a != "--seed") {
                outPath = value;
                continue;
            }
            long long v = 0;
            if (!plat::ParseNumber(value, 0, 4294967295LL, v))
                return Refuse(std::string("--seed takes a number from 0 to 4294967295, not '") + value + "'");
            seed = uint32_t(v);
        } else if (a == "--help" || a == "-h") {
            Usage(argv[0]);
            return 0;
        } else if (auto it = phrases.find(a); it != phrases.end()) {
            Call call{a, {}};
            for (int k = 0; k < it->second.arguments; ++k) {
                int v = 0;
                // Looks at the next argument before stepping onto it. "score 2 1" collects 2 and 1
                // and leaves the index on the 1, while "score 2 corner" is refused because
                // "corner" is not a number.
                if (i + 1 >= argc || !Number(argv[i + 1], v))
                    return Refuse("'" + a + "' takes " + std::to_string(it->second.arguments) + " numbers");
                call.arguments.push_back(v);
                ++i;
            }
            calls.push_back(std::move(call));
        } else {
            return Refuse((a[0] == '-' ? "unknown option '" : "unknown phrase '") + a + "'");
        }
    }
    if (calls.empty()) {
        return Refuse("no phrase given");
    }

    // An offline device at the voices' own rate, moved on by hand.
    auto device = std::make_shared<plat::FakeSoundDevice>(kRate);
    plat::SetSoundDevice(device);
    // With the audio threads in manual mode, time passes through the AdvanceAudioClock calls
    // below, so speech need not be waited for in real time.
    SetAudioThreadsManual(true);
    std::vector<uint8_t> heard;
    // Renders as many frames as the clock has moved: a 50 ms step asks for 50 * 11000 / 1000 =
    // 550. It refers to heard by reference, so heard has to exist whenever the clock is advanced.
    SetAudioClockListener([&](uint32_t ms) {
        const std::vector<int16_t> out = device->Render(ms * kRate / 1000);
        // Keeps the first value of every pair, which leaves one channel, and turns signed 16-bit
        // into unsigned 8-bit: -32768 becomes 0, 0 becomes 128 and 32767 becomes 255. Silence is
        // therefore 0x80, the value the trimming below looks for.
        for (size_t k = 0; k < out.size(); k += 2) heard.push_back(uint8_t((out[k] >> 8) + 128));
    });
    int said = 0;
    try {
        // The offline device and manual mode are already set at this point. A failure is thrown so
        // that it takes the same cleanup path as other audio errors.
        if (!InitDirectSound(nullptr)) throw CGFXException("no sound device", CGFXException::kGeneral);
        SetMatchRandomSeed(seed);
        {
            // The inner block destroys the commentary before ResetAudioState runs. On an
            // exception, unwinding gives the same order before the handler resets.
            CCommentary c;
            // Lives across all the calls, so each phrase lists only what differs from the phrases
            // before it.
            std::map<int32_t, std::string> known;
            for (const Call& call : calls) {
                phrases.at(call.name).say(c, call.arguments);
                // Read straight after the phrase is requested, before the clock is moved on.
                const std::vector<std::string> takes = Changed(c, known);
                std::printf("%s:", call.name.c_str());
                for (const std::string& t : takes) std::printf(" %s", t.c_str());
                std::printf(takes.empty() ? " (nothing)\n" : "\n");
                said += int(takes.size());
                // Until it has been said, then a breath; the next phrase draws afresh.
                for (int waited = 0; c.IsBusy() && waited < 60000; waited += 50) AdvanceAudioClock(50);
                // The wait above gives up after 60000 ms of audio time, so a voice that never
                // reports its end cannot hang the program. The pause here puts 1200 * 11000 / 1000
                // = 13200 samples between phrases.
                AdvanceAudioClock(1200);
                MatchRandom();
            }
        }
        ResetAudioState();
    } catch (const CGFXException& e) {
        ResetAudioState();
        std::fprintf(stderr, "%s: %s\n", argv[0], e.text);
        return 1;
    }
    // Without the silence before the first word and after the last.
    size_t first = 0, last = heard.size();
    while (first < last && heard[first] == 0x80) ++first;
    while (last > first && heard[last - 1] == 0x80) --last;
    // True when nothing was rendered or every sample was silence, and then no file is written. The
    // count in the message tells whether takes were chosen but not heard.
    if (first == last) {
        std::fprintf(stderr, "%s: nothing was said (%d takes named; is the data's SFX\\COMENT\\UK built?)\n", argv[0], said);
        return 1;
    }
    CWaveFormat format;
    format.rate = kRate;
    // Only the outer silence is cut; the pauses between phrases stay in the file.
    const std::vector<uint8_t> wave = BuildWaveFile(format, heard.data() + first, uint32_t(last - first));
    std::ofstream out(outPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    // One check covers opening, writing and flushing, because a stream that has failed stays
    // failed. Without the flush, an error on data still in the buffer would go unnoticed.
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], outPath.c_str());
        return 1;
    }
    // Each sample is one byte, so bytes divided by the rate are seconds: 22000 bytes print as 2.0
    // s.
    std::printf("wrote %s: %.1f s\n", outPath.c_str(), double(last - first) / kRate);
    return 0;
}
