#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

class CPackageManager;

// Keys of the two text scrambling schemes of the data files. Files written
// with one value are readable only with the same value: never change them.
namespace datafile {
constexpr uint8_t kTextKey1 = 0xA7;   // first scheme: every byte ^ this
constexpr uint32_t kTextKey2 = 0x5B;  // second scheme: byte i ^ (n + i + this)

// In-place scrambling of one text of n bytes; each scheme is its own inverse.
void ScrambleText1(uint8_t* bytes, size_t n);
void ScrambleText2(uint8_t* bytes, size_t n);
}  // namespace datafile

// A whole data file in memory, found loose or packed by this thread's package
// manager. Values are read little-endian and unaligned at the cursor.
//
// Every typed read checks the bytes left: a read that does not fit reads
// nothing, gives 0 and sets the sticky error flag (Failed()), so a caller can
// read a whole record and test once at its end.
class CDataReader {
public:
    enum : uint32_t {
        kOpen = 0x01,        // set while a file is open
        kRead = 0x10,        // read the file
        kReadHelp = 0x80,    // read the file (help pages)
        kHeaderOnly = 0x200, // only the first 512 bytes; size is still the whole file's
        kFullLoad = 0x400,   // no meaning of its own
    };
    static constexpr uint32_t kHeaderBytes = 512;

    uint8_t* cursor = nullptr;
    uint8_t* data = nullptr;
    uint32_t size = 0;       // the file's whole size
    uint32_t flags = 0;
    CPackageManager* manager = nullptr;
    int32_t mapped = 0;      // data lies in a package mapping: not freed

    CDataReader();
    ~CDataReader();
    CDataReader(const CDataReader&) = delete;
    CDataReader& operator=(const CDataReader&) = delete;

    // True when the file (or its first 512 bytes with kHeaderOnly) is in
    // memory. Needs kRead or kReadHelp. A file found nowhere gives false.
    // A damaged package on the way throws CGFXException naming it.
    bool Open(const char* path, uint32_t openFlags);
    // Formats the path (at most 255 characters) and opens it with kRead.
    bool OpenF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Reads from a copy of the given bytes (tests, data built in memory).
    bool OpenMemory(const void* bytes, size_t count);
    // Reads the given bytes where they are; they must outlive the reader's
    // use of them (records inside a larger block already in memory).
    bool OpenView(const void* bytes, size_t count);
    void Close();
    bool IsOpen() const { return (flags & kOpen) != 0; }

    // Bytes actually in memory (less than size after kHeaderOnly).
    uint32_t Loaded() const { return loaded_; }
    uint32_t Position() const { return static_cast<uint32_t>(cursor - data); }
    uint32_t Remaining() const { return data ? loaded_ - Position() : 0; }
    // Moves the cursor to an absolute position within the loaded bytes.
    bool Seek(uint32_t position);
    bool Skip(uint32_t count);

    bool Failed() const { return error_; }
    void ClearError() { error_ = false; }

    // Why a record read from here was refused, for the message of a load
    // that fails: the first reason given stands, and the readers around the
    // record put theirs in front ("the F.A. Cup: ..."). Opening empties it.
    const std::string& Refusal() const { return refusal_; }
    void Refuse(const std::string& why) {
        if (refusal_.empty()) refusal_ = why;
    }
    // "what: reason", or what alone when no reason was given.
    void AddRefusalContext(const std::string& what) { refusal_ = refusal_.empty() ? what : what + ": " + refusal_; }
    void ClearRefusal() { refusal_.clear(); }

    bool ReadBytes(void* out, size_t count);
    uint8_t U8();
    int8_t I8();
    uint16_t U16();
    int16_t I16();
    uint32_t U32();
    int32_t I32();
    float F32();
    template <class T>
    bool Read(T& out) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        // Most reads have their bytes there: they take them in place.
        if (Remaining() >= sizeof(T)) {
            out = FromLE<T>(cursor);
            cursor += sizeof(T);
            return true;
        }
        uint8_t b[sizeof(T)];
        if (!ReadBytes(b, sizeof b)) { out = T{}; return false; }
        out = FromLE<T>(b);
        return true;
    }

    // One scrambled text: u16 length n, then n bytes. Copied into the
    // destination and terminated; returns n + 1. A text that does not fit the
    // destination (n + 1 > capacity) or the bytes left reads nothing, leaves
    // an empty destination, sets the error flag and returns 0.
    int ReadString1(char* destination, size_t capacity);
    int ReadString2(char* destination, size_t capacity);
    template <size_t N> int ReadString1(char (&d)[N]) { return ReadString1(d, N); }
    template <size_t N> int ReadString2(char (&d)[N]) { return ReadString2(d, N); }

    template <class T>
    static T FromLE(const uint8_t* b) {
        using U = std::conditional_t<sizeof(T) == 1, uint8_t,
                  std::conditional_t<sizeof(T) == 2, uint16_t,
                  std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
        T out;
        static_assert(sizeof(T) == sizeof(U));
        __builtin_memcpy(&out, &v, sizeof out);
        return out;
    }

private:
    int ReadString(char* destination, size_t capacity, int scheme);
    bool ownsCopy_ = false;  // data came from OpenMemory (freed with delete[])
    bool viewed_ = false;    // data came from OpenView (not ours)
    bool error_ = false;
    uint32_t loaded_ = 0;
    std::string refusal_;
};

// A data file written through a buffered stream. Values are written
// little-endian. A failed write sets the sticky error flag; Close() reports it.
class CDataWriter {
public:
    enum : uint32_t {
        kOpen = 0x01,        // set while the writer owns an open stream
        kReadToo = 0x10,     // "w+b" / "a+b"
        kWrite = 0x20,       // passed by every caller
        kAppend = 0x40,      // "ab" / "a+b"
        kTemporary = 0x100,  // an anonymous temporary file instead of the path
        kSmallBuffer = 0x200,// full buffering with 512 bytes
        kUnbuffered = 0x800, // no buffering (without kSmallBuffer)
    };

    FILE* stream = nullptr;
    uint32_t flags = 0;

    CDataWriter() = default;
    ~CDataWriter();
    CDataWriter(const CDataWriter&) = delete;
    CDataWriter& operator=(const CDataWriter&) = delete;

    // Opens a game path in the user folder (its folders are created). False
    // when it cannot be created.
    bool Open(const char* path, uint32_t openFlags);
    // Formats the path (at most 255 characters) and opens it with kWrite.
    bool OpenF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Opens a host path as it stands (tools and tests).
    bool OpenHost(const char* hostPath, uint32_t openFlags);
    // Writes into memory; Buffer() gives a copy of every byte written so far,
    // TakeBuffer() hands them over and empties the writer's memory.
    bool OpenMemory();
    std::vector<uint8_t> Buffer();
    std::vector<uint8_t> TakeBuffer();
    // Closes the stream; false when any write or the final flush failed.
    bool Close();
    // Pushes everything written so far to the disk (a memory writer has
    // nothing to push); false when a write failed or the disk refused it.
    bool Sync();
    bool IsOpen() const { return stream != nullptr || memMode_; }

    bool Failed() const { return error_; }
    long Tell();
    bool Seek(long position);

    bool WriteBytes(const void* bytes, size_t count);
    bool U8(uint8_t v) { return Write(v); }
    bool I8(int8_t v) { return Write(v); }
    bool U16(uint16_t v) { return Write(v); }
    bool I16(int16_t v) { return Write(v); }
    bool U32(uint32_t v) { return Write(v); }
    bool I32(int32_t v) { return Write(v); }
    bool F32(float v) { return Write(v); }
    template <class T>
    bool Write(T v) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        uint8_t b[sizeof(T)];
        ToLE(v, b);
        return WriteBytes(b, sizeof b);
    }

    // One scrambled text (a null text is written as length 0); returns n + 1,
    // or 0 when the write failed. Texts longer than 65535 bytes are cut.
    int WriteString1(const char* text);
    int WriteString2(const char* text);

    template <class T>
    static void ToLE(T v, uint8_t* b) {
        using U = std::conditional_t<sizeof(T) == 1, uint8_t,
                  std::conditional_t<sizeof(T) == 2, uint16_t,
                  std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        static_assert(sizeof(T) == sizeof(U));
        U u;
        __builtin_memcpy(&u, &v, sizeof u);
        for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
    }

private:
    bool OpenStream(FILE* f, uint32_t openFlags);
    int WriteString(const char* text, int scheme);
    bool error_ = false;
    bool memMode_ = false;
    // A memory writer's block grows by doubling; memSize_ of it are written.
    std::vector<uint8_t> memory_;
    size_t memSize_ = 0;
    size_t memPos_ = 0;
};

// 1 when this thread's package manager finds the path in any root, loose or
// packed, else 0.
int DataFileExists(const char* path);
