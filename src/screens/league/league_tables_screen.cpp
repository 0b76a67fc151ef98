// The league tables overview.
#include "screens/league/league_tables_screen.h"

#include "competitions/division.h"
#include "screens/league/goal_scorers.h"
#include "toolkit/displaywnd.h"
#include "world/team.h"
#include "world/world.h"

namespace {

// Control ids: a button per division from the first on; GOAL SCORERS
// carries that screen's id.
enum : int { kIdFirstDivision = 1, kIdLastDivision = 4 };

// All four division buttons share one handler, which works out the division from the control id.
// The entry of zeros ends the list.
const CEventMapEntry kEntries[] = {
    {kEventClick, kIdFirstDivision, kIdLastDivision, VD_EVENT_HANDLER(CLeagueTablesScreen::OnDivision), 0},
    {kEventClick, CGoalScorersScreen::kId, CGoalScorersScreen::kId, VD_EVENT_HANDLER(CLeagueTablesScreen::OnGoalScorers), 0},
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CLeagueTablesScreen::OnReturn), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

const CGfxColour kYellow(255, 255, 0), kFace(160, 160, 200);

}  // namespace

CLeagueTablesScreen::~CLeagueTablesScreen() { view.reset(); }

const CEventMap* CLeagueTablesScreen::GetEventMap() const { return &kMap; }

int CLeagueTablesScreen::FirstDivision(int32_t argument, int club) {
    // The upper 16 bits hold the division plus one, so 196608 (3 * 65536) gives division 2. Any
    // nonzero argument decides the result: an upper half outside 1..4 gives division 0, and the
    // fallbacks below are not tried.
    if (argument) {
        const int high = int(uint32_t(argument) >> 16);
        return high >= 1 && high <= 4 ? high - 1 : 0;
    }
    if (g_currentCompetition && g_currentCompetitionId >= 0 && g_currentCompetitionId <= 3) return g_currentCompetitionId;
    int shown = 0;
    // There is no break, so the highest index wins if several divisions have the club. With no
    // club, or one in none of the four, the result stays 0.
    for (int d = 0; d < 4; ++d)
        if (club && g_competitions[d] && g_competitions[d]->HasTeam(club)) shown = d;
    return shown;
}

int CLeagueTablesScreen::Open(CControlWnd* parentWnd, void* data, int32_t argument) {
    // data must point to a CTeam or be null; null becomes club 0, which opens the CONTINUE form of
    // the screen.
    const CTeam* team = static_cast<CTeam*>(data);
    return OpenForTeam(parentWnd, team ? int(team->teamId) : 0, argument);
}

int CLeagueTablesScreen::OpenForTeam(CControlWnd* parentWnd, int club, int32_t argument) {
    CTeam* team = nullptr;
    if (club) {
        CTeamHandle* h = g_world.GetTeamHandle(uint32_t(club));
        team = h ? h->GetTeam() : nullptr;
    }
    if (!Create(parentWnd, kScreenLeagueTables, team)) return 0;
    SetHelpPage("KALDEXA\\kx5macla.htm");
    SetFont("Dock8");
    const char* names[4] = {"Galdern", "First", "Second", "Third"};
    for (int i = 0; i < 4; ++i)
        divisionButtons[i].Create(this, CGfxRect(513, 194 + 30 * i, 625, 219 + 30 * i), names[i], kStyleRadio, i + kIdFirstDivision, kYellow,
                                  kFace);
    // RETURN and CONTINUE share one control id, so OnReturn serves whichever of them was created.
    if (club) {
        goalScorers.Create(this, CGfxRect(513, 354, 625, 379), "GOAL SCORERS", 0, CGoalScorersScreen::kId, kYellow, kFace);
        returnButton.Create(this, CGfxRect(513, 423, 625, 448), "RETURN", 0, kScreenManagerMenu, kYellow, kFace);
    } else {
        continueButton.Create(this, CGfxRect(513, 423, 625, 448), "CONTINUE", 0, kScreenManagerMenu, kYellow, kFace);
    }
    teamLabel.Create(this, uint32_t(club), 0);
    banner.Create(this, int16_t(club));
    dateLabel.Create(this, 447, 0);
    caption.Create(this, CGfxRect(150, 16, 447, 40), "LEAGUE TABLES", kStyleTransparent | kStyleAlignBottom, 0,
                   CGfxColour(255, 255, 255), CGfxColour::Inherit());
    caption.style |= kStyleStyledText;
    caption.effectParams[1] = 32;
    caption.SetFont("Deridu14");
    Redraw(false);
    const int first = FirstDivision(argument, club);
    // ShowDivision hands clubId to the view, so it must be set first. The button is marked from
    // here because no click has selected it.
    clubId = int16_t(club);
    view.reset();
    ShowDivision(first, true);
    return 1;
}

void CLeagueTablesScreen::ShowDivision(int d, bool mark) {
    if (d < 0 || d > 3) return;
    // The old view goes before the new one is constructed; a plain assignment would have both
    // alive on the screen for a moment.
    view.reset();
    view = std::make_unique<CLeagueTableView>(d);
    view->Create(this, dynamic_cast<CDivision*>(g_competitions[d]), 1, uint16_t(clubId));
    if (mark) divisionButtons[d].SetChecked(true);
    currentDivision = d;
    if (g_displayWnd) g_displayWnd->RedrawWithTransition(4);
    else Redraw(false);
}

void CLeagueTablesScreen::OnDivision(CControlWnd* control) {
    const int d = control->controlId - kIdFirstDivision;
    if (d != currentDivision) ShowDivision(d, false);
}

void CLeagueTablesScreen::OnGoalScorers(CControlWnd*) {
    // The packing FirstDivision reads: division 2 becomes 3 * 65536. Adding one keeps division 0
    // from giving a zero argument, which would mean no choice.
    nextArgument = (currentDivision + 1) * 65536;
    EndModal(CGoalScorersScreen::kId);
}

void CLeagueTablesScreen::OnReturn(CControlWnd*) {
    nextArgument = 0;
    EndModal(kScreenManagerMenu);
}
