#pragma once
#include <cstdint>

#include "toolkit/geometry.h"

class CLoadedFile;
class CBufferedFile;
class CGifDecoder;
struct CImageDecodeInfo;
class CVideoStream;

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
    CVideoStream* stream = nullptr;  // a clip playing into this surface (toolkit/video.cpp)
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
    // Frame sets keep surfaces in a growable array, which moves them.
    CSurface(CSurface&& other) noexcept;
    CSurface& operator=(CSurface&& other) noexcept;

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
    // extension (.BMP, .JPG, .GIF, .PGF, .AVI, .MPG); a missing file leaves a
    // 1 x 1 8-bit surface and false. Bitmaps are refused with CGFXException
    // naming the file when damaged; the other readers answer false.
    bool LoadImage(const char* path, int creationFlags = 0, int colourKey = -1);
    bool LoadBmp(const char* path, int creationFlags = 0, int colourKey = -1);
    // 8-bit surfaces with the game palette, the others as 24-bit; bottom-up.
    bool SaveBmp(const char* path) const;

    // PGF images (toolkit/pgf.cpp). Creation flags 3 make the surface point
    // into the loaded file, which is then kept for the rest of the run.
    bool LoadPgf(const char* path, int creationFlags = 0, int colourKey = -1);
    // One image at the file's cursor; the cursor moves past it.
    bool LoadPgfFromFile(CLoadedFile& file, int creationFlags = 0, int colourKey = -1);
    bool SavePgf(CBufferedFile& file) const;

    // GIF (toolkit/gif.cpp): the first image, mapped onto the game palette.
    bool LoadGif(const char* path, int creationFlags = 0, int colourKey = -1);
    // The image whose separator the decoder has just passed (NextImage), in
    // a surface of that image's own size.
    bool LoadGifImage(CGifDecoder& decoder, CImageDecodeInfo& info, int creationFlags = 0, int colourKey = -1);

    // JPEG (toolkit/jpeg.cpp), quantised to the game palette.
    bool LoadJpeg(const char* path, int creationFlags = 0, int colourKey = -1);

    // Video clips (toolkit/video.cpp): a file on disk, never inside a package.
    // Opened stopped; UpdateVideoFrame waits for the next frame of a running
    // clip and puts it into the surface in the display's format.
    bool LoadVideo(const char* path, int creationFlags = 0, int colourKey = -1);
    bool PlayVideo();
    bool StopVideo();  // and back to the start
    bool UpdateVideoFrame();
    bool IsVideo() const { return stream != nullptr; }

    // Effects (toolkit/surface_effects.cpp). Levels run 0 (no change) to
    // 256 (opaque); blends mix palette colours in RGB and map the result back
    // through the colour tables with a checkerboard dither. Every routine
    // clips to the clip rectangle and to the pixels of the source and mask,
    // and answers false only when a surface has no pixels or the wrong format.
    bool BlendFill(const CGfxRect& rect, CGfxColour colour, unsigned level);
    bool BlendConstant(const CGfxRect& rect, unsigned level, const CSurface& source, CGfxPoint sourcePoint);
    bool BlendMasked(const CGfxRect& rect, const CSurface& mask, CGfxPoint maskPoint, const CSurface& source,
                     CGfxPoint sourcePoint);
    // Paints a colour through an 8-bit weight mask (text and shadows); also
    // on 5-6-5 and 5-5-5 targets.
    bool ColourThroughMask(const CGfxRect& rect, const CSurface& mask, CGfxPoint maskPoint, CGfxColour colour);
    bool BlitLevel(const CGfxRect& rect, const CSurface& source, CGfxPoint sourcePoint, unsigned level);
    bool BlitTranslucent(const CGfxRect& rect, const CSurface& source, const CGfxRect& sourceRect, unsigned level);
    bool BlitThenBlendMasked(const CGfxRect& rect, const CSurface& mask, CGfxPoint maskPoint, const CSurface& source,
                             CGfxPoint sourcePoint, const CSurface& background, CGfxPoint backgroundPoint);
    bool RemapRect(const CGfxRect& rect, const uint8_t* table);
    bool RemapWithTableA(const CGfxRect& rect);  // darker
    bool RemapWithTableB(const CGfxRect& rect);  // lighter
    // Maps an image stored with other colours (0x00BBGGRR each) onto the
    // game palette; nothing when they already are the game palette's.
    bool RemapToGamePalette(const uint32_t* colours);
    // Destination edges kept on multiples of 4 pixels.
    bool StretchBlitAligned(const CGfxRect& destRect, const CSurface& source, const CGfxRect& sourceRect);

    // Transforms and masks: each makes this an 8-bit surface of the size it
    // needs (made again only when the size differs).
    bool MirrorX();
    // Flags: 1 quarter turn, 2 reversed (with 1: the other way), 4 mirrored.
    bool CopyTransformed(const CSurface& source, int flags);
    bool MakeMask(const CSurface& source, unsigned level);
    void ScaleValues(unsigned level);
    bool SmoothEdges(unsigned level);  // grey-level text masks
    bool SoftenEdges(unsigned level);  // 0/255 masks
    // A soft shadow of the mask toward the lower right.
    bool CastShadow(const CSurface& mask, int decay, int ceiling, unsigned level);
    // The relief the screens build from a mask: the same cast shadow.
    bool Emboss(const CSurface& mask, int decay, int ceiling, unsigned level) {
        return CastShadow(mask, decay, ceiling, level);
    }
    // A horizontal colour ramp over the whole surface.
    bool GradientFill(CGfxColour colourA, CGfxColour colourB);
    bool FillGradientRect(const CGfxRect& rect, CGfxColour colourA, CGfxColour colourB, unsigned level);

    // Sprites: flags 1-3 turn the source, 0x10 masks it by its non-zero
    // pixels, 0x20 the same with softened edges; a non-zero shadowDecay casts
    // a shadow of the mask.
    bool DrawSprite(uint32_t flags, uint8_t shadowDecay, uint8_t shadowCeiling, const CGfxRect& destRect,
                    const CSurface& source, const CSurface* mask, CGfxPoint sourcePoint, unsigned level);
    bool DrawSpriteNoMask(uint32_t flags, uint8_t shadowDecay, uint8_t shadowCeiling, const CGfxRect& destRect,
                          const CSurface& source, CGfxPoint sourcePoint, unsigned level) {
        return DrawSprite(flags, shadowDecay, shadowCeiling, destRect, source, nullptr, sourcePoint, level);
    }

    // Lines, frames and rectangles in a colour (nearest palette entry when
    // opaque, blended below level 256).
    bool FillRectRGB(const CGfxRect& rect, CGfxColour colour);
    bool FillRectColour(const CGfxRect& rect, CGfxColour colour, unsigned level = 256);
    bool FillRectLevel(const CGfxRect& rect, CGfxColour colour, unsigned level) {
        return FillRectColour(rect, colour, level);
    }
    bool FillWithColour(CGfxColour colour);
    // Corner and signed size.
    bool FillRectSize(CGfxPoint corner, CGfxPoint size, CGfxColour colour, unsigned level = 256);
    // Negative lengths run left or up.
    bool DrawHLine(CGfxPoint point, int length, CGfxColour colour, unsigned level = 256);
    bool DrawVLine(CGfxPoint point, int length, CGfxColour colour, unsigned level = 256);
    bool DrawVerticalLine(CGfxPoint point, int length, CGfxColour colour, unsigned level) {
        return DrawVLine(point, length, colour, level);
    }
    // Four pieces that never overlap, so a blended outline blends each pixel once.
    bool DrawRectOutline(const CGfxRect& rect, CGfxColour colour, unsigned level = 256);
    bool DrawRectOutlineLevel(const CGfxRect& rect, CGfxColour colour, unsigned level) {
        return DrawRectOutline(rect, colour, level);
    }
    // Four full bands; blended, the corners are blended twice.
    bool DrawFrame(const CGfxRect& rect, int thickness, CGfxColour colour, unsigned level = 256);
    bool DrawBottomRightEdge(const CGfxRect& rect, CGfxColour colour, unsigned level);
    // Black bottom-right edges stepping down and right from startLevel by
    // step while the level stays above 0.
    bool DrawDropShadow(const CGfxRect& rect, uint8_t step, uint8_t startLevel);
    bool DrawFrameSteps(const CGfxRect& rect, uint8_t step, uint8_t startLevel) {
        return DrawDropShadow(rect, step, startLevel);
    }

    CGfxPoint Size() const { return {width, height}; }
    CGfxPoint GetSize() const { return Size(); }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    uint8_t* Row(int y) const { return pixels + static_cast<intptr_t>(y) * pitch; }
    bool HasPixels() const { return pixels != nullptr; }
};
