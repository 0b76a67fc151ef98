#pragma once
// What the text view shows: one paragraph of 8-bit text with its style runs,
// inline images and horizontal rules, the line layout of it, and the reader
// (and writer) of the small HTML subset the help pages are written in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/dynarray.h"
#include "toolkit/geometry.h"

class CSurface;
class CDrawContext;
struct CFontEntry;

// An inline object of a paragraph.
class CTextElement {
public:
    virtual ~CTextElement() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
};

// A picture standing in the text; the view owns the surface.
class CTextImage : public CTextElement {
public:
    explicit CTextImage(CSurface* s) : surface(s) {}
    int GetWidth() const override;
    int GetHeight() const override;

    int kind = 1;
    CSurface* surface = nullptr;
    int reserved[2] = {0, 0};
    std::string source;  // the file name as the page gave it, upper-cased
};

struct CTextRun {
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int heading = -1;  // -1 body text, 0-5 H1-H6
};

// One laid-out line: its characters first..last, the elements drawn on it,
// the run in force at its start, its height and ascent, and what alignment
// needs.
struct CTextLine {
    int first = 0;
    int last = 0;
    int firstElement = 0;
    int endElement = 0;
    int run = -1;
    int height = 0;
    int ascent = 0;
    int width = 0;          // pen advance of the whole line
    int trailingWidth = 0;  // of the spaces it ends with
    int innerSpaces = 0;    // spaces that are neither leading nor trailing
    int wrapped = 0;        // ended by the width, not by a line break
};

class CTextParagraph {
public:
    enum : int { kLeft = 0, kRight = 1, kJustified = 2, kCentred = 3 };

    CTextParagraph() = default;
    CTextParagraph(const CGfxRect& rect, int alignment);

    void SetBodyFonts(const char* normal, const char* bold, const char* italic, const char* boldItalic);
    void SetHeadingFonts(int level, const char* normal, const char* bold, const char* italic, const char* boldItalic);
    void StartRun(int bold, int italic, int underline, int heading);
    bool AppendChar(uint8_t c);
    // Bytes of s (up to its end or n); the text is kept whole or not at all.
    void AppendString(const char* s, size_t n);
    void AppendString(const char* s);
    void InsertChar(int position, uint8_t c);
    void DeleteChar(int position);
    // Before character position + 1.
    void InsertElement(int position, CTextElement* element);
    void MarkRule(int position);
    int GetCount() const { return text.count; }
    bool EndsWithLineFeed() const { return text.count > 0 && text.data[text.count - 1] == 10; }
    bool IsRule(int position) const;

    // Layout and its queries.
    void LayoutAll();
    CTextLine LayoutLine(int start, int startElement) const;
    // Draws line n with its top at y and its text area from x0.
    void DrawLine(CDrawContext& dc, int n, int x0, int y, bool fillFace, int fillLeft, int fillRight) const;
    int GetTotalHeight() const;
    int GetTotalWidth() const;
    int GetLineHeight(int n) const;
    int GetLineCount() const { return lines.count; }
    int FindLine(int character) const;
    int GetLineFirst(int n) const;
    int GetLineLast(int n) const;
    int FindCharacterAt(int line, int x) const;
    int GetCharacterX(int character) const;
    // The x of the line's start for its alignment, in 16.16.
    int32_t LineStart(const CTextLine& line, int x0) const;

    int password = 0;
    int alignment = 0;
    CDynArray<uint8_t> text;
    CDynArray<CTextElement*> elements;
    CDynArray<int32_t> elementPositions;
    CDynArray<int32_t> rulePositions;
    CDynArray<CTextRun> runs;
    CDynArray<int32_t> runStarts;
    CDynArray<CTextLine> lines;
    CGfxRect rect;
    int width = 0;
    const char* bodyFonts[4] = {};
    const char* headingFonts[6][4] = {};

private:
    struct Fonts {
        const CFontEntry* set[7][4];
    };
    Fonts ResolveFonts() const;
    const CFontEntry* FontOf(const Fonts& fonts, int run) const;
    int Advance(const CFontEntry* font, uint8_t c) const;
    CTextLine Layout(const Fonts& fonts, int start, int startElement) const;
};

// A parsed page: its paragraph, and the elements and pictures it owns.
struct CHtmlDocument {
    CTextParagraph paragraph;
    CDynArray<CTextElement*> ownedElements;
    CDynArray<CSurface*> images;
    std::string title;

    CHtmlDocument() = default;
    ~CHtmlDocument() { Clear(); }
    CHtmlDocument(const CHtmlDocument&) = delete;
    CHtmlDocument& operator=(const CHtmlDocument&) = delete;
    void Clear();
};

// Loads the picture an IMG tag names: 1 loaded, 0 the file cannot be read,
// -1 it was read but is not a picture.
using HtmlImageLoader = int (*)(const char* name, CSurface& out);
// The game's: a name inside the data roots only (no drive, no absolute path,
// no ".."), read loose or from the packages.
int LoadHtmlImage(const char* name, CSurface& out);
bool IsSafeImagePath(const char* name);

// Replaces the document with the page in source (n bytes, or up to a zero
// byte). The paragraph ends with a line feed and is left unlaid-out; its
// password flag is left to the caller.
void ParseHtml(const char* source, size_t n, CHtmlDocument& doc, HtmlImageLoader loader = &LoadHtmlImage);
// The page again in the subset: parsed, it gives the same paragraph.
std::string WriteHtml(const CHtmlDocument& doc);
