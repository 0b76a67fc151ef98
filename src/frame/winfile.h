#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/files.h"

// The package code's file: a thin class over the platform's files that can
// also map a read-only file into memory, so reads become copies from the view
// and loaded packed files can be handed out as pointers into it. Paths are
// game paths (platform/paths.h); a refused path throws CGFXException
// kFileNotFound.
class CWinFile {
public:
    enum : uint32_t {
        kRead = 0x01,               // read access
        kWrite = 0x02,              // write access
        kReadOnlyFallback = 0x04,   // on failure open again for reading only
        kOpenAlways = 0x08,         // create when missing
        kCreateAlways = 0x10,       // create, emptying an existing file
        kNoShare = 0x20,            // no sharing (advisory here)
    };

    CWinFile() = default;
    ~CWinFile() { Close(); }
    CWinFile(const CWinFile&) = delete;
    CWinFile& operator=(const CWinFile&) = delete;

    // True when the file was opened. With map set and the file open for
    // reading only (after any fallback) the whole file is mapped; a failed
    // mapping leaves the file open and unmapped. The extra attributes are
    // accepted for the callers' sake and ignored: POSIX files have none.
    bool Open(const char* path, uint32_t flags, bool map = false, uint32_t extraAttributes = 0);
    bool Map();     // read-only view of the whole file; false for an empty file
    void Unmap();
    void Close();

    // Mapped: copies from the view (a read past its end fails and copies
    // nothing). Unmapped: false for a count of 0, else true only when exactly
    // count bytes were read.
    bool Read(void* buffer, uint32_t count);
    // True only when all bytes were written; the position moves on.
    bool Write(const void* buffer, uint32_t count);
    // Origin 0 start, 1 current, 2 end.
    bool Seek(int32_t distance, int origin);
    uint32_t GetPosition() const;
    uint32_t GetSize() const;
    // Last write time in local time, as DOS date and time.
    bool GetDosTime(uint16_t* date, uint16_t* time) const;

    bool IsOpen() const { return file.IsOpen(); }
    bool IsMapped() const { return view != nullptr; }
    const uint8_t* View() const { return view; }
    uint32_t MappedSize() const { return mappedSize; }
    uint32_t Flags() const { return flags; }
    const char* HostPath() const { return file.HostPath().c_str(); }

private:
    plat::File file;
    plat::FileMapping mapping;
    const uint8_t* view = nullptr;
    uint32_t mappedSize = 0;
    uint32_t position = 0;
    uint32_t flags = 0;
};

// Bounded text routines on zero-terminated 8-bit texts. A capacity counts the
// terminator.

// Copies the source whole and returns the destination when it is shorter than
// the capacity; otherwise copies capacity - 1 characters, terminates and
// returns null (the text was cut). Null for a missing argument or capacity 0.
char* StrCopyBounded(char* destination, size_t capacity, const char* source);
// StrCopyBounded at a position inside a buffer of that capacity, with the room
// left; null when the position lies outside the buffer.
char* StrCopyAt(char* buffer, size_t capacity, char* position, const char* source);
// Appends and returns the destination when the joined text fits; otherwise
// appends what fits and returns null.
char* StrCatBounded(char* destination, size_t capacity, const char* source);

// Upper case for Windows-1252: a..z and the 13 accented letters
// \xE1 \xE9 \xED \xF3 \xFA \xE0 \xE8 \xEC \xF2 \xF9 \xFC \xF1 \xE7; other bytes stay.
unsigned char CharUpperAccent(unsigned char c);
char* StrUpperAccent(char* text);

// An ASCII letter followed by ':' or '|'.
bool IsDriveSpec(const char* text);

// The file-name part: what follows the last '\', '/' or the drive colon.
// Without a destination a pointer into the path; with one a copy (bounded
// when capacity is not 0) and the destination.
const char* PathFileName(const char* path, char* destination = nullptr, size_t capacity = 0);
// The extension with its dot, or the empty text at the path's end; null for a
// null path. Destination as for PathFileName.
const char* PathExtension(const char* path, char* destination = nullptr, size_t capacity = 0);
// The n-th component (from 0) that is followed by a '\' or '/'; false when the
// path has no n-th separator.
bool PathComponent(unsigned n, const char* path, char* destination, size_t capacity);
// The text before the (n+1)-th separator; false when there is no such
// separator. A prefix shorter than two characters is no package candidate:
// the destination is then left empty (and the result is still true, so that a
// search goes on with the next level).
bool PathPrefix(unsigned n, const char* path, char* destination, size_t capacity);
// root + '\' (unless the root is empty or ends in '/', ':' or '\') + path,
// upper-cased; null when it had to be cut to the capacity.
char* JoinPath(const char* root, const char* path, char* destination, size_t capacity);
// The path up to and including its last '\' ('/' does not count); empty when
// there is none. Backs CFixedString::GetDirectory.
char* PathDirectory(const char* path, char* destination, size_t capacity);
