/*
 * Holds a file in memory or passes calls on to the platform file, as the low three mode bits
 * choose. The constructor opens the file, sets up the buffer and deals with the header word;
 * buffered calls then move cursor between buffer and end. A buffered writer's bytes reach the file
 * only in Flush, which the destructor also runs, and are substituted there when the header word
 * asks for it. A buffered reader undoes the substitution once, at open.
 */
#include "frame/bufferedfile.h"

#include <cstdio>
#include <cstring>

#include "core/exception.h"
#include "core/memory.h"

namespace {

// The first index is the parity, the second the byte value. Each read row is the inverse of the
// write row with the same parity.
struct Tables {
    uint8_t write[2][256];
    uint8_t read[2][256];
};

// Two affine byte permutations (odd multipliers are bijective mod 256).
constexpr Tables MakeTables() {
    Tables t{};
    for (int b = 0; b < 256; ++b) {
        // The cast keeps the result mod 256: for b = 1, row 0 gives 167 + 90 = 257, stored as 1,
        // and row 1 gives 91 + 195 = 286, stored as 30.
        t.write[0][b] = static_cast<uint8_t>(b * 167 + 0x5A);
        t.write[1][b] = static_cast<uint8_t>(b * 91 + 0xC3);
    }
    // Inverting the finished write rows keeps both directions in step if a formula above is
    // edited.
    for (int k = 0; k < 2; ++k)
        for (int b = 0; b < 256; ++b) t.read[k][t.write[k][b]] = static_cast<uint8_t>(b);
    return t;
}
constexpr Tables kTables = MakeTables();

struct ModeRow {
    uint32_t platFlags;
    bool buffered;
};
// Rows 0..7 of the mode table, as this platform's open flags.
const ModeRow kModes[8] = {
    {plat::kFileRead, false},
    {plat::kFileWrite | plat::kFileCreate | plat::kFileNoShare, false},
    {plat::kFileRead, false},
    {plat::kFileRead | plat::kFileWrite | plat::kFileNoShare, false},
    {plat::kFileRead, true},
    {plat::kFileWrite | plat::kFileCreate | plat::kFileNoShare, true},
    {plat::kFileRead, true},
    {plat::kFileRead | plat::kFileWrite | plat::kFileNoShare, true},
};

[[noreturn]] void Fail(const char* what, const std::string& path, int32_t code) {
    // A long path is cut to fit; the array is as large as the exception's own text.
    char text[512];
    std::snprintf(text, sizeof text, "%s: %s", what, path.c_str());
    throw CGFXException(text, code);
}

}  // namespace

uint8_t CBufferedFile::Substitute(uint8_t b, int parity) { return kTables.write[parity & 1][b]; }
uint8_t CBufferedFile::Restore(uint8_t b, int parity) { return kTables.read[parity & 1][b]; }

CBufferedFile::CBufferedFile(const char* path, uint32_t mode, uint16_t header) : path_(path ? path : "") {
    // Tested before the open, so that an unknown mode cannot create or truncate a file.
    if (mode > 15) Fail("Unknown file mode", path_, CGFXException::kGeneral);
    const ModeRow& row = kModes[mode & 7];
    if (!file_.Open(path_.c_str(), row.platFlags)) throw CGFXException(path_.c_str(), CGFXException::kFileNotFound);
    headerWord = header;
    buffered = row.buffered ? 1 : 0;
    // The odd rows are the writing ones, so bit 0 alone tells writers from readers.
    const bool writes = (mode & 1) != 0;
    try {
        if (buffered) {
            writing = writes ? 1 : 0;
            size_t size = kWriterBuffer;
            if (!writing) {
                int64_t len = file_.Size();
                // A negative length is a failed query. The upper limit lies one byte under the
                // largest block the memory functions grant.
                if (len < 0 || len > 0x7FFFFFFF) Fail("Cannot read the file", path_, CGFXException::kGeneral);
                size = static_cast<size_t>(len);
            }
            ResizeMemFun(&buffer, size);
            cursor = buffer;
            end = buffer + size;
            if (!writing && size > 0 && file_.Read(buffer, size) != static_cast<int64_t>(size))
                Fail("Cannot read the file", path_, CGFXException::kGeneral);
        }
        if (writes && headerWord != kNoHeader) {
            // Low byte first whatever the machine's own order: 0x8012 is stored as 0x12, 0x80.
            const uint8_t le[2] = {static_cast<uint8_t>(headerWord & 0xFF), static_cast<uint8_t>(headerWord >> 8)};
            if (buffered) {
                std::memcpy(cursor, le, 2);
                cursor += 2;
            } else {
                WriteFile(le, 2);
            }
        }
        // Bit 3 has no effect on a writing mode, whose header word comes from the caller.
        if ((mode & 8) && !writes) {
            uint8_t le[2];
            if (buffered) {
                // A file too short for its header word is damaged, not read past.
                if (end - cursor < 2) Fail("File too short", path_, CGFXException::kGeneral);
                std::memcpy(le, cursor, 2);
                cursor += 2;
            } else if (file_.Read(le, 2) != 2) {
                Fail("File too short", path_, CGFXException::kGeneral);
            }
            headerWord = static_cast<uint16_t>(le[0] | (le[1] << 8));
            // Parity counts from the byte after the header word, as in Flush: file offset 2 has
            // parity 0, offset 3 parity 1. Bit 15 is cleared because the buffer then holds plain
            // bytes; an unbuffered reader keeps the bit and delivers the bytes as stored.
            if ((headerWord & 0x8000) && buffered) {
                headerWord &= 0x7FFF;
                for (uint8_t* p = end; p-- > cursor;)
                    *p = Restore(*p, static_cast<int>((p - cursor) & 1));
            }
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the buffer has to be freed
        // here.
        FreeBuffer();
        throw;
    }
}

CBufferedFile::~CBufferedFile() {
    try {
        // Must come before FreeBuffer, which drops whatever has not been written.
        if (buffered && writing) Flush();
    } catch (const CGFXException&) {
        // Nothing can be reported from here; Flush first to find out.
    }
    FreeBuffer();
}

void CBufferedFile::FreeBuffer() {
    MemFreeFun(buffer);
    buffer = cursor = end = nullptr;
}

uint64_t CBufferedFile::GetPosition() const {
    // Counts from the start of the buffer, so the header word is included, and a writer starts
    // again from 0 after a Flush.
    if (buffered) return static_cast<uint64_t>(cursor - buffer);
    int64_t p = file_.Tell();
    return p < 0 ? 0 : static_cast<uint64_t>(p);
}

void CBufferedFile::SetFilePath(const char* path) { path_ = path ? path : ""; }

uint64_t CBufferedFile::GetLength() const {
    if (buffered) return static_cast<uint64_t>(end - buffer);
    int64_t s = file_.Size();
    return s < 0 ? 0 : static_cast<uint64_t>(s);
}

uint32_t CBufferedFile::Read(void* out, uint32_t count) {
    if (buffered) {
        size_t left = static_cast<size_t>(end - cursor);
        // A request past the end is shortened, so a buffered reader at its end returns 0 instead
        // of throwing.
        if (count > left) count = static_cast<uint32_t>(left);
        if (count) std::memcpy(out, cursor, count);
        cursor += count;
        return count;
    }
    int64_t r = file_.Read(out, count);
    if (r < 0) Fail("Cannot read the file", path_, CGFXException::kGeneral);
    return static_cast<uint32_t>(r);
}

// Makes at least need bytes free behind the cursor by doubling the buffer. With 599990 of 600000
// bytes used, a need of 20 doubles it to 1200000.
void CBufferedFile::Grow(size_t need) {
    size_t used = static_cast<size_t>(cursor - buffer);
    size_t size = static_cast<size_t>(end - buffer);
    if (size - used >= need) return;
    size_t newSize = size ? size : kWriterBuffer;
    while (newSize - used < need) newSize *= 2;
    ResizeMemFun(&buffer, newSize);
    // The resize may move the block, so both pointers are rebuilt from the new address.
    cursor = buffer + used;
    end = buffer + newSize;
}

// A pointer from an earlier call may be stale after this one, since growing can move the buffer.
// An unbuffered file returns null.
uint8_t* CBufferedFile::Reserve(uint32_t n) {
    if (buffered && writing) Grow(n);
    return cursor;
}

void CBufferedFile::Write(const void* data, uint32_t count) {
    if (buffered) {
        if (!writing) Fail("File not open for writing", path_, CGFXException::kGeneral);
        // The buffer grows rather than being written past.
        Grow(count);
        if (count) std::memcpy(cursor, data, count);
        cursor += count;
        return;
    }
    WriteFile(data, count);
}

void CBufferedFile::WriteFile(const void* data, size_t n) {
    // A short write counts as a failure too.
    if (file_.Write(data, n) != static_cast<int64_t>(n)) Fail("Cannot write the file", path_, CGFXException::kGeneral);
}

void CBufferedFile::Flush() {
    if (buffered && writing) {
        const size_t used = static_cast<size_t>(cursor - buffer);
        // As a signed number this is true when bit 15 is set, except for 0xFFFF (-1), which means
        // no header word.
        if (static_cast<int16_t>(headerWord) < -1) {
            // Positions count from the file's first byte after the header
            // word, also across earlier flushes.
            for (size_t i = used; i-- > 0;) {
                // With 5 bytes already flushed, buffer[0] is position 5 and gets parity (5 - 2) &
                // 1 = 1. The loop runs downwards, so it can stop at the header word, which stays
                // plain.
                uint64_t pos = flushed_ + i;
                if (pos < 2) break;
                buffer[i] = Substitute(buffer[i], static_cast<int>((pos - 2) & 1));
            }
        }
        if (used) WriteFile(buffer, used);
        // Reached only after a complete write, since WriteFile throws otherwise; the next flush
        // takes its parity from this total.
        flushed_ += used;
        cursor = buffer;
    }
    if (file_.IsOpen() && (writing || !buffered) && (file_.Flags() & plat::kFileWrite)) file_.Flush();
}

uint64_t CBufferedFile::Seek(int64_t offset, int origin) {
    int64_t p = file_.Seek(offset, origin);
    if (p < 0) Fail("Cannot seek in the file", path_, CGFXException::kGeneral);
    return static_cast<uint64_t>(p);
}
