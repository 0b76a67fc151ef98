/*
 * Runs the set-up screen around one count, entered: managers below it sit in g_managers at the
 * same index, and the slot at that index is the one being filled. A group button sets the
 * competition and group, and BuildTeamGrid remakes the crests on layer 1. Clicking a crest with a
 * name typed appends a manager, and delete takes off the last one. Continue writes the manager
 * indices into the teams and ends the screen with 1, as a successful load does; return ends it
 * with 0.
 */
#include "screens/menus/team_selection.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "screens/common/screen_dialogs.h"
#include "screens/menus/save_dialog.h"
#include "toolkit/registries.h"
#include "world/gameglobals.h"
#include "world/manager.h"
#include "world/team.h"
#include "world/world.h"

namespace {
// Control ids: a group button and a slot go by their position from the
// first id on; the crests are the grid's.
enum : int {
    // The event map takes the group buttons as a range, 300 to 306, which is seven of them. Slot
    // ids run from 600 to 619, so a slot finds its manager index by subtracting the first id.
    kIdReturn = 900, kIdDelete = 906, kIdLoadGame = 916, kIdFirstGroup = 300, kIdLastGroup = 306,
    kIdEntryNumber = 100, kIdFirstSlot = 600,
};
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0);
[[noreturn]] void OutOfMemory() { throw CGFXException("", CGFXException::kOutOfMemory); }

// Competition 0 has the same colour that Open gives the frame, so going back to the first league
// restores the opening look. None of these is white, which BuildTeamGrid tests for when it picks
// the margin.
CGfxColour FrameColourOf(int competition) {
    switch (competition) {
        case 0: return CGfxColour(212, 191, 85);
        case 1: return CGfxColour(160, 180, 200);
        case 2: return CGfxColour(160, 160, 164);
        case 3: return CGfxColour(128, 128, 128);
        default: return CGfxColour(0, 0, 0);
    }
}
}  // namespace

// Up to ten crests stay in one row; above that the first row takes the larger half. Eleven clubs
// give 6 and 5, and 31 give 16 and 15.
int CrestsPerRow(int count) { return count <= 10 ? count : (count + 1) / 2; }

// ---- controls ----

void CManagerSlotWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    const uint32_t n = uint32_t(controlId - kIdFirstSlot);
    // With no count attached the slot behaves as if nobody was entered, so slot 0 is drawn as the
    // current one.
    const uint32_t m = entered ? *entered : 0;
    const CGfxRect number(3, 3, 24, h - 3), manager(25, 3, 129, h - 3), clubBox(130, 3, w - 3, h - 3);
    dc.FillRectColour(CGfxRect(2, 2, w - 2, h - 2), kBlack, 256);
    // The slot equal to the count is being filled, lower ones are done and higher ones are empty.
    // With 20 managers entered no slot matches, so none is highlighted.
    if (n == m) {
        dc.textColour = CGfxColour(255, 223, 0);
        dc.FillRectColour(number, CGfxColour(85, 0, 0), 256);
        dc.FillRectColour(manager, CGfxColour(212, 159, 0), 256);
        dc.FillRectColour(clubBox, CGfxColour(212, 191, 0), 256);
        dc.DrawFrame(CGfxRect(0, 0, w, h), 2, kWhite);
    } else {
        dc.DrawDropShadow(CGfxRect(2, 2, w - 2, h - 2), 50, 100);
        if (n < m) {
            dc.FillRectColour(number, kBlack, 256);
            dc.FillRectColour(manager, CGfxColour(40, 60, 80), 256);
            dc.FillRectColour(clubBox, CGfxColour(100, 100, 140), 256);
            // A missing manager or team handle leaves out the text but keeps the coloured boxes.
            if (const CManager* man = GetManager(n)) {
                CTeamHandle* handle = g_world.GetTeamHandle(man->club);
                dc.textColour = CGfxColour(170, 191, 255);
                if (handle) dc.DrawText(handle->GetName(), clubBox, 256);
                dc.textColour = CGfxColour(200, 200, 240);
                dc.DrawText(man->name, manager, 256);
            }
            dc.textColour = kWhite;
        } else {
            dc.textColour = CGfxColour(192, 192, 192);
            dc.FillRectColour(number, CGfxColour(128, 128, 128), 256);
            dc.FillRectColour(manager, CGfxColour(140, 160, 180), 256);
            dc.FillRectColour(clubBox, CGfxColour(160, 160, 200), 256);
        }
    }
    // Drawn last, in whatever text colour the branch above left: yellow for the current slot,
    // white for a filled one, grey for an empty one.
    dc.DrawText(Caption(), CGfxRect(4, 3, 25, h - 3), 256);
}

// ---- the screen ----

int CTeamSelectionScreen::Open(CControlWnd* parentWnd, void* data, int32_t) {
    if (!Create(parentWnd, kScreenTeamSelection, data)) return 0;
    entered = 0;
    competitionIndex = groupIndex = 0;
    gridButtons = 0;
    // The value 30 makes the grid show a competition's group; other values are taken as a country
    // number by BuildTeamGrid.
    gridSelector = 30;

    // The groups are counted first because the loop below must know where half of them have been
    // placed.
    int total = 0;
    for (int c = 0; c < 4; ++c)
        if (g_competitions[c]) total += g_competitions[c]->GetNumGroups();
    int i = 0, x = 14, y = 290;
    for (int c = 0; c < 4; ++c) {
        CCompetition* comp = g_competitions[c];
        if (!comp) continue;
        for (int j = 0; j < comp->GetNumGroups(); ++j, ++i) {
            // The second half starts again at the top of the right-hand column. With seven groups
            // the break comes at index 3, so three stand on the left and four on the right. The
            // test for i > 0 keeps a lone group in the left column.
            if (i == total / 2 && i > 0) {
                x = 499;
                y = 290;
            }
            char name[33];
            comp->GetGroupName(j, name, sizeof name);
            CTextButtonWnd* b = new (std::nothrow) CTextButtonWnd();
            if (!b) OutOfMemory();
            b->Create(this, CGfxRect::FromSize(x, y, 126, 25), name, kStyleRadio, kIdFirstGroup + i, CGfxColour(255, 255, 0),
                      CGfxColour(160, 160, 200));
            // The group goes in the low 16 bits and the competition above them: group 1 of
            // competition 3 is 196609. OnGroupButton takes the two apart again.
            b->dataWord = intptr_t(j + c * 65536);
            if (i == 0) b->SetChecked(true);
            AddToLayer(b, 0);
            y += 35;
        }
    }
    SetFont("DerIdu14");
    SetHelpPage("KALDEXA\\kx5maseq.htm");
    highlight.LoadImage("recursos\\iconos\\seleccion\\over.bmp", 0, -1);

    entryNumber.Create(this, CGfxRect::FromSize(253, 67, 39, 25), "1", kStyleStyledText, kIdEntryNumber, CGfxColour(255, 223, 0),
                       CGfxColour(73, 0, 0));
    nameBox.Create(this, CGfxRect::FromSize(292, 67, 197, 25), "", 0, 0, kWhite, CGfxColour::Inherit());
    nameBox.SetFont("DerIdu12");
    nameBox.SetMaxLength(14);
    for (uint32_t n = 0; n < kMaxManagers; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%u", n + 1);
        // Ten slots to a column: n = 13 stands at x 332, y 152. Slots are 18 high but only 16
        // apart, so neighbours share two pixels.
        const int sx = n < 10 ? 20 : 332, sy = 104 + 16 * int(n % 10);
        // The slots read the screen's own count through this pointer, so after a change it is
        // enough to redraw the slots whose state differs.
        slots[n].entered = &entered;
        slots[n].Create(this, CGfxRect::FromSize(sx, sy, 291, 18), number, kStyleTransparent, int(kIdFirstSlot + n),
                        CGfxColour::Inherit(), CGfxColour::Inherit());
        slots[n].SetFont("DerIdu8");
    }
    const struct {
        int x, y;
        const char* a;
        const char* b;
    } pointerPictures[2] = {
        {501, 65, "recursos\\iconos\\seleccion\\pun20.bmp", "recursos\\iconos\\seleccion\\pun21.bmp"},
        {79, 65, "recursos\\iconos\\seleccion\\pun10.bmp", "recursos\\iconos\\seleccion\\pun11.bmp"},
    };
    for (int k = 0; k < 2; ++k) {
        pointers[k].Create(this, CGfxRect::FromSize(pointerPictures[k].x, pointerPictures[k].y, 34, 29), "",
                           kStyleBackground, 0, CGfxColour::Inherit(), CGfxColour::Inherit());
        pointers[k].LoadStateImage(pointerPictures[k].a, 0, 0, 100, 0);
        pointers[k].LoadStateImage(pointerPictures[k].b, 0, 0, 1000, 1);
    }
    char first[33] = "";
    if (g_competitions[0]) g_competitions[0]->GetGroupName(0, first, sizeof first);
    frame.Create(this, CGfxRect::FromSize(148, 276, 343, 130), first, 0, 0, CGfxColour(212, 191, 85),
                 CGfxColour::Inherit());
    frame.SetFont("DerIdu12");
    for (int k = 0; k < 4; ++k) {
        char path[64];
        // Pictures bal1 to bal4 stand in competition order, because OnGroupButton uses the
        // competition index as the icon index.
        std::snprintf(path, sizeof path, "recursos\\iconos\\seleccion\\bal%u.bmp", unsigned(k + 1));
        frame.icons[k].LoadImage(path, 0, 0);
    }
    frame.iconIndex = 0;
    teamName.Create(&frame, CGfxRect::FromSize(10, 108, 301, 20), "", 0, 0, CGfxColour(120, 120, 160), kWhite);
    teamName.SetFont("DerIdu10");
    returnButton.Create(this, CGfxRect::FromSize(25, 427, 112, 25), "RETURN", 0, kIdReturn, CGfxColour(255, 255, 0),
                        CGfxColour(160, 160, 200));
    continueButton.Create(this, CGfxRect::FromSize(508, 427, 112, 25), "CONTINUE", 0, kScreenContinue, CGfxColour(255, 255, 0),
                          CGfxColour(160, 160, 200));
    // Stays off until the first manager is entered; OnTeamButton and OnDelete switch it as the
    // count leaves and reaches 0.
    continueButton.Enable(false, false);
    managerLabel.Create(this, CGfxRect::FromSize(26, 8, 80, 18), "Manager", kStyleTransparent | kStyleAlignLeft, 108, kWhite, CGfxColour::Inherit());
    managerLabel.SetFont("DerIdu10");
    leagueLabel.Create(this, CGfxRect::FromSize(40, 21, 70, 18), "League", kStyleTransparent | kStyleAlignLeft, 109, kWhite, CGfxColour::Inherit());
    leagueLabel.SetFont("DerIdu10");
    caption.Create(this, CGfxRect::FromSize(108, 12, 480, 27), "ENTER YOUR NAME AND SELECT A TEAM", kStyleTransparent | kStyleStyledText, 110, kWhite,
                   CGfxColour::Inherit());
    caption.SetFont("DerIdu14");
    playerLabel.Create(this, CGfxRect::FromSize(127, 67, 124, 25), "PLAYER", kStyleStyledText, 113,
                       CGfxColour(255, 223, 0), CGfxColour(182, 73, 0));
    loadGame.Create(this, CGfxRect::FromSize(175, 427, 152, 25), "LOAD GAME", 0, kIdLoadGame, CGfxColour(255, 223, 0),
                    CGfxColour(160, 160, 200));
    loadGame.LoadStateImage("RECURSOS\\ICONOS\\carga.bmp", 0, 0, 50, 0);
    deleteButton.Create(this, CGfxRect::FromSize(348, 427, 112, 25), "DELETE", 0, kIdDelete, CGfxColour(255, 31, 0),
                        CGfxColour(160, 160, 200));
    deleteButton.LoadStateImage("recursos\\iconos\\seleccion\\borra.bmp", 0, 0, 50, 0);
    // Needs the frame and the highlight picture made above: the crests are the frame's children
    // and are spaced by its width.
    BuildTeamGrid();
    nameBox.Activate();
    TraceShown(kScreenTeamSelection);
    return 1;
}

// Looks through the entered managers, so clubs already picked are disabled again when their group
// is shown a second time.
int CTeamSelectionScreen::IsTeamTaken(uint32_t teamId) {
    for (uint32_t i = 0; i < entered; ++i)
        if (const CManager* m = GetManager(i); m && m->club == teamId) return 1;
    return 0;
}

void CTeamSelectionScreen::BuildTeamGrid() {
    ClearLayer(1);
    // An index outside the four competitions, or an empty entry, gives no competition. The count
    // then stays 0 in group mode, and the loop that uses comp is not entered.
    CCompetition* comp = competitionIndex >= 0 && competitionIndex < 4 ? g_competitions[competitionIndex] : nullptr;
    int count = 0;
    if (gridSelector == 30) count = comp && groupIndex < comp->GetNumGroups() ? comp->GetNumTeamsInGroup(groupIndex) : 0;
    else count = int(g_world.CountTeamsOfCountry(uint32_t(gridSelector)));
    // Thirty-one button ids: a bigger group shows its first 31 clubs.
    if (count > 31) count = 31;
    // A negative count would become a huge unsigned number in gridButtons.
    if (count < 0) count = 0;
    const int perRow = CrestsPerRow(count);
    const int margin = frame.textColour == kWhite ? 2 : 16;
    for (int i = 0; i < count; ++i) {
        // With 11 clubs and 6 to a row, i = 7 lands in the second row at place 1.
        const int row = i < perRow ? 0 : 1;
        const int k = row ? i - perRow : i;
        const uint32_t teamId = gridSelector == 30 ? uint32_t(comp->GetTeamInGroup(groupIndex, i))
                                                   : g_world.GetTeamOfCountry(uint32_t(gridSelector), uint32_t(i));
        CClubCrestButtonWnd* b = new (std::nothrow) CClubCrestButtonWnd();
        if (!b) OutOfMemory();
        b->Create(&frame, CGfxRect::FromSize(CClubGrid::CrestX(k, perRow, frame.Width(), margin), row ? 67 : 30, 26, 36),
                  g_world.GetTeamName(teamId), kStyleHoverColours, kIdFirstCrest + i, kBlack, kWhite);
        b->SetStateImage(&highlight, 0, 0, 50, 0);
        // The team id travels with the button: the click handler enters this club and
        // EnableTeamButton searches for it.
        b->dataWord = intptr_t(teamId);
        if (IsTeamTaken(teamId)) b->Enable(false, false);
        AddToLayer(b, 1);
    }
    gridButtons = uint32_t(count);
}

// A club outside the grid now shown is simply not found. Its crest comes up enabled when its group
// is built again, since IsTeamTaken no longer reports it.
void CTeamSelectionScreen::EnableTeamButton(uint32_t teamId) {
    for (uint32_t i = 0; i < gridButtons; ++i) {
        CControlWnd* b = frame.FindChildById(int(kIdFirstCrest + i));
        if (b && uint32_t(b->dataWord) == teamId) {
            b->Enable(true, false);
            b->Redraw();
        }
    }
}

void CTeamSelectionScreen::ShowEntryNumber() {
    char number[8];
    std::snprintf(number, sizeof number, "%u", entered + 1);
    entryNumber.SetCaption(number, false);
}

void CTeamSelectionScreen::OnGroupButton(CControlWnd* control) {
    // With 20 managers entered no more clubs can be picked, so the grid stays on the group it
    // shows.
    if (entered >= kMaxManagers || !control) return;
    SetNamedCursor("Wait");
    // Both indices must be set before BuildTeamGrid, which reads them to choose the clubs.
    competitionIndex = int(control->dataWord >> 16);
    groupIndex = int(control->dataWord & 0xFFFF);
    BuildTeamGrid();
    frame.iconIndex = competitionIndex;
    frame.SetTextColour(FrameColourOf(competitionIndex));
    frame.SetText(control->Caption());
    frame.Redraw();
    SetNamedCursor("");
}

// Enters a manager from the typed name and the clicked crest. A full list, a disabled crest or an
// empty name leaves everything as it was.
void CTeamSelectionScreen::OnTeamButton(CControlWnd* control) {
    if (entered >= kMaxManagers || !control || !control->IsEnabled()) return;
    char name[64];
    nameBox.GetText(name, sizeof name);
    if (!name[0]) return;
    // The list is cut to the entered managers first, so that the new one lands at index entered,
    // where its slot looks for it.
    g_managers.SetSize(int32_t(entered));
    CManager* m = g_managers.Add(uint32_t(control->dataWord));
    m->matchOptions.SetDefaults();
    m->club = uint32_t(control->dataWord);
    m->SetName(name);
    // Raised before the redraws, because a slot compares itself with the count: the slot just
    // filled changes colour and the next one becomes current.
    ++entered;
    slots[entered - 1].Redraw();
    nameBox.SetCaption("", false);
    if (entered < kMaxManagers) {
        slots[entered].Redraw();
        ShowEntryNumber();
    } else {
        nameBox.Enable(false, true);
    }
    // Done at the step from 0 to 1, as OnDelete undoes it at the step from 1 to 0, so the Enable
    // calls stay in pairs.
    if (entered == 1) continueButton.Enable(true, true);
    control->Enable(false, true);
}

void CTeamSelectionScreen::OnTeamPointerEnter(CControlWnd* control) {
    teamName.SetCaption(control ? control->Caption() : "", false);
}

void CTeamSelectionScreen::OnTeamPointerLeave(CControlWnd*) { teamName.SetCaption("", false); }

// Takes off the last manager, whose club becomes free again; with nobody entered it does nothing.
void CTeamSelectionScreen::OnDelete(CControlWnd*) {
    if (!entered) return;
    --entered;
    // The club must be read before SetSize cuts this manager from the list.
    if (const CManager* m = GetManager(entered)) EnableTeamButton(m->club);
    g_managers.SetSize(int32_t(entered));
    // This slot was the highlighted one until now. Coming down from 20 managers there was none:
    // entered is then 19, and slot 20 does not exist.
    if (entered + 1 < kMaxManagers) slots[entered + 1].Redraw();
    slots[entered].Redraw();
    ShowEntryNumber();
    nameBox.SetCaption("", false);
    if (!entered) continueButton.Enable(false, true);
    // Undoes the disabling that OnTeamButton did when the twentieth manager was entered.
    if (entered == kMaxManagers - 1) nameBox.Enable(true, true);
}

void CTeamSelectionScreen::OnContinue(CControlWnd*) {
    // The index is tested before it is lowered, so the unsigned count ends at 0 without wrapping
    // round.
    for (uint32_t i = entered; i-- > 0;) {
        const CManager* m = GetManager(i);
        if (!m || m->club == kNoTeam) continue;
        if (CTeam* t = g_world.GetTeam(m->club)) t->SetManagerIndex(i);
    }
    EndModal(1);
}

// Entered managers are first removed through OnDelete, so crests, slots and buttons follow; a
// cancelled load therefore leaves the screen with nobody entered.
void CTeamSelectionScreen::OnLoadGame(CControlWnd*) {
    while (entered) OnDelete(nullptr);
    // Both the dialog's result and g_gameLoaded must be set before the screen ends, with the same
    // answer as continue.
    if (RunSaveGameDialog(this, nullptr, 0) && g_gameLoaded) {
        g_matchOptionsShown = 1;
        EndModal(1);
    }
}

void CTeamSelectionScreen::Draw(CDrawContext& dc) {
    CGameScreen::Draw(dc);
    dc.FillRectColour(CGfxRect::FromSize(125, 65, 364, 29), kBlack, 256);
    // These rectangles follow the controls placed in Open: the entry line, the two pointer
    // pictures and the grid frame. Moving a control means moving its shadow as well.
    dc.DrawDropShadow(CGfxRect(125, 65, 489, 94), 33, 99);
    dc.DrawDropShadow(CGfxRect(79, 65, 113, 94), 33, 99);
    dc.DrawDropShadow(CGfxRect(501, 65, 535, 94), 33, 99);
    dc.DrawDropShadow(frame.windowRect, 33, 99);
}

// The crest range holds 31 ids, the same number at which BuildTeamGrid caps the grid; raising one
// without the other would leave crests that do not react.
const CEventMap* CTeamSelectionScreen::GetEventMap() const {
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdReturn, kIdReturn, VD_EVENT_HANDLER(CTeamSelectionScreen::OnReturn), 0},
        {kEventClick, kScreenContinue, kScreenContinue, VD_EVENT_HANDLER(CTeamSelectionScreen::OnContinue), 0},
        {kEventClick, kIdDelete, kIdDelete, VD_EVENT_HANDLER(CTeamSelectionScreen::OnDelete), 0},
        {kEventClick, kIdLoadGame, kIdLoadGame, VD_EVENT_HANDLER(CTeamSelectionScreen::OnLoadGame), 0},
        {kEventClick, kIdFirstGroup, kIdLastGroup, VD_EVENT_HANDLER(CTeamSelectionScreen::OnGroupButton), 0},
        {kEventClick, kIdFirstCrest, kIdFirstCrest + 30, VD_EVENT_HANDLER(CTeamSelectionScreen::OnTeamButton), 0},
        {kEventEnter, kIdFirstCrest, kIdFirstCrest + 30, VD_EVENT_HANDLER(CTeamSelectionScreen::OnTeamPointerEnter), 0},
        {kEventLeave, kIdFirstCrest, kIdFirstCrest + 30, VD_EVENT_HANDLER(CTeamSelectionScreen::OnTeamPointerLeave), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}
