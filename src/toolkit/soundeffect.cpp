#include "toolkit/soundeffect.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "frame/datafile.h"

namespace {
bool g_soundStarted = false;
}

bool InitDirectSound(void* /*window*/) {
    g_soundStarted = true;
    return true;
}

void ShutdownDirectSound() { g_soundStarted = false; }

bool IsSoundAvailable() { return g_soundStarted; }

CSoundEffect::~CSoundEffect() { Release(); }

CSoundEffect::CSoundEffect(CSoundEffect&& other) noexcept
    : buffer(std::exchange(other.buffer, nullptr)), duration(std::exchange(other.duration, 0)) {}

CSoundEffect& CSoundEffect::operator=(CSoundEffect&& other) noexcept {
    if (this != &other) {
        Release();
        buffer = std::exchange(other.buffer, nullptr);
        duration = std::exchange(other.duration, 0);
    }
    return *this;
}

void CSoundEffect::Release() {
    Stop();
    delete buffer;
    buffer = nullptr;
    duration = 0;
}

int CSoundEffect::LoadFile(const char* path, int rate, int bits, int stereo) {
    if (!path || !*path) return 1;
    CDataReader reader;
    if (!reader.Open(path, CDataReader::kRead) || !reader.IsOpen()) return 2;
    return LoadFromBytes(reader.data, reader.Loaded(), rate, bits, stereo);
}

int CSoundEffect::LoadFromBytes(const uint8_t* /*data*/, uint32_t length, int rate, int bits, int stereo) {
    Release();
    if (!IsSoundAvailable()) return 5;
    if (bits != 8 && bits != 16) return 6;
    const uint32_t frame = uint32_t(bits / 8) * (stereo ? 2u : 1u);
    if (length % frame) return 6;
    buffer = new CSilentBuffer;
    buffer->bytes = length;
    buffer->rate = rate;
    duration = rate > 0 ? int(uint64_t(length / frame) * 1000 / uint32_t(rate)) : 0;
    return 0;
}

int CSoundEffect::Play(int loop) {
    if (!buffer) return 0;
    buffer->playing = true;
    buffer->looping = loop != 0;
    ++buffer->plays;
    return 1;
}

void CSoundEffect::Stop() {
    if (buffer) buffer->playing = false;
}

int CSoundEffect::SetVolume(uint8_t percent) {
    if (!buffer) return 0;
    int v = -10000;
    if (percent) v = 100 * int(-10.0 * std::log2(100.0 / percent));
    // The device takes no gain above full volume.
    if (v > 0) return 0;
    buffer->volume = v;
    return 1;
}
