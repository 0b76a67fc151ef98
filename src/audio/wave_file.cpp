/*
 * Finds the PCM format and the sample bytes of a RIFF WAVE, and builds such a file in memory.
 * ParseWaveHeader walks the chunks with FindChunk through a read function, first for the RIFF
 * chunk and then inside it for the format and the data; ParseWaveBytes runs the same walk over a
 * block of memory. The results are written only after the last check, so a false answer leaves the
 * caller's values untouched.
 */
#include "audio/wave_file.h"

#include <cstring>
#include <new>

#include "core/exception.h"

namespace {
// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}
void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}

// The chunk of that id among those from `at` up to `end`: its data's offset
// and declared size. Chunks are word-aligned.
bool FindChunk(const ReadAtFn& read, uint64_t at, uint64_t end, const char* id, uint64_t& dataAt,
               uint32_t& size) {
    // Only the header must fit before `end`; the declared size may run past it, and the callers
    // check that.
    while (at + 8 <= end) {
        uint8_t h[8];
        if (!read(at, h, 8)) return false;
        const uint32_t n = U32(h + 4);
        if (std::memcmp(h, id, 4) == 0) {
            dataAt = at + 8;
            size = n;
            return true;
        }
        // An odd chunk has a pad byte its size does not count: 5 bytes of data at offset 12 put
        // the next chunk at 12 + 8 + 5 + 1 = 26.
        at += 8 + uint64_t(n) + (n & 1);
    }
    return false;
}
}  // namespace

bool ParseWaveHeader(const ReadAtFn& read, uint64_t limit, CWaveFormat& format, uint64_t& dataOffset,
                     uint32_t& dataSize) {
    // The RIFF chunk of form WAVE among the top-level chunks.
    uint64_t at = 0, riffEnd = 0, formAt = 0;
    for (;;) {
        uint64_t dataAt;
        uint32_t n;
        if (!FindChunk(read, at, limit, "RIFF", dataAt, n)) return false;
        uint8_t form[4];
        if (dataAt + 4 <= limit && read(dataAt, form, 4) && std::memcmp(form, "WAVE", 4) == 0) {
            formAt = dataAt + 4;
            riffEnd = dataAt + n;
            break;
        }
        // A RIFF chunk of another form is stepped over and the search goes on behind it.
        at = dataAt + n + (n & 1);
    }
    if (riffEnd > limit) riffEnd = limit;
    uint64_t fmtAt;
    uint32_t fmtSize;
    if (!FindChunk(read, formAt, riffEnd, "fmt ", fmtAt, fmtSize) || fmtSize < 16) return false;
    if (fmtAt + fmtSize > riffEnd) return false;
    // Only the first 16 bytes matter; the rest of a long chunk is not read.
    uint8_t f[16] = {};
    if (!read(fmtAt, f, 16)) return false;
    CWaveFormat w;
    w.formatTag = U16(f);
    w.channels = U16(f + 2);
    w.rate = U32(f + 4);
    w.bits = U16(f + 14);
    if (w.formatTag != 1 || (w.bits != 8 && w.bits != 16) || (w.channels != 1 && w.channels != 2)) return false;
    uint64_t dataAt;
    uint32_t n;
    // Searched from behind the format chunk, so a data chunk ahead of it is not found.
    if (!FindChunk(read, fmtAt + fmtSize + (fmtSize & 1), riffEnd, "data", dataAt, n) || n == 0) return false;
    // A size running past the file is cut to what is there.
    if (dataAt >= limit) return false;
    if (dataAt + n > limit) n = uint32_t(limit - dataAt);
    format = w;
    dataOffset = dataAt;
    dataSize = n;
    return true;
}

bool ParseWaveBytes(const uint8_t* bytes, size_t size, CWaveFormat& format, uint64_t& dataOffset,
                    uint32_t& dataSize) {
    ReadAtFn read = [&](uint64_t offset, void* out, uint32_t count) {
        // Subtracting after the first test keeps a huge offset from wrapping the sum.
        if (offset > size || count > size - offset) return false;
        std::memcpy(out, bytes + offset, count);
        return true;
    };
    return ParseWaveHeader(read, size, format, dataOffset, dataSize);
}

std::vector<uint8_t> BuildWaveFile(const CWaveFormat& format, const uint8_t* data, uint32_t size) {
    std::vector<uint8_t> v(44 + size + (size & 1), 0);
    const uint16_t align = uint16_t(format.bits / 8 * format.channels);
    std::memcpy(v.data(), "RIFF", 4);
    // Counts everything after the first 8 bytes, the pad included: 5 sample bytes make a 50-byte
    // file with 42 here, while the data chunk still says 5.
    Put32(v, 4, 36 + size + (size & 1));
    std::memcpy(v.data() + 8, "WAVEfmt ", 8);
    Put32(v, 16, 16);
    Put16(v, 20, format.formatTag);
    Put16(v, 22, format.channels);
    Put32(v, 24, format.rate);
    Put32(v, 28, format.rate * align);
    Put16(v, 32, align);
    Put16(v, 34, format.bits);
    std::memcpy(v.data() + 36, "data", 4);
    Put32(v, 40, size);
    if (size) std::memcpy(v.data() + 44, data, size);
    return v;
}
