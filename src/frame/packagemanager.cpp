#include "frame/packagemanager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

#include "core/exception.h"
#include "frame/log.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

bool IsRegularFile(const std::string& host) {
    struct stat st;
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// What follows the last '\', '/' or drive colon, cut to 19 characters.
void FileNamePart(const char* path, char* out, size_t cap) {
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (IsSeparator(*p)) name = p + 1;
        else if ((*p == ':' || *p == '|') && p == path + 1 &&
                 ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
            name = p + 1;
    }
    std::snprintf(out, cap, "%s", name);
}

void FillLooseInfo(CPackageEntryInfo* info, const char* name, int64_t modTime, uint32_t size) {
    *info = CPackageEntryInfo();
    FileNamePart(name, info->name, sizeof info->name);
    plat::ToDosDateTime(plat::ToLocalTime(modTime), info->date, info->time);
    info->size = size;
}

void Append(plat::FolderStamps& to, plat::FolderStamps&& from) {
    for (plat::FolderStamp& s : from) {
        bool known = false;
        for (const plat::FolderStamp& t : to) known = known || t.host == s.host;
        if (!known) to.push_back(std::move(s));
    }
}

bool Settled(const plat::FolderStamps& stamps) {
    for (const plat::FolderStamp& s : stamps)
        if (s.unsettled) return false;
    return true;
}

// The size and the last write of a file, to tell when it has changed.
std::pair<int64_t, int64_t> FileStamp(const std::string& host) {
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return {-1, -1};
    return {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Says once a run, whichever thread's manager finds it, that a damaged
// package is not used.
void NotePassedOver(const std::string& host, const std::string& why) {
    static std::mutex lock;
    static std::set<std::string> noted;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!noted.insert(host).second) return;
    }
    LogLine("The package file %s is damaged (%s): it is passed over.", host.c_str(), why.c_str());
}

// Kept answers beyond this many are dropped all at once.
constexpr size_t kMaxAnswers = 16384;

// A refused game path (one that names something outside the roots) is
// simply not there; every other failure goes on to the caller.
template <class F>
auto NotFoundOnRefusal(F&& body, decltype(body()) none) -> decltype(body()) {
    try {
        return body();
    } catch (const CGFXException& e) {
        if (e.code == CGFXException::kFileNotFound) return none;
        throw;
    }
}

struct ThreadState {
    CPackageManager* manager = nullptr;
    std::vector<std::pair<void*, int32_t>>* retained = nullptr;
    ~ThreadState() { Exit(); }
    void Exit() {
        if (retained) {
            for (auto& r : *retained)
                if (r.first && !r.second) PackageFreeBlock(r.first);
            delete retained;
            retained = nullptr;
        }
        delete manager;
        manager = nullptr;
    }
};
thread_local ThreadState t_state;

}  // namespace

// ---------------------------------------------------------------- threads

void PackageThreadInit() {
    if (t_state.manager) return;
    auto m = std::make_unique<CPackageManager>();
    auto r = std::make_unique<std::vector<std::pair<void*, int32_t>>>();
    t_state.manager = m.release();
    t_state.retained = r.release();
}

void PackageThreadExit() { t_state.Exit(); }

CPackageManager* GetPackageManager() {
    if (!t_state.manager) PackageThreadInit();
    return t_state.manager;
}

const char* GetCdRomRoot() { return ""; }

bool PackageFileExists(const char* path) { return GetPackageManager()->Exists(path); }

void FreeRetainedFiles() {
    if (!t_state.retained) return;
    for (auto& r : *t_state.retained) {
        if (r.first && !r.second) {
            PackageFreeBlock(r.first);
            r.first = nullptr;
        }
    }
}

// ---------------------------------------------------------------- manager

CPackageManager::~CPackageManager() { CloseAll(); }

void CPackageManager::CloseAll() {
    ForgetAll();   // kept answers point at the packages
    for (CPackageFile* p : packages_) delete p;
    packages_.clear();
}

std::string CPackageManager::LooseHostPath(Root root, const char* path, plat::FolderStamps* stamps) {
    std::string host;
    if (root == kRootUser) host = plat::ResolveUser(path, stamps);
    else if (root == kRootData) host = plat::ResolveData(path, stamps);
    return IsRegularFile(host) ? host : std::string();
}

CPackageFile* CPackageManager::PackageInRoot(Root root, const char* path, bool wantWritable,
                                             char* innerPath, uint32_t outLength,
                                             plat::FolderStamps* stamps) {
    std::string full = path;
    size_t sep = std::string::npos;
    std::string candidate, host;
    for (size_t from = 0;; from = sep + 1) {
        sep = full.find_first_of("\\/", from);
        if (sep == std::string::npos) return nullptr;
        if (sep < 2) continue;   // too short a prefix to name a package
        candidate = full.substr(0, sep) + ".PKF";
        plat::FolderStamps walk;
        host = LooseHostPath(root, candidate.c_str(), stamps ? &walk : nullptr);
        if (!host.empty()) break;
        if (stamps) Append(*stamps, std::move(walk));   // this candidate is not there
    }

    // A damaged package is passed over, and not read again until it changes.
    if (auto d = damaged_.find(host); d != damaged_.end()) {
        if (d->second == FileStamp(host)) return nullptr;
        damaged_.erase(d);
    }
    auto it = std::lower_bound(packages_.begin(), packages_.end(), host,
                               [](const CPackageFile* p, const std::string& h) { return p->GetHostPath() < h; });
    CPackageFile* pkg = nullptr;
    if (it != packages_.end() && (*it)->GetHostPath() == host) {
        pkg = *it;
        if (wantWritable && !pkg->IsWritable()) return nullptr;
    } else {
        pkg = new (std::nothrow) CPackageFile();
        if (!pkg) {
            OnError(4, nullptr, 0, 0);
            return nullptr;
        }
        // The data folder is never written to.
        bool rw = writable && root == kRootUser;
        bool ok = false;
        try {
            ok = rw ? pkg->OpenHost(host.c_str(), 0x27, false) : pkg->OpenHost(host.c_str(), 0x01, true);
        } catch (...) {
            delete pkg;
            throw;
        }
        if (!ok) {
            if (!pkg->Damage().empty()) {
                damaged_[host] = FileStamp(host);
                NotePassedOver(host, pkg->Damage());
            }
            OnError(9, candidate.c_str(), 0, 0);
            delete pkg;
            return nullptr;
        }
        if (maxOpenPackages) {
            if (packages_.size() > maxOpenPackages) {
                // The least used package goes.
                auto victim = std::min_element(packages_.begin(), packages_.end(),
                                               [](const CPackageFile* a, const CPackageFile* b) {
                                                   return a->useCounter < b->useCounter;
                                               });
                ForgetAll();
                delete *victim;
                packages_.erase(victim);
            } else {
                for (CPackageFile* p : packages_)
                    if (p->useCounter) --p->useCounter;
            }
            if (pkg->useCounter < 0xFFFFFFF0u) pkg->useCounter += 3;
        }
        it = std::lower_bound(packages_.begin(), packages_.end(), host,
                              [](const CPackageFile* p, const std::string& h) { return p->GetHostPath() < h; });
        packages_.insert(it, pkg);
    }

    if (innerPath && outLength) {
        // Paths inside a package are relative to the folder that holds it.
        std::string dir = candidate;
        size_t cut = std::string::npos;
        for (size_t i = 0; i < dir.size(); ++i)
            if (IsSeparator(dir[i]) || (i == 1 && (dir[i] == ':' || dir[i] == '|'))) cut = i;
        dir = cut == std::string::npos ? std::string() : pkf::UpperAccent(dir.substr(0, cut + 1));
        std::string upper = pkf::UpperAccent(full);
        size_t at = dir.empty() ? std::string::npos : upper.find(dir);
        std::string inner = at == std::string::npos ? upper : upper.substr(at + dir.size());
        std::snprintf(innerPath, outLength, "%s", inner.c_str());
    }
    return pkg;
}

CPackageFile* CPackageManager::OpenPackageFor(const char* path, bool wantWritable, char* innerPath,
                                              uint32_t outLength) {
    if (!path) return nullptr;
    return NotFoundOnRefusal([&]() -> CPackageFile* {
        for (Root r : roots) {
            if (r == kRootUnset) continue;
            if (CPackageFile* p = PackageInRoot(r, path, wantWritable, innerPath, outLength)) return p;
        }
        return nullptr;
    }, nullptr);
}

// ---------------------------------------------------------------- kept answers

bool CPackageManager::Resolve(const char* path, Answer& out) {
    out = Answer();
    plat::FolderStamps misses;
    for (Root r : roots) {
        if (r == kRootUnset) continue;
        plat::FolderStamps walk;
        std::string host = LooseHostPath(r, path, &walk);
        if (!host.empty()) {
            out.kind = Answer::kLoose;
            out.host = std::move(host);
            break;
        }
        Append(misses, std::move(walk));
        char inner[128];
        CPackageFile* p = PackageInRoot(r, path, false, inner, sizeof inner, &misses);
        if (p && p->HasEntry(inner)) {
            out.kind = Answer::kPacked;
            out.package = p;
            out.inner = inner;
            break;
        }
    }
    const bool keep = Settled(misses);
    out.misses = std::move(misses);
    return keep;
}

const CPackageManager::Answer* CPackageManager::Find(const char* path) {
    const uint64_t generation = plat::FolderGeneration();
    if (generation != answersGeneration_) {
        ForgetAll();
        answersGeneration_ = generation;
    }
    auto it = answers_.find(std::string_view(path));
    if (it != answers_.end()) {
        if (plat::StampsHold(it->second.misses)) return &it->second;
        answers_.erase(it);
    }
    return NotFoundOnRefusal([&]() -> const Answer* {
        Answer a;
        const bool keep = Resolve(path, a);
        // A folder the game changed meanwhile (another thread) voids it too.
        if (!keep || generation != plat::FolderGeneration()) {
            scratch_ = std::move(a);
            return &scratch_;
        }
        if (answers_.size() >= kMaxAnswers) ForgetAll();
        return &answers_.insert_or_assign(std::string(path), std::move(a)).first->second;
    }, nullptr);
}

void CPackageManager::Forget(const char* path) {
    auto it = answers_.find(std::string_view(path));
    if (it != answers_.end()) answers_.erase(it);
}

// ---------------------------------------------------------------- lookups

CPackageData CPackageManager::ReadLoose(const std::string& host, const char* path, CPackageEntryInfo* info,
                                        uint32_t* sizeOut, uint32_t start, uint32_t maximum, bool* opened) {
    plat::File f;
    const bool open = f.OpenHost(host, plat::kFileRead);
    if (opened) *opened = open;
    if (!open) return {};
    const int64_t whole = f.SizeAtOpen();
    // An empty file reads no bytes: it counts as not found.
    if (whole < 0 || whole > static_cast<int64_t>(UINT32_MAX) || start >= whole) return {};
    const uint32_t n = static_cast<uint32_t>(whole);
    uint32_t count = n - start;
    if (maximum && maximum < count) count = maximum;
    // One spare zero byte so that a text file is terminated.
    uint8_t* block = static_cast<uint8_t*>(std::calloc(count + 1u, 1));
    if (!block) {
        OnError(4, nullptr, 0, 0);
        return {};
    }
    if ((start && f.Seek(start, plat::kSeekBegin) != start) || f.Read(block, count) != static_cast<int64_t>(count)) {
        std::free(block);
        return {};
    }
    // The name is the file-name part of the path as joined to its root,
    // which is upper-cased.
    if (info) FillLooseInfo(info, pkf::UpperAccent(path).c_str(), f.ModTimeAtOpen(), n);
    if (sizeOut) *sizeOut = n;
    return {block, 0};
}

CPackageData CPackageManager::LoadFile(const char* path, CPackageEntryInfo* info, uint32_t* sizeOut,
                                       uint32_t start, uint32_t maximum) {
    if (!path) return {};
    const Answer* a = Find(path);
    if (!a || a->kind == Answer::kNone) return {};
    CPackageData d;
    if (a->kind == Answer::kLoose) d = ReadLoose(a->host, path, info, sizeOut, start, maximum);
    else d = a->package->ReadFile(a->inner.c_str(), info, sizeOut, start, maximum);
    if (d.data) return d;
    // Gone, emptied or unreadable since: the long way, root by root.
    Forget(path);
    return LoadFileEachRoot(path, info, sizeOut, start, maximum);
}

CPackageData CPackageManager::LoadFileEachRoot(const char* path, CPackageEntryInfo* info, uint32_t* sizeOut,
                                               uint32_t start, uint32_t maximum) {
    return NotFoundOnRefusal([&]() -> CPackageData {
        for (Root r : roots) {
            if (r == kRootUnset) continue;
            std::string host = LooseHostPath(r, path);
            if (!host.empty()) {
                bool opened = false;
                CPackageData d = ReadLoose(host, path, info, sizeOut, start, maximum, &opened);
                if (d.data) return d;
                if (!opened) OnError(9, path, 0, 0);
            }
            char inner[128];
            if (CPackageFile* p = PackageInRoot(r, path, false, inner, sizeof inner)) {
                if (p->HasEntry(inner)) {
                    CPackageData d = p->ReadFile(inner, info, sizeOut, start, maximum);
                    if (d.data) return d;
                }
            }
        }
        return {};
    }, CPackageData{});
}

bool CPackageManager::Exists(const char* path) {
    if (!path) return false;
    const Answer* a = Find(path);
    if (!a || a->kind == Answer::kNone) return false;
    if (a->kind == Answer::kPacked || IsRegularFile(a->host)) return true;
    Forget(path);
    return ExistsEachRoot(path);
}

bool CPackageManager::ExistsEachRoot(const char* path) {
    return NotFoundOnRefusal([&]() -> bool {
        for (Root r : roots) {
            if (r == kRootUnset) continue;
            if (!LooseHostPath(r, path).empty()) return true;
            char inner[128];
            CPackageFile* p = PackageInRoot(r, path, false, inner, sizeof inner);
            if (p && p->HasEntry(inner)) return true;
        }
        return false;
    }, false);
}

int CPackageManager::Locate(const char* path, CPackageEntryInfo* info) {
    if (!path || !info) return 0;
    const Answer* a = Find(path);
    if (!a || a->kind == Answer::kNone) return 0;
    if (a->kind == Answer::kPacked) return a->package->GetEntryInfo(a->inner.c_str(), info) ? 1 : 0;
    plat::File f;
    if (f.OpenHost(a->host, plat::kFileRead)) {
        const int64_t size = f.SizeAtOpen();
        FillLooseInfo(info, "", f.ModTimeAtOpen(), size > 0 ? static_cast<uint32_t>(size) : 0);
        // The name as the caller gave it, not only its file-name part.
        std::snprintf(info->name, sizeof info->name, "%s", path);
        return 1;
    }
    Forget(path);
    return LocateEachRoot(path, info);
}

int CPackageManager::LocateEachRoot(const char* path, CPackageEntryInfo* info) {
    return NotFoundOnRefusal([&]() -> int {
        for (Root r : roots) {
            if (r == kRootUnset) continue;
            std::string host = LooseHostPath(r, path);
            plat::File f;
            if (!host.empty() && f.OpenHost(host, plat::kFileRead)) {
                const int64_t size = f.SizeAtOpen();
                FillLooseInfo(info, "", f.ModTimeAtOpen(), size > 0 ? static_cast<uint32_t>(size) : 0);
                std::snprintf(info->name, sizeof info->name, "%s", path);
                return 1;
            }
            char inner[128];
            CPackageFile* p = PackageInRoot(r, path, false, inner, sizeof inner);
            if (p && p->GetEntryInfo(inner, info)) return 1;
        }
        return 0;
    }, 0);
}

// ---------------------------------------------------------------- loaded file

bool CLoadedFile::Open(const char* path) {
    Close();
    CPackageData d = GetPackageManager()->LoadFile(path, nullptr, &size, 0, 0);
    block = data = cursor = d.data;
    mapped = d.mapped;
    if (!data) {
        size = 0;
        throw CGFXException(path ? path : "", CGFXException::kFileNotFound);
    }
    std::snprintf(name, sizeof name, "%s", path);
    return true;
}

void CLoadedFile::Close() {
    if (data && !mapped) PackageFreeBlock(block);
    block = nullptr;
    data = cursor = nullptr;
    size = 0;
    mapped = 0;
    name[0] = 0;
}

void CLoadedFile::Retain() {
    if (data && !mapped) {
        GetPackageManager();   // makes the thread's list when missing
        t_state.retained->emplace_back(block, mapped);
    }
    block = nullptr;
    data = cursor = nullptr;
    size = 0;
    mapped = 0;
}
