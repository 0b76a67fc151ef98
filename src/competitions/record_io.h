#pragma once
// Little-endian field I/O of competition records over the data reader's
// cursor and the data writer's stream. Writers answer false on a short
// write; readers answer false, reading nothing, when the field would pass
// the end of the loaded bytes.
#include <cstddef>
#include <cstdint>

#include "competitions/links.h"
#include "frame/date.h"

namespace rec {
inline bool IsWriting(const CDataWriter& w) { return w.IsOpen(); }
inline bool IsReading(const CDataReader& r) { return r.IsOpen() && r.data; }

bool PutBytes(CDataWriter& w, const void* p, size_t n);
bool PutU8(CDataWriter& w, uint8_t v);
bool PutU16(CDataWriter& w, uint16_t v);
bool PutU32(CDataWriter& w, uint32_t v);
bool PutDate(CDataWriter& w, const CDate& d);   // day, month, year i16
long Tell(CDataWriter& w);
void SeekBack(CDataWriter& w, long pos);

size_t Left(const CDataReader& r);
bool GetBytes(CDataReader& r, void* p, size_t n);
bool GetU8(CDataReader& r, uint8_t& v);
bool GetU16(CDataReader& r, uint16_t& v);
bool GetU32(CDataReader& r, uint32_t& v);
bool GetDate(CDataReader& r, CDate& d);
// Skips the key and its 0x1A guard when they are next; false otherwise (the
// cursor is then where it was).
bool CheckKey(CDataReader& r, const char* key);
bool PutKey(CDataWriter& w, const char* key);
}  // namespace rec
