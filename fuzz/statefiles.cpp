// Competition state files (VAREZAR\*.CPT in the user folder) from any bytes,
// brought in by the registry's own competitions as the game does. A file
// whose record is refused stays where it is, unchanged, and leaves its
// competition as it was before the read (the one-match cups' tie too), also
// when the competition holds a record of its own already. One that is taken
// is deleted, and the competition
// then saves a record that, as a state file, a fresh registry takes back to
// the same record; a swap out and in keeps it; and the input taken once more
// into the loaded competition changes nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "competitions/competition.h"
#include "competitions/links.h"
#include "core/exception.h"
#include "frame/datafile.h"
#include "frame/log.h"
#include "frame/match_random.h"
#include "fuzz_support.h"
#include "platform/rand.h"

namespace {

std::vector<uint8_t> Saved(CCompetition& c) {
    CDataWriter w;
    if (!w.OpenMemory() || !c.Save(w)) fuzz::Fail("a competition does not save");
    return w.Buffer();
}

// The record, or none where the competition cannot save as it stands.
std::optional<std::vector<uint8_t>> SavedIfAny(CCompetition& c) {
    CDataWriter w;
    if (!w.OpenMemory()) fuzz::Fail("no writer");
    try {
        if (!c.Save(w)) return std::nullopt;
    } catch (const CGFXException&) {
        return std::nullopt;
    }
    return w.Buffer();
}

// Every registry of one input starts from the same generators, so that two
// are made alike.
struct Registry {
    Registry() {
        plat::SetRandState(12345);
        SetMatchRandomSeed(678);
        CreateCompetitions();
    }
    ~Registry() { DestroyCompetitions(); }
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Most inputs are refused, each with a line in the log: not written out.
    static const bool quiet = (SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size < 1) return 0;
    const int id = data[0] % kNumCompetitions;
    char name[32];
    if (!MakeStateFileName(id, name, sizeof name)) return 0;
    fuzz::TempFolder folder;
    const std::string dir = folder.user + "/VAREZAR";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/" + name;
    auto put = [&](const uint8_t* bytes, size_t n) { fuzz::TempFolder::Put(file, bytes, n); };
    auto there = [&] { return std::filesystem::exists(file); };
    try {
        // An empty file is refused at the key, before any field is read.
        {
            Registry registry;
            const std::optional<std::vector<uint8_t>> before = SavedIfAny(*g_competitions[id]);
            put(data, 0);
            fuzz::Check(g_competitions[id]->SwapIn() == 0 && there(), "an empty state file taken");
            fuzz::Check(SavedIfAny(*g_competitions[id]) == before, "an empty state file changed its competition");
        }
        std::vector<uint8_t> record;
        {
            Registry registry;
            CCompetition& c = *g_competitions[id];
            const std::optional<std::vector<uint8_t>> before = SavedIfAny(c);
            put(data + 1, size - 1);
            if (!c.SwapIn()) {
                fuzz::Check(there(), "a refused state file was deleted");
                fuzz::Check(fuzz::TempFolder::Slurp(file) == std::string(data + 1, data + size),
                            "a refused state file was changed");
                fuzz::Check(SavedIfAny(c) == before, "a refused state file changed its competition");
                return 0;
            }
            record = Saved(c);
            // The same file once more into the competition that holds it.
            if (there()) return 0;  // a competition without a record of its own
            put(data + 1, size - 1);
            fuzz::Check(c.SwapIn() == 1 && !there(), "the input refused the second time");
            fuzz::Check(Saved(c) == record, "a state file read twice saves differently");
        }
        Registry fresh;
        CCompetition& c = *g_competitions[id];
        put(record.data(), record.size());
        fuzz::Check(c.SwapIn() == 1 && !there(), "a saved record refused as a state file");
        fuzz::Check(Saved(c) == record, "a saved record reads back differently");
        if (c.SwapOut()) {
            fuzz::Check(there() && fuzz::TempFolder::Slurp(file) == std::string(record.begin(), record.end()),
                        "a swap out writes another record");
            fuzz::Check(c.SwapIn() == 1 && !there(), "a swapped-out record refused");
            fuzz::Check(Saved(c) == record, "a swap out and in changes the record");
        }
    } catch (const CGFXException&) {
        // Out of memory while a competition is set up is no state file's doing.
    }
    return 0;
}
