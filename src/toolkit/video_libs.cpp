#include "toolkit/video_libs.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame/log.h"
#include "toolkit/libav_api.h"

namespace {

#define VD_STR2(x) #x
#define VD_STR(x) VD_STR2(x)

struct Library {
    const char* id;         // avutil, swscale, ...
    const char* soname;     // the major version of the headers
    unsigned major;
    void* handle = nullptr;
};

struct Loader {
    std::mutex mutex;
    bool tried = false;
    bool ok = false;
    CLibav api;
    // Each successful opening's table; a clip keeps the one it opened with.
    std::vector<std::unique_ptr<CLibav>> tables;
    std::vector<std::string> names;  // tests: tried in place of the sonames
    // Dependencies first.
    Library libs[4] = {
        {"avutil", "libavutil.so." VD_STR(LIBAVUTIL_VERSION_MAJOR), LIBAVUTIL_VERSION_MAJOR},
        {"swscale", "libswscale.so." VD_STR(LIBSWSCALE_VERSION_MAJOR), LIBSWSCALE_VERSION_MAJOR},
        {"avcodec", "libavcodec.so." VD_STR(LIBAVCODEC_VERSION_MAJOR), LIBAVCODEC_VERSION_MAJOR},
        {"avformat", "libavformat.so." VD_STR(LIBAVFORMAT_VERSION_MAJOR), LIBAVFORMAT_VERSION_MAJOR},
    };
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

Library* Find(Loader& l, const char* id) {
    for (Library& lib : l.libs)
        if (std::string(lib.id) == id) return &lib;
    return nullptr;
}

// The versioned name first; then the development link, which is taken only
// when it is the same major version (checked after the look-up).
std::vector<std::string> Candidates(const Loader& l, const Library& lib) {
    if (!l.names.empty()) return l.names;
    return {lib.soname, std::string("lib") + lib.id + ".so"};
}

bool Open(Loader& l) {
    for (Library& lib : l.libs) {
        for (const std::string& name : Candidates(l, lib)) {
            lib.handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (lib.handle) break;
        }
        if (!lib.handle) {
            LogLine("video clips are skipped: %s cannot be opened", lib.soname);
            return false;
        }
    }
    bool all = true;
#define VD_LIBAV_LOOKUP(lib, name)                                                              \
    l.api.name = reinterpret_cast<decltype(l.api.name)>(dlsym(Find(l, #lib)->handle, #name)); \
    if (!l.api.name) {                                                                          \
        LogLine("video clips are skipped: %s has no %s", Find(l, #lib)->soname, #name);         \
        all = false;                                                                            \
    }
    VD_LIBAV_FUNCTIONS(VD_LIBAV_LOOKUP)
#undef VD_LIBAV_LOOKUP
    if (!all) return false;
    // The structures are read field by field: only the headers' major versions fit.
    const unsigned versions[4] = {l.api.avutil_version(), l.api.swscale_version(), l.api.avcodec_version(),
                                  l.api.avformat_version()};
    for (int i = 0; i < 4; ++i) {
        if (versions[i] >> 16 != l.libs[i].major) {
            LogLine("video clips are skipped: lib%s is version %u, not %u", l.libs[i].id, versions[i] >> 16,
                    l.libs[i].major);
            return false;
        }
    }
    l.api.av_log_set_level(AV_LOG_QUIET);
    return true;
}

}  // namespace

const CLibav* Libav() {
    Loader& l = TheLoader();
    std::lock_guard<std::mutex> g(l.mutex);
    if (!l.tried) {
        l.tried = true;
        l.ok = Open(l);
        if (l.ok) l.tables.push_back(std::make_unique<CLibav>(l.api));
    }
    return l.ok ? l.tables.back().get() : nullptr;
}

bool VideoLibrariesAvailable() { return Libav() != nullptr; }

void SetVideoLibraryNames(std::vector<std::string> names) {
    Loader& l = TheLoader();
    std::lock_guard<std::mutex> g(l.mutex);
    // Handles and tables already open stay: a clip may still use them.
    l.names = std::move(names);
    l.tried = l.ok = false;
    l.api = CLibav{};
    for (Library& lib : l.libs) lib.handle = nullptr;
}
