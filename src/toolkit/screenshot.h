#pragma once
#include "toolkit/palette.h"
#include "toolkit/surface.h"

// Writes an 8-bit surface with its palette as an uncompressed 8-bit BMP at a
// game path (in the user folder).
bool SaveBmp8(const CSurface& picture, const CPaletteEntry* palette, const char* gamePath);
