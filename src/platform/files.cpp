/*
 * Carries out file work on game paths with POSIX calls, using the host paths that the Resolve
 * functions return. Lookups for reading go through ResolveRead, while changes go through
 * ResolveUser or ResolveWrite; an empty host path means failure. Path lookup keeps a folder cache,
 * so code here that adds, removes or renames an entry calls InvalidateDirCache on the parent
 * folder afterwards. File and FileMapping each own one system resource and release it when
 * destroyed. Whole-file writes pass through WriteHostAtomic, and FindFiles filters names with
 * WildcardMatch.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_set>

namespace plat {
namespace {

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".". Repeated
// calls end at "/" or ".", which FreeDiskSpace needs in order to stop.
std::string ParentOf(const std::string& host) {
    size_t slash = host.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return host.substr(0, slash);
}

std::string LastOf(const std::string& host) {
    size_t slash = host.find_last_of('/');
    return slash == std::string::npos ? host : host.substr(slash + 1);
}

bool StatHost(const std::string& host, struct stat& st) {
    return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

// write may take fewer bytes than asked, so p and n advance by what it took. After an error other
// than EINTR, part of the data may already be in the file.
bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Succeeds only when as many bytes arrive as Size reported, so a file that shrinks meanwhile is a
// failure. out may then hold partial data.
bool ReadAllHost(const std::string& host, std::vector<uint8_t>& out) {
    File f;
    if (!f.OpenHost(host, kFileRead)) return false;
    int64_t size = f.Size();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    if (size == 0) return true;
    return f.Read(out.data(), out.size()) == size;
}

// Writes a temporary file beside the target, then renames it over the target.
bool WriteHostAtomic(const std::string& host, const void* data, size_t size) {
    std::string tmpl = host + ".tmpXXXXXX";
    // mkstemp replaces the X characters in place, so it needs a writable buffer ending in a zero
    // byte.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back(0);
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    // mkstemp makes 0600 files; give the file the usual rights.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // The data must be on the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    // close stands before && so that it runs even when ok is already false.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(name.data(), host.c_str()) == 0;
    if (!ok) ::unlink(name.data());
    InvalidateDirCache(ParentOf(host));
    return ok;
}

int OsFlags(uint32_t flags) {
    int o = O_CLOEXEC;
    const bool r = flags & kFileRead, w = flags & kFileWrite;
    o |= (r && w) ? O_RDWR : w ? O_WRONLY : O_RDONLY;
    if (flags & kFileCreate) o |= O_CREAT | O_TRUNC;
    else if (flags & kFileOpenAlways) o |= O_CREAT;
    return o;
}

}  // namespace

// --- File -------------------------------------------------------------------

File::~File() { Close(); }

// The source gives up its descriptor; otherwise both destructors would close the same number,
// which another file may have reused by then.
File::File(File&& other) noexcept
    : fd_(other.fd_), flags_(other.flags_), openSize_(other.openSize_), openModTime_(other.openModTime_),
      hostPath_(std::move(other.hostPath_)), parentDir_(std::move(other.parentDir_)) {
    other.fd_ = -1;
    other.flags_ = 0;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        flags_ = other.flags_;
        openSize_ = other.openSize_;
        openModTime_ = other.openModTime_;
        hostPath_ = std::move(other.hostPath_);
        parentDir_ = std::move(other.parentDir_);
        other.fd_ = -1;
        other.flags_ = 0;
    }
    return *this;
}

// The object ends up closed whenever this returns false. The type checks use fstat on the new
// descriptor, not the path, so they judge the very file that was opened.
bool File::OpenHost(const std::string& hostPath, uint32_t flags) {
    Close();
    if (hostPath.empty()) return false;
    const int o = OsFlags(flags);
    // Only a regular file is read: opening a FIFO would wait for a writer
    // (for ever), and a device is no game file. Without O_NONBLOCK the open
    // itself would wait.
    const bool readOnly = (o & O_ACCMODE) == O_RDONLY;
    int fd;
    do {
        fd = ::open(hostPath.c_str(), readOnly ? o | O_NONBLOCK : o, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat st;
    bool usable = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    // O_NONBLOCK was wanted for the open alone, so it is cleared again before the descriptor is
    // used for reading.
    if (usable && readOnly)
        usable = S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    if (!usable) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    flags_ = flags;
    openSize_ = static_cast<int64_t>(st.st_size);
    openModTime_ = static_cast<int64_t>(st.st_mtime);
    hostPath_ = hostPath;
    parentDir_ = ParentOf(hostPath);
    if (o & O_CREAT) InvalidateDirCache(parentDir_);
    return true;
}

// With kFileRead | kFileOpenAlways (0x09), a file in either root is opened as found, and a missing
// one goes on to be created in the user folder. With kFileWrite, the user folder is asked first;
// if it has no such file, the data folder's copy decides between copying, creating and failing.
bool File::Open(const char* gamePath, uint32_t flags) {
    Close();
    const bool creates = flags & (kFileCreate | kFileOpenAlways);
    if (!(flags & kFileWrite) && !(flags & kFileCreate)) {
        // Reading an existing file, wherever it is; only a missing one is created.
        std::string found = ResolveRead(gamePath);
        if (!found.empty() || !creates) return OpenHost(found, flags);
    }

    std::string user = ResolveUser(gamePath);
    if (user.empty()) {
        std::string data = ResolveRead(gamePath);   // not in the user folder: maybe in the data folder
        if (data.empty() && !creates) return false;
        user = ResolveWrite(gamePath, true);
        if (user.empty()) return false;
        if (!data.empty() && !(flags & kFileCreate)) {
            // Writes never reach the data folder: work on a copy of the file.
            std::vector<uint8_t> bytes;
            // The copy appears under its final name only when complete, so a failure leaves no
            // partial user file for later reads to prefer over the data folder's.
            if (!ReadAllHost(data, bytes) || !WriteHostAtomic(user, bytes.data(), bytes.size()))
                return false;
        }
    }
    return OpenHost(user, flags);
}

void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    flags_ = 0;
    hostPath_.clear();
    parentDir_.clear();
}

// An error gives -1 even if earlier rounds read something, and the file position may have moved. A
// result below count means the end was reached.
int64_t File::Read(void* buffer, size_t count) {
    if (fd_ < 0) return -1;
    uint8_t* p = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        ssize_t r = ::read(fd_, p + done, count - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return static_cast<int64_t>(done);
}

int64_t File::Write(const void* buffer, size_t count) {
    if (fd_ < 0) return -1;
    if (!WriteAll(fd_, static_cast<const uint8_t*>(buffer), count)) return -1;
    return static_cast<int64_t>(count);
}

int64_t File::Seek(int64_t distance, int origin) {
    if (fd_ < 0) return -1;
    // An unknown origin becomes -1, which none of the system's own constants uses.
    int whence = origin == kSeekBegin ? SEEK_SET : origin == kSeekCurrent ? SEEK_CUR
               : origin == kSeekEnd ? SEEK_END : -1;
    if (whence < 0) return -1;
    off_t r = ::lseek(fd_, static_cast<off_t>(distance), whence);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t File::Tell() const {
    if (fd_ < 0) return -1;
    off_t r = ::lseek(fd_, 0, SEEK_CUR);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t File::Size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool File::Truncate(int64_t size) {
    return fd_ >= 0 && size >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool File::Flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool File::GetModTime(LocalTime& out) const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return false;
    out = ToLocalTime(static_cast<int64_t>(st.st_mtime));
    return true;
}

// --- FileMapping ------------------------------------------------------------

FileMapping::~FileMapping() { Unmap(); }

FileMapping::FileMapping(FileMapping&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
    if (this != &other) {
        Unmap();
        data_ = other.data_;
        size_ = other.size_;
        other.data_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

// An earlier mapping is dropped first, so after false nothing is mapped. Size gives -1 for a
// closed file, which the first test refuses along with 0. The SIZE_MAX test matters where size_t
// has 32 bits, since the cast would cut a larger length short.
bool FileMapping::Map(const File& file, bool writable) {
    Unmap();
    int64_t size = file.Size();
    if (size <= 0 || static_cast<uint64_t>(size) > SIZE_MAX) return false;
    int prot = PROT_READ | (writable ? PROT_WRITE : 0);
    // MAP_SHARED carries changes through to the file; with a private mapping Sync would have
    // nothing to push there.
    void* p = ::mmap(nullptr, static_cast<size_t>(size), prot, MAP_SHARED, file.Descriptor(), 0);
    if (p == MAP_FAILED) return false;
    data_ = static_cast<uint8_t*>(p);
    size_ = static_cast<size_t>(size);
    return true;
}

void FileMapping::Unmap() {
    if (data_) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

bool FileMapping::Sync() { return data_ && ::msync(data_, size_, MS_SYNC) == 0; }

// --- Names and folders ------------------------------------------------------

bool FileExists(const char* gamePath) {
    struct stat st;
    return StatHost(ResolveRead(gamePath), st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const char* gamePath) {
    struct stat st;
    return StatHost(ResolveRead(gamePath), st) && S_ISDIR(st.st_mode);
}

int64_t FileSize(const char* gamePath) {
    struct stat st;
    if (!StatHost(ResolveRead(gamePath), st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

// Asking ResolveUser alone keeps the data folder out of reach. If that folder has a file of the
// same name, reads find it again after the delete.
bool DeleteFile(const char* gamePath) {
    std::string host = ResolveUser(gamePath);
    struct stat st;
    if (!StatHost(host, st) || S_ISDIR(st.st_mode)) return false;
    bool ok = ::unlink(host.c_str()) == 0;
    InvalidateDirCache(ParentOf(host));
    return ok;
}

bool RenameFile(const char* fromGamePath, const char* toGamePath) {
    std::string from = ResolveUser(fromGamePath);
    if (from.empty()) {
        SplitGamePath(toGamePath);   // a refused target is refused whatever the source
        return false;
    }
    std::string to = ResolveWrite(toGamePath, true);
    if (to.empty()) return false;
    if (to == from) {
        // Only the case changes: take the new spelling.
        std::vector<std::string> parts = SplitGamePath(toGamePath);
        if (parts.empty()) return false;
        std::string wanted = GameNameToDisk(parts.back());
        if (wanted == LastOf(from)) return true;
        // Only the last component is respelled: with from ending in "/a.sav" and wanted "A.SAV",
        // to ends in "/A.SAV" in the same folder.
        to = ParentOf(from) + "/" + wanted;
    }
    bool ok = ::rename(from.c_str(), to.c_str()) == 0;
    InvalidateDirCache(ParentOf(from));
    InvalidateDirCache(ParentOf(to));
    return ok;
}

// fflush must come first: it hands the stream's buffer to the system, and fsync can push only what
// the system already has.
bool SyncStream(std::FILE* stream) {
    if (!stream || std::fflush(stream) != 0) return false;
    const int fd = ::fileno(stream);
    return fd >= 0 && ::fsync(fd) == 0;
}

// A rename changes the folder rather than the file, so the folder itself is opened and synced to
// make the new name last. The path must already exist in the user folder.
bool SyncFolderOf(const char* gamePath) {
    const std::string host = ResolveUser(gamePath);
    if (host.empty()) return false;
    const int fd = ::open(ParentOf(host).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool CreateDirectory(const char* gamePath) {
    std::string host = ResolveWrite(gamePath, true);
    if (host.empty()) return false;
    struct stat st;
    if (StatHost(host, st)) return S_ISDIR(st.st_mode);
    // mkdir makes just the last level. EEXIST is accepted because the name may appear after the
    // check above; the final StatHost then tells whether it is a folder.
    bool ok = ::mkdir(host.c_str(), 0777) == 0 || errno == EEXIST;
    InvalidateDirCache(ParentOf(host));
    return ok && StatHost(host, st) && S_ISDIR(st.st_mode);
}

namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }

// Where the extension (with its dot) starts: the last '.', unless another
// '.' is right before it; a separator ends the search.
size_t ExtensionStart(const char* s, size_t len) {
    for (size_t i = len; i-- > 0;) {
        if (IsSlash(s[i])) return len;
        if (s[i] == '.') return i > 0 && s[i - 1] == '.' ? len : i;
    }
    return len;
}

bool SameLetter(char a, char b) {
    return FoldCase(static_cast<unsigned char>(a)) == FoldCase(static_cast<unsigned char>(b));
}

// Walks both strings once, with i and j moving only forward, and succeeds only if the name is used
// up too. For "EQ9*" against "EQ96B", three letters match and the closing '*' sends j to 5, the
// name's length.
bool MatchPart(const char* pat, size_t pn, const char* name, size_t nn, bool extension) {
    size_t i = 0, j = 0;
    while (i < pn) {
        const char c = pat[i];
        if (c == '*') {
            ++i;
            while (i < pn && pat[i] == '?') ++i;
            // Without a closing '*', the name stops at the first character equal to pat[i], which
            // the next round compares. If there is none, j ends at nn and a letter in the pattern
            // then fails.
            if (i >= pn) j = nn;
            else
                while (j < nn && !SameLetter(name[j], pat[i])) ++j;
            continue;
        }
        if (c == '?') {
            if (j >= nn) return false;
            ++i, ++j;
            continue;
        }
        // For ".*" against an empty extension, the dot is passed over without moving j, and '*'
        // then matches at length 0.
        if (c == '.' && extension) {
            if (j < nn && name[j] == '.') ++j;
            ++i;
            continue;
        }
        if (j >= nn || !SameLetter(name[j], c)) return false;
        ++i, ++j;
    }
    return j == nn;
}

}  // namespace

bool WildcardMatch(const char* pattern, const char* name) {
    if (!pattern || !name) return false;
    const size_t pl = std::strlen(pattern), nl = std::strlen(name);
    // "TACTIC.*" splits at 6, giving "TACTIC" and ".*". A name without an extension splits at its
    // full length, which leaves an empty second part.
    const size_t pe = ExtensionStart(pattern, pl), ne = ExtensionStart(name, nl);
    return MatchPart(pattern + pe, pl - pe, name + ne, nl - ne, true) && MatchPart(pattern, pe, name, ne, false);
}

std::vector<FindData> FindFiles(const char* gamePattern) {
    std::vector<std::string> parts = SplitGamePath(gamePattern);
    std::string pattern = parts.empty() ? std::string("*.*") : parts.back();
    if (!parts.empty()) parts.pop_back();
    std::string dirPath;
    for (const std::string& p : parts) dirPath += p + "\\";

    std::vector<FindData> out;
    std::unordered_set<std::string> seenNames;   // folded
    auto listRoot = [&](const std::string& host) {
        struct stat st;
        if (!StatHost(host, st) || !S_ISDIR(st.st_mode)) return;
        DIR* d = ::opendir(host.c_str());
        if (!d) return;
        while (dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            std::string game = DiskNameToGame(e->d_name);
            if (!WildcardMatch(pattern.c_str(), game.c_str())) continue;
            std::string folded = game;
            for (char& ch : folded) ch = static_cast<char>(FoldCase(static_cast<unsigned char>(ch)));
            // insert reports false for a name already listed. The user folder is listed first, so
            // its entry stays and the data folder's is dropped.
            if (!seenNames.insert(folded).second) continue;
            struct stat es;
            if (!StatHost(host + "/" + e->d_name, es)) continue;
            FindData f;
            f.name = game;
            f.isDirectory = S_ISDIR(es.st_mode);
            f.size = f.isDirectory ? 0 : static_cast<uint64_t>(es.st_size);
            f.modTime = static_cast<int64_t>(es.st_mtime);
            out.push_back(std::move(f));
        }
        ::closedir(d);
    };
    std::string dirGame = dirPath.empty() ? std::string(".") : dirPath;
    listRoot(ResolveUser(dirGame.c_str()));
    listRoot(ResolveData(dirGame.c_str()));
    std::sort(out.begin(), out.end(), [](const FindData& a, const FindData& b) {
        // When one name begins the other, the shorter comes first, so "A" precedes "AB". No two
        // entries compare equal, since seenNames has already dropped names that fold alike.
        size_t n = std::min(a.name.size(), b.name.size());
        for (size_t i = 0; i < n; ++i) {
            unsigned char x = FoldCase(static_cast<unsigned char>(a.name[i]));
            unsigned char y = FoldCase(static_cast<unsigned char>(b.name[i]));
            if (x != y) return x < y;
        }
        return a.name.size() < b.name.size();
    });
    return out;
}

uint64_t FreeDiskSpace() {
    std::string dir = KnownUserRoot();
    if (dir.empty()) return 0;
    struct statvfs sv;
    // The user folder may not exist yet: ask its nearest existing parent.
    while (::statvfs(dir.c_str(), &sv) != 0) {
        // ParentOf can go no higher than these, so a failure here ends the search.
        if (dir == "/" || dir == "." || dir.empty()) return 0;
        dir = ParentOf(dir);
    }
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // bytes give 4096000. Both are widened first so that the product is computed in 64 bits.
    return static_cast<uint64_t>(sv.f_bavail) * static_cast<uint64_t>(sv.f_frsize);
}

bool ReadWholeFile(const char* gamePath, std::vector<uint8_t>& out) {
    out.clear();
    std::string host = ResolveRead(gamePath);
    if (host.empty()) return false;
    return ReadAllHost(host, out);
}

bool WriteWholeFile(const char* gamePath, const void* data, size_t size) {
    std::string host = ResolveWrite(gamePath, true);
    if (host.empty()) return false;
    struct stat st;
    if (StatHost(host, st) && S_ISDIR(st.st_mode)) return false;
    return WriteHostAtomic(host, data, size);
}

}  // namespace plat
