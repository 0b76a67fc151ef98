#include "frame/packagemanager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/exception.h"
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

void FillLooseInfo(CPackageEntryInfo* info, const char* name, const plat::File& f, uint32_t size) {
    *info = CPackageEntryInfo();
    FileNamePart(name, info->name, sizeof info->name);
    plat::LocalTime t;
    if (f.GetModTime(t)) plat::ToDosDateTime(t, info->date, info->time);
    info->size = size;
}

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
    for (CPackageFile* p : packages_) delete p;
    packages_.clear();
}

std::string CPackageManager::LooseHostPath(Root root, const char* path) {
    if (root == kRootUser) {
        std::string u = plat::ResolveUser(path);
        return IsRegularFile(u) ? u : std::string();
    }
    if (root == kRootData) {
        std::string d = plat::ResolveData(path);
        return IsRegularFile(d) ? d : std::string();
    }
    return {};
}

CPackageFile* CPackageManager::PackageInRoot(Root root, const char* path, bool wantWritable,
                                             char* innerPath, uint32_t outLength) {
    std::string full = path;
    size_t sep = std::string::npos;
    std::string candidate, host;
    for (size_t from = 0;; from = sep + 1) {
        sep = full.find_first_of("\\/", from);
        if (sep == std::string::npos) return nullptr;
        if (sep < 2) continue;   // too short a prefix to name a package
        candidate = full.substr(0, sep) + ".PKF";
        host = LooseHostPath(root, candidate.c_str());
        if (!host.empty()) break;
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

CPackageData CPackageManager::LoadFile(const char* path, CPackageEntryInfo* info, uint32_t* sizeOut,
                                       uint32_t start, uint32_t maximum) {
    if (!path) return {};
    return NotFoundOnRefusal([&]() -> CPackageData {
        for (Root r : roots) {
            if (r == kRootUnset) continue;
            std::string host = LooseHostPath(r, path);
            if (!host.empty()) {
                plat::File f;
                if (!f.OpenHost(host, plat::kFileRead)) {
                    OnError(9, path, 0, 0);
                } else {
                    int64_t whole = f.Size();
                    if (whole >= 0 && whole <= static_cast<int64_t>(UINT32_MAX) && start < whole) {
                        uint32_t n = static_cast<uint32_t>(whole);
                        uint32_t count = n - start;
                        if (maximum && maximum < count) count = maximum;
                        // One spare zero byte so that a text file is terminated.
                        uint8_t* block = static_cast<uint8_t*>(std::calloc(count + 1u, 1));
                        if (!block) {
                            OnError(4, nullptr, 0, 0);
                        } else if (f.Seek(start, plat::kSeekBegin) != start ||
                                   f.Read(block, count) != static_cast<int64_t>(count)) {
                            std::free(block);
                        } else {
                            if (info) FillLooseInfo(info, path, f, n);
                            if (sizeOut) *sizeOut = n;
                            return {block, 0};
                        }
                    }
                    // An empty file reads no bytes: it counts as not found.
                }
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
    return NotFoundOnRefusal([&]() -> int {
        for (Root r : roots) {
            if (r == kRootUnset) continue;
            std::string host = LooseHostPath(r, path);
            plat::File f;
            if (!host.empty() && f.OpenHost(host, plat::kFileRead)) {
                int64_t size = f.Size();
                FillLooseInfo(info, "", f, size > 0 ? static_cast<uint32_t>(size) : 0);
                // The name as the caller gave it, not only its file-name part.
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
