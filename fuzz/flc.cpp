// FLC animations as read for the match's sprites: every frame decoded,
// written back with the demo data's writer and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imagewrite.h"
#include "toolkit/flc.h"
#include "toolkit/frameset.h"

namespace {

std::vector<std::vector<uint8_t>> Frames(const uint8_t* data, size_t size, int& w, int& h) {
    std::vector<std::vector<uint8_t>> out;
    TFAnimation* a = TFAnimation_NewMem(data, size);
    if (!a) return out;
    w = a->width;
    h = a->height;
    if (size_t(w) * size_t(h) <= (1u << 20)) {
        std::vector<uint8_t> frame(size_t(w) * size_t(h)), palette(768);
        TFAnimation_SetBuffers(a, frame.data(), palette.data());
        while (out.size() < 64 && TFFrame_Decode(a)) out.push_back(frame);
    }
    TFAnimation_Free(a);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    const auto first = Frames(data, size, w, h);
    if (size_t(w) * size_t(h) <= (1u << 16)) {
        CFrameSet set;
        set.LoadFlcFrames(data, size);
    }
    // (The writer's word deltas count packets in 14 bits: wide lines are left out.)
    if (first.empty() || w > 4096) return 0;
    // Decode, write, decode, write: the same frames, then the same bytes.
    uint8_t palette[256][3] = {};
    const std::vector<uint8_t> saved = demo::EncodeFlc(w, h, palette, first);
    int w2 = 0, h2 = 0;
    const auto second = Frames(saved.data(), saved.size(), w2, h2);
    if (second != first || w2 != w || h2 != h) std::abort();
    if (demo::EncodeFlc(w2, h2, palette, second) != saved) std::abort();
    return 0;
}
