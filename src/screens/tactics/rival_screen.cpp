/*
 * Shows the club that meets the manager's club in the current match, as far as the assistant's
 * level allows. Open finds the rival and the assistant, creates the parts that do not depend on
 * them, and then turns the level into flags that decide which rows, markers, number buttons and
 * zone overlay are made. Everything about a starter is tied together by slot: row, markers, number
 * button and tactic position i belong to the same one. Hovering a row drives the player card, the
 * marker area's data word and the overlay together, and leaving it puts them back.
 */
#include "screens/tactics/rival_screen.h"

#include <cstdio>

#include "match/match_day.h"
#include "match/match_record.h"
#include "screens/common/playercard.h"
#include "screens/common/staff_row.h"
#include "screens/tactics/tactics_tables.h"
#include "screens/tactics/tactics_ui.h"
#include "world/manager.h"
#include "world/player.h"
#include "world/staff.h"
#include "world/team.h"
#include "world/world.h"

using namespace tacticsui;
using namespace tacticspitch;

namespace {

// The rows answer to the mouse coming and going, not to a click; the player dialog opens from the
// number buttons, which have an id range of their own.
const CEventMapEntry kEntries[] = {
    {kEventClick, kScreenManagerMenu, kScreenManagerMenu, VD_EVENT_HANDLER(COpponentScreen::OnReturn), 0},
    {kEventClick, kScreenTactics, kScreenTactics, VD_EVENT_HANDLER(COpponentScreen::OnTactics), 0},
    {kEventClick, kIdParam, kIdParam, VD_EVENT_HANDLER(COpponentScreen::OnParameters), 0},
    {kEventClick, kIdRating, kIdRating, VD_EVENT_HANDLER(COpponentScreen::OnRating), 0},
    {kEventClick, kIdFirstCard, kIdLastCard, VD_EVENT_HANDLER(COpponentScreen::OnNumberClick), 0},
    {kEventEnter, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(COpponentScreen::OnRowEnter), 0},
    {kEventLeave, kIdFirstRow, kIdLastRow, VD_EVENT_HANDLER(COpponentScreen::OnRowLeave), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

const char kNeedAssistant[] = "In order to find information about the rival team\n\nyou need to hire an Assistant.";
const char kNoRival[] = "There is no match today:\n\nno rival team to look at.";

// A star and its embossed mask.
void LoadStar(CSurface& star, CSurface& mask, const char* path, int decay) {
    // The star's plain mask is softened and then embossed into the final one. If the embossing
    // fails, an unsoftened mask of the star takes its place; if the plain mask cannot be made, the
    // given mask is left as it was.
    star.LoadImage(path, 0, -1);
    CSurface plain;
    if (!plain.MakeMask(star, 256)) return;
    plain.SoftenEdges(256);
    if (!mask.Emboss(plain, decay, 255, 256)) mask.MakeMask(star, 256);
}

void SetPlayer(CControlWnd& c, CPlayer* p) { c.dataWord = reinterpret_cast<intptr_t>(p); }

}  // namespace

// Each step keeps what the lower ones gave. Level 2 has the line-up only, 3 adds the full rows, 5
// the reacting rows and the defence points, 7 the attack points and 9 the cards and zones; 4, 6
// and 8 add nothing.
CRivalDetail RivalDetailFor(uint32_t v) {
    CRivalDetail d;
    d.lineUp = v >= 1;
    d.fullRows = v >= 3;
    d.rowsReact = v > 4;
    d.defence = v > 4;
    d.attack = v > 6;
    d.cardsAndZones = v > 8;
    return d;
}

// Subtracting on both axes turns the point by half a turn, so the two teams face each other on one
// pitch. A point at pixel (100, 40) lands on (142, 98).
CGfxPoint COpponentScreen::OwnPoint(int32_t x, int32_t y) { return {242 - ToPixelX(x), 138 - ToPixelY(y)}; }

// Destroy runs in the body, while the member controls and images still exist; the language
// destroys them only after it.
COpponentScreen::~COpponentScreen() { Destroy(); }

const CEventMap* COpponentScreen::GetEventMap() const { return &kMap; }

int COpponentScreen::Open(CControlWnd* parentWnd, void* data, int32_t arg) {
    CTeam* club = static_cast<CTeam*>(data);
    if (!club || !Create(parentWnd, kId, data)) return 0;
    argument = arg;
    nextArgument = arg;
    // The match holds just the two team ids, so the rival is the side that is not this club: at
    // home the away id, otherwise the home id. The second test keeps a club from becoming its own
    // rival if both ids are equal. Without a match, rival stays null, and the code below checks
    // for that.
    if (const CMatch* m = g_currentMatch) {
        const uint32_t other = m->homeTeamId == club->teamId ? m->awayTeamId : m->homeTeamId;
        if (other != club->teamId) rival = g_world.GetTeam(other);
    }
    assistant = club->GetStaff(8);
    // Having no assistant counts as level 0, so the later code needs to test the level alone.
    level = assistant ? assistant->level : 0;
    SetFont("DerIdu12");
    SetHelpPage("KALDEXA\\kx5maver.htm");

    ownArrow.LoadImage("recursos\\iconos\\verrival\\flecha.bmp", 0, -1);
    ownBall.LoadImage("recursos\\iconos\\verrival\\bola.bmp", 0, -1);
    rating.LoadStars("RECURSOS\\iconos\\stareqon.bmp", "RECURSOS\\iconos\\stareqon-off.bmp");
    card.LoadStars("RECURSOS\\iconos\\starparon.bmp", "RECURSOS\\iconos\\starparon-off.bmp");
    assistantPanel.picture.LoadImage("recursos\\iconos\\verrival\\asistente.bmp", 0, -1);
    LoadStar(assistantPanel.starOn, assistantPanel.starOnMask, "RECURSOS\\iconos\\starparon.bmp", 80);
    LoadStar(assistantPanel.starOff, assistantPanel.starOffMask, "RECURSOS\\iconos\\starparon-off.bmp", 80);
    cardImage.LoadImage("recursos\\iconos\\alineacion\\fichatit.bmp", 0, -1);
    cardImage2.LoadImage("recursos\\iconos\\alineacion\\fichatit2.bmp", 0, -1);
    attackGreen.LoadImage("recursos\\iconos\\tacticas\\averde.bmp", 0, -1);
    defenceGreen.LoadImage("recursos\\iconos\\tacticas\\dverde.bmp", 0, -1);
    attackRed.LoadImage("recursos\\iconos\\tacticas\\aroja.bmp", 0, -1);
    defenceRed.LoadImage("recursos\\iconos\\tacticas\\droja.bmp", 0, -1);

    if (caption.Create(this, Box(150, 16, 297, 27), "VIEW RIVAL", kStyleTransparent | kStyleStyledText, 0, kWhite, kBlack)) {
        caption.SetFont("DerIdu14");
        caption.effectParams[1] = 32;
    }
    const CGfxColour face(160, 160, 200);
    returnButton.Create(this, Box(508, 440, 112, 25), "RETURN", 0, kScreenManagerMenu, kReturnText, face);
    paramButton.Create(this, Box(492, 85, 134, 21), "PARAMETERS", kStyleRadio | kStyleToggle, kIdParam, kYellow, face);
    ratingButton.Create(this, Box(492, 109, 134, 21), "RATING", kStyleRadio, kIdRating, kYellow, face);
    // The choice is kept in a global, so it outlives this screen and decides here which button
    // starts checked. The arrow must start beside the same button: its top of 87 or 111 matches
    // the rectangles in OnParameters and OnRating.
    if (g_showParameters) paramButton.SetChecked(true);
    else ratingButton.SetChecked(true);
    if (arrow.Create(this, Box(476, g_showParameters ? 87 : 111, 9, 17), "", kStyleTransparent, kIdViewArrow, CGfxColour::Inherit(),
                     CGfxColour::Inherit()))
        arrow.LoadStateImage("recursos\\iconos\\alineacion\\flecha.bmp", 0, 32, 50, 0);
    if (tacticsButton.Create(this, Box(508, 395, 112, 25), "TACTICS", 0, kScreenTactics, CGfxColour(170, 193, 255), face))
        tacticsButton.LoadStateImage("recursos\\iconos\\tacticas\\equipo.bmp", 0, 0, 50, 0);
    matchLabel.Create(this, 0);
    dateLabel.Create(this, 447, 0);
    // With no rival the banner falls back on the club's own id, so it is given a real team either
    // way.
    banner.Create(this, int16_t(rival ? rival->teamId : club->teamId));
    if (rating.Create(this, Box(481, 173, 154, 32), "", kStyleTransparent, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) {
        rating.SetFont("DerIdu10");
        rating.SetTeam(rival);
        if (rival)
            if (CTeamHandle* h = g_world.GetTeamHandle(rival->teamId))
                if (CSurface* crest = h->GetTinyCrest()) rating.SetStateImage(crest, 0, 0, 50, 0);
    }
    clubName.Create(this, Box(481, 155, 154, 18), rival && rival->name ? rival->name : "", 0, 0, kWhite, kBlack);
    clubName.SetFont("DerIdu10");
    const CManager* rivalManager = rival ? rival->GetManager() : nullptr;
    // A rival without a manager is shown as COMPUTER; without a rival the line stays empty.
    managerName.Create(this, Box(482, 205, 152, 15), rival ? (rivalManager ? rivalManager->name : "COMPUTER") : "",
                       0, 0, CGfxColour(181, 203, 222), CGfxColour(0, 0, 132));
    managerName.SetFont("DerIdu10");
    if (assistantPanel.Create(this, Box(8, 398, 181, 69), "", kStyleTransparent | kStyleStyledText, 0, kWhite, CGfxColour::Inherit())) {
        assistantPanel.SetFont("DerIdu10");
        assistantPanel.dataWord = reinterpret_cast<intptr_t>(assistant);
    }
    card.Create(this, Box(9, 297, 156, 91), "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
    card.SetFont("DerIdu10");
    card.SetPlayer(nullptr);
    card.painted = 1;
    if (list.Create(this, CGfxRect(9, 82, 474, 286))) {
        list.SetFont("DerIdu10");
        list.LoadStateImage("recursos\\iconos\\alineacion\\balon.bmp", 0, 0, 50, 0);
    }
    if (pitch.Create(this, Box(196, 300, 278, 167), "", 0, kIdPitch, CGfxColour::Inherit(), CGfxColour::Inherit())) {
        pitch.LoadStateImage("recursos\\iconos\\tacticas\\campo.bmp", 0, 0, 50, 0);
        pitch.Enable(false, false);
    }
    // The markers and the overlay are made as children of this area, so their coordinates count
    // from its corner and not from the screen's.
    area.Create(&pitch, Box(10, 5, kPitchWidth, kPitchHeight), "", kStyleTransparent, kIdPitchArea, CGfxColour::Inherit(),
                CGfxColour::Inherit());
    // Holds the player whose row is hovered, or 0 for none; OnRowEnter and OnRowLeave change it
    // together with the card.
    area.dataWord = 0;

    // Without a rival there is nothing to find out.
    if (!rival || level == 0) {
        // The screen still opens, with the reason written where the list would be. A missing rival
        // is reported ahead of a missing assistant, and no rows or markers are created in either
        // case.
        list.SetCaption(rival ? kNeedAssistant : kNoRival, false);
        return 1;
    }
    const CRivalDetail detail = RivalDetailFor(level);
    if (detail.defence) {
        for (int i = 0; i < kSlots; ++i) {
            // Slots count from 0 and squad numbers from 1, so slot 0 is squad number 1. A number
            // nobody holds leaves its slot without markers. The text on the marker is the shirt
            // number, which is a separate field.
            CPlayer* p = club->FindPlayerBySquadNumber(uint32_t(i + 1));
            if (!p) continue;
            char text[16];
            std::snprintf(text, sizeof text, "%u", unsigned(p->shirtNumber));
            const CTacticPosition& pos = club->tactic[i];
            auto makeOwn = [&](CTextWnd& w, int32_t x, int32_t y, CSurface& image) {
                const CGfxPoint at = OwnPoint(x, y);
                if (!w.Create(&area, Box(at.x, at.y, kMarkerSize, kMarkerSize), text, kStyleTransparent, 0, kWhite,
                              CGfxColour::Inherit()))
                    return;
                w.SetStateImage(&image, 0, 16, 50, 0);
                w.stateLevels[0] = 90;
                w.SetFont("DerIdu8");
            };
            // The own keeper shows only where he stands.
            if (i > 0) makeOwn(ownAttack[i], pos.v[CTacticPosition::kAttackX], pos.v[CTacticPosition::kAttackY], ownArrow);
            makeOwn(ownDefence[i], pos.v[CTacticPosition::kDefenceX], pos.v[CTacticPosition::kDefenceY], ownBall);
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        // Points into the rival's own tactic instead of copying it, so it is good only as long as
        // that team object is. It is set before the player check, so a slot without a player has
        // it too.
        shown[i] = &rival->tactic[i];
        CPlayer* p = rival->FindPlayerBySquadNumber(uint32_t(i + 1));
        if (!p) continue;
        // Rows are 16 pixels apart: slot 3 has y = 69 and its row starts at 67. A full row ends at
        // x = 21 + 411 = 432, past the last heading; a narrow one ends at 168, just past the
        // names.
        const int y = 21 + 16 * i;
        CLineUpRowWnd& row = rows[i];
        row.Create(&list, Box(21, y - 2, detail.fullRows ? 411 : 147, 16), "", kStyleHoverColours, kIdFirstRow + i,
                   CGfxColour(128, 128, 128), CGfxColour(247, 243, 247));
        row.SetFont("DerIdu8");
        row.SetPlayer(p);
        row.fresh = 1;
        row.painted = 1;
        // rowsReact has the same threshold as defence, so a row that reacts has its defence marker
        // as well.
        if (!detail.rowsReact) row.Enable(false, false);
        char text[16];
        std::snprintf(text, sizeof text, "%u", unsigned(p->shirtNumber));
        if (detail.defence) {
            CTacticMarkerWnd& d = defenceMarkers[i];
            d.Create(&area, DefenceMarkerRect(*shown[i]), text, kStyleTransparent, kIdFirstDefenceMarker + i, CGfxColour(17, 90, 34),
                     CGfxColour::Inherit());
            d.SetStateImage(&defenceGreen, 0, 0, 50, 0);
            d.SetStateImage(&defenceRed, 1, 0, 50, 0);
            d.SetFont("DerIdu8");
            // The marker carries the same player pointer that OnRowEnter puts into the area's data
            // word.
            SetPlayer(d, p);
        }
        if (detail.attack) {
            // The attack points need level 7, so at levels 5 and 6 the rival is shown by his
            // defence points alone.
            CTacticMarkerWnd& a = attackMarkers[i];
            a.Create(&area, AttackMarkerRect(*shown[i]), text, kStyleTransparent, kIdFirstAttackMarker + i, kBlack, CGfxColour::Inherit());
            a.SetStateImage(&attackGreen, 0, 0, 50, 0);
            a.SetStateImage(&attackRed, 1, 0, 50, 0);
            a.SetFont("DerIdu8");
            SetPlayer(a, p);
        }
        if (detail.cardsAndZones) {
            // The number button is a child of the list and not of the row. It covers x from 5 to
            // 20 and the row starts at 21, so the two do not overlap and each sends its own
            // events.
            CButtonWnd& n = numbers[i];
            n.Create(&list, Box(5, y, 15, 13), "", 0, kIdFirstCard + i, kWhite, kWhite);
            n.SetStateImage(&cardImage, 0, 0, 50, 0);
            n.SetStateImage(&cardImage2, 1, 0, 50, 0);
            n.SetStateImage(&cardImage2, 3, 0, 50, 0);
            n.stateLevels[3] = 128;
        }
    }
    // The overlay starts with an empty rectangle and in mode 0; OnRowEnter gives it the player's
    // zone and mode 1. It is made once for all the rows and moved from zone to zone.
    if (detail.cardsAndZones &&
        overlay.Create(&area, CGfxRect(0, 0, 0, 0), "", kStyleTransparent, 120, CGfxColour::Inherit(), CGfxColour::Inherit())) {
        const char* const corners[4] = {"fleul", "fleur", "fledl", "fledr"};
        char path[64];
        for (int i = 0; i < 4; ++i) {
            std::snprintf(path, sizeof path, "recursos\\iconos\\tacticas\\%s.bmp", corners[i]);
            overlay.LoadStateImage(path, i, 0, 50, 0);
        }
        overlay.SetMode(0);
        overlay.Enable(false, false);
    }
    return 1;
}

void COpponentScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    // These lines go over what the base class has drawn. The black band ends at y = 300, where the
    // pitch begins, and the outline runs one pixel outside the manager's name.
    dc.DrawFrameSteps(CGfxRect(9, 82, 474, 286), 33, 99);
    dc.FillRectColour(Box(196, 297, 278, 3), kBlack, 256);
    dc.DrawRectOutline(Box(481, 204, 154, 17), kBlack, 256);
}

void COpponentScreen::OnParameters(CControlWnd*) {
    arrow.MoveTo(CGfxRect(476, 87, 485, 104), true);
    // Changed before the rows are asked to redraw, so they are not drawn with the old choice.
    g_showParameters = 1;
    for (CLineUpRowWnd& r : rows) r.Redraw(false);
}

void COpponentScreen::OnRating(CControlWnd*) {
    arrow.MoveTo(CGfxRect(476, 111, 485, 128), true);
    g_showParameters = 0;
    for (CLineUpRowWnd& r : rows) r.Redraw(false);
}

void COpponentScreen::OnNumberClick(CControlWnd* button) {
    const int i = button ? button->controlId - kIdFirstCard : -1;
    // A null button has become -1 and is caught here too. Slots whose squad number nobody holds
    // have no player to show.
    if (i < 0 || i >= kSlots || !rows[i].Player() || !rival) return;
    COpponentPlayerDlg* dialog = NewOrThrow<COpponentPlayerDlg>();
    if (dialog->Open(this, rows[i].Player(), rival)) dialog->RunModal(0);
    // Destroy and delete follow even when Open fails, since the dialog is allocated before it is
    // known whether it can open.
    dialog->Destroy();
    delete dialog;
}

void COpponentScreen::OnRowEnter(CControlWnd* control) {
    const int i = control ? control->controlId - kIdFirstRow : -1;
    if (i < 0 || i >= kSlots) return;
    CLineUpRowWnd& row = rows[i];
    CPlayer* p = row.Player();
    // The area gets the player before any redraw below, so the card, the area and the overlay all
    // change to the same one.
    area.dataWord = reinterpret_cast<intptr_t>(p);
    card.SetPlayer(p);
    card.painted = 0;
    card.Redraw(true);
    if (p && shown[i]) {
        const CTacticPosition& s = *shown[i];
        // The zone is stored as a corner and a size, and both are scaled to pixels before they are
        // added. Putting the edges in order below allows for a negative size: x0 = 120 with a
        // width of -30 gives the span 90 to 120.
        const int x0 = ToPixelX(s.v[CTacticPosition::kZoneX]), y0 = ToPixelY(s.v[CTacticPosition::kZoneY]);
        const int x1 = x0 + ToPixelX(s.v[CTacticPosition::kZoneWidth]);
        const int y1 = y0 + ToPixelY(s.v[CTacticPosition::kZoneHeight]);
        overlay.MoveTo(CGfxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)), false);
        overlay.SetMode(1);
        // The order matters: the overlay is raised above all the markers first, then this
        // starter's two markers above the overlay, so that his zone does not cover them.
        overlay.BringToFront(false);
        attackMarkers[i].BringToFront(false);
        defenceMarkers[i].BringToFront(false);
        area.Redraw(false);
        overlay.Redraw(true);
    }
    row.fresh = 0;
}

void COpponentScreen::OnRowLeave(CControlWnd* control) {
    const int i = control ? control->controlId - kIdFirstRow : -1;
    if (i < 0 || i >= kSlots) return;
    CLineUpRowWnd& row = rows[i];
    row.fresh = 0;
    // While the list has a selected row, the card, the zone and the area's player stay as they are
    // when the mouse leaves.
    if (list.selectedRow) return;
    area.dataWord = 0;
    // Only a row with a player can have switched the overlay on, so the others have no zone to
    // take away.
    if (row.Player()) {
        overlay.SetMode(0);
        area.Redraw(false);
        overlay.Redraw(true);
    }
    card.SetPlayer(nullptr);
    card.Redraw(false);
}

void CAssistantPanel::Draw(CDrawContext& dc) {
    const int w = Width();
    // Painted from back to front: black bar, white field, outline and blue strip, then the picture
    // over them. With no assistant the strip is left empty.
    dc.FillRectColour(Box(0, 27, w, 42), kBlack, 256);
    dc.FillRectColour(Box(2, 45, w - 4, 22), kWhite, 256);
    dc.DrawRectOutline(Box(6, 49, 169, 14), kBlack, 256);
    dc.FillRectColour(Box(7, 50, 167, 12), CGfxColour(115, 146, 189), 256);
    if (picture.HasPixels())
        dc.DrawSpriteNoMask(32, 33, 90, CGfxRect::FromPointSize({1, 0}, picture.Size()), picture, {0, 0}, 256);
    dc.SelectFont(fontName);
    DrawTextIn(dc, "ASSISTANT", CGfxRect(0, 27, w, 43), textColour);
    if (const auto* member = reinterpret_cast<const CStaff*>(dataWord)) {
        const uint32_t saved = dc.flags;
        // The staff row is drawn without the styled-text flag. The context is shared with whatever
        // draws next, so the old flags are put back afterwards.
        dc.flags &= ~uint32_t(kStyleStyledText);
        dc.SetTextColour(kBlack);
        DrawStaffRow(dc, CGfxRect(6, 49, 175, 63), 117, member, starOn, starOff, starOnMask, starOffMask);
        dc.flags = saved;
    }
}

void CRivalListWnd::Draw(CDrawContext& dc) {
    CPlayerIconsWnd::Draw(dc);
    dc.SelectFont(fontName);
    // Open sets a caption when there is nothing to list; it then takes the whole box and the
    // headings are left out.
    if (caption && caption[0]) {
        DrawTextIn(dc, caption, GetLocalRect(), kBlack);
        return;
    }
    // Left and right edges in the list's own coordinates, not sorted by position. All the headings
    // are drawn whatever the level, so over narrow rows those to the right of the names have
    // nothing beneath them.
    const struct {
        const char* text;
        int left, right;
        CGfxColour c;
    } headings[] = {
        {"N.", 25, 48, CGfxColour(0, 0, 128)},          {"EN", 166, 191, CGfxColour(150, 0, 0)},
        {"SP", 191, 216, CGfxColour(100, 100, 140)},    {"ST", 216, 241, CGfxColour(100, 100, 140)},
        {"AG", 240, 265, CGfxColour(100, 100, 140)},    {"QU", 266, 291, CGfxColour(100, 100, 140)},
        {"FI", 293, 318, CGfxColour(42, 95, 170)},      {"MO", 317, 342, CGfxColour(80, 110, 5)},
        {"AV", 342, 367, CGfxColour(212, 95, 0)},       {"POS", 394, 428, CGfxColour(128, 128, 128)},
        {"ROL", 364, 396, kBlack},                      {"PLAYER", 63, 151, kBlack},
    };
    for (const auto& h : headings) DrawTextIn(dc, h.text, CGfxRect(h.left, 5, h.right, 17), h.c);
}
