/*
 * Runs the ten-slot dialog that saves the game (mode 1) or loads one (mode 0). Open builds the
 * controls and reads a header for each slot; the rows and the info panel then hold plain pointers
 * to those headers in their dataWord, so FreeHeaders has to clear the pointers before it frees the
 * array. Clicking a row sets `chosen`, OnSaveOrLoad acts on that slot, and the value given to
 * EndModal is what RunSaveGameDialog returns.
 */
#include "screens/menus/save_dialog.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/exception.h"
#include "frame/format.h"
#include "screens/common/screen_dialogs.h"
#include "toolkit/displaywnd.h"
#include "toolkit/gamescreen.h"
#include "toolkit/messagebox.h"
#include "toolkit/registries.h"
#include "world/gameglobals.h"
#include "world/savedgame.h"
#include "world/team.h"

namespace {
// Control ids: a row per slot from the first on.
enum : int { kIdSaveOrLoad = 915, kIdCancel = 902, kIdFirstSlot = 500, kIdLastSlot = 509 };
const CGfxColour kWhite(255, 255, 255), kBlack(0, 0, 0);
const char kNoSpace[] =
    "You dont`t have enough free space in your hard drive\nto save the game.\nPlease free up some space (3 Mb) and try again.";

void Say(CControlWnd* parent, const char* text) { ShowMessageBox(parent, g_displayCaption, text, kMsgOk); }

// The failed load's message and, below it, why: broken into lines no longer
// than the message, as the box is as wide as its longest line.
std::string LoadFailedText(const std::string& why) {
    // The hex escape stops at B4 because t is not a hex digit; a letter from a to f there would be
    // swallowed into it.
    std::string text = "This game can\xB4t be loaded the file may be corrupted.";
    if (why.empty()) return text;
    const size_t width = text.size();
    std::string line = "(";
    bool first = true;
    for (size_t at = 0; at < why.size();) {
        size_t end = why.find(' ', at);
        if (end == std::string::npos) end = why.size();
        const std::string word = why.substr(at, end - at);
        // The message is 52 characters, so a line of 45 takes a space and a 6-letter word (52) but
        // breaks before a 7-letter one (53). `first` keeps the opening bracket attached to the
        // first word, however long that word is. A word longer than the width is not cut.
        if (!first && line.size() + 1 + word.size() > width) {
            text += "\n" + line;
            line = word;
        } else {
            if (!first) line += ' ';
            line += word;
        }
        first = false;
        at = end + 1;
    }
    return text + "\n" + line + ").";
}

// A dataWord of 0 comes back as null, which callers must test before use.
const CSavedGame* HeaderOf(const CControlWnd& c) { return reinterpret_cast<const CSavedGame*>(c.dataWord); }
}  // namespace

// A replaceable function pointer; both space checks in the dialog go through it.
double (*CSaveGameDlg::freeSpace)() = &GetFreeDiskSpace;

void CSaveInfoPanelWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.FillRectColour(CGfxRect(0, 0, w, h), kBlack, 256);
    dc.FillRectColour(CGfxRect(1, 1, w - 1, h - 1), CGfxColour(200, 220, 240), 256);
    const struct {
        CGfxRect box;
        CGfxColour fill;
    } boxes[5] = {
        {CGfxRect::FromSize(2, 2, w - 4, 13), CGfxColour(166, 202, 240)},
        {CGfxRect::FromSize(2, 18, w - 4, 13), CGfxColour(160, 180, 200)},
        {CGfxRect::FromSize(2, 34, w - 4, 13), CGfxColour(180, 200, 220)},
        {CGfxRect::FromSize(2, 50, 105, 13), CGfxColour(180, 200, 220)},
        {CGfxRect::FromSize(140, 50, 88, 13), CGfxColour(180, 200, 220)},
    };
    for (const auto& b : boxes) {
        dc.FillRectColour(b.box, kBlack, 256);
        // Filling one pixel inside the black box leaves a one-pixel border.
        dc.FillRectColour(b.box.Deflate(1), b.fill, 256);
    }
    const CSavedGame* header = HeaderOf(*this);
    // The empty boxes are already drawn by now, so with no slot under the pointer, or an empty
    // one, the panel shows blank fields.
    if (!header || header->IsEmpty()) return;
    // The caller's flags are kept, as the alignment changes twice below, and are put back at the
    // end.
    const uint32_t align = dc.flags;
    dc.flags |= kStyleAlignLeft;
    dc.DrawText(header->saveName, CGfxRect(5, 3, w - 3, 14), 256);
    dc.DrawText(header->managerName, CGfxRect(5, 19, w - 3, 30), 256);
    char text[64];
    std::snprintf(text, sizeof text, "%s level", header->GetLevelName());
    dc.DrawText(text, CGfxRect(5, 35, w - 1, 46), 256);
    dc.flags = align & ~uint32_t(kStyleAlignLeft);
    std::snprintf(text, sizeof text, "%u/%u/%u", unsigned(header->date.day), unsigned(header->date.month),
                  unsigned(header->date.year));
    dc.DrawText(text, CGfxRect(3, 51, 106, 62), 256);
    std::snprintf(text, sizeof text, "%02u:%02u", unsigned(header->hour), unsigned(header->minute));
    dc.DrawText(text, CGfxRect(141, 51, 227, 62), 256);
    dc.flags = align;
}

void CSaveSlotButtonWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.DrawRectOutline(CGfxRect(0, 0, w, h), kBlack, 256);
    // The columns are fixed to the 343-pixel row made in Open: the name fills x 1 to 202, the
    // divider is 203, the manager fills 204 to 341 and the outline takes 342.
    dc.FillRectColour(CGfxRect::FromSize(203, 1, 1, h - 2), kBlack, 256);
    const bool pressed = (state & kStatePressed) != 0, checked = (state & kStateChecked) != 0;
    // Holding the button down previews the result of the click: an unchecked row lights up while
    // pressed, and a checked one goes back to the plain colours.
    if (IsEnabled() && pressed != checked) {
        dc.FillRectColour(CGfxRect::FromSize(1, 1, 202, h - 2), CGfxColour(20, 0, 90), 256);
        dc.FillRectColour(CGfxRect::FromSize(204, 1, 138, h - 2), CGfxColour(59, 85, 130), 256);
        dc.textColour = kWhite;
    } else {
        dc.FillRectColour(CGfxRect::FromSize(1, 1, 202, h - 2), CGfxColour(0, 0, 160), 256);
        dc.FillRectColour(CGfxRect::FromSize(204, 1, 138, h - 2), CGfxColour(75, 109, 172), 256);
    }
    if (const CSavedGame* header = HeaderOf(*this)) {
        dc.DrawText(header->saveName, CGfxRect(1, 1, 203, h - 1), 256);
        dc.DrawText(header->managerName, CGfxRect(204, 1, 342, h - 1), 256);
    }
}

CSaveGameDlg::CSaveGameDlg() = default;

CSaveGameDlg::~CSaveGameDlg() {
    // The name box is a child of one of the rows, so it is taken down before the dialog and its
    // rows.
    if (nameBox) nameBox->Destroy();
    nameBox.reset();
    Destroy();
}

// Pass 0 or 1 as saveMode: the captions treat any nonzero value as saving, but OnSaveOrLoad saves
// only on 1. False means there is nothing to run, either for lack of space or because the window
// could not be made.
bool CSaveGameDlg::Open(CControlWnd* parentWnd, CTeam* team, int saveMode) {
    if (saveMode == 1 && freeSpace() < kFreeSpaceNeeded) {
        Say(parentWnd, kNoSpace);
        return false;
    }
    chosen = kNoSlot;
    if (!Create(parentWnd, CGfxRect::FromSize(140, 102, 360, 276), saveMode ? "SAVE GAME" : "LOAD GAME", kStyleDraggable | kStyleStyledText | kStyleSaveUnder, 0,
                kWhite, CGfxColour::Inherit()))
        return false;
    SetFont("DerIdu14");
    RedrawWithTransition(6);
    club = team;
    mode = saveMode;
    action.Create(this, CGfxRect::FromSize(248, 204, 103, 25), mode ? "SAVE" : "LOAD", 0, kIdSaveOrLoad, CGfxColour(123, 223, 82),
                  CGfxColour(160, 160, 200));
    action.LoadStateImage(mode ? "recursos\\iconos\\tacticas\\grabar.bmp" : "RECURSOS\\iconos\\carga.bmp", 0, 0, 50, 0);
    cancel.Create(this, CGfxRect::FromSize(248, 244, 103, 25), "CANCEL", 0, kIdCancel, CGfxColour(255, 223, 0),
                  CGfxColour(255, 0, 0));
    info.Create(this, CGfxRect::FromSize(8, 204, 230, 65), "", kStyleAlignLeft, 0, kBlack, CGfxColour::Inherit());
    info.SetFont("DerIdu10");
    info.dataWord = 0;
    for (int n = 0; n < 10; ++n) {
        // Rows are 16 pixels apart, so the last starts at 41 + 16 * 9 = 185 and ends at 199, just
        // above the panel and button at 204.
        rows[n].Create(this, CGfxRect::FromSize(7, 41 + 16 * n, 343, 14), "", kStyleRadio | kStyleRadioClears, kIdFirstSlot + n,
                       CGfxColour(200, 220, 240), CGfxColour::Inherit());
        rows[n].SetFont("DerIdu8");
    }
    // Needs `mode` set and the rows created, since it stores a pointer in each row and may disable
    // it.
    LoadSlotHeaders();
    Redraw();
    TraceShown(mode ? "save" : "load");
    return true;
}

void CSaveGameDlg::LoadSlotHeaders() {
    headers.reset(new (std::nothrow) CSavedGame[10]);
    if (!headers) throw CGFXException("", CGFXException::kOutOfMemory);
    // What a killed save left beside a slot goes before the slots are shown.
    RemoveStaleSaveFiles();
    for (int n = 0; n < 10; ++n) {
        CSavedGame& h = headers[n];
        h.SetPath(SavedGamePath(n, g_dedArudoviLeague).c_str());
        // A missing or foreign file leaves the header cleared: an empty slot.
        if (!h.Read(1)) {
            // The path is copied out before Clear and set again after it, so that an empty slot
            // still knows which file a save should write.
            const std::string path = h.GetPath();
            h.Clear();
            h.SetPath(path.c_str());
        }
        rows[n].dataWord = reinterpret_cast<intptr_t>(&h);
        // An empty slot cannot be picked for loading, but stays open for a new save.
        if (mode == 0 && h.IsEmpty()) rows[n].Enable(false, false);
    }
}

// Pointers go first, then the array: the rows and the panel read their header whenever they are
// drawn, and the windows outlive this call.
void CSaveGameDlg::FreeHeaders() {
    info.dataWord = 0;
    for (CSaveSlotButtonWnd& r : rows) r.dataWord = 0;
    headers.reset();
}

void CSaveGameDlg::OnSlot(CControlWnd* control) {
    auto* row = static_cast<CSaveSlotButtonWnd*>(control);
    // A click can also uncheck a row; the choice is then dropped, and the save or load button does
    // nothing until another row is checked.
    if (!row || !row->IsChecked()) {
        chosen = kNoSlot;
        return;
    }
    // Control id 503, for example, is slot 3, the index into both `headers` and `rows`.
    chosen = row->controlId - kIdFirstSlot;
    if (mode == 0) return;
    // There is one name box at a time; the one on the previously clicked row goes before a new one
    // is laid over this row's name column.
    if (nameBox) nameBox->Destroy();
    nameBox = std::make_unique<CEditBoxWnd>(CEditBoxFocus::kRelease);
    const CSavedGame* header = HeaderOf(*row);
    nameBox->Create(row, CGfxRect::FromSize(1, 1, 202, row->Height() - 2), "", 0, 0, kWhite, CGfxColour::Inherit());
    nameBox->SetFont("DerIdu8");
    nameBox->SetMaxLength(int(CSavedGame::kSaveNameChars));
    // Starts from the slot's present name, so overwriting a save keeps its name unless the user
    // edits it.
    if (header) nameBox->SetText(header->saveName);
    nameBox->Activate();
    nameBox->Redraw();
}

void CSaveGameDlg::OnSlotPointerEnter(CControlWnd* control) {
    // Borrows the row's header pointer; the panel owns nothing.
    info.dataWord = control ? control->dataWord : 0;
    info.Redraw(true);
}

void CSaveGameDlg::OnSlotPointerLeave(CControlWnd*) {
    info.dataWord = 0;
    info.Redraw(true);
}

void CSaveGameDlg::OnSaveOrLoad(CControlWnd*) {
    // With no slot chosen the click is ignored and the dialog stays open, as it does when the user
    // declines to overwrite below.
    if (chosen == kNoSlot || !headers) return;
    CSavedGame& slot = headers[chosen];
    int result = 0;
    if (mode == 1) {
        if (!slot.IsEmpty() &&
            ShowMessageBox(this, g_displayCaption, "Are you sure you wish to overwrite?", kMsgYes | kMsgNo) != kMsgYes)
            return;
        // Open has already tested the space, but it may have shrunk while the dialog was up.
        // Failing here closes the dialog with result 0.
        if (slot.IsEmpty() && freeSpace() < kFreeSpaceNeeded) {
            Say(this, kNoSpace);
            FreeHeaders();
            EndModal(0);
            return;
        }
        SetNamedCursor("Wait");
        if (nameBox) {
            char name[64];
            nameBox->GetText(name, sizeof name);
            slot.SetSaveName(name);
        }
        // A save without a club is stored with an empty manager name.
        slot.SetManagerName(club ? club->GetManagerName() : "");
        // The slot is written beside the old file and renamed over it: a
        // failed save leaves the old one.
        result = slot.Write(0);
        SetNamedCursor("");
        if (!result) Say(this, "The game can\xB4t be saved.");
    } else {
        SetNamedCursor("Wait");
        // A read that fails leaves the running game (or none) as it was.
        result = slot.Read(0);
        SetNamedCursor("");
        // Set only after a successful load; a failure closes the dialog with 0 and leaves the flag
        // alone.
        if (result) g_gameLoaded = 1;
        else Say(this, LoadFailedText(slot.Refusal()).c_str());
    }
    // `slot` refers into the array freed here, so its refusal text has to be read before this and
    // nothing may use it afterwards.
    FreeHeaders();
    EndModal(result);
}

void CSaveGameDlg::OnCancel(CControlWnd*) {
    FreeHeaders();
    EndModal(0);
}

void CSaveGameDlg::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    dc.DrawFrame(CGfxRect(0, 0, w, h), 2, kBlack);
    DrawStripedBar(dc, CGfxRect(2, 2, w - 2, 23), CGfxColour(85, 0, 0), CGfxColour(150, 0, 0));
    dc.FillRectColour(CGfxRect::FromSize(2, 23, w - 4, 2), kBlack, 256);
    // The body starts below the title bar and its 2-pixel line, at 25; a height of h - 27 stops it
    // short of the 2-pixel frame at the bottom.
    dc.FillRectColour(CGfxRect::FromSize(2, 25, w - 4, h - 27), kWhite, 256);
    dc.DrawText(Caption(), CGfxRect(2, 2, w - 2, 23), 256);
    dc.SelectFont("DerIdu10");
    dc.textColour = CGfxColour(0, 0, 128);
    dc.flags &= ~uint32_t(kStyleStyledText);
    dc.DrawText("GAME", CGfxRect::FromSize(8, 25, 214, 16), 256);
    dc.DrawText("PLAYER", CGfxRect::FromSize(211, 25, 140, 16), 256);
}

const CEventMap* CSaveGameDlg::GetEventMap() const {
    // One entry covers all ten rows for each event, so the row ids must stay consecutive and
    // kIdLastSlot must match the number of rows.
    static const CEventMapEntry entries[] = {
        {kEventClick, kIdSaveOrLoad, kIdSaveOrLoad, VD_EVENT_HANDLER(CSaveGameDlg::OnSaveOrLoad), 0},
        {kEventClick, kIdCancel, kIdCancel, VD_EVENT_HANDLER(CSaveGameDlg::OnCancel), 0},
        {kEventClick, kIdFirstSlot, kIdLastSlot, VD_EVENT_HANDLER(CSaveGameDlg::OnSlot), 0},
        {kEventEnter, kIdFirstSlot, kIdLastSlot, VD_EVENT_HANDLER(CSaveGameDlg::OnSlotPointerEnter), 0},
        {kEventLeave, kIdFirstSlot, kIdLastSlot, VD_EVENT_HANDLER(CSaveGameDlg::OnSlotPointerLeave), 0},
        {0, 0, 0, nullptr, 0},
    };
    static const CEventMap map = {CScreenWnd::RootEventMap(), entries};
    return &map;
}

// Gives 0 when the dialog could not open, was cancelled or its save or load failed, otherwise the
// result of the write or read. The dialog is deleted in each of these cases, and a null parent
// means the display window.
int RunSaveGameDialog(CControlWnd* parent, CTeam* club, int mode) {
    CSaveGameDlg* dialog = new (std::nothrow) CSaveGameDlg();
    if (!dialog) throw CGFXException("", CGFXException::kOutOfMemory);
    int result = 0;
    if (dialog->Open(parent ? parent : GetDisplayWnd(), club, mode)) result = dialog->RunModal(0);
    delete dialog;
    return result;
}
