// Club database files from any bytes: fully and names only.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "frame/datafile.h"
#include "core/exception.h"
#include "platform/paths.h"
#include "world/playerindex.h"
#include "world/team.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        // An empty data folder: player files named by version 600 clubs are simply missing.
        char tmpl[] = "/tmp/vdfuzz.XXXXXX";
        plat::SetDataRoot(mkdtemp(tmpl) ? tmpl : "/nonexistent");
        plat::SetUserRoot(std::string(tmpl) + "/user");
        g_playerIndex.Reset();
        return true;
    }();
    (void)ready;
    for (int level : {0, 9}) {
        CDataReader r;
        if (!r.OpenMemory(data, size)) return 0;
        CTeam team(303);
        try {
            team.ParseFile(level, r);
        } catch (const CGFXException&) {
            // Out of memory for a declared block size is a clean refusal.
        }
    }
    return 0;
}
