// Help pages in the HTML subset: read, write, read, write gives the same
// bytes; the page is then laid out at a width taken from the input and every
// line drawn into a small picture.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"
#include "toolkit/htmldoc.h"
#include "toolkit/registries.h"
#include "toolkit/surface.h"

namespace {

// Pictures are made up from their names: "P..." loads, "B..." is not a
// picture, anything else cannot be read.
int Loader(const char* name, CSurface& out) {
    if (name[0] == 'P') {
        const int n = int(std::string(name).size());
        return out.Create(1 + n % 37, 1 + n % 23, kFormat8) ? 1 : -1;
    }
    return name[0] == 'B' ? -1 : 0;
}

// One registered font of varying widths, so lines wrap; made before the
// inputs, so it is no input's leak.
void RegisterFont() {
    CFontEntry& f = *g_fontRegistry.AddSlot();
    std::snprintf(f.name, sizeof f.name, "CALEND8");
    f.height = 9;
    f.ascent = 7;
    f.firstChar = 32;
    f.lastChar = 255;
    static uint8_t bits[9 * 2];
    f.bitsSize = sizeof bits;
    f.bits = bits;
    for (uint8_t& b : bits) b = 0xAA;
    for (int c = 33; c < 256; ++c) {
        f.advance[c] = uint8_t(1 + c % 11);
        f.glyphOffset[c] = 1;  // every glyph shares the one pattern
    }
    f.advance[32] = 3;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterFont();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* source = reinterpret_cast<const char*>(data);
    CHtmlDocument once;
    ParseHtml(source, size, once, &Loader);
    const std::string written = WriteHtml(once);
    CHtmlDocument again;
    ParseHtml(written.data(), written.size(), again, &Loader);
    fuzz::Check(WriteHtml(again) == written, "a written page reads back the same");
    fuzz::Check(again.paragraph.GetCount() == once.paragraph.GetCount(), "the same number of characters");

    CTextParagraph& p = once.paragraph;
    p.width = size ? 8 + data[0] % 200 : 100;
    p.alignment = size > 1 ? data[1] % 4 : 0;
    p.password = size > 2 && data[2] == 'p';
    p.LayoutAll();
    int characters = 0;
    for (const CTextLine& line : p.lines) characters += line.last - line.first + 1;
    fuzz::Check(characters == p.GetCount(), "every character is on one line");
    CDrawContext dc;
    dc.Create(64, 48, kFormat8);
    int y = -10;
    for (int n = 0; n < p.lines.count && n < 64; ++n) {
        p.DrawLine(dc, n, -5, y, true, -5, 60);
        y += p.GetLineHeight(n);
    }
    return 0;
}
