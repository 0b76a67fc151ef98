// The help pages' reader (tags by prefix, entities, the blank rule, images,
// rules), its writer's round trip, and the paragraph's line layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/htmldoc.h"
#include "toolkit/image.h"
#include "toolkit/surface.h"
#include "widget_fixture.h"

namespace {

std::string Text(const CHtmlDocument& d) {
    const CTextParagraph& p = d.paragraph;
    return std::string(reinterpret_cast<const char*>(p.text.data), size_t(p.text.count));
}

struct RunAt {
    int start, bold, heading;
    bool operator==(const RunAt&) const = default;
};

std::vector<RunAt> Runs(const CHtmlDocument& d) {
    std::vector<RunAt> out;
    for (int i = 0; i < d.paragraph.runs.count; ++i)
        out.push_back({d.paragraph.runStarts.data[i], d.paragraph.runs.data[i].bold, d.paragraph.runs.data[i].heading});
    return out;
}

std::vector<int> Ints(const CDynArray<int32_t>& a) { return std::vector<int>(a.begin(), a.end()); }

void Parse(CHtmlDocument& d, const std::string& s, HtmlImageLoader loader = nullptr) {
    ParseHtml(s.data(), s.size(), d, loader);
}

// Pictures named "PIC*" load as 10 x 30; "BAD*" are read but no pictures;
// anything else cannot be read.
int FakeLoader(const char* name, CSurface& out) {
    const std::string n = name;
    if (n.rfind("PIC", 0) == 0) return out.Create(10, 30, kFormat8) ? 1 : -1;
    if (n.rfind("BAD", 0) == 0) return -1;
    return 0;
}

}  // namespace

TEST(HtmlReader, TextTagsAndEntities) {
    struct Case {
        const char* source;
        const char* text;
        std::vector<RunAt> runs;
    };
    const Case cases[] = {
        // The blank rule: one space, none at a line's start, a line feed is a blank.
        {"a  b", "a b\n", {}},
        {"x\ny\t\r z", "x y z\n", {}},
        {"<P> a", "\na\n", {}},
        // Closing paragraph tags add nothing: each paragraph's break comes from its opening tag.
        {"<P>a</P><P>b</P>", "\na\nb\n", {}},
        // A heading begins on a line of its own, and the text after it too.
        {"<H1>Title</H1>text", "\nTitle\ntext\n", {{1, 0, 0}, {7, 0, -1}}},
        {"<H6>x", "\nx\n", {{1, 0, 5}}},
        // Tags match by prefix: BODY is B, TABLE is TAB, BR before B.
        {"<BODY>x</BODY>", "x\n", {{0, 1, -1}, {1, 0, -1}}},
        {"a<TABLE>b", "a\tb\n", {}},
        {"a<br>b", "a\nb\n", {}},
        {"<b>x< /b >", "x\n", {{0, 1, -1}, {1, 0, -1}}},
        {"<FONT>x</FONT><HTML>", "x\n", {}},
        // A blank right after a B tag at a line's start is kept (its letters count).
        {"<B> x", " x\n", {{0, 1, -1}}},
        // Entities.
        {"&lt;B&gt;", "<B>\n", {}},
        {"&eacute;&Ntilde;&nbsp;&shy;&#170;&#171;&quot;&amp;", "\xE9\xD1_-\xAA&#171;\"&\n", {}},
        {"&foo; done", "&foo; done\n", {}},
        // An entity without its semicolon stays text up to the next tag.
        {"&amp<B>x", "&ampx\n", {{4, 1, -1}}},
        {"&ampend", "&ampend\n", {}},
        {"; > alone", "; > alone\n", {}},
        // The title is read but not shown.
        {"<TITLE>Help &amp; more</TITLE>body", "body\n", {}},
        // An unfinished tag at the end is text.
        {"ab<B", "ab<B\n", {}},
    };
    for (const Case& c : cases) {
        CHtmlDocument d;
        Parse(d, c.source);
        EXPECT_EQ(Text(d), c.text) << c.source;
        EXPECT_EQ(Runs(d), c.runs) << c.source;
    }
    CHtmlDocument titled;
    Parse(titled, "<TITLE>Help &amp; more</TITLE>body");
    EXPECT_EQ(titled.title, "Help & more");
}

TEST(HtmlReader, RulesGetALineOfTheirOwn) {
    struct Case {
        const char* source;
        const char* text;
        std::vector<int> rules;
    };
    const Case cases[] = {
        {"ab<HR>cd", "ab\n\ncd\n", {3}},
        {"ab<BR><HR>cd", "ab\n\ncd\n", {3}},
        {"<HR>x", "\nx\n", {0}},
        {"x</HR>", "x\n\n\n", {2}},
    };
    for (const Case& c : cases) {
        CHtmlDocument d;
        Parse(d, c.source);
        EXPECT_EQ(Text(d), c.text) << c.source;
        EXPECT_EQ(Ints(d.paragraph.rulePositions), c.rules) << c.source;
    }
}

TEST(HtmlReader, ImagesStandBeforeTheNextCharacter) {
    CHtmlDocument d;
    Parse(d, "a<IMG SRC=\"pic.bmp\">b<img  src = \"nothere.bmp\"><IMG SRC=\"bad.bmp\">c<IMG SRC=pic><IMG SRC=\"\">",
          &FakeLoader);
    EXPECT_EQ(Text(d), "abc\n");
    ASSERT_EQ(d.paragraph.elements.count, 1);
    EXPECT_EQ(Ints(d.paragraph.elementPositions), std::vector<int>{1});
    const auto* img = dynamic_cast<const CTextImage*>(d.paragraph.elements.data[0]);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->source, "PIC.BMP");
    EXPECT_EQ(img->GetWidth(), 10);
    // The unreadable file leaves an empty picture behind; the undecodable
    // one and the tags without a name leave nothing.
    ASSERT_EQ(d.images.count, 2);
    EXPECT_FALSE(d.images.data[1]->HasPixels());
    // A page that starts with a picture.
    CHtmlDocument first;
    Parse(first, "<IMG SRC=\"PIC\">x", &FakeLoader);
    EXPECT_EQ(Ints(first.paragraph.elementPositions), std::vector<int>{0});
}

TEST(HtmlReader, ImagePathsStayInsideTheDataFolders) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"KALDEXA\\DIBUJOS\\CAMPO.BMP", true}, {"A..B.BMP", true},        {"..\\A.BMP", false},
        {"KALDEXA\\..\\A.BMP", false},          {"KALDEXA/../A.BMP", false}, {"C:\\A.BMP", false},
        {"C:A.BMP", false},                     {"\\A.BMP", false},          {"/etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeImagePath(c.name), c.safe) << c.name;
    // The file exists, but a page naming it with a drive is not given it.
    TempFolders folders;
    CSurface pic;
    ASSERT_TRUE(pic.Create(4, 4, kFormat8));
    const std::vector<uint8_t> bytes = bmp::Encode(pic, g_palette.entries);
    TempFolders::Put(folders.data + "/A.BMP", bytes.data(), bytes.size());
    CSurface out;
    EXPECT_EQ(LoadHtmlImage("A.BMP", out), 1);
    CSurface refused;
    EXPECT_EQ(LoadHtmlImage("C:A.BMP", refused), 0);
    EXPECT_EQ(LoadHtmlImage("..\\data\\A.BMP", refused), 0);
    // A damaged picture is left out, not thrown.
    const uint8_t junk[] = {'B', 'M', 1, 2, 3};
    TempFolders::Put(folders.data + "/JUNK.BMP", junk, sizeof junk);
    EXPECT_EQ(LoadHtmlImage("JUNK.BMP", refused), -1);
}

TEST(HtmlReader, WrittenPagesReadBackTheSame) {
    const char* const sources[] = {
        "a <FOO> b",
        "<BR><FOO> x",
        "<H1>Title</H1>text <B>bold</B> and <H3>more</H3>",
        "<B></B><B>x",
        "x<HR>",
        "<HR><HR>y",
        "&lt;tag&gt; &amp; &#170; ; >",
        "<TAB> y <TAB><TAB>z",
        "<B> x",
        "a<IMG SRC=\"pic 1\">b<IMG SRC=\"PIC2\"><HR>",
        "<H2><B>both</H2>still bold</B>",
        "<P>one</P>   <P>  two  </P>",
        "&ampx <x> &foo",
        "trailing space ",
    };
    for (const char* source : sources) {
        CHtmlDocument once;
        Parse(once, source, &FakeLoader);
        const std::string written = WriteHtml(once);
        CHtmlDocument again;
        Parse(again, written, &FakeLoader);
        EXPECT_EQ(Text(again), Text(once)) << source << " -> " << written;
        EXPECT_EQ(Runs(again), Runs(once)) << source << " -> " << written;
        EXPECT_EQ(Ints(again.paragraph.elementPositions), Ints(once.paragraph.elementPositions)) << source;
        EXPECT_EQ(Ints(again.paragraph.rulePositions), Ints(once.paragraph.rulePositions)) << source;
        EXPECT_EQ(WriteHtml(again), written) << source;
    }
}

// ---- layout ----

namespace {

using Layout = BoxFontTest;

// A paragraph of the given text in the 4-pixel MICRO8 boxes.
void Fill(CTextParagraph& p, const std::string& text, int width, int alignment) {
    p.width = width;
    p.alignment = alignment;
    p.text.Append(reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()));
    p.SetBodyFonts("MICRO8", nullptr, nullptr, nullptr);
}

std::string LineText(const CTextParagraph& p, int n) {
    const CTextLine& l = p.lines.data[n];
    return std::string(reinterpret_cast<const char*>(p.text.data + l.first), size_t(l.last - l.first + 1));
}

}  // namespace

TEST_F(Layout, JustifiedLinesEndAtTheWidth) {
    CTextParagraph p;
    Fill(p, "aa bbb c dd eeee f gg hhh iii jj k llll mm\n", 61, CTextParagraph::kJustified);
    ASSERT_GE(p.lines.count, 3);
    const int x0 = 7;
    for (int n = 0; n < p.lines.count; ++n) {
        CDrawContext dc;
        MakeCanvas(dc, 80, 12, 0);
        dc.SetTextColour(CGfxColour(255, 255, 255));
        p.DrawLine(dc, n, x0, 0, false, 0, 0);
        const CGfxRect ink = InkBox(dc, 0);
        EXPECT_EQ(ink.left, x0) << n;
        // A glyph box stops one pixel short of its cell.
        if (p.lines.data[n].wrapped) EXPECT_EQ(ink.right, x0 + 61 - 1) << LineText(p, n);
        else EXPECT_LT(ink.right, x0 + 61 - 1) << "the last line is not stretched";
    }
}

TEST_F(Layout, WrapsAtSpacesOrBreaksLongWords) {
    CTextParagraph p;
    Fill(p, "abcdefghij ab\n", 22, 0);
    // 5 letters fill 20 of the 22 pixels; the sixth would pass the width.
    ASSERT_GE(p.lines.count, 2);
    EXPECT_EQ(LineText(p, 0), "abcde");
    EXPECT_EQ(LineText(p, 1), "fghij ");
    EXPECT_EQ(LineText(p, 2), "ab\n");
    // Spaces never wrap: they trail the line.
    CTextParagraph q;
    Fill(q, "ab        cd\n", 20, 0);
    EXPECT_EQ(LineText(q, 0), "ab        ");
    EXPECT_EQ(q.lines.data[0].trailingWidth, 32);
}

TEST_F(Layout, CentredAndRightLinesLeaveTheirTrailingSpacesOut) {
    CTextParagraph p;
    Fill(p, "ab    cdefg\n", 30, CTextParagraph::kCentred);
    ASSERT_EQ(LineText(p, 0), "ab    ");
    EXPECT_EQ(p.LineStart(p.lines.data[0], 100) >> 16, 100 + (30 - 8) / 2);
    p.alignment = CTextParagraph::kRight;
    EXPECT_EQ(p.LineStart(p.lines.data[0], 100) >> 16, 100 + 30 - 8);
    EXPECT_EQ(p.LineStart(p.lines.data[1], 100) >> 16, 100 + 30 - 20);  // "cdefg", its line feed left out
}

TEST_F(Layout, CarriageReturnAndLineFeedEachEndALine) {
    CTextParagraph p;
    Fill(p, "one\r\ntwo\n", 100, 0);
    ASSERT_EQ(p.lines.count, 3);
    EXPECT_EQ(LineText(p, 0), "one\r");
    EXPECT_EQ(LineText(p, 1), "\n");
    EXPECT_EQ(LineText(p, 2), "two\n");
    EXPECT_EQ(p.GetTotalHeight(), 3 * 8);
}

TEST_F(Layout, FontsByRunHeadingsImagesAndRules) {
    CHtmlDocument d;
    Parse(d, "<H1>Big</H1>small<IMG SRC=\"PIC\"><H6>six</H6><B>bold</B><HR>end", &FakeLoader);
    CTextParagraph& p = d.paragraph;
    p.width = 300;
    p.SetBodyFonts("MICRO8", "MICRO8B", nullptr, nullptr);
    p.SetHeadingFonts(0, "DERIDU18", nullptr, nullptr, nullptr);
    p.LayoutAll();
    // Lines: empty, "Big", "small"+picture, "six", "bold", rule, "end".
    ASSERT_EQ(p.lines.count, 7);
    EXPECT_EQ(p.GetLineHeight(1), 18);
    // The picture (30 high) stands on the baseline: the line grows by what
    // it reaches above the font's ascent.
    EXPECT_EQ(p.lines.data[2].ascent, 30);
    EXPECT_EQ(p.GetLineHeight(2), 30 + 1);
    EXPECT_EQ(p.lines.data[2].width, 5 * 4 + 10 + 4);
    // H6 has no font: the fallback (3 pixels wide here).
    EXPECT_EQ(p.lines.data[3].width, 4 * 3);
    EXPECT_EQ(p.lines.data[4].width, 4 * 6 + 4);  // bold body font; the line feed after </B> is not bold
    // The rule: black at half the ascent across the text width, white under it.
    CDrawContext dc;
    MakeCanvas(dc, 320, 20, 0);
    p.DrawLine(dc, 5, 4, 2, false, 0, 0);
    const int y = 2 + p.lines.data[5].ascent / 2;
    EXPECT_EQ(dc.Row(y)[4], RgbToPaletteIndex(CGfxColour(0, 0, 0)));
    EXPECT_EQ(dc.Row(y + 1)[5], RgbToPaletteIndex(CGfxColour(255, 255, 255)));
    EXPECT_EQ(dc.Row(y + 1)[5 + 299], RgbToPaletteIndex(CGfxColour(255, 255, 255)));
}

TEST_F(Layout, PasswordsAndEditingKeepPositionsInStep) {
    CTextParagraph p;
    Fill(p, "ab\tc\n", 100, 0);
    p.LayoutAll();
    EXPECT_EQ(p.lines.data[0].width, 4 + 4 + 16 + 4 + 4);  // a tab is four spaces
    p.password = 1;
    p.LayoutAll();
    EXPECT_EQ(p.lines.data[0].width, 4 * 4 + 4);  // each a star; the line feed a space
    p.password = 0;
    auto* element = new CTextImage(nullptr);
    p.InsertElement(1, element);  // before character 2
    p.MarkRule(4);
    p.InsertChar(0, 'x');
    EXPECT_EQ(Ints(p.elementPositions), std::vector<int>{3});
    EXPECT_EQ(Ints(p.rulePositions), std::vector<int>{5});
    p.DeleteChar(1);
    EXPECT_EQ(Ints(p.elementPositions), std::vector<int>{2});
    p.DeleteChar(4);  // the rule's own character
    EXPECT_TRUE(p.rulePositions.IsEmpty());
    delete element;
}
