// Textures, their texel pages and the shared cache.
#include "render3d/texture.h"

#include <cstring>
#include <memory>

#include "platform/paths.h"
#include "render3d/raster.h"

// Shares loaded pictures by name and turns them into the aligned texel pages that are sampled when
// drawing. Names are folded to one case, and the cache keeps its entries sorted by that key for a
// binary search. Acquire and Release must pair up, since the count alone decides when a texture is
// deleted.
CTextureCache g_textureCache;

// A null name gives an empty key, and names that agree in their first 127 folded characters share
// one entry.
void TextureKey(const char* name, char out[128]) {
    size_t i = 0;
    for (; name && name[i] && i < 127; ++i) out[i] = char(plat::FoldCase(static_cast<unsigned char>(name[i])));
    out[i] = 0;
}

CTexture::CTexture(const char* n) { TextureKey(n, name); }

CTexture::~CTexture() {
    Release();
    pageStorage.Free();
}

bool CTexture::LoadFile(const char* path, unsigned flags, int colourKey) {
    Release();
    return LoadImage(path, int(flags | kTextureFlag), colourKey);
}

uint8_t* CTexture::GetTexelPage() {
    if (pageMade) return page;
    // One byte short of two pages is enough for an aligned page at any start address: in the worst
    // case 65535 bytes are skipped and 65536 remain.
    pageStorage.SetSize(2 * kTexelPageSize - 1);
    const uintptr_t at = reinterpret_cast<uintptr_t>(pageStorage.data);
    // The outer modulo turns a skip of 65536 into 0 when the storage is already aligned; without
    // it the page would run past the end.
    page = pageStorage.data + ((kTexelPageSize - at % kTexelPageSize) % kTexelPageSize);
    if (EnsureLocked() && format == kFormat8) {
        const int rows = height < 256 ? height : 256;
        const int cols = width < 256 ? width : 256;
        for (int y = 0; y < rows; ++y) std::memcpy(page + y * 256, Row(y), size_t(cols));
    }
    Unlock();
    pageMade = 1;
    return page;
}

// The key must already be folded, as strcmp is case-sensitive. Looking for B among A and C ends
// with lo = 1, the slot between them.
int CTextureCache::Find(const char* key, bool& found) const {
    int lo = 0, hi = entries.count;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int c = std::strcmp(entries.data[mid].texture->name, key);
        if (c == 0) {
            found = true;
            return mid;
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    found = false;
    return lo;
}

CTexture* CTextureCache::Acquire(const char* name, const char* file, int colourKey) {
    char key[128];
    TextureKey(name, key);
    bool found;
    const int at = Find(key, found);
    if (found) {
        ++entries.data[at].refCount;
        return entries.data[at].texture;
    }
    if (!file) return nullptr;
    char path[256];
    std::strncpy(path, file, 255);
    path[255] = 0;
    auto texture = std::make_unique<CTexture>(key);
    if (!texture->LoadFile(path, 0, colourKey)) return nullptr;
    entries.SetSize(entries.count + 1);
    // The count has already grown, so count - 1 - at is the number of old entries from at onwards.
    std::memmove(entries.data + at + 1, entries.data + at, sizeof(CTextureCacheEntry) * size_t(entries.count - 1 - at));
    entries.data[at] = {texture.release(), 1, 0};
    return entries.data[at].texture;
}

void CTextureCache::Release(const char* name) {
    char key[128];
    TextureKey(name, key);
    bool found;
    const int at = Find(key, found);
    if (!found) return;
    CTextureCacheEntry& e = entries.data[at];
    // The count is holders minus one: after two Acquires it is 1, the first Release leaves 0 and
    // keeps the texture, the second reaches -1 and deletes it.
    if (--e.refCount >= 0) return;
    // This has to precede the move, after which e refers to the following entry.
    if (e.owned) delete e.texture;
    std::memmove(entries.data + at, entries.data + at + 1, sizeof(CTextureCacheEntry) * size_t(entries.count - 1 - at));
    if (entries.count == 1)
        entries.Free();
    else
        entries.SetSize(entries.count - 1);
}

bool CTextureCache::RestorePalettes() {
    bool all = true;
    // &= does not short-circuit, so every texture is asked even after one has failed.
    for (CTextureCacheEntry& e : entries) all &= e.texture->RestorePalette();
    return all;
}

void CTextureCache::Clear() {
    for (CTextureCacheEntry& e : entries)
        if (e.owned) delete e.texture;
    entries.Free();
}

int CTextureCache::Holders(const char* name) const {
    char key[128];
    TextureKey(name, key);
    bool found;
    const int at = Find(key, found);
    return found ? entries.data[at].refCount + 1 : 0;
}
