// The text view: its scroll bar against the document, the scrolling keys,
// small scrolls that move the rows drawn before, margins and the border, the
// bar taken away, pages read from files, the text page screen, and the
// editing mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/routing.h"
#include "toolkit/textview.h"
#include "widget_fixture.h"

namespace {

class TextViews : public BoxFontTest {
protected:
    void SetUp() override {
        BoxFontTest::SetUp();
        OpenScreen(screen);
    }
    // A page of 215 x 210 at (10, 10): a view 200 wide, 200 rows of content.
    void MakePage(CTextPageWnd& page, uint32_t style = 0) {
        ASSERT_TRUE(page.Create(&screen, CGfxRect::FromSize(10, 10, 215, 210), "", style, 0, CGfxColour(0, 0, 0),
                                CGfxColour(255, 255, 255)));
        page.view.SetFonts("DERIDU10", nullptr, nullptr, nullptr);
    }
    // n lines of 10 pixels, each different.
    static std::string Lines(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += std::string(size_t(1 + i % 7), char('A' + i % 26)) + " " + std::to_string(i);
            if (i + 1 < n) s += "\n";
        }
        return s;
    }
    CGfxRect ViewOnCanvas(const CTextViewWnd& v) const { return v.GetScreenRect(); }
    std::vector<uint8_t> Grab(const CGfxRect& r) const {
        std::vector<uint8_t> out;
        for (int y = r.top; y < r.bottom; ++y)
            out.insert(out.end(), wnd->canvas->Row(y) + r.left, wnd->canvas->Row(y) + r.right);
        return out;
    }
    CScreenWnd screen;
};

}  // namespace

TEST_F(TextViews, TheBarCoversTheDocumentAndTheKeysScroll) {
    CTextPageWnd page;
    MakePage(page);
    CTextViewWnd& v = page.view;
    EXPECT_EQ(v.windowRect, CGfxRect(0, 0, 200, 210));
    EXPECT_EQ(v.scrollBar.windowRect, CGfxRect(200, 0, 215, 210));
    EXPECT_EQ(v.scrollBar.controlId, 1);
    EXPECT_EQ(v.VisibleHeight(), 200);
    EXPECT_EQ(g_focusWnd, &v);
    v.SetText(Lines(30).c_str(), 0, false);
    EXPECT_EQ(v.GetDocumentHeight(), 300);
    EXPECT_TRUE(v.scrollBar.IsEnabled());
    EXPECT_EQ(v.scrollBar.range, 300);
    EXPECT_EQ(v.scrollBar.page, 200);
    struct Step {
        int key;
        int offset;
    };
    for (const Step s : {Step{81, 25}, Step{80 + 256, 30}, Step{72, 25}, Step{73, 0}, Step{73, 0}, Step{81, 25},
                         Step{81, 50}, Step{81, 75}, Step{81, 100}, Step{81, 100}, Step{80, 100}}) {
        RouteKeyDown(s.key, 0);
        EXPECT_EQ(v.offset, s.offset) << s.key;
        EXPECT_EQ(v.scrollBar.position, s.offset);
    }
    // A short document leaves the bar disabled and the view at the top.
    v.SetText(Lines(5).c_str(), 0, false);
    EXPECT_FALSE(v.scrollBar.IsEnabled());
    EXPECT_EQ(v.offset, 0);
    RouteKeyDown(81, 0);
    EXPECT_EQ(v.offset, 0);
}

TEST_F(TextViews, SmallScrollsDrawWhatAFullRedrawDraws) {
    CTextPageWnd page;
    MakePage(page);
    CTextViewWnd& v = page.view;
    v.SetText(Lines(60).c_str(), 0, false);
    Pump(2);
    const CGfxRect r = ViewOnCanvas(v);
    for (const int key : {80, 80, 81, 72, 81, 81, 73, 80}) {
        const int before = v.offset;
        RouteKeyDown(key, 0);
        ASSERT_NE(v.offset, before);
        const std::vector<uint8_t> moved = Grab(r);
        v.Redraw(true);  // everything drawn again at the same place
        EXPECT_EQ(Grab(r), moved) << "after key " << key << " to " << v.offset;
    }
}

TEST_F(TextViews, MarginsAndTheBorder) {
    CTextPageWnd page;
    MakePage(page, CTextViewWnd::kStyleBorder);
    CTextViewWnd& v = page.view;
    EXPECT_EQ(v.textWidth, 200 - 10 - 2);
    EXPECT_EQ(v.ContentRect(), CGfxRect(1, 6, 199, 204));
    v.SetLeftMargin(20);
    v.SetText("W", 0, false);
    Pump(2);
    const CGfxRect r = ViewOnCanvas(v);
    const uint8_t black = RgbToPaletteIndex(CGfxColour(0, 0, 0));
    EXPECT_EQ(wnd->canvas->Row(r.top + 50)[r.left], black) << "the border";
    // The text starts after the border and the left margin, below the top one.
    const CGfxRect ink = InkBox(*wnd->canvas, RgbToPaletteIndex(CGfxColour(255, 255, 255)),
                                CGfxRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
    EXPECT_EQ(ink.left, r.left + 1 + 20);
    EXPECT_EQ(ink.top, r.top + 1 + 5);
}

TEST_F(TextViews, WithoutTheBarTheTextTakesTheWholeWidth) {
    const std::string forty(40, 'a');  // 200 pixels
    CTextPageWnd page;
    MakePage(page);
    page.view.SetText(forty.c_str(), 0, false);
    EXPECT_EQ(page.view.Paragraph().lines.count, 2) << "190 pixels with the bar";
    CTextPageWnd bare;
    ASSERT_TRUE(bare.Create(&screen, CGfxRect::FromSize(300, 10, 215, 210), "", 0, 0, CGfxColour(), CGfxColour()));
    bare.view.SetFonts("DERIDU10", nullptr, nullptr, nullptr);
    bare.view.LayoutScrollBar(0);
    EXPECT_FALSE(bare.view.scrollBar.IsAlive());
    EXPECT_EQ(bare.view.windowRect, CGfxRect(0, 0, 215, 210));
    EXPECT_EQ(bare.view.textWidth, 205);
    bare.view.SetText(forty.c_str(), 0, false);
    EXPECT_EQ(bare.view.Paragraph().lines.count, 1);
}

TEST_F(TextViews, CarriageReturnLineFeedShowsAnEmptyLine) {
    CTextPageWnd page;
    MakePage(page);
    page.view.SetText("one\r\ntwo", 0, false);
    const CTextParagraph& p = page.view.Paragraph();
    ASSERT_EQ(p.lines.count, 3);
    EXPECT_EQ(p.lines.data[1].first, 4);
    EXPECT_EQ(p.lines.data[1].last, 4);
    EXPECT_EQ(page.view.GetDocumentHeight(), 30);
}

TEST_F(TextViews, PagesFromFilesAndTheBarOfTheTextPage) {
    std::string html = "<H1>Help</H1>";
    for (int i = 0; i < 40; ++i) html += "line " + std::to_string(i) + "<BR>";
    TempFolders::Put(folders.data + "/KALDEXA/PAGE.HTM", html.data(), html.size());
    CTextPageWnd page;
    MakePage(page);
    CTextViewWnd& v = page.view;
    v.ParseHtml("KALDEXA\\PAGE.HTM", false);
    v.SetFonts("DERIDU10", nullptr, nullptr, nullptr);
    const int height = v.GetDocumentHeight();
    EXPECT_GT(height, 200);
    // An unreadable page leaves the view as it was.
    v.ParseHtml("KALDEXA\\NONE.HTM", false);
    EXPECT_EQ(v.GetDocumentHeight(), height);
    // The bar's forward arrow scrolls the view by its line step.
    Pump(2);
    const CGfxRect arrow = v.scrollBar.Part(CScrollBarWnd::kForwardArrow).GetScreenRect();
    RoutePointerMove({arrow.left + 5, arrow.top + 5}, 0);
    RouteLButtonDown({arrow.left + 5, arrow.top + 5}, 1);
    RouteLButtonUp({arrow.left + 5, arrow.top + 5}, 0);
    EXPECT_EQ(v.offset, 5);
    // A drag of the thumb: the page takes the thumb event.
    const CGfxRect thumb = v.scrollBar.Part(CScrollBarWnd::kThumb).GetScreenRect();
    RoutePointerMove({thumb.left + 3, thumb.top + 3}, 0);
    RouteLButtonDown({thumb.left + 3, thumb.top + 3}, 1);
    RoutePointerMove({thumb.left + 3, thumb.top + 3 + 18}, 1);
    RouteLButtonUp({thumb.left + 3, thumb.top + 3 + 18}, 0);
    EXPECT_GT(v.offset, 5);
    EXPECT_EQ(v.offset, v.scrollBar.position);
    // A string page.
    v.ParseHtml("<B>x</B>", true);
    EXPECT_EQ(v.Paragraph().GetCount(), 2);
    EXPECT_EQ(v.offset, 0);
}

TEST_F(TextViews, EditingMode) {
    CTextPageWnd page;
    MakePage(page);
    CTextViewWnd& v = page.view;
    v.SetText("ab", 0, true);
    EXPECT_EQ(v.caret, 0);
    auto text = [&] {
        const CTextParagraph& p = v.Paragraph();
        return std::string(reinterpret_cast<const char*>(p.text.data), size_t(p.text.count));
    };
    RouteChar('X', 0);
    EXPECT_EQ(text(), "Xab\n");
    EXPECT_EQ(v.caret, 1);
    EXPECT_EQ(v.modified, 1);
    RouteKeyDown(83, 0);  // delete
    EXPECT_EQ(text(), "Xb\n");
    RouteKeyDown(79, 0);  // end of the line: the line feed
    EXPECT_EQ(v.caret, 2);
    RouteKeyDown(83, 0);  // the last line feed stays
    EXPECT_EQ(text(), "Xb\n");
    RouteChar(8, 0);
    EXPECT_EQ(text(), "X\n");
    RouteChar(13, 0);  // line feeds only with their flag
    EXPECT_EQ(text(), "X\n");
    v.style |= CTextViewWnd::kStyleLineFeeds;
    RouteChar(13, 0);
    RouteChar('y', 0);
    EXPECT_EQ(text(), "X\ny\n");
    EXPECT_EQ(v.Paragraph().lines.count, 2);
    RouteKeyDown(72, 0);  // up: the line before
    EXPECT_EQ(v.Paragraph().FindLine(v.caret), 0);
    RouteKeyDown(71, 0);  // home
    EXPECT_EQ(v.caret, 0);
    v.maxLength = 5;  // the last line feed counts
    RouteChar('z', 0);
    RouteChar('w', 0);
    EXPECT_EQ(text(), "zX\ny\n") << "full at five characters";
    // A click places the caret on the character under the pointer.
    Pump(2);
    const CGfxRect r = v.GetScreenRect();
    RouteLButtonDown({r.left + 5 + 5 + 1, r.top + 5 + 10 + 2}, 1);
    RouteLButtonUp({r.left + 5 + 5 + 1, r.top + 5 + 10 + 2}, 0);
    EXPECT_EQ(v.caret, 4) << "second line, after the 'y'";
}
