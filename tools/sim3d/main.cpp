// sim3d: plays a match of the game's world through the 3D engine without a
// window and prints the score, the goals with their minutes, the statistics,
// the number of simulation steps and a hash of the final state.
//
//   sim3d --home ID --away ID --seed S [--mode watch|highlights|brief]
//         [--replay-check] [--league] [--data DIR]
//   sim3d --home ID --away ID --seed S --seeds N [--both-ways] ...
// The second form plays N matches from seed S on, each from the same
// world, checks every tick (no figure beyond the stadium's walls, the ball
// never inside the goal frame, nor lying still and free in play for more
// than a few seconds) and prints a line a match and the totals:
// goals a match and the home side's share of the points. With --both-ways
// each seed is played again with the clubs swapped, so that the home
// advantage is seen apart from which club is the stronger. SIGINT or
// SIGTERM stops the run after the match being played: its lines so far
// stand, but no totals are printed and the process ends by the signal.
#include <signal.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "core/exception.h"
#include "game/match3d.h"
#include "game/seams.h"
#include "platform/cmdline.h"
#include "platform/paths.h"
#include "platform/signals.h"
#include "world/gameglobals.h"
#include "world/world.h"

namespace {

// Turns the command line into a C3DMatchRequest and runs Play3DMatch on it, once for a full report
// or many times through PlaySeeds for a line a match and the sums. Both ways build a World before
// the match, because the match reads and changes the global g_world, and drop it afterwards. main
// checks the arguments and then the data folder before any team is loaded. The exit status is 0
// for a good run, 1 when a check or the run itself failed, and 2 for refused arguments.
void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: sim3d --home ID --away ID --seed S [--mode watch|highlights|brief] [--replay-check]\n"
                 "             [--league] [--length L] [--seeds N [--both-ways]] [--data DIR]\n"
                 "  --home ID       the home club's team id, 1 to 65535\n"
                 "  --away ID       the away club's team id, 1 to 65535\n"
                 "  --seed S        the match generator's seed, 0 to 4294967295\n"
                 "  --mode M        watch (the 3D view on a clock of its own), highlights or brief (brief)\n"
                 "  --replay-check  replay every stoppage and check that the match stands where it stood\n"
                 "  --length L      the match length setting, 0 (shortest) to 3 (1)\n"
                 "  --league        a league match: a draw stands (otherwise extra time and penalties)\n"
                 "  --seeds N       play N matches from the seed on and print their totals, 1 to 100000\n"
                 "  --both-ways     with --seeds: play each seed again with the clubs swapped\n"
                 "  --data DIR      the game's data folder\n"
                 "  --help          show this text\n");
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "sim3d: %s\nTry 'sim3d --help'.\n", why.c_str());
    return 2;
}

// Periods 2 and 3 are the two halves of extra time and share a name. The single-match report
// prints goals of period 4 in a form of their own and does not ask for their name.
const char* PeriodName(int period) {
    switch (period) {
        case 0: return "first half";
        case 1: return "second half";
        case 2:
        case 3: return "extra time";
        default: return "shoot-out";
    }
}

// The world's clubs go before the program's statics do.
struct World {
    World() {
        // Set before each load, so that a match starts on the same day whatever the one before did
        // to the date.
        g_currentDate = CDate(1, 1, 1997);
        g_world.LoadTeams(10000);
    }
    // Runs at the end of each pass of the loop in PlaySeeds, and also when an exception leaves the
    // match, so the next World loads into an emptied one.
    ~World() { g_world.Clear(); }
};

// Each match books cards and injuries into the world: each starts from the
// same one.
int PlaySeeds(C3DMatchRequest request, int count, bool bothWays) {
    // The request is a copy, so the seed and the clubs can be overwritten for each match without
    // touching the caller's.
    request.checkTicks = true;
    // Seed and clubs are kept apart because the loop overwrites them in the request.
    const uint32_t first = request.seed;
    const uint16_t clubs[2] = {request.home, request.away};
    const int rounds = bothWays ? 2 : 1;
    // Index 0 is the home side and 1 the away side of each match, not a fixed club: with both ways
    // played, a club's figures go into both columns.
    long long passes[2] = {}, completed[2] = {}, shots[2] = {}, onTarget[2] = {}, saves[2] = {}, fouls[2] = {},
              cards[2] = {}, goals[2] = {}, tackles[2] = {}, injuries = 0, outside = 0, inFrame = 0, mismatches = 0;
    long long maxSteps = 0, stills = 0, longestStill = 0;
    double longestStillMinutes = 0, longestInjury = 0;
    int scoredIn[2] = {}, wins[3] = {}, stillMatches = 0, stillMinuteMatches = 0;
    std::map<std::pair<int, int>, int> scores;
    // From here a stop signal is noted and acted on at the top of the loop, which lets the match
    // in progress finish and print its line.
    plat::CatchStopSignals();
    // All seeds are played the first way round, then all again with the clubs swapped.
    for (int n = 0; n < count * rounds; ++n) {
        // At this point n matches are complete, so n is the number to report.
        if (const int stop = plat::StopRequested()) {
            std::fprintf(stderr, "sim3d: stopped by %s after %d of %d matches; no totals.\n",
                         stop == SIGINT ? "SIGINT" : "SIGTERM", n, count * rounds);
            plat::EndByStopSignal(stop);
        }
        // n % count picks the seed and n / count the way round. With seed 10, three seeds and both
        // ways, n = 4 plays seed 11 with the clubs swapped. The sum is 32 bits wide and wraps from
        // 4294967295 to 0.
        request.seed = first + uint32_t(n % count);
        request.home = clubs[n / count];
        request.away = clubs[1 - n / count];
        // Declared inside the loop so that it is loaded and cleared once a match; moved outside,
        // the cards and injuries of one match would carry over into the next.
        World world;
        const C3DMatchOutcome r = Play3DMatch(request);
        for (int s = 0; s < 2; ++s) {
            const C3DSideFigures& f = r.sides[s];
            passes[s] += f.passes;
            completed[s] += f.passesCompleted;
            shots[s] += f.shotsOnTarget + f.shotsOffTarget;
            onTarget[s] += f.shotsOnTarget;
            saves[s] += f.saves;
            fouls[s] += f.fouls;
            cards[s] += f.bookings + f.sentOff;
            goals[s] += f.goals;
            tackles[s] += f.tacklesWon;
            // The comparison adds 1 or 0, so this counts matches with a goal, not goals.
            scoredIn[s] += f.goals > 0;
        }
        const int h = r.sides[0].goals, a = r.sides[1].goals;
        ++scores[{h, a}];
        // Slots are home win, draw, away win. A match level on goals counts as a draw even when a
        // shoot-out followed.
        ++wins[h > a ? 0 : h == a ? 1 : 2];
        injuries += r.injuries;
        outside += r.ticksFigureOutside;
        inFrame += r.ticksBallInFrame;
        mismatches += r.replayMismatches;
        maxSteps = std::max<long long>(maxSteps, r.steps);
        stills += r.stillBallStretches;
        // Counts matches with at least one such stretch, while stills counts the stretches
        // themselves.
        stillMatches += r.stillBallStretches > 0;
        stillMinuteMatches += r.longestStillBallMinutes > 1.0;
        // The longest stretch is chosen by ticks and its minutes are taken along, so both printed
        // figures describe the same stretch. On a tie the earlier match stays.
        if (r.longestStillBallTicks > longestStill) {
            longestStill = r.longestStillBallTicks;
            longestStillMinutes = r.longestStillBallMinutes;
        }
        longestInjury = std::max(longestInjury, r.longestInjuryMinutes);
        // Stays empty when the ball did not lie still, so that the %s in the match line then adds
        // nothing.
        char still[96] = "";
        if (r.stillBallStretches)
            std::snprintf(still, sizeof still, ", ball still and free %d times (the longest %lld ticks, %.1f min)",
                          r.stillBallStretches, static_cast<long long>(r.longestStillBallTicks), r.longestStillBallMinutes);
        // A shoot-out is tested before extra time, so a match that had both is marked with
        // penalties alone. The failure note covers the tick checks; replay mismatches show in the
        // totals.
        std::printf("seed %u%s: %d-%d%s, steps %lld, passes %d/%d, shots %d/%d, fouls %d/%d, cards %d/%d%s%s\n",
                    request.seed, n >= count ? " swapped" : "", h, a, r.shootout ? " (penalties)" : r.extraTime ? " (extra time)" : "",
                    static_cast<long long>(r.steps), r.sides[0].passes, r.sides[1].passes,
                    r.sides[0].shotsOnTarget + r.sides[0].shotsOffTarget,
                    r.sides[1].shotsOnTarget + r.sides[1].shotsOffTarget, r.sides[0].fouls, r.sides[1].fouls,
                    r.sides[0].bookings + r.sides[0].sentOff, r.sides[1].bookings + r.sides[1].sentOff, still,
                    r.ticksFigureOutside || r.ticksBallInFrame || r.stillBallStretches ? ", FAILED a tick check" : "");
    }
    const int played = count * rounds;
    // Reached when each Play3DMatch has returned; an exception leaves for main's handler and no
    // totals are printed. The last seed is worked out with the same 32-bit wrap as in the loop.
    std::printf("\n%d matches, seeds %u to %u%s; every one ended (the longest %lld steps)\n", played, first,
                first + uint32_t(count - 1), bothWays ? " both ways" : "", maxSteps);
    std::printf("%-26s %8s %8s\n", "totals", "home", "away");
    auto row = [](const char* what, long long a, long long b) { std::printf("%-26s %8lld %8lld\n", what, a, b); };
    row("passes", passes[0], passes[1]);
    row("passes completed", completed[0], completed[1]);
    row("shots", shots[0], shots[1]);
    row("shots on target", onTarget[0], onTarget[1]);
    row("saves", saves[0], saves[1]);
    row("tackles won", tackles[0], tackles[1]);
    row("fouls", fouls[0], fouls[1]);
    row("cards", cards[0], cards[1]);
    row("goals", goals[0], goals[1]);
    row("matches scored in", scoredIn[0], scoredIn[1]);
    std::printf("injuries %lld, the longest lying %.1f min of play; home wins %d, draws %d, away wins %d"
                " (after 90 minutes or more)\n",
                injuries, longestInjury, wins[0], wins[1], wins[2]);
    // A win puts 3 points into the pot and a draw 2. Five home wins, two draws and three away wins
    // give the home sides 17 of 28 points, 60.7%.
    const long long homePoints = 3LL * wins[0] + wins[1], allPoints = 3LL * (wins[0] + wins[2]) + 2LL * wins[1];
    std::printf("goals a match %.2f; the home sides took %.1f%% of the points (3 a win, 1 a draw)\n",
                double(goals[0] + goals[1]) / played, allPoints ? 100.0 * double(homePoints) / double(allPoints) : 50.0);
    std::printf("ticks with a figure beyond the stadium's walls %lld, with the ball inside the goal frame %lld\n",
                outside, inFrame);
    // The limit is kept in ticks and printed in seconds at 16 ms a tick: 250 ticks would read as 4
    // s.
    std::printf("the ball lay still and free in play over %.0f s %lld times, in %d matches (over a clock minute in %d);"
                " the longest %lld ticks (%.1f min)\n",
                double(kStillBallTicks) * 16 / 1000, stills, stillMatches, stillMinuteMatches, longestStill,
                longestStillMinutes);
    if (request.replayCheck) std::printf("replays that changed the match %lld\n", mismatches);
    std::printf("scores:");
    // The map is sorted by home goals, then away goals, so the scores come out as 0-0, 0-1, 1-0
    // and so on.
    for (const auto& [score, times] : scores) std::printf(" %d-%d x%d", score.first, score.second, times);
    std::printf("\n");
    // Any tick check that failed, or any replay that changed its match, in any of the matches
    // makes the whole run fail.
    return outside || inFrame || stills || mismatches ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    InstallSeams();
    // Help comes before all checks, so it works without a data folder and beside arguments that
    // would be refused.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout);
            return 0;
        }
    }
    // The option loop below has no case for --data and would refuse it, so the folder is dealt
    // with ahead of that loop.
    if (!plat::ParseDataArgument(argc, argv)) return Refuse("--data needs a folder");
    // -1 marks a number not given, as no accepted value is negative. For seeds 0 does the same and
    // selects the single match; length starts at its default of 1.
    long long home = -1, away = -1, seed = -1, seeds = 0, length = 1;
    bool bothWays = false;
    // Keeps its own defaults for whatever the options leave alone, such as the mode and cupTie.
    C3DMatchRequest request;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--replay-check") {
            request.replayCheck = true;
            continue;
        }
        if (a == "--both-ways") {
            bothWays = true;
            continue;
        }
        if (a == "--league") {
            request.cupTie = false;
            continue;
        }
        if (a == "--mode") {
            if (i + 1 >= argc) return Refuse("--mode needs watch, highlights or brief");
            // The increment takes the value along with its option, so the loop does not see it as
            // an argument of its own.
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
        // The options that take a number share one path: the pointer says where the value goes
        // and, below, which range applies. An option given twice keeps its last value.
        long long* into = a == "--home"     ? &home
                          : a == "--length" ? &length
                          : a == "--away"  ? &away
                          : a == "--seed"  ? &seed
                          : a == "--seeds" ? &seeds
                                           : nullptr;
        // An empty argument also lands here, as an unexpected one.
        if (!into) return Refuse(a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
        // Seed and length may be 0, the others start at 1. As --seeds 0 is refused, a zero count
        // later on can be taken to mean that the option was absent.
        const long long lo = into == &seed || into == &length ? 0 : 1;
        const long long hi = into == &seed ? 4294967295LL : into == &seeds ? 100000 : into == &length ? 3 : 65535;
        const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
        if (i + 1 >= argc) return Refuse(a + " needs a number from " + range);
        const char* value = argv[++i];
        if (!plat::ParseNumber(value, lo, hi, *into))
            return Refuse(a + " takes a number from " + range + ", not '" + value + "'");
    }
    if (home < 0) return Refuse("--home is missing");
    if (away < 0) return Refuse("--away is missing");
    if (seed < 0) return Refuse("--seed is missing");
    // Compared after both are known to be present; otherwise two missing clubs, both -1, would be
    // reported as the same club.
    if (home == away) return Refuse("--home and --away name the same club");
    if (bothWays && seeds == 0) return Refuse("--both-ways needs --seeds");
    // Checked after the arguments, so a mistake on the command line is reported first and with its
    // own status.
    if (const std::string problem = plat::DataRootProblem(); !problem.empty()) {
        std::fprintf(stderr, "sim3d: %s.\n", problem.c_str());
        return 1;
    }
    // The ranges enforced above make these narrowing casts lossless: ids go up to 65535 and the
    // seed up to 4294967295.
    request.home = uint16_t(home);
    request.away = uint16_t(away);
    request.seed = uint32_t(seed);
    request.matchLength = int(length);

    try {
        // Called inside the try block, so an exception from any match of the series ends in the
        // handler below.
        if (seeds > 0) return PlaySeeds(request, int(seeds), bothWays);
        // Lives until the end of the try block, so the world is still loaded while the result is
        // printed.
        World world;
        const C3DMatchOutcome r = Play3DMatch(request);
        const C3DSideFigures& h = r.sides[0];
        const C3DSideFigures& w = r.sides[1];
        std::printf("%s %d-%d %s", h.name.c_str(), h.goals, w.goals, w.name.c_str());
        if (r.extraTime) std::printf(" after extra time");
        if (r.shootout) std::printf(" (%d-%d on penalties)", h.shootoutGoals, w.shootoutGoals);
        std::printf("\n");
        // goals and scorers run in parallel: scorers[i] names the scorer of goals[i], so both need
        // the same length and order.
        for (size_t i = 0; i < r.goals.size(); ++i) {
            const CMatchDayGoal& g = r.goals[i];
            // Just the home id is compared; a goal with any other id is put down to the away club.
            const char* club = g.teamId == h.teamId ? h.name.c_str() : w.name.c_str();
            // Period 4 is the shoot-out, whose goals are listed without a minute or a period.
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
        // Padded to 16 hex digits, so that the hashes of two runs can be compared as text.
        std::printf("hash %016llx\n", static_cast<unsigned long long>(r.hash));
        return r.replayMismatches ? 1 : 0;
    } catch (const CGFXException& e) {
        // The exception's text may be empty; a general message then stands in, so that the line
        // still says something.
        std::fprintf(stderr, "sim3d: %s\n", e.text[0] ? e.text : "the match could not be played");
        return 1;
    }
}
