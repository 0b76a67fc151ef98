/*
 * Turns an 8-bit surface and its 256-entry palette into a complete PNG held in memory. Encode
 * builds each chunk's payload in a vector of its own and hands it to Chunk, which adds the length,
 * the type and the checksum. The order of the Chunk calls is the order in the file, and a PNG
 * reader needs the palette before the image data.
 */
#pragma once
// A small PNG writer for the golden pictures: 8-bit palette images, the
// image data in stored (uncompressed) deflate blocks, so equal pictures
// always give equal bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/palette.h"
#include "toolkit/surface.h"

namespace png {

// Gives the running CRC-32 without its final inversion, so a result can be passed back as c to go
// on with more bytes; Chunk does the inversion. The table is built on the first call.
inline uint32_t Crc(const uint8_t* p, size_t n, uint32_t c = 0xFFFFFFFFu) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t v = i;
            for (int k = 0; k < 8; ++k) v = (v & 1) ? 0xEDB88320u ^ (v >> 1) : v >> 1;
            table[i] = v;
        }
        made = true;
    }
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c;
}

inline void Be32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

// The checksum covers the type and the payload but not the length, hence the joined body.
inline void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Be32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// The surface's pixel indices (its width x height) with the palette.
inline std::vector<uint8_t> Encode(const CSurface& s, const CPaletteEntry* palette) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Be32(ihdr, uint32_t(s.width));
    Be32(ihdr, uint32_t(s.height));
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    std::vector<uint8_t> plte;
    for (int i = 0; i < 256; ++i) plte.insert(plte.end(), {palette[i].red, palette[i].green, palette[i].blue});
    Chunk(out, "PLTE", plte);
    std::vector<uint8_t> raw;
    for (int y = 0; y < s.height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), s.Row(y), s.Row(y) + s.width);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // Adler-32 of the unpacked rows, filter bytes included; zlib wants it after the last block.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes: 70000 bytes give blocks of 65535 and 4465. The
    // test for at == 0 lets an empty picture still write its one final block.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, then its complement: 4465 (0x1171) gives 71 11 8E EE.
        z.insert(z.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
        if (last) break;
    }
    Be32(z, (b << 16) | a);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace png
