// The WAVE header probe over any bytes, in memory and as a file through the
// game's sample probe: what it takes, written back as a canonical file,
// probes again to the same format and bytes, and writes the same file.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sample_probe.h"
#include "audio/wave_file.h"
#include "frame/packagemanager.h"
#include "platform/paths.h"

namespace {
char g_rootForExit[256];

std::string& Root() {
    static std::string root = [] {
        char tmpl[] = "/tmp/vdfuzzwave.XXXXXX";
        const char* d = mkdtemp(tmpl);
        std::string r = d ? d : "/tmp";
        plat::SetDataRoot(r);
        plat::SetUserRoot(r + "/user");
        std::snprintf(g_rootForExit, sizeof g_rootForExit, "%s", r.c_str());
        std::atexit([] {
            std::error_code ec;
            if (g_rootForExit[0]) std::filesystem::remove_all(g_rootForExit, ec);
        });
        return r;
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CWaveFormat f;
    uint64_t at = 0;
    uint32_t n = 0;
    const bool ok = ParseWaveBytes(data, size, f, at, n);
    // The file probe agrees with the parse in memory.
    const std::string host = Root() + "/fuzz.wav";
    if (FILE* out = std::fopen(host.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, out);
        std::fclose(out);
        plat::ClearDirCache();
        CSampleFileInfo info;
        const int probed = ProbeWaveFile("fuzz.wav", &info);
        if ((probed == 0) != ok) __builtin_trap();
        if (ok && (info.dataOffset != at || info.dataSize != n || info.bits != f.bits)) __builtin_trap();
    }
    if (!ok) return 0;
    if (at + n > size) __builtin_trap();
    const std::vector<uint8_t> first = BuildWaveFile(f, data + at, n);
    CWaveFormat g;
    uint64_t at2 = 0;
    uint32_t n2 = 0;
    if (!ParseWaveBytes(first.data(), first.size(), g, at2, n2)) __builtin_trap();
    if (g.rate != f.rate || g.bits != f.bits || g.channels != f.channels || n2 != n) __builtin_trap();
    const std::vector<uint8_t> second = BuildWaveFile(g, first.data() + at2, n2);
    if (second != first) __builtin_trap();
    return 0;
}
