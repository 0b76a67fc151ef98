/*
 * Opens and closes the byte source and the output stream that records are read from and written
 * to. The reader either owns a heap copy of a whole file or borrows a caller's block, and mapped
 * tells Close which of the two it has. Both classes close what they held before opening again, so
 * one object can serve several files in turn, and a failed open leaves it closed.
 */
#include "competitions/interim/datafile.h"

#include <cstdlib>
#include <cstring>

#include "toolkit/memory.h"

bool CDataReader::OpenHost(const char* hostPath, uint32_t openFlags) {
    Close();
    if (!(openFlags & 0x90) || !hostPath) return false;
    FILE* f = std::fopen(hostPath, "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // Catches the -1 that ftell gives on failure and keeps the size within 31 bits before it
    // becomes an allocation size.
    if (n < 0 || n > 0x7fffffffL) { std::fclose(f); return false; }
    uint8_t* block = static_cast<uint8_t*>(MemAllocFun(size_t(n)));
    size_t got = std::fread(block, 1, size_t(n), f);
    std::fclose(f);
    if (got != size_t(n)) { MemFreeFun(block); return false; }
    data = cursor = block;
    size = uint32_t(n);
    flags = openFlags | 1;
    mapped = 0;
    return true;
}

void CDataReader::OpenMemory(const uint8_t* bytes, uint32_t n) {
    Close();
    data = cursor = bytes;
    size = n;
    // Sets the open bit together with 0x10, one of the two flags OpenHost accepts.
    flags = 0x11;
    mapped = 1;
}

void CDataReader::Close() {
    if (flags & 1) {
        if (!mapped) MemFreeFun(const_cast<uint8_t*>(data));
    }
    cursor = data = nullptr;
    size = 0;
    flags = 0;
    mapped = 0;
}

bool CDataWriter::OpenHost(const char* hostPath, uint32_t openFlags) {
    Close();
    FILE* f = nullptr;
    if (openFlags & 0x100) f = std::tmpfile();
    else if (hostPath) f = std::fopen(hostPath, (openFlags & 0x10) ? "w+b" : "wb");
    if (!f) return false;
    stream = f;
    flags = openFlags | 1;
    return true;
}

void CDataWriter::Close() {
    if ((flags & 1) && stream) std::fclose(stream);
    stream = nullptr;
    flags = 0;
}
