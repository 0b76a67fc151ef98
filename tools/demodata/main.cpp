// demodata <outdir> [--speech-cache <dir>]: writes the demo data folder that
// the game reads; spoken takes are kept in the cache folder between runs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "demodata.h"
#include "core/exception.h"

namespace demo {

std::vector<Generator>& Generators() {
    static std::vector<Generator> all;
    return all;
}

Registrar::Registrar(const char* name, GeneratorFn fn) { Generators().push_back({name, fn}); }

std::string Context::PathFor(const std::string& gamePath) const {
    std::string rel = gamePath;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    std::filesystem::path p = std::filesystem::path(outDir) / rel;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}

uint32_t Rng::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace demo

int main(int argc, char** argv) {
    const bool cache = argc == 4 && std::strcmp(argv[2], "--speech-cache") == 0;
    if (argc != 2 && !cache) {
        std::fprintf(stderr, "usage: demodata <output folder> [--speech-cache <folder>]\n");
        return 2;
    }
    demo::Context ctx;
    ctx.outDir = argv[1];
    if (cache) ctx.speechCache = argv[3];
    auto& gens = demo::Generators();
    std::sort(gens.begin(), gens.end(), [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    try {
        std::filesystem::create_directories(ctx.outDir);
        for (const auto& g : gens) g.fn(ctx);
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "demodata: %s\n", e.text);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demodata: %s\n", e.what());
        return 1;
    }
    return 0;
}
