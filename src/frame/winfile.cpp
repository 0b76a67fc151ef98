/*
 * Reads and writes a file either directly or through a memory view, and provides bounded text and
 * path helpers. While view is set, Read, Seek, GetPosition and GetSize work on position and
 * mappedSize; otherwise they go to the platform file. Open closes any earlier file first, and
 * Close drops the view before the file. The path helpers build on StrCopyBounded, StrCatBounded
 * and CopyRange, which cut the text to the capacity and terminate it.
 */
#include "frame/winfile.h"

#include "frame/format.h"

#include <cstring>

// When the first attempt fails and kReadOnlyFallback is set, the file is tried again for reading
// only. The flags member then lacks kWrite, so it tells what was actually granted.
bool CWinFile::Open(const char* path, uint32_t openFlags, bool map, uint32_t /*extraAttributes*/) {
    Close();
    uint32_t f = openFlags;
    auto platFlags = [](uint32_t g) {
        uint32_t p = 0;
        if (g & kRead) p |= plat::kFileRead;
        if (g & kWrite) p |= plat::kFileWrite;
        if (g & kCreateAlways) p |= plat::kFileCreate;
        else if (g & kOpenAlways) p |= plat::kFileOpenAlways;
        if (g & kNoShare) p |= plat::kFileNoShare;
        return p;
    };
    bool ok = file.Open(path, platFlags(f));
    if (!ok && (f & kReadOnlyFallback)) {
        f &= ~static_cast<uint32_t>(kWrite);
        ok = file.Open(path, plat::kFileRead);
    }
    if (!ok) return false;
    flags = f;
    // The result of Map is not needed: a file that cannot be mapped, such as an empty one, is read
    // directly.
    if (map && (f & kRead) && !(f & kWrite)) Map();
    return true;
}

bool CWinFile::Map() {
    Unmap();
    if (!file.IsOpen()) return false;
    int64_t size = file.Size();
    // The view's position is 32-bit: larger files stay unmapped.
    if (size <= 0 || size > 0xFFFFFFFFll) return false;
    if (!mapping.Map(file, false)) return false;
    view = mapping.Data();
    mappedSize = static_cast<uint32_t>(mapping.Size());
    position = 0;
    return true;
}

void CWinFile::Unmap() {
    mapping.Unmap();
    view = nullptr;
    mappedSize = 0;
    position = 0;
}

void CWinFile::Close() {
    Unmap();
    if (file.IsOpen()) {
        file.Seek(0, plat::kSeekEnd);
        file.Close();
    }
    flags = 0;
}

// Succeeds only when all count bytes are there. In a view of 100 bytes a read of 20 works up to
// position 80; past that it fails and the position stays. A count of 0 can succeed in a view but
// fails on a plain file.
bool CWinFile::Read(void* buffer, uint32_t count) {
    if (view) {
        // Overflow-safe form of position + count > size.
        if (count > mappedSize || position > mappedSize - count) return false;
        if (count) std::memcpy(buffer, view + position, count);
        position += count;
        return true;
    }
    if (count == 0 || !file.IsOpen()) return false;
    return file.Read(buffer, count) == static_cast<int64_t>(count);
}

bool CWinFile::Write(const void* buffer, uint32_t count) {
    if (!file.IsOpen()) return false;
    // Reads from the view do not move the file's own pointer, so it is brought to position first.
    if (view && file.Seek(position, plat::kSeekBegin) < 0) return false;
    int64_t written = file.Write(buffer, count);
    if (written < 0) return false;
    if (view) position += static_cast<uint32_t>(written);
    return written == static_cast<int64_t>(count);
}

// In a view the sum wraps at 32 bits, which makes negative distances work: from 50, a distance of
// -20 gives 30. The result is not checked against the size here; Read refuses a position past the
// end.
bool CWinFile::Seek(int32_t distance, int origin) {
    if (view) {
        const uint32_t d = static_cast<uint32_t>(distance);
        switch (origin) {
            case 0: position = d; return true;
            case 1: position += d; return true;
            case 2: position = mappedSize + d; return true;
            default: return false;
        }
    }
    return file.Seek(distance, origin) >= 0;
}

uint32_t CWinFile::GetPosition() const {
    if (view) return position;
    int64_t p = file.Tell();
    return p < 0 ? 0 : static_cast<uint32_t>(p);
}

uint32_t CWinFile::GetSize() const {
    if (view) return mappedSize;
    int64_t s = file.Size();
    return s < 0 ? 0 : static_cast<uint32_t>(s);
}

// Either pointer may be null. On failure neither value is written.
bool CWinFile::GetDosTime(uint16_t* date, uint16_t* time) const {
    plat::LocalTime t;
    if (!file.GetModTime(t)) return false;
    uint16_t d, tm;
    plat::ToDosDateTime(t, d, tm);
    if (date) *date = d;
    if (time) *time = tm;
    return true;
}

// --- text routines ----------------------------------------------------------

char* StrCopyBounded(char* destination, size_t capacity, const char* source) {
    if (!destination || !source || capacity == 0) return nullptr;
    size_t n = std::strlen(source);
    // Strictly less, to leave room for the ending zero. With capacity 4, "ABCD" is stored as "ABC"
    // and null is returned, so null can mean a cut text. memmove allows the two to overlap.
    if (n < capacity) {
        std::memmove(destination, source, n + 1);
        return destination;
    }
    std::memmove(destination, source, capacity - 1);
    destination[capacity - 1] = 0;
    return nullptr;
}

// Copies to a position inside buffer, with only the room left from there: position 5 of 20 leaves
// 15. A position outside the buffer gives null.
char* StrCopyAt(char* buffer, size_t capacity, char* position, const char* source) {
    if (!buffer || !position) return nullptr;
    const uintptr_t b = reinterpret_cast<uintptr_t>(buffer), p = reinterpret_cast<uintptr_t>(position);
    if (p < b || p - b >= capacity) return nullptr;
    return StrCopyBounded(position, capacity - (p - b), source);
}

char* StrCatBounded(char* destination, size_t capacity, const char* source) {
    if (!destination || !source || capacity == 0) return nullptr;
    size_t have = strnlen(destination, capacity);
    if (have >= capacity) return nullptr;   // not even terminated within the capacity
    size_t n = std::strlen(source);
    if (have + n < capacity) {
        std::memcpy(destination + have, source, n + 1);
        return destination;
    }
    // With capacity 8, adding "FGH" to "ABCDE" leaves room for 2, giving "ABCDEFG" and a null
    // return.
    size_t room = capacity - 1 - have;
    std::memcpy(destination + have, source, room);
    destination[have + room] = 0;
    return nullptr;
}

// Besides a to z, the listed accented codes are raised by subtracting 0x20, as 0xF1 to 0xD1; other
// codes come back unchanged.
unsigned char CharUpperAccent(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0xE1: case 0xE9: case 0xED: case 0xF3: case 0xFA:
        case 0xE0: case 0xE8: case 0xEC: case 0xF2: case 0xF9:
        case 0xFC: case 0xF1: case 0xE7:
            return static_cast<unsigned char>(c - 0x20);
        default:
            return c;
    }
}

char* StrUpperAccent(char* text) {
    if (!text) return text;
    for (char* p = text; *p; ++p) *p = static_cast<char>(CharUpperAccent(static_cast<unsigned char>(*p)));
    return text;
}

bool IsDriveSpec(const char* text) {
    if (!text) return false;
    unsigned char c = static_cast<unsigned char>(text[0]);
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter && (text[1] == ':' || text[1] == '|');
}

namespace {
// Without a destination the result points into the caller's path. A capacity of 0 means no limit,
// so the destination must then be large enough for the whole part.
const char* CopyOut(const char* part, char* destination, size_t capacity) {
    if (!destination) return part;
    if (capacity) {
        StrCopyBounded(destination, capacity, part);
    } else {
        std::memmove(destination, part, std::strlen(part) + 1);
    }
    return destination;
}
}  // namespace

// C:\A\B.TXT and C:B.TXT both give B.TXT; a path ending in a separator gives an empty text.
const char* PathFileName(const char* path, char* destination, size_t capacity) {
    if (!path) return nullptr;
    const char* start = IsDriveSpec(path) ? path + 2 : path;
    for (const char* p = start; *p; ++p)
        if (*p == '\\' || *p == '/') start = p + 1;
    return CopyOut(start, destination, capacity);
}

// The result includes the dot: A.TXT gives .TXT. A separator cancels earlier dots, so A.B\C has no
// extension, and neither has a name whose last dot follows another dot, such as "..".
const char* PathExtension(const char* path, char* destination, size_t capacity) {
    if (!path) return nullptr;
    const char* dot = nullptr;
    const char* p = path;
    for (; *p; ++p) {
        if (*p == '.') dot = p;
        else if (*p == '\\' || *p == '/') dot = nullptr;
    }
    const char* ext = p;   // the empty text at the end
    if (dot && !(dot > path && dot[-1] == '.')) ext = dot;
    return CopyOut(ext, destination, capacity);
}

namespace {
// Position of the k-th separator (from 0), or null.
const char* NthSeparator(const char* path, unsigned k) {
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') {
            if (k == 0) return p;
            --k;
        }
    }
    return nullptr;
}

// The capacity must be at least 1, or capacity - 1 would wrap; the callers check this.
void CopyRange(const char* from, const char* to, char* destination, size_t capacity) {
    size_t n = static_cast<size_t>(to - from);
    if (n > capacity - 1) n = capacity - 1;
    std::memmove(destination, from, n);
    destination[n] = 0;
}
}  // namespace

// Only parts followed by a separator count: in A\B\C.TXT, 0 gives A, 1 gives B, and 2 fails.
bool PathComponent(unsigned n, const char* path, char* destination, size_t capacity) {
    if (!path || !destination || capacity == 0) return false;
    const char* end = NthSeparator(path, n);
    if (!end) return false;
    const char* begin = n == 0 ? path : NthSeparator(path, n - 1) + 1;
    CopyRange(begin, end, destination, capacity);
    return true;
}

// Gives everything before separator n: for DB\A\F, 0 gives DB and 1 gives DB\A. A prefix shorter
// than 2 characters becomes an empty text, still with success.
bool PathPrefix(unsigned n, const char* path, char* destination, size_t capacity) {
    if (!path || !destination || capacity == 0) return false;
    const char* end = NthSeparator(path, n);
    if (!end) return false;
    if (end - path < 2) {
        destination[0] = 0;
        return true;
    }
    CopyRange(path, end, destination, capacity);
    return true;
}

// A backslash goes in only when root is not empty and does not already end in a separator or
// colon. The result is in capitals; if it was cut, null is returned but the destination holds the
// shortened text.
char* JoinPath(const char* root, const char* path, char* destination, size_t capacity) {
    if (!destination || capacity == 0) return nullptr;
    if (!root) root = "";
    if (!path) path = "";
    bool ok = StrCopyBounded(destination, capacity, root) != nullptr;
    size_t r = std::strlen(root);
    if (ok && r > 0) {
        char last = root[r - 1];
        if (last != '/' && last != ':' && last != '\\') ok = StrCatBounded(destination, capacity, "\\") != nullptr;
    }
    if (ok) ok = StrCatBounded(destination, capacity, path) != nullptr;
    StrUpperAccent(destination);
    return ok ? destination : nullptr;
}

// Keeps the last backslash: A\B\F gives A\B\. A forward slash does not count, and without a
// backslash the result is empty.
char* PathDirectory(const char* path, char* destination, size_t capacity) {
    if (!destination || capacity == 0) return nullptr;
    destination[0] = 0;
    if (!path) return destination;
    const char* last = std::strrchr(path, '\\');
    if (last) CopyRange(path, last + 1, destination, capacity);
    return destination;
}

CFixedString CFixedString::GetDirectory(const char* path) {
    CFixedString s;
    PathDirectory(path, s.text, sizeof s.text);
    return s;
}
