// Arbitrary bytes as a package file on disk: opened mapped, read into memory
// and held in memory, it gives the same tree and the same bytes every way
// (empty entries too); opened for writing, a file added reads back after the
// package is closed, rebuilt or not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/package.h"
#include "fuzz_support.h"

namespace {

using fuzz::Check;

struct Seen {
    std::string path;
    std::string bytes;
    uint32_t size;
};

// Opens one way; false when refused (not there or damaged).
bool OpenOneWay(CPackageFile& p, int way, const std::string& host, const uint8_t* data, size_t size) {
    try {
        if (way == 2) return p.OpenMemory(data, size, "FUZZ.PKF");
        return p.OpenHost(host.c_str(), CPackageFile::kRead, way == 0);
    } catch (const CGFXException&) {
        return false;
    }
}

std::vector<Seen> Everything(CPackageFile& p) {
    std::vector<Seen> out;
    for (auto& f : p.AllFiles()) {
        uint32_t n = 0;
        CPackageData d = p.ReadEntry(f.entry, nullptr, &n, 0, 0);
        Seen s{f.path, d.data ? std::string(reinterpret_cast<const char*>(d.data), n) : "<none>", n};
        if (d.data && !d.mapped) PackageFreeBlock(d.data);
        out.push_back(std::move(s));
        if (out.size() == 256) break;
    }
    return out;
}

bool Same(const std::vector<Seen>& a, const std::vector<Seen>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].path != b[i].path || a[i].bytes != b[i].bytes || a[i].size != b[i].size) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TempFolder tmp;
    const std::string host = tmp.base + "/FUZZ.PKF";
    fuzz::TempFolder::Put(host, data, size);

    CPackageFile ways[3];
    bool opened[3];
    std::vector<Seen> seen[3];
    for (int w = 0; w < 3; ++w) {
        opened[w] = OpenOneWay(ways[w], w, host, data, size);
        if (opened[w]) seen[w] = Everything(ways[w]);
    }
    Check(opened[0] == opened[1] && opened[0] == opened[2], "every way opens the package or none does");
    if (!opened[0]) return 0;
    Check(Same(seen[0], seen[1]), "mapped and read packages give the same bytes");
    Check(Same(seen[0], seen[2]), "a package file and the same bytes in memory agree");
    for (CPackageFile& p : ways) p.Close(false);

    // Written to: a new file, then closed with rebuilding allowed.
    std::string added(1 + size % 300, '\0');
    for (size_t i = 0; i < added.size(); ++i) added[i] = static_cast<char>(i * 7 + size);
    {
        CPackageFile w;
        try {
            if (!w.OpenHost(host.c_str(), CPackageFile::kRead | CPackageFile::kWrite, false)) return 0;
        } catch (const CGFXException&) {
            fuzz::Fail("a package read before is refused for writing");
        }
        if (!w.Write("FUZZADD\\NEW.BIN", added.data(), static_cast<uint32_t>(added.size()), 1, 2, true)) return 0;
        w.Close(true);
    }
    CPackageFile back;
    try {
        Check(back.OpenHost(host.c_str(), CPackageFile::kRead, true), "a written package opens again");
    } catch (const CGFXException&) {
        fuzz::Fail("a written package is refused");
    }
    uint32_t n = 0;
    CPackageData d = back.ReadFile("FUZZADD\\NEW.BIN", nullptr, &n, 0, 0);
    Check(d.data && std::string(reinterpret_cast<const char*>(d.data), n) == added, "the added file reads back");
    if (!d.mapped) PackageFreeBlock(d.data);
    return 0;
}
