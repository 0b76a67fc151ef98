#pragma once
#include <cstdint>

#include "toolkit/geometry.h"
#include "toolkit/surface.h"

struct CFontEntry;
class CControlWnd;
class CScreenWnd;

// What a control's Draw receives: the canvas surface aimed at the control
// (origin at its corner, clipped to it and its ancestors) and its text state.
class CDrawContext : public CSurface {
public:
    CGfxRect area;
    CGfxColour textColour;
    CGfxColour faceColour;
    char fontName[32] = {};
    CFontEntry* font = nullptr;
    uint32_t flags = 0;
    uint8_t style[5] = {};

    void SetTextColour(CGfxColour c) { textColour = c; }
    void SetFaceColour(CGfxColour c) { faceColour = c; }

    // Text (toolkit/drawcontext.cpp). Each CR and each LF starts a line;
    // the flags align it (0x20 left, 0x40 right, 0x100 top, 0x200 bottom,
    // else centred); style[1] and style[3] give a shadow's step and length,
    // style[4] the orientation (0-7: CopyTransformed's flags).
    void SelectFont(const char* name);
    // Styled (smoothed) with flag 0x08, else plain.
    void DrawText(const char* text, int left, int top, int right, int bottom, unsigned level);
    void DrawText(const char* text, const CGfxRect& r, unsigned level) {
        DrawText(text, r.left, r.top, r.right, r.bottom, level);
    }
    // Clipped to its rectangle. Translucent, shadowed or turned text, and
    // any target that is not 8-bit, go to the styled routine.
    void DrawTextPlain(const char* text, int left, int top, int right, int bottom, unsigned level);
    void DrawTextPlain(const char* text, const CGfxRect& r, unsigned level) {
        DrawTextPlain(text, r.left, r.top, r.right, r.bottom, level);
    }
    // Through an 8-bit mask: clipped to the surface's clip only.
    void DrawTextStyled(const char* text, int left, int top, int right, int bottom, unsigned level, bool smooth);
    void DrawTextStyled(const char* text, const CGfxRect& r, unsigned level, bool smooth) {
        DrawTextStyled(text, r.left, r.top, r.right, r.bottom, level, smooth);
    }
    // This context becomes an 8-bit copy of the rectangle of the source,
    // with its text state; drawing in the source's coordinates lands in it.
    bool CreateOffscreen(const CDrawContext& source, const CGfxRect& rect, bool copyPixels);
    // The clip in caller coordinates.
    CGfxRect CallerClip() const { return clip.Subtract(origin); }
};

// Width: the widest line's advances; height: font height x lines.
CGfxPoint MeasureText(const CFontEntry* font, const char* text);
inline void MeasureText(const CFontEntry* font, CGfxPoint& size, const char* text) { size = MeasureText(font, text); }
// Paints 1-bit glyphs in a palette index into 8-bit pixels (surface
// coordinates), inside clip, which must lie inside the pixels.
void DrawGlyphs(const char* text, CGfxPoint position, uint8_t colourIndex, const CFontEntry& font,
                const CGfxRect& clip, uint8_t* pixels, int pitch);
// Where plain text of that size starts in rect under the context's
// alignment flags (0x20 left, 0x40 right, 0x100 top, 0x200 bottom; else
// centred).
CGfxPoint TextOrigin(unsigned flags, const CGfxRect& rect, CGfxPoint size);
// The box of the pixels DrawGlyphs paints for text at position; empty when
// it paints none.
CGfxRect InkedBox(const char* text, CGfxPoint position, const CFontEntry& font);
// Icons for a rating: value / 10 half steps, full icons two steps at
// a time, a half icon for an odd one, the rectangle moving by step after
// each full icon; then the value as text when textRect is valid.
void DrawRatingIcons(CDrawContext& dc, CGfxRect rect, CGfxPoint step, const CSurface& fullIcon,
                     const CSurface& fullMask, const CSurface& halfIcon, const CSurface& halfMask,
                     const CGfxRect& textRect, int value);

// Aims the owner screen's canvas at one control for the length of a paint.
class CWndPainter {
public:
    CScreenWnd* owner = nullptr;
    CControlWnd* window = nullptr;
    CDrawContext* context = nullptr;

    // False when the control has no owner screen or the canvas has no pixels.
    bool Begin(CControlWnd* window);
    void ClipToSurfaceRect(const CGfxRect& rect);
    bool IsUpdateNeeded() const;
    // Merges the drawn area into the owner's update area.
    void End();

private:
    CGfxPoint savedOrigin_;
    CGfxRect savedClip_;
};
