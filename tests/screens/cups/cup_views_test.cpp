// The cup views over a demo season: every view at every stage, the title
// panel's arrows, the round list's reveal and scrolling, the last rounds'
// boxes, the winner box's penalty note, the one-match cups and the
// play-offs; golden pictures of an FA Cup round and a League Cup semi-final.
#include <gtest/gtest.h>

#include <set>

#include "../../toolkit/golden.h"
#include "competitions/cup_common.h"
#include "competitions/cup_european.h"
#include "competitions/cup_one_match.h"
#include "competitions/cup_supercup.h"
#include "competitions/divisions.h"
#include "cups_fixture.h"
#include "screens/cups/european_cup_view.h"
#include "screens/cups/knockout_views.h"
#include "screens/cups/one_match_views.h"
#include "toolkit/palette.h"
#include "toolkit/transitions.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Plays the demo season forward, opens views on the fixture's host screen and compares what their
// controls hold with the competition and club records themselves, so expected names, goals and
// winners come from the played season. Several tests change a match record by hand first and open
// the view afterwards, because the view has to be built from the changed record. Tests that read
// the window's canvas load the palette and switch transitions off before they draw; two others
// paint a control into a drawing context of their own. In name comparisons club 0, an unknown club
// and a club without a name count as the empty string.
const char* NameOf(int club) {
    CTeamHandle* h = club ? g_world.GetTeamHandle(uint32_t(club)) : nullptr;
    return h && h->GetName() ? h->GetName() : "";
}

// The casts in these three helpers are unchecked: the id has to belong to a competition of the
// class named, or the test reads the wrong object without any error.
CKnockoutCup* Domestic(int id) { return static_cast<CKnockoutCup*>(g_competitions[id]); }
CEuropeanKnockoutCup* European(int id) { return static_cast<CEuropeanKnockoutCup*>(g_competitions[id]); }
CPlayoffDivision* Playoffs(int id) { return static_cast<CPlayoffDivision*>(g_competitions[id]); }

// Whether the view's page for its shown round has its main control.
bool PageBuilt(CKnockoutCupView& v) {
    const int r = v.shownRound;
    // The pages array starts at the view's first round, not at round 0, hence the subtraction.
    switch (v.spec.pages[r - v.spec.first].kind) {
        case CCupPageKind::kList: return v.list.IsAlive();
        case CCupPageKind::kBoard: return v.board.IsAlive();
        // The detail boxes are demanded only of a round with exactly four ties; with another
        // number of ties the page passes without them.
        case CCupPageKind::kDetail: return v.details[0].IsAlive() || v.TieCount(r) != 4;
        case CCupPageKind::kSemi: return v.finalists[0].IsAlive() && v.finalists[1].IsAlive();
        case CCupPageKind::kFinal: return v.winnerBox.box.IsAlive() && v.emblem.IsAlive();
        // A round without a page kind counts as not built, so a round that has been reached but is
        // set up this way fails the season test.
        case CCupPageKind::kNone: return false;
    }
    return false;
}

}  // namespace

using CupViews = CupViewsTest;

// The stages are day numbers counted from the start of the season, spaced so that the cups are met
// before, during and after their rounds.
TEST_F(CupViews, EveryViewShowsSomethingAtEveryStageOfTheSeason) {
    const int kStages[] = {0, 20, 45, 75, 110, 150, 200, 240, 270, 290, 300, 320, 340};
    int played = 0;
    for (int stage : kStages) {
        // PlayDays takes a number of further days, so the days already played come off: going from
        // stage 45 to stage 75 plays 30.
        PlayDays(stage - played);
        played = stage;
        // These four share the knockout view base class, which makes the cast below valid; the
        // fixture's table leads them to competitions 4, 5, 8 and 7.
        for (int n : {4, 5, 8, 9}) {
            auto v = MakeResultView(n);
            ASSERT_NE(v, nullptr) << n;
            auto& view = static_cast<CKnockoutCupView&>(*v);
            CCompetition* comp = g_competitions[CompetitionOfViewNumber(n)];
            // A view may refuse to show only while its cup has not started; a refusal in any other
            // state is a failure.
            if (!view.CanShow(nullptr, comp)) {
                EXPECT_EQ(view.RoundState(), view.spec.notStarted) << n;
                continue;
            }
            ASSERT_EQ(view.Create(host.get(), comp, 1, int16_t(kHumanClub)), 1) << n;
            const int s = view.RoundState();
            // The finished state is not a round of its own, so a finished cup opens on its last
            // round; otherwise the state is itself the round to show.
            EXPECT_EQ(view.shownRound, s == view.spec.finished ? view.spec.last : s) << "view " << n << " day " << stage;
            // Steps through every round of the cup, also those still to come, because asking for
            // an unreached round must give its name but no page.
            for (int r = view.spec.first; r <= view.spec.last; ++r) {
                view.title.ShowRound(r);
                ASSERT_EQ(view.shownRound, r);
                EXPECT_STREQ(view.title.roundName.Caption(), view.spec.names[r - view.spec.first]);
                // A reached round needs the main control of its page kind. An unreached one must
                // have no list, board or winner box, which also catches controls left over from
                // the round shown before.
                if (CupRoundReached(r, s, view.spec.last, view.spec.finished))
                    EXPECT_TRUE(PageBuilt(view)) << "view " << n << " round " << r << " day " << stage;
                else
                    EXPECT_FALSE(view.list.IsAlive() || view.board.IsAlive() || view.winnerBox.box.IsAlive());
                // Lets the window handle its messages with this page up, so that painting it is
                // exercised too.
                Pump(1);
            }
        }
        // Play-off views 0, 1 and 2 belong to competitions 1, 2 and 3, hence n + 1 below.
        for (int n : {0, 1, 2}) {
            auto v = MakeResultView(n);
            ASSERT_NE(v, nullptr);
            auto& view = static_cast<CPlayoffView&>(*v);
            CCompetition* comp = g_competitions[CompetitionOfViewNumber(n)];
            if (!view.CanShow(nullptr, comp)) {
                // The refusal is right only in play-off state 0; from state 1 on the view has to
                // open.
                EXPECT_EQ(Playoffs(n + 1)->GetPlayoffState(), 0);
                continue;
            }
            ASSERT_EQ(view.Create(host.get(), comp, 1, int16_t(kHumanClub)), 1);
            // Either page will do here, the one with the finalists or the one with the winner;
            // which of them belongs to which state is checked in the play-offs test.
            EXPECT_TRUE(view.finalists[0].IsAlive() || view.winnerBox.box.IsAlive());
            Pump(1);
        }
        // OpenView gives null when a view refuses, so the assertion also demands that these cups
        // can be shown at every stage, even before their match.
        for (int n : {6, 10, 11}) {
            auto v = OpenView(n);
            ASSERT_NE(v, nullptr) << n;
            // View 10 is of a different class from views 6 and 11, so each needs its own cast and
            // its own control to look for.
            EXPECT_TRUE(n == 10 ? static_cast<CSuperCupView&>(*v).winnerBox.box.IsAlive()
                                : static_cast<COneMatchView&>(*v).emblem.IsAlive());
            Pump(1);
        }
    }
}

// Stops the League Cup in state 2, walks back to the first round and past it, then plays on until
// the cup is over and walks back from the final.
TEST_F(CupViews, TitlePanelStepsThroughTheRoundsReached) {
    while (Domestic(kCompLeagueCup)->state != 2) PlayDays(1);
    auto v = OpenView(5);
    ASSERT_NE(v, nullptr);
    auto& view = static_cast<CLeagueCupView&>(*v);
    EXPECT_EQ(view.shownRound, 2);
    // Rounds count from 0 while captions count from 1, so round 2 reads ROUND 3.
    EXPECT_STREQ(view.title.roundName.Caption(), "ROUND 3");
    // Round 2 is the furthest one reached, so there is nothing to step forward to.
    EXPECT_FALSE(view.title.next.IsEnabled());
    EXPECT_TRUE(view.title.previous.IsEnabled());
    // The previous arrow, clicked on the screen, at the panel's list place.
    display->PushClick(65 + 237, 85 + 13);
    // The click is only queued; pumping delivers it to the arrow and so changes the round.
    Pump(5);
    EXPECT_EQ(view.shownRound, 1);
    EXPECT_TRUE(view.title.next.IsEnabled());
    view.title.OnPrevRound(nullptr);
    EXPECT_EQ(view.shownRound, 0);
    EXPECT_FALSE(view.title.previous.IsEnabled());
    // Calling the handler directly goes round the disabled button, so the handler itself has to
    // stop at round 0.
    view.title.OnPrevRound(nullptr);
    EXPECT_EQ(view.shownRound, 0) << "the first round stays";
    EXPECT_TRUE(view.list.IsAlive());
    // The same round again keeps the page it has.
    CCupTieRow* row = view.list.rows.empty() ? nullptr : view.list.rows[0].get();
    // Compares the address of the first row before and after: a rebuilt page would have made new
    // rows.
    view.SetRound(0);
    // Must hold before the comparison, since rows[0] of an empty list would be read out of bounds.
    ASSERT_FALSE(view.list.rows.empty());
    EXPECT_EQ(view.list.rows[0].get(), row);

    // Plays 340 days on top of those already played, which takes the cup past its final.
    PlayDays(340);
    auto done = OpenView(5);
    ASSERT_NE(done, nullptr);
    auto& over = static_cast<CLeagueCupView&>(*done);
    // The cup is finished, so the view opens on its last round, 6.
    EXPECT_EQ(over.shownRound, 6);
    EXPECT_STREQ(over.title.roundName.Caption(), "FINAL");
    EXPECT_FALSE(over.title.next.IsEnabled());
    EXPECT_STREQ(over.winnerBox.nameLine.Caption(), NameOf(Domestic(kCompLeagueCup)->winner));
    over.title.OnPrevRound(nullptr);
    EXPECT_STREQ(over.title.roundName.Caption(), "SEMIFINALS");
    EXPECT_TRUE(over.title.next.IsEnabled());
    // The semi-final page is round 5, but its finalists come from the teams entered for round 6,
    // the final.
    for (int k = 0; k < 2; ++k)
        EXPECT_STREQ(over.finalists[k].firstLine.Caption(), NameOf(Domestic(kCompLeagueCup)->roundTeams[6][k]));
    // Boxes 0 and 1 hold the first legs of the two semi-finals and boxes 2 and 3 the second legs,
    // so k = 3 reads secondMatches[5][1].
    for (int k = 0; k < 4; ++k) {
        const CMatch& m = k < 2 ? Domestic(kCompLeagueCup)->firstMatches[5][k] : Domestic(kCompLeagueCup)->secondMatches[5][k - 2];
        EXPECT_STREQ(over.legs[k].homeName.Caption(), NameOf(m.homeTeamId));
        // The goals are compared as caption text; to_string widens the small integer first, so 2
        // gives "2" and not a control character.
        EXPECT_STREQ(over.legs[k].homeGoals.Caption(), std::to_string(m.homeGoals).c_str());
    }
    // A round beyond the final shows no page.
    over.title.ShowRound(9);
    EXPECT_STREQ(over.title.roundName.Caption(), "ERROR");
    // The semi-final page was up until now, so its leg boxes have to be taken down although no
    // other page replaces them.
    EXPECT_FALSE(over.winnerBox.box.IsAlive() || over.legs[0].IsAlive());
}

// Takes back one result of a round that has been played, to see the list hold all its scores, then
// restores it and scrolls by one tie.
TEST_F(CupViews, RoundListRevealsAllAtOnceAndScrolls) {
    while (Domestic(kCompLeagueCup)->state != 2) PlayDays(1);
    CKnockoutCup& cup = *Domestic(kCompLeagueCup);
    // The list shows 16 rows, so more ties than that are needed for a scroll bar and for the
    // scroll by one further down.
    ASSERT_GT(cup.Ties(0), 16);
    // Searches back from the end for a played first leg. The search stops at index 0 even if that
    // one is unplayed, which the assertion after it catches.
    int last = cup.Ties(0) - 1;
    while (last > 0 && !cup.firstMatches[0][last].played) --last;
    CMatch& held = cup.firstMatches[0][last];
    ASSERT_TRUE(held.played);
    // This tie may lie below the 16 rows on show, so the list has to look at the whole round and
    // not just at the visible ties.
    held.played = 0;
    auto v = OpenView(5);
    ASSERT_NE(v, nullptr);
    auto& view = static_cast<CLeagueCupView&>(*v);
    view.title.ShowRound(0);
    ASSERT_TRUE(view.list.IsAlive());
    ASSERT_TRUE(view.list.scrollBar.IsAlive());
    // The range counts ties and the page counts visible rows, so the last position is the number
    // of ties less 16.
    EXPECT_EQ(view.list.scrollBar.range, cup.Ties(0));
    EXPECT_EQ(view.list.scrollBar.page, 16);
    // Only one record in the cup was changed, so the other rows can read as unplayed only if they
    // carry match data of their own, with the result held back.
    for (auto& row : view.list.rows) EXPECT_FALSE(row->first.played) << "one unplayed first leg holds back all";
    held.played = 1;
    // Asking for the round already shown keeps its page, so the test goes to another round and
    // back to have the list built from the restored record.
    view.title.ShowRound(1);
    view.title.ShowRound(0);
    for (auto& row : view.list.rows) EXPECT_TRUE(row->first.played);
    // Scrolled, a tie keeps its parity colour.
    const CGfxColour evenFill(120, 140, 160), oddFill(100, 120, 140);
    // Sets the position and then calls the handler itself, so the check does not depend on the bar
    // sending a scroll message.
    view.list.scrollBar.SetPosition(1);
    view.list.OnScroll(nullptr);
    for (int i = 0; i < 16; ++i) {
        // After scrolling by one, row i shows tie i + 1: row 0 has tie 1 and row 15 has tie 16,
        // which exists because there are more than 16.
        const CMatch& m = cup.firstMatches[0][1 + i];
        EXPECT_EQ(view.list.rows[size_t(i)]->first.homeTeamId, m.homeTeamId);
        const bool marked = m.homeTeamId == kHumanClub || m.awayTeamId == kHumanClub;
        // The colour follows the tie's number and not the row's: row 0 now shows tie 1 and is
        // filled as odd. The human club's tie has a fill of its own, which goes before parity.
        const CGfxColour fill = marked ? CGfxColour(60, 80, 100) : (1 + i) & 1 ? oddFill : evenFill;
        EXPECT_EQ(view.list.rows[size_t(i)]->colours[0], fill);
    }
}

TEST_F(CupViews, ShortRoundListShrinksWithoutAScrollBar) {
    CCupRoundPage page;
    ASSERT_TRUE(page.Create(host.get(), CGfxRect(6, 154, 478, 411), 0, 16, 12, 1));
    // Twelve rows of 15 pixels and 2 more make 182, less than the 257 of the rectangle given to
    // Create.
    EXPECT_EQ(page.Height(), 12 * 15 + 2);
    EXPECT_EQ(page.rows.size(), 12u);
    EXPECT_FALSE(page.scrollBar.IsAlive());
    page.Destroy();
}

// Marks each cup's deciding match as settled by a shoot-out and checks that only views 5 and 9 say
// so; views 4 and 8 keep the plain line for the same flag.
TEST_F(CupViews, WinnerBoxPenaltyNoteByCup) {
    PlayDays(340);
    struct Case {
        int view;
        bool note;
    } cases[] = {{5, true}, {4, false}, {9, true}, {8, false}};
    for (const Case& c : cases) {
        // The final (or the League Cup's replay) as if settled on penalties.
        CMatch* m = nullptr;
        // The domestic cups keep two matches for a tie in separate arrays, while the European ones
        // hold the final in roundMatches, so the record to change is found in two ways.
        if (c.view == 4 || c.view == 5) {
            CKnockoutCup& cup = *Domestic(CompetitionOfViewNumber(c.view));
            m = &cup.secondMatches[cup.FinalRound()][0];
            // A final settled at once leaves its second record blank, with home club 0. It is
            // filled in with the sides reversed and marked as played, so that the shoot-out
            // belongs to a match that counts.
            if (!m->homeTeamId) {
                m->homeTeamId = cup.firstMatches[cup.FinalRound()][0].awayTeamId;
                m->awayTeamId = cup.firstMatches[cup.FinalRound()][0].homeTeamId;
                m->played = 1;
            }
        } else {
            CEuropeanKnockoutCup& cup = *European(CompetitionOfViewNumber(c.view));
            m = &cup.roundMatches[cup.FinalRound()][0];
        }
        // Set before the view is opened, because the winner box gets its text when the page is
        // built.
        m->shootoutHeld = 1;
        auto v = OpenView(c.view);
        ASSERT_NE(v, nullptr);
        auto& view = static_cast<CKnockoutCupView&>(*v);
        EXPECT_EQ(view.shownRound, view.spec.last);
        EXPECT_STREQ(view.winnerBox.winnerLine.Caption(), c.note ? "WINNER (on penalties)" : "WINNER") << c.view;
        // The note must not push out the winner: even with the made-up replay the box has to name
        // a club.
        EXPECT_STRNE(view.winnerBox.nameLine.Caption(), "") << c.view;
    }
}

// Opens the one-match views with no match played, after the season, and with records altered to
// reach cases the season does not give by itself.
TEST_F(CupViews, OneMatchCupsBeforeAndAfterTheirMatch) {
    auto before = OpenView(6);
    ASSERT_NE(before, nullptr);
    auto& shield = static_cast<COneMatchView&>(*before);
    EXPECT_STREQ(shield.titleLabel.Caption(), "CHARITY SHIELD");
    EXPECT_STREQ(shield.winnerBox.winnerLine.Caption(), "WINNER");
    // Nobody has won yet, so the box is there with its heading but names no club.
    EXPECT_STREQ(shield.winnerBox.nameLine.Caption(), "");
    EXPECT_TRUE(shield.emblem.IsAlive());
    // The reference shield points into this view and must not be used from here on.
    before.reset();

    PlayDays(340);
    auto* cup = static_cast<COneMatchCup*>(g_competitions[kCompCharityShield]);
    // The match is held by pointer, so it is tested for null before its played flag is read.
    ASSERT_TRUE(cup->match && cup->match->played);
    cup->match->shootoutHeld = 1;
    auto after = OpenView(6);
    ASSERT_NE(after, nullptr);
    auto& played = static_cast<COneMatchView&>(*after);
    EXPECT_STREQ(played.winnerBox.nameLine.Caption(), NameOf(cup->GetWinner()));
    EXPECT_STREQ(played.winnerBox.winnerLine.Caption(), "WINNER (on penalties)");
    EXPECT_TRUE(played.resultPanel.IsAlive());
    EXPECT_EQ(played.resultPanel.showResult, 1);
    EXPECT_STRNE(played.resultPanel.stadium, "");
    // A venue without a club record leaves the stadium empty.
    cup->match->venueTeamId = 65000;
    auto noVenue = OpenView(6);
    ASSERT_NE(noVenue, nullptr);
    // The panel has to cope with a venue number that leads to no club and show an empty text in
    // place of a name.
    EXPECT_STREQ(static_cast<COneMatchView&>(*noVenue).resultPanel.stadium, "");
    noVenue.reset();

    // The Supercup with its second leg still to come.
    auto* super = static_cast<CEuropeanSupercup*>(g_competitions[kCompEuropeanSupercup]);
    // Both legs exist after a whole season; marking the second as unplayed brings back the time
    // between them.
    ASSERT_TRUE(super->HaveMatches());
    super->matches[1].played = 0;
    auto legs = OpenView(10);
    ASSERT_NE(legs, nullptr);
    auto& sc = static_cast<CSuperCupView&>(*legs);
    EXPECT_STREQ(sc.titleLabel.Caption(), "EUROPEAN SUPERCUP");
    // With one leg open the panel leaves out the second result, and the winner stays empty
    // although the first leg has a score.
    EXPECT_EQ(sc.legsPanel.showSecond, 0);
    EXPECT_STREQ(sc.winnerBox.nameLine.Caption(), "");
    Pump(1);
}

// Follows one division's play-offs from state 0, where there is nothing to show, through state 1
// with the finalists unknown, to state 3 with a winner.
TEST_F(CupViews, PlayoffsFollowTheirState) {
    auto none = MakeResultView(0);
    EXPECT_EQ(none->CanShow(nullptr, g_competitions[kCompFirstDivision]), 0);
    // The guard ends the loop after 400 days, so play-offs that fail to start end in a failed
    // assertion and not in an endless run.
    for (int guard = 0; guard < 400 && Playoffs(kCompFirstDivision)->GetPlayoffState() != 1; ++guard) PlayDays(1);
    ASSERT_EQ(Playoffs(kCompFirstDivision)->GetPlayoffState(), 1);
    {
        // The inner block lets this view go before more days are played; a new one is opened for
        // the later state.
        auto v = OpenView(0);
        ASSERT_NE(v, nullptr);
        auto& view = static_cast<CPlayoffView&>(*v);
        EXPECT_STREQ(view.title.title.Caption(), "FIRST DIV. PLAY-OFFS");
        EXPECT_EQ(view.shownPage, 1);
        // Page 1 is both the first page and the furthest one reached, so neither arrow has
        // anywhere to go.
        EXPECT_FALSE(view.title.previous.IsEnabled());
        EXPECT_FALSE(view.title.next.IsEnabled());
        EXPECT_STREQ(view.finalists[0].titleBar.Caption(), "FINALIST 1");
        // The box is already there under its heading, but its name stays empty until a finalist is
        // known.
        EXPECT_STREQ(view.finalists[0].firstLine.Caption(), "");
    }
    for (int guard = 0; guard < 100 && Playoffs(kCompFirstDivision)->GetPlayoffState() != 3; ++guard) PlayDays(1);
    ASSERT_EQ(Playoffs(kCompFirstDivision)->GetPlayoffState(), 3);
    auto v = OpenView(0);
    ASSERT_NE(v, nullptr);
    auto& view = static_cast<CPlayoffView&>(*v);
    EXPECT_EQ(view.shownPage, 2);
    EXPECT_FALSE(view.title.next.IsEnabled());
    const CMatch& final = Playoffs(kCompFirstDivision)->finalMatch[0];
    // GetWinner gives 1 for the home side; any other value is read as an away win, which relies on
    // the final having been decided.
    EXPECT_STREQ(view.winnerBox.nameLine.Caption(),
                 NameOf(final.GetWinner() == 1 ? final.homeTeamId : final.awayTeamId));
    EXPECT_STREQ(view.resultsCaption.Caption(), "RESULTS");
    view.title.OnPrevRound(nullptr);
    // Stepping back goes from the winner's page to the one with the finalists, now filled from the
    // two sides of the final.
    EXPECT_EQ(view.shownPage, 1);
    EXPECT_STREQ(view.finalists[0].firstLine.Caption(), NameOf(final.homeTeamId));
    EXPECT_STREQ(view.finalists[1].firstLine.Caption(), NameOf(final.awayTeamId));
    // Box 2 is the first of the second legs, as on the semi-final page of the knockout cups.
    EXPECT_STREQ(view.legs[2].titleBar.Caption(), "2ND LEG");
    EXPECT_FALSE(view.winnerBox.box.IsAlive());
}

// On the board the tie of a human-managed club swaps its names' fill and
// text; its figures and dashes are drawn as in any other row, so a score
// reads the same whoever plays.
TEST_F(CupViews, BoardSwapsTheNamesOfAHumanClubButNotItsScores) {
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    const uint16_t human = uint16_t(kHumanClub);
    const uint16_t a = uint16_t(g_competitions[0]->GetTeam(1)), b = uint16_t(g_competitions[0]->GetTeam(2));
    // Both opponents must be run by the computer, or the row meant for comparison would have its
    // names swapped as well.
    ASSERT_FALSE(g_world.GetTeam(a)->HasHumanManager());
    ASSERT_FALSE(g_world.GetTeam(b)->HasHumanManager());
    // Mode 1 is a match with a possible replay, mode 0 two legs. In the first two-leg case the
    // human club wins 2-1 at home and draws 1-1 away, 3-2 in all; in the second it draws 1-1 and
    // loses 2-0, 1-3 in all.
    const struct {
        const char* what;
        int mode;
        int firstHome, firstAway;
        int secondHome, secondAway;  // -1: no second match
    } cases[] = {
        {"a single match won at home", 1, 2, 1, -1, -1},
        {"a single match lost at home", 1, 0, 3, -1, -1},
        {"a level match and its replay", 1, 1, 1, 0, 2},
        {"two legs won on aggregate", 0, 2, 1, 1, 1},
        {"two legs lost on aggregate", 0, 1, 1, 2, 0},
    };
    for (const auto& c : cases) {
        CCupTieBoard board;
        ASSERT_TRUE(board.Create(host.get(), 20, 100, c.mode)) << c.what;
        // Row 0: the human club at home; row 1: two computer clubs, the
        // same results.
        CMatch firsts[8], seconds[8];
        firsts[0] = Played(human, a, c.firstHome, c.firstAway);
        firsts[1] = Played(b, a, c.firstHome, c.firstAway);
        // Without a second score both second records stay at their defaults, which the board has
        // to take as no replay.
        if (c.secondHome >= 0) {
            seconds[0] = Played(a, human, c.secondHome, c.secondAway);
            seconds[1] = Played(a, b, c.secondHome, c.secondAway);
            // Only two-legged ties link the second match to the first; a replay stands by itself.
            if (c.mode == 0) {
                euro::MakeSecondLeg(seconds[0], firsts[0]);
                euro::MakeSecondLeg(seconds[1], firsts[1]);
            }
        }
        // SetMatches takes eight ties, so the rows not under test repeat the one between computer
        // clubs.
        for (int i = 2; i < 8; ++i) firsts[i] = firsts[1], seconds[i] = seconds[1];
        const CMatch* f[8];
        const CMatch* s[8];
        for (int i = 0; i < 8; ++i) f[i] = &firsts[i], s[i] = &seconds[i];
        board.SetMatches(f, s);
        host->Redraw(true);
        Pump(3);
        const int w = board.rows[0].Width() - 1;
        // The score cells fill the right end of the row, 164 pixels wide for two legs and 109 for
        // a match and replay, so the cut between names and figures depends on the mode.
        const int cellsLeft = c.mode == 0 ? w - 164 : w - 109;
        // Left and right are counted from the row's own left edge and moved to the row's place on
        // the canvas before cropping.
        auto crop = [&](int row, int left, int right) {
            CSurface shot;
            const CGfxRect r = board.rows[row].GetScreenRect();
            CropTo(shot, *wnd->canvas, CGfxRect(r.left + left, r.top, r.left + right, r.bottom));
            std::vector<uint8_t> bytes;
            // Copies line by line, because the surface's pitch may be larger than its width and
            // the bytes between belong to no pixel.
            for (int y = 0; y < shot.height; ++y)
                bytes.insert(bytes.end(), shot.pixels + y * shot.pitch, shot.pixels + y * shot.pitch + shot.width);
            return bytes;
        };
        const std::vector<uint8_t> humanCells = crop(0, cellsLeft, w + 1), otherCells = crop(1, cellsLeft, w + 1);
        EXPECT_EQ(humanCells, otherCells) << c.what;
        // Two blank crops would be equal as well; more than two different colours show that
        // something was drawn in the cells.
        EXPECT_GT(std::set<uint8_t>(otherCells.begin(), otherCells.end()).size(), 2u) << c.what << ": figures drawn";
        EXPECT_NE(crop(0, 30, cellsLeft - 31), crop(1, 30, cellsLeft - 31)) << c.what << ": the names are swapped";
        board.Destroy();
    }
}

// A board row's names stand either side of G = (R - 2) / 2: the home name
// right-aligned up to G - 5, the away name from G + 6, in both modes.
TEST_F(CupViews, BoardNamesStandEitherSideOfTheSplit) {
    LoadPalette("MANAGER");
    const uint16_t a = uint16_t(g_competitions[0]->GetTeam(1)), b = uint16_t(g_competitions[0]->GetTeam(2));
    const CGfxColour names(42, 63, 85);
    // The context has 8-bit pixels, so the text is looked for by palette index and not by its
    // colour.
    const uint8_t ink = RgbToPaletteIndex(names);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CCupTieBoard board;
        ASSERT_TRUE(board.Create(host.get(), 20, 100, mode));
        CMatch firsts[8], seconds[8];
        firsts[0].homeTeamId = a;
        firsts[0].awayTeamId = b;
        const CMatch* f[8];
        const CMatch* sc[8];
        for (int i = 0; i < 8; ++i) f[i] = &firsts[i], sc[i] = &seconds[i];
        board.SetMatches(f, sc);
        CCupBoardRow& row = board.rows[0];
        const int w = row.Width() - 1, h = row.Height();
        // For example, w = 300 gives R = 136 and G = 67 in mode 0, and R = 191 and G = 94 in mode
        // 1, the halves rounded down.
        const int R = mode == 0 ? w - 164 : w - 109, G = (R - 2) / 2;
        // Prepares an empty context of the row's size. An ASSERT inside a lambda leaves only the
        // lambda, so the callers wrap it to stop the test as well.
        auto paint = [&](CDrawContext& dc) {
            ASSERT_TRUE(dc.Create(row.Width(), h, kFormat8));
            dc.area = row.GetLocalRect();
            dc.flags = 0;
            dc.faceColour = CGfxColour(255, 255, 255);
        };
        // The ink's outer column between two x: from the right or the left.
        auto edge = [&](CDrawContext& dc, int from, int to, bool rightmost) {
            int found = -1;
            for (int y = 0; y < h; ++y)
                for (int x = from; x < to; ++x)
                    if (dc.Row(y)[x] == ink && (found < 0 || (rightmost ? x > found : x < found))) found = x;
            return found;
        };
        CDrawContext shown;
        ASSERT_NO_FATAL_FAILURE(paint(shown));
        row.Draw(shown);
        // The home name is fixed at its right end and the away name at its left, so those are the
        // edges compared; the other ends depend on the length of the name.
        for (const bool home : {true, false}) {
            CDrawContext alone;
            ASSERT_NO_FATAL_FAILURE(paint(alone));
            alone.FillRectColour(alone.area, CGfxColour(255, 255, 255), 256);
            alone.SelectFont("Deridu10");
            alone.SetTextColour(names);
            alone.flags = home ? kStyleAlignRight : kStyleAlignLeft;
            // Draws the name alone at the place it should have, giving a reference edge that
            // already includes the font's own side spacing.
            alone.DrawTextPlain(NameOf(home ? a : b), home ? CGfxRect(29, 0, G - 5, h) : CGfxRect(G + 6, 0, R - 31, h), 256);
            // The search reaches a few pixels beyond the name's place towards the split, so a name
            // standing too far in is found there and gives a different edge.
            const int from = home ? 30 : G + 2, to = home ? G + 1 : R - 31;
            EXPECT_EQ(edge(shown, from, to, home), edge(alone, from, to, home)) << (home ? "home" : "away");
            // If neither picture had any ink both edges would be -1 and equal, so the reference
            // must really contain the name.
            EXPECT_GE(edge(alone, from, to, home), 0);
        }
        board.Destroy();
    }
}

// Every cup's round title panel has a black frame round its white face.
TEST_F(CupViews, RoundTitlePanelsHaveTheirBlackFrame) {
    while (Domestic(kCompLeagueCup)->state != 2) PlayDays(1);
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    // The canvas holds palette indices, so black and white are taken as the loaded palette's
    // nearest entries.
    const uint8_t black = uint8_t(FindNearestColour(CGfxColour(0, 0, 0)));
    const uint8_t white = uint8_t(FindNearestColour(CGfxColour(255, 255, 255)));
    // The two views have different classes, so the panel and emblem are reached through separate
    // casts and then measured through common pointers.
    for (int n : {5, 7}) {
        SCOPED_TRACE(n);
        auto v = OpenView(n);
        ASSERT_NE(v, nullptr);
        CScreenWnd* panel = nullptr;
        CControlWnd* emblem = nullptr;
        if (n == 7) {
            auto& view = static_cast<CEuropeanCupView&>(*v);
            panel = &view.title;
            emblem = &view.title.emblem;
        } else {
            auto& view = static_cast<CKnockoutCupView&>(*v);
            panel = &view.title;
            emblem = &view.title.emblem;
        }
        host->Redraw(true);
        Pump(3);
        const CGfxRect r = panel->GetScreenRect();
        // A live emblem covers the left part of the panel, so the rows are measured from its right
        // edge onwards.
        const int from = emblem->IsAlive() ? emblem->GetScreenRect().right : r.left;
        auto at = [&](int x, int y) { return wnd->canvas->pixels[y * wnd->canvas->pitch + x]; };
        // The arrows and the emblem stand over the frame's inner pixels in
        // places; its outer rows and column are clear of them.
        int top = 0, bottom = 0, right = 0;
        // Counts the pixels that are not black, so a failure tells how much of the frame is
        // missing.
        for (int x = from; x < r.right; ++x) top += at(x, r.top) != black, bottom += at(x, r.bottom - 1) != black;
        for (int y = r.top; y < r.bottom; ++y) right += at(r.right - 1, y) != black;
        EXPECT_EQ(top, 0) << "pixels of the top row not black";
        EXPECT_EQ(bottom, 0) << "pixels of the bottom row not black";
        EXPECT_EQ(right, 0) << "pixels of the right edge not black";
        int face = 0;
        // Two rows below the top edge some white must show; without this a panel painted wholly
        // black would pass the frame checks.
        for (int x = from; x < r.right; ++x) face += at(x, r.top + 2) == white;
        EXPECT_GT(face, 0) << "the white face inside the frame";
    }
}

// Takes both pictures in one test, after the whole season, so that rounds 2 and 5 have their
// results.
TEST_F(CupViews, GoldenFACupRoundAndLeagueCupSemiFinal) {
    PlayDays(340);
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    auto fa = OpenView(4);
    ASSERT_NE(fa, nullptr);
    static_cast<CKnockoutCupView&>(*fa).title.ShowRound(2);
    host->Redraw(true);
    Pump(5);
    CSurface shot;
    CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
    CompareWithGolden(shot, "fa_cup_round", "screens/cups");
    fa.reset();
    // Clears the canvas between the pictures, so that nothing of the first view can remain in the
    // second where it does not paint.
    wnd->canvas->FillRectColour(CGfxRect(0, 0, 640, 480), CGfxColour(0, 0, 0), 256);
    auto lc = OpenView(5);
    ASSERT_NE(lc, nullptr);
    static_cast<CKnockoutCupView&>(*lc).title.ShowRound(5);
    host->Redraw(true);
    Pump(5);
    CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
    CompareWithGolden(shot, "league_cup_semifinals", "screens/cups");
}

// The one-match cups' result panel blends each crest through the emboss of
// its plain mask; the board rows and the match panels soften the mask first.
TEST_F(CupViews, ResultPanelCrestsAreEmbossedFromTheirPlainMask) {
    LoadPalette("MANAGER");
    const uint16_t home = uint16_t(g_competitions[0]->GetTeam(1)), away = uint16_t(g_competitions[0]->GetTeam(2));
    const CMatch match = Played(home, away, 2, 1);
    CMatchResultPanel panel;
    ASSERT_TRUE(panel.Create(host.get(), CGfxRect::FromSize(137, 155, 227, 181), "", 0, 0, CGfxColour::Inherit(),
                             CGfxColour::Inherit()));
    panel.showResult = 1;
    // The panel only points to the match, so the local record has to outlive it.
    panel.match = &match;
    panel.SetValues(kResultPanelColours);
    auto paint = [&](CDrawContext& dc) {
        ASSERT_TRUE(dc.Create(panel.Width(), panel.Height(), kFormat8));
        dc.area = panel.GetLocalRect();
        dc.flags = 0;
        dc.faceColour = CGfxColour(255, 255, 255);
    };
    CDrawContext shown;
    ASSERT_NO_FATAL_FAILURE(paint(shown));
    panel.Draw(shown);
    for (const bool isHome : {true, false}) {
        SCOPED_TRACE(isHome ? "home" : "away");
        CSurface* crest = g_world.GetTeamHandle(isHome ? home : away)->GetSmallCrest();
        ASSERT_TRUE(crest && crest->HasPixels());
        // The crest centres lie evenly in the 227-pixel panel: 33 and 193 are each 80 from column
        // 113.
        const int cx = isHome ? 33 : 193, cy = 32;
        // Centres the crest on that point with whole-number halves: one 25 pixels wide begins at
        // 33 - 12 = 21.
        const CGfxRect r = CGfxRect::FromSize(cx - crest->width / 2, cy - crest->height / 2, crest->width, crest->height);
        // The crest's place as drawn by hand: the white face, the crest
        // blended through a relief of its mask, softened or not.
        auto expected = [&](bool softened) {
            CDrawContext dc;
            paint(dc);
            dc.FillRectColour(dc.area, CGfxColour(255, 255, 255), 256);
            CSurface mask, relief;
            EXPECT_TRUE(mask.MakeMask(*crest, 256));
            if (softened) mask.SoftenEdges(256);
            EXPECT_TRUE(relief.Emboss(mask, 32, 128, 256));
            dc.BlendMasked(r, relief, {0, 0}, *crest, {0, 0});
            std::vector<uint8_t> bytes;
            for (int y = r.top; y < r.bottom; ++y) bytes.insert(bytes.end(), dc.Row(y) + r.left, dc.Row(y) + r.right);
            return bytes;
        };
        std::vector<uint8_t> drawn;
        for (int y = r.top; y < r.bottom; ++y) drawn.insert(drawn.end(), shown.Row(y) + r.left, shown.Row(y) + r.right);
        const std::vector<uint8_t> plain = expected(false), softened = expected(true);
        // If softening left the picture unchanged, the comparison below could not tell the two
        // ways of drawing apart.
        ASSERT_NE(plain, softened) << "the crest has edges for the softening to change";
        EXPECT_EQ(drawn, plain);
    }
    panel.Destroy();
}
