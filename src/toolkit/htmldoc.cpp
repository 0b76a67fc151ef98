// The paragraph of the text view: editing primitives, line layout (fonts by
// run, word wrap, images, rules, four alignments) and line drawing; the
// HTML-subset reader of the help pages and its writer.
#include "toolkit/htmldoc.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/exception.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"
#include "toolkit/gamefiles.h"
#include "toolkit/palette.h"
#include "toolkit/registries.h"
#include "toolkit/surface.h"

namespace {

// Set 0 is the body text; heading level h uses set h + 1.
constexpr int kDefaultFontSet = 0;
const char* const kFallbackFont = "Calend8";

// Elements are moved as raw bytes, which suits the numbers and pointers kept here. i may equal the
// count, which appends.
template <class T>
void InsertAt(CDynArray<T>& a, int i, const T& v) {
    // Copied first because v may refer into the array, whose storage can move when it grows.
    const T copy = v;
    a.SetSize(a.count + 1);
    // The count is already the new one: inserting at 2 into 5 elements moves 6 - 1 - 2 = 3.
    std::memmove(static_cast<void*>(a.data + i + 1), a.data + i, sizeof(T) * size_t(a.count - 1 - i));
    a.data[i] = copy;
}

// Only closes the gap; an element that is a pointer is not deleted.
template <class T>
void RemoveAt(CDynArray<T>& a, int i) {
    std::memmove(static_cast<void*>(a.data + i), a.data + i + 1, sizeof(T) * size_t(a.count - 1 - i));
    a.SetSize(a.count - 1);
}

// The index at which v goes to keep the array sorted (after equal values).
int UpperBound(const CDynArray<int32_t>& a, int v) {
    return int(std::upper_bound(a.begin(), a.end(), v) - a.begin());
}

bool IsLineEnd(uint8_t c) { return c == 10 || c == 13; }

}  // namespace

int CTextImage::GetWidth() const { return surface ? surface->width : 0; }
int CTextImage::GetHeight() const { return surface ? surface->height : 0; }

// ---- paragraph editing ----

CTextParagraph::CTextParagraph(const CGfxRect& r, int align) : alignment(align), rect(r), width(r.Width()) {
    LayoutAll();
}

// The names are kept as pointers, so the strings must outlive the paragraph. Missing styles fall
// back to the normal font.
void CTextParagraph::SetBodyFonts(const char* normal, const char* bold, const char* italic, const char* boldItalic) {
    bodyFonts[0] = normal;
    bodyFonts[1] = bold ? bold : normal;
    bodyFonts[2] = italic ? italic : normal;
    bodyFonts[3] = boldItalic ? boldItalic : normal;
    LayoutAll();
}

void CTextParagraph::SetHeadingFonts(int level, const char* normal, const char* bold, const char* italic,
                                     const char* boldItalic) {
    // Levels 0-5 are H1-H6 and others are ignored. The lines keep their old layout until LayoutAll
    // runs.
    if (level < 0 || level > 5) return;
    const char** f = headingFonts[level];
    f[0] = normal;
    f[1] = bold ? bold : normal;
    f[2] = italic ? italic : normal;
    f[3] = boldItalic ? boldItalic : normal;
}

// A run holds from its start to the next run's start. runs and runStarts are parallel and must
// grow together; when two runs start at one position, the later one wins.
void CTextParagraph::StartRun(int bold, int italic, int underline, int heading) {
    *runs.AddSlot() = CTextRun{bold, italic, underline, heading};
    *runStarts.AddSlot() = text.count;
}

// Does not lay the text out, unlike AppendString, so that many characters can be added before one
// LayoutAll.
bool CTextParagraph::AppendChar(uint8_t c) {
    if (uint32_t(text.count) >= 0xEFFFFFFFu || text.count == INT32_MAX) return false;
    *text.AddSlot() = c;
    return true;
}

void CTextParagraph::AppendString(const char* s, size_t n) {
    if (!s) return;
    const int32_t old = text.count;
    // Stops at n or at a terminating zero, whichever comes first.
    const size_t length = strnlen(s, n);
    if (length > size_t(INT32_MAX - old)) return;  // kept whole or not at all
    text.Append(reinterpret_cast<const uint8_t*>(s), int32_t(length));
    LayoutAll();
}

void CTextParagraph::AppendString(const char* s) { AppendString(s, s ? std::strlen(s) : 0); }

// A position equal to the count appends. Images and rules at or after the position move along with
// their characters. The caller runs LayoutAll afterwards.
void CTextParagraph::InsertChar(int position, uint8_t c) {
    if (position < 0 || position > text.count) return;
    InsertAt(text, position, c);
    for (int32_t& p : elementPositions)
        if (p >= position) ++p;
    for (int32_t& p : rulePositions)
        if (p >= position) ++p;
}

void CTextParagraph::DeleteChar(int position) {
    if (position < 0 || position >= text.count) return;
    RemoveAt(text, position);
    // A rule goes with its character, and this must come before the shift below, which moves a
    // rule from position + 1 to position. Going backwards keeps the unvisited indexes valid.
    for (int i = rulePositions.count - 1; i >= 0; --i)
        if (rulePositions.data[i] == position) RemoveAt(rulePositions, i);
    // An image placed at the deleted character keeps its position and so stands before the
    // character that follows.
    for (int32_t& p : elementPositions)
        if (p > position) --p;
    for (int32_t& p : rulePositions)
        if (p > position) --p;
}

// Stores position + 1, the index of the character the element stands before. Equal positions keep
// insertion order. The paragraph does not own the element; a document deletes it through
// ownedElements.
void CTextParagraph::InsertElement(int position, CTextElement* element) {
    const int at = UpperBound(elementPositions, position + 1);
    InsertAt(elementPositions, at, int32_t(position + 1));
    InsertAt(elements, at, element);
}

// Ties the rule to the character at position, and keeps the array sorted for the binary search in
// IsRule.
void CTextParagraph::MarkRule(int position) { InsertAt(rulePositions, UpperBound(rulePositions, position), int32_t(position)); }

bool CTextParagraph::IsRule(int position) const {
    return std::binary_search(rulePositions.begin(), rulePositions.end(), int32_t(position));
}

// ---- layout ----

CTextParagraph::Fonts CTextParagraph::ResolveFonts() const {
    Fonts f{};
    for (int set = 0; set < 7; ++set)
        for (int k = 0; k < 4; ++k) {
            const char* name = set == kDefaultFontSet ? bodyFonts[k] : headingFonts[set - 1][k];
            f.set[set][k] = FindFont(name ? name : kFallbackFont);
        }
    return f;
}

// Run -1, the text before the first run, uses the normal body font. Bold adds 1 and italic 2 to
// the style index, so bold text in H2 (heading 1) takes set 2, style 1.
const CFontEntry* CTextParagraph::FontOf(const Fonts& fonts, int run) const {
    if (run < 0 || run >= runs.count) return fonts.set[0][0];
    const CTextRun& r = runs.data[run];
    const int set = r.heading >= 0 && r.heading <= 5 ? r.heading + 1 : 0;
    return fonts.set[set][(r.bold ? 1 : 0) + (r.italic ? 2 : 0)];
}

// The one source of character widths, which keeps layout, drawing and hit testing in step. A line
// break is as wide as a space; the password test precedes the tab's, so a hidden tab is one star
// wide.
int CTextParagraph::Advance(const CFontEntry* font, uint8_t c) const {
    if (!font) return 0;
    if (IsLineEnd(c)) return font->advance[uint8_t(' ')];
    if (password) return font->advance[uint8_t('*')];
    if (c == 9) return 4 * font->advance[uint8_t(' ')];
    return font->advance[c];
}

CTextLine CTextParagraph::LayoutLine(int start, int startElement) const { return Layout(ResolveFonts(), start, startElement); }

// Works in two passes: the first finds the last character and element of the line, the second
// measures only those, since the first may have read on past the break it chose. Run -1 means that
// no run has started yet.
CTextLine CTextParagraph::Layout(const Fonts& fonts, int start, int startElement) const {
    const int n = text.count;
    const uint8_t* t = text.data;
    CTextLine line;
    line.first = start;
    line.firstElement = startElement;
    int run = -1;
    while (run + 1 < runs.count && runStarts.data[run + 1] <= start) ++run;
    line.run = run;

    // First pass: where the line ends.
    int x = 0;
    // Elements before startElement belong to earlier lines; elem walks on from there alongside the
    // characters.
    int elem = startElement;
    bool seenSpace = false;
    int candidateLast = -1, candidateElement = startElement;
    bool haveCandidate = false;
    int last = n - 1, endElement = -1;
    int r = run;
    for (int i = start; i < n; ++i) {
        // A break is possible after a space and, until the line has its first space, between any
        // two characters. "ab cd" can break after "ab ", while an overlong first word is cut where
        // it stops fitting.
        if (i > start && (t[i - 1] == ' ' || !seenSpace)) {
            haveCandidate = true;
            candidateLast = i - 1;
            // Taken before the elements at i are passed, so an image in front of the wrapped word
            // moves to the next line with it.
            candidateElement = elem;
        }
        bool endAfterImage = false;
        while (elem < elements.count && elementPositions.data[elem] <= i) {
            x += elements.data[elem]->GetWidth();
            ++elem;
            if (x > width) endAfterImage = true;
        }
        // The image that crosses the edge stays on this line and character i starts the next. If i
        // is the line's first character, last becomes start - 1: a line with images and no
        // characters.
        if (endAfterImage) {
            last = i - 1;
            endElement = elem;
            break;
        }
        while (r + 1 < runs.count && runStarts.data[r + 1] <= i) ++r;
        const uint8_t c = t[i];
        const int advance = Advance(FontOf(fonts, r), c);
        // Spaces and line breaks do not wrap; they may hang past the edge and are counted as
        // trailing width below.
        if (c != ' ' && !IsLineEnd(c) && i > start && i != n - 1 && x + advance > width && haveCandidate) {
            last = candidateLast;
            endElement = candidateElement;
            // Set only for a word wrap, not for a line break, an image or the end of the text;
            // DrawLine justifies only such lines.
            line.wrapped = 1;
            break;
        }
        x += advance;
        if (c == ' ') seenSpace = true;
        if (IsLineEnd(c)) {
            last = i;
            endElement = elem;
            break;
        }
    }
    if (endElement < 0) {
        // The text ran out: the last elements stand after its end.
        last = n - 1;
        // A negative endElement means that no break was found in the loop.
        endElement = elements.count;
    }
    line.last = last;
    // Keeps the element index from going backwards, which LayoutAll relies on for progress.
    line.endElement = std::max(endElement, startElement);

    // Second pass: metrics of what stays on the line.
    int ascent = 0, below = 0, image = 0;
    x = 0;
    elem = startElement;
    r = run;
    int spaces = 0, leading = 0;
    bool inLeading = true;
    for (int i = start; i <= last; ++i) {
        while (elem < line.endElement && elementPositions.data[elem] <= i) {
            x += elements.data[elem]->GetWidth();
            image = std::max(image, elements.data[elem]->GetHeight());
            ++elem;
        }
        while (r + 1 < runs.count && runStarts.data[r + 1] <= i) ++r;
        const CFontEntry* font = FontOf(fonts, r);
        if (font) {
            ascent = std::max(ascent, int(font->ascent));
            below = std::max(below, int(font->height) - int(font->ascent));
        }
        const uint8_t c = t[i];
        x += Advance(font, c);
        if (c == ' ') {
            ++spaces;
            if (inLeading) ++leading;
        } else if (!IsLineEnd(c)) {
            inLeading = false;
        }
    }
    // Images after the last character: one that ended the line by its width, or those behind the
    // end of the text.
    for (; elem < line.endElement; ++elem) {
        x += elements.data[elem]->GetWidth();
        image = std::max(image, elements.data[elem]->GetHeight());
    }
    // Trailing: the spaces and the line break at the end.
    int trailing = 0, trailingSpaces = 0;
    for (int i = last; i >= start && (t[i] == ' ' || IsLineEnd(t[i])); --i) {
        // The run is looked up again for each character, as the trailing spaces may be in
        // different fonts.
        int ri = run;
        while (ri + 1 < runs.count && runStarts.data[ri + 1] <= i) ++ri;
        trailing += Advance(FontOf(fonts, ri), t[i]);
        if (t[i] == ' ') ++trailingSpaces;
    }
    if (inLeading) trailingSpaces = 0;  // a line of spaces only: they all lead
    int height = ascent + below;
    // Images stand on the baseline and push it down when taller than the text. Ascent 10, 3 below
    // and an image of 30 give ascent 30 and height 33.
    if (image > ascent) {
        height += image - ascent;
        ascent = image;
    }
    line.ascent = ascent;
    line.height = height;
    line.width = x;
    line.trailingWidth = trailing;
    // Spaces that justification may widen: two leading, one between words and two trailing make 5
    // - 2 - 2 = 1.
    line.innerSpaces = std::max(spaces - leading - trailingSpaces, 0);
    return line;
}

// Rebuilds every line from the text; needed after edits that do not lay out themselves. Each line
// passes on both the next character and the next element, as a line may use up images without
// characters.
void CTextParagraph::LayoutAll() {
    lines.Free();
    const Fonts fonts = ResolveFonts();
    int start = 0, elem = 0;
    while (start < text.count || elem < elements.count) {
        const CTextLine line = Layout(fonts, start, elem);
        *lines.AddSlot() = line;
        if (line.last + 1 <= start && line.endElement <= elem) break;  // no progress: never loop
        start = line.last + 1;
        elem = line.endElement;
    }
}

// Returns 16.16 fixed point. Trailing spaces are left out so that visible text meets the edge:
// with width 200 and 150 used, right alignment starts at x0 + 50 and centred at x0 + 25. Left and
// justified lines start at x0.
int32_t CTextParagraph::LineStart(const CTextLine& line, int x0) const {
    const int used = line.width - line.trailingWidth;
    switch (alignment) {
    case kRight: return int32_t(x0 + width - used) << 16;
    case kCentred: return int32_t(x0 + (width - used) / 2) << 16;
    default: return int32_t(x0) << 16;
    }
}

// y is the top of the line. Relies on lines being current, since it draws from the stored indexes
// and widths.
void CTextParagraph::DrawLine(CDrawContext& dc, int n, int x0, int y, bool fillFace, int fillLeft, int fillRight) const {
    if (n < 0 || n >= lines.count) return;
    const CTextLine& line = lines.data[n];
    if (fillFace) dc.FillRectRGB(CGfxRect(fillLeft, y, fillRight, y + line.height), dc.faceColour);
    if (!dc.HasPixels()) return;
    const Fonts fonts = ResolveFonts();
    const int baseline = y + line.ascent;
    // The first test keeps out lines without characters, whose last lies before first. The rule is
    // a black line with a white one a pixel right and down, which looks engraved.
    if (line.last >= line.first && IsRule(line.last)) {
        dc.DrawHLine({x0, y + line.ascent / 2}, width, CGfxColour(0, 0, 0), 256);
        dc.DrawHLine({x0 + 1, y + line.ascent / 2 + 1}, width, CGfxColour(255, 255, 255), 256);
    }
    const uint8_t ink = RgbToPaletteIndex(dc.textColour);
    const CGfxRect clip = dc.clip;
    int64_t stretch = 0;
    // The free width is kept in 16.16, so that each space can take a fraction of a pixel.
    if (alignment == kJustified && line.wrapped && line.innerSpaces > 0) {
        const int d = width - (line.width - line.trailingWidth);
        if (d > 0) stretch = int64_t(d) << 16;
    }
    int64_t pen = LineStart(line, x0);
    int elem = line.firstElement;
    int r = line.run;
    int spaceIndex = 0;
    bool inLeading = true;
    auto drawElement = [&](int e) {
        const CTextElement* el = elements.data[e];
        const auto* img = dynamic_cast<const CTextImage*>(el);
        const int px = int(pen >> 16);
        if (img && img->surface && img->surface->HasPixels())
            dc.Blit(CGfxRect(px, baseline - el->GetHeight(), px + el->GetWidth(), baseline), *img->surface, 0, 0);
        // The pen moves on even when the picture has no pixels, so the text stays where the layout
        // put it.
        pen += int64_t(el->GetWidth()) << 16;
    };
    // Trailing spaces are those after the last character that is not a space.
    int lastInk = line.last;
    while (lastInk >= line.first && (text.data[lastInk] == ' ' || IsLineEnd(text.data[lastInk]))) --lastInk;
    for (int i = line.first; i <= line.last; ++i) {
        while (elem < line.endElement && elementPositions.data[elem] <= i) drawElement(elem++);
        while (r + 1 < runs.count && runStarts.data[r + 1] <= i) ++r;
        const CFontEntry* font = FontOf(fonts, r);
        const uint8_t c = text.data[i];
        const int advance = Advance(font, c);
        const uint8_t shown = password && !IsLineEnd(c) ? uint8_t('*') : c;
        // Blanks and control characters only move the pen. In password mode a space has become a
        // star and is drawn.
        if (font && shown > ' ' && shown != 9) {
            const char glyph[2] = {char(shown), 0};
            // Writes straight into the context's pixels, so the origin is added here; the
            // context's own calls above take coordinates without it.
            DrawGlyphs(glyph, {int(pen >> 16) + dc.origin.x, baseline - font->ascent + dc.origin.y}, ink, *font, clip,
                       dc.pixels, dc.pitch);
        }
        pen += int64_t(advance) << 16;
        if (c != ' ' && !IsLineEnd(c)) inLeading = false;
        if (c == ' ' && !inLeading && i < lastInk && stretch) {
            // Each inner space takes its share; the shares add up exactly.
            const int64_t k = spaceIndex++;
            // Differences of rounded running totals. 10 pixels over 3 spaces are 655360 units,
            // shared as 218453, 218453 and 218454.
            pen += stretch * (k + 1) / line.innerSpaces - stretch * k / line.innerSpaces;
        }
    }
    while (elem < line.endElement) drawElement(elem++);
}

int CTextParagraph::GetTotalHeight() const {
    int h = 0;
    for (const CTextLine& l : lines) h += l.height;
    return h;
}

// Trailing spaces are included, as each line's width has them.
int CTextParagraph::GetTotalWidth() const {
    int w = 0;
    for (const CTextLine& l : lines) w = std::max(w, l.width);
    return w;
}

int CTextParagraph::GetLineHeight(int n) const { return n >= 0 && n < lines.count ? lines.data[n].height : 0; }

// Lines holding only images are passed over, as their last lies before their first. A character
// past the end gives the last line, and -1 comes back when there are none.
int CTextParagraph::FindLine(int character) const {
    for (int n = 0; n < lines.count; ++n)
        if (character <= lines.data[n].last) return n;
    return lines.count - 1;
}

int CTextParagraph::GetLineFirst(int n) const { return n >= 0 && n < lines.count ? lines.data[n].first : 0; }
int CTextParagraph::GetLineLast(int n) const { return n >= 0 && n < lines.count ? lines.data[n].last : 0; }

// x counts from the paragraph's left edge. A character is hit up to its middle: at pen 20 with
// width 10, x = 24 gives this one and x = 25 the next. A line break catches everything to its
// right.
int CTextParagraph::FindCharacterAt(int n, int x) const {
    if (n < 0 || n >= lines.count) return 0;
    const CTextLine& line = lines.data[n];
    const Fonts fonts = ResolveFonts();
    int pen = int(LineStart(line, 0) >> 16);
    int r = line.run, elem = line.firstElement;
    for (int i = line.first; i <= line.last; ++i) {
        while (elem < line.endElement && elementPositions.data[elem] <= i) pen += elements.data[elem++]->GetWidth();
        while (r + 1 < runs.count && runStarts.data[r + 1] <= i) ++r;
        const int advance = Advance(FontOf(fonts, r), text.data[i]);
        if (x < pen + advance / 2 || IsLineEnd(text.data[i])) return i;
        pen += advance;
    }
    return std::max(line.last, line.first);
}

// The left edge of the character, measured from the paragraph's left edge; 0 when nothing is laid
// out.
int CTextParagraph::GetCharacterX(int character) const {
    const int n = FindLine(character);
    if (n < 0) return 0;
    const CTextLine& line = lines.data[n];
    const Fonts fonts = ResolveFonts();
    int pen = int(LineStart(line, 0) >> 16);
    int r = line.run, elem = line.firstElement;
    for (int i = line.first; i < character && i <= line.last; ++i) {
        while (elem < line.endElement && elementPositions.data[elem] <= i) pen += elements.data[elem++]->GetWidth();
        while (r + 1 < runs.count && runStarts.data[r + 1] <= i) ++r;
        pen += Advance(FontOf(fonts, r), text.data[i]);
    }
    return pen;
}

// ---- documents ----

void CHtmlDocument::Clear() {
    // Image elements point at surfaces in images, so they go first.
    for (CTextElement* e : ownedElements) delete e;
    ownedElements.Free();
    for (CSurface* s : images) delete s;
    images.Free();
    // The fresh paragraph drops its pointers to the deleted elements, and with them the fonts,
    // width and alignment, which have to be set again after a parse.
    paragraph = CTextParagraph();
    title.clear();
}

// Accepts a relative path without a colon or a ".." component, with either slash as separator:
// "A\..\B" is refused, "A..B" passes.
bool IsSafeImagePath(const char* name) {
    if (!name || !*name) return false;
    if (name[0] == '\\' || name[0] == '/') return false;
    if (std::strchr(name, ':')) return false;  // no drive letters
    // No ".." component anywhere.
    const char* p = name;
    while (*p) {
        const char* end = p;
        while (*end && *end != '\\' && *end != '/') ++end;
        if (end - p == 2 && p[0] == '.' && p[1] == '.') return false;
        p = *end ? end + 1 : end;
    }
    return true;
}

// Three results, which the parser tells apart: 1 loaded, 0 name refused or file absent, -1 the
// picture could not be loaded.
int LoadHtmlImage(const char* name, CSurface& out) {
    if (!IsSafeImagePath(name) || !tk::GameFileExists(name)) return 0;
    try {
        return out.LoadImage(name, 0, -1) ? 1 : -1;
    } catch (const CGFXException& e) {
        // Running out of memory says nothing about the picture, so it goes on to the caller.
        if (e.code == CGFXException::kOutOfMemory) throw;
        return -1;  // a damaged picture is left out; the text stays
    }
}

namespace {

// The name includes the ampersand and the semicolon, because EndEntity compares it with the whole
// buffer; case matters.
struct Entity {
    const char* name;
    uint8_t code;
};

constexpr Entity kEntities[44] = {
    {"&aacute;", 225}, {"&eacute;", 233}, {"&iacute;", 237}, {"&oacute;", 243}, {"&uacute;", 250},
    {"&Aacute;", 193}, {"&Eacute;", 201}, {"&Iacute;", 205}, {"&Oacute;", 211}, {"&Uacute;", 218},
    {"&agrave;", 224}, {"&egrave;", 232}, {"&igrave;", 236}, {"&ograve;", 242}, {"&ugrave;", 249},
    {"&Agrave;", 192}, {"&Egrave;", 200}, {"&Igrave;", 204}, {"&Ograve;", 210}, {"&Ugrave;", 217},
    {"&auml;", 228},   {"&euml;", 235},   {"&iuml;", 239},   {"&ouml;", 246},   {"&uuml;", 252},
    {"&Auml;", 196},   {"&Euml;", 203},   {"&Iuml;", 207},   {"&Ouml;", 214},   {"&Uuml;", 220},
    {"&ntilde;", 241}, {"&Ntilde;", 209}, {"&ccedil;", 231}, {"&Ccedil;", 199}, {"&lt;", 60},
    {"&gt;", 62},      {"&#170;", 170},   {"&#186;", 186},   {"&#161;", 161},   {"&#191;", 191},
    {"&amp;", 38},     {"&quot;", 34},    {"&shy;", 45},     {"&nbsp;", 95},
};

// The order counts: Interpret takes the first name the tag begins with, so BR must precede B.
// H1-H6 must stay consecutive, as the level is the distance from kH1. kTagNames follows the same
// order.
enum Tag { kTitle, kP, kBr, kImg, kHr, kB, kH1, kH2, kH3, kH4, kH5, kH6, kTab, kTagCount };
constexpr const char* kTagNames[kTagCount] = {"TITLE", "P", "BR", "IMG", "HR", "B", "H1",
                                              "H2",    "H3", "H4", "H5", "H6", "TAB"};

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// Takes the source one character at a time. buffer_ holds one pending piece, either plain text, a
// tag or an entity, and the two flags tell which. Text goes to the paragraph without layout, so
// the lines have to be built afterwards.
class Parser {
public:
    Parser(CHtmlDocument& doc, HtmlImageLoader loader) : doc_(doc), para_(doc.paragraph), loader_(loader) {}

    void Run(const char* source, size_t n) {
        // Ends at n or at a zero character, whichever comes first.
        for (size_t i = 0; i < n && source[i]; ++i) Take(uint8_t(source[i]));
        Flush();
        // Every document ends in a line feed, even an empty one; WriteHtml leaves this one out
        // again.
        para_.AppendChar(10);
        para_.alignment = 0;
    }

private:
    void Take(uint8_t c) {
        if (c == '<') {
            // Pending text goes out before the tag takes effect, so that runs, rules and images
            // land at the right position. A tag or entity left unfinished comes out as text.
            Flush();
            buffer_.assign(1, '<');
            inTag_ = true;
            inEntity_ = false;
            return;
        }
        if (c == '>' && inTag_) {
            Interpret();
            buffer_.clear();
            inTag_ = false;
            return;
        }
        if (c == '&') {
            Flush();
            buffer_.assign(1, '&');
            inEntity_ = true;
            inTag_ = false;
            return;
        }
        // Only a semicolon completes an entity; a lone ampersand stays in the buffer with the text
        // after it and goes out with the next flush.
        if (c == ';' && inEntity_) {
            buffer_ += ';';
            EndEntity();
            buffer_.clear();
            inEntity_ = false;
            return;
        }
        // Blanks fold into one space, and none at the start of a line.
        const bool blank = IsBlank(c);
        if (blank) {
            // "a", a line feed, two spaces and "b" give "a b". The letters of tags and entities
            // pass through here too and count as text on the line, so tags that break a line clear
            // textSinceBreak_ afterwards.
            if (textSinceBreak_ && !lastWasSpace_) buffer_ += ' ';
        } else {
            buffer_ += char(c);
            textSinceBreak_ = true;
        }
        lastWasSpace_ = blank;
    }

    void Append(const char* s, size_t n) {
        // Title text goes to the document's title and does not show on the page.
        if (inTitle_) doc_.title.append(s, n);
        else para_.text.Append(reinterpret_cast<const uint8_t*>(s), int32_t(n));
    }

    void Flush() {
        if (!buffer_.empty()) Append(buffer_.data(), buffer_.size());
        buffer_.clear();
    }

    void EndEntity() {
        for (const Entity& e : kEntities) {
            if (buffer_ == e.name) {
                const char c = char(e.code);
                Append(&c, 1);
                return;
            }
        }
        Append(buffer_.data(), buffer_.size());  // shown as written
    }

    void LineFeed() { para_.AppendChar(10); }

    // Headings start and end on a line of their own.
    void HeadingBreak() {
        // A heading already at a line start gets no further line feed, so no blank line appears.
        if (!para_.EndsWithLineFeed()) {
            LineFeed();
            textSinceBreak_ = false;
        }
    }

    void Interpret() {
        std::string tag = buffer_;
        // The whole tag is raised, quoted values included, so image names reach the loader in
        // capitals.
        for (char& ch : tag) ch = Upper(ch);
        size_t pos = 1;
        while (pos < tag.size() && tag[pos] == ' ') ++pos;
        const bool closing = pos < tag.size() && tag[pos] == '/';
        if (closing) {
            ++pos;
            while (pos < tag.size() && tag[pos] == ' ') ++pos;
        }
        int which = -1;
        // Only the start of the tag is compared, which lets attributes follow the name.
        for (int k = 0; k < kTagCount; ++k)
            if (tag.compare(pos, std::strlen(kTagNames[k]), kTagNames[k]) == 0) {
                which = k;
                break;
            }
        switch (which) {
        case kTitle: inTitle_ = !closing; break;
        case kP:
        case kBr:
            // A closing tag only ends the line's text; the opening one made the break.
            if (!closing) LineFeed();
            // Needed for closing tags too, whose letters have just counted as text in Take.
            textSinceBreak_ = false;
            break;
        case kImg:
            if (!closing) Image(tag, pos + 3);
            break;
        case kHr:
            // Text, or an image with no text yet, is closed off first so that the rule gets its
            // own line. After "abc" two line feeds go in at 3 and 4, and the rule is marked on 4.
            if ((para_.GetCount() == 0 && para_.elements.count > 0) || (para_.GetCount() > 0 && !para_.EndsWithLineFeed()))
                LineFeed();
            LineFeed();
            textSinceBreak_ = false;
            para_.MarkRule(para_.GetCount() - 1);
            break;
        case kB:
            // Bold does not nest: one closing tag ends it. The new run carries the current
            // heading, so bold inside a heading keeps its font set.
            bold_ = closing ? 0 : 1;
            para_.StartRun(bold_, 0, 0, heading_);
            break;
        case kTab: para_.AppendChar(9); break;
        case -1: break;  // not in the subset
        default:  // H1-H6
            // The line feed goes in before the new run starts, so it still belongs to the old one.
            HeadingBreak();
            heading_ = closing ? -1 : which - kH1;
            para_.StartRun(bold_, 0, 0, heading_);
            break;
        }
    }

    // SRC must come first after IMG, with its value in double quotes; otherwise the tag is
    // ignored.
    void Image(const std::string& tag, size_t pos) {
        while (pos < tag.size() && tag[pos] == ' ') ++pos;
        if (tag.compare(pos, 3, "SRC") != 0) return;
        const size_t open = tag.find('"', pos + 3);
        if (open == std::string::npos) return;
        const size_t close = tag.find('"', open + 1);
        if (close == std::string::npos || close == open + 1) return;
        const std::string name = tag.substr(open + 1, close - open - 1);
        // The document owns the surface before the loader runs, so an exception from the loader
        // does not lose it.
        auto* surface = new CSurface;
        *doc_.images.AddSlot() = surface;
        const int loaded = loader_ ? loader_(name.c_str(), *surface) : 0;
        if (loaded > 0) {
            auto* image = new CTextImage(surface);
            image->source = name;
            *doc_.ownedElements.AddSlot() = image;
            // InsertElement adds 1, so the image stands before the next character to come; with no
            // text yet, -1 becomes 0.
            para_.InsertElement(para_.GetCount() - 1, image);
        } else if (loaded < 0) {
            // The slot just added is still the last one, so shortening the array removes exactly
            // it. A result of 0 keeps the empty surface but shows no image.
            doc_.images.SetSize(doc_.images.count - 1);
            delete surface;
        }
    }

    CHtmlDocument& doc_;
    CTextParagraph& para_;
    HtmlImageLoader loader_;
    std::string buffer_;
    bool inTag_ = false, inEntity_ = false, inTitle_ = false;
    bool textSinceBreak_ = false, lastWasSpace_ = false;
    int bold_ = 0, heading_ = -1;
};

}  // namespace

// Replaces whatever the document held; a null source gives an empty text with its closing line
// feed.
void ParseHtml(const char* source, size_t n, CHtmlDocument& doc, HtmlImageLoader loader) {
    doc.Clear();
    if (!source) n = 0;
    Parser(doc, loader).Run(source ? source : "", n);
}

// Writes source from which the reader rebuilds the text, runs, rules and images.
std::string WriteHtml(const CHtmlDocument& doc) {
    const CTextParagraph& p = doc.paragraph;
    std::string out;
    // The reader's blank rule, followed over what is written, tells where a
    // space would be dropped: an ignored tag in front keeps it.
    bool textSinceBreak = false, lastWasSpace = false;
    // Mirrors the reader, where a tag's letters count as text on the line unless the tag breaks
    // it.
    auto tag = [&](const char* t, bool breaks) {
        out += t;
        textSinceBreak = !breaks;
        lastWasSpace = false;
    };
    int n = p.text.count;
    if (n > 0 && p.text.data[n - 1] == 10 && !p.IsRule(n - 1)) --n;  // the reader adds the last line feed
    int run = 0, elem = 0;
    // Runs to n inclusive, so that runs and images standing after the last character are written
    // too.
    for (int i = 0; i <= n; ++i) {
        for (; run < p.runs.count && p.runStarts.data[run] == i; ++run) {
            const CTextRun before = run > 0 ? p.runs.data[run - 1] : CTextRun{};
            const CTextRun& now = p.runs.data[run];
            // The reader starts one run for each heading or bold tag, so each run is turned back
            // into one tag; a changed heading level tells which kind it was.
            if (now.heading != before.heading) {
                char h[8] = "<H1>";
                // Replaces the digit in the template: level 2 gives H3.
                if (now.heading >= 0 && now.heading <= 5) h[2] = char('1' + now.heading);
                tag(now.heading >= 0 ? h : "</H1>", false);
            } else {
                tag(now.bold ? "<B>" : "</B>", false);
            }
        }
        for (; elem < p.elements.count && p.elementPositions.data[elem] == i; ++elem) {
            const auto* image = dynamic_cast<const CTextImage*>(p.elements.data[elem]);
            if (!image) continue;
            const std::string t = "<IMG SRC=\"" + image->source + "\">";
            tag(t.c_str(), false);
        }
        if (i == n) break;
        const uint8_t c = p.text.data[i];
        switch (c) {
        case 10: tag(p.IsRule(i) ? "<HR>" : "<BR>", true); break;
        case 9: tag("<TAB>", false); break;
        case 13: break;  // the reader never keeps one
        case ' ':
            // The reader would drop a space at a line start or after another space. SPAN is
            // outside its subset and adds nothing, but its letters make the space count.
            if (!textSinceBreak || lastWasSpace) tag("<SPAN>", false);
            out += ' ';
            lastWasSpace = true;
            break;
        case '<': tag("&lt;", false); break;
        case '&': tag("&amp;", false); break;
        default:
            out += char(c);
            textSinceBreak = true;
            lastWasSpace = false;
            break;
        }
    }
    return out;
}
