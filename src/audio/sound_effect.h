#pragma once
#include <cstdint>
#include <memory>

#include "platform/sound.h"

class CDataReader;
class CVoice;

// Short sounds held whole in one sound buffer: the controls' clicks and the
// short sounds of a match. The file's bytes are the samples, in the format
// the caller names (a WAVE header would be heard as sound).
class CSoundEffect {
public:
    std::unique_ptr<plat::SoundBuffer> buffer;   // null when none is loaded
    int duration = 0;                            // milliseconds

    CSoundEffect() = default;
    ~CSoundEffect();
    CSoundEffect(CSoundEffect&&) noexcept = default;
    CSoundEffect& operator=(CSoundEffect&&) noexcept = default;
    CSoundEffect(const CSoundEffect&) = delete;
    CSoundEffect& operator=(const CSoundEffect&) = delete;

    enum : int { kLoaded = 0, kEmptyPath = 1, kUnreadable = 2, kNoSound = 5, kBadFormat = 6 };
    // kEmptyPath, kUnreadable, or what LoadFromReader answers for the whole file.
    int LoadFile(const char* path, uint32_t rate, uint8_t bits, int stereo);
    // Takes length bytes from the reader's cursor and moves it past them.
    // kNoSound without a device or when no buffer can be had, kBadFormat for
    // bits other than 8 and 16 or a length that is not whole frames,
    // kUnreadable when the reader is not open or holds fewer bytes.
    int LoadFromReader(CDataReader& reader, uint32_t length, uint32_t rate, uint8_t bits, int stereo);
    // The same from bytes in memory.
    int LoadFromBytes(const uint8_t* data, uint32_t length, uint32_t rate, uint8_t bits, int stereo);
    // Restarts the sound from where it stands (looping when asked); 0 without one.
    int Play(int loop);
    void Stop();
    // 0 without a sound.
    int SetVolume(uint8_t percent);
    void Release();
};

// A long sound streamed from its file by a voice of its own: sample 1 in
// sequence 1.
class CStreamedSound {
public:
    CVoice* voice = nullptr;   // owned

    CStreamedSound() = default;
    ~CStreamedSound();
    CStreamedSound(const CStreamedSound&) = delete;
    CStreamedSound& operator=(const CStreamedSound&) = delete;

    void Create();
    void Destroy();
    // 0, or 5 when the voice cannot take the file.
    int Load(const char* path, uint32_t rate, uint8_t bits, int stereo);
    // With wait (and without loop), returns once the sound has been read to
    // its end; a looping sound never ends, so it never waits.
    int Play(int loop, int wait);
    int SetVolume(uint8_t percent);
};
