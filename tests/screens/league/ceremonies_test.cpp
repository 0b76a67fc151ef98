// The season's ceremonies and award panels: each opens from its page,
// answers CONTINUE or OK, switches divisions, and keeps its captions.
#include "../../toolkit/draw_fixture.h"
#include "../../toolkit/golden.h"
#include "game/seams.h"
#include "league_fixture.h"
#include "frame/screen_seam.h"
#include "screens/league/season_ceremonies.h"
#include "world/playerindex.h"

namespace {

// One player of each club of the division, in club order.
std::vector<int16_t> PlayersOf(int division) {
    std::vector<int16_t> ids;
    CCompetition* c = g_competitions[division];
    for (int i = 0; i < c->GetNumTeams(); ++i) {
        const CTeam* t = g_world.GetTeam(uint32_t(c->GetTeam(i)));
        // A missing team or an empty squad is caught before GetPlayer(0) is asked for.
        const CPlayer* p = t && t->squadCount ? t->GetPlayer(0) : nullptr;
        // A club without a player still gets an entry, 0, so that entry i belongs to club i and
        // the list is as long as the division: the row counts and the rows[10] and rows[12] checks
        // below rely on it.
        ids.push_back(p ? int16_t(p->id) : int16_t(0));
    }
    return ids;
}

}  // namespace

// Adds to the league fixture a made-up season summary and a way to photograph a page, so that the
// tests need no season played to its end.
class Ceremonies : public LeagueScreensTest {
protected:
    // The clubs are taken by their place in the competition's list, not from results, which keeps
    // the summary the same on each run.
    CSeasonSummaryPage Summary() {
        CSeasonSummaryPage s;
        CCompetition* top = g_competitions[0];
        s.topChampion = int16_t(kHumanClub);
        s.topRunnerUp = int16_t(top->GetTeam(1));
        for (int i = 0; i < 4; ++i) s.topUefa[i] = int16_t(top->GetTeam(2 + i));
        // Places 17, 18 and 19 are the last three of a division of 20; the loop above takes 2 to
        // 5, right after the runner-up.
        for (int i = 0; i < 3; ++i) s.topRelegated[i] = int16_t(top->GetTeam(17 + i));
        s.secondChampion = 0;  // an empty dark-blue entry
        s.thirdChampion = int16_t(g_competitions[3]->GetTeam(0));
        return s;
    }
    // The screen of a page as it stands once drawn, in the manager palette
    // without transitions.
    void Picture(int page, void* data, CSurface& shot) {
        // The shot comes back through a parameter because ASSERT_NE needs a void function; callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE so as not to compare an empty surface.
        LoadPalette("MANAGER");
        g_transitionsOn = 0;
        auto s = MakeScreen(page, 0, data);
        ASSERT_NE(s, nullptr);
        // Messages are pumped before the copy so that the page has been drawn, and the copy is
        // made here because the screen goes when Picture returns.
        Pump(10);
        CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
    }
};

TEST_F(Ceremonies, EverySeasonScreenEndsWithContinue) {
    CSeasonSummaryPage summary = Summary();
    CChampionshipsPage championships;
    CCompetitionTeamsPage teams;
    // One list is filled and the others stay empty, so the screen also has to open with boxes that
    // have no clubs.
    teams.lists[2] = {int16_t(kHumanClub), int16_t(g_competitions[0]->GetTeam(1))};
    CPlayersAwardPage players;
    for (int d = 0; d < 4; ++d) players.lists[d] = PlayersOf(d);
    const struct {
        int id;
        void* data;
        // Written as a position plus 50 and 12, which lands the click well inside the button and
        // not on its edge.
        CGfxPoint continueAt;
    } cases[] = {
        {kPageSeasonStart, nullptr, {512 + 50, 416 + 12}},
        {kPageSeasonSummary, &summary, {520 + 50, 431 + 12}},
        {kPageChampionships, &championships, {510 + 50, 440 + 12}},
        {kPageCompetitionTeams, &teams, {506 + 50, 438 + 12}},
        {kPagePlayersOfYear, &players, {502 + 50, 426 + 12}},
    };
    for (const auto& c : cases) {
        auto s = MakeScreen(c.id, 0, c.data);
        ASSERT_NE(s, nullptr) << c.id;
        // The answer 0 comes from the click, and no modal window may remain afterwards, or the
        // next case would open on top of it.
        EXPECT_EQ(ClickAndRun(*s, c.continueAt.x, c.continueAt.y), 0) << c.id;
        EXPECT_FALSE(g_modalWnd) << c.id;
    }
}

TEST_F(Ceremonies, SeasonStartOpensOnTheHumanDivisionAndSwitchesTabs) {
    auto s = MakeScreen(kPageSeasonStart);
    ASSERT_NE(s, nullptr);
    auto& start = static_cast<CSeasonStartScreen&>(*s);
    EXPECT_EQ(start.division, 0) << "the human club plays in the top division";
    ASSERT_EQ(start.rows.size(), 20u);
    EXPECT_TRUE(start.tabs[0].IsChecked());
    bool humanRow = false;
    for (const auto& r : start.rows) humanRow = humanRow || r->teamId == kHumanClub;
    EXPECT_TRUE(humanRow);
    // The name in the row is compared with the one the world gives for the same team id, so a row
    // that mixes two clubs is caught.
    EXPECT_STREQ(start.rows[0]->managerName, g_world.GetTeam(start.rows[0]->teamId)->GetManagerName());
    start.OnDivisionTab(&start.tabs[2]);
    EXPECT_EQ(start.division, 2);
    // Going from the division of 20 to one of 24 shows that the rows are rebuilt for the new tab
    // and not just refilled.
    EXPECT_EQ(start.rows.size(), 24u);
    EXPECT_TRUE(start.tabs[2].IsChecked());
    EXPECT_FALSE(start.tabs[0].IsChecked());
    const CSeasonStartRow* first = start.rows[0].get();
    start.OnDivisionTab(&start.tabs[2]);
    // The same address means the same row object: choosing the tab already shown must not build
    // the page again.
    EXPECT_EQ(start.rows[0].get(), first) << "the page already shown is kept";
}

TEST_F(Ceremonies, PlayersListsTenOrTwelveRowsPerColumn) {
    CPlayersAwardPage page;
    page.month = 3;
    for (int d = 0; d < 4; ++d) page.lists[d] = PlayersOf(d);
    auto s = MakeScreen(kPagePlayersOfYear, 0, &page);
    ASSERT_NE(s, nullptr);
    auto& year = static_cast<CPlayersOfYearScreen&>(*s);
    ASSERT_EQ(year.rows.size(), 20u);
    // With 20 players the second column starts at index 10; in the division of 24 below it starts
    // at 12. Index 10 of the list is that of the eleventh club, as PlayersOf keeps club order.
    EXPECT_EQ(year.rows[10]->playerId, page.lists[0][10]) << "the second column starts at the list's half";
    EXPECT_EQ(year.rows[10]->windowRect.left, 302);
    EXPECT_EQ(year.rows[1]->clubColour, CGfxColour(180, 200, 220));
    EXPECT_EQ(year.rows[10]->clubColour, CGfxColour(160, 180, 200)) << "parity restarts per column";
    year.OnDivision(&year.divisionButtons[1]);
    EXPECT_EQ(year.rows.size(), 24u);
    EXPECT_EQ(year.rows[12]->playerId, page.lists[1][12]);

    // The same page data serves both screens; the month matters to this one, where 3 gives MARCH,
    // so months count from 1.
    auto m = MakeScreen(kPagePlayersOfMonth, 0, &page);
    ASSERT_NE(m, nullptr);
    auto& month = static_cast<CPlayersOfMonthScreen&>(*m);
    EXPECT_STREQ(month.dialog.Caption(), "PLAYERS OF THE MONTH (MARCH)");
    EXPECT_EQ(month.dialog.rows.size(), 20u);
    month.dialog.OnDivision(&month.dialog.divisionButtons[3]);
    EXPECT_EQ(month.dialog.division, 3);
    // The sum is the panel's corner (24, 92), the button's place inside it (510, 255), and a step
    // of (30, 12) into the button.
    EXPECT_EQ(ClickAndRun(*m, 24 + 510 + 30, 92 + 255 + 12), 0) << "OK";
}

// PLAYERS OF THE MONTH's four column heads are plain black text on the
// panel's white, not in the relief of the captions above them.
TEST_F(Ceremonies, MonthPanelColumnHeadsArePlain) {
    CPlayersAwardPage page;
    page.month = 3;
    for (int d = 0; d < 4; ++d) page.lists[d] = PlayersOf(d);
    CSurface canvas;
    // Picture goes first because it loads the palette: the expected band is filled and compared in
    // palette indexes.
    ASSERT_NO_FATAL_FAILURE(Picture(kPagePlayersOfMonth, &page, canvas));
    // The heads' band, (8, 46)-(584, 60) in the panel at (24, 92).
    const CGfxRect band(24 + 8, 92 + 46, 24 + 584, 92 + 60);
    CSurface shown;
    CropTo(shown, canvas, band);
    // What the band should look like is drawn here from scratch, white with plain black text, and
    // set against the screen pixel by pixel, so a single relief pixel would count.
    CDrawContext expected;
    ASSERT_TRUE(expected.Create(band.Width(), band.Height(), kFormat8));
    expected.area = CGfxRect(0, 0, band.Width(), band.Height());
    expected.FillRectColour(expected.area, CGfxColour(255, 255, 255), 256);
    expected.SelectFont("Deridu10");
    expected.SetTextColour(CGfxColour(0, 0, 0));
    expected.flags = 0;
    const struct {
        const char* text;
        int left, right;
    } heads[4] = {{"TEAM", 8, 157}, {"PLAYER", 156, 288}, {"TEAM", 304, 453}, {"PLAYER", 452, 584}};
    // The heads are given in panel coordinates and the band starts at panel x 8, so 8 is taken
    // off: the first TEAM runs from 0 to 149 and the last PLAYER from 444 to 576, the band's right
    // edge.
    for (const auto& h : heads) expected.DrawTextPlain(h.text, CGfxRect(h.left - 8, 0, h.right - 8, 14), 256);
    int differ = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) differ += shown.Row(y)[x] != expected.Row(y)[x];
    EXPECT_EQ(differ, 0) << "pixels of the heads' band that differ from plain text";
}

// Month 0 stands for the whole year and 1 to 12 for the months; 13 and -1 lie just outside and
// must give no screen at all, which a null caption marks in the table.
TEST_F(Ceremonies, AwardPanelsCaptionsAndMonths) {
    const struct {
        int month;
        const char* managers;
        const char* scorers;
    } cases[] = {
        {0, "MANAGERS OF THE YEAR", "GOAL SCORERS OF THE YEAR"},
        {2, "MANAGERS OF THE MONTH (FEBRUARY)", "GOAL SCORERS OF THE MONTH (FEBRUARY)"},
        {12, "MANAGERS OF THE MONTH (DECEMBER)", "GOAL SCORERS OF THE MONTH (DECEMBER)"},
        {13, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        CManagersAwardPage managers;
        managers.month = c.month;
        managers.teams[0] = int16_t(kHumanClub);
        auto s = MakeScreen(kPageManagersAward, 0, &managers);
        ASSERT_EQ(s != nullptr, c.managers != nullptr) << c.month;
        // For a month out of range there is no panel to look at, and the scorers' screen is not
        // tried either.
        if (!s) continue;
        auto& panel = static_cast<CManagersAwardScreen&>(*s);
        EXPECT_STREQ(panel.dialog.Caption(), c.managers);
        EXPECT_EQ(panel.dialog.teams[0], int16_t(kHumanClub));
        // The panel's corner (14, 124) plus the button's place (519, 119) and a step of (30, 12)
        // into it.
        EXPECT_EQ(ClickAndRun(*s, 14 + 519 + 30, 124 + 119 + 12), 0);

        CScorersAwardPage scorers;
        scorers.month = c.month;
        auto t = MakeScreen(kPageScorersAward, 0, &scorers);
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(static_cast<CScorersAwardScreen&>(*t).dialog.Caption(), c.scorers);
    }
    CPlayersAwardPage noMonth;
    // The month is left as the page sets it by default. The year has its own screen, so unlike the
    // managers' and scorers' panels this one has no yearly caption to fall back on.
    EXPECT_EQ(MakeScreen(kPagePlayersOfMonth, 0, &noMonth), nullptr) << "the month panel needs a month";
}

TEST_F(Ceremonies, TeamsBoxesGrowWithTheirClubs) {
    CCompetitionTeamsPage page;
    page.lists[0] = {int16_t(kHumanClub), int16_t(g_competitions[0]->GetTeam(1)), int16_t(g_competitions[0]->GetTeam(2))};
    auto s = MakeScreen(kPageCompetitionTeams, 0, &page);
    ASSERT_NE(s, nullptr);
    auto& teams = static_cast<CCompetitionTeamsScreen&>(*s);
    // A box is 13 pixels for each club plus 19: three clubs make 58. An empty list counts as one
    // line, 13 + 19 = 32, as checked below.
    EXPECT_EQ(teams.boxes[0].Height(), 3 * 13 + 19);
    // The right edge has to stay at 274 whatever the box holds, whereas box 5 is checked by its
    // left edge.
    EXPECT_EQ(teams.boxes[0].windowRect.right, 274) << "right-anchored";
    EXPECT_EQ(teams.boxes[1].Height(), 32) << "an empty list is one line high";
    EXPECT_EQ(teams.boxes[5].windowRect.left, 365);
}

TEST_F(Ceremonies, HeadlessSeasonShowsNothing) {
    int runs = 0;
    // The runner counts its calls and would answer 0, so the 7 expected below can only be the
    // fallback passed to RunScreen.
    SetScreenRunner([&](int, void*, int32_t&) { return ++runs, 0; });
    g_interactive = 0;
    CSeasonSummaryPage page;
    EXPECT_EQ(RunScreen(kPageSeasonSummary, &page, 7), 7);
    ShowChampionScreen(0, int(kHumanClub), 0, 0);
    EXPECT_EQ(runs, 0);
    // The runner set above refers to the local counter, so it must not stay in place once the test
    // returns.
    InstallSeams();
}

// Each label of END OF SEASON stands whole in the white between its panel's
// head bar and its first box: a clear row above its letters and below them.
TEST_F(Ceremonies, EndOfSeasonLabelsFitAboveTheirBoxes) {
    CSeasonSummaryPage page = Summary();
    CSurface canvas;
    ASSERT_NO_FATAL_FAILURE(Picture(kPageSeasonSummary, &page, canvas));
    // The canvas holds palette indexes, so black is looked up once, after Picture has loaded the
    // palette.
    const uint8_t black = uint8_t(FindNearestColour(CGfxColour(0, 0, 0)));
    // Counts the black pixels of one row over 130 columns: from x 49 that reaches 178, short of
    // the next label at 185. Rows are found by pitch, which may be larger than the width.
    auto inkIn = [&](int x, int y) {
        int n = 0;
        for (int k = x; k < x + 130; ++k) n += canvas.pixels[y * canvas.pitch + k] == black;
        return n;
    };
    const struct {
        const char* text;
        int x, y, boxTop;
    } labels[] = {
        {"CHAMPION", 49, 86, 99},    {"RUNNER-UP", 49, 122, 136},  {"U.E.F.A. CUP", 185, 86, 98}, {"RELEGATED", 345, 86, 98},
        {"CHAMPION", 49, 203, 218},  {"PROMOTED", 185, 193, 203},  {"RELEGATED", 345, 193, 203}, {"CHAMPION", 48, 298, 313},
        {"PROMOTED", 185, 283, 293}, {"RELEGATED", 345, 283, 293}, {"CHAMPION", 48, 402, 417},   {"PROMOTED", 185, 387, 397},
    };
    for (const auto& l : labels) {
        int ink = 0;
        // The scan covers the rows from y up to the one above the box. For the first CHAMPION
        // these are 86 to 98; 86 and 98 must be clear, which leaves 87 to 97 for the letters.
        for (int y = l.y; y < l.boxTop; ++y) ink += inkIn(l.x, y);
        // Without any ink the two checks for clear rows would pass on a label that was never
        // drawn.
        EXPECT_GT(ink, 0) << l.text << " at " << l.y;
        EXPECT_EQ(inkIn(l.x, l.y), 0) << l.text << " at " << l.y << " touches what stands above";
        EXPECT_EQ(inkIn(l.x, l.boxTop - 1), 0) << l.text << " at " << l.y << " touches its box";
    }
}

// The season screens' titles are plain white text on the background:
// neither relief nor shadow.
TEST_F(Ceremonies, SeasonScreenTitlesArePlainWhiteText) {
    CSeasonSummaryPage summary = Summary();
    CChampionshipsPage championships;
    CCompetitionTeamsPage teams;
    const struct {
        int page;
        void* data;
        const char* title;
        CGfxRect rect;
        int compareFrom;  // the league-mode labels stand left of it
    } cases[] = {
        {kPageSeasonStart, nullptr, "START OF SEASON", CGfxRect::FromSize(151, 17, 295, 26), 151},
        {kPageSeasonSummary, &summary, "END OF SEASON", CGfxRect::FromSize(151, 17, 295, 26), 151},
        {kPageChampionships, &championships, "THE CHAMPIONSHIPS", CGfxRect::FromSize(151, 17, 295, 26), 151},
        {kPageCompetitionTeams, &teams, "TEAMS IN CHAMPIONSHIPS", CGfxRect::FromSize(46, 19, 546, 22), 161},
    };
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto s = MakeScreen(c.page, 0, c.data);
        ASSERT_NE(s, nullptr);
        Pump(10);
        const CGfxRect r = c.rect;
        CDrawContext expected;
        ASSERT_TRUE(expected.Create(r.Width(), r.Height(), kFormat8));
        expected.area = CGfxRect(0, 0, r.Width(), r.Height());
        // The screen's own background under the title is copied in first, so that the text is the
        // one thing the two pictures can disagree on.
        expected.Blit(expected.area, s->background, r.left, r.top);
        expected.SelectFont("Deridu14");
        expected.SetTextColour(CGfxColour(255, 255, 255));
        expected.flags = 0;
        expected.DrawTextPlain(c.title, expected.area, 256);
        int differ = 0, ink = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = c.compareFrom; x < r.right; ++x) {
                // The canvas is read in screen coordinates and the expected picture from the
                // title's corner: for the teams' screen x 161 is column 161 - 46 = 115.
                const uint8_t shown = wnd->canvas->pixels[y * wnd->canvas->pitch + x];
                differ += shown != expected.Row(y - r.top)[x - r.left];
                // Ink is counted against the bare background. If no text came out in either
                // picture they would still agree, and this count would give it away.
                ink += shown != s->background.Row(y)[x];
            }
        EXPECT_GT(ink, 0) << "the title is drawn";
        EXPECT_EQ(differ, 0) << "pixels of the title that differ from plain white text";
    }
}

// THE CHAMPIONSHIPS: each cup's name starts at x 6 of its box's caption
// strip, left-aligned, white.
TEST_F(Ceremonies, CupNamesStartAtTheCaptionStripsLeft) {
    // The palette has to be there before white is turned into an index and before the boxes draw.
    LoadPalette("MANAGER");
    CChampionshipsPage page;
    auto s = MakeScreen(kPageChampionships, 0, &page);
    ASSERT_NE(s, nullptr);
    auto& screen = static_cast<CChampionshipsScreen&>(*s);
    const uint8_t white = RgbToPaletteIndex(CGfxColour(255, 255, 255));
    for (CCupWinnerBox& box : screen.boxes) {
        SCOPED_TRACE(box.competition);
        CDrawContext dc;
        ASSERT_TRUE(dc.Create(box.Width(), box.Height(), kFormat8));
        dc.area = box.GetLocalRect();
        dc.flags = box.style;
        // Each box draws into a context of its own size, so the positions found are the box's own
        // and nothing from its neighbours can get in.
        box.Draw(dc);
        // The name's ink on the caption strip.
        int left = box.Width(), top = 29, right = -1, bottom = -1;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < box.Width(); ++x)
                if (dc.Row(y)[x] == white) {
                    // The bounds start out reversed, left at the box's width and right at -1, so
                    // the first white pixel sets all four. A strip without a name keeps left at
                    // the width and fails the limit of 8.
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(left, 6);
        // The text starts at 6; two more pixels are allowed because a letter's first column may be
        // blank.
        EXPECT_LE(left, 8) << "the name's first ink";
        // The cup's emblem stands on the strip clear of the name: none of
        // its pixels (colour 0 is clear) falls inside the name's ink.
        ASSERT_TRUE(box.trophy.HasPixels()) << "the demo data has the cup's emblem";
        const CGfxRect at = box.trophyImage.windowRect;
        int covered = 0;
        for (int y = 0; y < box.trophy.height; ++y)
            for (int x = 0; x < box.trophy.width; ++x) {
                const int bx = at.left + x, by = at.top + y;
                // An emblem pixel counts when it falls anywhere in the rectangle around the name,
                // gaps between letters included, which is stricter than touching a letter.
                covered += box.trophy.Row(y)[x] != 0 && bx >= left && bx <= right && by >= top && by <= bottom;
            }
        EXPECT_EQ(covered, 0) << "emblem pixels over the cup's name";
    }
}

// THE CHAMPIONSHIPS with every final played (the two-match boxes with
// their second match too): each cup's name whole above its emblem, the
// finalists' names, crests and goals below.
TEST_F(Ceremonies, GoldenChampionships) {
    // The page keeps pointers into these arrays, so they have to live until the picture has been
    // taken.
    CMatch finals[8], seconds[8];
    CChampionshipsPage page;
    CCompetition* top = g_competitions[0];
    for (int i = 0; i < 8; ++i) {
        CMatch& m = finals[i];
        // Clubs are taken in pairs, 0 and 1, 2 and 3, up to 14 and 15, so no club appears in two
        // finals.
        m.homeTeamId = uint16_t(top->GetTeam(2 * i));
        m.awayTeamId = uint16_t(top->GetTeam(2 * i + 1));
        // The remainders vary the scores from box to box: box 0 gets 1-0, box 1 2-1, box 2 3-0 and
        // box 3 1-1.
        m.homeGoals = uint8_t(i % 3 + 1);
        m.awayGoals = uint8_t(i % 2);
        m.played = 1;
        // The copy comes after the played flag is set, so the second match has the same clubs and
        // counts as played too; the goals alone are then changed, to 1-1 in box 5 for instance.
        seconds[i] = m;
        seconds[i].homeGoals = uint8_t(i % 2);
        seconds[i].awayGoals = 1;
        // The home club is entered as the winner whatever the score, a draw included: the picture
        // tests the layout and not how a winner is found.
        page.boxes[i] = {int16_t(m.homeTeamId), &finals[i], &seconds[i]};
    }
    CSurface shot;
    ASSERT_NO_FATAL_FAILURE(Picture(kPageChampionships, &page, shot));
    CompareWithGolden(shot, "championships", "screens/league");
}

TEST_F(Ceremonies, GoldenEndOfSeason) {
    CSeasonSummaryPage page = Summary();
    CSurface shot;
    ASSERT_NO_FATAL_FAILURE(Picture(kPageSeasonSummary, &page, shot));
    CompareWithGolden(shot, "end_of_season", "screens/league");
}

// The award panels and the players of the year, each with the longest club
// names of the demo world right-aligned whole in their cells.
TEST_F(Ceremonies, GoldenAwardPanels) {
    CPlayersAwardPage players;
    // One set of players serves both the month's and the year's picture; the month goes into the
    // caption of the first.
    players.month = 3;
    for (int d = 0; d < 4; ++d) players.lists[d] = PlayersOf(d);
    CManagersAwardPage managers;
    managers.month = 3;
    // The top division gives its first club and the others their sixth, a fixed choice that keeps
    // the pictures the same on each run.
    for (int d = 0; d < 4; ++d) managers.teams[d] = int16_t(g_competitions[d]->GetTeam(d == 0 ? 0 : 5));
    const struct {
        int page;
        void* data;
        const char* golden;
    } cases[] = {
        {kPagePlayersOfMonth, &players, "players_of_the_month"},
        {kPageManagersAward, &managers, "managers_of_the_month"},
        {kPagePlayersOfYear, &players, "players_of_the_year"},
    };
    for (const auto& c : cases) {
        // All three pictures are compared at the same place in the code, so the trace is what
        // tells which one a failure belongs to.
        SCOPED_TRACE(c.golden);
        CSurface shot;
        ASSERT_NO_FATAL_FAILURE(Picture(c.page, c.data, shot));
        CompareWithGolden(shot, c.golden, "screens/league");
    }
}
