// The European cups' state records (UEFA Cup, Cup Winners' Cup, European
// Cup, European Supercup) read from untrusted bytes, with the checks every
// record target makes (fuzz_support.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"
#include "fuzz_support.h"

namespace {
// A cup as a saved game finds it: its rounds made, no clubs chosen.
std::unique_ptr<CCompetition> NewCup(int kind) {
    switch (kind) {
        case 0: {
            auto c = std::make_unique<CUEFACup>();
            c->AllocateRounds(0);
            return c;
        }
        case 1: {
            auto c = std::make_unique<CCupWinnersCup>();
            c->AllocateRounds(0);
            return c;
        }
        case 2: {
            auto c = std::make_unique<CEuropeanCup>();
            c->AllocateSeason(0);
            return c;
        }
        default: return std::make_unique<CEuropeanSupercup>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the cup; the rest is the record.
    if (size < 1) return 0;
    const int kind = data[0] % 4;
    fuzz::CheckRecord(
        data + 1, size - 1, [&] { return NewCup(kind); },
        [](CCompetition& cup, CDataReader& r) {
            const int ok = cup.Load(r);
            if (!ok && r.Position() != 0) fuzz::Fail("a refused record moved the cursor");
            return ok != 0;
        },
        [](CCompetition& cup, CDataWriter& w) { return cup.Save(w) != 0; });
    return 0;
}
