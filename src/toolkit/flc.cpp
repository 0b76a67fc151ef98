// FLIC (FLC) frame decoding: palette packets, word and byte deltas, byte
// runs, black and copied frames.
#include "toolkit/flc.h"

#include <cstring>
#include <new>

#include "core/bytes.h"

namespace {

TFMessageHook g_messageHook = nullptr;

enum : uint16_t {
    kFrameChunk = 0xF1FA,
    kColour256 = 4,
    kWordDelta = 7,
    kColour64 = 11,
    kByteDelta = 12,
    kBlack = 13,
    kByteRun = 15,
    kCopy = 16,
};

// Reads inside one sub-chunk; running off its end clears ok.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;
    uint8_t U8() {
        if (p >= end) {
            ok = false;
            return 0;
        }
        return *p++;
    }
    uint16_t U16() {
        if (end - p < 2) {
            ok = false;
            p = end;
            return 0;
        }
        const uint16_t v = le::Get16(p);
        p += 2;
        return v;
    }
    const uint8_t* Take(size_t n) {
        if (size_t(end - p) < n) {
            ok = false;
            p = end;
            return nullptr;
        }
        const uint8_t* at = p;
        p += n;
        return at;
    }
};

// Writes into one line of the frame; what falls outside is dropped.
struct Frame {
    uint8_t* pixels;
    int width, height;
    void Copy(int x, int y, const uint8_t* from, int n) {
        if (y < 0 || y >= height || x >= width || n <= 0) return;
        if (x < 0) {
            from -= x;
            n += x;
            x = 0;
        }
        if (n > width - x) n = width - x;
        if (n > 0) std::memcpy(pixels + size_t(y) * size_t(width) + size_t(x), from, size_t(n));
    }
    void Fill(int x, int y, uint8_t v, int n) {
        if (y < 0 || y >= height || x >= width || n <= 0) return;
        if (n > width - x) n = width - x;
        std::memset(pixels + size_t(y) * size_t(width) + size_t(x), v, size_t(n));
    }
};

bool Colours(TFAnimation* a, Reader r, bool eightBit) {
    int packets = r.U16();
    int index = 0;
    while (packets-- > 0 && r.ok) {
        index += r.U8();
        int count = r.U8();
        if (count == 0) count = 256;
        const uint8_t* c = r.Take(size_t(count) * 3);
        if (!c) break;
        for (int k = 0; k < count; ++k, ++index)
            if (index < 256)
                for (int j = 0; j < 3; ++j) a->palette[3 * index + j] = eightBit ? uint8_t(c[3 * k + j] >> 2) : c[3 * k + j];
    }
    if (a->paletteHook) a->paletteHook(a->palette);
    return r.ok;
}

bool WordDelta(Frame& f, Reader r) {
    int lines = r.U16();
    int y = 0;
    while (lines > 0 && r.ok) {
        const uint16_t w = r.U16();
        if ((w & 0xC000) == 0xC000) {  // skip lines; not counted as a line
            y += 0x10000 - w;
            continue;
        }
        if ((w & 0xC000) == 0x8000) {  // the line's last pixel (odd widths); the packet count follows
            const uint8_t v = uint8_t(w);
            f.Fill(f.width - 1, y, v, 1);
            continue;
        }
        int x = 0;
        for (int packets = w; packets > 0 && r.ok; --packets) {
            x += r.U8();
            const int c = int8_t(r.U8());
            if (c >= 0) {
                const uint8_t* words = r.Take(size_t(c) * 2);
                if (words) f.Copy(x, y, words, 2 * c);
                x += 2 * c;
            } else {
                const uint8_t* pair = r.Take(2);
                if (!pair) break;
                for (int k = 0; k < -c; ++k, x += 2) f.Copy(x, y, pair, 2);
            }
        }
        ++y;
        --lines;
    }
    return r.ok;
}

bool ByteDelta(Frame& f, Reader r) {
    int y = r.U16();
    int lines = r.U16();
    for (; lines > 0 && r.ok; --lines, ++y) {
        int x = 0;
        for (int packets = r.U8(); packets > 0 && r.ok; --packets) {
            x += r.U8();
            const int c = int8_t(r.U8());
            if (c >= 0) {
                const uint8_t* bytes = r.Take(size_t(c));
                if (bytes) f.Copy(x, y, bytes, c);
                x += c;
            } else {
                f.Fill(x, y, r.U8(), -c);
                x -= c;
            }
        }
    }
    return r.ok;
}

// The line's packet count byte is not trusted (it overflows on wide lines):
// packets follow until the line is full.
bool ByteRun(Frame& f, Reader r) {
    for (int y = 0; y < f.height && r.ok; ++y) {
        r.U8();
        for (int x = 0; x < f.width && r.ok;) {
            const int c = int8_t(r.U8());
            if (c >= 0) {
                f.Fill(x, y, r.U8(), c);
                x += c;
            } else {
                const uint8_t* bytes = r.Take(size_t(-c));
                if (bytes) f.Copy(x, y, bytes, -c);
                x -= c;
            }
        }
    }
    return r.ok;
}

bool Fail(const char* text) {
    TFReportMessage(text);
    return false;
}

}  // namespace

void TFSetMessageHook(TFMessageHook hook) { g_messageHook = hook; }

void TFReportMessage(const char* text) {
    if (g_messageHook) g_messageHook(text);
}

TFAnimation* TFAnimation_NewMem(const uint8_t* data, size_t size) {
    if (!data || size < 128 || le::Get16(data + 12) != 8 || le::Get16(data + 8) == 0 || le::Get16(data + 10) == 0) {
        TFReportMessage("Animation format error in TFAnimation_NewMem()\n");
        return nullptr;
    }
    TFAnimation* a = new (std::nothrow) TFAnimation;
    if (!a) {
        TFReportMessage("Memory allocation error in TFAnimation_NewMem()\n");
        return nullptr;
    }
    a->data = data;
    a->size = size;
    a->frameCount = le::Get16(data + 6);
    a->width = le::Get16(data + 8);
    a->height = le::Get16(data + 10);
    return a;
}

void TFAnimation_SetBuffers(TFAnimation* a, uint8_t* frameBuffer, uint8_t* palette) {
    if (!a) return;
    if (!a->buffersBorrowed) {
        delete[] a->frameBuffer;
        delete[] a->palette;
    }
    a->frameBuffer = frameBuffer;
    a->palette = palette;
    a->buffersBorrowed = true;
}

bool TFAnimation_GetInfo(const TFAnimation* a, TFAnimationInfo* info) {
    info->width = a->width;
    info->height = a->height;
    info->frameCount = a->frameCount;
    info->currentFrame = a->currentFrame;
    info->frameBuffer = a->frameBuffer;
    info->palette = a->palette;
    info->loop = a->loop;
    return true;
}

void TFAnimation_Rewind(TFAnimation* a) {
    a->currentFrame = 0;
    a->position = 128;
}

void TFAnimation_Free(TFAnimation* a) {
    if (!a) return;
    if (!a->buffersBorrowed) {
        delete[] a->frameBuffer;
        delete[] a->palette;
    }
    delete a;
}

bool TFFrame_Decode(TFAnimation* a) {
    if (!a->frameBuffer || !a->palette) return Fail("No buffers present in TFFrame_Decode()");
    if (a->currentFrame >= a->frameCount) {
        if (!a->loop) return Fail("End of animation in TFFrame_Decode()");
        TFAnimation_Rewind(a);
    }
    static const char* const kDamaged = "Animation data error in TFFrame_Decode()";
    // The next frame chunk; other chunks are passed over.
    size_t at;
    uint32_t chunkSize;
    for (;;) {
        if (a->position > a->size || a->size - a->position < 6) return Fail(kDamaged);
        at = a->position;
        chunkSize = le::Get32(a->data + at);
        if (chunkSize < 6 || chunkSize > a->size - at) return Fail(kDamaged);
        a->position = at + chunkSize;
        if (le::Get16(a->data + at + 4) == kFrameChunk) break;
    }
    if (chunkSize < 16) return Fail(kDamaged);
    ++a->currentFrame;
    Frame frame{a->frameBuffer, a->width, a->height};
    const size_t end = at + chunkSize;
    size_t sub = at + 16;
    for (int n = le::Get16(a->data + at + 6); n > 0; --n) {
        if (end - sub < 6) return Fail(kDamaged);
        const uint32_t subSize = le::Get32(a->data + sub);
        if (subSize < 6 || subSize > end - sub) return Fail(kDamaged);
        Reader r{a->data + sub + 6, a->data + sub + subSize};
        bool ok = true;
        switch (le::Get16(a->data + sub + 4)) {
        case kColour256: ok = Colours(a, r, true); break;
        case kColour64: ok = Colours(a, r, false); break;
        case kWordDelta: ok = WordDelta(frame, r); break;
        case kByteDelta: ok = ByteDelta(frame, r); break;
        case kByteRun: ok = ByteRun(frame, r); break;
        case kBlack: std::memset(a->frameBuffer, 0, size_t(a->width) * a->height); break;
        case kCopy: {
            const uint8_t* pixels = r.Take(size_t(a->width) * a->height);
            if (pixels) std::memcpy(a->frameBuffer, pixels, size_t(a->width) * a->height);
            ok = pixels != nullptr;
            break;
        }
        default: break;
        }
        if (!ok) return Fail(kDamaged);
        sub += subSize;
    }
    return true;
}
