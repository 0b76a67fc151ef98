#pragma once
#include <cstdint>

#include "toolkit/geometry.h"
#include "toolkit/surface.h"

// The software rasteriser of the 3D view: convex polygons given in whole
// pixels (surface coordinates, origin added), filled flat or from a texel
// page into 8-bit surfaces, clipped to the clip rectangle (and the surface).
// Every primitive answers true when the pixels were accessible, whether or
// not anything was drawn. At most kMaxPolygonPoints vertices.
//
// Edge positions are kept in 64 bits, so vertices far off screen (the
// projections of points just in front of the eye) cut their edges exactly
// where they cross the clip rectangle.

constexpr int kMaxPolygonPoints = 16;

// A texel page: 256 rows of 256 palette indices, row pitch 256; texel (u, v)
// at page + v x 256 + u, coordinates modulo 256.
constexpr int kTexelPageSize = 65536;

// Texture coordinates in signed 16.16 texels of the page.
struct CTexCoord {
    int32_t u = 0;
    int32_t v = 0;
};

// Span modes.
enum : int {
    kSpanTexture = 0,
    kSpanRemap = 1,        // source is a 256-entry table over what is there
    kSpanBlend = 2,        // blendTable[texel x 256 + destination]
    kSpanHalfRes = 3,      // pairs of pixels share the right one's texel
    kSpanTransparent = 4,  // texel 0 leaves the destination
    kSpanColourTable = 5,  // texels 128..255 through g_polyColourTable
    kSpanShade = 6,        // non-zero texels darken what lies behind
    kSpanHighlight = 7,    // non-zero texels lighten what lies behind
};

// Mode 5's table (256 entries). Nothing sets it; while it is null mode 5
// draws nothing.
extern const uint8_t* g_polyColourTable;

bool FillPolygon(CSurface& surface, int count, const CGfxPoint* points, uint8_t colour);
bool DrawPolygon(CSurface& surface, int count, const CGfxPoint* points, const uint8_t* source,
                 const CTexCoord* uv, int mode, const uint8_t* blendTable);
// Four points with the texture rectangle's corners (left, top), (right, top),
// (right, bottom), (left, bottom), in whole texels.
bool DrawTexturedQuad(CSurface& surface, const CGfxPoint* points, const uint8_t* page, int left, int top,
                      int right, int bottom, int mode, const uint8_t* blendTable);

// The line colour ramp: seven palette indices from the base c (the outer end
// of a smoothed side) to c + 6 (the line colour).
extern uint8_t g_lineColourBase;
void SetLineColourBase(int c);
// A pitch line: the four projected corners of its strip, smoothed on its
// long sides through the ramp.
bool DrawLineBand(CSurface& surface, const CGfxPoint* points);

// The texture rectangle of the pitch lines, in 16.16 texels of the pitch's
// page, as the loading of a match sets it. The software drawing reads none
// of it: its ground lines are line bands in the line colour ramp.
struct CLineTextureRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};
extern CLineTextureRect g_lineTextureRect;
// Texels given as fractions: an inset of a tenth keeps the texels next to
// the rectangle out of the lines.
void SetLineTextureRect(double left, double top, double right, double bottom);

// Sprite copies into a texel page at (x, y) mod 256: whole rows of pitch
// bytes, each followed by a zero margin (4 texels, 8 for the remapped copy),
// cut where the page ends.
bool CopyToTexturePage(CSurface& surface, uint8_t* page, int x, int y);
bool CopyToTexturePageRemapped(CSurface& surface, uint8_t* page, int x, int y, const uint8_t* table);
