// Bitmap font files as read from WinFonts\: load, save, load, save gives the
// same bytes, and drawing every character stays inside the glyph bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/exception.h"
#include "toolkit/drawcontext.h"
#include "toolkit/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFontEntry f{};
    try {
        f.ParseFnt(data, size, "WinFonts\\FUZZ.FNT");
    } catch (const CGFXException&) {
        if (f.bits) std::abort();  // a damaged file leaves nothing behind
        return 0;
    }
    const std::vector<uint8_t> once = EncodeFnt(f, "FUZZ");
    if (!once.empty()) {
        CFontEntry back{};
        back.ParseFnt(once.data(), once.size(), "once");  // throws (and fails) if the writer wrote nonsense
        if (EncodeFnt(back, "FUZZ") != once) std::abort();
        back.FreeBits();
    }
    // Every code drawn into a small picture, half of it off the edges.
    static uint8_t pixels[64 * 32];
    char text[257];
    for (int i = 0; i < 256; ++i) text[i] = char(i == 0 ? ' ' : i);
    text[256] = 0;
    DrawGlyphs(text, {-200, -3}, 7, f, CGfxRect(0, 0, 64, 32), pixels, 64);
    DrawGlyphs(text + 1, {3, 25}, 7, f, CGfxRect(0, 0, 64, 32), pixels, 64);
    (void)MeasureText(&f, text);
    f.FreeBits();
    return 0;
}
