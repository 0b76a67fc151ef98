#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <set>

#include "platform/display.h"
#include "platform/input_keys.h"

// The codes are stored in saved games: these values must never change.
TEST(KeyTable, SetOneCodes) {
    struct Case {
        int sdl;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},  {SDL_SCANCODE_1, 0x02},        {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_Q, 0x10},       {SDL_SCANCODE_A, 0x1E},        {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_RETURN, 0x1C},  {SDL_SCANCODE_SPACE, 0x39},    {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_LSHIFT, 42},    {SDL_SCANCODE_RSHIFT, 54},     {SDL_SCANCODE_F1, 0x3B},
        {SDL_SCANCODE_F10, 0x44},     {SDL_SCANCODE_F11, 0x57},      {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_KP_8, 0x48},    {SDL_SCANCODE_KP_ENTER, 0x11C}, {SDL_SCANCODE_RCTRL, 285},
        {SDL_SCANCODE_INSERT, 338},   {SDL_SCANCODE_DELETE, 0x153},  {SDL_SCANCODE_UP, 0x148},
        {SDL_SCANCODE_DOWN, 0x150},   {SDL_SCANCODE_LEFT, 0x14B},    {SDL_SCANCODE_RIGHT, 0x14D},
        {SDL_SCANCODE_RALT, 0x138},   {SDL_SCANCODE_KP_DIVIDE, 0x135},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::SdlScancodeToSet1(c.sdl), c.code) << c.sdl;
    EXPECT_EQ(plat::SdlScancodeToSet1(-1), 0);
    EXPECT_EQ(plat::SdlScancodeToSet1(100000), 0);
    EXPECT_EQ(plat::SdlScancodeToSet1(SDL_SCANCODE_AUDIOPLAY), 0);
    // Apart from the two backslash keys, no two keys share a code.
    std::multiset<int> seen;
    for (int i = 0; i < plat::SdlScancodeTableSize(); ++i)
        if (int c = plat::SdlScancodeToSet1(i)) seen.insert(c);
    for (int c : seen) EXPECT_EQ(seen.count(c), c == 0x2B ? 2u : 1u) << c;
}

TEST(KeyTable, TextBecomesCp1252) {
    EXPECT_EQ(plat::Utf8ToCp1252("abc"), "abc");
    EXPECT_EQ(plat::Utf8ToCp1252("\xC2\xA3" "5"), "\xA3" "5");          // pound sign
    EXPECT_EQ(plat::Utf8ToCp1252("\xC3\xB1"), "\xF1");                  // n tilde
    EXPECT_EQ(plat::Utf8ToCp1252("\xE2\x82\xAC"), "\x80");              // euro
    EXPECT_EQ(plat::Utf8ToCp1252("\xE2\x80\x9C" "x"), "\x93" "x");      // left quote
    EXPECT_EQ(plat::Utf8ToCp1252("\xE4\xB8\xAD" "a"), "a");             // no byte: dropped
    EXPECT_EQ(plat::Utf8ToCp1252("\xC3" "a\xFF"), "a");  // malformed bytes dropped, text resyncs
    EXPECT_EQ(plat::Utf8ToCp1252(nullptr), "");
    EXPECT_EQ(plat::UnicodeToCp1252(0x81), -1);
}

TEST(HeadlessDisplay, CanvasEventsAndPointer) {
    plat::HeadlessDisplay d;
    ASSERT_TRUE(d.SetMode(30, 10, false, 5, 6));
    EXPECT_EQ(d.Pitch(), 32);
    EXPECT_EQ(d.Width(), 30);
    ASSERT_NE(d.Canvas(), nullptr);
    EXPECT_FALSE(d.SetMode(0, 10, false, 0, 0));
    d.PushClick(7, 8);
    d.PushKey(0x1E, 'a');
    plat::Event e;
    ASSERT_TRUE(d.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::kLButtonDown);
    int x, y;
    uint32_t f;
    d.GetPointer(x, y, f);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(f, plat::kMkLButton);
    ASSERT_TRUE(d.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::kLButtonUp);
    ASSERT_TRUE(d.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::kKeyDown);
    ASSERT_TRUE(d.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::kChar);
    EXPECT_EQ(e.character, 'a');
    ASSERT_TRUE(d.PollEvent(e));
    EXPECT_EQ(e.type, plat::EventType::kKeyUp);
    EXPECT_FALSE(d.PollEvent(e));
    plat::Rgb4 p[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    d.SetPaletteEntries(254, 5, p);  // clipped at 256
    EXPECT_EQ(d.PaletteEntries()[255].red, 4);
}

TEST(KeyTable, CaptionTextBecomesUtf8) {
    struct Case {
        const char* cp1252;
        const char* utf8;
    } cases[] = {
        {"VARDOLIN 98", "VARDOLIN 98"},
        {"\xA3" "5", "\xC2\xA3" "5"},                       // pound sign
        {"\x80", "\xE2\x82\xAC"},                           // euro, not a control character
        {"\x93" "x\x94", "\xE2\x80\x9C" "x\xE2\x80\x9D"},   // curly quotes
        {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},                   // S caron, Y diaeresis
        {"\xE9", "\xC3\xA9"},
        {"\x81", "\xC2\x81"},                               // unassigned: its control character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::Cp1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
        // What text input gives back is the same byte (but for the unassigned one).
        if (std::string(c.cp1252) != "\x81") {
            EXPECT_EQ(plat::Utf8ToCp1252(c.utf8), c.cp1252);
        }
    }
}

TEST(HeadlessDisplay, PresentConvertsOnlyWhatChanged) {
    plat::HeadlessDisplay d;
    ASSERT_TRUE(d.SetMode(64, 20, false, 0, 0));
    plat::Rgb4 pal[256];
    for (int i = 0; i < 256; ++i) pal[i] = {uint8_t(i), uint8_t(255 - i), 7, 0};
    d.SetPaletteEntries(0, 256, pal);
    d.Present();  // the first present shows everything
    EXPECT_EQ(d.LastChange().w, 64);
    EXPECT_EQ(d.LastChange().h, 20);
    d.Present();  // nothing changed
    EXPECT_EQ(d.LastChange().w, 0);

    // Two areas on different rows: the box around both, each row by its span.
    uint8_t* c = d.Canvas();
    c[3 * d.Pitch() + 10] = 5;
    c[3 * d.Pitch() + 11] = 6;
    c[9 * d.Pitch() + 40] = 9;
    c[9 * d.Pitch() + 63] = 9;  // the last byte of a row
    d.Present();
    EXPECT_EQ(d.LastChange().x, 10);
    EXPECT_EQ(d.LastChange().y, 3);
    EXPECT_EQ(d.LastChange().w, 54);
    EXPECT_EQ(d.LastChange().h, 7);
    plat::Rgb4 shown;
    ASSERT_TRUE(d.ShownColour(63, 9, shown));
    EXPECT_EQ(shown.red, 9);
    ASSERT_TRUE(d.ShownColour(11, 3, shown));
    EXPECT_EQ(shown.green, 249);
    EXPECT_FALSE(d.ShownColour(64, 0, shown));

    // A byte written back to what was shown is no change.
    c[3 * d.Pitch() + 10] = 0;
    c[3 * d.Pitch() + 10] = 5;
    d.Present();
    EXPECT_EQ(d.LastChange().w, 0);

    // A palette change shows everything again; setting the same entries not.
    pal[5].red = 200;
    d.SetPaletteEntries(5, 1, pal + 5);
    d.Present();
    EXPECT_EQ(d.LastChange().w * d.LastChange().h, 64 * 20);
    ASSERT_TRUE(d.ShownColour(10, 3, shown));
    EXPECT_EQ(shown.red, 200);
    d.SetPaletteEntries(0, 256, pal);
    d.Present();
    EXPECT_EQ(d.LastChange().w, 0);
}
