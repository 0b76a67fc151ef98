// pkftool: list, pack, unpack and remove files of package files (.PKF).
#include <cstdio>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "frame/package.h"
#include "frame/packagewriter.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: pkftool list PKF\n"
                 "       pkftool pack DIR OUT.PKF\n"
                 "       pkftool unpack PKF DIR\n"
                 "       pkftool rm PKF PATH\n");
    return 2;
}

int List(const char* pkfPath) {
    CPackageFile pkg;
    if (!pkg.OpenHost(pkfPath, CPackageFile::kRead, true)) {
        std::fprintf(stderr, "pkftool: cannot open %s\n", pkfPath);
        return 1;
    }
    for (auto& f : pkg.AllFiles()) {
        const CPackageEntry& e = *f.entry;
        std::printf("%10u  %04u-%02u-%02u %02u:%02u  gen %3u  %s\n", e.size, 1980u + (e.date >> 9),
                    (e.date >> 5) & 15u, e.date & 31u, e.time >> 11, (e.time >> 5) & 63u, e.generation,
                    f.path.c_str());
    }
    std::printf("%u files, %u blocks, %u bytes, %u bytes waste\n", pkg.FileCount(), pkg.BlockCount(),
                pkg.FileSize(), pkg.waste);
    pkg.Close(false);
    return 0;
}

int Remove(const char* pkfPath, const char* inner) {
    CPackageFile pkg;
    if (!pkg.OpenHost(pkfPath, CPackageFile::kRead | CPackageFile::kWrite, false)) {
        std::fprintf(stderr, "pkftool: cannot open %s for writing\n", pkfPath);
        return 1;
    }
    if (!pkg.Remove(inner)) {
        std::fprintf(stderr, "pkftool: %s is not in %s\n", inner, pkfPath);
        return 1;
    }
    pkg.PruneEmptyDirs();
    bool failed = pkg.WriteFailed();
    pkg.Close(true);   // rebuilt when the waste has grown too large
    if (failed) {
        std::fprintf(stderr, "pkftool: writing %s failed\n", pkfPath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string cmd = argv[1];
    try {
        if (cmd == "list" && argc == 3) return List(argv[2]);
        if (cmd == "rm" && argc == 4) return Remove(argv[2], argv[3]);
        if ((cmd == "pack" || cmd == "unpack") && argc == 4) {
            std::string error;
            size_t n = 0;
            bool ok = cmd == "pack" ? pkf::PackDirectory(argv[2], argv[3], &error, &n)
                                    : pkf::UnpackPackage(argv[2], argv[3], &error, &n);
            if (!ok) {
                std::fprintf(stderr, "pkftool: %s\n", error.c_str());
                return 1;
            }
            std::printf("%zu files\n", n);
            return 0;
        }
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "pkftool: %s\n", e.text);
        return 1;
    }
    return Usage();
}
