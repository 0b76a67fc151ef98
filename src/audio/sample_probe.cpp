/*
 * Finds where a sound's sample bytes lie in a host file, so that they can be streamed from there.
 * Locate looks in the packages first and then for a loose file, and leaves the file open with the
 * entry's extent. ProbeWaveFile moves on from there to the data its header names, while
 * ProbeRawFile takes the whole extent in the caller's format. Fill runs last, so a failed probe
 * leaves the result as it was.
 */
#include "audio/sample_probe.h"

#include <cstdio>
#include <string>

#include "audio/wave_file.h"
#include "core/exception.h"
#include "frame/package.h"
#include "frame/packagemanager.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// The file that holds the located entry, opened, with the entry's extent in it.
struct Located {
    plat::File file;
    std::string name;
    uint64_t offset = 0;
    uint64_t size = 0;
};

bool Locate(const char* path, Located& out) {
    if (!path || !*path) return false;
    try {
        CPackageEntryInfo info;
        if (!GetPackageManager()->Locate(path, &info)) return false;
        if (info.package) {
            const std::string& host = info.package->GetHostPath();
            // If the package's host file can't be opened, the search goes on with a loose file of
            // the same path.
            if (out.file.OpenHost(host, plat::kFileRead)) {
                if (out.file.Seek(info.offset, plat::kSeekBegin) < 0) return false;
                out.name = host;
                out.offset = info.offset;
                out.size = info.size;
                return true;
            }
        }
        const std::string host = plat::ResolveRead(path);
        if (host.empty() || !out.file.OpenHost(host, plat::kFileRead)) return false;
        const int64_t n = out.file.Size();
        out.name = host;
        out.offset = 0;
        // A negative size would turn into a huge unsigned one, so it counts as 0.
        out.size = n > 0 ? uint64_t(n) : 0;
        return true;
    } catch (const CGFXException& e) {
        // Running out of memory says nothing about the file, so it is passed on.
        if (e.code == CGFXException::kOutOfMemory) throw;
        return false;   // a refused path or a damaged package
    }
}

void Fill(CSampleFileInfo* out, const std::string& name, uint64_t offset, uint64_t size, uint32_t rate,
          uint8_t bits, int stereo) {
    std::snprintf(out->path, sizeof out->path, "%s", name.c_str());
    out->dataOffset = uint32_t(offset);
    out->dataSize = uint32_t(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : size);
    out->rate = uint16_t(rate);
    out->bits = bits;
    out->stereo = stereo;
}

}  // namespace

int ProbeWaveFile(const char* path, CSampleFileInfo* out) {
    if (!out) return 1;
    Located f;
    if (!Locate(path, f) || f.name.empty()) return 1;
    const uint64_t base = f.offset;
    // The parser's offsets count from the entry's start, so the base is added here. A short read
    // counts as a failure.
    ReadAtFn read = [&](uint64_t offset, void* buffer, uint32_t count) {
        if (f.file.Seek(int64_t(base + offset), plat::kSeekBegin) < 0) return false;
        return f.file.Read(buffer, count) == int64_t(count);
    };
    CWaveFormat w;
    uint64_t dataOffset = 0;
    uint32_t dataSize = 0;
    // The header is read within the entry, so a packed file never reads its neighbours.
    if (!ParseWaveHeader(read, f.size, w, dataOffset, dataSize)) return 1;
    // With the entry at 4096 and its data at 44, the offset handed out is 4140.
    Fill(out, f.name, base + dataOffset, dataSize, w.rate, uint8_t(w.bits), w.channels == 2 ? 1 : 0);
    return 0;
}

int ProbeRawFile(const char* path, CSampleFileInfo* out, uint16_t rate, uint8_t bits, int stereo) {
    if (!out) return 1;
    Located f;
    if (!Locate(path, f) || f.name.empty()) return 1;
    Fill(out, f.name, f.offset, f.size, rate, bits, stereo);
    return 0;
}
