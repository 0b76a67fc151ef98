#pragma once
// Writers for the demo data's GIF, FLC, JPEG and clip files (the game only
// reads these formats). The GIF and FLC writers are also used by the fuzz
// targets to write decoded images back.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct GifImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;         // rows of width bytes
    std::vector<uint8_t> localPalette;   // r, g, b per entry; empty: the global table
    bool interlaced = false;
};
// A GIF89a file: the global table (r, g, b x 256 unless empty), a loop
// extension when there are several images, and a graphic control extension
// (delay in hundredths) before each image.
std::vector<uint8_t> EncodeGif(int screenWidth, int screenHeight, const std::vector<uint8_t>& globalPalette,
                               const std::vector<GifImage>& images, int delay = 5);

// An 8-bit FLC: the first frame with the palette (8-bit components) as a
// byte run (or a copy when that is smaller, black when empty), the others
// as word deltas from the frame before.
std::vector<uint8_t> EncodeFlc(int width, int height, const uint8_t palette[256][3],
                               const std::vector<std::vector<uint8_t>>& frames);

// A baseline JPEG of RGB rows (quality 90); progressive when asked.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgb, bool progressive = false,
                                bool grey = false);
// Inks (CMYK, four bytes a pixel) as Adobe's programs write them, stored as
// CMYK or as YCCK (quality 95).
std::vector<uint8_t> EncodeJpegInks(int width, int height, const std::vector<uint8_t>& inks, bool ycck);

// A short clip from RGB frames at 25 frames a second, with a tone on its
// sound track: ".mpg" MPEG-1 in a program stream, ".avi" Motion JPEG.
void WriteClip(const std::string& hostPath, int width, int height, const std::vector<std::vector<uint8_t>>& rgbFrames);

}  // namespace demo
