#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

// The program's data file: one of eight open modes picks the sharing and
// creation rules and whether the whole file is held in memory. A buffered
// reader reads the whole file at open and serves reads from memory; a buffered
// writer collects everything in memory and writes it in one piece when it is
// flushed or destroyed. A file may begin with a 16-bit header word whose bit
// 15 says that the rest of the file is stored through byte substitution.
//
// Modes (bit 3, 8, asks a reading mode to take the first two bytes as the
// header word; the other bits pick the row):
//   0 read                      4 as 0, buffered reader
//   1 create (truncate), write  5 as 1, buffered writer
//   2 read, others may write    6 as 2, buffered reader
//   3 read and write, existing  7 as 3, buffered writer (old contents not read)
//
// Failures throw CGFXException: kFileNotFound (the path) when the file cannot
// be opened, kGeneral when a write to the file fails or the mode is unknown,
// kOutOfMemory from the memory functions. A throwing constructor leaves
// nothing open.
class CBufferedFile {
public:
    static constexpr uint32_t kWriterBuffer = 600000;
    static constexpr uint16_t kNoHeader = 0xFFFF;

    CBufferedFile(const char* path, uint32_t mode, uint16_t headerWord = kNoHeader);
    // A buffered writer is flushed; a failure there cannot be reported from a
    // destructor, so callers that must know call Flush first.
    virtual ~CBufferedFile();
    CBufferedFile(const CBufferedFile&) = delete;
    CBufferedFile& operator=(const CBufferedFile&) = delete;

    virtual uint64_t GetPosition() const;
    virtual void SetFilePath(const char* path);
    virtual uint64_t GetLength() const;
    virtual uint32_t Read(void* buffer, uint32_t count);
    virtual void Write(const void* buffer, uint32_t count);
    virtual void Flush();

    // The file's own seek (never moves the buffer's cursor); returns the new
    // position of the file. Throws kGeneral when the system refuses.
    uint64_t Seek(int64_t offset, int origin);
    const std::string& GetFilePath() const { return path_; }

    // Callers may write at the cursor themselves: Reserve makes room for n
    // more bytes (a writer's buffer grows) and returns the cursor; advance it
    // with Advance afterwards.
    uint8_t* Reserve(uint32_t n);
    void Advance(uint32_t n) { cursor += n; }

    uint16_t HeaderWord() const { return headerWord; }
    bool IsBuffered() const { return buffered != 0; }

    // The substitution tables: a byte b at an even (parity 0) or odd (1)
    // position after the header word is stored as Substitute(b, parity);
    // Restore undoes it. Part of the file format: never change them.
    static uint8_t Substitute(uint8_t b, int parity);
    static uint8_t Restore(uint8_t b, int parity);

    uint8_t* buffer = nullptr;   // from ResizeMemFun; null for an unbuffered file
    uint8_t* cursor = nullptr;
    uint8_t* end = nullptr;
    int32_t buffered = 0;
    int32_t writing = 0;
    uint16_t headerWord = kNoHeader;

private:
    void Grow(size_t need);
    void WriteFile(const void* data, size_t n);
    void FreeBuffer();

    plat::File file_;
    std::string path_;
    uint64_t flushed_ = 0;   // bytes a buffered writer has already written
};
