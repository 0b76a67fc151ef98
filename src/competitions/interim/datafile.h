#pragma once
#include <cstdint>
#include <cstdio>

// Stand-in for the data reader and writer: the public fields the callers use.
class CDataReader {
public:
    const uint8_t* cursor = nullptr;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t flags = 0;   // bit 0 while open
    int32_t mapped = 0;   // 1: data is not ours to free

    CDataReader() = default;
    ~CDataReader() { Close(); }
    CDataReader(const CDataReader&) = delete;
    CDataReader& operator=(const CDataReader&) = delete;

    // Host path of a file; flags need 0x10 or 0x80.
    bool OpenHost(const char* hostPath, uint32_t openFlags);
    // Borrowed bytes (tests, fuzzing): the reader never frees them.
    void OpenMemory(const uint8_t* bytes, uint32_t n);
    void Close();
};

class CDataWriter {
public:
    FILE* stream = nullptr;
    uint32_t flags = 0;   // bit 0 while the writer owns an open stream

    CDataWriter() = default;
    ~CDataWriter() { Close(); }
    CDataWriter(const CDataWriter&) = delete;
    CDataWriter& operator=(const CDataWriter&) = delete;

    // 0x100: a temporary file instead of the path.
    bool OpenHost(const char* hostPath, uint32_t openFlags);
    void Close();
};
