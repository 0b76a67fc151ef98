/*
 * Runs the screen on which the human managers take clubs one after another, at the first set-up
 * and again in later seasons. The state it all hangs on is current: the index of the manager whose
 * turn it is, and so also the number of managers already settled. At set-up a typed name unlocks
 * OFFERS, which lists up to ten clubs; in a later season the names exist and the list comes up at
 * once. A listed club travels as a pointer in its controls' dataWord, and clicking its row assigns
 * it and moves current on. Delete walks the same path backwards, and CONTINUE cuts the manager
 * records down to current.
 */
#include "screens/menus/offers_selection.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "competitions/competition.h"
#include "frame/date.h"
#include "platform/rand.h"
#include "screens/common/screen_dialogs.h"
#include "screens/menus/career.h"
#include "screens/menus/club_data.h"
#include "screens/menus/save_dialog.h"
#include "toolkit/registries.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Control ids: a manager's row and number, an offer's row and number go by
// their position from the first id on.
enum : int {
    // The controls take ids 100 to 107, 120 to 127, 140 to 149 and 160 to 169. Drawing and
    // handlers subtract a block's first id to get the index, and the event map matches blocks as
    // ranges, so blocks must not overlap and ids must follow row order.
    kIdReturn = 900, kIdDelete = 906, kIdLoadGame = 916, kIdFirstManagerRow = 100, kIdFirstManagerNumber = 120,
    kIdLastManagerNumber = 128, kIdFirstOfferRow = 140, kIdLastOfferRow = 150, kIdFirstOfferNumber = 160,
    kIdLastOfferNumber = 170, kIdOffers = 200, kIdName = 210,
};
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0);

bool Offered(CTeam* const* offers, int count, const CTeam* t) {
    for (int i = 0; i < count; ++i)
        if (offers[i] == t) return true;
    return false;
}

// The pointer is borrowed from the world, not owned by the control. A dataWord of 0 gives null,
// which drawing and click handling take as an empty row.
CTeam* ClubOf(const CControlWnd& c) { return reinterpret_cast<CTeam*>(c.dataWord); }

// The club's name, its division and the objective's name in three cells.
void DrawClubCells(CDrawContext& dc, const CTeam* t, int x0, const int widths[3], int h) {
    int x = x0;
    const char* texts[3] = {"", "", ""};
    // Only competitions 0 to 3 count as divisions here. For a club elsewhere, or a division that
    // isn't there, the name is still drawn and the other two cells get empty texts.
    CCompetition* d = t && t->competition < 4 ? g_competitions[t->competition] : nullptr;
    if (t) texts[0] = t->name ? t->name : "";
    if (d) {
        texts[1] = d->GetShortName();
        texts[2] = d->GetObjectiveName(int(t->objective));
    }
    for (int i = 0; i < 3; ++i) {
        dc.DrawText(texts[i], CGfxRect(x, 0, x + widths[i], h), 256);
        x += widths[i] + 2;
    }
}
}  // namespace

// Fills the list level by level: first the manager's own club, then clubs without a human manager
// whose objective equals the level sought. It starts at the manager's level and climbs to 12, then
// falls back to the levels below the start, nearest first. The result is the number of clubs
// found, packed from index 0 with null after them; it can be under ten, and is 0 for an unknown
// manager.
int GenerateOffers(uint32_t managerIndex, CTeam* offers[10]) {
    for (int i = 0; i < 10; ++i) offers[i] = nullptr;
    const CManager* m = GetManager(managerIndex);
    if (!m) return 0;
    uint32_t level = m->GetLevelsToTop();
    int count = 0;
    bool visited[13] = {};
    CTeam* own = m->club != kNoTeam ? g_world.GetTeam(m->club) : nullptr;
    // The own club leads the list only while it still names this manager as its own. Otherwise the
    // test in the scan below keeps it out altogether.
    if (own && own->humanManager == managerIndex) offers[count++] = own;
    // The bound on level also protects visited, which has 13 entries. A starting level of 13 or
    // more skips the search and leaves at most the own club.
    while (count < 10 && level < 13) {
        for (int div = 0; div < 4 && count < 10; ++div) {
            CCompetition* d = g_competitions[div];
            // A division takes part only up to the objective it gives for rating 0. If that is 6,
            // the division is searched for levels 0 to 6 and skipped from 7 on.
            if (!d || d->GetObjectiveForRating(0) < int(level)) continue;
            const int groups = d->GetNumGroups();
            // RandomBelow and the modulo below both need at least one group.
            if (groups <= 0) continue;
            // A random first group, and a random direction within each group, vary which clubs get
            // in when more than ten would fit. With 3 groups and start 2 the order is 2, 0, 1, so
            // each group is still visited once.
            const int start = int(RandomBelow(uint32_t(groups)));
            for (int g = 0; g < groups && count < 10; ++g) {
                const int group = (start + g) % groups;
                const int n = d->GetNumTeamsInGroup(group);
                const bool forward = RandomBelow(100) < 50;
                for (int k = 0; k < n && count < 10; ++k) {
                    CTeam* t = g_world.GetTeam(uint32_t(d->GetTeamInGroup(group, forward ? k : n - 1 - k)));
                    // The test for clubs already listed matters because levels are scanned again
                    // after a fall back; without it the same club would appear twice.
                    if (!t || Offered(offers, count, t) || (own && t == own)) continue;
                    // Clubs held by other human managers are left out, so a club taken earlier in
                    // the round is not offered to the next manager.
                    if (t->objective != level || t->HasHumanManager()) continue;
                    offers[count++] = t;
                }
            }
        }
        visited[level] = true;
        ++level;
        // Past the top level the search drops to the highest level not yet visited. Starting at 5,
        // it scans 5 to 12, then 4, then climbs through 5 to 12 again before dropping to 3. The
        // repeated levels add no club, since a list still short of ten already took whatever
        // fitted there, but they do draw random numbers again. Once no unvisited level is left,
        // level stays at 13 and the loop ends.
        if (level == 13 && count < 10) {
            level = 13;
            for (int l = 12; l >= 0; --l)
                if (!visited[l]) {
                    level = uint32_t(l);
                    break;
                }
        }
    }
    return count;
}

// ---- the rows ----

namespace {
// Widths of the team, division and objective cells in both tables, each followed by a 2-pixel
// separator. Counted from x 120 the cells start at 120, 257 and 351; counted from x 1, at 1, 138
// and 232. The separator positions, row widths and column headings rest on these sums, so they
// have to change together.
const int kClubWidths[3] = {135, 92, 158};
const CGfxColour kEmptyCell(24, 52, 99), kEmptyArrow(82, 81, 82);

// The black left edge and top line of a row, and its 2-pixel separators.
void DrawRowLines(CDrawContext& dc, int w, int h, std::initializer_list<int> separators) {
    dc.FillRectColour(CGfxRect::FromSize(0, 0, 1, h), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(0, 0, w, 1), kBlack, 256);
    for (int x : separators) dc.FillRectColour(CGfxRect::FromSize(x, 0, 2, h), kBlack, 256);
}

// A number button's frame: black right edge, top line and the separator
// before the arrow; then the numbered cell with its arrow, or the two empty
// cells.
void DrawNumberCell(CButtonWnd& b, CDrawContext& dc, bool shown, CGfxColour fill, int number) {
    // The fixed positions assume a button 42 pixels wide: 23 for the number, 2 for the separator,
    // 16 for the arrow and 1 for the right edge.
    const int w = b.Width(), h = b.Height();
    dc.FillRectColour(CGfxRect::FromSize(w - 1, 0, 1, h), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(0, 0, w, 1), kBlack, 256);
    dc.FillRectColour(CGfxRect::FromSize(23, 1, 2, h - 1), kBlack, 256);
    if (!shown) {
        dc.FillRectColour(CGfxRect::FromSize(0, 1, 23, h - 1), kEmptyCell, 256);
        dc.FillRectColour(CGfxRect::FromSize(25, 1, 16, h - 1), kEmptyArrow, 256);
        return;
    }
    dc.FillRectColour(CGfxRect::FromSize(0, 1, 23, h - 1), fill, 256);
    if (CSurface* a = b.GetStateImage(b.state & kStateHover ? 1 : 0)) dc.Blit(CGfxRect::FromSize(25, 1, 16, 14), *a, 0, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    dc.DrawText(text, CGfxRect(0, 1, 23, h), 256);
}

// The offers' numbers run from a bright red for the first to a dark one
// for the tenth.
CGfxColour OfferNumberRed(int k) { return CGfxColour(uint8_t(214 - k * 82 / 9), 0, 0); }
}  // namespace

void CManagerRowWnd::Draw(CDrawContext& dc) {
    const int h = Height();
    const uint32_t n = uint32_t(controlId - kIdFirstManagerRow);
    // A disabled row is treated as having no manager, so it draws only empty cells even if a
    // record exists at that index.
    const CManager* m = IsEnabled() ? GetManager(n) : nullptr;
    DrawRowLines(dc, Width(), h, {118, 255, 349});
    CTeam* t = m && m->club != kNoTeam ? g_world.GetTeam(m->club) : nullptr;
    const CGfxColour fills[3] = {{123, 158, 82}, {173, 158, 82}, {123, 142, 165}};
    int x = 120;
    for (int i = 0; i < 3; ++i) {
        dc.FillRectColour(CGfxRect::FromSize(x, 1, kClubWidths[i], h - 1), t ? fills[i] : kEmptyCell, 256);
        x += kClubWidths[i] + 2;
    }
    // Name and club are judged separately, because between OFFERS and the choice of a club a
    // manager has a name but no club yet.
    const bool named = m && m->name[0];
    dc.FillRectColour(CGfxRect::FromSize(1, 1, 117, h - 1), named ? CGfxColour(123, 142, 165) : kEmptyCell, 256);
    if (named) {
        dc.textColour = kWhite;
        dc.DrawText(m->name, CGfxRect(1, 0, 118, h), 256);
    }
    if (t) {
        dc.textColour = kBlack;
        DrawClubCells(dc, t, 120, kClubWidths, h);
    }
}

void CManagerNumberButton::Draw(CDrawContext& dc) {
    const uint32_t n = uint32_t(controlId - kIdFirstManagerNumber);
    const CManager* m = IsEnabled() ? GetManager(n) : nullptr;
    DrawNumberCell(*this, dc, m && m->name[0], CGfxColour(41, 0, 173), int(n) + 1);
}

void COfferRowButton::Draw(CDrawContext& dc) {
    const CTeam* t = ClubOf(*this);
    const int h = Height();
    DrawRowLines(dc, Width(), h, {136, 230});
    const CGfxColour fills[3] = {{214, 223, 255}, {206, 207, 255}, {181, 182, 222}};
    int x = 1;
    for (int i = 0; i < 3; ++i) {
        dc.FillRectColour(CGfxRect::FromSize(x, 1, kClubWidths[i], h - 1), fills[i], 256);
        x += kClubWidths[i] + 2;
    }
    if (!t) return;
    if (state & kStateHover) dc.DrawRectOutline(GetLocalRect(), kWhite);
    DrawClubCells(dc, t, 1, kClubWidths, h);
}

void COfferNumberButton::Draw(CDrawContext& dc) {
    const int k = controlId - kIdFirstOfferNumber;
    // The red falls from 214 at k 0 through 178 at k 4 (328 / 9 gives 36) to 132 at k 9, so k has
    // to stay within the ten rows.
    DrawNumberCell(*this, dc, ClubOf(*this) != nullptr, OfferNumberRed(k), k + 1);
}

void COffersForLabel::Draw(CDrawContext& dc) {
    dc.FillRectColour(CGfxRect(0, 0, Width(), Height()), CGfxColour(41, 93, 255), 256);
    // Five bars that get narrower from left to right, 11 pixels down to 1, make the darker blue
    // fade out into the background.
    const int xs[5] = {0, 12, 22, 30, 37}, ws[5] = {11, 8, 5, 3, 1};
    for (int i = 0; i < 5; ++i) dc.FillRectColour(CGfxRect::FromSize(xs[i], 2, ws[i], 15), CGfxColour(41, 60, 173), 256);
    char text[64];
    // The caption holds just the manager's name; the words before it are added here, so an empty
    // caption still shows them.
    std::snprintf(text, sizeof text, "OFFERS FOR %s", Caption());
    dc.DrawText(text, CGfxRect(0, 0, Width(), Height()), 256);
}

// ---- the screen ----

COffersSelectionScreen::~COffersSelectionScreen() {
    for (CSurface& a : arrows) a.Release();
}

// Puts the name box and the OFFERS button inside the current manager's row, over its name and team
// cells. They are the row's children, so the manager rows must exist first. Past the last set-up
// record it does nothing, which lets callers advance current without checking.
void COffersSelectionScreen::MakeNameBox() {
    if (current >= kSetUpManagers) return;
    CManagerRowWnd& row = managerRows[current];
    offersButton.Create(&row, CGfxRect::FromSize(119, 0, 138, 16), "OFFERS", kStyleBevel, kIdOffers, kBlack, kWhite);
    offersButton.SetFont("euro8");
    // The button stays disabled until OnNameChanged sees some text.
    offersButton.Enable(false, false);
    nameBox.Create(&row, CGfxRect::FromSize(1, 1, 117, 14), "", 0, kIdName, CGfxColour(222, 223, 222), kBlack);
    nameBox.SetFont("DerIdu8");
    // Fourteen characters fit easily into the 32-byte buffers the handlers read the text into.
    nameBox.SetMaxLength(14);
    nameBox.Activate();
}

int COffersSelectionScreen::Open(CControlWnd* parentWnd, void*, int32_t) {
    if (!Create(parentWnd, kScreenOffersSelection, nullptr)) return 0;
    // The year decides the mode for the screen's whole life: up to 1997 it is the first set-up,
    // with naming, deleting and loading; after that the existing managers only choose clubs.
    newSeason = g_currentDate.year > 1997 ? 1 : 0;
    current = 0;
    nameEntered = 0;
    arrows[0].LoadImage("recursos\\iconos\\seleccionpro\\flecha0.bmp", 0, -1);
    arrows[1].LoadImage("recursos\\iconos\\seleccionpro\\flecha1.bmp", 0, -1);
    style &= ~uint32_t(kStyleStyledText);
    SetFont("DerIdu10");
    SetHelpPage(newSeason ? "KALDEXA\\kx5profe.htm" : "KALDEXA\\kx5proma.htm");
    labels[0].Create(this, CGfxRect::FromSize(31, 8, 80, 18), "Dedarudovi", kStyleTransparent | kStyleAlignLeft, 0, kWhite, CGfxColour::Inherit());
    labels[1].Create(this, CGfxRect::FromSize(45, 21, 90, 18), "League", kStyleTransparent | kStyleAlignLeft, 0, kWhite, CGfxColour::Inherit());
    for (CTextWnd& l : labels) {
        l.SetFont("DerIdu10");
        l.effectParams[1] = 48;  // the shadow's step
    }
    caption.Create(this, CGfxRect::FromSize(113, 12, 470, 27), "OFFERS SELECTION", kStyleTransparent | kStyleStyledText, 0, kWhite, CGfxColour::Inherit());
    caption.SetFont("DerIdu14");
    caption.effectParams[1] = 32;
    continueButton.Create(this, CGfxRect::FromSize(508, 440, 112, 25), "CONTINUE", 0, kScreenContinue, CGfxColour(255, 255, 0),
                          CGfxColour(160, 160, 200));
    continueButton.Enable(false, false);
    offersFor.Create(this, CGfxRect::FromSize(104, 228, 432, 19), "", 0, 0, CGfxColour(165, 203, 247), CGfxColour::Inherit());
    offersFor.SetFont("DerIdu12");
    for (int i = 0; i < 10; ++i) {
        offerRows[i].Create(this, CGfxRect::FromSize(146, 264 + 15 * i, 390, 15), "", kStyleHoverColours, kIdFirstOfferRow + i, kBlack,
                            CGfxColour::Inherit());
        offerRows[i].SetFont("DerIdu8");
        offerNumbers[i].Create(this, CGfxRect::FromSize(104, 264 + 15 * i, 42, 15), "", 0, kIdFirstOfferNumber + i, kWhite,
                               CGfxColour::Inherit());
        offerNumbers[i].SetStateImage(&arrows[0], 0, 0, 50, 0);
        offerNumbers[i].SetStateImage(&arrows[1], 1, 0, 50, 0);
    }
    uint32_t enabled = 0;
    if (!newSeason) {
        loadGame.Create(this, CGfxRect::FromSize(175, 440, 152, 25), "Load Game", 0, kIdLoadGame, CGfxColour(255, 223, 0),
                        CGfxColour(160, 160, 200));
        loadGame.LoadStateImage("RECURSOS\\ICONOS\\carga.bmp", 0, 0, 50, 0);
        deleteButton.Create(this, CGfxRect::FromSize(348, 440, 112, 25), "Delete", 0, kIdDelete, CGfxColour(255, 31, 0),
                            CGfxColour(160, 160, 200));
        deleteButton.LoadStateImage("recursos\\iconos\\seleccion\\borra.bmp", 0, 0, 50, 0);
        returnButton.Create(this, CGfxRect::FromSize(25, 440, 112, 25), "RETURN", 0, kIdReturn, CGfxColour(255, 255, 0),
                            CGfxColour(160, 160, 200));
        // Set-up works on a full set of records so that GetManager finds one for each row;
        // OnContinue later drops the unused ones. Only records with neither name nor club are
        // reset, so a manager already entered is kept.
        g_managers.SetSize(int32_t(kSetUpManagers));
        for (uint32_t i = 0; i < kSetUpManagers; ++i) {
            CManager& m = g_managers.data[i];
            if (!m.name[0] && m.club == kNoTeam) m.Reset();
        }
        enabled = kSetUpManagers;
    } else {
        if (const CManager* m = GetManager(0)) offersFor.SetCaption(m->name, false);
        // This fills and enables the offer rows, so it has to come after the loop that creates
        // them.
        GenerateOffers();
        enabled = g_managers.Size();
    }
    for (uint32_t i = 0; i < 8; ++i) {
        managerRows[i].Create(this, CGfxRect::FromSize(87, 85 + 15 * int(i), 509, 16), "", 0, int(kIdFirstManagerRow + i),
                              CGfxColour::Inherit(), CGfxColour::Inherit());
        managerRows[i].SetFont("DerIdu8");
        managerNumbers[i].Create(this, CGfxRect::FromSize(45, 85 + 15 * int(i), 42, 15), "", 0, int(kIdFirstManagerNumber + i), kWhite,
                                 CGfxColour::Inherit());
        managerNumbers[i].SetStateImage(&arrows[0], 0, 0, 50, 0);
        managerNumbers[i].SetStateImage(&arrows[1], 1, 0, 50, 0);
        // Rows beyond the managers in play are still created, so the table keeps its eight lines,
        // but they are disabled and draw empty.
        if (i >= enabled) {
            managerRows[i].Enable(false, false);
            managerNumbers[i].Enable(false, false);
        }
    }
    // Comes last because the name box is created as a child of the first manager row.
    if (!newSeason) MakeNameBox();
    TraceShown(kScreenOffersSelection);
    return 1;
}

void COffersSelectionScreen::ClearOffers() {
    for (int i = 0; i < 10; ++i) {
        // Row and number button carry the same club and are cleared together; a pointer left
        // behind would keep the club drawn.
        offerRows[i].dataWord = offerNumbers[i].dataWord = 0;
        if (offerRows[i].IsEnabled()) offerRows[i].Enable(false, false);
        if (offerNumbers[i].IsEnabled()) offerNumbers[i].Enable(false, false);
        offerRows[i].Redraw();
        offerNumbers[i].Redraw();
    }
}

// Shows the current manager's offers. The old list is cleared first, so when fewer than ten clubs
// are found the remaining rows stay empty and disabled.
void COffersSelectionScreen::GenerateOffers() {
    SetNamedCursor("Wait");
    ClearOffers();
    CTeam* offers[10];
    // The leading :: is needed: inside the class the plain name would find this method and not the
    // search function.
    const int n = ::GenerateOffers(current, offers);
    for (int i = 0; i < n; ++i) {
        offerRows[i].dataWord = offerNumbers[i].dataWord = reinterpret_cast<intptr_t>(offers[i]);
        offerRows[i].Enable(true, true);
        offerNumbers[i].Enable(true, true);
    }
    SetNamedCursor("");
}

void COffersSelectionScreen::OnNameChanged(CControlWnd*) {
    char text[32];
    nameBox.GetText(text, sizeof text);
    // nameEntered remembers that the button is already enabled, so only the first character
    // switches it on and further typing changes nothing. Emptying the box switches it off again.
    if (text[0] && !nameEntered) {
        offersButton.Enable(true, true);
        nameEntered = 1;
    } else if (!text[0]) {
        offersButton.Enable(false, true);
        nameEntered = 0;
    }
}

// Turns the typed name into the manager's record and lists his offers. The text has to be read
// before the name box is destroyed, and the record must hold the name before the caption and the
// row are drawn from it.
void COffersSelectionScreen::OnOffers(CControlWnd*) {
    if (newSeason || !nameEntered) return;
    CManager* m = GetManager(current);
    if (!m) return;
    char text[32];
    nameBox.GetText(text, sizeof text);
    m->SetName(text);
    m->SetPassword("");
    offersButton.Destroy();
    nameBox.Destroy();
    offersFor.SetCaption(m->name, true);
    GenerateOffers();
    managerRows[current].Redraw();
    managerNumbers[current].Redraw();
    nameEntered = 0;
}

// Gives the clicked club to the current manager and passes the turn on. In a later season the next
// manager's offers follow at once; at set-up the next row gets a name box and the offer list stays
// empty until OFFERS is pressed.
void COffersSelectionScreen::OnOfferChosen(CControlWnd* control) {
    CTeam* club = control ? ClubOf(*control) : nullptr;
    CManager* m = GetManager(current);
    if (!club || !m) return;
    // A manager who stays at his own club skips this block, so the club's index is left as it is.
    if (club->humanManager != current) {
        club->SetManagerIndex(current);
        // The old club is found through m->club, so this has to run before that field is
        // overwritten. It is released with 0xFFFF only if it still names this manager, and can
        // then turn up among the next manager's offers.
        CTeam* old = m->club != kNoTeam ? g_world.GetTeam(m->club) : nullptr;
        if (old && old != club && old->humanManager == current) old->SetManagerIndex(0xFFFF);
    }
    m->club = club->teamId;
    managerRows[current].Redraw();
    ++current;
    if (newSeason) {
        if (current < g_managers.Size()) {
            offersFor.SetCaption(g_managers.data[current].name, true);
            GenerateOffers();
        } else {
            // In a later season CONTINUE opens only after the last manager has chosen.
            continueButton.Enable(true, true);
            ClearOffers();
        }
    } else {
        if (current < g_managers.Size()) {
            managerRows[current].Redraw();
            MakeNameBox();
        }
        ClearOffers();
        // At set-up one manager with a club is enough to go on; further ones are optional.
        if (current == 1) continueButton.Enable(true, true);
        offersFor.SetCaption("", true);
    }
    nameEntered = 0;
}

// Takes back the latest entry at set-up: clears the record's name, releases its club and puts a
// fresh name box in that row. current ends on the cleared record, so repeated use walks back
// towards the first manager.
void COffersSelectionScreen::OnDelete(CControlWnd*) {
    if (newSeason) return;
    const uint32_t records = g_managers.Size();
    uint32_t i = current;
    char text[32] = "";
    if (nameBox.IsAlive()) nameBox.GetText(text, sizeof text);
    if (i < records) {
        const CManager* m = GetManager(i);
        // With an untouched row the deletion falls on the manager before it: if current is 2 and
        // the third row is blank, the second manager goes and current becomes 1. If something has
        // been typed, or offers are already listed for a named manager, only the current row is
        // cleared.
        if (i > 0 && m && m->club == kNoTeam && !m->name[0] && !text[0]) --i;
    } else {
        // After the last record has been filled current lies one past the end, so the last manager
        // is the one to delete.
        i = records ? records - 1 : 0;
    }
    current = i;
    CManager* m = GetManager(i);
    if (!m) return;
    m->name[0] = 0;
    if (m->club != kNoTeam) {
        // The club is released only if it still names this manager, so that another manager's club
        // is not taken from him.
        if (CTeam* t = g_world.GetTeam(m->club); t && t->humanManager == i) t->SetManagerIndex(0xFFFF);
        m->club = kNoTeam;
    }
    managerRows[i].Redraw();
    managerNumbers[i].Redraw();
    offersButton.Destroy();
    nameBox.Destroy();
    MakeNameBox();
    // The row below may have held the name box until now and has to be drawn again without it.
    // Index 7 is the last row and has none below.
    if (i < 7) {
        managerRows[i + 1].Redraw();
        managerNumbers[i + 1].Redraw();
    }
    // With the first manager gone nobody holds a club, so there is nothing to continue with.
    if (i == 0) continueButton.Enable(false, true);
    ClearOffers();
    nameEntered = 0;
    nameBox.SetCaption("", false);
    offersFor.SetCaption("", true);
    nameBox.Activate();
}

void COffersSelectionScreen::OnLoadGame(CControlWnd*) {
    // Clears the set-up from the last manager to the first before the dialog opens, so it stays
    // cleared even if no game is loaded. With current 2 and a blank third row, OnDelete removes
    // manager 1 and leaves current at 1, the decrement makes it 0, and the call after the loop
    // removes manager 0.
    while (current != 0) {
        OnDelete(nullptr);
        if (current) --current;
    }
    OnDelete(nullptr);
    // The screen closes only if the dialog succeeded and a game was really loaded; otherwise the
    // user is back at an empty set-up.
    if (RunSaveGameDialog(this, nullptr, 0) && g_gameLoaded) {
        g_matchOptionsShown = 1;
        EndModal(1);
    }
}

void COffersSelectionScreen::OnContinue(CControlWnd*) {
    // Only the managers who took a club go on.
    g_managers.SetSize(int32_t(current));
    EndModal(1);
}

void COffersSelectionScreen::OnManagerNumber(CControlWnd* control) {
    const uint32_t n = uint32_t(control->controlId - kIdFirstManagerNumber);
    const CManager* m = GetManager(n);
    // Rows after the current one, and rows without a name, have no career to show.
    if (n > current || !m || !m->name[0]) return;
    {
        // The inner block destroys the dialog before the name box is activated again, so that
        // typing can go on where it stopped.
        CCareerDlg career;
        career.Open(this, m);
    }
    if (nameBox.IsAlive()) nameBox.Activate();
}

// Only shows the club's data; the offer is neither taken nor changed. A click on the row itself is
// what accepts it.
void COffersSelectionScreen::OnOfferNumber(CControlWnd* control) {
    CTeam* club = control ? ClubOf(*control) : nullptr;
    if (!club) return;
    CClubDataDlg data;
    data.Open(this, club);
}

void COffersSelectionScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.DrawFrame(CGfxRect::FromSize(43, 68, 555, 139), 2, kBlack);
    dc.DrawDropShadow(CGfxRect::FromSize(43, 68, 555, 139), 33, 99);
    dc.FillRectColour(CGfxRect::FromSize(45, 70, 551, 16), kBlack, 256);
    // The headings line up with the cells of the manager rows, which start at x 87: 87 + 120 gives
    // 207 for the team, 87 + 257 gives 344 and 87 + 351 gives 438.
    const struct {
        int x, w;
        CGfxColour fill, text;
        const char* title;
    } heads[5] = {{45, 41, {132, 130, 132}, {0, 0, 0}, ""},
                  {88, 117, {57, 81, 99}, {181, 203, 222}, "MANAGER"},
                  {207, 135, {57, 89, 0}, {198, 227, 198}, "TEAM"},
                  {344, 92, {82, 60, 0}, {255, 255, 173}, "DIVISION"},
                  {438, 158, {57, 81, 99}, {181, 203, 222}, "OBJECTIVE"}};
    for (const auto& h : heads) {
        const CGfxRect r = CGfxRect::FromSize(h.x, 70, h.w, 14);
        dc.FillRectColour(r, h.fill, 256);
        dc.textColour = h.text;
        if (*h.title) dc.DrawText(h.title, r, 256);
    }
    dc.DrawFrame(CGfxRect::FromSize(102, 226, 436, 190), 2, kBlack);
    dc.DrawDropShadow(CGfxRect::FromSize(102, 226, 436, 190), 33, 99);
    dc.FillRectColour(CGfxRect::FromSize(104, 247, 432, 18), kBlack, 256);
    // The same for the offer rows, which start at x 146: 147, 284 and 378 are that plus 1, 138 and
    // 232.
    const struct {
        int x, w;
        CGfxColour fill;
        const char* title;
    } offerHeads[4] = {{104, 41, {132, 130, 132}, ""},
                       {147, 135, {82, 101, 123}, "TEAM"},
                       {284, 92, {82, 81, 123}, "DIVISION"},
                       {378, 158, {82, 81, 123}, "OBJECTIVE"}};
    dc.textColour = kWhite;
    for (const auto& h : offerHeads) {
        const CGfxRect r = CGfxRect::FromSize(h.x, 249, h.w, 14);
        dc.FillRectColour(r, h.fill, 256);
        if (*h.title) dc.DrawText(h.title, r, 256);
    }
}

const CEventMap* COffersSelectionScreen::GetEventMap() const {
    // The table is static because the returned map points into it after the call. The entry of
    // zeros closes the list, so new entries go before it.
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(COffersSelectionScreen::OnReturn), 0},
        {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(COffersSelectionScreen::OnContinue), 0},
        {kEventClick, kIdDelete, kIdDelete, VD_EVENT_HANDLER(COffersSelectionScreen::OnDelete), 0},
        {kEventClick, kIdLoadGame, kIdLoadGame, VD_EVENT_HANDLER(COffersSelectionScreen::OnLoadGame), 0},
        {kEventClick, kIdFirstManagerNumber, kIdLastManagerNumber, VD_EVENT_HANDLER(COffersSelectionScreen::OnManagerNumber), 0},
        {kEventClick, kIdOffers, kIdOffers, VD_EVENT_HANDLER(COffersSelectionScreen::OnOffers), 0},
        {kEventClick, kIdFirstOfferNumber, kIdLastOfferNumber, VD_EVENT_HANDLER(COffersSelectionScreen::OnOfferNumber), 0},
        {kEventClick, kIdFirstOfferRow, kIdLastOfferRow, VD_EVENT_HANDLER(COffersSelectionScreen::OnOfferChosen), 0},
        {kEventTextChanged, kIdName, kIdName, VD_EVENT_HANDLER(COffersSelectionScreen::OnNameChanged), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
