// Two whole seasons of the four divisions through the game loop on the demo
// data, with no screens: every match played once, tables that add up, the
// zones filled and the clubs moved between the divisions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "competitions/cup_results.h"
#include "competitions/divisions.h"
#include "competitions/match_link.h"
#include "competitions/statefile.h"
#include "core/exception.h"
#include "game/game_state.h"
#include "game/game.h"
#include "game/match_links_impl.h"
#include "frame/screen_seam.h"
#include "game/seams.h"
#include "game/simulate.h"
#include "match/match_day.h"
#include "platform/paths.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/world.h"

namespace {
// Notes every match as its home club books it.
class CCountingLink : public CGameMatchWorldLink {
public:
    std::map<std::tuple<int, int, int, int32_t>, int> played;   // competition, home, away, day
    void AfterMatchDay(const CMatch& match, uint16_t teamId) override {
        if (teamId == match.homeTeamId) {
            const CDate& d = g_currentDate;
            ++played[{g_currentCompetitionId, match.homeTeamId, match.awayTeamId, d.year * 400 + d.month * 32 + d.day}];
        }
        CGameMatchWorldLink::AfterMatchDay(match, teamId);
    }
};

struct Row {
    int played = 0, won = 0, drawn = 0, lost = 0, gf = 0, ga = 0;
};

std::vector<int> Table(CDivision& d) {
    CIdList t;
    d.GetTableAfterRound(&t, d.GetNumRounds() - 1);
    return std::vector<int>(t.data, t.data + t.count);
}

bool In(const std::vector<int>& v, int x, size_t from, size_t to) {
    for (size_t i = from; i < to && i < v.size(); ++i)
        if (v[i] == x) return true;
    return false;
}

std::set<int> Members(CDivision& d) {
    std::set<int> s;
    for (int i = 0; i < d.GetNumTeams(); ++i) s.insert(d.GetTeam(i));
    return s;
}
}  // namespace

TEST(SeasonRun, FourDivisionsPlayTwoSeasonsWithoutScreens) {
    g_interactive = 0;
    g_gameLoaded = 0;
    CCountingLink counting;
    CGameWnd game;
    game.simulateSeasons = 2;
    game.fixedSeed = 1998;
    game.calendar.startSeason = [&] {
        g_world.StartSeason();
        SetMatchLinks(&counting, GetCompetitionMatchLink());
    };
    std::vector<std::set<int>> upFrom[2], downFrom[2];   // by season: clubs leaving each division
    std::set<int> before[4];
    std::vector<CDate> firstDates;
    game.onSeasonEnd = [&] {
        const int season = game.seasonsPlayed;
        auto* top = static_cast<CGaldernLeague*>(g_competitions[0]);
        auto* first = static_cast<CFirstDivision*>(g_competitions[1]);
        auto* second = static_cast<CLowerDivision*>(g_competitions[2]);
        auto* third = static_cast<CLowerDivision*>(g_competitions[3]);
        CDivision* divisions[4] = {top, first, second, third};
        const int teams[4] = {20, 24, 24, 24};
        std::set<int> everyone;
        for (int k = 0; k < 4; ++k) {
            CDivision& d = *divisions[k];
            ASSERT_EQ(d.GetNumTeams(), teams[k]);
            ASSERT_EQ(d.GetNumMatches(), teams[k] * (teams[k] - 1));
            CDate firstDate;
            firstDates.push_back(*d.GetFirstDate(&firstDate));
            // Every ordered pair once, every match played, and each booked once.
            std::set<std::pair<int, int>> pairs;
            std::map<int, Row> rows;
            for (int i = 0; i < d.GetNumMatches(); ++i) {
                const CMatch& m = d.matches.data[i];
                ASSERT_EQ(m.played, 1) << k << " " << i;
                EXPECT_TRUE(pairs.insert({m.homeTeamId, m.awayTeamId}).second);
                const CDate& day = d.matchDates.data[i];
                EXPECT_EQ((counting.played[{k, m.homeTeamId, m.awayTeamId, day.year * 400 + day.month * 32 + day.day}]), 1);
                Row& h = rows[m.homeTeamId];
                Row& a = rows[m.awayTeamId];
                ++h.played, ++a.played;
                h.gf += m.homeGoals, h.ga += m.awayGoals, a.gf += m.awayGoals, a.ga += m.homeGoals;
                if (m.homeGoals > m.awayGoals) ++h.won, ++a.lost;
                else if (m.homeGoals < m.awayGoals) ++a.won, ++h.lost;
                else ++h.drawn, ++a.drawn;
            }
            // The table agrees with the results and is ordered by points.
            const std::vector<int> table = Table(d);
            ASSERT_EQ(int(table.size()), teams[k]);
            int lastPoints = 1 << 30;
            for (int t : table) {
                const Row& r = rows[t];
                EXPECT_EQ(d.GetPlayed(t), r.played);
                EXPECT_EQ(d.GetWon(t), r.won);
                EXPECT_EQ(d.GetDrawn(t), r.drawn);
                EXPECT_EQ(d.GetLost(t), r.lost);
                EXPECT_EQ(d.GetGoalsFor(t), r.gf);
                EXPECT_EQ(d.GetGoalsAgainst(t), r.ga);
                const int points = 3 * r.won + r.drawn;
                EXPECT_EQ(d.GetPointsAfterRound(t, d.GetNumRounds() - 1), points);
                EXPECT_LE(points, lastPoints);
                lastPoints = points;
                EXPECT_TRUE(everyone.insert(t).second) << "club in two divisions: " << t;
            }
            // A manager of any club keeps in his history the place the final
            // table gives it (from 0; the career pages show it as "16th").
            for (size_t i = 0; i < table.size(); ++i) {
                CManager m;
                m.club = uint32_t(table[i]);
                m.AddSeasonToHistory();
                CCareerSeason entry;
                ASSERT_TRUE(m.GetHistoryEntry(0, entry));
                EXPECT_EQ(int(entry.finalPosition[k]), int(i)) << k << " " << table[i];
            }
            EXPECT_EQ(d.IsSeasonDecided(), 1) << k;
            EXPECT_EQ(d.IsFinished(g_currentDate), 1) << k;
        }
        // The zones hold the right number of clubs from the right places.
        const std::vector<int> t0 = Table(*top), t1 = Table(*first), t2 = Table(*second), t3 = Table(*third);
        EXPECT_TRUE(In(t0, top->champion, 0, 2));
        EXPECT_TRUE(In(t0, top->runnerUp, 0, 2));
        EXPECT_EQ(top->GetEuropeanCupEntrant1(), top->champion);
        std::set<int> europe = {top->europeanCup[0], top->europeanCup[1]};
        // The table's places come from third to eighth; the League Cup's
        // winner, wherever he finished, may take the fourth. A European
        // cup's English winner enters as the holder: the places pass it by.
        size_t reach = 8;
        const CCupResults cups = GetCupResults();
        for (int w : {cups.europeanCupWinner, cups.cupWinnersCupWinner})
            if (w && In(t0, w, 2, reach + 1)) ++reach;
        for (int i = 0; i < 4; ++i) {
            const int16_t u = top->uefaCup[i];
            EXPECT_TRUE(In(t0, u, 2, reach) || (i == 3 && u == cups.leagueCupWinner)) << i << " " << u;
            EXPECT_TRUE(europe.insert(u).second);
        }
        EXPECT_EQ(top->relegated[0], t0[19]);
        EXPECT_EQ(top->relegated[1], t0[18]);
        EXPECT_TRUE(In(t0, top->relegated[2], 16, 18));
        const std::set<int> firstUp = {first->first, first->second, first->playoffWinner};
        EXPECT_EQ(firstUp.size(), 3u);
        EXPECT_TRUE(In(t1, first->first, 0, 1));
        EXPECT_TRUE(In(t1, first->second, 1, 3));
        EXPECT_TRUE(std::count(first->playoffTeams, first->playoffTeams + 4, first->playoffWinner));
        for (int16_t p : first->playoffTeams) EXPECT_TRUE(In(t1, p, 1, 7));
        for (int16_t r : first->relegated) EXPECT_TRUE(In(t1, r, 20, 24));
        EXPECT_EQ(first->GetPlayoffState(), 3);
        for (CLowerDivision* d : {second, third}) {
            const std::vector<int>& t = d == second ? t2 : t3;
            std::set<int> up(d->promoted, d->promoted + d->directCount + 1);
            EXPECT_EQ(int(up.size()), d->directCount + 1);
            for (int i = 0; i < d->directCount; ++i) EXPECT_TRUE(In(t, d->promoted[i], 0, size_t(d->directCount + 1)));
            EXPECT_TRUE(std::count(d->playoffTeams, d->playoffTeams + 4, d->promoted[d->directCount]));
            std::set<int> down(d->relegated, d->relegated + d->relegatedCount);
            EXPECT_EQ(int(down.size()), d->relegatedCount);
            for (int16_t r : down) EXPECT_TRUE(In(t, r, size_t(24 - d->relegatedCount - 1), 24));
            EXPECT_EQ(d->GetPlayoffState(), 3);
        }
        // Last season's movers are where they belong.
        if (season == 1) {
            for (int k = 0; k < 4; ++k) {
                const std::set<int> now = Members(*divisions[k]);
                for (int t : before[k]) EXPECT_TRUE(now.count(t)) << "division " << k << " club " << t;
            }
        }
        for (std::set<int>& s : before) s.clear();
        for (int16_t r : top->relegated) before[1].insert(r);
        for (int t : firstUp) before[0].insert(t);
        for (int16_t r : first->relegated) before[2].insert(r);
        for (int i = 0; i < 3; ++i) before[1].insert(second->promoted[i]);
        for (int16_t r : second->relegated) before[3].insert(r);
        for (int i = 0; i < 4; ++i) before[2].insert(third->promoted[i]);
        counting.played.clear();
    };
    game.RunGame();
    EXPECT_EQ(game.seasonsPlayed, 2);
    ASSERT_EQ(firstDates.size(), 8u);
    EXPECT_TRUE(firstDates[0] == CDate(9, 8, 1997));
    // The second season's dates moved on a year on the same weekday.
    EXPECT_TRUE(firstDates[4] == CDate(8, 8, 1998));
    EXPECT_EQ(g_competitions[0], nullptr);   // the game was released
    InstallSeams();
}

TEST(SeasonRun, TheSameSeedPlaysTheSameSeason) {
    auto run = [](uint32_t seed) {
        FILE* f = std::tmpfile();
        EXPECT_EQ(SimulateSeasons(1, seed, f), 0);
        std::string text;
        std::rewind(f);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
        return text;
    };
    const std::string a = run(11), b = run(11);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("==== Season 1 ends"), std::string::npos);
    EXPECT_NE(a.find("Play-off final"), std::string::npos);
    EXPECT_NE(run(12), a);
}

// A state file left by an earlier run and refused when the new game starts
// (an impossible date deep in the top division's record, a cup's record cut
// short) leaves nothing of itself: the game starts on its first match day
// and plays two seasons and the rollover between them.
TEST(SeasonRun, RefusedStateFilesLeaveTheGamePlayable) {
    const uint32_t seed = 11;
    // The first day of the game; a game that would start on no date stops.
    auto play = [&](CDate* start) {
        g_interactive = 0;
        g_gameLoaded = 0;
        CGameWnd game;
        game.simulateSeasons = 2;
        game.fixedSeed = seed;
        game.calendar.startSeason = [&] {
            if (!start->year) *start = g_currentDate;
            if (!g_currentDate.IsValid()) throw CGFXException("", CGFXException::kLeaveGame);
            g_world.StartSeason();
        };
        EXPECT_NO_THROW(game.RunGame());
        return game.seasonsPlayed;
    };
    CDate plain;
    ASSERT_EQ(play(&plain), 2);
    ASSERT_TRUE(plain.IsValid());
    const struct {
        const char* what;
        int id;
    } cases[] = {{"the top division", kCompGaldernLeague},
                 {"the FA Cup", kCompFACup},
                 {"the League Cup", kCompLeagueCup},
                 {"the Charity Shield", kCompCharityShield}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string user = ::testing::TempDir() + "vdstate.XXXXXX";
        ASSERT_NE(::mkdtemp(user.data()), nullptr);
        plat::SetUserRoot(user);
        // The file from the game the same seed sets up.
        CGameWnd::NewGameSetup(seed);
        CCompetition& k = *g_competitions[c.id];
        char name[32];
        ASSERT_TRUE(MakeStateFileName(c.id, name, sizeof name));
        const std::string file = user + "/VAREZAR/" + name;
        if (c.id == kCompGaldernLeague) {
            CDate& date = static_cast<CDivision&>(k).matchDates.data[300];
            const CDate kept = date;
            date = CDate(0, 0, 0);
            ASSERT_TRUE(statefile::Write(k, c.id));
            date = kept;
        } else {
            ASSERT_TRUE(statefile::Write(k, c.id));
            std::filesystem::resize_file(file, std::filesystem::file_size(file) * 3 / 4);
        }
        ResetGameState();
        CDate start;
        EXPECT_EQ(play(&start), 2);
        EXPECT_TRUE(start == plain) << int(start.day) << "/" << int(start.month) << "/" << start.year;
        EXPECT_TRUE(std::filesystem::exists(file)) << "a refused file is kept";
        ResetGameState();
        plat::SetUserRoot("");
        std::error_code ec;
        std::filesystem::remove_all(user, ec);
    }
}
