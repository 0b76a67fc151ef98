// GIF files as read for control images and pictures: every image decoded,
// written back with the demo data's writer and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imagewrite.h"
#include "toolkit/frameset.h"
#include "toolkit/gif.h"

namespace {

struct Image {
    int w, h;
    std::vector<uint8_t> px;
    std::vector<uint8_t> rgb;
};

// Every image that decodes, with its colours; stops at the first that fails.
std::vector<Image> Decode(const uint8_t* data, size_t size, int& screenW, int& screenH) {
    std::vector<Image> out;
    CGifDecoder d;
    CImageDecodeInfo info;
    info.wantColours = 1;
    if (d.ReadHeader(data, size, info) != CGifDecoder::kOk) return out;
    screenW = info.width;
    screenH = info.height;
    while (out.size() < 64 && d.NextImage() == CGifDecoder::kOk) {
        int w = 0, h = 0;
        if (!d.PeekImageSize(w, h) || w == 0 || h == 0 || size_t(w) * size_t(h) > (1u << 20)) break;
        Image im{w, h, std::vector<uint8_t>(size_t(w) * size_t(h)), {}};
        info.pixels = im.px.data();
        info.capacity = im.px.size();
        info.pitch = 0;
        if (d.DecodeImage(info) != CGifDecoder::kOk) break;
        for (int i = 0; i < 256; ++i)
            for (int k = 0; k < 3; ++k) im.rgb.push_back(uint8_t(info.colours[i] >> (8 * k)));
        out.push_back(std::move(im));
    }
    return out;
}

std::vector<uint8_t> Encode(int w, int h, const std::vector<Image>& images) {
    std::vector<demo::GifImage> g;
    for (const Image& im : images) g.push_back({im.w, im.h, im.px, im.rgb, false});
    return demo::EncodeGif(w, h, {}, g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    const std::vector<Image> first = Decode(data, size, w, h);
    // The loaders over the same bytes (no palette set: colours map to 0).
    {
        CFrameSet set;
        set.LoadGifFrames(data, size);
    }
    if (first.empty()) return 0;
    // Decode, write, decode, write: the same images, then the same bytes.
    const std::vector<uint8_t> saved = Encode(w, h, first);
    int w2 = 0, h2 = 0;
    const std::vector<Image> second = Decode(saved.data(), saved.size(), w2, h2);
    if (second.size() != first.size() || w2 != w || h2 != h) std::abort();
    for (size_t i = 0; i < first.size(); ++i)
        if (second[i].px != first[i].px || second[i].rgb != first[i].rgb) std::abort();
    if (Encode(w2, h2, second) != saved) std::abort();
    return 0;
}
