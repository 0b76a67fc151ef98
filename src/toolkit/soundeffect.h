#pragma once
#include <cstdint>

// Short sounds held whole in a sound buffer. The sound device under them is
// a silent one until the audio device exists: the same calls and results,
// the buffers keep their length, volume and plays, and nothing is heard.
struct CSilentBuffer {
    uint32_t bytes = 0;
    int rate = 0;
    int volume = 0;      // hundredths of a decibel, 0 = full
    int plays = 0;       // Play calls accepted
    bool playing = false;
    bool looping = false;
};

class CSoundEffect {
public:
    CSoundEffect() = default;
    ~CSoundEffect();
    CSoundEffect(CSoundEffect&& other) noexcept;
    CSoundEffect& operator=(CSoundEffect&& other) noexcept;
    CSoundEffect(const CSoundEffect&) = delete;
    CSoundEffect& operator=(const CSoundEffect&) = delete;

    // 0 loaded, 1 empty path, 2 unreadable file, 5 no sound device,
    // 6 bits other than 8 and 16 or a length that is no whole number of frames.
    int LoadFile(const char* path, int rate, int bits, int stereo);
    int LoadFromBytes(const uint8_t* data, uint32_t length, int rate, int bits, int stereo);
    // 1 when accepted; 0 without a sound.
    int Play(int loop);
    void Stop();
    // -10000 for 0 %, else 100 x (-10 x log2(100 / percent)), the bracket
    // cut to a whole number; 1 when accepted, 0 without a sound.
    int SetVolume(uint8_t percent);
    void Release();

    CSilentBuffer* buffer = nullptr;
    int duration = 0;  // milliseconds
};

// The device: available once started (the silent one always starts).
bool InitDirectSound(void* window);
void ShutdownDirectSound();
bool IsSoundAvailable();
