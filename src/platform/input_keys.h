#pragma once
#include <cstdint>
#include <string>

// Keyboard codes as the game stores them: PC set-1 scan codes, +256 for the
// extended keys (Insert is 338, right Ctrl 285). Saved games keep these codes,
// so the table behind SdlScancodeToSet1 is part of the file format.
namespace plat {

enum : int {
    kScanEscape = 0x01, kScanBackspace = 0x0E, kScanTab = 0x0F, kScanReturn = 0x1C,
    kScanLCtrl = 0x1D, kScanLShift = 0x2A, kScanRShift = 0x36, kScanLAlt = 0x38,
    kScanSpace = 0x39, kScanF1 = 0x3B, kScanExtended = 0x100,
    kScanRCtrl = 0x11D, kScanKpEnter = 0x11C, kScanRAlt = 0x138,
    kScanHome = 0x147, kScanUp = 0x148, kScanPageUp = 0x149, kScanLeft = 0x14B,
    kScanRight = 0x14D, kScanEnd = 0x14F, kScanDown = 0x150, kScanPageDown = 0x151,
    kScanInsert = 0x152, kScanDelete = 0x153,
};

// SDL_Scancode value to set-1 code; 0 for keys the game has no code for.
int SdlScancodeToSet1(int sdlScancode);
// Number of entries of the table (SDL_NUM_SCANCODES).
int SdlScancodeTableSize();

// A Unicode code point as a Windows-1252 byte, or -1 when it has none.
int UnicodeToCp1252(uint32_t codePoint);
// UTF-8 text as Windows-1252 bytes; characters without a byte are dropped,
// as are malformed sequences.
std::string Utf8ToCp1252(const char* utf8);
// Windows-1252 text as UTF-8 (for the window's title). The five bytes the
// code page leaves unassigned become the control characters of their value.
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace plat
