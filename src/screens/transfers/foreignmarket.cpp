// The foreign market screen.
#include "screens/transfers/foreignmarket.h"

#include <cstring>
#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "screens/common/carddraw.h"
#include "screens/common/playerdialogs.h"
#include "screens/transfers/market.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "toolkit/registries.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/team.h"
#include "world/world.h"

using namespace carddraw;

// Country ids by region: row 0 is South America, row 1 Europe, the same values as the region
// member. A zero ends each row, and row 1 fills all 48 places with its 47 ids and that zero, so
// another country there needs a wider array and more flag buttons.
const uint8_t g_foreignRegionCountries[2][48] = {
    {3, 10, 57, 14, 16, 64, 72, 89, 8, 59, 0},
    {2,  5,  38, 15, 17, 18, 19, 20, 21, 22, 23, 24, 45, 62, 26, 27, 29, 30, 33, 35, 36, 77, 42, 44,
     46, 47, 48, 49, 50, 53, 54, 55, 56, 58, 31, 32, 37, 40, 12, 11, 114, 6, 1, 7, 90, 112, 39, 0},
};

// Top left corners of the flag buttons inside the map panel, matched by index with the country
// table: in row 0, index 1 puts country 10 at (154, 63). Reordering one table without the other
// moves flags to the wrong countries.
const CGfxPoint g_foreignFlagPositions[2][47] = {
    {{112, 135}, {154, 63}, {135, 128}, {95, 117}, {82, 17}, {128, 99}, {110, 6}, {64, 36}, {112, 82}, {77, 60}},
    {{105, 111}, {115, 137}, {81, 117}, {204, 199}, {129, 151}, {103, 83}, {63, 71},  {139, 125}, {112, 150},
     {25, 160},  {155, 47},  {60, 132}, {50, 95},   {232, 147}, {142, 185}, {88, 103}, {137, 138}, {68, 92},
     {48, 9},    {225, 202}, {106, 169}, {94, 130}, {175, 139}, {106, 58}, {130, 105}, {4, 156},  {120, 123},
     {156, 145}, {213, 72},  {126, 66}, {86, 143},  {195, 179}, {177, 122}, {146, 158}, {30, 84},  {38, 69},
     {141, 88},  {155, 201}, {68, 105}, {163, 160}, {241, 160}, {256, 148}, {127, 166}, {158, 97},  {150, 62},
     {145, 75},  {144, 171}},
};

namespace {

const CGfxColour kYellow(255, 255, 0);

// RETURN's id; it leads back to the transfer market.
enum : int { kIdReturn = 900 };

// The five scroll events share FillSquadRows, which reads the bar's position afresh and so need
// not know how it moved. The flag, crest, league and row entries cover id ranges, and their
// handlers tell the controls apart by dataWord or caption. The zero row ends the table.
const CEventMapEntry kForeignEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CForeignMarketScreen::OnReturn), 0},
    {kEventClick, kIdFirstFlag, kIdLastFlag, VD_EVENT_HANDLER(CForeignMarketScreen::OnFlag), 0},
    {kEventClick, kIdEurope, kIdEurope, VD_EVENT_HANDLER(CForeignMarketScreen::OnEurope), 0},
    {kEventClick, kIdSouthAmerica, kIdSouthAmerica, VD_EVENT_HANDLER(CForeignMarketScreen::OnSouthAmerica), 0},
    {kEventEnter, kIdFirstFlag, kIdLastFlag, VD_EVENT_HANDLER(CForeignMarketScreen::OnFlagEnter), 0},
    {kEventLeave, kIdFirstFlag, kIdLastFlag, VD_EVENT_HANDLER(CForeignMarketScreen::OnFlagLeave), 0},
    {kEventClick, kIdFirstCrest, kIdFirstCrest + 30, VD_EVENT_HANDLER(CForeignMarketScreen::OnTeamButton), 0},
    {kEventEnter, kIdFirstCrest, kIdFirstCrest + 30, VD_EVENT_HANDLER(CForeignMarketScreen::OnTeamEnter), 0},
    {kEventLeave, kIdFirstCrest, kIdFirstCrest + 30, VD_EVENT_HANDLER(CForeignMarketScreen::OnTeamLeave), 0},
    {kEventClick, kIdCrestsBack, kIdCrestsForward, VD_EVENT_HANDLER(CForeignMarketScreen::OnGridPage), 0},
    {kEventClick, kIdFirstLeague, kIdLastLeague, VD_EVENT_HANDLER(CForeignMarketScreen::OnLeagueButton), 0},
    {kEventBack, kIdSquadBar, kIdSquadBar, VD_EVENT_HANDLER(CForeignMarketScreen::FillSquadRows), 0},
    {kEventForward, kIdSquadBar, kIdSquadBar, VD_EVENT_HANDLER(CForeignMarketScreen::FillSquadRows), 0},
    {kEventPageBack, kIdSquadBar, kIdSquadBar, VD_EVENT_HANDLER(CForeignMarketScreen::FillSquadRows), 0},
    {kEventPageForward, kIdSquadBar, kIdSquadBar, VD_EVENT_HANDLER(CForeignMarketScreen::FillSquadRows), 0},
    {kEventThumb, kIdSquadBar, kIdSquadBar, VD_EVENT_HANDLER(CForeignMarketScreen::FillSquadRows), 0},
    {kEventClick, kIdFirstSquadRow, kIdLastSquadRow, VD_EVENT_HANDLER(CForeignMarketScreen::OnSquadPlayer), 0},
    {0, 0, 0, nullptr, 0},
};

// Skips a control whose window does not exist, such as a row that could not be created, and one
// already in the wanted state.
void SetEnabled(CControlWnd& c, bool on) {
    if (c.IsAlive() && c.IsEnabled() != on) c.Enable(on, false);
}

}  // namespace

// ---- controls ----

void CFlagButtonWnd::Draw(CDrawContext& dc) {
    // Slot 0 is the normal picture and slot 1 the one under the pointer; BuildFlagButtons puts the
    // country's flag in the first and its small flag in the second. Without a picture nothing is
    // drawn.
    CSurface* image = GetStateImage((state & kStateHover) ? 1 : 0);
    if (!image || !image->HasPixels()) return;
    // Centred; a flag larger than the button is centred too and cut by it
    // (unsigned halves would throw it far off).
    const int x = (Width() - image->width - 2) / 2, y = (Height() - image->height - 2) / 2;
    // The outline is one pixel larger than the flag on each side, hence the 2 in the sizes and the
    // 1 in the blit. A 24 pixel wide flag in a 32 pixel button gives x = (32 - 24 - 2) / 2 = 3,
    // with the flag itself at 4.
    dc.DrawRectOutline(CGfxRect::FromSize(x, y, image->width + 2, image->height + 2), kBlack, 256);
    dc.Blit(CGfxRect::FromSize(x + 1, y + 1, image->width, image->height), *image, 0, 0);
}

void CCountryInfoWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.FillRectColour(r, kBlack, 256);
    dc.DrawRectOutline(r.Deflate(2), kWhite, 256);
    dc.DrawText(Caption(), r.Deflate(3), 256);
}

// The headings are painted after the base drawing so that they stay on top. They stand over the
// row columns: rows begin at x 4 in this panel, so a row's average cell at 222 lies at 226 here,
// under AV.
void CForeignSquadPanelWnd::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    Text(dc, Caption(), CGfxRect(2, 3, Width() - 2, 17), CGfxColour(0, 0, 165));
    Text(dc, "AV", CGfxRect(225, 15, 251, 27), CGfxColour(214, 60, 0), 0, "DerIdu8");
    Text(dc, "ROL", CGfxRect(250, 15, 276, 27), kBlack, 0, "DerIdu8");
}

// Draws one squad line. The fill comes before the player test, so a row that has lost its player
// is wiped clean instead of keeping the previous name.
void CForeignSquadRowWnd::Draw(CDrawContext& dc) {
    const CGfxRect local = GetLocalRect();
    const int h = local.Height();
    dc.FillRectColour(local.Deflate(2), CGfxColour(247, 243, 247), 256);
    CPlayer* p = Player();
    if (!p) return;
    // Both borders are two pixels thick, so the contents keep their place when the pointer enters
    // or leaves.
    if (state & kStateHover) {
        dc.DrawFrame(local, 2, kBlack);
    } else {
        dc.DrawRectOutline(local, kWhite, 256);
        dc.DrawRectOutline(local.Deflate(1), CGfxColour(128, 128, 128), 256);
    }
    dc.DrawVLine({221, 2}, h - 4, CGfxColour(128, 128, 128), 256);
    // The rows share the league and the pictures held by the parent panel. Under another kind of
    // parent the cast gives null, and only the numbers and the name are drawn.
    const auto* panel = dynamic_cast<const CForeignSquadPanelWnd*>(parent);
    // The flag marks only those players whom the manager's own league counts as non-EU; other
    // players get none.
    if (panel && panel->league && panel->league->IsNonEUPlayer(p)) PictureIn(dc, g_countries.GetFlag(p->nationality), CGfxRect(22, 3, 38, 14));
    if (panel && p->currentRole <= 17) Picture(dc, &panel->roleIcons[p->currentRole], 246, 1);
    // The quarter of the sum is cut to a whole number: 310 gives 77. The same value sets the stars
    // and the AV figure.
    const int average = p->GetQualitySum() / 4;
    if (panel && panel->star.HasPixels() && panel->starOff.HasPixels())
        DrawRatingIcons(dc, CGfxRect::FromSize(146, 3, panel->star.width, panel->star.height), {14, 0}, panel->star,
                        panel->starMask, panel->starOff, panel->starOffMask, CGfxRect(), average);
    Number(dc, average, CGfxRect(222, 2, 246, h - 2), CGfxColour(214, 60, 0), "DerIdu8");
    Number(dc, p->squadNumber, CGfxRect(3, 2, 24, h - 2), CGfxColour(0, 0, 128), "DerIdu8");
    Text(dc, p->shortName ? p->shortName : "", CGfxRect::FromSize(39, 2, 103, h - 4), kBlack, kStyleAlignLeft, "DerIdu8");
}

// ---- the screen ----

CForeignMarketScreen::~CForeignMarketScreen() {
    // Layer 2 holds the league buttons and layer 1 the crest grid. After them the fixed controls
    // go, children before parents: rows and scroll bar before the squad panel, the team name
    // before its frame, the flags before the map.
    ClearLayer(2);
    ClearLayer(1);
    grid.back.Destroy();
    grid.forward.Destroy();
    dateLabel.Destroy();
    banner.Destroy();
    teamLabel.Destroy();
    for (int k = 13; k >= 0; --k) squadRows[k].Destroy();
    scrollBar.Destroy();
    squadPanel.Destroy();
    teamNameLine.Destroy();
    frame.Destroy();
    for (int i = 47; i >= 0; --i) flagButtons[i].Destroy();
    countryLine.Destroy();
    mapPanel.Destroy();
    americaTab.Destroy();
    europeTab.Destroy();
    returnButton.Destroy();
}

const CEventMap* CForeignMarketScreen::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kForeignEntries};
    return &map;
}

// Handed to the grid as its test for each club; it is true only for the manager's own club.
bool CForeignMarketScreen::IsTeamTaken(uint32_t teamId) { return Club() && teamId == Club()->teamId; }

// Opens the screen for the club given as data: 0 without one or when the window cannot be made,
// otherwise 1. The selection state is set first and the fixed controls follow, because the three
// builders at the end read that state and place their buttons inside those controls.
int CForeignMarketScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!data || !Create(parentWnd, kScreenForeignMarket, data)) return 0;
    CTeam* club = Club();
    // The opening state is the map of Europe with the home country's leagues in the grid. A
    // gridSelector equal to kHomeCountry makes the builders use competitions and groups; another
    // value makes them use that country's teams.
    competitionIndex = groupIndex = 0;
    region = 1;
    gridSelector = kHomeCountry;
    league = LeagueOfClub(*club);
    SetFont("DerIdu10");
    highlight.LoadImage("recursos\\iconos\\seleccion\\over.bmp", 0, -1);
    SetHelpPage("KALDEXA\\kx5maofe.htm");

    caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), "OFFERS", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack);
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    returnButton.Create(this, CGfxRect::FromSize(509, 435, 112, 25), "RETURN", 0, kIdReturn, CGfxColour(140, 140, 180),
                        CGfxColour(160, 160, 200));
    const CGfxColour tabText(255, 223, 0), tabFace(206, 121, 0);
    europeTab.Create(this, CGfxRect::FromSize(3, 78, 21, 112), "EUROPE", kStyleRadio | kStyleToggle, kIdEurope, tabText, tabFace);
    americaTab.Create(this, CGfxRect::FromSize(3, 190, 21, 112), "S. AMERICA", kStyleRadio, kIdSouthAmerica, tabText, tabFace);
    for (CTextButtonWnd* tab : {&europeTab, &americaTab}) {
        tab->textLayoutFlags = 1;  // the caption runs down the tab
        tab->style &= ~kStyleHoverColours;
    }
    europeTab.SetChecked(true);
    mapPanel.Create(this, CGfxRect::FromSize(27, 80, 300, 220), "", 0, 0, kWhite, kBlack);
    countryLine.Create(this, CGfxRect::FromSize(7, 304, 322, 22), "", 0, 0, kWhite, kBlack);
    countryLine.SetFont("DerIdu12");
    const char* home = g_countries.GetName(kHomeCountry);
    frame.Create(this, CGfxRect::FromSize(8, 336, 321, 130), home ? home : "", 0, 0, kWhite, CGfxColour::Inherit());
    frame.SetFont("DerIdu10");
    // The parent is the frame, so this position counts from the frame's corner and not the
    // screen's.
    teamNameLine.Create(&frame, CGfxRect::FromSize(10, 108, 301, 20), "", 0, 0, CGfxColour(123, 121, 165), kWhite);
    teamNameLine.SetFont("DerIdu10");
    squadPanel.Create(this, CGfxRect(337, 78, 636, 337));
    squadPanel.SetFont("DerIdu12");
    squadPanel.league = league;
    // Zero stands for no chosen team; FillSquadRows then returns at once, until a crest is
    // clicked.
    squadPanel.dataWord = 0;
    const CGfxColour bar(120, 140, 160);
    if (scrollBar.Create(&squadPanel, CGfxRect::FromSize(278, 27, 16, 222), "", 0, kIdSquadBar, bar, bar)) {
        scrollBar.SetRange(0, 14, 1, 14);
        CScrollBarPartWnd& back = scrollBar.Part(CScrollBarWnd::kBackArrow);
        back.LoadStateImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
        back.LoadStateImage("RECURSOS\\iconos\\arrowupon.bmp", 3, 0, 50, 0);
        CScrollBarPartWnd& forward = scrollBar.Part(CScrollBarWnd::kForwardArrow);
        forward.LoadStateImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
        forward.LoadStateImage("RECURSOS\\iconos\\arrowdownon.bmp", 3, 0, 50, 0);
    }
    for (int k = 0; k < 14; ++k) {
        CForeignSquadRowWnd& row = squadRows[k];
        // The rows sit 16 pixels apart, so row 13 starts at 26 + 208 = 234 and ends at 250, inside
        // the panel's height of 259. They start disabled, and FillSquadRows enables those that
        // receive a player.
        if (!row.Create(&squadPanel, CGfxRect::FromSize(4, 26 + 16 * k, 272, 16), "", kStyleHoverColours, kIdFirstSquadRow + k,
                        CGfxColour::Inherit(), CGfxColour::Inherit()))
            continue;
        row.SetFont("DerIdu8");
        row.dataWord = 0;
        row.Enable(false, false);
    }
    teamLabel.Create(this, club->teamId, 0);
    banner.Create(this, club->teamId);
    dateLabel.Create(this, 447, 0);

    // BuildLeagueButtons has to run before BuildTeamGrid: it sets the competition and group back
    // to zero, and the grid is filled from them.
    BuildFlagButtons();
    BuildLeagueButtons();
    BuildTeamGrid();
    return 1;
}

// Refills the 48 flag buttons for the current region. Table index, button index and control id run
// together, so a country without teams leaves a gap and does not shift the ones after it.
void CForeignMarketScreen::BuildFlagButtons() {
    const int r = region == 0 ? 0 : 1;
    mapPanel.LoadStateImage(r ? "recursos\\iconos\\ofertas\\europa.bmp" : "recursos\\iconos\\ofertas\\sudamerica.bmp", 0,
                            0, 50, 0);
    int i = 0;
    for (; i < 47 && g_foreignRegionCountries[r][i] != 0; ++i) {
        const int country = g_foreignRegionCountries[r][i];
        CFlagButtonWnd& b = flagButtons[i];
        // The slot may still hold a flag of the other region. It is destroyed before the team
        // test, so that a skipped country does not leave the old flag on the map.
        b.Destroy();
        if (g_world.CountTeamsOfCountry(uint32_t(country)) == 0) continue;
        const CGfxPoint at = g_foreignFlagPositions[r][i];
        const char* name = g_countries.GetName(country);
        if (!b.Create(&mapPanel, CGfxRect::FromSize(at.x, at.y, 32, 22), name ? name : "", kStyleHoverColours | kStyleTransparent, kIdFirstFlag + i, kWhite,
                      kBlack))
            continue;
        // The button objects are reused, so both slots are emptied first; a country without a flag
        // picture then cannot show one from an earlier use.
        b.ClearStateImage(0, 0);
        b.ClearStateImage(1, 0);
        if (CSurface* flag = g_countries.GetFlag(country)) b.SetStateImage(flag, 0, 0, 50, 0);
        if (CSurface* small = g_countries.GetSmallFlag(country)) b.SetStateImage(small, 1, 0, 50, 0);
        // Only the middle 16 by 12 pixels answer the pointer, since flags on the crowded map
        // overlap. The buttons at (105, 111) and (120, 123) cover each other in part, but their
        // hit areas start at (113, 116) and (128, 128) and do not.
        b.hitRect = CGfxRect(8, 5, 24, 17).Intersect(b.GetLocalRect());
        b.dataWord = country;
    }
    // Removes what a longer list left behind: South America uses indexes 0 to 9, so 10 to 47 go.
    for (; i < 48; ++i) flagButtons[i].Destroy();
}

// The old buttons go before the country test, so choosing a foreign country leaves none on the
// screen. For the home country it makes one radio button per group of the first four competitions,
// at most eleven in all.
void CForeignMarketScreen::BuildLeagueButtons() {
    ClearLayer(2);
    if (gridSelector != kHomeCountry) return;
    competitionIndex = groupIndex = 0;
    // Starts one step above the first row, because group 0 of each competition adds 30 before it
    // is placed; the first row is thus at 346.
    int b = 0, y = 316;
    for (int c = 0; c < 4; ++c) {
        CCompetition* comp = g_competitions[c];
        if (!comp) continue;
        const int n = comp->GetNumGroups();
        // A single group gets a button across both columns, two or more get half width: 363 + 116
        // and 425 + 54 both end at 479.
        const int width = n > 1 ? 54 : 116;
        for (int g = 0; g < n && b <= 10; ++g) {
            int x = 425;
            if (g % 2 == 0) {
                y += 30;
                x = 363;
            }
            char name[33] = {};
            comp->GetGroupName(g, name, sizeof name);
            auto* button = new (std::nothrow) CTextButtonWnd();
            // The nothrow form of new returns null when memory runs out, so the null is turned
            // into the toolkit's own exception here, before the button is used.
            if (!button) throw CGFXException("", CGFXException::kOutOfMemory);
            button->Create(this, CGfxRect::FromSize(x, y, width, 25), name, kStyleRadio, kIdFirstLeague + b, kYellow,
                           CGfxColour(160, 160, 200));
            if (b == 0) button->SetChecked(true);
            // Packs competition and group into one number for OnLeagueButton to split: competition
            // 2, group 3 is 131075, and dividing by 65536 gives 2 with remainder 3.
            button->dataWord = intptr_t(c) * 65536 + g;
            AddToLayer(button, 2);
            ++b;
        }
    }
}

// Fills the club list again from page 0, from a league group for the home country or from the
// world's team list for a foreign one, then has the grid make its crests in layer 1.
void CForeignMarketScreen::BuildTeamGrid() {
    grid.clubs.clear();
    grid.page = 0;
    if (gridSelector == kHomeCountry) {
        // An index out of range, an absent competition or a group it does not have gives n = 0 and
        // so an empty grid.
        CCompetition* comp = competitionIndex >= 0 && competitionIndex < 4 ? g_competitions[competitionIndex] : nullptr;
        const int n = comp && groupIndex < comp->GetNumGroups() ? comp->GetNumTeamsInGroup(groupIndex) : 0;
        for (int i = 0; i < n; ++i) grid.clubs.push_back(uint32_t(comp->GetTeamInGroup(groupIndex, i)));
    } else {
        const uint32_t n = g_world.CountTeamsOfCountry(uint32_t(gridSelector));
        for (uint32_t i = 0; i < n; ++i) grid.clubs.push_back(g_world.GetTeamOfCountry(uint32_t(gridSelector), i));
    }
    grid.Build(*this, 1, frame, &highlight, [this](uint32_t id) { return IsTeamTaken(id); });
    ForgetPointedTeam();
}

// A crest that goes with the grid while the pointer is on it leaves no
// leave event behind; the next one pointed at names itself again.
void CForeignMarketScreen::ForgetPointedTeam() { teamNameLine.SetCaption("", false); }

void CForeignMarketScreen::OnReturn(CControlWnd*) { EndModal(kScreenTransferMarket); }

void CForeignMarketScreen::OnLeagueButton(CControlWnd* control) {
    if (!control) return;
    competitionIndex = int(control->dataWord / 65536);
    groupIndex = int(control->dataWord % 65536);
    BuildTeamGrid();
    frame.Redraw(true);
}

// The new country has to be stored before the two builders run, as both branch on it. Clicking the
// home country's flag brings the league buttons back. The button's dataWord holds the country and
// its caption the name for the frame.
void CForeignMarketScreen::OnFlag(CControlWnd* control) {
    if (!control) return;
    SetNamedCursor("Wait");
    gridSelector = int(control->dataWord);
    BuildLeagueButtons();
    BuildTeamGrid();
    frame.SetCaption(control->Caption(), true);
    SetNamedCursor("");
}

// Changes only the map and its flags; the grid and the squad list keep the country and team
// already chosen.
void CForeignMarketScreen::OnEurope(CControlWnd*) {
    region = 1;
    BuildFlagButtons();
    mapPanel.Redraw(false);
}

void CForeignMarketScreen::OnSouthAmerica(CControlWnd*) {
    region = 0;
    BuildFlagButtons();
    mapPanel.Redraw(false);
}

void CForeignMarketScreen::OnFlagEnter(CControlWnd* control) {
    if (!control) return;
    // Overlapping flags would otherwise cover part of the one being pointed at.
    control->BringToFront(false);
    control->Redraw(true);
    countryLine.SetCaption(control->Caption(), true);
}

void CForeignMarketScreen::OnFlagLeave(CControlWnd*) { countryLine.SetCaption("", true); }

void CForeignMarketScreen::OnTeamEnter(CControlWnd* control) {
    if (control) teamNameLine.SetCaption(control->Caption(), true);
}

void CForeignMarketScreen::OnTeamLeave(CControlWnd*) { teamNameLine.SetCaption("", true); }

void CForeignMarketScreen::OnGridPage(CControlWnd* control) {
    // The name line is cleared only when Turn reports success; otherwise it is left as it is.
    if (control && grid.Turn(control->controlId == kIdCrestsBack ? -1 : 1)) ForgetPointedTeam();
}

// Shows the squad of the clicked club. The team id goes into the panel and the bar returns to the
// top before FillSquadRows runs, because that method takes both from there; with the old position
// a new squad would open partway down.
void CForeignMarketScreen::OnTeamButton(CControlWnd* control) {
    if (!control) return;
    squadPanel.dataWord = control->dataWord;
    CTeam* t = g_world.GetTeam(uint32_t(control->dataWord));
    scrollBar.SetRange(t ? int(t->squadCount) : 0, 14, 1, 14);
    scrollBar.SetPosition(0);
    FillSquadRows();
    squadPanel.SetCaption(control->Caption(), true);
}

// Shows the 14 players from the bar's position on. A squad of 20 at position 6 fills the rows with
// players 6 to 19; a squad of 11 at position 0 leaves the last three rows blank and disabled.
void CForeignMarketScreen::FillSquadRows(CControlWnd*) {
    const uint32_t id = uint32_t(squadPanel.dataWord);
    CTeam* t = id ? g_world.GetTeam(id) : nullptr;
    if (!t) return;
    const int p = scrollBar.GetPosition();
    for (int k = 0; k < 14; ++k) {
        CForeignSquadRowWnd& row = squadRows[k];
        if (uint32_t(p + k) < t->squadCount) {
            // The row carries the player's address as a number and does not own the player.
            row.dataWord = reinterpret_cast<intptr_t>(t->GetPlayer(uint32_t(p + k)));
            SetEnabled(row, true);
        } else {
            row.dataWord = 0;
            SetEnabled(row, false);
        }
        row.Redraw(false);
    }
}

// Clicking a player first asks whether the transfer is refused; a reason is shown in a message box
// and ends the matter. Otherwise the offer dialog runs, and only if it could be opened.
void CForeignMarketScreen::OnSquadPlayer(CControlWnd* control) {
    auto* row = dynamic_cast<CForeignSquadRowWnd*>(control);
    CPlayer* p = row ? row->Player() : nullptr;
    if (!p) return;
    if (const char* refusal = TransferRefusal(*p, *Club(), league, false)) {
        ShowMessageBox(GetDisplayWnd(), g_displayCaption, refusal, 0x1001);
        return;
    }
    CForeignOfferDlg offer;
    if (offer.Open(this, p, Club())) offer.RunModal(0);
}

void CForeignMarketScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // The frame surrounds the 300 by 220 map panel by two pixels on each side. The shadow
    // rectangles repeat the bounds given in Open, so a control moved there has to be moved here
    // too.
    dc.DrawFrame(CGfxRect::FromSize(25, 78, 304, 224), 2, kBlack);
    for (const CGfxRect& r : {CGfxRect(25, 78, 329, 302), CGfxRect(8, 336, 329, 466), CGfxRect(7, 304, 329, 326),
                              CGfxRect(337, 78, 636, 337)})
        dc.DrawDropShadow(r, 33, 99);
}
