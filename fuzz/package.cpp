// Arbitrary bytes opened as a package: list and read everything in it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "frame/package.h"

namespace {

void ListAll(CPackageFile& pkg, const std::string& dir, int depth) {
    if (depth > 64) return;
    CPackageFind find;
    std::string pattern = dir + "*.*";
    for (bool more = pkg.FindFirst(pattern.c_str(), &find); more; more = pkg.FindNext(&find)) {
        if (find.isDirectory) ListAll(pkg, std::string(find.path) + "\\", depth + 1);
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
            for (uint32_t i = 0; i < n; ++i) sum = sum + d.data[i];
            if (!d.mapped) PackageFreeBlock(d.data);
        }
        d = pkg.ReadFile(f.path.c_str(), nullptr, &n, 0, 0);
        if (d.data && !d.mapped) PackageFreeBlock(d.data);
    }
    ListAll(pkg, "", 0);
    return 0;
}
