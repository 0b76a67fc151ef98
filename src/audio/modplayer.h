#pragma once
#include <cstdint>
#include <memory>

#include "audio/audio_thread.h"
#include "frame/lock.h"
#include "platform/sound.h"

class CDataReader;

// One playing channel of a module.
struct CModChannel {
    const uint8_t* sampleData = nullptr;   // 8-bit unsigned; null = silent
    int looped = 0;
    int position = 0;
    int length = 0;
    int rate = 0;
    int loopBegin = 0, loopEnd = 0;
    int vibratoWaveform = 0, tremoloWaveform = 0;
    int vibratoPosition = 0;
    int basePeriod = 0;
    int tremorCounter = 0;
    int tremorVolume = 0;
    int arpeggioPhase = -1;
    int period = 0;
    int integerStep = 0;
    int fractionAccumulator = 0;
    int fractionStep = 0;
    int note = 255;
    int octave = 0;
    int instrument = 0;
    int volume = 255;     // 255: the instrument's default volume
    int effect = 255;
    int parameter = 0;
    // Last nonzero parameter of D, E, F, G, H, I, J, K, L and Q.
    uint8_t effectMemory[10] = {};
};

struct CModInstrument {
    char name[28] = {};
    char fileName[13] = {};
    uint32_t c2spd = 0;
    uint32_t length = 0, loopBegin = 0, loopEnd = 0;
    int defaultVolume = 0;
    int loopFlag = 0, stereoFlag = 0, sixteenBitFlag = 0;
    const uint8_t* sampleData = nullptr;
};

struct CModChannelSetting {
    int disabled = 0;
    int type = 255;
};

// An S3M module player: its own looping output buffer (one second, 22000 Hz,
// 16-bit stereo, four quarters), a stream thread that mixes a quarter ahead
// of the play cursor and a fader thread that moves the volume and balance.
class CModPlayer {
public:
    static constexpr int kChannels = 16;
    static constexpr int kMaxInstruments = 99;
    static constexpr int kRate = 22000;
    static constexpr int kQuarterFrames = 5500;
    static constexpr uint32_t kQuarterBytes = 22000;
    static constexpr uint32_t kBufferBytes = 88000;

    // Load results.
    enum : int { kLoaded = 0, kEmptyPath = 2, kUnreadable = 3, kNoSound = 6 };

    CLock lock;
    int streamThreadFinished = 0, faderThreadFinished = 0;
    int volumeChanged = 0;
    uint8_t currentLeft = 100, currentRight = 100;
    uint8_t startLeft = 100, startRight = 100;
    uint8_t targetLeft = 100, targetRight = 100;
    uint32_t fadeStart = 0;
    int fadeDuration = 1000;
    CModChannel channels[kChannels];
    int orderIndex = 0, patternNumber = 0, readOffset = 2, row = 0, tick = 0;
    int eventByte = 0, eventChannel = 0, noteByte = 0;
    int framesPerTick = 0, framesDoneOfTick = 0;
    double mixRate = kRate, frequency = 0, lastPeriod = 0;
    int globalVolume = 64, masterVolume = 48;
    int loopFlag = 0;
    int loaded = 0;
    // The module as loaded; every offset is taken from the copy's start.
    std::unique_ptr<uint8_t[]> moduleData;
    uint32_t moduleSize = 0;
    int orderCount = 0, instrumentCount = 0, patternCount = 0;
    int headerGlobalVolume = 64, headerMasterVolume = 48;
    int initialSpeed = 6, initialTempo = 125;
    CModChannelSetting channelSettings[32];
    const uint8_t* orderList = nullptr;
    std::unique_ptr<CModInstrument[]> instruments;
    std::unique_ptr<const uint8_t*[]> patterns;
    const uint8_t* currentPattern = nullptr;
    int speed = 6, tempo = 125;
    int songEnded = 0;
    int playing = 0;
    int16_t preMixQuarter[kQuarterFrames * 2] = {};
    int quarterReady = 0;
    int nextQuarter = 0;
    int stopRequest = 0;
    CAudioThread streamThread, faderThread;
    std::unique_ptr<plat::SoundBuffer> outputBuffer;

    CModPlayer() = default;
    ~CModPlayer();
    CModPlayer(const CModPlayer&) = delete;
    CModPlayer& operator=(const CModPlayer&) = delete;

    int LoadFile(const char* path);
    int LoadFromReader(CDataReader& reader);
    // Builds the module tables from a copy of the bytes, without any sound
    // device (the loader's middle, also used offline); kUnreadable when the
    // bytes are not a module this player can play safely.
    int ParseModule(const uint8_t* bytes, uint32_t size);
    void FreeModule();

    int Play(int loop);
    int Stop();
    int IsPlaying();
    int SetVolume(uint8_t percent);
    int FadeVolume(uint8_t percent, int durationMs);
    int IsFadeDone();

    // Play's reset of the song and every channel, without the output buffer.
    void ResetPlayback(int loop);
    // Sequencer and mixer.
    void ProcessTick();
    void MixQuarter();
    void VolumeSlide(CModChannel& c, int up, int down, bool fineAllowed);
    void TonePortamento(CModChannel& c, int s);
    void Vibrato(CModChannel& c, int x, int y);

    // One pass of each thread; false ends the thread.
    bool StreamPass();
    bool FaderPass();

private:
    bool StartThreads();
    void ReadRow();
    void ApplyEffect(CModChannel& c);
    // Moves on from the order entry at `index` as at a pattern's end.
    void AdvanceOrder();
    void EnterOrder(int index);
    bool NotePeriod(const CModChannel& c, int semitone, int octave, uint32_t& period) const;
    void SetStepFromPeriod(CModChannel& c);
    void SetStep(CModChannel& c, double f);
    bool UsableInstrument(int i) const { return i >= 1 && i <= instrumentCount; }
    int streamFirstCopy_ = 1;
    int32_t mixSums_[kQuarterFrames * 2] = {};  // one tick's frames before clipping
};

// Entry 0..63 of the vibrato table (a half sine in 32 steps, each given
// twice); the second half of the swing uses it negated.
int ModVibratoTable(int index);

// Adds up to `frames` frames of one channel into every stride-th sum of
// the destination, nearest sample, through g_mixVolumeTable; the sums are
// clipped to 16 bits once every channel is in.
void MixChannel(int32_t* destination, int frames, int stride, const uint8_t* sample, int volume,
                int length, int rate, int& position, int integerStep, int& fractionAccumulator,
                int fractionStep, int looped, int loopBegin, int loopEnd);
