/*
 * Writes and reads fixed-size fields as little-endian bytes, built by shifts so the result does
 * not depend on the machine's byte order. The field writers funnel through PutBytes and the field
 * readers through GetBytes, which hold the open and bounds checks in one place. A failure comes
 * back as false for the caller to act on.
 */
#include "competitions/record_io.h"

#include <cstdio>
#include <cstring>

namespace rec {
bool PutBytes(CDataWriter& w, const void* p, size_t n) {
    if (!IsWriting(w)) return false;
    return n == 0 || w.WriteBytes(p, n);
}
bool PutU8(CDataWriter& w, uint8_t v) { return PutBytes(w, &v, 1); }
bool PutU16(CDataWriter& w, uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    return PutBytes(w, b, 2);
}
bool PutU32(CDataWriter& w, uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return PutBytes(w, b, 4);
}
bool PutDate(CDataWriter& w, const CDate& d) {
    // 15 August 1998 becomes the bytes 0F 08 CE 07, the year's low byte first.
    uint8_t b[4] = {uint8_t(d.day), uint8_t(d.month), uint8_t(uint16_t(d.year)), uint8_t(uint16_t(d.year) >> 8)};
    return PutBytes(w, b, 4);
}
// A closed writer yields -1, which SeekBack ignores, so the pair needs no extra test.
long Tell(CDataWriter& w) { return IsWriting(w) ? w.Tell() : -1; }
void SeekBack(CDataWriter& w, long pos) {
    if (IsWriting(w) && pos >= 0) w.Seek(pos);
}

size_t Left(const CDataReader& r) {
    // A cursor before the start of the data counts as nothing left.
    if (!IsReading(r) || r.cursor < r.data) return 0;
    return r.Remaining();
}
bool GetBytes(CDataReader& r, void* p, size_t n) {
    if (Left(r) < n) return false;
    if (n) std::memcpy(p, r.cursor, n);
    r.cursor += n;
    return true;
}
bool GetU8(CDataReader& r, uint8_t& v) { return GetBytes(r, &v, 1); }
bool GetU16(CDataReader& r, uint16_t& v) {
    uint8_t b[2];
    if (!GetBytes(r, b, 2)) return false;
    v = uint16_t(b[0] | (b[1] << 8));
    return true;
}
bool GetU32(CDataReader& r, uint32_t& v) {
    uint8_t b[4];
    if (!GetBytes(r, b, 4)) return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}
bool GetDate(CDataReader& r, CDate& d) {
    uint8_t b[4];
    if (!GetBytes(r, b, 4)) return false;
    d.day = int8_t(b[0]);
    d.month = int8_t(b[1]);
    d.year = int16_t(uint16_t(b[2] | (b[3] << 8)));
    return true;
}
bool CheckKey(CDataReader& r, const char* key) {
    size_t k = std::strlen(key);
    // The extra byte is the guard, so r.cursor[k] stays within the loaded data; a key of 7 letters
    // needs 8 bytes.
    if (Left(r) < k + 1) return false;
    if (std::memcmp(r.cursor, key, k) != 0 || r.cursor[k] != 0x1A) return false;
    r.cursor += k + 1;
    return true;
}
bool PutKey(CDataWriter& w, const char* key) {
    return PutBytes(w, key, std::strlen(key)) && PutU8(w, 0x1A);
}
}  // namespace rec
