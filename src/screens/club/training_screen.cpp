/*
 * Gives a club's players their training kinds, by hand or with AUTO, and shows the squad, the
 * coaches and the selected player's values. Open builds the controls from the club; after that the
 * handlers change CPlayer::training and the data words of the rows and panels, and the Draw
 * methods read both afresh. OnPlayerRow has to select a player before OnTrainingKind can change
 * him, because it also decides which kind buttons are open. Capacity comes from the coaches'
 * effect, and the places in use are counted from the club each time instead of being kept here.
 */
#include "screens/club/training_screen.h"

#include <cstdio>

#include "competitions/competition.h"
#include "screens/club/ground_common.h"
#include "screens/common/staff_row.h"
#include "world/countries.h"
#include "world/player.h"
#include "world/staff.h"
#include "world/team.h"

using namespace groundui;

namespace {

// The position of an entry in kKinds is the value held in CPlayer::training, so reordering the
// table would change the meaning of the kinds already given, of kAutoKinds and of the kind
// buttons.
struct Kind {
    const char* label;
    const char* code;
    CGfxColour colour;
};
// Index 0 is the "none" entry.
const Kind kKinds[9] = {
    {"", "", CGfxColour(255, 255, 255)},
    {"GENERAL", "G", CGfxColour(123, 150, 16)},   {"FITNESS", "FT", CGfxColour(41, 93, 173)},
    {"HANDLING", "HA", CGfxColour(214, 93, 0)},   {"PASSING", "PA", CGfxColour(148, 0, 0)},
    {"DRIBBLING", "DR", CGfxColour(214, 60, 0)},  {"HEADING", "HE", CGfxColour(200, 0, 50)},
    {"TACKLING", "TA", CGfxColour(50, 0, 200)},   {"SHOOTING", "SH", CGfxColour(82, 0, 0)},
};
// Values above 8 fall back to entry 0, so a caller may pass a training byte without checking it
// first.
const Kind& KindOf(uint32_t kind) { return kKinds[kind <= 8 ? kind : 0]; }

// Indexed by staff category 0 to 5. Open hands these over as the rows' text colour, but
// CCoachRowWnd::Draw uses that colour to fill the bar behind the stars.
const CGfxColour kCoachColours[6] = {CGfxColour(212, 95, 0), CGfxColour(212, 63, 0), CGfxColour(210, 0, 0),
                                     CGfxColour(170, 0, 0), CGfxColour(150, 0, 0), CGfxColour(85, 0, 0)};
// Rows on view per group: keepers, defenders, midfielders, forwards. The sum, 3 + 6 + 6 + 5 = 20,
// must match kRows and the id range 100 to 119.
const int kVisible[4] = {3, 6, 6, 5};
// Top left corner of each group's first row, relative to the squad panel. The next group has to
// start below 16 * kVisible pixels: the defenders start at 82 and their six rows end at 178, above
// 194.
const CGfxPoint kGroupOrigin[4] = {{7, 19}, {7, 82}, {7, 194}, {7, 306}};
// Indexed by position group; the values are indices into kKinds.
const uint32_t kAutoKinds[4] = {3, 7, 4, 8};

// Control ids: TACTICS carries the tactics screen's id.
enum : int {
    // The handlers turn ids back into indices by subtraction, so each range must stay contiguous
    // and as long as its control array: 20 rows, 4 bars, 8 kind buttons.
    kIdReturn = 900, kIdAuto = 300, kIdFirstRow = 100, kIdLastRow = 119, kIdFirstBar = 150, kIdLastBar = 153,
    kIdFirstKind = 200, kIdLastKind = 207,
};

// The five scroll events share OnScroll, which reads the bar's resulting position and so needn't
// know how the bar was moved. The all-zero entry closes the table.
const CEventMapEntry kTrainingEntries[] = {
    {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CTrainingScreen::OnReturn), 0},
    {kEventClick, kScreenTactics, kScreenTactics, VD_EVENT_HANDLER(CTrainingScreen::OnTactics), 0},
    {kEventClick, kIdAuto, kIdAuto, VD_EVENT_HANDLER(CTrainingScreen::OnAuto), 0},
    {kEventClick, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CTrainingScreen::OnPlayerRow), 0},
    {kEventBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTrainingScreen::OnScroll), 0},
    {kEventForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTrainingScreen::OnScroll), 0},
    {kEventPageBack, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTrainingScreen::OnScroll), 0},
    {kEventPageForward, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTrainingScreen::OnScroll), 0},
    {kEventThumb, kIdFirstBar, kIdLastBar, VD_EVENT_HANDLER(CTrainingScreen::OnScroll), 0},
    {kEventClick, kIdFirstKind, kIdLastKind, VD_EVENT_HANDLER(CTrainingScreen::OnTrainingKind), 0},
    {0, 0, 0, nullptr, 0},
};
// Names the root screen map beside this screen's own entries.
const CEventMap kTrainingMap = {CScreenWnd::RootEventMap(), kTrainingEntries};

// The kinds panel's eleven value rows: the bar, and its "last" value (the
// week before for fitness, the value the skill trains from for a skill).
struct ValueRow {
    // A pointer to member lets one loop in the kinds panel read a different field of the player
    // for each row.
    uint8_t CPlayer::*value;
    int lastBase;  // index into base[], -1: last week's fitness, -2: none
};
// The order is tied to the kinds: kind k from 2 to 8 has its row at k + 2. Kind 3, HANDLING, gives
// row 5, which reads handling and base[4]. The first four rows belong to no single kind.
const ValueRow kValueRows[11] = {
    {&CPlayer::speed, -2},    {&CPlayer::stamina, -2},  {&CPlayer::aggression, -2}, {&CPlayer::quality, -2},
    {&CPlayer::fitness, -1},  {&CPlayer::handling, 4},  {&CPlayer::passing, 6},     {&CPlayer::dribbling, 7},
    {&CPlayer::heading, 8},   {&CPlayer::tackling, 5},  {&CPlayer::shooting, 9},
};

}  // namespace

const char* GetTrainingKindLabel(uint32_t kind) { return KindOf(kind).label; }
const char* GetTrainingKindCode(uint32_t kind) { return KindOf(kind).code; }
CGfxColour GetTrainingKindColour(uint32_t kind) { return KindOf(kind).colour; }
// A group outside 0 to 3 gets 0, the "none" kind.
uint32_t GetAutoTrainingKind(int group) { return group >= 0 && group < 4 ? kAutoKinds[group] : 0; }

// Two limits apply together: the total over the coaches and the effect of the group's own coach.
// With a total of 10, 8 players already training and one place left with the keepers' coach, one
// keeper is taken, then at most one defender, and the later groups get nobody.
uint32_t AutoAssignTraining(CTeam& club) {
    // A negative effect is raised to 0 before the cast; as an unsigned number it would become a
    // huge capacity.
    const uint32_t total = uint32_t(std::max(0, club.GetCoachesEffect()));
    // Players who already have a kind use up places too, so running AUTO again only fills what is
    // still free.
    uint32_t used = club.CountPlayersInTraining(), given = 0;
    for (int g = 0; g < 4; ++g) {
        const uint32_t k = kAutoKinds[g];
        const uint32_t cap = uint32_t(std::max(0, club.GetCoachEffect(k)));
        // Counts the kind over the club, so a player put on it by hand takes one of the coach's
        // places whatever his position.
        uint32_t inKind = club.CountPlayersTraining(k);
        // The players under contract: the club's own squad, then those it has
        // out on loan; a player here on loan is another club's to train.
        for (uint32_t i = 0, n = club.CountOwnedPlayersInPosition(g); i < n && used < total && inKind < cap; ++i) {
            CPlayer* p = club.GetNthOwnedPlayerInPosition(g, i);
            // An existing kind is left alone, and an injured player is passed over without using a
            // place.
            if (!p || p->training != 0 || p->injury.weeksLeft != 0) continue;
            p->training = uint8_t(k);
            ++used;
            ++inKind;
            ++given;
        }
    }
    return given;
}

// Sums the rows of the groups before this one: 0, 3, 9 and 15 for groups 0 to 3. The result is
// both an index into rows and an offset from kIdFirstRow.
int CTrainingScreen::FirstRow(int group) {
    int n = 0;
    for (int g = 0; g < group && g < 4; ++g) n += kVisible[g];
    return n;
}
int CTrainingScreen::VisibleRows(int group) { return group >= 0 && group < 4 ? kVisible[group] : 0; }

// The body runs before the member controls and surfaces are destroyed, so Destroy() still finds
// them intact.
CTrainingScreen::~CTrainingScreen() { Destroy(); }

const CEventMap* CTrainingScreen::GetEventMap() const { return &kTrainingMap; }

// Builds the screen for the club passed in data and answers 1, or 0 when the window can't be
// created or there is no club. The panels come before their child controls, which need them as
// parents.
int CTrainingScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kId, data)) return 0;
    CTeam* club = Club();
    if (!club) return 0;
    SetHelpPage("KALDEXA\\kx5maent.htm");
    LoadEmbossedStarImage(starOn, starOnMask, "RECURSOS\\iconos\\starparon.bmp");
    LoadEmbossedStarImage(starOnOff, starOnOffMask, "RECURSOS\\iconos\\starparon-off.bmp");
    arrowUpOn.LoadImage("RECURSOS\\iconos\\arrowupon.bmp", 0, -1);
    arrowUpOff.LoadImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, -1);
    arrowDownOn.LoadImage("RECURSOS\\iconos\\arrowdownon.bmp", 0, -1);
    arrowDownOff.LoadImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, -1);
    buttonOn.LoadImage("recursos\\iconos\\entrenamiento\\botonon.bmp", 0, -1);
    buttonOff.LoadImage("recursos\\iconos\\entrenamiento\\botonoff.bmp", 0, -1);

    CreateTitle(*this, "TRAINING");
    SetFont("DerIdu10");
    squadPanel.Create(this, CGfxRect(7, 67, 337, 472));
    squadPanel.SetFont("DerIdu10");
    // 0 means no player is selected, which is what Selected() and the kinds panel test for.
    squadPanel.dataWord = 0;
    kindsPanel.Create(this, CGfxRect(349, 67, 630, 288));
    kindsPanel.SetFont("DerIdu8");
    kindsPanel.arrow.LoadImage("recursos\\iconos\\entrenamiento\\flecha.bmp", 0, -1);
    // The kinds panel borrows the squad panel's star images and doesn't own them. Both panels are
    // members of this screen, and squadPanel is declared first, so it is destroyed last.
    kindsPanel.star = &squadPanel.star;
    kindsPanel.starOff = &squadPanel.starOff;
    kindsPanel.starMask = &squadPanel.starMask;
    kindsPanel.starOffMask = &squadPanel.starOffMask;
    kindsPanel.dataWord = 0;
    for (int i = 0; i < 8; ++i) {
        CButtonWnd& b = kindButtons[i];
        // Button i stands for kind i + 1. From i = 1 on, 104 + 14 * i is the height at which the
        // kinds panel draws that kind's values: 118 for FITNESS, 132 for HANDLING. GENERAL stands
        // apart at the top, beside its own label.
        b.Create(&kindsPanel, Box(6, i == 0 ? 48 : 104 + 14 * i, 17, 11), "", kStyleRadioClears | kStyleRadio | kStyleBackground, kIdFirstKind + i, kBlack, kWhite);
        b.SetStateImage(&buttonOff, 0, 0, 50, 0);
        b.SetStateImage(&buttonOn, 2, 0, 50, 0);
        // The buttons stay closed until OnPlayerRow has a player to judge them by.
        b.Enable(false, false);
    }
    autoButton.Create(this, Box(351, 440, 75, 25), "AUTO", 0, kIdAuto, kYellow, kButtonFace);
    // With no coaching effect AUTO could place nobody.
    if (club->GetCoachesEffect() == 0) autoButton.Enable(false, false);
    tacticsButton.Create(this, Box(451, 440, 75, 25), "TACTICS", 0, kScreenTactics, kYellow, kButtonFace);
    returnButton.Create(this, Box(551, 440, 75, 25), "RETURN", 0, kIdReturn, kReturnText, kButtonFace);
    staffLabel.Create(this, Box(351, 298, 255, 15), "CURRENT TRAINING STAFF", 0, 0, CGfxColour(0, 0, 190),
                      CGfxColour(200, 220, 240));
    tpLabel.Create(this, Box(608, 298, 24, 15), "TP", 0, 0, CGfxColour(100, 130, 10), CGfxColour(192, 227, 192));
    tpLabel.SetFont("DerIdu10");
    totalLabel.Create(this, Box(351, 415, 255, 15), "TOTAL TRAINABLE PLAYERS", 0, 0, CGfxColour(200, 200, 240),
                      CGfxColour(0, 0, 128));
    totalLabel.SetFont("DerIdu10");
    char text[16];
    std::snprintf(text, sizeof text, "%u", unsigned(std::max(0, club->GetCoachesEffect())));
    capacityLabel.Create(this, Box(608, 415, 24, 15), text, 0, 0, kWhite, CGfxColour(42, 63, 170));
    capacityLabel.SetFont("DerIdu10");
    std::snprintf(text, sizeof text, "%u", unsigned(club->CountPlayersInTraining()));
    inTrainingLabel.Create(&squadPanel, Box(280, 388, 24, 12), text, 0, 0, kBlack, CGfxColour(198, 227, 198));
    inTrainingLabel.SetFont("DerIdu10");
    for (int c = 0; c < 6; ++c) {
        CCoachRowWnd& r = coachRows[c];
        r.Create(this, Box(351, 318 + 16 * c, 282, 14), GetStaffCategoryName(uint32_t(c)), 0, 0, kCoachColours[c],
                 CGfxColour::Inherit());
        r.SetFont("DerIdu8");
        // The post's member, or 0 for a vacant post, which the row then draws without stars or
        // effect.
        r.dataWord = reinterpret_cast<intptr_t>(club->GetStaff(uint32_t(c)));
        // The order is fixed by the row's Draw: full star, half star, then their masks.
        r.stars[0] = &starOn;
        r.stars[1] = &starOnOff;
        r.stars[2] = &starOnMask;
        r.stars[3] = &starOnOffMask;
    }
    // The bars first, then the rows: the twenty rows make one radio group.
    for (int g = 0; g < 4; ++g) {
        const CGfxPoint o = kGroupOrigin[g];
        CreateListScrollBar(scrollBars[g], &squadPanel, Box(o.x + 299, o.y + 1, 16, 16 * kVisible[g] - 2), kIdFirstBar + g,
                            int(club->CountPlayersInPosition(g)), kVisible[g]);
    }
    for (int g = 0; g < 4; ++g) {
        const CGfxPoint o = kGroupOrigin[g];
        // Reads the range set up in the loop above, so the bars must exist by now. With a range of
        // 2 the keepers get two rows and the third is never created; for that reason OnAuto and
        // OnScroll test IsAlive().
        const int shown = std::min(kVisible[g], scrollBars[g].range);
        for (int j = 0; j < shown; ++j) {
            CTrainingPlayerRowWnd& r = rows[FirstRow(g) + j];
            // The id follows the row's index in rows: the second defender's row is index 4 and id
            // 104.
            r.Create(&squadPanel, Box(o.x, o.y + 16 * j, 297, 16), "", kStyleHoverColours | kStyleRadioClears | kStyleRadio, kIdFirstRow + FirstRow(g) + j,
                     CGfxColour::Inherit(), CGfxColour::Inherit());
            r.SetFont("DerIdu8");
            r.dataWord = reinterpret_cast<intptr_t>(club->GetNthPlayerInPosition(g, uint32_t(j)));
        }
    }
    matchLabel.Create(this, 0);
    banner.Create(this, int16_t(club->teamId));
    dateLabel.Create(this, 447, 0);
    return 1;
}

// Counts again from the club, so it must run after the training bytes have been changed.
void CTrainingScreen::ShowCount() {
    char text[16];
    std::snprintf(text, sizeof text, "%u", unsigned(Club()->CountPlayersInTraining()));
    inTrainingLabel.SetCaption(text, true);
}

// Both panels must name the same player: Selected() reads the squad panel's data word, while the
// kinds panel draws from its own. Nothing is redrawn here; that is left to the caller.
void CTrainingScreen::SelectPlayer(CPlayer* player) {
    squadPanel.dataWord = reinterpret_cast<intptr_t>(player);
    kindsPanel.dataWord = reinterpret_cast<intptr_t>(player);
}

// Follows the row's check mark: a checked row makes its player the selected one and opens the
// kinds he may take, and an unchecked row drops the selection and closes all eight buttons.
void CTrainingScreen::OnPlayerRow(CControlWnd* control) {
    auto* row = static_cast<CTrainingPlayerRowWnd*>(control);
    CTeam* club = Club();
    if (row->IsChecked()) {
        CPlayer* p = row->Player();
        if (!p) {
            row->SetChecked(false);
            return;
        }
        SelectPlayer(p);
        const bool fit = p->injury.weeksLeft == 0;
        for (int i = 0; i < 8; ++i) {
            const uint32_t k = uint32_t(i + 1);
            bool on = fit;
            // GENERAL and FITNESS need only a fit player; the kinds from 3 up also need a free
            // place with their coach. With an effect of 4 and four players on TACKLING, that
            // button is closed to a fifth.
            if (k >= 3) on = fit && int(club->CountPlayersTraining(k)) < club->GetCoachEffect(k);
            // His own kind stays open even with its coach full.
            if (p->training == k) on = fit;
            SetEnabled(kindButtons[i], on, true);
            kindButtons[i].SetChecked(false);
        }
        // Marks his present kind after the loop has cleared every button. An injured player still
        // sees his kind marked, though the buttons are disabled.
        if (p->training >= 1 && p->training <= 8) kindButtons[p->training - 1].SetChecked(true);
    } else {
        SelectPlayer(nullptr);
        for (CButtonWnd& b : kindButtons) {
            b.SetChecked(false);
            SetEnabled(b, false, true);
        }
    }
    kindsPanel.Redraw(true);
}

// Puts the selected player on the clicked kind, or takes him off it if he already has it. Only the
// total capacity is tested here; a coach's own limit acts through the buttons that OnPlayerRow
// disables.
void CTrainingScreen::OnTrainingKind(CControlWnd* control) {
    auto* button = static_cast<CButtonWnd*>(control);
    CPlayer* p = Selected();
    CTeam* club = Club();
    // Ids 200 to 207 give kinds 1 to 8.
    const uint32_t kind = uint32_t(button->controlId - 199);
    if (!p) {
        button->SetChecked(false);
        return;
    }
    if (p->training != 0) {
        // A change of kind is not a new place in training.
        p->training = p->training == kind ? 0 : uint8_t(kind);
    } else {
        const int total = club->GetCoachesEffect();
        // Reached only by a player without a kind, who would take up a new place.
        if (int(club->CountPlayersInTraining()) < total) {
            p->training = uint8_t(kind);
        } else {
            // The click has already marked the button, so the mark is taken back when the player
            // is refused.
            button->SetChecked(false);
            ShowNotice(total != 0 ? "You can\xB4t train any more players."
                                  : "For specific training\nyou have to have hired trainers.");
            return;
        }
    }
    kindsPanel.Redraw(true);
    ShowCount();
    // The player's row shows the code and colour of his kind, so the list has to be drawn again as
    // well.
    squadPanel.Redraw(true);
}

// AUTO may have filled coaches and changed which kinds are open, so the old selection and its
// button states are dropped, and the user picks a player afresh.
void CTrainingScreen::OnAuto(CControlWnd*) {
    AutoAssignTraining(*Club());
    for (CTrainingPlayerRowWnd& r : rows)
        if (r.IsAlive()) r.SetChecked(false);
    for (CButtonWnd& b : kindButtons) {
        b.SetChecked(false);
        SetEnabled(b, false, true);
    }
    ShowCount();
    SelectPlayer(nullptr);
    kindsPanel.Redraw(true);
    squadPanel.Redraw(true);
}

// The row controls stay where they are and take on other players. With the defenders' bar at
// position 2, their first row, rows[3], shows the third defender.
void CTrainingScreen::OnScroll(CControlWnd* control) {
    const int g = control->controlId - kIdFirstBar;
    if (g < 0 || g >= 4) return;
    const int p = scrollBars[g].GetPosition();
    for (int j = 0; j < kVisible[g]; ++j) {
        CTrainingPlayerRowWnd& r = rows[FirstRow(g) + j];
        if (!r.IsAlive()) continue;
        CPlayer* player = Club()->GetNthPlayerInPosition(g, uint32_t(p + j));
        r.dataWord = reinterpret_cast<intptr_t>(player);
        // The mark belongs to the player, not to the row. If he scrolls out of view no row is
        // marked, yet he stays selected in both panels and is marked again when he returns. The
        // qualified name calls the CStaticWnd version directly, without virtual dispatch.
        r.CStaticWnd::SetChecked(player && player == Selected());
        r.Redraw(false);
    }
}

void CTrainingScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // Uses the same rectangle as squadPanel in Open; the two must be changed together.
    dc.DrawFrameSteps(CGfxRect(7, 67, 337, 472), 33, 99);
}

// ---- drawing ----

void CTrainingSquadPanel::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    dc.FillRectColour(Box(9, 390, 270, 9), CGfxColour(180, 200, 220), 256);
    AlignCentre(dc);
    DrawTextIn(dc, "N.", CGfxRect(9, 6, 34, 18), CGfxColour(0, 0, 128));
    DrawTextIn(dc, "FI", CGfxRect(229, 6, 253, 18), CGfxColour(42, 95, 170));
    DrawTextIn(dc, "AV", CGfxRect(254, 6, 278, 18), CGfxColour(212, 95, 0));
    AlignLeft(dc);
    // The headings stand 11 to 13 pixels above their groups' kGroupOrigin, so moving a group means
    // moving its heading too.
    static const struct {
        const char* name;
        int y;
    } kHeadings[4] = {{"KEEPERS", 6}, {"DEFENDERS", 71}, {"MIDFIELDERS", 183}, {"FORWARDS", 294}};
    for (const auto& h : kHeadings) DrawTextIn(dc, h.name, Box(47, h.y, 128, 12), CGfxColour(0, 0, 190));
    AlignRight(dc);
    DrawTextIn(dc, "TOTAL", Box(9, 389, 270, 11), CGfxColour(59, 85, 130));
    AlignCentre(dc);
}

// Draws a player in one of two layouts: fitness, average and stars when his status is 0, otherwise
// an icon, the length of his absence and its unit. The number, name, flag and kind box are common
// to both.
void CTrainingPlayerRowWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    // A row without a player stays blank.
    if (!p) return;
    // The frame and the fills end 24 pixels short of the row: the training
    // kind's box stands outside them.
    CGfxRect local = GetLocalRect();
    local.right -= 24;
    if (state & kStateHover) {
        dc.DrawFrame(local, 2, kBlack);
    } else {
        dc.DrawRectOutline(local, kWhite);
        dc.DrawRectOutline(local.Deflate(1), CGfxColour(128, 128, 128));
    }
    const bool checked = IsChecked();
    const CGfxColour area = checked ? kBlack : CGfxColour(247, 243, 247);
    const CGfxColour number = checked ? kWhite : CGfxColour(0, 0, 128);
    const CGfxColour name = checked ? kWhite : kBlack;
    const CGfxColour fitness = checked ? CGfxColour(82, 135, 210) : CGfxColour(42, 95, 170);
    const CGfxColour overall = checked ? CGfxColour(255, 0, 0) : CGfxColour(210, 0, 0);
    const CGfxColour unavailable = checked ? kBlack : CGfxColour(212, 191, 85);
    // The icons belong to the panel that holds the row. Under another kind of parent the cast
    // gives null, and the row is drawn without them.
    const auto* list = dynamic_cast<const CPlayerIconsWnd*>(parent);
    AlignCentre(dc);
    const int status = p->GetStatus();
    if (status != 0) {
        dc.DrawRectOutline(local.Deflate(1), kBlack);
        dc.FillRectColour(local.Deflate(2), unavailable, 256);
        for (const int x : {146, 171, 196}) dc.DrawVLine({x, 2}, 12, kBlack);
        // Statuses start at 1 and the icons at 0; a status above 10 has no icon, but its length
        // and unit are still drawn.
        if (list && status >= 1 && status <= 10) DrawImageAt(dc, 147, 2, list->incidentIcons[status - 1]);
        dc.FillRectColour(Box(172, 2, 24, 12), CGfxColour(85, 63, 0), 256);
        DrawNumberIn(dc, uint32_t(p->GetStatusLength()), Box(172, 2, 24, 12), CGfxColour(255, 255, 0));
        dc.FillRectColour(Box(197, 2, 74, 12), CGfxColour(170, 127, 0), 256);
        DrawTextIn(dc, GetAbsenceUnitText(status, uint32_t(p->GetStatusLength())), Box(197, 2, 74, 12), kBlack);
    } else {
        dc.FillRectColour(local.Deflate(2), area, 256);
        for (const int x : {221, 246}) dc.DrawVLine({x, 2}, 12, CGfxColour(128, 128, 128));
        DrawNumberIn(dc, p->fitness, CGfxRect(222, 2, 246, 14), fitness);
        DrawNumberIn(dc, uint32_t(p->GetOverall()), CGfxRect(247, 2, 271, 14), overall);
        if (list)
            DrawRatingIcons(dc, Box(147, 3, list->star.width, list->star.height), {14, 0}, list->star, list->starMask,
                            list->starOff, list->starOffMask, CGfxRect::Empty(), p->GetOverall());
    }
    DrawNumberIn(dc, p->squadNumber, CGfxRect(3, 2, 24, 14), number);
    AlignLeft(dc);
    DrawTextIn(dc, p->shortName ? p->shortName : "", CGfxRect(39, 2, 142, 14), name);
    AlignCentre(dc);
    // The flag is drawn just for a player the current competition counts as non-EU, and it needs
    // both a current competition and a flag image.
    if (g_currentCompetition && g_currentCompetition->IsNonEUCountry(p->nationality))
        if (const CSurface* flag = g_countries.GetFlag(p->nationality)) DrawImageAt(dc, 22, 3, *flag);
    const uint32_t kind = p->training;
    if (kind >= 1 && kind <= 8) {
        // The row is 297 wide and its frame ends at 273, so this box, from 275 to 296, lies
        // outside the frame.
        dc.FillRectColour(Box(275, 2, 21, 12), GetTrainingKindColour(kind), 256);
        DrawTextIn(dc, GetTrainingKindCode(kind), CGfxRect(275, 2, 296, 14), kWhite);
    } else {
        dc.FillRectColour(Box(275, 2, 21, 12), kWhite, 256);
    }
}

void CCoachRowWnd::Draw(CDrawContext& dc) {
    const int h = Height();
    dc.FillRectColour(Box(0, 0, 86, h), CGfxColour(200, 220, 240), 256);
    dc.DrawRectOutline(Box(87, 0, 169, h), kBlack);
    // textColour is the post's colour from kCoachColours; it fills the bar and isn't used for text
    // here.
    dc.FillRectColour(Box(88, 1, 167, h - 2), textColour, 256);
    dc.DrawRectOutline(Box(258, 0, 24, h), kBlack);
    dc.FillRectColour(Box(259, 1, 22, h - 2), CGfxColour(60, 90, 0), 256);
    const CStaff* member = reinterpret_cast<const CStaff*>(dataWord);
    CGfxColour nameColour(117, 147, 187);
    // Open sets the four star pointers together, so the first one stands for all of them.
    if (member && stars[0]) {
        dc.SetTextColour(kWhite);
        DrawStaffRow(dc, CGfxRect(87, 0, 256, h), 198, member, *stars[0], *stars[1], *stars[2], *stars[3]);
        DrawNumberIn(dc, uint32_t(member->GetEffect()), CGfxRect(259, 0, 281, h), kWhite);
        nameColour = kBlack;
    }
    AlignRight(dc);
    DrawTextIn(dc, Caption(), CGfxRect(0, 0, 84, h), nameColour);
    AlignCentre(dc);
}

// Draws the empty table first, then the selected player's values, and last the highlight over the
// rows his kind trains. The highlight must come last because it paints over cells that are already
// filled.
void CTrainingKindsPanel::Draw(CDrawContext& dc) {
    CShadowBoxWnd::Draw(dc);
    dc.FillRectColour(Box(2, 22, 277, 2), kBlack, 256);
    dc.FillRectColour(Box(2, 2, 29, 20), CGfxColour(70, 40, 80), 256);
    dc.FillRectColour(Box(31, 2, 158, 20), CGfxColour(110, 80, 120), 256);
    dc.FillRectColour(Box(189, 2, 90, 20), CGfxColour(160, 130, 170), 256);
    for (int i = 0; i < 11; ++i) {
        const int y = 62 + 14 * i;
        dc.FillRectColour(Box(31, y, 171, 11), CGfxColour(240, 240, 240), 256);
        dc.FillRectColour(Box(205, y, 40, 11), kGrey222, 256);
        dc.FillRectColour(Box(248, y, 27, 11), CGfxColour(181, 203, 222), 256);
    }
    dc.SelectFont("DerIdu8");
    AlignLeft(dc);
    DrawTextIn(dc, "GENERAL", CGfxRect(33, 49, 136, 60), kBlack);
    DrawTextIn(dc, "FITNESS", CGfxRect(33, 119, 136, 130), kBlack);
    for (int m = 0; m < 6; ++m)
        DrawTextIn(dc, GetTrainingKindLabel(uint32_t(3 + m)), CGfxRect(33, 133 + 14 * m, 136, 144 + 14 * m), kBlack);
    const CGfxColour grey(128, 128, 128);
    DrawTextIn(dc, "SPEED", CGfxRect(40, 63, 143, 74), grey);
    DrawTextIn(dc, "STAMINA", CGfxRect(40, 77, 143, 88), grey);
    DrawTextIn(dc, "AGGRESSION", CGfxRect(40, 91, 143, 102), grey);
    DrawTextIn(dc, "QUALITY", CGfxRect(40, 105, 143, 116), grey);
    AlignCentre(dc);
    DrawTextIn(dc, "last", CGfxRect(205, 32, 245, 43), grey);
    dc.SelectFont("DerIdu10");
    DrawTextIn(dc, "AV", CGfxRect(248, 32, 275, 43), CGfxColour(42, 95, 170));
    DrawTextIn(dc, "AVER.", CGfxRect(189, 2, 250, 22), CGfxColour(70, 40, 80));
    const CPlayer* p = Player();
    // Without a selection the panel keeps its headings and empty cells.
    if (!p) return;
    DrawNumberIn(dc, p->squadNumber, CGfxRect(2, 1, 31, 21), CGfxColour(180, 150, 190));
    DrawNumberIn(dc, uint32_t(p->GetOverall()), CGfxRect(252, 1, 274, 21), kWhite);
    AlignLeft(dc);
    DrawTextIn(dc, p->shortName ? p->shortName : "", Box(35, 1, 154, 20), kWhite);
    AlignCentre(dc);
    dc.SelectFont("DerIdu8");
    for (int i = 0; i < 11; ++i) {
        const int y = 62 + 14 * i;
        const int v = p->*kValueRows[i].value;
        DrawNumberIn(dc, uint32_t(v), Box(248, y, 27, 11), CGfxColour(57, 85, 132));
        if (star && starMask && starOff && starOffMask)
            DrawRatingIcons(dc, Box(131, y + 1, star->width, star->height), {14, 0}, *star, *starMask, *starOff,
                            *starOffMask, CGfxRect::Empty(), v);
    }
    const uint32_t t = p->training;
    if (t < 1 || t > 8) return;
    // GENERAL covers kinds 2 to 8, any other kind just itself. For kind 5, DRIBBLING, the loop
    // runs once with y = 160 and kValueRows[7], the same height as 62 + 14 * 7 in the loop above.
    for (uint32_t k = t == 1 ? 2 : t; k <= (t == 1 ? 8u : t); ++k) {
        const int y = 90 + 14 * int(k);
        const ValueRow& row = kValueRows[k + 2];
        // The arrow and the frame around the name point out a single kind; under GENERAL only the
        // two number cells are framed.
        if (t != 1) {
            DrawImageAt(dc, 25, y + 2, arrow);
            dc.DrawRectOutline(Box(30, y - 1, 173, 13), kBlack);
        }
        dc.DrawRectOutline(Box(204, y - 1, 42, 13), kBlack);
        dc.FillRectColour(Box(205, y, 40, 11), CGfxColour(198, 195, 198), 256);
        dc.DrawRectOutline(Box(247, y - 1, 29, 13), kBlack);
        dc.FillRectColour(Box(248, y, 27, 11), CGfxColour(57, 85, 132), 256);
        DrawNumberIn(dc, p->*row.value, Box(248, y, 27, 11), kWhite);
        // Fitness is compared with last week's, a skill with its entry in base. The rows marked -2
        // have indices 0 to 3 and are not reached, since k starts at 2.
        const uint32_t last = row.lastBase == -1 ? p->fitnessLastWeek : row.lastBase >= 0 ? p->base[row.lastBase] : 0;
        DrawNumberIn(dc, last, Box(205, y, 40, 11), kBlack);
    }
}
