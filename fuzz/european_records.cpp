// The European cups' state records (UEFA Cup, Cup Winners' Cup, European
// Cup, European Supercup) read from untrusted bytes. A record that loads
// saves bytes that load into a fresh cup and save again the same; loading
// them once more into the same cup saves them unchanged too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "competitions/cup_european_cup.h"
#include "competitions/cup_supercup.h"
#include "competitions/cup_uefa.h"
#include "competitions/cup_winners.h"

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

bool Load(CCompetition& cup, const std::vector<uint8_t>& bytes) {
    CDataReader r;
    if (!r.OpenMemory(bytes.data(), bytes.size())) return false;
    const int ok = cup.Load(r);
    if (r.cursor < r.data || r.cursor > r.data + bytes.size()) __builtin_trap();
    if (!ok && r.Position() != 0) __builtin_trap();   // a refused record leaves the cursor
    return ok != 0;
}

std::vector<uint8_t> Save(CCompetition& cup) {
    CDataWriter w;
    if (!w.OpenMemory() || !cup.Save(w)) __builtin_trap();   // a loaded cup always saves
    return w.Buffer();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the cup; the rest is the record.
    if (size < 1) return 0;
    const int kind = data[0] % 4;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    std::unique_ptr<CCompetition> cup = NewCup(kind);
    if (!Load(*cup, bytes)) return 0;
    const std::vector<uint8_t> once = Save(*cup);
    std::unique_ptr<CCompetition> fresh = NewCup(kind);
    if (!Load(*fresh, once)) __builtin_trap();
    if (Save(*fresh) != once) __builtin_trap();
    if (!Load(*cup, once) || Save(*cup) != once) __builtin_trap();
    return 0;
}
