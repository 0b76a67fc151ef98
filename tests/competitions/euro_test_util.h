#pragma once
// The European cups' test bench: an in-memory world of the English league
// and clubs of every European country (the cups' built-in and fixed-table
// clubs among them) with their countries, grounds and managers, match-day
// clubs for all of them, the pages and messages the cups send, and
// day-by-day runs.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "../../tools/demodata/ids.h"
#include "competitions/cup_european.h"
#include "cup_test_util.h"
#include "game/seams.h"
#include "world/countries.h"

namespace eurotest {

using cuptest::Page;

// Every club the cups name for their first seasons.
inline const std::vector<int>& BuiltInEuropeanClubs() {
    static const std::vector<int> ids = [] {
        std::vector<int> v(demo::kEuropeanBuiltIn.begin(), demo::kEuropeanBuiltIn.end());
        v.insert(v.end(), demo::kFixedEuropeanClubs.begin(), demo::kFixedEuropeanClubs.end());
        return v;
    }();
    return ids;
}

class EuroBench {
public:
    // perCountry clubs of each European country besides the named ones.
    explicit EuroBench(unsigned seed = 7, int perCountry = 10) {
        testworld::Reset();
        g_countries.Load();
        std::set<int> ids;
        for (int d = 0; d < 4; ++d) {
            const CBuiltInSeason& s = GetBuiltInSeason(d);
            for (int i = 0; i < s.teamCount; ++i) ids.insert(s.teamIds[i]);
        }
        for (int id : BuiltInEuropeanClubs()) ids.insert(id);
        for (const demo::TeamRange& r : demo::kTeamRanges) {
            if (r.first >= 3300 || r.country == demo::kEngland || !IsEuropeanCountry(r.country)) continue;
            int n = 0;
            for (int id = r.first; id <= r.last && n < perCountry; ++id, ++n) ids.insert(id);
        }
        std::vector<int16_t> all;
        for (int id : ids) {
            char name[32];
            std::snprintf(name, sizeof name, "Club %d", id);
            CTeam* t = testworld::AddTeam(uint16_t(id), name);
            t->country = demo::CountryOfTeam(uint16_t(id));
            // Grounds of 20,000 to 69,999: about one in five holds a final.
            t->seats = 20000 + uint32_t(id) * 7919u % 50000u;
            t->standingPlaces = 0;
            all.push_back(int16_t(id));
        }
        clubs = std::make_unique<testworld::MatchWorld>(all.data(), int(all.size()), seed);
        plat::SRand(seed);
        g_gameLoaded = 0;
        g_interactive = 1;
        ResetMatchMusic();
        SetScreenRunner([this](int id, void* data, int32_t& argument) { return OnPage(id, data, argument); });
        SetCupNoticeHandler(&EuroBench::OnNotice);
        Notices().clear();
        SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    ~EuroBench() {
        InstallSeams();  // the game's runner, cup notices, view and links again
        SetLogSink(nullptr);
        cuptest::CurrentScript() = nullptr;
        g_currentCompetition = nullptr;
        g_currentCompetitionId = 0;
        g_currentMatch = nullptr;
        g_interactive = 1;
        g_gameLoaded = 0;
        ResetMatchMusic();
        for (int id = 0; id < kNumCompetitions; ++id) g_competitions[id] = nullptr;
        g_countries.Clear();
        testworld::Reset();
    }

    CTestWorld& World() { return clubs->world; }

    // Every match from now on is decided by the script.
    void Script(cuptest::Script script) {
        cuptest::CurrentScript() = std::move(script);
        SetMatchViewFactory([](CMatchDay& day) -> std::unique_ptr<CMatchViewHost> {
            return std::make_unique<cuptest::CScriptedView>(day);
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

    static CTeam* Team(int id) { return testworld::Team(uint16_t(id)); }
    static void MakeHuman(int id) { Team(id)->humanManager = 0; }
    // Clubs of a country in the world, in the world's order.
    static std::vector<int> ClubsOf(int country) {
        std::vector<int> v;
        for (int i = 0; i < complink::CountTeamsOfCountry(country); ++i) v.push_back(complink::GetTeamOfCountry(country, i));
        return v;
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
    static std::vector<Notice>& Notices() {
        static std::vector<Notice> list;
        return list;
    }
    std::vector<Page> pages;
    std::vector<std::string> log;
    std::unique_ptr<testworld::MatchWorld> clubs;

private:
    static void OnNotice(int kind, uint16_t team) { Notices().push_back({kind, team}); }
    int OnPage(int id, void* data, int32_t& argument) {
        Page p{id, {}, {}, {}};
        if (id == kPageCupDraw) {
            p.draw = *static_cast<CCupDrawPage*>(data);
            if (p.draw.subtitle) p.subtitle = p.draw.subtitle;
            if (p.draw.title) titles.push_back(p.draw.title);
        }
        if (id == kPageChampion) p.champion = *static_cast<CChampionPage*>(data);
        if (id == kScreenMatch) return static_cast<CMatchScreenPage*>(data)->afterView ? int(kScreenContinue) : 0;
        if (id == kScreenMatchReport) {
            argument = 0;
            return int(kScreenContinue);
        }
        pages.push_back(p);
        return 0;
    }

public:
    std::vector<std::string> titles;
};

// Registers the cups under test where the others look for them, and takes
// them out again.
class Registered {
public:
    Registered(std::initializer_list<std::pair<int, CCompetition*>> cups) {
        for (auto [id, c] : cups) g_competitions[id] = c;
    }
    ~Registered() {
        for (CCompetition*& c : g_competitions) c = nullptr;
    }
};

}  // namespace eurotest
