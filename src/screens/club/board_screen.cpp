/*
 * Builds the board room from the manager's club: his name, his rating, the confidence of
 * supporters and directors, the bonuses and the loans. Open looks the club up once and hands it or
 * its figures to the panels, which are child windows that draw themselves and handle their own
 * clicks. The gauges take their figure when they are made and do not read it again when drawn. The
 * bonus panel works on its own copies of the two amounts, which the arrows change and which reach
 * the club only through the OK buttons. The screen itself adds the frames around the panels.
 */
#include "screens/club/board_screen.h"

#include <cstdio>
#include <tuple>

#include "competitions/competition.h"
#include "frame/format.h"
#include "screens/club/club_controls.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/team.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

CGfxRect Box(int x, int y, int w, int h) { return CGfxRect::FromSize(x, y, w, h); }

// Switches the outlined style off in dc and leaves it off, so text drawn later is plain too unless
// the flag is set again.
void PlainText(CDrawContext& dc, const char* text, const CGfxRect& r, CGfxColour colour) {
    dc.flags &= ~uint32_t(kStyleStyledText);
    dc.SetTextColour(colour);
    dc.DrawText(text, r, 256);
}

// Control ids: MANAGER INFO carries the manager history's screen id; the
// bonus panel's OK buttons and arrows.
enum : int {
    // Has to stay equal to the number under which RegisterCareerScreens registers the manager
    // history.
    kScreenManagerHistory = 935,
    kIdSetWinBonus = 100, kIdSetSeasonBonus = 101, kIdWinBonusUp = 102, kIdWinBonusDown = 103,
    kIdSeasonBonusUp = 104, kIdSeasonBonusDown = 105,
};

// RETURN goes straight to a handler inherited from the game screen; MANAGER INFO has its own.
const CEventMapEntry kBoardEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CGameScreen::EndModalReturnToMenu), 0},
    {kEventClick, kScreenManagerHistory, kScreenManagerHistory, VD_EVENT_HANDLER(CBoardScreen::OnManagerInfo), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kBoardMap = {CScreenWnd::RootEventMap(), kBoardEntries};

const CEventMapEntry kBonusEntries[] = {
    {kEventClick, kIdSetWinBonus, kIdSetWinBonus, VD_EVENT_HANDLER(CBonusPanel::OnSetWinBonus), 0},
    {kEventClick, kIdSetSeasonBonus, kIdSetSeasonBonus, VD_EVENT_HANDLER(CBonusPanel::OnSetSeasonBonus), 0},
    {kEventClick, kIdWinBonusUp, kIdWinBonusUp, VD_EVENT_HANDLER(CBonusPanel::OnWinBonusUp), 0},
    {kEventClick, kIdWinBonusDown, kIdWinBonusDown, VD_EVENT_HANDLER(CBonusPanel::OnWinBonusDown), 0},
    {kEventClick, kIdSeasonBonusUp, kIdSeasonBonusUp, VD_EVENT_HANDLER(CBonusPanel::OnSeasonBonusUp), 0},
    {kEventClick, kIdSeasonBonusDown, kIdSeasonBonusDown, VD_EVENT_HANDLER(CBonusPanel::OnSeasonBonusDown), 0},
    {0, 0, 0, nullptr, 0},
};

}  // namespace

// ---- screen ----

const CEventMap* CBoardScreen::GetEventMap() const { return &kBoardMap; }

int CBoardScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    // May be null. The panels for the name, bonuses and loans are made even so and cope with it,
    // while the gauges, team label and banner are left out.
    CTeam* club = Club();
    SetFont("DerIdu10");
    SetHelpPage("KALDEXA\\kx5madec.htm");
    CreateScreenCaption(*this, "BOARD OF DIRECTORS");
    const CGfxColour grey(160, 160, 200);
    if (g_dedArudoviLeague) {
        managerInfo.Create(this, Box(355, 433, 132, 25), "MANAGER INFO", 0, kScreenManagerHistory, CGfxColour(206, 231, 57), grey);
        managerInfo.LoadStateImage("recursos\\iconos\\directiva\\infomanager.bmp", 0, 0, 50, 0);
        managerInfo.SetFont("DerIdu8");
    }
    returnButton.Create(this, Box(515, 433, 112, 25), "RETURN", 0, kScreenManagerMenu, CGfxColour(140, 140, 180), grey);
    if (managerPanel.Create(this, Box(47, 107, 251, 42), "MANAGER", kStyleStyledText, 0, kWhite, CGfxColour(0, 0, 132)))
        managerPanel.SetFont("DerIdu10");
    // 0xFFFF stands for no manager; CManagerNamePanel::Draw then leaves the body empty.
    managerPanel.dataWord = club ? intptr_t(club->humanManager) : intptr_t(0xFFFF);
    bonusPanel.Create(this, CGfxRect(388, 263, 625, 365), club);
    // The three gauges show figures of the human manager, so a club without one gets none of them.
    if (const CManager* m = club ? club->GetHumanManager() : nullptr) {
        // The stored figure is in hundredths of a gauge step, and the division rounds down: 735
        // lights 7 of the 10 segments.
        ratingPanel.Create(this, CGfxRect(349, 107, 605, 149), "MANAGER RATING", uint32_t(m->managerRating) / 100);
        if (supportersPanel.Create(this, CGfxRect(311, 162, 605, 219), "SUPPORTERS CONFIDENCE",
                                   uint32_t(m->supportersConfidence) / 100)) {
            // Narrows the framed part so that the picture, drawn from the panel's top left corner,
            // can stand out beside it. The intersection keeps the box inside the window.
            supportersPanel.box = CGfxRect(38, 8, 294, 50).Intersect(supportersPanel.GetLocalRect());
            supportersPanel.LoadStateImage("recursos\\iconos\\directiva\\publico.bmp", 0, 0, 50, 0);
        }
        if (directorsPanel.Create(this, CGfxRect(6, 156, 297, 220), "DIRECTORS CONFIDENCE",
                                  uint32_t(m->directorsConfidence) / 100)) {
            directorsPanel.box = CGfxRect(35, 14, 291, 56).Intersect(directorsPanel.GetLocalRect());
            directorsPanel.LoadStateImage("recursos\\iconos\\directiva\\directiva.bmp", 0, 0, 50, 0);
        }
    }
    loansPanel.Create(this, CGfxRect(16, 263, 380, 385), club);
    if (club) teamLabel.Create(this, club->teamId, 0);
    if (club) banner.Create(this, club->teamId);
    dateLabel.Create(this, 447, 0);
    return 1;
}

void CBoardScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // These are the outlines of the six panels in screen coordinates and must follow the
    // rectangles in Open. For a gauge with a picture it is the narrowed box: the supporters' panel
    // starts at 311 and its box at 38, which gives 349 here.
    for (const CGfxRect& r : {CGfxRect(47, 107, 298, 149), CGfxRect(349, 107, 605, 149), CGfxRect(349, 170, 605, 212),
                              CGfxRect(41, 170, 297, 212), CGfxRect(388, 263, 625, 365), CGfxRect(16, 263, 380, 385)})
        dc.DrawFrameSteps(r, 33, 99);
}

// ---- panels ----

void CManagerNamePanel::Draw(CDrawContext& dc) {
    CBoardPanelWnd::Draw(dc);
    // Turns away both negative values and the 0xFFFF marker before the number is used to look a
    // manager up.
    const CManager* m = dataWord >= 0 && dataWord < 0xFFFF ? GetManager(uint32_t(dataWord)) : nullptr;
    if (!m) return;
    PlainText(dc, m->name, CGfxRect(2, 18, Width() - 2, Height() - 2), textColour);
}

bool CRatingPanel::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* title, uint32_t shown) {
    if (!CBoardPanelWnd::Create(parentWnd, rect, title, kStyleStyledText, 0, kWhite, kWhite)) return false;
    // The bar has ten segments, so a higher figure counts as 10, both in the bar and in the number
    // beside it.
    value = shown > 10 ? 10 : shown;
    SetFont("DerIdu10");
    endImage.LoadImage("recursos\\iconos\\directiva\\pico.bmp", 0, -1);
    return true;
}

// Paints the whole red to green ramp first and then covers what the value does not reach, so a
// segment has the same colour whatever the value is. With a value of 7, segments 0 to 6 show and
// white starts at left + 25 + 18 * 7 = left + 151.
void CRatingPanel::Draw(CDrawContext& dc) {
    CBoardPanelWnd::Draw(dc);
    const int left = box.left, top = box.top;
    dc.FillGradientRect(Box(left + 26, top + 23, 177, 12), CGfxColour(255, 0, 0), CGfxColour(0, 158, 0), 256);
    // Filled segments let the ramp show through their outlines; the rest are covered.
    for (int i = 0; i < 10; ++i) {
        const int x = left + 25 + 18 * i;
        if (uint32_t(i) < value) {
            dc.DrawRectOutline(Box(x, top + 22, 17, 14), kBlack, 256);
            dc.DrawVLine({x + 17, top + 23}, 12, kWhite);
        } else {
            dc.FillRectColour(Box(x, top + 23, 18, 12), kWhite, 256);
        }
    }
    // The ten segments of 18 pixels end at left + 205, where this picture joins on.
    dc.Blit(CGfxRect::FromPointSize({left + 205, top + 22}, endImage.Size()), endImage, 0, 0);
    dc.FillRectColour(Box(left + 212, top + 21, 42, 15), CGfxColour(165, 203, 247), 256);
    char text[16];
    FormatUnsigned(text, value);
    PlainText(dc, text, CGfxRect(left + 207, top + 21, left + 249, top + 36), CGfxColour(0, 0, 132));
}

// The picture is drawn after the gauge so that it lies over it where the two meet.
void CRatingIconPanel::Draw(CDrawContext& dc) {
    CRatingPanel::Draw(dc);
    if (CSurface* image = GetStateImage(0); image && image->HasPixels())
        dc.DrawSprite(0x20, 0, 0, CGfxRect::FromPointSize({0, 0}, image->Size()), *image, nullptr, {0, 0}, 256);
}

// ---- bonuses ----

const CEventMap* CBonusPanel::GetEventMap() const {
    // Qualified, as in the loans panel, so that the call reaches the base map and not this method
    // again.
    static const CEventMap map = {CBoardPanelWnd::GetEventMap(), kBonusEntries};
    return &map;
}

void CBonusPanel::ShowAmount(CTextWnd& label, uint32_t amount) {
    char text[64];
    FormatMoney(text, double(amount), sizeof text);
    label.SetCaption(text, true);
}

bool CBonusPanel::Create(CControlWnd* parentWnd, const CGfxRect& rect, CTeam* team) {
    if (!CBoardPanelWnd::Create(parentWnd, rect, "BONUS", kStyleStyledText, 0, kWhite, kWhite)) return false;
    SetFont("DerIdu10");
    club = team;
    // Copies for the arrows to work on. Leaving the screen without OK drops the changes.
    seasonBonus = club ? club->objectiveBonus : 0;
    winBonus = club ? club->matchIncentive : 0;
    okWin.Create(this, Box(155, 29, 62, 23), "OK", 0, kIdSetWinBonus, kWhite, kWhite);
    okSeason.Create(this, Box(155, 67, 62, 23), "OK", 0, kIdSetSeasonBonus, kWhite, kWhite);
    // The order matters: LockSeasonRow takes entries 2 and 3 as the season bonus's arrows.
    const struct {
        int x, y, id;
        const char* image;
    } arrowsAt[4] = {
        {133, 36, kIdWinBonusUp, "RECURSOS\\ICONOS\\flechar16.bmp"},
        {22, 36, kIdWinBonusDown, "RECURSOS\\ICONOS\\flechal16.bmp"},
        {133, 74, kIdSeasonBonusUp, "RECURSOS\\ICONOS\\flechar16.bmp"},
        {22, 74, kIdSeasonBonusDown, "RECURSOS\\ICONOS\\flechal16.bmp"},
    };
    for (int k = 0; k < 4; ++k) {
        arrows[k].Create(this, Box(arrowsAt[k].x, arrowsAt[k].y, 16, 16), "", 0, arrowsAt[k].id, kBlack, kWhite);
        arrows[k].LoadStateImage(arrowsAt[k].image, 0, 0, 50, 0);
        arrows[k].stateLevels[3] = 128;
    }
    char text[64];
    // Makes the two amount labels in one pass. The label is held by pointer, so the panel's own
    // members are created and not copies.
    for (auto [label, y, amount] : {std::tuple{&winLabel, 37, winBonus}, std::tuple{&seasonLabel, 75, seasonBonus}}) {
        label->Create(this, Box(38, y, 95, 14), FormatMoney(text, double(amount), sizeof text), 0, 0, kBlack,
                      CGfxColour(165, 203, 247));
        label->SetFont("Deridu8");
    }
    // A promised season bonus cannot be changed for the rest of the season.
    if (seasonBonus >= kStep) LockSeasonRow();
    else seasonBonus = 0;
    return true;
}

// Used in two cases: when the panel opens on a bonus already promised, and right after one is set.
// The casts give the list a single element type, as arrows and OK button are of different classes.
void CBonusPanel::LockSeasonRow() {
    for (CControlWnd* c : {static_cast<CControlWnd*>(&arrows[2]), static_cast<CControlWnd*>(&arrows[3]),
                           static_cast<CControlWnd*>(&okSeason)})
        SetEnabled(*c, false, true);
}

// Unlike the season bonus, this one locks nothing: it can be set again at will, and also back to
// 0.
void CBonusPanel::OnSetWinBonus(CControlWnd*) {
    if (club) club->matchIncentive = winBonus;
}

void CBonusPanel::OnSetSeasonBonus(CControlWnd*) {
    // Less than one step is no promise, so a stray OK at 0 does not lock the row.
    if (!club || seasonBonus < kStep) return;
    club->objectiveBonus = seasonBonus;
    LockSeasonRow();
}

void CBonusPanel::OnWinBonusUp(CControlWnd*) {
    // Tested before the step is added, so an amount just short of the maximum may pass it by less
    // than one step.
    if (winBonus >= kWinMaximum) return;
    winBonus += kStep;
    ShowAmount(winLabel, winBonus);
}

void CBonusPanel::OnWinBonusDown(CControlWnd*) {
    // The amounts are unsigned; without this test a step down from below kStep would wrap to a
    // huge bonus.
    if (winBonus < kStep) return;
    winBonus -= kStep;
    ShowAmount(winLabel, winBonus);
}

void CBonusPanel::OnSeasonBonusUp(CControlWnd*) {
    if (seasonBonus >= kSeasonMaximum) return;
    seasonBonus += kStep;
    ShowAmount(seasonLabel, seasonBonus);
}

void CBonusPanel::OnSeasonBonusDown(CControlWnd*) {
    // Guards against the same wrap as in the win row, and lets the amount go down to 0.
    if (seasonBonus < kStep) return;
    seasonBonus -= kStep;
    ShowAmount(seasonLabel, seasonBonus);
}

void CBonusPanel::Draw(CDrawContext& dc) {
    CBoardPanelWnd::Draw(dc);
    // The two rows are 38 pixels apart, as are their labels, arrows and OK buttons in Create. In
    // the first, the title band fills 24 to 36 and the label starts at 37, under the line.
    for (int top : {23, 61}) {
        dc.DrawRectOutline(Box(22, top, 127, 29), kBlack, 256);
        dc.DrawHLine({23, top + 13}, 125, kBlack);
        dc.FillRectColour(Box(23, top + 1, 125, 12), CGfxColour(0, 0, 165), 256);
    }
    dc.SelectFont("DerIdu8");
    PlainText(dc, "Win bonus", CGfxRect(22, 24, 147, 36), textColour);
    // Stays null when the club is missing, its competition number is out of range or that
    // competition is not loaded; the caption then ends after "for".
    const char* objective = nullptr;
    if (club && club->competition < uint32_t(kNumCompetitions) && g_competitions[club->competition])
        objective = g_competitions[club->competition]->GetObjectiveName(int(club->objective));
    char text[96];
    std::snprintf(text, sizeof text, "for %s", objective ? objective : "");
    PlainText(dc, text, CGfxRect(22, 62, 147, 74), textColour);
    dc.SelectFont(fontName);
}
