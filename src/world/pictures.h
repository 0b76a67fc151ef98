#pragma once

class CSurface;

// Loads a world picture (crest, flag, photo) into the surface. A damaged file
// counts as one that cannot be loaded, so the caller's fallback is used
// rather than stopping the game; only running out of memory is thrown.
bool LoadWorldPicture(CSurface& surface, const char* path);
// A new empty surface; out of memory throws CGFXException -0xfffe.
CSurface* NewWorldSurface();
