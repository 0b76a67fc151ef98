// The cup views' rules: which rounds have a page, when a round's results
// show, and who won a tie over two legs or with a replay; then the same
// answers over every tie of a whole demo season.
#include <gtest/gtest.h>

#include "competitions/cup_common.h"
#include "competitions/cup_european.h"
#include "cups_fixture.h"
#include "screens/cups/cup_widgets.h"

namespace {

// The second leg of a tie, home and away swapped, carrying the first
// leg's score as the cups set it.
CMatch SecondLeg(const CMatch& first, int hg, int ag, bool played = true) {
    // The sides are swapped, so hg counts for the first leg's away club: SecondLeg(first21, 2, 0)
    // gives club 20 two goals, and it wins 3-2 on aggregate.
    CMatch m = Played(first.awayTeamId, first.homeTeamId, hg, ag);
    euro::MakeSecondLeg(m, first);
    // Set last, so that the caller's flag holds whatever the two calls above left in it.
    m.played = played;
    return m;
}

}  // namespace

TEST(CupRules, RoundReached) {
    // League Cup: rounds 0-6, 7 over, 8 not started. UEFA Cup: rounds 1-6,
    // 7 over, 0 not started.
    const struct {
        int round, state, last, finished;
        bool reached;
    } cases[] = {
        {0, 0, 6, 7, true},  {1, 0, 6, 7, false}, {2, 2, 6, 7, true},  {3, 2, 6, 7, false}, {6, 6, 6, 7, true},
        {6, 7, 6, 7, true},  {0, 7, 6, 7, true},  {0, 8, 6, 7, false}, {6, 8, 6, 7, false}, {1, 0, 6, 7, false},
        {1, 1, 6, 7, true},  {6, 5, 6, 7, false}, {1, 0, 6, 7, false}, {6, 7, 6, 7, true},
    };
    // A round is reached when it is not beyond the state and the state is not beyond finished.
    // State 8 is the higher number but means not started, so round 0 at 8 is not reached, while at
    // 7 it is.
    for (const auto& c : cases)
        EXPECT_EQ(CupRoundReached(c.round, c.state, c.last, c.finished), c.reached)
            << "round " << c.round << " state " << c.state;
}

TEST(CupRules, ResultsShowAllAtOnce) {
    const CMatch a = Played(1, 2, 1, 0), b = Played(3, 4, 2, 2);
    CMatch unplayed = Played(5, 6, 0, 0);
    unplayed.played = 0;
    CMatch noReplay;  // no clubs: the first match settled the tie
    const struct {
        std::vector<const CMatch*> matches;
        // With teamTest set, a match without clubs is passed over, so an unneeded replay does not
        // hold the results back. A null entry or an empty list does not hold them back either.
        bool teamTest, shown;
    } cases[] = {
        {{&a, &b}, true, true},
        {{&a, &b, &unplayed}, true, false},
        {{&a, &noReplay}, true, true},
        {{&a, &noReplay}, false, false},  // every match counts
        {{}, true, true},
        {{&a, nullptr}, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CupResultsShown(c.matches.data(), int(c.matches.size()), c.teamTest), c.shown);
}

TEST(CupRules, TieWinnerOverTwoLegsAndReplays) {
    // First legs are named by their score. After 2-1, a second leg of 1-0 makes it 2-2, and club
    // 20 goes through with one away goal to none.
    const CMatch first21 = Played(10, 20, 2, 1);
    const CMatch first11 = Played(10, 20, 1, 1);
    // Two 1-1 legs leave 2-2 with one away goal each, so only the shoot-out separates the clubs.
    // Its home side is club 20, the tie's second club, hence winner 2.
    CMatch penalties = SecondLeg(first11, 1, 1);
    penalties.extraTimePlayed = 1;
    penalties.shootoutHeld = 1;
    penalties.homeShootoutGoals = 4;
    penalties.awayShootoutGoals = 3;
    const CMatch level = Played(10, 20, 1, 1);
    CMatch replay = Played(20, 10, 0, 2);
    CMatch replayToCome = replay;
    replayToCome.played = 0;
    const CMatch none;
    const struct {
        const char* what;
        CMatch first, second;
        // Mode 0 takes the second match as a second leg, mode 1 as a replay that matters only when
        // the first was level. The winner is 1 for the first match's home club, 2 for its away
        // club and 0 for none, whoever is at home in the second.
        int mode, winner;
    } cases[] = {
        {"2-1 then 1-1: the first club on aggregate", first21, SecondLeg(first21, 1, 1), 0, 1},
        {"2-1 then 2-0: the second club", first21, SecondLeg(first21, 2, 0), 0, 2},
        {"2-1 then 1-0: level, the second club's away goal", first21, SecondLeg(first21, 1, 0), 0, 2},
        {"0-0 then 1-1: the first club's away goal", Played(10, 20, 0, 0), SecondLeg(Played(10, 20, 0, 0), 1, 1), 0, 1},
        {"second leg to come: none", first21, SecondLeg(first21, 0, 0, false), 0, 0},
        {"1-1 then 1-1, penalties 4-3 at the second club's ground", first11, penalties, 0, 2},
        {"a single match won at home", Played(10, 20, 3, 1), none, 1, 1},
        {"a single match won away", Played(10, 20, 0, 1), none, 1, 2},
        {"level, the replay won by the first club away", level, replay, 1, 1},
        {"level, the replay won by its home club", level, Played(20, 10, 1, 0), 1, 2},
        {"level, the replay to come: none", level, replayToCome, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CupTieWinner(c.first, &c.second, c.mode), c.winner) << c.what;
        // CupTieDecided is given no mode, yet it has to agree with CupTieWinner on both kinds of
        // tie.
        EXPECT_EQ(CupTieDecided(c.first, &c.second), c.winner != 0) << c.what;
    }
    // The 0-0 of a match still to be played must not count as a result.
    CMatch toCome = Played(10, 20, 0, 0);
    toCome.played = 0;
    EXPECT_EQ(CupTieWinner(toCome, &none, 1), 0);
    EXPECT_FALSE(CupTieDecided(toCome, &none));
}

// Over a whole season every decided tie names a winner, and that club is in
// the next round (or is the cup's winner after the final).
TEST_F(CupViewsTest, EveryDecidedTieHasTheWinnerThatWentThrough) {
    PlayDays(340);
    int ties = 0;
    for (int id : {kCompFACup, kCompLeagueCup}) {
        auto* cup = static_cast<CKnockoutCup*>(g_competitions[id]);
        // The checks below need every round played and the winner known, so a cup still running
        // after these days stops the test here.
        ASSERT_EQ(cup->state, cup->FinishedState()) << id;
        for (int r = 0; r < cup->RoundCount(); ++r)
            for (int i = 0; i < cup->Ties(r); ++i) {
                const CMatch& a = cup->firstMatches[r][i];
                // A round can hold fewer second matches than ties; a tie without one passes null.
                const CMatch* b = i < cup->secondMatches[r].count ? &cup->secondMatches[r][i] : nullptr;
                ASSERT_TRUE(CupTieDecided(a, b)) << id << " round " << r << " tie " << i;
                const int w = CupTieWinner(a, b, cup->IsTwoLegged(r) ? 0 : 1);
                ASSERT_NE(w, 0) << id << " round " << r << " tie " << i;
                // The club is read from the first match, because winner 1 or 2 refers to its sides
                // and the second match may have them swapped.
                const int16_t club = int16_t(w == 1 ? a.homeTeamId : a.awayTeamId);
                // No round follows the final, so its winner is compared with the cup's own instead
                // of looking in roundTeams[r + 1].
                if (r == cup->FinalRound()) {
                    EXPECT_EQ(club, cup->winner) << id;
                } else {
                    bool through = false;
                    for (int16_t t : cup->roundTeams[r + 1]) through |= t == club;
                    EXPECT_TRUE(through) << id << " round " << r << " tie " << i;
                }
                ++ties;
            }
    }
    for (int id : {kCompUEFACup, kCompCupWinnersCup}) {
        auto* cup = static_cast<CEuropeanKnockoutCup*>(g_competitions[id]);
        ASSERT_EQ(cup->state, cup->FinishedState()) << id;
        // Stops short of the final, which has no second leg to pair and no next round to look in.
        for (int r = 0; r < cup->FinalRound(); ++r) {
            const int n = cup->Ties(r);
            for (int i = 0; i < n; ++i) {
                const CMatch& a = cup->roundMatches[r][i];
                // Both legs share one array, the n first legs and then the n second legs in the
                // same order: with 8 ties, tie 3 has its legs at 3 and 11.
                const CMatch& b = cup->roundMatches[r][n + i];
                const int w = CupTieWinner(a, &b, 0);
                ASSERT_NE(w, 0) << id << " round " << r << " tie " << i;
                const int16_t club = int16_t(w == 1 ? a.homeTeamId : a.awayTeamId);
                bool through = false;
                for (int16_t t : cup->roundTeams[r + 1]) through |= t == club;
                EXPECT_TRUE(through) << id << " round " << r << " tie " << i;
                ++ties;
            }
        }
    }
    // Guards against loops that ran over few or no ties and so passed without checking much.
    EXPECT_GT(ties, 200);
}
