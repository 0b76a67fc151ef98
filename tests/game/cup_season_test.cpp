// A season of the cups beside the leagues on the demo data, through the game
// loop with no screens: every round with its clubs, every match booked once
// on its day, the semi-final grounds, the Cup Winners' Cup entrant and the
// top division's European places from the cups' results.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/divisions.h"
#include "competitions/fixtures.h"
#include "competitions/match_link.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/match_links_impl.h"
#include "match/match_day.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/team.h"
#include "world/world.h"

namespace {
int32_t DayKey(const CDate& d) { return d.year * 400 + d.month * 32 + d.day; }

// Notes the day each cup match was booked, by competition and clubs.
class CCupCountingLink : public CGameMatchWorldLink {
public:
    std::map<std::tuple<int, int, int>, std::vector<int32_t>> booked;   // competition, home, away -> days
    void AfterMatchDay(uint16_t teamId) override {
        if (g_currentMatch && teamId == g_currentMatch->homeTeamId)
            booked[{g_currentCompetitionId, g_currentMatch->homeTeamId, g_currentMatch->awayTeamId}].push_back(
                DayKey(g_currentDate));
        CGameMatchWorldLink::AfterMatchDay(teamId);
    }
    int Times(int competition, const CMatch& m, const CDate& day) const {
        auto it = booked.find({competition, m.homeTeamId, m.awayTeamId});
        return it == booked.end() ? 0 : int(std::count(it->second.begin(), it->second.end(), DayKey(day)));
    }
    int AllOf(int competition) const {
        int n = 0;
        for (const auto& [key, days] : booked)
            if (std::get<0>(key) == competition) n += int(days.size());
        return n;
    }
};

int Winner(const CMatch& m) { return m.GetWinner() == 1 ? m.homeTeamId : m.awayTeamId; }

// Every tie of the cup: each match booked once on its day, the replays and
// second legs when due; answers the number of matches.
int CheckTies(const CCupCountingLink& link, CKnockoutCup& cup) {
    int matches = 0;
    for (int r = 0; r < cup.RoundCount(); ++r)
        for (int k = 0; k < cup.Ties(r); ++k) {
            SCOPED_TRACE(testing::Message() << cup.GetName() << " round " << r << " tie " << k);
            const CMatch& a = cup.firstMatches[r].data[k];
            const CMatch& b = cup.secondMatches[r].data[k];
            EXPECT_EQ(link.Times(cup.id, a, *cup.TieDate(r, k, false)), 1);
            ++matches;
            if (CKnockoutCup::IsScheduled(b)) {
                EXPECT_EQ(link.Times(cup.id, b, *cup.TieDate(r, k, true)), 1);
                ++matches;
            }
        }
    EXPECT_EQ(link.AllOf(cup.id), matches) << cup.GetName();
    return matches;
}
}  // namespace

TEST(CupSeason, TheDomesticAndOneMatchCupsPlayToTheirWinners) {
    g_interactive = 0;
    g_gameLoaded = 0;
    CCupCountingLink counting;
    CGameWnd game;
    game.simulateSeasons = 1;
    game.fixedSeed = 2024;
    game.calendar.startSeason = [&] {
        g_world.StartSeason();
        SetMatchLinks(&counting, GetCompetitionMatchLink());
    };
    bool checked = false;
    game.onSeasonEnd = [&] {
        checked = true;
        auto* top = static_cast<CGaldernLeague*>(g_competitions[kCompGaldernLeague]);
        auto* lc = dynamic_cast<CLeagueCup*>(g_competitions[kCompLeagueCup]);
        auto* fa = dynamic_cast<CFACup*>(g_competitions[kCompFACup]);
        auto* charity = dynamic_cast<CCharityShield*>(g_competitions[kCompCharityShield]);
        auto* inter = dynamic_cast<CIntercontinentalCup*>(g_competitions[kCompIntercontinentalCup]);
        ASSERT_TRUE(top && lc && fa && charity && inter);

        // League Cup: 42, 50 and 32 clubs in its first rounds; fourteen Third
        // Division clubs never play in it.
        const int lcSizes[7] = {42, 50, 32, 16, 8, 4, 2};
        for (int r = 0; r < 7; ++r) EXPECT_EQ(lc->roundTeams[r].count, lcSizes[r]) << r;
        EXPECT_EQ(lc->Ties(0), 21);
        EXPECT_EQ(lc->Ties(1), 25);
        EXPECT_EQ(lc->state, CLeagueCup::kFinished);
        EXPECT_NE(lc->winner, 0);
        const CBuiltInSeason& third = GetBuiltInSeason(3);
        for (int i = 10; i < 24; ++i) {
            EXPECT_EQ(lc->HasTeam(third.teamIds[i]), 0);
            for (const auto& [key, days] : counting.booked)
                if (std::get<0>(key) == kCompLeagueCup) {
                    EXPECT_NE(std::get<1>(key), third.teamIds[i]);
                    EXPECT_NE(std::get<2>(key), third.teamIds[i]);
                }
        }
        CheckTies(counting, *lc);

        // FA Cup: 80, 40 and 64 clubs; the top two divisions first in round 3.
        const int faSizes[8] = {80, 40, 64, 32, 16, 8, 4, 2};
        for (int r = 0; r < 8; ++r) EXPECT_EQ(fa->roundTeams[r].count, faSizes[r]) << r;
        for (int i = 0; i < 20; ++i) EXPECT_EQ(fa->roundTeams[2].data[i], fa->topEntrants.ids.data[i]);
        CheckTies(counting, *fa);
        for (int k = 0; k < 2; ++k) {
            const CMatch& semi = fa->firstMatches[6].data[k];
            EXPECT_NE(semi.venueTeamId, semi.homeTeamId);
            EXPECT_NE(semi.venueTeamId, semi.awayTeamId);
            EXPECT_TRUE(top->HasTeam(semi.venueTeamId));
            EXPECT_GE(g_world.GetTeam(semi.venueTeamId)->GetCapacity(), 30000u);
        }
        EXPECT_EQ(fa->firstMatches[7].data[0].venueTeamId, 9956);

        // The Cup Winners' Cup entrant, by the FA Cup's rule.
        ASSERT_EQ(fa->state, CFACup::kFinished);
        auto inEuropeanCup = [&](int club) { return club == top->europeanCup[0] || club == top->europeanCup[1]; };
        if (!inEuropeanCup(fa->winner)) {
            EXPECT_EQ(fa->cupWinnersCupEntrant, fa->winner);
        } else if (!inEuropeanCup(fa->runnerUp)) {
            EXPECT_EQ(fa->cupWinnersCupEntrant, fa->runnerUp);
        } else {
            ASSERT_NE(fa->playOff, nullptr);
            EXPECT_EQ(fa->cupWinnersCupEntrant, Winner(*fa->playOff));
        }
        // The top division's places come from the cups.
        EXPECT_EQ(top->cupWinnersCupDecided, 1);
        EXPECT_EQ(top->GetCupWinnersCupEntrant(), fa->cupWinnersCupEntrant);
        const std::set<int> uefa(top->uefaCup, top->uefaCup + 4);
        const bool lcWinnerElsewhere = inEuropeanCup(lc->winner) || lc->winner == fa->cupWinnersCupEntrant;
        EXPECT_EQ(uefa.count(lc->winner), lcWinnerElsewhere ? 0u : 1u);
        if (!lcWinnerElsewhere) {
            EXPECT_EQ(top->uefaCup[3], lc->winner);
        }

        // The one-match cups, each played once.
        for (COneMatchCup* c : {static_cast<COneMatchCup*>(charity), static_cast<COneMatchCup*>(inter)}) {
            ASSERT_NE(c->match, nullptr);
            EXPECT_EQ(c->match->played, 1);
            EXPECT_EQ(counting.Times(c->id, *c->match, c->date), 1);
            EXPECT_EQ(counting.AllOf(c->id), 1);
            EXPECT_TRUE(c->winner == c->match->homeTeamId || c->winner == c->match->awayTeamId);
        }
        EXPECT_EQ(charity->match->venueTeamId, 9956);
        EXPECT_EQ(inter->match->venueTeamId, 9902);

        // The cup rounds count towards the clubs' season money.
        CSeasonRecord record;
        WorldCompetitions().GetSeasonRecord(lc->winner, record);
        EXPECT_EQ(record.cups[kCompLeagueCup].winner, 1);
        EXPECT_EQ(int(record.cups[kCompLeagueCup].roundsReached), lc->GetRoundsReached(lc->winner));
        EXPECT_GE(record.cups[kCompLeagueCup].roundsReached, 5u);
    };
    game.RunGame();
    EXPECT_TRUE(checked);
    EXPECT_EQ(game.seasonsPlayed, 1);
    SetMatchLinks(nullptr, nullptr);
}
