#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Palette files as the game reads them: a RIFF "PAL " file whose 256 entries
// of {red, green, blue, flags} start at byte 24 (after the RIFF header, the
// "data" chunk header, the version 0x300 and the count 256).
std::vector<uint8_t> MakePaletteFile(const uint8_t rgb[256][3]);
// The same with each entry's flags byte as given.
struct CPaletteEntry;
std::vector<uint8_t> MakePaletteFile(const CPaletteEntry entries[256]);
// Writes it to a host path (the demo data builder writes the data folder).
bool WritePaletteFile(const std::string& hostPath, const uint8_t rgb[256][3]);

// The designed demo palettes, "MENU" and "MANAGER" (any other name gives the
// "MANAGER" one). Entries 0-9 and 246-255 hold the reserved system colours,
// which applying a palette writes there anyway; 10-225 are a 6x6x6 colour
// cube and 226-245 a grey ramp. "MENU" tints the cube's darkest steps blue
// for the menu screens.
void MakeDemoPalette(const char* name, uint8_t rgb[256][3]);
