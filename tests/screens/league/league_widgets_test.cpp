// The table row, the match list and the two round selectors.
#include "../../toolkit/draw_fixture.h"
#include "league_fixture.h"
#include "match/match_record.h"
#include "screens/league/league_result_view.h"
#include "screens/league/league_widgets.h"

namespace {

// Each widget is created as a child of a bare host screen, driven by direct calls and read back
// through its members or from single pixels of an off-screen canvas. RecordingOwner plays the
// screen that owns the widgets: it answers their date questions and logs the rounds they report,
// so a test can compare the whole sequence. The fixture loads the palette before the host opens,
// since expected colours are compared as palette indexes.
class RecordingOwner : public CRoundOwner, public CTeamMatchesOwner {
public:
    // The round becomes the day of September 1997, so a caption such as "3/9/1997" proves which
    // round was asked for.
    CDate* GetRoundDate(CDate* out, int round) override {
        *out = CDate(uint8_t(round), 9, 1997);
        return out;
    }
    void SetRound(int round) override { rounds.push_back(round); }
    void ShowTeamMatches(uint16_t club, int column) override { asked.push_back({club, column}); }
    std::vector<int> rounds;
    std::vector<std::pair<uint16_t, int>> asked;
};

class LeagueWidgets : public LeagueScreensTest {
protected:
    void SetUp() override {
        LeagueScreensTest::SetUp();
        LoadPalette("MANAGER");
        OpenScreen(host);
    }
    void TearDown() override {
        host.Destroy();
        LeagueScreensTest::TearDown();
    }
    static void Paint(CControlWnd& c, CDrawContext& dc) {
        // The canvas is exactly as large as the control, so the row and column of a pixel are the
        // control's own coordinates.
        MakeCanvas(dc, c.Width(), c.Height(), 0);
        dc.area = c.GetLocalRect();
        dc.textColour = CGfxColour(255, 255, 255);
        c.Draw(dc);
    }
    // The canvas holds palette indexes, so an expected colour has to go through the nearest-colour
    // match before it can be compared.
    static uint8_t Fill(CGfxColour c) { return uint8_t(FindNearestColour(c)); }
    CScreenWnd host;
};

}  // namespace

TEST_F(LeagueWidgets, TableRowColumnsAndHover) {
    RecordingOwner owner;
    CLeagueTableRowWnd row;
    ASSERT_TRUE(row.Create(&host, CGfxRect(65, 17, 475, 31), 3, 0));
    EXPECT_EQ(row.windowRect, CGfxRect(64, 16, 476, 32)) << "one pixel wider all round";
    row.owner = &owner;
    CTableRowValues v;
    v.clubId = uint16_t(kHumanClub);
    v.trend = 0;
    v.played = 4;
    v.won = 0;
    v.drawn = 1;
    v.lost = 3;
    v.goalsFor = 2;
    v.goalsAgainst = 7;
    v.points = 1;
    row.SetValues(v);
    EXPECT_TRUE(row.trendImage.HasPixels());
    // The rectangle of 410 pixels grew by one on either side, so w is 412 and the six columns run
    // from x 198 to 369.
    const int w = row.Width();
    const struct {
        int x, column;
    } columns[] = {{w - 214, 0}, {w - 190, 0}, {w - 189, 1}, {w - 164, 2}, {w - 139, 3}, {w - 114, 4},
                   {w - 79, 4},  {w - 78, 5},  {w - 43, 5},  {w - 42, -1}, {w - 215, -1}, {10, -1}};
    for (const auto& c : columns) EXPECT_EQ(row.ColumnAt(c.x), c.column) << c.x;
    EXPECT_STREQ(TrendImageFile(1), "img\\iconos\\tendencia igual.bmp");
    EXPECT_EQ(TrendImageFile(3), nullptr);

    // The lost column hovered swaps its colours; the others keep theirs.
    row.state |= kStateHover;
    // The pointer at w - 130 is in column 3, between the edges w - 139 and w - 114 tried above.
    row.pointerX = w - 130;
    row.pointerY = 7;
    CDrawContext dc;
    Paint(row, dc);
    EXPECT_EQ(dc.Row(4)[w - 136], Fill(CGfxColour(170, 127, 85)));
    EXPECT_EQ(dc.Row(4)[w - 161], Fill(CGfxColour(212, 223, 170)));
    EXPECT_EQ(dc.Row(0)[100], Fill(CGfxColour(0, 0, 0))) << "the hover frame";
    row.highlight = 1;
    // Pointer and hover bit are both cleared so that the colours below come from highlight alone.
    row.pointerX = row.pointerY = -1;
    row.state &= ~kStateHover;
    Paint(row, dc);
    EXPECT_EQ(dc.Row(4)[w - 136], Fill(CGfxColour(85, 0, 0))) << "the marked row's lost cell";
    EXPECT_EQ(dc.Row(4)[w - 39], Fill(CGfxColour(150, 0, 0))) << "the points cell, left of its number";
}

TEST_F(LeagueWidgets, MatchListMarksTheClubHomeOrAway) {
    CMatch games[3];
    games[0].homeTeamId = uint16_t(kHumanClub);
    games[0].awayTeamId = 304;
    games[1].homeTeamId = 305;
    games[1].awayTeamId = 306;
    games[2].homeTeamId = 307;
    games[2].awayTeamId = uint16_t(kHumanClub);
    for (CMatch& m : games) {
        m.played = 1;
        m.homeGoals = 2;
        m.awayGoals = 1;
    }
    CMatch* list[3] = {&games[0], &games[1], &games[2]};
    CMatchListWnd matches;
    // The list is 3 + 23 * 3 = 72 high: rows stand 23 apart but are 26 high, so neighbours share
    // three pixel lines.
    ASSERT_TRUE(matches.Create(&host, CGfxRect(14, 152, 486, 155 + 23 * 3), int16_t(kHumanClub), kRoundListColours, list,
                               3, 1));
    ASSERT_EQ(matches.Count(), 3);
    EXPECT_EQ(matches.Row(0)->windowRect, CGfxRect(0, 0, 472, 26));
    EXPECT_EQ(matches.Row(2)->windowRect, CGfxRect(0, 46, 472, 72));
    CDrawContext dc;
    const int crestX = 2, middle = (472 - 4) / 2;
    for (int i = 0; i < 3; ++i) {
        Paint(*matches.Row(i), dc);
        const int crest = i == 1 ? 11 : 12;  // the odd unmarked row, or the club's
        EXPECT_EQ(dc.Row(22)[crestX], Fill(kRoundListColours[crest])) << i;
        EXPECT_EQ(dc.Row(4)[middle - 30], Fill(kRoundListColours[i == 1 ? 1 : 2])) << i;
    }
    // Scores hidden: the score cells hold nothing but their fill.
    auto scoreCellPlain = [&](int i) {
        Paint(*matches.Row(i), dc);
        // One pixel of the cell gives the fill, and any pixel that differs from it counts as a
        // score drawn there.
        const uint8_t fill = dc.Row(4)[middle - 30];
        for (int y = 3; y < 23; ++y)
            for (int x = middle - 32; x < middle - 2; ++x)
                if (dc.Row(y)[x] != fill) return false;
        return true;
    };
    EXPECT_FALSE(scoreCellPlain(1));
    matches.SetMatches(list, 0);
    EXPECT_TRUE(scoreCellPlain(1));
    matches.SetMatches(list, 1);
    // Scores are switched on again here, so it is the unplayed match itself that keeps its cell
    // plain.
    games[1].played = 0;
    EXPECT_TRUE(scoreCellPlain(1));

    // Made again for another round: only the new rows are left.
    matches.Destroy();
    ASSERT_TRUE(matches.Create(&host, CGfxRect(14, 152, 486, 155 + 23), int16_t(kHumanClub), kRoundListColours, list, 1, 1));
    int children = 0;
    // Counts the real child windows rather than asking Count(), which might not show rows left
    // over from the three-match list.
    for (CControlWnd* c = matches.firstChild; c; c = c->nextSibling) ++children;
    EXPECT_EQ(children, 1);
    // No matches: an empty black list.
    matches.Destroy();
    ASSERT_TRUE(matches.Create(&host, CGfxRect(14, 152, 486, 155), 0, kRoundListColours, nullptr, 0, 1));
    EXPECT_EQ(matches.Count(), 0);
    EXPECT_EQ(matches.firstChild, nullptr);
}

TEST_F(LeagueWidgets, SelectorsStepThroughTheirRounds) {
    RecordingOwner owner;
    CRoundSelectorWnd rounds;
    ASSERT_TRUE(rounds.Create(&host, 14, 125, &owner, 1, 3));
    EXPECT_STREQ(rounds.label.Caption(), "MATCHES ON");
    EXPECT_STREQ(rounds.dateDisplay.Caption(), "1/9/1997");
    EXPECT_FALSE(rounds.previous.IsEnabled());
    EXPECT_TRUE(rounds.next.IsEnabled());
    rounds.OnNext(nullptr);
    rounds.OnNext(nullptr);
    rounds.OnNext(nullptr);  // already the last
    EXPECT_EQ(rounds.round, 3);
    EXPECT_FALSE(rounds.next.IsEnabled());
    EXPECT_TRUE(rounds.previous.IsEnabled());
    // Create reports round 1 itself; two steps add 2 and 3, and the refused third step reports
    // nothing.
    EXPECT_EQ(owner.rounds, (std::vector<int>{1, 2, 3}));
    EXPECT_STREQ(rounds.dateDisplay.Caption(), "3/9/1997");

    owner.rounds.clear();
    CDateSelectorWnd dates;
    ASSERT_TRUE(dates.Create(&host, 8, 68, "FIRST DIVISION", &owner, 1, 5));
    EXPECT_EQ(dates.windowRect, CGfxRect::FromSize(8, 68, 488, 27));
    EXPECT_STREQ(dates.title.Caption(), "FIRST DIVISION");
    dates.ShowIndex(5);
    EXPECT_FALSE(dates.next.IsEnabled());
    // Fewer rounds: the selector moves back to the new last one.
    dates.SetCount(2);
    EXPECT_EQ(dates.round, 2);
    EXPECT_FALSE(dates.next.IsEnabled());
    EXPECT_TRUE(dates.previous.IsEnabled());
    dates.OnPrevious(nullptr);
    dates.OnPrevious(nullptr);
    EXPECT_EQ(dates.round, 1);
    // The first 1 comes from Create, 5 from ShowIndex, 2 from SetCount pulling the round back and
    // the last 1 from the first step; the second step stops at round 1 without a report.
    EXPECT_EQ(owner.rounds, (std::vector<int>{1, 5, 2, 1}));
}
