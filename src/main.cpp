#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/config.h"
#include "core/exception.h"
#include "audio/audio_state.h"
#include "game/app.h"
#include "game/game_state.h"
#include "game/seams.h"
#include "game/simulate.h"
#include "platform/cmdline.h"
#include "platform/paths.h"
#include "platform/signals.h"
#include "toolkit/toolkit_state.h"

namespace {

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: vardolin98 [--data DIR] [--simulate SEASONS]\n"
                 "  --data DIR           read the game's data from DIR (else $VARDOLIN98_DATA,\n"
                 "                       else the demo data built with the game)\n"
                 "  --simulate SEASONS   play 1 to 100 seasons of the four divisions without\n"
                 "                       screens and print every season's final tables\n"
                 "  --help               show this text\n"
                 "Without --simulate the game opens its window.\n");
}

// A wrong command line: what was wrong, then where to look; exit code 2.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "vardolin98: %s\nTry 'vardolin98 --help'.\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything can show a screen or load a game: each floor's state
    // from its one reset, as a test starts, and the game's seams.
    ResetAudioState();
    ResetToolkitState();
    ResetGameState();
    InstallSeams();
    // A hang-up (the session ending, the terminal closed) ends the game as a
    // quit from the system does: from any screen, the settings written.
    plat::TreatHangUpAsTerminate();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout);
            return 0;
        }
    }
    try {
        if (!plat::ParseDataArgument(argc, argv)) return Refuse("--data needs a folder");
        long long simulate = 0;
        for (int i = 1; i < argc; ++i) {
            const char* a = argv[i];
            const char* value = nullptr;
            if (std::strcmp(a, "--simulate") == 0) {
                if (i + 1 >= argc) return Refuse("--simulate needs a number of seasons (1 to 100)");
                value = argv[++i];
            } else if (std::strncmp(a, "--simulate=", 11) == 0) {
                value = a + 11;
            } else if (a[0] == '-') {
                return Refuse(std::string("unknown option '") + a + "'");
            } else {
                return Refuse(std::string("unexpected argument '") + a + "'");
            }
            if (!plat::ParseNumber(value, 1, 100, simulate))
                return Refuse(std::string("--simulate takes a number of seasons from 1 to 100, not '") + value + "'");
        }
        // Without its data the game could only fail on its first file.
        if (const std::string why = plat::DataRootProblem(); !why.empty()) {
            std::fprintf(stderr, "vardolin98: %s.\n", why.c_str());
            return 1;
        }
        if (simulate > 0) {
            CConfig config;
            LoadConfigFile(config);
            std::printf("VARDOLIN 98\n");
            const std::string data = plat::DataRoot();
            std::printf("Data folder: %s%s\n", data.c_str(), IsFolder(data) ? "" : " (not found)");
            std::printf("User folder: %s\n", plat::UserRoot().c_str());
            const int answer = SimulateSeasons(int(simulate), 1997, stdout);
            SaveConfigFile(config);
            return answer;
        }
        CGameApp app;
        app.InitInstance();
        return app.ExitInstance();
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "%s\n", e.text);
        return 1;
    }
}
