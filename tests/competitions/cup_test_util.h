#pragma once
// The cups' test bench: every club they name as an in-memory club record and
// a match-day club, the pages and progress messages they send, day-by-day
// runs and, for the tests that need a given result, matches whose score a
// script decides (they go through the match-day driver's screens, where the
// view of the match is replaced).
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "competitions/cup_common.h"
#include "frame/log.h"
#include "frame/screen_seam.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "match/match_music.h"
#include "match/match_view.h"
#include "platform/rand.h"
#include "test_world.h"

namespace cuptest {

inline std::vector<int16_t> NonLeagueClubs() {
    std::vector<int16_t> ids = {381};
    for (int id = 3300; id <= 3331; ++id)
        if (id != 3311) ids.push_back(int16_t(id));
    return ids;
}

// The score of one match as the script gives it.
struct Outcome {
    int home = 0, away = 0;                   // after 90 minutes
    int extraHome = 0, extraAway = 0;         // goals of extra time, when played
    bool extraTime = false;
    int shootoutHome = 0, shootoutAway = 0;   // when held
    bool shootout = false;
};
using Script = std::function<Outcome(const CMatch& match, const CDate& day)>;

inline Script& CurrentScript() {
    static Script script;
    return script;
}

class CScriptedView : public CMatchViewHost {
public:
    explicit CScriptedView(CMatchDay& day) : day_(day) {}
    bool Run() override {
        const Outcome o = CurrentScript()(*g_currentMatch, g_currentDate);
        auto goals = [&](int side, int n, int period) {
            for (int i = 0; i < n; ++i)
                day_.AddGoal(period, 10 + i, 0, day_.teams[side].teamId, day_.teams[side].players[9].playerId);
        };
        goals(0, o.home, 0);
        goals(1, o.away, 1);
        if (o.extraTime) {
            day_.extraTimePlayed = 1;
            goals(0, o.extraHome, 2);
            goals(1, o.extraAway, 3);
        }
        if (o.shootout) {
            day_.shootoutHeld = 1;
            goals(0, o.shootoutHome, 4);
            goals(1, o.shootoutAway, 4);
        }
        day_.played = 1;
        return false;
    }
    void Replay() override {}

private:
    CMatchDay& day_;
};

struct Page {
    int id;
    CCupDrawPage draw;
    std::string subtitle;
    CChampionPage champion;
};

// The clubs of the four divisions, the FA Cup's outside clubs, the one-match
// cups' clubs and the two neutral grounds.
class CupBench {
public:
    explicit CupBench(unsigned seed = 7) {
        testworld::Reset();
        testworld::AddBuiltInTeams();
        std::vector<int16_t> ids;
        for (int d = 0; d < 4; ++d) {
            const CBuiltInSeason& s = GetBuiltInSeason(d);
            ids.insert(ids.end(), s.teamIds, s.teamIds + s.teamCount);
        }
        for (int16_t id : NonLeagueClubs()) {
            ids.push_back(id);
            testworld::AddTeam(uint16_t(id), "Outside Club");
        }
        for (int16_t id : {int16_t(401), int16_t(2809)}) {
            ids.push_back(id);
            testworld::AddTeam(uint16_t(id), "Far Club");
        }
        clubs = std::make_unique<testworld::MatchWorld>(ids.data(), int(ids.size()), seed);
        clubs->world.clubs[9956].gate.capacity = 78000;
        clubs->world.clubs[9902].gate.capacity = 62000;
        plat::SRand(seed);
        g_gameLoaded = 0;
        g_interactive = 1;
        ResetMatchMusic();
        SetScreenRunner([this](int id, void* data, int32_t& argument) { return OnPage(id, data, argument); });
        SetCupNoticeHandler(&CupBench::OnNotice);
        notices().clear();
        SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    ~CupBench() {
        InstallSeams();  // the game's runner, cup notices, view and links again
        SetLogSink(nullptr);
        CurrentScript() = nullptr;
        g_currentCompetition = nullptr;
        g_currentCompetitionId = 0;
        g_currentMatch = nullptr;
        g_interactive = 1;
        g_gameLoaded = 0;
        ResetMatchMusic();
        testworld::Reset();
    }

    CTestWorld& World() { return clubs->world; }

    // Every match from now on is decided by the script.
    void Script(cuptest::Script script) {
        CurrentScript() = std::move(script);
        SetMatchViewFactory([](CMatchDay& day) -> std::unique_ptr<CMatchViewHost> {
            return std::make_unique<CScriptedView>(day);
        });
        CTestWorld& w = World();
        w.interactive = true;
        CMatchOptions watch;
        watch.SetDefaults();
        watch.mode = 4;
        watch.showPreMatch = 0;
        for (auto& [id, club] : w.clubs) {
            club.gate.humanManaged = true;
            w.managerOptions[id] = watch;
        }
    }

    // The cup's days from..to, both included, as the day loop runs them.
    int Run(CCompetition& cup, CDate from, const CDate& to) {
        int played = 0;
        for (; !to.IsBefore(from); from.NextDay()) played += Day(cup, from);
        return played;
    }
    int Day(CCompetition& cup, const CDate& day) {
        g_currentDate = day;
        g_currentCompetition = &cup;
        g_currentCompetitionId = static_cast<CCupCompetition&>(cup).id;
        const int played = cup.ProcessDay(day);
        g_currentCompetition = nullptr;
        return played;
    }

    struct Notice {
        int kind;
        int team;
    };
    static std::vector<Notice>& notices() {
        static std::vector<Notice> list;
        return list;
    }
    std::vector<Page> pages;
    std::vector<std::string> log;
    std::unique_ptr<testworld::MatchWorld> clubs;

private:
    static void OnNotice(int kind, uint16_t team) { notices().push_back({kind, team}); }
    int OnPage(int id, void* data, int32_t& argument) {
        Page p{id, {}, {}, {}};
        if (id == kPageCupDraw) {
            p.draw = *static_cast<CCupDrawPage*>(data);
            if (p.draw.subtitle) p.subtitle = p.draw.subtitle;
        }
        if (id == kPageChampion) p.champion = *static_cast<CChampionPage*>(data);
        if (id == kScreenMatch) {
            // Play the match, then continue once it is over.
            return static_cast<CMatchScreenPage*>(data)->afterView ? int(kScreenContinue) : 0;
        }
        if (id == kScreenMatchReport) {
            argument = 0;
            return int(kScreenContinue);
        }
        pages.push_back(p);
        return 0;
    }
};

inline std::vector<Page> PagesOf(const std::vector<Page>& pages, int id) {
    std::vector<Page> out;
    for (const Page& p : pages)
        if (p.id == id) out.push_back(p);
    return out;
}

inline bool Distinct(const CDynArray<int16_t>& list) {
    std::set<int> seen;
    for (int16_t t : list)
        if (!t || !seen.insert(t).second) return false;
    return true;
}

inline bool InMatch(const CMatch& m, int team) { return team && (m.homeTeamId == team || m.awayTeamId == team); }

}  // namespace cuptest
