#pragma once
// PGF, the game's own uncompressed 8-bit image format (a 28-byte header with
// the hot spot, then the rows as they lie in a surface), and frame sets: the
// lists of surfaces that hold sprite animations, filled from PGF frame sets,
// BMP or JPEG pictures, GIF images or FLC frames, and saved as PGF.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/dynarray.h"
#include "toolkit/surface.h"

namespace pgf {
constexpr uint32_t kImageMagic = 0x5047462D;  // "-FGP"
constexpr uint32_t kSetMagic = 0x5047464C;    // "LFGP"
constexpr uint32_t kHeader = 28;
// FLC figure animations are drawn around this point; it becomes every
// frame's hot spot.
constexpr int kFlcHotSpotX = 114;
constexpr int kFlcHotSpotY = 127;

// The bytes SavePgf writes: header, then pitch x height pixel bytes. Empty
// when the surface has no pixels.
std::vector<uint8_t> Encode(const CSurface& surface);
}  // namespace pgf

class CFrameSet {
public:
    CDynArray<CSurface> frames;

    int Count() const { return frames.count; }
    CSurface& operator[](int i) { return frames[i]; }
    const CSurface& operator[](int i) const { return frames[i]; }
    void Free() { frames.Free(); }

    // By the path's extension: .PGF a frame set, .BMP and .JPG one more
    // frame, .GIF every image, .FLC every frame; anything else false.
    // Readers append; a frame that fails to load stays in the set, empty,
    // and so do the frames of the file after it (a PGF set as many as its
    // count, bounded by what its bytes could hold), so the set keeps its
    // count and every frame its number.
    bool Load(const char* path, int creationFlags = 0, int colourKey = -1);
    bool LoadPgfSet(const char* path, int creationFlags = 0, int colourKey = -1);
    // The same from a file already in memory, from its cursor.
    bool LoadPgfSet(CLoadedFile& file, int creationFlags = 0, int colourKey = -1);
    bool LoadGifFrames(const char* path, int creationFlags = 0, int colourKey = -1);
    bool LoadGifFrames(const uint8_t* data, size_t size, int creationFlags = 0, int colourKey = -1);
    // Each frame cut to the box of its non-zero pixels, with the animation's
    // point (114, 127) as its hot spot.
    bool LoadFlcFrames(const char* path, int creationFlags = 0, int colourKey = -1);
    bool LoadFlcFrames(const uint8_t* data, size_t size, int creationFlags = 0, int colourKey = -1);

    bool SavePgf(const char* path) const;
    // The bytes SavePgf writes.
    std::vector<uint8_t> EncodePgf() const;
};
