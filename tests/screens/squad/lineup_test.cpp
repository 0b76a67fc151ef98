// The line-up screen: swaps and their checks, the exits, substitutions
// counted and written back across visits of one match, UNDO, the bench
// size and a golden picture.
#include <gtest/gtest.h>

#include "../../toolkit/golden.h"
#include "competitions/competition.h"
#include "screens/squad/lineup_screen.h"
#include "squad_fixture.h"
#include "world/player.h"
#include "world/playerlinks.h"
#include "world/team.h"
#include "world/world.h"

namespace {

class LineUp : public SquadScreensTest {
protected:
    void SetUp() override {
        SquadScreensTest::SetUp();
        // A clean squad: numbers 1..n, everyone fit, nobody foreign.
        uint8_t n = 0;
        for (CPlayer* p = club->squad; p; p = p->next) {
            p->squadNumber = p->chosenSquadNumber = ++n;
            p->injury.Clear();
            std::memset(p->absenceState, 0, sizeof p->absenceState);
            p->nationality = EuNationality();
        }
        ASSERT_GE(club->squadCount, 20u);
    }
    void TearDown() override {
        screen.reset();
        SquadScreensTest::TearDown();
    }
    CLineUpScreen* Open(int32_t argument = 0) {
        screen = MakeScreen(CLineUpScreen::kId, argument);
        Pump();
        return dynamic_cast<CLineUpScreen*>(screen.get());
    }
    // A match today at home, with its bench and substitutions.
    void PlayMatch(int bench = 5, int substitutions = 3) {
        match.homeTeamId = uint16_t(club->teamId);
        match.awayTeamId = 1;
        match.substitutesNamed = bench;
        match.homeSubstitutionsLeft = substitutions;
        g_currentMatch = &match;
    }
    CPlayer* Number(uint32_t n) { return club->FindPlayerBySquadNumber(n); }
    // Two clicks: the first row chosen, then the second.
    void Swap(CLineUpScreen& s, int first, int second) {
        ClickAnswering(s.Row(first));
        ClickAnswering(s.Row(second));
    }
    int Leave(CLineUpScreen& s, CControlWnd& button) {
        return RunScripted(s, [&](int cycle) { if (cycle == 2) PushClick(button); });
    }
    static uint8_t NationalityWhere(bool nonEu) {
        for (uint32_t c = 0; c < 256; ++c) {
            CPlayer probe(0);
            probe.nationality = uint8_t(c);
            if ((plrules::IsNonEUPlayer(plrules::CurrentCompetitionId(), &probe) != 0) == nonEu) return uint8_t(c);
        }
        return 0;
    }
    static uint8_t EuNationality() { return NationalityWhere(false); }
    static uint8_t NonEuNationality() { return NationalityWhere(true); }

    CMatch match;
    std::unique_ptr<CGameScreen> screen;
};

}  // namespace

TEST_F(LineUp, ASwapExchangesSquadAndStandingNumbers) {
    CLineUpScreen* s = Open();
    ASSERT_NE(s, nullptr);
    CPlayer* starter = Number(2);
    CPlayer* sub = Number(13);
    Swap(*s, 1, 12);
    EXPECT_EQ(starter->squadNumber, 13);
    EXPECT_EQ(sub->squadNumber, 2);
    EXPECT_EQ(starter->chosenSquadNumber, 13);
    EXPECT_EQ(sub->chosenSquadNumber, 2);
    EXPECT_EQ(s->Row(1).Player(), sub);
    EXPECT_EQ(s->Row(12).Player(), starter);
    EXPECT_EQ(s->list.selectedRow, nullptr);
    // A second click on the chosen row only deselects it.
    ClickAnswering(s->Row(3));
    EXPECT_EQ(s->list.selectedRow, &s->Row(3));
    EXPECT_EQ(s->card.comparePlayer, Number(4));
    ClickAnswering(s->Row(3));
    EXPECT_EQ(s->list.selectedRow, nullptr);
    EXPECT_EQ(Number(4)->squadNumber, 4);
    // Outside a match a reserve may come straight into the eleven.
    CPlayer* reserve = s->Row(20).Player();
    ASSERT_NE(reserve, nullptr);
    Swap(*s, 20, 5);
    EXPECT_EQ(reserve->squadNumber, 6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LineUp, TheNonEuLimitCountsOnlyWhoComesIn) {
    const uint8_t foreign = NonEuNationality();
    ASSERT_NE(foreign, EuNationality());
    for (uint32_t n : {2u, 3u, 4u, 5u, 12u, 13u}) Number(n)->nationality = foreign;
    ASSERT_EQ(club->CountNonEuInLineUp(), 4u);
    CLineUpScreen* s = Open();
    ASSERT_NE(s, nullptr);
    // A fifth one for a national starter: refused, nothing changes.
    CPlayer* local = Number(6);
    Swap(*s, 5, 11);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("outside the EU"), std::string::npos);
    EXPECT_EQ(local->squadNumber, 6);
    // One for one: allowed.
    Swap(*s, 1, 11);
    EXPECT_EQ(Number(2)->nationality, foreign);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(club->CountNonEuInLineUp(), 4u);
    // Two of them swapping places within the eleven never hit the limit.
    Swap(*s, 1, 2);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LineUp, ExitChecksKeepTheKeeperAndOnlyWarnOfTheRest) {
    struct Case {
        int keeperWeeksInjured;
        uint8_t keeperAbsence;
        bool injuredStarter, bannedStarter;
        int answer;
        const char* message;
    } cases[] = {
        {0, 0, false, false, 900, nullptr},
        {2, 0, false, false, -1, "You can\xB4t play without goalkeeper."},
        {0, 3, false, false, -1, "You can\xB4t play without goalkeeper."},
        {0, 6, false, false, 900, nullptr},  // booked once still plays
        {0, 0, true, true, 900, "Injured players selected will not participate in this match."},
        {0, 0, false, true, 900, "Players banned will not be available for the next match."},
    };
    const int competition = plrules::CurrentCompetitionId();
    for (const Case& c : cases) {
        Number(1)->injury.weeksLeft = uint8_t(c.keeperWeeksInjured);
        Number(1)->absenceState[competition] = c.keeperAbsence;
        Number(4)->injury.weeksLeft = c.injuredStarter ? 3 : 0;
        Number(7)->absenceState[competition] = c.bannedStarter ? 3 : 0;
        messages.clear();
        CLineUpScreen* s = Open();
        ASSERT_NE(s, nullptr);
        int answer = -1;
        if (c.answer < 0) {
            ClickAnswering(s->returnButton);  // stays
        } else {
            answer = Leave(*s, s->returnButton);
        }
        EXPECT_EQ(answer, c.answer) << c.keeperWeeksInjured << "/" << int(c.keeperAbsence);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        screen.reset();
    }
}

TEST_F(LineUp, SubstitutionsAreCountedAndWrittenBackAcrossVisits) {
    PlayMatch(5, 2);
    CLineUpScreen* s = Open(1);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->trainingButton.IsAlive());
    EXPECT_TRUE(s->undoButton.IsAlive());
    for (int i = 0; i < s->reserveRows; ++i) EXPECT_FALSE(s->Row(20 + i).IsEnabled());
    // Two starters swapping does not count.
    Swap(*s, 2, 3);
    EXPECT_EQ(s->substitutionsLeft, 2);
    CPlayer* off = Number(5);
    CPlayer* on = Number(12);
    for (CPlayer* p : {off, on}) {
        p->morale = 50;
        p->quality = 50;
    }
    Swap(*s, 4, 11);
    EXPECT_EQ(s->substitutionsLeft, 1);
    EXPECT_FALSE(s->Row(11).IsEnabled());  // the player taken off cannot come back
    EXPECT_TRUE(s->Row(12).IsEnabled());
    EXPECT_EQ(Leave(*s, s->returnButton), 900);
    EXPECT_EQ(match.homeSubstitutionsLeft, 1);
    EXPECT_EQ(off->squadNumber, 12);
    EXPECT_EQ(on->squadNumber, 5);
    EXPECT_LT(off->morale, 50);  // taken off
    EXPECT_GT(on->morale, 50);   // brought on
    screen.reset();

    // The second visit starts from what is left; the last one closes the bench.
    s = Open(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->substitutionsLeft, 1);
    Swap(*s, 6, 12);
    EXPECT_EQ(s->substitutionsLeft, 0);
    for (int i = 0; i < s->benchSize; ++i) EXPECT_FALSE(s->Row(11 + i).IsEnabled()) << i;
    EXPECT_EQ(Leave(*s, s->tacticsButton), 924);
    EXPECT_EQ(match.homeSubstitutionsLeft, 0);
    screen.reset();

    // A third visit can make none.
    s = Open(1);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < s->benchSize; ++i) EXPECT_FALSE(s->Row(11 + i).IsEnabled()) << i;
}

TEST_F(LineUp, LeavingPastAWarningStillWritesTheSubstitutionsBack) {
    PlayMatch(5, 3);
    Number(8)->injury.weeksLeft = 2;
    CLineUpScreen* s = Open(1);
    ASSERT_NE(s, nullptr);
    Swap(*s, 1, 12);
    EXPECT_EQ(Leave(*s, s->returnButton), 900);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Injured players selected will not participate in this match.");
    EXPECT_EQ(match.homeSubstitutionsLeft, 2);
    screen.reset();
    s = Open(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->substitutionsLeft, 2);
}

TEST_F(LineUp, ASentOffStarterCannotBeReplaced) {
    PlayMatch(5, 3);
    CPlayer* sentOff = Number(9);
    sentOff->absenceState[plrules::CurrentCompetitionId()] = 3;
    CLineUpScreen* s = Open(1);
    ASSERT_NE(s, nullptr);
    Swap(*s, 8, 11);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "You can\xB4t change a player that has been sent off.");
    EXPECT_EQ(sentOff->squadNumber, 9);
    EXPECT_EQ(s->substitutionsLeft, 3);
    // An injured starter may go off.
    Number(10)->injury.weeksLeft = 1;
    Swap(*s, 9, 11);
    EXPECT_EQ(Number(10)->injury.weeksLeft, 0);
    EXPECT_EQ(s->substitutionsLeft, 2);
}

TEST_F(LineUp, UndoRestoresTheNumbersAndTheSubstitutions) {
    PlayMatch(5, 3);
    CLineUpScreen* s = Open(1);
    ASSERT_NE(s, nullptr);
    CPlayer* a = Number(2);
    CPlayer* b = Number(12);
    Swap(*s, 1, 11);
    Swap(*s, 3, 4);
    EXPECT_EQ(s->substitutionsLeft, 2);
    ClickAnswering(s->undoButton);
    EXPECT_EQ(s->substitutionsLeft, 3);
    EXPECT_EQ(a->squadNumber, 2);
    EXPECT_EQ(b->squadNumber, 12);
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(s->Row(n - 1).Player(), Number(uint32_t(n))) << n;
    EXPECT_TRUE(s->Row(11).IsEnabled());
    EXPECT_EQ(Leave(*s, s->returnButton), 900);
    EXPECT_EQ(match.homeSubstitutionsLeft, 3);
}

// UNDO opens the bench as the screen did: a substitute who is injured or
// banned stays closed, as he was at opening, though he has not played.
TEST_F(LineUp, UndoKeepsAnInjuredOrBannedSubstituteClosed) {
    PlayMatch(5, 3);
    CPlayer* injured = Number(13);
    CPlayer* banned = Number(14);
    injured->injury.weeksLeft = 2;
    banned->absenceState[plrules::CurrentCompetitionId()] = 3;
    banned->absenceMatches[plrules::CurrentCompetitionId()] = 1;
    CLineUpScreen* s = Open(1);
    ASSERT_NE(s, nullptr);
    const bool expected[5] = {true, false, false, true, true};  // numbers 12 to 16
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s->Row(11 + i).IsEnabled(), expected[i]) << "opening, number " << 12 + i;
    Swap(*s, 1, 11);
    EXPECT_EQ(s->substitutionsLeft, 2);
    ClickAnswering(s->undoButton);
    EXPECT_EQ(s->substitutionsLeft, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s->Row(11 + i).Player(), Number(uint32_t(12 + i)));
        EXPECT_EQ(s->Row(11 + i).IsEnabled(), expected[i]) << "after UNDO, number " << 12 + i;
    }
}

// Two banned defenders, each swapped with a substitute: the moved rows are
// drawn whole, as the screen draws them when it opens, once the pointer
// has gone on.
TEST_F(LineUp, RowsMovedBySwapsOfBannedPlayersAreDrawnWhole) {
    const int competition = plrules::CurrentCompetitionId();
    std::vector<int> defenders;
    for (uint32_t n = 2; n <= 11 && defenders.size() < 2; ++n)
        if (Number(n)->positionGroup == 1) defenders.push_back(int(n) - 1);
    ASSERT_EQ(defenders.size(), 2u);
    for (int row : defenders) {
        CPlayer* p = Number(uint32_t(row + 1));
        p->absenceState[competition] = 3;
        p->absenceMatches[competition] = 1;
        p->disciplinaryPoints[competition] = 9;
    }
    CLineUpScreen* s = Open();
    ASSERT_NE(s, nullptr);
    const int moved[4] = {defenders[0], 11, defenders[1], 12};
    Swap(*s, defenders[0], 11);
    Swap(*s, 12, defenders[1]);
    Hover(s->ratingPanel);
    Pump();
    auto shot = [&](int row) {
        CSurface picture;
        CropTo(picture, *wnd->canvas, OnDisplay(s->Row(row)));
        std::vector<uint8_t> bytes;
        for (int y = 0; y < picture.height; ++y)
            bytes.insert(bytes.end(), picture.pixels + y * picture.pitch, picture.pixels + y * picture.pitch + picture.width);
        return bytes;
    };
    std::vector<uint8_t> afterSwaps[4];
    for (int k = 0; k < 4; ++k) afterSwaps[k] = shot(moved[k]);
    screen.reset();
    s = Open();
    ASSERT_NE(s, nullptr);
    Hover(s->ratingPanel);
    Pump();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(afterSwaps[k], shot(moved[k])) << "row " << moved[k];
}

TEST_F(LineUp, BenchSizeFromTheMatchKeptInRange) {
    EXPECT_EQ(CLineUpScreen::BenchSizeOf(nullptr), 5);
    const struct {
        int named, bench;
    } cases[] = {{3, 3}, {5, 5}, {0, 0}, {9, 9}, {12, 9}, {-4, 0}};
    for (const auto& c : cases) {
        match.substitutesNamed = c.named;
        EXPECT_EQ(CLineUpScreen::BenchSizeOf(&match), c.bench) << c.named;
    }
    PlayMatch(3, 3);
    CLineUpScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->reserveRows, 6);
    EXPECT_EQ(s->Row(20).windowRect.top, 288);
    EXPECT_EQ(s->Row(20).Player(), Number(15));
    // Scrolling shows the next reserves.
    s->scrollBar.SetPosition(2);
    s->OnScroll(&s->scrollBar);
    EXPECT_EQ(s->Row(20).Player(), Number(17));
    // A full bench of nine leaves no reserve rows.
    screen.reset();
    PlayMatch(9, 3);
    s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->reserveRows, 0);
    EXPECT_GE(s->scrollBar.range, 0);
    EXPECT_EQ(s->Row(19).Player(), Number(20));
}

// A bench or reserve number nobody holds gets neither a row nor a number
// card; the numbers held around it keep theirs.
TEST_F(LineUp, BenchAndReserveRowsStandOnlyForNumbersHeld) {
    // Numbers 1..12, 14..17, 19..: nobody wears 13 (bench) or 18 (reserves).
    uint8_t n = 0;
    for (CPlayer* p = club->squad; p; p = p->next) {
        ++n;
        if (n == 13 || n == 18) ++n;
        p->squadNumber = p->chosenSquadNumber = n;
    }
    CLineUpScreen* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->benchSize, 5);
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(s->Row(i).IsAlive()) << "starter " << i;
    const struct {
        int row;      // 11.. bench, 20.. reserves
        uint32_t number;
        bool built;
    } cases[] = {{11, 12, true}, {12, 13, false}, {13, 14, true}, {15, 16, true},
                 {20, 17, true}, {21, 18, false}, {22, 19, true}, {23, 20, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(s->Row(c.row).IsAlive(), c.built) << "number " << c.number;
        EXPECT_EQ(s->numbers[c.row].IsAlive(), c.built) << "number card " << c.number;
        if (c.built) { EXPECT_EQ(s->Row(c.row).Player(), Number(c.number)) << c.number; }
    }
    EXPECT_EQ(s->snapshot[12], nullptr);
    // The rows that stand still swap.
    CPlayer* starter = Number(2);
    CPlayer* sub = Number(14);
    Swap(*s, 1, 13);
    EXPECT_EQ(starter->squadNumber, 14);
    EXPECT_EQ(sub->squadNumber, 2);
}

// Foreign players carry their country's flag between the number and the
// name: the name stands whole beside it.
TEST_F(LineUp, GoldenLineUpWithForeignPlayers) {
    SetCurrentCompetition(kCompGaldernLeague);
    const int foreign = NonEuCountry();
    ASSERT_GE(foreign, 0);
    for (uint32_t n : {3u, 8u, 14u}) Number(n)->nationality = uint8_t(foreign);
    ASSERT_NE(Open(), nullptr);
    Pump();
    CompareWithGolden(*wnd->canvas, "lineup_foreign", "screens/squad");
    ClearCurrentCompetition();
}

TEST_F(LineUp, GoldenLineUp) {
    CLineUpScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Number(4)->injury.weeksLeft = 2;
    ClickAnswering(s->Row(2));
    Hover(s->Row(6));
    Pump();
    CompareWithGolden(*wnd->canvas, "lineup", "screens/squad");
}
