#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "demodata.h"
#include "toolkit/image.h"

namespace demo {

void WriteBmp(const std::string& hostPath, const Picture& pic) {
    // The game's writer stores rows of a whole multiple of 4 pixels and gives
    // that as the width; the last column fills the padding so nothing shows.
    const int width = (pic.width + 3) & ~3;
    CSurface surface;
    if (pic.width <= 0 || !surface.Create(width, pic.height, kFormat8))
        throw std::runtime_error("cannot make the picture for " + hostPath);
    for (int y = 0; y < pic.height; ++y) {
        uint8_t* row = surface.Row(y);
        const uint8_t* from = pic.pixels.data() + size_t(y) * size_t(pic.width);
        std::memcpy(row, from, size_t(pic.width));
        std::memset(row + pic.width, from[pic.width - 1], size_t(width - pic.width));
    }
    CPaletteEntry palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = {pic.palette[i][0], pic.palette[i][1], pic.palette[i][2], 0};
    const std::vector<uint8_t> b = bmp::Encode(surface, palette);
    FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + hostPath);
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + hostPath);
}

}  // namespace demo
