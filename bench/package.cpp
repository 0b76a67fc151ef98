// Looking up and loading many small files through the package manager,
// against reading the same files loose with plain POSIX calls (open, read,
// close): "manager_over_posix" is the cost of a lookup and load through the
// manager in units of the plain read, for packed and for loose files. The
// goal is at most 2.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include "frame/package.h"
#include "frame/packagemanager.h"
#include "platform/paths.h"

namespace {

// Compares loading a thousand small files through the package manager with reading them by plain
// system calls. One shared Fixture writes the same contents twice under a temporary folder, once
// loose and once in a package. The manager benchmarks first point the data root at one of the two
// trees, then fetch the manager and load every path in turn. The plain reads use host paths and
// always take the loose copies.
constexpr int kFiles = 1000;

struct Fixture {
    std::string base, looseRoot, packedRoot, emptyUser;
    std::vector<std::string> gamePaths, hostPaths;

    Fixture() {
        // mkdtemp replaces the X letters in place, so the template has to be a writable array.
        char tmpl[] = "/tmp/vdbench.XXXXXX";
        base = ::mkdtemp(tmpl);
        looseRoot = base + "/loose";
        packedRoot = base + "/packed";
        emptyUser = base + "/user";
        std::filesystem::create_directories(looseRoot + "/DBDAT/EQUIPOS");
        std::filesystem::create_directories(packedRoot + "/DBDAT");
        CPackageFile pkg;
        std::string pkf = packedRoot + "/DBDAT/EQUIPOS.PKF";
        pkg.OpenHost(pkf.c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kCreate, false);
        for (int i = 0; i < kFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "EQ96%04d.DBC", i);
            // Sizes run from 200 to 499 bytes and then repeat: file 299 has 499 bytes, file 300
            // has 200 again. File 27 is 227 bytes of 'b'.
            std::string content(200 + (i % 300), static_cast<char>('a' + i % 26));
            std::string host = looseRoot + "/DBDAT/EQUIPOS/" + name;
            std::ofstream(host, std::ios::binary) << content;
            pkg.Write((std::string("EQUIPOS\\") + name).c_str(), content.data(),
                      static_cast<uint32_t>(content.size()), 0, 0, false);
            gamePaths.push_back(std::string("DBDAT\\EQUIPOS\\") + name);
            hostPaths.push_back(host);
        }
        pkg.Close(false);
        // Data folders have not changed for a while when the game runs; let
        // these be as old as the folders' time stamps need to tell.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The roots are reset before the tree is deleted, so they do not go on pointing into a removed
    // folder.
    ~Fixture() {
        plat::SetDataRoot("");
        plat::SetUserRoot("");
        std::filesystem::remove_all(base);
    }
    // PackageThreadExit comes before the roots change, and callers fetch the manager only
    // afterwards, so a manager pointer obtained under the old root is not used for the new one.
    void UseRoot(const std::string& data) {
        PackageThreadExit();
        plat::SetUserRoot(emptyUser);
        plat::SetDataRoot(data);
    }
};

// Built on the first call and kept until the program exits, so the files are written once however
// often a benchmark function is entered.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void LoadThroughManager(benchmark::State& state, const std::string& root) {
    Fixture& f = Shared();
    f.UseRoot(root);
    CPackageManager* m = GetPackageManager();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& p : f.gamePaths) {
            uint32_t size = 0;
            CPackageData d = m->LoadFile(p.c_str(), nullptr, &size, 0, 0);
            benchmark::DoNotOptimize(d.data);
            bytes += size;
            // A mapped result is not given to PackageFreeBlock; only a non-null block that is not
            // mapped is. The release sits inside the timed loop and counts towards the load.
            if (d.data && !d.mapped) PackageFreeBlock(d.data);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    PackageThreadExit();
}

void BM_PackedThroughManager(benchmark::State& state) { LoadThroughManager(state, Shared().packedRoot); }
void BM_LooseThroughManager(benchmark::State& state) { LoadThroughManager(state, Shared().looseRoot); }

void BM_LoosePosix(benchmark::State& state) {
    Fixture& f = Shared();
    // Larger than the biggest file of 499 bytes, and allocated once so that the loop times no
    // allocation of its own.
    std::vector<char> buffer(1024);
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& h : f.hostPaths) {
            int fd = ::open(h.c_str(), O_RDONLY);
            ssize_t n = ::read(fd, buffer.data(), buffer.size());
            ::close(fd);
            benchmark::DoNotOptimize(n);
            bytes += static_cast<size_t>(n);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// The manager and the plain reads alternating in one loop, so that both see
// the same machine and the same file cache.
void Ratio(benchmark::State& state, const std::string& root) {
    Fixture& f = Shared();
    f.UseRoot(root);
    CPackageManager* m = GetPackageManager();
    std::vector<char> buffer(1024);
    using Clock = std::chrono::steady_clock;
    Clock::duration manager{}, posix{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const auto& p : f.gamePaths) {
            uint32_t size = 0;
            CPackageData d = m->LoadFile(p.c_str(), nullptr, &size, 0, 0);
            benchmark::DoNotOptimize(d.data);
            if (d.data && !d.mapped) PackageFreeBlock(d.data);
        }
        const auto t1 = Clock::now();
        for (const auto& h : f.hostPaths) {
            int fd = ::open(h.c_str(), O_RDONLY);
            ssize_t n = ::read(fd, buffer.data(), buffer.size());
            ::close(fd);
            benchmark::DoNotOptimize(n);
        }
        const auto t2 = Clock::now();
        manager += t1 - t0;
        posix += t2 - t1;
    }
    // Both totals are in the same clock units, which cancel: 30 ms against 20 ms gives 1.5. A zero
    // total for the plain reads leaves the counter out instead of dividing by it.
    if (posix.count() > 0) state.counters["manager_over_posix"] = double(manager.count()) / double(posix.count());
    state.SetItemsProcessed(state.iterations() * kFiles);
    PackageThreadExit();
}

void BM_PackedRatio(benchmark::State& state) { Ratio(state, Shared().packedRoot); }
void BM_LooseRatio(benchmark::State& state) { Ratio(state, Shared().looseRoot); }

}  // namespace

BENCHMARK(BM_PackedRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LooseRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedThroughManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LooseThroughManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoosePosix)->Unit(benchmark::kMillisecond);
