// The viewer's colour data: the kit remap tables of the officials and the
// default kit, the match palette with the maps between it and the game
// palette, the shirt-number glyphs, and the two teams built on them.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/packagemanager.h"
#include "match/engine/match_view.h"
#include "match/match_day.h"

namespace {

// A 256-byte table from the start of a file.
void ReadTable(const char* path, uint8_t out[256]) {
    CLoadedFile f;
    f.Open(path);
    if (f.size < 256) {
        const std::string text = std::string(path) + " is damaged (shorter than 256 bytes)";
        throw CGFXException(text.c_str(), CGFXException::kGeneral);
    }
    std::memcpy(out, f.data, 256);
}

// The entry nearest to a colour by squared RGB distance; the first of equal
// ones wins.
uint8_t NearestEntry(const CPaletteEntry* palette, const CPaletteEntry& c) {
    int best = 0;
    int32_t bestDistance = INT32_MAX;
    for (int i = 0; i < 256; ++i) {
        const int32_t dr = int32_t(palette[i].red) - c.red, dg = int32_t(palette[i].green) - c.green,
                      db = int32_t(palette[i].blue) - c.blue;
        const int32_t d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}

}  // namespace

void CMatchView::LoadRemapTables(int variant) {
    if (variant < 0 || variant > 2) variant = 0;
    char path[64];
    ReadTable("DatSim\\paletas\\p96a0000.dat", remapPages[0]);
    std::memcpy(remapPages[2], remapPages[0], 256);
    std::snprintf(path, sizeof path, "DatSim\\paletas\\palarb%d.dat", variant);
    ReadTable(path, remapPages[4]);
    std::snprintf(path, sizeof path, "DatSim\\paletas\\pallin%dr.dat", variant);
    ReadTable(path, remapPages[5]);
    std::snprintf(path, sizeof path, "DatSim\\paletas\\pallin%da.dat", variant);
    ReadTable(path, remapPages[6]);
}

void CMatchView::LoadMatchPalette(int variant) {
    if (variant < 0 || variant > 4) variant = 0;
    paletteVariant = variant;
    char path[32];
    std::snprintf(path, sizeof path, "Dat\\simul%d.pal", variant);
    CLogPalette p;
    LoadPaletteFile(p, path, 0, 256);
    std::memcpy(matchPalette, p.entries, sizeof matchPalette);
    std::memcpy(gamePalette, GetPaletteEntries(), sizeof gamePalette);
    for (int i = 0; i < 256; ++i) {
        toGame[i] = NearestEntry(gamePalette, matchPalette[i]);
        toMatch[i] = NearestEntry(matchPalette, gamePalette[i]);
    }
    toGame[0] = toMatch[0] = 0;
}

void CMatchView::LoadShirtNumberGlyphs() {
    if (!shirtNumberGlyphs.LoadImage("DatSim\\NumCam.bmp")) {
        throw CGFXException("DatSim\\NumCam.bmp", CGFXException::kFileNotFound);
    }
}

bool CMatchView::ShirtNumberGlyph(int number, uint8_t out[64]) const {
    const CSurface& g = shirtNumberGlyphs;
    if (number < 1 || number > 60 || !g.pixels || g.format != kFormat8 || g.width < 8) return false;
    if (g.height < number * 8) return false;
    // One glyph is eight rows of the 8-pixel-wide picture; rows may be padded.
    for (int r = 0; r < 8; ++r) std::memcpy(out + r * 8, g.pixels + size_t((number - 1) * 8 + r) * size_t(g.pitch), 8);
    return true;
}

void CMatchView::InitTeams() {
    if (!matchDay) return;
    for (int s = 0; s < 2; ++s) teams[size_t(s)].Init(s, &matchDay->teams[s], this);
}
