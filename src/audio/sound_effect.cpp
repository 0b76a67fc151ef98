/*
 * Plays sounds in two ways: copied whole into one device buffer, or streamed from the file by a
 * voice. The loaders of CSoundEffect lead into each other, from file to reader to bytes, and
 * LoadFromBytes makes the buffer and keeps it just when the copy has worked. CStreamedSound needs
 * Create, then Load, then Play; without a voice Load answers 5 and Play 0.
 */
#include "audio/sound_effect.h"

#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "audio/audio_thread.h"
#include "audio/sound_device.h"
#include "audio/voice.h"
#include "core/exception.h"
#include "frame/datafile.h"

CSoundEffect::~CSoundEffect() { Release(); }

void CSoundEffect::Release() {
    if (buffer) buffer->Stop();
    buffer.reset();
}

int CSoundEffect::LoadFile(const char* path, uint32_t rate, uint8_t bits, int stereo) {
    // A failure here leaves the sound loaded before in place. From LoadFromReader on, the old
    // sound is released first, so a later failure leaves the effect empty with duration 0.
    if (!path || !*path) return kEmptyPath;
    CDataReader reader;
    if (!reader.Open(path, CDataReader::kRead) || !reader.IsOpen()) return kUnreadable;
    return LoadFromReader(reader, reader.size, rate, bits, stereo);
}

int CSoundEffect::LoadFromReader(CDataReader& reader, uint32_t length, uint32_t rate, uint8_t bits, int stereo) {
    Release();
    duration = 0;
    if (!IsSoundAvailable()) return kNoSound;
    if (bits != 8 && bits != 16) return kBadFormat;
    if (!reader.IsOpen()) return kUnreadable;
    // Bytes for one moment of sound: 16-bit stereo makes 4, so a length of 6 is refused.
    const uint32_t frame = uint32_t(bits / 8u) * (stereo ? 2u : 1u);
    if (length % frame != 0) return kBadFormat;
    // Never more than the reader holds.
    if (length > reader.Remaining()) return kUnreadable;
    const int result = LoadFromBytes(reader.cursor, length, rate, bits, stereo);
    // After a failure the cursor stays put, so the caller can still read or skip the same bytes.
    if (result == kLoaded) reader.cursor += length;
    return result;
}

int CSoundEffect::LoadFromBytes(const uint8_t* data, uint32_t length, uint32_t rate, uint8_t bits, int stereo) {
    Release();
    duration = 0;
    if (!IsSoundAvailable()) return kNoSound;
    if (bits != 8 && bits != 16) return kBadFormat;
    plat::SoundFormat f;
    f.rate = rate;
    f.bits = bits;
    f.channels = stereo ? 2 : 1;
    const uint32_t frame = f.BlockAlign();
    if (length % frame != 0) return kBadFormat;
    std::shared_ptr<plat::SoundDevice> device;
    if (GetDirectSound(&device) != 0 || !device) return kNoSound;
    // A buffer the device refuses is reported, not passed over.
    std::unique_ptr<plat::SoundBuffer> b = device->CreateBuffer(f, length);
    if (!b) return kNoSound;
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (!b->Lock(0, length, &p1, &n1, &p2, &n2) || !p1) return kNoSound;
    if (data) {
        // The locked range may come in two pieces; the second goes on in the data where the first
        // ended.
        std::memcpy(p1, data, n1);
        if (p2 && n2) std::memcpy(p2, data + n1, n2);
    }
    b->Unlock();
    b->SetFrequency(rate);
    // The unit is hundredths of a decibel, so 0 is full volume, the same as 100 percent.
    b->SetVolume(0);
    // Multiplied in 64 bits, as 5000000 frames * 1000 would overflow 32. 22050 frames at 44100
    // last 500 ms; a rate of 0 gives 0.
    duration = rate ? int(uint64_t(length / frame) * 1000 / rate) : 0;
    buffer = std::move(b);
    return kLoaded;
}

int CSoundEffect::Play(int loop) {
    if (!buffer) return 0;
    buffer->Stop();
    return buffer->Play(loop ? uint32_t(plat::kSoundPlayLooping) : 0u) ? 1 : 0;
}

void CSoundEffect::Stop() {
    if (buffer) buffer->Stop();
}

int CSoundEffect::SetVolume(uint8_t percent) {
    if (!buffer) return 0;
    return buffer->SetVolume(PercentToHundredthsDb(percent)) ? 1 : 0;
}

// ---------------------------------------------------------------- streamed

CStreamedSound::~CStreamedSound() { Destroy(); }

void CStreamedSound::Create() {
    Destroy();
    // The plain new would throw the standard exception; this way a failure arrives as a
    // CGFXException like the program's others.
    voice = new (std::nothrow) CVoice();
    if (!voice) throw CGFXException("", CGFXException::kOutOfMemory);
}

void CStreamedSound::Destroy() {
    delete voice;
    voice = nullptr;
}

int CStreamedSound::Load(const char* path, uint32_t rate, uint8_t bits, int stereo) {
    if (!voice) return 5;
    // The output format is set first, then sample 1, then the sequence that names it. The first
    // step to fail ends the load with 5.
    if (!voice->OpenOutput(rate, bits, stereo)) return 5;
    if (!voice->SetSample(path, 1, rate, bits, stereo, 1)) return 5;
    if (!voice->SetSequence(SampleIds({1}), 1, 0, 1)) return 5;
    return 0;
}

int CStreamedSound::Play(int loop, int wait) {
    if (!voice) return 0;
    const int played = voice->PlaySequence(1, loop);
    if (played && wait && !loop) {
        // Waits by sleeping; with the audio threads stepped by hand the clock
        // is moved on instead.
        while (voice->IsSequenceActive()) {
            if (AudioThreadsManual()) AdvanceAudioClock(10);
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return played;
}

int CStreamedSound::SetVolume(uint8_t percent) {
    // The volume goes to the voice's stream. The answer is 1 even without a voice, unlike
    // CSoundEffect::SetVolume.
    if (voice) voice->stream.SetVolume(percent);
    return 1;
}
