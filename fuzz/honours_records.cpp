// The season honours' and the preseason's records read from untrusted
// bytes. A record that loads saves bytes that load into a fresh competition
// and save again the same; loading them once more into the same one saves
// them unchanged too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "competitions/preseason.h"
#include "competitions/prizes.h"

namespace {
std::unique_ptr<CCompetition> New(int kind) {
    if (kind == 0) return std::make_unique<CPrizes>();
    return std::make_unique<CPreseason>();
}

bool Load(CCompetition& c, const std::vector<uint8_t>& bytes) {
    CDataReader r;
    if (!r.OpenMemory(bytes.data(), bytes.size())) return false;
    const int ok = c.Load(r);
    if (r.cursor < r.data || r.cursor > r.data + bytes.size()) __builtin_trap();
    if (!ok && r.Position() != 0) __builtin_trap();   // a refused record leaves the cursor
    return ok != 0;
}

std::vector<uint8_t> Save(CCompetition& c) {
    CDataWriter w;
    if (!w.OpenMemory() || !c.Save(w)) __builtin_trap();   // a loaded record always saves
    return w.Buffer();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the competition; the rest is the record.
    if (size < 1) return 0;
    const int kind = data[0] % 2;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    std::unique_ptr<CCompetition> c = New(kind);
    if (!Load(*c, bytes)) return 0;
    const std::vector<uint8_t> once = Save(*c);
    std::unique_ptr<CCompetition> fresh = New(kind);
    if (!Load(*fresh, once)) __builtin_trap();
    if (Save(*fresh) != once) __builtin_trap();
    if (!Load(*c, once) || Save(*c) != once) __builtin_trap();
    return 0;
}
