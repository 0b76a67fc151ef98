// Frame sets: loading by extension, PGF sets, GIF images and trimmed FLC
// frames; saving as a PGF set.
#include "toolkit/frameset.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "core/exception.h"
#include "frame/fields.h"
#include "frame/packagemanager.h"
#include "platform/files.h"
#include "toolkit/flc.h"
#include "toolkit/gif.h"
#include "toolkit/image.h"

namespace {
// A set of pictures: the magic and the count, then the pictures.
struct CPgfSetHeader {
    uint32_t magic = pgf::kSetMagic;
    uint32_t count = 0;
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.U32(h.magic);
        v.U32(h.count);
    }
};
}  // namespace

bool CFrameSet::Load(const char* path, int creationFlags, int key) {
    if (!path) return false;
    const size_t n = std::strlen(path);
    char ext[5] = {};
    if (n >= 4)
        for (int i = 0; i < 4; ++i) ext[i] = char(std::toupper(static_cast<unsigned char>(path[n - 4 + i])));
    if (std::strcmp(ext, ".PGF") == 0) return LoadPgfSet(path, creationFlags, key);
    if (std::strcmp(ext, ".GIF") == 0) return LoadGifFrames(path, creationFlags, key);
    if (std::strcmp(ext, ".FLC") == 0) return LoadFlcFrames(path, creationFlags, key);
    const bool bmp = std::strcmp(ext, ".BMP") == 0;
    if (!bmp && std::strcmp(ext, ".JPG") != 0) return false;
    // A frame that fails stays, empty: the frames after it keep their numbers.
    const int i = Count();
    frames.SetSize(i + 1);
    return bmp ? frames[i].LoadBmp(path, creationFlags, key) : frames[i].LoadJpeg(path, creationFlags, key);
}

bool CFrameSet::LoadPgfSet(CLoadedFile& file, int creationFlags, int key) {
    if (!file.data || !file.cursor) return false;
    const uint8_t* end = file.data + file.size;
    if (file.cursor < file.data || end - file.cursor < 8) return false;
    CPgfSetHeader header;  // the magic is not checked
    ReadFieldsFrom(file.cursor, 8, header);
    file.cursor += 8;
    const uint32_t count = header.count;
    // No more frames than the data could hold, plus the one that shows it short.
    const uint64_t fit = uint64_t(end - file.cursor) / pgf::kHeader + 1;
    const int wanted = int(count < fit ? count : fit);
    const int base = Count();
    frames.SetSize(base + wanted);
    // From the first that fails on, the frames stay empty: the set keeps
    // its count and every frame its number.
    for (int i = 0; i < wanted; ++i)
        if (!frames[base + i].LoadPgfFromFile(file, creationFlags, key)) return false;
    return true;
}

bool CFrameSet::LoadPgfSet(const char* path, int creationFlags, int key) {
    try {
        CLoadedFile file;
        file.Open(path);
        const bool ok = LoadPgfSet(file, creationFlags, key);
        // Frames loaded before a failure may point into the data as well.
        if (creationFlags == 3) file.Retain();
        return ok;
    } catch (const CGFXException&) {
        return false;
    }
}

bool CFrameSet::LoadGifFrames(const uint8_t* data, size_t size, int creationFlags, int key) {
    struct Closer {
        ~Closer() { g_gifDecoder.Close(); }
    } closer;
    CImageDecodeInfo info;
    info.wantColours = 1;
    if (g_gifDecoder.ReadHeader(data, size, info) != CGifDecoder::kOk) return false;
    while (g_gifDecoder.NextImage() == CGifDecoder::kOk) {
        const int i = Count();
        frames.SetSize(i + 1);
        if (!frames[i].LoadGifImage(g_gifDecoder, info, creationFlags, key)) return false;   // stays, empty
    }
    return true;
}

bool CFrameSet::LoadGifFrames(const char* path, int creationFlags, int key) {
    CLoadedFile file;
    file.Open(path);
    return LoadGifFrames(file.data, file.size, creationFlags, key);
}

bool CFrameSet::LoadFlcFrames(const uint8_t* data, size_t size, int creationFlags, int key) {
    std::unique_ptr<TFAnimation, void (*)(TFAnimation*)> a(TFAnimation_NewMem(data, size), &TFAnimation_Free);
    if (!a) return false;
    TFAnimationInfo info;
    TFAnimation_GetInfo(a.get(), &info);
    const int w = info.width, h = info.height;
    if (w > kMaxImageSide || h > kMaxImageSide) return false;
    // The decoder writes rows of the animation's width, so it gets a buffer
    // of exactly that pitch rather than a surface's rounded one.
    std::vector<uint8_t> work(size_t(w) * size_t(h));
    uint8_t palette[768] = {};
    TFAnimation_SetBuffers(a.get(), work.data(), palette);
    const int base = Count();
    frames.SetSize(base + info.frameCount);
    for (int i = 0; i < info.frameCount; ++i) {
        // This frame and the ones after it stay empty.
        if (!TFFrame_Decode(a.get())) return false;
        auto at = [&](int x, int y) { return work[size_t(y) * size_t(w) + size_t(x)]; };
        auto rowEmpty = [&](int y, int l, int r) {
            for (int x = l; x < r; ++x)
                if (at(x, y)) return false;
            return true;
        };
        auto columnEmpty = [&](int x, int t, int b) {
            for (int y = t; y < b; ++y)
                if (at(x, y)) return false;
            return true;
        };
        int top = 0, bottom = h, left = 0, right = w;
        while (top < bottom && rowEmpty(top, 0, w)) ++top;
        if (top == bottom) {
            top = left = 0;
            bottom = right = 1;
        } else {
            while (rowEmpty(bottom - 1, 0, w)) --bottom;
            while (columnEmpty(left, top, bottom)) ++left;
            while (columnEmpty(right - 1, top, bottom)) --right;
        }
        CSurface& s = frames[base + i];
        if (!s.Create(right - left, bottom - top, kFormat8, creationFlags, key) || !s.Lock()) {
            s.Release();   // stays, empty
            return false;
        }
        for (int y = top; y < bottom; ++y)
            std::memcpy(s.Row(y - top), work.data() + size_t(y) * size_t(w) + size_t(left), size_t(right - left));
        s.Unlock();
        s.origin = {pgf::kFlcHotSpotX - left, pgf::kFlcHotSpotY - top};
    }
    return true;
}

bool CFrameSet::LoadFlcFrames(const char* path, int creationFlags, int key) {
    CLoadedFile file;
    file.Open(path);
    return LoadFlcFrames(file.data, file.size, creationFlags, key);
}

std::vector<uint8_t> CFrameSet::EncodePgf() const {
    CPgfSetHeader header;
    header.count = uint32_t(Count());
    std::vector<uint8_t> b = FieldBytes(header);
    for (const CSurface& s : frames) {
        const std::vector<uint8_t> one = pgf::Encode(s);
        // A frame without pixels would leave a set that cannot be read back.
        if (one.empty()) return {};
        b.insert(b.end(), one.begin(), one.end());
    }
    return b;
}

bool CFrameSet::SavePgf(const char* path) const {
    const std::vector<uint8_t> b = EncodePgf();
    if (b.empty()) return false;
    // Written beside and renamed over: a reader (another game, or a game
    // killed halfway) never finds a set cut short that still parses.
    return plat::WriteWholeFile(path, b.data(), b.size());
}
