// The S3M loader over any bytes: a module it takes must play safely for a
// while (sequencer and mixer), and written back, loaded and written again it
// gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/modplayer.h"
#include "audio/s3m_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    CModPlayer p;
    if (p.ParseModule(data, uint32_t(size)) != CModPlayer::kLoaded) return 0;
    for (int loop : {0, 1}) {
        p.ResetPlayback(loop);
        for (int q = 0; q < 6; ++q) p.MixQuarter();
    }
    const std::vector<uint8_t> first = WriteS3M(SongFromPlayer(p));
    if (first.empty()) return 0;   // too big for 16-bit paragraph pointers
    CModPlayer again;
    if (again.ParseModule(first.data(), uint32_t(first.size())) != CModPlayer::kLoaded) __builtin_trap();
    const std::vector<uint8_t> second = WriteS3M(SongFromPlayer(again));
    if (second != first) __builtin_trap();
    return 0;
}
