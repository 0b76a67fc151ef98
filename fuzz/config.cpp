#include <cstdint>
#include <cstdlib>

#include "frame/config.h"

// Any bytes parse without harm, the settings stay in range, and what is
// written back reads back as the same settings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CConfig c;
    ParseConfig(data, size, c);
    if (c.musicVolume > 100 || c.effectsVolume > 100) std::abort();
    if (c.windowX < 0 || c.windowX >= 2000 || c.windowY < 0 || c.windowY >= 2000) std::abort();
    std::string text = FormatConfig(c);
    CConfig back;
    back.fullScreen = !c.fullScreen;
    back.musicOn = !c.musicOn;
    ParseConfig(reinterpret_cast<const uint8_t*>(text.data()), text.size(), back);
    if (!(back == c)) std::abort();
    return 0;
}
