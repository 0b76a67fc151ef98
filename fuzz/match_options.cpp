// Match options as read from the managers' records of a saved game.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/datafile.h"
#include "match/match_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CDataReader reader;
    if (!reader.OpenMemory(data, size)) return 0;
    CMatchOptions o;
    o.SetDefaults();
    if (!o.Load(reader)) return 0;
    // Every field is in range after a read, so it writes back and reads again unchanged.
    if (o.mode < 0 || o.mode > 5 || o.camera < 0 || o.camera > 11 || o.matchLength < 0 || o.matchLength > 3 ||
        o.pitchDetail < 0 || o.pitchDetail > 3 || o.stadiumDetail < 0 || o.stadiumDetail > 2 || o.showSky > 1)
        __builtin_trap();
    uint8_t once[CMatchOptions::kSavedBytes], twice[CMatchOptions::kSavedBytes];
    o.Encode(once);
    CMatchOptions back;
    back.Decode(once);
    back.Encode(twice);
    if (std::memcmp(once, twice, sizeof once) != 0) __builtin_trap();
    return 0;
}
