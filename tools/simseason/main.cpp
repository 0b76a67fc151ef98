// Plays seasons of the four divisions without screens on the game's data.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/exception.h"
#include "game/simulate.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    if (!plat::ParseDataArgument(argc, argv)) {
        std::fprintf(stderr, "usage: %s [--seasons N] [--seed S] [--data DIR]\n", argv[0]);
        return 2;
    }
    int seasons = 1;
    unsigned long seed = 1997;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seasons") == 0 && i + 1 < argc) {
            seasons = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoul(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [--seasons N] [--seed S] [--data DIR]\n", argv[0]);
            return 2;
        }
    }
    if (seasons < 1 || seasons > 100) {
        std::fprintf(stderr, "--seasons takes 1 to 100\n");
        return 2;
    }
    try {
        return SimulateSeasons(seasons, uint32_t(seed), stdout);
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "%s\n", e.text);
        return 1;
    }
}
