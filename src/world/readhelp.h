#pragma once
#include <cstddef>
#include <cstdint>

#include "frame/datafile.h"

// Bounds-checked reading of the world's database records at a data reader's
// cursor. Every read answers false, leaving the cursor where it was, when the
// loaded bytes run out; the record readers then fail instead of reading on.
namespace wio {

size_t Remaining(const CDataReader& r);
bool Skip(CDataReader& r, size_t n);
bool U8(CDataReader& r, uint8_t& v);
bool U16(CDataReader& r, uint16_t& v);
bool I16(CDataReader& r, int16_t& v);
bool U32(CDataReader& r, uint32_t& v);
bool I32(CDataReader& r, int32_t& v);
bool F32(CDataReader& r, float& v);
// Passes over a u16 length and that many bytes.
bool SkipBlock(CDataReader& r);
// A first-scheme text copied into block at *used; it and its terminator must
// fit within blockSize. *used grows by length + 1.
bool String1(CDataReader& r, char* block, uint32_t blockSize, uint32_t* used, char** out);

bool W8(CDataWriter& w, uint8_t v);
bool W16(CDataWriter& w, uint16_t v);
bool W32(CDataWriter& w, uint32_t v);
bool WF32(CDataWriter& w, float v);

}  // namespace wio
