// Match options as read from the managers' records of a saved game. Every
// field is in range after a read, so the record saves, reads into a fresh
// record (the defaults set first, as the managers' loader does) and saves
// the same, and reads over a loaded record the same.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "frame/datafile.h"
#include "fuzz_support.h"
#include "match/match_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto saved = fuzz::CheckRecord(
        data, size,
        [] {
            auto o = std::make_unique<CMatchOptions>();
            o->SetDefaults(6, true);
            return o;
        },
        [](CMatchOptions& o, CDataReader& r) {
            if (!o.Load(r)) return false;
            if (o.mode < 0 || o.mode > 5 || o.camera < 0 || o.camera > 11 || o.matchLength < 0 ||
                o.matchLength > 3 || o.pitchDetail < 0 || o.pitchDetail > 3 || o.stadiumDetail < 0 ||
                o.stadiumDetail > 2 || o.showSky > 1 || o.player1Device > 2 || o.autoCamera > 2)
                fuzz::Fail("a field out of range after a read");
            return true;
        },
        [](CMatchOptions& o, CDataWriter& w) { return o.Save(w) != 0; });
    fuzz::Check(saved.empty() || saved.size() == CMatchOptions::kSavedBytes, "the saved form is 40 bytes");
    return 0;
}
