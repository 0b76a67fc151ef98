#pragma once
// JPEG pictures through libjpeg (the IJG version 6 interface): a source over
// a file already in memory, quantising to the game palette, rows collected
// at the caller's pitch, and library errors turned into a result. A size
// scanner finds the picture's size without decoding.
#include <cstddef>
#include <cstdint>

#include "toolkit/decodeinfo.h"

class CSurface;

class CJpegDecoder {
public:
    enum : int { kOk = 0, kFailed = 5 };
    // Without pixels: only the size, from the scanner. With pixels: the
    // picture, quantised to info's colours unless noQuantise (then the
    // library's own output, RGB rows as blue, green, red). info's width
    // becomes the row length in bytes rounded up to 4. kFailed on a library
    // error or warning (a file cut short, for one); rows decoded before it
    // stay in the buffer. Pictures in inks (CMYK, YCCK) are made RGB first
    // and take the nearest of info's colours; asking for the library's own
    // colours (neither wantColours nor noQuantise) fails for them.
    int Decode(const uint8_t* data, size_t length, CImageDecodeInfo& info);
};

// One decoder, made on first use; not re-entrant.
CJpegDecoder& GetJpegDecoder();

// Width and height from the first frame header; false when the data holds
// none (the scan never reads past the data).
bool ScanJpegSize(const uint8_t* data, size_t size, CImageDecodeInfo& info);

namespace jpeg {
// What LoadJpeg does once the file is in memory.
bool Decode(CSurface& surface, const uint8_t* data, size_t size, int creationFlags, int colourKey);
}
