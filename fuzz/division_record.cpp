// Division records and id lists read from untrusted bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "competitions/divisions.h"
#include "competitions/idlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CFirstDivision* first = new CFirstDivision();
    static CGaldernLeague* top = new CGaldernLeague();
    // The first byte picks the reader; the rest is the record.
    if (size < 1) return 0;
    const uint8_t kind = data[0] % 4;
    std::vector<uint8_t> bytes(data + 1, data + size);
    CDataReader r;
    r.OpenMemory(bytes.data(), uint32_t(bytes.size()));
    switch (kind) {
        case 0:
            if (first->Load(r)) first->GetNumRounds(), first->GetLastTableRound();
            break;
        case 1:
            if (top->Load(r)) top->GetNumSnapshots();
            break;
        case 2: {
            CIdList l;
            l.Load(r);
            break;
        }
        default: {
            CTeamList l;
            l.Load(r);
            break;
        }
    }
    if (r.cursor < r.data || r.cursor > r.data + bytes.size()) __builtin_trap();
    return 0;
}
