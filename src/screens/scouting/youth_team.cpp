// The youth team screen, the youth team scout's panel and their rows.
#include "screens/scouting/youth_team.h"

#include <algorithm>
#include <cstdio>

#include "competitions/competition.h"
#include "platform/rand.h"
#include "screens/common/carddraw.h"
#include "screens/common/contractpanels.h"
#include "screens/common/playercard.h"
#include "screens/common/playerdialogs.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/staff_row.h"
#include "screens/scouting/scout_search.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/staff.h"
#include "world/team.h"

using namespace carddraw;

namespace {
// Control ids: a youth's row, a found player's row and a card button go by
// their position from the first id on.
enum : int {
    // The ranges bound how many rows can be clicked: 100 to 106 serves seven found rows, 120 to
    // 130 and 200 to 210 eleven youths and their card buttons. More rows than that would need
    // wider ranges here, or the extra ones would match no entry in the event map. The view arrow's
    // 105 falls inside the found rows' range, so OnFoundPlayer depends on its cast to tell a row
    // from another control.
    kIdReturn = 900, kIdSearch = 302, kIdParameters = 303, kIdRating = 304, kIdViewArrow = 105,
    kIdFirstCapability = 400, kIdLastCapability = 405, kIdFirstFound = 100, kIdLastFound = 106,
    kIdFirstCard = 200, kIdLastCard = 210, kIdFirstYouth = 120, kIdLastYouth = 130, kIdFoundBar = 300,
    kIdYouthBar = 301,
};

const char* const kSearching = "The scout is now searching for players\n\nwith selected capabilities.";
const char* const kNoScout = "You need to hire a scout\n\nto search youth players.";
const char* const kChooseSomething = "You have to select some options to make the search.";
const CGfxColour kGrey(128, 128, 128);
const CGfxColour kRed(214, 60, 0);
const CGfxColour kBlue(41, 60, 173);

// Toggle ids 400 + flag; where each sits and where its name and status box go.
constexpr CGfxPoint kToggleAt[6] = {{20, 99}, {20, 117}, {20, 135}, {145, 117}, {145, 99}, {145, 135}};
// The names as laid out, row by row (left, right).
const char* const kLaidOutNames[6] = {"HANDLING", "PASSING", "DRIBBLING", "HEADING", "TACKLING", "SHOOTING"};

// One handler serves all six capability toggles and works out which was clicked from the control
// id, so the ids must stay consecutive from 400.
const CEventMapEntry kPanelEntries[] = {
    {kEventClick, kIdSearch, kIdSearch, VD_EVENT_HANDLER(CYouthScoutPanel::OnSearch), 0},
    {kEventClick, kIdFirstCapability, kIdLastCapability, VD_EVENT_HANDLER(CYouthScoutPanel::OnCapability), 0},
    {0, 0, 0, nullptr, 0},
};

// The five scroll events of a bar share one handler, which ignores the kind of movement and
// rereads the bar's position. Enter and leave are mapped for the youth rows alone, so the card
// does not follow the pointer over the found players.
const CEventMapEntry kScreenEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CYouthTeamScreen::OnReturn), 0},
    {kEventClick, kIdParameters, kIdParameters, VD_EVENT_HANDLER(CYouthTeamScreen::OnParameters), 0},
    {kEventClick, kIdRating, kIdRating, VD_EVENT_HANDLER(CYouthTeamScreen::OnRating), 0},
    {kEventClick, kIdFirstFound, kIdLastFound, VD_EVENT_HANDLER(CYouthTeamScreen::OnFoundPlayer), 0},
    {kEventClick, kIdFirstCard, kIdLastCard, VD_EVENT_HANDLER(CYouthTeamScreen::OnCardButton), 0},
    {kEventClick, kIdFirstYouth, kIdLastYouth, VD_EVENT_HANDLER(CYouthTeamScreen::OnYouthPlayer), 0},
    {kEventEnter, kIdFirstYouth, kIdLastYouth, VD_EVENT_HANDLER(CYouthTeamScreen::OnRowEnter), 0},
    {kEventLeave, kIdFirstYouth, kIdLastYouth, VD_EVENT_HANDLER(CYouthTeamScreen::OnRowLeave), 0},
    {kEventBack, kIdFoundBar, kIdFoundBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnFoundScroll), 0},
    {kEventForward, kIdFoundBar, kIdFoundBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnFoundScroll), 0},
    {kEventPageBack, kIdFoundBar, kIdFoundBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnFoundScroll), 0},
    {kEventPageForward, kIdFoundBar, kIdFoundBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnFoundScroll), 0},
    {kEventThumb, kIdFoundBar, kIdFoundBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnFoundScroll), 0},
    {kEventBack, kIdYouthBar, kIdYouthBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnYouthScroll), 0},
    {kEventForward, kIdYouthBar, kIdYouthBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnYouthScroll), 0},
    {kEventPageBack, kIdYouthBar, kIdYouthBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnYouthScroll), 0},
    {kEventPageForward, kIdYouthBar, kIdYouthBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnYouthScroll), 0},
    {kEventThumb, kIdYouthBar, kIdYouthBar, VD_EVENT_HANDLER(CYouthTeamScreen::OnYouthScroll), 0},
    {0, 0, 0, nullptr, 0},
};

// A star with its relief: the plain mask embossed.
void LoadEmbossedStar(CSurface& star, CSurface& mask, const char* path) {
    star.LoadImage(path, 0, -1);
    CSurface plain;
    // The embossing needs the plain mask as its source. If it fails, the mask falls back to the
    // unembossed one, so the star can still be drawn; if even the plain mask cannot be made, the
    // caller's mask stays as it was.
    if (plain.MakeMask(star, 256) && !mask.Emboss(plain, 64, 255, 256)) mask.MakeMask(star, 256);
}

// Who counts as non-EU is decided by the current competition, so without one no flag is drawn at
// all.
void NonEuFlag(CDrawContext& dc, const CPlayer& p) {
    if (!g_currentCompetition || !g_currentCompetition->IsNonEUCountry(p.nationality)) return;
    PictureIn(dc, g_countries.GetFlag(p.nationality), CGfxRect(5, 3, 21, 14));
}

// The hover frame or the white and grey outlines of a row with a player.
void RowFrame(CDrawContext& dc, const CGfxRect& local, uint32_t state) {
    // Hovering replaces both outlines with a single thicker frame. It is drawn inside the row's
    // own rectangle, so neighbouring rows need no repaint.
    if (state & kStateHover) {
        dc.DrawFrame(local, 2, kBlack);
    } else {
        dc.DrawRectOutline(local, kWhite, 256);
        dc.DrawRectOutline(local.Deflate(1), kGrey, 256);
    }
}

// Rows hold no icons of their own and borrow them from the parent panel. A row under another kind
// of parent, or a player whose role is above 17, gets no icon instead of an index beyond the ones
// meant here.
void RoleIcon(CDrawContext& dc, const CControlWnd* row, const CPlayer& p, int x) {
    const auto* panel = dynamic_cast<const CPlayerIconsWnd*>(row->parent);
    if (panel && p.currentRole <= 17) Picture(dc, &panel->roleIcons[p.currentRole], x, 1);
}

// The player is kept as a bare pointer in the control's data word; the row does not own him, so
// rows must be refilled whenever the list behind them changes. Enabling goes through
// ScoutSetEnabled because Enable is counted: filling the same row on each scroll would otherwise
// pile up calls. Nothing is redrawn here, that is left to the caller.
void SetRowPlayer(CButtonWnd& row, CPlayer* p) {
    row.dataWord = reinterpret_cast<intptr_t>(p);
    ScoutSetEnabled(row, p != nullptr, false);
}

}  // namespace

// Bit f of the result belongs to toggle f of the panel, so the bit order must match the toggle
// ids. Each step of the table keeps what the lower levels had: level 4 gives H, T and P, which is
// 1 + 4 + 16 = 21 and enables toggles 0, 2 and 4. Levels outside 1 to 8, level 0 included, fall to
// the default and get everything; no scout gets nothing.
uint32_t YouthScoutCapabilities(const CStaff* scout) {
    if (!scout) return 0;
    constexpr uint32_t H = 1u << 0, D = 1u << 1, T = 1u << 2, He = 1u << 3, P = 1u << 4, S = 1u << 5;
    switch (scout->level) {
        case 1: case 2: return H;
        case 3: return H | T;
        case 4: case 5: return H | T | P;
        case 6: return H | T | P | D;
        case 7: case 8: return H | T | P | D | He;
        default: return H | T | P | D | He | S;
    }
}

// Integer division pairs the levels, so each second level saves five weeks. Levels 1 and 2 both
// start from 55 - 5 = 50, levels 7 and 8 from 55 - 20 = 35, and the random part is added on top.
int YouthScoutWeeks(int level) { return int(RandomBelow(6)) + 55 - 5 * ((level + 1) / 2); }

// ---------------------------------------------------------------- scout panel

CYouthScoutPanel::~CYouthScoutPanel() {
    // Children are destroyed in the reverse of their creation, and before the panel that holds
    // them.
    for (int k = 5; k >= 0; --k) toggles[k].Destroy();
    searchButton.Destroy();
    Destroy();
}

const CEventMap* CYouthScoutPanel::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kPanelEntries};
    return &map;
}

// The form edits its own copy, work, so ticking toggles leaves the club's search untouched until
// StartSearch. A return of 0 means the window itself could not be made, and the screen then gives
// up opening.
int CYouthScoutPanel::Create(CYouthTeamScreen* screen, CTeam* team) {
    if (!CScreenWnd::Create(screen, CGfxRect::FromSize(5, 69, 311, 153), "", kStyleTransparent, 0, kWhite, kWhite)) return 0;
    owner = screen;
    club = team;
    // This may be null: the panel is still shown, but with SEARCH and all toggles disabled and NO
    // in the status boxes.
    scout = club->GetStaff(kStaffYouthScout);
    work.clubId = uint16_t(club->teamId);
    work.Clear();
    if (CYouthScoutSearch* old = club->youthScoutSearch.get()) {
        // The stored search is pruned before it is copied, so the form and the found list, which
        // the screen builds later, both start from the pruned state.
        old->Prune();
        work.CopyFrom(*old);
        // The six capability flags are copied separately after CopyFrom; StartSearch uses the same
        // pair of steps in the other direction. A new field of the youth search has to be
        // considered in both places.
        std::copy(old->capabilities, old->capabilities + 6, work.capabilities);
    }
    SetFont("DerIdu8");
    toggleOn.LoadImage("recursos\\iconos\\secretario\\botonon.bmp", 0, -1);
    toggleOff.LoadImage("recursos\\iconos\\secretario\\botonoff.bmp", 0, -1);
    picture.LoadImage("recursos\\iconos\\empleados\\emple7.bmp", 0, -1);
    LoadEmbossedStar(star, starMask, "RECURSOS\\iconos\\starparon.bmp");
    LoadEmbossedStar(starOff, starOffMask, "RECURSOS\\iconos\\starparon-off.bmp");
    const CGfxColour yellow(255, 223, 0);
    searchButton.Create(this, CGfxRect::FromSize(244, 122, 61, 25), "SEARCH", 0, kIdSearch, yellow, yellow);
    const uint32_t allowed = YouthScoutCapabilities(scout);
    if (!scout) searchButton.Enable(false, false);
    for (int f = 0; f < 6; ++f) {
        CButtonWnd& b = toggles[f];
        // Plain toggles: the face under the pictures' colour 0 is the panel's white.
        if (!b.Create(this, CGfxRect::FromSize(kToggleAt[f].x, kToggleAt[f].y, 22, 13), "",
                      kStyleToggle, kIdFirstCapability + f, CGfxColour::Inherit(),
                      CGfxColour::Inherit()))
            continue;
        b.SetStateImage(&toggleOff, 0, 0x10, 50, 0);
        b.SetStateImage(&toggleOn, 2, 0x10, 50, 0);
        b.stateLevels[4] = 128;
        // Bit f of the allowed mask decides toggle f. With no scout the mask is 0 and all six are
        // disabled.
        if (!(allowed & (1u << f))) b.Enable(false, false);
        if (work.capabilities[f]) b.SetChecked(true);
    }
    return 1;
}

// This asks the buttons, not work. The two agree because Create sets the buttons from work and
// OnCapability writes each click back.
bool CYouthScoutPanel::AnyChosen() const {
    for (const auto& t : toggles)
        if (t.IsChecked()) return true;
    return false;
}

// The flag is the distance from the first id: 404 gives 4, the toggle beside PASSING. The new
// state is read from the button itself, and an id outside the six is ignored.
void CYouthScoutPanel::OnCapability(CControlWnd* control) {
    const int f = control ? control->controlId - kIdFirstCapability : -1;
    if (f < 0 || f > 5) return;
    work.capabilities[f] = toggles[f].IsChecked() ? 1 : 0;
}

// An empty choice is refused here, since StartSearch itself does not check for one. The search is
// built by the screen because it also has to replace the found list in a neighbouring panel.
void CYouthScoutPanel::OnSearch(CControlWnd*) {
    if (!AnyChosen()) {
        ShowMessageBox(GetDisplayWnd(), g_displayCaption, kChooseSomething, 0x1001);
        return;
    }
    if (owner) owner->StartSearch();
}

void CYouthScoutPanel::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    const int ox = 9, oy = 10;  // what the panel draws sits in from its corner
    // Positions given to at are relative to the drawn frame, not the window: at(13, 46, ...)
    // starts at 22, 56. The toggles are child windows and are placed in window coordinates without
    // this offset.
    auto at = [&](int x, int y, int cw, int ch) { return CGfxRect::FromSize(ox + x, oy + y, cw, ch); };
    dc.DrawFrame(CGfxRect(ox, oy, w, h), 2, kBlack);
    dc.FillRectColour(CGfxRect(ox + 2, oy + 2, w - 2, oy + 22), kBlack, 256);
    dc.FillRectColour(CGfxRect(ox + 2, oy + 22, w - 2, h - 2), kWhite, 256);
    const CGfxPoint boxes[6] = {{13, 46}, {13, 59}, {13, 72}, {138, 46}, {138, 59}, {138, 72}};
    // The boxes run down the left column and then down the right, while the flags do not: PASSING
    // stands above HEADING, so box 3 shows flag 4 and box 4 shows flag 3. Moving a box means
    // changing this table with it.
    const int boxFlag[6] = {0, 1, 2, 4, 3, 5};
    for (int i = 0; i < 6; ++i) {
        const CGfxRect r = at(boxes[i].x, boxes[i].y, 106, 11);
        dc.DrawRectOutline(r, CGfxColour(99, 101, 99), 256);
        dc.FillRectColour(r.Deflate(1), CGfxColour(206, 223, 246), 256);
        // YES and NO tell what the scout is able to look for, taken from whether the toggle is
        // enabled, and not what the user has ticked.
        const bool yes = toggles[boxFlag[i]].IsEnabled();
        const int left = i < 3 ? 90 : 215;
        Text(dc, yes ? "YES" : "NO", at(left, boxes[i].y, 28, 11), yes ? CGfxColour(214, 0, 0) : kBlack, 0, "DerIdu8");
    }
    if (picture.HasPixels())
        dc.DrawSprite(32, 33, 99, CGfxRect::FromSize(0, 0, picture.width, picture.height), picture, nullptr, {0, 0}, 256);
    dc.FillRectColour(at(124, 5, 167, 12), CGfxColour(107, 81, 123), 256);
    if (scout)
        DrawStaffRow(dc, CGfxRect(ox + 123, oy + 4, ox + 292, oy + 18), ox + 234, scout, star, starOff, starMask,
                     starOffMask);
    Text(dc, "SEARCH CAPABILITY", CGfxRect(ox + 13, oy + 30, ox + 244, oy + 46), CGfxColour(0, 0, 132), kStyleAlignLeft, "DerIdu8");
    // Each name is written twice, once in its status box and once beside its toggle. HEADING is i
    // = 3, so column 1 and row 1: its second copy lands at 9 + 164 = 173, 10 + 108 = 118, just
    // right of toggle 3, which sits at 145, 117 and is 22 wide. These positions must move together
    // with kToggleAt.
    for (int i = 0; i < 6; ++i) {
        const int c = i % 2, r = i / 2;
        Text(dc, kLaidOutNames[i], at(17 + 125 * c, 47 + 13 * r, 101, 11), CGfxColour(41, 60, 173), kStyleAlignLeft, "DerIdu8");
        Text(dc, kLaidOutNames[i], at(39 + 125 * c, 90 + 18 * r, 97, 11), CGfxColour(41, 60, 173), kStyleAlignLeft, "DerIdu8");
    }
    Text(dc, "SCOUT", CGfxRect(ox + 37, oy + 2, ox + 126, oy + 22), kWhite, kStyleAlignLeft, "DerIdu10");
}

// ---------------------------------------------------------------- rows

void CYouthRowWnd::Draw(CDrawContext& dc) {
    const CGfxRect local = GetLocalRect();
    const int h = local.Height();
    CPlayer* p = Player();
    const bool training = p && p->training == ' ';
    // The ground is painted even without a player, which wipes what the row showed before the list
    // was scrolled or shortened.
    dc.FillRectColour(local, training ? CGfxColour(214, 190, 82) : CGfxColour(247, 243, 247), 256);
    if (!p) return;
    RowFrame(dc, local, state);
    for (const int x : {236, 355, 380}) dc.DrawVLine({x, 2}, h - 4, kGrey, 256);
    const int seasons = p->GetContractSeasons();
    const int left = p->GetContractSeasonsLeft();
    // The last cell is highlighted when fewer than two seasons are left. It is filled before the
    // numbers because the season count is written over it further down.
    if (left < 2) dc.FillRectColour(CGfxRect::FromSize(381, 2, 24, h - 4), CGfxColour(255, 255, 173), 256);
    NonEuFlag(dc, *p);
    auto cell = [h](int l, int r) { return CGfxRect(l, 2, r, h - 2); };
    // Integer division drops the remainder, so a sum of 283 shows as 70. The same average feeds
    // the stars and the AV column.
    const int average = p->GetQualitySum() / 4;
    // The stretch between 136 and 236 has two uses: four numbers in columns of 25, or the rating
    // stars. Column i = 2 spans 187 to 211 and so fits between the lines at 186 and 211. The AV
    // column and those after it are drawn in both modes.
    if (g_showParameters) {
        for (const int x : {136, 161, 186, 211}) dc.DrawVLine({x, 2}, h - 4, kGrey, 256);
        const int bars[4] = {p->speed, p->stamina, p->aggression, p->quality};
        for (int i = 0; i < 4; ++i) Number(dc, bars[i], cell(137 + 25 * i, 161 + 25 * i), kRed, "DerIdu8");
    } else if (const auto* panel = dynamic_cast<const CPlayerIconsWnd*>(parent);
               panel && panel->star.HasPixels() && panel->starOff.HasPixels()) {
        // The star pictures belong to the parent panel. If either failed to load, this stretch of
        // the row stays blank.
        DrawRatingIcons(dc, CGfxRect::FromSize(144, 3, panel->star.width, panel->star.height), {14, 0}, panel->star,
                        panel->starMask, panel->starOff, panel->starOffMask, CGfxRect(), average);
    }
    Number(dc, average, cell(237, 261), kRed, "DerIdu8");
    RoleIcon(dc, this, *p, 261);
    Money(dc, p->contract.yearlyWage, cell(286, 355), CGfxColour(148, 0, 0), "DerIdu8");
    Number(dc, seasons, cell(356, 380), kBlue, "DerIdu8");
    Number(dc, left, cell(382, 406), left < 2 ? CGfxColour(255, 28, 0) : kBlue, "DerIdu8");
    Text(dc, p->shortName ? p->shortName : "", CGfxRect::FromSize(23, 2, 103, h - 4), kBlack, kStyleAlignLeft, "DerIdu8");
}

// The columns must line up with the headings of CYouthFoundPanel, whose coordinates are its own:
// rows start at 9 there, so the average in 128 to 152 appears at 137 to 161, under AV at 136 to
// 162.
void CYouthFoundRowWnd::Draw(CDrawContext& dc) {
    const CGfxRect local = GetLocalRect();
    const int h = local.Height();
    dc.FillRectColour(local, CGfxColour(247, 243, 247), 256);
    CPlayer* p = Player();
    if (!p) return;
    RowFrame(dc, local, state);
    for (const int x : {127, 246}) dc.DrawVLine({x, 2}, h - 4, kGrey, 256);
    NonEuFlag(dc, *p);
    auto cell = [h](int l, int r) { return CGfxRect(l, 2, r, h - 2); };
    Number(dc, p->GetQualitySum() / 4, cell(128, 152), kRed, "DerIdu8");
    RoleIcon(dc, this, *p, 152);
    Money(dc, p->contract.yearlyWage, cell(177, 246), CGfxColour(148, 0, 0), "Euro8");
    Number(dc, p->GetAge(), cell(247, 273), CGfxColour(41, 93, 173), "DerIdu8");
    Text(dc, p->shortName ? p->shortName : "", CGfxRect::FromSize(23, 2, 103, h - 4), kBlack, kStyleAlignLeft, "DerIdu8");
}

// ---------------------------------------------------------------- panels

void CYouthFoundPanel::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    // The shared helper decides what the panel shows. When it returns false the column headings
    // are skipped, so they appear only over a list.
    if (!DrawScoutPanelState(dc, *this, search, kSearching)) return;
    Text(dc, "PLAYER", CGfxRect(34, 2, 136, 20), CGfxColour(0, 0, 128), kStyleAlignLeft, "DerIdu8");
    Text(dc, "AV", CGfxRect(136, 2, 162, 20), kRed, 0, "DerIdu8");
    Text(dc, "ROL", CGfxRect(161, 2, 186, 20), kBlack, 0, "DerIdu8");
    Text(dc, "WAGE", CGfxRect(186, 2, 250, 20), CGfxColour(148, 0, 0), 0, "DerIdu8");
    Text(dc, "AGE", CGfxRect(250, 2, 280, 20), CGfxColour(41, 93, 173), 0, "DerIdu8");
}

// The panel draws the ground and the headings, while the rows are child windows placed on it.
// Headings are shifted by 9 and rows start at 34, so AV at 262 becomes 271, the same as the row's
// 237 + 34. A change to a column in CYouthRowWnd needs the matching change here.
void CYouthSquadPanel::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    const int ox = 9, oy = 10;
    auto span = [&](int l, int r, int t, int b) { return CGfxRect(ox + l, oy + t, ox + r, oy + b); };
    dc.DrawFrame(CGfxRect(ox, oy, w, h), 2, kBlack);
    dc.FillRectColour(CGfxRect(ox + 2, oy + 2, w - 2, oy + 22), kBlack, 256);
    dc.FillRectColour(CGfxRect(ox + 2, oy + 22, w - 2, h - 2), kWhite, 256);
    dc.FillRectColour(CGfxRect(ox + 2, oy + 27, w - 2, oy + 43), CGfxColour(173, 223, 173), 256);
    dc.FillRectColour(CGfxRect::FromSize(ox + 166, oy + 5, 167, 12), CGfxColour(41, 93, 173), 256);
    if (picture.HasPixels())
        dc.DrawSprite(32, 33, 99, CGfxRect::FromSize(0, 0, picture.width, picture.height), picture, nullptr, {0, 0}, 256);
    Text(dc, "YOUTH TEAM", span(2, w - ox - 2, 27, 43), kBlack, 0, "DerIdu10");
    const CGfxColour grey(90, 101, 140);
    Text(dc, "NAME", span(45, 160, 48, 62), CGfxColour(0, 0, 128), kStyleAlignLeft, "DerIdu8");
    const char* const bars[4] = {"SP", "ST", "AG", "QU"};
    for (int i = 0; i < 4; ++i) Text(dc, bars[i], span(162 + 25 * i, 186 + 25 * i, 48, 62), grey, 0, "DerIdu8");
    Text(dc, "AV", span(262, 286, 48, 62), kRed, 0, "DerIdu8");
    Text(dc, "ROL", span(286, 313, 48, 62), kBlack, 0, "DerIdu8");
    Text(dc, "WAGE", span(311, 380, 48, 62), CGfxColour(148, 0, 0), 0, "DerIdu8");
    Text(dc, "YEARS", span(380, 431, 48, 62), kBlue, 0, "DerIdu8");
    Text(dc, "MANAGER", span(60, 160, 4, 20), kWhite, kStyleAlignLeft, "DerIdu10");
    // Without a manager the panel keeps its picture, title and headings, but has no player number
    // and no staff strip to fill.
    if (!manager) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d PLAYERS", manager->GetEffect());
    Text(dc, text, span(333, w - ox - 4, 4, 20), CGfxColour(165, 203, 247), kStyleAlignLeft, "DerIdu8");
    DrawStaffRow(dc, CGfxRect::FromSize(ox + 165, oy + 4, 169, 14), ox + 276, manager, star, starOff, starMask,
                 starOffMask);
}

// ---------------------------------------------------------------- screen

CYouthTeamScreen::~CYouthTeamScreen() {
    // The found rows and their bar are children of foundPanel, and the youth rows and their bar of
    // squadPanel, so they are destroyed before those panels.
    DestroyFoundList();
    for (int n = kYouthRows - 1; n >= 0; --n) {
        cardButtons[n].Destroy();
        youthRows[n].Destroy();
    }
    youthBar.Destroy();
    dateLabel.Destroy();
    banner.Destroy();
    teamLabel.Destroy();
    ratingButton.Destroy();
    parametersButton.Destroy();
    returnButton.Destroy();
    card.Destroy();
    foundTitle.Destroy();
    squadPanel.Destroy();
    foundPanel.Destroy();
    scoutPanel.Destroy();
    viewArrow.Destroy();
}

const CEventMap* CYouthTeamScreen::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kScreenEntries};
    return &map;
}

int CYouthTeamScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!data || !Create(parentWnd, kScreenYouthTeam, data)) return 0;
    CTeam* club = Club();
    SetFont("DerIdu10");
    SetHelpPage("KALDEXA\\kx5majuv.htm");
    art.Load();

    if (viewArrow.Create(this, CGfxRect::FromSize(475, 266, 9, 17), "", kStyleTransparent, kIdViewArrow, CGfxColour::Inherit(),
                         CGfxColour::Inherit()))
        viewArrow.LoadStateImage("recursos\\iconos\\alineacion\\flecha.bmp", 0, 0, 50, 0);
    // The scout panel comes first because its Create finds the scout and prunes the club's search;
    // the found list below depends on both.
    if (!scoutPanel.Create(this, club)) return 0;
    foundPanel.Create(this, CGfxRect(323, 99, 631, 222));
    foundPanel.SetFont("DerIdu10");
    foundPanel.dataWord = 0;
    // The panel only borrows this pointer, the club holds the search. It has to be replaced
    // whenever the club gets another one, as StartSearch does.
    foundPanel.search = club->youthScoutSearch.get();
    squadPanel.Create(this, CGfxRect(5, 230, 470, 466));
    squadPanel.SetFont("DerIdu10");
    squadPanel.dataWord = 0;
    squadPanel.manager = club->GetStaff(kStaffYouthManager);
    squadPanel.picture.LoadImage("recursos\\iconos\\empleados\\emple3.bmp", 0, -1);
    // The youth rows' stars have a relief of their own.
    LoadEmbossedStar(squadPanel.star, squadPanel.starMask, "RECURSOS\\iconos\\starparon.bmp");
    LoadEmbossedStar(squadPanel.starOff, squadPanel.starOffMask, "RECURSOS\\iconos\\starparon-off.bmp");
    foundTitle.Create(this, CGfxRect::FromSize(323, 79, 308, 20), "PLAYERS FOUND", kStyleStyledText, 0, kWhite, kBlack);
    foundTitle.SetFont("DerIdu10");
    card.Create(this, CGfxRect::FromSize(476, 319, 156, 91), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    card.SetFont("DerIdu10");
    card.LoadStars("RECURSOS\\iconos\\starparon.bmp", "RECURSOS\\iconos\\starparon-off.bmp");
    returnButton.Create(this, CGfxRect::FromSize(515, 428, 112, 25), "RETURN", 0, kIdReturn, CGfxColour(140, 140, 180),
                        CGfxColour(160, 160, 200));
    const CGfxColour yellow(255, 255, 0), lilac(160, 160, 200);
    parametersButton.Create(this, CGfxRect::FromSize(491, 264, 134, 21), "PARAMETERS", kStyleRadio | kStyleToggle, kIdParameters,
                            yellow, lilac);
    ratingButton.Create(this, CGfxRect::FromSize(491, 288, 134, 21), "RATING", kStyleRadio, kIdRating, yellow, lilac);
    (g_showParameters == 1 ? parametersButton : ratingButton).SetChecked(true);
    // The choice between parameters and rating is a global that outlives the screen, so the
    // checked button and the arrow are set from it on opening.
    PlaceViewArrow(g_showParameters == 1);
    caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), "YOUTH TEAM", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack);
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    teamLabel.Create(this, club->teamId, 0);
    banner.Create(this, int16_t(club->teamId));
    dateLabel.Create(this, 447, 0);

    if (!scoutPanel.scout) {
        // Without him there is nothing to list, whatever a saved game holds.
        foundPanel.search = nullptr;
        foundPanel.SetCaption(kNoScout, false);
    } else if (foundPanel.search && foundPanel.search->weeksLeft == 0) {
        // The rows are made once the search has run its weeks down to 0. Before that there are
        // none, so nothing covers the message in the panel.
        CreateFoundList();
    }

    const CGfxColour barColour(120, 140, 160);
    if (youthBar.Create(&squadPanel, CGfxRect::FromSize(443, 72, 16, 158), "", 0, kIdYouthBar, barColour, barColour)) {
        youthBar.SetRange(int(club->youthCount), kYouthRows, 1, kYouthRows);
        art.DressArrows(youthBar);
    }
    for (int n = 0; n < kYouthRows; ++n) {
        // All rows are created, even for a short squad. Those past the last youth get no player
        // and are disabled, ready to be filled by a later scroll.
        CPlayer* p = uint32_t(n) < club->youthCount ? club->GetYouthPlayer(uint32_t(n)) : nullptr;
        youthRows[n].Create(&squadPanel, CGfxRect::FromSize(34, 71 + 16 * n, 407, 16), "", kStyleHoverColours, kIdFirstYouth + n,
                            CGfxColour::Inherit(), CGfxColour::Inherit());
        youthRows[n].SetFont("DerIdu8");
        CButtonWnd& b = cardButtons[n];
        if (b.Create(&squadPanel, CGfxRect::FromSize(17, 73 + 16 * n, 15, 13), "", 0, kIdFirstCard + n, kBlack, kWhite)) {
            art.DressCard(b);
        }
        // A row and the card button beside it must carry the same player; OnYouthScroll keeps the
        // pair together in the same way.
        SetRowPlayer(youthRows[n], p);
        SetRowPlayer(b, p);
    }
    TraceShown(kScreenYouthTeam);
    return 1;
}

void CYouthTeamScreen::CreateFoundList() {
    const CScoutSearch* s = foundPanel.search;
    const int count = s ? int(s->found.count) : 0;
    const CGfxColour barColour(120, 140, 160);
    if (foundBar.Create(&foundPanel, CGfxRect::FromSize(286, 20, 16, 94), "", 0, kIdFoundBar, barColour, barColour)) {
        // The first number is the length of the whole list and the second how many rows show at
        // once, which is also the step of a page.
        foundBar.SetRange(count, kFoundRows, 1, kFoundRows);
        art.DressArrows(foundBar);
    }
    for (int n = 0; n < kFoundRows; ++n) {
        foundRows[n].Create(&foundPanel, CGfxRect::FromSize(9, 19 + 16 * n, 275, 16), "", kStyleHoverColours, kIdFirstFound + n,
                            CGfxColour::Inherit(), CGfxColour::Inherit());
        foundRows[n].SetFont("DerIdu8");
        SetRowPlayer(foundRows[n], n < count ? s->GetFoundPlayer(uint32_t(n)) : nullptr);
    }
}

// This is also called when CreateFoundList has not run, from the destructor and from StartSearch,
// so Destroy has to accept a control that was never created.
void CYouthTeamScreen::DestroyFoundList() {
    for (int n = kFoundRows - 1; n >= 0; --n) foundRows[n].Destroy();
    foundBar.Destroy();
}

void CYouthTeamScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawDropShadow(CGfxRect(14, 79, 316, 222), 33, 99);
    dc.DrawDropShadow(CGfxRect(323, 79, 631, 222), 33, 99);
    dc.DrawDropShadow(CGfxRect(14, 240, 470, 466), 33, 99);
}

void CYouthTeamScreen::OnReturn(CControlWnd*) { EndModal(kScreenSquadBack); }

// The arrow sits beside the button of the current view, two pixels below its top: 266 for
// PARAMETERS at 264, 290 for RATING at 288.
void CYouthTeamScreen::PlaceViewArrow(bool parameters) {
    viewArrow.MoveTo(parameters ? CGfxRect(475, 266, 484, 283) : CGfxRect(475, 290, 484, 307), false);
    viewArrow.Redraw(true);
}

void CYouthTeamScreen::OnParameters(CControlWnd*) {
    PlaceViewArrow(true);
    // The flag has to change before the rows are redrawn, since their Draw reads it. The headings
    // do not depend on it, so the panel itself needs no redraw.
    g_showParameters = 1;
    for (auto& r : youthRows) r.Redraw(false);
}

void CYouthTeamScreen::OnRating(CControlWnd*) {
    PlaceViewArrow(false);
    g_showParameters = 0;
    for (auto& r : youthRows) r.Redraw(false);
}

// Besides scrolling, this is how the list is refilled after a dialog has changed the squad, so the
// bar's range is brought up to date before its position is read. With position 3, row 2 shows
// youth 5; in a squad of five that index is past the end and the row is emptied.
void CYouthTeamScreen::OnYouthScroll(CControlWnd*) {
    CTeam* club = Club();
    if (!youthBar.IsAlive()) return;
    if (youthBar.range != int(club->youthCount)) youthBar.SetRange(int(club->youthCount), kYouthRows, 1, kYouthRows);
    const int first = youthBar.GetPosition();
    for (int n = 0; n < kYouthRows; ++n) {
        const uint32_t i = uint32_t(first + n);
        CPlayer* p = i < club->youthCount ? club->GetYouthPlayer(i) : nullptr;
        SetRowPlayer(youthRows[n], p);
        SetRowPlayer(cardButtons[n], p);
        youthRows[n].Redraw(false);
    }
}

void CYouthTeamScreen::OnFoundScroll(CControlWnd*) {
    const CScoutSearch* s = foundPanel.search;
    // The bar exists only while a finished search is listed. After StartSearch has removed the
    // list there are no rows to fill.
    if (!foundBar.IsAlive()) return;
    const int first = foundBar.GetPosition();
    for (int n = 0; n < kFoundRows; ++n) {
        // The index is not compared with the number found, so this relies on GetFoundPlayer to
        // return null past the end of the list.
        SetRowPlayer(foundRows[n], s ? s->GetFoundPlayer(uint32_t(first + n)) : nullptr);
        foundRows[n].Redraw(false);
    }
}

void CYouthTeamScreen::OnRowEnter(CControlWnd* control) {
    auto* row = dynamic_cast<CYouthRowWnd*>(control);
    if (!row) return;
    // The comparison has to precede SetPlayer, after which both would hold the same player.
    if (card.Player() != row->Player()) card.painted = 1;  // a new player: the card in full
    card.SetPlayer(row->Player());
    card.Redraw(true);
}

void CYouthTeamScreen::OnRowLeave(CControlWnd*) {
    card.SetPlayer(nullptr);
    card.Redraw(true);
}

void CYouthTeamScreen::OnYouthPlayer(CControlWnd* control) {
    auto* row = dynamic_cast<CYouthRowWnd*>(control);
    CPlayer* p = row ? row->Player() : nullptr;
    if (!p) return;
    CYouthPlayerDlg dlg;
    if (!dlg.Open(this, p, Club())) return;
    const int changed = dlg.RunModal(0);
    dlg.Destroy();
    if (changed) {
        // The dialog may have removed the player from the squad, so the card lets go of him before
        // the rows are filled again from the club's current list.
        card.SetPlayer(nullptr);
        OnYouthScroll(&youthBar);
    }
}

void CYouthTeamScreen::OnCardButton(CControlWnd* control) {
    auto* b = dynamic_cast<CButtonWnd*>(control);
    // The data word is the pointer stored by SetRowPlayer, and null for a row without a player.
    CPlayer* p = b ? reinterpret_cast<CPlayer*>(b->dataWord) : nullptr;
    if (!p) return;
    CPlayerInfoDlg dlg;
    if (dlg.Open(this, p, Club())) dlg.RunModal(0);
}

void CYouthTeamScreen::OnFoundPlayer(CControlWnd* control) {
    auto* row = dynamic_cast<CYouthFoundRowWnd*>(control);
    CPlayer* p = row ? row->Player() : nullptr;
    if (!p) return;
    // A youth pool player: no fee, no loan, no contract shown, and neither
    // the transfer window nor the non-EU limit asked.
    CTransferOfferDlg dlg;
    if (dlg.Open(this, p, Club())) {
        if (CTransferOfferPanel* panel = dlg.Panel()) {
            // The dialog is the general transfer offer, cut down between Open, after which its
            // controls are there, and RunModal, where the user gets to act. With the loan button
            // and contract panel gone, the rest is moved and resized to close the gaps.
            panel->loanButton.Destroy();
            if (COffer* o = panel->Offer()) o->amount = 0;
            panel->MoveTo(CGfxRect(60, 50, 481, 226), false);
        }
        dlg.contractPanel.Destroy();
        dlg.MoveTo(CGfxRect(76, 121, 564, 359), false);
        dlg.RunModal(0);
        dlg.Destroy();
    }
    // The list is refilled whatever the outcome of the dialog, at the same scroll position.
    OnFoundScroll(&foundBar);
}

// The new search is a second copy of the form's choices, so later clicks in the form do not alter
// the one that is running.
void CYouthTeamScreen::StartSearch() {
    CTeam* club = Club();
    const CYouthScoutSearch& w = scoutPanel.work;
    auto* s = new CYouthScoutSearch(uint16_t(club->teamId));
    s->Clear();
    s->CopyFrom(w);
    std::copy(w.capabilities, w.capabilities + 6, s->capabilities);
    const CStaff* scout = club->GetStaff(kStaffYouthScout);
    // The duration is drawn once, at the start, and fits the byte. It is never 0 for the levels in
    // the capability table, so the panel goes to its searching message instead of a list.
    s->weeksLeft = uint8_t(YouthScoutWeeks(scout ? scout->level : 0));
    // The club takes over the new search and drops its former one. Until foundPanel.search is set
    // below, it still refers to the former search, so the panel must not be drawn in between; the
    // old rows, which show that search's players, go as well.
    club->SetYouthScoutSearch(s);
    DestroyFoundList();
    foundPanel.search = s;
    foundPanel.Redraw(true);
}
