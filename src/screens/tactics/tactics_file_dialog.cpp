/*
 * Runs one popup in two modes: loading copies a record's eleven positions and name to the club,
 * saving writes the club's positions to a file under the typed name. FillList reads the records
 * when the dialog opens, and the fixed set of rows is then a window onto them, each row's data
 * word pointing at the record it shows. The selection is kept as an index into the records and not
 * as a row, so it survives scrolling. The club is left alone until OnConfirm.
 */
#include "screens/tactics/tactics_file_dialog.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/exception.h"
#include "screens/tactics/tactics_tables.h"
#include "screens/tactics/tactics_ui.h"
#include "toolkit/displaywnd.h"
#include "toolkit/messagebox.h"
#include "world/manager.h"
#include "world/team.h"

using namespace tacticsui;

namespace {
// Control ids: a row per visible file from the first on.
enum : int { kIdScrollBar = 100, kIdFirstFileRow = 200, kIdLastFileRow = 209 };

// All five scroll events share one handler, because it reads the bar's position afresh and does
// not need to know how the bar was moved.
const CEventMapEntry kEntries[] = {
    {kEventClick, CTacticsFileDlg::kConfirm, CTacticsFileDlg::kConfirm, VD_EVENT_HANDLER(CTacticsFileDlg::OnConfirm), 0},
    {kEventClick, CTacticsFileDlg::kCancel, CTacticsFileDlg::kCancel, VD_EVENT_HANDLER(CTacticsFileDlg::OnCancel), 0},
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTacticsFileDlg::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTacticsFileDlg::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTacticsFileDlg::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTacticsFileDlg::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTacticsFileDlg::OnScroll), 0},
    {kEventClick, kIdFirstFileRow, kIdLastFileRow, VD_EVENT_HANDLER(CTacticsFileDlg::OnRowClick), 0},
    {kEventEnter, kIdFirstFileRow, kIdLastFileRow, VD_EVENT_HANDLER(CTacticsFileDlg::OnRowEnter), 0},
    {kEventLeave, kIdFirstFileRow, kIdLastFileRow, VD_EVENT_HANDLER(CTacticsFileDlg::OnRowLeave), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kMap = {CScreenWnd::RootEventMap(), kEntries};

// The row only borrows the record: the pointer is good until the records vector is changed. Null
// marks a row with nothing to show.
void SetRowRecord(CTacticsFileRowWnd& row, const CTacticsFile* record) {
    row.dataWord = reinterpret_cast<intptr_t>(record);
}

}  // namespace

CTacticsFileDlg::~CTacticsFileDlg() {
    // The name box is a child of one of the rows, so it goes before the dialog and its rows are
    // taken down.
    DestroyNameBox();
    Destroy();
}

const CEventMap* CTacticsFileDlg::GetEventMap() const { return &kMap; }

int CTacticsFileDlg::Open(CControlWnd* screen, CTeam* team, int m) {
    const char* title = m == kSave ? "SAVE TACTICS" : "LOAD TACTICS";
    records.clear();
    if (!team || !CScreenWnd::Create(screen, Box(128, 107, 383, 266), title, kStylePopupDarken | kStyleDraggable | kStyleSaveUnder, 0, kWhite, kWhite)) return 0;
    SetFont("DerIdu14");
    style |= 8;
    RedrawWithTransition(6);
    club = team;
    // Whatever is not kSave counts as loading, as it did for the title.
    mode = m == kSave ? kSave : kLoad;
    selected = -1;
    action.Create(this, Box(274, 204, 103, 25), mode == kSave ? "SAVE" : "LOAD", 0, kConfirm,
                  CGfxColour(123, 223, 82), CGfxColour(160, 160, 200));
    action.LoadStateImage(mode == kSave ? "recursos\\iconos\\tacticas\\grabar.bmp" : "RECURSOS\\iconos\\carga.bmp", 0,
                          0, 50, 0);
    cancel.Create(this, Box(274, 234, 103, 25), "CANCEL", 0, kCancel, CGfxColour(255, 223, 0), CGfxColour(255, 0, 0));
    const CGfxColour barColour(120, 140, 160);
    if (scrollBar.Create(this, Box(356, 41, 16, 158), "", 0, kIdScrollBar, barColour, barColour)) {
        CScrollBarPartWnd& back = scrollBar.Part(CScrollBarWnd::kBackArrow);
        back.LoadStateImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
        back.LoadStateImage("RECURSOS\\iconos\\arrowupon.bmp", 3, 0, 50, 0);
        CScrollBarPartWnd& forward = scrollBar.Part(CScrollBarWnd::kForwardArrow);
        forward.LoadStateImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
        forward.LoadStateImage("RECURSOS\\iconos\\arrowdownon.bmp", 3, 0, 50, 0);
    }
    info.Create(this, Box(8, 204, 256, 55), "", kStyleAlignLeft, 0, kBlack, CGfxColour::Inherit());
    info.SetFont("DerIdu10");
    info.dataWord = 0;
    for (int n = 0; n < kRows; ++n) {
        rows[n].Create(this, Box(7, 40 + 16 * n, 345, 16), "", kStyleHoverColours | kStyleRadioClears | kStyleRadio, kIdFirstFileRow + n, CGfxColour(206, 223, 247),
                       CGfxColour::Inherit());
        rows[n].SetFont("DerIdu8");
        SetRowRecord(rows[n], nullptr);
    }
    // Comes last because it needs the mode, the rows and the scroll bar to be ready.
    FillList();
    return 1;
}

void CTacticsFileDlg::FillList() {
    // The new list is built aside and swapped in at the end, so running out of memory halfway
    // leaves the old records whole. The standard exception is passed on as the toolkit's own type.
    try {
        std::vector<CTacticsFile> list;
        // When saving, this entry has index 0 and the files found start at 1, so the list is not
        // empty even without files.
        if (mode == kSave) list.emplace_back();  // stands for a new file
        for (CTacticsFile& f : ListTacticsFiles()) {
            // Files come from other players: keep every point on the pitch.
            for (CTacticPosition& p : f.positions) tacticspitch::ClampPosition(p);
            list.push_back(f);
        }
        records.swap(list);
    } catch (const std::bad_alloc&) {
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
    // The rows are pointed at the records only now that the vector is complete; while it was still
    // growing, its elements could have moved.
    for (int n = 0; n < kRows; ++n) {
        if (n < Count()) {
            SetRowRecord(rows[n], &records[size_t(n)]);
        } else {
            SetRowRecord(rows[n], nullptr);
            rows[n].Enable(false, true);
        }
    }
    // An empty list still gives the bar a range of 1, not 0.
    scrollBar.SetRange(Count() < 1 ? 1 : Count(), kRows, 1, kRows);
}

void CTacticsFileDlg::DestroyNameBox() {
    if (!nameBox) return;
    // The window is closed before its object is freed. With no box the method returns at once, so
    // it may be called at any time.
    nameBox->Destroy();
    nameBox.reset();
}

void CTacticsFileDlg::OnScroll(CControlWnd*) {
    const int p = scrollBar.GetPosition();
    for (int n = 0; n < kRows; ++n) {
        CTacticsFileRowWnd& row = rows[n];
        // At position 4, row 2 shows record 6.
        const int r = p + n;
        // The check mark has to follow the record and not the row: with record 6 selected, moving
        // from position 4 to 5 unchecks row 2 and checks row 1. The unchecking names the base
        // class method outright, which bypasses any override in the row's class.
        if (r == selected) row.SetChecked(true);
        else if (row.IsChecked()) row.CStaticWnd::SetChecked(false);
        if (r < Count()) {
            SetRowRecord(row, &records[size_t(r)]);
            if (!row.IsEnabled()) row.Enable(true, false);
        } else {
            SetRowRecord(row, nullptr);
            if (row.IsEnabled()) row.Enable(false, false);
        }
        row.Redraw(false);
    }
    // The name box stays where it was made, with what was typed in it: SAVE
    // takes its text wherever the list has been scrolled to.
}

void CTacticsFileDlg::OnRowClick(CControlWnd* control) {
    auto* row = dynamic_cast<CTacticsFileRowWnd*>(control);
    if (!row) return;
    // The click has already switched the row when this runs, so checked means newly chosen and
    // unchecked means the choice was taken back.
    if (row->IsChecked()) {
        if (!row->Record()) return;
        // Turned into an index in the whole list: position 4 and id 202 give record 6.
        selected = scrollBar.GetPosition() + (row->controlId - kIdFirstFileRow);
        if (mode != kSave) return;
        if (nameBox) {
            // Asked for while the old box still exists, since the row it covered is known only
            // through its parent.
            if (nameBox->parent) nameBox->parent->Redraw(false);
            DestroyNameBox();
        }
        auto box = std::unique_ptr<CEditBoxWnd>(new (std::nothrow) CEditBoxWnd(CEditBoxFocus::kRelease));
        if (!box) throw CGFXException("", CGFXException::kOutOfMemory);
        // nameBox takes the box over only once its window exists; if that fails, the local pointer
        // frees it. The width of 202 covers exactly the name column that the row draws.
        if (box->Create(row, Box(2, 2, 202, row->Height() - 4), "", 0, 0, kWhite, kBlack)) {
            box->SetFont("DerIdu8");
            box->SetMaxLength(int(CTacticsFile::kNameChars));
            box->SetText(row->Record()->name);
            box->Activate();
            box->Redraw(false);
            nameBox = std::move(box);
        }
    } else {
        selected = -1;
        DestroyNameBox();
        row->Redraw(false);
    }
}

void CTacticsFileDlg::OnRowEnter(CControlWnd* control) {
    // The panel borrows the row's data word, so an empty row leaves it with no record to describe.
    info.dataWord = control ? control->dataWord : 0;
    info.Redraw(true);
}

void CTacticsFileDlg::OnRowLeave(CControlWnd*) {
    info.dataWord = 0;
    info.Redraw(false);
}

void CTacticsFileDlg::OnConfirm(CControlWnd*) {
    // As unsigned, the -1 for no selection becomes a huge number, so one comparison covers both
    // ends. With nothing selected the dialog closes and the club is unchanged.
    if (unsigned(selected) < unsigned(Count())) {
        CTacticsFile& record = records[size_t(selected)];
        if (mode == kSave) {
            // Name, player and positions go into a copy, and the listed record is replaced only
            // after the file is written. On failure the return skips EndModal, so the dialog stays
            // open for another try.
            CTacticsFile saved = record;
            char typed[64] = {};
            if (nameBox) nameBox->GetText(typed, int(sizeof typed));
            saved.SetName(typed);
            const CManager* manager = club->GetManager();
            saved.SetPlayer(manager ? manager->name : "");
            for (int k = 0; k < 11; ++k) saved.positions[k] = club->tactic[k];
            if (!saved.Write()) {
                // The old file and the club's tactic name stay as they were.
                ShowMessageBox(g_displayWnd, "VARDOLIN 98", "The tactic could not be saved.", kMsgOk);
                return;
            }
            record = saved;
        } else {
            // These can be copied as they are, because FillList has already clamped every
            // position.
            for (int k = 0; k < 11; ++k) club->tactic[k] = record.positions[k];
        }
        // Serves both modes: after a save the record already holds the new name.
        club->SetTacticName(record.name);
    }
    EndModal(kConfirm);
}

void CTacticsFileDlg::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    DrawDialogChrome(dc, w, h, CGfxColour(0, 60, 0), CGfxColour(16, 125, 41));
    const uint32_t saved = dc.flags;
    dc.SelectFont(fontName);
    DrawTextIn(dc, Caption(), CGfxRect(2, 2, w - 2, 23), textColour);
    dc.SelectFont("DerIdu10");
    // Cleared only after the title is drawn, so the flag affects just the two column headings, and
    // then restored for whoever draws next.
    dc.flags &= ~uint32_t(kStyleStyledText);
    DrawTextIn(dc, "TACTICS", Box(8, 25, 214, 16), kBlack);
    DrawTextIn(dc, "PLAYER", Box(211, 25, 140, 16), kBlack);
    dc.flags = saved;
}

void CTacticsFileInfoWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    dc.DrawRectOutline(r, kBlack, 256);
    dc.FillRectColour(r.Deflate(1), CGfxColour(198, 227, 198), 256);
    const auto* record = reinterpret_cast<const CTacticsFile*>(dataWord);
    // A record whose year is 0 shows the empty box, like no record at all.
    if (!record || record->date.year == 0) return;
    DrawTextIn(dc, record->name, CGfxRect(15, 2, 255, 17), textColour);
    DrawTextIn(dc, record->player, CGfxRect(15, 16, 255, 31), textColour);
    char text[48];
    // The date is written without leading zeros and the time below with them, as in 5/3/1998 and
    // 09:07.
    std::snprintf(text, sizeof text, "%u/%u/%u", unsigned(uint8_t(record->date.day)), unsigned(uint8_t(record->date.month)),
                  unsigned(uint16_t(record->date.year)));
    DrawTextIn(dc, text, CGfxRect(15, 34, 161, 49), textColour);
    std::snprintf(text, sizeof text, "%02u:%02u", unsigned(record->hour), unsigned(record->minute));
    DrawTextIn(dc, text, CGfxRect(162, 34, 255, 49), textColour);
}

void CTacticsFileRowWnd::Draw(CDrawContext& dc) {
    const CGfxRect r = GetLocalRect();
    const int w = r.Width(), h = r.Height();
    const CTacticsFile* record = Record();
    if (!record) {
        dc.FillRectColour(r.Deflate(1), CGfxColour(128, 128, 128), 256);
        return;
    }
    // Both borders are two pixels thick, so the fills below can start at 2 whether or not the row
    // is hovered.
    if (state & kStateHover) {
        dc.DrawFrame(r, 2, CGfxColour(255, 223, 0));
    } else {
        dc.DrawRectOutline(r, kWhite, 256);
        dc.DrawRectOutline(r.Deflate(1), kBlack, 256);
    }
    // The line at x = 204 parts the name, 2 to 204, from the player, 205 to 343, which is the
    // row's width of 345 less the border.
    dc.DrawVLine({204, 2}, h - 4, kBlack, 256);
    dc.FillRectColour(Box(2, 2, 202, h - 4), CGfxColour(0, 0, 165), 256);
    dc.FillRectColour(Box(205, 2, 138, h - 4), CGfxColour(74, 109, 173), 256);
    const bool checked = IsChecked(), pressed = (state & kStatePressed) != 0;
    // Yellow when just one of the two holds, so pressing a checked row already shows it as it will
    // look once unchecked.
    const CGfxColour colour = checked != pressed ? CGfxColour(255, 255, 0) : textColour;
    DrawTextIn(dc, record->name, CGfxRect(2, 2, 204, h - 2), colour);
    DrawTextIn(dc, record->player, CGfxRect(205, 2, w - 2, h - 2), colour);
}
