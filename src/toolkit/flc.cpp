// FLIC (FLC) frame decoding: palette packets, word and byte deltas, byte
// runs, black and copied frames.
#include "toolkit/flc.h"

#include <cstring>
#include <new>

#include "frame/fields.h"

namespace {

// Shared by every animation and null until TFSetMessageHook is called; while it is null,
// TFReportMessage drops the text and only the null or false result tells of a failure.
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

// The file's header and each chunk's.
struct CFlcHeader {
    uint32_t size = 0;
    uint16_t magic = 0, frames = 0, width = 0, height = 0, depth = 0;
    // The calls run in the order of the bytes in the file, 4 + 5 x 2 = 14 bytes, so they must not
    // be reordered.
    template <class V, class Self> static void Fields(V& v, Self& h) {
        v.U32(h.size);
        v.U16(h.magic);
        v.U16(h.frames);
        v.U16(h.width);
        v.U16(h.height);
        v.U16(h.depth);
    }
};
struct CFlcChunk {
    uint32_t size = 0;
    uint16_t type = 0;
    template <class V, class Self> static void Fields(V& v, Self& c) {
        v.U32(c.size);
        v.U16(c.type);
    }
};
template <class R> R Header(const uint8_t* at, size_t n) {
    R r;
    ReadFieldsFrom(at, n, r);
    return r;
}

// Reads inside one sub-chunk; running off its end clears ok and reads
// nothing more.
struct Reader {
    CDataReader r;
    bool ok = true;
    // p must not lie past end: the difference is cast to an unsigned size, and a negative one
    // would become huge.
    Reader(const uint8_t* p, const uint8_t* end) { r.OpenView(p, size_t(end - p)); }
    uint8_t U8() {
        uint8_t v = 0;
        if (!r.Read(v)) Fail();
        return v;
    }
    uint16_t U16() {
        uint16_t v = 0;
        if (!r.Read(v)) Fail();
        return v;
    }
    // Gives a pointer into the animation's own data, not a copy, and moves past the n bytes. The
    // length is tested before moving, so a short chunk yields null with ok cleared.
    const uint8_t* Take(size_t n) {
        if (r.Remaining() < n) {
            Fail();
            return nullptr;
        }
        const uint8_t* at = r.cursor;
        r.Skip(uint32_t(n));
        return at;
    }
    void Fail() {
        ok = false;
        r.Skip(r.Remaining());
    }
};

// Writes into one line of the frame; what falls outside is dropped.
struct Frame {
    uint8_t* pixels;
    int width, height;
    void Copy(int x, int y, const uint8_t* from, int n) {
        if (y < 0 || y >= height || x >= width || n <= 0) return;
        // Cuts the part left of the line and moves the source along with it: x = -3, n = 10
        // becomes x = 0, n = 7, reading from the fourth byte.
        if (x < 0) {
            from -= x;
            n += x;
            x = 0;
        }
        if (n > width - x) n = width - x;
        if (n > 0) std::memcpy(pixels + size_t(y) * size_t(width) + size_t(x), from, size_t(n));
    }
    // Unlike Copy it does not clip on the left, so x must be 0 or more. The decoders keep to this:
    // they start each line at 0 and only move right.
    void Fill(int x, int y, uint8_t v, int n) {
        if (y < 0 || y >= height || x >= width || n <= 0) return;
        if (n > width - x) n = width - x;
        std::memset(pixels + size_t(y) * size_t(width) + size_t(x), v, size_t(n));
    }
};

// Each packet is a count of entries to skip, a count to set, then that many colour triples. index
// carries on from packet to packet, so each skip counts from where the last packet ended.
bool Colours(TFAnimation* a, Reader& r, bool eightBit) {
    int packets = r.U16();
    int index = 0;
    while (packets-- > 0 && r.ok) {
        index += r.U8();
        int count = r.U8();
        // A byte cannot hold 256, so 0 stands for the whole palette.
        if (count == 0) count = 256;
        const uint8_t* c = r.Take(size_t(count) * 3);
        if (!c) break;
        // Entries past 255 are read but not stored, which keeps the writes inside the 768 palette
        // bytes. Eight-bit components drop two bits to fit the 0-63 range: 255 >> 2 = 63.
        for (int k = 0; k < count; ++k, ++index)
            if (index < 256)
                for (int j = 0; j < 3; ++j) a->palette[3 * index + j] = eightBit ? uint8_t(c[3 * k + j] >> 2) : c[3 * k + j];
    }
    if (a->paletteHook) a->paletteHook(a->palette);
    return r.ok;
}

// The top two bits of each word tell a line skip or a last pixel from a packet count. Only a
// packet count finishes a line and lowers lines, so the two others may come before it.
bool WordDelta(Frame& f, Reader& r) {
    int lines = r.U16();
    int y = 0;
    while (lines > 0 && r.ok) {
        const uint16_t w = r.U16();
        if ((w & 0xC000) == 0xC000) {  // skip lines; not counted as a line
            // The skip is a negative 16-bit number: 0xFFFE gives 0x10000 - 0xFFFE = 2 lines down.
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
            // The count is signed and in words of two pixels. 3 copies the six bytes that follow;
            // 0xFD is -3 and repeats the next byte pair three times, also six pixels.
            const int c = int8_t(r.U8());
            if (c >= 0) {
                const uint8_t* words = r.Take(size_t(c) * 2);
                if (words) f.Copy(x, y, words, 2 * c);
                // x moves on by the full count even where Copy clipped the run, so the later
                // packets keep their places.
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

// Starts at the first changed line and covers a run of consecutive lines; a line without changes
// inside the run has a packet count of 0.
bool ByteDelta(Frame& f, Reader& r) {
    int y = r.U16();
    int lines = r.U16();
    for (; lines > 0 && r.ok; --lines, ++y) {
        int x = 0;
        for (int packets = r.U8(); packets > 0 && r.ok; --packets) {
            x += r.U8();
            const int c = int8_t(r.U8());
            // Counts are in single pixels here: 5 copies five bytes, 0xFB is -5 and repeats one
            // byte five times. Subtracting the negative c moves x to the right.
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
bool ByteRun(Frame& f, Reader& r) {
    for (int y = 0; y < f.height && r.ok; ++y) {
        r.U8();
        // A count of 0 leaves x where it is, but each pass still uses up bytes, so the loop ends
        // at the latest when the chunk runs out.
        for (int x = 0; x < f.width && r.ok;) {
            const int c = int8_t(r.U8());
            // The sign means the opposite of ByteDelta's: a positive count repeats one byte, a
            // negative one copies that many bytes.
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

// Returns false so that a caller can report and leave in one statement.
bool Fail(const char* text) {
    TFReportMessage(text);
    return false;
}

}  // namespace

void TFSetMessageHook(TFMessageHook hook) { g_messageHook = hook; }

void TFReportMessage(const char* text) {
    if (g_messageHook) g_messageHook(text);
}

// The bytes are kept by pointer, not copied, so they must outlive the animation. Decoding also
// needs TFAnimation_SetBuffers first, as no buffers are made here.
TFAnimation* TFAnimation_NewMem(const uint8_t* data, size_t size) {
    // Null or short data gives an all-zero header instead of a read past the end. The 128 bytes
    // are the file header, and position starts just after them.
    const CFlcHeader header = data && size >= 128 ? Header<CFlcHeader>(data, size) : CFlcHeader{};
    if (!data || size < 128 || header.depth != 8 || header.width == 0 || header.height == 0) {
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
    a->frameCount = header.frames;
    a->width = header.width;
    a->height = header.height;
    return a;
}

// From here on the buffers are the caller's and are never deleted here or in TFAnimation_Free.
// They must hold width x height and 768 bytes.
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

// Decodes over the picture already in the buffer: delta chunks change only some pixels, so the
// caller must leave the buffer alone between calls.
bool TFFrame_Decode(TFAnimation* a) {
    if (!a->frameBuffer || !a->palette) return Fail("No buffers present in TFFrame_Decode()");
    // currentFrame counts the frames begun so far, so reaching frameCount means the last one has
    // been used.
    if (a->currentFrame >= a->frameCount) {
        if (!a->loop) return Fail("End of animation in TFFrame_Decode()");
        TFAnimation_Rewind(a);
    }
    static const char* const kDamaged = "Animation data error in TFFrame_Decode()";
    // The next frame chunk; other chunks are passed over.
    size_t at;
    uint32_t chunkSize;
    for (;;) {
        // The first test keeps the unsigned subtraction in the second from wrapping.
        if (a->position > a->size || a->size - a->position < 6) return Fail(kDamaged);
        at = a->position;
        const CFlcChunk chunk = Header<CFlcChunk>(a->data + at, 6);
        chunkSize = chunk.size;
        // The lower bound also guarantees progress: a size of 0 would read the same chunk for
        // ever.
        if (chunkSize < 6 || chunkSize > a->size - at) return Fail(kDamaged);
        // Moved on before the frame is decoded, so after damage inside it the next call goes on
        // with the chunk that follows.
        a->position = at + chunkSize;
        if (chunk.type == kFrameChunk) break;
    }
    if (chunkSize < 16) return Fail(kDamaged);
    ++a->currentFrame;
    Frame frame{a->frameBuffer, a->width, a->height};
    const size_t end = at + chunkSize;
    // A frame chunk's header takes 16 bytes: the 6 of every chunk, the sub-chunk count at offset
    // 6, and 8 more that are not read.
    size_t sub = at + 16;
    Reader frameHeader{a->data + at + 6, a->data + at + 8};
    for (int n = frameHeader.U16(); n > 0; --n) {
        // sub never passes end, because each size is checked against what is left before it is
        // added; the subtraction cannot wrap.
        if (end - sub < 6) return Fail(kDamaged);
        const CFlcChunk part = Header<CFlcChunk>(a->data + sub, 6);
        const uint32_t subSize = part.size;
        if (subSize < 6 || subSize > end - sub) return Fail(kDamaged);
        Reader r{a->data + sub + 6, a->data + sub + subSize};
        bool ok = true;
        switch (part.type) {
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
        // Unknown sub-chunks are stepped over by their size and do not fail the frame.
        default: break;
        }
        if (!ok) return Fail(kDamaged);
        sub += subSize;
    }
    return true;
}
