// sim3d: plays a match of the game's world through the 3D engine without a
// window and prints the score, the goals with their minutes, the statistics,
// the number of simulation steps and a hash of the final state.
//
//   sim3d --home ID --away ID --seed S [--mode watch|highlights|brief]
//         [--replay-check] [--league] [--data DIR]
#include <cstdio>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "game/match3d.h"
#include "game/match_links_impl.h"
#include "platform/cmdline.h"
#include "platform/paths.h"
#include "world/gameglobals.h"
#include "world/world.h"

namespace {

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: sim3d --home ID --away ID --seed S [--mode watch|highlights|brief] [--replay-check]\n"
                 "             [--league] [--data DIR]\n"
                 "  --home ID       the home club's team id, 1 to 65535\n"
                 "  --away ID       the away club's team id, 1 to 65535\n"
                 "  --seed S        the match generator's seed, 0 to 4294967295\n"
                 "  --mode M        watch (the 3D view on a clock of its own), highlights or brief (brief)\n"
                 "  --replay-check  replay every stoppage and check that the match stands where it stood\n"
                 "  --league        a league match: a draw stands (otherwise extra time and penalties)\n"
                 "  --data DIR      the game's data folder\n"
                 "  --help          show this text\n");
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "sim3d: %s\nTry 'sim3d --help'.\n", why.c_str());
    return 2;
}

const char* PeriodName(int period) {
    switch (period) {
        case 0: return "first half";
        case 1: return "second half";
        case 2:
        case 3: return "extra time";
        default: return "shoot-out";
    }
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
    long long home = -1, away = -1, seed = -1;
    C3DMatchRequest request;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--replay-check") {
            request.replayCheck = true;
            continue;
        }
        if (a == "--league") {
            request.cupTie = false;
            continue;
        }
        if (a == "--mode") {
            if (i + 1 >= argc) return Refuse("--mode needs watch, highlights or brief");
            const std::string m = argv[++i];
            if (m == "watch")
                request.mode = 4;
            else if (m == "highlights")
                request.mode = 2;
            else if (m == "brief")
                request.mode = 3;
            else
                return Refuse("--mode takes watch, highlights or brief, not '" + m + "'");
            continue;
        }
        long long* into = a == "--home" ? &home : a == "--away" ? &away : a == "--seed" ? &seed : nullptr;
        if (!into) return Refuse(a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
        const long long lo = into == &seed ? 0 : 1, hi = into == &seed ? 4294967295LL : 65535;
        const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
        if (i + 1 >= argc) return Refuse(a + " needs a number from " + range);
        const char* value = argv[++i];
        if (!plat::ParseNumber(value, lo, hi, *into))
            return Refuse(a + " takes a number from " + range + ", not '" + value + "'");
    }
    if (home < 0) return Refuse("--home is missing");
    if (away < 0) return Refuse("--away is missing");
    if (seed < 0) return Refuse("--seed is missing");
    if (home == away) return Refuse("--home and --away name the same club");
    request.home = uint16_t(home);
    request.away = uint16_t(away);
    request.seed = uint32_t(seed);

    // The world's clubs go before the program's statics do.
    struct World {
        World() {
            g_currentDate = CDate(1, 1, 1997);
            g_world.LoadTeams(10000);
        }
        ~World() { g_world.Clear(); }
    };
    try {
        World world;
        InstallGameLinks();
        const C3DMatchOutcome r = Play3DMatch(request);
        const C3DSideFigures& h = r.sides[0];
        const C3DSideFigures& w = r.sides[1];
        std::printf("%s %d-%d %s", h.name.c_str(), h.goals, w.goals, w.name.c_str());
        if (r.extraTime) std::printf(" after extra time");
        if (r.shootout) std::printf(" (%d-%d on penalties)", h.shootoutGoals, w.shootoutGoals);
        std::printf("\n");
        for (size_t i = 0; i < r.goals.size(); ++i) {
            const CMatchDayGoal& g = r.goals[i];
            const char* club = g.teamId == h.teamId ? h.name.c_str() : w.name.c_str();
            if (g.period == 4)
                std::printf("  penalty  %s (%s)\n", r.scorers[i].c_str(), club);
            else
                std::printf("  %3d'  %s (%s)%s, %s\n", g.minute, r.scorers[i].c_str(), club, g.ownGoal ? " own goal" : "",
                            PeriodName(g.period));
        }
        std::printf("%-22s %8s %8s\n", "", "home", "away");
        auto row = [](const char* what, int a, int b) { std::printf("%-22s %8d %8d\n", what, a, b); };
        row("shots on target", h.shotsOnTarget, w.shotsOnTarget);
        row("shots off target", h.shotsOffTarget, w.shotsOffTarget);
        row("corners", h.corners, w.corners);
        row("fouls", h.fouls, w.fouls);
        row("bookings", h.bookings, w.bookings);
        row("sent off", h.sentOff, w.sentOff);
        row("possession %", h.possessionPercent, w.possessionPercent);
        std::printf("steps %lld\n", static_cast<long long>(r.steps));
        if (request.replayCheck) std::printf("replays %d, changed the match %d\n", r.replays, r.replayMismatches);
        std::printf("hash %016llx\n", static_cast<unsigned long long>(r.hash));
        return r.replayMismatches ? 1 : 0;
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "sim3d: %s\n", e.text[0] ? e.text : "the match could not be played");
        return 1;
    }
}
