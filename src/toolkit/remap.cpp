// Pixel remapping through 256-entry tables, and pictures stored with a
// palette of their own brought onto the game palette.
#include <cstring>

#include "toolkit/palette.h"
#include "toolkit/surface.h"

bool CSurface::RemapRect(const CGfxRect& rect, const uint8_t table[256]) {
    // The rectangle is relative to the origin; adding it gives pixel coordinates. An empty result
    // counts as success and needs no lock.
    const CGfxRect r = rect.Add(origin).Intersect(clip).Intersect(CGfxRect(0, 0, width, height));
    if (!r.IsValid()) return true;
    if (!EnsureLocked() || format != kFormat8) return false;
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = Row(y) + r.left;
        for (int x = 0; x < r.Width(); ++x) p[x] = table[p[x]];
    }
    return true;
}

bool CSurface::RemapToGamePalette(const uint32_t colours[256]) {
    uint8_t map[256];
    bool same = true;
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = colours[i];
        // Red is in the low byte, so 0x0000FF is pure red; the top byte is ignored.
        const CGfxColour colour(uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16));
        map[i] = RgbToPaletteIndex(colour);
        const CPaletteEntry& e = g_palette.entries[i];
        if ((c & 0xFFFFFF) != (uint32_t(e.red) | uint32_t(e.green) << 8 | uint32_t(e.blue) << 16)) same = false;
    }
    // With identical colours the pixels must stay as they are: the 16-bit lookup could move them
    // to other indices.
    if (same) return true;
    // RemapRect adds the origin back, so it is subtracted here.
    return RemapRect(CGfxRect(-origin.x, -origin.y, width - origin.x, height - origin.y), map);
}
