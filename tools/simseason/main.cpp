// Plays seasons without screens on the game's data; saves the game on a day
// to a slot, or plays on from a slot.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "game/seams.h"
#include "game/simulate.h"
#include "platform/cmdline.h"
#include "platform/paths.h"

namespace {

// Takes the stream as a parameter so that asking for help can print to stdout. The ranges in this
// text are typed out again in main's calls to number, so a changed limit has to be changed in both
// places.
void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: simseason [--seasons N] [--seed S] [--save-at YYYY-MM-DD SLOT] [--load SLOT] [--data DIR]\n"
                 "  --seasons N           seasons to play, counted from the game's first, 1 to 100 (1)\n"
                 "  --seed S              the new game's seed, 0 to 4294967295 (1997; a loaded game\n"
                 "                        takes the one its save names, 1997 when it names none)\n"
                 "  --save-at DATE SLOT   save the game on that day to slot 0 to 9 and play on\n"
                 "  --load SLOT           play on from the game in slot 0 to 9, of either league mode\n"
                 "  --data DIR            the game's data folder\n"
                 "  --help                show this text\n"
                 "The slots are the saved games of the user folder: TACTICS/MANAGER.000 to .009\n"
                 "(Zuroriv Ivized games, which --save-at writes) and TACTICS/DERIDUAG.000 to .009\n"
                 "(Dedarudovi League games); --load takes the one there, the later saved when both are.\n");
}

// Returns 2 so that main can hand it straight on as the exit status for a bad command line; a data
// problem or a thrown exception gives 1 instead.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "simseason: %s\nTry 'simseason --help'.\n", why.c_str());
    return 2;
}

// "1998-03-14" as a valid calendar date.
bool ParseDate(const char* text, CDate& out) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c is there to fail: "1998-03-14" fills three fields and passes, "1998-03-14x"
    // fills four and "1998-03" only two, and both are refused.
    if (!text || std::sscanf(text, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    const CDate date(d, m, y);
    // The year needs its own lower bound because %4d also accepts short years such as 98. The
    // caller's date is written only after both checks pass.
    if (y < 1997 || y > 9999 || !date.IsValid()) return false;
    out = date;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    InstallSeams();
    // Help is looked for before anything is parsed, so it wins wherever it stands, even after an
    // option that would be refused.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout);
            return 0;
        }
    }
    // Has to come before the option loop, which has no branch for --data and would refuse it as
    // unknown.
    if (!plat::ParseDataArgument(argc, argv)) return Refuse("--data needs a folder");
    CSimulation run;
    // Stays false only for a loaded game without --seed, which is how the simulation can tell that
    // the save's own seed should count.
    run.seedGiven = false;
    std::string why;
    // The value after option i as a number from lo to hi; why says what was wrong.
    auto number = [&](int& i, const std::string& option, const char* what, long long lo, long long hi,
                      long long& into) {
        const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
        if (i + 1 >= argc) {
            why = option + " needs " + what + " from " + range;
            return false;
        }
        // The index is the caller's own, taken by reference, so the option loop carries on after
        // the value.
        const char* value = argv[++i];
        if (plat::ParseNumber(value, lo, hi, into)) return true;
        why = option + " takes " + what + " from " + range + ", not '" + value + "'";
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long v = 0;
        if (a == "--seasons") {
            if (!number(i, a, "a number", 1, 100, v)) return Refuse(why);
            run.seasons = int(v);
        } else if (a == "--seed") {
            if (!number(i, a, "a number", 0, 4294967295LL, v)) return Refuse(why);
            run.seed = uint32_t(v);
            run.seedGiven = true;
        } else if (a == "--save-at") {
            if (i + 1 >= argc) return Refuse("--save-at needs a date (YYYY-MM-DD, from 1997) and a slot from 0 to 9");
            if (!ParseDate(argv[i + 1], run.saveAt))
                return Refuse(std::string("--save-at takes a date (YYYY-MM-DD, from 1997), not '") + argv[i + 1] + "'");
            // Steps onto the date so that number reads the argument after it. With "--save-at
            // 1998-03-14 3" at index 1, the date is at 2 and the slot is read from 3.
            ++i;
            if (!number(i, a, "a slot", 0, 9, v)) return Refuse(why);
            run.saveSlot = int(v);
        } else if (a == "--load") {
            if (!number(i, a, "a slot", 0, 9, v)) return Refuse(why);
            run.loadSlot = int(v);
        } else {
            return Refuse(a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
        }
    }
    // Checked after the options, so a mistyped command line is reported with status 2 even when
    // the data folder is unusable.
    if (const std::string problem = plat::DataRootProblem(); !problem.empty()) {
        std::fprintf(stderr, "simseason: %s.\n", problem.c_str());
        return 1;
    }
    // A new game without a seed plays the usual one.
    if (run.loadSlot < 0) run.seedGiven = true;
    try {
        return SimulateSeasons(run, stdout);
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "%s\n", e.text);
        return 1;
    }
}
