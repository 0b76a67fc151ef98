/*
 * Builds and runs the tactics screen, where a club's players are shown by slot as a list row, a
 * role selector and draggable points on the pitch. Open ties slot k to the player with squad
 * number k + 1 and points positions[k] straight into the club's tactic, so edits change the club
 * at once. Two pieces of state drive the handlers: list.selectedRow, the chosen row, and
 * overlay.dataWord, what is drawn of its zone. Row and marker clicks both end in OnRowClick, while
 * the drag handlers write the position. Loading or applying a whole tactic drops the selection
 * first, then places markers and colours rows again.
 */
#include "screens/tactics/tactics_screen.h"

#include <algorithm>
#include <cstdio>

#include "screens/common/playercard.h"
#include "screens/tactics/predefined_tactics.h"
#include "screens/tactics/tactics_file_dialog.h"
#include "screens/tactics/tactics_tables.h"
#include "screens/tactics/tactics_ui.h"
#include "screens/tactics/team_tactics.h"
#include "world/player.h"
#include "world/team.h"

using namespace tacticsui;
using namespace tacticspitch;

namespace {

// Control ids of the tactics screen beside the shared ones: a role selector
// and a zone handle go by their position from the first id on.
enum : int {
    // A range must run without gaps, because the handlers get the slot by subtracting its first
    // id: a click on role selector 443 is slot 443 - 440 = 3.
    kIdSaveTactics = 904, kIdLoadTactics = 905, kIdPredefined = 302, kIdTeamTactics = 303, kIdTacticName = 103,
    kIdOverlay = 120, kIdFirstRole = 440, kIdLastRole = 451, kIdFirstHandle = 500, kIdLastHandle = 503,
    kIdFirstRoleChoice = 600, kIdLastRoleChoice = 617,
};

// Each entry gives an event, the first and last control id it covers, and the handler. The
// dropped-marker entry spans defence and attack markers together, so OnMarkerDropped has to tell
// them apart itself. The zero entry ends the table and must stay last.
const CEventMapEntry kEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(CTacticsScreen::OnReturn), 0},
    {kEventClick, kScreenLineUp, kScreenLineUp, VD_EVENT_HANDLER(CTacticsScreen::OnLineUp), 0},
    {kEventClick, kScreenOpponent, kScreenOpponent, VD_EVENT_HANDLER(CTacticsScreen::EndModalToOpponentScreen), 0},
    {kEventClick, kIdSaveTactics, kIdSaveTactics, VD_EVENT_HANDLER(CTacticsScreen::OnSaveTactics), 0},
    {kEventClick, kIdLoadTactics, kIdLoadTactics, VD_EVENT_HANDLER(CTacticsScreen::OnLoadTactics), 0},
    {kEventClick, kIdPredefined, kIdPredefined, VD_EVENT_HANDLER(CTacticsScreen::OnPredefinedTactics), 0},
    {kEventClick, kIdTeamTactics, kIdTeamTactics, VD_EVENT_HANDLER(CTacticsScreen::OnTeamTactics), 0},
    {kEventClick, kIdParam, kIdParam, VD_EVENT_HANDLER(CTacticsScreen::OnParam), 0},
    {kEventClick, kIdRating, kIdRating, VD_EVENT_HANDLER(CTacticsScreen::OnRating), 0},
    {kEventClick, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CTacticsScreen::OnRowClick), 0},
    {kEventClick, kIdFirstCard, kIdLastCard, VD_EVENT_HANDLER(CTacticsScreen::OnLineUpCardClick), 0},
    {kEventClick, kIdFirstRole, kIdLastRole, VD_EVENT_HANDLER(CTacticsScreen::OnRoleClick), 0},
    {kEventEnter, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CTacticsScreen::OnRowEnter), 0},
    {kEventLeave, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(CTacticsScreen::OnRowLeave), 0},
    {kEventDragEnd, kIdFirstDefenceMarker, kIdLastMarker, VD_EVENT_HANDLER(CTacticsScreen::OnMarkerDropped), 0},
    {kEventDragMove, kIdFirstHandle, kIdLastHandle, VD_EVENT_HANDLER(CTacticsScreen::OnZoneHandleDragged), 0},
    {kEventDragEnd, kIdFirstHandle, kIdLastHandle, VD_EVENT_HANDLER(CTacticsScreen::OnZoneHandleDropped), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

const CEventMapEntry kChooserEntries[] = {
    {kEventClick, kIdFirstRoleChoice, kIdLastRoleChoice, VD_EVENT_HANDLER(CRoleChooserWnd::OnRoleChosen), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kChooserMap = {CScreenWnd::RootEventMap(), kChooserEntries};

const CGfxRect kNoRect(0, 0, 0, 0);

// The data word holds a bare pointer and owns nothing; 0 means the slot has no player. Swapping
// two data words is therefore enough to swap two players between controls.
void SetPlayer(CControlWnd& c, CPlayer* p) { c.dataWord = reinterpret_cast<intptr_t>(p); }
CPlayer* PlayerOf(const CControlWnd& c) { return reinterpret_cast<CPlayer*>(c.dataWord); }

// The number is copied into the caption, so this must be called again whenever a marker's data
// word changes. A marker without a player gets "0".
void SetShirtCaption(CControlWnd& marker, bool redraw) {
    const CPlayer* p = PlayerOf(marker);
    char text[16];
    std::snprintf(text, sizeof text, "%u", p ? unsigned(p->shirtNumber) : 0u);
    marker.SetCaption(text, redraw);
}

// The overlay's mode bits: 1 the shaded zone, 2 its corner arrows.
constexpr intptr_t kZoneShaded = 1, kZoneCorners = 2;

}  // namespace

// ---- the screen ----

CTacticsScreen::~CTacticsScreen() { Destroy(); }

const CEventMap* CTacticsScreen::GetEventMap() const { return &kMap; }

// Returns 0 without a club or when the window cannot be created, and 1 otherwise. The data pointer
// must really be a CTeam, since it is cast unchecked, and the club must outlive the screen because
// positions point into it.
int CTacticsScreen::Open(CControlWnd* parentWnd, void* data, int32_t argument) {
    CTeam* club = static_cast<CTeam*>(data);
    if (!club || !Create(parentWnd, kId, data)) return 0;
    SetFont("DerIdu12");
    // Set before the buttons are made, as VIEW RIVAL is created only when this is 0. OnRowClick
    // reads it too, to decide whether a swap also changes the standing line-up.
    matchSide = argument;
    SetHelpPage("KALDEXA\\kx5matac.htm");
    card.LoadStars("RECURSOS\\iconos\\starparon.bmp", "RECURSOS\\iconos\\starparon-off.bmp");
    cardImage.LoadImage("recursos\\iconos\\alineacion\\fichatit.bmp", 0, -1);
    cardImage2.LoadImage("recursos\\iconos\\alineacion\\fichatit2.bmp", 0, -1);
    roleArrowOff.LoadImage("recursos\\iconos\\tacticas\\fleroloff.bmp", 0, -1);
    roleArrowOn.LoadImage("recursos\\iconos\\tacticas\\flerolon.bmp", 0, -1);
    attackGreen.LoadImage("recursos\\iconos\\tacticas\\averde.bmp", 0, -1);
    defenceGreen.LoadImage("recursos\\iconos\\tacticas\\dverde.bmp", 0, -1);
    attackRed.LoadImage("recursos\\iconos\\tacticas\\aroja.bmp", 0, -1);
    defenceRed.LoadImage("recursos\\iconos\\tacticas\\droja.bmp", 0, -1);

    if (caption.Create(this, Box(150, 16, 297, 27), "TACTICS", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack)) {
        caption.SetFont("DerIdu14");
        caption.effectParams[1] = 32;
    }
    const CGfxColour face(160, 160, 200);
    struct IconButton {
        CIconButtonWnd* button;
        int x, y, w, h, id;
        const char* text;
        const char* image;
        CGfxColour colour;
        const char* font;
    };
    const IconButton left[3] = {
        {&predefButton, 7, 373, 156, 29, kIdPredefined, "PREDEF. TACTICS.", "recursos\\iconos\\tacticas\\predef.bmp",
         CGfxColour(255, 223, 0), "Deridu8"},
        {&loadButton, 7, 407, 156, 29, kIdLoadTactics, "LOAD TACTICS", "RECURSOS\\iconos\\carga.bmp", CGfxColour(127, 223, 85),
         "Deridu8"},
        {&saveButton, 7, 443, 156, 29, kIdSaveTactics, "SAVE TACTICS", "recursos\\iconos\\tacticas\\grabar.bmp",
         CGfxColour(127, 223, 85), "Deridu8"},
    };
    // A button that cannot be created is left without image and font. A null font name keeps the
    // font the button already has.
    auto makeIcon = [&](const IconButton& b) {
        if (!b.button->Create(this, Box(b.x, b.y, b.w, b.h), b.text, 0, b.id, b.colour, face)) return;
        b.button->LoadStateImage(b.image, 0, 0, 50, 0);
        if (b.font) b.button->SetFont(b.font);
    };
    for (const IconButton& b : left) makeIcon(b);
    paramButton.Create(this, Box(478, 286, 72, 23), "PARAM.", kStyleRadio | kStyleToggle, kIdParam, kYellow, face);
    ratingButton.Create(this, Box(558, 286, 72, 23), "RATING", kStyleRadio, kIdRating, kYellow, face);
    // The choice lives in a global, so it outlasts the screen: the radio button and the arrow
    // above it must both start from it, or they would disagree with each other.
    if (g_showParameters) paramButton.SetChecked(true);
    else ratingButton.SetChecked(true);
    // Starts at one of the two places OnParam and OnRating move it to: 484 + 56 = 540 and 274 + 8
    // = 282 give the rectangle in OnParam. Change them together.
    if (viewArrow.Create(this, Box(g_showParameters ? 484 : 564, 274, 56, 8), "", kStyleTransparent, kIdViewArrow, CGfxColour::Inherit(),
                         CGfxColour::Inherit()))
        viewArrow.LoadStateImage("recursos\\iconos\\tacticas\\flecha.bmp", 0, 32, 50, 0);
    makeIcon({&teamButton, 478, 330, 152, 25, kIdTeamTactics, "TEAM TACTICS", "recursos\\iconos\\tacticas\\equipo.bmp",
              CGfxColour(170, 191, 255), "Deridu8"});
    makeIcon({&lineUpButton, 478, 400, 152, 25, kScreenLineUp, "LINE-UP", "recursos\\iconos\\tacticas\\ali.bmp",
              CGfxColour(215, 190, 220), nullptr});
    if (matchSide == 0)
        makeIcon({&rivalButton, 478, 365, 152, 25, kScreenOpponent, "VIEW RIVAL", "recursos\\iconos\\tacticas\\verrival.bmp",
                  CGfxColour(206, 223, 247), nullptr});
    returnButton.Create(this, Box(498, 440, 112, 25), "RETURN", 0, kScreenManagerMenu, kReturnText, face);
    matchLabel.Create(this, 0);
    dateLabel.Create(this, 447, 0);
    banner.Create(this, int16_t(club->teamId));
    card.Create(this, Box(7, 275, 156, 91), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    card.SetFont("DerIdu10");
    card.SetPlayer(nullptr);
    card.painted = 1;
    nameLabel.Create(this, Box(177, 275, 278, 30), club->GetTacticName(), 0, kIdTacticName, kWhite, CGfxColour::Inherit());
    nameLabel.SetFont("DerIdu12");
    if (pitch.Create(this, Box(177, 305, 278, 167), "", 0, kIdPitch, CGfxColour::Inherit(), CGfxColour::Inherit()))
        pitch.LoadStateImage("recursos\\iconos\\tacticas\\campo.bmp", 0, 0, 50, 0);
    // Markers, handles and overlay are all children of this window, so their rectangles share one
    // coordinate system and can be compared directly while a zone is dragged.
    inner.Create(&pitch, Box(10, 5, kPitchWidth, kPitchHeight), "", kStyleTransparent, kIdPitchArea, CGfxColour::Inherit(),
                 CGfxColour::Inherit());
    ShowOnPitch(nullptr);
    list.Create(this, CGfxRect(7, 67, 633, 271));
    list.SetFont("DerIdu8");
    list.fresh = 1;

    for (int k = 0; k < kSlots; ++k) {
        // A pointer, not a copy: writing through it changes the club's tactic. It is set even for
        // a slot with no player, before the skip below, and must come before UpdateRowColour,
        // which does nothing without it.
        positions[k] = &club->tactic[k];
        CPlayer* p = club->FindPlayerBySquadNumber(uint32_t(k + 1));
        // An empty slot gets no row, card, selector or markers. Later code therefore checks
        // IsAlive or Player before it relies on them.
        if (!p) continue;
        CPlayerRowWnd& row = rows[k];
        // Rows are 16 pixels apart and the card and selector are inset to match: for k = 3 the row
        // starts at 67, its card at 69 and its selector at 68.
        row.Create(&list, Box(21, 19 + 16 * k, 347, 16), "", kStyleHoverColours, kIdFirstRow + k, CGfxColour(128, 128, 128),
                   CGfxColour(247, 243, 247));
        row.SetFont("DerIdu8");
        row.SetPlayer(p);
        row.painted = 1;
        UpdateRowColour(k);
        CButtonWnd& c = cards[k];
        c.Create(&list, Box(5, 21 + 16 * k, 15, 13), "", 0, kIdFirstCard + k, kBlack, kWhite);
        c.SetStateImage(&cardImage, 0, 0, 50, 0);
        c.SetStateImage(&cardImage2, 1, 0, 50, 0);
        c.SetStateImage(&cardImage2, 3, 0, 50, 0);
        c.stateLevels[3] = 128;
        CRoleSelectorWnd& r = roles[k];
        r.Create(&list, Box(368, 20 + 16 * k, 249, 14), "", 0, kIdFirstRole + k, CGfxColour::Inherit(), CGfxColour::Inherit());
        r.SetFont("DerIdu8");
        r.SetStateImage(&roleArrowOff, 0, 0, 50, 0);
        r.SetStateImage(&roleArrowOn, 1, 0, 50, 0);
        // Covers the arrow, which CRoleSelectorWnd::Draw puts at x 193, between the role name and
        // the position group box at 212. Moving the arrow there means moving this too.
        r.hitRect = CGfxRect(192, 0, 211, 14);
        // The selector borrows the role icons held by the list, so the list has to stay alive as
        // long as selectors are drawn.
        r.icons = &list;
        SetPlayer(r, p);
        CTacticMarkerWnd& d = defenceMarkers[k];
        d.Create(&inner, DefenceMarkerRect(*positions[k]), "", kStyleTransparent | kStyleDraggable, kIdFirstDefenceMarker + k, CGfxColour(17, 90, 34),
                 CGfxColour::Inherit());
        d.SetFont("DerIdu8");
        d.SetStateImage(&defenceGreen, 0, 0, 50, 0);
        d.SetStateImage(&defenceRed, 1, 0, 50, 0);
        SetPlayer(d, p);
        SetShirtCaption(d, false);
        CTacticMarkerWnd& a = attackMarkers[k];
        a.Create(&inner, AttackMarkerRect(*positions[k]), "", kStyleTransparent | kStyleDraggable, kIdFirstAttackMarker + k, kBlack, CGfxColour::Inherit());
        a.SetFont("DerIdu8");
        a.SetStateImage(&attackGreen, 0, 0, 50, 0);
        a.SetStateImage(&attackRed, 1, 0, 50, 0);
        SetPlayer(a, p);
        SetShirtCaption(a, false);
    }
    // The keeper keeps his row and his defence point; he has no attack point.
    rows[0].Enable(false, false);
    // The keeper's defence point stays visible but cannot be used, and his attack marker is gone,
    // so code that walks the markers must allow for a dead one in slot 0.
    defenceMarkers[0].Enable(false, false);
    attackMarkers[0].Destroy();
    // The handles start with an empty rectangle, and ClearHandles puts them back to it. They are
    // never destroyed between selections, just moved.
    for (int i = 0; i < 4; ++i)
        handles[i].Create(&inner, kNoRect, "", kStyleTransparent | kStyleDraggable, kIdFirstHandle + i, CGfxColour::Inherit(), CGfxColour::Inherit());
    if (overlay.Create(&inner, kNoRect, "", kStyleTransparent, kIdOverlay, CGfxColour::Inherit(), CGfxColour::Inherit())) {
        // One image per corner, loaded as states 0 to 3. The longest path here has 34 characters,
        // well within the buffer.
        const char* const corners[4] = {"fleul", "fleur", "fledl", "fledr"};
        char path[64];
        for (int i = 0; i < 4; ++i) {
            std::snprintf(path, sizeof path, "recursos\\iconos\\tacticas\\%s.bmp", corners[i]);
            overlay.LoadStateImage(path, i, 0, 50, 0);
        }
    }
    // With neither mode bit set there is no zone to show until a row is entered or clicked.
    overlay.dataWord = 0;
    overlay.Enable(false, false);
    return 1;
}

void CTacticsScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawFrameSteps(CGfxRect(7, 67, 633, 271), 33, 99);
}

void CTacticsScreen::UpdateRowColour(int k) {
    if (k < 0 || k >= kSlots || !positions[k]) return;
    rows[k].SetFaceColour(RowColour(k, *positions[k]));
    rows[k].Redraw(false);
}

// Moves both points to where the stored position puts them. Nothing is repainted here, so callers
// redraw the inner pitch once after moving the slots they need.
void CTacticsScreen::PlaceMarkers(int k) {
    if (k < 0 || k >= kSlots || !positions[k]) return;
    defenceMarkers[k].MoveTo(DefenceMarkerRect(*positions[k]), false);
    attackMarkers[k].MoveTo(AttackMarkerRect(*positions[k]), false);
}

// Finds the slot by comparing addresses, since the list keeps a pointer to the row rather than an
// index. Gives -1 when nothing is selected.
int CTacticsScreen::SelectedSlot() const {
    for (int k = 0; k < kSlots; ++k)
        if (list.selectedRow == &rows[k]) return k;
    return -1;
}

// Handle i sits on corner i in the order top left, top right, bottom left, bottom right, which
// OnZoneHandleDragged relies on.
void CTacticsScreen::PutHandles(const CGfxRect& zone) {
    for (int i = 0; i < 4; ++i) handles[i].MoveTo(HandleRect(zone, i), false);
}

void CTacticsScreen::ClearHandles() {
    for (CControlWnd& h : handles) h.MoveTo(kNoRect, false);
}

void CTacticsScreen::ShowTacticName() { nameLabel.SetCaption(Club()->GetTacticName(), true); }

// Has three outcomes. Clicking the selected row deselects it; clicking with nothing selected
// selects the row; clicking a second row swaps the two players and leaves the second row selected.
void CTacticsScreen::OnRowClick(CControlWnd* control) {
    const int k = control ? control->controlId - kIdFirstRow : -1;
    if (k < 0 || k >= kSlots || !rows[k].IsAlive()) return;
    CPlayerRowWnd& row = rows[k];
    if (list.selectedRow == &row) {
        list.selectedRow = nullptr;
        ClearHandles();
        // Takes away the corner arrows but leaves the shading, so 3 becomes 1: the mouse is still
        // over the row, which shows the same zone as a mere hover. OnRowLeave clears the rest.
        overlay.dataWord ^= kZoneCorners;
    } else {
        // The zone belongs to the slot, not to the player, so it can be worked out before the swap
        // and is still right after it.
        const CGfxRect zone = ZoneRect(*positions[k]);
        CPlayerRowWnd* before = list.selectedRow;
        list.selectedRow = &row;
        if (before) {
            CPlayer* first = before->Player();
            // Slot and squad number always differ by one: squad number 5 gives slot 4. No player
            // gives -1, which the next check refuses.
            const int j = first ? int(first->squadNumber) - 1 : -1;
            if (j >= 0 && j < kSlots && j != k && rows[j].IsAlive()) {
                // Both players must be fetched before the data words are swapped; afterwards the
                // rows would give them the other way round and the shirt and squad data would be
                // read from the wrong slot.
                CPlayer* second = row.Player();
                std::swap(roles[j].dataWord, roles[k].dataWord);
                std::swap(rows[j].dataWord, rows[k].dataWord);
                // Keeps squad number = slot + 1 true after the swap. With slots 3 and 8, the
                // players holding 4 and 9 exchange them; without this the next click would work
                // out the wrong slot.
                std::swap(first->squadNumber, second->squadNumber);
                // Outside a match the standing line-up follows.
                if (matchSide == 0) std::swap(first->chosenSquadNumber, second->chosenSquadNumber);
                for (CTacticMarkerWnd* m : {defenceMarkers, attackMarkers}) std::swap(m[j].dataWord, m[k].dataWord);
                rows[j].Redraw(true);
                roles[j].Redraw(true);
                roles[k].Redraw(true);
                for (CTacticMarkerWnd* m : {defenceMarkers, attackMarkers}) {
                    // The captions were copied from the players who have just left, so they are
                    // made again from the new data words.
                    SetShirtCaption(m[j], true);
                    SetShirtCaption(m[k], true);
                }
                overlay.Redraw(true);
            }
            before->Redraw(false);
        } else {
            overlay.dataWord |= kZoneCorners;
        }
        // Read after any swap, so this is the player now in the clicked slot.
        ShowOnPitch(row.Player());
        overlay.MoveTo(zone, false);
        overlay.dataWord |= kZoneShaded;
        // The order sets the stacking: the zone is raised first, then its handles, then the
        // player's two points, which must end on top to stay visible and easy to grab.
        overlay.BringToFront(false);
        PutHandles(zone);
        for (CControlWnd& h : handles) h.BringToFront(false);
        defenceMarkers[k].BringToFront(false);
        attackMarkers[k].BringToFront(false);
        inner.Redraw(false);
    }
    row.Redraw(true);
    overlay.Redraw(true);
}

// Previews the row's player and zone, but only while nothing is selected, so moving the mouse over
// the list does not disturb a selection being edited.
void CTacticsScreen::OnRowEnter(CControlWnd* control) {
    const int k = control ? control->controlId - kIdFirstRow : -1;
    if (k < 0 || k >= kSlots) return;
    CPlayerRowWnd& row = rows[k];
    if (!list.selectedRow) {
        ShowOnPitch(row.Player());
        card.SetPlayer(row.Player());
        card.painted = 0;
        card.Redraw(true);
        if (row.Player()) {
            overlay.MoveTo(ZoneRect(*positions[k]), false);
            // Assigned rather than added, so a preview has shading and no corner arrows; the
            // handles are not placed either.
            overlay.dataWord = kZoneShaded;
            overlay.BringToFront(false);
            attackMarkers[k].BringToFront(false);
            defenceMarkers[k].BringToFront(false);
            inner.Redraw(false);
            overlay.Redraw(true);
        }
    }
    row.painted = 0;
}

// Undoes the preview of OnRowEnter. With a row selected it returns early, so the zone and the card
// stay as they are.
void CTacticsScreen::OnRowLeave(CControlWnd* control) {
    const int k = control ? control->controlId - kIdFirstRow : -1;
    if (k < 0 || k >= kSlots) return;
    CPlayerRowWnd& row = rows[k];
    row.painted = 0;
    if (list.selectedRow) return;
    ShowOnPitch(nullptr);
    if (row.Player()) {
        overlay.dataWord = 0;
        inner.Redraw(false);
        overlay.Redraw(true);
    }
    card.SetPlayer(nullptr);
    card.Redraw(false);
}

// Drops the selection with everything drawn for it. Right clicks on the pitch or a marker arrive
// here through the parents, and the load and predefined handlers call it with zeros just to
// deselect, so it must not depend on its arguments.
void CTacticsScreen::OnRButtonDown(int, int, uint32_t) {
    if (!list.selectedRow) return;
    CPlayerRowWnd* row = list.selectedRow;
    list.selectedRow = nullptr;
    row->Redraw(true);
    ShowOnPitch(nullptr);
    ClearHandles();
    overlay.dataWord = 0;
    inner.Redraw(false);
    overlay.Redraw(true);
}

// Selects the row of a marker that is being pressed. A marker of the player already shown returns
// at once, as a second OnRowClick would deselect him just when the drag begins.
void CTacticsScreen::SelectMarkerRow(CPlayer* player, int id) {
    if (player == ShownPlayer()) return;
    if (CPlayerRowWnd* row = list.selectedRow) {
        // Cleared before OnRowClick is called. If it were still set, that method would take the
        // click for the second half of a swap and exchange the two players.
        list.selectedRow = nullptr;
        row->Redraw(true);
        overlay.Redraw(false);
    }
    // Defence ids count from 460 and attack ids from 480, so 465 is slot 5 and 483 is slot 3.
    // These literals have to follow the marker id ranges used in Open.
    const int k = id < 480 ? id - 460 : id - 480;
    if (k >= 0 && k < kSlots && rows[k].IsAlive()) OnRowClick(&rows[k]);
}

// Hands the marker's final rectangle to DropMarker together with the slot's position. The overlay
// and handles follow only if that returns true and this slot is selected; the row colour is worked
// out again either way, since it depends on the position.
void CTacticsScreen::OnMarkerDropped(CControlWnd* control) {
    auto* marker = dynamic_cast<CTacticMarkerWnd*>(control);
    if (!marker) return;
    const int k = marker->IsAttack() ? marker->controlId - kIdFirstAttackMarker : marker->controlId - kIdFirstDefenceMarker;
    if (k < 0 || k >= kSlots || !positions[k]) return;
    if (DropMarker(*positions[k], marker->IsAttack(), marker->windowRect) && SelectedSlot() == k) {
        const CGfxRect zone = ZoneRect(*positions[k]);
        // Redrawn once before the move and once after it, so that both the old and the new place
        // are repainted.
        overlay.Redraw(false);
        overlay.MoveTo(zone, false);
        PutHandles(zone);
        overlay.Redraw(true);
    }
    UpdateRowColour(k);
}

// Resizes the overlay while a corner is dragged. Nothing is stored yet and the other three handles
// stay where they are; OnZoneHandleDropped does both at the end.
void CTacticsScreen::OnZoneHandleDragged(CControlWnd* control) {
    const int h = control ? control->controlId - kIdFirstHandle : -1;
    const int k = SelectedSlot();
    if (h < 0 || h > 3 || k < 0) return;
    overlay.Redraw(false);
    // Starts from the present zone so the two edges that do not belong to the dragged corner keep
    // their values.
    CGfxRect z = overlay.windowRect;
    const CGfxRect& tl = handles[0].windowRect;
    const CGfxRect& tr = handles[1].windowRect;
    const CGfxRect& bl = handles[2].windowRect;
    const CGfxRect& br = handles[3].windowRect;
    switch (h) {
        case 0:
            // Each edge is held against the handle on the opposite side, so a corner cannot be
            // pulled past it. With the top right handle ending at 150, dragging the top left one
            // to 200 leaves the left edge at 150.
            z.left = std::min(tr.right, tl.left);
            z.top = std::min(bl.bottom, tl.top);
            break;
        case 1:
            z.top = std::min(bl.bottom, tr.top);
            z.right = std::max(tl.left, tr.right);
            break;
        case 2:
            z.left = std::min(br.right, bl.left);
            z.bottom = std::max(tl.top, bl.bottom);
            break;
        default:
            z.right = std::max(bl.left, br.right);
            z.bottom = std::max(tl.top, br.bottom);
            break;
    }
    // The zone always holds both points of its player.
    for (const CTacticMarkerWnd* m : {&attackMarkers[k], &defenceMarkers[k]}) {
        // Run after the corner limits, so it has the last word: a bottom edge dragged to 60 goes
        // back to 75 if a point ends there. A destroyed marker is skipped, as its old rectangle
        // would stretch the zone.
        if (!m->IsAlive()) continue;
        z.bottom = std::max(z.bottom, m->windowRect.bottom);
        z.right = std::max(z.right, m->windowRect.right);
        z.top = std::min(z.top, m->windowRect.top);
        z.left = std::min(z.left, m->windowRect.left);
    }
    overlay.MoveTo(z, false);
    overlay.Redraw(true);
}

void CTacticsScreen::OnZoneHandleDropped(CControlWnd*) {
    const int k = SelectedSlot();
    if (k < 0 || !positions[k]) return;
    const CGfxRect zone = overlay.windowRect;
    // The dragged handle may have been let go beyond the limits, so all four are put back on the
    // corners of the zone actually reached before it is stored.
    PutHandles(zone);
    overlay.Redraw(true);
    SetZoneFromPixels(*positions[k], zone);
}

// Updates the global that Open reads next time, then redraws the rows to show the other view.
// OnRating is its mirror image.
void CTacticsScreen::OnParam(CControlWnd*) {
    viewArrow.MoveTo(CGfxRect(484, 274, 540, 282), true);
    g_showParameters = 1;
    for (CPlayerRowWnd& r : rows) r.Redraw(false);
}

void CTacticsScreen::OnRating(CControlWnd*) {
    viewArrow.MoveTo(CGfxRect(564, 274, 620, 282), true);
    g_showParameters = 0;
    for (CPlayerRowWnd& r : rows) r.Redraw(false);
}

// Opens the player's information over the screen. An empty slot does nothing, and the dialog is
// destroyed and deleted even when Open fails.
void CTacticsScreen::OnLineUpCardClick(CControlWnd* control) {
    const int k = control ? control->controlId - kIdFirstCard : -1;
    if (k < 0 || k >= kSlots || !rows[k].Player()) return;
    CPlayerInfoDlg* dialog = NewOrThrow<CPlayerInfoDlg>();
    if (dialog->Open(this, rows[k].Player(), Club())) dialog->RunModal(0);
    dialog->Destroy();
    delete dialog;
}

void CTacticsScreen::OnRoleClick(CControlWnd* control) {
    auto* selector = dynamic_cast<CRoleSelectorWnd*>(control);
    if (!selector || !selector->Player()) return;
    const int k = selector->controlId - kIdFirstRole;
    {
        CRoleChooserWnd chooser;
        if (chooser.Open(this, selector->Player(), list)) chooser.RunModal(0);
        chooser.Destroy();
    }
    selector->Redraw(false);
    if (k >= 0 && k < kSlots) rows[k].Redraw(false);
}

void CTacticsScreen::OnSaveTactics(CControlWnd*) {
    CTacticsFileDlg* dialog = NewOrThrow<CTacticsFileDlg>();
    if (dialog->Open(this, Club(), CTacticsFileDlg::kSave)) dialog->RunModal(0);
    delete dialog;
    // The caption is read again whatever the dialog answered; after CANCEL it simply shows the
    // club's name as it stands.
    ShowTacticName();
}

void CTacticsScreen::OnLoadTactics(CControlWnd*) {
    // Deselects first, because the overlay and handles would otherwise go on showing the zone of
    // the position about to be replaced.
    OnRButtonDown(0, 0, 0);
    CTacticsFileDlg* dialog = NewOrThrow<CTacticsFileDlg>();
    // A dialog that cannot be opened counts as CANCEL, so the screen is left alone in both cases.
    const int answer = dialog->Open(this, Club(), CTacticsFileDlg::kLoad) ? dialog->RunModal(0) : CTacticsFileDlg::kCancel;
    delete dialog;
    if (answer == CTacticsFileDlg::kCancel) return;
    ShowTacticName();
    // The positions point into the club and already see the loaded values; only what is drawn has
    // to catch up. Slot 0 is left out.
    for (int k = 1; k < kSlots; ++k) {
        PlaceMarkers(k);
        UpdateRowColour(k);
    }
    inner.Redraw(false);
}

// Takes an index into the predefined tactics and ignores one outside the table. A long name is cut
// to fit the 64 bytes.
void CTacticsScreen::ApplyPredefined(int r) {
    if (r < 0 || r >= kPredefinedTacticCount) return;
    char name[64];
    std::snprintf(name, sizeof name, "TACTICS %s", g_predefinedTacticNames[r]);
    CTeam* club = Club();
    club->SetTacticName(name);
    // The keeper's position stays as it was.
    for (int k = 1; k < kSlots; ++k) club->tactic[k] = g_predefinedTactics[r][k];
    for (int k = 1; k < kSlots; ++k) {
        PlaceMarkers(k);
        UpdateRowColour(k);
    }
    inner.Redraw(false);
    ShowTacticName();
}

void CTacticsScreen::OnPredefinedTactics(CControlWnd*) {
    OnRButtonDown(0, 0, 0);
    CPredefinedTacticsDlg* dialog = NewOrThrow<CPredefinedTacticsDlg>();
    const int answer = dialog->Open(this) ? dialog->RunModal(0) : CPredefinedTacticsDlg::kCancel;
    delete dialog;
    // Any answer other than kCancel is used as the index of the chosen tactic, with
    // ApplyPredefined checking its range.
    if (answer != CPredefinedTacticsDlg::kCancel) ApplyPredefined(answer);
}

void CTacticsScreen::OnTeamTactics(CControlWnd*) {
    CTeamTacticsDlg* dialog = NewOrThrow<CTeamTacticsDlg>();
    if (dialog->Open(this, Club())) dialog->RunModal(0);
    delete dialog;
}

// ---- its controls ----

void CTacticPlayerListWnd::Draw(CDrawContext& dc) {
    // A cleared flag makes the list skip exactly one draw and then set itself again. Open sets it,
    // so the first draw is not lost.
    if (!fresh) {
        fresh = 1;
        return;
    }
    CPlayerIconsWnd::Draw(dc);
    // The rectangles are in the list's own coordinates and must follow the columns made in Open:
    // POS starts at 579, and the group box of a selector at 368 + 212 = 580.
    const struct {
        const char* text;
        CGfxRect r;
        CGfxColour c;
    } headings[] = {
        {"N.", CGfxRect(25, 5, 48, 17), CGfxColour(0, 0, 128)},
        {"EN", CGfxRect(166, 5, 191, 17), CGfxColour(150, 0, 0)},
        {"SP", CGfxRect(191, 5, 216, 17), CGfxColour(100, 100, 140)},
        {"ST", CGfxRect(216, 5, 241, 17), CGfxColour(100, 100, 140)},
        {"AG", CGfxRect(240, 5, 265, 17), CGfxColour(100, 100, 140)},
        {"QU", CGfxRect(266, 5, 291, 17), CGfxColour(100, 100, 140)},
        {"FI", CGfxRect(293, 5, 318, 17), CGfxColour(42, 95, 170)},
        {"MO", CGfxRect(317, 5, 342, 17), CGfxColour(80, 110, 5)},
        {"AV", CGfxRect(342, 5, 367, 17), CGfxColour(212, 95, 0)},
        {"ROLE", CGfxRect(392, 5, 560, 17), kBlack},
        {"PLAYER", CGfxRect(63, 5, 151, 17), kBlack},
        {"POS", CGfxRect(579, 5, 615, 17), CGfxColour(128, 128, 128)},
    };
    dc.SelectFont(fontName);
    for (const auto& h : headings) DrawTextIn(dc, h.text, h.r, h.c);
}

void CTacticPitchWnd::Draw(CDrawContext& dc) {
    if (CSurface* image = GetStateImage(0)) DrawImageAt(dc, 0, 0, *image);
}

// Passes the click on to the parent, as do the inner pitch and the markers. From a marker it
// climbs through both pitch windows to the screen, which deselects.
void CTacticPitchWnd::OnRButtonDown(int x, int y, uint32_t flags) {
    CControlWnd::OnRButtonDown(x, y, flags);
    if (parent) parent->OnRButtonDown(x, y, flags);
}

void CTacticInnerPitchWnd::OnRButtonDown(int x, int y, uint32_t flags) {
    CControlWnd::OnRButtonDown(x, y, flags);
    if (parent) parent->OnRButtonDown(x, y, flags);
}

void CTacticMarkerWnd::OnRButtonDown(int x, int y, uint32_t flags) {
    CButtonWnd::OnRButtonDown(x, y, flags);
    if (parent) parent->OnRButtonDown(x, y, flags);
}

void CTacticMarkerWnd::Draw(CDrawContext& dc) {
    if (!Player()) return;
    // A marker is highlighted when the inner pitch holds the same player in its data word. Both
    // points of a player match, so they light up together. The return above keeps an empty marker
    // from matching an empty pitch.
    const bool selected = parent && parent->dataWord == dataWord;
    if (CSurface* image = GetStateImage(selected ? 1 : 0)) DrawSpriteAt(dc, 0, 0, *image);
    const int w = Width(), h = Height();
    DrawTextIn(dc, Caption(), CGfxRect(0, 0, IsAttack() ? w - 3 : w, h - 1),
               selected ? CGfxColour(212, 95, 0) : textColour);
}

void CTacticMarkerWnd::OnLButtonDown(int x, int y, uint32_t flags) {
    // The row is selected before the button handles the press, so the zone and handles already
    // belong to this player when a drag starts.
    if (auto* screen = dynamic_cast<CTacticsScreen*>(EnclosingScreen())) screen->SelectMarkerRow(Player(), controlId);
    CButtonWnd::OnLButtonDown(x, y, flags);
}

// Draws, from left to right, the role icon, the role name, the arrow and the position group. A
// role of 18 or more has no icon, which guards the icon array, and a group above 3 is shown as
// group 0.
void CRoleSelectorWnd::Draw(CDrawContext& dc) {
    const CPlayer* p = Player();
    if (!p) return;
    dc.DrawRectOutline(GetLocalRect(), kBlack, 256);
    dc.FillRectColour(Box(25, 1, 168, 12), CGfxColour(140, 160, 180), 256);
    dc.FillRectColour(Box(212, 1, 36, 12), kWhite, 256);
    if (icons && p->currentRole < 18) DrawSpriteAt(dc, 0, 0, icons->roleIcons[p->currentRole]);
    if (CSurface* arrow = GetStateImage((state & kStateHover) ? 1 : 0)) DrawSpriteAt(dc, 193, 0, *arrow);
    dc.SelectFont(fontName);
    DrawTextIn(dc, PositionGroupShort(p->positionGroup <= 3 ? p->positionGroup : 0), CGfxRect(212, 1, 248, 13),
               kBlack);
    dc.SelectFont("Euro8");
    DrawTextIn(dc, TacticsRoleName(p->currentRole), CGfxRect(26, 1, 194, 13), CGfxColour(60, 80, 100));
}

void CTacticNameWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawFrame(r, 3, kBlack);
    const CGfxRect inside = r.Deflate(3);
    DrawStripedBar(dc, inside, CGfxColour(49, 69, 0), CGfxColour(24, 48, 0));
    dc.SelectFont(fontName);
    DrawTextIn(dc, Caption(), inside, textColour);
}

// ---- the role chooser ----

CRoleChooserWnd::~CRoleChooserWnd() { Destroy(); }

const CEventMap* CRoleChooserWnd::GetEventMap() const { return &kChooserMap; }

// Lists the 18 roles for one player and returns 0 without a player or a window. The icons are
// borrowed from the caller and must outlive the chooser.
int CRoleChooserWnd::Open(CControlWnd* screen, CPlayer* player, const CPlayerIconsWnd& icons) {
    if (!player || !CScreenWnd::Create(screen, Box(220, 87, 200, 277), "", kStyleDraggable | kStyleSaveUnder, 0, kWhite, CGfxColour::Inherit()))
        return 0;
    // Stored before the first redraw, because Draw takes the title from this player and
    // OnRoleChosen writes to him.
    dataWord = reinterpret_cast<intptr_t>(player);
    SetFont("DerIdu10");
    RedrawWithTransition(6);
    for (int n = 0; n < 18; ++n) {
        CRoleButtonWnd& b = buttons[n];
        // Buttons start just below the title bar. The last one runs from 24 + 14 * 17 = 262 to
        // 276, which just fits the window's height of 277.
        b.Create(this, Box(1, 24 + 14 * n, 198, 14), TacticsRoleName(uint32_t(n)), kStyleHoverColours | kStyleAlignLeft, kIdFirstRoleChoice + n, kBlack,
                 CGfxColour::Inherit());
        b.SetStateImage(const_cast<CSurface*>(&icons.roleIcons[n]), 0, 0, 50, 0);
        b.SetFont("Euro8");
    }
    for (int i = 0; i < 6; ++i) {
        const uint8_t role = player->roles[i];
        // An entry of 18 or more names no role here and would index past the buttons. Of the
        // player's own roles the first is yellow and the others white; the remaining buttons stay
        // black.
        if (role >= 18) continue;
        buttons[role].SetTextColour(i == 0 ? CGfxColour(255, 223, 0) : kWhite);
    }
    Redraw(false);
    return 1;
}

// Writes the role straight into the player and closes with 1. Closing the chooser in another way
// leaves his role unchanged.
void CRoleChooserWnd::OnRoleChosen(CControlWnd* button) {
    const int n = button ? button->controlId - kIdFirstRoleChoice : -1;
    if (n < 0 || n >= 18 || !Player()) return;
    Player()->currentRole = uint8_t(n);
    EndModal(1);
}

void CRoleChooserWnd::Draw(CDrawContext& dc) {
    const int w = Width();
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.DrawHLine({2, 23}, w - 4, kBlack, 256);
    DrawStripedBar(dc, CGfxRect(2, 2, w - 2, 23), CGfxColour(0, 0, 132), CGfxColour(0, 0, 222));
    const CPlayer* p = Player();
    dc.SelectFont(fontName);
    // A missing player or short name gives an empty title instead of a null string.
    DrawTextIn(dc, p && p->shortName ? p->shortName : "", CGfxRect(2, 2, w - 2, 23), textColour);
}

void CRoleButtonWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawRectOutline(r, kBlack, 256);
    // The fill depends on the hover state, so the button under the mouse stands out, while the
    // text colour set in Open still marks the player's own roles.
    dc.FillRectColour(r.Deflate(1), (state & kStateHover) ? CGfxColour(140, 170, 24) : CGfxColour(74, 109, 173), 256);
    if (CSurface* icon = GetStateImage(0)) DrawSpriteAt(dc, 0, 0, *icon);
    dc.SelectFont(fontName);
    DrawTextIn(dc, Caption(), CGfxRect(30, 1, r.Width(), r.Height() - 1), textColour);
}
