// The career table and its rows.
#include "screens/common/career_list.h"

#include <new>

#include "competitions/competition.h"
#include "core/exception.h"
#include "frame/format.h"
#include "world/team.h"
#include "world/world.h"

namespace {
const CGfxColour kBlack(0, 0, 0);
const CGfxColour kWhite(255, 255, 255);
// Marks the highlighted row, both for the hover outline and for the text of a row that is checked
// or being pressed.
const CGfxColour kHot(255, 223, 0);

// One coloured column of a row, in the row's own coordinates.
struct Cell {
    int x, width;
    CGfxColour fill;
};
// The columns leave one free pixel between them: the first covers 0 to 97 and the next starts at
// 99, so 98 is left for a separator. The last ends at 351 + 83 = 434, the row width that
// CCareerListWnd::Create uses. Changing a column means changing the separator list and text boxes
// in Draw and the headings in CCareerListWnd::Draw, which sit 2 pixels further right.
constexpr Cell kRowCells[6] = {
    {0, 98, {0, 0, 132}},    {99, 83, {82, 101, 123}}, {183, 41, {57, 81, 99}},
    {225, 41, {24, 52, 99}}, {267, 83, {82, 101, 123}}, {351, 83, {57, 81, 99}},
};
}  // namespace

// Paints straight from the season that entry points to and keeps nothing between calls, so Scroll
// only has to swap the pointer and redraw.
void CCareerRowButton::Draw(CDrawContext& dc) {
    for (const Cell& c : kRowCells) dc.FillRectSize({c.x, 0}, {c.width, 14}, c.fill);
    // The cells are filled before this test so that a row scrolled past the last season paints
    // over its old text.
    if (!entry) return;
    if (state & kStateHover) {
        dc.DrawRectOutline(GetLocalRect(), kHot);
    } else {
        for (const int x : {98, 182, 224, 266, 350}) dc.DrawVLine({x, 0}, 14, kBlack);
    }
    // Exactly one of checked and pressed gives the hot look, so holding the button down on a
    // checked row shows it plain until release.
    const bool hot = ((state & kStateChecked) != 0) != ((state & kStatePressed) != 0);
    const uint32_t flags = dc.flags;
    // With the alignment bits cleared the texts below are centred in their columns. The caller's
    // flags are put back at the end, so a new early return after this point would have to restore
    // them too.
    dc.flags &= ~uint32_t(kStyleAlignBottom | kStyleAlignTop | kStyleAlignRight | kStyleAlignLeft);
    dc.SetTextColour(hot ? kHot : kBlack);
    char text[64] = {};
    const uint16_t division = entry->competition;
    // The id comes from a stored season, so both the range and the table slot are tested before
    // use; otherwise the cell stays blank.
    if (division < kNumCompetitions && g_competitions[division]) {
        g_competitions[division]->GetShortName(text, sizeof text);
        dc.DrawText(text, CGfxRect(99, 0, 182, 14), 256);
    }
    // No division has more than 24 clubs: a season still without a table
    // (a position not known yet) shows none.
    const uint8_t position = division < 14 ? entry->finalPosition[division] : 255;
    // Positions count from 0, so a stored 0 is printed as first and 23 as 24th. The 255 used for a
    // missing table fails this test.
    if (position < 24) {
        FormatOrdinal(text, uint32_t(position) + 1);
        dc.DrawText(text, CGfxRect(186, 0, 227, 14), 256);
    }
    // Confidence is stored at a hundred times the figure shown, and the division drops the rest:
    // 7350 prints as 73.
    FormatUnsigned(text, entry->directorsConfidence / 100u);
    dc.DrawText(text, CGfxRect(267, 0, 350, 14), 256);
    FormatUnsigned(text, entry->supportersConfidence / 100u);
    dc.DrawText(text, CGfxRect(351, 0, 434, 14), 256);
    // A met objective stands out in white; "NO" keeps the row's colour.
    if (entry->objectiveMet) dc.SetTextColour(hot ? kHot : kWhite);
    dc.DrawText(entry->objectiveMet ? "YES" : "NO", CGfxRect(225, 0, 266, 14), 256);
    dc.SetTextColour(hot ? kHot : kWhite);
    CTeamHandle* handle = g_world.GetTeamHandle(entry->club);
    if (const char* name = handle ? handle->GetName() : nullptr) {
        // The club name is the one left-aligned text, so it is drawn last, after the centred
        // columns no longer need the cleared flags.
        dc.flags |= kStyleAlignLeft;
        dc.DrawText(name, CGfxRect(3, 0, 101, 14), 256);
    }
    dc.flags = flags;
}

// The button array is sized by rows, so rows must keep the value it had in Create until this loop
// has run. Each button is destroyed as a control before the array's memory goes.
CCareerListWnd::~CCareerListWnd() {
    entries.clear();
    if (rowButtons)
        for (uint32_t i = 0; i < rows; ++i) rowButtons[i].Destroy();
    rowButtons.reset();
    scrollBar.Destroy();
}

// Copies the seasons first, then builds the scroll bar and a fixed set of row buttons that look
// into those copies. Scrolling never makes or moves a button.
bool CCareerListWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const CManager* who, uint32_t rowCount,
                            bool withCurrentSeason, bool selectableRows) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    SetFont("DerIdu8");
    manager = who;
    // Without a manager the window still counts as made but has no rows; Scroll copes because
    // rowButtons is still null.
    if (!manager) return true;
    rows = rowCount;
    total = manager->GetHistoryCount() + (withCurrentSeason ? 1 : 0);
    // The vector gets its final size here because the row buttons keep pointers into it. Adding an
    // entry later could move the storage and leave them dangling.
    entries.assign(total, CCareerSeason{});
    for (uint32_t i = 0; i < manager->GetHistoryCount(); ++i) manager->GetHistoryEntry(i, entries[i]);
    if (withCurrentSeason) entries[total - 1].Init(*manager);

    const CGfxColour barColour(120, 140, 160);
    // Rows are 14 high on a pitch of 15, and the last needs no gap below it: 10 rows give a bar of
    // 149 pixels.
    scrollBar.Create(this, CGfxRect::FromSize(437, 18, 16, 15 * int(rows) - 1), "", 0, kScrollBarId, barColour,
                     barColour);
    scrollBar.SetRange(int(total), int(rows), 1, int(rows));
    CScrollBarPartWnd& up = scrollBar.Part(CScrollBarWnd::kBackArrow);
    up.LoadStateImage("RECURSOS\\iconos\\arrowupoff.bmp", 0, 0, 50, 0);
    up.LoadStateImage("RECURSOS\\iconos\\arrowupon.bmp", 3, 0, 50, 0);
    CScrollBarPartWnd& down = scrollBar.Part(CScrollBarWnd::kForwardArrow);
    down.LoadStateImage("RECURSOS\\iconos\\arrowdownoff.bmp", 0, 0, 50, 0);
    down.LoadStateImage("RECURSOS\\iconos\\arrowdownon.bmp", 3, 0, 50, 0);
    uint32_t first = 0;
    // Opens on the newest seasons when they don't all fit: 23 entries in 10 rows start at 13 and
    // show 13 to 22. The size test also keeps the unsigned subtraction from wrapping.
    if (withCurrentSeason && total > rows) {
        first = total - rows;
        scrollBar.SetPosition(int(first));
    }
    // At least one button is allocated even for zero rows, so a null pointer here can only mean
    // that memory ran out.
    rowButtons.reset(new (std::nothrow) CCareerRowButton[rows ? rows : 1]);
    if (!rowButtons) throw CGFXException("", CGFXException::kOutOfMemory);
    CCareerRowButton* lastShown = nullptr;
    for (uint32_t i = 0; i < rows; ++i) {
        CCareerRowButton& row = rowButtons[i];
        row.Create(this, CGfxRect::FromSize(2, 18 + 15 * int(i), 434, 14), "", kStyleHoverColours | kStyleRadioClears | kStyleRadio, kFirstRowId + int(i),
                   CGfxColour::Inherit(), CGfxColour::Inherit());
        row.entry = first + i < total ? &entries[first + i] : nullptr;
        if (row.entry) lastShown = &row;
        if (!selectableRows) row.Enable(false, false);
    }
    // The last filled row is the season in progress, because that entry is last and the starting
    // position keeps it in view.
    if (withCurrentSeason && selectableRows && lastShown) lastShown->SetChecked(true);
    return true;
}

// Points the existing buttons at other entries. The sum is made in 64 bits so that a negative or
// very large position gives empty rows instead of wrapping round to a valid index.
void CCareerListWnd::Scroll(int position) {
    if (!rowButtons) return;
    for (uint32_t i = 0; i < rows; ++i) {
        const int64_t n = int64_t(position) + i;
        rowButtons[i].entry = n >= 0 && n < int64_t(total) ? &entries[size_t(n)] : nullptr;
        rowButtons[i].Redraw();
    }
}

void CCareerListWnd::Draw(CDrawContext& dc) {
    // The black ground is what shows between the headings and between the rows, where nothing else
    // paints.
    dc.FillRectColour(GetLocalRect(), kBlack);
    const struct {
        int x, width;
        CGfxColour fill;
        const char* text;
    } head[7] = {
        {2, 98, {0, 0, 132}, "TEAM"},       {101, 83, {82, 101, 123}, "DIVISION"}, {185, 41, {57, 81, 99}, "POS."},
        {227, 41, {24, 52, 99}, "OBJ."},    {269, 83, {82, 101, 123}, "DIRECTORS"}, {353, 83, {57, 81, 99}, "PUBLIC"},
        {437, 15, {57, 81, 99}, ""},
    };
    const uint32_t flags = dc.flags;
    dc.flags &= ~uint32_t(kStyleAlignBottom | kStyleAlignTop | kStyleAlignRight | kStyleAlignLeft);
    dc.SetTextColour(kWhite);
    for (const auto& h : head) {
        const CGfxRect r = CGfxRect::FromSize(h.x, 2, h.width, 14);
        dc.FillRectColour(r, h.fill);
        // The cell above the scroll bar has no heading, only its colour.
        if (h.text[0]) dc.DrawText(h.text, r, 256);
    }
    dc.flags = flags;
}
