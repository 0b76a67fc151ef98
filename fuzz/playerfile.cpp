// Player records from any bytes: the database record in every form and the
// saved-game block. The first byte picks the form.
#include <cstdint>
#include <vector>

#include "frame/datafile.h"
#include "core/exception.h"
#include "world/player.h"
#include "world/playerindex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static bool ready = (g_playerIndex.Reset(), true);
    (void)ready;
    const uint8_t form = data[0];
    static const uint16_t kVersions[4] = {504, 515, 600, 520};
    static const uint16_t kClubs[4] = {303, kTeamOutside, kTeamYouth, kTeamFreeAgents};
    std::vector<char> block(1u + (form >> 4) * 64u);
    CDataReader r;
    if (!r.OpenMemory(data + 1, size - 1)) return 0;
    try {
        CPlayer p(kClubs[(form >> 2) & 3]);
        uint32_t used = 0;
        if (form & 0x80) {
            p.LoadFromGame(block.data(), uint32_t(block.size()), &used, r);
        } else {
            p.Parse(block.data(), uint32_t(block.size()), &used, r, kVersions[form & 3], form & 0x40);
        }
        if (used > block.size()) __builtin_trap();
    } catch (const CGFXException&) {
    }
    g_transferList.Clear();
    return 0;
}
