#pragma once
#include <cstdint>

// Where a streamed sound's raw sample bytes lie, and their format. The file
// is the sample file itself or the package that holds it (a host path, to be
// opened as it stands), the offset counted from that file's start.
struct CSampleFileInfo {
    char path[260] = {};
    uint32_t dataOffset = 0;
    uint32_t dataSize = 0;
    uint16_t rate = 0;
    uint8_t bits = 0;
    int stereo = 0;
};

// 0 when the game path is a usable PCM WAVE file (loose or packed) and `out`
// is filled; 1 otherwise, `out` untouched.
int ProbeWaveFile(const char* path, CSampleFileInfo* out);
// 0 when the file exists and `out` holds its place, size and the format given.
int ProbeRawFile(const char* path, CSampleFileInfo* out, uint16_t rate, uint8_t bits, int stereo);
