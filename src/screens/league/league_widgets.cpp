// The divisions' table rows, match lists and round selectors.
#include "screens/league/league_widgets.h"

#include <cstdio>

#include "core/exception.h"
#include "match/match_record.h"
#include "toolkit/displaywnd.h"
#include "toolkit/registries.h"
#include "world/team.h"
#include "world/world.h"

namespace {

const CGfxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

// The fill of a cell and the colour of the text drawn on it.
struct CellColours {
    CGfxColour cell, text;
};

// Per column: plain row, plain hovered, marked row, marked hovered.
struct ColumnLook {
    CellColours plain, plainHover, marked, markedHover;
};

// The position, name and points columns leave their hover looks empty: Draw asks for them with hot
// set to false, so those entries are not read.
const ColumnLook kPosition = {{{180, 200, 220}, {0, 0, 128}}, {}, {{42, 63, 170}, {166, 202, 240}}, {}};
const ColumnLook kName = {{{0, 0, 128}, {255, 255, 255}}, {}, {{0, 0, 0}, {255, 255, 255}}, {}};
const ColumnLook kPoints = {{{72, 30, 2}, {255, 223, 0}}, {}, {{150, 0, 0}, {255, 255, 255}}, {}};
// Played, won, drawn, lost, goals for, goals against.
const ColumnLook kCounts[6] = {
    {{{220, 220, 220}, {128, 128, 128}}, {{128, 128, 128}, {220, 220, 220}}, {{80, 80, 80}, {192, 192, 192}}, {{192, 192, 192}, {80, 80, 80}}},
    {{{180, 200, 220}, {100, 120, 140}}, {{100, 120, 140}, {180, 200, 220}}, {{80, 100, 120}, {166, 202, 240}}, {{166, 202, 240}, {80, 100, 120}}},
    {{{212, 223, 170}, {127, 159, 85}}, {{127, 159, 85}, {212, 223, 170}}, {{80, 110, 5}, {170, 223, 170}}, {{170, 223, 170}, {80, 110, 5}}},
    {{{212, 191, 170}, {170, 127, 85}}, {{170, 127, 85}, {212, 191, 170}}, {{85, 0, 0}, {255, 31, 0}}, {{255, 31, 0}, {85, 0, 0}}},
    {{{180, 200, 220}, {100, 120, 140}}, {{100, 120, 140}, {180, 200, 220}}, {{80, 100, 120}, {166, 202, 240}}, {{166, 202, 240}, {80, 100, 120}}},
    {{{212, 191, 170}, {170, 127, 85}}, {{170, 127, 85}, {212, 191, 170}}, {{170, 127, 85}, {212, 191, 170}}, {{212, 191, 170}, {170, 127, 85}}},
};

// Click ranges of the count columns, as offsets from the row's width.
constexpr int kColumnFrom[6] = {214, 189, 164, 139, 114, 78};
// The right edges are exclusive and each equals the next column's left edge, so the six ranges
// join without gaps. In a row 400 wide, played covers x 186..210 and won starts at 211. The column
// order here must match kCounts and CountOf.
constexpr int kColumnTo[6] = {189, 164, 139, 114, 78, 42};
// Drawn cells sit one pixel in from the click ranges' left edge.
constexpr int kCellFrom[6] = {213, 188, 163, 138, 113, 77};

void Number(char* out, size_t n, unsigned v) { std::snprintf(out, n, "%u", v); }

// Every control passed in gets the hover sound; the press sound is only for those that react to a
// click, so match rows pass false.
void Sounds(CControlWnd& c, bool click) {
    c.sounds[kSoundEnter] = FindSoundEffect("pasa8");
    if (click) c.sounds[kSoundLDown] = FindSoundEffect("selec8");
}

// An arrow button of the selectors.
bool MakeArrow(CButtonWnd& b, CControlWnd* parent, const CGfxRect& rect, int id, CGfxColour highlight, bool left) {
    // The caption is empty and the colours are inherited, as the loaded images give the arrow its
    // look. A failed Create is reported before anything else is set on the button.
    if (!b.Create(parent, rect, "", kStyleTransparent | kStyleHoverFrame, id, CGfxColour::Inherit(), CGfxColour::Inherit()))
        return false;
    b.SetHighlightColour(highlight);
    Sounds(b, true);
    b.stateLevels[4] = 128;
    b.LoadStateImage(left ? "img\\flecha izquierda off.bmp" : "img\\flecha derecha off.bmp", 0, 0, 50, 0);
    b.LoadStateImage(left ? "img\\flecha izquierda paso.bmp" : "img\\flecha derecha paso.bmp", 2, 0, 50, 0);
    return true;
}

void SetEnabled(CControlWnd& c, bool enable) {
    // Enable is called only when the state really changes, and not on a control that is not alive.
    if (c.IsAlive() && c.IsEnabled() != enable) c.Enable(enable, true);
}

// The date display's text, and the arrows by the round.
void ShowSelectorRound(CRoundOwner* owner, int round, int rounds, CTextWnd& display, CButtonWnd& previous,
                       CButtonWnd& next) {
    CDate date;
    // Without an owner the date keeps its default value and no round is reported, but the text and
    // the arrows are still updated.
    if (owner) owner->GetRoundDate(&date, round);
    char text[32];
    FormatRoundDate(date, text, sizeof text);
    display.SetCaption(text, false);
    if (owner) owner->SetRound(round);
    // The arrows stop at the ends: round 1 disables previous and the last round disables next.
    // With a single round both are disabled.
    SetEnabled(previous, round != 1);
    SetEnabled(next, round != rounds);
}

}  // namespace

void FormatRoundDate(const CDate& date, char* out, size_t size) {
    // Day and month get no leading zeros, as in 5/3/1998. The cast through uint16_t keeps the
    // printed year within 0..65535. Text too long for the buffer is cut but still terminated.
    std::snprintf(out, size, "%u/%u/%u", unsigned(date.day), unsigned(date.month), unsigned(uint16_t(date.year)));
}

// Trend 0 is up, 1 is unchanged and 2 is down. Other values give null, so callers must test the
// result before loading it.
const char* TrendImageFile(int trend) {
    switch (trend) {
        case 0: return "img\\iconos\\tendencia sube.bmp";
        case 1: return "img\\iconos\\tendencia igual.bmp";
        case 2: return "img\\iconos\\tendencia baja.bmp";
        default: return nullptr;
    }
}

// ---- table row ----

bool CLeagueTableRowWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, int pos, int mark) {
    // A negative deflate makes the row one pixel larger on each side than the rectangle asked for.
    // Draw leaves that outer pixel unfilled, apart from the hover frame.
    if (!CStaticWnd::Create(parentWnd, rect.Deflate(-1), "", kStyleHoverColours | kStyleTransparent, 0,
                            CGfxColour::Inherit(), CGfxColour::Inherit()))
        return false;
    // The position is only the number printed at the left. A nonzero mark selects the marked
    // colours in Draw.
    position = uint16_t(pos);
    highlight = mark;
    return true;
}

void CLeagueTableRowWnd::SetValues(const CTableRowValues& v) {
    values = v;
    if (const char* file = TrendImageFile(v.trend)) trendImage.LoadImage(file, 0, -1);
    Redraw(false);
}

// Returns 0..5 for the count columns, measured from the right edge so that it works for any row
// width. The position, name and points areas give -1.
int CLeagueTableRowWnd::ColumnAt(int x) const {
    const int w = Width();
    for (int k = 0; k < 6; ++k)
        if (x >= w - kColumnFrom[k] && x < w - kColumnTo[k]) return k;
    return -1;
}

// Maps a column index from ColumnAt to its value. Draw prints this number and OnLButtonDown tests
// it, so what is shown and what can be clicked agree.
int CLeagueTableRowWnd::CountOf(int column) const {
    switch (column) {
        case 0: return values.played;
        case 1: return values.won;
        case 2: return values.drawn;
        case 3: return values.lost;
        case 4: return values.goalsFor;
        case 5: return values.goalsAgainst;
        default: return 0;
    }
}

void CLeagueTableRowWnd::OnMouseMove(int x, int y, uint32_t flags) {
    // The pointer position is held only for the length of this call. Redraw(true) has to paint
    // while it is set, as Draw takes the hovered column from it; the reset to -1 keeps a later
    // repaint from lighting a stale column.
    pointerX = x;
    pointerY = y;
    CStaticWnd::OnMouseMove(x, y, flags);
    Redraw(true);
    pointerX = pointerY = -1;
}

void CLeagueTableRowWnd::OnMouseEnter(int x, int y, uint32_t flags) {
    // As in OnMouseMove, the position is there for any painting the base handler does, and is
    // cleared afterwards.
    pointerX = x;
    pointerY = y;
    CStaticWnd::OnMouseEnter(x, y, flags);
    pointerX = pointerY = -1;
}

void CLeagueTableRowWnd::OnLButtonDown(int x, int y, uint32_t flags) {
    CStaticWnd::OnLButtonDown(x, y, flags);
    // The limits on y match those Draw uses for the column highlight, so a press on the two border
    // rows of pixels at top or bottom does nothing.
    if (!owner || !(state & kStateHover) || y < 2 || y >= Height() - 2) return;
    const int column = ColumnAt(x);
    // A zero count opens nothing, since there would be no matches to list.
    if (column >= 0 && CountOf(column) > 0) owner->ShowTeamMatches(values.clubId, column);
}

void CLeagueTableRowWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    // Black goes down first; the cells drawn over it leave one-pixel gaps, which become the grid
    // lines.
    dc.FillRectColour(CGfxRect(1, 1, w - 1, h - 1), kBlack, 256);
    const bool marked = highlight != 0;
    const bool hovered = (state & kStateHover) != 0;
    // -1 equals no column index, so no count cell is lit when the pointer is elsewhere or its
    // position has been cleared.
    const int hoverColumn = hovered && pointerY >= 2 && pointerY < h - 2 ? ColumnAt(pointerX) : -1;
    auto look = [&](const ColumnLook& c, bool hot) { return marked ? (hot ? c.markedHover : c.marked) : (hot ? c.plainHover : c.plain); };
    dc.SelectFont("Deridu10");
    // The context's alignment flags are cleared so that nothing set earlier affects this row. Left
    // alignment is then switched on for the position and the name only.
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    char text[16];

    CellColours c = look(kPosition, false);
    dc.FillRectColour(CGfxRect(2, 2, 51, h - 2), c.cell, 256);
    dc.textColour = c.text;
    Number(text, sizeof text, position);
    dc.flags |= kStyleAlignLeft;
    dc.DrawText(text, CGfxRect(6, 2, 51, h - 2), 256);

    c = look(kName, false);
    dc.FillRectColour(CGfxRect(51, 2, w - 214, h - 2), c.cell, 256);
    dc.textColour = c.text;
    // Club 0 or an unknown club leaves the name blank; the rest of the row is still drawn.
    if (CTeamHandle* handle = values.clubId ? g_world.GetTeamHandle(values.clubId) : nullptr)
        dc.DrawText(handle->GetName(), CGfxRect(55, 2, w - 214, h - 2), 256);
    dc.flags &= ~kStyleAlignLeft;

    for (int k = 0; k < 6; ++k) {
        c = look(kCounts[k], k == hoverColumn);
        // The left edge is one pixel right of the click range. In a row 400 wide the played cell
        // fills 187..210 and the won cell starts at 212, leaving 211 black.
        const CGfxRect cell(w - kCellFrom[k], 2, w - kColumnTo[k], h - 2);
        dc.FillRectColour(cell, c.cell, 256);
        dc.textColour = c.text;
        Number(text, sizeof text, unsigned(CountOf(k)));
        dc.DrawText(text, cell, 256);
    }

    c = look(kPoints, false);
    dc.FillRectColour(CGfxRect(w - 41, 2, w - 2, h - 2), c.cell, 256);
    dc.textColour = c.text;
    Number(text, sizeof text, values.points);
    dc.DrawText(text, CGfxRect(w - 37, 2, w - 2, h - 2), 256);

    if (trendImage.HasPixels()) {
        CSurface mask;
        // If the mask cannot be made or softened, the icon is left out and the row is otherwise
        // complete.
        if (mask.MakeMask(trendImage, 256) && mask.SoftenEdges(256)) {
            // The icon is centred on x 39, inside the position cell and right of the number. An
            // image 16 wide starts at 39 - 8 = 31.
            const CGfxRect at = CGfxRect::FromSize(39 - trendImage.width / 2, h / 2 - trendImage.height / 2,
                                                   trendImage.width, trendImage.height);
            dc.BlendMasked(at, mask, {0, 0}, trendImage, {0, 0});
        }
    }
    // The frame is drawn last so that the cells and the icon do not cover it.
    if (hovered) dc.DrawFrame(GetLocalRect(), 2, kBlack);
}

// ---- match list ----

bool CMatchRowWnd::Create(CMatchListWnd* list, const CGfxRect& rect, int crest, int score, int f) {
    if (!CStaticWnd::Create(list, rect, "", kStyleHoverColours | kStyleTransparent, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
        return false;
    // The row keeps a plain pointer to its list and reads the matches, colours and marked club
    // through it at each draw.
    owner = list;
    crestWidth = crest;
    scoreWidth = score;
    flag = f;
    return true;
}

void CMatchRowWnd::SetCrests(CSurface* home, CSurface* away) {
    // The crests are borrowed, not copied, so the surfaces must outlive their use by this row.
    // Only the two alpha surfaces belong to the row, and they are rebuilt here for each new pair.
    homeCrest = home;
    awayCrest = away;
    auto alpha = [](CSurface* crest, CSurface& out) {
        // Releasing first means a missing crest leaves an alpha without pixels, which Draw takes
        // as nothing to draw. A failure in any later step releases it again, so no half-made alpha
        // remains.
        out.Release();
        if (!crest || !crest->HasPixels()) return;
        CSurface mask;
        if (!mask.MakeMask(*crest, 256) || !mask.SoftenEdges(256) || !out.Emboss(mask, 32, 128, 256)) out.Release();
    };
    alpha(home, homeAlpha);
    alpha(away, awayAlpha);
}

void CMatchRowWnd::OnMouseEnter(int x, int y, uint32_t flags) {
    // Neighbouring rows overlap by three pixels, so the hovered row comes to the front to show its
    // whole frame.
    BringToFront(false);
    CStaticWnd::OnMouseEnter(x, y, flags);
}

void CMatchRowWnd::Draw(CDrawContext& dc) {
    if (!owner) return;
    // The row looks its match up by index at draw time, so SetMatches can swap the matches without
    // rebuilding rows. A missing match draws nothing.
    const CMatch* m = index < int(owner->matches.size()) ? owner->matches[size_t(index)] : nullptr;
    if (!m) return;
    const CGfxColour* col = owner->colours;
    // A list whose clubId is 0 marks no row. Otherwise a row is marked when the club plays in it,
    // home or away.
    const bool marked = owner->clubId && (m->homeTeamId == owner->clubId || m->awayTeamId == owner->clubId);
    const bool odd = index & 1;
    CGfxColour crestCell, nameArea, scoreCell, homeText, awayText, homeGoals, awayGoals;
    if (marked) {
        crestCell = col[12];
        nameArea = col[7];
        scoreCell = col[2];
        const bool home = m->homeTeamId == owner->clubId;
        // In a marked row the list's club takes colour 8 and its opponent colour 9, for both name
        // and goals.
        homeText = homeGoals = home ? col[8] : col[9];
        awayText = awayGoals = home ? col[9] : col[8];
    } else {
        // Unmarked rows alternate between two sets of colours by odd and even index. The goals
        // reuse the colour of the name area.
        crestCell = col[odd ? 11 : 10];
        nameArea = col[odd ? 4 : 3];
        scoreCell = col[odd ? 1 : 0];
        homeText = awayText = col[odd ? 6 : 5];
        homeGoals = awayGoals = col[odd ? 4 : 3];
    }
    const int w = Width(), h = Height();
    const int L = 2, T = 2, R = w - 2, B = h - 1, c = crestWidth, s = scoreWidth;
    // The row is laid out outwards from m2. With w 300, crest 28 and score 33, m2 is 148: the
    // score cells fill 114..146 and 149..181, the name areas 31..112 and 183..268, and the crest
    // cells 2..29 and 270..297.
    const int m2 = (R - L) / 2;
    dc.FillRectColour(CGfxRect(L, T, L + c, B - 1), crestCell, 256);
    dc.FillRectColour(CGfxRect(R - c, T, R, B - 1), crestCell, 256);
    dc.FillRectColour(CGfxRect(m2 - s - 1, T, m2 - 1, B - 1), scoreCell, 256);
    dc.FillRectColour(CGfxRect(m2 + 1, T, m2 + s + 1, B - 1), scoreCell, 256);
    dc.FillRectColour(CGfxRect(L + c + 1, T, m2 - s - 2, B - 1), nameArea, 256);
    dc.FillRectColour(CGfxRect(m2 + s + 2, T, R - c - 1, B - 1), nameArea, 256);

    dc.SelectFont("Deridu10");
    dc.flags &= ~(kStyleAlignLeft | kStyleAlignRight | kStyleAlignTop | kStyleAlignBottom);
    CTeamHandle* home = m->homeTeamId ? g_world.GetTeamHandle(m->homeTeamId) : nullptr;
    CTeamHandle* away = m->awayTeamId ? g_world.GetTeamHandle(m->awayTeamId) : nullptr;
    // The home name is right-aligned and the away name left-aligned, so both sit against the
    // scores. Each alignment flag is removed after use, because the goals are drawn without one.
    if (home) {
        dc.textColour = homeText;
        dc.flags |= kStyleAlignRight;
        dc.DrawText(home->GetName(), CGfxRect(L + c, T, m2 - s - 8, B), 256);
        dc.flags &= ~kStyleAlignRight;
    }
    if (away) {
        dc.textColour = awayText;
        dc.flags |= kStyleAlignLeft;
        dc.DrawText(away->GetName(), CGfxRect(m2 + s + 7, T, R - c - 1, B), 256);
        dc.flags &= ~kStyleAlignLeft;
    }
    // An unplayed match shows empty score cells, as does any match while the list has showScores
    // at 0.
    if (m->played && owner->showScores) {
        char text[8];
        Number(text, sizeof text, m->homeGoals);
        dc.textColour = homeGoals;
        dc.DrawText(text, CGfxRect(m2 - s - 2, T, m2 - 1, B), 256);
        Number(text, sizeof text, m->awayGoals);
        dc.textColour = awayGoals;
        dc.DrawText(text, CGfxRect(m2, T, m2 + s + 1, B), 256);
    }
    // Inside this lambda s is the crest surface and hides the outer s, the score width.
    auto crest = [&](CSurface* s, CSurface& alpha, int cx) {
        if (!s || !s->HasPixels() || !alpha.HasPixels()) return;
        const int cy = (T + B) / 2;
        dc.BlendMasked(CGfxRect::FromSize(cx - s->width / 2, cy - s->height / 2, s->width, s->height), alpha, {0, 0}, *s,
                       {0, 0});
    };
    // Each crest is centred in its cell by halving the sum of the cell's first and last pixel:
    // with L 2 and c 28 the cell is 2..29 and the centre 31 / 2 = 15.
    crest(homeCrest, homeAlpha, (2 * L + c - 1) / 2);
    crest(awayCrest, awayAlpha, (2 * R - c - 1) / 2);
    if (state & kStateHover) dc.DrawFrame(GetLocalRect(), 2, kWhite);
}

bool CMatchListWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, int16_t club, const CGfxColour cols[13],
                           CMatch* const* list, int n, int flag) {
    if (!CControlWnd::Create(parentWnd, rect, "", 0, 0, CGfxColour::Inherit(), CGfxColour::Inherit())) return false;
    // The caller must supply all 13 colours. They are copied, so its array need not outlive the
    // call.
    for (int i = 0; i < 13; ++i) colours[i] = cols[i];
    rows.clear();
    matches.clear();
    // A negative count is taken as an empty list, and then the row loop below does not run, so it
    // never divides by zero.
    count = uint16_t(n < 0 ? 0 : n);
    try {
        matches.assign(count, nullptr);
        rows.reserve(count);
    } catch (const std::bad_alloc&) {
        // Running out of memory for the two arrays is reported as the toolkit's own exception
        // type.
        throw CGFXException("", CGFXException::kOutOfMemory);
    }
    // Three pixels are held back because each row reaches three pixels into the next. With height
    // 203 and 10 rows, span is 200: row 0 covers 0..23, row 1 20..43, and the last 180..203,
    // ending exactly at the list's bottom.
    const unsigned span = unsigned(Height() - 3);
    for (unsigned i = 0; i < count; ++i) {
        auto row = std::make_unique<CMatchRowWnd>();
        row->index = int(i);
        // Multiplying before dividing spreads the rounding over the rows, so heights may differ by
        // a pixel but no error builds up.
        const int top = int(i * span / count), bottom = int((i + 1) * span / count + 3);
        row->Create(this, CGfxRect(0, top, Width(), bottom), 28, 33, flag);
        Sounds(*row, false);
        rows.push_back(std::move(row));
    }
    clubId = uint16_t(club);
    // This comes after the rows exist, since it gives them their crests.
    SetMatches(list, 1);
    return true;
}

void CMatchListWnd::SetMatches(CMatch* const* list, int show) {
    showScores = show;
    // A null list empties the rows; otherwise it must hold at least as many entries as were given
    // to Create. The row count does not change here. Only the pointers are kept, so the matches
    // must stay alive while the list shows them.
    for (size_t i = 0; i < matches.size(); ++i) matches[i] = list ? list[i] : nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        CMatch* m = matches[i];
        // A missing match, a team id of 0 or an unknown team all lead to a null crest, which
        // SetCrests accepts.
        CTeamHandle* home = m && m->homeTeamId ? g_world.GetTeamHandle(m->homeTeamId) : nullptr;
        CTeamHandle* away = m && m->awayTeamId ? g_world.GetTeamHandle(m->awayTeamId) : nullptr;
        rows[i]->SetCrests(home ? home->GetSmallestCrest() : nullptr, away ? away->GetSmallestCrest() : nullptr);
        rows[i]->Redraw(false);
    }
}

void CMatchListWnd::Destroy() {
    // The rows are destroyed while their parent window still exists, before the base class takes
    // it down.
    rows.clear();
    matches.clear();
    count = 0;
    CControlWnd::Destroy();
}

// This background shows through wherever the rows leave pixels unpainted, as between their cells.
void CMatchListWnd::Draw(CDrawContext& dc) { dc.FillRectColour(GetLocalRect(), kBlack, 256); }

// ---- round selector ----

namespace {
// The selectors' arrows.
enum : int { kIdPrevious = 1, kIdNext = 2 };

const CEventMapEntry kRoundSelectorEntries[] = {
    {kEventClick, kIdPrevious, kIdPrevious, VD_EVENT_HANDLER(CRoundSelectorWnd::OnPrevious), 0},
    {kEventClick, kIdNext, kIdNext, VD_EVENT_HANDLER(CRoundSelectorWnd::OnNext), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kRoundSelectorMap = {CScreenWnd::RootEventMap(), kRoundSelectorEntries};

// Both selectors use the same two arrow ids; each has its own map, so a click reaches the handler
// of its own class.
const CEventMapEntry kDateSelectorEntries[] = {
    {kEventClick, kIdPrevious, kIdPrevious, VD_EVENT_HANDLER(CDateSelectorWnd::OnPrevious), 0},
    {kEventClick, kIdNext, kIdNext, VD_EVENT_HANDLER(CDateSelectorWnd::OnNext), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kDateSelectorMap = {CScreenWnd::RootEventMap(), kDateSelectorEntries};

void RedrawDisplay(CControlWnd& from) {
    // A step also changes what the owner shows, so the whole display is redrawn with a transition.
    // Without a display window only the selector itself is redrawn.
    if (g_displayWnd) g_displayWnd->RedrawWithTransition(4);
    else from.Redraw(false);
}
}  // namespace

const CEventMap* CRoundSelectorWnd::GetEventMap() const { return &kRoundSelectorMap; }

bool CRoundSelectorWnd::Create(CControlWnd* screen, int x, int y, CRoundOwner* own, int first, int n) {
    if (!CScreenWnd::Create(screen, CGfxRect::FromSize(x, y, 472, 29), "", 0, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
        return false;
    // A failure here or below returns false before the owner is set, so the owner is not told of
    // any round.
    if (!strip.Create(this, CGfxRect(0, 0, 472, 29), kBlack, CGfxColour(0, 0, 160), kBlack, 0, true)) return false;
    if (!label.Create(&strip, CGfxRect(40, 0, 286, 29), "MATCHES ON", kStyleTransparent, 0, kWhite, CGfxColour::Inherit()))
        return false;
    label.SetFont("Deridu12");
    label.style |= kStyleStyledText;
    if (!MakeArrow(previous, &strip, CGfxRect(294, 2, 321, 27), kIdPrevious, CGfxColour(32, 64, 128), true)) return false;
    if (!MakeArrow(next, &strip, CGfxRect(445, 2, 472, 27), kIdNext, CGfxColour(32, 64, 128), false)) return false;
    if (!dateDisplay.Create(&strip, CGfxRect(324, 4, 443, 25), "", 0, 0, CGfxColour(180, 210, 50), CGfxColour(0, 0, 50)))
        return false;
    dateDisplay.SetFont("Deridu14");
    dateDisplay.style |= kStyleStyledText;
    if (!ball.Create(this, 12, 0, "img\\balon.bmp")) return false;
    // The owner and the count must be set before ShowRound, which calls the owner and compares
    // with the count. The owner's SetRound therefore runs during Create, and whatever it relies on
    // must be ready by then.
    owner = own;
    rounds = n;
    ShowRound(first);
    return true;
}

// The round is not checked here; the arrow handlers check it, and other callers must pass one
// within 1..rounds.
void CRoundSelectorWnd::ShowRound(int r) {
    round = r;
    ShowSelectorRound(owner, r, rounds, dateDisplay, previous, next);
}

void CRoundSelectorWnd::OnPrevious(CControlWnd*) {
    // The handler checks the limit itself and does not rely on the arrow being disabled.
    if (round < 2) return;
    ShowRound(round - 1);
    RedrawDisplay(*this);
}

void CRoundSelectorWnd::OnNext(CControlWnd*) {
    if (round >= rounds) return;
    ShowRound(round + 1);
    RedrawDisplay(*this);
}

// ---- date selector ----

const CEventMap* CDateSelectorWnd::GetEventMap() const { return &kDateSelectorMap; }

bool CDateSelectorWnd::Create(CControlWnd* screen, int x, int y, const char* text, CRoundOwner* own, int first, int n) {
    if (!CScreenWnd::Create(screen, CGfxRect::FromSize(x, y, 488, 27), "", 0, 0, CGfxColour::Inherit(),
                            CGfxColour::Inherit()))
        return false;
    if (!title.Create(this, CGfxRect(0, 0, 262, 27), text, kStyleTransparent, 0, CGfxColour(75, 109, 172),
                      CGfxColour::Inherit()))
        return false;
    title.SetFont("Deridu12");
    title.style |= kStyleStyledText;
    if (!dateLabel.Create(this, CGfxRect(262, 0, 309, 27), "Date", kStyleTransparent, 0, CGfxColour(181, 105, 9),
                          CGfxColour::Inherit()))
        return false;
    dateLabel.SetFont("Deridu14");
    if (!dateDisplay.Create(this, CGfxRect(336, 3, 456, 24), "", 0, 0, CGfxColour(180, 210, 50), CGfxColour(0, 0, 50)))
        return false;
    dateDisplay.SetFont("Deridu14");
    dateDisplay.style |= kStyleStyledText;
    if (!MakeArrow(previous, this, CGfxRect(307, 1, 334, 26), kIdPrevious, CGfxColour(255, 223, 0), true)) return false;
    if (!MakeArrow(next, this, CGfxRect(457, 1, 484, 26), kIdNext, CGfxColour(255, 223, 0), false)) return false;
    // As in the round selector, these come before the first ShowIndex, which calls the owner's
    // GetRoundDate and SetRound while Create is still running.
    owner = own;
    rounds = n;
    ShowIndex(first);
    return true;
}

void CDateSelectorWnd::ShowIndex(int r) {
    round = r;
    ShowSelectorRound(owner, r, rounds, dateDisplay, previous, next);
}

void CDateSelectorWnd::SetCount(int n) {
    // A round beyond the new count moves back to the last one, and the owner is told; a round
    // within it stays and the owner hears nothing.
    if (round > n) ShowIndex(n);
    rounds = n;
    // ShowIndex above still compared with the old count, so the arrows are set again. Going from
    // 10 rounds to 5 while at 8, it shows 5 with next enabled, and this step disables it.
    SetEnabled(previous, round != 1);
    SetEnabled(next, round != rounds);
}

void CDateSelectorWnd::Draw(CDrawContext& dc) {
    const int w = Width(), h = Height();
    // The white part lies behind the title and the yellow part behind the date and arrows. The two
    // black lines at 260 and 261 part them, just inside the title's right edge at 262.
    dc.FillRectColour(CGfxRect(0, 0, 260, h), kWhite, 256);
    dc.FillRectColour(CGfxRect(261, 0, w, h), CGfxColour(255, 255, 170), 256);
    dc.DrawFrame(GetLocalRect(), 2, kBlack);
    dc.DrawVLine({260, 0}, h, kBlack);
    dc.DrawVLine({261, 0}, h, kBlack);
}

void CDateSelectorWnd::OnPrevious(CControlWnd*) {
    if (round < 2) return;
    ShowIndex(round - 1);
    RedrawDisplay(*this);
}

void CDateSelectorWnd::OnNext(CControlWnd*) {
    // At the last round nothing is redrawn and the owner is not called again.
    if (round >= rounds) return;
    ShowIndex(round + 1);
    RedrawDisplay(*this);
}
