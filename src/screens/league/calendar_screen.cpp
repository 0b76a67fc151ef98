// The calendar screen, its match panels and the pop-up of a day.
#include "screens/league/calendar_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "competitions/competition.h"
#include "match/match_record.h"
#include "screens/league/results_screen.h"
#include "screens/league/season_draw.h"
#include "toolkit/registries.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kYellow(255, 255, 0), kButtonFace(160, 160, 200);

// Control ids of the screen and of the match day pop-up.
enum : int { kIdResults = 1, kIdTables = 2, kIdLeft = 3, kIdRight = 4, kIdDay = 5, kIdPopupOk = 10 };

// A row gives an event, a first and a last control id, equal here because each handler serves one
// control, and the handler. The zero row closes the table and has to stay last.
const CEventMapEntry kEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CCalendarScreen::OnReturn), 0},
    {kEventClick, kIdResults, kIdResults, VD_EVENT_HANDLER(CCalendarScreen::OnResults), 0},
    {kEventClick, kIdTables, kIdTables, VD_EVENT_HANDLER(CCalendarScreen::OnTables), 0},
    {kEventClick, kIdLeft, kIdLeft, VD_EVENT_HANDLER(CCalendarScreen::OnLeft), 0},
    {kEventClick, kIdRight, kIdRight, VD_EVENT_HANDLER(CCalendarScreen::OnRight), 0},
    {kEventClick, kIdDay, kIdDay, VD_EVENT_HANDLER(CCalendarScreen::OnDay), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

const CEventMapEntry kPopupEntries[] = {
    {kEventClick, kIdPopupOk, kIdPopupOk, VD_EVENT_HANDLER(CMatchDayPopup::OnOk), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kPopupMap = {CScreenWnd::RootEventMap(), kPopupEntries};

// The day colours in the order they are checked; the divisions count once.
struct DayColour {
    int first, last;
    CGfxColour unplayed, played;
};
// The order matters: CalendarDayColours walks the whole table and a later row overwrites an
// earlier one. A day with both a match of competition 2 and one of competition 4 gets the colours
// of row 4. Id 12 has no row, so it never colours a day.
const DayColour kDayColours[10] = {
    {9, 9, {170, 255, 170}, {17, 90, 34}},    {7, 7, {255, 204, 255}, {110, 80, 120}},
    {8, 8, {255, 191, 170}, {170, 0, 0}},     {10, 10, {192, 192, 192}, {80, 80, 80}},
    {11, 11, {160, 160, 164}, {44, 44, 44}},  {13, 13, {212, 191, 0}, {135, 73, 22}},
    {0, 3, {166, 202, 240}, {0, 0, 128}},     {4, 4, {255, 255, 170}, {128, 128, 0}},
    {5, 5, {160, 160, 200}, {120, 120, 160}}, {6, 6, {192, 192, 192}, {80, 80, 80}},
};

struct Legend {
    int y;
    CGfxColour colour;
    const char* text;
};
// The colours repeat the unplayed colours of kDayColours, so a change there has to be made here
// too. The screen creates one swatch and one label per row, in loops that count to ten.
const Legend kLegend[10] = {
    {69, {166, 202, 240}, "LEAGUE"},          {86, {255, 255, 170}, "F.A. CUP"},
    {103, {170, 255, 170}, "EUROPEAN LEAGUE"}, {120, {255, 191, 170}, "CUP WINNER'S"},
    {137, {255, 204, 255}, "U.E.F.A."},        {154, {192, 192, 192}, "CHARITY SHIELD"},
    {171, {192, 192, 192}, "EURO. SUPERCUP"},  {188, {160, 160, 164}, "INTERCONTINENTAL"},
    {204, {212, 191, 0}, "PRESEASON"},         {220, {160, 160, 200}, "COCA-COLA CUP"},
};

// One scheme serves competitions 0 to 3; kSchemes starts at competition 4.
const CCalendarScheme kDivisionScheme = {"img\\galdern\\copas\\league calendario.bmp",
                                         {200, 220, 240}, {117, 147, 187}, {30, 52, 98}, {160, 180, 200},
                                         {59, 85, 130}, {0, 0, 128}, {117, 147, 187}};
// Indexed by competition - 4, so entry 0 belongs to 4 and entry 9 to 13. The entry for 12 keeps
// its place with a null icon, which CalendarScheme reports as no scheme; removing it would shift
// 13 out of its slot.
const CCalendarScheme kSchemes[10] = {
    {"img\\galdern\\copas\\facup calendario.bmp", {255, 255, 170}, {212, 191, 0}, {85, 95, 0}, {255, 223, 85},
     {128, 128, 0}, {128, 128, 0}, {255, 255, 85}},
    {"img\\galdern\\copas\\cocacola calendario.bmp", {160, 160, 200}, {120, 120, 160}, {60, 60, 100}, {140, 140, 180},
     {60, 60, 100}, {120, 120, 160}, {160, 160, 200}},
    {"img\\galdern\\copas\\charity calendario.bmp", {192, 192, 192}, {128, 128, 128}, {44, 44, 44}, {144, 144, 144},
     {80, 80, 80}, {80, 80, 80}, {192, 192, 192}},
    {"img\\copas\\uefa calendario.bmp", {200, 170, 210}, {120, 120, 160}, {70, 40, 80}, {160, 160, 200}, {60, 60, 100},
     {110, 80, 120}, {160, 160, 200}},
    {"img\\copas\\recopa calendario.bmp", {255, 223, 170}, {255, 191, 170}, {132, 26, 26}, {212, 192, 170},
     {132, 26, 26}, {128, 0, 0}, {212, 127, 0}},
    {"img\\copas\\ligacampeones calendario.bmp", {192, 227, 192}, {127, 159, 85}, {50, 70, 0}, {127, 191, 85},
     {60, 90, 0}, {17, 90, 34}, {180, 210, 50}},
    {"img\\copas\\supercopa_europa calendario.bmp", {192, 192, 192}, {128, 128, 128}, {44, 44, 44}, {144, 144, 144},
     {80, 80, 80}, {80, 80, 80}, {192, 192, 192}},
    {"img\\copas\\intercontinental calendario.bmp", {160, 160, 164}, {80, 80, 80}, {22, 22, 22}, {100, 100, 100},
     {44, 44, 44}, {44, 44, 44}, {128, 128, 128}},
    {nullptr, {}, {}, {}, {}, {}, {}, {}},
    {"img\\copas\\balon calendario.bmp", {212, 191, 0}, {212, 127, 0}, {102, 50, 12}, {212, 159, 0}, {135, 73, 22},
     {102, 50, 12}, {212, 127, 0}},
};

const char* const kMonthsShort[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

CDate FirstOfMonth(const CDate& d) { return CDate(1, d.month, d.year); }
// An all-zero date stands for "no day": blank grid cells, day buttons without a match and
// competitions without dates are recognised by it.
bool IsEmptyDate(const CDate& d) { return d.year == 0 && d.month == 0 && d.day == 0; }

// The competition's match of the club on the date: 1 with the match (null
// for a tie not yet drawn) and the round name.
int Find(int competition, const CDate& date, int teamId, CMatch** match, char* round, size_t size) {
    CCompetition* c = competition >= 0 && competition < kNumCompetitions ? g_competitions[competition] : nullptr;
    *match = nullptr;
    // Both outputs are cleared before the early return below, so a caller that gets 0 never reads
    // a match or round name left from an earlier search.
    if (round && size) round[0] = 0;
    if (!c || teamId <= 0) return 0;
    char scratch[100];
    // FindMatch is always given a buffer for the round name; a caller that does not want the name
    // passes null and the text lands in scratch.
    return c->FindMatch(match, date, teamId, round ? round : scratch, round ? size : sizeof scratch) ? 1 : 0;
}

// The group a club plays in, else the competition's name.
void GroupText(int competition, int teamId, char* out, size_t size) {
    out[0] = 0;
    // The id indexes the table unchecked, so it must be a valid competition id. The callers here
    // pass ids for which Find has already reported a match.
    CCompetition* c = g_competitions[competition];
    if (!c) return;
    const int groups = c->GetNumGroups();
    // A group counts only if it holds the club and also yields a name; otherwise the search goes
    // on, and the competition's own name is the fallback after the loop.
    for (int g = 0; g < groups; ++g)
        if (c->IsTeamInGroup(g, teamId) && c->GetGroupName(g, out, size)) return;
    if (!c->GetName(out, size)) out[0] = 0;
}

void Upper(char* text) {
    // The cast matters for letters above 127: a plain char may be negative there, and toupper is
    // undefined for such values.
    for (; *text; ++text) *text = char(std::toupper(static_cast<unsigned char>(*text)));
}

bool MakeLabel(CTextWnd& label, CControlWnd* parent, const CGfxRect& rect, const char* text, uint32_t style,
               CGfxColour textColour, CGfxColour face) {
    if (!label.Create(parent, rect, text, style, 0, textColour, face)) return false;
    label.SetTextMargin(0);
    return true;
}

// A crest picture in a control of its size centred on (cx, cy).
bool MakeCrest(CControlWnd& c, CControlWnd* parent, CSurface* crest, int cx, int cy, CGfxColour face, uint8_t effect) {
    // No picture counts as success and leaves the control uncreated, so a club without a crest
    // does not stop the panel from being built.
    if (!crest || !crest->HasPixels()) return true;
    // Halves are integer divisions: a crest 25 wide centred on 31 starts at 31 - 12 = 19.
    if (!c.Create(parent, CGfxRect::FromSize(cx - crest->width / 2, cy - crest->height / 2, crest->width, crest->height),
                  "", kStyleTransparent, 0, CGfxColour::Inherit(), face))
        return false;
    c.SetStateImage(crest, 0, 0, 50, 0);
    c.SetImageEffect(effect);
    c.SetImageEffectParam(128);
    return true;
}

}  // namespace

// ---- the pure parts ----

void CalendarMonthGrid(const CDate& month, CDate grid[2][5][7]) {
    // Lays out two months as pages of five weeks, Sunday first. A month that needs a sixth week
    // carries its last days over to the top row of the next page. Every cell is blanked first,
    // because the walk below writes only the cells that get a day.
    for (int p = 0; p < 2; ++p)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 7; ++c) grid[p][r][c] = CDate();
    // The walk starts one month early, since that month may spill days into the first page.
    // Weekdays count from Monday as 0, so adding 1 modulo 7 puts Sunday (6) in column 0 and Monday
    // in column 1.
    CDate day = FirstOfMonth(month).SubtractSpan(CDateSpan{0, 0, 1});
    int p = 0, r = 0, c = (day.GetWeekday() + 1) % 7;
    // p moves in steps of five: 0 is the month before, whose days are not stored, 5 the first
    // page, 10 the second, and 15 ends the walk. Days that spill from the second page are
    // therefore not stored. Three months take at most 92 days, so guard only stops a walk that
    // fails to advance.
    for (int guard = 0; p < 15 && guard < 200; ++guard) {
        if (p > 0) grid[p / 5 - 1][r][c] = day;
        // The last cell is full, so the rest of the month continues on the next page. A 31-day
        // month starting on a Saturday reaches the 29th here; the 30th and 31st then take columns
        // 0 and 1 of the next page, and the 1st follows in column 2.
        if (c == 6 && r == 4) {
            p += 5, r = 0, c = 0;
        } else if (day.day == day.DaysInMonth() && r > 0) {
            // The month ended inside its own page, so the next one opens a new page at the
            // following weekday. The r > 0 test keeps spilled days out of this branch: their month
            // also ends, but in row 0 of a page that already belongs to the next month.
            p += 5, r = 0, c = (c + 1) % 7;
        } else if (++c > 6) {
            c = 0, ++r;
        }
        day.NextDay();
    }
}

// Finds the months the screen may page through, from the earliest first date and the latest last
// date of all competitions. With nothing to go by it returns false and leaves both outputs
// untouched, so the caller has to supply a range.
bool CalendarSeasonRange(CDate& firstMonth, CDate& lastMonth) {
    CDate first, last;
    bool any = false;
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        CDate a, b;
        c->GetFirstDate(&a);
        c->GetLastDate(&b);
        // A competition without a match yet has no say.
        if (IsEmptyDate(a) || IsEmptyDate(b) || !a.IsValid() || !b.IsValid()) continue;
        // Testing any first makes the first usable competition set both ends, so the blank
        // starting dates are never compared.
        if (!any || a.IsBefore(first)) first = a;
        if (!any || last.IsBefore(b)) last = b;
        any = true;
    }
    if (!any) return false;
    firstMonth = FirstOfMonth(first);
    // The screen shows two months, so the last left-hand page is one month before the final match.
    // Matches from August to May give August as the first and April as the last, which shows April
    // and May. Going to the first of the month before subtracting avoids days that the shorter
    // month lacks.
    lastMonth = FirstOfMonth(last).SubtractSpan(CDateSpan{0, 0, 1});
    // With all matches in a single month the subtraction lands before firstMonth; the range then
    // shrinks to that one month.
    if (lastMonth.IsBefore(firstMonth)) lastMonth = firstMonth;
    return true;
}

// Returns whether the club has a match on the date. Without one, face and text keep what the
// caller put in, which ShowMonths uses for its defaults.
bool CalendarDayColours(const CDate& date, int teamId, CGfxColour& face, CGfxColour& text) {
    bool matchDay = false;
    for (const DayColour& row : kDayColours)
        for (int id = row.first; id <= row.last; ++id) {
            CMatch* m = nullptr;
            if (!Find(id, date, teamId, &m, nullptr, 0)) continue;
            // A tie that is not yet drawn comes back as a null match and counts as unplayed.
            const bool played = m && m->played;
            face = played ? row.played : row.unplayed;
            text = played ? kWhite : kBlack;
            matchDay = true;
            // Leaves only the loop over the ids of this row; the later rows are still checked and
            // may replace the colours.
            break;
        }
    return matchDay;
}

// Returns a pointer into the constant tables, which the caller does not own, or null for an id
// without a scheme. Callers check for null before they read colours or the icon path.
const CCalendarScheme* CalendarScheme(int competition) {
    if (competition >= 0 && competition <= 3) return &kDivisionScheme;
    if (competition < 4 || competition > 13 || !kSchemes[competition - 4].icon) return nullptr;
    return &kSchemes[competition - 4];
}

// Collects the club's next four matches after today across all competitions, earliest first. The
// entries hold bare match pointers, and those for undrawn ties point into placeholders, so that
// vector must live as long as the list is used.
std::vector<CNextMatchEntry> FindNextMatches(int teamId, const CDate& today,
                                             std::vector<std::unique_ptr<CMatch>>& placeholders) {
    std::vector<CNextMatchEntry> list;
    for (int id = 0; id < kNumCompetitions; ++id) {
        CCompetition* c = g_competitions[id];
        if (!c) continue;
        CDate last;
        c->GetLastDate(&last);
        if (IsEmptyDate(last)) continue;
        CDate d = today;
        d.NextDay();
        // Tries every day up to the competition's last date, that date included. The limit of 800
        // days bounds the loop if the dates are far apart.
        for (int guard = 0; !last.IsBefore(d) && guard < 800; ++guard, d.NextDay()) {
            CMatch* m = nullptr;
            if (!Find(id, d, teamId, &m, nullptr, 0)) continue;
            size_t at = 0;
            while (at < list.size() && !d.IsBefore(list[at].date)) ++at;
            // Four earlier or equal dates are already listed, so this match cannot get in. The
            // test comes before the placeholder is made, so none is made for a rejected match.
            if (at >= 4) continue;
            if (!m) {
                placeholders.push_back(std::make_unique<CMatch>());
                m = placeholders.back().get();
                m->homeTeamId = uint16_t(teamId);
                m->awayTeamId = 0;
            }
            // Equal dates go behind those already listed, so the lower competition id comes first.
            // With the 3rd, 10th, 17th and 24th listed, a match on the 12th goes in at index 2 and
            // the 24th drops off the end.
            list.insert(list.begin() + long(at), CNextMatchEntry{d, m, id});
            if (list.size() > 4) list.pop_back();
        }
    }
    return list;
}

// ---- day button ----

bool CCalendarDayButton::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t buttonStyle,
                                int id, CGfxColour faceColour, CGfxColour outlineColour, CGfxColour hover,
                                CGfxColour textColourIn, CGfxColour frameColour) {
    // The control is made two pixels larger on each side than the day cell to leave room for the
    // frame; Draw deflates by the same two pixels to get the cell back. A 17 by 15 cell gives a 21
    // by 19 control, and with cells 20 and 18 apart neighbours overlap by one pixel.
    if (!CStaticWnd::Create(parentWnd, rect.Deflate(-2), text, buttonStyle | kStyleHoverColours | kStyleTransparent, id, textColourIn,
                            CGfxColour::Inherit()))
        return false;
    face = faceColour;
    outline = outlineColour;
    hoverFrame = hover;
    frame = frameColour;
    return true;
}

void CCalendarDayButton::OnMouseEnter(int x, int y, uint32_t flags) {
    // Its frame overlaps the neighbours: drawn over them.
    BringToFront(false);
    CButtonWnd::OnMouseEnter(x, y, flags);
}

// Paints the cell, then the frame around it, then the number. The fixed frame gives way while the
// mouse is over the day, and the hover frame appears only on days that carry a club and a date,
// the ones that react to a click.
void CCalendarDayButton::Draw(CDrawContext& dc) {
    const CGfxRect cell = GetLocalRect().Deflate(2);
    dc.FillRectColour(cell, face, 256);
    dc.DrawRectOutline(cell, outline, 256);
    const bool hover = (state & kStateHover) != 0;
    if (hasFrame && !hover) dc.DrawFrame(GetLocalRect(), 2, frame);
    if ((style & kStyleHoverColours) && hover && teamId && !IsEmptyDate(date)) dc.DrawFrame(GetLocalRect(), 2, hoverFrame);
    seasonui::Align(dc, 0);
    seasonui::Text(dc, Caption(), cell.Deflate(1));
}

// ---- date caption ----

bool CDateCaptionWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const CDate* at, CGfxColour dayName,
                             CGfxColour dayNumber, CGfxColour monthText, CGfxColour faceColour) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    dayNameColour = dayName;
    dayNumberColour = dayNumber;
    monthColour = monthText;
    face = faceColour;
    // The date is copied, so the pointer has to be valid only during this call.
    date = at ? *at : CDate();
    return true;
}

// Draws the weekday in the upper half and the day with its month in the lower half. The lower text
// has two colours but is centred as one piece, so it is measured whole and then drawn in two parts
// that meet at join.
void CDateCaptionWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.FillRectColour(r, face, 256);
    const int half = r.Height() / 2;
    dc.SelectFont("Deridu10");
    dc.textColour = dayNameColour;
    seasonui::Align(dc, 0);
    char name[24] = "";
    // Weekday 2 is Wednesday, which gets a fixed short form instead of the formatted name.
    if (date.GetWeekday() == 2) std::snprintf(name, sizeof name, "Weds");
    else if (!date.FormatDayName(name, sizeof name)) name[0] = 0;
    seasonui::Text(dc, name, CGfxRect(0, 0, r.right, half));
    dc.SelectFont("Deridu12");
    char number[16];
    // The trailing space belongs to the number, so it is measured with it and separates day and
    // month.
    std::snprintf(number, sizeof number, "%u ", unsigned(date.day));
    const char* month = date.month >= 1 && date.month <= 12 ? kMonthsShort[date.month - 1] : "";
    char both[32];
    std::snprintf(both, sizeof both, "%s%s", number, month);
    const int total = MeasureText(dc.font, both).x;
    // The text starts at the middle less half its width, and the number's width then gives the
    // meeting point. In a box 71 wide, with 40 for the whole text and 16 for the number, join is
    // 35 - 20 + 16 = 31. The widths hold only for the font selected above.
    const int join = r.Width() / 2 - total / 2 + MeasureText(dc.font, number).x;
    dc.textColour = dayNumberColour;
    seasonui::Align(dc, 1);
    seasonui::Text(dc, number, CGfxRect(0, half, join, r.bottom));
    dc.textColour = monthColour;
    seasonui::Align(dc, -1);
    seasonui::Text(dc, month, CGfxRect(join, half, r.right, r.bottom));
}

void CCalendarTabWnd::Draw(CDrawContext& dc) {
    dc.FillRectColour(GetLocalRect(), faceColour, 256);
    // The orientation is kept in the shared drawing context, so it is saved here and put back at
    // the end; otherwise later text drawn with the same context would be turned as well.
    const uint8_t orientation = dc.style[4];
    dc.style[4] = 1;  // a quarter turn: the caption runs down the tab
    seasonui::Align(dc, 0);
    seasonui::Text(dc, Caption(), GetLocalRect());
    dc.style[4] = orientation;
}

// ---- match lines (TODAY and the pop-up) ----

bool CMatchLines::Build(CControlWnd* box, int competition, const CMatch& match, const char* round, int teamId,
                        bool popup, bool preseasonPopupIcon) {
    // Fills the box with a line of club names and flags, a line of group and round between two
    // icons, and a crest at either side. False means that the competition has no scheme or a
    // control could not be created; controls made before that stay until the owner destroys them.
    const CCalendarScheme* scheme = CalendarScheme(competition);
    if (!scheme) return false;
    if (!line1.Create(box, CGfxRect::FromSize(61, 8, 340, 22), "", 0, 0, kWhite, kBlack)) return false;
    if (!line2.Create(box, CGfxRect::FromSize(61, 34, 340, 33), "", 0, 0, kWhite, kBlack)) return false;
    for (CControlWnd* l : {&line1, &line2}) {
        l->SetFont("Deridu12");
        l->style |= kStyleStyledText;
    }
    const char* iconFile = preseasonPopupIcon && competition == 13 ? "img\\tolva\\copas\\balon calendario.bmp" : scheme->icon;
    icon.LoadImage(iconFile, 0, -1);
    const int home = match.homeTeamId, away = match.awayTeamId;
    CGfxRect dashRect = CGfxRect::FromSize(32, 1, 276, 20);
    // In the pop-up an unknown side gets no flag, so the strip behind the names stretches over the
    // flag's place. An unknown home side moves the left edge from 32 to 1 and keeps the right edge
    // at 308; an unknown away side moves the right edge out by 31.
    if (popup && home == 0) dashRect = CGfxRect::FromSize(1, 1, 307, 20);
    if (popup && away == 0) dashRect.right += 31;
    if (!MakeLabel(dash, &line1, dashRect, "-", 0, kBlack, scheme->band)) return false;
    char homeText[80], awayText[80];
    // The names are copied because Upper changes its text in place, and the club's own name must
    // not be altered. Longer names are cut to fit the buffer.
    std::snprintf(homeText, sizeof homeText, "%s", home ? seasonui::ClubName(home) : (popup ? "???" : ""));
    std::snprintf(awayText, sizeof awayText, "%s", away ? seasonui::ClubName(away) : (popup ? "???" : ""));
    Upper(homeText);
    Upper(awayText);
    // The names are transparent and lie over the strip that carries the dash. The home name ends
    // at 165 and the away name starts at 176, which leaves 11 pixels around the strip's normal
    // centre at 170.
    if (!MakeLabel(homeName, &line1, CGfxRect::FromSize(32, 1, 133, 20), homeText, kStyleTransparent | kStyleAlignRight, kBlack, scheme->band))
        return false;
    if (!MakeLabel(awayName, &line1, CGfxRect::FromSize(176, 1, 133, 20), awayText, kStyleTransparent | kStyleAlignLeft, kBlack, scheme->band))
        return false;
    for (CTextWnd* t : {&dash, &homeName, &awayName}) t->SetFont("Deridu10");
    homeName.style |= kStyleStyledText;
    awayName.style |= kStyleStyledText;
    char group[100];
    GroupText(competition, teamId, group, sizeof group);
    // The labels run from 29 to 311, between two icons 29 wide, and so fill the line's 340 pixels
    // exactly.
    if (!MakeLabel(roundLabel, &line2, CGfxRect::FromSize(29, 17, 282, 15), round, 0, scheme->roundText,
                   scheme->roundFace))
        return false;
    if (!MakeLabel(groupLabel, &line2, CGfxRect::FromSize(29, 1, 282, 15), group, 0, scheme->groupText,
                   scheme->groupFace))
        return false;
    roundLabel.style |= kStyleStyledText;
    groupLabel.style |= kStyleStyledText;
    if (!leftIcon.Create(&line2, CGfxRect::FromSize(0, 0, 29, 33), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return false;
    if (!rightIcon.Create(&line2, CGfxRect::FromSize(311, 0, 29, 33), "", 0, 0, CGfxColour::Inherit(),
                          CGfxColour::Inherit()))
        return false;
    if (icon.HasPixels()) {
        leftIcon.SetStateImage(&icon, 0, 0, 50, 0);
        rightIcon.SetStateImage(&icon, 0, 0, 50, 0);
    }
    const struct {
        CControlWnd* flag;
        int team, x;
    } flags[2] = {{&homeFlag, home, 1}, {&awayFlag, away, 309}};
    for (const auto& f : flags) {
        const CTeam* t = f.team ? g_world.GetTeam(uint32_t(f.team)) : nullptr;
        const uint32_t country = t ? t->country : 0;
        // The pop-up leaves out the flag of an unknown side or country. The TODAY panel goes on
        // with country 0 and creates the control all the same.
        if (popup && (!f.team || !country)) continue;
        if (!f.flag->Create(&line1, CGfxRect::FromSize(f.x, 1, 30, 20), "", 0, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
            return false;
        char path[48];
        // The remainder keeps the number to four digits, padded with zeros: country 34 gives
        // ba960034.bmp.
        std::snprintf(path, sizeof path, "DBDAT\\BANDERAS\\ba96%04u.bmp", unsigned(country % 10000));
        f.flag->LoadStateImage(path, 0, 0, 50, 0);
    }
    // The crest centres mirror each other in a box 465 wide: 465 - 31 = 434. Side 0 has no club
    // and so gets no crest.
    if (home && !MakeCrest(homeCrest, box, seasonui::SmallCrest(home), 31, 41, CGfxColour::Inherit(), 0x20))
        return false;
    if (away && !MakeCrest(awayCrest, box, seasonui::SmallCrest(away), 434, 41, CGfxColour::Inherit(), 0x20))
        return false;
    return true;
}

// ---- pop-up ----

void MatchDayPopupColours(CGfxColour c, CGfxColour& dark, CGfxColour& light) {
    // Derives a dark and a light shade from a day's colour by its length as a vector. (0, 0, 128)
    // has length 128, so dark keeps it and light becomes (0, 0, 255) after the cap. (110, 80, 120)
    // has length of about 181 and changes both ways, to (55, 40, 60) and (220, 160, 240).
    const int r = c.red, g = c.green, b = c.blue;
    const double m = std::sqrt(double(r * r + g * g + b * b));
    dark = m > 128 ? CGfxColour(uint8_t(r / 2), uint8_t(g / 2), uint8_t(b / 2)) : c;
    light = m < 192 ? CGfxColour(uint8_t(std::min(255, 2 * r)), uint8_t(std::min(255, 2 * g)), uint8_t(std::min(255, 2 * b)))
                    : c;
}

const CEventMap* CMatchDayPopup::GetEventMap() const { return &kPopupMap; }

void CMatchDayPopup::OnOk(CControlWnd*) { EndModal(0); }

// Creates the pop-up centred on the 640 by 480 screen, at (88, 183), and fills it for the club's
// match on the date. It returns 0 if a control fails or no competition has such a match; the
// caller runs the pop-up only on a nonzero result.
int CMatchDayPopup::Open(CCalendarScreen* parentScreen, int16_t team, const CDate& date, CGfxColour c) {
    if (!CScreenWnd::Create(parentScreen, CGfxRect::FromSize(640 / 2 - 465 / 2, 480 / 2 - 115 / 2, 465, 115), "",
                            kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
        return 0;
    // Has to come before the button and the caption, which take light and dark as their colours.
    MatchDayPopupColours(c, dark, light);
    if (!okButton.Create(this, CGfxRect::FromSize(335, 80, 120, 24), "OK", 0, kIdPopupOk, light, light)) return 0;
    okButton.SetHighlightColour(light);
    char text[64];
    std::snprintf(text, sizeof text, "MATCH ON DATE %ld/%ld/%ld", long(date.day), long(date.month), long(date.year));
    if (!MakeLabel(captionLabel, this, CGfxRect::FromSize(60, 80, 270, 24), text, kStyleTransparent | kStyleAlignLeft,
                   dark, CGfxColour::Inherit()))
        return 0;
    captionLabel.SetFont("Deridu12");
    captionLabel.style |= kStyleStyledText;
    // The first competition with a match of the club on the day; a club
    // plays at most one match a day.
    for (int id = 0; id < kNumCompetitions; ++id) {
        CMatch* match = nullptr;
        char round[100] = "";
        if (!Find(id, date, team, &match, round, sizeof round)) continue;
        competition = id;
        if (!match) {
            // The placeholder is a member, reset before use so that no data of an earlier match
            // stays in it. Only the two club ids are set, with 0 for the opponent still to be
            // drawn.
            placeholder = CMatch();
            placeholder.homeTeamId = uint16_t(team);
            placeholder.awayTeamId = 0;
            match = &placeholder;
        }
        return lines.Build(this, id, *match, round, team, true, true) ? 1 : 0;
    }
    return 0;
}

void CMatchDayPopup::Draw(CDrawContext& dc) {
    CScreenWnd::Draw(dc);
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
}

// ---- screen ----

const CEventMap* CCalendarScreen::GetEventMap() const { return &kMap; }

int CCalendarScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    const CTeam* record = static_cast<const CTeam*>(data);
    // Opened without a team, the screen uses club 0, for which Find reports no match on any date.
    teamId = record ? uint16_t(record->teamId) : 0;
    CTeamHandle* handle = teamId ? g_world.GetTeamHandle(teamId) : nullptr;
    if (!Create(parentWnd, kId, handle ? handle->GetTeam() : nullptr)) return 0;
    parentWindow = parentWnd;
    SetHelpPage("KALDEXA\\kx5macal.htm");
    // Each pair forms an L: a strip along the lower edge of a box and one down its right edge. The
    // second is a child part of the first and is created only if the first was.
    const CGfxRect kShadows[8][2] = {
        {{10, 299, 40, 304}, {35, 224, 40, 304}},   {{38, 299, 508, 304}, {503, 224, 508, 304}},
        {{10, 470, 40, 475}, {35, 309, 40, 475}},   {{38, 470, 508, 475}, {503, 309, 508, 475}},
        {{41, 193, 74, 198}, {69, 100, 74, 198}},   {{461, 193, 494, 198}, {489, 100, 494, 198}},
        {{80, 207, 255, 212}, {250, 74, 255, 212}}, {{280, 207, 455, 212}, {450, 74, 455, 212}},
    };
    for (int i = 0; i < 8; ++i)
        if (shadows[i].Create(this, kShadows[i][0], 128, 5)) shadows[i].side.Create(this, kShadows[i][1], 128, 5);
    // A legend row uses two shadow slots, 2 * i for the swatch and 2 * i + 1 for the label, so ten
    // rows take twenty.
    for (int i = 0; i < 10; ++i) {
        const int y = kLegend[i].y;
        if (legendShadows[2 * i].Create(this, CGfxRect(538, y + 14, 555, y + 17), 128, 3))
            legendShadows[2 * i].side.Create(this, CGfxRect(552, y, 555, y + 17), 128, 3);
        if (legendShadows[2 * i + 1].Create(this, CGfxRect(555, y + 14, 643, y + 17), 128, 3))
            legendShadows[2 * i + 1].side.Create(this, CGfxRect(640, y, 643, y + 17), 128, 3);
    }
    SetFont("Calend8");
    for (int i = 0; i < 10; ++i) {
        const int y = kLegend[i].y;
        if (!legendSwatches[i].Create(this, CGfxRect::FromSize(538, y, 14, 14), "", 0, 0, kLegend[i].colour, kBlack,
                                      kBlack, kBlack, kBlack))
            return 0;
        if (!legendLabels[i].Create(this, CGfxRect::FromSize(555, y, 85, 14), kLegend[i].text, kStyleAlignLeft, 0, kBlack,
                                    CGfxColour(180, 200, 220)))
            return 0;
    }
    if (!returnButton.Create(this, CGfxRect::FromSize(522, 435, 104, 27), "RETURN", 0, kScreenManagerMenu, kYellow, kButtonFace))
        return 0;
    if (!resultsButton.Create(this, CGfxRect::FromSize(513, 282, 120, 24), "RESULTS", 0, kIdResults, kYellow, kButtonFace))
        return 0;
    if (!tablesButton.Create(this, CGfxRect::FromSize(513, 315, 120, 24), "LEAGUE TABLES", 0, kIdTables, kYellow, kButtonFace))
        return 0;
    if (!todayTab.Create(this, CGfxRect::FromSize(10, 224, 25, 75), "TODAY", 0, 0, kYellow, kBlack)) return 0;
    if (!nextTab.Create(this, CGfxRect::FromSize(10, 309, 25, 161), "NEXT", 0, 0, CGfxColour(255, 223, 0), kBlack))
        return 0;
    for (CCalendarTabWnd* t : {&todayTab, &nextTab}) {
        t->SetTextMargin(0);
        t->SetFont("Deridu14");
        t->style |= kStyleStyledText;
    }
    dateLabel.Create(this, 447, 0);
    teamLabel.Create(this, teamId, 0);
    banner.Create(this, int16_t(teamId));
    if (!caption.Create(this, CGfxRect::FromSize(150, 17, 297, 25), "THE CALENDAR", kStyleTransparent, 0, kWhite,
                        CGfxColour::Inherit()))
        return 0;
    caption.SetFont("Deridu14");
    caption.effectParams[1] = 32;
    caption.style |= kStyleStyledText;
    for (int p = 0; p < 2; ++p) {
        if (!pages[p].Create(this, CGfxRect::FromSize(80 + 200 * p, 84, 170, 123), "", 0, 0, kBlack, kWhite)) return 0;
        if (!rings[p].Create(this, CGfxRect::FromSize(80 + 200 * p, 74, 170, 10), "", kStyleTransparent, 0,
                             CGfxColour::Inherit(), CGfxColour::Inherit()))
            return 0;
        rings[p].LoadStateImage("img\\calendario\\anillas.bmp", 0, 0, 50, 0);
    }
    SetFont("Deridu10");
    for (int p = 0; p < 2; ++p) {
        if (!MakeLabel(monthTitles[p], this, CGfxRect(80 + 200 * p, 84, 250 + 200 * p, 101), "", kStyleTransparent,
                       CGfxColour(210, 0, 0), CGfxColour::Inherit()))
            return 0;
        static const char* const kLetters[7] = {"S", "M", "T", "W", "T", "F", "S"};
        // The letters stand over the day columns: a page starts at 80 + 200 * p and its cells at
        // 16 + 20 * c, which adds up to the 96 used here. Moving one means moving the other.
        for (int c = 0; c < 7; ++c)
            if (!MakeLabel(weekdays[7 * p + c], this, CGfxRect::FromSize(96 + 200 * p + 20 * c, 99, 17, 14), kLetters[c],
                           kStyleTransparent, kBlack, CGfxColour::Inherit()))
                return 0;
    }
    const struct {
        CButtonWnd* b;
        int x, id;
        const char* file;
    } arrows[2] = {{&leftArrow, 41, kIdLeft, "img\\calendario\\flecha izq.bmp"}, {&rightArrow, 461, kIdRight, "img\\calendario\\flecha der.bmp"}};
    for (const auto& a : arrows) {
        // Grown by two pixels on each side, as with the day buttons, to leave room for the hover
        // frame.
        if (!a.b->Create(this, CGfxRect::FromSize(a.x, 100, 28, 93).Deflate(-2), "", kStyleHoverFrame | kStyleTransparent, a.id,
                         CGfxColour::Inherit(), CGfxColour::Inherit()))
            return 0;
        a.b->LoadStateImage(a.file, 0, 0, 50, 0);
        a.b->stateLevels[3] = 128;
        a.b->stateLevels[4] = 64;
        a.b->sounds[kSoundEnter] = FindSoundEffect("pasa8");
        a.b->sounds[kSoundLDown] = FindSoundEffect("selec8");
        a.b->SetHighlightColour(kWhite);
    }
    // Without any dated match both limits become the current month, which leaves both arrows
    // disabled.
    if (!CalendarSeasonRange(firstMonth, lastMonth)) firstMonth = lastMonth = FirstOfMonth(g_currentDate);
    CDate shown = FirstOfMonth(g_currentDate);
    // Opens on the current month, held within the range. If the range ends with April and today is
    // in June, April and May are shown.
    if (shown.IsBefore(firstMonth)) shown = firstMonth;
    if (lastMonth.IsBefore(shown)) shown = lastMonth;
    // Needs the arrows, month titles and pages created above, since it updates all of them and
    // puts the day buttons on the pages.
    ShowMonths(shown);
    return BuildMatchPanels();
}

// Shows the given month on the left page and the following one on the right, and rebuilds all day
// buttons. The month must be the first of a month within the range, because the arrow limits are
// compared as whole dates.
void CCalendarScreen::ShowMonths(const CDate& month) {
    shownMonth = month;
    const bool canLeft = !month.IsEqual(firstMonth), canRight = !month.IsEqual(lastMonth);
    // Enable is called only when the state really changes, so paging within the range leaves the
    // arrows alone.
    if (leftArrow.IsAlive() && leftArrow.IsEnabled() != canLeft) leftArrow.Enable(canLeft, true);
    if (rightArrow.IsAlive() && rightArrow.IsEnabled() != canRight) rightArrow.Enable(canRight, true);
    // The button slots are reused, so the old controls have to go before new ones are created in
    // them. Slots of cells that are blank this time then stay without a control.
    for (CCalendarDayButton& d : days) d.Destroy();
    CalendarMonthGrid(month, grid);
    for (int p = 0; p < 2; ++p) {
        const CDate m = p ? month.AddSpan(CDateSpan{0, 0, 1}) : month;
        char title[40];
        char name[16] = "";
        if (!m.FormatMonthName(name, sizeof name)) name[0] = 0;
        Upper(name);
        std::snprintf(title, sizeof title, "%s %u", name, unsigned(m.year));
        monthTitles[p].SetCaption(title, false);
    }
    for (int p = 0; p < 2; ++p)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 7; ++c) {
                const CDate& d = grid[p][r][c];
                if (IsEmptyDate(d)) continue;
                CGfxColour face = kWhite, outline = kBlack, text = kBlack, frame = kBlack;
                bool framed = false;
                if (d.IsEqual(g_currentDate)) {
                    face = kBlack, outline = kWhite, text = kWhite, frame = CGfxColour(210, 0, 0);
                    framed = true;
                }
                // On a match day this replaces face and text, even for today. Today can still be
                // told apart by its white outline and red frame, which are not touched here.
                const bool matchDay = CalendarDayColours(d, teamId, face, text);
                // Seventy slots in page, row, column order: page 1, row 2, column 3 is 35 + 14 + 3
                // = 52. DayButton uses the same formula.
                CCalendarDayButton& b = days[35 * p + 7 * r + c];
                char number[8];
                std::snprintf(number, sizeof number, "%u", unsigned(d.day));
                // Page coordinates of the cell at (96 + 20c, 114 + 18r) on the screen.
                if (!b.Create(&pages[p], CGfxRect::FromSize(16 + 20 * c, 30 + 18 * r, 17, 15), number, 0, kIdDay, face, outline,
                              kBlack, text, frame))
                    continue;
                b.hasFrame = framed;
                b.SetFont("Calend8");
                // Only match days carry a date, club and owner. The blank values on other days are
                // what keep Draw from showing the hover frame and OnDay from opening a pop-up.
                b.date = matchDay ? d : CDate();
                b.teamId = matchDay ? teamId : 0;
                b.owner = matchDay ? this : nullptr;
                b.Redraw(false);
            }
}

// Looks the date up in the grid of the months now shown and returns null if it is not there. A
// blank cell cannot be returned either, as it has no live button. The pointer refers to a reused
// slot, so it should not be kept across ShowMonths.
CCalendarDayButton* CCalendarScreen::DayButton(const CDate& date) {
    for (int p = 0; p < 2; ++p)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 7; ++c)
                if (grid[p][r][c].IsEqual(date) && days[35 * p + 7 * r + c].IsAlive()) return &days[35 * p + 7 * r + c];
    return nullptr;
}

int CCalendarScreen::BuildMatchPanels() {
    if (!CreateBoxControl(todayPanel, this, CGfxRect::FromSize(38, 224, 465, 75), kWhite, kBlack)) return 0;
    int competition = -1;
    CMatch* match = nullptr;
    char round[100] = "";
    // Stops at the first competition with a match today. The stop is needed for more than speed:
    // another call to Find would clear match and round again.
    for (int id = 0; id < kNumCompetitions && competition < 0; ++id)
        if (Find(id, g_currentDate, teamId, &match, round, sizeof round)) competition = id;
    if (competition < 0) return 0;
    if (!match) {
        // An undrawn tie has no match record, so the screen's own placeholder stands in, with the
        // club at home and 0 as the unknown opponent.
        todayPlaceholder.homeTeamId = teamId;
        todayPlaceholder.awayTeamId = 0;
        match = &todayPlaceholder;
    }
    if (!today.Build(&todayPanel, competition, *match, round, teamId, false, false)) return 0;

    // The entries of next may point into placeholders, so the two are renewed together: emptied
    // here, refilled in the next statement.
    placeholders.clear();
    next = FindNextMatches(teamId, g_currentDate, placeholders);
    if (!CreateBoxControl(nextPanel, this, CGfxRect::FromSize(38, 309, 465, 161), kWhite, kBlack)) return 0;
    nextPanel.SetFont("Deridu10");
    nextPanel.style &= ~uint32_t(kStyleStyledText);
    // FindNextMatches returns at most four entries, which bounds the index into nextRows. Rows
    // start at 7, 45, 83 and 121, so the last one ends at 154 inside the panel's 161.
    for (size_t k = 0; k < next.size(); ++k) {
        const CNextMatchEntry& e = next[k];
        CNextMatchRow& row = nextRows[k];
        const CCalendarScheme* scheme = CalendarScheme(e.competition);
        if (!scheme) return 0;
        const int y = 7 + 38 * int(k);
        if (!row.iconBox.Create(&nextPanel, CGfxRect::FromSize(6, y, 29, 33), "", 0, 0, kWhite, kBlack)) return 0;
        if (!row.band.Create(&nextPanel, CGfxRect::FromSize(45, y, 334, 33), "", 0, 0, kWhite, kBlack)) return 0;
        if (!row.dateBox.Create(&nextPanel, CGfxRect::FromSize(384, y, 73, 33), "", 0, 0, kWhite, kBlack)) return 0;
        row.iconBox.LoadStateImage(scheme->icon, 0, 0, 50, 0);
        const int home = e.match->homeTeamId, away = e.match->awayTeamId;
        const char* homeText = home ? g_world.GetTeamName(uint32_t(home)) : "???";
        const char* awayText = away ? g_world.GetTeamName(uint32_t(away)) : "???";
        if (!MakeLabel(row.dash, &row.band, CGfxRect::FromSize(33, 1, 268, 15), "-", 0, kBlack, scheme->band)) return 0;
        // The names are children of the dash label, so their positions count from its corner. They
        // end at 129 and start again at 139, which leaves ten pixels for the dash in the middle of
        // 268.
        if (!MakeLabel(row.homeName, &row.dash, CGfxRect::FromSize(0, 0, 129, 15), homeText ? homeText : "", kStyleTransparent | kStyleAlignRight, kBlack,
                       scheme->band))
            return 0;
        if (!MakeLabel(row.awayName, &row.dash, CGfxRect::FromSize(139, 0, 129, 15), awayText ? awayText : "", kStyleTransparent | kStyleAlignLeft,
                       kBlack, scheme->band))
            return 0;
        // The entry keeps the date and competition but not the round name, so the same search is
        // run again to get it; the match it returns is not used.
        CMatch* again = nullptr;
        char nextRound[100];
        if (!Find(e.competition, e.date, teamId, &again, nextRound, sizeof nextRound)) return 0;
        char group[100];
        GroupText(e.competition, teamId, group, sizeof group);
        // In these rows the two one-match European ties keep a grey look.
        const bool grey = e.competition == 6 || e.competition == 10;
        const CGfxColour greyFace(80, 80, 80);
        if (!MakeLabel(row.roundLabel, &row.band, CGfxRect::FromSize(167, 17, 134, 15), nextRound,
                       0, grey ? kBlack : scheme->roundText, grey ? greyFace : scheme->roundFace))
            return 0;
        if (!MakeLabel(row.groupLabel, &row.band, CGfxRect::FromSize(33, 17, 133, 15), group, 0,
                       grey ? kBlack : scheme->groupText, grey ? greyFace : scheme->groupFace))
            return 0;
        const struct {
            CControlWnd *box, *crest;
            int team, x;
        } crests[2] = {{&row.homeCrestBox, &row.homeCrest, home, 1}, {&row.awayCrestBox, &row.awayCrest, away, 302}};
        for (const auto& c : crests) {
            if (!c.box->Create(&row.band, CGfxRect::FromSize(c.x, 1, 31, 31), "", 0, 0, kBlack, CGfxColour(220, 220, 220)))
                return 0;
            // A known club shows its small crest centred in the 31 by 31 box. For an opponent
            // still to be drawn a fixed picture fills the box instead.
            if (c.team) {
                if (!MakeCrest(*c.crest, c.box, seasonui::TinyCrest(c.team), 16, 16,
                               CGfxColour(220, 220, 220), 0x40))
                    return 0;
            } else {
                if (!c.crest->Create(c.box, CGfxRect::FromSize(0, 0, 31, 31), "", 0, 0, CGfxColour::Inherit(),
                                     CGfxColour::Inherit()))
                    return 0;
                c.crest->LoadStateImage("img\\calendario\\ico sorteo.bmp", 0, 0, 50, 0);
            }
        }
        if (!row.dateCaption.Create(&row.dateBox, row.dateBox.GetLocalRect().Deflate(1), &e.date, kWhite, kWhite,
                                    scheme->monthText, scheme->dateFace))
            return 0;
    }
    return 1;
}

// Ends the screen with another screen's id as its result, after clearing the argument that goes
// with it. The two handlers below work in the same way with their own ids.
void CCalendarScreen::OnReturn(CControlWnd*) {
    nextArgument = 0;
    EndModal(kScreenManagerMenu);
}

void CCalendarScreen::OnResults(CControlWnd*) {
    nextArgument = 0;
    EndModal(CResultsScreen::kId);
}

void CCalendarScreen::OnTables(CControlWnd*) {
    nextArgument = 0;
    EndModal(kScreenLeagueTables);
}

// Pages back by one month, not two, so one month stays in view: April and May become March and
// April. The range is checked here as well as through the arrow's state, so ShowMonths never gets
// a month before firstMonth.
void CCalendarScreen::OnLeft(CControlWnd*) {
    if (!firstMonth.IsBefore(shownMonth)) return;
    ShowMonths(shownMonth.SubtractSpan(CDateSpan{0, 0, 1}));
    RedrawWithTransition(4);
}

// The mirror of OnLeft: lastMonth is the last month allowed on the left page, so the right page
// never goes past the month after it.
void CCalendarScreen::OnRight(CControlWnd*) {
    if (!shownMonth.IsBefore(lastMonth)) return;
    ShowMonths(shownMonth.AddSpan(CDateSpan{0, 0, 1}));
    RedrawWithTransition(4);
}

// Opens the pop-up for a clicked match day and waits until it is closed. The day's face colour
// goes along, so the pop-up takes its shades from the colour seen in the calendar.
void CCalendarScreen::OnDay(CControlWnd* control) {
    auto* b = dynamic_cast<CCalendarDayButton*>(control);
    if (!b || !b->teamId || IsEmptyDate(b->date) || !b->owner) return;
    CMatchDayPopup popup;
    if (popup.Open(b->owner, int16_t(b->teamId), b->date, b->face)) {
        ++popupsShown;
        popup.RunModal(0);
    }
    // Runs after a failed Open too, because that may have created the window and some of its
    // controls before it gave up.
    popup.Destroy();
}
