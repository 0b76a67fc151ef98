// Shared by the fuzz targets that need files: a fresh folder per input,
// removed when the input is done, and the game's roots pointed into it.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/datafile.h"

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

// The checks of every record target. make() gives a fresh record (a
// unique_ptr), load(record, reader) and save(record, writer) answer whether
// they worked. What loads from the input must save; those bytes load into a
// fresh record and save again the same; the input loaded once more into the
// first record, and the saved bytes loaded into it, save them unchanged (a
// record read over one that holds data must replace it). Answers the saved
// bytes, empty when the input was refused.
template <class Make, class Load, class Save>
std::vector<uint8_t> CheckRecord(const uint8_t* data, size_t size, Make make, Load load, Save save) {
    auto read = [&](auto& record, const uint8_t* bytes, size_t n) {
        CDataReader r;
        if (!r.OpenMemory(bytes, n)) Fail("reader");
        const bool ok = load(record, r);
        if (r.cursor < r.data || r.cursor > r.data + n) Fail("cursor outside the record");
        return ok;
    };
    auto write = [&](auto& record) {
        CDataWriter w;
        if (!w.OpenMemory() || !save(record, w)) Fail("a loaded record does not save");
        return w.Buffer();
    };
    auto record = make();
    if (!read(*record, data, size)) return {};
    const std::vector<uint8_t> once = write(*record);
    auto fresh = make();
    Check(read(*fresh, once.data(), once.size()), "saved bytes refused");
    Check(write(*fresh) == once, "saved bytes read into a fresh record save differently");
    Check(read(*record, data, size), "the input refused the second time");
    Check(write(*record) == once, "the input read twice into one record saves differently");
    Check(read(*record, once.data(), once.size()), "saved bytes refused by the loaded record");
    Check(write(*record) == once, "saved bytes read over the loaded record save differently");
    return once;
}

}  // namespace fuzz
