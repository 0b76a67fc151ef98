// Plays seasons of the four divisions without screens on the game's data.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "game/simulate.h"
#include "platform/cmdline.h"
#include "platform/paths.h"

namespace {

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: simseason [--seasons N] [--seed S] [--data DIR]\n"
                 "  --seasons N   seasons to play, 1 to 100 (1)\n"
                 "  --seed S      the new game's seed, 0 to 4294967295 (1997)\n"
                 "  --data DIR    the game's data folder\n"
                 "  --help        show this text\n");
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "simseason: %s\nTry 'simseason --help'.\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout);
            return 0;
        }
    }
    if (!plat::ParseDataArgument(argc, argv)) return Refuse("--data needs a folder");
    long long seasons = 1, seed = 1997;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long* into = a == "--seasons" ? &seasons : a == "--seed" ? &seed : nullptr;
        if (!into) {
            return Refuse(a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
        }
        const long long lo = into == &seasons ? 1 : 0, hi = into == &seasons ? 100 : 4294967295LL;
        if (i + 1 >= argc) return Refuse(a + " needs a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        const char* value = argv[++i];
        if (!plat::ParseNumber(value, lo, hi, *into))
            return Refuse(a + " takes a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not '" +
                          value + "'");
    }
    try {
        return SimulateSeasons(int(seasons), uint32_t(seed), stdout);
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "%s\n", e.text);
        return 1;
    }
}
