#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/exception.h"
#include "platform/files.h"
#include "platform/paths.h"

// Game paths and names come from data files: splitting never yields a way out
// of the roots, name forms round-trip, and wildcard matching is safe on any
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string s(reinterpret_cast<const char*>(data), size);
    std::string path = s.substr(0, s.find('\0'));
    try {
        for (const std::string& part : plat::SplitGamePath(path.c_str())) {
            if (part.empty() || part == "." || part == "..") std::abort();
            if (part.find('/') != std::string::npos || part.find('\\') != std::string::npos) std::abort();
        }
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kFileNotFound) std::abort();
    }
    if (plat::DiskNameToGame(plat::GameNameToDisk(s)) != s) std::abort();
    (void)plat::DiskNameToGame(s);
    size_t half = path.size() / 2;
    std::string pattern = path.substr(0, half), name = path.substr(half);
    bool m = plat::WildcardMatch(pattern.c_str(), name.c_str());
    if (pattern == name && !m) std::abort();
    return 0;
}
