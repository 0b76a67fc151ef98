// Shared by the fuzz targets that need files: a fresh folder per input,
// removed when the input is done, and the game's roots pointed into it.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/packagemanager.h"
#include "platform/paths.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// A temporary folder with "data" and "user" roots; the package manager of
// this thread starts empty and ends empty.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vardolin98-fuzz.XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) Fail("no temporary folder");
        base = tmpl;
        data = base + "/data";
        user = base + "/user";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(user);
        plat::SetDataRoot(data);
        plat::SetUserRoot(user);
        PackageThreadExit();
    }
    ~TempFolder() {
        PackageThreadExit();
        plat::SetDataRoot("");
        plat::SetUserRoot("");
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    static void Put(const std::string& host, const void* bytes, size_t n) {
        std::ofstream(host, std::ios::binary).write(static_cast<const char*>(bytes), std::streamsize(n));
    }
    static std::string Slurp(const std::string& host) {
        std::ifstream in(host, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string base, data, user;
};

}  // namespace fuzz
