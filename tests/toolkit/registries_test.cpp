/*
 * Checks how fonts, cursors and sound effects are decoded from bytes and how they are then found
 * by name. The plain tests work on byte vectors built here or on the demo files, and mostly
 * compare a decoded item encoded again with its source. The Registries tests run on a started
 * toolkit: they put files into the temporary data folders, call Restart so that the startup
 * registers them, and then look them up. The registries and the sound settings are globals, so a
 * test that changes a setting for the startup must do so before Restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/datafile.h"
#include "core/exception.h"
#include "draw_fixture.h"
#include "audio/sound_device.h"
#include "toolkit/cursorfile.h"

namespace {

// Gives a font whose widths run from 3 to 9 pixels by character code, so that mixed-up table
// entries show: 'A' is 65, 65 % 7 is 2, and its width is 5. The returned bytes don't need the
// entry's bits, which are freed by hand.
std::vector<uint8_t> FontBytes(int first, int last, int height = 8) {
    CFontEntry f = MakeBoxFont(height, first, last, [](int c) { return 3 + c % 7; });
    std::vector<uint8_t> b = EncodeFnt(f, "TEST");
    f.FreeBits();
    return b;
}

// The error text of a font that does not load, or "" when it loads.
std::string ParseError(const std::vector<uint8_t>& b) {
    CFontEntry f{};
    try {
        f.ParseFnt(b.data(), b.size(), "WinFonts\\BAD.FNT");
    } catch (const CGFXException& e) {
        EXPECT_EQ(e.code, CGFXException::kGeneral);
        return e.text;
    }
    f.FreeBits();
    return "";
}

// A 2 x 2 cursor of 4 bits per pixel, made by hand: white, black / clear, red.
std::vector<uint8_t> FourBitCursor() {
    CDataWriter w;
    w.OpenMemory();
    // The cursor file's header: a reserved zero, type 2 for a cursor, and one image.
    w.U16(0);
    w.U16(2);
    w.U16(1);
    // The directory entry: width 2, height 2, 16 colours and a reserved zero; the hot spot follows
    // as x 1, y 0.
    for (uint8_t x : {2, 2, 16, 0}) w.U8(x);
    w.U16(1);
    w.U16(0);
    // Bitmap header, 16 palette entries of 4 bytes, two colour rows and two mask rows: 40 + 64 + 8
    // + 8 = 120 bytes. Each row needs a single byte here but is padded to 4.
    const uint32_t body = 40 + 16 * 4 + 2 * 4 + 2 * 4;
    w.U32(body);
    // The bitmap starts after the 6-byte header and one 16-byte directory entry.
    w.U32(22);
    w.U32(40);
    w.U32(2);
    // The bitmap's height counts the colour and the mask rows together, so a picture 2 pixels high
    // says 4.
    w.U32(4);
    w.U16(1);
    w.U16(4);
    for (int i = 0; i < 6; ++i) w.U32(0);
    // Written low byte first, 0xFF0000 becomes 00 00 FF 00, which is red; index 1 is white and the
    // others are black. In the colour rows the high half of a byte is the left pixel, so 0x02
    // means index 0, then 2.
    for (int i = 0; i < 16; ++i) w.U32(i == 1 ? 0xFFFFFF : i == 2 ? 0xFF0000 : 0);  // blue, green, red, 0
    std::vector<uint8_t> b = w.TakeBuffer();
    // Colour rows bottom-up: bottom row (clear, red) = 0, 2; top (white, black) = 1, 0.
    b.insert(b.end(), {0x02, 0, 0, 0, 0x10, 0, 0, 0});
    // Mask rows bottom-up: bottom-left clear.
    b.insert(b.end(), {0x80, 0, 0, 0, 0x00, 0, 0, 0});
    return b;
}

}  // namespace

TEST(FontFile, RoundTripsAndRefusesDamage) {
    const std::vector<uint8_t> good = FontBytes(32, 126);
    CFontEntry f{};
    f.ParseFnt(good.data(), good.size(), "test");
    EXPECT_EQ(f.height, 8);
    // Codes outside 32 to 126 must read as zero width and zero offset, not as leftovers.
    EXPECT_EQ(f.advance[31], 0);
    EXPECT_EQ(f.advance[127], 0);
    EXPECT_EQ(f.glyphOffset[200], 0);
    EXPECT_EQ(f.advance['A'], 3 + 'A' % 7);
    EXPECT_EQ(EncodeFnt(f, "TEST"), good);
    f.FreeBits();

    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>&);
    };
    // Each case damages one thing and names the words the error must hold. A character table entry
    // takes 4 bytes, a width and then an offset, so + 4 is the second entry's width, + 6 its
    // offset and + 10 the third entry's offset.
    const Case cases[] = {
        {"too short", [](std::vector<uint8_t>& b) { b.resize(100); }},
        {"glyph height", [](std::vector<uint8_t>& b) { CDataWriter::ToLE(uint16_t(0), b.data() + fnt::kPixelHeight); }},
        {"glyph height", [](std::vector<uint8_t>& b) { CDataWriter::ToLE(uint16_t(300), b.data() + fnt::kPixelHeight); }},
        {"character range", [](std::vector<uint8_t>& b) { b[fnt::kFirstChar] = 100, b[fnt::kLastChar] = 99; }},
        {"character table cut short", [](std::vector<uint8_t>& b) { b.resize(fnt::kCharTable + 20); }},
        {"glyph bits past the end", [](std::vector<uint8_t>& b) { CDataWriter::ToLE(uint32_t(0x7FFFFFFF), b.data() + fnt::kBitsOffset); }},
        {"glyph before the glyph bits", [](std::vector<uint8_t>& b) { CDataWriter::ToLE(uint16_t(10), b.data() + fnt::kCharTable + 6); }},
        {"glyph outside the glyph bits", [](std::vector<uint8_t>& b) { CDataWriter::ToLE(uint16_t(0xFFF0), b.data() + fnt::kCharTable + 10); }},
        {"glyph width", [](std::vector<uint8_t>& b) { CDataWriter::ToLE(uint16_t(300), b.data() + fnt::kCharTable + 4); }},
        {"glyph bits cut short", [](std::vector<uint8_t>& b) { b.erase(b.end() - 300, b.end()); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the damages don't add up and hide one another.
        std::vector<uint8_t> b = good;
        c.spoil(b);
        const std::string error = ParseError(b);
        // Both the file name and the reason must be in the text, so a spoiled font that loads
        // after all fails here too.
        EXPECT_NE(error.find("WinFonts\\BAD.FNT"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << c.what << ": " << error;
    }
    // A failed load keeps what the entry had.
    CFontEntry kept{};
    // The entry is filled first and then given a bad file: a parse that cleared or freed the entry
    // before its checks would fail the two tests after the throw.
    kept.ParseFnt(good.data(), good.size(), "test");
    std::vector<uint8_t> bad = good;
    bad.resize(50);
    EXPECT_THROW(kept.ParseFnt(bad.data(), bad.size(), "bad"), CGFXException);
    EXPECT_EQ(kept.height, 8);
    EXPECT_NE(kept.bits, nullptr);
    kept.FreeBits();
}

TEST(FontFile, EveryNamedDemoFontLoadsAndRoundTrips) {
    const std::string folder = std::string(VARDOLIN_DEMO_DATA) + "/WinFonts/";
    for (const char* name : {"DERIDU8", "DERIDU10", "DERIDU12", "DERIDU14", "DERIDU18", "DERIDU24", "MICRO8", "MICRO8B",
                             "MICRO24", "CALEND8", "CALEND12", "INDUST18", "EURO8", "DIGITAL", "DOCK8"}) {
        const std::vector<uint8_t> bytes = ReadHostFile(folder + name + ".FNT");
        ASSERT_FALSE(bytes.empty()) << name;
        CFontEntry f{};
        f.ParseFnt(bytes.data(), bytes.size(), name);
        EXPECT_EQ(EncodeFnt(f, name), bytes) << name;
        // CP1252 letters are there: the pound sign, accents, the euro sign.
        for (unsigned c : {unsigned('A'), 0xA3u, 0xE9u, 0xF1u, 0x80u}) EXPECT_GT(f.advance[c], 0) << name << " " << c;
        EXPECT_GT(f.height, 7) << name;
        f.FreeBits();
    }
}

// The small fonts as a player reads them: small letters five pixels high
// (at four "a" reads as "e"), a "Y" whose arms part below its top row (else
// it reads as "T"), every glyph's last column blank so that text set against
// a box's right edge ends clear of it ("Neskdale Athletic" in the award
// rows), and a space that parts two numbers wider than any gap inside one
// ("12 12", a weight).
TEST(FontFile, TheSmallDemoFontsReadWhole) {
    const std::string folder = std::string(VARDOLIN_DEMO_DATA) + "/WinFonts/";
    for (const char* name : {"DERIDU8", "MICRO8", "MICRO8B"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = ReadHostFile(folder + name + ".FNT");
        ASSERT_FALSE(bytes.empty());
        CFontEntry f{};
        f.ParseFnt(bytes.data(), bytes.size(), name);
        // Glyph bits lie in strips 8 pixels wide, each strip holding one byte per row, with the
        // high bit on the left. In a font 8 high, the pixel x = 9, y = 2 is in byte 1 * 8 + 2 = 10
        // of the glyph, shifted right by 6. Places outside the glyph count as blank, so callers
        // may ask for x - 1 at the left edge.
        auto ink = [&](unsigned c, int x, int y) {
            return x >= 0 && x < f.advance[c] && y >= 0 && y < f.height &&
                   ((f.bits[f.glyphOffset[c] + size_t(x / 8) * f.height + size_t(y)] >> (7 - x % 8)) & 1);
        };
        // Counts the rows that hold ink; the break leaves only the inner loop, so a row counts
        // once however many pixels it has.
        auto rows = [&](unsigned c) {
            int n = 0;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.advance[c]; ++x)
                    if (ink(c, x, y)) {
                        ++n;
                        break;
                    }
            return n;
        };
        for (unsigned c : {unsigned('a'), unsigned('e'), unsigned('o'), unsigned('x')}) EXPECT_GE(rows(c), 5) << char(c);
        // The Y's top row holds its two arms apart; its second row too.
        for (int y = 0, seen = 0; y < f.height && seen < 2; ++y) {
            int runs = 0;
            for (int x = 0; x < f.advance[unsigned('Y')]; ++x) runs += ink('Y', x, y) && !ink('Y', x - 1, y);
            if (runs == 0 && seen == 0) continue;
            EXPECT_EQ(runs, 2) << "row " << y;
            ++seen;
        }
        // Absent characters have width 0 and are passed over. So are glyphs one pixel wide, whose
        // only column is also their last.
        for (unsigned c = 33; c < 256; ++c)
            for (int y = 0; y < f.height && f.advance[c] > 1; ++y)
                EXPECT_FALSE(ink(c, f.advance[c] - 1, y)) << "code " << c;
        // "12 12" set in a row: the widest blank run inside "12" and the one
        // between the two numbers.
        std::vector<bool> columns;
        for (unsigned char c : std::string("12 12"))
            for (int x = 0; x < f.advance[c]; ++x) {
                bool any = false;
                for (int y = 0; y < f.height; ++y) any = any || ink(c, x, y);
                columns.push_back(any);
            }
        std::vector<int> gaps;
        for (size_t x = 0, run = 0; x < columns.size(); ++x) {
            if (!columns[x]) ++run;
            else if (run && x > run) gaps.push_back(int(run)), run = 0;
            else run = 0;
        }
        // One gap inside each "12" and one between them. It must stop the test here, since the
        // next check indexes all three.
        ASSERT_EQ(gaps.size(), 3u);
        EXPECT_GE(gaps[1], std::max(gaps[0], gaps[2]) + 2) << gaps[0] << " " << gaps[1] << " " << gaps[2];
        f.FreeBits();
    }
}

class Registries : public DrawTest {
protected:
    // Starts the toolkit again, so that files put meanwhile are registered.
    void Restart() {
        // The window goes before the toolkit it uses, and the new sound device must be set before
        // OpenDisplay, which applies the volume to the effects. A failed ASSERT in here leaves
        // only Restart; the calling test goes on.
        wnd.reset();
        Graphics_Shutdown();
        ASSERT_EQ(Graphics_Startup(), 1);
        // Closing the display closed the sound device too.
        sound = std::make_shared<plat::FakeSoundDevice>(22000);
        plat::SetSoundDevice(sound);
        wnd = std::make_unique<CDisplayWnd>();
        ASSERT_TRUE(wnd->OpenDisplay());
    }
};

TEST_F(Registries, FontsByNameAndTheFirstFallback) {
    // The entries are in name order, BOX8, DERIDU10, MICRO8. Entry 0 is also the fallback, so the
    // lookups by name aim at entries 1 and 2; a search for BOX8 could succeed by accident.
    ASSERT_EQ(g_fontRegistry.count, 3);
    EXPECT_STREQ(g_fontRegistry.data[0].name, "BOX8");
    EXPECT_STREQ(g_fontRegistry.data[2].name, "MICRO8");
    EXPECT_EQ(FindFont("deridu10"), &g_fontRegistry.data[1]);  // compared upper-cased
    EXPECT_EQ(FindFont("Micro8.fnt"), &g_fontRegistry.data[2]);
    EXPECT_EQ(FindFont("Calend12"), &g_fontRegistry.data[0]);  // unknown: the first in name order
    // A control takes its font by name.
    CScreenWnd s;
    OpenScreen(s);
    s.SetFont("DERIDU10");
    CControlWnd c;
    c.Create(&s, CGfxRect(0, 0, 5, 5), "", 0, 2, CGfxColour(), CGfxColour());
    EXPECT_EQ(c.font, FindFont("DERIDU10"));
    FreeFontsAndCursors();
    // With the registry emptied there is no first entry left to fall back on, so the result is
    // null.
    EXPECT_EQ(FindFont("BOX8"), nullptr);
    EXPECT_EQ(FindCursor(""), nullptr);
}

TEST_F(Registries, ADamagedFontStopsTheStartWithItsName) {
    // The toolkit is taken down so that the registration can be called by itself and its exception
    // reaches this test directly.
    wnd.reset();
    Graphics_Shutdown();
    const std::vector<uint8_t> bad(10, 0);
    TempFolders::Put(folders.data + "/WinFonts/BROKEN.fnt", bad.data(), bad.size());
    try {
        RegisterFontsAndCursors();
        FAIL() << "a damaged font loaded";
    } catch (const CGFXException& e) {
        EXPECT_NE(std::string(e.text).find("BROKEN"), std::string::npos);
    }
    // Drops whatever was registered before the exception.
    FreeFontsAndCursors();
}

TEST(CursorFile, DecodesTheBitDepthsAndRoundTrips) {
    plat::CursorImage img;
    const std::vector<uint8_t> four = FourBitCursor();
    ASSERT_TRUE(tk::DecodeCursorFile(four.data(), four.size(), img));
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.hotX, 1);
    // Pixels come out top row first, though the file stores the bottom row first: white, black,
    // then clear, red. The mask's set bit gives alpha 0, all others are opaque.
    EXPECT_EQ(img.argb, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0x00000000, 0xFFFF0000}));
    const std::vector<uint8_t> again = tk::EncodeCursorFile(img);
    plat::CursorImage back;
    ASSERT_TRUE(tk::DecodeCursorFile(again.data(), again.size(), back));
    EXPECT_EQ(back.argb, img.argb);
    // Compared with the first encoding and not with the 4-bit source: what counts is that encoding
    // its own output again changes nothing.
    EXPECT_EQ(tk::EncodeCursorFile(back), again);
    // Damaged files are refused, never read past.
    for (size_t cut : {size_t(0), size_t(10), size_t(30), four.size() - 1}) {
        std::vector<uint8_t> b(four.begin(), four.begin() + long(cut));
        EXPECT_FALSE(tk::DecodeCursorFile(b.data(), b.size(), img)) << cut;
    }
    std::vector<uint8_t> icon = four;
    icon[2] = 1;  // an icon, not a cursor
    EXPECT_FALSE(tk::DecodeCursorFile(icon.data(), icon.size(), img));
    std::vector<uint8_t> wide = four;
    // The bitmap's width field, 4 bytes into the header at 22. The file stays 142 bytes long, far
    // too short for such a row.
    CDataWriter::ToLE(uint32_t(100000), wide.data() + 22 + 4);
    EXPECT_FALSE(tk::DecodeCursorFile(wide.data(), wide.size(), img));
    // The demo cursors read.
    for (const char* name : {"curbot1.cur", "curbot2.cur", "Wait.cur"}) {
        const std::vector<uint8_t> b = ReadHostFile(std::string(VARDOLIN_DEMO_DATA) + "/Cursores/" + name);
        ASSERT_TRUE(tk::DecodeCursorFile(b.data(), b.size(), img)) << name;
        EXPECT_EQ(img.width, 32);
    }
}

TEST_F(Registries, CursorsLoadOnFirstUseAndTheArrowNeverLoads) {
    const std::vector<uint8_t> cur = FourBitCursor();
    // The name with the leading dot must not be registered: with the arrow the count is 3, not 4.
    for (const char* n : {"Wait.cur", "curbot1.CUR", ".hidden.cur"})
        TempFolders::Put(folders.data + "/Cursores/" + n, cur.data(), cur.size());
    Restart();
    ASSERT_EQ(g_cursorRegistry.count, 3);  // the arrow, CURBOT1, WAIT
    EXPECT_EQ(g_cursorRegistry.data[0].name[0], 0);
    CCursorEntry* arrow = FindCursor("");
    EXPECT_EQ(arrow, &g_cursorRegistry.data[0]);
    EXPECT_EQ(arrow->handle, nullptr);
    EXPECT_EQ(FindCursor("nothing"), arrow);
    EXPECT_EQ(g_cursorRegistry.data[2].handle, nullptr);  // not loaded yet
    CCursorEntry* wait = FindCursor("wait");
    // The lookup itself loads the cursor; a second lookup must give the same handle, not load
    // another.
    ASSERT_NE(wait->handle, nullptr);
    EXPECT_EQ(FindCursor("WAIT")->handle, wait->handle);
    SetNamedCursor("Wait");
    EXPECT_EQ(display->CurrentCursor(), wait->handle);
    SetNamedCursor("");
    EXPECT_EQ(display->CurrentCursor(), nullptr);
    // A button shows its cursor when the pointer comes onto it.
    CScreenWnd s;
    OpenScreen(s);
    CButtonWnd b;
    b.Create(&s, CGfxRect(10, 10, 50, 50), "", 0, 2, CGfxColour(), CGfxColour());
    display->MovePointer(20, 20);
    Pump(3);
    EXPECT_EQ(display->CurrentCursor(), FindCursor("curbot1")->handle);
    // Needed beside the check above: an unknown name gives the arrow, whose handle is null, and
    // two nulls would compare equal.
    EXPECT_NE(display->CurrentCursor(), nullptr);
}

TEST_F(Registries, SoundEffectsByNameVolumeAndLoading) {
    // Bare samples without a header, taken as 11000 bytes a second: 1100 bytes last 100 ms and the
    // 550 of pasa8 last 50 ms.
    std::vector<uint8_t> click(1100, 0x80);
    TempFolders::Put(folders.data + "/Sonidos/selec8.wav", click.data(), click.size());
    TempFolders::Put(folders.data + "/Sonidos/pasa8.wav", click.data(), 550);
    TempFolders::Put(folders.data + "/Sonidos/.skipped", click.data(), 10);
    g_soundVolume = 50;
    Restart();
    ASSERT_EQ(g_soundEffectRegistry.count, 2);
    EXPECT_STREQ(g_soundEffectRegistry.data[0].name, "PASA8");
    CSoundEffect* pasa = FindSoundEffect("pasa8");
    ASSERT_NE(pasa, nullptr);
    // A folder before the name is ignored.
    EXPECT_EQ(FindSoundEffect("sonidos\\PASA8"), pasa);
    EXPECT_EQ(FindSoundEffect("nothing"), nullptr);
    EXPECT_EQ(pasa->duration, 50);
    EXPECT_EQ(pasa->buffer->Volume(), -1000);  // the setting applied when the display opened
    struct Case {
        uint8_t percent;
        int volume;
    };
    // Each halving of the percentage takes off 1000: 100, 50, 25 give 0, -1000, -2000. Halving
    // never reaches zero, so 0 percent has the fixed value -10000.
    for (const Case& c : {Case{100, 0}, Case{50, -1000}, Case{25, -2000}, Case{1, -6600}, Case{0, -10000}}) {
        SetEffectsVolume(c.percent);
        EXPECT_EQ(g_soundVolume, c.percent);
        EXPECT_EQ(FindSoundEffect("selec8")->buffer->Volume(), c.volume) << int(c.percent);
    }
    // Loading results of the sound device.
    CSoundEffect e;
    // 1 stands for an empty name, 2 for a file that isn't there, 5 for no device and 6 for a
    // format that is refused; 0 is success.
    EXPECT_EQ(e.LoadFile("", 11000, 8, 0), 1);
    EXPECT_EQ(e.LoadFile("Sonidos\\none.wav", 11000, 8, 0), 2);
    std::vector<uint8_t> odd(1002, 0);
    // A 16-bit stereo sample takes 4 bytes, and 1002 is no multiple of 4. At 8 bits mono any
    // length will do, so 1001 loads.
    EXPECT_EQ(e.LoadFromBytes(odd.data(), 1002, 11000, 16, 1), 6);
    EXPECT_EQ(e.LoadFromBytes(odd.data(), 1001, 11000, 8, 0), 0);
    EXPECT_EQ(e.LoadFromBytes(odd.data(), 1000, 11000, 12, 0), 6);
    std::vector<uint8_t> stereo(22000, 0);
    EXPECT_EQ(e.LoadFromBytes(stereo.data(), 22000, 11000, 16, 1), 0);
    // 22000 bytes at 11000 samples of 4 bytes a second are half a second.
    EXPECT_EQ(e.duration, 500);
    // Controls play their sounds only while sound is on.
    CScreenWnd s;
    OpenScreen(s);
    CControlWnd c;
    c.Create(&s, CGfxRect(0, 0, 40, 40), "", 0, 2, CGfxColour(), CGfxColour());
    c.sounds[kSoundEnter] = pasa;
    display->MovePointer(10, 10);
    Pump(3);
    EXPECT_TRUE(pasa->buffer->Status() & plat::kSoundPlaying);
    sound->AdvanceMs(100);  // played out
    EXPECT_FALSE(pasa->buffer->Status() & plat::kSoundPlaying);
    g_soundOn = 0;
    // The pointer must leave the control first, or coming back would be no new enter and the
    // silence would prove nothing.
    display->MovePointer(100, 100);
    Pump(3);
    display->MovePointer(10, 10);
    Pump(3);
    EXPECT_FALSE(pasa->buffer->Status() & plat::kSoundPlaying);
    // Without a device nothing loads.
    ShutdownDirectSound();
    EXPECT_EQ(e.LoadFromBytes(odd.data(), 100, 11000, 8, 0), 5);
    EXPECT_EQ(e.Play(0), 0);
    EXPECT_EQ(e.SetVolume(50), 0);
}
