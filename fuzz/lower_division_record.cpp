// The Second and Third Divisions' records (with their play-offs and deciding
// matches) read from untrusted bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "competitions/divisions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CSecondDivision* second = new CSecondDivision();
    static CThirdDivision* third = new CThirdDivision();
    if (size < 1) return 0;
    CLowerDivision* d = data[0] % 2 ? static_cast<CLowerDivision*>(third) : second;
    std::vector<uint8_t> bytes(data + 1, data + size);
    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    if (d->Load(r)) {
        // What a loaded record is asked first.
        CDate first, last;
        d->GetFirstDate(&first);
        d->GetLastDate(&last);
        d->GetPlayoffState();
        d->IsSeasonDecided();
        char name[32];
        d->GetRoundName(0, last, name, sizeof name);
    }
    if (r.cursor < r.data || r.cursor > r.data + bytes.size()) __builtin_trap();
    return 0;
}
