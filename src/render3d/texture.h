#pragma once
#include <cstdint>

#include "core/dynarray.h"
#include "toolkit/surface.h"

// Textures of the 3D match: a picture loaded from a file plus its texels as
// a 64 KB aligned 256 x 256 page, the form the rasteriser samples. All of
// them are shared through g_textureCache by name: holders acquire a name
// (the first one loads the file) and release it; the last release deletes.

constexpr int kTextureFlag = 4;  // image loader flag: made for texturing

class CTexture : public CSurface {
public:
    char name[128] = {};  // upper case: the cache's key
    CDynArray<uint8_t> pageStorage;
    uint8_t* page = nullptr;
    int32_t pageMade = 0;

    explicit CTexture(const char* name);
    ~CTexture();

    // Any picture held before is released first.
    bool LoadFile(const char* path, unsigned flags, int colourKey);
    // Memory surfaces share the one game palette: nothing to restore.
    bool RestorePalette() { return true; }
    // Made on the first call from the picture's first 256 rows of 256 texels
    // (zero where an 8-bit picture is smaller, all zero for any other
    // format), then kept as it is even when the picture is loaded again.
    uint8_t* GetTexelPage();
};

struct CTextureCacheEntry {
    CTexture* texture = nullptr;
    int32_t owned = 0;     // the cache deletes the texture with the entry
    int32_t refCount = 0;  // holders minus one
};

// Entries in ascending order of name.
class CTextureCache {
public:
    CDynArray<CTextureCacheEntry> entries;

    CTextureCache() = default;
    CTextureCache(const CTextureCache&) = delete;
    CTextureCache& operator=(const CTextureCache&) = delete;
    ~CTextureCache() { Clear(); }

    // The named texture with one more holder. When it is not cached and a file
    // is given, it is loaded (with the colour key) and added; null when absent
    // without a file, or when the file does not load. A cached name ignores
    // the file and key it is given.
    CTexture* Acquire(const char* name, const char* file, int colourKey = -1);
    // One holder less; the last one deletes it. Unknown names do nothing.
    void Release(const char* name);
    bool RestorePalettes();
    // Deletes every owned texture and frees the array (program exit, tests).
    void Clear();
    // Holders of a cached name, 0 when it is not cached.
    int Holders(const char* name) const;

private:
    // Index of the name, or where it would be inserted (found false).
    int Find(const char* upperName, bool& found) const;
};

extern CTextureCache g_textureCache;

// Upper-cases a texture name into out (128 bytes, always terminated).
void TextureKey(const char* name, char out[128]);
