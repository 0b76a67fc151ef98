// MANAGER HISTORY: the list of seasons with the current one selected, the
// totals of a season or of the whole career, and a club without a manager.
#include <gtest/gtest.h>

#include "career_fixture.h"
#include "screens/career/manager_history.h"

namespace {

class ManagerHistory : public CareerTest {
protected:
    // A finished season at a club of a division, with its league figures
    // and, when cup is set, an F.A. Cup run.
    CCareerSeason& AddSeason(uint16_t division, uint8_t position, uint8_t played, uint8_t won, uint8_t drawn,
                             uint16_t goalsFor, uint16_t goalsAgainst, bool cup = false) {
        CCareerSeason& s = *manager->history.AddSlot();
        // Blanking the slot leaves every competition not filled in below at zero, and the table
        // gives no position text for those.
        s = CCareerSeason{};
        s.club = uint16_t(kHumanClub);
        s.competition = division;
        s.takenPart[division] = 1;
        s.played[division] = played;
        s.won[division] = won;
        s.drawn[division] = drawn;
        s.goalsFor[division] = goalsFor;
        s.goalsAgainst[division] = goalsAgainst;
        // Positions count from 0, so a 0 here appears in the table as POS 1.
        s.finalPosition[division] = position;
        if (cup) {
            s.takenPart[4] = 1;
            s.played[4] = 3;
            s.won[4] = 2;
            s.goalsFor[4] = 5;
            s.goalsAgainst[4] = 2;
            s.finalPosition[4] = 2;
        }
        return s;
    }
    CManagerHistoryScreen& Open() {
        // MakeScreen returns a base pointer, so ownership is released and taken over under the
        // derived type. The cast is unchecked and relies on 935 being the manager history.
        screen.reset(static_cast<CManagerHistoryScreen*>(MakeScreen(935).release()));
        EXPECT_NE(screen, nullptr);
        Pump(4);
        return *screen;
    }
    CCareerRowButton& Row(int i) { return screen->list.rowButtons[i]; }
    void TearDown() override {
        screen.reset();
        CareerTest::TearDown();
    }
    std::unique_ptr<CManagerHistoryScreen> screen;
};

}  // namespace

TEST_F(ManagerHistory, AFirstSeasonShowsTheSeasonInProgress) {
    CManagerHistoryScreen& s = Open();
    EXPECT_STREQ(s.caption.Caption(), "MANAGER HISTORY");
    EXPECT_STREQ(s.nameLabel.Caption(), "Test Manager");
    EXPECT_EQ(s.returnButton.controlId, 944);
    ASSERT_EQ(s.list.total, 1u);
    EXPECT_NE(Row(0).entry, nullptr);
    EXPECT_TRUE(Row(0).IsChecked()) << "the newest season is selected";
    // A row past the end of the list has a null entry, which tells it from a used one.
    EXPECT_EQ(Row(1).entry, nullptr);
    EXPECT_EQ(Row(0).entry->club, kHumanClub);
    EXPECT_EQ(Row(0).entry->competition, club->competition);
    // The table points at the row's own entry; a single season is that pointer with a count of 1.
    EXPECT_EQ(s.totals.first, Row(0).entry);
    EXPECT_EQ(s.totals.count, 1u);
    EXPECT_EQ(s.list.windowRect, CGfxRect(18, 78, 472, 292));
    EXPECT_EQ(s.totals.windowRect, CGfxRect::FromSize(17, 316, 455, 154));
}

TEST_F(ManagerHistory, TotalAddsEveryLeagueSeasonIntoOneRowWithoutPositions) {
    AddSeason(2, 0, 46, 30, 10, 90, 30, true);   // champion of the Second Division
    AddSeason(1, 4, 46, 20, 12, 70, 50);
    CManagerHistoryScreen& s = Open();
    ASSERT_EQ(s.list.total, 3u);
    EXPECT_TRUE(Row(2).IsChecked());
    // A row of its own: the season's figures and the division's position name.
    Click(Row(0));
    EXPECT_TRUE(Row(0).IsChecked());
    EXPECT_FALSE(Row(2).IsChecked());
    ASSERT_EQ(s.totals.count, 1u);
    const CHistoryTotalsWnd::Figures f = s.totals.RowFigures(0);
    EXPECT_EQ(f.played, 46u);
    // AddSeason stores no lost matches; the figure is derived, 46 - 30 - 10 = 6.
    EXPECT_EQ(f.lost, 6u);
    EXPECT_STREQ(s.totals.PositionText(0), "POS 1");
    EXPECT_NE(s.totals.PositionText(1), nullptr) << "the F.A. Cup run";
    EXPECT_EQ(s.totals.PositionText(2), nullptr) << "no Coca-Cola Cup match";
    const CHistoryTotalsWnd::Figures none = s.totals.RowFigures(2);
    EXPECT_EQ(none.played + none.won + none.goalsFor, 0u);
    // TOTAL: the whole list, rows unchecked, no positions.
    Click(s.totalButton);
    EXPECT_TRUE(s.totalButton.IsChecked());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Row(i).IsChecked()) << i;
    EXPECT_EQ(s.totals.first, s.list.entries.data());
    EXPECT_EQ(s.totals.count, 3u);
    // Row 0 is the league whatever the division: 46 + 46 played, 30 + 20 won, 10 + 12 drawn and 6
    // + 14 lost give the 92, 50, 22 and 20 below. The running season is added through its own
    // competition index.
    const CHistoryTotalsWnd::Figures all = s.totals.RowFigures(0);
    const CCareerSeason& now = s.list.entries[2];
    const uint16_t c = now.competition;
    EXPECT_EQ(all.played, 92u + now.played[c]);
    EXPECT_EQ(all.won, 50u + now.won[c]);
    EXPECT_EQ(all.drawn, 22u + now.drawn[c]);
    EXPECT_EQ(all.lost, 20u + (now.played[c] - now.won[c] - now.drawn[c]));
    EXPECT_EQ(all.goalsFor, 160u + now.goalsFor[c]);
    EXPECT_EQ(all.goalsAgainst, 80u + now.goalsAgainst[c]);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(s.totals.PositionText(k), nullptr) << k;
    // A row click unchecks TOTAL; unchecking TOTAL, or the row, empties the table.
    Click(Row(1));
    EXPECT_FALSE(s.totalButton.IsChecked());
    EXPECT_EQ(s.totals.count, 1u);
    // A second click on a checked row unchecks it, leaving nothing selected.
    Click(Row(1));
    EXPECT_FALSE(Row(1).IsChecked());
    EXPECT_EQ(s.totals.count, 0u);
    Click(s.totalButton);
    Click(s.totalButton);
    EXPECT_EQ(s.totals.count, 0u);
}

TEST_F(ManagerHistory, ALongCareerOpensAtItsEndAndScrolls) {
    for (int i = 0; i < 15; ++i) AddSeason(uint16_t(i % 4), uint8_t(i), 40, 10, 10, 30, 30);
    CManagerHistoryScreen& s = Open();
    ASSERT_EQ(s.list.total, 16u);
    // 15 added seasons and the running one make 16. With 13 rows in view the list opens at 16 - 13
    // = 3, and the last row holds entry 3 + 12 = 15.
    EXPECT_EQ(s.list.scrollBar.GetPosition(), 3);
    EXPECT_EQ(Row(0).entry, &s.list.entries[3]);
    EXPECT_TRUE(Row(12).IsChecked());
    EXPECT_EQ(s.totals.first, &s.list.entries[15]);
    const CGfxRect up = s.list.scrollBar.Part(CScrollBarWnd::kBackArrow).GetScreenRect();
    for (int i = 0; i < 3; ++i) {
        display->MovePointer(up.left + 7, up.top + 5);
        display->PushClick(up.left + 7, up.top + 5);
        // Pumping inside the loop lets each click act before the next; each one moves the list by
        // one row, from 3 to 0.
        Pump(4);
    }
    EXPECT_EQ(s.list.scrollBar.GetPosition(), 0);
    EXPECT_EQ(Row(0).entry, &s.list.entries[0]);
    EXPECT_EQ(Row(12).entry, &s.list.entries[12]);
}

TEST_F(ManagerHistory, AClubWithoutAManagerShowsOnlyTheFrame) {
    club->humanManager = 0xFFFF;
    CManagerHistoryScreen& s = Open();
    EXPECT_TRUE(s.returnButton.IsAlive());
    EXPECT_TRUE(s.caption.IsAlive());
    EXPECT_FALSE(s.list.IsAlive());
    EXPECT_FALSE(s.totals.IsAlive());
    EXPECT_FALSE(s.totalButton.IsAlive());
    // The frame was built while the field said 0xFFFF, so the manager can be put back before the
    // modal loop runs.
    club->humanManager = 0;
    const CGfxRect r = s.returnButton.GetScreenRect();
    display->MovePointer(r.left + 30, r.top + 10);
    // Queued before RunModal, which would otherwise have nothing to end it; the answer is the
    // RETURN button's control id.
    display->PushClick(r.left + 30, r.top + 10);
    EXPECT_EQ(s.RunModal(0), 944);
}
