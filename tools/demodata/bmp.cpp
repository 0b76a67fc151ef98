#include <cstdio>
#include <stdexcept>

#include "demodata.h"

namespace demo {

namespace {
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
}  // namespace

void WriteBmp(const std::string& hostPath, const Picture& pic) {
    const uint32_t stride = (uint32_t(pic.width) + 3) & ~3u;
    const uint32_t imageSize = stride * uint32_t(pic.height);
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> b;
    b.reserve(offset + imageSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + imageSize);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, uint32_t(pic.width));
    Put32(b, uint32_t(pic.height));  // positive: bottom row first
    Put16(b, 1);
    Put16(b, 8);
    Put32(b, 0);  // no compression
    Put32(b, imageSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 256);
    Put32(b, 0);
    for (const auto& c : pic.palette) {
        b.push_back(c[2]);
        b.push_back(c[1]);
        b.push_back(c[0]);
        b.push_back(0);
    }
    for (int y = pic.height - 1; y >= 0; --y) {
        for (int x = 0; x < pic.width; ++x) b.push_back(pic.pixels[size_t(y) * pic.width + x]);
        for (uint32_t pad = uint32_t(pic.width); pad < stride; ++pad) b.push_back(0);
    }
    FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + hostPath);
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + hostPath);
}

}  // namespace demo
