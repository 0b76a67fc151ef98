// The cups' state records (League Cup, FA Cup, Charity Shield,
// Intercontinental Cup) read from untrusted bytes. A record that loads saves
// bytes that load into a fresh cup and save again the same; a record read
// over a loaded cup keeps nothing of it. A refused record leaves the cursor.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "competitions/cup_fa.h"
#include "competitions/cup_league.h"
#include "competitions/cup_one_match.h"
#include "fuzz_support.h"

namespace {
std::unique_ptr<CCompetition> NewCup(int kind) {
    switch (kind) {
        case 0: return std::make_unique<CLeagueCup>();
        case 1: return std::make_unique<CFACup>();
        case 2: return std::make_unique<CCharityShield>();
        default: return std::make_unique<CIntercontinentalCup>();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the cup; the rest is the record.
    if (size < 1) return 0;
    const int kind = data[0] % 4;
    fuzz::CheckRecord(
        data + 1, size - 1, [kind] { return NewCup(kind); },
        [](CCompetition& c, CDataReader& r) {
            const int ok = c.Load(r);
            if (!ok && r.Position() != 0) fuzz::Fail("a refused record moved the cursor");
            return ok != 0;
        },
        [](CCompetition& c, CDataWriter& w) { return c.Save(w) != 0; });
    return 0;
}
