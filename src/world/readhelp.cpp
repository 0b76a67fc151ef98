/*
 * Puts a length check in front of the data reader's cursor, so that a record reader can chain
 * calls and stop at the first false. The writing half only passes values on and returns the
 * writer's own answer.
 */
#include "world/readhelp.h"

namespace wio {

// A reader that is not open counts as having nothing left, so a read of a byte or more fails.
size_t Remaining(const CDataReader& r) { return r.IsOpen() ? r.Remaining() : 0; }

bool Skip(CDataReader& r, size_t n) {
    if (Remaining(r) < n) return false;
    r.cursor += n;
    return true;
}

template <class T>
static bool Get(CDataReader& r, T& v) {
    if (Remaining(r) < sizeof(T)) return false;
    return r.Read(v);
}

bool U8(CDataReader& r, uint8_t& v) { return Get(r, v); }
bool U16(CDataReader& r, uint16_t& v) { return Get(r, v); }
bool I16(CDataReader& r, int16_t& v) { return Get(r, v); }
bool U32(CDataReader& r, uint32_t& v) { return Get(r, v); }
bool I32(CDataReader& r, int32_t& v) { return Get(r, v); }
bool F32(CDataReader& r, float& v) { return Get(r, v); }

bool SkipBlock(CDataReader& r) {
    if (Remaining(r) < 2) return false;
    const uint16_t n = CDataReader::FromLE<uint16_t>(r.cursor);
    // A length of 5 needs 7 bytes left, as the length word counts too.
    if (Remaining(r) < size_t(2) + n) return false;
    r.cursor += 2 + n;
    return true;
}

bool String1(CDataReader& r, char* block, uint32_t blockSize, uint32_t* used, char** out) {
    if (Remaining(r) < 2 || !block || *used > blockSize) return false;
    const uint16_t n = CDataReader::FromLE<uint16_t>(r.cursor);
    // With blockSize 20 and *used 12, a text of 7 just fits and one of 8 is refused.
    if (Remaining(r) < size_t(2) + n || uint64_t(*used) + n + 1 > blockSize) return false;
    char* dest = block + *used;
    if (r.ReadString1(dest, blockSize - *used) != n + 1) return false;
    *out = dest;
    *used += n + 1u;
    return true;
}

bool W8(CDataWriter& w, uint8_t v) { return w.U8(v); }
bool W16(CDataWriter& w, uint16_t v) { return w.U16(v); }
bool W32(CDataWriter& w, uint32_t v) { return w.U32(v); }
bool WF32(CDataWriter& w, float v) { return w.F32(v); }

}  // namespace wio
