// The Second and Third Divisions' records (with their play-offs and deciding
// matches) read from untrusted bytes: whatever loads saves, reads back into a
// fresh division the same, and reads over a loaded one without keeping it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "competitions/divisions.h"
#include "fuzz_support.h"

namespace {
template <class D>
void Check(const uint8_t* data, size_t size) {
    fuzz::CheckRecord(
        data, size, [] { return std::make_unique<D>(); }, [](D& d, CDataReader& r) { return d.Load(r) != 0; },
        [](D& d, CDataWriter& w) { return d.Save(w) != 0; });
    D d;
    CDataReader r;
    r.OpenMemory(data, size);
    if (!d.Load(r)) return;
    // What a loaded record is asked first.
    CDate first, last;
    d.GetFirstDate(&first);
    d.GetLastDate(&last);
    d.GetPlayoffState();
    d.IsSeasonDecided();
    char name[32];
    d.GetRoundName(0, last, name, sizeof name);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (data[0] % 2) Check<CThirdDivision>(data + 1, size - 1);
    else Check<CSecondDivision>(data + 1, size - 1);
    return 0;
}
