// GIF writing: LZW compression with 8-bit codes, emitted in sub-blocks.
#include <cstring>
#include <stdexcept>

#include "imagewrite.h"

namespace demo {

namespace {

// Turns palette-indexed pictures into one GIF byte stream, still or animated. EncodeGif appends
// the header, colour tables and image blocks to a single vector in file order and passes each
// image's pixels to Compress, whose codes BitWriter packs into bytes and sub-blocks on that same
// vector. BitWriter holds back unfinished bits and blocks until Finish, so nothing else may append
// to the vector in between. Compress keeps its code table between calls and has to leave it all
// -1.
void Put16(std::vector<uint8_t>& b, int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Put(int code, int bits) {
        // Codes fill a byte from its lowest bit up; at most 7 bits stay held, so a 12-bit code
        // makes 19, well within acc_.
        acc_ |= uint32_t(code) << held_;
        held_ += bits;
        while (held_ >= 8) {
            Byte(uint8_t(acc_));
            acc_ >>= 8;
            held_ -= 8;
        }
    }
    void Finish() {
        if (held_ > 0) Byte(uint8_t(acc_));
        Flush();
        out_.push_back(0);
    }

private:
    void Byte(uint8_t b) {
        block_[n_++] = b;
        if (n_ == 255) Flush();
    }
    void Flush() {
        // A block of length 0 would end the image data early; only Finish may write that byte.
        if (!n_) return;
        out_.push_back(uint8_t(n_));
        out_.insert(out_.end(), block_, block_ + n_);
        n_ = 0;
    }
    std::vector<uint8_t>& out_;
    uint32_t acc_ = 0;
    int held_ = 0;
    uint8_t block_[255];
    int n_ = 0;
};

// Codes grow one bit as soon as the decoder's next entry needs it; a full
// table is cleared.
void Compress(std::vector<uint8_t>& out, const std::vector<uint8_t>& pixels) {
    const int minSize = 8, clear = 256, end = 257;
    out.push_back(uint8_t(minSize));
    BitWriter w(out);
    static std::vector<int16_t> table(size_t(4096) * 256, -1);  // [prefix][pixel] -> code
    std::vector<size_t> used;  // the entries to clear again
    int bits = minSize + 1, next = clear + 2;
    auto reset = [&] {
        for (size_t at : used) table[at] = -1;
        used.clear();
        bits = minSize + 1;
        next = clear + 2;
    };
    w.Put(clear, bits);
    if (pixels.empty()) {
        w.Put(end, bits);
        w.Finish();
        return;
    }
    int prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int c = pixels[i];
        const int16_t known = table[size_t(prefix) * 256 + size_t(c)];
        if (known >= 0) {
            prefix = known;
            continue;
        }
        w.Put(prefix, bits);
        // next is the code about to be assigned. When it is 512, the code just written was the
        // last of 9 bits and the following one takes 10, because the decoder adds its entries one
        // code later.
        if (next >= (1 << bits) && bits < 12) ++bits;
        // Codes run up to 4094; at 4095 the clear code goes out in 12 bits and the width falls
        // back to 9. Pixel c is not yet written and starts the next string.
        if (next < 4095) {
            table[size_t(prefix) * 256 + size_t(c)] = int16_t(next++);
            used.push_back(size_t(prefix) * 256 + size_t(c));
        } else {
            w.Put(clear, bits);
            reset();
        }
        prefix = c;
    }
    w.Put(prefix, bits);
    // The decoder adds an entry for this last code too, so the end code may need the wider size.
    if (next >= (1 << bits) && bits < 12) ++bits;
    w.Put(end, bits);
    w.Finish();
    reset();
}

void PutTable(std::vector<uint8_t>& b, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> t(rgb);
    // Both flag bytes, 0xF7 and 0x87, announce 256 colours, so exactly 768 bytes must follow.
    t.resize(768, 0);
    b.insert(b.end(), t.begin(), t.end());
}

}  // namespace

std::vector<uint8_t> EncodeGif(int screenWidth, int screenHeight, const std::vector<uint8_t>& globalPalette,
                               const std::vector<GifImage>& images, int delay) {
    std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, screenWidth);
    Put16(b, screenHeight);
    b.push_back(globalPalette.empty() ? 0x70 : 0xF7);
    b.push_back(0);
    b.push_back(0);
    if (!globalPalette.empty()) PutTable(b, globalPalette);
    if (images.size() > 1) {
        static const uint8_t loop[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                       3, 1, 0, 0, 0};
        b.insert(b.end(), loop, loop + sizeof loop);
    }
    for (const GifImage& im : images) {
        // The row copies below rely on this size.
        if (im.pixels.size() != size_t(im.width) * size_t(im.height)) throw std::runtime_error("GIF image size");
        const uint8_t control[] = {0x21, 0xF9, 4, 0, uint8_t(delay), uint8_t(delay >> 8), 0, 0};
        b.insert(b.end(), control, control + sizeof control);
        b.push_back(0x2C);
        Put16(b, 0);
        Put16(b, 0);
        Put16(b, im.width);
        Put16(b, im.height);
        b.push_back(uint8_t((im.localPalette.empty() ? 0 : 0x87) | (im.interlaced ? 0x40 : 0)));
        if (!im.localPalette.empty()) PutTable(b, im.localPalette);
        if (!im.interlaced) {
            Compress(b, im.pixels);
            continue;
        }
        std::vector<uint8_t> rows;
        rows.reserve(im.pixels.size());
        auto row = [&](int y) {
            rows.insert(rows.end(), im.pixels.begin() + ptrdiff_t(y) * im.width,
                        im.pixels.begin() + ptrdiff_t(y + 1) * im.width);
        };
        // Rows go out in four passes: for height 10 they are 0 8, 4, 2 6, then 1 3 5 7 9.
        for (int y = 0; y < im.height; y += 8) row(y);
        for (int y = 4; y < im.height; y += 8) row(y);
        for (int y = 2; y < im.height; y += 4) row(y);
        for (int y = 1; y < im.height; y += 2) row(y);
        Compress(b, rows);
    }
    b.push_back(0x3B);
    return b;
}

}  // namespace demo
