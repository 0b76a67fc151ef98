#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/package.h"
#include "platform/paths.h"

// Finds data files by game path: in each search root in order, first as a
// loose file, then inside the package named after one of the path's leading
// folders (DBDAT\EQUIPOS\X.DBC in DBDAT.PKF as DBDAT\EQUIPOS\X.DBC, or in
// DBDAT\EQUIPOS.PKF as EQUIPOS\X.DBC; the shorter prefix is tried first).
//
// Root 0 is the writable user folder and root 1 the read-only data folder,
// so what the game writes back overrides the shipped copy. Roots 2 and 3 are
// never set. Each thread has a manager of its own.
//
// Where a path was found is kept between lookups: a found file is taken from
// where it was as long as it can be opened there, and every "not there" on
// the way to it holds while the folders it looked in keep their time stamps
// (the game's own writes void every kept answer at once).
class CPackageManager : public CPackageBase {
public:
    enum Root : uint8_t { kRootUnset = 0, kRootUser = 1, kRootData = 2 };

    uint32_t maxOpenPackages = 0;   // 0: no limit
    int32_t notOwner = 0;
    Root roots[4] = {kRootUser, kRootData, kRootUnset, kRootUnset};
    int32_t writable = 0;           // open packages for reading and writing

    CPackageManager() = default;
    ~CPackageManager() override;
    CPackageManager(const CPackageManager&) = delete;
    CPackageManager& operator=(const CPackageManager&) = delete;

    // The whole file (or its first `maximum` bytes when maximum is not 0).
    // sizeOut always receives the whole file's size. A mapped package hands
    // out the whole entry. Data null when nothing was found.
    CPackageData LoadFile(const char* path, CPackageEntryInfo* info, uint32_t* sizeOut,
                          uint32_t start, uint32_t maximum);
    bool Exists(const char* path);
    int Locate(const char* path, CPackageEntryInfo* info);
    // The package that covers the path in the first root that has one, and
    // the path inside it (cut to outLength - 1 characters).
    CPackageFile* OpenPackageFor(const char* path, bool wantWritable, char* innerPath,
                                 uint32_t outLength);

    // Open packages, sorted by host path.
    const std::vector<CPackageFile*>& OpenPackages() const { return packages_; }
    // Closes every open package (pointers into their mappings become invalid).
    void CloseAll();

private:
    // Where a lookup of a path ends.
    struct Answer {
        enum Kind : uint8_t { kNone, kLoose, kPacked };
        Kind kind = kNone;
        std::string host;                 // kLoose: the file
        CPackageFile* package = nullptr;  // kPacked: the package and the path in it
        std::string inner;
        plat::FolderStamps misses;        // the folders of every "not there" before it
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // The answer for a path, kept or found now; null for a refused path.
    const Answer* Find(const char* path);
    // Finds the answer; false when it must not be kept (a folder changed
    // too recently for its time stamp to tell).
    bool Resolve(const char* path, Answer& out);
    void Forget(const char* path);
    void ForgetAll() { answers_.clear(); }

    CPackageData LoadFileEachRoot(const char* path, CPackageEntryInfo* info, uint32_t* sizeOut,
                                  uint32_t start, uint32_t maximum);
    bool ExistsEachRoot(const char* path);
    int LocateEachRoot(const char* path, CPackageEntryInfo* info);
    // Reads a loose file whole (or its first `maximum` bytes); nothing for an
    // empty file or a failed read.
    CPackageData ReadLoose(const std::string& host, const char* path, CPackageEntryInfo* info,
                           uint32_t* sizeOut, uint32_t start, uint32_t maximum, bool* opened = nullptr);

    std::string LooseHostPath(Root root, const char* path, plat::FolderStamps* stamps = nullptr);
    CPackageFile* PackageInRoot(Root root, const char* path, bool wantWritable, char* innerPath,
                                uint32_t outLength, plat::FolderStamps* stamps = nullptr);
    std::vector<CPackageFile*> packages_;
    // Damaged packages passed over, by host path, with the size and write
    // time they had then.
    std::unordered_map<std::string, std::pair<int64_t, int64_t>> damaged_;
    std::unordered_map<std::string, Answer, NameHash, std::equal_to<>> answers_;
    uint64_t answersGeneration_ = 0;
    Answer scratch_;   // an answer found but not kept
};

// The first call of any thread that reads data files, and the last. A thread
// that calls GetPackageManager() without PackageThreadInit() gets a manager
// made on the spot and freed when the thread ends.
void PackageThreadInit();
void PackageThreadExit();
CPackageManager* GetPackageManager();
// There is no CD-ROM drive here: always the empty text.
const char* GetCdRomRoot();
bool PackageFileExists(const char* path);
void FreeRetainedFiles();

// A whole data file in memory, found loose or packed.
class CLoadedFile {
public:
    char name[256] = {};
    void* block = nullptr;
    int32_t mapped = 0;
    uint8_t* data = nullptr;
    uint8_t* cursor = nullptr;
    uint32_t size = 0;

    CLoadedFile() = default;
    ~CLoadedFile() { Close(); }
    CLoadedFile(const CLoadedFile&) = delete;
    CLoadedFile& operator=(const CLoadedFile&) = delete;

    // Loads the whole file; throws CGFXException kFileNotFound with the path
    // as text when it is found nowhere.
    bool Open(const char* path);
    void Close();
    // Hands the bytes over to this thread's retained list (freed by
    // FreeRetainedFiles or at the thread's end).
    void Retain();
};
