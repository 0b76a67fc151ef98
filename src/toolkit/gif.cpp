// GIF decoding: stream walking, LZW decompression, and the surface and frame
// set loaders built on it.
#include "toolkit/gif.h"

#include <cstring>
#include <memory>
#include <new>

#include "frame/fields.h"
#include "frame/packagemanager.h"
#include "toolkit/image.h"
#include "toolkit/surface.h"

CGifDecoder g_gifDecoder;

namespace {

// Codes are at most 12 bits wide, and 1 << 12 is 4096.
constexpr int kMaxCodes = 4096;

// Each code's string is the string of its prefix plus one suffix pixel. The length lets
// DecodeImage write a string from its end without a stack, and first gives the pixel the next
// entry needs without walking the chain.
struct LzwTables {
    uint16_t prefix[kMaxCodes];
    uint16_t length[kMaxCodes];
    uint8_t suffix[kMaxCodes];
    uint8_t first[kMaxCodes];
};

// The logical screen after the signature, and an image's descriptor after
// its separator (the decoder's position is past the separator).
struct CGifScreen {
    uint16_t width = 0, height = 0;
    uint8_t flags = 0;
    // Members go in file order; 2 + 2 + 1 makes the 5 bytes ReadHeader asks for.
    template <class V, class Self> static void Fields(V& v, Self& g) {
        v.U16(g.width);
        v.U16(g.height);
        v.U8(g.flags);
    }
};
struct CGifImage {
    uint16_t left = 0, top = 0, width = 0, height = 0;
    uint8_t flags = 0;
    // Four 16-bit values and the flags make the 9 bytes checked for before each read.
    template <class V, class Self> static void Fields(V& v, Self& g) {
        v.U16(g.left);
        v.U16(g.top);
        v.U16(g.width);
        v.U16(g.height);
        v.U8(g.flags);
    }
};

// Gives 0x00BBGGRR, the layout of CGfxColour::Value().
uint32_t Rgb(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }

}  // namespace

// The state is cleared first and data_ set last, so after a refused header NextImage and
// DecodeImage answer kNoData.
int CGifDecoder::ReadHeader(const uint8_t* data, size_t size, CImageDecodeInfo& info) {
    data_ = nullptr;
    size_ = pos_ = 0;
    globalCount_ = 0;
    if (!data) return kNoData;
    if (size < 3 || std::memcmp(data, "GIF", 3) != 0) return kNotGif;
    if (size < 13) return kNoData;
    CGifScreen screen;
    // The logical screen starts after the 6 signature bytes. Its last two bytes, background index
    // and aspect ratio, are not read, hence the table at 13.
    ReadFieldsFrom(data + 6, 5, screen);
    info.width = screen.width;
    info.height = screen.height;
    const uint8_t flags = screen.flags;
    size_t pos = 13;
    if (flags & 0x80) {
        // The low three bits k stand for 2^(k+1) colours: 0 gives 2 and 7 gives 256, so the index
        // stays inside global_.
        const int n = 2 << (flags & 7);
        if (size - pos < size_t(3 * n)) return kNoData;
        for (int i = 0; i < n; ++i) {
            global_[i] = Rgb(data + pos + 3 * i);
            if (info.wantColours) info.colours[i] = global_[i];
        }
        globalCount_ = n;
        pos += size_t(3 * n);
    }
    data_ = data;
    size_ = size;
    pos_ = pos;
    return kOk;
}

void CGifDecoder::Close() {
    data_ = nullptr;
    size_ = pos_ = 0;
    globalCount_ = 0;
}

// Expects the position at a block boundary, where ReadHeader and a DecodeImage that got through
// the image's sub-blocks leave it. At the trailer it does not move, so asking again gives
// kEndOfStream again.
int CGifDecoder::NextImage() {
    if (!data_) return kNoData;
    while (pos_ < size_) {
        const uint8_t b = data_[pos_];
        if (b == 0x2C) {
            ++pos_;
            return kOk;
        }
        if (b == 0x3B) return kEndOfStream;
        if (b == 0x21) {  // extension: label, then sub-blocks
            // Sub-blocks are a length byte and that many bytes, ended by a length of 0. 21 F9 04,
            // four bytes and 00 advance the position by 2 + 1 + 4 + 1 = 8.
            pos_ += 2;
            while (pos_ < size_) {
                const uint8_t n = data_[pos_++];
                if (n == 0) break;
                pos_ += n;
            }
            // A damaged length can carry the position past the end, and size_ - pos_ is unsigned
            // and would wrap in the later checks.
            if (pos_ > size_) pos_ = size_;
            continue;
        }
        // An unknown byte is stepped over singly until a known marker turns up.
        ++pos_;
    }
    return kEndOfStream;
}

bool CGifDecoder::PeekImageSize(int& width, int& height) const {
    if (!data_ || size_ - pos_ < 9) return false;
    CGifImage image;
    ReadFieldsFrom(data_ + pos_, 9, image);
    width = image.width;
    height = image.height;
    return true;
}

// Codes are packed lowest bit first. At bit 13 with 9-bit codes, the code starts in byte 1 and is
// shifted down by 5.
int CGifDecoder::ReadCode() {
    if (bitPos_ + size_t(codeSize_) > packedBits_) return endCode_;
    const uint8_t* p = packed_.data() + (bitPos_ >> 3);
    // Three bytes hold any code of up to 12 bits at any bit offset.
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    const int code = int((v >> (bitPos_ & 7)) & ((1u << codeSize_) - 1));
    bitPos_ += size_t(codeSize_);
    return code;
}

// Call after NextImage returned kOk. The position moves past the whole image before the code size
// and the buffer are checked, so after those failures NextImage can still go on to the next image.
int CGifDecoder::DecodeImage(CImageDecodeInfo& info) {
    if (!data_) return kNoData;
    if (size_ - pos_ < 9) {
        // Moving to the end makes the next NextImage report kEndOfStream.
        pos_ = size_;
        return kNoData;
    }
    CGifImage image;
    ReadFieldsFrom(data_ + pos_, 9, image);
    const int w = image.width;
    const int h = image.height;
    const uint8_t flags = image.flags;
    pos_ += 9;
    info.width = w;
    info.height = h;
    if (flags & 0x80) {
        const int n = 2 << (flags & 7);
        if (size_ - pos_ < size_t(3 * n)) {
            pos_ = size_;
            return kNoData;
        }
        if (info.wantColours)
            for (int i = 0; i < n; ++i) info.colours[i] = Rgb(data_ + pos_ + 3 * i);
        pos_ += size_t(3 * n);
    } else if (info.wantColours) {
        // A local table belongs to its own image only.
        for (int i = 0; i < globalCount_; ++i) info.colours[i] = global_[i];
    }
    if (pos_ >= size_) return kNoData;
    const int minSize = data_[pos_++];

    // The sub-blocks are joined so that codes can be read across them; this
    // also leaves the position after the image's terminator.
    packed_.clear();
    while (pos_ < size_) {
        const size_t n = data_[pos_++];
        if (n == 0) break;
        const size_t take = n < size_ - pos_ ? n : size_ - pos_;
        packed_.insert(packed_.end(), data_ + pos_, data_ + pos_ + take);
        pos_ += take;
    }
    // Counted before the padding is added: the four extra bytes let ReadCode fetch three bytes at
    // the very end, but must not be read as codes.
    packedBits_ = packed_.size() * 8;
    packed_.resize(packed_.size() + 4, 0);
    bitPos_ = 0;

    if (minSize < 2 || minSize > 9) return kBadCodeSize;
    if (!info.pixels) return kNoData;
    if (w == 0 || h == 0) return kOk;
    const size_t pitch = info.pitch ? size_t(info.pitch) : size_t(w);
    // The last row needs only its own pixels: width 10, height 3 and pitch 16 need 2 * 16 + 10 =
    // 42 bytes.
    if (pitch < size_t(w) || size_t(h - 1) * pitch + size_t(w) > info.capacity) return kNoData;

    const bool interlaced = (flags & 0x40) != 0;
    // Only then does decoding order match memory order; otherwise the pixels go through scratch_
    // and are placed afterwards.
    const bool direct = !interlaced && pitch == size_t(w);
    const size_t total = size_t(w) * size_t(h);
    uint8_t* out = info.pixels;
    if (!direct) {
        try {
            scratch_.resize(total);
        } catch (const std::bad_alloc&) {
            return kOutOfMemory;
        }
        out = scratch_.data();
    }
    std::unique_ptr<LzwTables> t(new (std::nothrow) LzwTables);
    if (!t) return kOutOfMemory;

    // With minSize 8, pixels are codes 0-255, clear is 256, end 257, the first free code 258, and
    // reading starts with 9 bits.
    const int clear = 1 << minSize;
    const int end = clear + 1;
    endCode_ = end;
    for (int c = 0; c < clear; ++c) {
        t->first[c] = t->suffix[c] = uint8_t(c);
        t->length[c] = 1;
        t->prefix[c] = 0;
    }
    codeSize_ = minSize + 1;
    int limit = 1 << codeSize_;
    int freeCode = clear + 2;
    int prev = -1;  // no previous code: at the start and after a clear
    size_t pos = 0;
    int result = kOk;
    while (pos < total) {
        int code = ReadCode();
        if (code == end) break;
        if (code == clear) {
            codeSize_ = minSize + 1;
            limit = 1 << codeSize_;
            freeCode = clear + 2;
            prev = -1;
            continue;
        }
        // The first code after a clear is one pixel and adds no entry, as there is no previous
        // string to extend. A code past the table counts as pixel 0 here.
        if (prev < 0) {
            if (code >= freeCode) code = 0;
            out[pos++] = uint8_t(code);
            prev = code;
            continue;
        }
        int firstPixel;
        if (code < freeCode) {
            firstPixel = t->first[code];
        } else if (code == freeCode) {  // the previous string and its own first pixel
            firstPixel = t->first[prev];
        } else {
            result = kBadCode;
            break;
        }
        // The entry goes in before the string is written, so that a code equal to freeCode can be
        // expanded like any other below.
        if (freeCode < limit) {
            t->prefix[freeCode] = uint16_t(prev);
            t->suffix[freeCode] = uint8_t(firstPixel);
            t->first[freeCode] = t->first[prev];
            t->length[freeCode] = uint16_t(t->length[prev] + 1);
            ++freeCode;
            // When freeCode reaches 512 the next code has 10 bits. At 12 bits the limit stays
            // 4096: the table stops growing and serves as it is until a clear.
            if (freeCode == limit && codeSize_ < 12) {
                ++codeSize_;
                limit <<= 1;
            }
        }
        // The string is written back to front; pixels past the image are dropped.
        int c = code;
        size_t n = t->length[code];
        if (n > total - pos) {
            // The chain starts at the last pixel, so skipping steps drops the tail: 5 pixels with
            // room for 3 take 2 steps.
            for (size_t k = n - (total - pos); k > 0; --k) c = t->prefix[c];
            n = total - pos;
        }
        uint8_t* p = out + pos + n - 1;
        // Codes under clear are pixels themselves and end every chain.
        while (c >= clear) {
            *p-- = t->suffix[c];
            c = t->prefix[c];
        }
        *p = uint8_t(c);
        pos += n;
        prev = code;
    }

    if (!direct) {
        // Rows in file order, placed at the pitch; interlaced files store
        // every 8th row from 0, every 8th from 4, every 4th from 2, then the
        // odd rows.
        const size_t rows = pos / size_t(w);
        // Data that ends early leaves a partial row: 25 pixels at width 10 are two rows and 5
        // pixels. Pixels beyond them keep what the buffer held.
        const size_t rest = pos % size_t(w);
        int filed = 0;
        auto place = [&](int y) {
            if (size_t(filed) < rows)
                std::memcpy(info.pixels + size_t(y) * pitch, out + size_t(filed) * size_t(w), size_t(w));
            else if (size_t(filed) == rows && rest)
                std::memcpy(info.pixels + size_t(y) * pitch, out + size_t(filed) * size_t(w), rest);
            ++filed;
        };
        // For a height of 10 the rows arrive as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        if (interlaced) {
            for (int y = 0; y < h; y += 8) place(y);
            for (int y = 4; y < h; y += 8) place(y);
            for (int y = 2; y < h; y += 4) place(y);
            for (int y = 1; y < h; y += 2) place(y);
        } else {
            for (int y = 0; y < h; ++y) place(y);
        }
    }
    return result;
}

// The decoder must stand just past an image separator. The size is peeked first because the
// surface has to exist before DecodeImage can write into it.
bool CSurface::LoadGifImage(CGifDecoder& decoder, CImageDecodeInfo& info, int creationFlags, int key) {
    int w = 0, h = 0;
    if (!decoder.PeekImageSize(w, h) || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        Release();
        return false;
    }
    if (!Create(w, h, kFormat8, creationFlags, key) || !Lock()) return false;
    info.pixels = pixels;
    info.pitch = pitch;
    info.capacity = size_t(pitch) * size_t(height);
    const int r = decoder.DecodeImage(info);
    // The buffer was lent for this one decode; info goes on to the next frame and must not keep a
    // pointer into this surface.
    info.pixels = nullptr;
    info.pitch = 0;
    info.capacity = 0;
    if (r != CGifDecoder::kOk) {
        Release();
        return false;
    }
    // The pixels still index the GIF's own colours, so they are remapped with that table while the
    // surface is locked.
    RemapToGamePalette(info.colours);
    Unlock();
    return true;
}

bool CSurface::LoadGif(const char* path, int creationFlags, int key) {
    CLoadedFile file;
    file.Open(path);
    // The old picture goes even when the new file turns out unreadable.
    Release();
    CImageDecodeInfo info;
    // Set before ReadHeader, which copies the global table only when asked. Just the first image
    // of the file is loaded.
    info.wantColours = 1;
    bool ok = g_gifDecoder.ReadHeader(file.data, file.size, info) == CGifDecoder::kOk &&
              g_gifDecoder.NextImage() == CGifDecoder::kOk && LoadGifImage(g_gifDecoder, info, creationFlags, key);
    g_gifDecoder.Close();  // it points into the file
    return ok;
}
