#pragma once
#include <cstdint>
#include <memory>

#include "platform/sound.h"

// A short sound held whole in one buffer of the sound device (the controls'
// clicks and hovers). The file's bytes are the samples, as they stand.
class CSoundEffect {
public:
    CSoundEffect() = default;
    ~CSoundEffect();
    CSoundEffect(CSoundEffect&& other) noexcept = default;
    CSoundEffect& operator=(CSoundEffect&& other) noexcept = default;
    CSoundEffect(const CSoundEffect&) = delete;
    CSoundEffect& operator=(const CSoundEffect&) = delete;

    // 0 loaded, 1 empty path, 2 unreadable file, 5 no sound device (or no
    // buffer), 6 bits other than 8 and 16 or a length that is no whole
    // number of frames.
    int LoadFile(const char* path, int rate, int bits, int stereo);
    int LoadFromBytes(const uint8_t* data, uint32_t length, int rate, int bits, int stereo);
    // Stops and starts again where the buffer stands (the start once it has
    // played out); 1 when the device took it, 0 without a sound.
    int Play(int loop);
    void Stop();
    // -10000 for 0 %, else 100 x (-10 x log2(100 / percent)), the bracket
    // cut to a whole number; 1 when the device took it, 0 without a sound.
    int SetVolume(uint8_t percent);
    void Release();

    std::unique_ptr<plat::SoundBuffer> buffer;
    int duration = 0;  // milliseconds
};
