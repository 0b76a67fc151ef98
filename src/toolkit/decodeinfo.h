#pragma once
// The record the GIF and JPEG decoders fill.
#include <cstddef>
#include <cstdint>

struct CImageDecodeInfo {
    int width = 0;
    int height = 0;
    int wantColours = 0;  // fill colours from the file's tables
    int noQuantise = 0;   // JPEG: keep the library's own colour output
    uint32_t colours[256] = {};  // 0x00BBGGRR
    uint8_t* pixels = nullptr;
    // Where the rows go: pitch bytes apart (0: packed, the row's own
    // length), never past capacity bytes from pixels. The GIF decoder refuses
    // an image that does not fit; the JPEG decoder cuts rows to the pitch.
    int pitch = 0;
    size_t capacity = 0;
};
