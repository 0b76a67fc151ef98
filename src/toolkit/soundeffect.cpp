/*
 * Holds one sound in a device buffer and plays it. LoadFile reads the bytes and passes them to
 * LoadFromBytes, which takes them as raw samples without a header. Loads return 0 on success and
 * otherwise a code for the step that failed. Until a load succeeds, playing, stopping and setting
 * the volume do nothing.
 */
#include "toolkit/soundeffect.h"

#include <cstring>

#include "audio/sound_device.h"
#include "frame/datafile.h"

CSoundEffect::~CSoundEffect() { Release(); }

void CSoundEffect::Release() {
    Stop();
    buffer.reset();
    duration = 0;
}

int CSoundEffect::LoadFile(const char* path, int rate, int bits, int stereo) {
    if (!path || !*path) return 1;
    CDataReader reader;
    if (!reader.Open(path, CDataReader::kRead) || !reader.IsOpen()) return 2;
    return LoadFromBytes(reader.data, reader.Loaded(), rate, bits, stereo);
}

int CSoundEffect::LoadFromBytes(const uint8_t* data, uint32_t length, int rate, int bits, int stereo) {
    // The old sound goes first, so a load that fails from here on leaves the object empty.
    Release();
    if (!IsSoundAvailable()) return 5;
    if (bits != 8 && bits != 16) return 6;
    plat::SoundFormat format;
    format.rate = uint32_t(rate > 0 ? rate : 0);
    format.bits = uint16_t(bits);
    format.channels = stereo ? 2 : 1;
    // The data must be whole sample frames: 16-bit stereo needs a multiple of 4 bytes.
    if (length % format.BlockAlign()) return 6;
    std::shared_ptr<plat::SoundDevice> device;
    if (GetDirectSound(&device) != 0 || !device) return 5;
    std::unique_ptr<plat::SoundBuffer> b = device->CreateBuffer(format, length);
    if (!b) return 5;
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (!b->Lock(0, length, &p1, &n1, &p2, &n2) || !p1) return 5;
    if (data) std::memcpy(p1, data, n1);
    b->Unlock();
    b->SetFrequency(format.rate);
    b->SetVolume(0);
    // In milliseconds: 44100 bytes of 16-bit stereo are 11025 frames, which at 22050 Hz last 500.
    duration = int(uint64_t(length / format.BlockAlign()) * 1000 / format.rate);
    buffer = std::move(b);
    return 0;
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
