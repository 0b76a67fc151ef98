// balltest: throws the ball at the goal from a table of starts and prints
// what happens: the stoppage it ends in, the match events it posts, the
// sounds and commentary phrases it asks for, and how often the nets ripple.
//
//   balltest [--ticks N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/seams.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"
#include "platform/cmdline.h"

namespace {

// Each start in the table gets a fresh match view, a shooter and a ball with a set velocity. A
// step function then moves the ball, the replay clock and the nets one tick at a time until a
// stoppage check holds or the tick limit is reached. The view, the shooter's entry and the sound
// sink gather the results, which are printed once the throw is over. The engine keeps state
// outside the view, so it is reset before each throw and once more at the end.
constexpr int32_t M = kFixedOne;

const char* EventName(int code) {
    switch (code) {
        case 0: return "no text";
        case 21: return "shot";
        case 22: return "header";
        case 23: return "shot way off target";
        case 24: return "shot just wide";
        case 25: return "shot just over";
        case 26: return "shot hit the crossbar";
        case 27: return "shot off the post";
        default: return "other";
    }
}


// Calls are gathered here instead of printed as they come, because they arrive in the middle of
// ticks. The throw's own lines can then be printed first and the sounds and phrases after them, in
// call order.
struct Printer : CMatchSoundOut {
    std::string line;
    void PlayEffect(const char* row) override { line += std::string(" sound ") + row + ";"; }
    void Say(Phrase p, int a, int b, int) override {
        char t[64];
        std::snprintf(t, sizeof t, " say %s(%d, %d);", PhraseName(p), a, b);
        line += t;
    }
};

// A start: where the shooter (side 0, attacking +x) strikes it and how, in
// metres before the goal line, across, up, and metres per tick.
struct Start {
    const char* name;
    double before, across, up;
    double vx, vy, vz;
    int side;  // who touched it last
};

// At 16 ms a tick, 0.5 m per tick is 31.25 m/s. An across of 3.66 is half the width of a 7.32 m
// goal, so that ball runs at the post, and 8.66 passes 5 m outside it. The clearance has side 1
// because that side defends the goal at +x.
const Start kStarts[] = {
    {"rolled at the post", 20, 3.66, 0, 0.5, 0, 0, 0},
    {"driven at the bar", 2, 0, 2.35, 0.5, 0, 0, 0},
    {"low into the corner", 11, 0, 0, 0.55, 0.15, 0, 0},
    {"chip under the bar", 16, 0, 0, 0.4, 0, 0.095, 0},
    {"top corner", 14, -1, 0.3, 0.6, -0.1, 0.108, 0},
    {"lofted over", 20, 0, 0, 0.5, 0, 0.15, 0},
    {"just wide", 20, 4.5, 0, 0.5, 0, 0, 0},
    {"wide from 20 m", 20, 8.66, 0, 0.5, 0, 0, 0},
    {"wide from the area", 12, 8.66, 0, 0.5, 0, 0, 0},
    {"into the side netting", 6, 6, 0.5, 0.4, -0.1, 0.05, 0},
    {"cleared off his own line", 4, 15, 0, 0.45, 0.05, 0.05, 1},
    {"out over the touchline", 40, 30, 0, 0.1, 0.5, 0.02, 0},
};

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: balltest [--ticks N]\n"
                 "  --ticks N   ticks of 16 ms each throw may run before it is left, 1 to 100000 (600)\n"
                 "  --help      show this text\n");
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "balltest: %s\nTry 'balltest --help'.\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    InstallSeams();
    long long maxTicks = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        // An empty argument is handled too: a[0] of an empty string is the null character, so it
        // is reported as an unexpected argument.
        if (a != "--ticks") return Refuse(a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
        if (i + 1 >= argc) return Refuse("--ticks needs a number from 1 to 100000");
        const char* value = argv[++i];
        if (!plat::ParseNumber(value, 1, 100000, maxTicks))
            return Refuse(std::string("--ticks takes a number from 1 to 100000, not '") + value + "'");
    }
    for (const Start& s : kStarts) {
        ResetMatchEngineState();
        auto view = std::make_unique<CMatchView>();
        Printer out;
        // Made anew for each throw, so the shot counts printed below belong to that throw alone.
        CMatchDayPlayer entry;
        view->SetPitchSize(105 * M, 68 * M);
        view->shadows = 1;
        view->whistleSounds = view->crowdSounds = view->commentaryOn = 1;
        view->sound = &out;
        view->BuildScene();

        CMatchPlayer shooter;
        shooter.view = view.get();
        shooter.side = s.side;
        shooter.playerId = 7;
        shooter.entry = &entry;
        const double hl = view->halfLength / double(M);
        // The table counts back from the goal line: with a half length of 52.5 m, a start 20 m
        // before it lies at x = 32.5 m. The shooter stays on the ground even when the ball starts
        // higher.
        shooter.position = CVector(int32_t((hl - s.before) * M), int32_t(s.across * M), 0);
        CMatchBall& ball = view->ball;
        ball.position = CVector(shooter.position.x, shooter.position.y, int32_t(s.up * M));
        // The velocity is set after the holder lets go, so nothing the hand-over does to the
        // ball's motion can replace it.
        ball.SetHolder(&shooter);
        ball.ReleaseHolder(&shooter);
        if (s.side == 0) ball.shooter = &shooter;
        ball.velocity = CVector(int32_t(s.vx * M), int32_t(s.vy * M), int32_t(s.vz * M));

        int ripples = 0;
        auto step = [&] {
            ball.RecordTick();
            ball.Update();
            ReplayClockEndTick();
            for (CGoalNets& n : view->nets) {
                // A panel still at the full kRippleMs was struck in this tick. The test must come
                // before n.Update, which runs the time down.
                for (int p = 0; p < 4; ++p) ripples += n.panels[size_t(p)].rippleTime == CNetPanel::kRippleMs;
                n.Update(16);
            }
        };
        const char* stoppage = "none";
        int ticks = 0;
        for (; ticks < maxTicks; ++ticks) {
            step();
            // The first check that holds names the stoppage and the later ones are not asked in
            // that tick, so a goal takes precedence over the rest.
            if (ball.CheckGoal()) stoppage = "goal";
            else if (ball.CheckCorner()) stoppage = "corner";
            else if (ball.CheckGoalKick()) stoppage = "goal kick";
            else if (ball.CheckTouchline()) stoppage = "throw-in";
            else continue;
            break;
        }
        std::printf("%-26s -> %-9s after %3d ticks at (%6.2f, %6.2f, %5.2f) m", s.name, stoppage, ticks + 1,
                    ball.position.x / double(M), ball.position.y / double(M), ball.position.z / double(M));
        // The position above is where the goal was given. These 120 further ticks, 1920 ms, run no
        // stoppage checks, but their net strikes, events and sounds still count in the lines
        // below.
        if (std::strcmp(stoppage, "goal") == 0) {
            std::printf(" goal bits 0x%02X", view->goalFlags);
            // Play is stopped; the ball settles in the net.
            for (int i = 0; i < 120; ++i) step();
        }
        std::printf("\n    restart spot (%.2f, %.2f); shots on/off target %d/%d; net panels struck %d\n",
                    ball.restartSpot.x / double(M), ball.restartSpot.y / double(M), entry.stats.shotsOnTarget,
                    entry.stats.shotsOffTarget, ripples);
        for (const CMatchEvent& e : view->events) std::printf("    event %d (%s)\n", e.code, EventName(e.code));
        if (!out.line.empty()) std::printf("   %s\n", out.line.c_str());
    }
    ResetMatchEngineState();
    return 0;
}
