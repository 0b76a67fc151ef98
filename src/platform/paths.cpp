/*
 * Turns Windows-style game paths into host paths under a user root and a data root. SplitGamePath
 * checks and cuts a path, then Walk (or ResolveWrite, which may also make folders) goes down one
 * component at a time, asking LookupName for the disk's spelling. LookupName keeps folder listings
 * in a cache that is checked against each folder's time stamp. One lock guards the roots and the
 * cache, and a generation counter rises whenever a root is set or a cache entry is dropped, so
 * that callers can tell when answers they kept are void.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include "core/exception.h"

#ifndef VARDOLIN_DEMO_DATA
#define VARDOLIN_DEMO_DATA "data"
#endif

namespace plat {
namespace {

std::recursive_mutex& Lock() {
    static std::recursive_mutex m;
    return m;
}

std::string g_dataRoot;   // empty: default
std::string g_userRoot;

// One folder's listing, with what is needed to judge it later: the folder's stamp and inode as
// they were before the listing was read, and the clock time at which reading began.
struct CachedDir {
    struct timespec mtime {};
    ino_t inode = 0;
    struct timespec listedAt {};
    std::unordered_map<std::string, std::string> names;   // folded game name -> disk name
};
std::unordered_map<std::string, CachedDir>& Cache() {
    static std::unordered_map<std::string, CachedDir> c;
    return c;
}

[[noreturn]] void Refuse(const char* gamePath) {
    throw CGFXException(gamePath ? gamePath : "", CGFXException::kFileNotFound);
}

std::string Folded(const std::string& s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    return r;
}

std::string Getenv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// From the environment only; empty when it names no folder.
std::string EnvironmentUserRoot() {
    std::string xdg = Getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over and HOME is tried instead.
    if (!xdg.empty() && xdg[0] == '/') return xdg.append("/vardolin98");
    std::string home = Getenv("HOME");
    if (home.empty()) return {};
    return home.append("/.local/share/vardolin98");
}

std::string DefaultUserRoot() {
    std::string root = EnvironmentUserRoot();
    if (!root.empty()) return root;
    // Without a usable environment the account's home folder serves; failing that too, a path
    // relative to the working directory.
    std::string home;
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir ? pw->pw_dir : "";
    if (home.empty()) return std::string("./.local/share/vardolin98");
    return home.append("/.local/share/vardolin98");
}

std::string DefaultDataRoot() {
    std::string env = Getenv("VARDOLIN98_DATA");
    if (!env.empty()) return env;
    return VARDOLIN_DEMO_DATA;
}

// A lone "/" is kept. Roots and cache keys carry no other trailing slash, so one folder has one
// key.
std::string StripSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool IsDir(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0;
}

// mkdir -p; the user root itself is private to the player.
bool MakeDirs(const std::string& host, mode_t mode) {
    if (host.empty()) return false;
    if (IsDir(host)) return true;
    size_t slash = host.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (!MakeDirs(host.substr(0, slash), mode)) return false;
    }
    // EEXIST is no failure in itself, as another process may have made the folder meanwhile; IsDir
    // then tells a folder from a file of that name.
    if (::mkdir(host.c_str(), mode) == 0 || errno == EEXIST) {
        // The new entry belongs to the parent's listing, so the parent is what gets dropped: "."
        // for a bare name, "/" for a name directly under the root.
        InvalidateDirCache(slash == std::string::npos ? std::string(".")
                                                      : host.substr(0, slash == 0 ? 1 : slash));
        return IsDir(host);
    }
    return false;
}

bool Older(const struct timespec& a, const struct timespec& b, long marginNs) {
    // a + margin < b
    long long an = static_cast<long long>(a.tv_sec) * 1000000000LL + a.tv_nsec + marginNs;
    long long bn = static_cast<long long>(b.tv_sec) * 1000000000LL + b.tv_nsec;
    return an < bn;
}

// The disk name in hostDir that matches the game name, or empty.
std::string LookupName(const std::string& hostDir, const std::string& gameName) {
    std::string disk = GameNameToDisk(gameName);
    std::string exact = hostDir + "/" + disk;
    if (Exists(exact)) return disk;

    struct stat st;
    std::lock_guard<std::recursive_mutex> lock(Lock());
    auto& cache = Cache();
    if (::stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // The folder is gone or is no folder, so a listing kept for it is of no use.
        cache.erase(hostDir);
        return {};
    }
    auto it = cache.find(hostDir);
    // The listing must have been taken more than 50 ms after the folder's last change. Changed at
    // 10.00 s and listed at 10.02 s, it is read again on the next lookup; a listing taken at 10.08
    // s is then kept until the stamp or inode changes.
    bool fresh = it != cache.end() && it->second.inode == st.st_ino &&
                 it->second.mtime.tv_sec == st.st_mtim.tv_sec &&
                 it->second.mtime.tv_nsec == st.st_mtim.tv_nsec &&
                 // The folder's time stamp is coarse: a listing taken right
                 // after a change may miss a second change in the same tick.
                 Older(st.st_mtim, it->second.listedAt, 50 * 1000000L);
    if (!fresh) {
        CachedDir dir;
        // The stamp comes from the stat made before the folder is read, so a change during the
        // reading shows up as a different stamp next time.
        dir.mtime = st.st_mtim;
        dir.inode = st.st_ino;
        clock_gettime(CLOCK_REALTIME, &dir.listedAt);
        if (DIR* d = ::opendir(hostDir.c_str())) {
            while (dirent* e = ::readdir(d)) {
                if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
                std::string diskName = e->d_name;
                // Keys are folded in the Windows-1252 form, one byte a character, as the game's
                // name is when it is looked up below.
                auto [slot, added] = dir.names.try_emplace(Folded(DiskNameToGame(diskName)), diskName);
                // A fixed choice when a folder holds two spellings: the smallest.
                if (!added && diskName < slot->second) slot->second = diskName;
            }
            ::closedir(d);
        }
        it = cache.insert_or_assign(hostDir, std::move(dir)).first;
    }
    auto hit = it->second.names.find(Folded(gameName));
    return hit == it->second.names.end() ? std::string() : hit->second;
}

std::atomic<uint64_t> g_folderGeneration{1};

// Records a folder once per set: a folder already in it keeps its first stamp, the one taken
// before any answer was drawn from it. A missing folder is recorded with exists false, so its
// later appearance counts as a change.
void Stamp(const std::string& host, FolderStamps* stamps) {
    if (!stamps) return;
    for (const FolderStamp& s : *stamps)
        if (s.host == host) return;
    FolderStamp s;
    s.host = host;
    struct stat st;
    if (::stat(host.c_str(), &st) == 0) {
        s.exists = true;
        s.seconds = st.st_mtim.tv_sec;
        s.nanoseconds = st.st_mtim.tv_nsec;
        s.inode = st.st_ino;
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        // A change less than 50 ms old may be followed by another that leaves the same time stamp,
        // so equal stamps would prove nothing.
        s.unsettled = !Older(st.st_mtim, now, 50 * 1000000L);
    }
    stamps->push_back(std::move(s));
}

// Walks existing components from root; empty when one is missing. Stamps
// every folder it looked into.
std::string Walk(const std::string& root, const std::vector<std::string>& parts, FolderStamps* stamps = nullptr) {
    std::string cur = root;
    for (const std::string& p : parts) {
        // Stamped before the lookup: a change between the two then makes the stamps fail, instead
        // of passing with an outdated answer. The folder in which a component is missing is
        // stamped too.
        Stamp(cur, stamps);
        std::string name = LookupName(cur, p);
        if (name.empty()) return {};
        cur += "/" + name;
    }
    // A listing can name an entry that stat cannot reach, such as a dangling link, so the result
    // is checked once more. With no components this is the root itself.
    return Exists(cur) ? cur : std::string();
}

// CP1252 0x80..0x9F as Unicode; the five unused bytes map to the C1 controls.
const uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives -1 for a character with no Windows-1252 byte. U+20AC is found at index 0 and gives 0x80;
// U+00E9 lies in the range that maps to itself.
int UnicodeToCp1252(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

char CurrentDriveLetter() { return kGameDrive; }

void SetDataRoot(const std::string& hostDir) {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    g_dataRoot = hostDir.empty() ? std::string() : StripSlashes(hostDir);
    Cache().clear();
    // Answers kept by callers may point into the old root, so the generation rises along with the
    // clearing of the cache.
    g_folderGeneration.fetch_add(1, std::memory_order_acq_rel);
}

void SetUserRoot(const std::string& hostDir) {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    g_userRoot = hostDir.empty() ? std::string() : StripSlashes(hostDir);
    Cache().clear();
    g_folderGeneration.fetch_add(1, std::memory_order_acq_rel);
}

std::string DataRoot() {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    // The default is worked out on each call and not stored, so it follows the environment until a
    // root is set.
    return g_dataRoot.empty() ? StripSlashes(DefaultDataRoot()) : g_dataRoot;
}

std::string UserRoot() {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    return g_userRoot.empty() ? StripSlashes(DefaultUserRoot()) : g_userRoot;
}

std::string DataRootProblem() {
    const std::string root = DataRoot();
    const char* why = nullptr;
    struct stat st;
    if (::stat(root.c_str(), &st) != 0) {
        why = "is not there";
    } else if (!S_ISDIR(st.st_mode)) {
        why = "is not a folder";
    } else {
        DIR* dir = ::opendir(root.c_str());
        bool any = false;
        // Stops at the first entry other than "." and "..", so a large folder is not read through.
        while (dir && !any)
            if (dirent* e = ::readdir(dir)) any = std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
            else break;
        if (dir) ::closedir(dir);
        if (!dir) why = "cannot be read";
        else if (!any) why = "is empty";
    }
    return why ? "the data folder " + root + " " + why + ": it holds no game data" : std::string();
}

std::string KnownUserRoot() {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    if (!g_userRoot.empty()) return g_userRoot;
    std::string root = EnvironmentUserRoot();
    return root.empty() ? root : StripSlashes(root);
}

// Shifts the arguments it keeps down over those it takes out: "prog --data /srv -v" becomes "prog
// -v" with argc 2. When the option is repeated, the last folder given wins.
bool ParseDataArgument(int& argc, char** argv) {
    bool ok = true;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--data") == 0) {
            if (i + 1 < argc && argv[i + 1][0]) {
                SetDataRoot(argv[++i]);
            } else {
                ok = false;
                // An empty folder argument is taken out together with its option, so it is not
                // left behind as a stray argument.
                if (i + 1 < argc) ++i;
            }
            continue;
        }
        if (std::strncmp(a, "--data=", 7) == 0) {
            if (a[7]) SetDataRoot(a + 7);
            else ok = false;
            continue;
        }
        argv[out++] = argv[i];
    }
    // Keeps the list null-terminated at its new, shorter end.
    if (out < argc) argv[out] = nullptr;
    argc = out;
    return ok;
}

unsigned char FoldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // Lower-case accented letters lie 0x20 above their capitals: 0xE9 becomes 0xC9. 0xF7 is the
    // division sign, and 0xFF has its capital at 0x9F, so both stay out of this rule.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;   // s caron
        case 0x9C: return 0x8C;   // oe
        case 0x9E: return 0x8E;   // z caron
        case 0xFF: return 0x9F;   // y diaeresis
        default: return c;
    }
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Writes each byte's character as UTF-8. 0xE9 is below 0x800 and becomes C3 A9; 0x80 is U+20AC and
// becomes E2 82 AC. No Windows-1252 character needs four bytes.
std::string GameNameToDisk(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        uint32_t cp = c < 0xA0 ? kCp1252High[c - 0x80] : c;
        if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// All or nothing: if any part is not valid UTF-8 or has no Windows-1252 byte, the whole name comes
// back unchanged. C3 A9 becomes E9, while a name ending in a bare E9 announces three bytes that
// are not there and is kept as it is, so it still matches the game's own bytes.
std::string DiskNameToGame(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    const size_t n = name.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        uint32_t cp;
        size_t len;
        if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else return name;   // not UTF-8: take the bytes as they are
        if (i + len > n) return name;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(name[i + k]);
            if ((cc & 0xC0) != 0x80) return name;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms are not UTF-8 either.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000))
            return name;
        int b = UnicodeToCp1252(cp);
        if (b < 0) return name;
        out += static_cast<char>(b);
        i += len;
    }
    return out;
}

std::vector<std::string> SplitGamePath(const char* gamePath) {
    if (!gamePath) Refuse(gamePath);
    const char* s = gamePath;
    unsigned char c0 = static_cast<unsigned char>(s[0]);
    bool hasDrive = ((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z')) && (s[1] == ':' || s[1] == '|');
    if (hasDrive) {
        // Clearing bit 0x20 makes the letter a capital, so "c:" and "C:" are both accepted.
        if ((c0 & ~0x20) != kGameDrive) Refuse(gamePath);
        s += 2;
    } else if (s[0] == '/' || s[0] == '\\') {
        Refuse(gamePath);
    }
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&]() {
        // A ".." is refused wherever it stands, even where it would stay below the root, as in
        // "A\..\B".
        if (cur == "..") Refuse(gamePath);
        // Empty components vanish here, so "C:\DBDAT\X.DBC" and "C:DBDAT\X.DBC" both give DBDAT
        // and X.DBC.
        if (!cur.empty() && cur != ".") parts.push_back(cur);
        cur.clear();
    };
    for (; *s; ++s) {
        if (*s == '\\' || *s == '/') flush();
        else cur += *s;
    }
    flush();
    return parts;
}

// Each root is walked in full on its own, so a file in the user folder hides the data folder's
// file of the same name, while its neighbours are still found in the data folder.
std::string ResolveRead(const char* gamePath) {
    std::vector<std::string> parts = SplitGamePath(gamePath);
    std::string found = Walk(UserRoot(), parts);
    if (!found.empty()) return found;
    return Walk(DataRoot(), parts);
}

std::string ResolveUser(const char* gamePath) {
    return Walk(UserRoot(), SplitGamePath(gamePath));
}

std::string ResolveData(const char* gamePath) {
    return Walk(DataRoot(), SplitGamePath(gamePath));
}

std::string ResolveUser(const char* gamePath, FolderStamps* stamps) {
    return Walk(UserRoot(), SplitGamePath(gamePath), stamps);
}

std::string ResolveData(const char* gamePath, FolderStamps* stamps) {
    return Walk(DataRoot(), SplitGamePath(gamePath), stamps);
}

// Compares for equality and not for newer, so a stamp set back also counts as a change. The
// unsettled mark is not looked at here; a caller that keeps answers has to check it.
bool StampsHold(const FolderStamps& stamps) {
    for (const FolderStamp& s : stamps) {
        struct stat st;
        const bool exists = ::stat(s.host.c_str(), &st) == 0;
        if (exists != s.exists) return false;
        if (exists && (st.st_mtim.tv_sec != s.seconds || st.st_mtim.tv_nsec != s.nanoseconds ||
                       st.st_ino != s.inode))
            return false;
    }
    return true;
}

uint64_t FolderGeneration() { return g_folderGeneration.load(std::memory_order_acquire); }

// With a folder "Tactics" on disk, "C:TACTICS\MANAGER.000" gives ".../Tactics/MANAGER.000". The
// last component is never created here. Without createDirs, missing folders are only spelled out,
// so the result's folder may not exist.
std::string ResolveWrite(const char* gamePath, bool createDirs) {
    std::vector<std::string> parts = SplitGamePath(gamePath);
    std::string cur = UserRoot();
    if (createDirs && !MakeDirs(cur, 0700)) return {};
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        std::string name = LookupName(cur, parts[i]);
        if (name.empty()) {
            name = GameNameToDisk(parts[i]);
            if (!last && createDirs) {
                std::string dir = cur + "/" + name;
                // Another process may create the folder first, so EEXIST passes and IsDir decides.
                // Unlike the root's 0700, the mode here is left to the process's umask.
                if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return {};
                // Drops the parent's listing, which does not hold the new folder yet, and raises
                // the generation.
                InvalidateDirCache(cur);
                if (!IsDir(dir)) return {};
            }
        } else if (!last && createDirs && !IsDir(cur + "/" + name)) {
            return {};   // a file stands where the folder should be
        }
        cur += "/" + name;
    }
    return cur;
}

void InvalidateDirCache(const std::string& hostDir) {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    // Slashes are stripped so that the name matches the key under which LookupName stored the
    // folder.
    Cache().erase(StripSlashes(hostDir));
    // Rises even when no listing was cached, since callers may hold answers about the folder all
    // the same.
    g_folderGeneration.fetch_add(1, std::memory_order_acq_rel);
}

void ClearDirCache() {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Cache().clear();
    g_folderGeneration.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace plat
