// The text view: documents, fonts and margins, drawing (only the lines in
// view; a small scroll moves the rows that stay), scrolling, the editing
// mode; and the text page screen.
#include "toolkit/textview.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "toolkit/gamefiles.h"

namespace {
// The view's scroll bar.
enum : int { kIdScrollBar = 1 };
}  // namespace

CTextViewWnd::CTextViewWnd() { NewDocument(); }

// Forgets partial drawing requests: -1 means no line is queued, and equal offsets mean no scroll
// is waiting, so the next Draw takes its full path. Call it after offset has its new value, since
// drawnOffset is copied from it.
void CTextViewWnd::ResetRedrawState() {
    redrawLine = redrawFirst = redrawLast = -1;
    caretCellOnly = 0;
    partialArmed_ = false;
    drawnOffset = offset;
}

// Clearing the document drops what the paragraph took from the view, so the password flag and
// width are put back here. textWidth must be computed beforehand, and the caller still has to run
// LayoutAll.
void CTextViewWnd::NewDocument() {
    document.Clear();
    CTextParagraph& p = document.paragraph;
    p.password = (style & kStylePassword) ? 1 : 0;
    p.width = textWidth;
}

// The border takes one pixel on both sides. A bordered view 200 wide with margins of 5 and 5
// leaves 200 - 5 - 5 - 2 = 188 for text.
void CTextViewWnd::ComputeTextWidth() {
    textWidth = Width() - leftMargin - rightMargin - ((style & kStyleBorder) ? 2 : 0);
}

// The area lines may draw in. The top and bottom margins are cut off, but the left and right ones
// stay inside, so a line's background can run from edge to edge; DrawContent and CaretCell add
// leftMargin themselves.
CGfxRect CTextViewWnd::ContentRect() const {
    CGfxRect r = GetLocalRect();
    if (style & kStyleBorder) r = r.Deflate(1);
    r.top += topMargin;
    r.bottom -= bottomMargin;
    return r;
}

bool CTextViewWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                          CGfxColour textCol, CGfxColour face) {
    // The view takes the given rectangle less the bar and the gap. With right at 300, a gap of 2
    // and a bar of 16, the view ends at 282 and the bar covers 284 to 300.
    CGfxRect own = rect;
    own.right -= scrollGap + scrollBarWidth;
    if (!CStaticWnd::Create(parentWnd, own, text, st, id, textCol, face)) return false;
    // The whole rectangle is kept because LayoutScrollBar divides it again when the bar's width
    // changes.
    requestedRect = rect;
    lineStep = 5;
    pageStep = 25;
    leftMargin = rightMargin = topMargin = bottomMargin = 5;
    offset = 0;
    // The width comes first, because NewDocument copies it into the paragraph that LayoutAll then
    // breaks into lines.
    ComputeTextWidth();
    NewDocument();
    document.paragraph.LayoutAll();
    ResetRedrawState();
    // The bar is a child of the view's parent, not of the view, so it can stand beside it. If it
    // can't be made, the view is taken down too and the caller gets no half-built pair.
    if (!scrollBar.Create(parentWnd, CGfxRect(rect.right - scrollBarWidth, rect.top, rect.right, rect.bottom), "", 0, kIdScrollBar,
                          textColour, faceColour)) {
        CStaticWnd::Destroy();
        return false;
    }
    scrollBar.SetRange(GetDocumentHeight(), VisibleHeight(), lineStep, pageStep);
    scrollBar.SetPosition(0);
    StartTimer(kTimerBlink, 250);
    // The view takes the keys, not the bar made after it.
    Activate();
    return true;
}

// The bar belongs to the parent window, so the view has to take it down explicitly.
void CTextViewWnd::Destroy() {
    scrollBar.Destroy();
    CStaticWnd::Destroy();
}

int CTextViewWnd::GetDocumentHeight() const { return document.paragraph.GetTotalHeight(); }

int CTextViewWnd::LineTop(int n) const {
    int y = 0;
    for (int i = 0; i < n && i < document.paragraph.lines.count; ++i) y += document.paragraph.lines.data[i].height;
    return y;
}

// ---- documents and fonts ----

void CTextViewWnd::SetText(const char* text, int alignment, bool edit, int) {
    NewDocument();
    CTextParagraph& p = document.paragraph;
    p.alignment = alignment;
    p.SetBodyFonts(bodyFonts[0], bodyFonts[1], bodyFonts[2], bodyFonts[3]);
    // Plain text uses the body fonts at the six heading levels as well. Fonts go in before
    // LayoutAll, which needs them to measure the text.
    for (int level = 0; level < 6; ++level) p.SetHeadingFonts(level, bodyFonts[0], bodyFonts[1], bodyFonts[2], bodyFonts[3]);
    // Null text leaves the paragraph without characters. Otherwise a closing line feed is added,
    // giving the caret a place after the last real character: "abc" makes four characters, and the
    // caret may stand at 0 to 3.
    if (text) {
        p.text.Append(reinterpret_cast<const uint8_t*>(text), int32_t(std::strlen(text)));
        p.AppendChar(10);
    }
    p.LayoutAll();
    editable = edit ? 1 : 0;
    caret = 0;
    lineStep = 5;
    pageStep = 25;
    // The offset goes back to 0 before ResetRedrawState, so the new text is not taken for a scroll
    // of the old one.
    offset = 0;
    ResetRedrawState();
    scrollBar.SetRange(GetDocumentHeight(), VisibleHeight(), lineStep, pageStep);
    scrollBar.SetPosition(0);
    Redraw(false);
}

// The source is either the markup itself or the name of a game file. A null name or an unreadable
// file returns before anything changes, so the present document stays on view.
void CTextViewWnd::ParseHtml(const char* source, bool isString) {
    // Declared out here because text points into it until parsing is done.
    std::vector<uint8_t> bytes;
    const char* text = source;
    size_t n = 0;
    if (isString) {
        n = source ? std::strlen(source) : 0;
    } else {
        if (!source || !tk::ReadGameFile(source, bytes)) return;
        text = reinterpret_cast<const char*>(bytes.data());
        n = bytes.size();
    }
    ::ParseHtml(text, n, document);
    CTextParagraph& p = document.paragraph;
    // The password flag and width come from the view, not from the markup, and must be in place
    // before the layout.
    p.password = (style & kStylePassword) ? 1 : 0;
    p.width = textWidth;
    p.LayoutAll();
    // A parsed document is for reading: keys scroll it and no caret is drawn.
    editable = 0;
    caret = 0;
    lineStep = 5;
    pageStep = 25;
    offset = 0;
    ResetRedrawState();
    scrollBar.SetRange(GetDocumentHeight(), VisibleHeight(), lineStep, pageStep);
    scrollBar.SetPosition(0);
    Redraw(false);
}

void CTextViewWnd::SetFonts(const char* normal, const char* bold, const char* italic, const char* boldItalic) {
    bodyFonts[0] = normal;
    // A missing variant falls back to the normal font. The four choices are kept because SetText
    // hands them to the paragraph again for new text.
    bodyFonts[1] = bold ? bold : normal;
    bodyFonts[2] = italic ? italic : normal;
    bodyFonts[3] = boldItalic ? boldItalic : normal;
    document.paragraph.SetBodyFonts(bodyFonts[0], bodyFonts[1], bodyFonts[2], bodyFonts[3]);
    EnsureVisible();
    Redraw(false);
}

void CTextViewWnd::SetHeadingFonts(int level, const char* normal, const char* bold, const char* italic,
                                   const char* boldItalic) {
    // The bounds match the six stored levels, 0 to 5; another level must not index the array.
    if (level >= 0 && level <= 5) {
        headingFonts[level][0] = normal;
        headingFonts[level][1] = bold ? bold : normal;
        headingFonts[level][2] = italic ? italic : normal;
        headingFonts[level][3] = boldItalic ? boldItalic : normal;
    }
    document.paragraph.SetHeadingFonts(level, normal, bold, italic, boldItalic);
    document.paragraph.LayoutAll();
    EnsureVisible();
    Redraw(false);
}

void CTextViewWnd::LayoutScrollBar(int width) {
    const int change = width - scrollBarWidth;
    scrollBarWidth = width;
    if (width == 0) scrollBar.Destroy();
    if (alive) {
        CGfxRect own = windowRect;
        // The right edge is worked out from the requested rectangle rather than the present one,
        // so repeated changes do not add up. With right at 300 and a gap of 2, a width of 0 ends
        // the view at 298.
        own.right = requestedRect.right - scrollGap - width;
        if (change) MoveTo(own, false);
    }
    if (scrollBar.alive) {
        scrollBar.MoveTo(CGfxRect(requestedRect.right - width, requestedRect.top, requestedRect.right, requestedRect.bottom),
                         true);
        scrollBar.SetRange(GetDocumentHeight(), Height(), lineStep, pageStep);
    }
    // The lines keep their width until the next text or margin change.
    ComputeTextWidth();
    Redraw(false);
}

// The order matters: the new width must reach the paragraph before LayoutAll, and EnsureVisible
// needs the new heights to bring the offset back into range. Queued line numbers are dropped
// first, since they refer to the old line breaks.
void CTextViewWnd::RelayoutAndRedraw() {
    ComputeTextWidth();
    ResetRedrawState();
    document.paragraph.width = textWidth;
    document.paragraph.LayoutAll();
    EnsureVisible();
    Redraw(false);
}

void CTextViewWnd::SetLeftMargin(int n) {
    leftMargin = n;
    RelayoutAndRedraw();
}

void CTextViewWnd::SetRightMargin(int n) {
    rightMargin = n;
    RelayoutAndRedraw();
}

// The vertical margins change the visible height but not the line width, so no new layout is
// needed, just a check of the range and offset.
void CTextViewWnd::SetTopMargin(int n) {
    topMargin = n;
    EnsureVisible();
}

void CTextViewWnd::SetBottomMargin(int n) {
    bottomMargin = n;
    EnsureVisible();
}

// ---- scrolling ----

void CTextViewWnd::ScrollTo(int newOffset, bool redraw) {
    // Both offsets are set to the new value, so Draw sees no difference and paints in full. Drawn
    // at 0 with 5 pending, a call for 10 leaves both at 10.
    if (drawnOffset != offset) {
        // A redraw is still to come: it shows the new place whole.
        offset = drawnOffset = newOffset;
        scrollBar.SetPosition(newOffset);
        Redraw(false);
        return;
    }
    // drawnOffset keeps the old value on purpose: Draw takes the difference to know how far to
    // move the rows. With redraw false, that difference waits for a later draw.
    if (newOffset != offset) {
        offset = newOffset;
        scrollBar.SetPosition(newOffset);
        if (redraw) RedrawPending();
        return;
    }
    // The offset is unchanged, but the document ends above the bottom of the view, so the room
    // below it is painted again.
    if (GetDocumentHeight() - offset < VisibleHeight()) Redraw(false);
}

// Brings the offset into range, then in editing mode moves it just far enough to show the caret's
// line. Run it after anything that changes the line heights, the visible height or the caret.
void CTextViewWnd::EnsureVisible() {
    const int visible = VisibleHeight();
    const int height = GetDocumentHeight();
    scrollBar.SetRange(height, visible, lineStep, pageStep);
    int target = offset;
    // A document that fits stays at the top. Otherwise no empty room is left below it: with height
    // 300, visible 100 and offset 250, the target becomes 200.
    if (height <= visible) target = 0;
    else if (height - target < visible) target = height - visible;
    if (editable) {
        const int n = document.paragraph.FindLine(caret);
        const int top = LineTop(n), bottom = top + document.paragraph.GetLineHeight(n);
        // A line above the view is put at its top edge, one below at its bottom edge. With 100
        // visible and a target of 80, a line from 190 to 202 gives 202 - 100 = 102.
        if (top < target) target = top;
        else if (bottom > target + visible) target = bottom - visible;
    }
    if (target != offset) ScrollTo(target, true);
}

void CTextViewWnd::RedrawPending() {
    // Only an opaque view drawn before may draw a part of itself alone: the
    // rest of it is still on the canvas.
    bool armed = !(style & kStyleTransparent) && notYetDrawn == 0 && ownerScreen;
    if (armed) {
        // A pending area reaching beyond the view gets its parent drawn
        // over it first.
        const CGfxRect mine = GetScreenRect(), pending = ownerScreen->paintArea;
        if (pending.IsValid() && pending.Intersects(mine) && !mine.ContainsRect(pending)) armed = false;
    }
    // The flag holds just for this Redraw call. A draw that comes at another time finds it false
    // and paints the whole content, whatever was queued.
    partialArmed_ = armed;
    Redraw(true);
    partialArmed_ = false;
}

// ---- drawing ----

void CTextViewWnd::DrawContent(CDrawContext& dc, const CGfxRect& content, int firstLine, int lastLine) {
    const CTextParagraph& p = document.paragraph;
    const bool fill = !(style & kStyleTransparent);
    const int x0 = content.left + leftMargin;
    int y = content.top - offset;
    for (int n = 0; n < p.lines.count; ++n) {
        const int h = p.lines.data[n].height;
        if (n >= firstLine && n <= lastLine && y + h > content.top && y < content.bottom)
            p.DrawLine(dc, n, x0, y, fill, content.left, content.right);
        y += h;
        // Later lines lie lower still, so the walk can stop here.
        if (y >= content.bottom) break;
    }
}

// The small area around the caret, in the view's own coordinates: nine pixels wide, starting one
// pixel left of the character. Without a line for the caret it is empty, and Draw then leaves the
// caret out.
CGfxRect CTextViewWnd::CaretCell() const {
    const CTextParagraph& p = document.paragraph;
    const CGfxRect content = ContentRect();
    const int n = p.FindLine(caret);
    if (n < 0) return CGfxRect::Empty();
    const int x = content.left + leftMargin + p.GetCharacterX(caret);
    const int y = content.top - offset + LineTop(n);
    return CGfxRect(x - 1, y, x + 8, y + p.GetLineHeight(n));
}

void CTextViewWnd::Draw(CDrawContext& dc) {
    if (style & kStyleTransparent) CControlWnd::Draw(dc);
    const CGfxRect local = GetLocalRect();
    if (style & kStyleBorder) dc.DrawRectOutline(local, borderColour, 256);
    const CGfxRect content = ContentRect();
    const CGfxRect savedClip = dc.clip;
    dc.ClipTo(content);
    const bool fill = !(style & kStyleTransparent);
    const CTextParagraph& p = document.paragraph;
    // Positive when the view has moved further down the document since the last draw.
    const int delta = offset - drawnOffset;
    const int all = p.lines.count - 1;
    // Moving rows works when no line is queued and the old and new views overlap. A shift of the
    // full content height or more leaves no row to reuse.
    if (partialArmed_ && redrawLine < 0 && redrawFirst < 0 && delta != 0 && std::abs(delta) < content.Height()) {
        // Move the rows that stay in view, then draw what came into view.
        CGfxRect band;
        if (delta > 0) {
            // With a content height of 100 and a delta of 20, rows 20 to 99 are copied to 0 to 79,
            // and the band of 20 rows at the bottom is left to draw.
            dc.Blit(CGfxRect(content.left, content.top, content.right, content.bottom - delta), dc, content.left,
                    content.top + delta);
            band = CGfxRect(content.left, content.bottom - delta, content.right, content.bottom);
        } else {
            // Scrolling back mirrors this: with a delta of -20, rows 0 to 79 go to 20 to 99 and
            // the band is at the top.
            dc.Blit(CGfxRect(content.left, content.top - delta, content.right, content.bottom), dc, content.left,
                    content.top);
            band = CGfxRect(content.left, content.top, content.right, content.top - delta);
        }
        // The clip lets DrawContent go through the whole document while painting nothing outside
        // the band, so the moved rows keep their pixels.
        dc.ClipTo(band);
        if (fill) dc.FillRectRGB(band, dc.faceColour);
        DrawContent(dc, content, 0, all);
    } else if (partialArmed_ && redrawLine >= 0) {
        // For a blink, just the caret's cell is painted, not the whole line.
        if (caretCellOnly) dc.ClipTo(CaretCell());
        DrawContent(dc, content, redrawLine, redrawLine);
    } else if (partialArmed_ && redrawFirst >= 0) {
        // A redrawLast of -1 means through to the last line.
        DrawContent(dc, content, redrawFirst, redrawLast < 0 ? all : redrawLast);
        // Lines that moved up leave room at the bottom.
        const int bottom = content.top - offset + GetDocumentHeight();
        if (fill && bottom < content.bottom) dc.FillRectRGB(CGfxRect(content.left, bottom, content.right, content.bottom), dc.faceColour);
    } else {
        if (fill) dc.FillRectRGB(content, dc.faceColour);
        DrawContent(dc, content, 0, all);
    }
    // The caret goes on top of the finished text. That is how an opaque view hides it: the text
    // below is drawn again while caretVisible is 0.
    if (editable && caretVisible) {
        const CGfxRect cell = CaretCell();
        if (cell.IsValid()) dc.DrawVLine({cell.left + 1, cell.top}, cell.Height(), dc.textColour, 256);
    }
    dc.clip = savedClip;
    // The canvas now matches offset, and the queued requests are used up. Leaving them set would
    // restrict the next armed draw to old lines.
    drawnOffset = offset;
    redrawLine = redrawFirst = redrawLast = -1;
    caretCellOnly = 0;
}

// ---- keys, mouse, caret ----

void CTextViewWnd::OnKeyDown(int scanCode, int repeat) {
    // Holds the blinking in OnTimer until a key is released or the view gets the focus.
    keyReleased = 0;
    const int key = scanCode & 0xFF;
    const CTextParagraph& p = document.paragraph;
    if (!editable) {
        int to = scrollBar.position;
        switch (key) {
        case 72: to -= lineStep; break;
        case 80: to += lineStep; break;
        case 73: to -= pageStep; break;
        case 81: to += pageStep; break;
        default:
            CStaticWnd::OnKeyDown(scanCode, repeat);
            return;
        }
        // The bar is set first and its position read back, so the view goes where the bar ended
        // up.
        scrollBar.SetPosition(to);
        ScrollTo(scrollBar.position, true);
        return;
    }
    const int line = p.FindLine(caret);
    // The highest caret place is the last character, not the one after it; an empty paragraph
    // gives 0.
    const int lastCharacter = std::max(p.GetCount() - 1, 0);
    switch (key) {
    case 71: MoveCaret(p.GetLineFirst(line)); break;
    case 79: MoveCaret(p.GetLineLast(line)); break;
    case 75: MoveCaret(std::max(caret - 1, 0)); break;
    case 77: MoveCaret(std::min(caret + 1, lastCharacter)); break;
    case 72:
    case 80: {
        const int to = key == 72 ? line - 1 : line + 1;
        // The caret keeps its horizontal place: its x on the old line picks the character on the
        // new one.
        if (to >= 0 && to < p.GetLineCount()) MoveCaret(p.FindCharacterAt(to, p.GetCharacterX(caret)));
        break;
    }
    case 73:
    case 81: {
        int to = line, height = 0;
        const int dir = key == 73 ? -1 : 1;
        // Takes whole lines while their heights together fit in pageStep. With a step of 25 and
        // lines of 12, it moves two lines (24), as a third would make 36.
        while (to + dir >= 0 && to + dir < p.GetLineCount() && height + p.GetLineHeight(to + dir) <= pageStep) {
            to += dir;
            height += p.GetLineHeight(to);
        }
        if (to != line) MoveCaret(p.FindCharacterAt(to, p.GetCharacterX(caret)));
        break;
    }
    case 83:
        // The last character can't be deleted here; after SetText that is the closing line feed.
        if (caret < p.GetCount() - 1) {
            // The line table is copied before the edit, because AfterEdit compares it with the new
            // layout.
            const CDynArray<CTextLine> before = p.lines;
            document.paragraph.DeleteChar(caret);
            AfterEdit(before);
        }
        break;
    default: CStaticWnd::OnKeyDown(scanCode, repeat); break;
    }
}

void CTextViewWnd::OnKeyUp(int scanCode) {
    keyReleased = 1;
    CStaticWnd::OnKeyUp(scanCode);
}

void CTextViewWnd::OnChar(int character, int repeat) {
    if (!editable) {
        CStaticWnd::OnChar(character, repeat);
        return;
    }
    CTextParagraph& p = document.paragraph;
    // Turned into a line feed before the checks below, which then treat both characters alike.
    if (character == 13) character = 10;
    if (character == 8) {
        if (caret > 0) {
            const CDynArray<CTextLine> before = p.lines;
            p.DeleteChar(caret - 1);
            --caret;
            AfterEdit(before);
        }
        return;
    }
    if (character < 32 && character != 10) return;
    if (character == 10 && !(style & kStyleLineFeeds)) return;
    // Characters are stored in one byte, so higher codes are refused. A maxLength of 0 means no
    // limit. The count includes the closing line feed: after SetText with "", a limit of 10 lets
    // nine characters be typed.
    if (character > 255 || (maxLength > 0 && p.GetCount() >= maxLength)) return;
    const CDynArray<CTextLine> before = p.lines;
    p.InsertChar(std::clamp(caret, 0, p.GetCount()), uint8_t(character));
    ++caret;
    modified = 1;
    AfterEdit(before);
}

void CTextViewWnd::AfterEdit(const CDynArray<CTextLine>& before) {
    CTextParagraph& p = document.paragraph;
    p.LayoutAll();
    caret = std::clamp(caret, 0, std::max(p.GetCount() - 1, 0));
    // Only the lines whose start or end changed are drawn again.
    const int edited = p.FindLine(caret);
    // Starts one line above the caret, since an edit can change where that line breaks. The loop
    // skips it if its start and end stayed the same, but never goes past the caret's line.
    int first = std::max(edited - 1, 0);
    while (first < before.count && first < p.lines.count && first < edited &&
           before.data[first].first == p.lines.data[first].first && before.data[first].last == p.lines.data[first].last)
        ++first;
    int last = -1;
    // Lines can be matched from the bottom up just when their number is unchanged. Otherwise rows
    // below have moved, and last stays -1 to draw through to the end.
    if (before.count == p.lines.count) {
        last = p.lines.count - 1;
        while (last > first && before.data[last].first == p.lines.data[last].first &&
               before.data[last].last == p.lines.data[last].last)
            --last;
    }
    redrawFirst = first;
    redrawLast = last;
    // The changed lines are drawn at the present offset first; Draw then clears the range, so a
    // scroll from EnsureVisible can move finished rows.
    RedrawPending();
    EnsureVisible();
}

void CTextViewWnd::MoveCaret(int to) {
    const int old = caret;
    caret = to;
    if (old != caret) {
        // Just one line can be queued at a time, hence two draws: the first removes the caret from
        // its old line, the second shows it on the new one. The caret is already changed, so
        // neither draw puts it back in the old place.
        redrawLine = document.paragraph.FindLine(old);
        RedrawPending();
        redrawLine = document.paragraph.FindLine(caret);
        RedrawPending();
    }
    EnsureVisible();
}

void CTextViewWnd::OnLButtonDown(int x, int y, uint32_t flags) {
    keyReleased = 0;
    CStaticWnd::OnLButtonDown(x, y, flags);
    if (!editable) return;
    const CTextParagraph& p = document.paragraph;
    if (p.GetLineCount() == 0) return;
    const CGfxRect content = ContentRect();
    const int row = y - content.top + offset;
    int n = 0, top = 0;
    while (n < p.GetLineCount() - 1 && top + p.GetLineHeight(n) <= row) top += p.GetLineHeight(n++);
    if (row < 0) n = 0;
    MoveCaret(p.FindCharacterAt(n, x - content.left - leftMargin));
}

void CTextViewWnd::OnRButtonDown(int x, int y, uint32_t flags) {
    CStaticWnd::OnRButtonDown(x, y, flags);
    if (editable) OnLButtonDown(x, y, flags);
}

void CTextViewWnd::OnTimer(uint32_t id, int count) {
    if (id != kTimerBlink) {
        CStaticWnd::OnTimer(id, count);
        return;
    }
    if (!editable || !keyReleased) return;
    // Without the focus the caret goes dark instead of toggling, so it does not blink in a view
    // that gets no keys.
    caretVisible = g_focusWnd == this ? !caretVisible : 0;
    redrawLine = document.paragraph.FindLine(caret);
    caretCellOnly = 1;
    RedrawPending();
}

void CTextViewWnd::OnSetFocus(CControlWnd*) { keyReleased = 1; }

bool CTextViewWnd::OnKillFocus(CControlWnd*) {
    keyReleased = 0;
    if (caretVisible) {
        caretVisible = 0;
        // A reading view draws no caret, so it has nothing to remove.
        if (editable) Redraw(false);
    }
    return true;
}

// ---- text page ----

namespace {

// The five scroll events share one handler, which needs no details of the event because it reads
// the bar's position.
const CEventMapEntry kPageEntries[] = {
    {kEventBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTextPageWnd::OnScroll), 0},
    {kEventForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTextPageWnd::OnScroll), 0},
    {kEventPageBack, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTextPageWnd::OnScroll), 0},
    {kEventPageForward, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTextPageWnd::OnScroll), 0},
    {kEventThumb, kIdScrollBar, kIdScrollBar, VD_EVENT_HANDLER(CTextPageWnd::OnScroll), 0},
    {0, 0, 0, nullptr, 0},
};
const CEventMap kPageMap = {CScreenWnd::RootEventMap(), kPageEntries};

}  // namespace

const CEventMap* CTextPageWnd::GetEventMap() const { return &kPageMap; }

bool CTextPageWnd::Create(CControlWnd* parentWnd, const CGfxRect& rect, const char* text, uint32_t st, int id,
                          CGfxColour textCol, CGfxColour face) {
    if (!CScreenWnd::Create(parentWnd, rect, text, st, id, textCol, face)) return false;
    // The page must exist first, as it becomes the parent of the view and, through the view's
    // Create, of the scroll bar. That is why the bar's events are mapped here.
    return view.Create(this, GetLocalRect(), "", st, id, textCol, face);
}

// The bar already holds the new position; ScrollTo compares it with the view's offset and moves
// the rows if they differ.
void CTextPageWnd::OnScroll(CControlWnd*) { view.ScrollTo(view.scrollBar.position, true); }
