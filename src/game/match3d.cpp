// A match of the loaded world played headless by the 3D engine, as the
// match-day driver would run it in a presentation mode, with an optional
// check that every replay leaves the match where it stood.
#include "game/match3d.h"

#include <algorithm>
#include <memory>

#include "core/exception.h"
#include "frame/match_random.h"
#include "match/engine/match_view.h"
#include "match/match_record.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// The match's record and match day while it is played; the current match
// is put back however the match ends.
struct CCurrentMatch {
    CMatch* previous = g_currentMatch;
    explicit CCurrentMatch(CMatch& m) { g_currentMatch = &m; }
    ~CCurrentMatch() { g_currentMatch = previous; }
};

bool InLineUp(const CMatchDayTeam& t, uint16_t playerId) {
    for (const CMatchDayPlayer& e : t.players)
        if (e.Filled() && e.playerId == playerId) return true;
    return false;
}

}  // namespace

void FirstTwoClubs(uint16_t& home, uint16_t& away) {
    home = away = 0;
    for (uint32_t n = 0; n < g_world.CountTeams(); ++n) {
        CTeam* t = g_world.GetNthTeam(n);
        if (!t || t->squadCount < 16) continue;
        if (!home)
            home = uint16_t(t->teamId);
        else if (!away) {
            away = uint16_t(t->teamId);
            return;
        }
    }
}

C3DMatchOutcome Play3DMatch(const C3DMatchRequest& r) {
    CMatch match;
    match.homeTeamId = r.home;
    match.awayTeamId = r.away;
    match.venueTeamId = r.home;
    match.extraTimeIfLevel = r.cupTie ? 1 : 0;
    match.needsWinner = r.cupTie ? 1 : 0;
    CCurrentMatch current(match);

    CMatchDay day;
    day.match = &match;
    day.LoadFromMatch();
    day.options.mode = r.mode;
    day.options.matchLength = r.matchLength;
    day.options.effectsSound = day.options.crowdSound = day.options.commentary = 0;

    SetMatchRandomSeed(r.seed);
    CMatchView view;
    view.LoadData(&day);

    C3DMatchOutcome out;
    if (r.checkTicks)
        view.afterStep = [&out, hurt = static_cast<const CMatchPlayer*>(nullptr), still = int64_t(0),
                          hurtTicks = int64_t(0)](const CMatchView& v) mutable {
            out.ticksFigureOutside += v.FigureOutsideStadium();
            out.ticksBallInFrame += v.BallInsideGoalFrame();
            // The clock runs while play is on, outside the shoot-out: a
            // minute of it is ticksPerHalf / 45 ticks, in extra time too.
            const bool clockRuns = v.playState == kPlayOn && v.period != 4;
            auto minutes = [&v](int64_t ticks) { return v.ticksPerHalf > 0 ? double(ticks) * 45 / v.ticksPerHalf : 0.0; };
            // A ball in play that nobody holds, has in his hands or moves
            // by a kick's script, and that does not move: it waits for a
            // figure to come for it.
            const CMatchBall& b = v.ball;
            if (clockRuns && !b.holder && !b.inHands && b.moveTicks == 0 && b.velocity == CVector()) {
                if (++still == kStillBallTicks + 1) ++out.stillBallStretches;
                if (still > out.longestStillBallTicks) {
                    out.longestStillBallTicks = still;
                    out.longestStillBallMinutes = minutes(still);
                }
            } else {
                still = 0;
            }
            if (v.injured && v.injured != hurt) {
                ++out.injuries;
                hurtTicks = 0;
            }
            hurt = v.injured;
            if (hurt && clockRuns) out.longestInjuryMinutes = std::max(out.longestInjuryMinutes, minutes(++hurtTicks));
        };
    // Every pass and step ends: the engine bounds them itself.
    while (!view.Over()) {
        view.Run();
        if (view.Over()) break;
        if (r.replayCheck && view.restartPending && view.tickRecords.count > 0) {
            const uint64_t before = view.StateHash();
            view.Replay();
            ++out.replays;
            if (view.StateHash() != before) ++out.replayMismatches;
        }
    }
    day.played = 1;

    for (int s = 0; s < 2; ++s) {
        C3DSideFigures& f = out.sides[s];
        const CMatchDayTeam& t = day.teams[s];
        f.teamId = t.teamId;
        f.name = t.teamName;
        f.goals = s == 0 ? day.GetHomeGoals() : day.GetAwayGoals();
        f.shootoutGoals = s == 0 ? day.GetHomeShootoutGoals() : day.GetAwayShootoutGoals();
        f.corners = view.teams[size_t(s)].corners;
        f.fouls = t.fouls;
        auto add = [&f](const CMatchPlayerStats& r) {
            f.shotsOnTarget += r.shotsOnTarget;
            f.shotsOffTarget += r.shotsOffTarget;
            f.passes += r.passesCompleted + r.passesMissed;
            f.passesCompleted += r.passesCompleted;
            f.saves += r.saves;
            f.tacklesWon += r.tacklesWon;
        };
        for (const CMatchDayPlayer& e : t.players) {
            if (!e.Filled()) continue;
            add(e.stats);
            f.bookings += e.booked + e.bookedTwice;
            f.sentOff += e.sentOff;
        }
        // Those who left the pitch (sent off, hurt) keep their figures in
        // the match record: their row and their cards.
        for (const CMatchPlayerStats& r : s == 0 ? match.homeStats : match.awayStats) {
            if (InLineUp(t, r.playerId)) continue;
            add(r);
            for (const CMatchIncident& inc : match.incidents) {
                if (inc.playerId != r.playerId) continue;
                if (inc.kind == 1)
                    ++f.bookings;
                else
                    ++f.sentOff;
            }
        }
    }
    const int64_t h = view.teams[0].possessionCount, a = view.teams[1].possessionCount;
    out.sides[0].possessionPercent = h + a == 0 ? 50 : int(h * 100 / (h + a));
    out.sides[1].possessionPercent = 100 - out.sides[0].possessionPercent;
    out.extraTime = day.extraTimePlayed != 0;
    out.shootout = day.shootoutHeld != 0;
    for (const CMatchDayGoal& g : day.goals) {
        out.goals.push_back(g);
        std::string who = "?";
        for (const CMatchDayTeam& t : day.teams)
            for (const CMatchDayPlayer& e : t.players)
                if (e.Filled() && e.playerId == g.playerId) who = e.name;
        if (who == "?")
            if (const CPlayer* p = g_playerIndex.GetPlayer(g.playerId); p && p->shortName) who = p->shortName;
        out.scorers.push_back(who);
    }
    out.steps = view.steps;
    if (auto* w = dynamic_cast<CHeadlessMatchWindow*>(view.window.get())) out.frames = w->frames;
    out.hash = view.StateHash();
    return out;
}
