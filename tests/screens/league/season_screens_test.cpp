// The calendar (month walk, day colours, NEXT, the day's pop-up, the club
// names of its match lines), the statistics screen (rating, totals, empty
// rows, scrolling) and the champion page.
#include <cctype>
#include <string>

#include "../../toolkit/draw_fixture.h"
#include "../../toolkit/golden.h"
#include "game/seams.h"
#include "league_fixture.h"
#include "frame/screen_seam.h"
#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/league/calendar_screen.h"
#include "screens/league/champion_page.h"
#include "screens/league/statistics_screen.h"
#include "toolkit/drawcontext.h"
#include "toolkit/registries.h"
#include "world/playerindex.h"

namespace {

// Checks the season screens against answers worked out a second way, by asking the competitions
// for the club's matches day by day, and against tables of inputs with their results. Screens are
// made from their number, driven by handler calls or queued clicks, and read through their
// members. The calendar is refused on a day far outside the season, so tests that open it first
// move g_currentDate to the club's first league day. A date of all zeros means no date, both in an
// unused grid cell and in a search that found nothing.
bool Empty(const CDate& d) { return d.year == 0 && d.month == 0 && d.day == 0; }

// A club's name as a match line sets it: upper-cased.
std::string UpperName(uint32_t id) {
    std::string name = g_world.GetTeamName(id);
    // toupper is undefined for negative values, which an accented letter can have where char is
    // signed; hence the cast.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The club's match days after today, earliest first, ties by competition.
std::vector<std::pair<CDate, int>> AllMatchDays(int team, const CDate& today) {
    std::vector<std::pair<CDate, int>> all;
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        CDate last;
        c->GetLastDate(&last);
        CDate d = today;
        // The first NextDay skips today, and the condition still lets the last date itself
        // through.
        for (d.NextDay(); !last.IsBefore(d); d.NextDay()) {
            CMatch* m = nullptr;
            char round[100];
            // A hit counts even when m stays null, as for a tie whose sides are not drawn yet.
            if (c->FindMatch(&m, d, team, round, sizeof round)) all.push_back({d, id});
        }
    }
    // Days were added in order of competition id, so a stable sort keeps that order among matches
    // on the same day.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first.IsBefore(b.first); });
    return all;
}

// The club's first division match date and its match.
CDate FirstLeagueDay(int team, CMatch** match) {
    CCompetition* c = g_competitions[0];
    CDate d, last;
    c->GetFirstDate(&d);
    c->GetLastDate(&last);
    for (; !last.IsBefore(d); d.NextDay()) {
        char round[100];
        // Asking for *match as well passes over a day that is known but has no match record yet.
        if (c->FindMatch(match, d, team, round, sizeof round) && *match) return d;
    }
    return CDate();
}

}  // namespace

TEST(CalendarGrid, MonthWalkSundayFirstWithOverflow) {
    const struct {
        CDate month;
        struct Cell {
            int page, row, col;
            CDate date;
        } cells[4];
        int emptyRowOfLeftPage;  // -1 none
    } cases[] = {
        // 1 Aug 1997 is a Friday: the 31st (a Sunday) needs a sixth row and
        // stands first on the right page, before 1 September (a Monday).
        {CDate(1, 8, 1997),
         {{0, 0, 5, CDate(1, 8, 1997)}, {0, 4, 6, CDate(30, 8, 1997)}, {1, 0, 0, CDate(31, 8, 1997)},
          {1, 0, 1, CDate(1, 9, 1997)}},
         -1},
        // The month before overflows into the left page's first row.
        {CDate(1, 9, 1997),
         {{0, 0, 0, CDate(31, 8, 1997)}, {0, 0, 1, CDate(1, 9, 1997)}, {0, 4, 2, CDate(30, 9, 1997)},
          {1, 0, 3, CDate(1, 10, 1997)}},
         -1},
        // February 1998 begins on a Sunday: exactly four rows; March starts
        // the right page's first row.
        {CDate(1, 2, 1998),
         {{0, 0, 0, CDate(1, 2, 1998)}, {0, 3, 6, CDate(28, 2, 1998)}, {1, 0, 0, CDate(1, 3, 1998)},
          {1, 4, 2, CDate(31, 3, 1998)}},
         4},
    };
    for (const auto& c : cases) {
        // Two pages of five weeks, 35 cells each. 1 August 1997 stands in cell 5 counted from 0,
        // so the 30th takes cell 34, the last, and the 31st goes to the right page.
        CDate grid[2][5][7];
        CalendarMonthGrid(c.month, grid);
        for (const auto& cell : c.cells)
            EXPECT_TRUE(grid[cell.page][cell.row][cell.col].IsEqual(cell.date))
                << c.month.month << "/" << c.month.year << " cell " << cell.page << "," << cell.row << "," << cell.col;
        if (c.emptyRowOfLeftPage >= 0) {
            for (int col = 0; col < 7; ++col) EXPECT_TRUE(Empty(grid[0][c.emptyRowOfLeftPage][col]));
        }
        // Every filled cell stands in its weekday's column, and no day twice.
        std::vector<int32_t> seen;
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < 5; ++r)
                for (int col = 0; col < 7; ++col) {
                    const CDate& d = grid[p][r][col];
                    if (Empty(d)) continue;
                    // GetWeekday counts from Monday as 0, so Friday 1 August 1997 gives (4 + 1) %
                    // 7 = 5 and a Sunday (6 + 1) % 7 = 0.
                    EXPECT_EQ((d.GetWeekday() + 1) % 7, col);
                    EXPECT_EQ(std::count(seen.begin(), seen.end(), d.GetDayNumber()), 0);
                    seen.push_back(d.GetDayNumber());
                }
    }
}

class SeasonScreens : public LeagueScreensTest {
protected:
    void TearDown() override {
        // g_currentMatch may point at a match that lived on a test's stack, so it is cleared
        // before the base fixture is taken down.
        g_currentMatch = nullptr;
        LeagueScreensTest::TearDown();
    }
    // Today becomes the club's first league match day.
    CMatch* ToFirstLeagueDay() {
        CMatch* m = nullptr;
        // m is the live match record, not a copy: a test that sets played on it sees the
        // calendar's colours change.
        const CDate d = FirstLeagueDay(int(kHumanClub), &m);
        if (Empty(d)) return nullptr;
        g_currentDate = d;
        return m;
    }
};

TEST_F(SeasonScreens, CalendarSeasonRangeAndColours) {
    CDate first, last;
    ASSERT_TRUE(CalendarSeasonRange(first, last));
    EXPECT_GT(first.year, 1900) << "no competition without matches sets year 0";
    EXPECT_EQ(first.day, 1);
    EXPECT_FALSE(last.IsBefore(first));
    CMatch* m = ToFirstLeagueDay();
    ASSERT_NE(m, nullptr);
    CGfxColour face, text;
    ASSERT_TRUE(CalendarDayColours(g_currentDate, int(kHumanClub), face, text));
    EXPECT_EQ(face, CGfxColour(166, 202, 240));
    EXPECT_EQ(text, CGfxColour(0, 0, 0));
    m->played = 1;
    ASSERT_TRUE(CalendarDayColours(g_currentDate, int(kHumanClub), face, text));
    EXPECT_EQ(face, CGfxColour(0, 0, 128)) << "darker once played";
    EXPECT_EQ(text, CGfxColour(255, 255, 255));
    m->played = 0;
    // first is the first day of the season's first month, so the day before it lies outside the
    // range and gets no colours.
    CDate before = first;
    before.PrevDay();
    EXPECT_FALSE(CalendarDayColours(before, int(kHumanClub), face, text));
}

TEST_F(SeasonScreens, NextListsTheFourEarliestDaysOverAllCompetitions) {
    ASSERT_NE(ToFirstLeagueDay(), nullptr);
    for (const CDate today : {g_currentDate, CDate(1, 1, 1997)}) {
        std::vector<std::unique_ptr<CMatch>> owned;
        const auto next = FindNextMatches(int(kHumanClub), today, owned);
        const auto all = AllMatchDays(int(kHumanClub), today);
        ASSERT_EQ(next.size(), std::min<size_t>(4, all.size()));
        for (size_t k = 0; k < next.size(); ++k) {
            EXPECT_TRUE(next[k].date.IsEqual(all[k].first));
            EXPECT_EQ(next[k].competition, all[k].second);
            // AllMatchDays accepts a null match, but an entry listed by FindNextMatches must have
            // one.
            ASSERT_NE(next[k].match, nullptr);
        }
    }
    std::vector<std::unique_ptr<CMatch>> owned;
    EXPECT_TRUE(FindNextMatches(int(kHumanClub), CDate(1, 1, 2100), owned).empty()) << "nothing after the season";
}

TEST_F(SeasonScreens, CalendarOpensOnTodayAndSteps) {
    ASSERT_NE(ToFirstLeagueDay(), nullptr);
    auto s = MakeScreen(922);
    ASSERT_NE(s, nullptr);
    auto& cal = static_cast<CCalendarScreen&>(*s);
    CCalendarDayButton* today = cal.DayButton(g_currentDate);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->teamId, kHumanClub);
    EXPECT_TRUE(today->hasFrame) << "today's red frame";
    EXPECT_EQ(today->frame, CGfxColour(210, 0, 0));
    EXPECT_EQ(today->face, CGfxColour(166, 202, 240));
    EXPECT_LE(cal.next.size(), 4u);
    EXPECT_TRUE(cal.todayPanel.IsAlive());
    // Step right to the end and back to the start; the arrows follow.
    const CDate start = cal.shownMonth;
    // The guard of 40 steps ends the loop if an arrow stops moving the month, so the test fails
    // instead of hanging.
    for (int guard = 0; guard < 40 && cal.shownMonth.IsBefore(cal.lastMonth); ++guard) cal.OnRight(nullptr);
    EXPECT_TRUE(cal.shownMonth.IsEqual(cal.lastMonth));
    EXPECT_FALSE(cal.rightArrow.IsEnabled());
    // The handler is called directly, past the greyed arrow, so it has to hold the limit itself.
    cal.OnRight(nullptr);
    EXPECT_TRUE(cal.shownMonth.IsEqual(cal.lastMonth));
    for (int guard = 0; guard < 40 && cal.firstMonth.IsBefore(cal.shownMonth); ++guard) cal.OnLeft(nullptr);
    EXPECT_TRUE(cal.shownMonth.IsEqual(cal.firstMonth));
    EXPECT_FALSE(cal.leftArrow.IsEnabled());
    EXPECT_TRUE(cal.rightArrow.IsEnabled());
    // The walk changed the months on show, so the starting month comes back and the button of
    // today is looked up again.
    cal.ShowMonths(start);
    // A click on today opens the pop-up; its OK closes it.
    today = cal.DayButton(g_currentDate);
    ASSERT_NE(today, nullptr);
    const CGfxRect r = today->GetScreenRect();
    display->PushClick(r.left + 6, r.top + 6);
    // Both clicks are queued before RunModal. This one lands on the pop-up's OK: origin (88, 183)
    // plus button (335, 80) plus (20, 10) inside it, at (443, 273).
    display->PushClick(88 + 335 + 20, 183 + 80 + 10);
    s->RunModal(80);
    EXPECT_EQ(cal.popupsShown, 1);
    EXPECT_EQ(ClickAndRun(*s, 522 + 50, 435 + 12), 900);
    s = MakeScreen(922);
    EXPECT_EQ(ClickAndRun(*s, 513 + 50, 315 + 12), 921);
}

// Every match day of the club's season: the pop-up is 465 x 115 in the
// middle of the screen and shows the match of the first competition that has
// one on the day; a tie not drawn yet shows "???" with no away flag or crest
// and the dash label 31 pixels wider.
TEST_F(SeasonScreens, DayPopupShowsTheFirstCompetitionsMatch) {
    ASSERT_NE(ToFirstLeagueDay(), nullptr);
    auto s = MakeScreen(922);
    ASSERT_NE(s, nullptr);
    auto& cal = static_cast<CCalendarScreen&>(*s);
    int days = 0, undrawn = 0;
    CDate day = g_currentDate;
    for (int n = 0; n < 320; ++n, day.NextDay()) {
        int first = -1;
        CMatch* match = nullptr;
        char round[100] = "";
        // The loop stops at the first competition id with a match on the day, the same choice the
        // pop-up has to make.
        for (int id = 0; id < kNumCompetitions && first < 0; ++id)
            if (g_competitions[id] && g_competitions[id]->FindMatch(&match, day, int(kHumanClub), round, sizeof round))
                first = id;
        CMatchDayPopup popup;
        const int opened = popup.Open(&cal, int16_t(kHumanClub), day, CGfxColour(166, 202, 240));
        if (first < 0) {
            EXPECT_EQ(opened, 0) << "no match on " << int(day.day) << "/" << int(day.month);
            popup.Destroy();
            continue;
        }
        SCOPED_TRACE(std::to_string(day.day) + "/" + std::to_string(day.month) + "/" + std::to_string(day.year));
        ++days;
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(popup.competition, first);
        EXPECT_EQ(popup.windowRect, CGfxRect::FromSize(88, 183, 465, 115));
        EXPECT_EQ(popup.lines.line1.windowRect, CGfxRect::FromSize(61, 8, 340, 22));
        EXPECT_EQ(popup.lines.line2.windowRect, CGfxRect::FromSize(61, 34, 340, 33));
        EXPECT_EQ(popup.captionLabel.windowRect, CGfxRect::FromSize(60, 80, 270, 24));
        EXPECT_EQ(popup.okButton.windowRect.Deflate(3), CGfxRect::FromSize(335, 80, 120, 24)) << "OK, with its hover margin";
        EXPECT_STREQ(popup.lines.roundLabel.Caption(), round);
        // FindMatch answered yes with a null match: the day is fixed but the opponent is not
        // known.
        if (!match) {
            ++undrawn;
            EXPECT_STREQ(popup.lines.awayName.Caption(), "???");
            EXPECT_FALSE(popup.lines.awayFlag.IsAlive());
            EXPECT_FALSE(popup.lines.awayCrest.IsAlive());
            EXPECT_EQ(popup.lines.dash.Width(), 276 + 31);
        }
        popup.Destroy();
    }
    // Both counts guard the loop itself: with no match days or no undrawn tie, the checks above
    // would pass without having run.
    EXPECT_GT(days, 30) << "a season's match days";
    EXPECT_GT(undrawn, 0) << "a cup tie not drawn yet";
}

// A match line sets the away club's name, upper-cased, left-aligned from x
// 176 of its band, which ends at x 307: every club of the demo database fits
// those 131 pixels in Deridu10.
TEST_F(SeasonScreens, EveryClubNameFitsTheMatchLinesBand) {
    const CFontEntry* font = FindFont("Deridu10");
    ASSERT_NE(font, nullptr);
    int clubs = 0;
    for (uint32_t id = 1; id <= kLastDatabaseTeam; ++id) {
        const std::string name = UpperName(id);
        if (name.empty()) continue;
        ++clubs;
        EXPECT_LE(MeasureText(font, name.c_str()).x, 307 - 176) << name;
    }
    EXPECT_GT(clubs, 600) << "the demo database's clubs";
}

// TODAY with the widest club name of the demo world as the away side: the
// name ends clear of the band's last two columns, so it reads whole.
TEST_F(SeasonScreens, GoldenCalendarTodayWithTheWidestName) {
    CMatch* m = ToFirstLeagueDay();
    ASSERT_NE(m, nullptr);
    const CFontEntry* font = FindFont("Deridu10");
    ASSERT_NE(font, nullptr);
    uint32_t widest = 0;
    int widestWidth = 0;
    for (uint32_t id = 1; id <= kLastDatabaseTeam; ++id) {
        const std::string name = UpperName(id);
        // The strict comparison keeps the lowest id among names of equal width, which fixes the
        // club the picture shows.
        if (const int w = MeasureText(font, name.c_str()).x; !name.empty() && w > widestWidth) widest = id, widestWidth = w;
    }
    ASSERT_NE(widest, 0u);
    const uint16_t away = m->awayTeamId;
    m->awayTeamId = uint16_t(widest);
    LoadPalette("MANAGER");
    g_transitionsOn = 0;
    auto s = MakeScreen(922);
    // The screen has set its captions by now, so the real away side goes back at once, before an
    // assertion could end the test and leave the wrong club in the match.
    m->awayTeamId = away;
    ASSERT_NE(s, nullptr);
    Pump(10);
    auto& cal = static_cast<CCalendarScreen&>(*s);
    ASSERT_EQ(cal.today.awayName.Caption(), UpperName(widest));
    CSurface shot;
    const CGfxRect panel = cal.todayPanel.GetScreenRect();
    CropTo(shot, *wnd->canvas, panel);
    // The band is x 32..307 of the line.
    const CGfxRect line = cal.today.line1.GetScreenRect().Offset(-panel.left, -panel.top);
    // One pixel inside the band's left end gives its plain colour, which columns 306 and 307 must
    // keep over the 20 rows checked below.
    const uint8_t band = shot.Row(line.top + 1)[line.left + 33];
    for (int y = line.top + 1; y < line.top + 21; ++y)
        for (int x = line.left + 306; x <= line.left + 307; ++x)
            EXPECT_EQ(shot.Row(y)[x], band) << "at " << x - line.left << "," << y - line.top;
    CompareWithGolden(shot, "calendar_today_widest_name", "screens/league");
}

TEST_F(SeasonScreens, CalendarNeedsAMatchToday) {
    // A date far past the season, so the club has no match on it and the screen is refused with
    // null.
    g_currentDate = CDate(1, 1, 2100);
    EXPECT_EQ(MakeScreen(922), nullptr);
}

TEST(MatchDayPopup, ColoursFromTheDay) {
    const struct {
        CGfxColour in, dark, light;
    } cases[] = {
        {{255, 255, 170}, {127, 127, 85}, {255, 255, 170}},  // light: kept, halved for the caption
        {{0, 0, 128}, {0, 0, 128}, {0, 0, 255}},              // dark: kept, doubled for the button
        {{100, 100, 100}, {50, 50, 50}, {200, 200, 200}},     // m = 173: both
    };
    for (const auto& c : cases) {
        CGfxColour dark, light;
        // Halving drops the remainder, 255 to 127, and doubling stops at 255, where the 128 of the
        // second case would give 256.
        MatchDayPopupColours(c.in, dark, light);
        EXPECT_EQ(dark, c.dark);
        EXPECT_EQ(light, c.light);
    }
}

TEST(StatisticsRating, Formula) {
    // The rating is 4 plus 6 percent of a sum: the average of four percentage shares, and ten
    // points a goal for up to ten goals. In the second case all shares are 100 and 12 goals count
    // as 10, so (100 + 100) * 6 / 100 = 12 and the rating is 16.
    const struct {
        int32_t c1, c2, c4, c5, c6, c7, c8, c9, c10;
        uint32_t rating;
    } cases[] = {
        {90, 0, 1, 2, 1, 30, 10, 3, 1, 7},     // (0 + 66 + 75 + 75) / 4 = 54; 64 * 6 / 100 = 3
        {0, 50, 12, 4, 0, 9, 0, 2, 0, 16},     // every share 100 and ten goals or more
        {90, 0, 0, 0, 0, 0, 0, 0, 0, 4},       // nothing done
        {90, 90, 0, 0, 3, 0, 0, 0, 0, 4},      // 50 / 4 = 12; 12 * 6 / 100 = 0
        {45, 45, 10, 1, 1, 1, 1, 1, 1, 13},    // (50 + 100) * 6 / 100 = 9, + 4
    };
    for (const auto& c : cases) {
        // The shares come from pairs of counters: 5 and 6 at 2 and 1 give 200 / 3 = 66, and a pair
        // of zeros gives 0 instead of a division by zero. Counters not set below, 3 among them,
        // stay 0.
        int32_t counters[17] = {};
        counters[1] = c.c1, counters[2] = c.c2, counters[4] = c.c4, counters[5] = c.c5, counters[6] = c.c6;
        counters[7] = c.c7, counters[8] = c.c8, counters[9] = c.c9, counters[10] = c.c10;
        EXPECT_EQ(StatisticsRating(counters), c.rating);
    }
}

TEST_F(SeasonScreens, StatisticsSeasonTotals) {
    CTeam* team = club;
    ASSERT_GT(team->squadCount, 0u);
    team->minutesPlayed = 1234;
    team->GetPlayer(0)->seasonStats[4] = 3;
    team->GetPlayer(0)->weeksInjured = 2;
    auto s = MakeScreen(943, 0);
    ASSERT_NE(s, nullptr);
    auto& st = static_cast<CStatisticsScreen&>(*s);
    ASSERT_EQ(st.statistics.size(), size_t(team->squadCount));
    // A shownNumber of -1 marks the row of totals, -2 an empty row.
    EXPECT_EQ(st.totals.shownNumber, -1);
    EXPECT_EQ(st.totals.counters[1], 1234) << "the club's minutes, not the players' sum";
    int32_t played = 0;
    for (int id = 0; id < kNumCompetitions; ++id) played += g_competitions[id]->GetPlayed(int(kHumanClub));
    EXPECT_EQ(st.totals.counters[0], played);
    EXPECT_GE(st.totals.counters[4], 3);
    EXPECT_EQ(st.statistics[0].Counter(15), 2) << "weeks injured from the player";
    EXPECT_EQ(st.rows[0].playerId, team->GetPlayer(0)->id);
    EXPECT_EQ(ClickAndRun(*s, 511 + 50, 448 + 12), 900);
}

TEST_F(SeasonScreens, StatisticsOfAMatchSideScrollAndSkipUnknownPlayers) {
    CMatch match;
    InitPlayerStats(match.homeStats, 25);
    for (int i = 0; i < 25; ++i) {
        // The modulo starts the squad over when it has fewer than 25 players, so each of the 25
        // entries names a real one.
        const CPlayer* p = club->GetPlayer(uint32_t(i) % club->squadCount);
        match.homeStats.data[i].playerId = p->id;
        // Minutes run from 10 to 34, so the largest sits in the last entry and a search that
        // stopped early would miss it.
        match.homeStats.data[i].minutesPlayed = 10 + i;
    }
    match.homeStats.data[3].playerId = 65000;  // outside the index
    // The screen takes its match from this global; TearDown clears it once the local match is
    // gone.
    g_currentMatch = &match;
    auto s = MakeScreen(943, 1);
    ASSERT_NE(s, nullptr);
    auto& st = static_cast<CStatisticsScreen&>(*s);
    EXPECT_EQ(st.referenceMinutes, 34) << "the largest minutes of the side";
    EXPECT_EQ(st.totals.counters[0], 1);
    // An unknown player leaves an empty row in his place; the players after him do not move up.
    EXPECT_EQ(st.rows[3].shownNumber, -2);
    EXPECT_EQ(st.rows[3].playerId, 0);
    EXPECT_NE(st.rows[4].playerId, 0);
    st.scrollBar.Step(CScrollBarWnd::kPageForward);
    st.FillRows(st.scrollBar.GetPosition());
    // 25 entries less 19 rows on show make 6 the furthest start, so the last row, 18, shows entry
    // 24.
    EXPECT_EQ(st.scrollBar.GetPosition(), 6) << "the last 19 rows";
    EXPECT_EQ(st.rows[18].playerId, match.homeStats.data[24].playerId);
    // The away side lists nothing: empty rows and the totals still shown.
    s = MakeScreen(943, 2);
    ASSERT_NE(s, nullptr);
    auto& away = static_cast<CStatisticsScreen&>(*s);
    // Only the home side was given statistics, so this list is empty, while the match still counts
    // as one played.
    EXPECT_TRUE(away.statistics.empty());
    EXPECT_EQ(away.rows[0].shownNumber, -2);
    EXPECT_EQ(away.totals.counters[0], 1);
}

TEST_F(SeasonScreens, ChampionPageOpensAndEndsWithOk) {
    const uint32_t runnerUp = g_competitions[0]->GetTeam(1);
    // A page gives competition, champion, runner-up and shoot-out flag, in that order. With no
    // champion, or with competition -1 or 14, the page does not open; a missing runner-up does not
    // stop it. Of the pages that open here, those of competitions 4 and 0 have a trophy picture.
    const struct {
        CChampionPage page;
        bool opens;
        bool trophy;
    } cases[] = {
        {{4, int(kHumanClub), int(runnerUp), 1}, true, true},
        {{0, int(kHumanClub), 0, 0}, true, true},
        {{2, int(kHumanClub), int(runnerUp), 0}, true, false},
        {{13, int(kHumanClub), 0, 0}, true, false},
        {{4, 0, int(runnerUp), 0}, false, false},
        {{14, int(kHumanClub), 0, 0}, false, false},
        {{-1, int(kHumanClub), 0, 0}, false, false},
    };
    for (const auto& c : cases) {
        // The screen is handed a pointer to the page, so a writable copy is kept here that
        // outlives it.
        CChampionPage page = c.page;
        auto s = MakeScreen(kPageChampion, 0, &page);
        ASSERT_EQ(s != nullptr, c.opens) << page.competition;
        if (!s) continue;
        auto& p = static_cast<CChampionPageScreen&>(*s);
        EXPECT_EQ(p.championPage.trophy.HasPixels(), c.trophy);
        EXPECT_EQ(p.championPage.onPenalties, page.shootout);
        EXPECT_EQ(ClickAndRun(*s, 66 + 20 + 25, 103 + 238 + 12), 0);
        EXPECT_FALSE(g_modalWnd) << "OK ended the page's run";
    }
    EXPECT_EQ(ChampionTitle(4), std::string("F.A. CUP CHAMPION"));
    EXPECT_EQ(ChampionTitle(1), nullptr);
}

// The names are light on the page's dark ground: no light rule of the
// picture runs through a line of text or touches it (a row either side),
// over the reach of the names left of the trophy.
TEST_F(SeasonScreens, ChampionPageTextLinesStandClearOfThePicturesRules) {
    LoadPalette("MANAGER");
    CChampionPage page{0, int(kHumanClub), int(g_competitions[0]->GetTeam(1)), 0};
    auto s = MakeScreen(kPageChampion, 0, &page);
    ASSERT_NE(s, nullptr);
    const CSurface& picture = static_cast<CChampionPageScreen&>(*s).championPage.pageBackground;
    ASSERT_TRUE(picture.HasPixels());
    const struct {
        const char* what;
        int top, bottom;
    } lines[] = {
        {"champion's name", 46, 66},    {"champion's manager", 64, 79},   {"RUNNER-UP", 143, 170},
        {"runner-up's name", 169, 189}, {"runner-up's manager", 189, 204},
    };
    for (const auto& l : lines)
        for (int y = l.top - 1; y <= l.bottom + 1; ++y) {
            const uint8_t* row = picture.pixels + y * picture.pitch;
            int light = 0;
            for (int x = 81; x < 320; ++x) {
                const CPaletteEntry& e = g_palette.entries[row[x]];
                // Brightness is weighted 30, 59 and 11 percent: a grey of 128 counts as light,
                // while a pure green of 200 gives 118 and does not.
                light += (e.red * 30 + e.green * 59 + e.blue * 11) / 100 >= 128;
            }
            EXPECT_EQ(light, 0) << l.what << ", row " << y;
        }
}

TEST_F(SeasonScreens, ChampionScreenThroughTheSeam) {
    int shown = 0;
    // Stands in for the runner that would show the screen: it makes the screen asked for, queues a
    // click on OK at (111, 353) and runs it. It captures shown by reference, so it must not be
    // called after this test.
    SetScreenRunner([&](int id, void* data, int32_t&) {
        auto s = MakeScreen(id, 0, data);
        if (!s) return kNoScreen;
        ++shown;
        display->PushClick(66 + 45, 103 + 250);
        return s->RunModal(60);
    });
    ShowChampionScreen(4, int(kHumanClub), 0, 1);
    EXPECT_EQ(shown, 1);
    g_interactive = 0;
    ShowChampionScreen(4, int(kHumanClub), 0, 1);
    EXPECT_EQ(shown, 1) << "headless: nothing shows";
    // Puts the usual seams back in place of the runner above, which refers to a variable about to
    // go.
    InstallSeams();
}

TEST_F(SeasonScreens, GoldenCalendarAndChampionPage) {
    ASSERT_NE(ToFirstLeagueDay(), nullptr);
    LoadPalette("MANAGER");
    // A transition still running would put a half-changed picture on the canvas and fail the
    // comparison.
    g_transitionsOn = 0;
    {
        auto s = MakeScreen(922);
        ASSERT_NE(s, nullptr);
        Pump(10);
        CSurface shot;
        CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
        CompareWithGolden(shot, "calendar", "screens/league");
        // The date label on its plate, as every screen with the date shows it.
        CSurface date;
        CropTo(date, *wnd->canvas, CGfxRect(440, 5, 528, 62));
        CompareWithGolden(date, "date_label", "screens/league");
    }
    CChampionPage page{4, int(kHumanClub), int(g_competitions[0]->GetTeam(1)), 1};
    auto s = MakeScreen(kPageChampion, 0, &page);
    ASSERT_NE(s, nullptr);
    Pump(10);
    CSurface shot;
    CropTo(shot, *wnd->canvas, CGfxRect(0, 0, 640, 480));
    CompareWithGolden(shot, "champion_page", "screens/league");
}
