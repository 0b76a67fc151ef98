// The season's ceremonies and the award panels.
#include "screens/league/season_ceremonies.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "competitions/competition.h"
#include "match/match_record.h"
#include "screens/common/screen_dialogs.h"
#include "world/gameglobals.h"
#include "world/player.h"
#include "world/playerindex.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kYellow(255, 255, 0), kButtonFace(160, 160, 200);

using seasonui::Align;
using seasonui::Text;

// Plain text on the light boxes; the captions ask for styled text themselves.
void Plain(CDrawContext& dc) { dc.flags &= ~uint32_t(kStyleStyledText); }

// Control ids: CONTINUE or OK, and a division button or tab.
enum : int { kIdContinue = 1, kIdDivision = 2 };

// Builds the entry table and the map for one screen, named after the class: CSeasonSummaryScreen
// yields kCSeasonSummaryScreenMap. The extra entries are pasted directly in front of the closing
// zero entry, so each must bring its own trailing comma. The named variadic parameter is a GNU
// extension.
#define SEASON_MAP(Class, extra...)                                              \
    const CEventMapEntry k##Class##Entries[] = {                                 \
        {kEventClick, kIdContinue, kIdContinue, VD_EVENT_HANDLER(Class::OnContinue), 0}, extra{0, 0, 0, nullptr, 0}}; \
    const CEventMap k##Class##Map = {CScreenWnd::RootEventMap(), k##Class##Entries};

SEASON_MAP(CSeasonSummaryScreen)
SEASON_MAP(CChampionshipsScreen)
SEASON_MAP(CCompetitionTeamsScreen)
SEASON_MAP(CSeasonStartScreen, {kEventClick, kIdDivision, kIdDivision, VD_EVENT_HANDLER(CSeasonStartScreen::OnDivisionTab), 0},)
SEASON_MAP(CPlayersOfYearScreen, {kEventClick, kIdDivision, kIdDivision, VD_EVENT_HANDLER(CPlayersOfYearScreen::OnDivision), 0},)

const CEventMapEntry kPanelEntries[] = {
    {kEventClick, kIdContinue, kIdContinue, VD_EVENT_HANDLER(CAwardPanel::OnOk), 0},
    {0, 0, 0, nullptr, 0},
};
// Shared by the managers' and scorers' panels, whose only control is OK.
const CEventMap kPanelMap = {CScreenWnd::RootEventMap(), kPanelEntries};
// Adds the division buttons to the OK entry. All four carry the same id, so one entry is enough
// and the handler tells them apart by address.
const CEventMapEntry kMonthEntries[] = {
    {kEventClick, kIdContinue, kIdContinue, VD_EVENT_HANDLER(CAwardPanel::OnOk), 0},
    {kEventClick, kIdDivision, kIdDivision, VD_EVENT_HANDLER(CPlayersOfMonthDlg::OnDivision), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMonthMap = {CScreenWnd::RootEventMap(), kMonthEntries};

// END OF SEASON's labels with the top of the first box below each.
struct CSeasonSummaryLabel {
    // boxTop only limits the label's height: Draw takes the smaller of 13 and boxTop - y. A label
    // at 193 above a box at 203 gets 10 pixels, one at 122 above 136 gets 13.
    const char* text;
    int x, y, boxTop;
};
// The boxTop values repeat the y values passed to big and list in CSeasonSummaryScreen::Draw; a
// box moved there needs its label moved here.
const CSeasonSummaryLabel kSeasonSummaryLabels[] = {
    {"CHAMPION", 49, 86, 99},    {"RUNNER-UP", 49, 122, 136},  {"U.E.F.A. CUP", 185, 86, 98}, {"RELEGATED", 345, 86, 98},
    {"CHAMPION", 49, 203, 218},  {"PROMOTED", 185, 193, 203},  {"RELEGATED", 345, 193, 203}, {"CHAMPION", 48, 298, 313},
    {"PROMOTED", 185, 283, 293}, {"RELEGATED", 345, 283, 293}, {"CHAMPION", 48, 402, 417},   {"PROMOTED", 185, 387, 397},
};

// Indexed by division 0 to 3, in the same order as g_competitions[0] to [3] and the buttons below.
const char* const kDivisionCaptions[4] = {"GALDERN LEAGUE", "FIRST DIVISION", "SECOND DIVISION", "THIRD DIVISION"};
const char* const kDivisionButtons[4] = {"GALDERN", "FIRST", "SECOND", "THIRD"};

// Every button here is 25 pixels high and yellow on the button face; only place, width, caption
// and id vary.
bool MakeButton(CTextButtonWnd& b, CControlWnd* parent, int x, int y, int w, const char* caption, int id) {
    return b.Create(parent, CGfxRect::FromSize(x, y, w, 25), caption, 0, id, kYellow, kButtonFace);
}

// The check mark of the division buttons.
void CheckOnly(CTextButtonWnd (&buttons)[4], int d) {
    // Passing -1 clears all four marks, which the division switches do before they rebuild their
    // lists. Buttons that aren't alive are skipped.
    for (int i = 0; i < 4; ++i)
        if (buttons[i].IsAlive()) buttons[i].SetChecked(i == d);
}

// Compares addresses because the four buttons share kIdDivision and the id can't tell which was
// clicked. Gives -1 for a control outside the array, which the handlers ignore.
int IndexOf(CTextButtonWnd (&buttons)[4], const CControlWnd* c) {
    for (int i = 0; i < 4; ++i)
        if (&buttons[i] == c) return i;
    return -1;
}

// Returns an empty string and never null for an id of 0 or less, an unknown team or a nameless
// one, so callers can read the first character without a test.
const char* TeamRecordName(int teamId) {
    const CTeam* t = teamId > 0 ? g_world.GetTeam(uint32_t(teamId)) : nullptr;
    return t && t->name ? t->name : "";
}

// The month's name in capitals; "" outside 1..12.
void MonthCaption(char* out, size_t size, const char* head, int month) {
    // The year panels depend on this branch: they pass month 0 and get the heading alone, without
    // brackets.
    if (month < 1 || month > 12) {
        std::snprintf(out, size, "%s", head);
        return;
    }
    char name[16] = "";
    // Day and year only complete the date; just the month's name reaches the caption. If
    // formatting fails the name is emptied, and the heading is followed by empty brackets.
    if (!CDate(1, month, 1997).FormatMonthName(name, sizeof name)) name[0] = 0;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // accented letters can have where char is signed.
    for (char* p = name; *p; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
    std::snprintf(out, size, "%s (%s)", head, name);
}

}  // namespace

// An answer outside 0 to 3 becomes 0, so callers can use the result directly as an index into the
// four-entry division tables.
int FirstHumanDivision() {
    const int d = GetDivisionOfTeam(0);
    return d >= 0 && d <= 3 ? d : 0;
}

// Creates the title and the two small labels at top left, and stops at the first that fails; the
// screens' Open then gives up with 0.
bool CSeasonScreenHead::Create(CGameScreen* screen, const char* text, const CGfxRect& titleRect) {
    // Plain white text: the screens' titles carry no relief.
    if (!title.Create(screen, titleRect, text, kStyleTransparent, 0, kWhite, CGfxColour::Inherit())) return false;
    title.SetFont("Deridu14");
    // The upper label's text depends on g_dedArudoviLeague at creation time and isn't refreshed
    // later.
    if (!mode.Create(screen, CGfxRect::FromSize(26, 8, 120, 18), g_dedArudoviLeague ? "DedArudovi" : "Manager", kStyleTransparent | kStyleAlignLeft, 108,
                     kWhite, CGfxColour::Inherit()))
        return false;
    if (!league.Create(screen, CGfxRect::FromSize(40, 21, 120, 18), "League", kStyleTransparent | kStyleAlignLeft, 109, kWhite, CGfxColour::Inherit()))
        return false;
    mode.SetFont("Deridu10");
    league.SetFont("Deridu10");
    return true;
}

// Builds the shadow from two strips: the window itself lies below the rectangle and its side
// member to the right, both running on into the corner. For a panel from (11, 64) to (509, 168)
// with thickness 5, the lower strip is (11, 168) to (514, 173) and the side strip (509, 64) to
// (514, 173). The side is only made if the lower strip was.
void CreateShadowForRect(CDropShadowWnd& shadow, CControlWnd* parent, const CGfxRect& r, int level, int thickness) {
    if (shadow.Create(parent, CGfxRect(r.left, r.bottom, r.right + thickness, r.bottom + thickness), level, thickness))
        shadow.side.Create(parent, CGfxRect(r.right, r.top, r.right + thickness, r.bottom + thickness), level, thickness);
}

// ---- END OF SEASON ----

const CEventMap* CSeasonSummaryScreen::GetEventMap() const { return &kCSeasonSummaryScreenMap; }
void CSeasonSummaryScreen::OnContinue(CControlWnd*) { EndModal(0); }

// Copies the page into teams, so Draw reads the screen's own data and not the caller's. With null
// data teams keeps its initial values.
int CSeasonSummaryScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, 946, nullptr)) return 0;
    if (data) teams = *static_cast<const CSeasonSummaryPage*>(data);
    SetHelpPage("KALDEXA\\kx5filig.htm");
    if (!head.Create(this, "END OF SEASON", CGfxRect::FromSize(151, 17, 295, 26))) return 0;
    if (!MakeButton(continueButton, this, 520, 431, 112, "CONTINUE", kIdContinue)) return 0;
    // The same four rectangles appear in Draw's panel table. The shadows are windows while the
    // panels are painted, so both places must change together.
    const CGfxRect panels[4] = {CGfxRect::FromSize(11, 64, 498, 104), CGfxRect::FromSize(11, 171, 498, 87),
                                CGfxRect::FromSize(11, 261, 498, 101), CGfxRect::FromSize(11, 365, 498, 101)};
    for (int i = 0; i < 4; ++i) CreateShadowForRect(shadows[i], this, panels[i], 128, 5);
    TraceShown(946);
    return 1;
}

// Paints in layers: the base screen, the four panels, the labels, then the club boxes on top.
// Later steps inherit font, colour and alignment from earlier ones, so moving a block means
// checking what it relied on.
void CSeasonSummaryScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    Plain(dc);
    struct Panel {
        int y, h;
        const char* title;
    } const panels[4] = {{64, 104, "GALDERN LEAGUE"}, {171, 87, "1ST DIVISION"}, {261, 101, "2ND DIVISION"}, {365, 101, "3RD DIVISION"}};
    for (const Panel& p : panels) {
        const CGfxRect frame = CGfxRect::FromSize(11, p.y, 498, p.h);
        dc.DrawFrame(frame, 2, kBlack);
        // The frame takes 2 pixels on each side and the title bar 20. That leaves 498 - 4 = 494
        // across and, for the panel 104 high, 104 - 24 = 80 for the white body.
        dc.FillRectColour(CGfxRect::FromSize(13, p.y + 2, 494, 20), kBlack, 256);
        dc.FillRectColour(CGfxRect::FromSize(13, p.y + 22, 494, p.h - 24), kWhite, 256);
        dc.SelectFont("Deridu12");
        dc.textColour = kWhite;
        Align(dc, 0);
        Text(dc, p.title, CGfxRect::FromSize(13, p.y + 2, 494, 20));
    }
    dc.SelectFont("Deridu10");
    dc.textColour = kBlack;
    Align(dc, -1);
    // A label keeps to the gap above its first box: the font's cell is
    // taller than the 10 pixels some panels leave.
    for (const CSeasonSummaryLabel& l : kSeasonSummaryLabels)
        Text(dc, l.text, CGfxRect(l.x, l.y, l.x + 130, l.y + std::min(13, l.boxTop - l.y)));
    dc.SelectFont("Deridu8");
    // The box of a champion or runner-up, with crest and name. An id of 0 leaves the blue box
    // empty, so the layout doesn't change when a place isn't filled.
    auto big = [&](int id, int y, int h) {
        const CGfxRect box = CGfxRect::FromSize(16, y, 158, h);
        dc.DrawRectOutline(box, kBlack, 256);
        dc.FillRectColour(box.Deflate(1), CGfxColour(0, 0, 128), 256);
        if (!id) return;
        seasonui::DrawReliefCrest(dc, seasonui::SmallestCrest(id), 26, y + h / 2, 32, 128);
        dc.textColour = kWhite;
        Align(dc, -1);
        Text(dc, seasonui::ClubName(id), CGfxRect::FromSize(50, y, 123, h));
    };
    // Stacks n boxes 14 pixels high at steps of 17. An id of 0 keeps its empty box and the loop
    // goes on, so later clubs stay in their places. Four boxes from y 293 end at 293 + 51 + 14 =
    // 358, just inside the white body, which ends at 360.
    auto list = [&](const int16_t* ids, int n, int x, int y, CGfxColour fill) {
        for (int i = 0; i < n; ++i) {
            const CGfxRect box = CGfxRect::FromSize(x, y + 17 * i, 148, 14);
            dc.DrawRectOutline(box, kBlack, 256);
            dc.FillRectColour(box.Deflate(1), fill, 256);
            if (!ids[i]) continue;
            dc.textColour = kBlack;
            Align(dc, 0);
            Text(dc, seasonui::ClubName(ids[i]), box);
        }
    };
    const CGfxColour up(192, 227, 192), down(255, 255, 170);
    big(teams.topChampion, 99, 23);
    big(teams.topRunnerUp, 136, 23);
    list(teams.topUefa, 4, 185, 98, up);
    list(teams.topRelegated, 3, 345, 98, down);
    big(teams.firstChampion, 218, 22);
    list(teams.firstPromoted, 3, 185, 203, up);
    list(teams.firstRelegated, 3, 345, 203, down);
    big(teams.secondChampion, 313, 22);
    list(teams.secondPromoted, 3, 185, 293, up);
    list(teams.secondRelegated, 4, 345, 293, down);
    big(teams.thirdChampion, 417, 22);
    list(teams.thirdPromoted, 4, 185, 397, up);
}

// ---- THE CHAMPIONSHIPS ----

bool CCupWinnerBox::Create(CControlWnd* parentWnd, int x, int y, int two, int id) {
    // A box with two score columns is 254 wide and one with a single column 223; the 31 extra
    // pixels are the second column with its gap.
    twoMatches = two;
    competition = id;
    if (!CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, two ? 254 : 223, 73), "", 0, 0, CGfxColour::Inherit(),
                             CGfxColour::Inherit()))
        return false;
    // Ordered by competition id from 4 to 11, as is kNames in Draw; both are read at id - 4.
    static const char* const kFiles[8] = {"img\\galdern\\copas\\facup.bmp", "img\\galdern\\copas\\cocacola.bmp",
                                          "img\\galdern\\copas\\charity.bmp", "img\\copas\\uefa.bmp",
                                          "img\\copas\\recopa.bmp", "img\\copas\\ligacampeones.bmp",
                                          "img\\copas\\supercopa_europa.bmp", "img\\copas\\intercontinental.bmp"};
    // An id out of range or a picture that doesn't load only leaves the box without a trophy;
    // creation still succeeds. A trophy window that can't be made does fail the box.
    if (id >= 4 && id <= 11 && trophy.LoadImage(kFiles[id - 4], 0, -1)) {
        // Centres the picture on x 10 and rests its foot at y 29, where the first team row begins.
        // A picture 30 by 40 is placed at (-5, -11), beyond the box's own left and top edges.
        if (!trophyImage.Create(this, CGfxRect::FromSize(10 - trophy.width / 2, 29 - trophy.height, trophy.width, trophy.height),
                                "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
            return false;
        trophyImage.SetStateImage(&trophy, 0, 0, 50, 0);
    }
    return true;
}

// Paints the name bar and two team rows at y 29 and 51, then fills in the results. The empty
// strips are always drawn, so a box without a played match keeps its shape.
void CCupWinnerBox::Draw(CDrawContext& dc) {
    Plain(dc);
    static const char* const kNames[8] = {"F.A. CUP",     "COCA-COLA CUP", "CHARITY SHIELD",    "U.E.F.A. CUP",
                                          "CUP WINNERS' CUP", "EUROPEAN CUP", "EUROPEAN SUPERCUP", "INTERCONTINENTAL CUP"};
    const int w = Width();
    dc.FillRectColour(CGfxRect(0, 0, w, 73), kBlack, 256);
    dc.SelectFont("Deridu10");
    dc.textColour = kWhite;
    Align(dc, -1);
    if (competition >= 4 && competition <= 11) Text(dc, kNames[competition - 4], CGfxRect(6, 0, w, 29));
    // b is the right edge of the name strip, and it comes out alike for both kinds of box: 254 - 2
    // - 61 = 191 and 223 - 2 - 30 = 191.
    const int b = w - 2 - (twoMatches ? 61 : 30);
    for (int row = 0; row < 2; ++row) {
        const int top = row ? 51 : 29, bottom = row ? 71 : 49;
        dc.FillRectColour(CGfxRect(2, top, b, bottom), CGfxColour(200, 220, 240), 256);
        dc.FillRectColour(CGfxRect(b + 1, top, b + 31, bottom), CGfxColour(42, 63, 170), 256);
        if (twoMatches) dc.FillRectColour(CGfxRect(b + 32, top, w - 1, bottom), CGfxColour(0, 95, 0), 256);
    }
    char text[16];
    // Both the record and its played flag are needed; the names come from this match too, so until
    // it is played the rows stay blank.
    if (final && final->played) {
        const int ids[2] = {final->homeTeamId, final->awayTeamId};
        const int goals[2] = {final->homeGoals, final->awayGoals};
        for (int row = 0; row < 2; ++row) {
            const int top = row ? 51 : 29;
            // The winner's name is black and the other greyed. The winner comes from its own field
            // and not from the goals, so a level score still marks the right side.
            dc.textColour = ids[row] == winner ? kBlack : CGfxColour(80, 100, 120);
            Align(dc, -1);
            Text(dc, seasonui::ClubName(ids[row]), CGfxRect(29, top, b, top + 20));
            seasonui::DrawReliefCrest(dc, seasonui::SmallestCrest(ids[row]), 15, top + 10, 32, 128);
            std::snprintf(text, sizeof text, "%ld", long(goals[row]));
            dc.textColour = kWhite;
            Align(dc, 0);
            Text(dc, text, CGfxRect(b + 1, top, b + 31, top + 20));
        }
    }
    // The goals are taken in reverse because the rows keep the first match's order and the teams
    // have changed sides. If A beat B 2-1 at home and then won 3-0 away, A's row shows 2 and 3 and
    // B's row 1 and 0.
    if (twoMatches && second && second->played) {
        const int goals[2] = {second->awayGoals, second->homeGoals};
        for (int row = 0; row < 2; ++row) {
            const int top = row ? 51 : 29;
            std::snprintf(text, sizeof text, "%ld", long(goals[row]));
            dc.textColour = kWhite;
            Align(dc, 0);
            Text(dc, text, CGfxRect(b + 32, top, w - 1, top + 20));
        }
    }
}

const CEventMap* CChampionshipsScreen::GetEventMap() const { return &kCChampionshipsScreenMap; }
void CChampionshipsScreen::OnContinue(CControlWnd*) { EndModal(0); }

// Accepts a null page: the boxes are then created without winner or matches and show only their
// names, trophies and empty rows.
int CChampionshipsScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, 947, nullptr)) return 0;
    if (!head.Create(this, "THE CHAMPIONSHIPS", CGfxRect::FromSize(151, 17, 295, 26))) return 0;
    if (!MakeButton(continueButton, this, 510, 440, 112, "CONTINUE", kIdContinue)) return 0;
    // Screen places of the page's boxes (FA Cup, League Cup, Charity Shield,
    // European Cup, Cup Winners' Cup, Intercontinental, Supercup, UEFA Cup).
    const struct {
        int competition, x, y, two;
    } kBoxes[8] = {{4, 331, 84, 1}, {5, 331, 359, 1}, {6, 53, 84, 0},   {9, 53, 175, 0},
                   {8, 53, 266, 0}, {11, 53, 359, 0}, {10, 331, 266, 1}, {7, 331, 175, 0}};
    const auto* page = static_cast<const CChampionshipsPage*>(data);
    // kBoxes, boxes, shadows and the page's boxes share one index. Results are matched by position
    // and not by competition id, so the page must be filled in the order of the table above.
    for (int i = 0; i < 8; ++i) {
        if (!boxes[i].Create(this, kBoxes[i].x, kBoxes[i].y, kBoxes[i].two, kBoxes[i].competition)) return 0;
        CreateShadowForRect(shadows[i], this, boxes[i].windowRect, 128, 5);
        if (page) {
            boxes[i].winner = uint16_t(page->boxes[i].winner);
            // The box draws through these two match pointers every time it is painted, so the
            // records must live as long as the screen.
            boxes[i].final = page->boxes[i].first;
            boxes[i].second = page->boxes[i].second;
        }
        // Winner and matches are set after Create, so the box is asked to paint again with them.
        boxes[i].Redraw(false);
    }
    TraceShown(947);
    return 1;
}

// ---- START OF SEASON ----

bool CSeasonStartRow::Create(CControlWnd* parentWnd, int x, int y) {
    // The width of 424 is the three cells of 147, 140 and 133 plus the four one-pixel lines Draw
    // leaves around them.
    return CControlWnd::Create(parentWnd, CGfxRect::FromSize(x, y, 424, 14), "", 0, 0, CGfxColour::Inherit(),
                               CGfxColour::Inherit());
}

// Fills the row black and lays three cells on it so that black lines remain at x 0, 148, 289 and
// 423. With teamId 0 it stops after the cells, which gives a blank row.
void CSeasonStartRow::Draw(CDrawContext& dc) {
    Plain(dc);
    dc.FillRectColour(GetLocalRect(), kBlack, 256);
    // A club managed by a human gets darker shades of the same three colours.
    const bool human = teamId && seasonui::HumanManaged(teamId);
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 147, 12), human ? CGfxColour(0, 0, 64) : CGfxColour(0, 0, 128), 256);
    dc.FillRectColour(CGfxRect::FromSize(149, 1, 140, 12), human ? CGfxColour(21, 31, 85) : CGfxColour(42, 63, 170), 256);
    dc.FillRectColour(CGfxRect::FromSize(290, 1, 133, 12), human ? CGfxColour(83, 101, 120) : CGfxColour(166, 202, 240),
                      256);
    if (!teamId) return;
    dc.SelectFont("Deridu8");
    dc.textColour = kWhite;
    Align(dc, -1);
    Text(dc, seasonui::ClubName(teamId), CGfxRect(6, 1, 148, 13));
    dc.textColour = CGfxColour(200, 220, 240);
    Align(dc, 0);
    Text(dc, managerName, CGfxRect(149, 1, 289, 13));
    dc.textColour = human ? CGfxColour(180, 200, 240) : CGfxColour(60, 80, 100);
    Text(dc, objectiveText, CGfxRect(290, 1, 423, 13));
}

const CEventMap* CSeasonStartScreen::GetEventMap() const { return &kCSeasonStartScreenMap; }
void CSeasonStartScreen::OnContinue(CControlWnd*) { EndModal(0); }

// The tabs are created before SelectDivision is called, because it finishes by marking one of
// them. The page data argument isn't used; the rows come from g_competitions and g_world.
int CSeasonStartScreen::Open(CControlWnd* parentWnd, void*, int32_t) {
    if (!Create(parentWnd, 945, nullptr)) return 0;
    SetHelpPage("KALDEXA\\kx5macol.htm");
    if (!head.Create(this, "START OF SEASON", CGfxRect::FromSize(151, 17, 295, 26))) return 0;
    if (!MakeButton(continueButton, this, 512, 416, 112, "CONTINUE", kIdContinue)) return 0;
    static const char* const kTabs[4] = {"GALDERN", "1ST DIVISION", "2ND DIVISION", "3RD DIVISION"};
    for (int i = 0; i < 4; ++i)
        if (!MakeButton(tabs[i], this, 512, 250 + 30 * i, 112, kTabs[i], kIdDivision)) return 0;
    SelectDivision(FirstHumanDivision());
    TraceShown(945);
    return 1;
}

// Clicking the marked tab does nothing, so the page isn't rebuilt for the division already on
// show.
void CSeasonStartScreen::OnDivisionTab(CControlWnd* control) {
    const int d = IndexOf(tabs, control);
    if (d < 0 || tabs[d].IsChecked()) return;
    SelectDivision(d);
    RedrawWithTransition(4);
}

// Tears down the old page and builds the new one in place; Open and the tabs both come through
// here. A number outside 0 to 3 changes nothing.
void CSeasonStartScreen::SelectDivision(int d) {
    if (d < 0 || d > 3) return;
    // The rows are children of the list panel inside pagePanel, so they are destroyed first, while
    // their parent still exists.
    rows.clear();
    CheckOnly(tabs, -1);
    pagePanel.Destroy();
    shadow.Destroy();
    division = d;
    const bool top = d == 0;
    // The heights follow from the row count. Rows start at 14 and step by 16, so 20 rows end at 14
    // + 19 * 16 + 14 = 332 in a list 359 - 21 = 338 high, and 24 rows end at 396 in one of 402.
    // Change the count and the height together.
    const int pageTop = top ? 72 : 52, pageHeight = top ? 359 : 423, count = top ? 20 : 24;
    if (shadow.Create(this, CGfxRect(44, pageTop + pageHeight, 490, pageTop + pageHeight + 5), 128, 5))
        shadow.side.Create(this, CGfxRect(485, pageTop, 490, pageTop + pageHeight + 5), 128, 5);
    // Leaving here means no tab is marked, so a click on the same tab isn't ignored and can try
    // again.
    if (!pagePanel.Create(this, CGfxRect::FromSize(44, pageTop, 441, pageHeight), "", 0, 0, kBlack, kBlack)) return;
    listPanel.Create(&pagePanel, CGfxRect::FromSize(2, 19, 437, pageHeight - 21), "", 0, 0, kBlack, kWhite);
    static const char* const kTitles[4] = {"GALDERN LEAGUE", "1ST DIVISION", "2ND DIVISION", "3RD DIVISION"};
    pageTitle.Create(&pagePanel, CGfxRect(0, 0, 441, 19), kTitles[d], kStyleTransparent | kStyleStyledText, 0, kWhite,
                     CGfxColour::Inherit());
    pageTitle.SetFont("Deridu12");
    const struct {
        const char* text;
        int x, w;
    } kHeads[3] = {{"TEAM", 7, 149}, {"MANAGER", 156, 142}, {"OBJECTIVE", 297, 135}};
    for (int i = 0; i < 3; ++i) {
        columnHeads[i].Create(&listPanel, CGfxRect::FromSize(kHeads[i].x, 0, kHeads[i].w, 14), kHeads[i].text,
                              kStyleTransparent | kStyleStyledText, 0, kBlack, CGfxColour::Inherit());
        columnHeads[i].SetFont("Deridu10");
    }
    // From here on the name division means this competition pointer, which hides the member set to
    // d above. It may be null; the page then has only blank rows.
    CCompetition* division = g_competitions[d];
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<CSeasonStartRow>();
        // The row count is fixed by the page and not by the competition. A division of 22 teams on
        // the 24-row page leaves the last two rows blank.
        const int team = division && i < division->GetNumTeams() ? division->GetTeam(i) : 0;
        const CTeam* record = team > 0 ? g_world.GetTeam(uint32_t(team)) : nullptr;
        if (record) {
            row->teamId = uint16_t(team);
            // Both texts are copied into the row's own buffers and cut to their size; a null name
            // or objective becomes an empty string.
            std::snprintf(row->managerName, sizeof row->managerName, "%s",
                          record->GetManagerName() ? record->GetManagerName() : "");
            const char* objective = division->GetObjectiveName(int(record->objective));
            std::snprintf(row->objectiveText, sizeof row->objectiveText, "%s", objective ? objective : "");
        }
        // The row is filled before it is created, so its first paint already has the texts. A row
        // that can't be created is dropped, and the others keep their places because y depends on
        // i.
        if (row->Create(&listPanel, 7, 14 + 16 * i)) rows.push_back(std::move(row));
    }
    if (tabs[d].IsAlive()) tabs[d].SetChecked(true);
}

// ---- TEAMS IN CHAMPIONSHIPS ----

int CCompetitionTeamsBox::Create(CControlWnd* parentWnd, int anchorX, int anchorY, const char* text, int right,
                                 const std::vector<int16_t>& list) {
    // Keeps its own copy of the list, since Draw reads it on each paint. The height is 13 per club
    // plus 19 for title and frame, with room for one line even when the list is empty: three clubs
    // give 58.
    clubs = list;
    rightAnchored = right;
    const int h = 13 * std::max<int>(int(clubs.size()), 1) + 19;
    // anchorX is the box's right or left edge, and anchorY its middle. With right set, an anchor
    // of 274 puts the left edge at 10; a box 58 high at anchorY 141 starts at 112.
    const int left = right ? anchorX - 264 : anchorX;
    if (!CControlWnd::Create(parentWnd, CGfxRect::FromSize(left, anchorY - h / 2, 264, h), text, kStyleTransparent, 0,
                             CGfxColour::Inherit(), CGfxColour::Inherit()))
        return 0;
    // The shadow is made on the parent, since it lies outside this box. Unlike on the other
    // screens, a missing strip makes the creation fail.
    CreateShadowForRect(shadow, parentWnd, windowRect, 128, 5);
    return shadow.IsAlive() && shadow.side.IsAlive() ? 1 : 0;
}

void CCompetitionTeamsBox::Draw(CDrawContext& dc) {
    Plain(dc);
    const int w = Width(), h = Height();
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(2, 2, 260, 15), kBlack, 256);
    dc.SelectFont("Deridu10");
    dc.textColour = kWhite;
    Align(dc, 0);
    // The title is centred in what the trophy leaves free: the last 36 pixels are kept clear on a
    // right-anchored box and the first 29 on the other kind.
    Text(dc, Caption(), rightAnchored ? CGfxRect(2, 2, 228, 17) : CGfxRect(29, 2, 262, 17));
    dc.FillRectColour(CGfxRect(2, 17, w - 2, h - 2), CGfxColour(75, 109, 172), 256);
    const int nameLeft = rightAnchored ? 10 : 27, split = rightAnchored ? 150 : 167;
    for (size_t i = 0; i < clubs.size(); ++i) {
        // The start of 17 and the step of 13 must agree with the height worked out in Create, or
        // the last clubs would run over the frame.
        const int y = 17 + 13 * int(i);
        dc.textColour = seasonui::HumanManaged(clubs[i]) ? kYellow : kWhite;
        Align(dc, -1);
        Text(dc, TeamRecordName(clubs[i]), CGfxRect(nameLeft, y, split, y + 13));
        dc.textColour = CGfxColour(180, 200, 220);
        Text(dc, seasonui::ManagerName(clubs[i]), CGfxRect(split, y, w - 2, y + 13));
    }
}

const CEventMap* CCompetitionTeamsScreen::GetEventMap() const { return &kCCompetitionTeamsScreenMap; }
void CCompetitionTeamsScreen::OnContinue(CControlWnd*) { EndModal(0); }

// Takes the lists before creating anything, because each box sizes itself from its list. Null data
// leaves them as they were.
int CCompetitionTeamsScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (const auto* page = static_cast<const CCompetitionTeamsPage*>(data))
        for (int i = 0; i < 6; ++i) lists[i] = page->lists[i];
    if (!Create(parentWnd, 949, nullptr)) return 0;
    SetHelpPage("KALDEXA\\mancompe.htm");
    if (!head.Create(this, "TEAMS IN CHAMPIONSHIPS", CGfxRect::FromSize(46, 19, 546, 22))) return 0;
    if (!MakeButton(continueButton, this, 506, 438, 112, "CONTINUE", kIdContinue)) return 0;
    // In the lists' order: European Cup, Cup Winners' Cup, Supercup, Charity
    // Shield, Intercontinental, UEFA Cup.
    const struct {
        const char* caption;
        int x, y, right;
        const char* trophy;
        int tx, ty;
    } kBoxes[6] = {
        {"EUROPEAN CUP", 274, 141, 1, "img\\copas\\mask\\ligacamp.bmp", 266, 141},
        {"CUP WINNERS' CUP", 274, 260, 1, "img\\copas\\mask\\recopa.bmp", 266, 260},
        {"EUROPEAN SUPERCUP", 274, 393, 1, "img\\copas\\mask\\supercop_euro.bmp", 266, 393},
        {"CHARITY SHIELD", 365, 260, 0, "img\\galdern\\copas\\mask\\charity.bmp", 345, 260},
        {"INTERCONTINENTAL CUP", 365, 393, 0, "img\\copas\\mask\\intercont.bmp", 365, 393},
        {"U.E.F.A. CUP", 365, 141, 0, "img\\copas\\mask\\uefa.bmp", 365, 141},
    };
    // The box comes first and its trophy second, both as children of the screen, since the trophy
    // straddles the box's edge and couldn't be drawn whole as a child of it.
    for (int i = 0; i < 6; ++i) {
        if (!boxes[i].Create(this, kBoxes[i].x, kBoxes[i].y, kBoxes[i].caption, kBoxes[i].right, lists[i])) return 0;
        // This surface is loaded only to learn the size; the window loads the file again for
        // itself. A picture of 40 by 50 centred on (266, 141) starts at (246, 116). If loading
        // fails, a window of 1 by 1 takes its place and the screen still opens.
        CSurface picture;
        const bool loaded = picture.LoadImage(kBoxes[i].trophy, 0, -1);
        const int w = loaded ? picture.width : 1, h = loaded ? picture.height : 1;
        if (!trophies[i].Create(this, CGfxRect::FromSize(kBoxes[i].tx - w / 2, kBoxes[i].ty - h / 2, w, h), "",
                                kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit()))
            return 0;
        if (loaded) trophies[i].LoadStateImage(kBoxes[i].trophy, 0, 0x40, 50, 0);
    }
    TraceShown(949);
    return 1;
}

// ---- award rows and lists ----

void CAwardRowWnd::SetColours(CGfxColour club, CGfxColour player) {
    // Asks for a repaint itself, so callers can set the colours after the row has been created.
    clubColour = club;
    playerColour = player;
    Redraw(false);
}

// The two cells leave black lines at x 0, 148 and 279 of the 280-pixel row. A playerId of 0, or
// one the index doesn't know, stops after the cells.
void CAwardRowWnd::Draw(CDrawContext& dc) {
    Plain(dc);
    dc.FillRectColour(GetLocalRect(), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 147, 12), clubColour, 256);
    dc.FillRectColour(CGfxRect::FromSize(149, 1, 130, 12), playerColour, 256);
    dc.SelectFont("Micro8");
    const CPlayer* p = playerId > 0 ? g_playerIndex.GetPlayer(uint32_t(playerId)) : nullptr;
    if (!p) return;
    dc.textColour = kWhite;
    Align(dc, -1);
    Text(dc, p->shortName, CGfxRect(154, 1, 279, 13));
    // The club is looked up at each paint from the player index and isn't stored with the award,
    // so the row shows the team the index gives at that moment.
    const char* club = TeamRecordName(int(g_playerIndex.GetTeamOfPlayer(uint32_t(playerId))));
    dc.textColour = kBlack;
    Align(dc, 1);
    if (*club) Text(dc, club, CGfxRect(6, 1, 148, 13));
}

// Fills two columns of n / 2 rows, the left one completely before the right: with n 20, ids 0 to 9
// go left and id 10 heads the right column. A list shorter than n gives blank rows, and ids beyond
// n are left out. n should be even, as the division halves it without remainder only then.
void BuildAwardRows(std::vector<std::unique_ptr<CAwardRowWnd>>& rows, CControlWnd* parent, const std::vector<int16_t>& ids,
                    int n, int leftX, int rightX, int top) {
    rows.clear();
    for (int column = 0; column < 2; ++column)
        for (int i = 0; i < n / 2; ++i) {
            // Each row lives on the heap, so when the vector grows only pointers move and the
            // window objects keep their addresses.
            auto row = std::make_unique<CAwardRowWnd>();
            const size_t e = size_t(column * (n / 2) + i);
            row->playerId = e < ids.size() ? ids[e] : 0;
            if (!row->Create(parent, CGfxRect::FromSize(column ? rightX : leftX, top + 16 * i, 280, 14), "", 0, 0,
                             CGfxColour::Inherit(), CGfxColour::Inherit()))
                continue;
            // Shades alternate within a column and start afresh in the next, so rows side by side
            // match.
            if (i % 2 == 0) row->SetColours(CGfxColour(160, 180, 200), CGfxColour(42, 63, 170));
            else row->SetColours(CGfxColour(180, 200, 220), CGfxColour(75, 109, 172));
            rows.push_back(std::move(row));
        }
}

// ---- PLAYERS OF THE YEAR ----

const CEventMap* CPlayersOfYearScreen::GetEventMap() const { return &kCPlayersOfYearScreenMap; }
void CPlayersOfYearScreen::OnContinue(CControlWnd*) { EndModal(0); }

// Copies the four lists, so the division buttons can switch between them without the caller's
// page. ShowDivision comes after the buttons because it marks one of them.
int CPlayersOfYearScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (const auto* page = static_cast<const CPlayersAwardPage*>(data))
        for (int i = 0; i < 4; ++i) lists[i] = page->lists[i];
    if (!Create(parentWnd, 948, nullptr)) return 0;
    if (!caption.Create(this, CGfxRect(151, 17, 446, 43), "PLAYERS OF THE YEAR", kStyleTransparent, 0, kWhite,
                        CGfxColour::Inherit()))
        return 0;
    caption.SetFont("Deridu14");
    caption.effectParams[1] = 32;
    caption.style |= kStyleStyledText;
    // Places in division order, two to a line: 0 and 1 above, 2 and 3 below.
    const int xy[4][2] = {{380, 345}, {502, 345}, {380, 379}, {502, 379}};
    for (int i = 0; i < 4; ++i)
        if (!MakeButton(divisionButtons[i], this, xy[i][0], xy[i][1], 112, kDivisionButtons[i], kIdDivision)) return 0;
    if (!MakeButton(continueButton, this, 502, 426, 112, "CONTINUE", kIdContinue)) return 0;
    ShowDivision(FirstHumanDivision());
    TraceShown(948);
    return 1;
}

// Ignores the button already marked, which would only rebuild the same list.
void CPlayersOfYearScreen::OnDivision(CControlWnd* control) {
    const int d = IndexOf(divisionButtons, control);
    if (d < 0 || divisionButtons[d].IsChecked()) return;
    ShowDivision(d);
}

// Replaces the list panel with one for division d. The rows go before the panel that is their
// parent, and the marks are cleared until the new list stands.
void CPlayersOfYearScreen::ShowDivision(int d) {
    if (d < 0 || d > 3) return;
    rows.clear();
    listPanel.Destroy();
    shadow.Destroy();
    CheckOnly(divisionButtons, -1);
    division = d;
    // Ten rows a column end at 15 + 9 * 16 + 14 = 173 in an inner panel 205 - 21 = 184 high;
    // twelve end at 205 in one of 216. The row count and height belong together.
    const int n = d == 0 ? 20 : 24, h = d == 0 ? 205 : 237;
    if (shadow.Create(this, CGfxRect(24, 92 + h, 621, 97 + h), 128, 5))
        shadow.side.Create(this, CGfxRect(616, 92, 621, 97 + h), 128, 5);
    if (!listPanel.Create(this, CGfxRect::FromSize(24, 92, 592, h), "", 0, 0, kBlack, kBlack)) return;
    innerPanel.Create(&listPanel, CGfxRect::FromSize(2, 19, 588, h - 21), "", 0, 0, kBlack, kWhite);
    divisionTitle.Create(&listPanel, CGfxRect::FromSize(0, 0, 592, 19), kDivisionCaptions[d], kStyleTransparent, 0, kWhite,
                         CGfxColour::Inherit());
    divisionTitle.SetFont("Deridu12");
    const struct {
        const char* text;
        int x, w;
    } kHeads[4] = {{"TEAM", 6, 148}, {"PLAYER", 154, 132}, {"TEAM", 302, 148}, {"PLAYER", 450, 132}};
    for (int i = 0; i < 4; ++i) {
        heads[i].Create(&innerPanel, CGfxRect::FromSize(kHeads[i].x, 0, kHeads[i].w, 15), kHeads[i].text,
                        kStyleTransparent, 0, kBlack, CGfxColour::Inherit());
        heads[i].SetFont("Deridu10");
    }
    // The columns at 6 and 302 are those of the two TEAM heads, and the top of 15 is the heads'
    // height, so the rows begin directly beneath them.
    BuildAwardRows(rows, &innerPanel, lists[d], n, 6, 302, 15);
    divisionButtons[d].SetChecked(true);
}

// ---- the award panels ----

void CAwardPanel::OnOk(CControlWnd*) {
    // A panel on a backdrop screen has that screen as host, and OK must end the host's modal run,
    // not the panel's. Without a host the panel ends its own.
    if (host) host->EndModal(0);
    else EndModal(0);
}

// Paints the frame, the green caption bar and the caption that all three panels share; the panels
// call it first and draw their own content over the white ground.
void CAwardPanel::DrawChrome(CDrawContext& dc) {
    const int w = Width();
    dc.FillRectColour(GetLocalRect(), kWhite, 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.FillRectColour(CGfxRect::FromSize(2, 2, w - 4, 21), CGfxColour(17, 127, 43), 256);
    dc.FillRectColour(CGfxRect(0, 23, w, 25), kBlack, 256);
    // Seven bars at each end of the caption bar, thinning from 20 pixels to 1 towards the text.
    // The right end reads the widths backwards through 6 - i.
    static const int kLeftX[7] = {2, 23, 40, 54, 67, 76, 86}, kWidths[7] = {20, 15, 11, 9, 4, 2, 1};
    static const int kRight612[7] = {525, 535, 541, 549, 561, 574, 590}, kRight591[7] = {505, 514, 521, 529, 541, 554, 570};
    for (int i = 0; i < 7; ++i) {
        dc.FillRectColour(CGfxRect::FromSize(kLeftX[i], 5, kWidths[i], 15), CGfxColour(0, 63, 0), 256);
        // Only two panel widths are laid out: 591 for the players of the month and 612 for the
        // others. Any other width would get the 612 places, so a resized panel needs its own row
        // of numbers.
        const int x = w == 591 ? kRight591[i] : kRight612[i];
        dc.FillRectColour(CGfxRect::FromSize(x, 5, kWidths[6 - i], 15), CGfxColour(0, 63, 0), 256);
    }
    dc.SelectFont("Deridu14");
    dc.textColour = kWhite;
    // The styled flag stays set when this returns. DrawCell and the players' panel clear it with
    // Plain before they draw their plain text.
    dc.flags |= kStyleStyledText;
    Align(dc, 0);
    Text(dc, Caption(), CGfxRect(2, 2, w - 2, 23));
}

namespace {

struct CellColours {
    CGfxColour strip, left, right, name;
};
// One colour set per division, in the order of kDivisionCaptions.
const CellColours kCells[4] = {
    {{255, 255, 170}, {181, 105, 9}, {212, 191, 0}, {135, 73, 22}},
    {{220, 250, 210}, {100, 130, 10}, {170, 223, 170}, {0, 95, 0}},
    {{200, 220, 240}, {42, 95, 170}, {166, 202, 240}, {60, 80, 100}},
    {{255, 223, 170}, {170, 63, 0}, {255, 127, 85}, {85, 0, 0}},
};

// A division cell; club 0 leaves its boxes empty.
void DrawCell(CDrawContext& dc, int k, int club, const char* leftText) {
    // Clears the styled text left on by DrawChrome. Cell k then finds its place in a grid of two
    // by two: the low bit picks the column and the half the row, so 1 is at (334, 37) and 2 at
    // (31, 82).
    Plain(dc);
    const int x = k % 2 ? 334 : 31, y = k / 2 ? 82 : 37;
    const CellColours& c = kCells[k];
    dc.FillRectColour(CGfxRect::FromSize(x, y, 270, 31), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(x + 1, y + 1, 268, 16), c.strip, 256);
    dc.FillRectColour(CGfxRect::FromSize(x + 1, y + 18, 130, 12), c.left, 256);
    dc.FillRectColour(CGfxRect::FromSize(x + 132, y + 18, 137, 12), c.right, 256);
    dc.SelectFont("Deridu12");
    dc.textColour = kBlack;
    Align(dc, 0);
    Text(dc, kDivisionCaptions[k], CGfxRect(x + 1, y + 1, x + 269, y + 17));
    if (!club) return;
    dc.SelectFont("Deridu8");
    dc.textColour = kWhite;
    Align(dc, -1);
    Text(dc, leftText, CGfxRect(x + 6, y + 18, x + 131, y + 30));
    dc.SelectFont("Deridu10");
    dc.textColour = c.name;
    Text(dc, seasonui::ClubName(club), CGfxRect(x + 137, y + 18, x + 269, y + 30));
    // The crest is centred 15 pixels left of the cell, which is why the columns start at 31 and
    // 334 and leave a margin there.
    seasonui::DrawReliefCrest(dc, seasonui::TinyCrest(club), x - 15, y + 13, 32, 128);
}

// The rectangle is 626 - 14 = 612 wide, the width DrawChrome's standard bar places are made for.
bool OpenPanel(CAwardPanel& panel, CTextButtonWnd& ok, CControlWnd* parent, const char* caption, uint32_t style) {
    if (!panel.CScreenWnd::Create(parent, CGfxRect(14, 124, 626, 276), caption, style | kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, CGfxColour::Inherit(),
                                  CGfxColour::Inherit()))
        return false;
    return ok.Create(&panel, CGfxRect::FromSize(519, 119, 84, 25), "OK", 0, kIdContinue, kYellow, kButtonFace);
}

}  // namespace

const CEventMap* CManagersAwardDlg::GetEventMap() const { return &kPanelMap; }

// Month 0 stands for the year's award and 1 to 12 for a month's; anything else is refused before a
// window is made.
bool CManagersAwardDlg::Open(CControlWnd* parentWnd, int month, uint32_t panelStyle) {
    if (month < 0 || month > 12) return false;
    char text[64];
    MonthCaption(text, sizeof text, month ? "MANAGERS OF THE MONTH" : "MANAGERS OF THE YEAR", month);
    return OpenPanel(*this, okButton, parentWnd, text, panelStyle);
}

// Reads teams at paint time, which is why the screen can fill them after Open.
void CManagersAwardDlg::Draw(CDrawContext& dc) {
    DrawChrome(dc);
    for (int k = 0; k < 4; ++k) DrawCell(dc, k, teams[k], seasonui::ManagerName(teams[k]));
}

const CEventMap* CScorersAwardDlg::GetEventMap() const { return &kPanelMap; }

// Follows the same month rule as the managers' panel: 0 for the year, 1 to 12 for a month.
bool CScorersAwardDlg::Open(CControlWnd* parentWnd, int month, uint32_t panelStyle) {
    if (month < 0 || month > 12) return false;
    char text[64];
    MonthCaption(text, sizeof text, month ? "GOAL SCORERS OF THE MONTH" : "GOAL SCORERS OF THE YEAR", month);
    return OpenPanel(*this, okButton, parentWnd, text, panelStyle);
}

void CScorersAwardDlg::Draw(CDrawContext& dc) {
    DrawChrome(dc);
    for (int k = 0; k < 4; ++k) {
        const CPlayer* p = players[k] > 0 ? g_playerIndex.GetPlayer(uint32_t(players[k])) : nullptr;
        // A missing player gives club 0, and DrawCell then leaves the boxes empty, so the text
        // built below with an empty name isn't shown.
        const int club = p ? int(g_playerIndex.GetTeamOfPlayer(uint32_t(players[k]))) : 0;
        char text[128];
        std::snprintf(text, sizeof text, "%s (%ld)", p && p->shortName ? p->shortName : "", long(goals[k]));
        DrawCell(dc, k, club, text);
    }
}

const CEventMap* CPlayersOfMonthDlg::GetEventMap() const { return &kMonthMap; }

// Month 0 is refused here, as this panel has no yearly form; the year's list has a screen of its
// own. The lists must be filled beforehand, because ShowDivision builds the first rows before this
// returns.
bool CPlayersOfMonthDlg::Open(CControlWnd* parentWnd, int month, uint32_t panelStyle) {
    if (month < 1 || month > 12) return false;
    char text[64];
    MonthCaption(text, sizeof text, "PLAYERS OF THE MONTH", month);
    // This panel is 615 - 24 = 591 wide, and DrawChrome recognises it by that number when it
    // places the right-hand bars.
    if (!CScreenWnd::Create(parentWnd, CGfxRect(24, 92, 615, 378), text, panelStyle | kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!MakeButton(divisionButtons[i], this, 8 + 120 * i, 255, 112, kDivisionButtons[i], kIdDivision)) return false;
    if (!MakeButton(okButton, this, 510, 255, 74, "OK", kIdContinue)) return false;
    ShowDivision(FirstHumanDivision());
    return true;
}

// The whole panel is redrawn because the division's name is painted by Draw and isn't a window
// that changes by itself.
void CPlayersOfMonthDlg::OnDivision(CControlWnd* control) {
    const int d = IndexOf(divisionButtons, control);
    if (d < 0 || divisionButtons[d].IsChecked()) return;
    ShowDivision(d);
    Redraw(false);
}

// The rows are direct children of the panel, so there is no list window to rebuild. Twelve rows
// from y 60 end at 60 + 11 * 16 + 14 = 250, just above the buttons at 255.
void CPlayersOfMonthDlg::ShowDivision(int d) {
    if (d < 0 || d > 3) return;
    rows.clear();
    CheckOnly(divisionButtons, -1);
    division = d;
    BuildAwardRows(rows, this, lists[d], d == 0 ? 20 : 24, 8, 304, 60);
    divisionButtons[d].SetChecked(true);
}

void CPlayersOfMonthDlg::Draw(CDrawContext& dc) {
    DrawChrome(dc);
    dc.FillRectColour(CGfxRect::FromSize(2, 29, 588, 14), CGfxColour(166, 202, 240), 256);
    dc.SelectFont("Deridu12");
    dc.textColour = kBlack;
    Align(dc, 0);
    // Guards the caption table against a negative division, in case the panel is painted before a
    // division has been chosen.
    if (division >= 0) Text(dc, kDivisionCaptions[division], CGfxRect(2, 29, 590, 43));
    // The column heads are plain text, unlike the captions above them.
    Plain(dc);
    dc.SelectFont("Deridu10");
    const struct {
        const char* text;
        int left, right;
    } kHeads[4] = {{"TEAM", 8, 157}, {"PLAYER", 156, 288}, {"TEAM", 304, 453}, {"PLAYER", 452, 584}};
    for (const auto& h : kHeads) Text(dc, h.text, CGfxRect(h.left, 46, h.right, 60));
}

// ---- the panels' backdrops ----

int CManagersAwardScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    // A null page is refused before the backdrop is created, since the month and the winners both
    // come from it.
    const auto* p = static_cast<const CManagersAwardPage*>(data);
    if (!p || !CreateBackdrop(parentWnd, "recursos\\fondo0.bmp", data)) return 0;
    // Set before the panel opens so that its OK button ends this screen and not the panel alone.
    dialog.host = this;
    if (!dialog.Open(this, p->month, 2)) return 0;
    // Copying after Open is early enough here, because the managers' panel looks at teams only
    // when it paints.
    std::copy(std::begin(p->teams), std::end(p->teams), dialog.teams);
    page = &dialog;
    TraceShown("managers award");
    return 1;
}

int CScorersAwardScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    const auto* p = static_cast<const CScorersAwardPage*>(data);
    if (!p || !CreateBackdrop(parentWnd, "recursos\\fondo0.bmp", data)) return 0;
    dialog.host = this;
    if (!dialog.Open(this, p->month, 2)) return 0;
    // Players and goals are parallel arrays by division, so both have to be copied for the cells
    // to match.
    std::copy(std::begin(p->players), std::end(p->players), dialog.players);
    std::copy(std::begin(p->goals), std::end(p->goals), dialog.goals);
    page = &dialog;
    TraceShown("scorers award");
    return 1;
}

int CPlayersOfMonthScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    const auto* p = static_cast<const CPlayersAwardPage*>(data);
    if (!p || !CreateBackdrop(parentWnd, "recursos\\fondo0.bmp", data)) return 0;
    dialog.host = this;
    // Unlike in the two screens above, the data must go in before Open: the panel builds its first
    // rows there, and the rows take their player ids from these lists at that moment.
    for (int i = 0; i < 4; ++i) dialog.lists[i] = p->lists[i];
    if (!dialog.Open(this, p->month, 2)) return 0;
    page = &dialog;
    TraceShown("players of month");
    return 1;
}

// Goes by the object's real class, so windows derived from the listed classes count as well. A
// null pointer gives false, because dynamic_cast turns it into null each time.
bool IsSeasonCeremony(const CControlWnd* w) {
    return dynamic_cast<const CSeasonStartScreen*>(w) || dynamic_cast<const CSeasonSummaryScreen*>(w) ||
           dynamic_cast<const CChampionshipsScreen*>(w) || dynamic_cast<const CCompetitionTeamsScreen*>(w) ||
           dynamic_cast<const CPlayersOfYearScreen*>(w) || dynamic_cast<const CPanelBackdropScreen*>(w);
}
