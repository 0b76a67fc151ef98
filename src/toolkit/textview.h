#pragma once
// The text view: a paragraph shown in a rectangle with margins and a
// vertical scroll bar beside it, scrolled with the bar and the cursor keys
// (and, in editing mode, typed into); and the small screen that holds one.
#include <cstdint>

#include "toolkit/buttons.h"
#include "toolkit/htmldoc.h"
#include "toolkit/screen.h"
#include "toolkit/scrollbar.h"

class CTextViewWnd : public CStaticWnd {
public:
    static constexpr uint32_t kStyleBorder = 0x8000;
    static constexpr uint32_t kStylePassword = 0x2000000;
    static constexpr uint32_t kStyleLineFeeds = 0x4000000;
    static constexpr uint32_t kTimerBlink = 1;

    CTextViewWnd();
    // rect holds the text and the scroll bar; the bar is a sibling (a child
    // of parent) with control id 1.
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    void Destroy() override;
    void Draw(CDrawContext& dc) override;
    void OnKeyDown(int scanCode, int repeat) override;
    void OnKeyUp(int scanCode) override;
    void OnChar(int character, int repeat) override;
    void OnLButtonDown(int x, int y, uint32_t flags) override;
    void OnRButtonDown(int x, int y, uint32_t flags) override;
    void OnTimer(uint32_t id, int count) override;
    void OnSetFocus(CControlWnd* previous) override;
    bool OnKillFocus(CControlWnd* next) override;

    // A plain text (a line feed is added) with the view's fonts.
    void SetText(const char* text, int alignment, bool editable, int unused = 0);
    // A page of the HTML subset: the text itself, or a file name read from
    // the data; an unreadable file leaves the view as it was.
    void ParseHtml(const char* source, bool isString);
    void SetFonts(const char* normal, const char* bold, const char* italic, const char* boldItalic);
    void SetHeadingFonts(int level, const char* normal, const char* bold, const char* italic, const char* boldItalic);
    void LayoutScrollBar(int width);
    void SetLeftMargin(int n);
    void SetRightMargin(int n);
    void SetTopMargin(int n);
    void SetBottomMargin(int n);
    int GetDocumentHeight() const;
    void ScrollTo(int offset, bool redraw);
    void EnsureVisible();

    // The rectangle the lines are drawn in (local coordinates).
    CGfxRect ContentRect() const;
    int VisibleHeight() const { return ContentRect().Height(); }
    CTextParagraph& Paragraph() { return document.paragraph; }
    const CTextParagraph& Paragraph() const { return document.paragraph; }

    CHtmlDocument document;
    int editable = 0;
    int modified = 0;
    int caret = 0;
    int maxLength = 0;
    CScrollBarWnd scrollBar;
    int lineStep = 5;
    int pageStep = 25;
    CGfxColour borderColour;
    const char* bodyFonts[4] = {};
    const char* headingFonts[6][4] = {};
    CGfxRect requestedRect;
    int offset = 0;
    int drawnOffset = 0;
    int redrawLine = -1;
    int redrawFirst = -1, redrawLast = -1;
    int caretCellOnly = 0;
    int caretVisible = 0;
    int keyReleased = 1;
    int leftMargin = 5, rightMargin = 5, topMargin = 5, bottomMargin = 5;
    int textWidth = 0;
    int scrollGap = 0;
    int scrollBarWidth = 15;

private:
    void ResetRedrawState();
    void NewDocument();
    void ComputeTextWidth();
    void RelayoutAndRedraw();
    // Redraws at once and only what is pending, or all of it when it cannot.
    void RedrawPending();
    void DrawContent(CDrawContext& dc, const CGfxRect& content, int firstLine, int lastLine);
    int LineTop(int n) const;
    void MoveCaret(int to);
    void AfterEdit(const CDynArray<CTextLine>& before);
    CGfxRect CaretCell() const;
    bool partialArmed_ = false;
};

// A screen holding one text view over its whole area; the view's scroll bar
// scrolls it.
class CTextPageWnd : public CScreenWnd {
public:
    bool Create(CControlWnd* parent, const CGfxRect& rect, const char* caption, uint32_t style, int id,
                CGfxColour textColour, CGfxColour faceColour) override;
    const CEventMap* GetEventMap() const override;
    void OnScroll(CControlWnd* bar);

    CTextViewWnd view;
};
