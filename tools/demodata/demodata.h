#pragma once
// The demo data generator: each part of the data folder is written by one
// generator, registered with DEMODATA_GENERATOR and run in name order.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace demo {

// What the database leaves for the commentary's spoken takes.
struct SpokenClub {
    uint16_t id;
    int division;   // 1..4, 5 outside the league
    std::string name, stadium;
};
struct SpokenPlayer {
    uint16_t id;
    bool goalkeeper;
    std::string surname;
};

struct Context {
    std::string outDir;  // host folder of the data set
    std::string speechCache;  // host folder of spoken takes kept between runs; empty: none
    std::vector<SpokenClub> spokenClubs;
    std::vector<SpokenPlayer> spokenPlayers;
    // Host path of a game-style relative path ("DBDAT\\X.DBC"); creates its folders.
    // The path counts as made by this run from then on.
    std::string PathFor(const std::string& gamePath) const;
    // Whether this run has made the file already (a file left in the folder
    // by an earlier run does not count, so the data never depends on it).
    bool Made(const std::string& gamePath) const;

private:
    static std::string Key(const std::string& gamePath);
    mutable std::set<std::string> made_;
};

using GeneratorFn = void (*)(Context&);
struct Registrar {
    Registrar(const char* name, GeneratorFn fn);
};
struct Generator {
    const char* name;
    GeneratorFn fn;
};
std::vector<Generator>& Generators();

#define DEMODATA_GENERATOR(name)                                         \
    static void name(::demo::Context&);                                  \
    static const ::demo::Registrar registrar_##name(#name, &name);       \
    static void name(::demo::Context& ctx)

// Deterministic random numbers of the generator (never the game's own).
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next();
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[static_cast<size_t>(Below(static_cast<int>(v.size())))]; }

private:
    uint64_t state_;
};

// An 8-bit picture with its own palette, written with the game's BMP writer.
struct Picture {
    int width = 0, height = 0;
    uint8_t palette[256][3] = {};  // r, g, b
    std::vector<uint8_t> pixels;   // top row first
    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
    uint8_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};
void WriteBmp(const std::string& hostPath, const Picture& picture);

}  // namespace demo
