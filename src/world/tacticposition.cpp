#include "world/tacticposition.h"

#include "world/readhelp.h"

int CTacticPosition::Read(CDataReader& r) {
    if (wio::Remaining(r) < 16) return 0;
    for (auto& x : v) {
        uint16_t u = 0;
        wio::U16(r, u);
        x = u;
    }
    return 1;
}

int CTacticPosition::Write(CDataWriter& w) const {
    bool ok = true;
    for (int32_t x : v) ok = wio::W16(w, static_cast<uint16_t>(x)) && ok;
    return ok ? 1 : 0;
}
