// Division records and id lists read from untrusted bytes: whatever loads
// saves, reads back into a fresh record the same, and reads over a record
// that holds a season without keeping any of it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "competitions/divisions.h"
#include "competitions/idlist.h"
#include "fuzz_support.h"

namespace {
template <class R>
void Check(const uint8_t* data, size_t size) {
    auto loaded = fuzz::CheckRecord(
        data, size, [] { return std::make_unique<R>(); }, [](R& r, CDataReader& in) { return r.Load(in) != 0; },
        [](R& r, CDataWriter& out) { return r.Save(out) != 0; });
    (void)loaded;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the reader; the rest is the record.
    if (size < 1) return 0;
    switch (data[0] % 4) {
        case 0: Check<CFirstDivision>(data + 1, size - 1); break;
        case 1: Check<CGaldernLeague>(data + 1, size - 1); break;
        case 2: Check<CIdList>(data + 1, size - 1); break;
        default: Check<CTeamList>(data + 1, size - 1); break;
    }
    // What a loaded division is asked first.
    if (data[0] % 4 < 2) {
        CDataReader r;
        r.OpenMemory(data + 1, size - 1);
        if (data[0] % 4 == 0) {
            CFirstDivision d;
            if (d.Load(r)) d.GetNumRounds(), d.GetLastTableRound();
        } else {
            CGaldernLeague d;
            if (d.Load(r)) d.GetNumSnapshots();
        }
    }
    return 0;
}
