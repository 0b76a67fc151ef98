#pragma once
#include <cstdint>

#include "toolkit/geometry.h"

// Pixel format codes.
enum : int {
    kFormat8 = 8,      // palette indices
    kFormat565 = 16,
    kFormat555 = 17,
    kFormat1555 = 18,  // 5-5-5 with the top bit set
    kFormat4444 = 19,  // alpha 15
    kFormat24 = 24,
    kFormat32 = 32,
};

inline int BytesPerPixel(int format) { return (format & ~7) / 8; }

// The toolkit's one pixel container. Every surface here is a block of memory:
// either its own (from MemAllocFun) or borrowed (image data inside a loaded
// file, the display's canvas). Every coordinate an operation is given has the
// origin added and is clipped to the clip rectangle.
//
// 8-bit surfaces have their pitch rounded up to a multiple of 4, as the row
// copies of the image loaders expect; so do the other formats.
class CSurface {
public:
    uint8_t* pixels = nullptr;
    int extra = 0;  // free word kept with PGF images
    int width = 0;
    int height = 0;
    int pitch = 0;
    int format = 0;
    int colourKey = -1;
    CGfxRect clip;
    CGfxPoint origin;
    bool borrowed = false;
    bool primary = false;
    bool flipping = false;
    bool inVideoMemory = false;

    CSurface() = default;
    ~CSurface() { Release(); }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Own zero-filled memory; flags (display memory, texture, z-buffer) have
    // no meaning for memory surfaces and are ignored.
    bool Create(int width, int height, int format, int flags = 0, int colourKey = -1);
    // Over memory the caller keeps; pitch 0 means the row width in bytes.
    bool CreateOverMemory(uint8_t* pixels, int width, int height, int format, int colourKey,
                          int pitch);
    // The display's canvas of the current mode (borrowed).
    bool CreatePrimary(int backBufferCount);
    // A surface of the other's size in the display's format. The display's
    // canvas never flips, so this is always a surface of its own.
    bool CreateFrom(const CSurface& other, bool videoMemory);
    void Release();

    bool Lock() { return pixels != nullptr; }
    bool EnsureLocked() { return pixels != nullptr; }
    bool Unlock() { return true; }
    bool ReleaseDC() { return true; }

    // Adds the origin in place; true when the point lies inside the clip.
    bool MapPoint(CGfxPoint& point) const;
    // Caller coordinates: the clip becomes its intersection with rect + origin.
    void ClipTo(const CGfxRect& rect);
    // Surface pixels.
    void ClipToSurfaceRect(const CGfxRect& rect);
    void ResetClip() { clip = CGfxRect(0, 0, width, height); }

    bool FillRect(const CGfxRect& rect, int colourIndex);
    // Copies the source from (sourceX, sourceY) to destRect. The source
    // rectangle is also clipped to the source surface, so a small source never
    // reads outside its pixels.
    bool Blit(const CGfxRect& destRect, const CSurface& source, int sourceX, int sourceY);
    // Nearest-pixel scaling of the (clipped) source rectangle into the
    // (clipped) destination rectangle; formats must be equal.
    bool StretchBlit(const CGfxRect& destRect, const CSurface& source, const CGfxRect& sourceRect);
    bool Flip(const CSurface& backBuffer);

    // Images (toolkit/image.cpp). LoadImage picks the reader by the path's
    // extension; a missing file leaves a 1 x 1 8-bit surface and false.
    bool LoadImage(const char* path, int creationFlags = 0, int colourKey = -1);
    bool LoadBmp(const char* path, int creationFlags = 0, int colourKey = -1);
    // 8-bit surfaces with the game palette, the others as 24-bit; bottom-up.
    bool SaveBmp(const char* path) const;

    CGfxPoint Size() const { return {width, height}; }
    uint8_t* Row(int y) const { return pixels + static_cast<intptr_t>(y) * pitch; }
    bool HasPixels() const { return pixels != nullptr; }
};
