// The scout search screen, its criteria form and its list of finds.
#include "screens/scouting/scout_search.h"

#include <cstdio>

#include "competitions/competition.h"
#include "frame/format.h"
#include "platform/rand.h"
#include "screens/common/carddraw.h"
#include "screens/common/playercard.h"
#include "screens/common/playerdialogs.h"
#include "screens/common/screen_dialogs.h"
#include "screens/common/staff_row.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/player.h"
#include "world/staff.h"
#include "world/team.h"

using namespace carddraw;

namespace {
// Control ids: each criterion has a toggle and two arrows from the first
// criterion id on; a found row and its card button go by the row.
enum : int {
    // The criterion range holds five groups of three ids, 302 to 316: the toggle first, then the
    // right arrow, then the left. OnCriterion recovers both parts by dividing by 3. Rows and card
    // buttons have nine ids each, one for every visible line.
    kIdReturn = 900, kIdSearch = 301, kIdFirstCriterion = 302, kIdLastCriterion = 316, kIdFirstDivision = 318,
    kIdLastDivision = 321, kIdFirstRegion = 325, kIdLastRegion = 327, kIdFirstCard = 200, kIdLastCard = 208,
    kIdFirstRow = 100, kIdLastRow = 108, kIdScrollBar = 300,
};

const char* const kSearching = "The scout is now searching for players\n\nwith the selected capabilities.";
const char* const kNoScout = "You need to hire a scout to search for a player.";
const char* const kChooseSomething = "You have to select some options to make the search.";

using NameOf = const char* (*)(uint32_t);
// The index into this table is the criterion number used throughout the form. The positions, fonts
// and rights below, and the cases of Value, must keep the same order, or a control would change
// one criterion and show another.
constexpr NameOf kNames[CSearchCriteriaPanel::kCriteria] = {ScoutAgeBandName, ScoutQualityBandName,
                                                             ScoutPositionName, ScoutRoleName, ScoutPriceBandName};
constexpr CGfxPoint kToggleAt[5] = {{13, 81}, {13, 127}, {110, 36}, {110, 81}, {110, 127}};
constexpr CGfxPoint kLeftAt[5] = {{14, 100}, {14, 144}, {111, 54}, {111, 99}, {111, 144}};
constexpr CGfxPoint kRightAt[5] = {{81, 100}, {81, 144}, {252, 54}, {252, 99}, {252, 144}};
// Each field lies one pixel inside the outline that Draw paints for it: the first field starts at
// 32, 101 and its box at 31, 100.
const CGfxRect kValueAt[5] = {CGfxRect::FromSize(32, 101, 47, 14), CGfxRect::FromSize(32, 145, 47, 14),
                              CGfxRect::FromSize(129, 55, 121, 14), CGfxRect::FromSize(129, 100, 121, 14),
                              CGfxRect::FromSize(129, 145, 121, 14)};
const char* const kValueFont[5] = {"DerIdu10", "DerIdu10", "DerIdu10", "DerIdu8", "DerIdu8"};
constexpr CGfxPoint kRegionAt[3] = {{280, 90}, {280, 117}, {280, 144}};

// One handler serves the toggles and arrows of the five criteria and tells them apart by control
// id.
const CEventMapEntry kPanelEntries[] = {
    {kEventClick, kIdSearch, kIdSearch, VD_EVENT_HANDLER(CSearchCriteriaPanel::OnSearch), 0},
    {kEventClick, kIdFirstCriterion, kIdLastCriterion, VD_EVENT_HANDLER(CSearchCriteriaPanel::OnCriterion), 0},
    {kEventClick, kIdFirstDivision, kIdLastDivision, VD_EVENT_HANDLER(CSearchCriteriaPanel::OnDivision), 0},
    {kEventClick, kIdFirstRegion, kIdLastRegion, VD_EVENT_HANDLER(CSearchCriteriaPanel::OnRegion), 0},
    {0, 0, 0, nullptr, 0},
};

// The five scroll bar events share OnScroll, which reads the bar's position afresh and so needs no
// knowledge of which movement took place.
const CEventMapEntry kScreenEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CScoutSearchScreen::OnReturn), 0},
    {kEventClick, kIdFirstCard, kIdLastCard, VD_EVENT_HANDLER(CScoutSearchScreen::OnCardButton), 0},
    {kEventClick, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CScoutSearchScreen::OnFoundPlayer), 0},
    {kEventEnter, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CScoutSearchScreen::OnRowEnter), 0},
    {kEventLeave, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CScoutSearchScreen::OnRowLeave), 0},
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CScoutSearchScreen::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CScoutSearchScreen::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CScoutSearchScreen::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CScoutSearchScreen::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CScoutSearchScreen::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};

// The mask is made from the loaded star and softened before the star is embossed with it. When no
// mask can be made the star keeps its plain picture.
void LoadSoftStar(CSurface& star, CSurface& mask, const char* path) {
    star.LoadImage(path, 0, -1);
    if (mask.MakeMask(star, 256)) {
        mask.SoftenEdges(256);
        star.Emboss(mask, 80, 255, 256);
    }
}

// The toggles stand two pixels into the boxes of the labels beside them:
// they paint no face and show their pictures through colour 0, so that the
// labels' first letters stay whole.
void MakeToggle(CButtonWnd& b, CControlWnd* parent, CGfxPoint at, int id, CSurface& off, CSurface& on) {
    // A toggle that could not be created gets no pictures. The off and on surfaces belong to the
    // panel and serve all the toggles.
    if (!b.Create(parent, CGfxRect::FromSize(at.x, at.y, 22, 13), "", kStyleToggle | kStyleTransparent, id,
                  CGfxColour::Inherit(), CGfxColour::Inherit()))
        return;
    b.SetStateImage(&off, 0, 0x10, 50, 0);
    b.SetStateImage(&on, 2, 0x10, 50, 0);
    b.stateLevels[4] = 128;
}

void MakeArrow(CButtonWnd& b, CControlWnd* parent, CGfxPoint at, int id, CSurface& image) {
    if (!b.Create(parent, CGfxRect::FromSize(at.x, at.y, 16, 16), "", 0, id, CGfxColour::Inherit(),
                  CGfxColour::Inherit()))
        return;
    b.SetStateImage(&image, 0, 0, 50, 0);
    b.stateLevels[3] = 128;
    b.stateLevels[4] = 128;
}

}  // namespace

// A counting Enable needs as many calls to undo as were made, so two disables in a row would
// outlast one enable. Comparing with the present state first keeps the count from building up.
void ScoutSetEnabled(CControlWnd& control, bool enabled, bool redraw) {
    // Enable counts; a control already in the state stays as it is.
    if (control.IsEnabled() != enabled) control.Enable(enabled, redraw);
}

// Turns the scout's level into the criteria he may use, each threshold adding to the ones before
// it. A level 4 scout has age, quality, position and all four divisions, but neither price nor
// role. Without a scout the default rights are returned.
CScoutCriteriaRights ScoutCriteriaRights(const CStaff* scout) {
    CScoutCriteriaRights r;
    if (!scout) return r;
    // Level 0 stands for the top level, 10, and so passes every threshold below.
    const int level = scout->level == 0 ? 10 : scout->level;
    r.age = r.quality = true;
    r.position = level >= 3;
    // The number 1 is not division 1: Create reads it as the club's own division alone.
    r.divisions = level >= 4 ? 4 : 1;
    r.price = level >= 5;
    r.role = level >= 6;
    r.eu = level >= 7;
    r.nonEu = level >= 8;
    r.withoutTeam = level >= 9;
    return r;
}

// A draw of 0, 1 or 2 gives a search of 2, 3 or 4 weeks.
int ScoutSearchWeeks() { return int(RandomBelow(3)) + 2; }

// ---------------------------------------------------------------- the form

CSearchCriteriaPanel::~CSearchCriteriaPanel() {
    // The controls are destroyed before the panel they were created in, whose own Destroy comes
    // last.
    for (auto& t : regionToggles) t.Destroy();
    for (auto& t : divisionToggles) t.Destroy();
    for (int k = kCriteria - 1; k >= 0; --k) {
        values[k].Destroy();
        leftArrows[k].Destroy();
        rightArrows[k].Destroy();
        toggles[k].Destroy();
    }
    searchButton.Destroy();
    Destroy();
}

const CEventMap* CSearchCriteriaPanel::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kPanelEntries};
    return &map;
}

// Gives a reference into work, so assigning to the result changes the search record itself. The
// value 255 means the criterion is off; other values are the chosen band. Numbers outside the
// named cases fall to the price band, so callers check the range first.
uint8_t& CSearchCriteriaPanel::Value(int k) {
    switch (k) {
        case kAge: return work.ageBand;
        case kQuality: return work.qualityBand;
        case kPosition: return work.positionGroup;
        case kRole: return work.role;
        default: return work.priceBand;
    }
}

// A search needs at least one criterion and at least one place to look, where a division and a
// region toggle count alike. Age alone is refused, and so is a division alone.
bool CSearchCriteriaPanel::CanSearch() const {
    bool criterion = false, region = false;
    for (const auto& t : toggles) criterion = criterion || t.IsChecked();
    for (const auto& t : divisionToggles) region = region || t.IsChecked();
    for (const auto& t : regionToggles) region = region || t.IsChecked();
    return criterion && region;
}

// Fills work first, then makes the controls, then applies the scout's rights, and last sets
// toggles and captions from work. The last two steps need the controls to exist.
int CSearchCriteriaPanel::Create(CScoutSearchScreen* screen, CTeam* team) {
    if (!CScreenWnd::Create(screen, CGfxRect::FromSize(4, 77, 625, 171), "", kStyleTransparent | kStyleAlignRight | kStyleStyledText, 0, kWhite, kWhite)) return 0;
    owner = screen;
    club = team;
    // May be null: the form still opens, but its search button is disabled and Draw leaves out the
    // scout's row.
    scout = club->GetStaff(kStaffScout);
    work.clubId = uint16_t(club->teamId);
    work.Clear();
    // The form comes up with the choices of the club's stored search. They are copied into work,
    // so later clicks do not touch the stored search until StartSearch makes a new one.
    if (CTransferScoutSearch* old = club->scoutSearch.get()) {
        old->Prune();
        work.CopyFrom(*old);
        work.ageBand = old->ageBand;
        work.qualityBand = old->qualityBand;
        work.positionGroup = old->positionGroup;
        work.role = old->role;
        work.priceBand = old->priceBand;
        work.reserved = old->reserved;
        for (int d = 0; d < 4; ++d) work.divisions[d] = old->divisions[d];
        work.euPlayers = old->euPlayers;
        work.nonEuPlayers = old->nonEuPlayers;
        work.withoutTeam = old->withoutTeam;
        // Position and role exclude each other; a record with both keeps the position.
        if (work.positionGroup != 255) work.role = 255;
    }
    toggleOn.LoadImage("recursos\\iconos\\secretario\\botonon.bmp", 0, -1);
    toggleOff.LoadImage("recursos\\iconos\\secretario\\botonoff.bmp", 0, -1);
    arrowRight.LoadImage("RECURSOS\\ICONOS\\FLECHAR16.BMP", 0, -1);
    arrowLeft.LoadImage("RECURSOS\\ICONOS\\FLECHAL16.BMP", 0, -1);
    picture.LoadImage("recursos\\iconos\\empleados\\emple6.bmp", 0, -1);
    LoadSoftStar(star, starMask, "RECURSOS\\iconos\\starparon.bmp");
    LoadSoftStar(starOff, starOffMask, "RECURSOS\\iconos\\starparon-off.bmp");

    const CGfxColour yellow(255, 223, 0);
    if (searchButton.Create(this, CGfxRect::FromSize(514, 134, 100, 25), "SEARCH", 0, kIdSearch, yellow, yellow))
        searchButton.LoadStateImage("recursos\\iconos\\secretario\\buscar.bmp", 0, 0, 50, 0);
    for (int k = 0; k < kCriteria; ++k) {
        // The offsets 0, 1 and 2 are the kinds OnCriterion decodes; exchanging them would make an
        // arrow act as a toggle or step the wrong way.
        MakeToggle(toggles[k], this, kToggleAt[k], kIdFirstCriterion + 3 * k, toggleOff, toggleOn);
        MakeArrow(rightArrows[k], this, kRightAt[k], kIdFirstCriterion + 1 + 3 * k, arrowRight);
        MakeArrow(leftArrows[k], this, kLeftAt[k], kIdFirstCriterion + 2 + 3 * k, arrowLeft);
    }
    for (int d = 0; d < 4; ++d)
        MakeToggle(divisionToggles[d], this, {280 + 83 * d, 63}, kIdFirstDivision + d, toggleOff, toggleOn);
    for (int r = 0; r < 3; ++r) MakeToggle(regionToggles[r], this, kRegionAt[r], kIdFirstRegion + r, toggleOff, toggleOn);
    for (int k = 0; k < kCriteria; ++k) {
        values[k].Create(this, kValueAt[k], "", 0, 0, kBlack, CGfxColour::Inherit());
        values[k].SetFont(kValueFont[k]);
    }

    const CScoutCriteriaRights rights = ScoutCriteriaRights(scout);
    if (!scout) searchButton.Enable(false, false);
    const bool criterionRights[kCriteria] = {rights.age, rights.quality, rights.position, rights.role, rights.price};
    for (int k = 0; k < kCriteria; ++k)
        if (!criterionRights[k]) toggles[k].Enable(false, false);
    // With a right to one division, the toggle of the club's own competition stays enabled. For a
    // club in competition 2 that leaves toggle 2 and disables 0, 1 and 3.
    for (int d = 0; d < 4; ++d)
        if (rights.divisions == 0 || (rights.divisions == 1 && club->competition != uint32_t(d)))
            divisionToggles[d].Enable(false, false);
    const bool regionRights[3] = {rights.eu, rights.nonEu, rights.withoutTeam};
    for (int r = 0; r < 3; ++r)
        if (!regionRights[r]) regionToggles[r].Enable(false, false);

    for (int k = 0; k < kCriteria; ++k) {
        // A criterion that is off keeps its arrows disabled until its toggle is switched on; the
        // others show the value they were stored with.
        if (Value(k) == 255) {
            SetArrows(k, false);
        } else {
            toggles[k].SetChecked(true);
            ShowValue(k, false);
        }
    }
    for (int d = 0; d < 4; ++d)
        if (work.divisions[d]) divisionToggles[d].SetChecked(true);
    // The order matches the region toggles and the flags in OnRegion: E.U., non E.U., without
    // team.
    const int32_t regions[3] = {work.euPlayers, work.nonEuPlayers, work.withoutTeam};
    for (int r = 0; r < 3; ++r)
        if (regions[r]) regionToggles[r].SetChecked(true);
    return 1;
}

// The value 255 is not a band, so it is shown as an empty field and not passed to the naming
// function.
void CSearchCriteriaPanel::ShowValue(int k, bool now) {
    const uint8_t v = Value(k);
    values[k].SetCaption(v == 255 ? "" : kNames[k](v), now);
}

void CSearchCriteriaPanel::SetArrows(int k, bool enabled) {
    ScoutSetEnabled(leftArrows[k], enabled);
    ScoutSetEnabled(rightArrows[k], enabled);
}

// Handles a toggle or an arrow. Id 309 is 7 past the first: 7 / 3 gives criterion 2 and the
// remainder 1 its right arrow, which raises the value.
void CSearchCriteriaPanel::OnCriterion(CControlWnd* control) {
    if (!control) return;
    const int k = (control->controlId - kIdFirstCriterion) / 3, kind = (control->controlId - kIdFirstCriterion) % 3;
    if (k < 0 || k >= kCriteria) return;
    uint8_t& v = Value(k);
    if (kind == 0) {
        const bool on = toggles[k].IsChecked();
        // Switching on starts at the lowest band and switching off stores 255. An earlier choice
        // is not remembered.
        v = on ? 0 : 255;
        SetArrows(k, on);
        ShowValue(k, true);
        // Position and role exclude each other.
        const int other = k == kPosition ? kRole : k == kRole ? kPosition : -1;
        if (on && other >= 0) {
            // The other criterion is switched off in full: value, arrows, caption and toggle.
            // Leaving out one would make the form show something that work does not hold.
            Value(other) = 255;
            SetArrows(other, false);
            ShowValue(other, true);
            toggles[other].SetChecked(false);
            toggles[other].Redraw(false);
        }
        return;
    }
    // An arrow must not step a criterion that is off: the left one would turn 255 into 254, which
    // would then count as a chosen band.
    if (v == 255) return;
    // The value stops at either end and does not wrap round to the other.
    if (kind == 1 && v < kHighest[k]) ++v;
    if (kind == 2 && v > 0) --v;
    ShowValue(k, true);
}

void CSearchCriteriaPanel::OnDivision(CControlWnd* control) {
    // A missing control becomes -1 and is turned away by the range check, as in OnRegion.
    const int d = control ? control->controlId - kIdFirstDivision : -1;
    if (d < 0 || d > 3) return;
    // Divisions do not exclude each other, so each toggle writes its own flag.
    work.divisions[d] = divisionToggles[d].IsChecked() ? 1 : 0;
}

void CSearchCriteriaPanel::OnRegion(CControlWnd* control) {
    const int r = control ? control->controlId - kIdFirstRegion : -1;
    if (r < 0 || r > 2) return;
    // Pointers to the three flags in toggle order, so the region number picks the field to write.
    int32_t* flags[3] = {&work.euPlayers, &work.nonEuPlayers, &work.withoutTeam};
    *flags[r] = regionToggles[r].IsChecked() ? 1 : 0;
}

void CSearchCriteriaPanel::OnSearch(CControlWnd*) {
    // Checked at the click, since the search button is not disabled when the choices are
    // incomplete. After the message the form stays as it was.
    if (!CanSearch()) {
        ShowMessageBox(GetDisplayWnd(), g_displayCaption, kChooseSomething, 0x1001);
        return;
    }
    // The screen does the rest: it reads work from this panel and stores the new search with the
    // club.
    if (owner) owner->StartSearch();
}

void CSearchCriteriaPanel::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.FillRectColour(CGfxRect(2, 2, w - 2, 23), kBlack, 256);
    dc.FillRectColour(CGfxRect(2, 23, w - 2, h - 2), kWhite, 256);
    // These five boxes frame the value fields with a one pixel margin and must move together with
    // kValueAt.
    for (const CGfxRect& r : {CGfxRect::FromSize(31, 100, 49, 16), CGfxRect::FromSize(31, 144, 49, 16),
                              CGfxRect::FromSize(128, 54, 123, 16), CGfxRect::FromSize(128, 99, 123, 16),
                              CGfxRect::FromSize(128, 144, 123, 16)})
        dc.DrawRectOutline(r, kBlack, 256);
    // Without a loaded picture the figure is left out and the rest of the form is still drawn.
    if (picture.HasPixels())
        dc.DrawSprite(32, 33, 99, CGfxRect::FromSize(0, 0, picture.width, picture.height), picture, nullptr, {0, 0}, 256);
    dc.FillRectColour(CGfxRect::FromSize(50, 5, 167, 12), CGfxColour(57, 85, 132), 256);
    Text(dc, "SEARCH CRITERIA", CGfxRect(305, 4, 601, 20), kWhite, 0, "DerIdu10");
    if (scout) {
        DrawStaffRow(dc, CGfxRect(49, 4, 218, 18), 160, scout, star, starOff, starMask, starOffMask);
        Text(dc, "WAGE", CGfxRect(218, 1, 303, 12), CGfxColour(148, 0, 0), 0, "DerIdu8");
        // The stored wage is scaled by 1000000 / 5, so a wage of 1 reaches Money as 200000.
        Money(dc, double(scout->wage) * 1000000.0 / 5.0, CGfxRect(218, 12, 303, 23), kWhite, "DerIdu8");
    }
    const CGfxColour label(0, 0, 189);
    Text(dc, "AGE", CGfxRect(33, 75, 103, 86), label, kStyleAlignLeft, "DerIdu8");
    Text(dc, "QUALITY", CGfxRect(33, 120, 103, 131), label, kStyleAlignLeft, "DerIdu8");
    Text(dc, "POSITION", CGfxRect(154, 30, 280, 41), label, kStyleAlignLeft, "DerIdu8");
    Text(dc, "ROLE", CGfxRect(154, 75, 280, 86), label, kStyleAlignLeft, "DerIdu8");
    Text(dc, "PRICE", CGfxRect(154, 120, 280, 131), label, kStyleAlignLeft, "DerIdu8");
    for (int k = 0; k < 4; ++k) {
        // A competition that does not exist, or has no short name, gets an empty label; its toggle
        // is still there.
        CCompetition* c = g_competitions[k];
        const char* name = c ? c->GetShortName() : nullptr;
        // Labels start 20 pixels right of their toggles, which are 22 wide: the first toggle spans
        // 280 to 302 and its label begins at 300. This is the two pixel overlap that MakeToggle
        // allows for.
        Text(dc, name ? name : "", CGfxRect::FromSize(300 + 83 * k, 56, 81, 11), kBlack, kStyleAlignLeft, "DerIdu8");
    }
    Text(dc, "E.U. PLAYERS", CGfxRect::FromSize(300, 83, 306, 11), kBlack, kStyleAlignLeft, "DerIdu8");
    Text(dc, "NON E.U. PLAYERS", CGfxRect::FromSize(300, 111, 306, 11), kBlack, kStyleAlignLeft, "DerIdu8");
    Text(dc, "PLAYERS WITHOUT TEAM", CGfxRect::FromSize(300, 138, 306, 11), kBlack, kStyleAlignLeft, "DerIdu8");
}

// ---------------------------------------------------------------- the finds

void CScoutFoundPanel::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    // The column headings belong to a list of finds, so they are drawn only when this call returns
    // true.
    if (!DrawScoutPanelState(dc, *this, search, kSearching)) return;
    // The headings' positions are the panel's own, while the rows start 21 pixels in and 19 down,
    // below them.
    Text(dc, "NAME", CGfxRect(42, 6, 221, 18), CGfxColour(0, 0, 128), kStyleAlignLeft, "DerIdu8");
    Text(dc, "AV", CGfxRect::FromSize(222, 6, 26, 12), CGfxColour(214, 60, 0), 0, "DerIdu8");
    Text(dc, "MO", CGfxRect::FromSize(247, 6, 26, 12), CGfxColour(74, 109, 173), 0, "DerIdu8");
    Text(dc, "CLUB FEE", CGfxRect::FromSize(272, 6, 71, 12), CGfxColour(214, 0, 0), 0, "DerIdu8");
    Text(dc, "WAGE", CGfxRect(342, 6, 413, 18), CGfxColour(148, 0, 0), 0, "DerIdu8");
    Text(dc, "YEARS", CGfxRect(412, 6, 463, 18), CGfxColour(41, 60, 173), 0, "DerIdu8");
}

// ---------------------------------------------------------------- the screen

CScoutSearchScreen::~CScoutSearchScreen() {
    // The rows, card buttons and scroll bar are the found panel's children and go before it.
    DestroyFoundList();
    dateLabel.Destroy();
    banner.Destroy();
    teamLabel.Destroy();
    strip.Destroy();
    returnButton.Destroy();
    foundTitle.Destroy();
    foundPanel.Destroy();
    criteria.Destroy();
}

const CEventMap* CScoutSearchScreen::GetEventMap() const {
    static const CEventMap map = {CScreenWnd::RootEventMap(), kScreenEntries};
    return &map;
}

int CScoutSearchScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    // Without data the screen refuses to open, before the club is dereferenced below.
    if (!data || !Create(parentWnd, kScreenScout, data)) return 0;
    CTeam* club = Club();
    league = LeagueOfClub(*club);
    SetFont("DerIdu10");
    SetHelpPage("KALDEXA\\kx5masec.htm");
    // Loaded before the list is made, because CreateFoundList dresses the scroll bar and card
    // buttons from it.
    art.Load();

    // This also prunes the club's stored search, so it must come before the list of finds is built
    // from the same record.
    if (!criteria.Create(this, club)) return 0;
    foundTitle.Create(this, CGfxRect::FromSize(11, 260, 490, 17), "PLAYERS FOUND", kStyleStyledText, 0, kWhite, kBlack);
    foundTitle.SetFont("DerIdu10");
    foundPanel.Create(this, CGfxRect(11, 277, 501, 430));
    foundPanel.SetFont("DerIdu10");
    foundPanel.dataWord = 0;
    foundPanel.league = league;
    // The panel borrows the club's search and does not own it; StartSearch points it to the new
    // record when the club's search is replaced.
    foundPanel.search = club->scoutSearch.get();
    returnButton.Create(this, CGfxRect::FromSize(515, 428, 112, 25), "RETURN", 0, kIdReturn, CGfxColour(140, 140, 180),
                        CGfxColour(160, 160, 200));
    caption.Create(this, CGfxRect::FromSize(150, 16, 297, 27), "SCOUT", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack);
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    strip.Create(this, CGfxRect::FromSize(11, 438, 490, 26), "", 0, 0, kBlack, CGfxColour::Inherit());
    strip.SetFont("DerIdu8");
    teamLabel.Create(this, club->teamId, 0);
    banner.Create(this, int16_t(club->teamId));
    dateLabel.Create(this, 447, 0);

    // No weeks left means the search is finished and its finds can be listed. While it is still
    // running, or when there is none, no rows are made, and a club without a scout gets the notice
    // instead.
    if (foundPanel.search && foundPanel.search->weeksLeft == 0) {
        CreateFoundList();
    } else if (!club->GetStaff(kStaffScout)) {
        foundPanel.SetCaption(kNoScout, false);
    }
    TraceShown(kScreenScout);
    return 1;
}

// Makes the scroll bar and nine rows inside the found panel, starting from the first find. Rows
// are made even when there are fewer finds: with four, rows 4 to 8 are empty and disabled and four
// card buttons exist.
void CScoutSearchScreen::CreateFoundList() {
    const CScoutSearch* s = foundPanel.search;
    const int count = s ? int(s->found.count) : 0;
    const CGfxColour barColour(120, 140, 160);
    if (scrollBar.Create(&foundPanel, CGfxRect::FromSize(467, 20, 16, 126), "", 0, kIdScrollBar, barColour, barColour)) {
        scrollBar.SetRange(count, kRows, 1, kRows);
        art.DressArrows(scrollBar);
    }
    for (int n = 0; n < kRows; ++n) {
        CTransferRowWnd& row = rows[n];
        row.Create(&foundPanel, CGfxRect::FromSize(21, 19 + 16 * n, 443, 16), "", kStyleHoverColours, kIdFirstRow + n,
                   CGfxColour::Inherit(), CGfxColour::Inherit());
        row.SetFont("DerIdu8");
        // The comparison with count also covers a missing search, whose count is 0, so s is not
        // used then.
        CPlayer* p = n < count ? s->GetFoundPlayer(uint32_t(n)) : nullptr;
        row.SetPlayer(p);
        if (n < count) {
            CButtonWnd& card = cardButtons[n];
            if (card.Create(&foundPanel, CGfxRect::FromSize(4, 21 + 16 * n, 15, 13), "", 0, kIdFirstCard + n, kBlack, kWhite)) {
                art.DressCard(card);
            }
        }
        // A found id whose player has gone shows an empty row.
        if (!p) row.Enable(false, false);
    }
}

// Also called by StartSearch when the earlier search had no list on show, so it must cope with
// controls that were not created.
void CScoutSearchScreen::DestroyFoundList() {
    for (int n = kRows - 1; n >= 0; --n) {
        cardButtons[n].Destroy();
        rows[n].Destroy();
    }
    scrollBar.Destroy();
}

void CScoutSearchScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // The second shadow covers the title bar and the found panel as one block, from 260 to 430.
    dc.DrawDropShadow(CGfxRect(11, 84, 629, 248), 33, 99);
    dc.DrawDropShadow(CGfxRect(11, 260, 501, 430), 33, 99);
    dc.DrawDropShadow(CGfxRect(11, 438, 501, 464), 33, 99);
}

void CScoutSearchScreen::OnReturn(CControlWnd*) { EndModal(kScreenTransfersBack); }

void CScoutSearchScreen::OnScroll(CControlWnd*) {
    const CScoutSearch* s = foundPanel.search;
    // After a new search has started the bar is gone, and there is no position to read.
    if (!s || !scrollBar.IsAlive()) return;
    const int first = scrollBar.GetPosition();
    for (int n = 0; n < kRows; ++n) {
        // The rows stay where they are and take other players: at position 5 they show finds 5 to
        // 13. The card buttons need no change, since they ask their row for its player.
        CPlayer* p = s->GetFoundPlayer(uint32_t(first + n));
        rows[n].SetPlayer(p);
        // Scrolling passes here again and again, so the state is compared first; a plain Enable
        // would add to the count with each movement.
        ScoutSetEnabled(rows[n], p != nullptr, false);
        rows[n].Redraw(false);
    }
}

// The strip at the bottom takes over the row's data word and so shows the player under the
// pointer. Empty rows leave it as it is.
void CScoutSearchScreen::OnRowEnter(CControlWnd* control) {
    auto* row = dynamic_cast<CTransferRowWnd*>(control);
    if (!row || !row->Player()) return;
    strip.dataWord = row->dataWord;
    strip.Redraw(true);
}

void CScoutSearchScreen::OnRowLeave(CControlWnd*) {
    // An empty strip needs no redraw.
    if (!strip.dataWord) return;
    strip.dataWord = 0;
    strip.Redraw(false);
}

void CScoutSearchScreen::OnCardButton(CControlWnd* control) {
    // The number is that of the visible line, not of the find. After scrolling, the row gives the
    // player it shows now.
    const int n = control ? control->controlId - kIdFirstCard : -1;
    if (n < 0 || n >= kRows) return;
    CPlayer* p = rows[n].Player();
    if (!p) return;
    CPlayerInfoDlg card;
    if (card.Open(this, p, Club())) card.RunModal(0);
}

// Opens the transfer offer for the clicked row's player. A refusal is told to the user first and
// the offer dialog is then not opened.
void CScoutSearchScreen::OnFoundPlayer(CControlWnd* control) {
    auto* row = dynamic_cast<CTransferRowWnd*>(control);
    CPlayer* p = row ? row->Player() : nullptr;
    if (!p) return;
    // The window and the non-EU limit; a found player is never the club's own.
    if (const char* refusal = TransferRefusal(*p, *Club(), league, false)) {
        TellRefusal(refusal);
        return;
    }
    CTransferOfferDlg offer;
    if (offer.Open(this, p, Club())) offer.RunModal(0);
}

// Makes a new search from the form's choices and hands it to the club, then clears the old finds
// from the screen. The form's own record stays separate, so clicks made afterwards do not alter
// the running search.
void CScoutSearchScreen::StartSearch() {
    CTeam* club = Club();
    const CTransferScoutSearch& w = criteria.work;
    auto* s = new CTransferScoutSearch(club->teamId);
    s->Clear();
    s->CopyFrom(w);
    // The same fields are copied one by one in the panel's Create, in the other direction. A new
    // criterion needs a line in both places, or it would be lost on starting the search or on
    // reopening the screen.
    s->ageBand = w.ageBand;
    s->qualityBand = w.qualityBand;
    s->positionGroup = w.positionGroup;
    s->role = w.role;
    s->priceBand = w.priceBand;
    s->reserved = w.reserved;
    for (int d = 0; d < 4; ++d) s->divisions[d] = w.divisions[d];
    s->euPlayers = w.euPlayers;
    s->nonEuPlayers = w.nonEuPlayers;
    s->withoutTeam = w.withoutTeam;
    // At least 2, so reopening the screen lists no finds until the weeks have been counted down to
    // 0.
    s->weeksLeft = uint8_t(ScoutSearchWeeks());
    club->SetScoutSearch(s);
    DestroyFoundList();
    // The panel still holds the pointer to the club's previous search, so it is given the new one
    // before it is redrawn.
    foundPanel.search = s;
    foundPanel.Redraw(true);
}
