#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/cursor.h"

// Pointer cursors: the Windows cursor file (.CUR) read into a picture for the
// display backends, and the picture written back as one.
namespace tk {
// The first image of a cursor file: 1, 4, 8, 24 or 32 bits per pixel with
// its AND mask, up to 256 x 256. False for a damaged file or any other kind
// of image; every read stays inside the data.
bool DecodeCursorFile(const uint8_t* data, size_t size, plat::CursorImage& out);
// A 32-bit cursor file with the AND mask made from the alpha. Empty for a
// picture outside 1..256 pixels a side.
std::vector<uint8_t> EncodeCursorFile(const plat::CursorImage& image);
}  // namespace tk
