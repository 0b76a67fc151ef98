// The results browser.
#include "screens/league/results_screen.h"

#include "competitions/competition.h"
#include "toolkit/displaywnd.h"
#include "world/team.h"

namespace {

// Control ids of the dock's buttons.
enum : int {
    // The ids run in blocks, 4 to 8, 16 to 19 and 24 to 28, because the event map catches each
    // block with one first-to-last entry. A button given an id outside them needs an entry of its
    // own, as id 2 has.
    kIdFaCup = 2, kIdEuroLeague = 4, kIdCupWinners = 5, kIdUefa = 6, kIdSupercup = 7, kIdIntercontinental = 8,
    kIdTopLeague = 16, kIdFirstDivision = 17, kIdSecondDivision = 18, kIdThirdDivision = 19,
    kIdFirstPlayOffs = 24, kIdSecondPlayOffs = 25, kIdThirdPlayOffs = 26, kIdLeagueCup = 27, kIdCharityShield = 28,
};

// The view number and the control id are separate numberings: the Coca-Cola Cup is view 5 behind
// id 27. OnDock goes from id to view, DockButtonOfView from view to button.
struct DockButton {
    int view, id;
    const char* caption;
    CGfxRect rect;
    bool cup;  // the cup column's colours
};

// In member order.
const DockButton kDock[CResultsScreen::kDockButtons] = {
    {4, kIdFaCup, "F.A. Cup", CGfxRect::FromSize(508, 120, 112, 25), true},
    {5, kIdLeagueCup, "Coca-Cola Cup", CGfxRect::FromSize(508, 147, 112, 25), true},
    {6, kIdCharityShield, "Charity Shield", CGfxRect::FromSize(508, 174, 112, 25), true},
    {7, kIdEuroLeague, "Euro. League", CGfxRect::FromSize(508, 211, 112, 25), true},
    {8, kIdCupWinners, "Cup Winner's", CGfxRect::FromSize(508, 238, 112, 25), true},
    {9, kIdUefa, "U.E.F.A.", CGfxRect::FromSize(508, 265, 112, 25), true},
    {10, kIdSupercup, "Euro. Superc.", CGfxRect::FromSize(508, 292, 112, 25), true},
    {11, kIdIntercontinental, "Intercont.", CGfxRect::FromSize(508, 319, 112, 25), true},
    {12, kIdTopLeague, "Galdern League", CGfxRect::FromSize(14, 435, 112, 25), false},
    {13, kIdFirstDivision, "First Division", CGfxRect::FromSize(134, 435, 112, 25), false},
    {14, kIdSecondDivision, "Second Division", CGfxRect::FromSize(254, 435, 112, 25), false},
    {15, kIdThirdDivision, "Third Division", CGfxRect::FromSize(374, 435, 112, 25), false},
    {0, kIdFirstPlayOffs, "1st Play-Offs", CGfxRect::FromSize(508, 346, 112, 20), true},
    {1, kIdSecondPlayOffs, "2nd Play-Offs", CGfxRect::FromSize(508, 369, 112, 20), true},
    {2, kIdThirdPlayOffs, "3rd Play-Offs", CGfxRect::FromSize(508, 392, 112, 20), true},
};

// Each picture sits 2 pixels right of its button, whose edge is at 508 + 112 = 620, and repeats
// the button's y and height, so the two tables have to be moved together.
struct Icon {
    const char* file;
    CGfxRect rect;
};
const Icon kIconsTable[CResultsScreen::kIcons] = {
    {"img\\galdern\\copas\\facup gris.bmp", CGfxRect::FromSize(622, 120, 19, 25)},
    {"img\\galdern\\copas\\cocacola gris.bmp", CGfxRect::FromSize(622, 147, 19, 25)},
    {"img\\galdern\\copas\\charity gris.bmp", CGfxRect::FromSize(622, 174, 19, 25)},
    {"img\\copas\\ligacampeones gris.bmp", CGfxRect::FromSize(622, 211, 19, 25)},
    {"img\\copas\\recopa gris.bmp", CGfxRect::FromSize(622, 238, 19, 25)},
    {"img\\copas\\uefa gris.bmp", CGfxRect::FromSize(622, 265, 19, 25)},
    {"img\\copas\\supercopa_europa gris.bmp", CGfxRect::FromSize(622, 292, 19, 25)},
    {"img\\copas\\intercontinental gris.bmp", CGfxRect::FromSize(622, 319, 19, 25)},
    {"img\\galdern\\copas\\balon gris_1.bmp", CGfxRect::FromSize(622, 346, 19, 20)},
    {"img\\galdern\\copas\\balon gris_2.bmp", CGfxRect::FromSize(622, 369, 19, 20)},
    {"img\\galdern\\copas\\balon gris_3.bmp", CGfxRect::FromSize(622, 392, 19, 20)},
};

// The order in which Open asks each view whether it can show.
constexpr int kTestOrder[CResultsScreen::kDockButtons] = {12, 13, 14, 15, 0, 1, 2, 4, 5, 6, 7, 9, 8, 10, 11};

const CEventMapEntry kEntries[] = {
    {kEventClick, kIdFaCup, kIdFaCup, VD_EVENT_HANDLER(CResultsScreen::OnDock), 0},
    {kEventClick, kIdEuroLeague, kIdIntercontinental, VD_EVENT_HANDLER(CResultsScreen::OnDock), 0},
    {kEventClick, kIdTopLeague, kIdThirdDivision, VD_EVENT_HANDLER(CResultsScreen::OnDock), 0},
    {kEventClick, kIdFirstPlayOffs, kIdCharityShield, VD_EVENT_HANDLER(CResultsScreen::OnDock), 0},
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CResultsScreen::OnReturn), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

}  // namespace

// Views 0 to 2 and 13 to 15 share competitions 1 to 3, so the mapping can't be inverted without a
// choice; FirstView makes it. Views 7 and 9 are crossed: 7 gives competition 9 and 9 gives 7. View
// 3 and numbers outside 0 to 15 give -1, which callers must test before indexing g_competitions.
int CompetitionOfView(int n) {
    static const int kCompetitionOfView[16] = {1, 2, 3, -1, 4, 5, 6, 9, 8, 7, 10, 11, 0, 1, 2, 3};
    return n >= 0 && n < 16 ? kCompetitionOfView[n] : -1;
}

CResultsScreen::~CResultsScreen() { view.reset(); }

const CEventMap* CResultsScreen::GetEventMap() const { return &kMap; }

// Relies on Open having built dock[i] from kDock[i], so one index serves both arrays. Returns null
// for a number without a button, such as 3.
CTextButtonWnd* CResultsScreen::DockButtonOfView(int n) {
    for (int i = 0; i < kDockButtons; ++i)
        if (kDock[i].view == n) return &dock[i];
    return nullptr;
}

// In preseason the club's own division decides, found by asking registry entries 0 to 3 in turn.
// Otherwise the view is looked up backwards from the current competition's id.
int CResultsScreen::FirstView(int16_t club) {
    const int id = g_currentCompetitionId;
    if (id == kCompPreseason) {
        for (int d = 0; d < 4; ++d)
            if (g_competitions[d] && g_competitions[d]->HasTeam(club)) return 12 + d;
        return 12;
    }
    // Skipping views below 4 makes a division open on its round results and not on its play-offs:
    // id 2 passes over view 1 and stops at view 14.
    for (int n = 0; n < 16; ++n)
        if (n >= 4 && CompetitionOfView(n) == id) return n;
    return 12;  // the season honours, and any id outside the registry
}

// The data is the club's CTeam or null, which counts as club 0. The dock has to exist before the
// views are tested, since each answer enables or disables a button, and clubId has to be set
// before ShowView, which hands it to the view.
int CResultsScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    CTeam* team = static_cast<CTeam*>(data);
    const int16_t club = team ? int16_t(team->teamId) : 0;
    if (!Create(parentWnd, kId, data)) return 0;
    SetFont("Dock8");
    SetHelpPage("KALDEXA\\kx5mares.htm");
    for (int i = 0; i < kDockButtons; ++i) {
        const DockButton& b = kDock[i];
        dock[i].Create(this, b.rect, b.caption, 0, b.id, b.cup ? CGfxColour(255, 223, 0) : CGfxColour(255, 255, 0),
                       b.cup ? CGfxColour(255, 223, 0) : CGfxColour(160, 160, 200));
    }
    // These views are built only to be asked and are destroyed at the end of each pass; ShowView
    // makes a fresh one for display.
    for (const int n : kTestOrder) {
        // A number no folder has a view for yet counts as one that refuses.
        std::unique_ptr<CResultView> candidate = MakeResultView(n);
        const int c = CompetitionOfView(n);
        const bool can = candidate && candidate->CanShow(nullptr, c >= 0 ? g_competitions[c] : nullptr);
        CTextButtonWnd* button = DockButtonOfView(n);
        if (button && button->IsEnabled() != can) button->Enable(can, true);
    }
    for (int i = 0; i < kIcons; ++i) {
        if (!icons[i].Create(this, kIconsTable[i].rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return 0;
        icons[i].LoadStateImage(kIconsTable[i].file, 0, 0, 50, 0);
    }
    returnButton.Create(this, CGfxRect(508, 435, 620, 460), "RETURN", 0, kScreenManagerMenu, CGfxColour(255, 255, 0),
                        CGfxColour(160, 160, 200));
    // The step through uint16_t stops sign extension: a club of -1 would arrive as 65535 and not
    // as 4294967295.
    teamLabel.Create(this, uint32_t(uint16_t(club)), 0);
    banner.Create(this, club);
    dateLabel.Create(this, 447, 0);
    caption.Create(this, CGfxRect::FromSize(150, 17, 297, 25), "RESULTS", kStyleTransparent, 0, CGfxColour(255, 255, 255),
                   CGfxColour::Inherit());
    caption.style |= kStyleStyledText;
    caption.effectParams[1] = 32;
    caption.SetFont("Deridu14");
    Redraw(false);
    // Set before the first ShowView so that, if that view refuses, the dock marks button 12 and
    // the fallback below starts from the same number.
    currentViewNumber = 12;
    const int first = FirstView(club);
    clubId = club;
    view.reset();
    ShowView(first, true);
    // A first view that refuses leaves the Galdern League's round results,
    // so the marked button is never a dead one.
    if (!view && first != 12) ShowView(12, true);
    return 1;
}

// Builds the new view first and swaps it in only if it agrees to show. On a refusal, the old view
// and currentViewNumber stay as they were.
void CResultsScreen::ShowView(int n, bool updateDock) {
    if (std::unique_ptr<CResultView> candidate = MakeResultView(n)) {
        const int c = CompetitionOfView(n);
        CCompetition* competition = c >= 0 ? g_competitions[c] : nullptr;
        if (candidate->CanShow(this, competition)) {
            view.reset();
            view = std::move(candidate);
            view->Create(this, competition, 1, clubId);
            currentViewNumber = n;
        }
    }
    // The mark follows currentViewNumber and not n, so after a refusal it returns to the button of
    // the view still showing.
    if (updateDock) {
        for (CTextButtonWnd& b : dock) b.SetChecked(false);
        if (CTextButtonWnd* b = DockButtonOfView(currentViewNumber)) b->SetChecked(true);
    }
    // A refused number differs from the current one and so plays no transition.
    if (currentViewNumber == n) {
        if (g_displayWnd) g_displayWnd->RedrawWithTransition(4);
        else Redraw(false);
    }
}

// A click on the current view's button does nothing, unless no view is up; then it tries again.
void CResultsScreen::OnDock(CControlWnd* control) {
    for (const DockButton& b : kDock)
        if (b.id == control->controlId) {
            if (b.view != currentViewNumber || !view) ShowView(b.view, true);
            return;
        }
}

// The modal result is the same kScreenManagerMenu that serves as the button's id, with
// nextArgument cleared so no earlier value goes along with it.
void CResultsScreen::OnReturn(CControlWnd*) {
    nextArgument = 0;
    EndModal(kScreenManagerMenu);
}
