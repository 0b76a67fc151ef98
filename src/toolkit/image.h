#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/palette.h"
#include "toolkit/surface.h"

// Larger pictures are refused as damaged by every reader: nothing the game
// shows comes near.
constexpr int kMaxImageSide = 8192;

// Windows bitmaps. Pictures are stored already in the game palette, so the
// reader takes pixel values as palette indices and ignores the colour table.
namespace bmp {

constexpr uint32_t kFileHeader = 14;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kHeader8 = kFileHeader + kInfoHeader + 256 * 4;  // 1078
constexpr uint32_t kHeader24 = kFileHeader + kInfoHeader;            // 54
constexpr int kMaxSide = kMaxImageSide;

// The 40-byte picture header of bitmap and cursor files.
struct CInfoHeader {
    uint32_t size = kInfoHeader;
    int32_t width = 0, height = 0;
    uint16_t planes = 1, bits = 8;
    uint32_t compression = 0;  // 1: RLE8
    uint32_t imageSize = 0;
    int32_t xPerMetre = 0, yPerMetre = 0;
    uint32_t coloursUsed = 0, coloursImportant = 0;
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.U32(h.size);
        v.I32(h.width);
        v.I32(h.height);
        v.U16(h.planes);
        v.U16(h.bits);
        v.U32(h.compression);
        v.U32(h.imageSize);
        v.I32(h.xPerMetre);
        v.I32(h.yPerMetre);
        v.U32(h.coloursUsed);
        v.U32(h.coloursImportant);
    }
};

// Fills the surface from the bytes of a bitmap file; name is the file named
// in error texts. Only 8 bits per pixel are read; any header of 40 bytes or
// more is read with the 40-byte layout (the later headers extend it). A damaged file throws CGFXException kGeneral naming it and
// leaves the surface empty; false when the surface cannot be created.
bool Decode(CSurface& surface, const uint8_t* data, size_t size, const char* name, int creationFlags,
            int colourKey);

// The file's bytes: 8-bit surfaces with the given 256 entries, every other
// format as 24-bit. Rows are the width rounded up to 4 pixels, bottom-up.
// Empty when the surface has no pixels.
std::vector<uint8_t> Encode(const CSurface& surface, const CPaletteEntry* palette);

}  // namespace bmp

// The palette's edge table source ("letras.bmp", read as any image), the
// game's g_edgeSourceLoader.
bool LoadEdgeSource(const char* path, CSurface& out);
