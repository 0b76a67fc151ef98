#pragma once
// Spoken takes: texts said by the espeak-ng program, turned into the game's
// 11,000 Hz 8-bit mono samples and written as WAVE files.
#include <cstdint>
#include <string>
#include <vector>

#include "demodata.h"

namespace demo {

struct SpokenTake {
    std::string gamePath;   // "SFX\\COMENT\\UK\\Gla\\E_gla01.wav"
    std::string text;
};

// Writes every take. Each text is spoken once (the cache folder keeps what
// was spoken before, by text); without espeak-ng the takes not in the cache
// are left out with a message, never a failure.
void WriteSpokenTakes(Context& ctx, const std::vector<SpokenTake>& takes);

// Samples of any PCM WAVE as the game's takes: mono, 11,000 Hz, 8-bit,
// without the silence around the speech, peaks at 90 %.
std::vector<uint8_t> ToTakeSamples(const std::vector<uint8_t>& wave);

}  // namespace demo
