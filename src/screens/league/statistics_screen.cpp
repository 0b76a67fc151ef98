// The statistics screen.
#include "screens/league/statistics_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "competitions/competition.h"
#include "core/memory.h"
#include "match/match_day.h"
#include "screens/league/season_draw.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kNavy(0, 0, 128);

// Control ids.
enum : int { kIdScrollBar = 1 };

// The return button's control id is also the code of the screen it leads to. The scroll bar's five
// events share one handler, which reads the bar's position and so need not know which event moved
// it. The all-zero entry ends the table.
const CEventMapEntry kEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CStatisticsScreen::OnReturn), 0},
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CStatisticsScreen::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CStatisticsScreen::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CStatisticsScreen::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CStatisticsScreen::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CStatisticsScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

// Share of part in part + other, rounded down: 3 and 1 give 75. Two zeros give 0 instead of
// dividing by zero.
uint32_t Percent(int32_t part, int32_t other) {
    const uint32_t total = uint32_t(part) + uint32_t(other);
    return total ? uint32_t(part) * 100u / total : 0;
}

// A value or "-" for 0.
void Number(CDrawContext& dc, int32_t value, int left, int right) {
    // Uses the alignment already set in the context, so callers centre it first.
    char text[16];
    if (value) std::snprintf(text, sizeof text, "%u", unsigned(value));
    else std::snprintf(text, sizeof text, "-");
    seasonui::Text(dc, text, CGfxRect(left, 0, right, 14));
}

// "made/total", the numerator ending at `end`, the total from `start`.
void Split(CDrawContext& dc, int32_t made, int32_t missed, int left, int right, int end, int start) {
    // The two numbers are drawn apart so that the slash stays in the middle of the cell whatever
    // their lengths: made is right-aligned up to end, the total left-aligned from start. 7 made
    // and 5 missed read 7/12.
    seasonui::Align(dc, 0);
    if (made == 0 && missed == 0) {
        seasonui::Text(dc, "-/-", CGfxRect(left, 0, right, 14));
        return;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%ld", long(made));
    seasonui::Align(dc, 1);
    seasonui::Text(dc, text, CGfxRect(left, 0, end, 14));
    seasonui::Align(dc, 0);
    seasonui::Text(dc, "/", CGfxRect(left, 0, right, 14));
    std::snprintf(text, sizeof text, "%ld", long(made) + long(missed));
    seasonui::Align(dc, -1);
    seasonui::Text(dc, text, CGfxRect(start, 0, right, 14));
    // Leaves the context centred, which the plain number cells drawn afterwards depend on.
    seasonui::Align(dc, 0);
}

}  // namespace

// Averages four percentages, adds 10 points for each unit of c[4] up to 10, and scales the result
// onto a base of 4. With percentages 50, 75, 75 and 0 and c[4] = 2, the average is 50, the sum 70,
// 70 * 6 / 100 gives 4 and the rating is 8. Non-negative counters of ordinary size give 4 to 16.
// Every division rounds down, so changing their order changes results.
uint32_t StatisticsRating(const int32_t c[17]) {
    const uint32_t pA = Percent(c[2], c[1]);
    const uint32_t pB = Percent(c[5], c[6]), pC = Percent(c[7], c[8]), pD = Percent(c[9], c[10]);
    const uint32_t g = std::min<uint32_t>(uint32_t(c[4]), 10u);
    return ((pA + pB + pC + pD) / 4 + 10 * g) * 6 / 100 + 4;
}

// ---- rows ----

bool CStatsRowWnd::Create(CControlWnd* parentWnd, int x, int y, int number, const int32_t* values, uint16_t player) {
    // The contents are set before the window exists, so its first drawing already has valid
    // counters.
    Set(number, values, player);
    return CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 547, 14), "", 0, 0, CGfxColour::Inherit(),
                               CGfxColour::Inherit());
}

// The number also selects the kind of row: -1 is the team total, -2 an empty row, and 0 or more a
// shirt number. Null values clear all 17 counters, so nothing stays behind from the record shown
// before.
void CStatsRowWnd::Set(int number, const int32_t* values, uint16_t player) {
    shownNumber = number;
    for (int i = 0; i < 17; ++i) counters[i] = values ? values[i] : 0;
    playerId = player;
}

// Draws background and grid for every kind of row, then stops early for one without a player. The
// counters are drawn by fixed index: c[2] shows only through the rating, while c[14] and c[16] are
// not drawn at all.
void CStatsRowWnd::Draw(CDrawContext& dc) {
    const bool total = shownNumber == -1;
    dc.FillRectColour(GetLocalRect(), total ? CGfxColour(166, 202, 240) : CGfxColour(240, 240, 240), 256);
    const CGfxColour grid = total ? CGfxColour(30, 52, 98) : CGfxColour(128, 128, 128);
    dc.DrawRectOutline(GetLocalRect(), grid, 256);
    // Left edges of the columns, relative to the row. The cell rectangles below repeat these
    // numbers, so a moved line needs its cell moved too. The last one, 546, is the right edge of
    // the 547-pixel row.
    static const int kLines[] = {0, 145, 168, 209, 248, 271, 298, 350, 402, 454, 477, 500, 523, 546};
    for (int x : kLines) dc.DrawVLine({x, 0}, 14, grid);
    dc.SelectFont("Deridu10");
    char text[24];
    if (total) {
        dc.textColour = CGfxColour(170, 0, 0);
        seasonui::Align(dc, 0);
        seasonui::Text(dc, "TEAM TOTAL", CGfxRect(0, 0, 144, 14));
    } else if (shownNumber >= 0) {
        dc.textColour = kNavy;
        seasonui::Align(dc, -1);
        std::snprintf(text, sizeof text, "%u", unsigned(shownNumber));
        seasonui::Text(dc, text, CGfxRect(3, 0, 23, 14));
    }
    dc.textColour = kBlack;
    // The total carries player id 0 as well, so it has to be let through explicitly.
    if (!total && playerId == 0) return;
    if (!total) {
        const CPlayer* p = g_playerIndex.GetPlayer(playerId);
        seasonui::Align(dc, -1);
        if (p && p->shortName) seasonui::Text(dc, p->shortName, CGfxRect(41, 0, 146, 14));
    }
    dc.SelectFont("Calend8");
    seasonui::Align(dc, 0);
    const int32_t* c = counters;
    Number(dc, c[0], 145, 168);
    Number(dc, c[1], 168, 209);
    // The rating formula never starts below its base of 4, so a row without minutes shows a dash
    // rather than a rating nobody played for.
    if (c[1] < 1) seasonui::Text(dc, "-", CGfxRect(209, 0, 248, 14));
    else Number(dc, int32_t(StatisticsRating(c)), 209, 248);
    // A row numbered 0 shows a dash here and in the last column, whatever its counters hold. The
    // total passes the test because its number is -1.
    Number(dc, shownNumber ? c[3] : 0, 248, 271);
    Number(dc, c[4], 271, 298);
    // Both limits lie 3 pixels from the cell's centre, leaving room for the slash: the cell from
    // 298 to 350 is centred on 324, so the numerator ends at 321 and the total starts at 327.
    Split(dc, c[5], c[6], 298, 350, 321, 327);
    Split(dc, c[7], c[8], 350, 402, 373, 379);
    Split(dc, c[9], c[10], 402, 454, 425, 431);
    Number(dc, c[11], 454, 477);
    Number(dc, c[12], 477, 500);
    Number(dc, c[13], 500, 523);
    Number(dc, shownNumber ? c[15] : 0, 523, 546);
}

// ---- screen ----

const CEventMap* CStatisticsScreen::GetEventMap() const { return &kMap; }

// Builds the controls, gathers one record per player, sums them for the totals row and fills the
// visible rows. Mode 0 shows the team's season, mode 1 the home side and mode 2 the away side of
// the current match. The team passed in supplies only its id; the data comes from the world's own
// team. Returns 0 when there is no team id or a checked control cannot be created, and 1 when the
// screen is ready.
int CStatisticsScreen::Open(CControlWnd* parentWnd, void* data, int32_t mode) {
    const CTeam* record = static_cast<const CTeam*>(data);
    teamId = record ? uint16_t(record->teamId) : 0;
    if (teamId == 0) return 0;
    CTeamHandle* handle = g_world.GetTeamHandle(teamId);
    CTeam* team = handle ? handle->GetTeam() : nullptr;
    if (!Create(parentWnd, 943, team)) return 0;
    listOuter.Create(this, CGfxRect::FromSize(17, 67, 583, 351), "", 0, 0, kBlack, kBlack);
    // The inner panel is smaller than the black outer one, which stays visible around it as a
    // frame.
    listInner.Create(&listOuter, listOuter.GetLocalRect().Deflate(2), "", 0, 0, kWhite, kWhite);
    listInner.SetFont("Calend8");
    totalsOuter.Create(this, CGfxRect::FromSize(17, 420, 583, 22), "", 0, 0, kBlack, kBlack);
    totalsInner.Create(&totalsOuter, totalsOuter.GetLocalRect().Deflate(2), "", 0, 0, kWhite, kWhite);
    if (!listInner.IsAlive() || !totalsInner.IsAlive()) return 0;
    if (!returnButton.Create(this, CGfxRect::FromSize(511, 448, 112, 25), "RETURN", 0, kScreenManagerMenu, CGfxColour(140, 140, 180),
                             CGfxColour(160, 160, 200)))
        return 0;
    if (!caption.Create(this, CGfxRect::FromSize(151, 17, 295, 26), "STATISTICS", kStyleTransparent, 0, kWhite,
                        CGfxColour::Inherit()))
        return 0;
    caption.SetFont("Deridu14");
    caption.effectParams[1] = 32;
    caption.style |= kStyleStyledText;
    matchLabel.Create(this, 0);
    banner.Create(this, int16_t(teamId));
    dateLabel.Create(this, 447, 0);
    CSurface* smallest = handle ? handle->GetSmallestCrest() : nullptr;
    // A club whose smallest crest has no pixels cannot open this screen. The size is also needed
    // just below, where the crest is centred on (146, 11): one of 16 x 16 starts at (138, 3).
    if (!smallest || !smallest->HasPixels()) return 0;
    crest.Create(&listInner, CGfxRect::FromSize(146 - smallest->width / 2, 11 - smallest->height / 2, smallest->width,
                                                smallest->height),
                 "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    crest.SetStateImage(smallest, 0, 0x20, 50, 0);
    crest.SetImageEffect(32);
    crest.SetImageEffectParam(128);
    char text[160];
    std::snprintf(text, sizeof text, "STATISTICS FOR %s", team && team->name ? team->name : "");
    // The cast to unsigned char matters for accented letters: toupper is undefined for negative
    // values other than EOF.
    for (char* p = text; *p; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
    if (!title.Create(&listInner, CGfxRect::FromSize(163, 2, 440, 17), text, kStyleTransparent | kStyleAlignLeft, 0, kNavy, CGfxColour::Inherit()))
        return 0;
    title.SetFont("Deridu12");
    // Positions are relative to the list panel, whereas the rows start 6 pixels in. The minutes
    // column, 168 to 209 in a row, therefore spans 174 to 215 here, and its icon sits at 181.
    const struct {
        const char* file;
        int x, y, w, h;
    } kIcons[7] = {
        {"img\\estadisticas\\ico_minutos jugados.bmp", 181, 27, 11, 11},
        {"img\\estadisticas\\ico_tiros.bmp", 307, 20, 14, 20},
        {"img\\estadisticas\\ico_pases.bmp", 358, 20, 8, 20},
        {"img\\estadisticas\\ico_entradas.bmp", 410, 25, 17, 11},
        {"img\\estadisticas\\ico_tarjeta amarilla.bmp", 491, 27, 8, 10},
        {"img\\estadisticas\\ico_tarjeta roja.bmp", 513, 27, 8, 10},
        {"img\\estadisticas\\ico_semanas lesionados.bmp", 533, 27, 15, 11},
    };
    for (int i = 0; i < 7; ++i) {
        if (!icons[i].Create(&listInner, CGfxRect::FromSize(kIcons[i].x, kIcons[i].y, kIcons[i].w, kIcons[i].h), "", 0,
                             0, CGfxColour::Inherit(), CGfxColour::Inherit()))
            return 0;
        icons[i].LoadStateImage(kIcons[i].file, 0, 0, 50, 0);
    }
    const struct {
        const char* text;
        int x, w;
        uint32_t style;
        CGfxColour colour;
        const char* font;
    } kHeads[11] = {
        {"#", 7, 24, kStyleTransparent, kNavy, "Deridu10"},      {"PLAYER", 48, 106, kStyleTransparent | kStyleAlignLeft, kBlack, "Deridu10"},
        {"MP", 152, 24, kStyleTransparent, kBlack, "Calend8"},   {"MIN", 194, 24, kStyleTransparent | kStyleAlignLeft, kBlack, "Calend8"},
        {"RATING", 216, 40, kStyleTransparent, kBlack, nullptr}, {"MoM", 255, 24, kStyleTransparent, kBlack, nullptr},
        {"G.", 278, 28, kStyleTransparent, kBlack, nullptr},     {"SHOTS", 322, 36, kStyleTransparent | kStyleAlignLeft, kBlack, nullptr},
        {"PASSES", 368, 42, kStyleTransparent | kStyleAlignLeft, kBlack, nullptr}, {"TAC.", 428, 34, kStyleTransparent | kStyleAlignLeft, kBlack, nullptr},
        {"S.", 461, 24, kStyleTransparent, kBlack, nullptr},
    };
    // The cards and injuries columns carry icons only.
    for (int i = 0; i < 11; ++i) {
        if (!headers[i].Create(&listInner, CGfxRect::FromSize(kHeads[i].x, 26, kHeads[i].w, 17), kHeads[i].text,
                               kHeads[i].style, 0, kHeads[i].colour, CGfxColour::Inherit()))
            return 0;
        if (kHeads[i].font) headers[i].SetFont(kHeads[i].font);
        headers[i].SetTextMargin(0);
    }
    // Rows are 14 high and placed 16 apart, leaving 2-pixel gaps. They start without a player and
    // get their records from FillRows at the end.
    for (int k = 0; k < kRows; ++k)
        if (!rows[k].Create(&listInner, 6, 41 + 16 * k, k + 1, nullptr, 0)) return 0;
    if (!totals.Create(&totalsInner, 6, 2, -1, nullptr, 0)) return 0;
    SetHelpPage(mode == 1 || mode == 2 ? "KALDEXA\\kx5paest.htm" : "KALDEXA\\kx5maest.htm");

    // Starts from an empty list, since the records below are appended.
    statistics.clear();
    int32_t matches = 0;
    referenceMinutes = 0;
    // A statistics array that cannot grow is the game's out of memory.
    OrOutOfMemory([&] {
        // Copies the side's records. The reference minutes are the highest of any player in the
        // list, and the match count is 1. Without a current match the list stays empty and the
        // totals are zero.
        if ((mode == 1 || mode == 2) && g_currentMatch) {
            const CDynArray<CMatchPlayerStats>& list = mode == 1 ? g_currentMatch->homeStats : g_currentMatch->awayStats;
            for (int i = 0; i < list.count; ++i) {
                statistics.push_back(list.data[i]);
                referenceMinutes = std::max(referenceMinutes, list.data[i].minutesPlayed);
            }
            matches = 1;
        } else if (mode == 0 && team) {
            referenceMinutes = int32_t(team->minutesPlayed);
            for (uint32_t i = 0; i < team->squadCount; ++i) {
                const CPlayer* p = team->GetPlayer(i);
                if (!p) continue;
                CMatchPlayerStats row;
                for (int c = 0; c < 17; ++c) row.Counter(c) = int32_t(p->seasonStats[c]);
                // Has to follow the copy loop, because it replaces the season counter in slot 15
                // with the weeks the player is injured.
                row.Counter(15) = p->weeksInjured;
                row.playerId = p->id;
                statistics.push_back(row);
            }
            // Adds up the team's matches over all competitions that exist; empty slots are
            // skipped.
            for (int id = 0; id < kNumCompetitions; ++id)
                if (g_competitions[id]) matches += g_competitions[id]->GetPlayed(teamId);
        }
    });
    // Summing starts at 2 because matches and minutes are the team's, not a sum over players:
    // eleven players with 90 minutes each would make 990 where the row must show 90. The unsigned
    // addition avoids undefined signed overflow.
    int32_t sum[17] = {};
    for (const CMatchPlayerStats& row : statistics)
        for (int c = 2; c < 17; ++c) sum[c] = int32_t(uint32_t(sum[c]) + uint32_t(row.Counter(c)));
    sum[0] = matches;
    sum[1] = referenceMinutes;
    // The number -1 makes the row draw as the team total. Its rating comes from the summed
    // counters, not from an average of the players' ratings.
    totals.Set(-1, sum, 0);
    totals.Redraw(false);

    if (!scrollBar.Create(&listInner, CGfxRect::FromSize(558, 41, 16, 302), "", 0, kIdScrollBar, CGfxColour::Inherit(),
                          CGfxColour::Inherit()))
        return 0;
    scrollBar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("img\\flecha arriba off.bmp", 0, 0, 50, 0);
    scrollBar.Part(CScrollBarWnd::kBackArrow).LoadStateImage("img\\flecha arriba paso.bmp", 2, 0, 50, 0);
    scrollBar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("img\\flecha abajo off.bmp", 0, 0, 50, 0);
    scrollBar.Part(CScrollBarWnd::kForwardArrow).LoadStateImage("img\\flecha abajo paso.bmp", 2, 0, 50, 0);
    // The range depends on the number of records, so it is set only after they are gathered. The
    // bar must also exist before FillRows, which sets its position.
    scrollBar.SetRange(int(statistics.size()), kRows, 1, kRows - 1);
    FillRows(0);
    return 1;
}

// Shows the records from index first onwards: with first = 3 the top row holds record 3 and the
// next one record 4. Each row is rewritten and redrawn, including those past the end of the list.
void CStatisticsScreen::FillRows(int first) {
    for (int j = 0; j < kRows; ++j) {
        const size_t e = size_t(first + j);
        CStatsRowWnd& row = rows[j];
        // The sign test guards the index: a negative sum cast to size_t becomes huge or wraps. A
        // negative first therefore empties every row.
        if (first >= 0 && e < statistics.size()) {
            const CMatchPlayerStats& s = statistics[e];
            int32_t values[17];
            for (int c = 0; c < 17; ++c) values[c] = s.Counter(c);
            const CPlayer* p = g_playerIndex.GetPlayer(s.playerId);
            // A player outside the index draws as an empty row.
            if (p) row.Set(p->shirtNumber, values, s.playerId);
            else row.Set(-2, nullptr, 0);
        } else {
            // Rows are reused while scrolling, so one past the last record must be cleared or it
            // would keep its old player.
            row.Set(-2, nullptr, 0);
        }
        row.Redraw(false);
    }
    // Keeps the bar in step when the call did not come from scrolling, as at the end of Open.
    scrollBar.SetPosition(first);
}

void CStatisticsScreen::OnReturn(CControlWnd*) {
    // Set before the modal loop is told to end, so the argument is already in place when the
    // screen closes.
    nextArgument = 0;
    EndModal(kScreenManagerMenu);
}

// The bar's position is used directly as the index of the top record.
void CStatisticsScreen::OnScroll(CControlWnd*) { FillRows(scrollBar.GetPosition()); }
