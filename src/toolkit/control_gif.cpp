// GIF files as the frames of a control's image row.
#include <memory>
#include <vector>

#include "toolkit/surface.h"

bool DecodeGifFrames(const char* /*path*/, std::vector<std::unique_ptr<CSurface>>& /*frames*/) {
    // Wired to the GIF reader when it lands.
    return false;
}
