// demodata <outdir> [--speech-cache <dir>]: writes the demo data folder that
// the game reads; spoken takes are kept in the cache folder between runs.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "demodata.h"
#include "core/exception.h"
#include "game/seams.h"

namespace demo {

// The list is a local static, built on the first call, because the registrars add to it during
// static initialisation, whose order between source files is not fixed.
std::vector<Generator>& Generators() {
    static std::vector<Generator> all;
    return all;
}

Registrar::Registrar(const char* name, GeneratorFn fn) { Generators().push_back({name, fn}); }

// Two spellings of one game path give one key: "RECURSOS\\ICONOS" and "recursos/iconos" both
// become "recursos/iconos".
std::string Context::Key(const std::string& gamePath) {
    std::string key = gamePath;
    for (char& c : key) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool Context::Made(const std::string& gamePath) const { return made_.count(Key(gamePath)) != 0; }

// The path counts as made from this call on, before anything is written to it, so ask only for a
// file that will be written.
std::string Context::PathFor(const std::string& gamePath) const {
    made_.insert(Key(gamePath));
    std::string rel = gamePath;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    // The game matches names without regard to case, so a folder already
    // written under another spelling ("RECURSOS", "recursos") is reused
    // rather than made twice.
    std::filesystem::path p = outDir;
    // Each part is taken as spelled if it exists that way; otherwise the folder reached so far is
    // searched for a name equal but for case. A part with no match keeps its given spelling.
    for (const auto& part : std::filesystem::path(rel)) {
        std::filesystem::path next = p / part;
        std::error_code ec;
        if (!std::filesystem::exists(next, ec) && std::filesystem::is_directory(p, ec))
            for (const auto& e : std::filesystem::directory_iterator(p, ec)) {
                const std::string a = e.path().filename().string(), b = part.string();
                if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
                    })) {
                    next = e.path();
                    break;
                }
            }
        p = next;
    }
    // Only the folders above the file are created; the file itself is left to the caller.
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}

// The state alone decides the sequence, so equal seeds repeat it. The result is bits 16 to 47 of
// the mixed word.
uint32_t Rng::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace demo

int main(int argc, char** argv) {
    InstallSeams();
    // Help is looked for among all the arguments before any is checked, so it works even beside
    // wrong ones.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: demodata OUTDIR [--speech-cache DIR]\n"
                        "  writes the demo data set (an original, fictional one) into OUTDIR;\n"
                        "  the spoken takes are kept in DIR between runs\n");
            return 0;
        }
    }
    const char* why = nullptr;
    std::string what;
    const bool cache = argc == 4 && std::strcmp(argv[2], "--speech-cache") == 0;
    if (argc < 2) {
        why = "no output folder given";
    } else if (argv[1][0] == '-' && argv[1][1]) {
        // A lone "-" does not come here, as the test wants a second character; it is taken as the
        // folder's name.
        what = std::string("unknown option '") + argv[1] + "'";
        why = what.c_str();
    } else if (argc == 3 && std::strcmp(argv[2], "--speech-cache") == 0) {
        why = "--speech-cache needs a folder";
    } else if (argc > 2 && !cache) {
        what = std::string("unexpected argument '") + argv[2] + "'";
        why = what.c_str();
    }
    if (why) {
        std::fprintf(stderr, "demodata: %s\nTry 'demodata --help'.\n", why);
        return 2;
    }
    demo::Context ctx;
    ctx.outDir = argv[1];
    if (cache) ctx.speechCache = argv[3];
    auto& gens = demo::Generators();
    // Registration order can change with the link order. Sorting by name fixes it, which matters
    // to generators that ask Made: they see only what earlier names wrote.
    std::sort(gens.begin(), gens.end(), [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    try {
        std::filesystem::create_directories(ctx.outDir);
        // The first generator to throw ends the run with code 1, and files already written stay.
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
