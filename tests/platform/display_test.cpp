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
