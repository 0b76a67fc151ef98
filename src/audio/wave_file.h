#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// RIFF WAVE headers: finding the PCM format and the sample bytes.
struct CWaveFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 11000;
    uint16_t bits = 8;
};

// Reads `count` bytes at `offset` from the start of the data; false when
// they are not all there.
using ReadAtFn = std::function<bool(uint64_t offset, void* out, uint32_t count)>;

// Walks a RIFF WAVE held in [0, limit): its "fmt " and "data" chunks. True
// for PCM (tag 1), 8 or 16 bits, 1 or 2 channels and a non-empty data
// chunk; the data offset is from the start and the size is cut to the limit.
bool ParseWaveHeader(const ReadAtFn& read, uint64_t limit, CWaveFormat& format, uint64_t& dataOffset,
                     uint32_t& dataSize);
bool ParseWaveBytes(const uint8_t* bytes, size_t size, CWaveFormat& format, uint64_t& dataOffset,
                    uint32_t& dataSize);
// A canonical WAVE file: RIFF, a 16-byte "fmt " and the data.
std::vector<uint8_t> BuildWaveFile(const CWaveFormat& format, const uint8_t* data, uint32_t size);
