#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Pointer cursors: the Windows cursor file (.CUR) read into a picture, and
// the picture written back as one. The display backends turn pictures into
// their own cursors (display.h).
namespace plat {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb;  // width x height, top row first, alpha in the top byte
};

// The first image of a cursor file: 1, 4, 8, 24 or 32 bits per pixel with
// its AND mask, up to 256 x 256. False for a damaged file or any other kind
// of image; every read stays inside the data.
bool DecodeCursorFile(const uint8_t* data, size_t size, CursorImage& out);
// A 32-bit cursor file with the AND mask made from the alpha. Empty for a
// picture outside 1..256 pixels a side.
std::vector<uint8_t> EncodeCursorFile(const CursorImage& image);

// A cursor made by a display backend; deleting it frees it.
class Cursor {
public:
    virtual ~Cursor() = default;
};

}  // namespace plat
