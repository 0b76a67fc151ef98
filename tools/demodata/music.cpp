// The game's music: six S3M modules composed here from synthesised
// instruments, a chord progression per tune and melodies built on it, using
// the effects the game's sequencer plays (speed, tempo, breaks, jumps,
// volume slides, portamento, vibrato, tremor and arpeggio).
#include <algorithm>
#include <cmath>
#include <fstream>

#include "audio/s3m_writer.h"
#include "core/exception.h"
#include "demodata.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCycle = 64;          // samples per cycle of the looped tones
constexpr uint32_t kToneRate = 16726;   // a 64-sample cycle sounds C-4 at this C2Spd

uint8_t Byte(double v) { return uint8_t(std::lround(128.0 + std::clamp(v, -1.0, 1.0) * 120.0)); }

// A looped tone from a sum of harmonics.
S3MSample Tone(const char* name, std::vector<double> harmonics, int cycles, uint8_t volume) {
    S3MSample s;
    s.name = name;
    s.c2spd = kToneRate;
    s.volume = volume;
    double peak = 0;
    std::vector<double> v(size_t(kCycle) * cycles);
    for (size_t i = 0; i < v.size(); ++i) {
        double x = 0;
        for (size_t h = 0; h < harmonics.size(); ++h) x += harmonics[h] * std::sin(2 * kPi * double(h + 1) * double(i) / kCycle);
        v[i] = x;
        peak = std::max(peak, std::fabs(x));
    }
    for (double x : v) s.data.push_back(Byte(x / peak));
    s.flags = 1;
    s.loopBegin = 0;
    s.loopEnd = uint32_t(s.data.size());
    return s;
}

// A plucked string (a delay line with an averaging filter), not looped.
S3MSample Pluck(demo::Rng& rng) {
    S3MSample s;
    s.name = "plucked string";
    s.c2spd = kToneRate;
    s.volume = 56;
    std::vector<double> line(kCycle);
    for (double& x : line) x = (rng.Below(2001) - 1000) / 1000.0;
    for (int i = 0; i < 14000; ++i) {
        const size_t k = size_t(i) % kCycle;
        const double next = 0.5 * (line[k] + line[(k + 1) % kCycle]) * 0.996;
        s.data.push_back(Byte(line[k] * 0.9));
        line[k] = next;
    }
    return s;
}

// A percussive sound of `n` samples at 16000 Hz from a generator of time.
template <class F>
S3MSample Hit(const char* name, int n, F f) {
    S3MSample s;
    s.name = name;
    s.c2spd = 16000;
    s.volume = 60;
    for (int i = 0; i < n; ++i) s.data.push_back(Byte(f(i / 16000.0)));
    return s;
}

S3MSample Bell() {
    S3MSample s;
    s.name = "glass bell";
    s.c2spd = 22000;
    s.volume = 48;
    const double f = 261.63;
    for (int i = 0; i < 15000; ++i) {
        const double t = i / 22000.0;
        const double x = std::sin(2 * kPi * f * t) + 0.45 * std::sin(2 * kPi * f * 2.76 * t) * std::exp(-t * 6) +
                         0.25 * std::sin(2 * kPi * f * 5.4 * t) * std::exp(-t * 12);
        s.data.push_back(Byte(0.62 * x * std::exp(-t * 2.2)));
    }
    return s;
}

enum Instrument : uint8_t { kLead = 1, kBass, kPad, kPluck, kKick, kSnare, kHat, kBell, kSoftLead };

std::vector<S3MSample> Instruments(demo::Rng& rng) {
    std::vector<S3MSample> v;
    v.push_back(Tone("bright lead", {1, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14}, 8, 52));
    v.push_back(Tone("round bass", {1, 0.55, 0.3, 0.15, 0.08}, 8, 60));
    v.push_back(Tone("warm pad", {1, 0.0, 0.22, 0.0, 0.08, 0.0, 0.03}, 16, 34));
    v.push_back(Pluck(rng));
    v.push_back(Hit("kick", 4000, [](double t) {
        const double f = 45 + 110 * std::exp(-t * 30);
        return std::sin(2 * kPi * f * t - 2.0 * std::exp(-t * 30)) * std::exp(-t * 9);
    }));
    demo::Rng noise(77);
    v.push_back(Hit("snare", 3600, [&noise](double t) {
        const double n = (noise.Below(2001) - 1000) / 1000.0;
        return (0.75 * n + 0.5 * std::sin(2 * kPi * 185 * t)) * std::exp(-t * 22);
    }));
    demo::Rng noise2(91);
    double last = 0;
    v.push_back(Hit("hat", 1400, [&noise2, &last](double t) {
        const double n = (noise2.Below(2001) - 1000) / 1000.0;
        const double hp = n - last;   // a crude high pass
        last = n;
        return 0.6 * hp * std::exp(-t * 60);
    }));
    v.push_back(Bell());
    v.push_back(Tone("soft flute", {1, 0.12, 0.05}, 8, 46));
    return v;
}

// A tune: its key, progression and character.
struct Tune {
    const char* title;
    int root;              // semitone of the key's tonic, 0 = C
    bool minor;
    uint8_t speed, tempo;
    int rowsPerBar;        // 16 in 4/4, 12 in 3/4 (patterns broken at 48 rows)
    std::vector<int> progression;   // scale degrees (0..6), one chord a bar
    uint64_t seed;
    bool arpeggios, plucks, jumpOver;
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Composer {
    const Tune& tune;
    demo::Rng rng;
    S3MSong song;

    explicit Composer(const Tune& t) : tune(t), rng(t.seed) {}

    int Scale(int degree) const {
        const int* s = tune.minor ? kMinor : kMajor;
        const int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        return tune.root + s[((degree % 7) + 7) % 7] + 12 * oct;
    }
    // Note byte of a pitch counted in semitones from C-0.
    static uint8_t NoteOf(int semis) { return S3MNote(semis / 12, semis % 12); }
    // Is the chord on this degree major (third of 4 semitones)?
    bool MajorChord(int degree) const { return (Scale(degree + 2) - Scale(degree) + 24) % 12 == 4; }

    static S3MEvent On(int ch, int semis, int ins, int volume = -1) {
        S3MEvent e;
        e.channel = uint8_t(ch);
        e.hasNote = true;
        e.note = NoteOf(semis);
        e.instrument = uint8_t(ins);
        if (volume >= 0) {
            e.hasVolume = true;
            e.volume = uint8_t(volume);
        }
        return e;
    }
    static S3MEvent Fx(S3MEvent e, char effect, int parameter) {
        e.hasEffect = true;
        e.effect = uint8_t(effect - 'A' + 1);
        e.parameter = uint8_t(parameter);
        return e;
    }
    static S3MEvent Fx(int ch, char effect, int parameter) {
        S3MEvent e;
        e.channel = uint8_t(ch);
        return Fx(e, effect, parameter);
    }

    // A melody over four bars: rhythm from a template, pitches that land on
    // chord tones on the strong beats and step between them.
    struct MelodyNote {
        int row, length, degree;
    };
    std::vector<MelodyNote> Phrase(const std::vector<int>& chords, bool cadence) {
        static const std::vector<std::vector<std::pair<int, int>>> rhythms4 = {
            {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
            {{0, 6}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
            {{0, 2}, {2, 2}, {4, 4}, {8, 6}, {14, 2}},
            {{0, 8}, {8, 4}, {12, 4}},
        };
        static const std::vector<std::vector<std::pair<int, int>>> rhythms3 = {
            {{0, 6}, {6, 2}, {8, 4}}, {{0, 4}, {4, 4}, {8, 4}}, {{0, 8}, {8, 2}, {10, 2}},
        };
        const auto& pool = tune.rowsPerBar == 16 ? rhythms4 : rhythms3;
        std::vector<MelodyNote> out;
        int degree = 7 + rng.Below(3) * 2;   // start on a chord tone around the tonic's octave
        for (size_t bar = 0; bar < chords.size(); ++bar) {
            const auto& rhythm = pool[size_t(rng.Below(int(pool.size())))];
            for (size_t k = 0; k < rhythm.size(); ++k) {
                const int chord = chords[bar];
                if (k == 0) {
                    // The chord tone nearest to where the line is.
                    int best = degree, bestDist = 99;
                    for (int c = chord - 7; c <= chord + 14; c += 2) {
                        const int rel = ((c - chord) % 7 + 7) % 7;
                        if (rel != 0 && rel != 2 && rel != 4) continue;
                        if (std::abs(c - degree) < bestDist && c >= 4 && c <= 14) {
                            bestDist = std::abs(c - degree);
                            best = c;
                        }
                    }
                    degree = best;
                } else {
                    // Mostly steps, sometimes a skip; turned back at the range's edges.
                    static const int steps[8] = {-1, 1, -1, 1, -2, 2, 0, 3};
                    int step = steps[rng.Below(8)];
                    if (degree + step > 13 || degree + step < 4) step = -step;
                    degree += step;
                }
                out.push_back({int(bar) * tune.rowsPerBar + rhythm[k].first, rhythm[k].second, degree});
            }
        }
        if (cadence && !out.empty()) {
            // The phrase comes home: its last note on the tonic, held.
            MelodyNote& last = out.back();
            last.degree = 7;
            last.length = tune.rowsPerBar * int(chords.size()) - last.row;
        }
        return out;
    }

    // Lays a phrase on the lead channel (0) with its echo (1), vibrato on held notes
    // and now and then a slide into the next note.
    void Melody(S3MPattern& p, const std::vector<MelodyNote>& notes, int ins, bool slides) {
        int previous = -1;
        for (size_t i = 0; i < notes.size(); ++i) {
            const MelodyNote& n = notes[i];
            const int pitch = Scale(n.degree) + 36;
            S3MEvent e = On(0, pitch, ins, 48);
            if (slides && previous >= 0 && std::abs(pitch - previous) >= 3 && rng.Below(4) == 0) e = Fx(e, 'G', 0x30);
            p.rows[n.row].push_back(e);
            // Held notes get a vibrato (its memory after the first row), long
            // ones fade at their end while it goes on.
            for (int r = n.row + 2; r < n.row + n.length && r < 64; ++r) {
                if (n.length >= 8 && r >= n.row + n.length - 2) p.rows[r].push_back(Fx(0, 'K', 0x04));
                else p.rows[r].push_back(Fx(0, 'H', r == n.row + 2 ? 0x42 : 0x00));
            }
            // The echo: a quieter copy three rows later on the other side.
            const int er = n.row + 3;
            if (er < tune.rowsPerBar * 4) p.rows[er].push_back(On(1, pitch, ins, 20));
            previous = pitch;
        }
    }

    void Bass(S3MPattern& p, const std::vector<int>& chords, bool busy) {
        const int bar = tune.rowsPerBar;
        for (size_t b = 0; b < chords.size(); ++b) {
            const int root = Scale(chords[b]) % 12 + 24;
            const int fifth = root + 7;
            const int at = int(b) * bar;
            for (int ch : {2, 3}) p.rows[at].push_back(On(ch, root, kBass, 50));
            if (bar == 16) {
                for (int ch : {2, 3}) p.rows[at + 8].push_back(On(ch, busy ? fifth : root + 12, kBass, 44));
                if (busy) {
                    for (int ch : {2, 3}) p.rows[at + 6].push_back(On(ch, root + 12, kBass, 36));
                    for (int ch : {2, 3}) p.rows[at + 14].push_back(On(ch, root + 12, kBass, 36));
                }
                // A slide down into the next bar now and then.
                if (b + 1 == chords.size() && rng.Below(2) == 0) p.rows[at + 12].push_back(Fx(2, 'E', 0x03));
            } else {
                for (int ch : {2, 3}) p.rows[at + 4].push_back(On(ch, fifth, kBass, 40));
                for (int ch : {2, 3}) p.rows[at + 8].push_back(On(ch, fifth, kBass, 40));
            }
        }
    }

    void Harmony(S3MPattern& p, const std::vector<int>& chords, bool arpeggio, bool tremor) {
        const int bar = tune.rowsPerBar;
        for (size_t b = 0; b < chords.size(); ++b) {
            const int at = int(b) * bar;
            const int root = Scale(chords[b]) % 12 + 48;
            const int third = Scale(chords[b] + 2) % 12 + 48;
            if (arpeggio) {
                const int par = MajorChord(chords[b]) ? 0x47 : 0x37;
                for (int r = at; r < at + bar; r += 4) {
                    p.rows[r].push_back(Fx(On(4, root, kBell, 30), 'J', par));
                    for (int k = 1; k < 4; ++k) p.rows[r + k].push_back(Fx(4, 'J', 0));
                }
            } else if (tune.plucks) {
                for (int r = at; r < at + bar; r += 4) p.rows[r].push_back(On(4, (r / 4) % 2 ? third : root, kPluck, 40));
            }
            // The pad holds the third for the bar and swells in.
            p.rows[at].push_back(On(5, third + 12, kPad, 8));
            for (int r = at + 1; r < at + 5; ++r) p.rows[r].push_back(Fx(5, tremor ? 'I' : 'D', tremor ? 0x31 : 0x10));
        }
    }

    void Drums(S3MPattern& p, int bars, bool fill, bool light) {
        const int bar = tune.rowsPerBar;
        for (int b = 0; b < bars; ++b) {
            const int at = b * bar;
            const bool lastBar = b == bars - 1;
            for (int r = 0; r < bar; r += 2) {
                const int row = at + r;
                if (r == 0 || (bar == 16 && r == 8) ) {
                    if (!light) for (int ch : {6, 7}) p.rows[row].push_back(On(ch, 48, kKick, 56));
                } else if ((bar == 16 && (r == 4 || r == 12)) || (bar == 12 && (r == 4 || r == 8))) {
                    for (int ch : {6, 7}) p.rows[row].push_back(On(ch, 48, kSnare, light ? 24 : 44));
                } else if (fill && lastBar && r >= bar / 2) {
                    for (int ch : {6, 7}) p.rows[row].push_back(On(ch, 48 + r, kSnare, 20 + 2 * r));
                } else {
                    for (int ch : {6, 7}) p.rows[row].push_back(On(ch, 60, kHat, 22));
                }
            }
        }
    }

    S3MPattern Section(const std::vector<int>& chords, const std::vector<MelodyNote>* melody, int leadIns,
                       bool busyBass, bool arpeggio, bool drums, bool fill, bool tremor = false) {
        S3MPattern p;
        if (melody) Melody(p, *melody, leadIns, true);
        Bass(p, chords, busyBass);
        Harmony(p, chords, arpeggio, tremor);
        if (drums) Drums(p, int(chords.size()), fill, !busyBass);
        if (tune.rowsPerBar == 12) p.rows[47].push_back(Fx(8, 'C', 0x00));   // three-beat bars: 48 rows
        return p;
    }

    S3MSong Compose() {
        song.title = tune.title;
        song.speed = tune.speed;
        song.tempo = tune.tempo;
        song.masterVolume = 0xC0;
        for (int i = 0; i < 32; ++i) song.channels[i] = i < 9 ? uint8_t(i % 2 ? 8 + i / 2 : i / 2) : 255;
        song.instruments = Instruments(rng);

        const std::vector<int>& prog = tune.progression;   // eight bars: two patterns
        const std::vector<int> first(prog.begin(), prog.begin() + 4), second(prog.begin() + 4, prog.end());
        const auto a1 = Phrase(first, false), a2 = Phrase(second, true);
        const auto b1 = Phrase(second, false), b2 = Phrase(first, true);
        std::vector<S3MPattern>& pats = song.patterns;

        pats.push_back(Section(first, nullptr, kLead, false, false, false, false));            // 0 intro
        pats.push_back(Section(second, nullptr, kLead, false, true, true, true));              // 1 intro with drums
        pats.push_back(Section(first, &a1, kLead, true, false, true, false));                  // 2 A
        pats.push_back(Section(second, &a2, kLead, true, false, true, true));                  // 3 A end
        pats.push_back(Section(second, &b1, kSoftLead, false, true, true, false, !tune.minor)); // 4 B
        pats.push_back(Section(first, &b2, kSoftLead, false, true, true, true));               // 5 B end
        pats.push_back(Section(first, &a1, kLead, true, true, true, false));                   // 6 A with bells
        pats.push_back(Section(second, &a2, kLead, true, true, true, true));                   // 7 A end
        // 8 outro: the tonic held while everything slides away.
        S3MPattern outro = Section(std::vector<int>(4, 0), nullptr, kLead, false, false, false, false);
        outro.rows[0].push_back(On(0, Scale(7) + 36, kLead, 44));
        for (int r = 8; r < tune.rowsPerBar * 4 - 1; ++r)
            for (int ch = 0; ch < 6; ++ch) outro.rows[r].push_back(Fx(ch, 'D', 0x01));
        pats.push_back(outro);

        // The opening sets speed and tempo again (the header carries them too).
        pats[0].rows[0].push_back(Fx(8, 'A', tune.speed));
        pats[0].rows[0].push_back(Fx(8, 'T', tune.tempo));
        song.orders = {0, 1, 2, 3, 4, 5, 2, 3, 6, 7, 254, 8, 255};
        if (tune.jumpOver) {
            // A repeat written out in the list is jumped over on the way.
            song.orders = {0, 1, 2, 3, 4, 5, 4, 2, 3, 6, 7, 254, 8, 255};
            pats.push_back(pats[5]);
            pats.back().rows[tune.rowsPerBar * 4 - 1].push_back(Fx(8, 'B', 7));
            song.orders[5] = uint8_t(pats.size() - 1);
        }
        return song;
    }
};

const Tune kTunes[6] = {
    {"Vardolin March", 0, false, 6, 132, 16, {0, 4, 5, 3, 0, 3, 4, 0}, 101, false, true, false},
    {"Rain on the Terraces", 9, true, 6, 104, 16, {0, 5, 2, 6, 0, 3, 4, 0}, 202, true, true, false},
    {"Full Time Rush", 4, false, 5, 140, 16, {0, 3, 4, 0, 5, 3, 1, 4}, 303, true, false, true},
    {"Autumn Waltz", 7, false, 6, 118, 12, {0, 3, 4, 0, 5, 1, 4, 0}, 404, false, true, false},
    {"Matchday Anthem", 2, false, 6, 120, 16, {0, 4, 5, 3, 0, 4, 3, 4}, 505, true, true, false},
    {"Quorvel Theme", 7, false, 6, 126, 16, {0, 5, 3, 4, 0, 5, 1, 4}, 606, true, true, false},
};

}  // namespace

DEMODATA_GENERATOR(music) {
    for (int i = 0; i < 6; ++i) {
        Composer c(kTunes[i]);
        const std::vector<uint8_t> bytes = WriteS3M(c.Compose());
        const std::string path = ctx.PathFor("musicas\\quorvel" + std::to_string(i) + ".s3m");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw CGFXException(("cannot write " + path).c_str(), CGFXException::kGeneral);
    }
}
