// PGF images: read at a loaded file's cursor (copied, or pointed into with
// creation flags 3) and written back as they lie in the surface.
#include <cstring>

#include "frame/fields.h"
#include "frame/bufferedfile.h"
#include "frame/packagemanager.h"
#include "toolkit/frameset.h"
#include "toolkit/image.h"

namespace {
// Rows longer than this are not a picture the game draws.
constexpr uint32_t kMaxPitch = 65536;
}

namespace pgf {

// A picture's header: the magic, the sides, the origin, the stored pitch and
// the extra value.
struct CHeader {
    uint32_t magic = kImageMagic;
    uint32_t width = 0, height = 0;
    int32_t originX = 0, originY = 0;
    uint32_t pitch = 0;
    int32_t extra = 0;
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.U32(h.magic);
        v.U32(h.width);
        v.U32(h.height);
        v.I32(h.originX);
        v.I32(h.originY);
        v.U32(h.pitch);
        v.I32(h.extra);
    }
};

std::vector<uint8_t> Encode(const CSurface& s) {
    std::vector<uint8_t> b;
    if (!s.HasPixels() || s.width <= 0 || s.height <= 0 || s.pitch <= 0) return b;
    const size_t bytes = size_t(s.pitch) * size_t(s.height);
    b.reserve(kHeader + bytes);
    CHeader h;
    h.width = uint32_t(s.width);
    h.height = uint32_t(s.height);
    h.originX = s.origin.x;
    h.originY = s.origin.y;
    h.pitch = uint32_t(s.pitch);
    h.extra = s.extra;
    b = FieldBytes(h);
    b.insert(b.end(), s.pixels, s.pixels + bytes);
    return b;
}

}  // namespace pgf

bool CSurface::LoadPgfFromFile(CLoadedFile& file, int creationFlags, int key) {
    Release();
    if (!file.data || !file.cursor || file.cursor < file.data || file.cursor > file.data + file.size) return false;
    uint8_t* const end = file.data + file.size;
    uint8_t* at = file.cursor;
    if (size_t(end - at) < pgf::kHeader) {
        file.cursor = end;
        return false;
    }
    pgf::CHeader header;
    ReadFieldsFrom(at, pgf::kHeader, header);
    const uint32_t magic = header.magic;
    const uint32_t w = header.width;
    const uint32_t h = header.height;
    const int ox = header.originX;
    const int oy = header.originY;
    const uint32_t storedPitch = header.pitch;
    extra = header.extra;
    at += pgf::kHeader;
    file.cursor = at;
    if (magic != pgf::kImageMagic) return false;
    // The header is checked against the data: nothing is read past the file.
    if (w == 0 || h == 0 || w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide) || storedPitch < w ||
        storedPitch > kMaxPitch || uint64_t(storedPitch) * h > uint64_t(end - at)) {
        file.cursor = end;
        return false;
    }
    const size_t bytes = size_t(storedPitch) * h;
    const int savedExtra = extra;
    // A package mapping is read-only and goes when the package closes, so
    // only a file of our own can be pointed into.
    if (creationFlags == 3 && !file.mapped) {
        CreateOverMemory(at, int(w), int(h), kFormat8, key, int(storedPitch));
    } else {
        if (!Create(int(w), int(h), kFormat8, creationFlags, key) || !Lock()) return false;
        if (uint32_t(pitch) == storedPitch) {
            std::memcpy(pixels, at, bytes);
        } else {
            for (uint32_t y = 0; y < h; ++y) std::memcpy(Row(int(y)), at + size_t(y) * storedPitch, w);
        }
        Unlock();
    }
    extra = savedExtra;
    origin = {ox, oy};
    file.cursor = at + bytes;
    return true;
}

bool CSurface::LoadPgf(const char* path, int creationFlags, int key) {
    CLoadedFile file;
    file.Open(path);
    const bool ok = LoadPgfFromFile(file, creationFlags, key);
    if (ok && borrowed) file.Retain();  // the surface's pixels lie in it
    return ok;
}

bool CSurface::SavePgf(CBufferedFile& file) const {
    const std::vector<uint8_t> b = pgf::Encode(*this);
    if (b.empty()) return false;
    file.Write(b.data(), uint32_t(b.size()));
    return true;
}
