/*
 * Allocates surfaces and loads pictures into them; a caught graphics exception other than out of
 * memory releases the surface and becomes false.
 */
#include "world/pictures.h"

#include <new>

#include "core/exception.h"
#include "toolkit/surface.h"

bool LoadWorldPicture(CSurface& surface, const char* path) {
    try {
        return surface.LoadImage(path, 0, -1);
    } catch (const CGFXException& e) {
        if (e.code == CGFXException::kOutOfMemory) throw;
        surface.Release();
        return false;
    }
}

CSurface* NewWorldSurface() { return new CSurface; }
