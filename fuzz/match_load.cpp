// Match records as read from saved games and competition files: whatever
// loads saves, and those bytes load into a fresh record and save again the
// same. A record loaded into one that already holds incidents and rows
// appends its own to them, so a second load of the same bytes doubles them
// and keeps every other field.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/exception.h"
#include "frame/datafile.h"
#include "fuzz_support.h"
#include "match/match_record.h"

namespace {
bool Load(CMatch& m, const uint8_t* data, size_t size) {
    CDataReader reader;
    if (!reader.OpenMemory(data, size)) return false;
    try {
        m.Load(reader);
    } catch (const CGFXException& e) {
        if (e.code != CGFXException::kStreamFailed) throw;
        fuzz::Check(reader.Position() == 0, "a refused match moved the cursor");
        return false;
    }
    return true;
}
std::vector<uint8_t> Save(const CMatch& m) {
    CDataWriter w;
    if (!w.OpenMemory()) fuzz::Fail("writer");
    m.Save(w);
    return w.Buffer();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMatch m;
    if (!Load(m, data, size)) return 0;
    const std::vector<uint8_t> once = Save(m);
    CMatch fresh;
    fuzz::Check(Load(fresh, once.data(), once.size()), "saved bytes refused");
    fuzz::Check(Save(fresh) == once, "saved bytes load into a fresh match and save differently");

    CMatch twice;
    fuzz::Check(Load(twice, once.data(), once.size()) && Load(twice, once.data(), once.size()), "second load");
    fuzz::Check(twice.incidents.count == 2 * m.incidents.count && twice.homeStats.count == 2 * m.homeStats.count &&
                    twice.awayStats.count == 2 * m.awayStats.count,
                "a second load appends the lists");
    twice.incidents = m.incidents;
    twice.homeStats = m.homeStats;
    twice.awayStats = m.awayStats;
    fuzz::Check(Save(twice) == once, "a second load changes more than the lists");

    (void)m.GetWinner();
    m.ChooseBestPlayers();
    return 0;
}
