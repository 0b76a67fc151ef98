// The goal-net textures. "datsim\red.bmp" is a page of light levels (128
// leaves the picture beneath as it is): a diamond mesh of white strands for
// the nets from column 0, the same mesh as a soft shadow from column 64.
// "datsim\redhw.bmp" is the mesh as a picture of its own, white strands on
// the colour-key background 0.
#include <cmath>

#include "demodata.h"

namespace {

// How much of a strand covers texel (u, v): diamond holes 8 texels across.
double Strand(int u, int v) {
    auto nearLine = [](int t) {
        const int m = ((t % 8) + 8) % 8;
        return std::min(m, 8 - m);  // 0 on a strand
    };
    const int a = nearLine(u + v), b = nearLine(u - v);
    const int d = std::min(a, b);
    const double cover = d == 0 ? 1.0 : d == 1 ? 0.45 : 0.0;
    return (a == 0 && b == 0) ? 1.2 : cover;  // knots stand out
}

}  // namespace

DEMODATA_GENERATOR(nets) {
    demo::Picture levels(256, 256);
    for (int i = 0; i < 256; ++i) levels.palette[i][0] = levels.palette[i][1] = levels.palette[i][2] = uint8_t(i);
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) {
            const double s = Strand(u, v);
            int level = 128;
            if (u < 64)
                level = 128 + int(std::lround(s * 80));  // white net: lighter
            else if (u < 128)
                level = 128 - int(std::lround(s * 34));  // its shadow: darker
            levels.At(u, v) = uint8_t(std::min(level, 255));
        }
    demo::WriteBmp(ctx.PathFor("datsim\\red.bmp"), levels);

    demo::Picture mesh(256, 256);
    mesh.palette[0][0] = 255, mesh.palette[0][2] = 255;  // the key
    for (int i = 1; i < 256; ++i) mesh.palette[i][0] = mesh.palette[i][1] = mesh.palette[i][2] = uint8_t(150 + i * 105 / 255);
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) {
            const double s = Strand(u, v);
            mesh.At(u, v) = s <= 0 ? 0 : uint8_t(std::min(255.0, 120 + s * 110));
        }
    demo::WriteBmp(ctx.PathFor("datsim\\redhw.bmp"), mesh);
}
