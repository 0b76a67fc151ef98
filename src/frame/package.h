#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

#include "frame/fields.h"

// Package files (.PKF): a tree of folders and files in one file, kept in
// chained blocks of fixed-size record slots so that it can be updated in place.
namespace pkf {

enum : uint8_t {
    kKindDir = 1,
    kKindFile = 2,
    kKindFree = 3,
    kKindLink = 4,
    kKindEnd = 5,
    kKindMask = 0x07,
    kSlotFree = 0x80,
};

constexpr uint32_t kNameBytes = 20;
constexpr uint32_t kNameMax = 19;
constexpr uint32_t kDirRecord = 29;
constexpr uint32_t kFileRecord = 38;
constexpr uint32_t kFreeRecord = 9;
constexpr uint32_t kLinkRecord = 5;
constexpr uint32_t kDirSlots = 8;
constexpr uint32_t kFileSlots = 32;
constexpr uint32_t kFreeSlots = 16;
constexpr uint32_t kRebuildPercent = 30;
constexpr uint32_t kGrowthStep = 16;

// Every stored name is xor-ed with this sequence, one byte per position.
// Packages made with another sequence are unreadable: never change it.
constexpr uint8_t kNameKey[kNameBytes] = {
    0x3C, 0x91, 0x5E, 0xD2, 0x07, 0x6B, 0xA8, 0x44, 0xF3, 0x1D,
    0x86, 0x29, 0xCE, 0x72, 0x0B, 0xB5, 0x60, 0xE9, 0x17, 0x9A,
};

// The accent-aware upper-casing of package names and paths (Windows-1252):
// a-z and the 13 accented letters the game uses.
unsigned char CharUpperAccent(unsigned char c);
void StrUpperAccent(char* text);
std::string UpperAccent(const std::string& text);

}  // namespace pkf

// A stored name: upper-cased, at most 19 characters, zero-padded to 20.
struct CPackageName {
    char text[pkf::kNameBytes] = {};

    CPackageName() = default;
    explicit CPackageName(const char* from) { Set(from); }
    void Set(const char* from);
    void Set(const std::string& from) { Set(from.c_str()); }
    // From 20 scrambled bytes as stored; the name is cut at 19 characters.
    void Unscramble(const uint8_t* stored);
    void Scramble(uint8_t* out) const;
    bool Empty() const { return text[0] == 0; }

    template <class V, class Self> static void Fields(V& v, Self& n) {
        uint8_t stored[pkf::kNameBytes] = {};
        if constexpr (!V::kReading) n.Scramble(stored);
        v.Bytes(stored, sizeof stored);
        if constexpr (V::kReading)
            if (!v.Failed()) n.Unscramble(stored);
    }
};

// The directory's records, each starting with its kind byte (kSlotFree
// marks a slot free for reuse).
namespace pkf {
struct CLinkRecord {  // kLinkRecord bytes: where the chain goes on
    uint8_t type = kKindLink;
    uint32_t target = 0;
    template <class V, class Self> static void Fields(V& v, Self& r) {
        v.U8(r.type);
        v.U32(r.target);
    }
};
struct CDirRecord {  // kDirRecord bytes
    uint8_t type = kKindDir;
    CPackageName name;
    uint32_t id = 0, parent = 0;
    template <class V, class Self> static void Fields(V& v, Self& r) {
        v.U8(r.type);
        v.Record(r.name);
        v.U32(r.id);
        v.U32(r.parent);
    }
};
struct CFileRecord {  // kFileRecord bytes
    uint8_t type = kKindFile;
    CPackageName name;
    uint8_t generation = 0;
    uint16_t date = 0, time = 0;
    uint32_t offset = 0, size = 0, dir = 0;
    template <class V, class Self> static void Fields(V& v, Self& r) {
        v.U8(r.type);
        v.Record(r.name);
        v.U8(r.generation);
        v.U16(r.date);
        v.U16(r.time);
        v.U32(r.offset);
        v.U32(r.size);
        v.U32(r.dir);
    }
};
struct CFreeRecord {  // kFreeRecord bytes: a range of unused data
    uint8_t type = kKindFree;
    uint32_t offset = 0, length = 0;
    template <class V, class Self> static void Fields(V& v, Self& r) {
        v.U8(r.type);
        v.U32(r.offset);
        v.U32(r.length);
    }
};
}  // namespace pkf

// Orders names without regard to case.
int ComparePackageNames(const char* a, const char* b);

struct CPackageEntry {
    CPackageName name;
    uint8_t generation = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t position = 0;   // of its record
};

struct CPackageDir {
    CPackageName name;
    uint32_t id = 0;
    uint32_t position = 0;
    std::vector<CPackageEntry> files;                 // sorted by name
    std::vector<std::unique_ptr<CPackageDir>> dirs;   // sorted by name

    CPackageEntry* FindFile(const char* name);
    CPackageDir* FindDir(const char* name);
    void Clear() { files.clear(); dirs.clear(); }
};

class CPackageFile;

// What a lookup found: a loose file (package null) or a packed one.
struct CPackageEntryInfo {
    char name[pkf::kNameBytes] = {};
    uint8_t generation = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    CPackageFile* package = nullptr;
};

// State of a listing; start from a value-initialised one.
struct CPackageFind {
    uint32_t dirIndex = 0;
    uint32_t fileIndex = 0;
    CPackageDir* dir = nullptr;
    int32_t isDirectory = 0;
    CPackageEntryInfo info;
    char pattern[80] = {};
    char path[128] = {};
};

// Bytes handed out by a read: either a block of their own (mapped 0; free it
// with PackageFreeBlock) or a pointer into a package's mapping (mapped 1).
struct CPackageData {
    uint8_t* data = nullptr;
    int32_t mapped = 0;
};
void PackageFreeBlock(void* block);

// Holds the error hook shared by packages and the package manager.
class CPackageRoot {
public:
    virtual ~CPackageRoot() = default;
};

class CPackageBase : public CPackageRoot {
public:
    // Codes: 4 out of memory, 5 seek failed, 9 not found / cannot open
    // (path as text), 12 damaged package (its path as text).
    virtual void OnError(int32_t code, const char* text, intptr_t a, intptr_t b) {
        (void)code; (void)text; (void)a; (void)b;
    }
};

class CPackageFile : public CPackageBase {
public:
    enum : uint32_t {
        kRead = 0x01, kWrite = 0x02, kFallbackRead = 0x04,
        kOpenAlways = 0x08, kCreate = 0x10, kNoShare = 0x20,
    };

    CPackageFile();
    ~CPackageFile() override;
    CPackageFile(const CPackageFile&) = delete;
    CPackageFile& operator=(const CPackageFile&) = delete;

    void OnError(int32_t code, const char* text, intptr_t a, intptr_t b) override;
    virtual bool CanRepack() { return true; }
    virtual void OnRepackFile(const char* innerPath) { (void)innerPath; }
    virtual void OnRepackDone() {}
    virtual void Reserved1(intptr_t) {}
    virtual void Reserved2(intptr_t) {}
    virtual void OnDirNameTooLong(const char* name) { (void)name; }
    virtual void OnFileNameTooLong(const char* name) { (void)name; }

    // Opens a game path (user folder, then data folder). True when the file
    // opened and its directory was read. A damaged directory (a record of
    // an unknown kind, a link past the end or into a loop) is reported with
    // OnError 12 and the package's path, and the package is not opened
    // (Damage() tells why). A package whose records or data
    // overlap, or whose chain of blocks does not end where the writer would
    // go on, is not opened for writing (with kFallbackRead it opens for
    // reading only).
    bool Open(const char* path, uint32_t openFlags, bool map);
    // The same on a host path as it stands (tools).
    bool OpenHost(const char* hostPath, uint32_t openFlags, bool map);
    // Reads a package held in memory (read-only; the bytes must outlive it).
    bool OpenMemory(const uint8_t* bytes, size_t count, const char* name);
    // Closes; a package open for writing whose waste is above the threshold
    // is rebuilt first when rebuilding is allowed.
    void Close(bool allowRebuild = true);
    bool IsOpen() const { return open_; }
    // Why the last opening found the directory damaged; empty when it did not.
    const std::string& Damage() const { return damage_; }
    bool IsWritable() const { return open_ && (flags_ & kWrite) != 0; }

    bool GetEntryInfo(const char* path, CPackageEntryInfo* info);
    bool HasEntry(const char* path);
    CPackageData ReadFile(const char* path, CPackageEntryInfo* info, uint32_t* sizeOut,
                          uint32_t start, uint32_t maximum);
    CPackageData ReadEntry(const CPackageEntry* entry, CPackageEntryInfo* info,
                           uint32_t* sizeOut, uint32_t start, uint32_t maximum);
    bool FindFirst(const char* pathPattern, CPackageFind* find);
    bool FindNext(CPackageFind* find);

    // Writing side (a package open for writing only).
    bool Write(const char* path, const void* bytes, uint32_t size, uint16_t date,
               uint16_t time, bool replace);
    bool RemoveEntry(CPackageEntry* entry, CPackageDir* dir);
    // Removes the file of that path; false when there is none.
    bool Remove(const char* path);
    void PruneEmptyDirs();
    bool Repack();

    // The path as opened (a host path for OpenHost, upper-cased for Open);
    // GetHostPath() is where it lies on disk, for callers that stream a
    // packed file straight from the package at its data offset.
    const char* GetPath() const { return path_; }
    const std::string& GetHostPath() const { return hostPath_; }
    const char* GetDirectoryPath() const { return dirPath_; }
    CPackageDir& Top() { return top_; }
    // Finds the entry and its folder of a normalised or raw path.
    CPackageEntry* FindEntry(const char* path, CPackageDir** dirOut = nullptr);

    uint32_t waste = 0;
    uint32_t rebuildThreshold = pkf::kRebuildPercent;
    uint32_t maxLiveBytes = 0;
    uint32_t maxFiles = 0;
    uint32_t useCounter = 0;

    uint32_t FileCount() const { return fileCount_; }
    uint32_t BlockCount() const { return blockCount_; }
    uint32_t FileSize() const { return fileSize_; }
    uint8_t HighestGeneration() const { return highestGen_; }
    uint32_t NextDirId() const { return nextDirId_; }
    bool WriteFailed() const { return writeError_; }
    // The directory as read can be written on (see Open).
    bool Sound() const { return sound_; }

    struct FreeRange {
        uint32_t offset;
        uint32_t length;
        uint32_t position;   // of its record
    };
    const std::vector<FreeRange>& FreeRanges() const { return freeRanges_; }
    const std::vector<uint32_t>& FreeFileSlots() const { return freeFileSlots_; }
    const std::vector<uint32_t>& FreeDirSlots() const { return freeDirSlots_; }
    const std::vector<uint32_t>& FreeExtentSlots() const { return freeExtSlots_; }

    // Every file in tree order (sub-folders first, each in name order, then
    // the folder's own files) with its inner path.
    struct Listed {
        std::string path;
        CPackageEntry* entry;
        CPackageDir* dir;
    };
    std::vector<Listed> AllFiles();

private:
    struct Kind {
        uint32_t slots, record;
        uint32_t counter = 0;
        uint32_t blockStart = 0;
        bool fresh = false;   // its last block was just made and holds no record
    };

    bool OpenCommon(const char* shownPath, uint32_t openFlags, bool map);
    // False for a damaged directory (see Open).
    bool ReadDirectory(const uint8_t* bytes, uint32_t count);
    bool Damaged(const char* why);
    void Reset();
    std::string Normalise(const char* path) const;
    CPackageDir* FindDirOf(const std::string& normalised, std::string* fileName);

    bool ReadAt(uint32_t offset, void* out, uint32_t count);
    bool WriteAt(uint32_t offset, const void* bytes, uint32_t count);
    bool NewBlock(Kind& kind);
    bool PutRecord(Kind& kind, std::vector<uint32_t>& freeSlots, const uint8_t* record,
                   uint32_t& positionOut);
    bool WriteFreeRecord(const FreeRange& r);
    uint32_t PlaceData(const void* bytes, uint32_t size, bool& ok);
    void InsertFreeRange(const FreeRange& r);
    CPackageDir* MakeDir(CPackageDir* parent, const char* name);
    bool TakeDirId(uint32_t& id);
    bool RemoveLocked(CPackageEntry* entry, CPackageDir* dir);
    bool PruneDir(CPackageDir* dir);
    bool EvictOne();
    static void InsertSorted(std::vector<uint32_t>& list, uint32_t value);

    char path_[128] = {};
    char dirPath_[128] = {};
    std::string hostPath_;
    bool hostMode_ = false;   // opened by host path
    bool open_ = false;
    uint32_t flags_ = 0;
    plat::File file_;
    plat::FileMapping map_;
    const uint8_t* view_ = nullptr;   // mapping or memory bytes, when read-only
    uint32_t fileSize_ = 0;
    bool writeError_ = false;
    bool sound_ = true;
    std::string damage_;

    CPackageDir top_;
    uint32_t fileCount_ = 0;
    uint32_t blockCount_ = 0;
    uint32_t lastBlockStart_ = 0;
    uint32_t lastTrailer_ = 0;
    Kind dirKind_{pkf::kDirSlots, pkf::kDirRecord};
    Kind fileKind_{pkf::kFileSlots, pkf::kFileRecord};
    Kind freeKind_{pkf::kFreeSlots, pkf::kFreeRecord};
    uint8_t highestGen_ = 0;
    uint32_t nextDirId_ = 1;
    std::vector<uint32_t> freeFileSlots_, freeDirSlots_, freeExtSlots_;
    std::vector<FreeRange> freeRanges_;   // in order of length
};
