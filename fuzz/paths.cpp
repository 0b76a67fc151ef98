// Game paths and names come from data files: splitting never yields a way out
// of the roots, name forms round-trip, and the wildcard matcher is safe on
// any bytes and keeps its stated properties.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/exception.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/paths.h"

using fuzz::Check;

namespace {

std::string Folded(std::string s) {
    for (char& c : s) c = static_cast<char>(plat::FoldCase(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string s(reinterpret_cast<const char*>(data), size);
    std::string path = s.substr(0, s.find('\0'));
    try {
        for (const std::string& part : plat::SplitGamePath(path.c_str())) {
            Check(!part.empty() && part != "." && part != "..", "no empty or dot components");
            Check(part.find('/') == std::string::npos && part.find('\\') == std::string::npos,
                  "no separator inside a component");
        }
    } catch (const CGFXException& e) {
        Check(e.code == CGFXException::kFileNotFound, "a refused path is reported as not found");
    }
    Check(plat::DiskNameToGame(plat::GameNameToDisk(s)) == s, "name forms round-trip");
    (void)plat::DiskNameToGame(s);

    const size_t half = path.size() / 2;
    const std::string pattern = path.substr(0, half), name = path.substr(half);
    const bool m = plat::WildcardMatch(pattern.c_str(), name.c_str());
    Check(m == plat::WildcardMatch(Folded(pattern).c_str(), Folded(name).c_str()), "case does not count");
    Check(plat::WildcardMatch(name.c_str(), name.c_str()) || name.find_first_of("*?") != std::string::npos,
          "a plain name matches itself");
    if (name.find_first_of("\\/") == std::string::npos)
        Check(plat::WildcardMatch("*.*", name.c_str()), "*.* matches every name");
    return 0;
}
