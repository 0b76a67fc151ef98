#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/config.h"
#include "core/exception.h"
#include "game/game_audio.h"
#include "game/simulate.h"
#include "platform/paths.h"

namespace {
bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

int main(int argc, char** argv) {
    try {
        if (!plat::ParseDataArgument(argc, argv)) {
            std::fprintf(stderr, "usage: %s [--data DIR] [--simulate N]\n", argv[0]);
            return 2;
        }
        int simulate = 0;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "--simulate") == 0 && i + 1 < argc) simulate = std::atoi(argv[++i]);
        CConfig config;
        LoadConfigFile(config);

        std::printf("VARDOLIN 98\n");
        const std::string data = plat::DataRoot();
        std::printf("Data folder: %s%s\n", data.c_str(), IsFolder(data) ? "" : " (not found)");
        std::printf("User folder: %s\n", plat::UserRoot().c_str());

        if (simulate > 0) {
            const int answer = SimulateSeasons(simulate, 1997, stdout);
            SaveConfigFile(config);
            return answer;
        }
        // The music's start and end around what the main window runs.
        StartUpGameAudio(config);
        PlayStartMenuMusic();
        ShutDownGameAudio(config);
        if (!SaveConfigFile(config))
            std::fprintf(stderr, "The configuration file could not be written.\n");
        return 0;
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "%s\n", e.text);
        return 1;
    }
}
