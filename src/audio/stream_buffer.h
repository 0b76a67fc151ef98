#pragma once
#include <cstdint>
#include <memory>

#include "core/dynarray.h"
#include "frame/lock.h"
#include "platform/sound.h"

struct CStreamBlock {
    uint8_t* data;     // owned by the queue
    uint32_t length;
};

// An open-ended PCM stream through a one-second looping buffer played as a
// ring of four quarters. Producers queue blocks; one feeder thread for the
// whole process copies queued bytes into the quarter the play position is
// about to reach, and silence when the queue runs dry.
class CStreamBuffer {
public:
    CLock lock;
    std::unique_ptr<plat::SoundBuffer> buffer;
    CDynArray<CStreamBlock> queue;
    int playing = 0;
    uint32_t consumed = 0;
    uint16_t nextQuarter = 0;
    uint8_t volume = 100;
    uint32_t size = 0;
    uint8_t bits = 8;
    int stereo = 0;

    CStreamBuffer();
    ~CStreamBuffer();
    CStreamBuffer(const CStreamBuffer&) = delete;
    CStreamBuffer& operator=(const CStreamBuffer&) = delete;

    int Open(uint32_t rate, uint8_t bits, int stereo);
    int QueueBlock(const void* data, uint32_t length);
    void SetVolume(uint16_t percent);
    void Play();
    void StopOutput();
    void Flush();
    int GetQueuedBlockCount();
    bool HasEnoughQueued();

    uint8_t Silence() const { return bits == 8 ? 0x80 : 0; }
    uint32_t Quarter() const { return size / 4 & ~3u; }

    // The feeder's work on this buffer (its lock held).
    void Feed();

private:
    void ApplyVolume();
};

// One pass of the feeder over every stream buffer; false once it is asked
// to stop.
bool StreamBufferPass();
// Stream buffers alive and whether the feeder runs (tests).
int StreamBufferCount();
bool StreamFeederRunning();
