// The sound effects read as raw samples (11000 Hz, 8-bit unsigned, mono):
// the controls' sounds under "Sonidos\" and the match's crowd, whistle and
// ball sounds under "sfx\ambiente\", all synthesised here.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/exception.h"
#include "demodata.h"

namespace {

// Each effect is built as a vector of doubles at kRate and handed to Write, which scales it to its
// own loudest sample and stores bare bytes with no header. The signals come from Synth's Crowd and
// Chant or from Tone with a function of time. One Synth serves the whole generator, so its noise
// sequence is shared state: adding, dropping or reordering a sound that draws noise changes those
// after it. As Write normalises, the factors inside a sound set its balance and shape, while the
// peak argument sets its loudness.
constexpr double kRate = 11000;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

// A two-pole band pass (constant peak gain).
struct BandPass {
    // The x and y fields hold the last two inputs and outputs, so each stream of samples needs a
    // filter of its own, fed in order.
    double a0, a1, a2, b1, b2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double centre, double q) {
        // The centre must lie below half of kRate, 5500 Hz, and q must not be zero. A larger q
        // gives a narrower band.
        const double w = 2 * kPi * centre / kRate, alpha = std::sin(w) / (2 * q), n = 1 + alpha;
        a0 = alpha / n;
        a1 = 0;
        a2 = -alpha / n;
        b1 = -2 * std::cos(w) / n;
        b2 = (1 - alpha) / n;
    }
    double operator()(double x) {
        const double y = a0 * x + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
        // The older value moves first; the other order would lose it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct Synth {
    demo::Rng rng;
    explicit Synth(uint64_t seed) : rng(seed) {}
    // Each call advances rng, so the order of calls decides which sample gets which value.
    double Noise() { return (rng.Below(20001) - 10000) / 10000.0; }

    // A crowd: voices as noise through a few formant bands, with a slow swell.
    Signal Crowd(double seconds, double brightness, std::function<double(double)> level) {
        // The length is cut to whole samples: 4.5 s gives 49500.
        Signal s(size_t(seconds * kRate));
        // Brightness moves the middle band as well as its weight: 0.2 centres it on 1050 Hz, 1.0
        // on 1450 Hz.
        BandPass low(420, 1.2), mid(950 + 500 * brightness, 1.5), high(2400, 2.0);
        double drift = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / kRate;
            // Noise smoothed over about 1000 samples, 0.09 s, which makes the swell. It takes its
            // own draw, so a crowd uses two draws per sample.
            drift = 0.999 * drift + 0.001 * Noise();
            const double n = Noise();
            const double v = low(n) * 1.0 + mid(n) * (0.6 + brightness) + high(n) * 0.3 * brightness;
            s[i] = v * level(t) * (1 + 4 * drift);
        }
        return s;
    }
    // A sung or hummed line: a buzzing tone through vowel bands, with the crowd's spread.
    Signal Chant(const std::vector<std::pair<double, double>>& notes, double vowelShift) {
        Signal s;
        // Filters and phases live outside the note loop, so the tone runs on from note to note
        // without a restart. A vowelShift of -500 or less would push the lower band to zero or
        // below.
        BandPass o(500 + vowelShift, 3), e(1700 + vowelShift, 4);
        double phase = 0, phase2 = 0;
        for (const auto& [freq, seconds] : notes) {
            const size_t n = size_t(seconds * kRate);
            for (size_t i = 0; i < n; ++i) {
                const double t = double(i) / kRate;
                phase += freq / kRate;
                // The second voice is 0.7% sharp, so the two beat slowly: about 1.5 times a second
                // at 220 Hz.
                phase2 += freq * 1.007 / kRate;
                const double buzz = (phase - std::floor(phase)) * 2 - 1 + (phase2 - std::floor(phase2)) * 2 - 1;
                // Every note rises over 0.05 s and falls over its last 0.083 s, which keeps two
                // equal notes in a row apart.
                const double env = std::min(1.0, t * 20) * std::min(1.0, (seconds - t) * 12);
                const double x = buzz + 0.8 * Noise();
                s.push_back((o(x) * 1.4 + e(x) * 0.7) * env);
            }
        }
        return s;
    }
};

// f is called once per sample with rising time; functions that draw noise or run a filter depend
// on that order.
Signal Tone(double seconds, std::function<double(double)> f) {
    Signal s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = f(double(i) / kRate);
    return s;
}

// A loop that joins without a click: its end is faded over its start.
Signal Loopable(Signal s, double fadeSeconds) {
    const size_t n = size_t(fadeSeconds * kRate);
    // A signal too short for the fade at both ends comes back unchanged.
    if (s.size() <= 2 * n) return s;
    Signal out(s.begin(), s.end() - std::ptrdiff_t(n));
    for (size_t i = 0; i < n; ++i) {
        const double w = double(i) / double(n);
        // At i = 0 this is the sample that followed the last one kept, so the wrap continues the
        // original signal. The result is shorter by the fade: 49500 samples with 0.5 s leave
        // 44000.
        out[i] = out[i] * w + s[s.size() - n + i] * (1 - w);
    }
    return out;
}

void Write(demo::Context& ctx, const std::string& gamePath, const Signal& s, double peak = 0.85) {
    // The tiny floor avoids dividing by zero: an all-zero signal becomes bytes of 128.
    double m = 1e-9;
    for (double v : s) m = std::max(m, std::fabs(v));
    std::vector<char> bytes(s.size());
    // With the default peak of 0.85 the loudest sample lands on 236 or 20; the clamp holds all
    // bytes within 1 to 255.
    for (size_t i = 0; i < s.size(); ++i)
        bytes[i] = char(uint8_t(std::lround(128 + 127 * std::clamp(s[i] / m * peak, -1.0, 1.0))));
    const std::string path = ctx.PathFor(gamePath);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw CGFXException(("cannot write " + path).c_str(), CGFXException::kGeneral);
}

double Decay(double t, double rate) { return std::exp(-t * rate); }

}  // namespace

DEMODATA_GENERATOR(sounds) {
    Synth syn(2024);
    // The controls: a soft tick when the pointer passes, a two-tone click.
    Write(ctx, "Sonidos\\PASA8.RAW", Tone(0.045, [](double t) { return std::sin(2 * kPi * 1650 * t) * Decay(t, 90); }), 0.5);
    // The pitch changes at 0.035 s, where 1200 Hz has made 42 whole cycles and 1800 Hz 63, so both
    // are at a zero crossing and the join has no jump.
    Write(ctx, "Sonidos\\SELEC8.RAW", Tone(0.09, [](double t) {
              const double f = t < 0.035 ? 1200 : 1800;
              return std::sin(2 * kPi * f * t) * Decay(t < 0.035 ? t : t - 0.035, 60);
          }), 0.7);

    const std::string a = "SFX\\ambiente\\";
    auto flat = [](double) { return 1.0; };
    Write(ctx, a + "FONDO", Loopable(syn.Crowd(4.5, 0.2, flat), 0.5), 0.55);
    Write(ctx, a + "FONDOA", Loopable(syn.Crowd(4.5, 0.8, [](double t) { return 1 + 0.3 * std::sin(2 * kPi * 0.7 * t); }), 0.5), 0.75);
    Write(ctx, a + "ALIENTO", syn.Crowd(3.0, 0.6, [](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * 1.5 * t); }), 0.7);
    // The fade constants belong to the length: 4 - t falls from 1 at 3 s to 0 at the end, so a new
    // duration needs a new tail.
    Write(ctx, a + "GOL", syn.Crowd(4.0, 1.0, [](double t) { return std::min(1.0, t * 3) * (t > 3 ? 4 - t : 1); }), 0.95);
    Write(ctx, a + "GOL1", syn.Crowd(3.5, 0.9, [](double t) { return std::min(1.0, t * 5) * (t > 2.5 ? 3.5 - t : 1); }), 0.95);
    Write(ctx, a + "GOLV", syn.Crowd(2.5, 0.5, [](double t) { return std::min(1.0, t * 4) * (t > 1.5 ? 2.5 - t : 1); }), 0.6);
    Write(ctx, a + "HUUUY", syn.Chant({{220, 0.4}, {196, 0.5}, {165, 0.6}}, -100), 0.8);
    Write(ctx, a + "AMARIL", syn.Chant({{130, 1.2}, {123, 0.8}}, -200), 0.7);
    Write(ctx, a + "ROJAL", syn.Chant({{123, 1.0}, {116, 1.0}, {110, 0.6}}, -200), 0.8);
    // The absolute value turns a 2 Hz sine into four surges a second, between half and full level.
    Write(ctx, a + "PROTESTV", syn.Crowd(2.0, 0.4, [](double t) { return 0.5 + 0.5 * std::fabs(std::sin(2 * kPi * 2 * t)); }), 0.7);
    Write(ctx, a + "DERRIBOL", syn.Chant({{262, 0.3}, {233, 0.6}}, 0), 0.7);
    Write(ctx, a + "HDP", syn.Chant({{294, 0.25}, {294, 0.25}, {247, 0.5}, {294, 0.25}, {294, 0.25}, {247, 0.5}}, 150), 0.75);
    Write(ctx, a + "OELOOP2", syn.Chant({{392, 0.4}, {330, 0.4}, {392, 0.4}, {330, 0.4}, {440, 0.8}}, 0), 0.8);
    Write(ctx, a + "OELOOP3", syn.Chant({{349, 0.4}, {294, 0.4}, {349, 0.4}, {294, 0.4}, {392, 0.8}}, 80), 0.8);
    const double oe[5][3] = {{392, 330, 392}, {440, 349, 440}, {330, 262, 392}, {294, 392, 330}, {349, 294, 262}};
    for (int i = 0; i < 5; ++i)
        Write(ctx, a + "OE" + std::to_string(i + 1),
              syn.Chant({{oe[i][0], 0.35}, {oe[i][1], 0.35}, {oe[i][2], 0.7}}, 40.0 * i), 0.8);
    for (int i = 0; i < 5; ++i) {
        // Even numbers rise and odd ones fall: i = 1 gives 340, 280 and 220 Hz.
        const double f0 = 300 + 40 * i, rise = (i % 2 ? -1 : 1) * 60.0;
        Write(ctx, a + "EXCLAMA" + std::to_string(i + 1),
              syn.Chant({{f0, 0.2}, {f0 + rise, 0.3}, {f0 + 2 * rise, 0.3}}, 100.0 * (i - 2)), 0.75);
    }
    // Ball and frame.
    Write(ctx, a + "BALONAZO", Tone(0.22, [&](double t) { return (std::sin(2 * kPi * 90 * t) + 0.6 * syn.Noise() * Decay(t, 60)) * Decay(t, 18); }));
    // The phase is (140 - 200t)t, so the pitch heard is 140 - 400t: from 140 Hz down to 76 Hz at
    // the end.
    Write(ctx, a + "CHUT1", Tone(0.16, [&](double t) { return (std::sin(2 * kPi * (140 - 200 * t) * t) + 0.8 * syn.Noise() * Decay(t, 80)) * Decay(t, 25); }));
    Write(ctx, a + "BOTE", Tone(0.1, [](double t) { return std::sin(2 * kPi * 120 * t) * Decay(t, 40); }), 0.6);
    Write(ctx, a + "CABEZA", Tone(0.12, [&](double t) { return (std::sin(2 * kPi * 200 * t) + 0.4 * syn.Noise()) * Decay(t, 45); }), 0.6);
    Write(ctx, a + "LEDA", Tone(0.08, [&](double t) { return (std::sin(2 * kPi * 260 * t) + 0.3 * syn.Noise()) * Decay(t, 60); }), 0.45);
    // Kept outside the function and captured by reference, so the filter's state carries from
    // sample to sample.
    BandPass scuff(1800, 0.8);
    Write(ctx, a + "ENTRADA", Tone(0.3, [&](double t) { return scuff(syn.Noise()) * Decay(t, 9) * std::min(1.0, t * 60); }), 0.6);
    Write(ctx, a + "POSTE", Tone(0.7, [](double t) {
              return (std::sin(2 * kPi * 610 * t) + 0.7 * std::sin(2 * kPi * 1430 * t) + 0.4 * std::sin(2 * kPi * 2310 * t)) * Decay(t, 6);
          }));
    Write(ctx, a + "VALLA", Tone(0.15, [&](double t) { return (std::sin(2 * kPi * 180 * t) + 0.5 * syn.Noise() * Decay(t, 90)) * Decay(t, 30); }));
    // Whistles: a pea whistle's trill; the final one in three blasts.
    auto whistle = [](double t, double length) {
        const double trill = 1 + 0.5 * std::sin(2 * kPi * 32 * t);
        return std::sin(2 * kPi * (2850 + 60 * std::sin(2 * kPi * 32 * t)) * t) * trill *
               std::min(1.0, t * 80) * std::min(1.0, (length - t) * 60);
    };
    Write(ctx, a + "SILBATO", Tone(0.35, [&](double t) { return whistle(t, 0.35); }), 0.8);
    Write(ctx, a + "SILBATOF", Tone(2.2, [&](double t) {
              // The last blast ends at 2.2 s, the length of the tone. Each blast gets time from
              // its own start, so it has its own attack and release.
              const double starts[3] = {0.0, 0.55, 1.1}, lengths[3] = {0.4, 0.4, 1.1};
              for (int k = 0; k < 3; ++k)
                  if (t >= starts[k] && t < starts[k] + lengths[k]) return whistle(t - starts[k], lengths[k]);
              return 0.0;
          }), 0.8);
    // Horns.
    auto horn = [](double f) {
        // f is captured by value because the returned function outlives this call.
        return [f](double t) {
            const double p = f * t + 0.002 * std::sin(2 * kPi * 5 * t) * f;
            // The 1.2 in the release must match the length given to Tone below.
            return ((p - std::floor(p)) * 2 - 1) * std::min(1.0, t * 30) * std::min(1.0, (1.2 - t) * 8);
        };
    };
    Write(ctx, a + "BOCINA1", Tone(1.2, horn(330)), 0.6);
    Write(ctx, a + "BOCINA2", Tone(1.2, horn(247)), 0.6);
}
