// Arbitrary bytes as a package held in memory: everything in it is listed and
// read; what can be stored again round-trips (load, save, load, save: the
// same bytes); and looked up through the package manager, its files answer
// the same as the package itself, packed or with a loose copy in front.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/package.h"
#include "frame/packagemanager.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

using fuzz::Check;

void ListAll(CPackageFile& pkg, const std::string& dir, int depth) {
    if (depth > 64) return;
    CPackageFind find;
    std::string pattern = dir + "*.*";
    for (bool more = pkg.FindFirst(pattern.c_str(), &find); more; more = pkg.FindNext(&find)) {
        if (find.isDirectory) ListAll(pkg, std::string(find.path) + "\\", depth + 1);
    }
}

std::string Bytes(const CPackageData& d, uint32_t size) {
    return d.data ? std::string(reinterpret_cast<const char*>(d.data), size) : std::string("<none>");
}

void Free(CPackageData& d) {
    if (d.data && !d.mapped) PackageFreeBlock(d.data);
    d = {};
}

// A name that is stored back as itself: not empty, no separator, not a
// second spelling of a name met before in its folder.
bool Storable(const char* name, std::vector<std::string>& seen) {
    if (!*name || std::strpbrk(name, "\\/")) return false;
    const std::string upper = pkf::UpperAccent(name);
    for (const std::string& s : seen)
        if (s == upper) return false;
    seen.push_back(upper);
    return true;
}

// Writes every storable file of `dir` (folders first, as the tree is
// ordered) into `to`.
void Copy(CPackageFile& from, CPackageDir& dir, const std::string& prefix, CPackageFile& to, int depth) {
    if (depth > 64) return;
    std::vector<std::string> seen;
    for (auto& sub : dir.dirs)
        if (Storable(sub->name.text, seen)) Copy(from, *sub, prefix + sub->name.text + "\\", to, depth + 1);
    seen.clear();
    for (CPackageEntry& e : dir.files) {
        if (!Storable(e.name.text, seen)) continue;
        CPackageData d = from.ReadEntry(&e, nullptr, nullptr, 0, 0);
        if (!d.data) continue;
        to.Write((prefix + e.name.text).c_str(), d.data, e.size, e.date, e.time, false);
        Free(d);
    }
}

// The package written anew at a host path; its bytes.
std::string Save(CPackageFile& from, const std::string& host) {
    {
        CPackageFile to;
        Check(to.OpenHost(host.c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kCreate, false),
              "a new package opens");
        Copy(from, from.Top(), "", to, 0);
        Check(!to.WriteFailed(), "writing a package");
        to.Close(false);
    }
    return fuzz::TempFolder::Slurp(host);
}

void RoundTrip(CPackageFile& pkg, const fuzz::TempFolder& tmp) {
    const std::string first = Save(pkg, tmp.base + "/first.pkf");
    CPackageFile again;
    Check(again.OpenHost((tmp.base + "/first.pkf").c_str(), CPackageFile::kRead, true), "a saved package opens");
    const std::string second = Save(again, tmp.base + "/second.pkf");
    Check(first == second, "load, save, load, save gives the same bytes");
}

// A folder name the manager can look a package up by.
bool PlainFolderName(const char* name) {
    const size_t n = std::strlen(name);
    if (n < 2 || std::strcmp(name, "..") == 0) return false;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '|' || c == '.' || c == '*' || c == '?') return false;
    }
    return true;
}

// Every component a plain file or folder name of the game.
bool PlainGamePath(const std::string& path) {
    size_t from = 0;
    while (from <= path.size()) {
        size_t cut = path.find('\\', from);
        if (cut == std::string::npos) cut = path.size();
        const std::string part = path.substr(from, cut - from);
        if (part.empty() || part == "." || part == "..") return false;
        for (unsigned char c : part)
            if (c < 0x20 || c == '/' || c == ':' || c == '|') return false;
        from = cut + 1;
    }
    return true;
}

void ThroughTheManager(const uint8_t* data, size_t size, CPackageFile& pkg, const fuzz::TempFolder& tmp) {
    // The package lies in the data folder named after its first plain
    // top-level folder, so that paths below that folder reach it.
    const CPackageDir* top = nullptr;
    for (auto& d : pkg.Top().dirs)
        if (PlainFolderName(d->name.text)) {
            top = d.get();
            break;
        }
    if (!top) return;
    const std::string folder = top->name.text;
    fuzz::TempFolder::Put(tmp.data + "/" + plat::GameNameToDisk(folder) + ".PKF", data, size);
    CPackageManager* m = GetPackageManager();
    int checked = 0;
    for (auto& f : pkg.AllFiles()) {
        if (checked == 32) break;
        if (f.path.compare(0, folder.size() + 1, folder + "\\") != 0 || !PlainGamePath(f.path)) continue;
        ++checked;
        const char* path = f.path.c_str();
        uint32_t want = 0, got = 0;
        CPackageData direct = pkg.ReadFile(pkf::UpperAccent(f.path).c_str(), nullptr, &want, 0, 0);
        CPackageEntryInfo info;
        CPackageData packed = m->LoadFile(path, &info, &got, 0, 0);
        const std::string expect = Bytes(direct, want);
        Check(Bytes(packed, got) == expect, "the manager reads a packed file as the package does");
        Check(m->Exists(path) == pkg.HasEntry(pkf::UpperAccent(f.path).c_str()), "the manager knows a packed file");
        Free(packed);
        if (!direct.data) continue;
        if (want == 0) {
            Free(direct);
            continue;   // an empty loose copy counts as not there
        }

        // A loose copy in the user folder comes first, then goes again.
        if (!plat::WriteWholeFile(path, direct.data, want)) {
            Free(direct);
            continue;
        }
        CPackageData loose = m->LoadFile(path, &info, &got, 0, 0);
        Check(Bytes(loose, got) == expect && !loose.mapped, "a loose copy is read before the packed file");
        Check(m->Locate(path, &info) == 1 && info.package == nullptr, "a loose copy is located first");
        Free(loose);
        Check(plat::DeleteFile(path), "the loose copy goes");
        packed = m->LoadFile(path, &info, &got, 0, 0);
        Check(Bytes(packed, got) == expect, "the packed file answers again");
        Check(m->Locate(path, &info) == 1 && info.package != nullptr, "the packed file is located again");
        Free(packed);
        Free(direct);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CPackageFile pkg;
    try {
        if (!pkg.OpenMemory(data, size, "FUZZ.PKF")) return 0;
    } catch (const CGFXException&) {
        return 0;   // refused as damaged
    }
    volatile uint32_t sum = 0;
    for (auto& f : pkg.AllFiles()) {
        // Damaged names (separators, empty) may not be found by path again;
        // the entry itself is always safe to read.
        CPackageEntryInfo info;
        pkg.GetEntryInfo(f.path.c_str(), &info);
        uint32_t n = 0;
        CPackageData d = pkg.ReadEntry(f.entry, &info, &n, 0, 512);
        if (d.data) {
            for (uint32_t i = 0; i < n && i < 512; ++i) sum = sum + d.data[i];
            Free(d);
        }
        d = pkg.ReadFile(f.path.c_str(), nullptr, &n, 0, 0);
        Free(d);
    }
    ListAll(pkg, "", 0);

    fuzz::TempFolder tmp;
    try {
        RoundTrip(pkg, tmp);
    } catch (const CGFXException&) {
        fuzz::Fail("a package the game wrote is refused");
    }
    try {
        ThroughTheManager(data, size, pkg, tmp);
    } catch (const CGFXException&) {
        fuzz::Fail("a package read from memory is refused from a file");
    }
    return 0;
}
