// The module sequencer (rows, ticks and effects, all pitch work in periods)
// and the mixer that renders a quarter second of the channels.
#include <algorithm>
#include <cstring>

#include "audio/modplayer.h"
#include "audio/sound_device.h"

namespace {

// Turns packed pattern rows into a quarter second of 16-bit stereo. MixQuarter drives it: at each
// tick's start it calls ProcessTick, which reads a row on tick 0 and then applies the channels'
// effects, and the frames up to the next tick are summed by MixChannel and clipped. Pitch is kept
// as a period, and SetStep turns the resulting frequency into a sample step. The song position is
// row, readOffset and currentPattern together, and they must change together. Pattern reads have
// no bounds check here; they rely on ParseModule having walked all 64 rows.
constexpr int kPeriodTable[12] = {1712, 1616, 1524, 1440, 1356, 1280, 1208, 1140, 1076, 1016, 960, 907};
// Half a sine in 32 steps; the 64-entry vibrato table gives each value twice.
constexpr uint8_t kHalfSine[32] = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212,
                                   224, 235, 244, 250, 253, 255, 253, 250, 244, 235, 224,
                                   212, 197, 180, 161, 141, 120, 97,  74,  49,  24};
constexpr uint32_t kPeriodScale = 133808;   // 8363 * 16
// Divided by a period this gives the sample's playing rate in Hz.
constexpr uint32_t kClock = 14317056;

// A is 1, so 0 is left to mean no effect.
enum Effect : int {
    kA = 1, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT,
};
// D to L stand in the same order as in Effect, because MemoryOf subtracts kD to get the index; Q
// follows as 9.
enum Memory : int { kMemD, kMemE, kMemF, kMemG, kMemH, kMemI, kMemJ, kMemK, kMemL, kMemQ };

int MemoryOf(int effect) {
    if (effect >= kD && effect <= kL) return effect - kD;
    return effect == kQ ? kMemQ : -1;
}


// Periods are divided as unsigned numbers; one of 0 counts as 1.
uint32_t Divisor(int period) {
    // A period slid below zero becomes a huge number here, so the integer division in
    // SetStepFromPeriod gives 0 Hz.
    const uint32_t p = uint32_t(period);
    return p ? p : 1;
}

// Adding as unsigned lets the sum wrap, where signed overflow would be undefined.
int AddPeriod(int period, int delta) { return int(uint32_t(period) + uint32_t(delta)); }

}  // namespace

int ModVibratoTable(int index) { return kHalfSine[(index >> 1) & 31]; }

// For semitone 0, octave 4 and a c2spd of 8363 the result is 1712, which kClock turns back into
// about 8363 Hz. On false the period is left untouched, so callers must test the result or rule
// out the failing cases first.
bool CModPlayer::NotePeriod(const CModChannel& c, int semitone, int octave, uint32_t& period) const {
    if (!UsableInstrument(c.instrument) || c.note == 255) return false;
    const uint32_t c2spd = instruments[c.instrument - 1].c2spd;
    if (c2spd == 0) return false;
    // Semitones above 11 count into higher octaves.
    octave += semitone / 12;
    semitone %= 12;
    // A shift by 32 or more would be undefined, hence the separate case. The largest product, 1712
    // * 133808, still fits 32 bits.
    const uint32_t scaled = octave >= 32 ? 0 : (uint32_t(kPeriodTable[semitone]) * kPeriodScale) >> octave;
    period = scaled / c2spd;
    return true;
}

void CModPlayer::SetStep(CModChannel& c, double f) {
    if (f == 0.0) f = 0.01;
    frequency = f;
    c.rate = kRate;
    const double ratio = f / double(kRate);
    // The step is split into whole samples and 22000ths: 33000 Hz gives 1 and 11000.
    c.integerStep = int(ratio);
    c.fractionStep = int((ratio - c.integerStep) * kRate);
}

void CModPlayer::SetStepFromPeriod(CModChannel& c) {
    lastPeriod = c.period;
    SetStep(c, double(kClock / Divisor(c.period)));
}

void CModPlayer::EnterOrder(int index) {
    // Stepping back one lets AdvanceOrder land on index itself, or on the next pattern if a 254
    // marker stands there.
    orderIndex = index - 1;
    AdvanceOrder();
    row = 0;
    readOffset = 2;
}

void CModPlayer::AdvanceOrder() {
    int i = orderIndex + 1;
    while (i < orderCount && orderList[i] == 254) ++i;
    if (i >= orderCount || orderList[i] == 255) {
        // The end of the list: back to its first pattern.
        i = 0;
        while (orderList[i] >= 254) ++i;
        // The position returns to the first pattern even when the song ends, so currentPattern
        // stays valid; ProcessTick just reads no more rows. The search above ends because
        // ParseModule demands at least one pattern entry.
        if (!loopFlag) songEnded = 1;
    }
    orderIndex = i;
    patternNumber = orderList[i];
    currentPattern = patterns[patternNumber];
}

void CModPlayer::ResetPlayback(int loop) {
    // Play already holds this lock, so CLock must let the same thread take it again.
    CLockGuard guard(&lock);
    for (CModChannel& c : channels) c = CModChannel{};
    loopFlag = loop;
    songEnded = 0;
    row = 0;
    tick = 0;
    readOffset = 2;
    currentPattern = nullptr;
    if (loaded || moduleData) {
        orderIndex = -1;
        AdvanceOrder();
        // A list that opens with an end marker makes AdvanceOrder report the end before anything
        // has played.
        songEnded = 0;
    }
    globalVolume = headerGlobalVolume;
    masterVolume = headerMasterVolume;
    speed = initialSpeed;
    tempo = initialTempo;
    framesDoneOfTick = 0;
    framesPerTick = 0;
    std::memset(preMixQuarter, 0, sizeof preMixQuarter);
    // With no quarter ready, the next StreamPass mixes at once, wherever the cursor is.
    quarterReady = 0;
    nextQuarter = 0;
    // ParseModule leaves loaded at 0; setting it here lets a module parsed without a sound device
    // be mixed too.
    if (moduleData) loaded = 1;
    playing = 1;
}

// An event starts with a flag byte: the low five bits are the channel, 0x20 adds note and
// instrument, 0x40 a volume, 0x80 effect and parameter. So 0xA3 is channel 3 with four bytes to
// follow. A zero byte ends the row.
void CModPlayer::ReadRow() {
    for (CModChannel& c : channels) c.effect = 0;
    const uint8_t* p = currentPattern;
    for (;;) {
        eventByte = p[readOffset++];
        if (eventByte == 0) break;
        eventChannel = eventByte & 31;
        // Channels past the sixteen have no state: their events are read
        // over. A channel the module marks 255 plays (on the right).
        if (eventChannel >= kChannels) {
            readOffset += (eventByte & 0x20 ? 2 : 0) + (eventByte & 0x40 ? 1 : 0) + (eventByte & 0x80 ? 2 : 0);
            continue;
        }
        CModChannel& c = channels[eventChannel];
        // What a tone portamento keeps from before the event.
        const CModChannel before = c;
        if (eventByte & 0x20) {
            noteByte = p[readOffset++];
            const int ins = p[readOffset++];
            if (noteByte != 255) {
                // The low half is the semitone, the high half the octave: 0x4A is semitone 10 of
                // octave 4.
                c.note = noteByte & 15;
                c.octave = noteByte >> 4;
            }
            c.instrument = ins;
            const bool usable = UsableInstrument(ins);
            if (usable) {
                const CModInstrument& m = instruments[ins - 1];
                c.sampleData = m.sampleData;
                c.position = 0;
                c.length = int(m.length);
                c.looped = m.loopFlag;
                if (c.looped) {
                    c.loopBegin = int(m.loopBegin);
                    c.loopEnd = int(m.loopEnd);
                }
                if (!(eventByte & 0x40)) c.volume = m.defaultVolume;
                // These tests cover the cases in which NotePeriod fails, so its result can be
                // ignored below. A note that fails them keeps the channel's old pitch.
                if (c.note <= 11 && c.octave != 15 && m.c2spd != 0 && (kPeriodTable[c.note] >> c.octave) != 0) {
                    uint32_t period = 0;
                    NotePeriod(c, c.note, c.octave, period);
                    c.period = int(period);
                    lastPeriod = double(period);
                    SetStep(c, double(kClock) / double(Divisor(c.period)));
                }
            }
            c.fractionAccumulator = 0;
        }
        if (eventByte & 0x40) c.volume = p[readOffset++];
        if (eventByte & 0x80) {
            c.effect = p[readOffset++];
            c.parameter = p[readOffset++];
            // The memory from before the event decides, so a channel's first G with a new note
            // starts that note directly. Note and octave stay new, since they are the slide's
            // target, and so does the volume.
            if (c.effect == kG && before.effectMemory[kMemG] != 0) {
                // A slide towards the new note: the old sound goes on.
                c.instrument = before.instrument;
                c.period = before.period;
                c.sampleData = before.sampleData;
                c.position = before.position;
                c.length = before.length;
                c.looped = before.looped;
                c.loopBegin = before.loopBegin;
                c.loopEnd = before.loopEnd;
                SetStepFromPeriod(c);
            }
            if (c.effect == kH && c.parameter != 0) {
                // Vibrato swings around this period. H with parameter 0 skips this and carries on
                // the running swing.
                c.basePeriod = c.period;
                c.vibratoPosition = 0;
            }
            if (c.effect == kI && (c.parameter != 0 || (eventByte & 0x40))) c.tremorVolume = c.volume;
            if (c.effect == kJ) c.arpeggioPhase = -1;
            const int m = MemoryOf(c.effect);
            if (m >= 0) {
                // A zero parameter means the last nonzero one of the same effect.
                if (c.parameter) c.effectMemory[m] = uint8_t(c.parameter);
                else c.parameter = c.effectMemory[m];
            }
        }
    }
    // The position moves on as soon as a row is read, while that row's remaining ticks are still
    // to come.
    if (row == 63) {
        AdvanceOrder();
        row = 0;
        readOffset = 2;
    } else {
        ++row;
    }
}

void CModPlayer::VolumeSlide(CModChannel& c, int x, int y, bool fineAllowed) {
    const bool fine = fineAllowed && (x == 15 || y == 15);
    const bool lastTick = tick >= speed - 1;
    // 255 only stands for the default volume and must become a real one before arithmetic.
    if (c.volume == 255) c.volume = UsableInstrument(c.instrument) ? instruments[c.instrument - 1].defaultVolume : 0;
    if (y != 0) {
        // A fine slide makes the row's whole change in one tick and then clears the effect: DF2 at
        // speed 6 takes off 2 * 5 = 10.
        c.volume -= fine ? y * (speed - 1) : y;
        if (c.volume < 0) c.volume = 0;
    } else {
        c.volume += fine ? x * (speed - 1) : x;
        if (c.volume > 64) c.volume = 64;
    }
    if (fine || lastTick) c.effect = 0;
}

void CModPlayer::TonePortamento(CModChannel& c, int s) {
    uint32_t target = 0;
    if (!NotePeriod(c, c.note, c.octave, target)) return;
    const int64_t t = target;
    if (speed == 1) c.period = int(target);
    if (t < c.period) {
        // A smaller period is a higher pitch. With s = 16, a slide from 1712 to 1524 goes 1648,
        // 1584, 1524, the last step being cut to the target.
        c.period = AddPeriod(c.period, -4 * s);
        if (c.period < t) c.period = int(target);
    } else if (t > c.period) {
        c.period = AddPeriod(c.period, 4 * s);
        if (c.period > t) c.period = int(target);
    }
    SetStepFromPeriod(c);
}

void CModPlayer::Vibrato(CModChannel& c, int x, int y) {
    const int p = c.vibratoPosition;
    // Positions 0 to 63 raise the period, 64 to 127 lower it. With y = 4, position 32 gives (255 *
    // 16) >> 7 = 31 and position 96 gives -31; negating after the shift rounds both halves alike.
    const int depth = p < 64 ? (ModVibratoTable(p) * y * 4) >> 7 : -((ModVibratoTable(p - 64) * y * 4) >> 7);
    // Counting from basePeriod instead of the current period keeps the swing from drifting.
    c.period = AddPeriod(c.basePeriod, depth);
    c.vibratoPosition = (p + x) & 127;
    SetStepFromPeriod(c);
}

// Runs for each channel on each tick. Effects meant to act once clear c.effect; the others repeat
// until ReadRow clears it for the next row.
void CModPlayer::ApplyEffect(CModChannel& c) {
    const int x = c.parameter >> 4, y = c.parameter & 15;
    const bool lastTick = tick >= speed - 1;
    switch (c.effect) {
    case kA:
        speed = c.parameter;
        c.effect = 0;
        break;
    case kB:
        // A jump waits for the row's last tick, so that the next ReadRow is the first to see the
        // new position.
        if (!lastTick) break;
        if (c.parameter < orderCount) EnterOrder(c.parameter);
        c.effect = 0;
        break;
    case kC:
        if (!lastTick) break;
        if (c.parameter < 64) {
            int i = orderIndex + 1;
            while (i < orderCount && orderList[i] == 254) ++i;
            bool chosen = true;
            if (i >= orderCount || orderList[i] == 255) {
                if (loopFlag) {
                    i = 0;
                    while (orderList[i] >= 254) ++i;
                } else {
                    // No pattern follows and the song does not loop; readOffset can stay as it is,
                    // since no further row is read.
                    songEnded = 1;
                    chosen = false;
                }
            }
            row = 0;
            if (chosen) {
                orderIndex = i;
                patternNumber = orderList[i];
                currentPattern = patterns[patternNumber];
                readOffset = 2;
                // The break's rows are read over, not played.
                const uint8_t* p = currentPattern;
                // Packed rows differ in length, so the wanted row's offset is found only by
                // walking from the first.
                for (; row < c.parameter; ++row) {
                    for (;;) {
                        const uint8_t what = p[readOffset++];
                        if (what == 0) break;
                        readOffset += (what & 0x20 ? 2 : 0) + (what & 0x40 ? 1 : 0) + (what & 0x80 ? 2 : 0);
                    }
                }
            }
        }
        c.effect = 0;
        break;
    case kD:
        VolumeSlide(c, x, y, true);
        break;
    case kE:
    case kF: {
        const int sign = c.effect == kE ? 1 : -1;
        // At speed 6, E03 adds 12 on each tick, 72 in all; EF3 adds 12 once; EE3 adds 3 on each
        // tick.
        if (x == 14) {
            c.period = AddPeriod(c.period, sign * y);
            if (lastTick) c.effect = 0;
        } else if (x == 15) {
            c.period = AddPeriod(c.period, sign * 4 * y);
            c.effect = 0;
        } else {
            c.period = AddPeriod(c.period, sign * 4 * c.parameter);
            if (lastTick) c.effect = 0;
        }
        if (sign < 0 && c.period == 0) c.period = 1;
        SetStepFromPeriod(c);
        break;
    }
    case kG:
        TonePortamento(c, c.parameter);
        break;
    case kH:
        Vibrato(c, x, y);
        break;
    case kI:
        // Sounds for x + 1 ticks, then rests for y + 1: I12 gives two ticks on and three off.
        c.volume = c.tremorCounter < x + 1 ? c.tremorVolume : 0;
        if (++c.tremorCounter >= x + y + 2) c.tremorCounter = 0;
        break;
    case kJ: {
        uint32_t period = 0;
        bool ok;
        // The phase starts at -1, so J47 plays the plain note, then 4 and 7 semitones above it,
        // and repeats.
        if (c.arpeggioPhase == 0) {
            ok = NotePeriod(c, c.note + x, c.octave, period);
            c.arpeggioPhase = 1;
        } else if (c.arpeggioPhase == 1) {
            ok = NotePeriod(c, c.note + y, c.octave, period);
            c.arpeggioPhase = 2;
        } else {
            ok = NotePeriod(c, c.note, c.octave, period);
            c.arpeggioPhase = 0;
        }
        if (ok) {
            c.period = int(period);
            lastPeriod = double(period);
            SetStep(c, double(kClock) / double(Divisor(c.period)));
        }
        break;
    }
    case kK:
        // K carries on the vibrato with H's remembered parameter, as L does the slide with G's;
        // their own parameter only slides the volume.
        Vibrato(c, c.effectMemory[kMemH] >> 4, c.effectMemory[kMemH] & 15);
        VolumeSlide(c, x, y, false);
        break;
    case kL:
        TonePortamento(c, c.effectMemory[kMemG]);
        VolumeSlide(c, x, y, false);
        break;
    case kS:
        if (x == 3 && y <= 3) c.vibratoWaveform = y;
        else if (x == 4 && y <= 3) c.tremoloWaveform = y;
        break;
    case kT:
        // T00 would leave no tick length.
        if (c.parameter) tempo = c.parameter;
        c.effect = 0;
        break;
    default:
        break;
    }
}

void CModPlayer::ProcessTick() {
    if (!loaded || !currentPattern) return;
    if (tick == 0 && !songEnded) ReadRow();
    for (CModChannel& c : channels) ApplyEffect(c);
    // The speed is read after the effects have run, so an A command already sets the length of its
    // own row.
    if (tick >= speed - 1) tick = 0;
    else ++tick;
}

void MixChannel(int32_t* destination, int frames, int stride, const uint8_t* sample, int volume, int length,
                int rate, int& position, int integerStep, int& fractionAccumulator, int fractionStep, int looped,
                int loopBegin, int loopEnd) {
    if (volume < 0) volume = 0;
    if (volume > 128) volume = 128;
    if (rate <= 0) return;
    const int16_t* row = g_mixVolumeTable[volume];
    // Turns the fraction from parts of rate into 16 bits, so that a carry shows up above bit 15:
    // 11000 of 22000 becomes 32767. The end of the function converts it back.
    uint32_t f = uint32_t(uint64_t(uint32_t(fractionAccumulator)) * 65535u / uint32_t(rate)) & 0xFFFF;
    const uint32_t df = uint32_t(uint64_t(uint32_t(fractionStep)) * 65535u / uint32_t(rate)) & 0xFFFF;
    int pos = position;
    int32_t* out = destination;
    const int loopLength = loopEnd - loopBegin;
    for (int i = 0; i < frames && pos < length; ++i) {
        *out += row[sample[pos]];
        f += df;
        pos += integerStep + int(f >> 16);
        f &= 0xFFFF;
        // The remainder handles steps longer than the loop: with a loop from 100 to 110, position
        // 123 becomes 103. ParseModule keeps only loops with begin below end, so loopLength is not
        // 0.
        if (looped && pos >= loopEnd) pos = loopBegin + (pos - loopBegin) % loopLength;
        out += stride;
    }
    position = pos;
    fractionAccumulator = int(uint64_t(uint32_t(rate)) * f / 65535u);
}

void CModPlayer::MixQuarter() {
    // StreamPass already holds the player's lock here; code that needs both must take them in that
    // order.
    CLockGuard guard(&g_mixerLock);
    mixRate = kRate;
    if (!loaded || !playing) {
        std::memset(preMixQuarter, 0, sizeof preMixQuarter);
        return;
    }
    int done = 0;
    while (done < kQuarterFrames) {
        if (framesDoneOfTick == 0) {
            ProcessTick();
            // Tempo 125 gives 22000 / 50 = 440 frames. ParseModule and the T effect both keep a
            // tempo of 0 out.
            framesPerTick = int(double(kRate) / (tempo * 0.4) + 0.5);
            if (framesPerTick < 1) framesPerTick = 1;
        }
        if (globalVolume > 64) globalVolume = 64;
        if (masterVolume < 16) masterVolume = 16;
        if (masterVolume > 127) masterVolume = 127;
        const int left = framesPerTick - framesDoneOfTick;
        // A tick may cross the quarter's edge: with 440 frames, twelve ticks fill 5280 and the
        // thirteenth is cut to 220. framesDoneOfTick carries the cut over, and the next quarter
        // finishes the tick before running another.
        const int n = done + left > kQuarterFrames ? kQuarterFrames - done : left;
        // The channels add into 32-bit sums from the sums' start, so the
        // few that one tick needs stay in the cache.
        std::memset(mixSums_, 0, sizeof(int32_t) * 2 * size_t(n));
        for (int ch = 0; ch < kChannels; ++ch) {
            CModChannel& c = channels[ch];
            if (!c.sampleData || c.rate <= 0) continue;
            int v = c.volume;
            if (v == 255) v = UsableInstrument(c.instrument) ? instruments[c.instrument - 1].defaultVolume : 0;
            int level = v * globalVolume / 64;
            // Volume 64 with both global and master volume at their maximum gives 128, the last
            // row of the mix table.
            level = (2 * masterVolume * level) / 127;
            // Sums are interleaved, so side 0 is left and 1 is right; types 0 to 7 go left.
            const int side = channelSettings[ch].type <= 7 ? 0 : 1;
            MixChannel(mixSums_ + side, n, 2, c.sampleData, level, c.length, c.rate, c.position,
                       c.integerStep, c.fractionAccumulator, c.fractionStep, c.looped, c.loopBegin, c.loopEnd);
            // A sample that has run out stays silent until an event names a usable instrument
            // again.
            if (c.position >= c.length) c.sampleData = nullptr;
        }
        // Loud passages are clipped, not wrapped round.
        int16_t* out = preMixQuarter + 2 * done;
        for (int i = 0; i < 2 * n; ++i) out[i] = int16_t(std::clamp(mixSums_[i], -32768, 32767));
        const int next = done + left;
        if (next < kQuarterFrames) {
            framesDoneOfTick = 0;
        } else {
            framesDoneOfTick += kQuarterFrames - done;
            // The tick ended exactly at the quarter's edge, so the next quarter must begin with a
            // new one.
            if (framesDoneOfTick == framesPerTick) framesDoneOfTick = 0;
        }
        done = next;
    }
}
