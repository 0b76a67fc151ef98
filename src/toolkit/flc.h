#pragma once
// FLIC animations (FLC, 8 bits per pixel) held whole in memory, decoded frame
// by frame into a caller's frame buffer and palette. Failures are a null or
// false result plus a text for the message hook; nothing is thrown.
#include <cstddef>
#include <cstdint>

struct TFAnimation {
    int sourceKind = 2;  // 2: in memory, the only kind made
    const uint8_t* data = nullptr;  // the caller's bytes
    size_t size = 0;
    size_t position = 128;          // next chunk
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t frameCount = 0;
    int currentFrame = 0;
    uint8_t* frameBuffer = nullptr;  // width x height, rows of width bytes
    uint8_t* palette = nullptr;      // 256 x {red, green, blue}, 0-63 each
    bool buffersBorrowed = false;
    void (*paletteHook)(const uint8_t* palette) = nullptr;
    bool loop = false;
};

struct TFAnimationInfo {
    int width, height, frameCount, currentFrame;
    uint8_t* frameBuffer;
    uint8_t* palette;
    bool loop;
};

// Null (after a message) when the header is short, the depth is not 8 or
// the frame has no pixels.
TFAnimation* TFAnimation_NewMem(const uint8_t* data, size_t size);
void TFAnimation_SetBuffers(TFAnimation* animation, uint8_t* frameBuffer, uint8_t* palette);
bool TFAnimation_GetInfo(const TFAnimation* animation, TFAnimationInfo* info);
// The next frame into the frame buffer. Every read stays inside the data and
// every write inside the frame buffer; a chunk that overruns its frame fails it.
bool TFFrame_Decode(TFAnimation* animation);
void TFAnimation_Rewind(TFAnimation* animation);
void TFAnimation_Free(TFAnimation* animation);

using TFMessageHook = void (*)(const char* text);
void TFSetMessageHook(TFMessageHook hook);
void TFReportMessage(const char* text);
