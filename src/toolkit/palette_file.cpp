/*
 * Turns a 256-colour palette into the bytes of a RIFF file, writes such a file to disk and
 * computes the demo colours. The byte layout is stated once, in a struct's field list, and
 * FieldBytes follows that list to produce the output. Both MakePaletteFile overloads end there:
 * the RGB one first widens its triples to entries with zero flags. MakeDemoPalette only fills a
 * caller's RGB table, which can then be passed to WritePaletteFile.
 */
#include "toolkit/palette_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "frame/fields.h"
#include "toolkit/palette.h"

namespace {

const uint8_t kSystem[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// The file: the RIFF header, the "data" chunk's header, the version and the
// count, then 256 entries of red, green, blue and flags.
struct CPaletteFile {
    static constexpr uint32_t kDataSize = 4 + 256 * 4;
    // Counts all that follows this field: 4 bytes of form type, 8 of chunk header and 1028 of
    // data, so 1040 in a file of 1048 bytes.
    uint32_t riffSize = 4 + 8 + kDataSize;
    uint32_t dataSize = kDataSize;
    uint16_t version = 0x300;
    uint16_t count = 256;
    uint8_t entries[256][4] = {};

    // The order of these calls is the byte order in the file. The form type "PAL " and the chunk
    // id "data" are adjacent, so one eight-character magic covers both.
    template <class V, class Self> static void Fields(V& v, Self& f) {
        v.Magic("RIFF");
        v.U32(f.riffSize);
        v.Magic("PAL data");
        v.U32(f.dataSize);
        v.U16(f.version);
        v.U16(f.count);
        for (auto& e : f.entries) v.Bytes(e, 4);
    }
};

}  // namespace

std::vector<uint8_t> MakePaletteFile(const CPaletteEntry entries[256]) {
    CPaletteFile f;
    for (int i = 0; i < 256; ++i) {
        f.entries[i][0] = entries[i].red;
        f.entries[i][1] = entries[i].green;
        f.entries[i][2] = entries[i].blue;
        f.entries[i][3] = entries[i].flags;
    }
    return FieldBytes(f);
}

std::vector<uint8_t> MakePaletteFile(const uint8_t rgb[256][3]) {
    CPaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = {rgb[i][0], rgb[i][1], rgb[i][2], 0};
    return MakePaletteFile(entries);
}

bool WritePaletteFile(const std::string& hostPath, const uint8_t rgb[256][3]) {
    const std::vector<uint8_t> b = MakePaletteFile(rgb);
    FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // The file is closed even after a short write. Buffered bytes may fail only at the close, so
    // its result counts too.
    return std::fclose(f) == 0 && ok;
}

void MakeDemoPalette(const char* name, uint8_t rgb[256][3]) {
    char upper[16] = {};
    // Stops at 15 characters so that the last zero of the buffer stays as terminator. A null name
    // leaves it empty and gives the plain palette.
    for (int i = 0; name && name[i] && i < 15; ++i) upper[i] = char(std::toupper((unsigned char)name[i]));
    const bool menu = std::strcmp(upper, "MENU") == 0;
    for (int i = 0; i < 10; ++i) {
        std::memcpy(rgb[i], kSystem[i], 3);
        std::memcpy(rgb[246 + i], kSystem[10 + i], 3);
    }
    static const uint8_t kSteps[6] = {0, 51, 102, 153, 204, 255};
    // n follows 10 + 36r + 6g + b, so r 4, g 2, b 4 lands on 170. The blue shift leaves out b = 5,
    // where 255 + 24 would wrap in a byte; the highest shifted value is 228.
    int n = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b, ++n) {
                rgb[n][0] = kSteps[r];
                rgb[n][1] = kSteps[g];
                // The menu screens are blue: their dark cells lean that way.
                rgb[n][2] = uint8_t(menu && r + g < 3 && b < 5 ? kSteps[b] + 24 : kSteps[b]);
            }
    for (int i = 0; i < 20; ++i, ++n) {
        // The greys run from 8 to 236 in steps of 12.
        const uint8_t v = uint8_t(8 + i * 12);
        rgb[n][0] = rgb[n][1] = rgb[n][2] = v;
    }
    // Entry 170 is the preseason calendar's day number, which stands on the
    // sheet's red binding: a pale yellow there in place of one cube colour.
    rgb[170][0] = 255;
    rgb[170][1] = 236;
    rgb[170][2] = 140;
}
