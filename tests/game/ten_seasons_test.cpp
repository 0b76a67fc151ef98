// Ten whole seasons of every competition through the game loop on the demo
// data, with no screens: each season every competition finishes, the movers
// land in their new divisions, the European cups take exactly the English
// clubs the rules qualify, no club sits in two divisions, no club plays two
// matches on one day, every player stays on a club's lists, and the world's
// own lists stay the same size.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../toolkit/fixture.h"
#include "competitions/divisions.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/match_links_impl.h"
#include "game/seams.h"
#include "platform/paths.h"
#include "world/gameglobals.h"
#include "world/news.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {
std::set<int> Members(int division) {
    std::set<int> s;
    CCompetition* d = g_competitions[division];
    for (int i = 0; i < d->GetNumTeams(); ++i) s.insert(d->GetTeam(i));
    return s;
}

// The clubs of a competition that play in the four divisions.
std::set<int> EnglishIn(int competition, const std::set<int>& english) {
    std::set<int> s;
    CCompetition* c = g_competitions[competition];
    for (int i = 0; i < c->GetNumTeams(); ++i)
        if (english.count(c->GetTeam(i))) s.insert(c->GetTeam(i));
    return s;
}

// Every player on a club's squad or youth list, each registered under his
// id with that club; answers how many.
uint32_t PlayersOnLists() {
    uint32_t n = 0;
    for (uint32_t id = 1; id < g_world.slotCount; ++id) {
        CTeamHandle* h = g_world.handles[id];
        if (!h || !h->team) continue;
        for (CPlayer* list : {h->team->squad, h->team->youth})
            for (const CPlayer* p = list; p; p = p->next) {
                EXPECT_EQ(g_playerIndex.GetPlayer(p->id), p) << "club " << id << " player " << p->id;
                ++n;
            }
    }
    return n;
}

size_t FilesUnder(const std::string& root) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) ++n;
    return n;
}

// Every club's matches of each day, by competition, as the clubs book them.
class CDayCountingLink : public CGameMatchWorldLink {
public:
    std::map<std::pair<int, int32_t>, std::vector<int>> matches;   // club, day -> competitions
    int booked = 0;
    void AfterMatchDay(const CMatch& match, uint16_t teamId) override {
        matches[{teamId, g_currentDate.GetDayNumber()}].push_back(g_currentCompetitionId);
        ++booked;
        CGameMatchWorldLink::AfterMatchDay(match, teamId);
    }
    // The (club, day) pairs with more than one match, the first few named.
    int Doubles(std::string& named) const {
        int n = 0;
        for (const auto& [key, competitions] : matches) {
            if (competitions.size() < 2) continue;
            if (++n > 5) continue;
            const CDate d = CDate::FromDayNumber(key.second);
            named += " club " + std::to_string(key.first) + " on " + std::to_string(d.day) + "/" +
                     std::to_string(d.month) + "/" + std::to_string(d.year) + " in";
            for (int c : competitions) named += " " + std::to_string(c);
            named += ";";
        }
        return n;
    }
};

// Who the finished season sends where.
struct CQualified {
    std::set<int> toDivision[4];
    int champion = 0, runnerUp = 0, cupWinnersCupPlace = 0;
    int uefaPlaces[4] = {};
    int europeanCupWinner = 0, cupWinnersCupWinner = 0, uefaCupWinner = 0;
};

CQualified ReadQualified() {
    auto* top = static_cast<CGaldernLeague*>(g_competitions[kCompGaldernLeague]);
    auto* first = static_cast<CFirstDivision*>(g_competitions[kCompFirstDivision]);
    auto* second = static_cast<CLowerDivision*>(g_competitions[kCompSecondDivision]);
    auto* third = static_cast<CLowerDivision*>(g_competitions[kCompThirdDivision]);
    CQualified q;
    for (int16_t r : top->relegated) q.toDivision[1].insert(r);
    for (int t : {first->first, first->second, first->playoffWinner}) q.toDivision[0].insert(t);
    for (int16_t r : first->relegated) q.toDivision[2].insert(r);
    for (int i = 0; i < 3; ++i) q.toDivision[1].insert(second->promoted[i]);
    for (int16_t r : second->relegated) q.toDivision[3].insert(r);
    for (int i = 0; i < 4; ++i) q.toDivision[2].insert(third->promoted[i]);
    q.champion = top->GetWinner();
    q.runnerUp = top->GetRunnerUp();
    q.cupWinnersCupPlace = top->GetCupWinnersCupEntrant();
    for (int i = 0; i < 4; ++i) q.uefaPlaces[i] = top->GetUEFACupEntrant(i);
    q.europeanCupWinner = g_competitions[kCompEuropeanCup]->GetWinner();
    q.cupWinnersCupWinner = g_competitions[kCompCupWinnersCup]->GetWinner();
    q.uefaCupWinner = g_competitions[kCompUEFACup]->GetWinner();
    return q;
}
}  // namespace

// Seeded games: the first the usual one, the others for whatever a single
// seed happens not to meet.
class TenSeasons : public testing::TestWithParam<int64_t> {};

TEST_P(TenSeasons, EveryCompetitionFinishesAndRollsOver) {
    constexpr int kSeasons = 10;
    // A user folder of its own: the files counted below are this game's only.
    TempFolders folders;
    plat::SetDataRoot(VARDOLIN_DEMO_DATA);
    g_interactive = 0;
    g_gameLoaded = 0;
    CGameWnd game;
    game.simulateSeasons = kSeasons;
    game.fixedSeed = GetParam();
    CDayCountingLink counting;
    CQualified last;
    int seasonsStarted = 0;
    std::vector<uint32_t> players, news;
    std::vector<size_t> files;
    std::vector<CDate> firstDates;

    game.calendar.startSeason = [&] {
        g_world.StartSeason();
        SetMatchLinks(&counting, GetCompetitionMatchLink());
        ++seasonsStarted;
        CDate first;
        firstDates.push_back(*g_competitions[kCompGaldernLeague]->GetFirstDate(&first));
        if (seasonsStarted == 1) return;
        SCOPED_TRACE(testing::Message() << "season " << seasonsStarted);
        std::set<int> english;
        for (int k = 0; k < 4; ++k) {
            const std::set<int> now = Members(k);
            for (int t : last.toDivision[k]) EXPECT_TRUE(now.count(t)) << "division " << k << " club " << t;
            english.insert(now.begin(), now.end());
        }
        // The English clubs of each European cup are those the finished
        // season qualified; a holder playing in a higher cup does not defend.
        auto englishHolder = [&](int w) { return english.count(w) ? std::set<int>{w} : std::set<int>{}; };
        std::set<int> ec = {last.champion, last.runnerUp};
        for (int w : englishHolder(last.europeanCupWinner)) ec.insert(w);
        std::set<int> cwc = {last.cupWinnersCupPlace};
        for (int w : englishHolder(last.cupWinnersCupWinner))
            if (!ec.count(w)) cwc.insert(w);
        std::set<int> uefa(last.uefaPlaces, last.uefaPlaces + 4);
        for (int w : englishHolder(last.uefaCupWinner))
            if (!ec.count(w) && !cwc.count(w)) uefa.insert(w);
        // No club in two European cups, every place filled.
        std::set<int> all(ec);
        all.insert(cwc.begin(), cwc.end());
        all.insert(uefa.begin(), uefa.end());
        EXPECT_EQ(all.size(), ec.size() + cwc.size() + uefa.size());
        EXPECT_EQ(all.count(0), 0u);
        EXPECT_EQ(EnglishIn(kCompEuropeanCup, english), ec);
        EXPECT_EQ(EnglishIn(kCompCupWinnersCup, english), cwc);
        EXPECT_EQ(EnglishIn(kCompUEFACup, english), uefa);
        // Nothing of last season is left in the cups.
        for (int id = kCompFACup; id <= kCompIntercontinentalCup; ++id)
            EXPECT_EQ(g_competitions[id]->GetWinner(), 0) << id;
    };

    game.onSeasonEnd = [&] {
        SCOPED_TRACE(testing::Message() << "season " << game.seasonsPlayed + 1);
        for (int id = 0; id < kNumCompetitions; ++id) {
            EXPECT_EQ(g_competitions[id]->IsFinished(g_currentDate), 1) << id;
            if (id < kCompPrizes) {
                EXPECT_NE(g_competitions[id]->GetWinner(), 0) << id;
            }
        }
        const int sizes[4] = {20, 24, 24, 24};
        std::set<int> everyone;
        for (int k = 0; k < 4; ++k) {
            const std::set<int> m = Members(k);
            EXPECT_EQ(int(m.size()), sizes[k]) << k;
            for (int t : m) EXPECT_TRUE(everyone.insert(t).second) << "club in two divisions: " << t;
        }
        // A league match gives way to a cup's fixed date, a replay to another cup's.
        std::string doubles;
        EXPECT_EQ(counting.Doubles(doubles), 0) << doubles;
        EXPECT_GT(counting.booked, 2 * (380 + 3 * 552));
        counting.matches.clear();
        counting.booked = 0;
        last = ReadQualified();
        for (int k = 0; k < 4; ++k)
            for (int t : last.toDivision[k]) EXPECT_NE(t, 0) << "a mover of division " << k << " was never decided";
        const uint32_t onLists = PlayersOnLists();
        EXPECT_EQ(onLists, g_playerIndex.CountPlayers()) << "a player is on no club's list";
        players.push_back(onLists);
        news.push_back((g_newsThisWeek ? g_newsThisWeek->count : 0) + (g_newsLastWeek ? g_newsLastWeek->count : 0));
        files.push_back(FilesUnder(plat::UserRoot()));
    };

    game.RunGame();
    ASSERT_EQ(game.seasonsPlayed, kSeasons);
    EXPECT_EQ(seasonsStarted, kSeasons);
    ASSERT_EQ(int(firstDates.size()), kSeasons);
    for (int s = 1; s < kSeasons; ++s) {
        EXPECT_EQ(firstDates[size_t(s)].year, firstDates[size_t(s - 1)].year + 1) << s;
        EXPECT_EQ(firstDates[size_t(s)].GetWeekday(), firstDates[size_t(s - 1)].GetWeekday()) << s;
    }
    // Flat from the second season on: players come and go by the world's own
    // turnover, and the news and state files do not pile up.
    for (int s = 2; s < kSeasons; ++s) {
        EXPECT_NEAR(double(players[size_t(s)]), double(players[1]), players[1] * 0.05) << s;
        EXPECT_LE(news[size_t(s)], 2u * 255u) << s;
        EXPECT_EQ(files[size_t(s)], files[1]) << s;
    }
    EXPECT_EQ(g_competitions[0], nullptr);   // the game was released
    InstallSeams();
}

INSTANTIATE_TEST_SUITE_P(Seeds, TenSeasons, testing::Values(2024, 7, 42),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });
