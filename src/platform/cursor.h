#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Pointer cursors: a picture (read from a cursor file by the toolkit,
// toolkit/cursorfile.h) that the display backends turn into their own
// cursors (display.h).
namespace plat {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb;  // width x height, top row first, alpha in the top byte
};

// A cursor made by a display backend; deleting it frees it.
class Cursor {
public:
    virtual ~Cursor() = default;
};

}  // namespace plat
