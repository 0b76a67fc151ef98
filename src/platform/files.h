#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "platform/clock.h"
#include "platform/paths.h"

// Files named by game paths (see paths.h), over POSIX descriptors.
// Functions taking a game path throw CGFXException kFileNotFound for a refused
// path (see paths.h); every other failure is reported by the result.
namespace plat {

// Open flags, the same bits as the game's own file class uses.
enum : uint32_t {
    kFileRead = 0x01,        // read access
    kFileWrite = 0x02,       // write access
    kFileOpenAlways = 0x08,  // create the file when missing
    kFileCreate = 0x10,      // create, emptying an existing file (beats 0x08)
    kFileNoShare = 0x20,     // exclusive use (advisory only on this platform)
};

enum SeekOrigin : int { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };

// An open file. Move-only; the destructor closes.
//
// Where a game path is opened:
//   - read only: the user folder's copy, else the data folder's;
//   - with write access: always the user folder. A file that exists only in
//     the data folder is copied to the user folder first unless kFileCreate
//     empties it anyway, so the data folder is never changed.
// Without kFileOpenAlways and kFileCreate the file must exist.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const char* gamePath, uint32_t flags);
    // Opens a host path as it stands (tools, tests, the data folder check).
    bool OpenHost(const std::string& hostPath, uint32_t flags);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Bytes read (0 at the end), or -1 on an error. Retries short reads until
    // count bytes or the end.
    int64_t Read(void* buffer, size_t count);
    // Bytes written (all of them unless an error occurred), or -1.
    int64_t Write(const void* buffer, size_t count);
    // New position from the start, or -1.
    int64_t Seek(int64_t distance, int origin);
    int64_t Tell() const;
    int64_t Size() const;     // -1 when closed
    // Size and last write time as the file was when it opened (no system
    // call: for readers that take the file whole at once).
    int64_t SizeAtOpen() const { return fd_ >= 0 ? openSize_ : -1; }
    int64_t ModTimeAtOpen() const { return openModTime_; }   // seconds since 1970
    bool Truncate(int64_t size);
    bool Flush();             // to the disk
    // Last write time in local time; false when closed.
    bool GetModTime(LocalTime& out) const;

    uint32_t Flags() const { return flags_; }
    const std::string& HostPath() const { return hostPath_; }
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    uint32_t flags_ = 0;
    int64_t openSize_ = 0;
    int64_t openModTime_ = 0;
    std::string hostPath_;
    std::string parentDir_;   // folder whose cache entry a create invalidates
};

// A memory mapping of a whole open file. Read-only maps need read access;
// writable maps need read and write access and write through to the file.
// An empty file cannot be mapped. The mapping stays valid after the File is
// closed; the destructor unmaps.
class FileMapping {
public:
    FileMapping() = default;
    ~FileMapping();
    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    bool Map(const File& file, bool writable = false);
    void Unmap();
    bool IsMapped() const { return data_ != nullptr; }
    uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    bool Sync();   // writable maps: push the changes to the file

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// True when the game path names an existing file (not a folder) in either root.
bool FileExists(const char* gamePath);
bool DirectoryExists(const char* gamePath);
// Size of an existing file, or -1.
int64_t FileSize(const char* gamePath);

// Deletes a file of the user folder; false when it is not there (files of the
// data folder are never deleted).
bool DeleteFile(const char* gamePath);
// Renames within the user folder, replacing an existing target atomically.
// A source that exists only in the data folder is refused (false).
bool RenameFile(const char* fromGamePath, const char* toGamePath);
// Pushes a stdio stream's bytes to the disk (flush, then fsync); false when
// either fails.
bool SyncStream(std::FILE* stream);
// Pushes the entries of the user folder's folder that holds the game path
// (a file just renamed into it) to the disk; false when that fails.
bool SyncFolderOf(const char* gamePath);
// Creates a folder (and its missing parents) in the user folder; true when it
// exists afterwards.
bool CreateDirectory(const char* gamePath);

// Wildcard match of one name against a pattern, for loose and packed files
// alike, without regard to case. Both are split into a base and an extension
// that keeps its dot (from the last '.', unless another '.' is right before
// it); the extensions are matched first, then the bases, each from left to
// right without going back: '*' skips any '?' after it and then moves the
// name on to the first character equal to the pattern's next one (to the
// end of the part when the '*' ends it); '?' takes one character; a '.' in
// the pattern's extension also matches no dot. So "*.*" matches every name,
// "TACTIC.*" also matches "TACTIC", "*" matches only names without an
// extension, and "*A.X" does not match "BAA.X".
bool WildcardMatch(const char* pattern, const char* name);

struct FindData {
    std::string name;          // Windows-1252 form of the name on disk
    bool isDirectory = false;
    uint64_t size = 0;
    int64_t modTime = 0;       // seconds since 1970 (UTC)
};
// Lists the entries of a folder whose names match the pattern of the game
// path's last component ("TACTICS\TACTIC.*", "EQUIPOS\EQ96*.DBC"), from the
// user folder and the data folder merged (the user folder's entry wins when a
// name is in both, compared without regard to case), sorted by name without
// regard to case; "." and ".." are left out. A missing folder gives an empty
// list.
std::vector<FindData> FindFiles(const char* gamePattern);

// Bytes free for the game's writes (in the user folder's file system, asking
// its nearest existing folder before it is made), or 0 when that cannot be
// told: no user folder is set and neither XDG_DATA_HOME nor HOME names one.
uint64_t FreeDiskSpace();

// Whole-file helpers.
bool ReadWholeFile(const char* gamePath, std::vector<uint8_t>& out);
// Writes to a temporary file beside the target and renames it over the
// target, so a failed write never leaves a half-written file.
bool WriteWholeFile(const char* gamePath, const void* data, size_t size);

}  // namespace plat
