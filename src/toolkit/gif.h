#pragma once
// GIF 87a/89a reading: the header and colour tables, the image descriptors
// (every extension block is skipped) and LZW decompression into a caller's
// buffer. Transparency is not read: controls pair GIFs with "_ALPHA" masks.
//
// Reading every frame of a file (what animated control images do):
//     CImageDecodeInfo info;
//     info.wantColours = 1;
//     if (g_gifDecoder.ReadHeader(file.data, file.size, info) == CGifDecoder::kOk)
//         while (g_gifDecoder.NextImage() == CGifDecoder::kOk)
//             if (!surface->LoadGifImage(g_gifDecoder, info, flags, key)) break;
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/decodeinfo.h"

class CGifDecoder {
public:
    enum : int {
        kOk = 0,
        kEndOfStream = 3,
        kOutOfMemory = 4,
        kBadCodeSize = 5,  // minimum code size outside 2-9
        kNotGif = 6,
        kNoData = 7,       // data cut short, no data, or no room for the image
        kBadCode = 8,      // a code beyond the table: damaged image data
    };

    // Checks the signature, sets info's size to the logical screen, copies
    // the global colour table into info's colours when wanted.
    int ReadHeader(const uint8_t* data, size_t size, CImageDecodeInfo& info);
    // kOk with the position just after an image separator; kEndOfStream at
    // the trailer or the end of the data.
    int NextImage();
    // Size from the descriptor at the position, without moving; false when
    // the descriptor is cut short.
    bool PeekImageSize(int& width, int& height) const;
    // Sets info's size from the descriptor, reads (or skips) the local colour
    // table and decompresses the image into info's pixels. Images without a
    // local table get the global table's colours again.
    int DecodeImage(CImageDecodeInfo& info);
    // The next code from the image data; the end code once the data is used up.
    int ReadCode();
    // Forgets the data (its file is about to go).
    void Close();

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    uint32_t global_[256] = {};
    int globalCount_ = 0;
    // The current image's data, sub-blocks joined, and the bit position in it.
    std::vector<uint8_t> packed_;
    size_t packedBits_ = 0;
    size_t bitPos_ = 0;
    int codeSize_ = 0;
    int endCode_ = 0;
    std::vector<uint8_t> scratch_;
};

// One decoder serves all GIF reading; it is not re-entrant.
extern CGifDecoder g_gifDecoder;
