/*
 * Loads a data file whole into memory and reads little-endian values and scrambled texts from it
 * at a cursor; a second class writes the same formats to a stream or a growing memory block. A
 * reader's bytes come from the package manager, a private copy or a caller's block, and Close()
 * tells these apart to decide what to free. Reads stay within loaded_, and one that does not fit
 * raises an error flag that later reads do not clear. In the writer, WriteBytes() is the one way
 * to stream or memory, and Close() gives the final verdict.
 */
#include "frame/datafile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "frame/packagemanager.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace datafile {

void ScrambleText1(uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes[i] ^= kTextKey1;
}

// The key moves with the position and the text's length: for n = 3 the bytes are XORed with 0x5E,
// 0x5F and 0x60. Unscrambling therefore needs the same n the text was written with.
void ScrambleText2(uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i)
        bytes[i] ^= static_cast<uint8_t>((static_cast<uint32_t>(n) + static_cast<uint32_t>(i) + kTextKey2) & 0xFF);
}

}  // namespace datafile

namespace {

// Both files' OpenF. A path longer than the buffer is refused rather than
// cut short, and leaves the file closed.
template <class DataFile>
__attribute__((format(printf, 3, 0)))
bool OpenFormatted(DataFile& file, uint32_t openFlags, const char* format, va_list args) {
    char path[256];
    const int n = std::vsnprintf(path, sizeof path, format, args);
    // vsnprintf returns the length the whole path would have had, so 255 characters pass and 256
    // are refused, the terminator needing a byte too.
    if (n < 0 || n >= static_cast<int>(sizeof path)) {
        file.Close();
        return false;
    }
    return file.Open(path, openFlags);
}

}  // namespace

// ---------------------------------------------------------------- reader

CDataReader::CDataReader() : manager(GetPackageManager()) {}

CDataReader::~CDataReader() { Close(); }

bool CDataReader::Open(const char* path, uint32_t openFlags) {
    Close();
    refusal_.clear();
    if (!(openFlags & (kRead | kReadHelp)) || !path) return false;
    if (!manager) manager = GetPackageManager();
    uint32_t whole = 0;
    uint32_t maximum = (openFlags & kHeaderOnly) ? kHeaderBytes : 0;
    CPackageData got = manager->LoadFile(path, nullptr, &whole, 0, maximum);
    if (!got.data) { size = 0; return false; }
    data = cursor = got.data;
    mapped = got.mapped;
    // With kHeaderOnly a 2000-byte file in a block of our own gives size 2000 and loaded_ 512; a
    // mapped one gives 2000 for both. Bounds checks must use loaded_, since size can reach past
    // the block.
    size = whole;
    // A block of our own holds at most `maximum` bytes; a mapping the whole entry.
    loaded_ = (!mapped && maximum && maximum < whole) ? maximum : whole;
    flags = openFlags | kOpen;
    error_ = false;
    return true;
}

bool CDataReader::OpenF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool opened = OpenFormatted(*this, kRead, format, args);
    va_end(args);
    return opened;
}

bool CDataReader::OpenMemory(const void* bytes, size_t count) {
    Close();
    refusal_.clear();
    if (count > UINT32_MAX) return false;
    // One spare byte so that an empty copy still has an address.
    uint8_t* copy = new uint8_t[count + 1];
    if (count) std::memcpy(copy, bytes, count);
    data = cursor = copy;
    size = loaded_ = static_cast<uint32_t>(count);
    mapped = 0;
    ownsCopy_ = true;
    flags = kRead | kOpen;
    error_ = false;
    return true;
}

bool CDataReader::OpenView(const void* bytes, size_t count) {
    Close();
    refusal_.clear();
    if (count > UINT32_MAX || (!bytes && count)) return false;
    // An empty view still needs an address for the cursor arithmetic.
    static uint8_t empty;
    data = cursor = bytes ? static_cast<uint8_t*>(const_cast<void*>(bytes)) : &empty;
    size = loaded_ = static_cast<uint32_t>(count);
    mapped = 0;
    viewed_ = true;
    flags = kRead | kOpen;
    error_ = false;
    return true;
}

// Frees by origin: a copy from OpenMemory() with delete[], a package block with
// PackageFreeBlock(), a mapping or a view not at all. A second call finds kOpen clear and frees
// nothing. error_ and refusal_ are kept, so a caller can still ask for them after closing.
void CDataReader::Close() {
    if (flags & kOpen) {
        if (ownsCopy_) delete[] data;
        else if (!mapped && !viewed_) PackageFreeBlock(data);
    }
    cursor = data = nullptr;
    size = flags = loaded_ = 0;
    mapped = 0;
    ownsCopy_ = false;
    viewed_ = false;
}

bool CDataReader::Seek(uint32_t position) {
    if (!data || position > loaded_) { error_ = true; return false; }
    cursor = data + position;
    return true;
}

bool CDataReader::Skip(uint32_t count) {
    // Comparing with the bytes left, instead of adding to the position first, keeps a huge count
    // from wrapping past the check.
    if (count > Remaining()) { error_ = true; return false; }
    cursor += count;
    return true;
}

// A failed read leaves the cursor where it was. The error flag does not stop later reads: with 2
// bytes left a U32() fails, yet a U16() after it still succeeds.
bool CDataReader::ReadBytes(void* out, size_t count) {
    if (count > Remaining()) {
        error_ = true;
        if (count) std::memset(out, 0, count);
        return false;
    }
    if (count) std::memcpy(out, cursor, count);
    cursor += count;
    return true;
}

uint8_t CDataReader::U8() { uint8_t v; Read(v); return v; }
int8_t CDataReader::I8() { int8_t v; Read(v); return v; }
uint16_t CDataReader::U16() { uint16_t v; Read(v); return v; }
int16_t CDataReader::I16() { int16_t v; Read(v); return v; }
uint32_t CDataReader::U32() { uint32_t v; Read(v); return v; }
int32_t CDataReader::I32() { int32_t v; Read(v); return v; }
float CDataReader::F32() { float v; Read(v); return v; }

// The cursor moves only once the whole text is accepted, so a refused text can be tried again with
// a larger buffer. Scheme 1 picks the first scrambling, any other value the second. An empty text
// returns 1, which keeps it apart from the 0 of a failure.
int CDataReader::ReadString(char* destination, size_t capacity, int scheme) {
    if (destination && capacity) destination[0] = 0;
    if (Remaining() < 2) { error_ = true; return 0; }
    uint32_t n = FromLE<uint16_t>(cursor);
    if (!destination || n + 1u > capacity || n > Remaining() - 2) { error_ = true; return 0; }
    // Unscrambled in the destination, because the loaded bytes may be a package mapping or the
    // caller's own block and must stay as they are.
    std::memcpy(destination, cursor + 2, n);
    uint8_t* b = reinterpret_cast<uint8_t*>(destination);
    if (scheme == 1) datafile::ScrambleText1(b, n);
    else datafile::ScrambleText2(b, n);
    destination[n] = 0;
    cursor += 2 + n;
    return static_cast<int>(n + 1);
}

int CDataReader::ReadString1(char* destination, size_t capacity) { return ReadString(destination, capacity, 1); }
int CDataReader::ReadString2(char* destination, size_t capacity) { return ReadString(destination, capacity, 2); }

// ---------------------------------------------------------------- writer

CDataWriter::~CDataWriter() { Close(); }

bool CDataWriter::OpenStream(FILE* f, uint32_t openFlags) {
    if (!f) return false;
    stream = f;
    // setvbuf has to come before any other operation on the stream, so the buffering is settled
    // here. kSmallBuffer wins when both flags are set.
    if (!memMode_) {
        if (openFlags & kSmallBuffer) std::setvbuf(f, nullptr, _IOFBF, 512);
        else if (openFlags & kUnbuffered) std::setvbuf(f, nullptr, _IONBF, 0);
        else std::setvbuf(f, nullptr, _IOFBF, 65536);
    }
    flags = openFlags | kOpen;
    error_ = false;
    return true;
}

// The "w" modes empty an existing file; in the "a" modes writes go to the end of the file,
// whatever Seek() set before.
static const char* WriterMode(uint32_t f) {
    if (f & CDataWriter::kAppend) return (f & CDataWriter::kReadToo) ? "a+b" : "ab";
    return (f & CDataWriter::kReadToo) ? "w+b" : "wb";
}

bool CDataWriter::Open(const char* path, uint32_t openFlags) {
    Close();
    if (openFlags & kTemporary) return OpenStream(std::tmpfile(), openFlags);
    if (!path) return false;
    std::string host;
    try {
        host = plat::ResolveWrite(path, true);
    } catch (const CGFXException&) {
        return false;   // a refused path cannot be created
    }
    if (host.empty()) return false;
    // A game file is a regular file: a FIFO in its place would hold the
    // open until something read it.
    struct stat st;
    // A path that does not exist yet fails stat() and goes on to be created. errno is set by hand
    // because stat() itself succeeded and left no reason for the refusal.
    if (::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    return OpenStream(std::fopen(host.c_str(), WriterMode(openFlags)), openFlags);
}

bool CDataWriter::OpenF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const bool opened = OpenFormatted(*this, kWrite, format, args);
    va_end(args);
    return opened;
}

bool CDataWriter::OpenHost(const char* hostPath, uint32_t openFlags) {
    Close();
    if (!hostPath) return false;
    return OpenStream(std::fopen(hostPath, WriterMode(openFlags)), openFlags);
}

bool CDataWriter::OpenMemory() {
    Close();
    memMode_ = true;
    memory_.clear();
    memSize_ = memPos_ = 0;
    flags = kWrite | kReadToo | kOpen;
    error_ = false;
    return true;
}

std::vector<uint8_t> CDataWriter::Buffer() {
    if (!memMode_) return std::vector<uint8_t>();
    return std::vector<uint8_t>(memory_.begin(), memory_.begin() + long(memSize_));
}

std::vector<uint8_t> CDataWriter::TakeBuffer() {
    std::vector<uint8_t> out;
    if (!memMode_) return out;
    memory_.resize(memSize_);
    out.swap(memory_);
    memSize_ = memPos_ = 0;
    return out;
}

// fclose() counts towards the result because it flushes the buffer, and a full disk may show only
// then. Failed() is false afterwards and the destructor drops the result, so a caller that must
// know whether the file is complete has to call this itself.
bool CDataWriter::Close() {
    bool ok = !error_;
    if (stream) {
        if (std::fclose(stream) != 0) ok = false;
    }
    memMode_ = false;
    std::vector<uint8_t>().swap(memory_);
    memSize_ = memPos_ = 0;
    stream = nullptr;
    flags = 0;
    error_ = false;
    return ok;
}

bool CDataWriter::Sync() {
    if (error_) return false;
    if (memMode_) return true;
    if (!stream || !plat::SyncStream(stream)) {
        error_ = true;
        return false;
    }
    return true;
}

long CDataWriter::Tell() {
    if (memMode_) return static_cast<long>(memPos_);
    return stream ? std::ftell(stream) : -1;
}

bool CDataWriter::Seek(long position) {
    if (memMode_) {
        // Past the end the gap reads as zero bytes, as a file's would.
        if (position < 0) return false;
        // memSize_ is left alone: after 10 written bytes, Seek(20) and a 4-byte write make 24
        // bytes, while a seek with no write after it adds nothing.
        memPos_ = static_cast<size_t>(position);
        return true;
    }
    return stream && std::fseek(stream, position, SEEK_SET) == 0;
}

bool CDataWriter::WriteBytes(const void* bytes, size_t count) {
    if (memMode_) {
        if (count == 0) return true;
        const size_t end = memPos_ + count;
        // Growing to more than double keeps many small writes cheap: a first write of 4 bytes
        // makes the block 4096 long, the next growth 12288. std::max covers a single write larger
        // than that.
        if (memory_.size() < end) memory_.resize(std::max(end, 2 * memory_.size() + 4096));
        // Past the end after a Seek the gap reads as zero bytes.
        if (memPos_ > memSize_) std::memset(memory_.data() + memSize_, 0, memPos_ - memSize_);
        std::memcpy(memory_.data() + memPos_, bytes, count);
        memPos_ = end;
        if (memSize_ < end) memSize_ = end;
        return true;
    }
    if (!stream) { error_ = true; return false; }
    if (count == 0) return true;
    // A writer belongs to one thread: the stream's lock on every field cost
    // more than the writing itself.
    if (fwrite_unlocked(bytes, 1, count, stream) != count) { error_ = true; return false; }
    return true;
}

// Scrambles a copy, so the caller's text is untouched. "AB" under scheme 1 is written as 02 00 E6
// E5. The length after cutting serves both prefix and scrambling, as the reader unscrambles with
// the prefix.
int CDataWriter::WriteString(const char* text, int scheme) {
    size_t len = text ? std::strlen(text) : 0;
    if (len > 0xFFFF) len = 0xFFFF;
    uint16_t n = static_cast<uint16_t>(len);
    std::vector<uint8_t> bytes(2 + len);
    ToLE(n, bytes.data());
    if (len) std::memcpy(bytes.data() + 2, text, len);
    if (scheme == 1) datafile::ScrambleText1(bytes.data() + 2, len);
    else datafile::ScrambleText2(bytes.data() + 2, len);
    if (!WriteBytes(bytes.data(), bytes.size())) return 0;
    return static_cast<int>(len + 1);
}

int CDataWriter::WriteString1(const char* text) { return WriteString(text, 1); }
int CDataWriter::WriteString2(const char* text) { return WriteString(text, 2); }

int DataFileExists(const char* path) { return PackageFileExists(path) ? 1 : 0; }
