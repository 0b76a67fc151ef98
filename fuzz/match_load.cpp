// Match records as read from saved games and competition files.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/datafile.h"
#include "core/exception.h"
#include "match/match_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CDataReader reader;
    if (!reader.OpenMemory(data, size)) return 0;
    CMatch m;
    try {
        m.Load(reader);
    } catch (const CGFXException&) {
        return 0;
    }
    // What was read writes back to the same bytes, apart from the values the
    // reader normalises; a second read must give the same record.
    std::vector<uint8_t> once, twice;
    m.Encode(once);
    CMatch again;
    again.Decode(once.data(), once.size());
    again.Encode(twice);
    if (once != twice) __builtin_trap();
    (void)m.GetWinner();
    m.ChooseBestPlayers();
    return 0;
}
