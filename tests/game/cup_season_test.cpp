// A season of the cups beside the leagues on the demo data, through the game
// loop with no screens: every round with its clubs, every match booked once
// on its day, the semi-final grounds, the Cup Winners' Cup entrant and the
// top division's European places from the cups' results.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "competitions/divisions.h"
#include "competitions/fixtures.h"
#include "competitions/match_link.h"
#include "frame/screen_seam.h"
#include "game/game.h"
#include "game/match_links_impl.h"
#include "game/seams.h"
#include "match/match_day.h"
#include "world/competitionlink.h"
#include "world/gameglobals.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Years are 400 apart although 31 December reaches 12 * 32 + 31 = 415, but two dates still can't
// share a key: 31 December gives year * 400 + 415 and the next 1 January year * 400 + 433. The
// later date also has the larger key.
int32_t DayKey(const CDate& d) { return d.year * 400 + d.month * 32 + d.day; }

// Notes the day each cup match was booked, by competition and clubs.
class CCupCountingLink : public CGameMatchWorldLink {
public:
    // A list of days, not a set, so that a match booked twice on one day shows up as two entries.
    std::map<std::tuple<int, int, int>, std::vector<int32_t>> booked;   // competition, home, away -> days
    void AfterMatchDay(const CMatch& match, uint16_t teamId) override {
        // Only the home club's call is noted; a call for the away club of the same match must not
        // add a second booking.
        if (teamId == match.homeTeamId)
            booked[{g_currentCompetitionId, match.homeTeamId, match.awayTeamId}].push_back(DayKey(g_currentDate));
        // The base class still does the game's own booking, so the season runs as it would without
        // the counting.
        CGameMatchWorldLink::AfterMatchDay(match, teamId);
    }
    // Home and away are part of the key, so a return leg is counted apart from the first. A
    // pairing never booked, or booked on another day only, gives 0.
    int Times(int competition, const CMatch& m, const CDate& day) const {
        auto it = booked.find({competition, m.homeTeamId, m.awayTeamId});
        return it == booked.end() ? 0 : int(std::count(it->second.begin(), it->second.end(), DayKey(day)));
    }
    // Adds up all bookings of the competition whatever the clubs or days, which lets the callers
    // find bookings that Times was never asked about.
    int AllOf(int competition) const {
        int n = 0;
        for (const auto& [key, days] : booked)
            if (std::get<0>(key) == competition) n += int(days.size());
        return n;
    }
};

// Any result other than 1 counts as an away win, so call it only for a match that has been
// decided.
int Winner(const CMatch& m) { return m.GetWinner() == 1 ? m.homeTeamId : m.awayTeamId; }

// Every match of a European cup played and booked once on its day, none
// other booked.
void CheckEuropeanMatches(const CCupCountingLink& link, int competition, const CDynArray<CMatch>* rounds, int n,
                          const std::function<const CDate*(int round, int i)>& dateOf) {
    int matches = 0;
    for (int r = 0; r < n; ++r)
        for (int i = 0; i < rounds[r].count; ++i) {
            const CMatch& m = rounds[r].data[i];
            SCOPED_TRACE(testing::Message() << "competition " << competition << " round " << r << " match " << i);
            EXPECT_EQ(m.played, 1);
            EXPECT_EQ(link.Times(competition, m, *dateOf(r, i)), 1);
            ++matches;
        }
    // Each listed match was found once on its own day, so an equal total leaves no room for a
    // booking on a wrong day or between other clubs.
    EXPECT_EQ(link.AllOf(competition), matches) << competition;
}

// Every tie of the cup: each match booked once on its day, the replays and
// second legs when due; answers the number of matches.
int CheckTies(const CCupCountingLink& link, CKnockoutCup& cup) {
    int matches = 0;
    for (int r = 0; r < cup.RoundCount(); ++r)
        for (int k = 0; k < cup.Ties(r); ++k) {
            SCOPED_TRACE(testing::Message() << cup.GetName() << " round " << r << " tie " << k);
            // Both arrays are indexed by the same tie, so a and b are the two matches of one
            // pairing.
            const CMatch& a = cup.firstMatches[r].data[k];
            const CMatch& b = cup.secondMatches[r].data[k];
            EXPECT_EQ(link.Times(cup.id, a, *cup.TieDate(r, k, false)), 1);
            ++matches;
            // A tie settled without a second match leaves b unscheduled; it is then neither looked
            // up nor counted, or the total below would be too high.
            if (CKnockoutCup::IsScheduled(b)) {
                EXPECT_EQ(link.Times(cup.id, b, *cup.TieDate(r, k, true)), 1);
                ++matches;
            }
        }
    EXPECT_EQ(link.AllOf(cup.id), matches) << cup.GetName();
    return matches;
}
}  // namespace

TEST(CupSeason, EveryCupPlaysToItsWinner) {
    g_interactive = 0;
    g_gameLoaded = 0;
    CCupCountingLink counting;
    CGameWnd game;
    game.simulateSeasons = 1;
    game.fixedSeed = 2024;
    // This assignment replaces the hook, so the world's season start is called here. The counting
    // link then takes the first place and the competition link already installed is passed back
    // unchanged.
    game.calendar.startSeason = [&] {
        g_world.StartSeason();
        SetMatchLinks(&counting, GetCompetitionMatchLink());
    };
    // The checks run only inside the season-end hook. Without this flag the test would pass if the
    // hook were never called.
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
        // Round 0's 21 ties leave 21 clubs, so 29 join to make 50; those 25 ties leave 25, so 7
        // join to make 32. From there each round halves.
        for (int r = 0; r < 7; ++r) EXPECT_EQ(lc->roundTeams[r].count, lcSizes[r]) << r;
        EXPECT_EQ(lc->Ties(0), 21);
        EXPECT_EQ(lc->Ties(1), 25);
        EXPECT_EQ(lc->state, CLeagueCup::kFinished);
        EXPECT_NE(lc->winner, 0);
        const CBuiltInSeason& third = GetBuiltInSeason(3);
        // Entries 10 to 23 are the fourteen clubs left out. They are looked for in the cup's own
        // list and, on either side, in the booked matches.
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
        // The 40 clubs of round 1 leave 20, and 44 join them to make 64.
        for (int r = 0; r < 8; ++r) EXPECT_EQ(fa->roundTeams[r].count, faSizes[r]) << r;
        // The order matters here as well: slots 0 to 19 must match the entrants list one by one.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(fa->roundTeams[2].data[i], fa->topEntrants.ids.data[i]);
        CheckTies(counting, *fa);
        // Index 6 is the round of four clubs, hence two ties; index 7 is the final.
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
        // The place passes down in order: the winner, then the runner-up, and only if both already
        // hold European Cup places the winner of a play-off between clubs.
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
        // The end pointer is exclusive, so the set holds uefaCup[0] to uefaCup[3].
        const std::set<int> uefa(top->uefaCup, top->uefaCup + 4);
        // A League Cup winner already placed in another European cup must not appear among the
        // four; otherwise it takes the last slot, index 3.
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
            // With one booking on the cup's date and one in total, no other match can have been
            // booked for this cup.
            EXPECT_EQ(counting.AllOf(c->id), 1);
            EXPECT_TRUE(c->winner == c->match->homeTeamId || c->winner == c->match->awayTeamId);
        }
        EXPECT_EQ(charity->match->venueTeamId, 9956);
        EXPECT_EQ(inter->match->venueTeamId, 9902);

        // The European cups, each to its final at a big ground.
        auto* uefaCup = dynamic_cast<CUEFACup*>(g_competitions[kCompUEFACup]);
        auto* cwc = dynamic_cast<CCupWinnersCup*>(g_competitions[kCompCupWinnersCup]);
        auto* ec = dynamic_cast<CEuropeanCup*>(g_competitions[kCompEuropeanCup]);
        auto* super = dynamic_cast<CEuropeanSupercup*>(g_competitions[kCompEuropeanSupercup]);
        ASSERT_TRUE(uefaCup && cwc && ec && super);
        EXPECT_EQ(ec->state, CEuropeanCup::kFinished);
        EXPECT_EQ(cwc->state, CCupWinnersCup::kFinished);
        EXPECT_EQ(uefaCup->state, CUEFACup::kFinished);
        EXPECT_EQ(uefaCup->europeanCupEntrants.count, 16);
        CheckEuropeanMatches(counting, kCompUEFACup, uefaCup->roundMatches, 6,
                             [&](int r, int i) { return uefaCup->MatchDate(r, i); });
        CheckEuropeanMatches(counting, kCompCupWinnersCup, cwc->roundMatches, 5,
                             [&](int r, int i) { return cwc->MatchDate(r, i); });
        CheckEuropeanMatches(counting, kCompEuropeanCup, ec->roundMatches, 6, [&](int r, int i) -> const CDate* {
            const int half = ec->roundMatches[r].count / 2;
            // Matches come in blocks of 12 with two to a date: match 17 is 5 within its block, so
            // it falls on groupDates[2].
            if (r == 2) return &ec->groupDates[(i % 12) / 2];
            if (r == 5) return &ec->firstLegDates[5];
            // The first half of a round's matches are first legs, the rest second legs: of 16,
            // matches 0 to 7 use the first date and 8 to 15 the second.
            return i < half ? &ec->firstLegDates[r] : &ec->secondLegDates[r];
        });
        for (const CDynArray<CMatch>* f : {&uefaCup->roundMatches[5], &cwc->roundMatches[4], &ec->roundMatches[5]}) {
            const CMatch& m = f->data[0];
            EXPECT_GE(g_world.GetTeam(m.venueTeamId)->GetCapacity(), 60000u);
        }
        // The UEFA Cup final is left out of this list; it is held to the capacity check alone.
        for (const CMatch* m : {&cwc->roundMatches[4].data[0], &ec->roundMatches[5].data[0]}) {
            EXPECT_NE(m->venueTeamId, m->homeTeamId);
            EXPECT_NE(m->venueTeamId, m->awayTeamId);
        }
        EXPECT_NE(ec->winner, 0);
        EXPECT_NE(cwc->winner, 0);
        EXPECT_NE(uefaCup->winner, 0);
        EXPECT_NE(super->winner, 0);
        for (int leg = 0; leg < 2; ++leg) EXPECT_EQ(counting.Times(kCompEuropeanSupercup, super->matches[leg], *super->GetDate(leg)), 1);
        // An English European winner takes no UEFA place.
        for (int w : {int(ec->winner), int(cwc->winner)})
            for (int16_t u : top->uefaCup) EXPECT_NE(u, w);

        // The cup rounds count towards the clubs' season money.
        CSeasonRecord record;
        WorldCompetitions().GetSeasonRecord(lc->winner, record);
        EXPECT_EQ(record.cups[kCompLeagueCup].winner, 1);
        // The season record and the cup work out the rounds separately for the caller, so they are
        // compared with each other.
        EXPECT_EQ(int(record.cups[kCompLeagueCup].roundsReached), lc->GetRoundsReached(lc->winner));
        // A winner that enters as late as round index 2 still plays rounds 2 to 6, which is five;
        // an earlier entrant has more.
        EXPECT_GE(record.cups[kCompLeagueCup].roundsReached, 5u);
    };
    game.RunGame();
    EXPECT_TRUE(checked);
    EXPECT_EQ(game.seasonsPlayed, 1);
    // The counting link is a local whose address was handed to SetMatchLinks, so the seams are
    // installed again before it goes out of scope.
    InstallSeams();
}
